/*
 * Saves an in-memory table as an XML packet, column descriptions first and then one element per
 * record, and loads such a packet back. Saving turns all values into text before the first byte is
 * written; loading gathers columns and rows from the stream, fills a separate table and copies it
 * to the caller's at the end. Two pairs of functions must stay in step: the mappings between field
 * kinds and type names, and the writer and reader of single values. Both directions derive a row's
 * attribute names from the field names with the same function.
 */
#include "memtable/datapacket.h"

#include "common/error.h"
#include "memtable/memtable.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>

namespace tolvaren {

namespace {

// The two attributes that describe a column's kind in the packet. An empty subtype means that no
// SUBTYPE attribute is written.
struct PacketType
{
    QString type;
    QString subtype;
};

// The mapping is many to one, so some kinds change on a round trip: ftSingle and ftExtended share
// "r8" with ftFloat and come back as ftFloat, and ftGuid comes back as ftWideString. A type name
// added here needs its counterpart in fieldKind, or the column will load as wide text.
PacketType packetType(TFieldType kind)
{
    auto t = [](const char *type, const char *subtype = "") {
        return PacketType{QString::fromLatin1(type), QString::fromLatin1(subtype)};
    };
    switch (kind) {
    case ftString: return t("string");
    case ftFixedChar: return t("string", "FixedChar");
    case ftWideString: case ftGuid: return t("string.uni");
    case ftFixedWideChar: return t("string.uni", "FixedChar");
    case ftShortint: return t("i1");
    case ftSmallint: return t("i2");
    case ftInteger: return t("i4");
    case ftAutoInc: return t("i4", "Autoinc");
    case ftLargeint: return t("i8");
    case ftByte: return t("ui1");
    case ftWord: return t("ui2");
    case ftLongWord: return t("ui4");
    case ftFloat: case ftSingle: case ftExtended: return t("r8");
    case ftCurrency: return t("r8", "Money");
    case ftBCD: return t("fixed");
    case ftFMTBcd: return t("fixedFMT");
    case ftBoolean: return t("boolean");
    case ftDate: return t("date");
    case ftTime: return t("time");
    case ftDateTime: return t("dateTime");
    case ftTimeStamp: case ftOraTimeStamp: return t("SQLdateTime");
    case ftMemo: case ftFmtMemo: case ftOraClob: return t("bin.hex", "Text");
    case ftWideMemo: return t("bin.hex", "WideText");
    case ftGraphic: return t("bin.hex", "Graphics");
    case ftBytes: case ftVarBytes: return t("bin.hex", "Binary");
    // Kinds not listed above are stored as binary data or, failing that, as Unicode text, which
    // matches the last branch of packetText.
    default:
        return isBinaryFieldType(kind) ? t("bin.hex", "Binary") : t("string.uni");
    }
}

// The reverse of packetType, with exact, case-sensitive comparison. An unknown subtype falls back
// to the plain kind of its type, and an unknown type to ftWideString, so that its values are kept
// as the text found in the file.
TFieldType fieldKind(const QString &type, const QString &subtype)
{
    const bool fixed = subtype == QLatin1String("FixedChar");
    if (type == QLatin1String("string"))
        return fixed ? ftFixedChar : ftString;
    if (type == QLatin1String("string.uni"))
        return fixed ? ftFixedWideChar : ftWideString;
    if (type == QLatin1String("i1")) return ftShortint;
    if (type == QLatin1String("i2")) return ftSmallint;
    if (type == QLatin1String("i4"))
        return subtype == QLatin1String("Autoinc") ? ftAutoInc : ftInteger;
    if (type == QLatin1String("i8")) return ftLargeint;
    if (type == QLatin1String("ui1")) return ftByte;
    if (type == QLatin1String("ui2")) return ftWord;
    if (type == QLatin1String("ui4")) return ftLongWord;
    if (type == QLatin1String("r8"))
        return subtype == QLatin1String("Money") ? ftCurrency : ftFloat;
    if (type == QLatin1String("fixed")) return ftBCD;
    if (type == QLatin1String("fixedFMT")) return ftFMTBcd;
    if (type == QLatin1String("boolean")) return ftBoolean;
    if (type == QLatin1String("date")) return ftDate;
    if (type == QLatin1String("time")) return ftTime;
    if (type == QLatin1String("dateTime")) return ftDateTime;
    if (type == QLatin1String("SQLdateTime")) return ftTimeStamp;
    if (type == QLatin1String("bin.hex")) {
        if (subtype == QLatin1String("Text")) return ftMemo;
        if (subtype == QLatin1String("WideText")) return ftWideMemo;
        if (subtype == QLatin1String("Graphics")) return ftGraphic;
        return ftBlob;
    }
    return ftWideString;
}

// Memo kinds hold text but travel as Base64 of its UTF-8 bytes, so line breaks and control
// characters survive in an attribute. Both value functions test for them before the binary kinds,
// because the bytes must be decoded to text again.
bool isMemo(TFieldType kind)
{
    return kind == ftMemo || kind == ftFmtMemo || kind == ftOraClob || kind == ftWideMemo;
}

// The milliseconds follow the seconds without a separator: 14:05:09.007 is written as
// "14:05:09007". readValue relies on the date taking eight characters and the "T" standing right
// after it, as in "20240131T14:05:09007".
const QString s_time = QStringLiteral("HH:mm:sszzz");
const QString s_date = QStringLiteral("yyyyMMdd");
const QString s_dateTime = QStringLiteral("yyyyMMddTHH:mm:sszzz");

// The caller leaves out nulls, so the value here always has content. The order of the tests
// matters: memo and binary kinds come before the numeric ones, and integers before the other
// numbers, so that a 64-bit integer is not passed through a double and rounded.
QString packetText(const QVariant &value, TFieldType kind, const QString &field)
{
    if (isMemo(kind))
        return QString::fromLatin1(value.toString().toUtf8().toBase64());
    if (isBinaryFieldType(kind) || value.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(value.toByteArray().toBase64());
    if (isIntegerFieldType(kind))
        return QString::number(value.toLongLong());
    if (isNumericFieldType(kind))
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    switch (kind) {
    case ftBoolean:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case ftDate:
        return value.toDate().toString(s_date);
    case ftTime:
        return value.toTime().toString(s_time);
    default:
        break;
    }
    if (isDateTimeFieldType(kind))
        return value.toDateTime().toString(s_dateTime);
    // Only free text needs the check: the branches above produce digits, fixed words, dates or
    // Base64, none of which can hold a control character.
    const QString text = value.toString();
    CheckXmlText(text, field);
    return text;
}

// Reads a text by the column's kind and returns false when it is malformed. `out` is assigned even
// then, so it may be used only after a true result.
bool readValue(const QString &text, TFieldType kind, QVariant &out)
{
    bool ok = true;
    if (isMemo(kind)) {
        // Without the abort option, characters outside the Base64 alphabet would be skipped and a
        // damaged value would load as other data.
        const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        ok = bool(decoded);
        out = DecodeMemoBytes(*decoded);
    } else if (isBinaryFieldType(kind)) {
        const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        ok = bool(decoded);
        out = *decoded;
    } else if (isIntegerFieldType(kind)) {
        // This tests only that the text is a whole number within 64 bits; the limits of narrower
        // kinds are not applied at this point.
        out = text.toLongLong(&ok);
    } else if (isNumericFieldType(kind)) {
        out = text.toDouble(&ok);
    } else if (kind == ftBoolean) {
        // Both words are tested, because the assignment below would turn any other text into false
        // without an error.
        ok = text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ||
             text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0;
        out = text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
    } else if (kind == ftDate) {
        const QDate d = QDate::fromString(text, s_date);
        ok = d.isValid();
        out = d;
    } else if (kind == ftTime) {
        const QTime t = QTime::fromString(text, s_time);
        ok = t.isValid();
        out = t;
    } else if (isDateTimeFieldType(kind)) {
        // Wall-clock values: read without the machine's time zone.
        const QDate d = QDate::fromString(text.left(8), s_date);
        // Starts at index 9 to step over the "T" at index 8: "20240131T14:05:09007" splits into
        // "20240131" and "14:05:09007".
        QTime t = QTime::fromString(text.mid(9), s_time);
        if (!t.isValid()) // written without milliseconds
            t = QTime::fromString(text.mid(9), QStringLiteral("HH:mm:ss"));
        // The length is tested before at(8), which must not be called with an index beyond the end
        // of the text.
        ok = d.isValid() && t.isValid() && text.size() > 9 && text.at(8) == u'T';
        // UTC has no daylight-saving gaps, so every hour of the day stays valid and unshifted.
        out = QDateTime(d, t, Qt::UTC);
    } else {
        out = text;
    }
    return ok;
}

// Row values are attributes named after their fields; a character that an XML name cannot
// hold (a blank, a leading digit) is written as _xHHHH_, and so is the "_" of a "_x" already
// in the name, so that two names never meet.
QString attributeName(const QString &field)
{
    // "2A B" gives "_x0032_A_x0020_B", and "a_x" gives "a_x005F_x". Loading never decodes these
    // names: it encodes the column's name again and looks for the result.
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        // A digit, hyphen or point is allowed in an XML name but not at its start, so it is
        // escaped only while nothing has been written yet.
        const bool first = out.isEmpty();
        const bool ok = c.isLetter() || c == u'_' ||
                        (!first && (c.isDigit() || c == u'-' || c == u'.'));
        const bool escapesItself = c == u'_' && i + 1 < field.size() && field.at(i + 1) == u'x';
        // A character outside the basic plane is handled as two halves, each escaped by itself:
        // U+1F600 becomes "_xD83D__xDE00_".
        if (ok && !escapesItself && !c.isSurrogate())
            out += c;
        else
            out += QStringLiteral("_x") +
                   QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0') + u'_';
    }
    return out;
}

// The line number is where the reader stands when the error is found, which for a bad value is at
// the element just read.
[[noreturn]] void packetError(const QXmlStreamReader &reader, const QString &what)
{
    throw Error(QStringLiteral("Arquivo de tabela XML inválido (linha %1): %2")
                    .arg(reader.lineNumber())
                    .arg(what));
}

} // namespace

// XML 1.0 allows no character below 0x20 except tab, line feed and carriage return, and neither
// 0xFFFE nor 0xFFFF, not even as character references. Refusing them when saving avoids a file
// that no parser would read back.
void CheckXmlText(const QString &text, const QString &field)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF)
            throw Error(QStringLiteral("O campo %1 tem um texto com caracteres de controle que o "
                                       "arquivo XML não guarda.")
                            .arg(field));
    }
}

