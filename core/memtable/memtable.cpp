/*
 * Holds typed rows in memory behind a cursor-based dataset: fields are defined while the table is
 * closed, and Open builds a view of the stored rows that pass the filter, in index order. m_rows
 * owns the rows in the order they were added, while m_view holds plain pointers into it, so a row
 * leaves the view before it is freed. Edits go through a buffer: Edit, Insert or Append fills it,
 * SetValue changes it through coerce, and Post packs it into a row and places that row in the
 * view. Moving the cursor posts a pending edit first. Bulk loads (copy, query, XML) put rows
 * straight into m_rows while the table is closed and then call Open. Change listeners are told of
 * row and cursor changes through notify, which DisableControls holds back.
 */
#include "memtable/memtable.h"

#include "common/error.h"
#include "common/fieldtype.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvaren {
namespace {

const QString s_closedText = QStringLiteral("Cannot perform this operation on a closed dataset");

// The text kinds whose size is a limit. coerce cuts these to the width, while other text kinds
// keep their full length whatever size says.
bool isFixedWidthText(TFieldType type)
{
    return type == ftString || type == ftFixedChar || type == ftWideString ||
           type == ftFixedWideChar;
}

// The numeric kinds left once the integer kinds are taken out. Values of these kinds are stored,
// compared and written to XML as double.
bool isFloatType(TFieldType type)
{
    return isNumericFieldType(type) && !isIntegerFieldType(type);
}

// Covers a variant without a value and a typed null. A variant holding an invalid QDate, QTime or
// QDateTime is not null by this test in Qt 6, so coerce checks the validity of those itself.
bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// Both limits are inclusive. Kinds not listed fall to the 32-bit signed range, which coerce relies
// on when it narrows their values to int.
void integerRange(TFieldType type, qlonglong &low, qlonglong &high)
{
    switch (type) {
    case ftSmallint:
        low = -32768;
        high = 32767;
        return;
    case ftShortint:
        low = -128;
        high = 127;
        return;
    case ftByte:
        low = 0;
        high = 255;
        return;
    case ftWord:
        low = 0;
        high = 65535;
        return;
    case ftLongWord:
        low = 0;
        high = 4294967295LL;
        return;
    case ftLargeint:
        low = std::numeric_limits<qlonglong>::min();
        high = std::numeric_limits<qlonglong>::max();
        return;
    default:
        low = std::numeric_limits<int>::min();
        high = std::numeric_limits<int>::max();
    }
}

// Three-way comparison of two stored values of one column kind; NULL sorts first.
// Local to the table until the shared variant comparison can take its place.
int compareValues(const QVariant &a, const QVariant &b, TFieldType type,
                  Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    // NULLs are settled before the type is looked at, because converting a NULL would give 0,
    // false or an empty text and make it equal to a real value.
    const bool aNull = isNull(a);
    const bool bNull = isNull(b);
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    // Needs nothing but operator<, so the same lambda serves numbers, dates, times and byte
    // arrays.
    auto order = [](const auto &x, const auto &y) { return x < y ? -1 : (y < x ? 1 : 0); };
    // Compared as 64-bit integers and not as double, which cannot tell neighbouring values apart
    // above 2^53.
    if (isIntegerFieldType(type))
        return order(a.toLongLong(), b.toLongLong());
    if (isFloatType(type)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        // NaN sorts before every number so that the order stays strict.
        if (std::isnan(x) || std::isnan(y))
            return std::isnan(x) == std::isnan(y) ? 0 : (std::isnan(x) ? -1 : 1);
        return order(x, y);
    }
    switch (type) {
    case ftBoolean:
        return order(a.toBool(), b.toBool());
    case ftDate:
        return order(a.toDate(), b.toDate());
    case ftTime:
        return order(a.toTime(), b.toTime());
    default:
        break;
    }
    if (isDateTimeFieldType(type))
        return order(a.toDateTime(), b.toDateTime());
    if (isBinaryFieldType(type))
        return order(a.toByteArray(), b.toByteArray());
    // The one place where cs matters. Sorting leaves it at case-sensitive; findRow passes the
    // choice of the caller.
    const int c = a.toString().compare(b.toString(), cs);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}


// Texts that XML 1.0 cannot carry unchanged: control characters (a carriage return
// would come back as a line feed), non-characters and lone surrogates.
bool needsBase64(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20 && c != '\t' && c != '\n')
            return true;
        if (c == 0xFFFE || c == 0xFFFF)
            return true;
        // A high surrogate must be followed by a low one. The extra step over the low half keeps
        // the next pass from taking it for a lone surrogate.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text.at(i + 1).unicode()))
                return true;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return true;
        }
    }
    return false;
}

// Used for both writing and reading times, so the two stay in step. A change here makes times in
// files already saved unreadable.
const QString s_timeFormat = QStringLiteral("HH:mm:ss.zzz");

// Turns a stored value into the text that parseXmlText reads back; a change to one needs the same
// change in the other. NULL and binary values are handled by SaveToStream before it gets here.
QString xmlText(const QVariant &value, TFieldType type)
{
    if (isIntegerFieldType(type))
        return QString::number(value.toLongLong());
    // The shortest digits that read back as the same double: 0.1 is written as 0.1, with no loss
    // and no trailing noise.
    if (isFloatType(type))
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    switch (type) {
    case ftBoolean:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case ftDate:
        return value.toDate().toString(Qt::ISODate);
    case ftTime:
        return value.toTime().toString(s_timeFormat);
    default:
        break;
    }
    if (isDateTimeFieldType(type))
        return value.toDateTime().toString(Qt::ISODateWithMs);
    return value.toString();
}

// Reads one value of the XML form; false when the text is not of the column's kind.
bool parseXmlText(const QString &text, TFieldType type, QVariant &out)
{
    // Checks the form of the text and not the limits of the column. "300" for an ftByte column
    // passes here and is refused later, when loadXml sends the value through coerce. The output is
    // assigned even on failure, so the result has to be checked before it is used.
    bool ok = true;
    if (isIntegerFieldType(type)) {
        out = text.toLongLong(&ok);
    } else if (isFloatType(type)) {
        out = text.toDouble(&ok);
    } else if (type == ftBoolean) {
        ok = text == QLatin1String("true") || text == QLatin1String("false");
        out = text == QLatin1String("true");
    } else if (type == ftDate) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        ok = d.isValid();
        out = d;
    } else if (type == ftTime) {
        const QTime t = QTime::fromString(text, s_timeFormat);
        ok = t.isValid();
        out = t;
    } else if (isDateTimeFieldType(type)) {
        const QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
        ok = dt.isValid();
        out = dt;
    } else {
        out = text;
    }
    return ok;
}

// The line reported is where the reader stands at the time of the call, which can be past the
// start of the faulty element.
[[noreturn]] void fileError(const QXmlStreamReader &reader, const QString &what)
{
    throw Error(QStringLiteral("Invalid memory table file (line %1): %2")
                    .arg(reader.lineNumber())
                    .arg(what));
}

} // namespace

TMemTable::TMemTable() = default;

// Walks a copy of the list, so a listener may remove itself while it is being told. The call goes
// straight to the listeners and not through notify, so DisableControls cannot hold back the news
// that the table is gone.
TMemTable::~TMemTable()
{
    const auto listeners = m_listeners;
    for (const auto &entry : listeners)
        entry.second({TMemTableChange::Kind::Destroyed, -1});
}

// ---- structure

