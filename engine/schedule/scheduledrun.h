#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tolvaren {

class TAgendamento;

// Rebuilds the process's schedule timer list (ScheduleTimers()) from the repository: one
// enabled timer per schedule row of the four kinds. A row that cannot run (an interval of
// 0, an unknown kind) is left out with a line in the program's log. Main thread only;
// `repository` defaults to the data module's repository connection. Raises tolvaren::Error
// when the schedules cannot be read.
void LoadSchedules(QSqlDatabase repository = {});

// Loads the timers of these schedule rows again (those loaded before are freed; their runs
// keep working), leaving every other timer and run alone. Raises tolvaren::Error.
void LoadScheduleTimers(const QList<int> &scheduleIds, QSqlDatabase repository = {});
// Disables and frees the timers of the schedule row; with `stopRun` their run, if one works,
// is asked to stop at its next record.
void DropScheduleTimer(int scheduleId, bool stopRun = true);

// The union of the four selects that LoadSchedules reads; with `oneSchedule` each select
// also takes the schedule id as a parameter after its description.
QString scheduleListSql(bool oneSchedule = false);

// Disable, free and remove every timer of the process.
void FreeScheduleTimers();
// Disable every timer and ask the run of each to stop.
void StopScheduleTimers();
// The same for the timer at `index` of the list (out of range: nothing).
void StopScheduleTimer(int index);
// The timer at `index` of the list, or nullptr.
TAgendamento *scheduleTimerAt(int index);
int scheduleTimerCount();

// Starts the schedule's run now: connects the project's stored sides, marks the row "E"
// and starts a run thread over the project's finished tables (an export run for CSV,
// Excel and CouchDB targets, else a conversion). A failed start is written into the row
// and ends with tolvaren::Abort; the timer, when given, is disabled first and enabled
// again when the run ends or the start fails. Main thread only.
void RunScheduledConversion(int scheduleId, int projectId, TAgendamento *timer);

// Records the end of a scheduled run: the row becomes "S" with the end stamp and the
// joined lines as its log (an empty log too). Runs through ExecSQLScript on `repository`;
// returns false when the row could not be written (the reason is in `errors`, or reported
// through the message sink when none is given).
bool FinishScheduleLog(const QStringList &lines, int scheduleId, QSqlDatabase repository,
                       QStringList *errors = nullptr);

// Scheduled runs still working in this process.
int runningScheduledRuns();
// Asks every scheduled run of this process to stop at its next record (those of freed
// timers and those started at once too).
void stopScheduledRuns();
// Waits until every scheduled run of this process has ended (after asking them to stop,
// for instance), then frees them. Main thread only.
void waitForScheduledRuns();

// Where the schedules' own lines go: the day log in the daemon, the program's warnings
// otherwise.
void writeScheduleLog(const QString &line);

} // namespace tolvaren
