#pragma once

#include "bulk/bulkcontext.h"
#include "bulk/bulkextract.h"

#include <QSqlDatabase>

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

// Runs the table's emptying statement (when it has one) and `statement` in one transaction on
// the target and commits; on failure rolls back and reports the emptying failure (which ends
// the run) itself, or answers false with the load's error text.
bool BulkLoadInTransaction(QSqlDatabase target, TBulkTable &table, const TBulkSettings &settings,
                           const QString &statement, QString &error);

// The repair hint of a Firebird load that the server's external file access refused.
QStringList FirebirdExternalAccessHint(const QString &physicalFolder, const QString &contact);

} // namespace tolvaren