void TMemTable::AddFieldDef(const QString &name, TFieldType type, int size, bool required)
{
    // Cells and the edit buffer are addressed by field position, so the list may not change while
    // rows exist. Names are compared without regard to case: "Qtd" is a duplicate of "QTD".
    checkInactive();
    if (name.trimmed().isEmpty())
        throw Error(QStringLiteral("Field name missing"));
    if (FieldIndex(name) >= 0)
        throw Error(QStringLiteral("Duplicate field name '%1'").arg(name));
    // A negative size becomes 0, which means unbounded.
    m_fields.append({name, type, qMax(size, 0), required, {}});
    notify(TMemTableChange::Kind::Reset);
}

// The index names are kept. The next Open resolves them against the new fields and throws if one
// is missing.
void TMemTable::ClearFieldDefs()
{
    checkInactive();
    m_fields.clear();
    notify(TMemTableChange::Kind::Reset);
}

// The reference points into m_fields, so it must not be kept across a change of the field list.
const TFieldDef &TMemTable::Field(int index) const
{
    if (index < 0 || index >= m_fields.size())
        throw Error(QStringLiteral("Field index out of range: %1").arg(index));
    return m_fields.at(index);
}

// Returns the position that also addresses the cells of a row and the edit buffer, or -1 for an
// unknown name. The search is linear and ignores case.
int TMemTable::FieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// For callers that can live without the field: an unknown name gives a null pointer, where
// FieldByName throws.
const TFieldDef *TMemTable::FindField(const QString &name) const
{
    const int i = FieldIndex(name);
    return i < 0 ? nullptr : &m_fields.at(i);
}

const TFieldDef &TMemTable::FieldByName(const QString &name) const
{
    const int i = FieldIndex(name);
    if (i < 0)
        throw fieldNotFound(name);
    return m_fields.at(i);
}

// Allowed on an open table too, since the label does not touch the rows. Listeners are told that
// the header changed and need not reload the rows.
void TMemTable::SetDisplayLabel(const QString &fieldName, const QString &label)
{
    const int i = FieldIndex(fieldName);
    if (i < 0)
        throw fieldNotFound(fieldName);
    m_fields[i].displayLabel = label;
    notify(TMemTableChange::Kind::HeaderChanged);
}

// ---- life

void TMemTable::CreateDataSet()
{
    // Close comes first so that the rows of an open table are dropped; Open alone returns at once
    // when the table is already active.
    Close();
    Open();
}

void TMemTable::Open()
{
    if (Active())
        return;
    if (m_fields.isEmpty())
        throw Error(QStringLiteral("No fields defined. Cannot create dataset"));
    // Resolved before the state changes, so an unknown index name throws while the table is still
    // closed.
    m_sortFields = resolveIndex(m_indexFieldNames);
    // The state has to be Browse before rebuildView runs: a filter handler reads the row through
    // Value, which throws on a closed table. Rows may be present already, because the bulk loads
    // fill m_rows before they call Open.
    m_state = State::Browse;
    rebuildView();
    m_cursor = m_view.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.isEmpty();
    notify(TMemTableChange::Kind::Reset);
}

// Drops the rows and a pending edit without posting it; the field definitions stay. Row ids are
// not restarted, so a bookmark taken before cannot match a row added after the table is opened
// again.
void TMemTable::Close()
{
    if (!Active())
        return;
    m_state = State::Inactive;
    m_buffer.clear();
    m_editRow = nullptr;
    m_rows.clear();
    m_view.clear();
    m_cursor = -1;
    m_bof = m_eof = true;
    notify(TMemTableChange::Kind::Reset);
}

// Removes the stored rows, including those hidden by the filter, and keeps the table open. A
// pending edit is discarded, and the delete events are not raised.
void TMemTable::EmptyDataSet()
{
    checkActive();
    m_state = State::Browse;
    m_buffer.clear();
    m_editRow = nullptr;
    m_rows.clear();
    m_view.clear();
    m_cursor = -1;
    m_bof = m_eof = true;
    notify(TMemTableChange::Kind::Reset);
}

// ---- values

void TMemTable::checkActive() const
{
    if (!Active())
        throw Error(s_closedText);
}

void TMemTable::checkInactive() const
{
    if (Active())
        throw Error(QStringLiteral("Cannot perform this operation on an open dataset"));
}

// Brings the table to a state in which the cursor may move, posting a pending edit on the way. If
// Post throws, the exception leaves through the caller before it has moved or rebuilt anything.
void TMemTable::checkBrowseMode()
{
    checkActive();
    if (m_state == State::Edit || m_state == State::Insert)
        Post();
}

void TMemTable::checkEditing() const
{
    checkActive();
    if (m_state != State::Edit && m_state != State::Insert)
        throw Error(QStringLiteral("Dataset not in edit or insert mode"));
}

// During Insert this is still the row that was current before, as the new one is not in the view
// yet. Gives null when there is no row under the cursor.
TMemTable::Row *TMemTable::currentRow() const
{
    return m_cursor >= 0 && m_cursor < m_view.size() ? m_view.at(m_cursor) : nullptr;
}

// Picks its source in a fixed order: the row being tested by a filter, then the edit buffer, then
// the row under the cursor. With no current row the result is an invalid variant, the same as
// NULL.
QVariant TMemTable::Value(int field) const
{
    checkActive();
    // Called for its range check alone, so a bad index throws in each of the cases below.
    Field(field);
    if (m_filterRow)
        return m_filterRow->cells.value(field);
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer.at(field);
    const Row *row = currentRow();
    return row ? row->cells.value(field) : QVariant();
}

QVariant TMemTable::FieldValue(const QString &name) const
{
    checkActive();
    // Throws for an unknown name, so FieldIndex on the next line cannot return -1.
    FieldByName(name);
    return Value(FieldIndex(name));
}

// Testing validity is enough because coerce turns NULLs of other forms into an invalid variant
// before they are stored. An empty text is not NULL.
bool TMemTable::IsNull(const QString &name) const
{
    return !FieldValue(name).isValid();
}

// Changes the buffer alone. The stored row, its place in the view and the listeners see nothing of
// it until Post.
void TMemTable::SetValue(int field, const QVariant &value)
{
    checkEditing();
    Field(field);
    m_buffer[field] = coerce(field, value);
}

void TMemTable::SetFieldValue(const QString &name, const QVariant &value)
{
    FieldByName(name);
    SetValue(FieldIndex(name), value);
}