// The choice is made for the whole memo, not per character. The bytes E9 74 E9 are not valid
// UTF-8, so all three are read as Windows-1252 and give "été"; C3 A9 is valid and gives "é".
QString DecodeMemoBytes(const QByteArray &bytes)
{
    // Memos written here are UTF-8; files from elsewhere may hold the 8-bit code page.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder works only when its result is converted to QString, so hasError() has a meaning
    // only after this line. Keeping the result in an `auto` variable would ask too early.
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Not every Qt build knows this encoding. Latin-1 accepts any byte and differs from it only in
    // the range 0x80 to 0x9F.
    QStringDecoder ansi("windows-1252");
    return ansi.isValid() ? QString(ansi.decode(bytes)) : QString::fromLatin1(bytes);
}

void SaveToDataPacket(const TMemTable &table, QIODevice &device)
{
    const QList<TFieldDef> &fields = table.FieldDefs();
    // Rendered first so that a value that cannot be written leaves no half file behind.
    QList<QList<std::optional<QString>>> rows;
    for (int r = 0; r < table.RecordCount(); ++r) {
        QList<std::optional<QString>> row;
        for (int f = 0; f < fields.size(); ++f) {
            const QVariant v = table.valueAt(r, f);
            // A null is stored by leaving its attribute out, while an empty text is written as an
            // empty attribute, so the two remain distinct after loading.
            if (!v.isValid() || v.isNull())
                row.append(std::nullopt);
            else
                row.append(packetText(v, fields.at(f).dataType, fields.at(f).name));
        }
        rows.append(row);
    }

    QXmlStreamWriter writer(&device);
    writer.writeStartDocument(QStringLiteral("1.0"), true);
    writer.writeStartElement(QStringLiteral("DATAPACKET"));
    writer.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    writer.writeStartElement(QStringLiteral("METADATA"));
    writer.writeStartElement(QStringLiteral("FIELDS"));
    for (const TFieldDef &def : fields) {
        const PacketType pt = packetType(def.dataType);
        // The attributes that follow belong to this element, as the writer keeps it open until the
        // next element starts or ends.
        writer.writeEmptyElement(QStringLiteral("FIELD"));
        writer.writeAttribute(QStringLiteral("attrname"), def.name);
        writer.writeAttribute(QStringLiteral("fieldtype"), pt.type);
        if (!pt.subtype.isEmpty())
            writer.writeAttribute(QStringLiteral("SUBTYPE"), pt.subtype);
        // WIDTH counts bytes, with two per character for Unicode text: a size of 20 is written as
        // 40 for "string.uni" and as 20 for "string". Sizes of other kinds are not stored, so
        // those columns load with size 0.
        if (def.size > 0 && pt.type.startsWith(QLatin1String("string")))
            writer.writeAttribute(QStringLiteral("WIDTH"),
                                  QString::number(pt.type == QLatin1String("string.uni")
                                                      ? def.size * 2
                                                      : def.size));
        if (def.required)
            writer.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
    }
    writer.writeEndElement(); // FIELDS
    writer.writeEmptyElement(QStringLiteral("PARAMS"));
    writer.writeEndElement(); // METADATA
    writer.writeStartElement(QStringLiteral("ROWDATA"));
    for (const auto &row : std::as_const(rows)) {
        writer.writeEmptyElement(QStringLiteral("ROW"));
        // Each rendered row has one entry per column in the order of `fields`, so the same index
        // serves for both.
        for (int f = 0; f < fields.size(); ++f) {
            if (row.at(f))
                writer.writeAttribute(attributeName(fields.at(f).name), *row.at(f));
        }
    }
    writer.writeEndElement(); // ROWDATA
    writer.writeEndElement(); // DATAPACKET
    writer.writeEndDocument();
}

