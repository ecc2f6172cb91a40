#pragma once

#include "db/connectiondescription.h"
#include "ddl/createtable.h"
#include "metadata/tablemetadata.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

namespace tolvaren {

// The DDL commands of the mapping step. The first five act on source tables and build what
// the target needs; the others act on target tables.
enum class TargetDdlCommand {
    CreateTables,
    ForeignKeys,
    Indexes,
    AutoIncrements,
    Comments,
    DropIndexes,
    DropTables,
    DropForeignKeys,
    DeleteData,
    TruncateData,
    EnableTriggers,
    DisableTriggers,
    EnableChecks,
    DisableChecks,
};

struct TargetDdlRequest
{
    TargetDdlCommand command = TargetDdlCommand::CreateTables;
    // Write the statements only (the copy form); nothing reaches the target.
    bool copyOnly = false;
    // Table creation: skip source tables without rows.
    bool onlyWithData = false;
    // The tables the command acts on, as the lists name them (without counts).
    QStringList tables;
    // The target list, for the recreate flag of table creation.
    QStringList targetTables;
    // Triggers of one table: say so when it has none.
    bool reportNoTriggers = false;
    int projectId = 0;
    QString sourceEngine;
    QString sourceVersion;
    QString targetEngine;
    QString targetVersion;
    QString odbcSourceSchema;
    QString caseMode; // CONVERT_TABLE_LOWER_UPPER
    CreateTableSettings settings;
    MetadataSettings metadata;
    ConnectionDescription repository;
    std::optional<ConnectionDescription> source;
    std::optional<ConnectionDescription> target;
    // Table creation hands freed memory back through this after every 500 tables or so.
    std::function<void()> trimWorkingSet;
};

struct TargetDdlResult
{
    int statements = 0; // run, or written in the copy form
    int failed = 0;
    QStringList failures; // captions of the statements that failed
    QStringList script;   // every statement built, in order
    bool stopped = false;
};

// The request for the connected sides and the open project, with the settings the
// builders read; the caller adds the command, the tables and the choices. Main thread only.
TargetDdlRequest currentTargetDdlRequest();

// Runs one DDL command on the calling thread (a worker) with connections of its own, opened
// from the request's descriptions and closed before run() returns. Every statement runs in
// a transaction of its own; a failing one is written with its error and caption and the run
// goes on. A table that cannot be built (names the target cannot hold, no columns) is
// written and skipped. Builder messages ("MSG: ...") are written after "-- " and nothing
// runs for that table. Targets reached through ODBC run the statements over their data
// source; a target with no connection that can run SQL refuses the command with a message,
// never a silent success. The copy form writes the statements and opens no target. The last
// lines are always an empty line and "PROCESSO FINALIZADO...".
class TTargetDdlJob
{
public:
    using LineWriter = std::function<void(const QString &line)>;

    TTargetDdlJob(TargetDdlRequest request, LineWriter writeLine);

    TargetDdlResult run();
    void stop() { m_stop = true; }

private:
    struct Run;
    void write(const QString &line) const;
    bool available(Run &run) const;
    void openConnections(Run &run) const;
    void createTable(Run &run, const QString &table) const;
    // The target name (as the catalogue holds it) that table creation drops before it makes
    // `table` again; empty when it is not dropped.
    QString droppedName(QSqlDatabase repository, const QString &table) const;
    // Keys of the target that touch a table about to be dropped go first, and come back
    // after the last table is made.
    void dropReferences(Run &run) const;
    void restoreReferences(Run &run) const;
    void buildScripts(Run &run, const QString &table) const;
    void actOnTarget(Run &run, const QString &table) const;
    // Runs or writes one statement under its caption.
    void statement(Run &run, const QString &caption, const QString &sql) const;
    void message(const QString &builderMessage) const;

    TargetDdlRequest m_request;
    LineWriter m_writeLine;
    std::atomic_bool m_stop{false};
};

} // namespace tolvaren

Q_DECLARE_METATYPE(tolvaren::TargetDdlResult)
