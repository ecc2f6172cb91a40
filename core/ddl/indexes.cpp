/*
 * Copies the secondary indexes of a table from one database to another, and drops them, by way of
 * the engines' catalogues. BuildIndexQuery picks the catalogue statement for an engine;
 * GetTableIndexes runs it and folds its rows, one per index column, into one entry per index. The
 * statements share one five-column shape and are sorted by index name, and the folding depends on
 * both. BuildCreateIndexScript turns the entries into statements with newly derived names, while
 * BuildDropIndexScript keeps the names that were read. The two script builders touch no database:
 * they return text for the caller to run.
 */
#include "ddl/indexes.h"

#include "common/error.h"
#include "ddl/objectnames.h"
#include "dialect/identifiers.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {
namespace {

// Each statement gives, per index column in index order: the index name, a uniqueness flag
// ("1"/"0" or "S"/"N"), a constraint mark (not empty for a unique constraint), the column.
const QLatin1String kFirebirdIndexes(
    "SELECT I.RDB$INDEX_NAME, I.RDB$UNIQUE_FLAG, C.RDB$CONSTRAINT_TYPE, S.RDB$FIELD_NAME, "
    "I.RDB$EXPRESSION_SOURCE "
    "FROM RDB$INDICES I "
    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
    "LEFT JOIN RDB$RELATION_CONSTRAINTS C ON (I.RDB$INDEX_NAME = C.RDB$INDEX_NAME) "
    "WHERE (I.RDB$RELATION_NAME = ?) "
    " AND ((I.RDB$INDEX_INACTIVE = 0) OR (I.RDB$INDEX_INACTIVE IS NULL)) "
    " AND ((C.RDB$CONSTRAINT_TYPE NOT IN ('FOREIGN KEY', 'PRIMARY KEY')) OR "
    "(C.RDB$CONSTRAINT_TYPE IS NULL)) "
    "ORDER BY I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION");
// Expression indexes have no segments: listed on their own so they can be reported.
const QLatin1String kFirebirdExpressionIndexes(
    "SELECT I.RDB$INDEX_NAME, I.RDB$UNIQUE_FLAG, NULL, NULL, I.RDB$EXPRESSION_SOURCE "
    "FROM RDB$INDICES I WHERE I.RDB$RELATION_NAME = ? AND I.RDB$EXPRESSION_BLR IS NOT NULL "
    "ORDER BY I.RDB$INDEX_NAME");
// Columns in index order: their position in indkey, not in the table.
const QLatin1String kPostgresIndexes(
    "SELECT IC.RELNAME, CAST(I.INDISUNIQUE AS INTEGER), CN.CONTYPE, A.ATTNAME, "
    "CASE WHEN I.INDEXPRS IS NOT NULL OR I.INDPRED IS NOT NULL THEN 'x' END "
    "FROM PG_INDEX I "
    "JOIN PG_CLASS C ON I.INDRELID = C.OID "
    "JOIN PG_CLASS IC ON I.INDEXRELID = IC.OID "
    "JOIN PG_NAMESPACE RN ON C.RELNAMESPACE = RN.OID "
    "LEFT JOIN PG_CONSTRAINT CN ON CN.CONINDID = I.INDEXRELID AND CN.CONTYPE = 'u' "
    "CROSS JOIN LATERAL UNNEST(CAST(I.INDKEY AS INT2[])) WITH ORDINALITY AS K(ATTNUM, POS) "
    "LEFT JOIN PG_ATTRIBUTE A ON A.ATTRELID = I.INDRELID AND A.ATTNUM = K.ATTNUM "
    "WHERE C.RELNAME = ? AND RN.NSPNAME = ? AND I.INDISPRIMARY = FALSE "
    "ORDER BY IC.RELNAME, K.POS");
// A unique constraint and a unique index are the same object in MySQL, so NON_UNIQUE = 0 sets both
// the flag and the constraint mark, and such an index is read as kind "U". COLUMN_NAME is null for
// a key part that is an expression, which sets the fifth column and gets the index left out. The
// table name is bound twice, the second time for the foreign key subquery.
const QLatin1String kMySqlIndexes(
    "SELECT INDEX_NAME, CASE WHEN NON_UNIQUE = 0 THEN 1 ELSE 0 END, "
    "CASE WHEN NON_UNIQUE = 0 THEN 'u' END, COLUMN_NAME, "
    "CASE WHEN COLUMN_NAME IS NULL THEN 'x' END "
    "FROM INFORMATION_SCHEMA.STATISTICS "
    "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND INDEX_NAME <> 'PRIMARY' "
    // The index that backs each foreign key is the key's own: the foreign keys make it again.
    " AND INDEX_NAME NOT IN (SELECT CONSTRAINT_NAME FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS "
    "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND CONSTRAINT_TYPE = 'FOREIGN KEY') "
    "ORDER BY INDEX_NAME, SEQ_IN_INDEX");
// TYPE = 2 is a nonclustered index and O.TYPE = 'U' a user table. KEY_ORDINAL is the column's
// place in the index key, which can differ from its place in the table. The table is bound first,
// then the schema.
const QLatin1String kSqlServerIndexes(
    "SELECT I.NAME, CAST(I.IS_UNIQUE AS INT), CASE WHEN I.IS_UNIQUE_CONSTRAINT = 1 THEN 'u' END, "
    "CO.NAME, NULL "
    "FROM SYS.INDEXES I "
    "JOIN SYS.OBJECTS O ON I.OBJECT_ID = O.OBJECT_ID "
    "JOIN SYS.SCHEMAS SC ON SC.SCHEMA_ID = O.SCHEMA_ID "
    "JOIN SYS.INDEX_COLUMNS IC ON IC.OBJECT_ID = I.OBJECT_ID AND IC.INDEX_ID = I.INDEX_ID "
    "JOIN SYS.COLUMNS CO ON CO.OBJECT_ID = IC.OBJECT_ID AND CO.COLUMN_ID = IC.COLUMN_ID "
    "WHERE I.TYPE = 2 AND I.IS_PRIMARY_KEY = 0 AND O.TYPE = 'U' AND O.NAME = ? AND SC.NAME = ? "
    "ORDER BY I.NAME, IC.IS_INCLUDED_COLUMN, IC.KEY_ORDINAL");
// Index columns of the index's own owner only: a namesake index of another schema would add
// its columns.
const QLatin1String kOracleIndexes(
    "SELECT I.INDEX_NAME, CASE WHEN I.UNIQUENESS = 'UNIQUE' THEN 1 ELSE 0 END, "
    "(SELECT MAX('u') FROM SYS.ALL_CONSTRAINTS U WHERE U.OWNER = I.OWNER "
    "AND U.CONSTRAINT_NAME = I.INDEX_NAME AND U.CONSTRAINT_TYPE = 'U'), "
    "IC.COLUMN_NAME, CASE WHEN I.INDEX_TYPE LIKE 'FUNCTION%' THEN 'x' END "
    "FROM SYS.ALL_INDEXES I "
    "JOIN SYS.ALL_IND_COLUMNS IC ON IC.INDEX_OWNER = I.OWNER AND IC.INDEX_NAME = I.INDEX_NAME "
    "WHERE I.TABLE_NAME = ? AND I.OWNER = %1 "
    " AND I.INDEX_NAME NOT IN (SELECT C.CONSTRAINT_NAME FROM SYS.ALL_CONSTRAINTS C "
    "WHERE C.CONSTRAINT_NAME = I.INDEX_NAME AND C.CONSTRAINT_TYPE = 'P' "
    "AND C.TABLE_NAME = I.TABLE_NAME AND C.OWNER = I.OWNER) "
    "ORDER BY I.INDEX_NAME, IC.COLUMN_POSITION");
// Desktop database files: the index catalogue the file source fills when it opens.
const QLatin1String kAccessIndexes(
    "SELECT index_name, is_unique, NULL, column_name, NULL FROM tolvaren_access.indexes "
    "WHERE table_name = ? COLLATE NOCASE ORDER BY index_name, position");
// origin "u": a UNIQUE constraint of the table; "c": CREATE INDEX; "pk": the key.
const QLatin1String
    kSqliteIndexes("SELECT L.NAME, L.\"unique\", CASE WHEN L.ORIGIN = 'u' THEN 'u' END, C.NAME, "
                   "CASE WHEN C.NAME IS NULL OR L.PARTIAL = 1 THEN 'x' END "
                   "FROM PRAGMA_INDEX_LIST(?) L JOIN PRAGMA_INDEX_INFO(L.NAME) C "
                   "WHERE L.ORIGIN <> 'pk' ORDER BY L.NAME, C.SEQNO");

// `what` is the noun of the notice: "Indice" with the table " CLIENTES " ends in "Indice para a
// Tabela: (CLIENTES)".
QString noIndexNotice(const QString &what, const QString &table)
{
    // The table name is joined on after arg() has run, so a "%1" inside it stays as it is.
    return QStringLiteral("MSG: Não à %1 para a Tabela: (").arg(what) + table.trimmed() +
           QLatin1Char(')');
}

} // namespace

