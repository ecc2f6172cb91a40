/*
 * Reads the foreign keys of one table from a database engine's catalogue and writes ALTER TABLE
 * scripts that add or drop them. An engine name picks the main catalogue statement and its bind
 * values. Its rows are read to the end, and further queries then supply the key's own and
 * referenced columns where the main rows lack them. The result is an in-memory table with one
 * record per key, in the same shape for every engine, and both script builders walk that table.
 * Reading and writing are thus separate steps, and the overloads taking a connection chain them.
 */
#include "metadata/foreignkeys.h"

#include "common/error.h"
#include "ddl/objectnames.h"
#include "dialect/identifiers.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tolvaren {
namespace {

// NOME_FIELD_ORIGEM_FK carries the index name of the referenced key, not a field; GetForeignKeys
// binds it to kFirebirdRefColumns. The left joins keep a key in the result even when its reference
// row is not found.
const QLatin1String
    kFirebirdMain(R"(SELECT DISTINCT RC.RDB$RELATION_NAME AS TABELA, RC.RDB$CONSTRAINT_NAME NOME_FK,
RI.RDB$UPDATE_RULE CASCADE_UPDATE, RI.RDB$DELETE_RULE AS CASCADE_DELETE,
RI.RDB$CONST_NAME_UQ NOME_RELAC, RCP.RDB$RELATION_NAME AS NOME_TABELA_ORGIEM_FK,
RCP.RDB$INDEX_NAME AS NOME_FIELD_ORIGEM_FK
FROM RDB$INDEX_SEGMENTS RS
JOIN RDB$RELATION_CONSTRAINTS RC ON RC.RDB$INDEX_NAME = RS.RDB$INDEX_NAME
LEFT JOIN RDB$REF_CONSTRAINTS RI ON RI.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME
LEFT JOIN RDB$RELATION_CONSTRAINTS RCP ON RCP.RDB$CONSTRAINT_NAME = RI.RDB$CONST_NAME_UQ
WHERE RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'
AND RC.RDB$RELATION_NAME = ?
ORDER BY RC.RDB$CONSTRAINT_NAME, RS.RDB$FIELD_POSITION)");
// Ordered by position in the index, as kFirebirdRefColumns is, so the first column here pairs with
// the first there, and so on. Changing one order alone would pair the wrong columns.
const QLatin1String kFirebirdColumns(R"(SELECT RS.RDB$FIELD_NAME AS ALCAMPODEST
FROM RDB$INDEX_SEGMENTS RS
JOIN RDB$RELATION_CONSTRAINTS RC ON RC.RDB$INDEX_NAME = RS.RDB$INDEX_NAME
WHERE RC.RDB$RELATION_NAME = ?
AND RC.RDB$CONSTRAINT_NAME = ?
ORDER BY RS.RDB$FIELD_POSITION)");
const QLatin1String kFirebirdRefColumns(R"(SELECT RSP.RDB$FIELD_NAME AS CAMPOORIGFKUQ
FROM RDB$INDEX_SEGMENTS RSP
WHERE RSP.RDB$INDEX_NAME = ?
ORDER BY RSP.RDB$FIELD_POSITION)");

// Returns one row per key column, because ORDINAL_POSITION is in the select list and DISTINCT
// cannot merge the rows of a composite key. Sorting by constraint name puts the rows of one key
// next to each other, which the grouping in GetForeignKeys depends on. The catalogue, schema and
// name columns at the end serve as bind values for the two column queries.
const QLatin1String kSqlServerMain(R"(SELECT DISTINCT KCU1.TABLE_NAME AS TABELA,
KCU1.CONSTRAINT_NAME AS NOME_FK,
FK.UPDATE_REFERENTIAL_ACTION_DESC AS CASCADE_UPDATE,
FK.DELETE_REFERENTIAL_ACTION_DESC AS CASCADE_DELETE,
KCU2.CONSTRAINT_NAME AS NOME_RELAC,
KCU2.TABLE_NAME AS NOME_TABELA_ORGIEM_FK,
KCU2.CONSTRAINT_SCHEMA AS NOME_FIELD_ORIGEM_FK,
RC.CONSTRAINT_CATALOG, RC.CONSTRAINT_SCHEMA,
RC.UNIQUE_CONSTRAINT_CATALOG, RC.UNIQUE_CONSTRAINT_SCHEMA,
RC.UNIQUE_CONSTRAINT_NAME, KCU1.ORDINAL_POSITION, RC.CONSTRAINT_NAME
FROM INFORMATION_SCHEMA.REFERENTIAL_CONSTRAINTS RC
JOIN INFORMATION_SCHEMA.KEY_COLUMN_USAGE KCU1 ON KCU1.CONSTRAINT_CATALOG = RC.CONSTRAINT_CATALOG
AND KCU1.CONSTRAINT_SCHEMA = RC.CONSTRAINT_SCHEMA
AND KCU1.CONSTRAINT_NAME = RC.CONSTRAINT_NAME
JOIN INFORMATION_SCHEMA.KEY_COLUMN_USAGE KCU2 ON KCU2.CONSTRAINT_CATALOG = RC.UNIQUE_CONSTRAINT_CATALOG
AND KCU2.CONSTRAINT_SCHEMA = RC.UNIQUE_CONSTRAINT_SCHEMA
AND KCU2.CONSTRAINT_NAME = RC.UNIQUE_CONSTRAINT_NAME
AND KCU2.ORDINAL_POSITION = KCU1.ORDINAL_POSITION
JOIN SYS.FOREIGN_KEYS FK ON FK.NAME = KCU1.CONSTRAINT_NAME
WHERE KCU1.TABLE_NAME = ?
AND KCU1.CONSTRAINT_SCHEMA = ?
ORDER BY KCU1.TABLE_NAME, KCU1.CONSTRAINT_NAME)");
const QLatin1String kSqlServerColumn(R"(SELECT KCU1.COLUMN_NAME AS ALCAMPODEST
FROM INFORMATION_SCHEMA.KEY_COLUMN_USAGE KCU1
WHERE KCU1.CONSTRAINT_CATALOG = ?
AND KCU1.CONSTRAINT_SCHEMA = ?
AND KCU1.CONSTRAINT_NAME = ?
AND KCU1.ORDINAL_POSITION = ?)");
// Takes the UNIQUE_ columns of the main row, which name the referenced key, together with the
// ordinal position shared by both sides of the join.
const QLatin1String kSqlServerRefColumn(R"(SELECT KCU2.COLUMN_NAME AS CAMPOORIGFKUQ
FROM INFORMATION_SCHEMA.KEY_COLUMN_USAGE KCU2
WHERE KCU2.CONSTRAINT_CATALOG = ?
AND KCU2.CONSTRAINT_SCHEMA = ?
AND KCU2.CONSTRAINT_NAME = ?
AND KCU2.ORDINAL_POSITION = ?)");

// Also one row per key column, but columns are identified by object id and column id, which the
// two queries below turn into names. Both rules are fixed texts and the referenced key name is
// NULL, so keys read this way carry no cascade and an empty NOMEPKUQORG.
const QLatin1String kSqlServer2008Main(R"(SELECT DISTINCT TAB1.NAME AS TABELA,
OBJ.NAME AS NOME_FK,
'NO_ACTION' AS CASCADE_UPDATE,
'NO_ACTION' AS CASCADE_DELETE,
NULL AS NOME_RELAC,
TAB2.NAME AS NOME_TABELA_ORGIEM_FK,
TAB1.OBJECT_ID AS OBJECT_ID_DEST,
FKC.PARENT_COLUMN_ID AS PARENT_COLUMN_ID_DEST,
FKC.REFERENCED_COLUMN_ID AS REFERENCED_COLUMN_ID_ORIG,
TAB2.OBJECT_ID AS OBJECT_ID_ORIG
FROM SYS.FOREIGN_KEY_COLUMNS FKC
INNER JOIN SYS.OBJECTS OBJ
ON OBJ.OBJECT_ID = FKC.CONSTRAINT_OBJECT_ID
INNER JOIN SYS.TABLES TAB1
ON TAB1.OBJECT_ID = FKC.PARENT_OBJECT_ID
INNER JOIN SYS.SCHEMAS SCH
ON TAB1.SCHEMA_ID = SCH.SCHEMA_ID
INNER JOIN SYS.COLUMNS COL1
ON COL1.COLUMN_ID = FKC.PARENT_COLUMN_ID AND COL1.OBJECT_ID = TAB1.OBJECT_ID
INNER JOIN SYS.TABLES TAB2
ON TAB2.OBJECT_ID = FKC.REFERENCED_OBJECT_ID
INNER JOIN SYS.COLUMNS COL2
ON COL2.COLUMN_ID = FKC.REFERENCED_COLUMN_ID AND COL2.OBJECT_ID = TAB2.OBJECT_ID
WHERE TAB1.NAME = ?
AND SCH.NAME = ?
ORDER BY TAB1.NAME, OBJ.NAME)");
const QLatin1String kSqlServer2008Column(R"(SELECT COL1.NAME AS ALCAMPODEST
FROM SYS.COLUMNS COL1
WHERE COL1.COLUMN_ID = ?
AND COL1.OBJECT_ID = ?)");
const QLatin1String kSqlServer2008RefColumn(R"(SELECT COL2.NAME AS CAMPOORIGFKUQ
FROM SYS.COLUMNS COL2
WHERE COL2.COLUMN_ID = ?
AND COL2.OBJECT_ID = ?)");

// No column name is selected, so DISTINCT reduces a composite key to a single row. Adding a
// per-column value here would make GetForeignKeys append the same key several times. The join on
// REFERENCED_TABLE_SCHEMA limits the result to keys whose parent lies in the same schema.
const QLatin1String kMySqlMain(R"(SELECT DISTINCT COLS.TABLE_NAME AS TABELA,
REFS.CONSTRAINT_NAME AS NOME_FK,
CREFS.UPDATE_RULE AS CASCADE_UPDATE,
CREFS.DELETE_RULE AS CASCADE_DELETE,
REFS.CONSTRAINT_NAME AS NOME_RELAC,
REFS.REFERENCED_TABLE_NAME AS NOME_TABELA_ORGIEM_FK,
NULL AS NOME_FIELD_ORIGEM_FK, COLS.TABLE_SCHEMA
FROM INFORMATION_SCHEMA.COLUMNS AS COLS
JOIN INFORMATION_SCHEMA.KEY_COLUMN_USAGE AS REFS ON REFS.TABLE_SCHEMA = COLS.TABLE_SCHEMA
AND REFS.REFERENCED_TABLE_SCHEMA = COLS.TABLE_SCHEMA
AND REFS.TABLE_NAME = COLS.TABLE_NAME
AND REFS.COLUMN_NAME = COLS.COLUMN_NAME
JOIN INFORMATION_SCHEMA.REFERENTIAL_CONSTRAINTS AS CREFS ON CREFS.CONSTRAINT_SCHEMA = COLS.TABLE_SCHEMA
AND CREFS.CONSTRAINT_NAME = REFS.CONSTRAINT_NAME
WHERE COLS.TABLE_NAME = ?
AND COLS.TABLE_SCHEMA = ?)");
// Does without REFERENTIAL_CONSTRAINTS, so both rules come back as empty text and the add script
// writes no cascade clause for these keys.
const QLatin1String kMySqlOldMain(R"(SELECT DISTINCT COLS.TABLE_NAME AS TABELA,
REFS.CONSTRAINT_NAME AS NOME_FK,
'' AS CASCADE_UPDATE,
'' AS CASCADE_DELETE,
REFS.CONSTRAINT_NAME AS NOME_RELAC,
REFS.REFERENCED_TABLE_NAME AS NOME_TABELA_ORGIEM_FK,
'' AS NOME_FIELD_ORIGEM_FK, COLS.TABLE_SCHEMA
FROM INFORMATION_SCHEMA.COLUMNS AS COLS
JOIN INFORMATION_SCHEMA.KEY_COLUMN_USAGE AS REFS ON REFS.TABLE_SCHEMA = COLS.TABLE_SCHEMA
AND REFS.REFERENCED_TABLE_SCHEMA = COLS.TABLE_SCHEMA
AND REFS.TABLE_NAME = COLS.TABLE_NAME
AND REFS.COLUMN_NAME = COLS.COLUMN_NAME
WHERE COLS.TABLE_NAME = ?
AND COLS.TABLE_SCHEMA = ?)");
// Sorted by the position in the referenced key, and kMySqlRefColumns uses the same sort, which
// keeps the two lists in step.
const QLatin1String kMySqlColumns(R"(SELECT COLS.COLUMN_NAME AS ALCAMPODEST
FROM INFORMATION_SCHEMA.COLUMNS AS COLS
JOIN INFORMATION_SCHEMA.KEY_COLUMN_USAGE AS REFS ON REFS.TABLE_SCHEMA = COLS.TABLE_SCHEMA
AND REFS.REFERENCED_TABLE_SCHEMA = COLS.TABLE_SCHEMA
AND REFS.TABLE_NAME = COLS.TABLE_NAME
AND REFS.COLUMN_NAME = COLS.COLUMN_NAME
WHERE COLS.TABLE_NAME = ?
AND COLS.TABLE_SCHEMA = ?
AND REFS.CONSTRAINT_NAME = ?
ORDER BY REFS.POSITION_IN_UNIQUE_CONSTRAINT)");
const QLatin1String kMySqlRefColumns(R"(SELECT REFS.REFERENCED_COLUMN_NAME AS CAMPOORIGFKUQ
FROM INFORMATION_SCHEMA.KEY_COLUMN_USAGE AS REFS
WHERE REFS.TABLE_SCHEMA = ?
AND REFS.REFERENCED_TABLE_SCHEMA = ?
AND REFS.TABLE_NAME = ?
AND REFS.CONSTRAINT_NAME = ?
ORDER BY REFS.POSITION_IN_UNIQUE_CONSTRAINT)");

// The statement must end inside its WHERE clause, because BuildForeignKeyQuery may append an owner
// condition as text; an ORDER BY here would break that. OWNER is selected so that the column
// queries can tell apart equal table names of different owners. Oracle has no ON UPDATE action,
// hence the fixed text.
const QLatin1String
    kOracleMain(R"(SELECT DISTINCT A.TABLE_NAME AS TABELA, A.CONSTRAINT_NAME AS NOME_FK,
'NO ACTION' AS CASCADE_UPDATE, C.DELETE_RULE AS CASCADE_DELETE,
C.R_CONSTRAINT_NAME AS NOME_RELAC, C_PK.TABLE_NAME AS NOME_TABELA_ORGIEM_FK,
C.R_CONSTRAINT_NAME AS NOME_FIELD_ORIGEM_FK, A.OWNER
FROM ALL_CONS_COLUMNS A
JOIN ALL_CONSTRAINTS C ON C.OWNER = A.OWNER
AND C.CONSTRAINT_NAME = A.CONSTRAINT_NAME
JOIN ALL_CONSTRAINTS C_PK ON C_PK.OWNER = C.R_OWNER
AND C_PK.CONSTRAINT_NAME = C.R_CONSTRAINT_NAME
WHERE C.CONSTRAINT_TYPE = 'R'
AND A.TABLE_NAME = ?)");
const QLatin1String kOracleColumns(R"(SELECT A.COLUMN_NAME AS ALCAMPODEST
FROM ALL_CONS_COLUMNS A
JOIN ALL_CONSTRAINTS C ON C.OWNER = A.OWNER
AND C.CONSTRAINT_NAME = A.CONSTRAINT_NAME
WHERE C.CONSTRAINT_TYPE = 'R'
AND A.TABLE_NAME = ?
AND A.OWNER = ?
AND A.CONSTRAINT_NAME = ?
ORDER BY A.POSITION)");
// Starts from the child's constraint, follows R_OWNER and R_CONSTRAINT_NAME to the parent key, and
// matches columns at equal positions. It therefore takes the same three values as kOracleColumns.
const QLatin1String kOracleRefColumns(R"(SELECT B.COLUMN_NAME AS CAMPOORIGFKUQ
FROM ALL_CONS_COLUMNS A
JOIN ALL_CONSTRAINTS C ON C.OWNER = A.OWNER
AND C.CONSTRAINT_NAME = A.CONSTRAINT_NAME
JOIN ALL_CONSTRAINTS C_PK ON C_PK.OWNER = C.R_OWNER
AND C_PK.CONSTRAINT_NAME = C.R_CONSTRAINT_NAME
JOIN ALL_CONS_COLUMNS B ON B.OWNER = C_PK.OWNER
AND B.CONSTRAINT_NAME = C_PK.CONSTRAINT_NAME
AND B.POSITION = A.POSITION
WHERE C.CONSTRAINT_TYPE = 'R'
AND A.TABLE_NAME = ?
AND A.OWNER = ?
AND A.CONSTRAINT_NAME = ?
ORDER BY B.POSITION)");

// One row describes a whole key: part1 to part16 are the column numbers of the child's index, and
// rpart1 to rpart16 those of the parent's. informixColumns finds them by these prefixes, so the
// aliases must keep that pattern. The condition on c2 restricts the result to keys that refer to a
// primary key.
const QLatin1String kInformixMain(
    R"(SELECT UNIQUE c.constrname as nome_fk, c.tabid, t.tabname as tabela, r.ptabid, t2.tabname as
nome_tabela_origem_fk, c2.constrname as nome_relac,
i.part1, i.part2, i.part3, i.part4, i.part5, i.part6, i.part7,
i.part8, i.part9, i.part10, i.part11, i.part12, i.part13, i.part14,
i.part15, i.part16,
i2.part1 rpart1, i2.part2 rpart2,
i2.part3 rpart3, i2.part4 rpart4, i2.part5 rpart5, i2.part6 rpart6,
i2.part7 rpart7, i2.part8 rpart8, i2.part9 rpart9, i2.part10 rpart10,
i2.part11 rpart11,i2.part12 rpart12, i2.part13 rpart13,
i2.part14 rpart14, i2.part15 rpart15, i2.part16 rpart16,
'NO ACTION' AS cascade_update,
CASE WHEN r.delrule = 'C' THEN 'CASCADE' ELSE 'NO ACTION' END AS cascade_delete
FROM sysconstraints c, sysconstraints c2, sysreferences r, systables t,
systables t2, sysindexes i, sysindexes i2
WHERE c.constrtype = 'R'
AND c.constrid = r.constrid
AND c.tabid = t.tabid
AND c.idxname = i.idxname
AND r.ptabid = c2.tabid
AND c2.constrtype = 'P'
AND c2.idxname = i2.idxname
AND t2.tabid = r.ptabid
AND t.tabname = ?)");
// Every column of the table by number; the key's index parts then pick them in key order.
const QLatin1String kInformixColumns(R"(SELECT cl.colno, cl.colname
FROM syscolumns cl
WHERE cl.tabid = ?)");

// pg_constraint pairs each key with its own table, so keys of equal names on other tables or
// schemas never mix their columns in.
// Access files keep their relationships in the catalogue that the file source fills when it
// opens.
// One row per key column; a key naming no parent columns points at the parent's key.
const QLatin1String kSqliteMain(
    "SELECT F.ID AS NOME_FK, F.\"table\" AS NOME_TABELA_ORGIEM_FK, F.\"from\" AS CAMPO, "
    "F.\"to\" AS REFERENCIA, F.ON_UPDATE AS CASCADE_UPDATE, F.ON_DELETE AS CASCADE_DELETE "
    "FROM PRAGMA_FOREIGN_KEY_LIST(?) F ORDER BY F.ID, F.SEQ");
// PK is the column's position within the primary key, counted from 1, and 0 for columns outside
// it. Sorting by it gives key order, which may differ from the order of columns in the table.
const QLatin1String
    kSqliteParentKey("SELECT NAME FROM PRAGMA_TABLE_INFO(?) WHERE PK > 0 ORDER BY PK");
// The table is found whatever the letter case of the caller's name. The row returns the stored
// spelling, and GetForeignKeys passes that on to the two column queries, which compare exactly.
const QLatin1String kAccessMain(R"(SELECT DISTINCT table_name AS TABELA, key_name AS NOME_FK,
update_rule AS CASCADE_UPDATE, delete_rule AS CASCADE_DELETE,
referenced_key AS NOME_RELAC, referenced_table AS NOME_TABELA_ORGIEM_FK
FROM tolvaren_access.foreign_keys
WHERE table_name = ? COLLATE NOCASE
ORDER BY key_name)");
const QLatin1String kAccessColumns(R"(SELECT column_name AS ALCAMPODEST
FROM tolvaren_access.foreign_keys
WHERE table_name = ? AND key_name = ?
ORDER BY position)");
const QLatin1String kAccessRefColumns(R"(SELECT referenced_column AS CAMPOORIGFKUQ
FROM tolvaren_access.foreign_keys
WHERE table_name = ? AND key_name = ?
ORDER BY position)");
// CONFUPDTYPE and CONFDELTYPE are one-letter codes, spelled out here so that the records hold rule
// words as for other engines. NOME_FIELD_ORIGEM_FK is the constraint's oid, which is all the
// column queries need. UQ is left joined because a key may rest on a unique index that has no
// constraint; NOME_RELAC is then NULL.
const QLatin1String kPostgresMain(R"(SELECT CL.RELNAME AS TABELA, CO.CONNAME AS NOME_FK,
CASE CO.CONFUPDTYPE WHEN 'c' THEN 'CASCADE' WHEN 'n' THEN 'SET NULL' WHEN 'd' THEN 'SET DEFAULT'
WHEN 'r' THEN 'RESTRICT' ELSE 'NO ACTION' END AS CASCADE_UPDATE,
CASE CO.CONFDELTYPE WHEN 'c' THEN 'CASCADE' WHEN 'n' THEN 'SET NULL' WHEN 'd' THEN 'SET DEFAULT'
WHEN 'r' THEN 'RESTRICT' ELSE 'NO ACTION' END AS CASCADE_DELETE,
UQ.CONNAME AS NOME_RELAC,
RF.RELNAME AS NOME_TABELA_ORGIEM_FK,
CO.OID AS NOME_FIELD_ORIGEM_FK
FROM PG_CONSTRAINT CO
JOIN PG_CLASS CL ON CL.OID = CO.CONRELID
JOIN PG_NAMESPACE NS ON NS.OID = CL.RELNAMESPACE
JOIN PG_CLASS RF ON RF.OID = CO.CONFRELID
LEFT JOIN PG_CONSTRAINT UQ ON UQ.CONRELID = CO.CONFRELID AND UQ.CONINDID = CO.CONINDID
AND UQ.CONTYPE IN ('p', 'u')
WHERE CO.CONTYPE = 'f'
AND CL.RELNAME = ?
AND NS.NSPNAME = ?
ORDER BY CO.CONNAME)");
// CONKEY is an array of column numbers in key order. WITH ORDINALITY keeps each element's place as
// POS; for CONKEY {3,1} it returns column 3 before column 1, where sorting by ATTNUM would swap
// them.
const QLatin1String kPostgresColumns(R"(SELECT A.ATTNAME AS ALCAMPODEST
FROM PG_CONSTRAINT CO
CROSS JOIN LATERAL UNNEST(CO.CONKEY) WITH ORDINALITY AS K(ATTNUM, POS)
JOIN PG_ATTRIBUTE A ON A.ATTRELID = CO.CONRELID AND A.ATTNUM = K.ATTNUM
WHERE CO.OID = ?
ORDER BY K.POS)");
const QLatin1String kPostgresRefColumns(R"(SELECT A.ATTNAME AS CAMPOORIGFKUQ
FROM PG_CONSTRAINT CO
CROSS JOIN LATERAL UNNEST(CO.CONFKEY) WITH ORDINALITY AS K(ATTNUM, POS)
JOIN PG_ATTRIBUTE A ON A.ATTRELID = CO.CONFRELID AND A.ATTNUM = K.ATTNUM
WHERE CO.OID = ?
ORDER BY K.POS)");

// Trims blanks first, then removes every dot at the end, so " dbo. " becomes "dbo". Dots inside
// the text stay.
QString withoutTrailingDot(QString text)
{
    text = text.trimmed();
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// A schema written in the table name wins over the settings. Otherwise the text from
// QualifiedTableName is used without its closing dot, because the value is bound and compared with
// a bare schema name in the catalogue.
QString schemaOf(const QString &engine, const QString &table, const TargetNameSettings &settings)
{
    const CatalogName split = catalogTableName(engine, table);
    if (!split.schema.isEmpty())
        return split.schema;
    return withoutTrailingDot(QualifiedTableName(engine, table, 1, settings));
}

// Prepares and runs one statement, binding the values by position, so their order must follow the
// question marks in the SQL. A failure to prepare or to execute throws Error with the driver's
// message, and callers can read rows without checking.
void runQuery(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    // Has to be set before the query is executed. Rows can then be read once from first to last,
    // which is how the callers use them.
    query.setForwardOnly(true);
    bool ok = query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!ok || !query.exec())
        throw Error(query.lastError().text());
}

// Collects the first column of every row, in the order the statement gives, so that column must be
// the name. No rows gives an empty list. Trimming matters for Firebird, whose system tables pad
// names with blanks.
QStringList columnList(QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(db);
    runQuery(query, sql, values);
    QStringList columns;
    while (query.next())
        columns.append(query.value(0).toString().trimmed());
    return columns;
}

// A column that the statement does not select reads as empty text, and so does a NULL. This lets
// one piece of code read rows whose shape differs by engine.
QString text(const QSqlRecord &row, const char *column)
{
    const int index = row.indexOf(QLatin1String(column));
    return index < 0 ? QString() : row.value(index).toString().trimmed();
}

// Keeps the driver's own type, unlike text(), for ids and oids that are bound again in a column
// query.
QVariant value(const QSqlRecord &row, const char *column)
{
    return row.value(row.indexOf(QLatin1String(column)));
}

// The main rows are read to the end before any column query runs: a forward-only result
// of some drivers (PostgreSQL's single-row mode) allows no second query while it is open.
QList<QSqlRecord> readRows(QSqlDatabase &db, const CatalogQuery &statement)
{
    QSqlQuery query(db);
    runQuery(query, statement.sql, statement.values);
    // Each record holds its own values, so the rows remain readable after the query object is
    // gone.
    QList<QSqlRecord> rows;
    while (query.next())
        rows.append(query.record());
    return rows;
}

// The order of the fields is a contract with appendKey, which fills a record by position. Moving,
// adding or removing a field here needs the same change there.
std::unique_ptr<TMemTable> emptyKeyTable()
{
    auto keys = std::make_unique<TMemTable>();
    keys->AddFieldDef(QStringLiteral("TABELAATUAL"), ftString, 200);
    // Holds every column of a composite key in one text, hence the greater width.
    keys->AddFieldDef(QStringLiteral("CAMPOATUAL"), ftString, 1000);
    keys->AddFieldDef(QStringLiteral("NOMEFKATUAL"), ftString, 200);
    keys->AddFieldDef(QStringLiteral("CASCADEUPDATE"), ftString, 200);
    keys->AddFieldDef(QStringLiteral("CASCADEDELETE"), ftString, 200);
    keys->AddFieldDef(QStringLiteral("NOMEPKUQORG"), ftString, 200);
    keys->AddFieldDef(QStringLiteral("NOMETABORGFK"), ftString, 200);
    keys->AddFieldDef(QStringLiteral("NOMECAMPORGFK"), ftString, 200);
    keys->CreateDataSet();
    return keys;
}

// Column lists are stored as one text: A and B become "A, B". BuildForeignKeyScript splits
// CAMPOATUAL on exactly this separator, so the two must stay the same.
void appendKey(TMemTable &keys, const QString &table, const QStringList &columns,
               const QString &name, const QString &update, const QString &del,
               const QString &referencedKey, const QString &referencedTable,
               const QStringList &referencedColumns)
{
    keys.AppendRecord({table, columns.join(QStringLiteral(", ")), name, update, del, referencedKey,
                       referencedTable, referencedColumns.join(QStringLiteral(", "))});
}

// Turns the numbered index parts of one main row into column names, in key order. `tabid` must
// belong to the same table as the parts chosen by `partPrefix`, since column numbers have a
// meaning only within their table.
QStringList informixColumns(QSqlDatabase &db, const QVariant &tabid, const QSqlRecord &row,
                            const QString &partPrefix)
{
    QMap<int, QString> byNumber;
    QSqlQuery query(db);
    runQuery(query, kInformixColumns, {tabid});
    while (query.next())
        byNumber.insert(query.value(0).toInt(), query.value(1).toString().trimmed());
    QStringList columns;
    for (int part = 1; part <= 16; ++part) {
        // Unused parts are 0 and are skipped, and a descending index column has a negative number,
        // so its sign is dropped for the lookup. Parts 3, -1, 0 give the names of columns 3 and 1,
        // in that order.
        const int colno = row.value(row.indexOf(partPrefix + QString::number(part))).toInt();
        if (colno != 0 && byNumber.contains(qAbs(colno)))
            columns.append(byNumber.value(qAbs(colno)));
    }
    return columns;
}

} // namespace

