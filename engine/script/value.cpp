/*
 * Converts, compares and computes the evaluator's tagged values, and carries them to and from
 * QVariant. An incoming variant first gets a kind from its own type in plainFromVariant;
 * fromVariant and convertTo then fit it to the declared type. The valueTo functions answer common
 * kinds straight from the union and send the rest through toVariant to the Var functions. Currency
 * stays a qint64 scaled by 10000, worked on in 128 bits, rounded by divideHalfEven and
 * range-checked before it is narrowed. variantBinary sits on top, and the order of its tests
 * decides which rule an operand pair falls under. Settings come from the caller, except in
 * toVariant and fromVariant, which use the workstation's.
 */
#include "script/value.h"

#include "common/error.h"
#include "format/datetime.h"
#include "format/exactdecimal.h"
#include "format/formatfloat.h"
#include "format/variant.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace tolvaren::script {

Value defaultValue(const Type *type)
{
    Value v;
    switch (type->kind) {
    case TypeKind::Integer:
    case TypeKind::Enum:
    case TypeKind::Set:
        v.kind = ValueKind::Int;
        v.i = 0;
        break;
    case TypeKind::Float:
        if (type->isCurrency) {
            v.kind = ValueKind::Curr;
            v.i = 0;
            break;
        }
        v.kind = type->isDate ? ValueKind::Date : ValueKind::Float;
        v.d = 0;
        break;
    case TypeKind::Boolean:
        v.kind = ValueKind::Bool;
        v.b = false;
        break;
    case TypeKind::Char:
    case TypeKind::String:
        v.kind = ValueKind::Str;
        break;
    // A fresh array has no aggregate at all, so code that reads an Array must accept a null agg as
    // empty.
    case TypeKind::Array:
        v.kind = ValueKind::Array;
        break;
    case TypeKind::Record:
        // A record gets its aggregate at once, with one item per field in declaration order;
        // fromVariant writes into these slots by index. Nested records are built by the recursion.
        v.kind = ValueKind::Record;
        v.agg = std::make_shared<Aggregate>();
        for (const Type::Field &f : type->fields)
            v.agg->items.push_back(defaultValue(f.type));
        break;
    // These stay Empty, the kind a new Value starts with.
    case TypeKind::Variant:
    case TypeKind::Void:
        break;
    }
    return v;
}

Value copyRecord(const Value &record)
{
    Value v = record;
    if (record.agg) {
        // Copying the aggregate copies its items, but an item that is a record still points at the
        // original's fields. The loop below gives such items their own copy; without it, a store
        // to an inner field would show in both records.
        v.agg = std::make_shared<Aggregate>(*record.agg);
        for (Value &item : v.agg->items) {
            if (item.kind == ValueKind::Record)
                item = copyRecord(item);
        }
    }
    return v;
}

QVariant toVariant(const Value &value)
{
    switch (value.kind) {
    case ValueKind::Empty:
        return VarUnassigned();
    case ValueKind::Null:
        return VarNull();
    case ValueKind::Bool:
        return value.b;
    case ValueKind::Int:
        // Hands over the smallest fitting integer type: 2147483647 goes out as an int, 2147483648
        // as a 64-bit value.
        if (value.i >= std::numeric_limits<int>::min() && value.i <= std::numeric_limits<int>::max())
            return int(value.i);
        return value.i;
    case ValueKind::Float:
        return value.d;
    case ValueKind::Curr: {
        // Hosts know no Currency: up to 15 significant digits a Double carries the value
        // and prints it exactly; beyond that only the text keeps every digit.
        qint64 digitsEnd = value.i;
        // Trailing zeros cost no precision, so they are stripped before counting digits: 12.5 is
        // held as 125000 and counts as 125, three digits.
        while (digitsEnd != 0 && digitsEnd % 10 == 0)
            digitsEnd /= 10;
        // The sign is dropped in unsigned arithmetic because the lowest qint64 has no positive
        // counterpart; negating it as signed would overflow.
        const quint64 significant = digitsEnd < 0 ? quint64(0) - quint64(digitsEnd)
                                                  : quint64(digitsEnd);
        // The limit is 10^15, the first number with 16 digits.
        if (significant < 1000000000000000ULL)
            return value.number();
        return currencyToString(value.i, workstationFormatSettings().DecimalSeparator);
    }
    case ValueKind::Date: {
        // Wall-clock time marked UTC: a local QDateTime would be invalid on a day whose
        // midnight the machine's zone skips. A value outside the years 1 to 9999 has no
        // QDateTime and goes as its number rather than as an invalid date.
        const QDateTime dateTime = toQDateTime(value.d, Qt::UTC);
        if (!dateTime.isValid())
            return value.d;
        return dateTime;
    }
    case ValueKind::Str:
        return value.s;
    case ValueKind::Bytes:
        return value.agg ? value.agg->bytes : QByteArray();
    case ValueKind::Array:
    case ValueKind::Record: {
        QVariantList list;
        if (value.agg) {
            for (const Value &item : value.agg->items)
                list.append(toVariant(item));
        }
        return list;
    }
    case ValueKind::Ref:
        // The host gets the value referred to, not the reference.
        return toVariant(*value.ref);
    }
    return {};
}

