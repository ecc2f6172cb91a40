/*
 * Turns an .xlsx archive into a list of sheets that hold just the cells with a value.
 * readXlsxWorkbook opens the archive as a Workbook and hands it to readWorkbook, which follows the
 * relationship parts to the workbook part and notes the worksheets in order. Shared strings and
 * date styles are loaded before the first sheet, since cells refer to both by index. Each
 * worksheet part is then streamed through a SheetReader of its own, which appends to one
 * SheetData. Workbook::fail raises problems as an Error, so a failed read returns no partial list.
 */
#include "files/xlsxreader.h"

#include "common/error.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>
#include <quazip.h>
#include <quazipfile.h>

#include <algorithm>
#include <memory>

namespace tolvaren {

namespace {

// Texts of the format escape characters that XML cannot carry as "_xHHHH_" (a carriage
// return is "_x000D_", and "_x005F_" escapes an underscore that would otherwise start one).
QString unescapeXstring(const QString &text)
{
    // A text without "_x" cannot hold an escape, so it is returned before the regular expression
    // runs.
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    // Matches do not overlap and output is not scanned again, so an escaped underscore protects
    // what follows it: "_x005F_x000D_" becomes the text "_x000D_", not a carriage return.
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        // Four hex digits give one UTF-16 unit and cannot overflow toUShort; a character that
        // needs a surrogate pair takes two escapes in a row, whose units meet again in the output.
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

// What a message shows of a text taken from the file: crafted files may hold huge ones.
QString excerpt(QStringView text)
{
    return text.size() > 40 ? text.left(40).toString() + QStringLiteral("...") : text.toString();
}

// Whether to read on: a part cut short by a damaged archive leaves the reader waiting for
// more input, which never comes, rather than at its end.
bool readOn(const QXmlStreamReader &xml)
{
    return !xml.atEnd() && !xml.hasError();
}

// Owns the open archive and the name shown in messages. QuaZip has one current file, which hasPart
// moves and readPart opens, so a handler must not look up or read another part while its own is
// being streamed.
class Workbook
{
public:
    Workbook(std::unique_ptr<QuaZip> zip, const QString &shownName)
        : m_shown(shownName), m_zip(std::move(zip))
    {
        // Throwing here means that a Workbook that exists has an open archive, which the other
        // methods take for granted.
        if (!m_zip->open(QuaZip::mdUnzip))
            fail(QStringLiteral("não é uma pasta de trabalho .xlsx legível"));
    }

    // `why` completes a sentence whose subject is the file, so callers pass it without a capital
    // or a final full stop.
    [[noreturn]] void fail(const QString &why) const
    {
        // The two-argument arg() fills both markers in one pass, so a "%2" inside the file name
        // stays as it is.
        throw Error(QStringLiteral("O arquivo \"%1\" %2.").arg(m_shown, why));
    }

    // Besides answering, this leaves the part as the archive's current file, and readPart relies
    // on that to open it.
    bool hasPart(const QString &name) { return m_zip->setCurrentFile(name, QuaZip::csInsensitive); }

    // Streams the part through `handle`, which reads `xml` to its end; false when the
    // archive has no such part.
    template <typename Handler> bool readPart(const QString &name, Handler &&handle)
    {
        if (!hasPart(name))
            return false;
        QuaZipFile file(m_zip.get());
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("tem a parte %1 ilegível").arg(name));
        QXmlStreamReader xml(&file);
        handle(xml);
        // The error is kept before close() because closing sets it anew. The first check sees data
        // that failed to unpack, the second a checksum mismatch, which is found only on closing,
        // after the whole part has been read.
        const bool truncated = file.getZipError() != UNZ_OK;
        file.close();
        // Archive damage is reported ahead of XML errors, since data cut short would also show up
        // as badly formed XML.
        if (truncated || file.getZipError() != UNZ_OK)
            fail(QStringLiteral("tem a parte %1 corrompida").arg(name));
        if (xml.hasError()) {
            fail(QStringLiteral("tem XML inválido em %1, linha %2: %3")
                     .arg(name, QString::number(xml.lineNumber()), xml.errorString()));
        }
        return true;
    }

private:
    QString m_shown;
    std::unique_ptr<QuaZip> m_zip;
};

// A part name from a relationship's target: relative to the folder of the part that holds
// the relationship, or from the archive's root when it starts with "/".
QString resolvePart(const QString &folder, const QString &target)
{
    // Targets are URI references, so "%20" must become a space before the name can match an entry
    // of the archive.
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    const QString path = decoded.startsWith(u'/') ? decoded.mid(1) : folder + decoded;
    // Removes "." and ".." steps, which entry names do not have: "../docProps/a.xml" from folder
    // "xl/" becomes "docProps/a.xml".
    return QDir::cleanPath(path);
}

// The trailing slash stays, so that folder and file name can simply be joined: "xl/workbook.xml"
// gives "xl/", and a name without a slash gives an empty folder.
QString folderOf(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

// A link from one part to another within the archive; `part` is already resolved to a full entry
// name.
struct Relationship
{
    QString type; // the last segment of the type ("worksheet", "styles" ...)
    QString part;
};

// The relationships of `part` by id; false when it has none.
bool readRelationships(Workbook &book, const QString &part, QHash<QString, Relationship> &out)
{
    const QString folder = folderOf(part);
    // "xl/workbook.xml" has its relationships in "xl/_rels/workbook.xml.rels". An empty `part`
    // stands for the package itself and gives "_rels/.rels".
    const QString relsPart =
        folder + QStringLiteral("_rels/") + part.mid(folder.size()) + QStringLiteral(".rels");
    return book.readPart(relsPart, [&](QXmlStreamReader &xml) {
        while (readOn(xml)) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != u"Relationship")
                continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            // External targets lie outside the archive and would be wrong as part names.
            if (attributes.value(QLatin1String("TargetMode")) == u"External")
                continue;
            const QStringView type = attributes.value(QLatin1String("Type"));
            // Keeping just the last segment makes the transitional and strict variants of the
            // format, whose type URIs differ in their prefix, compare equal. A type without a
            // slash is kept whole, because lastIndexOf gives -1 and mid starts at 0. A repeated id
            // replaces the earlier entry.
            out.insert(attributes.value(QLatin1String("Id")).toString(),
                       {type.mid(type.lastIndexOf(u'/') + 1).toString(),
                        resolvePart(folder, attributes.value(QLatin1String("Target")).toString())});
        }
    });
}

// Cells refer to these texts by position, so an item without text must still take its place in the
// list. The runs of a rich text are separate t elements within one si and are joined into one
// string. A missing part gives an empty list.
QStringList readSharedStrings(Workbook &book, const QString &part)
{
    QStringList strings;
    book.readPart(part, [&](QXmlStreamReader &xml) {
        QString current;
        // Depth inside rPh elements, the phonetic guides of East Asian text. Their t elements are
        // not part of the string, so they are skipped while this is above zero.
        int phonetic = 0;
        bool inText = false;
        while (readOn(xml)) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == u"si")
                    current.clear();
                else if (xml.name() == u"rPh")
                    ++phonetic;
                else if (xml.name() == u"t")
                    inText = phonetic == 0;
            } else if (xml.isEndElement()) {
                // Escapes are decoded once the item is complete, because its text may arrive in
                // several pieces.
                if (xml.name() == u"si")
                    strings.append(unescapeXstring(current));
                else if (xml.name() == u"rPh")
                    --phonetic;
                else if (xml.name() == u"t")
                    inText = false;
            } else if (xml.isCharacters() && inText) {
                current += xml.text();
            }
        }
    });
    return strings;
}