// Returns the main statement with its values in the order of the question marks, without touching
// a database. Engine names are compared exactly after trimming. `version` matters for SQLServer
// and MySQL, `database` for MySQL alone, and `settings` for the engines whose keys are searched by
// schema or owner.
CatalogQuery BuildForeignKeyQuery(const QString &engine, const QString &table,
                                  const QString &version, const QString &database,
                                  const TargetNameSettings &settings)
{
    const QString e = engine.trimmed();
    // The catalogues keep table and schema in separate columns, so the table name is bound without
    // its qualifier.
    const QString bare = catalogTableName(e, table).table;
    if (e == QLatin1String("Firebird") || e == QLatin1String("Interbase"))
        return {kFirebirdMain, {bare}};
    if (e == QLatin1String("SQLServer"))
        return {version == QLatin1String("2008R") ? QString(kSqlServer2008Main)
                                                  : QString(kSqlServerMain),
                {bare, schemaOf(e, table, settings)}};
    if (e == QLatin1String("MySQL")) {
        // These are whole-text comparisons, not a version order: "5.0" selects the old statement,
        // while "5.1" or an empty version selects the one that reads the rules.
        const bool old = version == QLatin1String("4") || version == QLatin1String("5.0");
        return {old ? QString(kMySqlOldMain) : QString(kMySqlMain), {bare, database}};
    }
    if (e == QLatin1String("Oracle")) {
        // "S" searches the schema found by schemaOf and "N" the connected user's own tables. Any
        // other setting adds no condition, and keys of equally named tables under several owners
        // may then appear together.
        if (settings.OwnerTableOracle == QLatin1String("S"))
            return {kOracleMain + QStringLiteral("\nAND A.OWNER = ?"),
                    {bare, schemaOf(e, table, settings)}};
        if (settings.OwnerTableOracle == QLatin1String("N"))
            return {kOracleMain + QStringLiteral("\nAND A.OWNER = USER"), {bare}};
        return {kOracleMain, {bare}};
    }
    if (e == QLatin1String("Informix"))
        return {kInformixMain, {bare}};
    if (e == QLatin1String("PostgreSQL"))
        return {kPostgresMain, {bare, schemaOf(e, table, settings)}};
    if (e == QLatin1String("Access"))
        return {kAccessMain, {bare}};
    if (e == QLatin1String("SQLite"))
        return {kSqliteMain, {bare}};
    // An empty statement marks an engine that has no catalogue query; GetForeignKeys tests for it
    // before running anything.
    return {};
}