void SaveToDataPacketFile(const TMemTable &table, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                        .arg(path, file.errorString()));
    SaveToDataPacket(table, file);
    // QFile buffers its output, so a full disk may show only when the buffer is flushed. The error
    // state also reports a write that failed earlier, as SaveToDataPacket raises nothing for
    // those.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                        .arg(path, file.errorString()));
}

// Only element names are looked at, not their nesting, and unknown elements are ignored. The FIELD
// elements have to come before the ROW elements, since a row is read against the columns known at
// that moment.
void LoadFromDataPacket(TMemTable &table, QIODevice &device)
{
    QXmlStreamReader reader(&device);
    QList<TFieldDef> fields;
    QList<QVariantList> rows;
    bool sawRoot = false;
    // A syntax error also ends this loop, which is why the reader's error state is examined after
    // it.
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const auto name = reader.name();
        if (!sawRoot) {
            if (name != QLatin1String("DATAPACKET"))
                packetError(reader, QStringLiteral("DATAPACKET esperado"));
            sawRoot = true;
        } else if (name == QLatin1String("FIELD")) {
            const QXmlStreamAttributes a = reader.attributes();
            TFieldDef def;
            def.name = a.value(QLatin1String("attrname")).toString();
            // The name is needed to find the column's value in each row.
            if (def.name.isEmpty())
                packetError(reader, QStringLiteral("campo sem nome"));
            const QString type = a.value(QLatin1String("fieldtype")).toString();
            def.dataType = fieldKind(type, a.value(QLatin1String("SUBTYPE")).toString());
            // A missing or unreadable WIDTH gives 0, meaning no size. For Unicode text the byte
            // count is halved below, so 40 becomes 20 characters again.
            def.size = a.value(QLatin1String("WIDTH")).toInt();
            if (type == QLatin1String("string.uni"))
                def.size /= 2;
            def.required = a.value(QLatin1String("required")) == QLatin1String("true");
            fields.append(def);
        } else if (name == QLatin1String("ROW")) {
            const QXmlStreamAttributes a = reader.attributes();
            QVariantList values;
            // A value is appended for every column, an invalid QVariant when the attribute is
            // missing, so that positions in the row keep matching the columns.
            for (const TFieldDef &def : std::as_const(fields)) {
                QVariant value;
                const QString attribute = attributeName(def.name);
                if (a.hasAttribute(attribute)) {
                    const QString text = a.value(attribute).toString();
                    if (!readValue(text, def.dataType, value))
                        packetError(reader, QStringLiteral("valor inválido no campo %1: %2")
                                                .arg(def.name, text));
                }
                values.append(value);
            }
            rows.append(values);
        }
    }
    // Must come before the rows are used: a file cut off in the middle would otherwise load as a
    // shorter table.
    if (reader.hasError())
        packetError(reader, reader.errorString());
    if (!sawRoot)
        packetError(reader, QStringLiteral("DATAPACKET esperado"));

    // Built aside, so that a value the columns refuse leaves `table` as it was.
    TMemTable loaded;
    for (const TFieldDef &def : std::as_const(fields))
        loaded.AddFieldDef(def.name, def.dataType, def.size, def.required);
    // The columns are defined before the data set is created and filled, and each row's values
    // stand in the order of those definitions. The caller's table is touched only by the copy at
    // the end.
    loaded.CreateDataSet();
    for (const QVariantList &row : std::as_const(rows))
        loaded.AppendRecord(row);
    table.CopyDataSet(loaded);
}

// An error in opening or reading the file is raised before `table` is changed.
void LoadFromDataPacketFile(TMemTable &table, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                        .arg(path, file.errorString()));
    LoadFromDataPacket(table, file);
}

} // namespace tolvaren
