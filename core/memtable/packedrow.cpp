/*
 * Packs a list of QVariants into one malloc block and rebuilds them on request. The block holds a
 * quint32 count, one quint32 offset per value, then the cells. The constructor makes two passes,
 * one to choose tags and add up sizes, one to write, and both must reach the same sizes. Reading
 * goes through the offset table to a cell, whose tag decides how its bytes are decoded. Values
 * without a packed form live in separate heap QVariants that release deletes, so a block has
 * exactly one owner and rows can be moved but not copied.
 */
#include "memtable/packedrow.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <QVarLengthArray>
#include <cstdlib>
#include <cstring>
#include <new>

namespace tolvaren {
namespace {

// A cell is a tag byte, a flag byte and the value's bytes; every cell starts at an even
// offset so that texts are read in place as UTF-16.
enum Tag : unsigned char {
    tagNull,
    tagText,     // flag 1: a null text; then the length (quint32) and the UTF-16 units
    tagInt,      // qint32
    tagLongLong, // qint64
    tagDouble,
    tagBool, // the flag is the value
    tagDate, // Julian day (qint64)
    tagTime, // milliseconds since midnight (qint32)
    tagDateTime, // milliseconds since the epoch (qint64) and offset seconds (qint32); flag: spec
    tagBytes, // flag 1: a null array; then the length (quint32) and the bytes
    tagBoxed, // a QVariant of its own, owned by the row
    tagSame,  // the same text as an earlier value of the row (quint16: its index)
};

// Tag byte plus flag byte. Being even, it keeps a text's units on an even offset: 2 for the head
// and 4 for the length put them 6 bytes into the cell.
constexpr qsizetype kHead = 2;

enum DateTimeSpec : unsigned char { specLocal, specUtc, specOffset };

// Cells are aligned to 2 bytes only, so a qint64 or double may sit at an address unfit for direct
// access; memcpy reads it from anywhere.
template<typename T>
T readAt(const unsigned char *at)
{
    T value;
    std::memcpy(&value, at, sizeof(T));
    return value;
}

template<typename T>
void writeAt(unsigned char *at, T value)
{
    std::memcpy(at, &value, sizeof(T));
}

// How a value is kept, and the size of its cell (even).
Tag tagOf(const QVariant &value)
{
    // An invalid QVariant is the NULL of a row. A null QString is still a valid QVariant and
    // becomes tagText with its flag set, so the two stay distinct.
    if (!value.isValid())
        return tagNull;
    switch (value.typeId()) {
    case QMetaType::QString:
        return tagText;
    case QMetaType::Int:
        return tagInt;
    case QMetaType::LongLong:
        return tagLongLong;
    case QMetaType::Double:
        return tagDouble;
    case QMetaType::Bool:
        return tagBool;
    case QMetaType::QDate:
        // An invalid date has no usable Julian day, so it is boxed and comes back as an invalid
        // QDate instead of NULL. Times and date-times follow the same rule.
        return value.toDate().isValid() ? tagDate : tagBoxed;
    case QMetaType::QTime:
        return value.toTime().isValid() ? tagTime : tagBoxed;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // The packed form has room for an offset but not for a zone's identity, so a date-time in
        // a named zone is boxed to keep its zone.
        return dt.isValid() && dt.timeSpec() != Qt::TimeZone ? tagDateTime : tagBoxed;
    }
    case QMetaType::QByteArray:
        return tagBytes;
    default:
        return tagBoxed;
    }
}

qsizetype cellSize(Tag tag, const QVariant &value)
{
    qsizetype size = kHead;
    switch (tag) {
    case tagNull:
    case tagBool:
        break;
    case tagText:
        // The cast relies on tagOf having seen a QString. "abc" takes 2 + 4 + 6 = 12 bytes.
        size += 4 + 2 * static_cast<const QString *>(value.constData())->size();
        break;
    case tagInt:
    case tagTime:
        size += 4;
        break;
    case tagLongLong:
    case tagDouble:
    case tagDate:
        size += 8;
        break;
    case tagDateTime:
        size += 12;
        break;
    case tagBytes:
        size += 4 + static_cast<const QByteArray *>(value.constData())->size();
        break;
    case tagBoxed:
        size += sizeof(QVariant *);
        break;
    case tagSame:
        size += 2;
        break;
    }
    // Rounds up to the next even number so that the following cell starts even: three bytes of
    // binary data need 2 + 4 + 3 = 9 and occupy 10.
    return (size + 1) & ~qsizetype(1);
}

void writeCell(unsigned char *at, Tag tag, const QVariant &value)
{
    at[0] = tag;
    at[1] = 0;
    unsigned char *body = at + kHead;
    switch (tag) {
    case tagNull:
        break;
    case tagText: {
        const QString &text = *static_cast<const QString *>(value.constData());
        at[1] = text.isNull() ? 1 : 0;
        writeAt<quint32>(body, quint32(text.size()));
        // constData, not utf16: that one would give a null text a buffer of its own.
        if (!text.isEmpty())
            std::memcpy(body + 4, text.constData(), size_t(text.size()) * 2);
        break;
    }
    case tagInt:
        writeAt<qint32>(body, value.toInt());
        break;
    case tagLongLong:
        writeAt<qint64>(body, value.toLongLong());
        break;
    case tagDouble:
        writeAt<double>(body, value.toDouble());
        break;
    case tagBool:
        at[1] = value.toBool() ? 1 : 0;
        break;
    case tagDate:
        writeAt<qint64>(body, value.toDate().toJulianDay());
        break;
    case tagTime:
        writeAt<qint32>(body, value.toTime().msecsSinceStartOfDay());
        break;
    case tagDateTime: {
        const QDateTime dt = value.toDateTime();
        const Qt::TimeSpec spec = dt.timeSpec();
        at[1] = spec == Qt::UTC ? specUtc : (spec == Qt::OffsetFromUTC ? specOffset : specLocal);
        writeAt<qint64>(body, dt.toMSecsSinceEpoch());
        // The offset is stored as 0 for local and UTC values, whose spec flag alone is enough to
        // rebuild them.
        writeAt<qint32>(body + 8, spec == Qt::OffsetFromUTC ? dt.offsetFromUtc() : 0);
        break;
    }
    case tagBytes: {
        const QByteArray &bytes = *static_cast<const QByteArray *>(value.constData());
        at[1] = bytes.isNull() ? 1 : 0;
        writeAt<quint32>(body, quint32(bytes.size()));
        if (!bytes.isEmpty())
            std::memcpy(body + 4, bytes.constData(), size_t(bytes.size()));
        break;
    }
    case tagBoxed:
        // The block holds only the pointer; the copy belongs to the row until release deletes it.
        writeAt<QVariant *>(body, new QVariant(value));
        break;
    case tagSame:
        break; // written by the caller, who knows the index
    }
}

// Queries often return one text twice in a row (a key and the same key under another name):
// the index of an earlier equal text, or -1.
qsizetype earlierSameText(const QVariantList &values, const QVarLengthArray<unsigned char, 32> &tags,
                          qsizetype at)
{
    // Positions past 64 are not searched, which bounds the pairwise comparisons in wide rows and
    // keeps the index well within a quint16.
    if (tags[at] != tagText || at > 64)
        return -1;
    const QString &text = *static_cast<const QString *>(values.at(at).constData());
    // QString treats null and empty texts as equal, so sharing a cell between them would lose the
    // null flag.
    if (text.isEmpty())
        return -1;
    // The scan runs from the front and returns the first equal text. That one has no earlier match
    // itself, so its cell is a real tagText and a tagSame never points to another tagSame.
    for (qsizetype i = 0; i < at; ++i) {
        if (tags[i] == tagText && *static_cast<const QString *>(values.at(i).constData()) == text)
            return i;
    }
    return -1;
}

} // namespace