// Brings a value to the one form its column stores, or throws an Error naming the field.
// Comparing, sorting and saving count on that form. NULL of either form becomes an invalid
// variant, while an empty text is a value: it is kept in a text column and refused by an integer
// one.
QVariant TMemTable::coerce(int field, const QVariant &value) const
{
    if (isNull(value))
        return {};
    const TFieldDef &def = m_fields.at(field);
    const TFieldType type = def.dataType;
    const int id = value.typeId();
    // Returns the error instead of throwing it, so that each use is a visible throw and the lines
    // after it are known to have passed the check.
    auto invalid = [&]() -> Error {
        return Error(QStringLiteral("'%1' is not a valid value for field '%2'")
                         .arg(value.toString(), def.name));
    };

    if (isTextFieldType(type)) {
        if (!value.canConvert<QString>())
            throw invalid();
        QString text =
            id == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray()) : value.toString();
        // The cut is silent and counts UTF-16 units: with a size of 3, "abcd" is stored as "abc".
        if (isFixedWidthText(type) && def.size > 0 && text.size() > def.size)
            text.truncate(def.size);
        return text;
    }
    if (isIntegerFieldType(type)) {
        qlonglong number = 0;
        bool ok = true;
        if (id == QMetaType::Bool) {
            number = value.toBool() ? 1 : 0;
        } else if (id == QMetaType::Double || id == QMetaType::Float) {
            const double d = value.toDouble();
            // The bounds sit just inside the 64-bit range (about 9.22e18), because llround has no
            // defined result for a number that does not fit. NaN and infinities are refused here
            // as well.
            ok = std::isfinite(d) && d > -9.2e18 && d < 9.2e18;
            // Rounds halves away from zero: 2.5 is stored as 3 and -2.5 as -3.
            number = ok ? std::llround(d) : 0;
        } else if (id == QMetaType::QString || id == QMetaType::QByteArray ||
                   isIntegerMetaType(id)) {
            number = value.toLongLong(&ok);
            if (!ok && id == QMetaType::QString)
                number = value.toString().trimmed().toLongLong(&ok);
        } else {
            ok = false;
        }
        qlonglong low = 0;
        qlonglong high = 0;
        integerRange(type, low, high);
        // The range is checked on the 64-bit number, before it is narrowed. 300 for an ftByte
        // column exceeds the high limit of 255 and throws instead of wrapping to 44.
        if (!ok || number < low || number > high)
            throw invalid();
        // These two kinds can exceed a 32-bit int (ftLongWord reaches 4294967295), so they stay 64
        // bits wide. The others fit an int after the range check.
        if (type == ftLargeint || type == ftLongWord)
            return QVariant(number);
        return QVariant(int(number));
    }
    if (isFloatType(type)) {
        // Numbers and booleans convert directly, with true becoming 1.0. Texts are parsed below,
        // and whatever else arrives is refused.
        bool ok = id == QMetaType::Double || id == QMetaType::Float || id == QMetaType::Bool ||
                  isIntegerMetaType(id);
        double number = ok ? value.toDouble() : 0.0;
        if (id == QMetaType::QString)
            number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw invalid();
        // Rounded to single precision on storing, so 0.1 becomes about 0.100000001. A Locate key
        // passes through the same rounding and therefore still matches.
        if (type == ftSingle)
            number = double(float(number));
        return number;
    }
    if (type == ftBoolean) {
        // A number other than zero counts as true.
        if (id == QMetaType::Bool || isIntegerMetaType(id) || id == QMetaType::Double)
            return value.toBool();
        if (id == QMetaType::QString) {
            // Accepts true, false, 1 and 0, ignoring case and outer spaces. Another text, such as
            // "yes", is an error and not false.
            const QString text = value.toString().trimmed();
            if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == "1")
                return true;
            if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text == "0")
                return false;
        }
        throw invalid();
    }
    if (type == ftDate) {
        QDate date;
        if (id == QMetaType::QDate)
            date = value.toDate();
        else if (id == QMetaType::QDateTime)
            date = value.toDateTime().date();
        else if (id == QMetaType::QString)
            date = QDate::fromString(value.toString().trimmed(), Qt::ISODate);
        else
            throw invalid();
        // An invalid date means two things: a text that could not be read is an error, while an
        // invalid QDate or QDateTime stands for no value and becomes NULL. Times and date-times
        // below follow the same rule.
        if (!date.isValid()) {
            if (id == QMetaType::QString)
                throw invalid();
            return {};
        }
        return date;
    }
    if (type == ftTime) {
        QTime time;
        if (id == QMetaType::QTime)
            time = value.toTime();
        else if (id == QMetaType::QDateTime)
            time = value.toDateTime().time();
        else if (id == QMetaType::QString)
            time = QTime::fromString(value.toString().trimmed(), Qt::ISODateWithMs);
        else
            throw invalid();
        if (!time.isValid()) {
            if (id == QMetaType::QString)
                throw invalid();
            return {};
        }
        return time;
    }
    if (isDateTimeFieldType(type)) {
        QDateTime dateTime;
        if (id == QMetaType::QDateTime)
            dateTime = value.toDateTime();
        else if (id == QMetaType::QDate)
            dateTime = value.toDate().startOfDay();
        else if (id == QMetaType::QString)
            dateTime = QDateTime::fromString(value.toString().trimmed(), Qt::ISODateWithMs);
        else
            throw invalid();
        if (!dateTime.isValid()) {
            if (id == QMetaType::QString)
                throw invalid();
            return {};
        }
        return dateTime;
    }
    // Texts are stored as their UTF-8 bytes; numbers and dates have no byte form here and are
    // refused.
    if (isBinaryFieldType(type)) {
        if (id == QMetaType::QByteArray)
            return value.toByteArray();
        if (id == QMetaType::QString)
            return value.toString().toUtf8();
        throw invalid();
    }
    return value;
}

// ---- view

bool TMemTable::accepts(const Row &row) const
{
    // Setting the filter flag without a handler hides nothing.
    if (!m_filtered || !OnFilterRecord)
        return true;
    // Puts the previous row back when the handler returns or throws. Without it, Value would go on
    // reading the tested row instead of the current one. Saving the old pointer, and not just
    // clearing it, keeps nested calls right.
    struct Restore
    {
        const Row *&slot;
        const Row *saved;
        ~Restore() { slot = saved; }
    } restore{m_filterRow, m_filterRow};
    // From here on Value answers from this row, which is how the handler sees its cells without
    // the cursor being moved.
    m_filterRow = &row;
    return OnFilterRecord(*this);
}

int TMemTable::compareCells(const Row *a, const Row *b, int field) const
{
    // Texts are compared where they are stored, without copying them out.
    QStringView x;
    QStringView y;
    if (a->cells.text(field, x) && b->cells.text(field, y)) {
        const TFieldType type = m_fields.at(field).dataType;
        // The kinds ruled out are those for which compareValues does not compare as text. They
        // must go there, since as text "10" would sort before "9".
        if (!isIntegerFieldType(type) && !isFloatType(type) && !isBinaryFieldType(type) &&
            !isDateTimeFieldType(type) && type != ftBoolean && type != ftDate && type != ftTime) {
            const int c = x.compare(y);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
    }
    return compareValues(a->cells.value(field), b->cells.value(field),
                         m_fields.at(field).dataType);
}

// Strict order for the view. The first field that differs decides, and a descending field turns
// the sign test round, which also puts its NULLs last. With the index "A;B:D" and equal A, a B of
// 5 against 3 gives c = 1, so the row with 5 comes first. The final test on seq keeps two
// different rows from ever being equal, so std::sort gives one fixed result though it is not
// stable.
bool TMemTable::lessThan(const Row *a, const Row *b) const
{
    for (const auto &[field, descending] : m_sortFields) {
        const int c = compareCells(a, b, field);
        if (c != 0)
            return descending ? c > 0 : c < 0;
    }
    return a->seq < b->seq; // ties keep the order in which rows were added
}

// Restores the rule that seq rises along m_rows. Delete finds a row by binary search on seq, and
// ties in the sort are broken by it.
void TMemTable::renumber()
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i]->seq = i;
}

