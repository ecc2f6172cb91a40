/*
 * Works out when a schedule was last due, from its rule and a clock value that is passed in. Times
 * are cut to whole seconds and compared as plain wall-clock values, and the clock itself can be
 * replaced at run time.
 */
#include "schedule/scheduleslot.h"

#include <QStringList>
#include <QTimeZone>
#include <atomic>

namespace tolvaren {
namespace {

// Wall-clock values are kept as UTC date-times built from the local fields, so that a
// comparison never passes through the machine's time zone (a daylight-saving gap would
// otherwise make a slot vanish or repeat).
QDateTime wallClock(const QDate &date, const QTime &time)
{
    return QDateTime(date, QTime(time.hour(), time.minute(), time.second()), Qt::UTC);
}

QDateTime localClock()
{
    // Date and time come from one reading, so they cannot fall on different sides of midnight.
    const QDateTime local = QDateTime::currentDateTime();
    return wallClock(local.date(), local.time());
}

std::atomic<QDateTime (*)()> s_clock{&localClock};

bool dayAllowed(const TScheduleRule &rule, const QDate &day)
{
    switch (rule.tipo) {
    case skDateTime:
        return day == rule.data;
    case skDailyFrom:
        // An invalid date sorts before every valid one, so without the first test a rule with no
        // start date would allow every day.
        return rule.data.isValid() && day >= rule.data;
    case skWeekly:
        return rule.diaSemana.split(QLatin1Char(';')).contains(WeekdayAbbreviation(day));
    default:
        return false;
    }
}

} // namespace

int TimeToMilliseconds(const QTime &time)
{
    if (!time.isValid())
        return 0;
    return time.hour() * 3600000 + time.minute() * 60000 + time.second() * 1000;
}

QString WeekdayAbbreviation(const QDate &date)
{
    static const char *const names[] = {"SEG", "TER", "QUA", "QUI", "SEX", "SAB", "DOM"};
    const int day = date.dayOfWeek(); // 1 = Monday .. 7 = Sunday
    if (day < 1 || day > 7)
        return {};
    return QString::fromLatin1(names[day - 1]);
}

std::optional<QDateTime> latestScheduleSlot(const TScheduleRule &rule, const QDateTime &now)
{
    if (rule.tipo == skInterval || !rule.hora.isValid())
        return std::nullopt;
    const QTime at(rule.hora.hour(), rule.hora.minute(), rule.hora.second());
    const QTime nowTime(now.time().hour(), now.time().minute(), now.time().second());
    // For a slot at 23:59:59 and a tick at 00:00:01 on Tuesday the day is Monday, and the rule is
    // tested against Monday. Before `hora` today's slot is still ahead, so yesterday's is
    // examined.
    const QDate day = nowTime >= at ? now.date() : now.date().addDays(-1);
    if (!dayAllowed(rule, day))
        return std::nullopt;
    return wallClock(day, at);
}

QDateTime scheduleClockNow()
{
    return s_clock.load()();
}

void setScheduleClock(QDateTime (*clock)())
{
    // A null pointer brings the local clock back.
    s_clock.store(clock ? clock : &localClock);
}

} // namespace tolvaren