// For the values 7 and "ab" the header takes 4 * 3 = 12 bytes, the int cell sits at 12 with 6
// bytes and the text cell at 18 with 10, so the block is 28 bytes. An empty list still allocates
// the 4 bytes of its count.
TPackedRow::TPackedRow(const QVariantList &values)
{
    const qsizetype n = values.size();
    const qsizetype head = 4 * (1 + n);
    qsizetype size = head;
    QVarLengthArray<unsigned char, 32> tags(n);
    QVarLengthArray<qsizetype, 32> same(n);
    for (qsizetype i = 0; i < n; ++i) {
        // tags keeps tagText even for a repeated text, because earlierSameText looks at it; the
        // switch to tagSame is made from same, here and again when writing.
        tags[i] = tagOf(values.at(i));
        same[i] = earlierSameText(values, tags, i);
        // A repeated text costs 4 bytes whatever its length.
        size += cellSize(same[i] >= 0 ? tagSame : Tag(tags[i]), values.at(i));
    }
    m_data = static_cast<unsigned char *>(std::malloc(size_t(size)));
    if (!m_data)
        throw std::bad_alloc();
    writeAt<quint32>(m_data, quint32(n));
    qsizetype offset = head;
    for (qsizetype i = 0; i < n; ++i) {
        writeAt<quint32>(m_data + 4 * (1 + i), quint32(offset));
        const Tag tag = same[i] >= 0 ? tagSame : Tag(tags[i]);
        writeCell(m_data + offset, tag, values.at(i));
        if (tag == tagSame)
            writeAt<quint16>(m_data + offset + kHead, quint16(same[i]));
        offset += cellSize(tag, values.at(i));
    }
}