// Collects the accepted rows in the order they were added and then sorts them if an index is set.
// The cursor is left alone and may point at another row, or past the end, so the caller has to
// place it afterwards.
void TMemTable::rebuildView()
{
    m_view.clear();
    m_view.reserve(qsizetype(m_rows.size()));
    for (const auto &row : m_rows) {
        if (accepts(*row))
            m_view.append(row.get());
    }
    // Rows that come in order (copied from a table with the same index) are not sorted again.
    const auto before = [this](const Row *a, const Row *b) { return lessThan(a, b); };
    if (!m_sortFields.isEmpty() && !std::is_sorted(m_view.begin(), m_view.end(), before))
        std::sort(m_view.begin(), m_view.end(), before);
}

// The view must already be in order and must not contain the row at a stale place. Without an
// index this works too, since the view is then ordered by seq.
int TMemTable::sortedPosition(const Row *row) const
{
    return int(std::lower_bound(m_view.begin(), m_view.end(), row,
                                [this](const Row *a, const Row *b) { return lessThan(a, b); }) -
               m_view.begin());
}

// Gives a posted row its place in the view and puts the cursor on it. An oldPosition of -1 means a
// new row. fallbackPosition is where the cursor goes when the filter rejects the row. Post sets
// the state back to Browse before calling, so that handlers and listeners see stored values.
void TMemTable::placeInView(Row *row, int oldPosition, int fallbackPosition)
{
    using Kind = TMemTableChange::Kind;
    // A rejected row is still kept in m_rows and comes back when the filter is turned off; it
    // merely leaves the view.
    if (!accepts(*row)) {
        if (oldPosition >= 0) {
            notify(Kind::RowAboutToBeRemoved, oldPosition);
            m_view.removeAt(oldPosition);
            notify(Kind::RowRemoved, oldPosition);
        }
        if (fallbackPosition < 0) { // a new row: stay on the row that was current
            const int back = rowOf(m_insertReturn);
            fallbackPosition = back >= 0 ? back : m_cursor;
        }
        // The rows after the removed one move up, so the same index now holds its successor. The
        // upper bound covers the case where it was the last row.
        m_cursor = m_view.isEmpty() ? -1 : qBound(0, fallbackPosition, int(m_view.size()) - 1);
        m_bof = m_eof = m_view.isEmpty();
        return;
    }
    int position = 0;
    // The row is taken out to find its place among the others and then put back, so that listeners
    // are told of the move while the view still has the old order. With 10, 20, 30 and the first
    // changed to 25, the search in 20, 30 gives 1, and the move from 0 to 1 leaves 20, 25, 30. The
    // target is the final index of the row, as QList::move takes it.
    if (oldPosition >= 0) {
        m_view.removeAt(oldPosition);
        position = sortedPosition(row);
        m_view.insert(oldPosition, row);
        if (position == oldPosition) {
            notify(Kind::RowChanged, position);
        } else {
            notify(Kind::RowAboutToBeMoved, oldPosition, position);
            m_view.move(oldPosition, position);
            notify(Kind::RowMoved, oldPosition, position);
        }
    } else {
        position = sortedPosition(row);
        notify(Kind::RowAboutToBeInserted, position);
        m_view.insert(position, row);
        notify(Kind::RowInserted, position);
    }
    m_cursor = position;
    m_bof = m_eof = false;
}

// Counts the view, so rows hidden by the filter and a row not yet posted are left out. A closed
// table has 0.
int TMemTable::RecordCount() const
{
    return Active() ? int(m_view.size()) : 0;
}

// ---- cursor

void TMemTable::afterScroll()
{
    // The event is raised even while controls are disabled; the listeners behind notifyCursor are
    // held back then.
    if (AfterScroll)
        AfterScroll(*this);
    notifyCursor();
}

// Sends -1 during Insert, because the new row has no place in the view and m_cursor still names
// the old one.
void TMemTable::notifyCursor()
{
    const bool onRow = m_state != State::Insert && m_cursor >= 0 && m_cursor < m_view.size();
    notify(TMemTableChange::Kind::Scrolled, onRow ? m_cursor : -1);
}

void TMemTable::First()
{
    checkBrowseMode();
    m_cursor = m_view.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.isEmpty();
    afterScroll();
}

void TMemTable::Last()
{
    checkBrowseMode();
    // On an empty view this gives -1, the value for no current row.
    m_cursor = int(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.isEmpty();
    afterScroll();
}

void TMemTable::Next()
{
    MoveBy(1);
}

void TMemTable::Prior()
{
    MoveBy(-1);
}

// Moves as far as the view allows and returns the distance covered. With 5 rows and the cursor at
// 3, a distance of 3 stops at 4, returns 1 and sets m_eof.
int TMemTable::MoveBy(int distance)
{
    checkBrowseMode();
    if (m_view.isEmpty()) {
        m_bof = m_eof = true;
        return 0;
    }
    const int target = qBound(0, m_cursor + distance, int(m_view.size()) - 1);
    const int moved = target - m_cursor;
    m_cursor = target;
    // The flags are set when the move was cut short, not when an end is reached. Arriving on the
    // last row leaves m_eof false; one more Next sets it, so a loop until the end also handles the
    // last row.
    m_bof = distance < 0 && moved != distance;
    m_eof = distance > 0 && moved != distance;
    if (moved != 0)
        afterScroll();
    return moved;
}

// Counts from 1 within the view. An empty open table gives 0, since m_cursor is -1; a closed table
// or a row being inserted gives -1.
int TMemTable::RecNo() const
{
    if (!Active() || m_state == State::Insert)
        return -1;
    return m_cursor + 1;
}

void TMemTable::SetRecNo(int recNo)
{
    checkBrowseMode();
    // A number out of range leaves the cursor where it is, without an error. A pending edit has
    // been posted by then.
    if (recNo < 1 || recNo > m_view.size())
        return;
    m_cursor = recNo - 1;
    m_bof = m_eof = false;
    afterScroll();
}

// 0 stands for no row. The Insert test is needed because currentRow still gives the previous row
// in that state.
TBookmark TMemTable::GetBookmark() const
{
    if (m_state == State::Insert)
        return 0;
    const Row *row = currentRow();
    return row ? row->id : 0;
}

// Searches the view one row at a time, so a row that exists but is hidden by the filter counts as
// not found.
int TMemTable::rowOf(TBookmark bookmark) const
{
    if (bookmark == 0)
        return -1;
    for (int i = 0; i < m_view.size(); ++i) {
        if (m_view.at(i)->id == bookmark)
            return i;
    }
    return -1;
}

bool TMemTable::BookmarkValid(TBookmark bookmark) const
{
    return Active() && rowOf(bookmark) >= 0;
}

void TMemTable::GotoBookmark(TBookmark bookmark)
{
    checkBrowseMode();
    const int position = rowOf(bookmark);
    if (position < 0)
        throw Error(QStringLiteral("Registro não encontrado."));
    m_cursor = position;
    m_bof = m_eof = false;
    afterScroll();
}

// ---- editing

void TMemTable::Append()
{
    checkBrowseMode();
    // Taken before the state changes, as GetBookmark returns 0 once the table is in Insert. Cancel
    // uses it to find the way back, and Post to place the row.
    m_insertReturn = GetBookmark();
    m_appending = true;
    // Starts with an invalid variant for each field, so values not set stay NULL.
    m_buffer = QVariantList(m_fields.size());
    // The state has to be Insert before OnNewRecord runs, or the handler could not set default
    // values through SetValue.
    m_state = State::Insert;
    m_eof = true;
    try {
        if (OnNewRecord)
            OnNewRecord(*this);
    } catch (...) {
        // A throwing handler calls off the new row. The cursor was not moved, so leaving the state
        // and clearing the buffer is enough.
        m_state = State::Browse;
        m_buffer.clear();
        m_eof = m_cursor < 0;
        throw;
    }
    afterScroll();
}

void TMemTable::Insert()
{
    checkBrowseMode();
    m_insertReturn = GetBookmark();
    // Tells Post to store the row before the one bookmarked above. With an index set, the sort
    // decides where it shows, and this place matters for ties alone.
    m_appending = false;
    m_buffer = QVariantList(m_fields.size());
    m_state = State::Insert;
    m_bof = m_eof = false;
    try {
        if (OnNewRecord)
            OnNewRecord(*this);
    } catch (...) {
        m_state = State::Browse;
        m_buffer.clear();
        m_bof = m_eof = m_cursor < 0;
        throw;
    }
    afterScroll();
}

// Does nothing when an edit is already under way, so values set so far survive. On an empty view
// there is no row to change, and a new one is started instead.
void TMemTable::Edit()
{
    checkActive();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_view.isEmpty()) {
        Insert();
        return;
    }
    // Raised before anything changes, so an exception from the handler leaves the table browsing.
    if (BeforeEdit)
        BeforeEdit(*this);
    m_editRow = currentRow();
    // Works on a copy of the cells; the row itself stays as it was, so Cancel has nothing to undo.
    m_buffer = m_editRow->cells.values();
    m_state = State::Edit;
}