// A schema written in the table name wins over the settings. The result is the bare name to bind
// as a value, not SQL text.
QString catalogSchema(const QString &engine, const QString &table, const TargetNameSettings &names)
{
    const QString e = engine.trimmed();
    const CatalogName split = catalogTableName(e, table);
    if (!split.schema.isEmpty())
        return split.schema;
    QString schema = e == QLatin1String("SQLServer")    ? names.SchemaSqlServer.trimmed()
                     : e == QLatin1String("PostgreSQL") ? names.SchemaPostgreSql.trimmed()
                                                        : QString();
    // The setting may carry the "." that joins it to a table name, but the catalogue holds the
    // bare schema: "dbo." has to become "dbo" or the comparison finds no row.
    if (schema.endsWith(QLatin1Char('.')))
        schema.chop(1);
    return schema;
}

// `values` must hold one entry per "?" of the statement, in the order they appear, because
// GetTableIndexes binds them by position. Engine names are compared trimmed but with their exact
// case, so "postgresql" finds no reader.
IndexCatalogQuery BuildIndexQuery(const QString &engine, const QString &table,
                                  const TargetNameSettings &names, const QString &oracleOwner)
{
    const QString e = engine.trimmed();
    const CatalogName split = catalogTableName(e, table);
    if (e == QLatin1String("Firebird") || e == QLatin1String("Interbase"))
        return {kFirebirdIndexes, {split.table}};
    if (e == QLatin1String("PostgreSQL"))
        return {kPostgresIndexes, {split.table, catalogSchema(e, table, names)}};
    // The same name twice: once for the index rows, once for the subquery that leaves out the
    // indexes of foreign keys.
    if (e == QLatin1String("MySQL"))
        return {kMySqlIndexes, {split.table, split.table}};
    if (e == QLatin1String("SQLServer"))
        return {kSqlServerIndexes, {split.table, catalogSchema(e, table, names)}};
    if (e == QLatin1String("SQLite"))
        return {kSqliteIndexes, {split.table}};
    if (e == QLatin1String("Access"))
        return {kAccessIndexes, {split.table}};
    // The "%1" of the Oracle statement is filled with SQL text before it is prepared: either a "?"
    // for an owner to bind, or USER. USER is a function of the server, so bound as a value it
    // would be compared as plain text.
    if (e == QLatin1String("Oracle")) {
        if (oracleOwner == QLatin1String("S")) {
            // The owner comes from the table name when it has one, else from the setting without
            // its final ".", and is then turned into the form the catalogue stores.
            QString owner = split.schema.isEmpty() ? names.SchemaOracle.trimmed() : split.schema;
            if (owner.endsWith(QLatin1Char('.')))
                owner.chop(1);
            return {QString(kOracleIndexes).arg(QStringLiteral("?")),
                    {split.table, catalogIdentifier(e, owner)}};
        }
        return {QString(kOracleIndexes).arg(QStringLiteral("USER")), {split.table}};
    }
    // The empty statement is the sign for "no reader"; GetTableIndexes tests for it and returns no
    // indexes instead of raising an error.
    return {};
}