bool isDateFormatCode(QString code)
{
    // Quoted texts, bracketed parts ([Red], [$-416]) and escaped characters are not codes.
    static const QRegularExpression literal(QStringLiteral(R"("[^"]*"|\[[^\]]*\]|\\.|_.|\*.)"));
    // Without this, the "d" of "[Red]0.00" would pass for a day code. What remains there is
    // "0.00", which is no date, while "[h]:mm" still counts through its minutes.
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
QList<bool> readDateStyles(Workbook &book, const QString &part)
{
    QSet<int> dateFormats;
    // Ids of date and time formats that a workbook may use without declaring them in a numFmt
    // element. A declaration read below overrules this list either way.
    for (int id : {14, 15, 16, 17, 18, 19, 20, 21, 22, 27, 28, 29, 30, 31, 32, 33,
                   34, 35, 36, 45, 46, 47, 50, 51, 52, 53, 54, 55, 56, 57, 58})
        dateFormats.insert(id);
    QList<bool> styles;
    book.readPart(part, [&](QXmlStreamReader &xml) {
        bool inCellXfs = false;
        while (readOn(xml)) {
            xml.readNext();
            if (xml.isStartElement()) {
                // This counts on the numFmt elements standing ahead of cellXfs, as the schema
                // orders them: an xf is judged once, against the set as it is at that moment.
                if (xml.name() == u"numFmt") {
                    const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                    if (isDateFormatCode(
                            xml.attributes().value(QLatin1String("formatCode")).toString()))
                        dateFormats.insert(id);
                    else
                        dateFormats.remove(id);
                } else if (xml.name() == u"cellXfs") {
                    // cellStyleXfs holds xf elements too, but the style number of a cell counts
                    // just those of cellXfs; taking both would shift the indexes.
                    inCellXfs = true;
                } else if (xml.name() == u"xf" && inCellXfs) {
                    styles.append(dateFormats.contains(
                        xml.attributes().value(QLatin1String("numFmtId")).toInt()));
                }
            } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
                inCellXfs = false;
            }
        }
    });
    return styles;
}

// A date serial of the workbook's date system as a wall-clock value; invalid beyond the
// dates a workbook can show (up to 31/12/9999).
QDateTime serialToDateTime(double serial, bool date1904)
{
    // The range is written negated so that NaN, for which both comparisons are false, is refused
    // as well. The upper limits are the first serials past 31/12/9999 in each date system.
    if (!(serial >= 0 && serial < (date1904 ? 2957004.0 : 2958466.0)))
        return {};
    // In the 1900 system serial 60 is the 29/02/1900 that never was, so before it the days
    // count from 31/12/1899; a time alone (below 1) falls on 30/12/1899 as everywhere else.
    QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    // Serial 59 gives 28/02/1900 and 61 gives 01/03/1900; 60, which has no day of its own, lands
    // on 01/03/1900 too.
    if (!date1904 && serial >= 1 && serial < 61)
        base = QDate(1899, 12, 31);
    // Rounding to whole milliseconds before the split carries a time just short of midnight into
    // the next day. Serial 1.5 is 129600000 ms, one day and 43200000 ms, so 01/01/1900 12:00. UTC
    // keeps that clock time clear of daylight-saving gaps.
    const qint64 msecs = qRound64(serial * 86400000.0);
    return QDateTime(base.addDays(msecs / 86400000),
                     QTime::fromMSecsSinceStartOfDay(int(msecs % 86400000)), Qt::UTC);
}

// An ISO 8601 date of a t="d" cell as written, with any zone left aside.
QDateTime isoDateTime(const QString &text)
{
    const QString date = text.section(u'T', 0, 0);
    QString time = text.section(u'T', 1);
    // A text that starts with "T" has no date and falls on the day used for serials below 1, so
    // "T08:15:00" is 30/12/1899 08:15.
    const QDate day = date.isEmpty() ? QDate(1899, 12, 30) : QDate::fromString(date, Qt::ISODate);
    if (!day.isValid())
        return {};
    // An offset takes six characters, so its sign is the sixth from the end: "14:30:00-03:00" is
    // cut to "14:30:00", with no shift of the hour. The length test leaves a plain "14:30:00"
    // alone.
    if (time.endsWith(u'Z'))
        time.chop(1);
    else if (time.size() > 8 && (time.at(time.size() - 6) == u'+' || time.at(time.size() - 6) == u'-'))
        time.chop(6);
    const QTime clock = time.isEmpty() ? QTime(0, 0) : QTime::fromString(time, Qt::ISODateWithMs);
    if (!clock.isValid())
        return {};
    return QDateTime(day, clock, Qt::UTC);
}

// Counted from zero, unlike the references in the file: "B3" is row 2, column 1.
struct CellPlace
{
    int row = -1;
    int column = -1;
};

// What the cells of all sheets share, filled by readWorkbook before the first sheet: `strings` is
// indexed by the value of a cell of type "s", `dateStyles` by its style number.
struct Styles
{
    QStringList strings;
    QList<bool> dateStyles;
    bool date1904 = false;
};

// Builds one sheet from the events of its part. startRow and startCell settle the position, read()
// gathers the text in m_value, and endCell turns it into a typed cell. Position carries over from
// cell to cell, so a reader serves one sheet only, and the objects it refers to must outlive it.
class SheetReader
{
public:
    SheetReader(Workbook &book, const Styles &styles, SheetData &sheet)
        : m_book(book), m_styles(styles), m_sheet(sheet)
    {
    }

    void read(QXmlStreamReader &xml)
    {
        while (readOn(xml)) {
            xml.readNext();
            if (xml.isStartElement()) {
                // Only v and t within a cell count as value text: the f element of a formula is
                // passed over in favour of its stored result. Several t runs of an inline rich
                // text add up in m_value.
                const QStringView element = xml.name();
                if (element == u"row")
                    startRow(xml.attributes().value(QLatin1String("r")));
                else if (element == u"c")
                    startCell(xml.attributes());
                else if (m_inCell && element == u"rPh")
                    ++m_phonetic;
                else if (m_inCell && m_phonetic == 0 && (element == u"v" || element == u"t"))
                    m_inValue = m_hasValue = true;
            } else if (xml.isCharacters() && m_inValue) {
                m_value += xml.text();
            } else if (xml.isEndElement()) {
                const QStringView element = xml.name();
                if (element == u"v" || element == u"t")
                    m_inValue = false;
                else if (element == u"rPh" && m_phonetic > 0)
                    --m_phonetic;
                else if (element == u"c" && m_inCell)
                    endCell();
            }
        }
    }

private:
    [[noreturn]] void outOfBounds(const QString &what, QStringView reference) const
    {
        m_book.fail(QStringLiteral("tem %1 \"%2\" na planilha \"%3\", além dos limites de uma "
                                   "planilha (%4 linhas e %5 colunas)")
                        .arg(what, excerpt(reference), m_sheet.name,
                             QString::number(MaxSheetRows), QString::number(MaxSheetColumns)));
    }

    [[noreturn]] void invalid(const QString &what, QStringView text) const
    {
        m_book.fail(QStringLiteral("tem %1 inválida \"%2\" na planilha \"%3\"")
                        .arg(what, excerpt(text), m_sheet.name));
    }

    // A 1-based row number; 0 when the text is not one. Saturates just past the last row,
    // so that no count of digits can overflow it.
    static int rowNumber(QStringView digits)
    {
        if (digits.isEmpty())
            return 0;
        qint64 number = 0;
        for (const QChar c : digits) {
            if (c < u'0' || c > u'9')
                return 0;
            // Clamping at each digit keeps the product far inside qint64, and stopping one past
            // the limit lets callers tell a row that is too large from the last valid one.
            number = qMin<qint64>(number * 10 + (c.unicode() - '0'), MaxSheetRows + 1);
        }
        return int(number);
    }

    void startRow(QStringView reference)
    {
        // Cells without a reference count from the left edge, so the first of them in the new row
        // becomes column 0.
        m_column = -1;
        if (reference.isEmpty()) {
            // A row without a number follows the one before it; from the initial -1 the first
            // becomes row 0.
            if (++m_row >= MaxSheetRows)
                outOfBounds(QStringLiteral("a linha"), QString::number(m_row + 1));
            return;
        }
        const int number = rowNumber(reference.trimmed());
        if (number == 0)
            invalid(QStringLiteral("a referência de linha"), reference);
        if (number > MaxSheetRows)
            outOfBounds(QStringLiteral("a linha"), reference);
        m_row = number - 1;
    }

    // "A1" .. "XFD1048576": column letters, then the row number; bounded before it is added
    // up, so no reference can overflow.
    CellPlace parseReference(QStringView reference) const
    {
        // isLetter also accepts letters outside ASCII, for which the subtraction of 'A' below
        // would give a meaningless column, hence the second test.
        qsizetype letters = 0;
        while (letters < reference.size() && reference[letters].isLetter() &&
               reference[letters].unicode() < 128)
            ++letters;
        const QStringView digits = reference.mid(letters);
        const int row = rowNumber(digits);
        if (letters == 0 || row == 0)
            invalid(QStringLiteral("a referência de célula"), reference);
        // Checked before the sum: three letters reach at most 18278 ("ZZZ"), so the column cannot
        // overflow.
        if (letters > 3 || row > MaxSheetRows)
            outOfBounds(QStringLiteral("a referência de célula"), reference);
        // Base 26 with digits 1 to 26 and no zero. "AB12": A gives 1, then B gives 1 * 26 + 2 =
        // 28, so the result is row 11, column 27.
        int column = 0;
        for (qsizetype i = 0; i < letters; ++i)
            column = column * 26 + (reference[i].toUpper().unicode() - 'A' + 1);
        if (column > MaxSheetColumns)
            outOfBounds(QStringLiteral("a referência de célula"), reference);
        return {row - 1, column - 1};
    }

    void startCell(const QXmlStreamAttributes &attributes)
    {
        const QStringView reference = attributes.value(QLatin1String("r"));
        // A cell without a reference takes the next column of the current row; row 0 is assumed
        // when no row element came first.
        if (reference.isEmpty()) {
            if (m_row < 0)
                m_row = 0;
            if (++m_column >= MaxSheetColumns)
                outOfBounds(QStringLiteral("a coluna"), QString::number(m_column + 1));
        } else {
            // The cell's own reference wins over the number of its row, and later cells without
            // one go on from here: after "C5" comes D5.
            const CellPlace place = parseReference(reference.trimmed());
            m_row = place.row;
            m_column = place.column;
        }
        // Copied, since the attributes last no longer than the start tag and endCell needs the
        // text for its message.
        m_reference = reference.toString();
        m_type = attributes.value(QLatin1String("t")).toString();
        bool ok = false;
        // A cell without a usable style number has style 0, the default format.
        m_style = attributes.value(QLatin1String("s")).toInt(&ok);
        if (!ok)
            m_style = 0;
        m_value.clear();
        m_inCell = true;
        m_inValue = m_hasValue = false;
        m_phonetic = 0;
    }

    void endCell()
    {
        m_inCell = m_inValue = false;
        // No v or t was seen, so the cell carries formatting at most.
        if (!m_hasValue)
            return;
        // Branches below that set just `value` leave the kind that SheetCell starts with.
        SheetCell cell;
        cell.row = m_row;
        cell.column = m_column;
        if (m_type == u"s") {
            const QString index = m_value.trimmed();
            // Nine digits stay within int, so toInt cannot overflow. An empty text, a sign or a
            // longer number gives -1 and ends in the error below.
            bool ok = !index.isEmpty() && index.size() <= 9 &&
                      std::all_of(index.begin(), index.end(), [](QChar c) { return c.isDigit(); });
            const int at = ok ? index.toInt() : -1;
            if (at < 0 || at >= m_styles.strings.size()) {
                m_book.fail(QStringLiteral("tem na célula %1 da planilha \"%2\" o texto "
                                           "compartilhado \"%3\", que não existe")
                                .arg(excerpt(m_reference), m_sheet.name, excerpt(index)));
            }
            cell.value = m_styles.strings.at(at);
        } else if (m_type == u"str" || m_type == u"inlineStr") {
            // Shared strings were unescaped when their part was read, so only texts stored in the
            // sheet itself need it here.
            cell.value = unescapeXstring(m_value);
        } else if (m_type == u"e") {
            return; // an error value (#N/A, #DIV/0!) is no value
        } else if (m_type == u"b") {
            const QString flag = m_value.trimmed();
            if (flag == u"1" || flag == u"true" || flag == u"0" || flag == u"false") {
                cell.kind = SheetCell::Kind::Boolean;
                cell.value = flag == u"1" || flag == u"true";
            } else {
                cell.value = m_value; // handed over as it stands rather than guessed
            }
        } else if (m_type == u"d") {
            const QDateTime moment = isoDateTime(m_value.trimmed());
            if (moment.isValid()) {
                cell.kind = SheetCell::Kind::DateTime;
                cell.value = moment;
            } else {
                cell.value = m_value;
            }
        } else {
            // Cells of type "n", without a type or of an unknown one end up here; what does not
            // parse as a number is kept as text.
            const QString number = m_value.trimmed();
            double serial = 0;
            if (!parseSheetNumber(number, &serial)) {
                cell.value = m_value;
            } else {
                // value() gives false for a style beyond the list, so a workbook without a styles
                // part yields plain numbers.
                const QDateTime moment = m_styles.dateStyles.value(m_style)
                                             ? serialToDateTime(serial, m_styles.date1904)
                                             : QDateTime();
                cell.kind = moment.isValid() ? SheetCell::Kind::DateTime : SheetCell::Kind::Number;
                // With a date style 45000.5 becomes 15/03/2023 12:00, while -5, outside the date
                // range, stays a number. Numbers are stored as their text, which keeps the digits
                // as written.
                cell.value = moment.isValid() ? QVariant(moment) : QVariant(number);
            }
        }
        // An empty text is treated like a cell without a value and leaves no entry.
        if (cell.kind == SheetCell::Kind::Text && cell.value.toString().isEmpty())
            return;
        m_sheet.cells.append(cell);
    }

    Workbook &m_book;
    const Styles &m_styles;
    SheetData &m_sheet;
    // -1 means that no row or column has been reached yet; both are incremented before use when a
    // reference is missing.
    int m_row = -1;
    int m_column = -1;
    QString m_reference;
    QString m_type;
    int m_style = 0;
    QString m_value;
    // m_inValue is true only between the tags of a counted v or t, whereas m_hasValue stays set
    // until the next cell starts, so endCell can tell whether there was such an element.
    bool m_inCell = false;
    bool m_inValue = false;
    bool m_hasValue = false;
    int m_phonetic = 0;
};

QList<SheetData> readWorkbook(Workbook &book)
{
    // The package's relationships lead to the workbook part; writers put it at
    // xl/workbook.xml, which is also where a package without them is read.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    QHash<QString, Relationship> packageRels;
    // The empty name asks for the relationships of the package. The result is not checked, because
    // the default path above still applies.
    readRelationships(book, QString(), packageRels);
    for (const Relationship &relation : std::as_const(packageRels)) {
        if (relation.type == u"officeDocument" && book.hasPart(relation.part))
            workbookPart = relation.part;
    }
    if (!book.hasPart(workbookPart))
        book.fail(QStringLiteral("não é uma pasta de trabalho .xlsx (falta %1)").arg(workbookPart));

    // Sheets are tied to their parts only through relationship ids, so without this part none
    // could be located.
    QHash<QString, Relationship> relations;
    if (!readRelationships(book, workbookPart, relations)) {
        book.fail(QStringLiteral("não tem as relações da pasta de trabalho (%1)")
                      .arg(folderOf(workbookPart) + QStringLiteral("_rels/") +
                           workbookPart.mid(folderOf(workbookPart).size()) +
                           QStringLiteral(".rels")));
    }

    Styles styles;
    // Filled in the order of the sheet elements, which becomes the order of the result; the
    // relationship hash has no order of its own.
    QList<QPair<QString, QString>> sheetParts;
    book.readPart(workbookPart, [&](QXmlStreamReader &xml) {
        while (readOn(xml)) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"workbookPr") {
                const QStringView flag = xml.attributes().value(QLatin1String("date1904"));
                styles.date1904 = flag == u"1" || flag == u"true";
            } else if (xml.name() == u"sheet") {
                QString id;
                // The attribute belongs to the relationships namespace and its prefix is up to the
                // writer, so it is found by local name; "sheetId" does not match.
                for (const QXmlStreamAttribute &attribute : xml.attributes()) {
                    if (attribute.name() == u"id")
                        id = attribute.value().toString();
                }
                // An unknown id gives an empty relationship, which is skipped like chart sheets
                // and other types that are not worksheets.
                const Relationship relation = relations.value(id);
                if (relation.type == u"worksheet")
                    sheetParts.append(
                        {xml.attributes().value(QLatin1String("name")).toString(), relation.part});
            }
        }
    });

    // Shared strings and styles are optional: writers leave them out of workbooks that hold
    // only numbers and inline strings.
    QString stringsPart;
    QString stylesPart;
    for (const Relationship &relation : std::as_const(relations)) {
        if (relation.type == u"sharedStrings")
            stringsPart = relation.part;
        else if (relation.type == u"styles")
            stylesPart = relation.part;
    }
    // Without a relationship the usual names beside the workbook part are tried. If those are
    // absent too, readPart returns false and the lists stay empty.
    const QString folder = folderOf(workbookPart);
    if (stringsPart.isEmpty())
        stringsPart = folder + QStringLiteral("sharedStrings.xml");
    if (stylesPart.isEmpty())
        stylesPart = folder + QStringLiteral("styles.xml");
    styles.strings = readSharedStrings(book, stringsPart);
    styles.dateStyles = readDateStyles(book, stylesPart);

    QList<SheetData> sheets;
    for (const auto &[name, part] : sheetParts) {
        SheetData sheet;
        sheet.name = name;
        // The reader writes straight into `sheet`, which is therefore moved into the list only
        // after its part has been read.
        SheetReader reader(book, styles, sheet);
        if (!book.readPart(part, [&](QXmlStreamReader &xml) { reader.read(xml); }))
            book.fail(QStringLiteral("não tem a parte %1 da planilha \"%2\"").arg(part, name));
        sheets.append(std::move(sheet));
    }
    return sheets;
}

} // namespace

QList<SheetData> readXlsxWorkbook(const QString &path)
{
    Workbook book(std::make_unique<QuaZip>(path), QDir::toNativeSeparators(path));
    return readWorkbook(book);
}

// The archive is read during the call, so the device must stay valid until it returns.
QList<SheetData> readXlsxWorkbook(QIODevice *archive, const QString &shownName)
{
    Workbook book(std::make_unique<QuaZip>(archive), shownName);
    return readWorkbook(book);
}

} // namespace tolvaren
