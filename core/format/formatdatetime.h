#pragma once

#include "format/datetime.h"
#include "format/formatsettings.h"

namespace tolvaren {

// Formats a date and time by the pattern letters of the run-time library:
//   c            short date, then a blank and the long time unless the time is midnight
//   d dd         day (dd with two digits)      ddd dddd  short / long day name
//   ddddd dddddd short / long date format       m mm      month; minutes right after h/hh
//   mmm mmmm     short / long month name        yy yyyy   year in two / four digits
//   h hh n nn s ss  hour, minute, second        z zzz     milliseconds
//   t tt         short / long time format       am/pm a/p (as written), ampm (settings)
//   /  :         the settings' date and time separators
//   '...' "..."  literal text; g and e (era) give nothing; any other character is copied.
// Letters are case-insensitive. An empty pattern means "c". A value that is no valid date
// raises Error.
QString FormatDateTime(const QString &pattern, TDateTime value, const TFormatSettings &settings);
QString FormatDateTime(const QString &pattern, TDateTime value);

// The date by the short date format; the time by the long time format; both by the "c" rule.
QString DateToStr(TDateTime value, const TFormatSettings &settings);
QString DateToStr(TDateTime value);
QString TimeToStr(TDateTime value, const TFormatSettings &settings);
QString TimeToStr(TDateTime value);
QString DateTimeToStr(TDateTime value, const TFormatSettings &settings);
QString DateTimeToStr(TDateTime value);

} // namespace tolvaren