void TMemTable::Post()
{
    checkActive();
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // Runs while the table is still editing and before the required fields are checked, so the
    // handler can fill them in.
    if (BeforePost)
        BeforePost(*this);
    for (int i = 0; i < m_fields.size(); ++i) {
        // Throwing here leaves the state and the buffer untouched, so the missing value can still
        // be set and Post called again.
        if (m_fields.at(i).required && !m_buffer.at(i).isValid())
            throw Error(QStringLiteral("O campo '%1' precisa de um valor.").arg(m_fields.at(i).name));
    }
    if (m_state == State::Edit) {
        Row *row = m_editRow;
        row->cells = TPackedRow(m_buffer);
        // The edit is ended before placeInView, whose listeners would otherwise read the buffer
        // through Value instead of the stored row.
        m_state = State::Browse;
        m_buffer.clear();
        m_editRow = nullptr;
        const int old = m_view.indexOf(row);
        placeInView(row, old, old);
    } else {
        auto row = std::make_unique<Row>();
        row->id = m_nextId++;
        row->cells = TPackedRow(m_buffer);
        // Kept because the unique_ptr is moved into m_rows below, while placeInView still needs
        // the row.
        Row *raw = row.get();
        // Insert puts the row before the one that was current; Append at the end.
        auto at = m_rows.end();
        // m_insertReturn is 0 when there was no current row, for example in an empty table; the
        // new row then goes to the end.
        if (!m_appending && m_insertReturn != 0) {
            at = std::find_if(m_rows.begin(), m_rows.end(),
                              [this](const auto &r) { return r->id == m_insertReturn; });
        }
        if (at == m_rows.end()) {
            row->seq = m_rows.empty() ? 0 : m_rows.back()->seq + 1;
            m_rows.push_back(std::move(row));
        } else {
            m_rows.insert(at, std::move(row));
            // A row put in the middle has no free seq between its neighbours, so the whole list is
            // numbered again. Rows added at the end take the last seq plus one and need none of
            // this.
            renumber();
        }
        m_state = State::Browse;
        m_buffer.clear();
        placeInView(raw, -1, -1);
    }
    if (AfterPost)
        AfterPost(*this);
    // Post sends the cursor position to the listeners but does not raise AfterScroll.
    notifyCursor();
}

// Drops the buffer. As the stored row was not touched, a cancelled edit needs nothing more, while
// a cancelled insert also returns the cursor to the row that was current before. Harmless when
// nothing is being edited.
void TMemTable::Cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    const bool wasInsert = m_state == State::Insert;
    m_state = State::Browse;
    m_buffer.clear();
    m_editRow = nullptr;
    if (wasInsert) {
        const int back = rowOf(m_insertReturn);
        if (back >= 0)
            m_cursor = back;
        m_bof = m_cursor <= 0;
        m_eof = m_view.isEmpty();
    }
    if (AfterCancel)
        AfterCancel(*this);
    // A cancelled edit stays on its row, so scrolling is reported for an insert alone.
    if (wasInsert)
        afterScroll();
}

void TMemTable::Delete()
{
    checkActive();
    // A row that was not posted exists in the buffer only, so deleting it is the same as
    // cancelling.
    if (m_state == State::Insert) {
        Cancel();
        return;
    }
    if (m_view.isEmpty())
        throw Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (BeforeDelete)
        BeforeDelete(*this);
    // A pending edit of the row is dropped with it.
    m_state = State::Browse;
    m_buffer.clear();
    m_editRow = nullptr;
    const int position = m_cursor;
    notify(TMemTableChange::Kind::RowAboutToBeRemoved, position);
    Row *row = m_view.takeAt(position);
    // The view lets go of its pointer first, because this erase frees the row. The binary search
    // works since m_rows is ordered by seq, and seq is unique to the row.
    m_rows.erase(std::lower_bound(m_rows.begin(), m_rows.end(), row->seq,
                                  [](const auto &r, quint64 seq) { return r->seq < seq; }));
    notify(TMemTableChange::Kind::RowRemoved, position);
    if (m_view.isEmpty()) {
        m_cursor = -1;
        m_bof = m_eof = true;
    } else {
        // The cursor stays at its index, where the next row has moved up. Deleting index 2 of 3
        // rows leaves 2: m_eof becomes true and the cursor goes to 1.
        m_eof = position >= m_view.size();
        m_cursor = qMin(position, int(m_view.size()) - 1);
        m_bof = false;
    }
    if (AfterDelete)
        AfterDelete(*this);
    afterScroll();
}

// Values go to the fields by position. Fewer values than fields are allowed, and the rest keep
// NULL or what OnNewRecord gave them. The count is checked before Append, so too many values do
// not start a new row.
void TMemTable::AppendRecord(const QVariantList &values)
{
    if (values.size() > m_fields.size())
        throw Error(QStringLiteral("Too many values: %1 for %2 fields")
                        .arg(values.size())
                        .arg(m_fields.size()));
    Append();
    for (int i = 0; i < values.size(); ++i)
        SetValue(i, values.at(i));
    Post();
}

// ---- controls, filter, sort

void TMemTable::DisableControls()
{
    // Calls nest: notifications start again when EnableControls has been called as many times.
    ++m_disableCount;
}

void TMemTable::EnableControls()
{
    // A surplus call is ignored so that the count cannot go below zero.
    if (m_disableCount == 0)
        return;
    // Whatever was held back is replaced by a single Reset, since the separate row changes were
    // not recorded.
    if (--m_disableCount == 0 && m_changedWhileDisabled) {
        m_changedWhileDisabled = false;
        notify(TMemTableChange::Kind::Reset);
    }
}

void TMemTable::SetFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    // A closed table has no view to rebuild; Open applies the flag.
    if (!Active()) {
        m_filtered = filtered;
        return;
    }
    // The pending edit is posted while the old setting still holds, before the view is built with
    // the new one.
    checkBrowseMode();
    m_filtered = filtered;
    rebuildView();
    notify(TMemTableChange::Kind::Reset);
    First();
}

