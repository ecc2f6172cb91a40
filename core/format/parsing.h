#pragma once

#include "format/datetime.h"
#include "format/formatsettings.h"

namespace tolvaren {

// Number texts: optional blanks around, an optional sign, digits with the settings' decimal
// separator (no thousands separators) and an optional exponent ("1,5E-3").
// StrToFloat raises Error "'<text>' is not a valid floating point value".
bool TryStrToFloat(const QString &text, double &value, const TFormatSettings &settings);
// Such a text in the C form ("-1.5e3") into `plain`, for exact readers; false when it is none.
bool FloatTextToC(const QString &text, const TFormatSettings &settings, QByteArray &plain);
double StrToFloat(const QString &text, const TFormatSettings &settings);
double StrToFloat(const QString &text);

// Integer texts: optional leading blanks, an optional sign, decimal digits or hexadecimal
// after "$", "0x" or "x". Hexadecimal takes the full unsigned width ("$FFFFFFFF" is -1).
// StrToInt raises Error "'<text>' is not a valid integer value", also when out of range.
bool TryStrToInt(const QString &text, int &value);
int StrToInt(const QString &text);
int StrToIntDef(const QString &text, int defaultValue);
bool TryStrToInt64(const QString &text, qint64 &value);
qint64 StrToInt64(const QString &text);

// Date texts: two or three numbers split by the date separator, in the order of the short
// date format (day, month, year for "dd/mm/yyyy"); without a year the current year counts;
// years of one or two digits fall in the TwoDigitYearCenturyWindow.
// Time texts: hour[:minute[:second[<decimal separator>milliseconds]]] with an optional AM/PM
// marker (the settings' or "AM"/"PM") before or after.
// Failures raise Error "'<text>' is not a valid date", "... valid time" or
// "... valid date and time".
bool TryStrToDate(const QString &text, TDateTime &value, const TFormatSettings &settings);
TDateTime StrToDate(const QString &text, const TFormatSettings &settings);
TDateTime StrToDate(const QString &text);
bool TryStrToTime(const QString &text, TDateTime &value, const TFormatSettings &settings);
TDateTime StrToTime(const QString &text, const TFormatSettings &settings);
TDateTime StrToTime(const QString &text);
// A date, a date followed by a time, or a time alone.
bool TryStrToDateTime(const QString &text, TDateTime &value, const TFormatSettings &settings);
TDateTime StrToDateTime(const QString &text, const TFormatSettings &settings);
TDateTime StrToDateTime(const QString &text);

// The four-digit year of a year written with one or two digits: the year in the hundred
// years that begin `window` years before `currentYear` (30 in 2025 with window 50 is 2030,
// 80 is 1980). A window of 0 keeps the current century.
int expandTwoDigitYear(int year, int currentYear, int window);

} // namespace tolvaren
