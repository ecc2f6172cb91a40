#pragma once

#include "bulk/bulkcontext.h"
#include "bulk/bulkextract.h"

#include <QSqlDatabase>
#include <functional>

namespace tolvaren {

// The loaders of a bulk insert run: each makes the target server read the table's file from
// the physical working folder (the program checks and removes files in the mapped one),
// reports into the table's lines and sets its log state to 3 on failure. SQL Server,
// PostgreSQL and MySQL return normally; the Firebird and Oracle loaders end every failure,
// after their report and the removal of their temporary table, with tolvaren::Abort, which
// stops the run.
void BulkLoadFirebird(QSqlDatabase target, TBulkTable &table, const TBulkSettings &settings,
                      const TFixedExtraction &extraction);
void BulkLoadSqlServer(QSqlDatabase target, TBulkTable &table, const TBulkSettings &settings);
void BulkLoadPostgreSQL(QSqlDatabase target, TBulkTable &table, const TBulkSettings &settings,
                        const QStringList &columns);
void BulkLoadMySQL(QSqlDatabase target, TBulkTable &table, const TBulkSettings &settings,
                   const QStringList &columns);
void BulkLoadOracle(QSqlDatabase target, TBulkTable &table, const TBulkSettings &settings,
                    const QStringList &columns);

// What running a table's emptying and load statements gave.
struct TBulkLoadOutcome
{
    bool ok = false;
    bool emptyFailed = false; // the emptying failed, which ends the run
    bool rolledBack = false;  // the caller chose not to commit
    QString error;
};
// Runs the emptying (when given) and `statement` in one transaction; with `commit`, asks it
// after the statement whether to commit (false: roll back). Logs nothing: safe on any thread
// that owns `target`.
TBulkLoadOutcome BulkLoadExecute(QSqlDatabase target, const QString &emptyStatement,
                                 const QString &statement,
                                 const std::function<bool()> &commit = {});
// The table's lines for the emptying of an outcome; false when it failed (the table's run
// ends).
bool BulkReportEmptying(TBulkTable &table, const TBulkLoadOutcome &outcome);
// The report of a failed PostgreSQL or MySQL load.
void BulkReportDelimitedFailure(TBulkTable &table, const TBulkSettings &settings,
                                const QString &error);

// Runs the table's emptying statement (when it has one) and `statement` in one transaction on
// the target and commits; on failure rolls back and reports the emptying failure (which ends
// the run) itself, or answers false with the load's error text.
bool BulkLoadInTransaction(QSqlDatabase target, TBulkTable &table, const TBulkSettings &settings,
                           const QString &statement, QString &error);

// The repair hint of a Firebird load that the server's external file access refused.
QStringList FirebirdExternalAccessHint(const QString &physicalFolder, const QString &contact);

} // namespace tolvaren
