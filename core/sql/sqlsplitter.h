#pragma once

#include "sql/sqltokenizer.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tolvaren {

// One statement of a script as the splitter cut it: the text from its first to its last
// token, without the terminator that ended it and without the comments in front of it.
struct SqlStatement
{
    enum class Kind {
        Plain,         // ends at the terminator
        Block,         // a routine, trigger, EXECUTE BLOCK, DECLARE or BEGIN ... END body
        Batch,         // T-SQL: everything between two GO lines, sent as one text
        CopyIn,        // PostgreSQL COPY ... FROM stdin; `data` holds the rows that followed
        ClientCommand, // a line for the engine's own client (psql "\..."), never SQL
    };

    QString text;
    Kind kind = Kind::Plain;
    int line = 1; // 1-based line of the statement's first character in the script
    // CopyIn: the data lines as written, each ended by its line break, without the "\." line.
    QString data;
};

// Cuts a script into statements the way the engine's own client does, by the lexical rules
// of `engineName` (an engine name; any other text gets the generic rules):
// - ";" ends a statement, except inside quoted texts and identifiers, comments, parentheses,
//   "$$" bodies (PostgreSQL) and the BEGIN ... END body of a routine, trigger, EXECUTE BLOCK
//   or anonymous block;
// - "SET TERM <t> <current>" (any engine) and "DELIMITER <t>" at the start of a line
//   (MySQL) change the terminator and are not statements themselves;
// - PostgreSQL: a "\" outside quotes starts a psql command that runs to the end of its line
//   (a ClientCommand), and the data lines after COPY ... FROM stdin, up to the "\." line,
//   belong to the COPY;
// - SQL Server and SyBase: when the script holds GO lines ("GO" alone on its line, or with a
//   repeat count), the batches between them are the statements, each given as often as its
//   GO asks, and ";" cuts nothing;
// - Oracle: a line holding only "/" ends a statement, and a PL/SQL block ends only there (or
//   at the end of the script), as SQL*Plus cuts it.
// Statements made only of comments are dropped. Splitting never changes a statement's
// text: a comment stays where it stands and ends at its own line end. A DELIMITER line
// without a delimiter raises tolvaren::Error.
QList<SqlStatement> SplitSqlScript(const QString &script, const QString &engineName);
// The same with the rules of a session (a MySQL session without backslash escapes).
QList<SqlStatement> SplitSqlScript(const QString &script, const QString &engineName,
                                   const SqlLexicalRules &rules);

// The texts of SplitSqlScript.
QStringList SplitSqlStatements(const QString &script, const QString &engineName);

} // namespace tolvaren