namespace {

// Chooses the kind from the variant's own type alone, with no declared type in view. An invalid
// variant becomes Empty and a Null one becomes Null, so the validity test has to come first.
Value plainFromVariant(const QVariant &v)
{
    if (!v.isValid())
        return Value();
    // The common case of the runs: a text, read without the variant's conversion machinery.
    if (v.metaType().id() == QMetaType::QString && !v.isNull())
        return Value::fromStr(*static_cast<const QString *>(v.constData()));
    if (VarIsNull(v))
        return Value::null();
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return Value::fromBool(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return Value::fromInt(v.toLongLong());
    case QMetaType::ULongLong:
        return Value::fromInt(qint64(v.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return Value::fromFloat(v.toDouble());
    // An invalid date that is not Null (a local time the zone skips) would read as
    // 30/12/1899: refuse it instead.
    case QMetaType::QDate:
        if (!v.toDate().isValid())
            throw Error(QStringLiteral("Invalid date"));
        return Value::fromDate(toTDateTime(v.toDate()));
    case QMetaType::QTime:
        if (!v.toTime().isValid())
            throw Error(QStringLiteral("Invalid date"));
        return Value::fromDate(toTDateTime(v.toTime()));
    case QMetaType::QDateTime:
        if (!v.toDateTime().isValid())
            throw Error(QStringLiteral("Invalid date"));
        return Value::fromDate(toTDateTime(v.toDateTime()));
    case QMetaType::QByteArray: {
        Value r;
        r.kind = ValueKind::Bytes;
        r.agg = std::make_shared<Aggregate>();
        r.agg->bytes = v.toByteArray();
        return r;
    }
    // Items are converted one by one, so a list inside a list becomes an array inside an array.
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        Value r;
        r.kind = ValueKind::Array;
        r.agg = std::make_shared<Aggregate>();
        for (const QVariant &item : v.toList())
            r.agg->items.push_back(plainFromVariant(item));
        return r;
    }
    // Types without a case of their own arrive as text; one that Qt cannot turn into a string
    // gives an empty text.
    default:
        return Value::fromStr(v.toString());
    }
}

} // namespace

// Without a type, or for a Variant, the value keeps the kind its variant suggested. Records and
// arrays are shaped here, item by item, because convertTo does not convert their items; everything
// else ends in convertTo. Null or Unassigned given for a record or array raises "Type mismatch".
Value fromVariant(const QVariant &variant, const Type *type)
{
    Value v = plainFromVariant(variant);
    if (!type || type->kind == TypeKind::Variant)
        return v;
    if (type->kind == TypeKind::Record) {
        // A record arrives as the list of its fields, in order; missing fields keep defaults.
        if (v.kind != ValueKind::Array)
            throw Error(QStringLiteral("Type mismatch"));
        Value record = defaultValue(type);
        // The shorter length wins: for three fields, a list of two leaves the third at its
        // default, and the fourth item of a longer list is ignored.
        const size_t n = std::min(v.agg->items.size(), type->fields.size());
        // Each item goes back to a variant because fromVariant takes one; that lets a field that
        // is itself a record or array be shaped by the same rules.
        for (size_t i = 0; i < n; ++i)
            record.agg->items[i] = fromVariant(toVariant(v.agg->items[i]), type->fields[i].type);
        return record;
    }
    if (type->kind == TypeKind::Array) {
        if (v.kind != ValueKind::Array)
            throw Error(QStringLiteral("Type mismatch"));
        const TypeKind elem = type->element->kind;
        // Items are replaced in place. This affects no other array, since plainFromVariant has
        // just made the aggregate.
        for (Value &item : v.agg->items) {
            item = elem == TypeKind::Record || elem == TypeKind::Array
                ? fromVariant(toVariant(item), type->element)
                : convertTo(item, type->element, workstationFormatSettings());
        }
        return v;
    }
    return convertTo(v, type, workstationFormatSettings());
}

namespace {

[[noreturn]] void currencyOverflow()
{
    throw Error(QStringLiteral("Currency overflow"));
}

// Narrows a 128-bit result to the stored 64 bits. Callers compute in __int128 first, wide enough
// for the product of two qint64 values, so the overflow is still visible here.
qint64 checkedCurrency(__int128 scaled)
{
    if (scaled < std::numeric_limits<qint64>::min() || scaled > std::numeric_limits<qint64>::max())
        currencyOverflow();
    return qint64(scaled);
}

// n / d rounded half to even; d is positive.
__int128 divideHalfEven(__int128 n, __int128 d)
{
    // C++ division cuts toward zero and gives the remainder the sign of n, so the direction of
    // rounding is taken from r: q may be 0 and carry no sign. With d = 10000, 25000 gives q = 2
    // and an exact half, and stays 2 because 2 is even; 35000 goes from 3 to 4, -35000 from -3 to
    // -4, and -7000 from 0 to -1.
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0) {
        r = -r;
        const __int128 twice = r * 2;
        if (twice > d || (twice == d && (q & 1)))
            --q;
    } else {
        const __int128 twice = r * 2;
        if (twice > d || (twice == d && (q & 1)))
            ++q;
    }
    return q;
}

} // namespace

