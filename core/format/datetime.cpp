/*
 * Converts between TDateTime doubles and Qt's date and time types. Reading goes through
 * decodeDateTime, so the toQ functions and DayOfWeek share its rounding and range check. Writing
 * counts days from s_epoch and joins day and time in ComposeDateTime; invalid input gives 0.
 */
#include "format/datetime.h"

#include <cmath>

namespace tolvaren {
namespace {

const QDate s_epoch(1899, 12, 30);

} // namespace

DateTimeParts decodeDateTime(TDateTime value)
{
    DateTimeParts parts;
    // The coarse bound keeps the product below within qint64; the years are checked at the end.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6)
        return parts;
    // The day is the integral part towards zero; the time is the absolute fraction.
    const double magnitude = std::fabs(value);
    // Rounding before the split carries 1.9999999999 into day 2 at 00:00.
    const qint64 total = qint64(std::llround(magnitude * double(MSecsPerDay)));
    qint64 days = total / MSecsPerDay;
    parts.msecOfDay = int(total % MSecsPerDay);
    if (value < 0)
        days = -days;
    parts.date = s_epoch.addDays(days);
    if (parts.date.year() < 1 || parts.date.year() > 9999)
        parts.date = QDate();
    return parts;
}

TDateTime toTDateTime(const QDate &date)
{
    if (!date.isValid())
        return 0;
    return double(s_epoch.daysTo(date));
}

TDateTime toTDateTime(const QTime &time)
{
    if (!time.isValid())
        return 0;
    return double(time.msecsSinceStartOfDay()) / double(MSecsPerDay);
}

TDateTime toTDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return 0;
    return ComposeDateTime(toTDateTime(dateTime.date()), toTDateTime(dateTime.time()));
}

QDateTime toQDateTime(TDateTime value, Qt::TimeSpec spec)
{
    const DateTimeParts parts = decodeDateTime(value);
    if (!parts.date.isValid())
        return {};
    return QDateTime(parts.date, parts.time(), spec);
}

QDate toQDate(TDateTime value)
{
    return decodeDateTime(value).date;
}

QTime toQTime(TDateTime value)
{
    const DateTimeParts parts = decodeDateTime(value);
    if (!parts.date.isValid())
        return {};
    return parts.time();
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time)
{
    // Day -1 with 0.25 gives -1.25; adding would give -0.75, another day.
    if (date < 0)
        return date - time;
    return date + time;
}

int DayOfWeek(TDateTime value)
{
    const QDate date = decodeDateTime(value).date;
    if (!date.isValid())
        return 0;
    // Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1.
    return date.dayOfWeek() % 7 + 1;
}

} // namespace tolvaren
