#include "files/xlsxreader.h"

#include "common/error.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <quazip.h>
#include <quazipfile.h>

namespace tolvaren {

namespace {

class Workbook
{
public:
    explicit Workbook(const QString &path) : m_path(path), m_zip(path)
    {
        if (!m_zip.open(QuaZip::mdUnzip))
            fail(QStringLiteral("não é uma pasta de trabalho .xlsx legível"));
    }

    [[noreturn]] void fail(const QString &why) const
    {
        throw Error(
            QStringLiteral("O arquivo \"%1\" %2.").arg(QDir::toNativeSeparators(m_path), why));
    }

    // The entry's bytes; empty when the archive has no such entry.
    QByteArray entry(const QString &name)
    {
        if (!m_zip.setCurrentFile(name, QuaZip::csInsensitive))
            return {};
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("tem a parte %1 ilegível").arg(name));
        const QByteArray bytes = file.readAll();
        file.close();
        if (file.getZipError() != UNZ_OK)
            fail(QStringLiteral("tem a parte %1 corrompida").arg(name));
        return bytes;
    }

    void checkXml(const QXmlStreamReader &xml, const QString &part) const
    {
        if (xml.hasError()) {
            fail(QStringLiteral("tem XML inválido em %1, linha %2: %3")
                     .arg(part)
                     .arg(xml.lineNumber())
                     .arg(xml.errorString()));
        }
    }

private:
    QString m_path;
    QuaZip m_zip;
};

QStringList readSharedStrings(Workbook &book)
{
    QStringList strings;
    const QByteArray bytes = book.entry(QStringLiteral("xl/sharedStrings.xml"));
    QXmlStreamReader xml(bytes);
    QString current;
    int phonetic = 0;
    bool inText = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"si")
                current.clear();
            else if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t")
                inText = phonetic == 0;
        } else if (xml.isEndElement()) {
            if (xml.name() == u"si")
                strings.append(current);
            else if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == u"t")
                inText = false;
        } else if (xml.isCharacters() && inText) {
            current += xml.text();
        }
    }
    book.checkXml(xml, QStringLiteral("xl/sharedStrings.xml"));
    return strings;
}

