#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tolvaren {

// One statement of a script as the splitter cut it: the text from its first to its last
// token, without the terminator that ended it and without the comments in front of it.
struct SqlStatement
{
    enum class Kind {
        Plain, // ends at the terminator
        Block  // a routine, trigger, EXECUTE BLOCK, DECLARE or BEGIN ... END body
    };

    QString text;
    Kind kind = Kind::Plain;
    int line = 1; // 1-based line of the statement's first character in the script
};

// Cuts a script into statements the way a script tool does, by the lexical rules of
// `engineName` (an engine name; any other text gets the generic rules):
// - ";" ends a statement, except inside quoted texts and identifiers, "--" and "/* */"
//   comments, "$$" bodies (PostgreSQL) and the BEGIN ... END body of a routine, trigger,
//   EXECUTE BLOCK or anonymous block;
// - "SET TERM <t> <current>" changes the terminator and is not itself a statement;
// - for "Oracle" a line holding only "/" ends a statement, and a PL/SQL block ends only
//   there (or at the end of the script), as SQL*Plus cuts it.
// Statements made only of comments are dropped. Splitting never changes a statement's
// text: a comment stays where it stands and ends at its own line end.
QList<SqlStatement> SplitSqlScript(const QString &script, const QString &engineName);

// The texts of SplitSqlScript.
QStringList SplitSqlStatements(const QString &script, const QString &engineName);

} // namespace tolvaren