// Reads in three steps: gather columns per index, collect the names of indexes that plain column
// lists cannot express, then remove those whole. `skipped` is appended to and not cleared, so one
// list can gather the notes of several tables.
IndexInfos GetTableIndexes(QSqlDatabase &db, const QString &engine, const QString &table,
                           const TargetNameSettings &names, const QString &oracleOwner,
                           QStringList *skipped)
{
    IndexInfos indexes;
    const IndexCatalogQuery statement = BuildIndexQuery(engine, table, names, oracleOwner);
    if (statement.sql.isEmpty())
        return indexes;
    // Runs a catalogue statement with as many of the bound values as it has "?", which lets the
    // Firebird expression query share it. The count is made on the text, so a "?" in these
    // statements must always be a parameter, never part of a literal.
    const auto run = [&](const QString &sql) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        bool ok = q.prepare(sql);
        for (const QVariant &value : statement.values.mid(0, sql.count(QLatin1Char('?'))))
            q.addBindValue(value);
        // Execution is skipped when the prepare failed, so that the error raised carries the
        // reason of the prepare.
        ok = ok && q.exec();
        if (!ok)
            throw Error(QStringLiteral("Ocorreu o Seguinte erro ao Consultar Indices: ") +
                        q.lastError().text());
        return q;
    };
    QSqlQuery q = run(statement.sql);
    QStringList unusable;
    while (q.next()) {
        const QString name = q.value(0).toString().trimmed();
        // Something in the fifth column marks an expression or a condition. The index is
        // remembered once, however many rows it has, and the row adds no column.
        if (!q.value(4).toString().trimmed().isEmpty()) {
            if (!unusable.contains(name))
                unusable.append(name);
            continue;
        }
        // Comparing with the last entry is enough because rows of one index follow one another.
        // Rows (IX_A, 0, empty, NOME) and (IX_A, 0, empty, CIDADE) give one entry: the first opens
        // IX_A with kind "I" and column NOME, the second only adds CIDADE. A statement not sorted
        // by name would split an index into several entries.
        if (indexes.isEmpty() || indexes.last().name != name) {
            const QString unique = q.value(1).toString().trimmed();
            const bool isUnique = unique == QLatin1String("1") || unique == QLatin1String("S");
            // The mark counts only together with the unique flag: flag 0 gives "I", flag 1 without
            // a mark "IU", flag 1 with a mark "U".
            const bool constraint = !q.value(2).toString().trimmed().isEmpty();
            indexes.append({name,
                            !isUnique    ? QStringLiteral("I")
                            : constraint ? QStringLiteral("U")
                                         : QStringLiteral("IU"),
                            {}});
        }
        indexes.last().columns.append(q.value(3).toString().trimmed());
    }
    if (engine.trimmed() == QLatin1String("Firebird") ||
        engine.trimmed() == QLatin1String("Interbase")) {
        QSqlQuery expressions = run(kFirebirdExpressionIndexes);
        while (expressions.next())
            unusable.append(expressions.value(0).toString().trimmed());
    }
    // An index with an expression or a condition in one place may have plain columns in
    // another row: leave it out whole.
    for (const QString &name : std::as_const(unusable))
        indexes.removeIf([&](const IndexInfo &i) { return i.name == name; });
    // Both names go into one arg() call, which fills the places in a single pass, so a "%2" inside
    // an index name is not replaced by the table.
    if (skipped)
        for (const QString &name : std::as_const(unusable))
            skipped->append(QStringLiteral("-- Índice %1 de %2 usa expressão ou condição: não "
                                           "copiado.")
                                .arg(name, table.trimmed()));
    return indexes;
}

