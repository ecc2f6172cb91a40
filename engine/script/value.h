#pragma once

#include "format/formatsettings.h"
#include "script/types.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace tolvaren::script {

enum class ValueKind : quint8 {
    Empty,  // Unassigned
    Null,
    Bool,
    Int,    // every integer type, enumerations and sets (a bit mask)
    Float,
    Curr,   // a Currency: the value times 10000, exact
    Date,   // a TDateTime: a Float that variants report as a date
    Str,    // strings and characters
    Bytes,  // a variant array of bytes
    Array,  // a dynamic array: shared, as Pascal's are
    Record, // a record: copied on assignment
    Ref,    // a var parameter's slot: points at the caller's value
};

struct Value;

struct Aggregate
{
    std::vector<Value> items;
    QByteArray bytes;
};

// The evaluator's value: a small tagged union. QVariant appears only at the host boundary.
struct Value
{
    ValueKind kind = ValueKind::Empty;
    union {
        bool b;
        qint64 i = 0;
        double d;
        Value *ref;
    };
    QString s;
    std::shared_ptr<Aggregate> agg;

    Value() {}
    // Values are made and dropped at every step of the evaluator: keep these inline even
    // where the compiler's size limits would call them.
    [[gnu::always_inline]] inline ~Value() = default;
    [[gnu::always_inline]] inline Value(const Value &) = default;
    [[gnu::always_inline]] inline Value(Value &&) noexcept = default;
    [[gnu::always_inline]] inline Value &operator=(const Value &) = default;
    [[gnu::always_inline]] inline Value &operator=(Value &&) noexcept = default;
    static Value null()
    {
        Value v;
        v.kind = ValueKind::Null;
        return v;
    }
    static Value fromBool(bool x)
    {
        Value v;
        v.kind = ValueKind::Bool;
        v.b = x;
        return v;
    }
    static Value fromInt(qint64 x)
    {
        Value v;
        v.kind = ValueKind::Int;
        v.i = x;
        return v;
    }
    static Value fromFloat(double x)
    {
        Value v;
        v.kind = ValueKind::Float;
        v.d = x;
        return v;
    }
    static Value fromCurr(qint64 scaled)
    {
        Value v;
        v.kind = ValueKind::Curr;
        v.i = scaled;
        return v;
    }
    static Value fromDate(double x)
    {
        Value v;
        v.kind = ValueKind::Date;
        v.d = x;
        return v;
    }
    static Value fromStr(QString x)
    {
        Value v;
        v.kind = ValueKind::Str;
        v.s = std::move(x);
        return v;
    }
    // `owner` keeps the aggregate that holds the target alive while the reference lives.
    static Value fromRef(Value *target, std::shared_ptr<Aggregate> owner = {})
    {
        Value v;
        v.kind = ValueKind::Ref;
        v.ref = target;
        v.agg = std::move(owner);
        return v;
    }
    bool isNumber() const
    {
        return kind == ValueKind::Int || kind == ValueKind::Float || kind == ValueKind::Date
            || kind == ValueKind::Curr;
    }
    double number() const
    {
        return kind == ValueKind::Int ? double(i)
            : kind == ValueKind::Curr ? double(i) / CurrencyScale
                                      : d;
    }
    static constexpr qint64 CurrencyScale = 10000;
};

// The default value of a fresh variable of `type`: 0, '', False, Unassigned, an empty array
// or a record of default fields.
Value defaultValue(const Type *type);
// A record value copied deeply (records are values; arrays inside stay shared).
Value copyRecord(const Value &record);

// Conversions between the evaluator's values and the host's variants.
QVariant toVariant(const Value &value);
// `type` decides the kind: a QDateTime given for a TDateTime, a list for an array ...
Value fromVariant(const QVariant &variant, const Type *type);

// A value as a scaled Currency: texts are read exactly, Doubles rounded half to even.
qint64 toCurrency(const Value &value, const TFormatSettings &settings);

// Converts a value to a place of `type` by Pascal's and the variant rules; raises Error
// when a variant cannot be converted.
Value convertTo(const Value &value, const Type *type, const TFormatSettings &settings);

// Variant operations. Comparisons answer Booleans; arithmetic follows the variant rules
// (Null spreads, Unassigned counts as 0 or '', texts against numbers are read as numbers).
enum class Op : quint8 {
    Add, Sub, Mul, Div, IntDiv, Mod, And, Or, Xor, Shl, Shr,
    Eq, Ne, Lt, Le, Gt, Ge, In, Neg, Not, Plus,
};
Value variantBinary(Op op, const Value &left, const Value &right, const TFormatSettings &s);
Value variantUnary(Op op, const Value &operand, const TFormatSettings &settings);
bool variantEquals(const Value &left, const Value &right, const TFormatSettings &settings);

// Value text for the debugger: texts quoted, Null and Unassigned by name, arrays and records
// by their items.
QString debugText(const Value &value, const TFormatSettings &settings);

QString valueToString(const Value &value, const TFormatSettings &settings); // VarAsString
qint64 valueToInt(const Value &value, const TFormatSettings &settings);
double valueToFloat(const Value &value, const TFormatSettings &settings);
bool valueToBool(const Value &value, const TFormatSettings &settings);

// Currency arithmetic on scaled values. Results out of Currency's range raise Error
// "Currency overflow"; products and quotients round half to even at the fourth decimal.
qint64 currencyAdd(qint64 x, qint64 y);
qint64 currencySub(qint64 x, qint64 y);
qint64 currencyNeg(qint64 x);
qint64 currencyMul(qint64 x, qint64 y);
qint64 currencyDiv(qint64 x, qint64 y); // raises "Division by zero"
qint64 currencyFromInt(qint64 x);
qint64 currencyFromFloat(double x);
// The exact value of a decimal text with `point` as separator ("-12.5", "3e2"), or nullopt
// when the text is no number; raises "Currency overflow" when it is out of range.
std::optional<qint64> currencyFromText(const QString &text, QChar point);
// The exact value as FloatToStr writes numbers: no trailing zeros, the settings' separator.
QString currencyToString(qint64 scaled, QChar point);

// Stores wrap to the width of the integer type, as assignments do.
qint64 wrapInt(qint64 value, IntWidth width);

} // namespace tolvaren::script
