/*
 * Writes an in-memory table as an ADBS version 9 XML document and reads such a document back,
 * handing its columns and rows to the caller's callbacks. Both directions share the type name
 * tables, the name escaping and one split: memo and binary values travel as hex in child elements,
 * other values as attributes of the row. A null value is left out of the row, so absence is what
 * marks it on reading. The reader makes one forward pass over the first table, so columns have to
 * come before rows in the document. Malformed input raises Error with the line number.
 */
#include "fromto/adbsdocument.h"

#include "common/error.h"
#include "memtable/datapacket.h"
#include "memtable/memtable.h"

#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>

namespace tolvaren {

namespace {

// One pairing of a field kind with a document type name. Lookups run from the top in both
// directions and stop at the first match, so the order of entries decides the result.
struct AdbsType
{
    TFieldType kind;
    const char *name;
};

// Our kinds and the document's type names; the first entry of a kind is the one written.
constexpr AdbsType s_types[] = {
    {ftString, "AnsiString"},       {ftWideString, "WideString"},
    {ftFixedChar, "AnsiString"},    {ftFixedWideChar, "WideString"},
    {ftGuid, "GUID"},               {ftShortint, "SByte"},
    {ftSmallint, "Int16"},          {ftInteger, "Int32"},
    {ftAutoInc, "Int32"},           {ftLargeint, "Int64"},
    {ftByte, "Byte"},               {ftWord, "UInt16"},
    {ftLongWord, "UInt32"},         {ftBoolean, "Boolean"},
    {ftSingle, "Single"},           {ftFloat, "Double"},
    {ftExtended, "Extended"},       {ftCurrency, "Currency"},
    {ftBCD, "BCD"},                 {ftFMTBcd, "FmtBCD"},
    {ftDate, "Date"},               {ftTime, "Time"},
    {ftDateTime, "DateTime"},       {ftTimeStamp, "DateTimeStamp"},
    {ftOraTimeStamp, "DateTimeStamp"}, {ftTimeStampOffset, "DateTimeStamp"},
    {ftMemo, "Memo"},               {ftWideMemo, "WideMemo"},
    {ftFmtMemo, "WideMemo"},        {ftOraClob, "WideMemo"},
    {ftBlob, "Blob"},               {ftGraphic, "Blob"},
    {ftOraBlob, "Blob"},            {ftTypedBinary, "Blob"},
    {ftBytes, "ByteString"},        {ftVarBytes, "ByteString"},
};

// Types read that we never write.
constexpr AdbsType s_readOnlyTypes[] = {
    {ftLargeint, "UInt64"}, {ftMemo, "HMemo"}, {ftWideMemo, "WideHMemo"},
    {ftWideMemo, "XML"},    {ftBlob, "HBlob"}, {ftBlob, "HBFile"},
};

// The result is not always reversible: ftFixedChar is written as "AnsiString", which typeKind
// reads back as ftString because that entry comes first.
QString typeName(TFieldType kind)
{
    for (const AdbsType &t : s_types) {
        if (t.kind == kind)
            return QLatin1String(t.name);
    }
    return QStringLiteral("WideString"); // anything else travels as its text
}

// Searches the written names first, then the read-only ones. "Int32" gives ftInteger, not
// ftAutoInc, since ftInteger stands earlier in the table. The comparison is case-sensitive, and a
// missing or unknown name gives ftUnknown rather than an error.
TFieldType typeKind(QStringView name)
{
    for (const AdbsType &t : s_types) {
        if (name == QLatin1String(t.name))
            return t.kind;
    }
    for (const AdbsType &t : s_readOnlyTypes) {
        if (name == QLatin1String(t.name))
            return t.kind;
    }
    return ftUnknown;
}

// A kind listed here is stored as a child element, loses its Size attribute and, unless it is
// ftMemo, is encoded as UTF-16. Adding a kind changes all three.
bool isMemoKind(TFieldType kind)
{
    return kind == ftMemo || kind == ftWideMemo || kind == ftFmtMemo || kind == ftOraClob;
}

// Values held as a child element rather than an attribute.
bool isChildKind(TFieldType kind)
{
    // WriteAdbsDocument asks this both when it renders a value and when it places it, so a value
    // turned into hex always lands in an element and never in an attribute.
    return isMemoKind(kind) || isBinaryFieldType(kind);
}

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// "_0xHHHH_" at `i`.
bool escapeAt(const QString &name, qsizetype i)
{
    // The length test comes first, so the fixed offsets below stay inside the name. An escape
    // takes 8 characters, for example "_0x0020_" for a space.
    if (i + 8 > name.size() || name.at(i) != u'_' || name.at(i + 1) != u'0' ||
        name.at(i + 2) != u'x' || name.at(i + 7) != u'_')
        return false;
    for (qsizetype k = i + 3; k < i + 7; ++k) {
        if (!isHex(name.at(k)))
            return false;
    }
    return true;
}

// Renders a non-null value in the form readValue parses. Kinds are tested from the most specific
// parsing rule to plain text, and `column` only serves the text check at the end.
QString attributeText(const QVariant &value, TFieldType kind, const QString &column)
{
    if (isIntegerFieldType(kind))
        return QString::number(value.toLongLong());
    if (kind == ftBCD || kind == ftFMTBcd || kind == ftCurrency) {
        // Exact decimals may arrive as text; keep their digits.
        if (value.typeId() == QMetaType::QString)
            return value.toString().replace(u',', u'.');
        // The shortest form that reads back to the same double: 0.1 is written as "0.1", without a
        // tail of rounding digits.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    if (isNumericFieldType(kind))
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    switch (kind) {
    case ftBoolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ftDate:
        return value.toDate().toString(QStringLiteral("yyyyMMdd"));
    case ftTime:
        // Six digits with no date, such as "154500"; readValue has a separate branch for this
        // form.
        return value.toTime().toString(QStringLiteral("HHmmss"));
    default:
        break;
    }
    if (isDateTimeFieldType(kind)) {
        // Wall-clock value: its own date and time, never shifted by a zone.
        const QDateTime when = value.toDateTime();
        // For example 31 January 2024, 15:45:00 becomes "20240131T154500".
        return when.date().toString(QStringLiteral("yyyyMMdd")) + u'T' +
               when.time().toString(QStringLiteral("HHmmss"));
    }
    const QString text = value.toString();
    // Free text is the one case whose characters are not known beforehand, so it is checked before
    // it reaches the XML writer.
    CheckXmlText(text, column);
    return text;
}

// Gives the raw bytes that the caller then writes as hex. ftMemo becomes UTF-8, the other memo
// kinds UTF-16, and binary kinds pass unchanged. childValue undoes this, so the two must change
// together.
QByteArray childBytes(const QVariant &value, TFieldType kind)
{
    if (kind == ftMemo)
        return value.toString().toUtf8();
    if (isMemoKind(kind)) {
        const QString text = value.toString();
        QByteArray bytes;
        bytes.reserve(text.size() * 2);
        for (const QChar c : text) {
            // Low byte first, whatever the machine's byte order: "A" (U+0041) gives the bytes 41
            // 00.
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
        return bytes;
    }
    return value.toByteArray();
}

QVariant childValue(const QByteArray &bytes, TFieldType kind)
{
    if (kind == ftMemo)
        return DecodeMemoBytes(bytes);
    if (isMemoKind(kind)) {
        QString text;
        text.reserve(bytes.size() / 2);
        // Rebuilds each character from a low and a high byte, so 41 00 gives U+0041. A single byte
        // left over at the end is ignored.
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            text.append(QChar(char16_t(uchar(bytes.at(i)) | (uchar(bytes.at(i + 1)) << 8))));
        return text;
    }
    return bytes;
}

// Digits of a date-time, with or without the T of version 9 and with optional separators
// and milliseconds, as a wall-clock value.
std::optional<QDateTime> readDateTime(QStringView text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
        else if (c != u'T' && c != u'-' && c != u':' && c != u' ' && c != u'.')
            return std::nullopt;
    }
    // Accepts a date alone (8 digits) or a date with a full time (14 or more). "20240131T1545" has
    // 12 digits and is refused rather than completed.
    if (digits.size() != 8 && digits.size() < 14)
        return std::nullopt;
    const QDate date = QDate::fromString(digits.left(8), QStringLiteral("yyyyMMdd"));
    QTime time(0, 0);
    if (digits.size() >= 14) {
        time = QTime::fromString(digits.mid(8, 6), QStringLiteral("HHmmss"));
        // Digits after the fourteenth are a fraction of a second, padded on the right: ".5"
        // becomes "500", so 500 ms and not 5. Digits past the third are dropped.
        if (digits.size() > 14 && time.isValid())
            time = time.addMSecs(digits.mid(14, 3).leftJustified(3, u'0').toInt());
    }
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // UTC has no daylight-saving gaps, so each wall-clock time exists and keeps its hour.
    return QDateTime(date, time, Qt::UTC);
}

// Parses an attribute by its column's kind and returns false when the text does not fit. `out` may
// be set even then, so callers must look at the result first. An empty text fails for numbers,
// booleans and dates, but is a valid value for text fields.
bool readValue(QStringView text, TFieldType kind, QVariant &out)
{
    bool ok = true;
    if (isIntegerFieldType(kind)) {
        out = text.trimmed().toLongLong(&ok);
    } else if (kind == ftBCD || kind == ftFMTBcd || kind == ftCurrency) {
        // The conversion only checks that the text is a number. The text itself is kept, because a
        // double could not hold all digits of a long decimal.
        static_cast<void>(text.trimmed().toDouble(&ok));
        out = text.trimmed().toString();
    } else if (isNumericFieldType(kind)) {
        out = text.trimmed().toDouble(&ok);
    } else if (kind == ftBoolean) {
        const bool yes = text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        ok = yes || text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
        out = yes;
    } else if (kind == ftDate || kind == ftTime || isDateTimeFieldType(kind)) {
        std::optional<QDateTime> when = readDateTime(text);
        // "154500" and "15:45:00" both arrive here, since six digits are too few for readDateTime.
        // The 1899 date is only a carrier: the time part alone is taken below.
        if (!when && kind == ftTime) { // a time alone
            const QTime t = QTime::fromString(text.toString().remove(u':'),
                                              QStringLiteral("HHmmss"));
            if (t.isValid())
                when = QDateTime(QDate(1899, 12, 30), t, Qt::UTC);
        }
        ok = bool(when);
        if (ok)
            out = kind == ftDate   ? QVariant(when->date())
                  : kind == ftTime ? QVariant(when->time())
                                   : QVariant(*when);
    } else {
        out = text.toString();
    }
    return ok;
}

// The message text is inserted last, so a "%1" inside a field's value is not taken for a
// placeholder.
[[noreturn]] void documentError(const QXmlStreamReader &reader, const QString &what)
{
    throw Error(QStringLiteral("Arquivo de De/Para inválido (linha %1): %2")
                    .arg(reader.lineNumber())
                    .arg(what));
}

} // namespace

// Turns a column name into a valid XML name, one UTF-16 unit at a time: "Order Item" becomes
// "Order_0x0020_Item". DecodeAdbsName reverses it.
QString EncodeAdbsName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        // Digits, "-" and "." may not begin an XML name, so they are escaped in first place only:
        // "1st" becomes "_0x0031_st".
        const bool further = (c >= '0' && c <= '9') || c == '-' || c == '.';
        // A name that already holds something like an escape gets its underscore escaped.
        // "_0x0020_" becomes "_0x005f_0x0020_", which decodes to the original text instead of a
        // space.
        const bool ok = (letter || (i > 0 && further)) && !escapeAt(name, i);
        if (ok)
            out += QChar(c);
        else
            out += QStringLiteral("_0x") + QString::number(c, 16).rightJustified(4, u'0') + u'_';
    }
    return out;
}

