#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <optional>

namespace tolvaren {

// What the schedule window asks to store for one project: the kind's dates and time, the
// run's limits and the weekdays of kind 4 (Sunday first).
struct TScheduleRequest
{
    int projectId = 0;
    int kind = 1;
    QDate startDate; // kind 1: first day; kind 3: the "from" day; kinds 2 and 4: today
    QDate endDate;   // kind 1: last day; the other kinds: the start date
    QTime time;      // kinds 1, 3 and 4: the moment of the day (seconds are dropped)
    int hours = 0;   // kind 2: the interval
    int minutes = 0;
    int seconds = 0;
    int maxErrors = 0;
    int commitEvery = 0;
    int priority = 3; // tpIdle (0) .. tpTimeCritical (6)
    std::array<bool, 7> weekdays{};
};

// Which field of the kind panel a refusal is about (it gets the focus).
enum class TScheduleField { None, Dates, Time, Interval, Weekdays, MaxErrors, CommitEvery };

struct TScheduleRefusal
{
    QString message;
    TScheduleField field = TScheduleField::None;
};

// What a save did: the rows inserted, the "Data: dd/mm/yyyy Hora: hh:mm:ss" lines of the
// days the project already had, a refusal of the request (nothing inserted), or the text of
// a repository failure (the days before it stay inserted).
struct TScheduleSaveResult
{
    QList<int> insertedIds;
    QStringList skipped;
    std::optional<TScheduleRefusal> refusal;
    QString failure;
};

// The stored time of a kind-2 interval; nullopt for 0:00:00 or a part out of a clock's
// range (the column is a time of day).
std::optional<QTime> scheduleIntervalTime(int hours, int minutes, int seconds);

// The stored time of the request (kind 2: its interval); invalid when there is none.
QTime scheduleStoredTime(const TScheduleRequest &request);

// The checks of the request that need no repository, in the order the window shows them.
std::optional<TScheduleRefusal> checkScheduleRequest(const TScheduleRequest &request);

// Checks the request, refuses a moment closer than five minutes to a schedule of any
// project on the start date (interval schedules have no moment and are not compared), and
// inserts one pending row per day (kind 1: each day of the range; the others: one). A day
// that the project already holds at that time is listed in `skipped`. Each day is committed
// on its own.
TScheduleSaveResult SaveSchedule(QSqlDatabase repository, const TScheduleRequest &request);

// How many schedules of the kind the project has (a project holds one of kind 2 and one of
// kind 3). Raises tolvaren::Error.
int countProjectSchedules(QSqlDatabase repository, int projectId, int kind);

// Deletes the schedule row (its run log rows go with it). Raises tolvaren::Error.
void RemoveSchedule(QSqlDatabase repository, int scheduleId);

// The warning that lists the skipped days.
QString scheduleSkipMessage(const QStringList &skipped);

} // namespace tolvaren
