/*
 * Reads the comments of a source table and its columns from the engine's catalogue and turns them
 * into COMMENT ON statements for another engine. A query builder pairs a per-engine SELECT with
 * its bound values, a reader runs it and keeps the rows that hold text, and a script builder
 * writes one statement per row for the targets it covers. The SELECTs share one column order
 * (kind, name, comment), which the reader takes by position, so a SELECT for a further engine must
 * keep it.
 */
#include "ddl/comments.h"

#include "common/error.h"
#include "dialect/identifiers.h"
#include "dml/sqlliteral.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {
namespace {

// Both placeholders take the table name, since each half of the union filters by itself.
// Descriptions are blobs in this catalogue, and the cast hands them over as plain text.
const QLatin1String
    kFirebirdComments("SELECT 'T' AS TIPO, RB.RDB$RELATION_NAME AS TABLE_COLUMN, "
                      "CAST(RB.RDB$DESCRIPTION AS VARCHAR(8000)) AS COMMENT "
                      "FROM RDB$RELATIONS RB "
                      "WHERE RB.RDB$SYSTEM_FLAG = 0 AND RB.RDB$RELATION_NAME = ? "
                      " AND RB.RDB$DESCRIPTION IS NOT NULL "
                      "UNION ALL "
                      "SELECT 'C' AS TIPO, RF.RDB$FIELD_NAME AS TABLE_COLUMN, "
                      "CAST(RF.RDB$DESCRIPTION AS VARCHAR(8000)) AS COMMENT "
                      "FROM RDB$RELATION_FIELDS RF "
                      "WHERE RF.RDB$RELATION_NAME = ? AND RF.RDB$DESCRIPTION IS NOT NULL");
// DATABASE() keeps out a table of the same name in another schema. MySQL stores a missing comment
// as an empty string, so such rows pass the NULL tests and are dropped later by the reader.
const QLatin1String kMySqlComments(
    "SELECT 'T' AS TIPO, TABLE_NAME AS TABLE_COLUMN, TABLE_COMMENT AS COMMENT "
    "FROM INFORMATION_SCHEMA.TABLES "
    "WHERE TABLE_NAME = ? AND TABLE_COMMENT IS NOT NULL AND TABLE_SCHEMA = DATABASE() "
    "UNION ALL "
    "SELECT 'C' AS TIPO, COLS.COLUMN_NAME AS TABLE_COLUMN, COLS.COLUMN_COMMENT AS COMMENT "
    "FROM INFORMATION_SCHEMA.COLUMNS AS COLS "
    "WHERE COLS.TABLE_NAME = ? AND COLS.COLUMN_COMMENT IS NOT NULL "
    " AND COLS.TABLE_SCHEMA = DATABASE()");
// The whole description in its own characters: a VARCHAR cast would cut it at 30 and lose
// every letter outside the server's code page.
const QLatin1String kSqlServerComments(
    "SELECT 'C' AS TIPO, OBJNAME AS TABLE_COLUMN, CAST(VALUE AS NVARCHAR(4000)) AS COMMENT "
    "FROM FN_LISTEXTENDEDPROPERTY ('MS_DESCRIPTION', 'schema', ?, 'table', ?, 'column', null)");
// COMMENT is a reserved word in Oracle, hence the quoted alias. The USER_ views list the connected
// user's own objects, so no schema is bound. Columns named in USING must stay unqualified.
const QLatin1String
    kOracleComments("SELECT 'T' AS TIPO, T.TABLE_NAME AS TABLE_COLUMN, T.COMMENTS AS \"COMMENT\" "
                    "FROM USER_TAB_COMMENTS T WHERE T.TABLE_NAME = ? AND T.COMMENTS IS NOT NULL "
                    "UNION ALL "
                    "SELECT 'C' AS TIPO, COLUMN_NAME AS TABLE_COLUMN, COMMENTS AS \"COMMENT\" "
                    "FROM USER_COL_COMMENTS JOIN USER_TAB_COLS USING (TABLE_NAME, COLUMN_NAME) "
                    "WHERE COMMENTS IS NOT NULL AND TABLE_NAME = ?");
// pg_description files a table's own comment under objsubid 0 and a column's under its attnum,
// which is how the two halves tell them apart. Object ids are unique just within one catalogue, so
// classoid has to match too. Schema and table are needed in both halves, which makes four
// placeholders.
const QLatin1String kPostgresComments(
    "SELECT 'T' AS TIPO, C.RELNAME AS TABLE_COLUMN, D.DESCRIPTION AS COMMENT "
    "FROM PG_CLASS C JOIN PG_NAMESPACE N ON N.OID = C.RELNAMESPACE "
    "JOIN PG_DESCRIPTION D ON D.OBJOID = C.OID AND D.CLASSOID = 'pg_class'::regclass "
    "AND D.OBJSUBID = 0 "
    "WHERE N.NSPNAME = ? AND C.RELNAME = ? AND C.RELKIND IN ('r', 'p') "
    "UNION ALL "
    "SELECT 'C' AS TIPO, A.ATTNAME AS TABLE_COLUMN, D.DESCRIPTION AS COMMENT "
    "FROM PG_CLASS C JOIN PG_NAMESPACE N ON N.OID = C.RELNAMESPACE "
    "JOIN PG_ATTRIBUTE A ON A.ATTRELID = C.OID AND A.ATTNUM > 0 AND NOT A.ATTISDROPPED "
    "JOIN PG_DESCRIPTION D ON D.OBJOID = C.OID AND D.CLASSOID = 'pg_class'::regclass "
    "AND D.OBJSUBID = A.ATTNUM "
    "WHERE N.NSPNAME = ? AND C.RELNAME = ?");

} // namespace