QString DecodeAdbsName(const QString &name)
{
    // Shortcut for names without an escape, returned as they are.
    if (!name.contains(QLatin1String("_0x")))
        return name;
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (escapeAt(name, i)) {
            out += QChar(char16_t(name.mid(i + 3, 4).toUShort(nullptr, 16)));
            // Together with the loop's own step this passes the 8 characters of the escape, so its
            // closing underscore cannot start another one.
            i += 7;
        } else {
            out += name.at(i);
        }
    }
    return out;
}

// Writes the columns first, then each record as a Row with a single Original version. The nesting
// of start and end calls has to stay balanced, as the writer closes whichever element is open.
void WriteAdbsDocument(const TMemTable &table, QIODevice &device, const QString &tableName)
{
    const QList<TFieldDef> &fields = table.FieldDefs();
    QStringList names;
    for (const TFieldDef &def : fields)
        names.append(EncodeAdbsName(def.name));
    // One row rendered at a time: the document is never held twice in memory.
    const auto render = [&](int r) {
        QList<std::optional<QString>> row;
        row.reserve(fields.size());
        for (int f = 0; f < fields.size(); ++f) {
            const QVariant v = table.valueAt(r, f);
            const TFieldType kind = fields.at(f).dataType;
            // A null gets no entry, and the loops below then write nothing for it. An empty text
            // that is not null still writes an empty attribute, which keeps the two apart on
            // reading.
            if (!v.isValid() || v.isNull())
                row.append(std::nullopt);
            else if (isChildKind(kind))
                row.append(QString::fromLatin1(childBytes(v, kind).toHex()));
            else
                row.append(attributeText(v, kind, fields.at(f).name));
        }
        return row;
    };

    // Goes straight to the device and must stay ahead of the writer's output, since an XML
    // declaration may stand only at the very start.
    device.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    QXmlStreamWriter writer(&device);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartElement(QStringLiteral("ADBS"));
    writer.writeAttribute(QStringLiteral("Version"), QStringLiteral("9"));
    writer.writeStartElement(QStringLiteral("Manager"));
    writer.writeStartElement(QStringLiteral("TableList"));
    writer.writeStartElement(QStringLiteral("Table"));
    writer.writeAttribute(QStringLiteral("Name"), tableName);
    writer.writeAttribute(QStringLiteral("TabID"), QStringLiteral("0"));
    writer.writeStartElement(QStringLiteral("ColumnList"));
    for (int f = 0; f < fields.size(); ++f) {
        const TFieldDef &def = fields.at(f);
        // The attributes that follow attach to this element until the next element is started.
        writer.writeEmptyElement(QStringLiteral("Column"));
        writer.writeAttribute(QStringLiteral("Name"), names.at(f));
        writer.writeAttribute(QStringLiteral("DataType"), typeName(def.dataType));
        if (def.size > 0 && isTextFieldType(def.dataType) && !isMemoKind(def.dataType))
            writer.writeAttribute(QStringLiteral("Size"), QString::number(def.size));
        if (!def.required) {
            writer.writeAttribute(QStringLiteral("AllowNull"), QStringLiteral("True"));
            writer.writeAttribute(QStringLiteral("OAllowNull"), QStringLiteral("True"));
        }
    }
    writer.writeEndElement(); // ColumnList
    writer.writeEmptyElement(QStringLiteral("ConstraintList"));
    writer.writeEmptyElement(QStringLiteral("ViewList"));
    writer.writeStartElement(QStringLiteral("TableRowList"));
    for (int r = 0; r < table.RecordCount(); ++r) {
        const auto row = render(r);
        writer.writeStartElement(QStringLiteral("Row"));
        writer.writeAttribute(QStringLiteral("RowID"), QString::number(r));
        writer.writeStartElement(QStringLiteral("Original"));
        // Two passes over the fields: XML attributes belong to the start tag, so they must all be
        // written before the first child element closes that tag.
        for (int f = 0; f < fields.size(); ++f) {
            if (row.at(f) && !isChildKind(fields.at(f).dataType))
                writer.writeAttribute(names.at(f), *row.at(f));
        }
        for (int f = 0; f < fields.size(); ++f) {
            if (row.at(f) && isChildKind(fields.at(f).dataType)) {
                writer.writeStartElement(names.at(f));
                writer.writeCDATA(*row.at(f));
                writer.writeEndElement();
            }
        }
        writer.writeEndElement(); // Original
        writer.writeEndElement(); // Row
    }
    writer.writeEndElement(); // TableRowList
    writer.writeEndElement(); // Table
    writer.writeEndElement(); // TableList
    writer.writeEmptyElement(QStringLiteral("RelationList"));
    writer.writeEndElement(); // Manager
    writer.writeEndElement(); // ADBS
    writer.writeEndDocument();

    // The writer keeps its error state once a write has failed, so one check at the end covers its
    // earlier calls. Part of the document may already be on the device by then.
    if (writer.hasError())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo de De/Para: %1")
                        .arg(device.errorString()));
}