// Returns a table owned by the caller, with no records when the engine is unknown or the table has
// no foreign keys. An SQL failure in the main query or in a column query leaves as an Error, so no
// partly filled table is returned.
std::unique_ptr<TMemTable> GetForeignKeys(QSqlDatabase &db, const QString &table,
                                          const QString &engine, const QString &version,
                                          const QString &database,
                                          const TargetNameSettings &settings)
{
    auto keys = emptyKeyTable();
    const CatalogQuery main = BuildForeignKeyQuery(engine, table, version, database, settings);
    if (main.sql.isEmpty())
        return keys;
    const QString e = engine.trimmed();
    const QList<QSqlRecord> rows = readRows(db, main);

    if (e == QLatin1String("SQLite")) {
        // Keys have no names there: each is numbered within its table.
        for (int i = 0; i < rows.size();) {
            // The inner loop moves `i` past all rows with this id, which is why the outer loop has
            // no step of its own. Ids 0, 0, 1 give two passes: the first takes two rows, the
            // second one. The first row matches its own id, so each pass advances.
            const QString id = text(rows.at(i), "NOME_FK");
            // Stays valid while `i` moves, because the list of rows is not changed.
            const QSqlRecord &first = rows.at(i);
            QStringList columns;
            QStringList referenced;
            for (; i < rows.size() && text(rows.at(i), "NOME_FK") == id; ++i) {
                columns << text(rows.at(i), "CAMPO");
                referenced << text(rows.at(i), "REFERENCIA");
            }
            const QString parent = text(first, "NOME_TABELA_ORGIEM_FK");
            // When the declaration leaves out the parent columns, all REFERENCIA values are empty.
            // The parent's primary key columns then take their place, since SQLite refers to that
            // key by default.
            if (referenced.join(QString()).isEmpty())
                referenced = columnList(db, kSqliteParentKey, {parent});
            // The child's name comes from the argument, as the statement returns none. The key
            // name is built from the id, so id 0 becomes "FK_0", and there is no referenced key
            // name to store.
            appendKey(*keys, catalogTableName(e, table).table, columns, QStringLiteral("FK_") + id,
                      text(first, "CASCADE_UPDATE"), text(first, "CASCADE_DELETE"), QString(),
                      parent, referenced);
        }
        return keys;
    }

    if (e == QLatin1String("SQLServer")) {
        // One main row per key column: the rows of one constraint make one key.
        const bool catalogViews = version == QLatin1String("2008R");
        // Name of the key whose columns are being gathered. Rows FK_A, FK_A, FK_B thus append two
        // records: one with two columns after the second row, one with a single column after the
        // third.
        QString previous;
        QStringList columns;
        QStringList referenced;
        for (int i = 0; i < rows.size(); ++i) {
            const QSqlRecord &row = rows.at(i);
            const QString name = text(row, "NOME_FK");
            if (name != previous) {
                columns.clear();
                referenced.clear();
            }
            if (catalogViews) {
                // The id pair identifies a single column, so each row adds one name to each list.
                // Both lists grow in the same pass and stay paired.
                columns << columnList(
                    db, kSqlServer2008Column,
                    {value(row, "PARENT_COLUMN_ID_DEST"), value(row, "OBJECT_ID_DEST")});
                referenced << columnList(
                    db, kSqlServer2008RefColumn,
                    {value(row, "REFERENCED_COLUMN_ID_ORIG"), value(row, "OBJECT_ID_ORIG")});
            } else {
                columns << columnList(db, kSqlServerColumn,
                                      {text(row, "CONSTRAINT_CATALOG"),
                                       text(row, "CONSTRAINT_SCHEMA"), text(row, "CONSTRAINT_NAME"),
                                       text(row, "ORDINAL_POSITION")});
                referenced << columnList(
                    db, kSqlServerRefColumn,
                    {text(row, "UNIQUE_CONSTRAINT_CATALOG"), text(row, "UNIQUE_CONSTRAINT_SCHEMA"),
                     text(row, "UNIQUE_CONSTRAINT_NAME"), text(row, "ORDINAL_POSITION")});
            }
            previous = name;
            // Looks one row ahead and appends the key at its last row, when both lists are
            // complete. The size test comes first so that the row after the last is not accessed.
            if (i + 1 == rows.size() || text(rows.at(i + 1), "NOME_FK") != previous)
                appendKey(*keys, text(row, "TABELA"), columns, name, text(row, "CASCADE_UPDATE"),
                          text(row, "CASCADE_DELETE"), text(row, "NOME_RELAC"),
                          text(row, "NOME_TABELA_ORGIEM_FK"), referenced);
        }
        return keys;
    }

    // For the remaining engines a main row stands for a key, and its two column lists are fetched
    // here with the values that row carries.
    for (const QSqlRecord &row : rows) {
        QStringList columns;
        QStringList referenced;
        const QString fkTable = text(row, "TABELA");
        const QString fkName = text(row, "NOME_FK");
        if (e == QLatin1String("Firebird") || e == QLatin1String("Interbase")) {
            columns = columnList(db, kFirebirdColumns, {fkTable, fkName});
            referenced = columnList(db, kFirebirdRefColumns, {text(row, "NOME_FIELD_ORIGEM_FK")});
        } else if (e == QLatin1String("MySQL")) {
            const QString schema = text(row, "TABLE_SCHEMA");
            columns = columnList(db, kMySqlColumns, {fkTable, schema, fkName});
            // The schema is bound twice, for the key's own table and for the referenced one,
            // matching the main statement's limit to a single schema.
            referenced = columnList(db, kMySqlRefColumns, {schema, schema, fkTable, fkName});
        } else if (e == QLatin1String("Oracle")) {
            const QString owner = text(row, "OWNER");
            columns = columnList(db, kOracleColumns, {fkTable, owner, fkName});
            referenced = columnList(db, kOracleRefColumns, {fkTable, owner, fkName});
        } else if (e == QLatin1String("Informix")) {
            // Child parts are looked up with the child's table id, and parent parts with the
            // parent's. Exchanging the ids would turn valid numbers into names from the wrong
            // table.
            columns = informixColumns(db, value(row, "tabid"), row, QStringLiteral("part"));
            referenced = informixColumns(db, value(row, "ptabid"), row, QStringLiteral("rpart"));
        } else if (e == QLatin1String("PostgreSQL")) {
            // Bound as the driver delivered it, and used for both lists, because one constraint
            // row holds the column numbers of both sides.
            const QVariant oid = value(row, "NOME_FIELD_ORIGEM_FK");
            columns = columnList(db, kPostgresColumns, {oid});
            referenced = columnList(db, kPostgresRefColumns, {oid});
        } else if (e == QLatin1String("Access")) {
            columns = columnList(db, kAccessColumns, {fkTable, fkName});
            referenced = columnList(db, kAccessRefColumns, {fkTable, fkName});
        }
        appendKey(*keys, fkTable, columns, fkName, text(row, "CASCADE_UPDATE"),
                  text(row, "CASCADE_DELETE"), text(row, "NOME_RELAC"),
                  text(row, "NOME_TABELA_ORGIEM_FK"), referenced);
    }
    return keys;
}

