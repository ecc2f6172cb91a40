#pragma once

#include <QDateTime>

namespace tolvaren {

// A date and time as one double: whole days since 30/12/1899, the fraction the time of day.
// Before that day the value is negative and the fraction still counts forward from
// midnight: -1.25 is 29/12/1899 06:00 (the integral part is the day, the absolute value of
// the fraction the time).
using TDateTime = double;

constexpr qint64 MSecsPerDay = 86400000;

// Calendar parts of a TDateTime, read to the nearest millisecond.
struct DateTimeParts
{
    QDate date;
    int msecOfDay = 0;
    QTime time() const { return QTime::fromMSecsSinceStartOfDay(msecOfDay); }
};

// Splits a value into its day and time of day; the date is invalid for values that are not
// finite or fall outside the years 1..9999.
DateTimeParts decodeDateTime(TDateTime value);

TDateTime toTDateTime(const QDate &date);
TDateTime toTDateTime(const QTime &time);
// The date and time as shown (no time zone conversion: the zone of the value is ignored).
TDateTime toTDateTime(const QDateTime &dateTime);
// Day and time of day of the value, in the zone `spec` (local time unless told otherwise).
QDateTime toQDateTime(TDateTime value, Qt::TimeSpec spec = Qt::LocalTime);
QDate toQDate(TDateTime value);
QTime toQTime(TDateTime value);

// Combines a day and a time of day the way date and time values are added (a negative day
// takes its time away from the day number).
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

// 1 for Sunday .. 7 for Saturday; 0 when the value is no valid date.
int DayOfWeek(TDateTime value);

} // namespace tolvaren