// Three outcomes: no indexes gives only `message`, a target outside the list gives an empty script
// without a message, and otherwise there is one statement per index in the order of `indexes`.
DdlStatements BuildCreateIndexScript(const IndexInfos &indexes, const QString &sourceEngine,
                                     const QString &targetEngine, const QString &table,
                                     const QString &caseMode, const TargetNameSettings &names)
{
    DdlStatements script;
    if (indexes.isEmpty()) {
        script.message = noIndexNotice(QStringLiteral("Indice"), table);
        return script;
    }
    const QString t = targetEngine.trimmed();
    static const QStringList builders{QStringLiteral("Firebird"),   QStringLiteral("Interbase"),
                                      QStringLiteral("PostgreSQL"), QStringLiteral("MySQL"),
                                      QStringLiteral("SQLServer"),  QStringLiteral("Oracle"),
                                      QStringLiteral("SQLite")};
    if (!builders.contains(t))
        return script;
    // The same derived table serves the ON or ALTER TABLE part and the names of the indexes, so
    // both follow the table as it was created and not as the source calls it.
    const CreatedTable created = DeriveCreatedTable(sourceEngine, t, table, caseMode, names);
    const QString tableSql = created.sql(t);
    // One object for the whole loop, since it remembers the names already given. Two plain indexes
    // on NOME of CLIENTES become IX_CLIENTES_NOME and IX_CLIENTES_NOME_2 when the case mode leaves
    // names as they are; a new object per index would give the same name twice.
    CreatedObjectNames objectNames(t, caseMode);
    for (const IndexInfo &index : indexes) {
        // SQLite cannot add a constraint to an existing table, so a "U" entry falls to CREATE
        // UNIQUE INDEX there. `unique` covers "U" and "IU" and also chooses the UQ prefix.
        const bool constraint = index.kind == QLatin1String("U") && t != QLatin1String("SQLite");
        const bool unique = index.kind != QLatin1String("I");
        const QString name =
            sqlIdentifier(t, objectNames.name(unique ? QStringLiteral("UQ") : QStringLiteral("IX"),
                                              created.name, index.columns));
        // The columns take the case mode of the table, so that they name the columns as they were
        // created.
        const QString columns =
            sqlIdentifierList(t, recaseName(index.columns.join(QStringLiteral(", ")), caseMode));
        if (constraint)
            script.statements.append(QStringLiteral("ALTER TABLE ") + tableSql +
                                     QStringLiteral(" ADD CONSTRAINT ") + name +
                                     QStringLiteral(" UNIQUE (") + columns + QStringLiteral(");"));
        else
            script.statements.append((unique ? QStringLiteral("CREATE UNIQUE INDEX ")
                                             : QStringLiteral("CREATE INDEX ")) +
                                     name + QStringLiteral(" ON ") + tableSql + QLatin1Char('(') +
                                     columns + QStringLiteral(");"));
    }
    script.notes = objectNames.notes();
    return script;
}