namespace {

// Both script builders return this text in place of a script when there are no keys. It is not
// SQL, so a caller must recognise it before running the result.
QString noKeysNotice(const QString &table)
{
    return QStringLiteral("MSG: Não à Foreign Key para a Tabela: (") + table.trimmed() +
           QLatin1Char(')');
}

} // namespace

// Writes one ALTER TABLE per record, all on one line. `table` appears just in the notice for an
// empty key table; the statements take the child's name from the records. Walking the records
// moves the cursor of `keys`, which is left at the end.
QString BuildForeignKeyScript(TMemTable &keys, const QString &targetEngine, const QString &table,
                              const QString &sourceEngine, const QString &caseMode,
                              const TargetNameSettings &settings, QStringList *notes)
{
    if (keys.IsEmpty())
        return noKeysNotice(table);
    const QString target = targetEngine.trimmed();
    // Targets that get a statement. For others the loop still derives the names, so notes can be
    // returned, but the script stays empty; SQLite, for one, cannot add a foreign key to an
    // existing table.
    const bool withStatement =
        target == QLatin1String("SQLServer") || target == QLatin1String("PostgreSQL") ||
        target == QLatin1String("Oracle") || target == QLatin1String("Firebird") ||
        target == QLatin1String("Interbase") || target == QLatin1String("MySQL");
    // Created once for all keys rather than inside the loop, so the constraint names of one script
    // come from the same object and its notes can be collected at the end.
    CreatedObjectNames names(target, caseMode);
    QString script;
    for (keys.First(); !keys.Eof(); keys.Next()) {
        // Reads from the record under the cursor, so the same call gives a different text after
        // keys.Next().
        const auto value = [&](const char *field) {
            return keys.FieldValue(QLatin1String(field)).toString().trimmed();
        };
        // Both tables are named as the create-table script named them.
        const CreatedTable child =
            DeriveCreatedTable(sourceEngine, target, value("TABELAATUAL"), caseMode, settings);
        const QString t = child.sql(target);
        const QString r =
            DeriveCreatedTable(sourceEngine, target, value("NOMETABORGFK"), caseMode, settings)
                .sql(target);
        // Named after the created table and its columns: source names need not be unique
        // in the target's schema, nor fit its length.
        const QString k =
            QStringLiteral("CONSTRAINT ") +
            sqlIdentifier(target, names.name(QStringLiteral("FK"), child.name,
                                             value("CAMPOATUAL").split(QStringLiteral(", ")))) +
            QLatin1Char(' ');
        // The joined text is recased before it is turned into identifiers of the target. The
        // parent's columns go through the same two steps with the same case mode.
        const QString c = sqlIdentifierList(target, recaseName(value("CAMPOATUAL"), caseMode));
        const QString rc = sqlIdentifierList(target, recaseName(value("NOMECAMPORGFK"), caseMode));
        // Just the word CASCADE produces a clause. "NO ACTION", SQL Server's "NO_ACTION", "SET
        // NULL" and empty text all give none, which leaves the target's default behaviour in
        // force.
        const QString d = value("CASCADEDELETE") == QLatin1String("CASCADE")
                              ? QStringLiteral("ON DELETE CASCADE")
                              : QString();
        const QString u = value("CASCADEUPDATE") == QLatin1String("CASCADE")
                              ? QStringLiteral("ON UPDATE CASCADE")
                              : QString();
        // With child T, parent P and a delete cascade, this gives "ALTER TABLE T  ADD CONSTRAINT
        // ... FOREIGN KEY (A) REFERENCES P (B) ON DELETE CASCADE ; ". Clauses that are absent
        // leave nothing but blanks, and each statement closes with "; " so that the next can
        // follow directly.
        if (withStatement)
            script += QStringLiteral("ALTER TABLE ") + t + QStringLiteral("  ADD ") + k +
                      QStringLiteral("FOREIGN KEY (") + c + QStringLiteral(") REFERENCES ") + r +
                      QStringLiteral(" (") + rc + QStringLiteral(") ") + d + QLatin1Char(' ') + u +
                      QStringLiteral("; ");
    }
    // Adds to what the caller's list already holds; a null pointer means that the notes are not
    // wanted.
    if (notes)
        notes->append(names.notes());
    return script;
}