qint64 currencyAdd(qint64 x, qint64 y)
{
    return checkedCurrency(__int128(x) + y);
}

qint64 currencySub(qint64 x, qint64 y)
{
    return checkedCurrency(__int128(x) - y);
}

qint64 currencyNeg(qint64 x)
{
    // Widened before negation, so the lowest Currency raises an overflow instead of wrapping back
    // to itself.
    return checkedCurrency(-__int128(x));
}

qint64 currencyMul(qint64 x, qint64 y)
{
    // Both factors carry the scale, so the product carries it twice and one is divided out. 1.5 *
    // 2 is 15000 * 20000 = 300000000, giving 30000, or 3. For 0.0003 * 0.5, 3 * 5000 = 15000 is
    // one and a half units and rounds to 2, or 0.0002.
    return checkedCurrency(divideHalfEven(__int128(x) * y, Value::CurrencyScale));
}

qint64 currencyDiv(qint64 x, qint64 y)
{
    if (y == 0)
        throw Error(QStringLiteral("Division by zero"));
    // Dividing two scaled values cancels the scale, so it is put back beforehand. 1 / 3 is
    // 100000000 / 30000, giving 3333, or 0.3333.
    __int128 n = __int128(x) * Value::CurrencyScale;
    __int128 d = y;
    // divideHalfEven needs a positive divisor, so the sign moves to the numerator.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return checkedCurrency(divideHalfEven(n, d));
}

qint64 currencyFromInt(qint64 x)
{
    // The largest integer that fits is 922337203685477; 922337203685478 raises the overflow.
    return checkedCurrency(__int128(x) * Value::CurrencyScale);
}

qint64 currencyFromFloat(double x)
{
    // In extended precision, so that a double such as 0.30000000000000004 lands on 0.3 and
    // halves round to even as the stored Currency does.
    const long double scaled = std::nearbyint(static_cast<long double>(x) * Value::CurrencyScale);
    // The test must precede the cast, which is undefined for values outside qint64. NaN would slip
    // through both comparisons, hence isfinite. The limits differ in form because -2^63 fits a
    // qint64 and 2^63 does not.
    if (!std::isfinite(x) || scaled < -9223372036854775808.0L || scaled >= 9223372036854775808.0L)
        currencyOverflow();
    return qint64(scaled);
}