TPackedRow::~TPackedRow()
{
    release();
}

TPackedRow::TPackedRow(TPackedRow &&other) noexcept : m_data(other.m_data)
{
    // The source must give up the block, or both destructors would free it and its boxed values.
    // It then behaves as an empty row.
    other.m_data = nullptr;
}

TPackedRow &TPackedRow::operator=(TPackedRow &&other) noexcept
{
    if (this != &other) {
        release();
        m_data = other.m_data;
        other.m_data = nullptr;
    }
    return *this;
}

void TPackedRow::release()
{
    if (!m_data)
        return;
    // The boxed values are reachable only through the block, so they are deleted before it is
    // freed.
    for (int i = 0; i < count(); ++i) {
        const unsigned char *at = cell(i);
        if (at[0] == tagBoxed)
            delete readAt<QVariant *>(at + kHead);
    }
    std::free(m_data);
    m_data = nullptr;
}

int TPackedRow::count() const
{
    // A default-constructed or moved-from row has no block and counts as empty.
    return m_data ? int(readAt<quint32>(m_data)) : 0;
}

// No range check: the caller must have made sure that index is from 0 to count() - 1, which also
// guarantees a block.
const unsigned char *TPackedRow::cell(int index) const
{
    return m_data + readAt<quint32>(m_data + 4 * (1 + index));
}

bool TPackedRow::isValid(int index) const
{
    // Only NULL fails here; a null text or null byte array has its own tag and counts as valid.
    return index >= 0 && index < count() && cell(index)[0] != tagNull;
}

// The view points into the block, so it lasts until the row is destroyed or assigned to; moving
// the row hands the block on unchanged. A null text gives false and leaves out untouched, while an
// empty one gives true with an empty view.
bool TPackedRow::text(int index, QStringView &out) const
{
    if (index < 0 || index >= count())
        return false;
    const unsigned char *at = cell(index);
    if (at[0] == tagSame)
        return text(readAt<quint16>(at + kHead), out);
    if (at[0] != tagText || at[1] != 0)
        return false;
    const quint32 size = readAt<quint32>(at + kHead);
    out = QStringView(reinterpret_cast<const char16_t *>(at + kHead + 4), qsizetype(size));
    return true;
}

QVariant TPackedRow::value(int index) const
{
    if (index < 0 || index >= count())
        return {};
    const unsigned char *at = cell(index);
    const unsigned char *body = at + kHead;
    switch (Tag(at[0])) {
    case tagNull:
        return {};
    case tagText: {
        if (at[1])
            return QVariant(QString());
        const quint32 size = readAt<quint32>(body);
        return QVariant(QString(reinterpret_cast<const QChar *>(body + 4), qsizetype(size)));
    }
    case tagInt:
        return QVariant(readAt<qint32>(body));
    case tagLongLong:
        return QVariant(qlonglong(readAt<qint64>(body)));
    case tagDouble:
        return QVariant(readAt<double>(body));
    case tagBool:
        return QVariant(at[1] != 0);
    case tagDate:
        return QVariant(QDate::fromJulianDay(readAt<qint64>(body)));
    case tagTime:
        return QVariant(QTime::fromMSecsSinceStartOfDay(readAt<qint32>(body)));
    case tagDateTime: {
        const qint64 ms = readAt<qint64>(body);
        switch (at[1]) {
        case specUtc:
            return QVariant(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
        case specOffset:
            return QVariant(
                QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, readAt<qint32>(body + 8)));
        default:
            return QVariant(QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime));
        }
    }
    case tagBytes: {
        if (at[1])
            return QVariant(QByteArray());
        const quint32 size = readAt<quint32>(body);
        return QVariant(QByteArray(reinterpret_cast<const char *>(body + 4), qsizetype(size)));
    }
    case tagBoxed:
        // Returns a copy; the row keeps its own QVariant.
        return *readAt<QVariant *>(body);
    case tagSame:
        // Goes one level deep at most, since the index leads to a tagText cell.
        return value(readAt<quint16>(body));
    }
    return {};
}

QVariantList TPackedRow::values() const
{
    QVariantList out;
    const int n = count();
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out.append(value(i));
    return out;
}

} // namespace tolvaren