// Here `table` names the altered table in every statement, so the records must be the keys of that
// very table, read from the same engine.
QString BuildDropForeignKeyScript(TMemTable &keys, const QString &engine, const QString &table)
{
    if (keys.IsEmpty())
        return noKeysNotice(table);
    const QString e = engine.trimmed();
    const QString n = sqlTableName(e, table);
    QString script;
    for (keys.First(); !keys.Eof(); keys.Next()) {
        // Read from this engine's own catalogue: written so that it names that constraint.
        const QString k = storedIdentifierSql(
            e, keys.FieldValue(QStringLiteral("NOMEFKATUAL")).toString().trimmed());
        // MySQL has its own clause for dropping a foreign key, while the engines in the second
        // branch share DROP CONSTRAINT. Any other engine adds nothing, which leaves the script
        // empty even though keys exist.
        if (e == QLatin1String("MySQL"))
            script += QStringLiteral("ALTER TABLE ") + n + QStringLiteral(" DROP FOREIGN KEY ") +
                      k + QStringLiteral("; ");
        else if (e == QLatin1String("Firebird") || e == QLatin1String("SQLServer") ||
                 e == QLatin1String("PostgreSQL") || e == QLatin1String("Interbase") ||
                 e == QLatin1String("Oracle"))
            script += QStringLiteral("ALTER TABLE ") + n + QStringLiteral(" DROP CONSTRAINT ") + k +
                      QStringLiteral("; ");
    }
    return script;
}

// The connection, `version` and `database` all describe the source, where the keys are read; the
// target engine affects the writing alone. Naming notes are not passed back here, so a caller who
// needs them has to use the two steps separately.
QString BuildForeignKeyScript(QSqlDatabase &db, const QString &targetEngine, const QString &table,
                              const QString &sourceEngine, const QString &version,
                              const QString &database, const QString &caseMode,
                              const TargetNameSettings &settings)
{
    auto keys = GetForeignKeys(db, table, sourceEngine, version, database, settings);
    return BuildForeignKeyScript(*keys, targetEngine, table, sourceEngine, caseMode, settings);
}

// One engine name serves for reading and writing, because the constraints to drop must bear the
// names found in that same database.
QString BuildDropForeignKeyScript(QSqlDatabase &db, const QString &engine, const QString &table,
                                  const QString &version, const QString &database,
                                  const TargetNameSettings &settings)
{
    auto keys = GetForeignKeys(db, table, engine, version, database, settings);
    return BuildDropForeignKeyScript(*keys, engine, table);
}

} // namespace tolvaren
