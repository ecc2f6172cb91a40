/*
 * Reads the primary key of a source table and writes the SQL that recreates that key, or drops the
 * table, on a target engine. Data runs in one direction: BuildPrimaryKeyQuery picks a catalogue
 * statement and its values, GetPrimaryKeyFields runs it and folds the rows into one
 * comma-separated list, and BuildPrimaryKeyScript turns that list into target SQL. A failed read
 * travels the same path as text starting with "Erro:" in the field list, so code that uses the
 * list has to test for that prefix first. An engine that is not handled gives empty text at each
 * stage. No state is kept between calls.
 */
#include "metadata/primarykeys.h"

#include "ddl/objectnames.h"
#include "ddl/targetnames.h"
#include "dialect/identifiers.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tolvaren {
namespace {

// The key's columns are stored as segments of its index, hence the join; FIELD_POSITION keeps a
// composite key in its declared order.
const QLatin1String kFirebirdKey(
    "SELECT IDX.RDB$FIELD_NAME AS CAMPO_CHAVE, TC.RDB$CONSTRAINT_NAME AS PK_NAME FROM "
    "RDB$RELATION_CONSTRAINTS TC INNER JOIN RDB$INDEX_SEGMENTS IDX ON (IDX.RDB$INDEX_NAME = "
    "TC.RDB$INDEX_NAME) WHERE TC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'  AND TC.RDB$RELATION_NAME = "
    ":TABELA ORDER BY IDX.RDB$FIELD_POSITION ");
// Returns a single column, so the reader finds no constraint name and leaves it empty. DATABASE()
// limits the match to the connection's current schema.
const QLatin1String kMySqlKey(
    "SELECT COLUMN_NAME AS CAMPO_CHAVE FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = "
    ":TABELA  AND COLUMN_KEY = 'PRI'  AND TABLE_SCHEMA = DATABASE() ");
// :SCHEMA comes before :TABELA here, and the values are bound by position, so the owner must be
// first in the value list.
const QLatin1String kSqlServerKey(
    "SELECT CCU.COLUMN_NAME AS CAMPO_CHAVE, TC.CONSTRAINT_NAME AS PK_NAME FROM "
    "INFORMATION_SCHEMA.TABLE_CONSTRAINTS AS TC INNER JOIN "
    "INFORMATION_SCHEMA.CONSTRAINT_COLUMN_USAGE AS CCU ON TC.CONSTRAINT_NAME = "
    "CCU.CONSTRAINT_NAME WHERE TC.TABLE_SCHEMA = :SCHEMA  AND TC.TABLE_NAME = :TABELA  AND "
    "TC.CONSTRAINT_TYPE = 'PRIMARY KEY' ");
// A null :POWNER makes COALESCE compare USER_NAME with itself, so the table is then found under
// whichever user owns it.
const QLatin1String kSybaseKey(
    "SELECT S.COLUMN_NAME AS CAMPO_CHAVE, C.CONSTRAINT_NAME AS PK_NAME FROM SYSCOLUMN S LEFT "
    "JOIN SYSTABLE T ON T.TABLE_ID = S.TABLE_ID LEFT JOIN SYSUSERPERM P ON (P.USER_ID = "
    "T.CREATOR) LEFT JOIN SYSCONSTRAINT C ON C.TABLE_ID = S.TABLE_ID                          "
    "AND C.CONSTRAINT_TYPE = 'P' WHERE S.PKEY = 'Y'  AND T.TABLE_NAME = :TABELA  AND "
    "P.USER_NAME = COALESCE(:POWNER, P.USER_NAME) ");
// Access files keep their keys in the catalogue that the file source fills when it opens.
const QLatin1String kAccessKey(
    "SELECT column_name AS CAMPO_CHAVE, key_name AS PK_NAME FROM tolvaren_access.primary_keys "
    "WHERE table_name = :TABELA COLLATE NOCASE ORDER BY position");
// NOCASE lets "Clientes" match "CLIENTES", but SQLite folds ASCII letters only, so names that
// differ in the case of an accented letter do not match.
const QLatin1String kParadoxKey(
    "SELECT column_name AS CAMPO_CHAVE, key_name AS PK_NAME FROM tolvaren_paradox.primary_keys "
    "WHERE table_name = :TABELA COLLATE NOCASE ORDER BY position");
// INDKEY counts from 0 while ATTNUM counts from 1, hence the "- 1": the index's first attribute
// looks up INDKEY[0], which holds the table column number.
const QLatin1String kPostgresKey(
    "SELECT TA.ATTNAME AS CAMPO_CHAVE, IC.RELNAME AS PK_NAME FROM PG_CLASS BC, PG_CLASS IC, "
    "PG_INDEX I, PG_ATTRIBUTE TA, PG_ATTRIBUTE IA, PG_TABLES CL WHERE BC.OID = I.INDRELID  AND "
    "IC.OID = I.INDEXRELID  AND IA.ATTRELID = I.INDEXRELID  AND TA.ATTRELID = BC.OID  AND "
    "BC.RELNAME = :TABELA  AND TA.ATTRELID = I.INDRELID  AND TA.ATTNUM = I.INDKEY [IA.ATTNUM - "
    "1]  AND CL.TABLENAME = BC.RELNAME  AND CL.SCHEMANAME = :SCHEMA  AND I.INDISPRIMARY "
    // The table of that schema only: a namesake in another schema would add its key columns.
    "AND BC.RELNAMESPACE = (SELECT N.OID FROM PG_NAMESPACE N WHERE N.NSPNAME = CL.SCHEMANAME) "
    "ORDER BY TA.ATTNUM ");
// Looks only at tables owned by the connected user, so it needs no owner value. The join includes
// OWNER because constraint names are unique only within one owner.
const QLatin1String kOracleUserKey(
    "SELECT F.COLUMN_NAME AS CAMPO_CHAVE, C.CONSTRAINT_NAME AS PK_NAME FROM SYS.ALL_CONSTRAINTS "
    "C LEFT JOIN SYS.ALL_CONS_COLUMNS F ON (F.OWNER = C.OWNER AND F.CONSTRAINT_NAME = "
    "C.CONSTRAINT_NAME) WHERE C.TABLE_NAME = :TABELA  AND (C.CONSTRAINT_TYPE = 'P')  AND C.OWNER "
    "= USER ORDER BY F.POSITION ");
const QLatin1String kOracleOwnerKey(
    "SELECT F.COLUMN_NAME AS CAMPO_CHAVE, C.CONSTRAINT_NAME AS PK_NAME FROM SYS.ALL_CONSTRAINTS "
    "C LEFT JOIN SYS.ALL_CONS_COLUMNS F ON (F.OWNER = C.OWNER AND F.CONSTRAINT_NAME = "
    "C.CONSTRAINT_NAME) WHERE C.OWNER = :SCHEMA  AND C.TABLE_NAME = :TABELA  AND "
    "(C.CONSTRAINT_TYPE = 'P') ORDER BY F.POSITION ");
// Key columns in key order (part1 first), not in column order, so that composite keys pair
// with their referencing columns.
const QLatin1String kInformixKey(
    "SELECT cl.colname as campo_chave, ct.constrname FROM systables t, sysconstraints ct, "
    "sysindexes i, syscolumns cl WHERE t.tabname = :TABELA  AND ct.tabid = t.tabid  AND "
    "ct.constrtype = 'P'  AND i.tabid = ct.tabid  AND i.idxname = ct.idxname  AND cl.tabid = "
    "i.tabid  AND ((cl.colno = i.part1) OR (cl.colno = i.part2) OR (cl.colno = i.part3) OR "
    "(cl.colno = i.part4)        OR (cl.colno = i.part5) OR (cl.colno = i.part6) OR (cl.colno = "
    "i.part7) OR (cl.colno = i.part8)        OR (cl.colno = i.part9) OR (cl.colno = i.part10) OR "
    "(cl.colno = i.part11) OR (cl.colno = i.part12)        OR (cl.colno = i.part13) OR (cl.colno "
    "= i.part14) OR (cl.colno = i.part15) OR (cl.colno = i.part16)) ORDER BY CASE cl.colno WHEN "
    "i.part1 THEN 1 WHEN i.part2 THEN 2 WHEN i.part3 THEN 3 WHEN i.part4 THEN 4 WHEN i.part5 THEN "
    "5 WHEN i.part6 THEN 6 WHEN i.part7 THEN 7 WHEN i.part8 THEN 8 WHEN i.part9 THEN 9 WHEN "
    "i.part10 THEN 10 WHEN i.part11 THEN 11 WHEN i.part12 THEN 12 WHEN i.part13 THEN 13 WHEN "
    "i.part14 THEN 14 WHEN i.part15 THEN 15 ELSE 16 END");

// Gives the bare schema name that catalogue columns hold: "PUBLIC." becomes "PUBLIC". Text made
// only of dots becomes empty.
QString withoutTrailingDot(QString text)
{
    text = text.trimmed();
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// Matches by prefix, so engine names that add something after "SyBase" count too. The test is
// case-sensitive.
bool isSybase(const QString &engine)
{
    return engine.left(6) == QLatin1String("SyBase");
}

} // namespace

// Values are listed in the order their placeholders appear in the SQL, because the reader binds
// them by position; changing a statement means checking its list here. Empty SQL tells the caller
// there is nothing to run.
KeyQuery BuildPrimaryKeyQuery(const QString &engine, const QString &table, const QString &schema,
                              const QString &version, const MetadataSettings &settings)
{
    const TargetNameSettings &names = settings.Names;
    const CatalogName split = catalogTableName(engine, table);
    if (engine == QLatin1String("Firebird") || engine == QLatin1String("Interbase"))
        return {kFirebirdKey, {split.table}};
    if (engine == QLatin1String("MySQL")) {
        // Version 4 has no INFORMATION_SCHEMA. SHOW KEYS cannot take its table name as a bound
        // value, so the name is quoted into the text.
        if (version == QLatin1String("4"))
            return {QStringLiteral("SHOW KEYS FROM ") + quoteIdentifierAlways(engine, split.table),
                    {}};
        return {kMySqlKey, {split.table}};
    }
    if (engine == QLatin1String("SQLServer")) {
        // Here the schema argument wins over a schema written in the table name, the reverse of
        // the Sybase branch. Only the part before the first dot counts: "dbo.x" gives "dbo". With
        // neither present, the owner comes from QualifiedTableName with its dots removed.
        QString owner = schema.section(QLatin1Char('.'), 0, 0).trimmed();
        if (owner.isEmpty())
            owner = split.schema.isEmpty()
                        ? QualifiedTableName(engine, table, 1, names).remove(QLatin1Char('.'))
                        : split.schema;
        return {kSqlServerKey, {owner, split.table}};
    }
    if (isSybase(engine)) {
        const QString owner = split.schema.isEmpty() ? schema.trimmed() : split.schema;
        return {kSybaseKey, {split.table, owner.isEmpty() ? QVariant() : QVariant(owner)}};
    }
    if (engine == QLatin1String("PostgreSQL")) {
        const QString owner =
            split.schema.isEmpty() ? withoutTrailingDot(names.SchemaPostgreSql) : split.schema;
        return {kPostgresKey, {split.table, owner}};
    }
    if (engine == QLatin1String("Oracle")) {
        // "N" searches the connected user's tables and "S" those of a named owner. Another setting
        // gives an empty query, which later reads as a table without a key.
        if (settings.OwnerTableOracle == QLatin1String("N"))
            return {kOracleUserKey, {split.table}};
        if (settings.OwnerTableOracle == QLatin1String("S")) {
            const QString owner =
                split.schema.isEmpty() ? withoutTrailingDot(names.SchemaOracle) : split.schema;
            return {kOracleOwnerKey, {owner, split.table}};
        }
        return {};
    }
    if (engine == QLatin1String("SQLite")) {
        QString literal = split.table;
        literal.replace(QLatin1Char('\''), QStringLiteral("''"));
        return {QStringLiteral("PRAGMA table_info('%1');").arg(literal), {}};
    }
    if (engine == QLatin1String("Informix"))
        return {kInformixKey, {split.table}};
    if (engine == QLatin1String("Access"))
        return {kAccessKey, {split.table}};
    if (engine == QLatin1String("Paradox"))
        return {kParadoxKey, {split.table}};
    return {};
}

// Returns the key columns joined by ", ", empty when there is no key. It does not throw on a
// failed query: the message takes the place of the columns and the name stays empty.
PrimaryKeyInfo GetPrimaryKeyFields(QSqlDatabase &db, const QString &engine, const QString &table,
                                   const QString &schema, const QString &version,
                                   const MetadataSettings &settings)
{
    PrimaryKeyInfo key;
    const KeyQuery statement = BuildPrimaryKeyQuery(engine, table, schema, version, settings);
    if (statement.sql.isEmpty())
        return key;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    bool ok = query.prepare(statement.sql);
    // A failed prepare skips binding and execution, so lastError below still describes the
    // prepare.
    if (ok) {
        for (const QVariant &value : statement.values)
            query.addBindValue(value);
        ok = query.exec();
    }
    if (!ok) {
        key.fields =
            QStringLiteral("Erro: Ocorreu o Seguinte erro ao Consultar Chaves Primárias: ") +
            query.lastError().text() +
            QStringLiteral("Verifique o Driver se esta informado corretamente na "
                           "segunda etapa.");
        return key;
    }
    QStringList columns;
    if (engine == QLatin1String("SQLite")) {
        // pk holds the column's position in the key (1, 2 ...) for composite keys.
        QMap<int, QString> ordered;
        // table_info gives a row for each table column, with pk 0 outside the key. The map sorts
        // by position: a with pk 2 and b with pk 1 give "b, a".
        while (query.next()) {
            const int position = query.value(QStringLiteral("pk")).toInt();
            if (position > 0)
                ordered.insert(position, query.value(QStringLiteral("name")).toString().trimmed());
        }
        columns = ordered.values();
    } else if (engine == QLatin1String("MySQL") && version == QLatin1String("4")) {
        // SHOW KEYS lists the table's other indexes too; MySQL always names the primary one
        // PRIMARY.
        while (query.next()) {
            if (query.value(QStringLiteral("Key_name")).toString() == QLatin1String("PRIMARY"))
                columns.append(query.value(QStringLiteral("Column_name")).toString().trimmed());
        }
    } else {
        // Columns are read by position because the Informix statement gives its constraint name no
        // PK_NAME alias. The name repeats on each row, so overwriting it is harmless.
        const bool hasName = query.record().count() > 1;
        while (query.next()) {
            columns.append(query.value(0).toString().trimmed());
            if (hasName)
                key.name = query.value(1).toString().trimmed();
        }
    }
    key.fields = columns.join(QStringLiteral(", "));
    return key;
}

// An error text is returned unchanged in place of a script, so a caller must check for "Erro:"
// before running the result. No key gives an empty string.
QString BuildPrimaryKeyScript(const PrimaryKeyInfo &key, const QString &sourceEngine,
                              const QString &targetEngine, const QString &table,
                              const QString &caseMode, const TargetNameSettings &settings,
                              QStringList *notes)
{
    if (key.fields.startsWith(QLatin1String("Erro:")))
        return key.fields;
    if (key.fields.trimmed().isEmpty())
        return {};
    const QString &t = targetEngine;
    // The key goes onto the table the create-table script made, whatever form `table` has.
    const CreatedTable created = DeriveCreatedTable(sourceEngine, t, table, caseMode, settings);
    // Never the source's own name: a desktop database calls every key "PrimaryKey", and
    // constraint names are schema-wide on most targets.
    CreatedObjectNames names(t, caseMode);
    const QString constraint = sqlIdentifier(t, names.name(QStringLiteral("PK"), created.name));
    if (notes)
        notes->append(names.notes());
    // The case is changed before the list becomes SQL identifiers, so quoting decisions see the
    // final spelling.
    const QString fields = sqlIdentifierList(t, recaseName(key.fields, caseMode));
    const QString tableSql = created.sql(t);
    const QString tail = QStringLiteral(" ADD CONSTRAINT ") + constraint +
                         QStringLiteral(" PRIMARY KEY (") + fields + QLatin1Char(')');
    if (t == QLatin1String("Firebird") || t == QLatin1String("Interbase") ||
        t == QLatin1String("MySQL") || t == QLatin1String("SQLServer") ||
        t == QLatin1String("PostgreSQL"))
        return QStringLiteral("ALTER TABLE ") + tableSql + tail + QLatin1Char(';');
    // No semicolon here: Oracle's client interface rejects one after a single SQL statement.
    if (t == QLatin1String("Oracle"))
        return QStringLiteral("ALTER TABLE ") + tableSql + tail;
    // SQLite cannot add a primary key to an existing table, so this is a clause to place inside
    // CREATE TABLE, not a statement that runs alone.
    if (t == QLatin1String("SQLite"))
        return QStringLiteral(" CONSTRAINT ") + constraint + QStringLiteral(" PRIMARY KEY (") +
               fields + QLatin1Char(')');
    return {};
}

// Reads through the source connection and scripts for the target in one call. No notes list is
// passed, so shortened names go unreported.
QString BuildPrimaryKeyScript(QSqlDatabase &sourceDb, const QString &sourceEngine,
                              const QString &targetEngine, const QString &table,
                              const QString &schema, const QString &sourceVersion,
                              const QString &caseMode, const MetadataSettings &settings)
{
    const PrimaryKeyInfo key =
        GetPrimaryKeyFields(sourceDb, sourceEngine, table, schema, sourceVersion, settings);
    return BuildPrimaryKeyScript(key, sourceEngine, targetEngine, table, caseMode, settings.Names);
}

// The name is derived from the source table with the same case mode and settings as creation; they
// must match those used then, or the statement names another table. There is no IF EXISTS, so a
// missing table is an error on the server.
QString BuildDropTableScript(const QString &sourceEngine, const QString &targetEngine,
                             const QString &table, const QString &caseMode,
                             const TargetNameSettings &settings, const QString &sourceOdbcSchema)
{
    const QString &t = targetEngine;
    const QString name =
        CreatedTableName(sourceEngine, targetEngine, table, caseMode, settings, sourceOdbcSchema);
    if (t == QLatin1String("Firebird") || t == QLatin1String("MySQL") ||
        t == QLatin1String("Interbase") || t == QLatin1String("SQLite") ||
        t == QLatin1String("PostgreSQL") || t == QLatin1String("SQLServer"))
        return QStringLiteral("DROP TABLE ") + name + QLatin1Char(';');
    if (t == QLatin1String("Oracle") || t == QLatin1String("Access"))
        return QStringLiteral("DROP TABLE ") + name;
    return {};
}

} // namespace tolvaren