std::optional<qint64> currencyFromText(const QString &text, QChar point)
{
    QString plain = text;
    // The parser gets '.' as the point. A text holding both '.' and another separator, such as
    // "1.234,5", is refused, as replacing would leave two points. A text with '.' alone passes
    // unchanged even when `point` is a comma.
    if (point != QLatin1Char('.')) {
        if (plain.contains(QLatin1Char('.')) && plain.contains(point))
            return std::nullopt;
        plain.replace(point, QLatin1Char('.'));
    }
    const std::optional<ExactDecimal> d = parseExactDecimal(plain);
    if (!d)
        return std::nullopt;
    // The greatest Currency has 15 digits before the point, so more are out of range. Stopping
    // here also keeps the digit loop below well inside 128 bits; a 15-digit number that is still
    // too large is caught at the end.
    if (d->integerDigits() > 15)
        currencyOverflow();
    __int128 scaled = 0;
    for (QChar c : d->integer)
        scaled = scaled * 10 + (c.unicode() - '0');
    // Exactly four decimals are appended, padded with zeros, which applies the scale: "12.5" reads
    // 12, then 5000, giving 125000.
    const QString fraction = d->fraction.left(4).leftJustified(4, QLatin1Char('0'));
    for (QChar c : fraction)
        scaled = scaled * 10 + (c.unicode() - '0');
    if (d->scale() > 4) {
        // Digits past the fourth decimal round the value half to even.
        const QString rest = d->fraction.mid(4);
        // The first dropped digit decides, and a digit after a 5 puts the value past the half.
        // 1.00005 stays at 10000, which is even; 1.00015 goes from the odd 10001 to 10002;
        // 1.000051 goes up to 10001.
        const int first = rest.at(0).unicode() - '0';
        const bool beyondHalf = first > 5 || (first == 5 && rest.size() > 1);
        if (beyondHalf || (first == 5 && (scaled & 1)))
            ++scaled;
    }
    // The sign is applied after rounding, so both signs round alike. The magnitude 2^63 is still
    // held in 128 bits, which lets -922337203685477.5808 through.
    return checkedCurrency(d->negative ? -scaled : scaled);
}

