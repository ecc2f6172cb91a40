/*
 * Takes a snapshot of a table view and writes it as XML, HTML, padded text or an .xls workbook.
 * gridExportTable copies the visible columns and their rows into a plain table; writeGridExport
 * then picks the format from the kind and hands the table on. The three text formats are produced
 * here through QSaveFile, while .xls goes to a writer function that setGridXlsWriter must have
 * installed before. Failures are raised as Error with a translated message.
 */
#include "gridexport.h"

#include "common/error.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QSaveFile>
#include <QTableView>
#include <QXmlStreamWriter>

namespace tolvaren {
namespace {

// Holds the one installed writer. As a local static it is built on first use, so it can be set
// from any start-up code; until then it is an empty function, which writeGridExport tests for.
GridXlsWriter &xlsWriter()
{
    static GridXlsWriter writer;
    return writer;
}

// The text form shared by the XML, HTML and TXT writers. Binary values become Base64 so that
// arbitrary bytes survive in a text file.
QString cellText(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(value.toByteArray().toBase64());
    return value.toString();
}

// QSaveFile writes to a temporary file and replaces the target only here, so a failure before this
// point leaves an existing file as it was. Earlier write errors also surface here, which is why
// the writers do not check each write.
void commit(QSaveFile &file)
{
    if (!file.commit())
        throw Error(QCoreApplication::translate("tolvaren::TfrmComum",
                                                "Não foi possível gravar o arquivo %1: %2")
                        .arg(file.fileName(), file.errorString()));
}

// Returns the device so that the call can be used inline, as a constructor argument or before
// write().
QSaveFile *openFor(QSaveFile &file)
{
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QCoreApplication::translate("tolvaren::TfrmComum",
                                                "Não foi possível gravar o arquivo %1: %2")
                        .arg(file.fileName(), file.errorString()));
    return &file;
}

void writeXml(const GridExportTable &table, const QString &path)
{
    QSaveFile file(path);
    QXmlStreamWriter xml(openFor(file));
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("grid"));
    for (const QVariantList &row : table.rows) {
        xml.writeStartElement(QStringLiteral("row"));
        // The headers set the number of fields; value() gives a null for a row that is shorter.
        for (int c = 0; c < table.headers.size(); ++c) {
            xml.writeStartElement(QStringLiteral("field"));
            xml.writeAttribute(QStringLiteral("name"), table.headers.at(c));
            const QVariant value = row.value(c);
            // The attribute keeps a NULL distinguishable from an empty string, which is written as
            // an element without it.
            if (value.isNull())
                xml.writeAttribute(QStringLiteral("null"), QStringLiteral("true"));
            else
                xml.writeCharacters(cellText(value));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    commit(file);
}

void writeHtml(const GridExportTable &table, const QString &path)
{
    QString out = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head>"
                                 "<body>\n<table border=\"1\">\n<tr>");
    for (const QString &header : table.headers)
        out += QStringLiteral("<th>") + header.toHtmlEscaped() + QStringLiteral("</th>");
    out += QStringLiteral("</tr>\n");
    for (const QVariantList &row : table.rows) {
        out += QStringLiteral("<tr>");
        for (int c = 0; c < table.headers.size(); ++c) {
            // Line breaks inside a value stay line breaks, kept by pre-wrap.
            out += QStringLiteral("<td style=\"white-space: pre-wrap\">") +
                   cellText(row.value(c)).toHtmlEscaped() + QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</table>\n</body></html>\n");
    QSaveFile file(path);
    openFor(file)->write(out.toUtf8());
    commit(file);
}

// Columns padded to their widest value, without separators, one line per row.
void writeText(const GridExportTable &table, const QString &path)
{
    QList<int> widths;
    for (const QString &header : table.headers)
        widths << header.size();
    for (const QVariantList &row : table.rows) {
        for (int c = 0; c < widths.size(); ++c)
            widths[c] = std::max(widths[c], int(cellText(row.value(c)).size()));
    }
    // Each cell is padded to its column's width plus one blank. With widths 2 and 5, "7" and "Ana"
    // become "7  " and "Ana   ". A line of blanks only is written as an empty line.
    auto line = [&](const QStringList &cells) {
        QString text;
        for (int c = 0; c < widths.size(); ++c)
            text += cells.value(c).leftJustified(widths.at(c) + 1, QLatin1Char(' '));
        return text.trimmed().isEmpty() ? QString() : text;
    };
    QString out = line(table.headers) + QStringLiteral("\r\n");
    for (const QVariantList &row : table.rows) {
        QStringList cells;
        for (int c = 0; c < widths.size(); ++c)
            cells << cellText(row.value(c));
        out += line(cells) + QStringLiteral("\r\n");
    }
    QSaveFile file(path);
    openFor(file)->write(out.toUtf8());
    commit(file);
}

} // namespace

GridExportTable gridExportTable(const QTableView *grid)
{
    GridExportTable table;
    const QAbstractItemModel *model = grid->model();
    if (!model)
        return table;
    const QHeaderView *header = grid->horizontalHeader();
    QList<int> columns;
    // The user may have moved columns, so the header is walked in visual order and each position
    // mapped to the model's column.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!grid->isColumnHidden(logical))
            columns << logical;
    }
    for (int c : columns)
        table.headers << model->headerData(c, Qt::Horizontal).toString();
    // EditRole delivers the stored value and not its display text, so cellText can still recognise
    // NULLs and byte arrays.
    for (int r = 0; r < model->rowCount(); ++r) {
        QVariantList row;
        for (int c : columns)
            row << model->data(model->index(r, c), Qt::EditRole);
        table.rows << row;
    }
    return table;
}

void setGridXlsWriter(GridXlsWriter writer)
{
    xlsWriter() = std::move(writer);
}

QString gridExportExtension(const QString &kind)
{
    // Must accept the same kinds as writeGridExport. " xml " gives ".XML".
    const QString k = kind.trimmed().toUpper();
    if (k == QLatin1String("XML") || k == QLatin1String("HTML") || k == QLatin1String("TXT") ||
        k == QLatin1String("XLS"))
        return QLatin1Char('.') + k;
    return {};
}

void writeGridExport(const QString &kind, const GridExportTable &table, const QString &path)
{
    const QString k = kind.trimmed().toUpper();
    if (k == QLatin1String("XML"))
        writeXml(table, path);
    else if (k == QLatin1String("HTML"))
        writeHtml(table, path);
    else if (k == QLatin1String("TXT"))
        writeText(table, path);
    else if (k == QLatin1String("XLS")) {
        // Calling an empty std::function would throw std::bad_function_call, so a missing writer
        // is reported as an Error first.
        if (!xlsWriter())
            throw Error(QCoreApplication::translate(
                "tolvaren::TfrmComum",
                "A exportação para XLS não está disponível neste programa."));
        xlsWriter()(path, table);
    } else
        throw Error(QCoreApplication::translate("tolvaren::TfrmComum",
                                                "Tipo de exportação desconhecido: %1")
                        .arg(kind));
}

} // namespace tolvaren
