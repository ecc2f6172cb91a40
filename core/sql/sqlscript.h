#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace tolvaren {

// How ExecSQLScript and RunScriptWithLog run a text.
struct SqlScriptOptions
{
    // Typed parameters of a text run whole, matched by position with its placeholders.
    // Types: "ftString", "ftMemo", "ftInteger"; any other leaves the value as it is.
    // Without values the text is never parsed for placeholders, so ":name" stays text.
    QStringList paramTypes;
    QVariantList paramValues;
    bool splitStatements = false; // run statement by statement even a text of one
    bool showWait = false;        // ask "Confirma Transação?" before committing
    // With showWait, asks the question in place of the message service (a worker asks its
    // window this way) and answers whether to commit; the answer's information is then the
    // asker's to show.
    std::function<bool()> confirmCommit;
    QStringList *log = nullptr;   // progress and error lines; without it errors are dialogs
    QString objectName;           // the object the text acts on, named in the log
    bool substituteVariables = false;
    bool useTransaction = true; // ExecSQLScript only: RunScriptWithLog always uses one
    QString sourcePath;         // value of @FULLPATHFILESOURCE during substitution
    // For connections that must never hold a transaction (spreadsheet and some ODBC
    // sources): nothing is begun, committed or rolled back on them.
    bool noTransactions = false;
    // Where the variables live; the data module's repository connection when not valid.
    QSqlDatabase repository;
    // The project whose variables apply; the current project when not given.
    std::optional<int> projectId;
    // Called before each statement of a text run statement by statement, and once after the
    // last: a worker passes the new log lines on there, and stops the run by raising
    // tolvaren::Error (reported and rolled back like any failure).
    std::function<void()> beforeStatement;
    // On a failure: receives the failure's message and the statement that failed (the whole
    // text when it ran whole).
    QString *failureMessage = nullptr;
    QString *failedStatement = nullptr;
    // On a failure: receives the note that part of the work had been committed already and
    // stays (empty when nothing was).
    QString *committedNote = nullptr;
};

// The separator line that frames errors in script logs (67 hyphens).
extern const QString ScriptLogSeparator;

// Runs a statement or a script on `db`, whose engine name is `engineName`, inside one
// transaction (unless told otherwise), and returns true when it ran and was committed.
// A text of several statements always runs statement by statement, cut the way the
// engine's own client cuts it (SplitSqlScript); one ordinary statement without
// splitStatements, or a text with parameters, runs whole. The script's own BEGIN, COMMIT
// and ROLLBACK act on the run's transaction, COPY ... FROM stdin data goes through the
// copy path, and client command lines are skipped or refused (classifyScriptStatement).
// A statement failure is reported (log lines or an error dialog), the open transaction is
// rolled back and false is returned; the report says what had been committed before (a
// script COMMIT, MySQL DDL, Firebird DDL before its use). The failure does not reach the
// caller. A failure to begin the transaction is reported the same way and then raises
// tolvaren::Abort. Variable substitution errors raise tolvaren::Error before anything runs.
bool ExecSQLScript(const QString &sql, QSqlDatabase db, const QString &engineName,
                   const SqlScriptOptions &options = {});

// Runs a user's script as ExecSQLScript does, always in a transaction, and writes a dated
// log of what it did with a line per statement run.
bool RunScriptWithLog(const QString &sql, QSqlDatabase db, const QString &engineName,
                      const SqlScriptOptions &options = {});

} // namespace tolvaren
