#pragma once

#include "format/datetime.h"
#include "format/formatsettings.h"

#include <QVariant>

namespace tolvaren {

// Values of the library's Variant carried by QVariant:
//   Unassigned  an invalid QVariant, QVariant() (what VarUnassigned() gives);
//   Null        QVariant::fromValue(nullptr) (what VarNull() gives), and every valid QVariant
//               whose isNull() is true, as QtSql hands over a NULL column;
//   Boolean, integers, Single/Double: bool, the integral types, float/double;
//   Date        QDateTime, QDate (no time) or QTime (no date);
//   String      QString or QChar; QByteArray counts as a string of its raw bytes (Latin-1).
// Conversion failures raise Error with "Could not convert variant of type (String) into type
// (Double)" texts; numbers that do not fit raise "Overflow while converting variant of type
// (Double) into type (Integer)".
QVariant VarNull();
QVariant VarUnassigned();
bool VarIsNull(const QVariant &value);
bool VarIsEmpty(const QVariant &value);

// "Empty", "Null", "Boolean", "Integer", "Int64", "Double", "Date", "String" ...
QString VarTypeAsText(const QVariant &value);

// Null and Unassigned give an empty text; numbers by FloatToStr (Single with 7 digits),
// booleans "True"/"False", QDate by DateToStr, QTime by TimeToStr, QDateTime by DateTimeToStr.
QString VarToStr(const QVariant &value, const TFormatSettings &settings);
QString VarToStr(const QVariant &value);

// Unassigned gives 0 (false, an empty text); Null raises. Text to number reads the settings'
// decimal separator; true is -1 as a number; a Double becomes an integer by rounding halves to
// even; text to Boolean accepts "True"/"False" (any case) or a number (non-zero is true).
double VarToDouble(const QVariant &value, const TFormatSettings &settings);
qint64 VarToInt64(const QVariant &value, const TFormatSettings &settings);
int VarToInt(const QVariant &value, const TFormatSettings &settings);
bool VarToBool(const QVariant &value, const TFormatSettings &settings);
TDateTime VarToDateTime(const QVariant &value, const TFormatSettings &settings);
// Like VarToStr, but Null raises: what assigning a variant to a string does.
QString VarAsString(const QVariant &value, const TFormatSettings &settings);

enum class VariantRelationship { Equal, LessThan, GreaterThan, NotEqual };

// How two variants relate: Unassigned equals only Unassigned and Null only Null, either
// against any other value is NotEqual. Two texts compare case-sensitively by character code;
// a text against a number is read as a number (and against a date as a date and time), which
// raises when it is none; numbers and dates compare by value; false is less than true.
VariantRelationship VarCompareValue(const QVariant &left, const QVariant &right,
                                    const TFormatSettings &settings);

// A three-way order for sorting: Unassigned before Null before every value, values as
// VarCompareValue relates them. Negative, zero or positive.
int VarCompare(const QVariant &left, const QVariant &right, const TFormatSettings &settings);

} // namespace tolvaren
