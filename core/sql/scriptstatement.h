#pragma once

#include "sql/sqlsplitter.h"

#include <QString>

namespace tolvaren {

// What the script runner does with one statement of a script, and how the statement meets
// the run's transaction on its engine. Every engine rule of this kind lives here.
struct ScriptStatementInfo
{
    enum class Action {
        Execute,          // send it to the server
        CopyIn,           // COPY ... FROM stdin: the statement and its data through the copy path
        BeginTransaction, // BEGIN [TRANSACTION | WORK], START TRANSACTION
        Commit,           // COMMIT [WORK | TRANSACTION] [RETAIN], END (PostgreSQL, SQLite)
        Rollback,         // ROLLBACK [WORK | TRANSACTION] [RETAIN], ABORT; never ROLLBACK TO
        Skip,             // a setting of the engine's client that changes nothing here
        Refuse,           // a command of the engine's client whose meaning cannot be kept here
    };
    enum class Commit {
        None,
        // Firebird: new metadata is seen by other statements only after a commit, so a
        // statement that is no DDL must not run in the transaction of a DDL before it.
        DdlBeforeUse,
        // MySQL: the server commits before and after the statement by itself.
        Implicit,
        // MySQL LOCK TABLES: commits, and what follows is committed statement by statement
        // until UNLOCK TABLES.
        LockTables,
        UnlockTables,
    };

    Action action = Action::Execute;
    Commit commit = Commit::None;
    QString message; // Refuse: what the user reads
};

ScriptStatementInfo classifyScriptStatement(const SqlStatement &statement,
                                            const QString &engineName);

} // namespace tolvaren