bool isDateFormatCode(QString code)
{
    // Quoted texts, bracketed parts ([Red], [$-416]) and escaped characters are not codes.
    static const QRegularExpression literal(QStringLiteral(R"("[^"]*"|\[[^\]]*\]|\\.|_.|\*.)"));
    code.remove(literal);
    if (code.compare(u"General", Qt::CaseInsensitive) == 0)
        return false;
    for (const QChar c : code) {
        const QChar lower = c.toLower();
        if (lower == u'd' || lower == u'm' || lower == u'y' || lower == u'h' || lower == u's')
            return true;
    }
    return false;
}

// For each cell style index, whether its number format shows a date or time.
QList<bool> readDateStyles(Workbook &book)
{
    QSet<int> dateFormats;
    for (int id : {14, 15, 16, 17, 18, 19, 20, 21, 22, 27, 28, 29, 30, 31, 32, 33,
                   34, 35, 36, 45, 46, 47, 50, 51, 52, 53, 54, 55, 56, 57, 58})
        dateFormats.insert(id);
    QList<bool> styles;
    const QByteArray bytes = book.entry(QStringLiteral("xl/styles.xml"));
    QXmlStreamReader xml(bytes);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"numFmt") {
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                if (isDateFormatCode(
                        xml.attributes().value(QLatin1String("formatCode")).toString()))
                    dateFormats.insert(id);
                else
                    dateFormats.remove(id);
            } else if (xml.name() == u"cellXfs") {
                inCellXfs = true;
            } else if (xml.name() == u"xf" && inCellXfs) {
                styles.append(dateFormats.contains(
                    xml.attributes().value(QLatin1String("numFmtId")).toInt()));
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    book.checkXml(xml, QStringLiteral("xl/styles.xml"));
    return styles;
}

QDateTime serialToDateTime(double serial, bool date1904)
{
    // In the 1900 system serial 60 is the 29/02/1900 that never was; before it the days
    // count from 31/12/1899.
    QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    if (!date1904 && serial < 61)
        base = QDate(1899, 12, 31);
    const qint64 msecs = qRound64(serial * 86400000.0);
    const qint64 days = msecs / 86400000;
    return QDateTime(base.addDays(days), QTime::fromMSecsSinceStartOfDay(int(msecs % 86400000)),
                     Qt::UTC);
}

int columnIndex(QStringView reference)
{
    int index = 0;
    for (const QChar c : reference) {
        if (c < u'A' || c > u'Z')
            break;
        index = index * 26 + (c.unicode() - 'A' + 1);
    }
    return index - 1;
}

SheetData readSheet(Workbook &book, const QString &name, const QString &part,
                    const QStringList &strings, const QList<bool> &dateStyles, bool date1904)
{
    SheetData sheet;
    sheet.name = name;
    const QByteArray bytes = book.entry(part);
    if (bytes.isEmpty())
        book.fail(QStringLiteral("não tem a parte %1 da planilha \"%2\"").arg(part, name));
    QXmlStreamReader xml(bytes);
    int rowIndex = -1;
    int columnIdx = -1;
    QString type;
    int style = 0;
    QString value;
    bool inValue = false;
    bool hasValue = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto element = xml.name();
            if (element == u"row") {
                const int r = xml.attributes().value(QLatin1String("r")).toInt();
                rowIndex = r > 0 ? r - 1 : rowIndex + 1;
                columnIdx = -1;
            } else if (element == u"c") {
                const auto attributes = xml.attributes();
                const int c = columnIndex(attributes.value(QLatin1String("r")));
                columnIdx = c >= 0 ? c : columnIdx + 1;
                type = attributes.value(QLatin1String("t")).toString();
                style = attributes.value(QLatin1String("s")).toInt();
                value.clear();
                hasValue = false;
            } else if (element == u"v" || element == u"t") {
                inValue = true;
                hasValue = true;
            }
        } else if (xml.isCharacters() && inValue) {
            value += xml.text();
        } else if (xml.isEndElement()) {
            const auto element = xml.name();
            if (element == u"v" || element == u"t") {
                inValue = false;
            } else if (element == u"c" && hasValue && rowIndex >= 0 && columnIdx >= 0) {
                QVariant cell;
                if (type == u"s") {
                    cell = strings.value(value.toInt());
                } else if (type == u"str" || type == u"inlineStr") {
                    cell = value;
                } else if (type == u"b") {
                    cell = value.trimmed() == u"1";
                } else if (type == u"e") {
                    cell = QVariant();
                } else if (type == u"d") {
                    const QDateTime moment = QDateTime::fromString(value, Qt::ISODate);
                    if (moment.isValid())
                        cell = QDateTime(moment.date(), moment.time(), Qt::UTC);
                } else {
                    bool ok = false;
                    const double number = value.toDouble(&ok);
                    if (ok && dateStyles.value(style))
                        cell = serialToDateTime(number, date1904);
                    else if (ok)
                        cell = number;
                }
                if (cell.typeId() == QMetaType::QString && cell.toString().isEmpty())
                    cell = QVariant();
                while (sheet.rows.size() <= rowIndex)
                    sheet.rows.append(QVariantList());
                QVariantList &row = sheet.rows[rowIndex];
                while (row.size() <= columnIdx)
                    row.append(QVariant());
                row[columnIdx] = cell;
            }
        }
    }
    book.checkXml(xml, part);
    return sheet;
}

} // namespace

QList<SheetData> readXlsxWorkbook(const QString &path)
{
    Workbook book(path);
    const QByteArray workbookXml = book.entry(QStringLiteral("xl/workbook.xml"));
    if (workbookXml.isEmpty())
        book.fail(QStringLiteral("não é uma pasta de trabalho .xlsx (falta xl/workbook.xml)"));

    QHash<QString, QString> targets;
    {
        QXmlStreamReader xml(book.entry(QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != u"Relationship")
                continue;
            const auto attributes = xml.attributes();
            if (!attributes.value(QLatin1String("Type")).endsWith(u"/worksheet"))
                continue;
            const QString target = attributes.value(QLatin1String("Target")).toString();
            targets.insert(attributes.value(QLatin1String("Id")).toString(),
                           target.startsWith(u'/') ? target.mid(1)
                                                   : QStringLiteral("xl/") + target);
        }
        book.checkXml(xml, QStringLiteral("xl/_rels/workbook.xml.rels"));
    }

    bool date1904 = false;
    QList<QPair<QString, QString>> sheetParts;
    QXmlStreamReader xml(workbookXml);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"workbookPr") {
            const auto flag = xml.attributes().value(QLatin1String("date1904"));
            date1904 = flag == u"1" || flag == u"true";
        } else if (xml.name() == u"sheet") {
            QString id;
            for (const QXmlStreamAttribute &attribute : xml.attributes()) {
                if (attribute.name() == u"id")
                    id = attribute.value().toString();
            }
            if (targets.contains(id))
                sheetParts.append(qMakePair(
                    xml.attributes().value(QLatin1String("name")).toString(), targets.value(id)));
        }
    }
    book.checkXml(xml, QStringLiteral("xl/workbook.xml"));

    const QStringList strings = readSharedStrings(book);
    const QList<bool> dateStyles = readDateStyles(book);
    QList<SheetData> sheets;
    for (const auto &[name, part] : sheetParts)
        sheets.append(readSheet(book, name, part, strings, dateStyles, date1904));
    return sheets;
}

} // namespace tolvaren