// Applies the filter and the sort again to the rows in memory. It is needed when the result of the
// filter handler changes for reasons the table cannot see. The cursor stays on its row if that is
// still visible, and otherwise near the same index.
void TMemTable::Refresh()
{
    checkBrowseMode();
    const TBookmark current = GetBookmark();
    const int oldCursor = m_cursor;
    rebuildView();
    notify(TMemTableChange::Kind::Reset);
    const int position = rowOf(current);
    if (position >= 0) {
        m_cursor = position;
        return;
    }
    m_cursor = m_view.isEmpty() ? -1 : qBound(0, oldCursor, int(m_view.size()) - 1);
    m_bof = m_view.isEmpty() || m_cursor == 0;
    m_eof = m_view.isEmpty();
}

// Reads a list such as "FCV_SOURCE;QTD:D", where :D means descending and :A or nothing ascending.
// If these are fields 0 and 1, the result is (0, false), (1, true). An empty list is valid and
// means the order in which rows were added.
QList<QPair<int, bool>> TMemTable::resolveIndex(const QString &names) const
{
    QList<QPair<int, bool>> sortFields;
    for (const QString &part : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString name = part.trimmed();
        bool descending = false;
        if (name.endsWith(QLatin1String(":D"), Qt::CaseInsensitive) ||
            name.endsWith(QLatin1String(":A"), Qt::CaseInsensitive)) {
            descending = name.at(name.size() - 1).toUpper() == QLatin1Char('D');
            name.chop(2);
            name = name.trimmed();
        }
        const int field = FieldIndex(name);
        if (field < 0)
            throw fieldNotFound(name);
        sortFields.append({field, descending});
    }
    return sortFields;
}

void TMemTable::SetIndexFieldNames(const QString &names)
{
    if (!Active()) {
        // Stored unchecked while closed, as the fields may not be defined yet; Open resolves the
        // names.
        m_indexFieldNames = names;
        return;
    }
    // An unknown name throws here, before the pending edit is posted or the present order is
    // touched.
    const auto sortFields = resolveIndex(names);
    checkBrowseMode();
    const TBookmark current = GetBookmark();
    m_indexFieldNames = names;
    m_sortFields = sortFields;
    rebuildView();
    notify(TMemTableChange::Kind::Reset);
    const int position = rowOf(current);
    m_cursor = position >= 0 ? position : (m_view.isEmpty() ? -1 : 0);
    m_bof = m_view.isEmpty() || position < 0;
    m_eof = m_view.isEmpty();
}

// ---- locate

QList<int> TMemTable::resolveFields(const QString &names) const
{
    // Turns a semicolon list into field positions. Unlike resolveIndex it refuses an empty list,
    // as a search without key fields would match the first row.
    QList<int> fields;
    for (const QString &part : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        const int field = FieldIndex(name);
        if (field < 0)
            throw fieldNotFound(name);
        fields.append(field);
    }
    if (fields.isEmpty())
        throw fieldNotFound(names);
    return fields;
}

// Returns the index in the view of the first row that matches all keys, or -1. The cursor is not
// moved, and rows hidden by the filter are not searched.
int TMemTable::findRow(const QList<int> &fields, const QVariantList &keys,
                       TLocateOptions options) const
{
    if (keys.size() != fields.size())
        throw Error(QStringLiteral("%1 key values given for %2 key fields")
                        .arg(keys.size())
                        .arg(fields.size()));
    const Qt::CaseSensitivity cs =
        options.testFlag(TLocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Keys are brought to each column's kind once; a key that cannot be matches nothing.
    QVariantList wanted;
    for (int k = 0; k < fields.size(); ++k) {
        const TFieldType type = m_fields.at(fields.at(k)).dataType;
        // Text keys skip coerce so that they are not cut to the column width. With a width of 3,
        // the key "abcd" must match nothing, not the stored "abc".
        if (isNull(keys.at(k)) || isTextFieldType(type)) {
            wanted.append(isNull(keys.at(k)) ? QVariant() : QVariant(keys.at(k).toString()));
            continue;
        }
        try {
            wanted.append(coerce(fields.at(k), keys.at(k)));
        } catch (const Error &) {
            // For example the key "abc" for an integer column: no row can hold it, so the search
            // ends as not found and not with an error.
            return -1;
        }
    }
    for (int r = 0; r < m_view.size(); ++r) {
        const TPackedRow &cells = m_view.at(r)->cells;
        bool match = true;
        for (int k = 0; match && k < fields.size(); ++k) {
            const int field = fields.at(k);
            const QVariant &key = wanted.at(k);
            const TFieldType type = m_fields.at(field).dataType;
            QStringView text;
            if (!key.isValid() || !cells.isValid(field)) {
                // A NULL key matches a NULL cell and nothing else; it is not equal to an empty
                // text.
                match = key.isValid() == cells.isValid(field);
            } else if (isTextFieldType(type) && cells.text(field, text)) {
                // Texts are matched where they are stored.
                const QString &wantedText = *static_cast<const QString *>(key.constData());
                // An empty partial key matches each text that is not NULL, since a text starts
                // with the empty text.
                match = options.testFlag(TLocateOption::PartialKey)
                            ? text.startsWith(wantedText, cs)
                            : text.compare(wantedText, cs) == 0;
            } else {
                const QVariant value = cells.value(field);
                if (isTextFieldType(type) && options.testFlag(TLocateOption::PartialKey))
                    match = value.toString().startsWith(key.toString(), cs);
                else
                    match = compareValues(value, key, type, cs) == 0;
            }
        }
        if (match)
            return r;
    }
    return -1;
}

namespace {
// A single key may be given bare or in a list of one. For several fields a list is required: a
// plain number becomes an empty list, and findRow then reports the wrong count.
QVariantList keyList(const QVariant &keyValues, int count)
{
    if (count == 1 && keyValues.typeId() != QMetaType::QVariantList)
        return {keyValues};
    return keyValues.toList();
}
} // namespace

// A failed search leaves the cursor and its flags as they were, though a pending edit has already
// been posted.
bool TMemTable::Locate(const QString &keyFields, const QVariant &keyValues, TLocateOptions options)
{
    checkBrowseMode();
    const QList<int> fields = resolveFields(keyFields);
    const int position = findRow(fields, keyList(keyValues, fields.size()), options);
    if (position < 0)
        return false;
    m_cursor = position;
    m_bof = m_eof = false;
    afterScroll();
    return true;
}

// Reads without moving the cursor or posting, so it sees stored rows and not the edit buffer. One
// result field gives the bare value, several give a list. For one field, an invalid result can
// mean either that no row matched or that the value is NULL.
QVariant TMemTable::Lookup(const QString &keyFields, const QVariant &keyValues,
                           const QString &resultFields) const
{
    checkActive();
    const QList<int> fields = resolveFields(keyFields);
    const QList<int> results = resolveFields(resultFields);
    const int position = findRow(fields, keyList(keyValues, fields.size()), {});
    if (position < 0)
        return {};
    const TPackedRow &cells = m_view.at(position)->cells;
    if (results.size() == 1)
        return cells.value(results.first());
    QVariantList out;
    for (int field : results)
        out.append(cells.value(field));
    return out;
}

// ---- copying

void TMemTable::setFieldsFrom(const QList<TFieldDef> &fields)
{
    // The old rows follow the old field positions, so they are dropped first. The table is left
    // closed, and the caller opens it once the rows are in.
    Close();
    m_fields = fields;
}

// The fast way in for bulk loads: no events, no required check, no conversion and no notice to
// listeners. The values must already have the form coerce gives, one for each field, and Open has
// to follow to build the view.
void TMemTable::appendLoaded(QVariantList values)
{
    auto row = std::make_unique<Row>();
    row->id = m_nextId++;
    row->cells = TPackedRow(values);
    row->seq = m_rows.empty() ? 0 : m_rows.back()->seq + 1;
    m_rows.push_back(std::move(row));
}

// Leaves the table open and without rows. It keeps its own index, filter and handlers; Open
// resolves the index names against the copied fields.
void TMemTable::CopyStructure(const TMemTable &source)
{
    if (&source == this)
        return;
    setFieldsFrom(source.m_fields);
    Open();
}

void TMemTable::CopyDataSet(const TMemTable &source, bool everyRow, const QStringList &leftNull)
{
    // Copying a table onto itself would close it and so destroy the rows about to be read.
    if (&source == this)
        return;
    setFieldsFrom(source.m_fields);
    QList<bool> copied;
    // Fields named in leftNull are still created; just their values are left NULL.
    for (const TFieldDef &def : m_fields)
        copied << !leftNull.contains(def.name, Qt::CaseInsensitive);
    const auto append = [&](const Row *row) {
        if (leftNull.isEmpty()) {
            appendLoaded(row->cells.values());
            return;
        }
        QVariantList values;
        for (int i = 0; i < copied.size(); ++i)
            values << (copied.at(i) ? row->cells.value(i) : QVariant());
        appendLoaded(std::move(values));
    };
    // With everyRow, rows hidden by the filter of the source come along, in the order they were
    // added. Otherwise the visible rows are taken in the order shown, which becomes the added
    // order here. A pending edit in the source is not part of either.
    if (everyRow) {
        for (const auto &row : source.m_rows)
            append(row.get());
    } else {
        for (const Row *row : source.m_view)
            append(row);
    }
    Open();
}

// Builds the fields from the result columns and reads the rows from the present position of the
// query forward, so rows already passed are not loaded. The previous fields and rows are replaced.
void TMemTable::LoadFromQuery(QSqlQuery &query)
{
    if (!query.isActive() || !query.isSelect())
        throw Error(QStringLiteral("The query has no open result to read"));
    const QSqlRecord record = query.record();
    QList<TFieldDef> fields;
    QList<int> declared;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField sqlField = record.field(i);
        TFieldDef def;
        // Two columns of one name (A.ID, B.ID) get "_1", "_2" ... as the platform did.
        def.name = sqlField.name();
        for (int n = 1; std::any_of(fields.begin(), fields.end(),
                                    [&](const TFieldDef &f) {
                                        return f.name.compare(def.name, Qt::CaseInsensitive) == 0;
                                    });
             ++n)
            def.name = sqlField.name() + QLatin1Char('_') + QString::number(n);
        def.dataType = fieldTypeForMetaType(sqlField.metaType().id());
        // A driver that does not know the length reports a negative number, which is taken as 0,
        // meaning not declared.
        declared.append(def.dataType == ftString ? qMax(sqlField.length(), 0) : 0);
        fields.append(def); // size 0 while reading, so that nothing is cut
    }
    // Must come before the loop, because coerce looks up the column in m_fields.
    setFieldsFrom(fields);
    QList<int> longest(fields.size(), 0);
    while (query.next()) {
        QVariantList values(fields.size());
        for (int i = 0; i < fields.size(); ++i) {
            values[i] = coerce(i, query.value(i));
            if (fields.at(i).dataType == ftString && values.at(i).isValid()) {
                longest[i] = qMax(longest.at(i), int(values.at(i).toString().size()));
            }
        }
        appendLoaded(std::move(values));
    }
    for (int i = 0; i < m_fields.size(); ++i) {
        // The width is set after reading and grows to the longest text found: declared 10 with a
        // text of 12 gives 12. Without a declared length the column stays unbounded.
        if (m_fields.at(i).dataType == ftString && declared.at(i) > 0)
            m_fields[i].size = qMax(declared.at(i), longest.at(i));
    }
    Open();
}