// Values are listed in the order of the question marks in the chosen SELECT; a change to one of
// those constants needs its list changed with it.
IndexCatalogQuery BuildCommentQuery(const QString &engine, const QString &table,
                                    const TargetNameSettings &names)
{
    const QString e = engine.trimmed();
    const CatalogName split = catalogTableName(e, table);
    if (e == QLatin1String("Firebird") || e == QLatin1String("Interbase"))
        return {kFirebirdComments, {split.table, split.table}};
    if (e == QLatin1String("MySQL"))
        return {kMySqlComments, {split.table, split.table}};
    // This function call lists column properties, so the engine gives no "T" row. The schema is
    // bound first, then the table.
    if (e == QLatin1String("SQLServer"))
        return {kSqlServerComments, {catalogSchema(e, table, names), split.table}};
    if (e == QLatin1String("Oracle"))
        return {kOracleComments, {split.table, split.table}};
    if (e == QLatin1String("PostgreSQL")) {
        const QString schema = catalogSchema(e, table, names);
        return {kPostgresComments, {schema, split.table, schema, split.table}};
    }
    // The empty sql is what GetTableComments tests before it runs anything on the connection.
    return {};
}

CommentInfos GetTableComments(QSqlDatabase &db, const QString &engine, const QString &table,
                              const TargetNameSettings &names)
{
    CommentInfos comments;
    const IndexCatalogQuery statement = BuildCommentQuery(engine, table, names);
    if (statement.sql.isEmpty())
        return comments;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A failed prepare is kept in ok and raised below together with a failed exec: the short
    // circuit then skips exec, so lastError still tells why the prepare failed.
    bool ok = q.prepare(statement.sql);
    for (const QVariant &value : statement.values)
        q.addBindValue(value);
    if (!ok || !q.exec())
        throw Error(QStringLiteral("Ocorreu o Seguinte erro ao Consultar Comentários: ") +
                    q.lastError().text());
    while (q.next()) {
        // Firebird pads catalogue names with blanks, so kind and name are trimmed as well as the
        // text. A comment made of blanks counts as none.
        const QString comment = q.value(2).toString().trimmed();
        if (!comment.isEmpty())
            comments.append(
                {q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), comment});
    }
    return comments;
}

DdlStatements BuildCommentScript(const CommentInfos &comments, const QString &sourceEngine,
                                 const QString &targetEngine, const QString &table,
                                 const QString &caseMode, const TargetNameSettings &names)
{
    DdlStatements script;
    // Tested before the target, so an empty list gives the message whatever the target is, while
    // comments for a target not named below give neither message nor statements.
    if (comments.isEmpty()) {
        script.message =
            QStringLiteral("MSG: Não à Comment para a Tabela: (") + table.trimmed() + u')';
        return script;
    }
    const QString t = targetEngine.trimmed();
    if (t != QLatin1String("PostgreSQL") && t != QLatin1String("Firebird") &&
        t != QLatin1String("Interbase") && t != QLatin1String("Oracle"))
        return script;
    // Derived by the same function the CREATE TABLE builder uses, so both scripts name the same
    // table.
    const QString tableSql = DeriveCreatedTable(sourceEngine, t, table, caseMode, names).sql(t);
    for (const CommentInfo &c : comments) {
        const QString literal = SqlTextLiteral(t, c.comment);
        // Any kind but "T" is written as a column. The column name is recased before it is quoted,
        // since quotes fix the case.
        if (c.kind == QLatin1String("T"))
            script.statements.append(QStringLiteral("COMMENT ON TABLE ") + tableSql +
                                     QStringLiteral(" IS ") + literal);
        else
            script.statements.append(QStringLiteral("COMMENT ON COLUMN ") + tableSql +
                                     QLatin1Char('.') +
                                     sqlIdentifier(t, recaseName(c.tableField, caseMode)) +
                                     QStringLiteral(" IS ") + literal);
    }
    return script;
}

} // namespace tolvaren
