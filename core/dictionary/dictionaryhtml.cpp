/*
 * Renders dictionary entries as one HTML string built from top to bottom. BuildDataDictionaryHtml
 * first collects the entries of the requested tables and sorts them, then writes a head, and for
 * each entry a table head and one row per item that is not excluded. Table comments go from RTF to
 * plain text before they are escaped, so no RTF formatting reaches the page. The column order is
 * fixed in three places that must agree: the widths, the captions and the SELECT list of the
 * items.
 */
#include "dictionary/dictionaryhtml.h"

#include "common/error.h"
#include "repository/repositoryrows.h"
#include "sql/inlist.h"
#include "text/rtfdocument.h"

#include <QTextDocument>
#include <algorithm>

namespace tolvaren {
namespace {

// Descriptions may come as bytes or as text; bytes are taken as UTF-8, in line with the charset
// the page declares.
QString textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

// A value as page text: escaped, its line breaks the page's own.
QString html(const QString &value)
{
    // Escaping comes first, so markup in a value shows as text. The pair "\r\n" must be replaced
    // before the single "\n": "a\r\nb" becomes "a\rb", while the other order would give "a\r\rb".
    QString text = value.toHtmlEscaped();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(u'\n', u'\r');
    return text;
}

// Holds the declarations and the closing brace but no opening one: the head puts ".Style2 { " and
// ".Style3 { " in front of it.
const QString kCell = QStringLiteral(
    "border-style: solid; padding:3; border-left-width: 1; border-top-width: 1; "
    "border-right-width: 1; border-bottom-width: 1; border-left-color: rgb(160,160,160); "
    "border-top-color: rgb(160,160,160); border-right-color: rgb(160,160,160); "
    "border-bottom-color: rgb(160,160,160); font-family: 'MS Sans Serif'; mso-font-charset: 1; "
    "font-size: 8pt; color: rgb(0,0,0); background-color: rgb(255,255,255)}");

QString HtmlDictionaryHead()
{
    const QStringList lines{
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"),
        QStringLiteral("<HTML>"),
        QStringLiteral("<HEAD>"),
        QStringLiteral("<TITLE>Dicionário de Dados Tabelas</TITLE>"),
        QStringLiteral("<META http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\">"),
        QStringLiteral("<STYLE TYPE=\"text/css\"><!--"),
        QStringLiteral(
            ".Style0 { border-style: solid; padding:3; border-left-width: 0; border-top-width: 0; "
            "border-right-width: 0; border-bottom-width: 0; border-left-color: rgb(0,0,0); "
            "border-top-color: rgb(0,0,0); border-right-color: rgb(0,0,0); border-bottom-color: "
            "rgb(0,0,0); font-family: 'MS Sans Serif'; mso-font-charset: 1; font-size: "
            "8pt;color: rgb(109,109,109); background-color: rgb(255,255,255)}"),
        QString(),
        QStringLiteral(
            ".Style1 { border-style: solid; padding:3; border-left-width: 1; border-top-width: 1; "
            "border-right-width: 1; border-bottom-width: 1; border-left-color: rgb(160,160,160); "
            "border-top-color: rgb(160,160,160); border-right-color: rgb(160,160,160); "
            "border-bottom-color: rgb(160,160,160); font-family: 'MS Sans Serif'; "
            "mso-font-charset: 1; font-size: 8pt; color: rgb(0,0,0); background-color: "
            "rgb(240,240,240)}"),
        QString(),
        QStringLiteral(".Style2 { ") + kCell,
        QString(),
        QStringLiteral(".Style3 { ") + kCell,
        QString(),
        QStringLiteral("--></STYLE>"),
        QStringLiteral("</HEAD>"),
        QStringLiteral("<BODY>")};
    // The join puts no separator after the last line, so one is added for the first table block to
    // start on a line of its own.
    return lines.join(u'\r') + u'\r';
}

QString HtmlDictionaryTableHead(const QString &description, const QString &table)
{
    QString out = QStringLiteral("<TABLE BORDER=\"0\" CELLSPACING=\"0\" WIDTH=\"845\">\r");
    out += QStringLiteral("Tabela: <b>") + html(table) + QStringLiteral("</b> <br/>\r");
    out += html(description) + u'\r';
    out += QStringLiteral("<TR>\r");
    // An empty row of zero height sets the column widths; 25 + 20 + 200 + 140 + 60 + 400 is the
    // 845 given as the table's width. A changed width needs a changed total.
    for (int width : {25, 20, 200, 140, 60, 400})
        out += QStringLiteral("<TD WIDTH=\"%1\" HEIGHT=\"0\"></TD>\r").arg(width);
    out += QStringLiteral("</TR>\r<TR>\r");
    // The captions are narrow strings with accented letters, hence the fromUtf8 below.
    for (const char *caption : {"#", "PK", "Campo", "Tipo Campo", "Obrigatório", "Comentário"})
        out += QStringLiteral("<TD ALIGN=\"LEFT\" CLASS=\"Style1\" HEIGHT=\"0px\">") +
               QString::fromUtf8(caption) + QStringLiteral("</TD>\r");
    out += QStringLiteral("</TR>\r");
    return out;
}

// Takes the values in caption order. A list shorter than six still gives six cells, because
// value() returns an empty string past the end, and the columns stay aligned.
QString HtmlDictionaryFieldRow(const QStringList &values)
{
    QString out = QStringLiteral("<TR>\r<TD ALIGN=\"RIGHT\" CLASS=\"Style2\" HEIGHT=\"18px\">") +
                  html(values.value(0)) + QStringLiteral("</TD>\r");
    for (int i = 1; i < 6; ++i)
        out += QStringLiteral("<TD ALIGN=\"LEFT\" CLASS=\"Style3\" HEIGHT=\"18px\">") +
               html(values.value(i)) + QStringLiteral("</TD>\r");
    return out + QStringLiteral("</TR>\r");
}

} // namespace

// The RTF is loaded into a temporary text document, which then gives its text without formatting.
// Line breaks inside the text remain; only the ends are trimmed.
QString RtfToPlainText(const QString &rtf)
{
    QTextDocument document;
    rtfToDocument(rtf, document);
    return document.toPlainText().trimmed();
}

QString BuildDataDictionaryHtml(QSqlDatabase repository, const QStringList &tables,
                                QStringList *written)
{
    QString page = HtmlDictionaryHead();
    // Without tables the page is just head and end, and the repository is not queried.
    if (tables.isEmpty())
        return page + QStringLiteral("</BODY>\r</HTML>");
    QVariantList names;
    for (const QString &table : tables)
        names << table.trimmed();
    struct Entry
    {
        QString table;
        int id = 0;
        QString description;
    };
    QList<Entry> entries;
    // Both sides of the comparison are put in upper case, so "clientes" finds "CLIENTES". The rows
    // are copied into entries first; the item queries start only when this read is complete.
    ForEachInListRow(repository,
                     QStringLiteral("SELECT D.ZARN_DICIONARIO_TABELA, D.ZARN_DICIONARIO_ID, "
                                    "D.ZARN_DICIONARIO_DESCRICAO FROM ZARN_DICIONARIO D WHERE %IN%"),
                     QStringLiteral("UPPER(D.ZARN_DICIONARIO_TABELA)"), names,
                     [&entries](const QSqlQuery &q) {
                         entries.append({q.value(0).toString().trimmed(), q.value(1).toInt(),
                                         textOf(q.value(2))});
                     },
                     QStringLiteral("UPPER(CAST(? AS VARCHAR(300)))"));
    // The names are queried in groups, so an ORDER BY could sort only within one group; the whole
    // list is sorted here. The comparison is case-sensitive, which puts "Z" before "a".
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return a.table < b.table; });
    for (int i = 0; i < entries.size(); ++i) {
        const Entry &entry = entries.at(i);
        if (i > 0)
            page += QStringLiteral("<br/>");
        // Names are appended, so whatever the caller's list already held stays in front of them.
        if (written)
            written->append(entry.table);
        page += HtmlDictionaryTableHead(RtfToPlainText(entry.description), entry.table);
        // The six columns are selected in caption order: position, key, field, type, required,
        // comment. The loop below reads them by index.
        QSqlQuery items = runRepositoryQuery(
            repository,
            QStringLiteral("SELECT F.ZARN_DICIONARIO_ITEM_POS, F.ZARN_DICIONARIO_ITEM_KEY, "
                           "F.ZARN_DICIONARIO_ITEM_CAMPO, F.ZARN_DICIONARIO_ITEM_TPCP, "
                           "F.ZARN_DICIONARIO_ITEM_OBRIG, F.ZARN_DICIONARIO_ITEM_DESCRICAO "
                           "FROM ZARN_DICIONARIO_ITEM F WHERE F.ZARN_DICIONARIO_ID = ? "
                           "AND F.ZARN_DICIONARIO_ITEM_EXCLUIDO = 'N' "
                           "ORDER BY F.ZARN_DICIONARIO_ITEM_POS"),
            {entry.id});
        while (items.next()) {
            QStringList values;
            for (int c = 0; c < 6; ++c)
                values << textOf(items.value(c)).trimmed();
            page += HtmlDictionaryFieldRow(values);
        }
        page += QStringLiteral("\r</TABLE>\r");
    }
    return page + QStringLiteral("</BODY>\r</HTML>");
}

} // namespace tolvaren