// ---- XML

void TMemTable::SaveToStream(QIODevice &device)
{
    // Posts a pending edit so that it is saved too. A closed table can be saved as well and gives
    // its fields with no rows. The loop below goes over m_rows, so the filter and the index do not
    // affect the file. Display labels are not written.
    if (Active())
        checkBrowseMode();
    QXmlStreamWriter writer(&device);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("memtable"));
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    writer.writeStartElement(QStringLiteral("fields"));
    for (const TFieldDef &def : m_fields) {
        writer.writeEmptyElement(QStringLiteral("field"));
        writer.writeAttribute(QStringLiteral("name"), def.name);
        writer.writeAttribute(QStringLiteral("type"), fieldTypeName(def.dataType));
        writer.writeAttribute(QStringLiteral("size"), QString::number(def.size));
        writer.writeAttribute(QStringLiteral("required"),
                              def.required ? QStringLiteral("true") : QStringLiteral("false"));
    }
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("rows"));
    for (const auto &row : m_rows) {
        writer.writeStartElement(QStringLiteral("row"));
        for (int i = 0; i < m_fields.size(); ++i) {
            const QVariant value = row->cells.value(i);
            const TFieldType type = m_fields.at(i).dataType;
            // NULL needs its own mark, because an empty value element is read back as an empty
            // text.
            if (!value.isValid()) {
                writer.writeEmptyElement(QStringLiteral("value"));
                writer.writeAttribute(QStringLiteral("null"), QStringLiteral("true"));
                continue;
            }
            writer.writeStartElement(QStringLiteral("value"));
            if (isBinaryFieldType(type) || value.typeId() == QMetaType::QByteArray) {
                writer.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
                writer.writeCharacters(QString::fromLatin1(value.toByteArray().toBase64()));
            } else {
                const QString text = xmlText(value, type);
                if (needsBase64(text)) {
                    writer.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
                    // Base64 in a text column wraps the UTF-8 form of the text; loadXml undoes the
                    // two steps in reverse.
                    writer.writeCharacters(QString::fromLatin1(text.toUtf8().toBase64()));
                } else {
                    writer.writeCharacters(text);
                }
            }
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    // The writer remembers an earlier failure, so one check at the end covers the writes above.
    if (writer.hasError())
        throw Error(QStringLiteral("Cannot write the memory table: %1").arg(device.errorString()));
}

void TMemTable::SaveToFile(const QString &path)
{
    // QSaveFile writes to a temporary file and replaces the target on commit. If SaveToStream
    // throws, commit is not reached and an existing file keeps its contents.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
    SaveToStream(file);
    if (!file.commit())
        throw Error(QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString()));
}

void TMemTable::LoadFromStream(QIODevice &device)
{
    loadXml(device);
}

void TMemTable::LoadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    loadXml(file);
}

