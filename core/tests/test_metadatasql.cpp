// Catalogue statements and scripts of the engines without a server here, pinned as text.
#include "metadata/foreignkeys.h"
#include "metadata/primarykeys.h"
#include "metadata/tablemetadata.h"

#include <gtest/gtest.h>

// Pins the SQL that the metadata builders return for each engine: field list, record count, table
// list, primary key and foreign key queries, then the scripts that create or drop keys and tables.
// No test opens a connection; engine names, versions, settings and in-memory rows go in, and text
// comes out. Query builders for keys return the statement together with its bound values, so both
// halves are checked. Several tests change one settings object as they go, so the order of their
// steps matters. PrintTo sits in QString's own namespace because GoogleTest finds it by
// argument-dependent lookup, and it makes failed comparisons print as readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace tolvaren;

// The input is a query, a procedure call or a bare table name. A query gets a row limit where the
// dialect has one, a procedure call comes back untouched, and a name is wrapped in a SELECT.
// Several wrapped names get WHERE 0 = 1 instead of a limit, which yields the columns and no rows.
TEST(MetadataSql, FieldListStatementsLimitToOneRow)
{
    struct Case
    {
        const char *text;
        const char *engine;
        // The version can change the result: CLIENTES on Firebird 2.5 becomes SELECT FIRST 1 *,
        // while on 3.0 it gets no limit at all.
        const char *version;
        // Passed by hand here, so the builder is tested apart from RowLimitKeyword, which is
        // checked at the end of the test. The engine can overrule it: the CSV row with TOP still
        // ends in LIMIT 1.
        const char *keyword;
        // When set, the whole name goes into one pair of brackets, dot included: dbo.T becomes
        // [dbo.T].
        bool brackets;
        // Compared character by character, so double spaces such as the one after TOP 1 are part
        // of the expectation.
        const char *expected;
    };
    // DISTINCT must stay ahead of TOP, and a limit already in the query (FIRST 5, LIMIT 5) is
    // kept, not doubled. With a WITH clause the limit goes to the outer SELECT, not the one inside
    // the parentheses. Oracle has no keyword, so its query is wrapped and filtered on ROWNUM.
    // SELECTION shows that keywords are matched as whole words: it starts with SELECT and is still
    // a table.
    const Case cases[] = {
        {"SELECT A, B FROM T", "SQLServer", "2019", "TOP", false, "SELECT TOP 1  A, B FROM T"},
        {"SELECT DISTINCT A FROM T", "SQLServer", "2019", "TOP", false,
         "SELECT DISTINCT TOP 1 A FROM T"},
        {"SELECT A FROM T", "Firebird", "2.5", "FIRST", false, "SELECT FIRST 1  A FROM T"},
        {"SELECT FIRST 5 A FROM T", "Firebird", "2.5", "FIRST", false, "SELECT FIRST 5 A FROM T"},
        {"WITH X AS (SELECT A FROM T) SELECT A, B FROM X", "SQLServer", "2019", "TOP", false,
         "WITH X AS (SELECT A FROM T) SELECT TOP 1  A, B FROM X"},
        {"SELECT A, B FROM T", "Oracle", "19", "", false,
         "SELECT * FROM (SELECT A, B FROM T) WHERE ROWNUM <= 1"},
        {"SELECT A FROM T", "MySQL", "8", "", false, "SELECT A FROM T LIMIT 1"},
        {"SELECT A FROM T LIMIT 5", "PostgreSQL", "12", "", false, "SELECT A FROM T LIMIT 5"},
        {"SELECT A FROM T", "Informix", "", "", false, "SELECT A FROM T"},
        {"EXECUTE PROCEDURE P_LISTA", "Firebird", "2.5", "FIRST", false,
         "EXECUTE PROCEDURE P_LISTA"},
        {"CLIENTES", "Firebird", "2.5", "FIRST", false, "SELECT FIRST 1 * FROM CLIENTES"},
        {"SELECTION", "Firebird", "2.5", "FIRST", false, "SELECT FIRST 1 * FROM SELECTION"},
        // Tables named by a keyword, in any dialect's quotes, are tables.
        {"`select`", "MySQL", "8", "", false, "SELECT * FROM `select` WHERE 0 = 1"},
        {"\"Execute\"", "Firebird", "2.5", "FIRST", false, "SELECT FIRST 1 * FROM \"Execute\""},
        {"public.\"select\"", "PostgreSQL", "12", "", false,
         "SELECT * FROM public.\"select\" WHERE 0 = 1"},
        {"SELECT * FROM EXECUTE_LOG", "MySQL", "8", "", false, "SELECT * FROM EXECUTE_LOG LIMIT 1"},
        {"CLIENTES", "Firebird", "3.0", "FIRST", false, "SELECT * FROM CLIENTES"},
        {"dbo.CLIENTES", "SQLServer", "2019", "TOP", false,
         "SELECT * FROM dbo.CLIENTES WHERE 0 = 1"},
        {"Plan1$", "Excel", "XLS", "TOP", false, "SELECT * FROM [Plan1$]  WHERE 0 = 1"},
        // File sources are queried through SQLite: brackets, and LIMIT for TOP.
        {"clientes.csv", "CSV", "", "", false, "SELECT * FROM [clientes.csv] LIMIT 1"},
        {"clientes#csv", "CSV", "", "TOP", false, "SELECT * FROM [clientes#csv] LIMIT 1"},
        {"SELECT DISTINCT A FROM T", "CSV", "", "", false, "SELECT DISTINCT A FROM T LIMIT 1"},
        {"SELECT TOP 5 A FROM [a#csv] ORDER BY A", "CSV", "", "", false,
         "SELECT A FROM [a#csv] ORDER BY A LIMIT 5"},
        {"Umsätze 2024", "Paradox", "5.x", "", false, "SELECT * FROM [Umsätze 2024] WHERE 0 = 1"},
        {"order", "Access", "MDB", "", false, "SELECT * FROM [order] WHERE 0 = 1"},
        {"dbo.T", "ODBC", "", "", true, "SELECT * FROM [dbo.T]  WHERE 0 = 1"},
        {"DBA.T", "SyBase90", "", "TOP", false, "SELECT * FROM DBA.T WHERE 0 = 1"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the streamed engine and input tell which
    // row failed.
    for (const Case &c : cases)
        EXPECT_EQ(BuildFieldListSql(c.text, c.engine, c.version, c.keyword, c.brackets),
                  QString::fromUtf8(c.expected))
            << c.engine << ": " << c.text;
    // A default-constructed QSqlDatabase is not valid, so these answers have to come from the
    // engine name alone.
    QSqlDatabase none;
    EXPECT_EQ(RowLimitKeyword("HFSQL", none, {}), "TOP");
    EXPECT_EQ(RowLimitKeyword("SyBase90", none, {}), "TOP");
    EXPECT_EQ(RowLimitKeyword("Interbase", none, {}), "FIRST");
    // An empty keyword does not mean that rows go unlimited: Oracle uses ROWNUM and CSV uses
    // LIMIT, as the cases above show.
    EXPECT_EQ(RowLimitKeyword("Oracle", none, {}), "");
    EXPECT_EQ(RowLimitKeyword("CSV", none, {}), "");
}

// The arguments are table, engine, filter, two flags and version. The alias QTD is in each
// statement, with or without AS.
TEST(MetadataSql, RecordCountStatements)
{
    // This is the one case with the second flag set: the count runs over a subquery of FIRST 10
    // rows, so the result can't exceed ten. The blanks around the table name are trimmed.
    EXPECT_EQ(BuildRecordCountSql(" CLIENTES ", "Firebird", {}, false, true, "2.5"),
              "SELECT COUNT(*) AS QTD\nFROM (\n      SELECT FIRST 10 *\n      FROM CLIENTES\n)");
    // The filter is passed without the word WHERE; the builder adds it and puts the text behind it
    // unchanged.
    EXPECT_EQ(BuildRecordCountSql("dbo.T", "SQLServer", "ID > 1", false, false, "2019"),
              "SELECT COUNT(1) QTD\nFROM dbo.T\nWHERE ID > 1");
    EXPECT_EQ(BuildRecordCountSql("Plan1$", "Excel", {}, false, false, "XLS"),
              "SELECT COUNT(1) AS QTD\nFROM [Plan1$]");
    // The first flag is set here and in the SyBase90 case below, yet only the Access name gets
    // brackets, so the engine decides about quoting too.
    EXPECT_EQ(BuildRecordCountSql("T", "Access", {}, true, false, "MDB"),
              "SELECT COUNT(1) AS QTD\nFROM [T]");
    EXPECT_EQ(BuildRecordCountSql("clientes.csv", "CSV", "F1 > 1", false, false, ""),
              "SELECT COUNT(1) AS QTD\nFROM [clientes.csv]\nWHERE F1 > 1");
    EXPECT_EQ(BuildRecordCountSql("country", "Paradox", {}, false, false, "5.x"),
              "SELECT COUNT(1) AS QTD\nFROM country");
    EXPECT_EQ(BuildRecordCountSql("DBA.T", "SyBase90", {}, true, false, ""),
              "SELECT COUNT(1) AS QTD\nFROM DBA.T");
    // An engine without a count statement returns empty text, so a caller has to test for that
    // before running it. Comparing with "" does not tell a null QString from an empty one.
    EXPECT_EQ(BuildRecordCountSql("clientes.xml", "XML", {}, false, false, ""), "");
}

// The first checks use default settings; the later ones change the owner options on the same
// object, so new default cases belong before those changes.
TEST(MetadataSql, TableListStatements)
{
    MetadataSettings settings;
    EXPECT_EQ(BuildTableListSql("SQLServer", "2019", settings),
              "select rtrim(ltrim(sc.[name])) + '.' + rtrim(ltrim(tb.[name])) as tabelas from "
              "sys.[tables] tb left join sys.[schemas] sc ON sc.[schema_id] = tb.[schema_id] ");
    EXPECT_EQ(BuildTableListSql("Oracle", "19", settings),
              "SELECT US.TABLE_NAME AS TABELAS FROM USER_TABLES US ");
    // Informix numbers user tables from 100 upwards, so the tabid condition keeps the system
    // catalogue out of the list.
    EXPECT_EQ(BuildTableListSql("Informix", "", settings),
              "SELECT tabname FROM systables WHERE tabtype IN ('T', 'V')  AND tabid >= 100");
    EXPECT_EQ(BuildTableListSql("SyBase90", "", settings),
              "SELECT SYSUSERPERM.USER_NAME||'.'||SYSTABLE.TABLE_NAME AS TABELAS FROM SYSTABLE "
              "JOIN SYSUSERPERM ON (SYSTABLE.CREATOR = SYSUSERPERM.USER_ID) ");
    EXPECT_EQ(BuildTableListSql("Interbase", "", settings),
              "SELECT RB.RDB$RELATION_NAME TABELAS FROM RDB$RELATIONS RB WHERE "
              "RB.RDB$SYSTEM_FLAG = 0 ORDER BY 1");
    // With "S" the Oracle list moves from USER_TABLES to DBA_TABLES and each name carries its
    // owner, as in OWNER.TABLE. Only the start of the statement is pinned.
    settings.OwnerTableOracle = "S";
    EXPECT_TRUE(BuildTableListSql("Oracle", "19", settings)
                    .startsWith("SELECT T.OWNER||'.'||T.TABLE_NAME AS TABELAS FROM DBA_TABLES T"));
    // "N" leaves SyBase90 without a table list statement, where the default gave one above.
    settings.DefaultOwnerSybase = "N";
    EXPECT_EQ(BuildTableListSql("SyBase90", "", settings), "");
    EXPECT_EQ(BuildTableListSql("HFSQL", "", settings), "");
}

// Names travel as bound values where the statement allows it, and the values stand in the order of
// the placeholders. That order differs by engine: schema then table for SQLServer, table then
// owner for SyBase90.
TEST(MetadataSql, PrimaryKeyStatementsBindTheirNames)
{
    MetadataSettings settings;
    KeyQuery q = BuildPrimaryKeyQuery("SQLServer", "ITEM", {}, "2019", settings);
    EXPECT_EQ(q.sql,
              "SELECT CCU.COLUMN_NAME AS CAMPO_CHAVE, TC.CONSTRAINT_NAME AS PK_NAME FROM "
              "INFORMATION_SCHEMA.TABLE_CONSTRAINTS AS TC INNER JOIN "
              "INFORMATION_SCHEMA.CONSTRAINT_COLUMN_USAGE AS CCU ON TC.CONSTRAINT_NAME = "
              "CCU.CONSTRAINT_NAME WHERE TC.TABLE_SCHEMA = :SCHEMA  AND TC.TABLE_NAME = :TABELA  "
              "AND TC.CONSTRAINT_TYPE = 'PRIMARY KEY' ");
    // A name without an owner falls back to the schema dbo; the next check shows an owner in the
    // name taking its place.
    EXPECT_EQ(q.values, QVariantList({"dbo", "ITEM"}));
    EXPECT_EQ(BuildPrimaryKeyQuery("SQLServer", "sales.ITEM", {}, "2019", settings).values,
              QVariantList({"sales", "ITEM"}));
    // For an unqualified table the schema can come from the third argument, of which the part
    // before the dot counts: vendas.x gives vendas.
    EXPECT_EQ(BuildPrimaryKeyQuery("SQLServer", "ITEM", "vendas.x", "2019", settings).values,
              QVariantList({"vendas", "ITEM"}));

    q = BuildPrimaryKeyQuery("SyBase90", "DBA.T1", {}, "", settings);
    EXPECT_TRUE(q.sql.endsWith("AND T.TABLE_NAME = :TABELA  AND P.USER_NAME = "
                               "COALESCE(:POWNER, P.USER_NAME) "));
    EXPECT_EQ(q.values, QVariantList({"T1", "DBA"}));
    // Without an owner the second value is null rather than missing, so COALESCE falls back to
    // P.USER_NAME and compares the column with itself. The placeholder still needs its value.
    EXPECT_TRUE(BuildPrimaryKeyQuery("SyBase90", "T1", {}, "", settings).values.at(1).isNull());

    q = BuildPrimaryKeyQuery("Oracle", "EMP", {}, "19", settings);
    // By default the owner is the session's USER, written into the statement, which leaves the
    // table as the single bound value.
    EXPECT_TRUE(q.sql.contains("AND C.OWNER = USER ORDER BY F.POSITION "));
    EXPECT_EQ(q.values, QVariantList({"EMP"}));
    // With "S" the owner is bound ahead of the table. It comes from the name, or is system when
    // the name has none.
    settings.OwnerTableOracle = "S";
    EXPECT_EQ(BuildPrimaryKeyQuery("Oracle", "SCOTT.EMP", {}, "19", settings).values,
              QVariantList({"SCOTT", "EMP"}));
    EXPECT_EQ(BuildPrimaryKeyQuery("Oracle", "EMP", {}, "19", settings).values,
              QVariantList({"system", "EMP"}));
    // Any value the builder does not know for this option leaves the statement empty; "X" stands
    // for such a value here. The foreign key builder reacts differently to the same setting.
    settings.OwnerTableOracle = "X";
    EXPECT_EQ(BuildPrimaryKeyQuery("Oracle", "EMP", {}, "19", settings).sql, "");

    q = BuildPrimaryKeyQuery("Informix", "orders", {}, "", settings);
    EXPECT_TRUE(
        q.sql.startsWith("SELECT cl.colname as campo_chave, ct.constrname FROM systables t"));
    // Composite keys come in key order.
    EXPECT_TRUE(q.sql.contains("ORDER BY CASE cl.colno WHEN i.part1 THEN 1 WHEN i.part2 THEN 2"));
    EXPECT_EQ(q.values, QVariantList({"orders"}));

    // SHOW KEYS takes an identifier, which can't be bound, so the name is quoted and its own
    // backtick doubled: my`t becomes `my``t`.
    EXPECT_EQ(BuildPrimaryKeyQuery("MySQL", "my`t", {}, "4", settings).sql,
              "SHOW KEYS FROM `my``t`");
    EXPECT_EQ(BuildPrimaryKeyQuery("SQLite", "it's", {}, "", settings).sql,
              "PRAGMA table_info('it''s');");
    // The quotes come off before binding, because the value is compared with the bare name in the
    // catalogue.
    EXPECT_EQ(BuildPrimaryKeyQuery("Access", "[Asset Items]", {}, "", settings).values,
              QVariantList({"Asset Items"}));
}

// These queries use positional ? placeholders, so the order of the values is binding: table first,
// then schema or owner. That is the reverse of the SQLServer primary key query.
TEST(MetadataSql, ForeignKeyStatements)
{
    TargetNameSettings names;
    CatalogQuery q = BuildForeignKeyQuery("SQLServer", "ITEM", "2019", {}, names);
    EXPECT_TRUE(q.sql.startsWith("SELECT DISTINCT KCU1.TABLE_NAME AS TABELA,\n"
                                 "KCU1.CONSTRAINT_NAME AS NOME_FK,\n"
                                 "FK.UPDATE_REFERENTIAL_ACTION_DESC AS CASCADE_UPDATE,\n"));
    EXPECT_TRUE(q.sql.endsWith("JOIN SYS.FOREIGN_KEYS FK ON FK.NAME = KCU1.CONSTRAINT_NAME\n"
                               "WHERE KCU1.TABLE_NAME = ?\n"
                               "AND KCU1.CONSTRAINT_SCHEMA = ?\n"
                               "ORDER BY KCU1.TABLE_NAME, KCU1.CONSTRAINT_NAME"));
    EXPECT_EQ(q.values, QVariantList({"ITEM", "dbo"}));

    // Version 2008R takes another route through the catalogue, with other aliases and a constant
    // 'NO_ACTION' as update rule. The column aliases TABELA, NOME_FK and CASCADE_UPDATE stay the
    // same for whoever reads the result.
    q = BuildForeignKeyQuery("SQLServer", "sales.ITEM", "2008R", {}, names);
    EXPECT_TRUE(q.sql.startsWith("SELECT DISTINCT TAB1.NAME AS TABELA,\nOBJ.NAME AS NOME_FK,\n"
                                 "'NO_ACTION' AS CASCADE_UPDATE,"));
    EXPECT_TRUE(
        q.sql.endsWith("WHERE TAB1.NAME = ?\nAND SCH.NAME = ?\nORDER BY TAB1.NAME, OBJ.NAME"));
    EXPECT_EQ(q.values, QVariantList({"ITEM", "sales"}));

    // MySQL 5.0 has no REFERENTIAL_CONSTRAINTS view, so both cascade columns are returned as empty
    // strings and the result keeps its shape. The fourth argument, the database, is bound as the
    // schema.
    q = BuildForeignKeyQuery("MySQL", "t", "5.0", "loja", names);
    EXPECT_TRUE(q.sql.contains("'' AS CASCADE_UPDATE,\n'' AS CASCADE_DELETE,"));
    EXPECT_FALSE(q.sql.contains("REFERENTIAL_CONSTRAINTS"));
    EXPECT_EQ(q.values, QVariantList({"t", "loja"}));

    q = BuildForeignKeyQuery("Oracle", "EMP", "19", {}, names);
    EXPECT_TRUE(q.sql.endsWith("WHERE C.CONSTRAINT_TYPE = 'R'\nAND A.TABLE_NAME = ?\n"
                               "AND A.OWNER = USER"));
    names.OwnerTableOracle = "S";
    q = BuildForeignKeyQuery("Oracle", "SCOTT.EMP", "19", {}, names);
    EXPECT_TRUE(q.sql.endsWith("AND A.TABLE_NAME = ?\nAND A.OWNER = ?"));
    EXPECT_EQ(q.values, QVariantList({"EMP", "SCOTT"}));
    // Here an unknown owner option just drops the owner condition, whereas BuildPrimaryKeyQuery
    // returns no statement for it.
    names.OwnerTableOracle = "X";
    EXPECT_TRUE(BuildForeignKeyQuery("Oracle", "EMP", "19", {}, names)
                    .sql.endsWith("AND A.TABLE_NAME = ?"));

    q = BuildForeignKeyQuery("Informix", "orders", "", {}, names);
    EXPECT_TRUE(q.sql.startsWith("SELECT UNIQUE c.constrname as nome_fk, c.tabid, t.tabname as "
                                 "tabela, r.ptabid, t2.tabname as\nnome_tabela_origem_fk,"));
    EXPECT_TRUE(q.sql.endsWith("AND t2.tabid = r.ptabid\nAND t.tabname = ?"));

    EXPECT_EQ(BuildForeignKeyQuery("Access", "[Order Details]", "", {}, names).values,
              QVariantList({"Order Details"}));
    // SQLite files have their keys read too, the name bound.
    EXPECT_EQ(BuildForeignKeyQuery("SQLite", "\"Order Details\"", "", {}, names).values,
              QVariantList({"Order Details"}));
    // Engines without a foreign key query, and names that are no engine at all, give empty SQL
    // rather than an error.
    for (const char *engine :
         {"Excel", "ODBC", "SyBase90", "CSV", "Paradox", "HFSQL", "XML", "CouchDB", "Nothing"})
        EXPECT_EQ(BuildForeignKeyQuery(engine, "T", "", {}, names).sql, "") << engine;
}

namespace {

// Builds the rows the script tests read, one per constraint. A composite key lists its columns in
// one field, and the two lists pair up by position: ORDER_ID with ID, LINE with LINE. The caller
// owns the table.
std::unique_ptr<TMemTable> sampleKeys()
{
    auto keys = std::make_unique<TMemTable>();
    // AppendRecord fills fields by position, so the order of these names must match the order of
    // the values below.
    for (const char *field : {"TABELAATUAL", "CAMPOATUAL", "NOMEFKATUAL", "CASCADEUPDATE",
                              "CASCADEDELETE", "NOMEPKUQORG", "NOMETABORGFK", "NOMECAMPORGFK"})
        keys->AddFieldDef(field, ftString, 200);
    // The fields have to be defined before the data set is created, and it has to exist before
    // rows are added.
    keys->CreateDataSet();
    keys->AppendRecord({"ITEM", "ORDER_ID, LINE", "FK_ITEM_ORDER", "NO_ACTION", "CASCADE",
                        "PK_ORDER", "ORDERS", "ID, LINE"});
    // The accented names force quoting in the scripts. NO ACTION is written with a blank here and
    // with an underscore in the first row; neither spelling may produce a clause.
    keys->AppendRecord(
        {"ITEM", "AÇÃO_ID", "FK_ITEM_AÇÃO", "CASCADE", "NO ACTION", "PK_ACAO", "AÇÃO", "ID"});
    return keys;
}

} // namespace

// The create script takes the target engine second and the source engine fourth. It builds new
// constraint names, while the drop script uses the names stored in the rows.
TEST(MetadataSql, ForeignKeyScripts)
{
    TargetNameSettings names;
    // The blanks are trimmed before use, so ITEM becomes X_ITEM.
    names.TablePrefix = " X_ ";
    auto keys = sampleKeys();
    // The constraint name joins FK, the prefixed table and the columns with underscores: X_ITEM
    // with "ORDER_ID, LINE" gives FK_X_ITEM_ORDER_ID_LINE. Quotes go only around the names that
    // need them. The uneven blanks before ON UPDATE and the semicolons are part of the expected
    // text.
    EXPECT_EQ(
        BuildForeignKeyScript(*keys, "SQLServer", "ITEM", "SQLServer", "Normal", names),
        QString::fromUtf8(
            "ALTER TABLE dbo.X_ITEM  ADD CONSTRAINT FK_X_ITEM_ORDER_ID_LINE FOREIGN KEY (ORDER_ID, "
            "LINE) "
            "REFERENCES dbo.X_ORDERS (ID, LINE) ON DELETE CASCADE ; "
            "ALTER TABLE dbo.X_ITEM  ADD CONSTRAINT [FK_X_ITEM_AÇÃO_ID] FOREIGN KEY ([AÇÃO_ID]) "
            "REFERENCES dbo.[X_AÇÃO] (ID)  ON UPDATE CASCADE; "));
    // LowerCase leaves the prefix of a table name alone (X_item) but lowers the whole constraint
    // name (fk_x_item). Only ASCII letters change, so AÇÃO_ID becomes aÇÃo_id.
    EXPECT_EQ(
        BuildForeignKeyScript(*keys, "Oracle", "ITEM", "SQLServer", "LowerCase", names),
        QString::fromUtf8(
            "ALTER TABLE X_item  ADD CONSTRAINT fk_x_item_order_id_line FOREIGN KEY (order_id, "
            "line) "
            "REFERENCES X_orders (id, line) ON DELETE CASCADE ; "
            "ALTER TABLE X_item  ADD CONSTRAINT \"fk_x_item_aÇÃo_id\" FOREIGN KEY (\"aÇÃo_id\") "
            "REFERENCES \"X_aÇÃo\" (id)  ON UPDATE CASCADE; "));
    // SQLite can't add a foreign key to an existing table, so there is no script for it.
    EXPECT_EQ(BuildForeignKeyScript(*keys, "SQLite", "ITEM", "SQLServer", "Normal", names), "");
    // Dropping must use the constraint's existing name, so neither prefix nor case mode plays a
    // part.
    EXPECT_EQ(BuildDropForeignKeyScript(*keys, "MySQL", "ITEM"),
              QString::fromUtf8("ALTER TABLE ITEM DROP FOREIGN KEY FK_ITEM_ORDER; "
                                "ALTER TABLE ITEM DROP FOREIGN KEY `FK_ITEM_AÇÃO`; "));
    EXPECT_EQ(BuildDropForeignKeyScript(*keys, "Informix", "ITEM"), "");

    // Names that are no identifiers reach the script in the dialect's quotes.
    auto odd = sampleKeys();
    // Clears the rows but keeps the fields, so new records can be appended in the same layout.
    odd->EmptyDataSet();
    odd->AppendRecord({"order item", "order id", "fk \"x\"", "", "", "", "orders", "id"});
    // A blank in a column or table name carries over into the constraint name, which is then
    // quoted as a whole. Empty cascade rules add no clause and leave just their separating blanks.
    EXPECT_EQ(BuildForeignKeyScript(*odd, "MySQL", "order item", "MySQL", "Normal", {}),
              "ALTER TABLE `order item`  ADD CONSTRAINT `FK_order item_order id` FOREIGN KEY "
              "(`order id`) "
              "REFERENCES orders (id)  ; ");
    // The table arrives already quoted and must not be quoted twice. The quotes inside the
    // constraint name are doubled: fk "x" becomes "fk ""x""".
    EXPECT_EQ(BuildDropForeignKeyScript(*odd, "PostgreSQL", "\"order item\""),
              "ALTER TABLE \"order item\" DROP CONSTRAINT \"fk \"\"x\"\"\"; ");
    // Created keys are named after the created table and their columns, never the source's.
    odd->EmptyDataSet();
    odd->AppendRecord({"ITEM", "ORDER_ID", "INTEG_12", "", "", "", "ORDERS", "ID"});
    EXPECT_EQ(BuildForeignKeyScript(*odd, "Firebird", "ITEM", "Firebird", "Normal", {}),
              "ALTER TABLE ITEM  ADD CONSTRAINT FK_ITEM_ORDER_ID FOREIGN KEY (ORDER_ID) REFERENCES "
              "ORDERS (ID)  ; ");
    keys->EmptyDataSet();
    // With no rows the result is a message starting with MSG:, not SQL, so it can't be executed as
    // it comes. The table name is trimmed in it.
    EXPECT_EQ(BuildDropForeignKeyScript(*keys, "Oracle", " ITEM "),
              "MSG: Não à Foreign Key para a Tabela: (ITEM)");
}

// The arguments after the key are source engine, target engine, table, case mode and naming
// settings.
TEST(MetadataSql, PrimaryKeyScripts)
{
    TargetNameSettings names;
    // The columns come as one comma-separated text, followed by the constraint name.
    const PrimaryKeyInfo item{"ID, SEQ", "PK_ITEM"};
    // SQLServer and PostgreSQL targets get their default schema, dbo or public, in front of the
    // table. The Oracle script ends without a semicolon.
    EXPECT_EQ(BuildPrimaryKeyScript(item, "Firebird", "SQLServer", "ITEM", "Normal", names),
              "ALTER TABLE dbo.ITEM ADD CONSTRAINT PK_ITEM PRIMARY KEY (ID, SEQ);");
    EXPECT_EQ(BuildPrimaryKeyScript(item, "Firebird", "PostgreSQL", "ITEM", "LowerCase", names),
              "ALTER TABLE public.item ADD CONSTRAINT pk_item PRIMARY KEY (id, seq);");
    EXPECT_EQ(BuildPrimaryKeyScript(item, "Firebird", "Oracle", "ITEM", "Normal", names),
              "ALTER TABLE ITEM ADD CONSTRAINT PK_ITEM PRIMARY KEY (ID, SEQ)");
    // SQLite can't add a primary key afterwards, so this is a bare constraint clause, with a
    // leading blank, to be placed inside CREATE TABLE.
    EXPECT_EQ(BuildPrimaryKeyScript(item, "Firebird", "SQLite", "ITEM", "Normal", names),
              " CONSTRAINT PK_ITEM PRIMARY KEY (ID, SEQ)");
    // The source's schema is dropped, as the Firebird target name has none.
    EXPECT_EQ(BuildPrimaryKeyScript(item, "SQLServer", "Firebird", "sales.ITEM", "Normal", names),
              "ALTER TABLE ITEM ADD CONSTRAINT PK_ITEM PRIMARY KEY (ID, SEQ);");
    EXPECT_EQ(BuildPrimaryKeyScript(item, "Firebird", "Access", "ITEM", "Normal", names), "");
    // Each column is quoted on its own, after the list has been split at the comma.
    EXPECT_EQ(BuildPrimaryKeyScript({"Código, Line No", "PK Item"}, "Firebird", "SQLServer", "ITEM",
                                    "Normal", names),
              QString::fromUtf8("ALTER TABLE dbo.ITEM ADD CONSTRAINT PK_ITEM PRIMARY KEY "
                                "([Código], [Line No]);"));
    EXPECT_EQ(BuildPrimaryKeyScript({}, "Firebird", "Firebird", "ITEM", "Normal", names), "");
    // An error text in the column field is handed back unchanged instead of being built into a
    // statement, so a caller has to recognise it before executing the result.
    EXPECT_EQ(BuildPrimaryKeyScript({"Erro: falhou", {}}, "Firebird", "Firebird", "ITEM", "Normal",
                                    names),
              "Erro: falhou");
    // The prefix goes into the constraint name as well: PK_ITEM becomes PK_X_ITEM. Without a
    // source name, as in the next check, it is formed from PK_ and the prefixed table.
    names.TablePrefix = "X_";
    EXPECT_EQ(BuildPrimaryKeyScript(item, "Firebird", "Firebird", "ITEM", "Normal", names),
              "ALTER TABLE X_ITEM ADD CONSTRAINT PK_X_ITEM PRIMARY KEY (ID, SEQ);");
    EXPECT_EQ(BuildPrimaryKeyScript({"ID", {}}, "MySQL", "Firebird", "CLIENTE", "Normal", names),
              "ALTER TABLE X_CLIENTE ADD CONSTRAINT PK_X_CLIENTE PRIMARY KEY (ID);");
    // A name Firebird made up (INTEG_n) is not copied: the target has made up its own.
    names.TablePrefix.clear();
    EXPECT_EQ(BuildPrimaryKeyScript({"ID", "INTEG_7"}, "Firebird", "Firebird", "ITEM", "Normal",
                                    names),
              "ALTER TABLE ITEM ADD CONSTRAINT PK_ITEM PRIMARY KEY (ID);");
}

// The name to drop must be worked out like the name that was created: source owner off, prefix and
// case applied, target schema on. Otherwise the statement would address another table.
TEST(MetadataSql, DropTableDropsTheCreatedName)
{
    TargetNameSettings names;
    struct Case
    {
        const char *source;
        const char *target;
        const char *table;
        const char *prefix;
        const char *caseMode;
        const char *expected;
    };
    // sales.orders from SQLServer loses its schema for Firebird, and ITEM with prefix X_ gains
    // dbo. for SQLServer. LowerCase again spares the prefix, giving public.X_item. A CSV source
    // loses its file extension, while the SyBase90 owner stays in DBA.ITEM. Oracle and Access get
    // no semicolon, and Informix gets no script.
    const Case cases[] = {
        {"SQLServer", "Firebird", "sales.orders", "", "Normal", "DROP TABLE orders;"},
        {"PostgreSQL", "SQLite", "public.orders", "", "Normal", "DROP TABLE orders;"},
        {"Firebird", "SQLServer", "ITEM", "X_", "Normal", "DROP TABLE dbo.X_ITEM;"},
        {"PostgreSQL", "SQLServer", "public.item", "X_", "UpperCase", "DROP TABLE dbo.X_ITEM;"},
        {"Firebird", "PostgreSQL", "ITEM", "X_", "LowerCase", "DROP TABLE public.X_item;"},
        {"SQLServer", "PostgreSQL", "sales.ITEM", "", "Normal", "DROP TABLE public.ITEM;"},
        {"Firebird", "Oracle", "ITEM", "", "Normal", "DROP TABLE ITEM"},
        {"Firebird", "Access", "ITEM", "X_", "Normal", "DROP TABLE X_ITEM"},
        {"CSV", "MySQL", "clientes.csv", "", "Normal", "DROP TABLE clientes;"},
        {"SyBase90", "MySQL", "DBA.ITEM", "", "Normal", "DROP TABLE DBA.ITEM;"},
        {"Firebird", "Informix", "ITEM", "", "Normal", ""},
    };
    for (const Case &c : cases) {
        // Set from every row, empty ones included, so no prefix carries over from the row before.
        names.TablePrefix = c.prefix;
        EXPECT_EQ(BuildDropTableScript(c.source, c.target, c.table, c.caseMode, names),
                  QString::fromUtf8(c.expected))
            << c.source << " -> " << c.target << ": " << c.table;
    }
    names.TablePrefix.clear();
    // The extra last argument names the schema of the ODBC source. The dbo in the table name is
    // replaced rather than repeated, so the result is not dbo.dbo.ITEM.
    EXPECT_EQ(BuildDropTableScript("ODBC", "SQLServer", "dbo.ITEM", "Normal", names, "dbo"),
              "DROP TABLE dbo.ITEM;");
}
