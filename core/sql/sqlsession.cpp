/*
 * Asks the live session how it reads backslashes in quoted texts, then lays that answer over the
 * engine's fixed lexical rules.
 */
#include "sql/sqlsession.h"

#include <QSqlQuery>

namespace tolvaren {

BackslashInText sessionBackslashes(QSqlDatabase db, const QString &engineName)
{
    const bool mysql = engineName == QLatin1String("MySQL");
    if ((!mysql && engineName != QLatin1String("PostgreSQL")) || !db.isOpen())
        return BackslashInText::EngineDefault;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(mysql ? QStringLiteral("SELECT @@SESSION.sql_mode")
                          : QStringLiteral("SHOW standard_conforming_strings")) ||
        !query.next())
        return BackslashInText::EngineDefault;
    const QString value = query.value(0).toString().toUpper();
    if (mysql) {
        // The mode is a comma-separated list: "STRICT_TRANS_TABLES,NO_BACKSLASH_ESCAPES" gives
        // Literal, an empty one Escape.
        return value.split(u',').contains(QLatin1String("NO_BACKSLASH_ESCAPES"))
                   ? BackslashInText::Literal
                   : BackslashInText::Escape;
    }
    // The server answers in lower case, so "off" matches only after the upper-casing above; any
    // other value counts as Literal.
    return value == QLatin1String("OFF") ? BackslashInText::Escape : BackslashInText::Literal;
}

SqlLexicalRules sessionLexicalRules(const QString &engineName, BackslashInText backslashes)
{
    SqlLexicalRules rules = sqlLexicalRules(engineName);
    // EngineDefault must not reach the comparison below, which would turn escapes off.
    if (backslashes != BackslashInText::EngineDefault)
        rules.backslashEscapes = backslashes == BackslashInText::Escape;
    return rules;
}

} // namespace tolvaren
