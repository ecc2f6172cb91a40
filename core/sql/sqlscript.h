#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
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
    bool splitStatements = false; // run statement by statement (never for block texts)
    bool showWait = false;        // ask "Confirma Transação?" before committing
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
};

// The separator line that frames errors in script logs (67 hyphens).
extern const QString ScriptLogSeparator;

// Runs a statement or a script on `db`, whose engine name is `engineName`, inside one
// transaction (unless told otherwise), and returns true when it ran and was committed.
// A statement failure is reported (log lines or an error dialog), everything is rolled
// back and false is returned; the failure does not reach the caller. A failure to begin the
// transaction is reported the same way and then raises tolvaren::Abort. Variable
// substitution errors raise tolvaren::Error before anything runs.
bool ExecSQLScript(const QString &sql, QSqlDatabase db, const QString &engineName,
                   const SqlScriptOptions &options = {});

// Runs a user's script statement by statement (or whole, for block texts) in one
// transaction and writes a dated log of what it did; the result is that of ExecSQLScript.
bool RunScriptWithLog(const QString &sql, QSqlDatabase db, const QString &engineName,
                      const SqlScriptOptions &options = {});

} // namespace tolvaren
