#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tolvaren {

// The run logs of a project in the repository: ZARN_LOG keeps one row per table of the
// latest run, ZARN_LOG_REC one row per run sequence and table. Every statement runs on the
// run's own repository connection in a transaction of its own, so that what is written
// stays written whatever happens to the run later. A failure is not raised: its lines are
// appended to `errors` (when given) and the routine answers false.

// Deletes the project's ZARN_LOG rows of the given tables, those of the run that starts:
// another run of the project at the same time keeps the rows of its own tables.
bool DeleteConversionLog(int projectId, const QList<int> &tableIds, QSqlDatabase repository,
                         QStringList *errors = nullptr);

// Kind 1: a table starts (its ZARN_LOG row is inserted); kind 2: it ends (the row gets its
// counts, end time and log text, unless the log text is blank). Then the ZARN_LOG_REC row
// of the run sequence `threadId` follows, with the error flag "S" when `failedRows` > 0.
bool WriteConversionLog(int kind, int projectId, int tableId, qint64 threadId,
                        QSqlDatabase repository, const QStringList &logLines, int failedRows,
                        int ignoredRows, int convertedRows, int rowsToConvert, int scheduleId,
                        QStringList *errors = nullptr);

// The ZARN_LOG_REC row of one table and run sequence: kind 1 inserts it as running, kind 2
// completes it (when the log text is not blank).
bool WriteRunLog(int kind, int projectId, int tableId, QSqlDatabase repository,
                 const QStringList &logLines, const QString &errorFlag, qint64 sequence,
                 int scheduleId, QStringList *errors = nullptr);

// Keeps the run-log rows of the project's NUMERO_MAX_LOGS most recent sequences.
bool PurgeRunLogs(int projectId, QSqlDatabase repository, QStringList *errors = nullptr);

} // namespace tolvaren
