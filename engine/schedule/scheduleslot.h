#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace tolvaren {

// Schedule kinds of ZARN_TIPO_AGENDAMENTO.
enum TScheduleKind { skDateTime = 1, skInterval = 2, skDailyFrom = 3, skWeekly = 4 };

// Hours × 3600000 + minutes × 60000 + seconds × 1000 (the milliseconds of the time dropped).
int TimeToMilliseconds(const QTime &time);

// "DOM", "SEG", "TER", "QUA", "QUI", "SEX" or "SAB" for Sunday to Saturday.
QString WeekdayAbbreviation(const QDate &date);

// What decides when a schedule of kinds 1, 3 and 4 is due.
struct TScheduleRule
{
    int tipo = skDateTime;
    QDate data;        // kinds 1 and 3
    QTime hora;        // the moment of the day
    QString diaSemana; // kind 4: seven entries joined by ";", "NO" for a day not chosen
};

// The latest moment at or before `now` at which the schedule is due, as a wall-clock
// value (date and time of day as the local clock shows them, never converted through a
// time zone); nullopt when the schedule has no such moment on the day it would fall
// (kind 2 never has one: it is due at every tick). The day is today when the time of day
// has reached `hora`, else yesterday, so that a tick delayed past midnight still finds
// the slot it missed.
std::optional<QDateTime> latestScheduleSlot(const TScheduleRule &rule, const QDateTime &now);

// The local clock as a wall-clock value (seconds only), and a replacement for tests.
QDateTime scheduleClockNow();
void setScheduleClock(QDateTime (*clock)());

} // namespace tolvaren