// Works in three steps: parse into locals, pass the values through coerce, and then replace the
// contents of the table. An error in the first two leaves the table unchanged.
void TMemTable::loadXml(QIODevice &device)
{
    QXmlStreamReader reader(&device);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("memtable"))
        fileError(reader,
                  reader.hasError() ? reader.errorString() : QStringLiteral("not a memory table"));
    if (reader.attributes().value(QLatin1String("version")) != QLatin1String("1"))
        fileError(reader, QStringLiteral("unsupported version \"%1\"")
                              .arg(reader.attributes().value(QLatin1String("version"))));

    // Everything is read into locals first so that a bad file leaves the table as it was.
    QList<TFieldDef> fields;
    QList<QVariantList> rows;
    bool seenFields = false;
    while (reader.readNextStartElement()) {
        // A second fields element, or rows before fields, falls through to the error at the end of
        // the chain. The order matters because each value takes its type from its position in the
        // field list.
        if (reader.name() == QLatin1String("fields") && !seenFields) {
            seenFields = true;
            while (reader.readNextStartElement()) {
                if (reader.name() != QLatin1String("field"))
                    fileError(reader, QStringLiteral("unexpected element <%1>").arg(reader.name()));
                const QXmlStreamAttributes attributes = reader.attributes();
                TFieldDef def;
                def.name = attributes.value(QLatin1String("name")).toString();
                bool ok = false;
                def.dataType =
                    fieldTypeFromName(attributes.value(QLatin1String("type")).toString(), &ok);
                if (def.name.trimmed().isEmpty())
                    fileError(reader, QStringLiteral("field without a name"));
                if (!ok || def.dataType == ftUnknown)
                    fileError(reader, QStringLiteral("field '%1' has an unknown type \"%2\"")
                                          .arg(def.name, attributes.value(QLatin1String("type"))));
                const QStringView size = attributes.value(QLatin1String("size"));
                // Without a size attribute ok is still true from the type check, so a missing size
                // is accepted as 0.
                def.size = size.isEmpty() ? 0 : size.toInt(&ok);
                if (!ok || def.size < 0)
                    fileError(reader,
                              QStringLiteral("field '%1' has an invalid size").arg(def.name));
                const QStringView required = attributes.value(QLatin1String("required"));
                if (!required.isEmpty() && required != QLatin1String("true") &&
                    required != QLatin1String("false"))
                    fileError(
                        reader,
                        QStringLiteral("field '%1' has an invalid required flag").arg(def.name));
                def.required = required == QLatin1String("true");
                if (std::any_of(fields.begin(), fields.end(), [&](const TFieldDef &f) {
                        return f.name.compare(def.name, Qt::CaseInsensitive) == 0;
                    }))
                    fileError(reader, QStringLiteral("duplicate field '%1'").arg(def.name));
                fields.append(def);
                // Steps past the end of the field element. Without it the next
                // readNextStartElement would meet that end, return false and stop the loop after
                // one field.
                reader.skipCurrentElement();
            }
            if (fields.isEmpty())
                fileError(reader, QStringLiteral("no fields"));
        } else if (reader.name() == QLatin1String("rows") && seenFields) {
            while (reader.readNextStartElement()) {
                if (reader.name() != QLatin1String("row"))
                    fileError(reader, QStringLiteral("unexpected element <%1>").arg(reader.name()));
                QVariantList values;
                while (reader.readNextStartElement()) {
                    if (reader.name() != QLatin1String("value"))
                        fileError(reader,
                                  QStringLiteral("unexpected element <%1>").arg(reader.name()));
                    // Checked before the lookup below, which would otherwise run past the end of
                    // the field list.
                    if (values.size() >= fields.size())
                        fileError(reader, QStringLiteral("row with more values than fields"));
                    const TFieldDef &def = fields.at(values.size());
                    // The attributes are taken before readElementText, which moves the reader on
                    // to the end of the element.
                    const QXmlStreamAttributes attributes = reader.attributes();
                    const bool null =
                        attributes.value(QLatin1String("null")) == QLatin1String("true");
                    const bool base64 =
                        attributes.value(QLatin1String("encoding")) == QLatin1String("base64");
                    const QString text = reader.readElementText();
                    if (reader.hasError())
                        fileError(reader, reader.errorString());
                    if (null) {
                        values.append(QVariant());
                        continue;
                    }
                    QByteArray bytes;
                    if (base64) {
                        // Stops at a character outside the alphabet; the default mode would skip
                        // it and yield wrong bytes without a sign.
                        auto decoded = QByteArray::fromBase64Encoding(
                            text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
                        if (!decoded)
                            fileError(
                                reader,
                                QStringLiteral("invalid base64 value of field '%1'").arg(def.name));
                        bytes = *decoded;
                    }
                    QVariant value;
                    if (isBinaryFieldType(def.dataType)) {
                        if (!base64)
                            fileError(reader, QStringLiteral("binary value of field '%1' is not "
                                                             "base64")
                                                  .arg(def.name));
                        value = bytes;
                    } else if (!parseXmlText(base64 ? QString::fromUtf8(bytes) : text, def.dataType,
                                             value)) {
                        fileError(reader, QStringLiteral("invalid value \"%1\" of field '%2'")
                                              .arg(text, def.name));
                    }
                    values.append(value);
                }
                if (values.size() != fields.size())
                    fileError(reader, QStringLiteral("row with fewer values than fields"));
                rows.append(values);
            }
        } else {
            fileError(reader, QStringLiteral("unexpected element <%1>").arg(reader.name()));
        }
    }
    // readNextStartElement returns false both at the end of an element and on broken XML, so a
    // truncated file shows up here and not in the loops.
    if (reader.hasError())
        fileError(reader, reader.errorString());
    if (!seenFields)
        fileError(reader, QStringLiteral("no fields"));

    // Values pass through the column rules (ranges, widths) like any assignment.
    TMemTable check;
    check.m_fields = fields;
    for (QVariantList &values : rows) {
        for (int i = 0; i < fields.size(); ++i) {
            try {
                values[i] = check.coerce(i, values.at(i));
            } catch (const Error &e) {
                // Wraps the message of coerce so that it is clear the bad value came from the
                // file.
                throw Error(QStringLiteral("Invalid memory table file: %1").arg(e.message()));
            }
        }
    }
    setFieldsFrom(fields);
    for (QVariantList &values : rows)
        appendLoaded(std::move(values));
    Open();
}

// ---- grid access

QVariant TMemTable::valueAt(int row, int field) const
{
    // Reads the stored cell, so an edit in progress does not show here. A position outside the
    // view or the field list gives an invalid variant instead of an error.
    if (!Active() || row < 0 || row >= m_view.size() || field < 0 || field >= m_fields.size())
        return {};
    return m_view.at(row)->cells.value(field);
}

// The view returned through out refers to the storage of the row, so it must be used before that
// row is changed or removed.
bool TMemTable::textAt(int row, int field, QStringView &out) const
{
    if (!Active() || row < 0 || row >= m_view.size())
        return false;
    return m_view.at(row)->cells.text(field, out);
}

TBookmark TMemTable::bookmarkAt(int row) const
{
    if (!Active() || row < 0 || row >= m_view.size())
        return 0;
    return m_view.at(row)->id;
}

// Returns the number to pass to removeChangeListener. Numbers are not used again after a listener
// is removed, so an old one cannot remove a newer listener.
int TMemTable::addChangeListener(ChangeListener listener)
{
    const int id = m_nextListenerId++;
    m_listeners.append({id, std::move(listener)});
    return id;
}

void TMemTable::removeChangeListener(int id)
{
    m_listeners.removeIf([id](const auto &entry) { return entry.first == id; });
}

// While controls are disabled the change is merely noted, and EnableControls sends one Reset for
// it. The list is walked in place, so a listener must not add or remove listeners during the call.
void TMemTable::notify(TMemTableChange::Kind kind, int row, int to)
{
    if (m_disableCount > 0) {
        m_changedWhileDisabled = true;
        return;
    }
    for (const auto &entry : m_listeners)
        entry.second({kind, row, to});
}

} // namespace tolvaren
