#pragma once

#include "format/formatsettings.h"

namespace tolvaren {

// Formats a number by the number pattern letters of the run-time library:
//   0            a digit, written even when it is a leading or trailing zero
//   #            a digit, left out when it is a leading or trailing zero
//   .            the settings' decimal separator (left out when no decimals are written)
//   ,            anywhere in a section: group the integral digits by the thousands separator
//   E+ E- e+ e-  scientific notation; the zeros after it give the exponent's least digits
//   '...' "..."  literal text; any other character is copied
//   ;            separates the sections for positive, negative and zero values
// A negative value formatted by the first section gets a leading "-"; a value that rounds to
// zero takes the zero section when there is one and carries no sign. Rounding is half away
// from zero on the value's decimal digits (18 significant digits), so 0.125 with "0.00"
// gives "0,13" while 1.005 (stored as 1.00499...) gives "1,00".
QString FormatFloat(const QString &pattern, double value, const TFormatSettings &settings);
QString FormatFloat(const QString &pattern, double value);

// The shortest general text of the value with up to `precision` significant digits: fixed
// notation unless the value needs more integral digits than `precision` or is below 0.0001,
// then "1,5E20" / "1E-5" forms. Not-a-number and infinities give "NAN", "INF" and "-INF".
QString FloatToStrGeneral(double value, int precision, const TFormatSettings &settings);
// General text with 15 significant digits.
QString FloatToStr(double value, const TFormatSettings &settings);
QString FloatToStr(double value);
// A currency value: rounded to four decimals, general text without trailing zeros.
QString CurrToStr(double value, const TFormatSettings &settings);
QString CurrToStr(double value);

} // namespace tolvaren