QString currencyToString(qint64 scaled, QChar point)
{
    // The trimming counts on a point and four decimals being in the text: 12.5000 becomes 12.5,
    // and 100.0000 becomes 100. and then 100. The point is what stops the loop from eating the
    // zeros of the whole part, so it is replaced by the caller's separator last.
    QString text = scaledIntegerText(scaled, 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    text.replace(QLatin1Char('.'), point);
    return text;
}

// Keeps the low bits of the value and reads them with the type's sign: 200 stored as I8 becomes
// -56, 300 as U8 becomes 44, and -1 as U8 becomes 255.
qint64 wrapInt(qint64 value, IntWidth width)
{
    switch (width) {
    case IntWidth::I8:
        return qint8(value);
    case IntWidth::U8:
        return quint8(value);
    case IntWidth::I16:
        return qint16(value);
    case IntWidth::U16:
        return quint16(value);
    case IntWidth::I32:
        return qint32(value);
    case IntWidth::U32:
        return quint32(value);
    case IntWidth::I64:
        return value;
    }
    return value;
}

QString valueToString(const Value &v, const TFormatSettings &s)
{
    if (v.kind == ValueKind::Str)
        return v.s;
    if (v.kind == ValueKind::Ref)
        return valueToString(*v.ref, s);
    // Currency must not go through toVariant here: a long value would come back as text with the
    // workstation's separator rather than the one in `s`.
    if (v.kind == ValueKind::Curr)
        return currencyToString(v.i, s.DecimalSeparator);
    return VarAsString(toVariant(v), s);
}

qint64 valueToInt(const Value &v, const TFormatSettings &s)
{
    if (v.kind == ValueKind::Int)
        return v.i;
    if (v.kind == ValueKind::Ref)
        return valueToInt(*v.ref, s);
    // Rounded from the scaled integer without passing through a Double: 2.5 gives 2 and 3.5 gives
    // 4. The quotient is smaller than the input, so it needs no range check.
    if (v.kind == ValueKind::Curr)
        return qint64(divideHalfEven(v.i, Value::CurrencyScale));
    return VarToInt64(toVariant(v), s);
}

double valueToFloat(const Value &v, const TFormatSettings &s)
{
    if (v.kind == ValueKind::Float || v.kind == ValueKind::Date)
        return v.d;
    // Currency is divided down here rather than sent through toVariant, which may answer with a
    // text that would have to be parsed again.
    if (v.kind == ValueKind::Int || v.kind == ValueKind::Curr)
        return v.number();
    if (v.kind == ValueKind::Ref)
        return valueToFloat(*v.ref, s);
    return VarToDouble(toVariant(v), s);
}

bool valueToBool(const Value &v, const TFormatSettings &s)
{
    if (v.kind == ValueKind::Bool)
        return v.b;
    if (v.kind == ValueKind::Ref)
        return valueToBool(*v.ref, s);
    // Tested on the scaled integer, so even 0.0001 is True.
    if (v.kind == ValueKind::Curr)
        return v.i != 0;
    return VarToBool(toVariant(v), s);
}

qint64 toCurrency(const Value &value, const TFormatSettings &s)
{
    const Value &v = value.kind == ValueKind::Ref ? *value.ref : value;
    switch (v.kind) {
    case ValueKind::Curr:
        return v.i;
    case ValueKind::Int:
        return currencyFromInt(v.i);
    case ValueKind::Float:
    case ValueKind::Date:
        return currencyFromFloat(v.d);
    case ValueKind::Str: {
        // Read exactly, never through a Double: the settings' form first, then the point
        // that exact decimal columns carry.
        std::optional<qint64> exact = currencyFromText(v.s, s.DecimalSeparator);
        if (!exact && s.DecimalSeparator != QLatin1Char('.'))
            exact = currencyFromText(v.s, QLatin1Char('.'));
        if (exact)
            return *exact;
        // A text that is no plain decimal falls through to valueToFloat, which either converts it
        // by the variant rules or raises their error.
        break;
    }
    default:
        break;
    }
    // Booleans, Null, Unassigned and the remaining texts arrive here and are rounded from a
    // Double.
    return currencyFromFloat(valueToFloat(v, s));
}

Value convertTo(const Value &value, const Type *type, const TFormatSettings &s)
{
    // From here on `v` is the value referred to, so the result is a value of its own and not a
    // reference into the caller's variable.
    const Value &v = value.kind == ValueKind::Ref ? *value.ref : value;
    switch (type->kind) {
    case TypeKind::Integer:
        if (v.kind == ValueKind::Int)
            return Value::fromInt(wrapInt(v.i, type->width));
        // U32 is read at 64 bits along with I64 because its upper half, 2147483648 to 4294967295,
        // does not fit an int.
        if (type->width == IntWidth::I64 || type->width == IntWidth::U32)
            return Value::fromInt(wrapInt(valueToInt(v, s), type->width));
        // Narrow types read the variant as an Integer, with its messages.
        return Value::fromInt(wrapInt(VarToInt(toVariant(v), s), type->width));
    // The number is taken as it is; it is not checked against the enumeration's members.
    case TypeKind::Enum:
    case TypeKind::Set:
        return Value::fromInt(valueToInt(v, s));
    case TypeKind::Float: {
        if (type->isCurrency)
            return Value::fromCurr(toCurrency(v, s));
        // Moving between Float and TDateTime changes the kind alone; the double stays the same.
        const double d = v.kind == ValueKind::Float || v.kind == ValueKind::Date
            ? v.d
            : valueToFloat(v, s);
        return type->isDate ? Value::fromDate(d) : Value::fromFloat(d);
    }
    case TypeKind::Boolean:
        return Value::fromBool(valueToBool(v, s));
    case TypeKind::Char: {
        QString text = valueToString(v, s);
        // A Char is held as a text of exactly one UTF-16 unit, so an empty text is a mismatch too.
        if (text.size() != 1)
            throw Error(QStringLiteral("Type mismatch"));
        return Value::fromStr(text);
    }
    case TypeKind::String:
        if (v.kind == ValueKind::Str)
            return v;
        return Value::fromStr(valueToString(v, s));
    case TypeKind::Variant:
        return v;
    case TypeKind::Record:
        // The place gets its own fields, so later stores to either record do not show in the
        // other.
        return copyRecord(v);
    // The result shares the source's aggregate, and its items are not converted to the element
    // type.
    case TypeKind::Array:
    case TypeKind::Void:
        return v;
    }
    return v;
}

namespace {

// The zero of the other operand's kind: what Unassigned turns into inside an operation.
Value emptyAs(const Value &other)
{
    switch (other.kind) {
    case ValueKind::Str:
        return Value::fromStr(QString());
    case ValueKind::Bool:
        return Value::fromBool(false);
    case ValueKind::Float:
        return Value::fromFloat(0);
    case ValueKind::Date:
        return Value::fromDate(0);
    case ValueKind::Curr:
        return Value::fromCurr(0);
    // Bytes, arrays and records also meet a 0 here; variantBinary rejects the arrays and records
    // afterwards.
    default:
        return Value::fromInt(0);
    }
}

bool isStringLike(const Value &v)
{
    // Bytes join texts in an addition, which then concatenates.
    return v.kind == ValueKind::Str || v.kind == ValueKind::Bytes;
}

// Both operands as scaled Currency when one is a Currency and the other a Currency or an
// integer that fits: then they compare and add exactly.
bool exactCurrencyPair(const Value &l, const Value &r, qint64 &x, qint64 &y)
{
    const auto scaled = [](const Value &v, qint64 &out) {
        if (v.kind == ValueKind::Curr) {
            out = v.i;
            return true;
        }
        if (v.kind != ValueKind::Int)
            return false;
        // The range is tested without raising: an integer such as 922337203685478 does not fit, so
        // the answer is False and the caller goes on with Doubles.
        const __int128 wide = __int128(v.i) * Value::CurrencyScale;
        if (wide < std::numeric_limits<qint64>::min() || wide > std::numeric_limits<qint64>::max())
            return false;
        out = qint64(wide);
        return true;
    };
    // x and y are both set when this answers True; after False they may hold nothing and must not
    // be read.
    return (l.kind == ValueKind::Curr || r.kind == ValueKind::Curr) && scaled(l, x) && scaled(r, y);
}

} // namespace

bool variantEquals(const Value &l, const Value &r, const TFormatSettings &s)
{
    // Null equals Null and nothing else. This has to precede the Unassigned tests, or emptyAs
    // would turn Unassigned against Null into a 0.
    if (l.kind == ValueKind::Null || r.kind == ValueKind::Null)
        return l.kind == r.kind;
    if (l.kind == ValueKind::Empty && r.kind == ValueKind::Empty)
        return true;
    // Unassigned equals '' beside a text, False beside a Boolean and 0 beside a number. The
    // recursion ends after one step, since emptyAs does not return Empty.
    if (l.kind == ValueKind::Empty)
        return variantEquals(emptyAs(r), r, s);
    if (r.kind == ValueKind::Empty)
        return variantEquals(l, emptyAs(l), s);
    if (l.kind == ValueKind::Str && r.kind == ValueKind::Str)
        return l.s == r.s;
    if (l.kind == ValueKind::Int && r.kind == ValueKind::Int)
        return l.i == r.i;
    qint64 x, y;
    // Tried before the Double comparison, which could make two large Currency values that differ
    // in the last decimal look equal.
    if (exactCurrencyPair(l, r, x, y))
        return x == y;
    if (l.isNumber() && r.isNumber())
        return l.number() == r.number();
    return VarCompareValue(toVariant(l), toVariant(r), s) == VariantRelationship::Equal;
}

namespace {

// -1, 0, 1; raises when the values do not compare (Null is handled by the caller).
int variantOrder(const Value &l, const Value &r, const TFormatSettings &s)
{
    if (l.kind == ValueKind::Empty && r.kind != ValueKind::Empty)
        return variantOrder(emptyAs(r), r, s);
    if (r.kind == ValueKind::Empty && l.kind != ValueKind::Empty)
        return variantOrder(l, emptyAs(l), s);
    if (l.kind == ValueKind::Str && r.kind == ValueKind::Str) {
        // Compares by character code, so 'Z' comes before 'a'. The result is reduced to its sign
        // because QString::compare promises no more than that.
        const int c = QString::compare(l.s, r.s, Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    qint64 x, y;
    if (exactCurrencyPair(l, r, x, y))
        return x < y ? -1 : (x > y ? 1 : 0);
    if (l.isNumber() && r.isNumber()) {
        const double a = l.number(), b = r.number();
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    switch (VarCompareValue(toVariant(l), toVariant(r), s)) {
    case VariantRelationship::Equal:
        return 0;
    case VariantRelationship::LessThan:
        return -1;
    case VariantRelationship::GreaterThan:
        return 1;
    case VariantRelationship::NotEqual:
        break;
    }
    // The fourth answer, 2, means the values differ but have no order; variantBinary turns it into
    // False for all four orderings.
    return 2;
}

[[noreturn]] void invalidOp()
{
    throw Error(QStringLiteral("Invalid variant operation"));
}

} // namespace

// The tests run from special to general, and their order matters. Comparisons come first because
// they answer a Boolean even for Null; then Null spreads, Unassigned takes the other side's zero,
// and arrays and records are refused. What remains is tried as text, as logic or integer
// operation, as exact Currency, as integers and at last as Doubles.
Value variantBinary(Op op, const Value &lIn, const Value &rIn, const TFormatSettings &s)
{
    const Value &l = lIn.kind == ValueKind::Ref ? *lIn.ref : lIn;
    const Value &r = rIn.kind == ValueKind::Ref ? *rIn.ref : rIn;
    switch (op) {
    case Op::Eq:
        return Value::fromBool(variantEquals(l, r, s));
    case Op::Ne:
        return Value::fromBool(!variantEquals(l, r, s));
    case Op::Lt:
    case Op::Le:
    case Op::Gt:
    case Op::Ge: {
        // Null has no magnitude: every ordering against it is false.
        if (l.kind == ValueKind::Null || r.kind == ValueKind::Null)
            return Value::fromBool(false);
        const int c = variantOrder(l, r, s);
        if (c == 2)
            return Value::fromBool(false);
        switch (op) {
        case Op::Lt:
            return Value::fromBool(c < 0);
        case Op::Le:
            return Value::fromBool(c <= 0);
        case Op::Gt:
            return Value::fromBool(c > 0);
        default:
            return Value::fromBool(c >= 0);
        }
    }
    default:
        break;
    }
    if (l.kind == ValueKind::Null || r.kind == ValueKind::Null)
        return Value::null();
    // With neither side to supply a kind, Add stays Unassigned and other operators give 0.
    // Division does too, since this returns before the tests for a zero divisor.
    if (l.kind == ValueKind::Empty && r.kind == ValueKind::Empty)
        return op == Op::Add ? Value() : Value::fromInt(0);
    const Value a = l.kind == ValueKind::Empty ? emptyAs(r) : l;
    const Value b = r.kind == ValueKind::Empty ? emptyAs(l) : r;
    if (a.kind == ValueKind::Array || b.kind == ValueKind::Array || a.kind == ValueKind::Record
        || b.kind == ValueKind::Record) {
        invalidOp();
    }
    // Both sides must be texts: '2' + '3' is '23', while '2' + 3 goes on to the Doubles and gives
    // 5.
    if (op == Op::Add && isStringLike(a) && isStringLike(b))
        return Value::fromStr(valueToString(a, s) + valueToString(b, s));
    if (op == Op::And || op == Op::Or || op == Op::Xor) {
        // Two Booleans combine logically. Any other pair is read as integers and combined bit by
        // bit: 6 and 3 is 2, 6 xor 3 is 5.
        if (a.kind == ValueKind::Bool && b.kind == ValueKind::Bool) {
            const bool x = a.b, y = b.b;
            return Value::fromBool(op == Op::And ? (x && y) : op == Op::Or ? (x || y) : (x != y));
        }
        const qint64 x = valueToInt(a, s), y = valueToInt(b, s);
        return Value::fromInt(op == Op::And ? (x & y) : op == Op::Or ? (x | y) : (x ^ y));
    }
    if (op == Op::IntDiv || op == Op::Mod || op == Op::Shl || op == Op::Shr) {
        // Operands are rounded to integers before the operation: with a Currency, 7.5 div 2
        // becomes 8 div 2, which is 4.
        const qint64 x = valueToInt(a, s), y = valueToInt(b, s);
        if ((op == Op::IntDiv || op == Op::Mod) && y == 0)
            throw Error(QStringLiteral("Division by zero"));
        switch (op) {
        case Op::IntDiv:
            // The quotient is cut toward zero and Mod takes the sign of the left side: -7 div 2 is
            // -3 and -7 mod 2 is -1.
            return Value::fromInt(x / y);
        case Op::Mod:
            return Value::fromInt(x % y);
        case Op::Shl:
            // The mask keeps the count within 0 to 63, as C++ leaves longer shifts undefined; a
            // shift by 64 therefore moves nothing.
            return Value::fromInt(qint64(quint64(x) << (y & 63)));
        default:
            // The unsigned shift fills with zeros, so -1 shr 1 is 9223372036854775807 and not -1.
            return Value::fromInt(qint64(quint64(x) >> (y & 63)));
        }
    }
    // Currency with Currency or an integer stays exact; with a Double it is a Double.
    qint64 cx, cy;
    // Must come before the Double path, which would lose the exact decimals. A Boolean does not
    // count as an integer here, so Currency with a Boolean ends as a Double.
    if (exactCurrencyPair(a, b, cx, cy)) {
        switch (op) {
        case Op::Add:
            return Value::fromCurr(currencyAdd(cx, cy));
        case Op::Sub:
            return Value::fromCurr(currencySub(cx, cy));
        case Op::Mul:
            return Value::fromCurr(currencyMul(cx, cy));
        case Op::Div:
            return Value::fromCurr(currencyDiv(cx, cy));
        default:
            invalidOp();
        }
    }
    const bool bothInt = (a.kind == ValueKind::Int || a.kind == ValueKind::Bool)
        && (b.kind == ValueKind::Int || b.kind == ValueKind::Bool);
    // Div is left out because it yields a Float even for integers: 7 / 2 is 3.5.
    if (bothInt && op != Op::Div) {
        const qint64 x = valueToInt(a, s), y = valueToInt(b, s);
        switch (op) {
        case Op::Add:
            return Value::fromInt(x + y);
        case Op::Sub:
            return Value::fromInt(x - y);
        case Op::Mul:
            return Value::fromInt(x * y);
        default:
            invalidOp();
        }
    }
    const double x = valueToFloat(a, s), y = valueToFloat(b, s);
    const bool date = a.kind == ValueKind::Date || b.kind == ValueKind::Date;
    switch (op) {
    case Op::Add:
        return date ? Value::fromDate(x + y) : Value::fromFloat(x + y);
    case Op::Sub:
        // The distance between two dates is a plain number of days, so 45000.5 - 45000 gives the
        // Float 0.5, twelve hours. A date moved by a number stays a date, while products and
        // quotients drop the date kind.
        if (a.kind == ValueKind::Date && b.kind == ValueKind::Date)
            return Value::fromFloat(x - y);
        return date ? Value::fromDate(x - y) : Value::fromFloat(x - y);
    case Op::Mul:
        return Value::fromFloat(x * y);
    case Op::Div:
        // Raised explicitly, since floating-point division would quietly yield an infinity or NaN.
        if (y == 0)
            throw Error(QStringLiteral("Division by zero"));
        return Value::fromFloat(x / y);
    default:
        invalidOp();
    }
}

Value variantUnary(Op op, const Value &in, const TFormatSettings &s)
{
    const Value &v = in.kind == ValueKind::Ref ? *in.ref : in;
    // Null spreads through unary operators as it does through arithmetic.
    if (v.kind == ValueKind::Null)
        return v;
    switch (op) {
    case Op::Not:
        if (v.kind == ValueKind::Bool)
            return Value::fromBool(!v.b);
        // Anything but a Boolean is read as an integer and has its bits inverted: not 5 is -6.
        return Value::fromInt(~valueToInt(v, s));
    case Op::Neg:
        if (v.kind == ValueKind::Int)
            return Value::fromInt(-v.i);
        if (v.kind == ValueKind::Curr)
            return Value::fromCurr(currencyNeg(v.i));
        if (v.kind == ValueKind::Date)
            return Value::fromDate(-v.d);
        // Texts and the other remaining kinds are read as numbers first, so the result is a Float.
        return Value::fromFloat(-valueToFloat(v, s));
    default:
        // Plus lands here and leaves its operand unconverted: a text stays a text.
        return v;
    }
}

QString debugText(const Value &value, const TFormatSettings &s)
{
    const Value &v = value.kind == ValueKind::Ref ? *value.ref : value;
    switch (v.kind) {
    case ValueKind::Empty:
        return QStringLiteral("Unassigned");
    case ValueKind::Null:
        return QStringLiteral("Null");
    case ValueKind::Curr:
        return currencyToString(v.i, s.DecimalSeparator);
    case ValueKind::Str:
        // Inner quotes are doubled as in Pascal source, so it's shows as 'it''s'. The replacement
        // works on a copy because replace changes the string it is called on.
        return QLatin1Char('\'') + QString(v.s).replace(QLatin1Char('\''), QLatin1String("''"))
            + QLatin1Char('\'');
    case ValueKind::Array:
    case ValueKind::Record: {
        QStringList parts;
        // An array that was never filled has no aggregate and shows as []. Items are formatted by
        // the same function, so nested texts are quoted as well: [1, 'a'].
        if (v.agg) {
            for (const Value &item : v.agg->items)
                parts.append(debugText(item, s));
        }
        return v.kind == ValueKind::Array ? QLatin1Char('[') + parts.join(QLatin1String(", ")) + QLatin1Char(']')
                                          : QLatin1Char('(') + parts.join(QLatin1String("; ")) + QLatin1Char(')');
    }
    default:
        return VarToStr(toVariant(v), s);
    }
}

} // namespace tolvaren::script