// Calls `columns` once before any row, then `row` for each row kept, as it is parsed. An error
// further on in the document is therefore raised after earlier rows were delivered, and the caller
// must be ready to discard them.
void ReadAdbsDocument(QIODevice &device,
                      const std::function<void(const QList<TFieldDef> &)> &columns,
                      const std::function<void(QVariantList &)> &row)
{
    QXmlStreamReader reader(&device);
    // Names are taken as written, so an undeclared prefix does not stop the reading.
    reader.setNamespaceProcessing(false);
    QList<TFieldDef> fields;
    QHash<QString, int> byName; // encoded name -> column
    bool sawRoot = false;
    bool tableDone = false;
    bool columnsGiven = false;
    int tableDepth = 0; // Table elements open, to read only the first table
    auto giveColumns = [&] {
        if (!columnsGiven) {
            columns(fields);
            columnsGiven = true;
        }
    };
    // The values of one Row: Current wins over Original; Proposed is not part of the table.
    QVariantList original;
    QVariantList current;
    bool hasCurrent = false;
    bool deleted = false;
    QVariantList *target = nullptr;

    // Reads one version of a row into `values`, and leaves the reader at that version's end
    // element. Attributes are taken first because they are available only while the reader is
    // still on the start element.
    auto readVersion = [&](QVariantList &values) {
        // Starts with invalid values for all columns, so a column absent from this version is null
        // and nothing remains from the previous row.
        values = QVariantList(fields.size());
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute &a : attributes) {
            const auto it = byName.constFind(a.qualifiedName().toString());
            if (it == byName.constEnd())
                continue; // not a column of the table
            const TFieldDef &def = fields.at(*it);
            if (!readValue(a.value(), def.dataType, values[*it]))
                documentError(reader, QStringLiteral("valor inválido no campo %1: %2")
                                          .arg(def.name, a.value().toString()));
        }
        // Memo and binary values: child elements named like their columns.
        while (reader.readNextStartElement()) {
            const auto it = byName.constFind(reader.qualifiedName().toString());
            // Read before the column is looked up, so the reader moves past the element even when
            // it belongs to no column.
            const QString text = reader.readElementText();
            if (it == byName.constEnd())
                continue;
            const QByteArray bytes = QByteArray::fromHex(text.trimmed().toLatin1());
            values[*it] = childValue(bytes, fields.at(*it).dataType);
        }
    };

    while (!reader.atEnd() && !tableDone) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("Table")) {
            // Only the end of the outermost Table stops the loop. What follows in the document is
            // not read.
            tableDone = --tableDepth == 0;
            continue;
        }
        if (!reader.isStartElement())
            continue;
        const QStringView name = reader.name();
        if (!sawRoot) {
            if (name != QLatin1String("ADBS"))
                documentError(reader, QStringLiteral("ADBS esperado"));
            sawRoot = true;
        } else if (name == QLatin1String("Table")) {
            ++tableDepth;
        } else if (name == QLatin1String("Column") && tableDepth == 1) {
            const QXmlStreamAttributes a = reader.attributes();
            TFieldDef def;
            const QString encoded = a.value(QLatin1String("Name")).toString();
            def.name = DecodeAdbsName(encoded);
            if (def.name.isEmpty())
                documentError(reader, QStringLiteral("coluna sem nome"));
            def.dataType = typeKind(a.value(QLatin1String("DataType")));
            def.size = a.value(QLatin1String("Size")).toInt();
            // Registered under two keys, the name as the document spells it and the name as
            // EncodeAdbsName would. A column declared as "Order Item" is then still found from a
            // row attribute "Order_0x0020_Item".
            byName.insert(encoded, fields.size());
            byName.insert(EncodeAdbsName(def.name), fields.size());
            fields.append(def);
        } else if (name == QLatin1String("Row") && tableDepth == 1) {
            // The first row fixes the column list the caller sees, since `columns` is not called
            // again.
            giveColumns();
            hasCurrent = false;
            deleted = reader.attributes().value(QLatin1String("RowState")) ==
                      QLatin1String("Deleted");
            // Clears the previous row's values. `current` needs no clearing, because `hasCurrent`
            // keeps an old one from being used.
            original.clear();
            while (reader.readNextStartElement()) {
                const QStringView version = reader.name();
                target = version == QLatin1String("Original")  ? &original
                         : version == QLatin1String("Current") ? &current
                                                               : nullptr;
                if (!target) {
                    // Moves past the whole element, so that its children are not taken for
                    // versions of the row.
                    reader.skipCurrentElement();
                    continue;
                }
                if (target == &current)
                    hasCurrent = true;
                readVersion(*target);
            }
            // A row cut short by an XML error is not delivered; the error is raised after the
            // loop.
            if (reader.hasError())
                break;
            // Tested only after the row has been consumed, so the reader stands at its end. An
            // invalid value in a deleted row still raises Error.
            if (deleted)
                continue;
            // One version is taken whole, without merging: a column missing from Current is null
            // even when Original has it.
            QVariantList &values = hasCurrent ? current : original;
            // A row with neither version leaves an empty list; it is delivered as a row of nulls
            // with one entry per column.
            if (values.size() != fields.size())
                values = QVariantList(fields.size());
            row(values);
        }
    }
    if (reader.hasError())
        documentError(reader, reader.errorString());
    if (!sawRoot)
        documentError(reader, QStringLiteral("ADBS esperado"));
    // A table without rows has not reported its columns yet, so they are given here. After rows
    // this does nothing.
    giveColumns();
}

} // namespace tolvaren
