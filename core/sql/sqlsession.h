#pragma once

#include "dml/sqlliteral.h"
#include "sql/sqltokenizer.h"

#include <QSqlDatabase>
#include <QString>

namespace tolvaren {

// How the session behind `db` reads a backslash inside '...' texts, asked of the server:
// MySQL by NO_BACKSLASH_ESCAPES in its sql_mode, PostgreSQL by standard_conforming_strings.
// Other engines, and a server that does not answer, give the engine's default.
BackslashInText sessionBackslashes(QSqlDatabase db, const QString &engineName);

// The lexical rules of the engine as that session reads texts.
SqlLexicalRules sessionLexicalRules(const QString &engineName, BackslashInText backslashes);

} // namespace tolvaren
