#pragma once

#include "db/connectiondescription.h"
#include "ddl/createtable.h"
#include "metadata/tablemetadata.h"

#include <QList>
#include <QMetaType>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

namespace tolvaren {

// One table defined from a SELECT, as the window holds it.
struct SqlTableEntry
{
    QString name;
    QString sql;
    bool etl = true;      // register it as a project table and map its fields
    bool recreate = true; // drop it first when the target list holds it
};

struct SqlTableRequest
{
    QList<SqlTableEntry> entries;
    // The target table list as the mapping step shows it (without counts).
    QStringList targetTables;
    int projectId = 0;
    QString sourceEngine;
    QString sourceVersion;
    QString targetEngine;
    QString targetVersion;
    CreateTableSettings settings;
    MetadataSettings metadata;
    ConnectionDescription repository;
    std::optional<ConnectionDescription> source;
    std::optional<ConnectionDescription> target;
};

struct SqlTableResult
{
    QStringList created;    // target names of the tables created
    QStringList registered; // ... registered as project tables
    QStringList mapped;     // ... whose field map was built
    QStringList failed;     // definition names that failed
    QStringList skipped;    // definition names without SQL
    QStringList kept;       // target names the project already had: not registered again
    bool stopped = false;
};

// Creates the target tables of the chosen definitions from their SELECTs and registers them
// with the project (order 999, not verified, execution mode 1), then builds the field map of
// each registered table. The columns are the definition's stored field settings flagged "S",
// or else the SELECT's result columns through the shared type mapping; names go through the
// target dialect's identifier rules.
//
// Each table is its own unit: drop (when asked and listed), create, then its registration in
// a repository transaction committed at once, so that a later table's failure never undoes an
// earlier table's registration while its target table stays created. A table the project
// already has is never registered twice: its registration and field map stay as they are.
// A failing table is logged and the walk goes on with the next; the registered tables then
// get their field maps. The last lines name every definition's outcome: created, registered,
// already in the project, not created, and skipped for want of SQL.
class TSqlTableJob
{
public:
    using LineWriter = std::function<void(const QString &line)>;

    TSqlTableJob(SqlTableRequest request, LineWriter writeLine);

    SqlTableResult run();
    void stop() { m_stop = true; }

    // The name a definition's table gets on the target and in the project: the target's
    // default schema (SQL Server, PostgreSQL, Oracle with owner) with its dot, then the name.
    static QString targetName(const QString &targetEngine, const QString &name,
                              const TargetNameSettings &settings);

private:
    struct Run;
    void write(const QString &line) const;
    bool createOne(Run &run, const SqlTableEntry &entry) const;
    bool statement(Run &run, const QString &caption, const QString &sql) const;
    bool projectHasTable(QSqlDatabase repository, const QString &targetName) const;
    void mapFields(Run &run, const SqlTableEntry &entry, int tableId) const;

    SqlTableRequest m_request;
    LineWriter m_writeLine;
    std::atomic_bool m_stop{false};
};

// The request for the connected sides and the open project. Main thread only.
SqlTableRequest currentSqlTableRequest();

} // namespace tolvaren

Q_DECLARE_METATYPE(tolvaren::SqlTableResult)
