/*
 * Converts and compares loosely typed values by the run-time library's variant rules. Each
 * QVariant is first sorted into a small set of kinds, and the functions then branch on the kind,
 * looking at the exact Qt type only where width, sign or form matters. An empty value converts to
 * zero, false or empty text, while Null raises Error in the conversions other than VarToStr.
 * Comparisons are built on the conversions, so changing one of those can also change which values
 * count as equal.
 */
#include "format/variant.h"

#include "common/error.h"
#include "format/formatdatetime.h"
#include "format/formatfloat.h"
#include "format/parsing.h"

#include <cmath>
#include <limits>

namespace tolvaren {
namespace {

enum class Kind { Empty, Null, Boolean, Integer, Float, Date, String, Other };

Kind kindOf(const QVariant &v)
{
    // Must come before the isNull() test, because an invalid QVariant reports null as well.
    if (!v.isValid())
        return Kind::Empty;
    // Also catches a variant that has a type but was given no value, so such an int is Null and
    // not 0.
    if (v.isNull())
        return Kind::Null;
    switch (v.metaType().id()) {
    case QMetaType::Nullptr:
        return Kind::Null;
    case QMetaType::Bool:
        return Kind::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return Kind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return Kind::Float;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return Kind::Date;
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QByteArray:
        return Kind::String;
    default:
        return Kind::Other;
    }
}

// Booleans belong here, so a Boolean beside a text is compared as a number.
bool isNumberKind(Kind k)
{
    return k == Kind::Boolean || k == Kind::Integer || k == Kind::Float;
}

// For values whose kind or text has no reading in the target type; overflowError is for numbers
// that are read but do not fit.
[[noreturn]] void castError(const QVariant &v, const char *target)
{
    throw Error(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                    .arg(VarTypeAsText(v), QLatin1String(target)));
}

[[noreturn]] void overflowError(const QVariant &v, const char *target)
{
    throw Error(QStringLiteral("Overflow while converting variant of type (%1) into type (%2)")
                    .arg(VarTypeAsText(v), QLatin1String(target)));
}

QString rawText(const QVariant &v)
{
    // Each byte becomes one character; QVariant's own conversion would decode the bytes as UTF-8.
    if (v.metaType().id() == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray());
    return v.toString();
}

TDateTime dateValue(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return toTDateTime(v.toDate());
    case QMetaType::QTime:
        return toTDateTime(v.toTime());
    default:
        return toTDateTime(v.toDateTime());
    }
}

// Tells callers which accessor to use, since toLongLong() would turn a large unsigned 64-bit value
// negative.
bool isUnsigned(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Rounds as the library's Round does: halves to the even neighbour.
qint64 roundToInt64(double value, const QVariant &source, const char *target)
{
    const double rounded = std::nearbyint(value);
    // Infinities and not-a-number are refused first, as a not-a-number would pass both
    // comparisons. The upper bound is exclusive because the largest qint64 has no exact double:
    // the nearest one is 2^63, already one too many.
    if (!std::isfinite(rounded) || rounded < -9223372036854775808.0 ||
        rounded >= 9223372036854775808.0)
        overflowError(source, target);
    return qint64(rounded);
}

// Needs only "<" and never returns NotEqual, which VarCompare relies on.
template <typename Compare> VariantRelationship relate(const Compare &l, const Compare &r)
{
    if (l < r)
        return VariantRelationship::LessThan;
    if (r < l)
        return VariantRelationship::GreaterThan;
    return VariantRelationship::Equal;
}

} // namespace

QVariant VarNull()
{
    // A variant holding nullptr is valid, which is what separates Null from the unassigned value
    // below.
    return QVariant::fromValue(nullptr);
}

QVariant VarUnassigned()
{
    return QVariant();
}

bool VarIsNull(const QVariant &value)
{
    return kindOf(value) == Kind::Null;
}

bool VarIsEmpty(const QVariant &value)
{
    return !value.isValid();
}

QString VarTypeAsText(const QVariant &value)
{
    // Kinds come first so that a typed variant without a value reads "Null" and the three Qt date
    // types share one name. Numbers then go by their exact type.
    switch (kindOf(value)) {
    case Kind::Empty:
        return QStringLiteral("Empty");
    case Kind::Null:
        return QStringLiteral("Null");
    case Kind::Date:
        return QStringLiteral("Date");
    case Kind::String:
        return QStringLiteral("String");
    default:
        break;
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return QStringLiteral("Boolean");
    case QMetaType::Int:
    case QMetaType::Long:
        return QStringLiteral("Integer");
    case QMetaType::UInt:
    case QMetaType::ULong:
        return QStringLiteral("LongWord");
    case QMetaType::LongLong:
        return QStringLiteral("Int64");
    case QMetaType::ULongLong:
        return QStringLiteral("UInt64");
    case QMetaType::Short:
        return QStringLiteral("Smallint");
    case QMetaType::UShort:
        return QStringLiteral("Word");
    case QMetaType::Char:
    case QMetaType::SChar:
        return QStringLiteral("ShortInt");
    case QMetaType::UChar:
        return QStringLiteral("Byte");
    case QMetaType::Float:
        return QStringLiteral("Single");
    case QMetaType::Double:
        return QStringLiteral("Double");
    default:
        return QString::fromLatin1(value.typeName());
    }
}

QString VarToStr(const QVariant &value, const TFormatSettings &settings)
{
    switch (kindOf(value)) {
    case Kind::Empty:
    case Kind::Null:
        return {};
    case Kind::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Integer:
        return isUnsigned(value) ? QString::number(value.toULongLong())
                                 : QString::number(value.toLongLong());
    case Kind::Float:
        if (value.metaType().id() == QMetaType::Float)
            return FloatToStrGeneral(value.toFloat(), 7, settings);
        return FloatToStr(value.toDouble(), settings);
    case Kind::Date:
        // The stored Qt type decides which parts are written: a date alone, a time alone or both.
        switch (value.metaType().id()) {
        case QMetaType::QDate:
            return DateToStr(dateValue(value), settings);
        case QMetaType::QTime:
            return TimeToStr(dateValue(value), settings);
        default:
            return DateTimeToStr(dateValue(value), settings);
        }
    case Kind::String:
    case Kind::Other:
        return rawText(value);
    }
    return {};
}

QString VarToStr(const QVariant &value)
{
    return VarToStr(value, workstationFormatSettings());
}

QString VarAsString(const QVariant &value, const TFormatSettings &settings)
{
    // This is the one difference from VarToStr; an empty variant still gives empty text.
    if (kindOf(value) == Kind::Null)
        castError(value, "String");
    return VarToStr(value, settings);
}

double VarToDouble(const QVariant &value, const TFormatSettings &settings)
{
    switch (kindOf(value)) {
    case Kind::Empty:
        return 0;
    case Kind::Boolean:
        // True is -1, as in the platform's variants, so it equals the number -1 and not 1.
        return value.toBool() ? -1 : 0;
    case Kind::Integer:
        return isUnsigned(value) ? double(value.toULongLong()) : double(value.toLongLong());
    case Kind::Float:
        return value.toDouble();
    case Kind::Date:
        return dateValue(value);
    case Kind::String: {
        double result = 0;
        // A text that is not a number leaves the switch and ends in the cast error, like Null.
        if (TryStrToFloat(rawText(value), result, settings))
            return result;
        break;
    }
    case Kind::Null:
    case Kind::Other:
        break;
    }
    castError(value, "Double");
}

qint64 VarToInt64(const QVariant &value, const TFormatSettings &settings)
{
    switch (kindOf(value)) {
    case Kind::Empty:
        return 0;
    case Kind::Boolean:
        return value.toBool() ? -1 : 0;
    case Kind::Integer:
        // Raises instead of letting a value above the signed maximum wrap to a negative one.
        if (isUnsigned(value) && value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            overflowError(value, "Int64");
        return value.toLongLong();
    case Kind::Float:
    case Kind::Date:
        // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
        return roundToInt64(VarToDouble(value, settings), value, "Int64");
    case Kind::String: {
        const QString text = rawText(value);
        qint64 result = 0;
        // Tried before the floating-point reading because it keeps every digit of numbers beyond
        // 2^53 and also accepts hexadecimal such as "$1F". A text like "2,5" fails here and is
        // rounded below.
        if (TryStrToInt64(text, result))
            return result;
        double number = 0;
        if (TryStrToFloat(text, number, settings))
            return roundToInt64(number, value, "Int64");
        break;
    }
    case Kind::Null:
    case Kind::Other:
        break;
    }
    castError(value, "Int64");
}

int VarToInt(const QVariant &value, const TFormatSettings &settings)
{
    qint64 result = 0;
    try {
        result = VarToInt64(value, settings);
    } catch (const Error &) {
        // Name the type that was asked for, not the wider one used on the way.
        if (kindOf(value) == Kind::Float || kindOf(value) == Kind::Date)
            overflowError(value, "Integer");
        castError(value, "Integer");
    }
    // Catches values that fit 64 bits but not 32, such as 3000000000.
    if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max())
        overflowError(value, "Integer");
    return int(result);
}

bool VarToBool(const QVariant &value, const TFormatSettings &settings)
{
    switch (kindOf(value)) {
    case Kind::Empty:
        return false;
    case Kind::Boolean:
        return value.toBool();
    case Kind::Integer:
    case Kind::Float:
    case Kind::Date:
        // Any fraction counts as true, so 0.5 is true although VarToInt64 would round it to 0.
        return VarToDouble(value, settings) != 0;
    case Kind::String: {
        const QString text = rawText(value).trimmed();
        // The words VarToStr writes for Booleans are read back first, in any case and whatever the
        // settings. Other texts must be numbers, so "0" is false and "2,5" is true.
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        double number = 0;
        if (TryStrToFloat(text, number, settings))
            return number != 0;
        break;
    }
    case Kind::Null:
    case Kind::Other:
        break;
    }
    castError(value, "Boolean");
}

TDateTime VarToDateTime(const QVariant &value, const TFormatSettings &settings)
{
    switch (kindOf(value)) {
    case Kind::Empty:
        return 0;
    case Kind::Date:
        return dateValue(value);
    case Kind::Boolean:
    case Kind::Integer:
    case Kind::Float:
        // The number is taken directly as the TDateTime value.
        return VarToDouble(value, settings);
    case Kind::String: {
        TDateTime result = 0;
        if (TryStrToDateTime(rawText(value), result, settings))
            return result;
        break;
    }
    case Kind::Null:
    case Kind::Other:
        break;
    }
    castError(value, "Date");
}

VariantRelationship VarCompareValue(const QVariant &left, const QVariant &right,
                                    const TFormatSettings &settings)
{
    const Kind l = kindOf(left);
    const Kind r = kindOf(right);
    // Null and empty equal only their own kind. Against the rest, and against each other, they are
    // NotEqual without an order.
    if (l == Kind::Empty || l == Kind::Null)
        return r == l ? VariantRelationship::Equal : VariantRelationship::NotEqual;
    if (r == Kind::Empty || r == Kind::Null)
        return VariantRelationship::NotEqual;

    // Two texts are never read as numbers: "10" comes before "9", and case counts.
    if (l == Kind::String && r == Kind::String)
        return relate(rawText(left).compare(rawText(right), Qt::CaseSensitive), 0);
    // Compared as bool so that False comes before True; as numbers True would be -1 and come
    // first.
    if (l == Kind::Boolean && r == Kind::Boolean)
        return relate(left.toBool(), right.toBool());
    // Stays in 64-bit integers because doubles can't tell 9007199254740993 from 9007199254740992.
    // If either side is unsigned, the pair goes through double below.
    if (l == Kind::Integer && r == Kind::Integer && !isUnsigned(left) && !isUnsigned(right))
        return relate(left.toLongLong(), right.toLongLong());
    // A text beside a date is read as a date and time; beside anything else as a number.
    if (l == Kind::Date || r == Kind::Date)
        return relate(VarToDateTime(left, settings), VarToDateTime(right, settings));
    // A text beside a number must itself be a number; otherwise VarToDouble raises Error instead
    // of giving NotEqual.
    if (isNumberKind(l) || isNumberKind(r))
        return relate(VarToDouble(left, settings), VarToDouble(right, settings));
    // Reached only when at least one side is of kind Other and neither is a date or number.
    return relate(VarToStr(left, settings).compare(VarToStr(right, settings)), 0);
}

int VarCompare(const QVariant &left, const QVariant &right, const TFormatSettings &settings)
{
    // Gives Null and empty a place in the order, which VarCompareValue does not: empty first, then
    // Null, then the values.
    auto rank = [](Kind k) { return k == Kind::Empty ? 0 : k == Kind::Null ? 1 : 2; };
    const int l = rank(kindOf(left));
    const int r = rank(kindOf(right));
    // The difference may be -2 or 2, as for empty against a value, so callers should test the sign
    // and not compare with 1 or -1.
    if (l != 2 || r != 2)
        return l - r;
    switch (VarCompareValue(left, right, settings)) {
    case VariantRelationship::LessThan:
        return -1;
    case VariantRelationship::GreaterThan:
        return 1;
    // Means Equal here, since NotEqual arises only for Null and empty, which the ranks have
    // already handled.
    default:
        return 0;
    }
}

} // namespace tolvaren