DdlStatements BuildDropIndexScript(const IndexInfos &indexes, const QString &engine,
                                   const QString &table)
{
    DdlStatements script;
    if (indexes.isEmpty()) {
        script.message = noIndexNotice(QStringLiteral("Indices/Uniques"), table);
        return script;
    }
    const QString e = engine.trimmed();
    const QString tableSql = sqlTableName(e, table);
    // PostgreSQL keeps an index in its table's schema.
    const CatalogName split = catalogTableName(e, table);
    // DROP INDEX of PostgreSQL names no table, so the schema has to stand before the index name.
    // Without a schema in `table` the index is left to the connection's search path.
    const QString schema = e == QLatin1String("PostgreSQL") && !split.schema.isEmpty()
                               ? sqlIdentifier(e, split.schema) + QLatin1Char('.')
                               : QString();
    for (const IndexInfo &index : indexes) {
        // Read from this engine's own catalogue: written so that it names that object.
        const QString name = storedIdentifierSql(e, index.name);
        QString statement;
        // A unique constraint is dropped through its table, because engines refuse to drop the
        // index behind it directly; MySQL knows it as an index and wants DROP INDEX in the ALTER
        // TABLE. In the other branches MySQL and SQL Server add ON and the table, since their
        // index names are unique only within a table.
        if (index.kind == QLatin1String("U") && e != QLatin1String("SQLite"))
            statement = QStringLiteral("ALTER TABLE ") + tableSql +
                        (e == QLatin1String("MySQL") ? QStringLiteral(" DROP INDEX ")
                                                     : QStringLiteral(" DROP CONSTRAINT ")) +
                        name;
        else if (e == QLatin1String("MySQL") || e == QLatin1String("SQLServer"))
            statement = QStringLiteral("DROP INDEX ") + name + QStringLiteral(" ON ") + tableSql;
        else if (e == QLatin1String("Firebird") || e == QLatin1String("Interbase") ||
                 e == QLatin1String("PostgreSQL") || e == QLatin1String("Oracle") ||
                 e == QLatin1String("SQLite"))
            statement = QStringLiteral("DROP INDEX ") + schema + name;
        // An index whose engine has no branch leaves the text empty and adds nothing, not even a
        // lone ";".
        if (!statement.isEmpty())
            script.statements.append(statement + QLatin1Char(';'));
    }
    return script;
}

} // namespace tolvaren
