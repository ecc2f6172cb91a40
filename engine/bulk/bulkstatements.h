#pragma once

#include "bulk/bulkfiles.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace tolvaren {

// The statements of a bulk insert, built as text for each target engine. Every table and
// column name goes through the identifier module; every path, delimiter and format inside a
// string literal has its quotes (and for MySQL its backslashes) doubled.

// `base` with a trailing separator, then the engine's sub-folder, "Cnv" and the project id.
// The separator is the backslash when `base` is written with backslashes only (a server's
// Windows path), else "/".
QString BulkWorkingFolder(const QString &base, const QString &engineFolder, int projectId);
// "BULK_INSERT_FB", "BULK_INSERT_SQLSVR", "BULK_INSERT_POSTGRES", "BULK_INSERT_MYSQL",
// "BULK_INSERT_ORACLE"; empty for other engines.
QString BulkEngineFolder(const QString &engine);

// "DELETE FROM T [T WHERE condition]" + terminator.
QString BulkDeleteStatement(const QString &engine, const QString &table, const QString &condition,
                            const QString &terminator);

struct TSqlServerBulkInsert
{
    QString table;
    QString serverFile;
    QString errorFile;
    QString codePage;
    QString delimiter;
    int maxErrors = 0;
};
QString BulkInsertSqlServerStatement(const TSqlServerBulkInsert &s);

QString CopyPostgreSQLStatement(const QString &table, const QStringList &columns,
                                const QString &serverFile, const QString &delimiter);

QString LoadDataMySQLStatement(const QString &table, const QStringList &columns,
                               const QString &serverFile, const QString &delimiter);

QString OracleDirectoryStatement(const QString &physicalFolder);
struct TOracleExternalTable
{
    QString table;
    QStringList columnDefinitions; // the target's own column types, without NOT NULL
    QString characterSet;
    QString delimiter;
    QString dateMask;
    QString timestampMask;
    int rejectLimit = 0; // above 998: UNLIMITED
};
QString OracleExternalTableStatement(const TOracleExternalTable &t);
// "INSERT INTO T(cols) SELECT cols FROM TT", for the Oracle loader.
QString OracleInsertSelect(const QString &table, const QStringList &columns);

// The name of a table's temporary external table ("T" + T) as SQL text.
QString BulkTemporaryTable(const QString &engine, const QString &table);

// One column of a fixed-width record.
struct TFixedColumn
{
    QString sourceField; // as the source names it
    int sourceIndex = -1;
    int width = 0;
    bool nulls = true; // false when no record of the file holds a null in this column
};
// The external table over a fixed-width file: its columns, then the null flag columns.
QString FirebirdExternalTableStatement(const QString &table, const QString &dataFile,
                                       const TBulkNameMap &names,
                                       const QVector<TFixedColumn> &columns);
// "INSERT INTO T(target fields) SELECT ... FROM TT": each target field fed by its source
// column of the file (by the name map), a null where the record's flag says so (a column
// without nulls skips the test, which costs the server as much as a conversion). The blanks
// that pad a value to its width are trimmed, except for the target columns in `padded`
// (names as the catalogue stores them): numbers, dates and times, which the server reads
// with their padding as the same value.
QString FirebirdInsertSelect(const QString &table, const QStringList &targetFields,
                             const QStringList &sourceFields, const TBulkNameMap &names,
                             const QVector<TFixedColumn> &columns,
                             const QSet<QString> &padded = {});

} // namespace tolvaren
