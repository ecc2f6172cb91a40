/*
 * Checks the metadata functions against live databases whose tables the tests create themselves,
 * so the expected values are plain literals that mirror the CREATE statements. Firebird and SQLite
 * databases are built in a temporary directory, while PostgreSQL and MariaDB come from a
 * configured server and use random names to stay apart from other data. Control runs from exec,
 * which builds the schema, to the function under test, and then to expectFields or keyRows, which
 * turn the answer into comparable text. Column order, key order and row counts in the schemas are
 * part of the expectations, so a schema and its literals must change together.
 */
#include "common/error.h"
#include "common/messagesink.h"
#include "metadata/foreignkeys.h"
#include "metadata/primarykeys.h"
#include "metadata/querypreview.h"
#include "metadata/tablemetadata.h"
#include "testsupport/testsupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

// GoogleTest finds PrintTo by argument-dependent lookup, so it must live in the namespace of
// QString. The macros open that namespace when Qt was built with one and expand to nothing
// otherwise. Without this function a failed comparison would not show the string as readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// One expected field, written as a row of literals. The required flag is "S" for a column that
// must have a value and "N" for one that may be null, so C_SMALL SMALLINT NOT NULL becomes
// {"C_SMALL", "SMALLINT", "S"}.
struct Column
{
    const char *name;
    const char *type;
    const char *required;
};

// Runs the statements in list order and stops at the first that fails. The function returns void
// because the ASSERT macros need that. They leave this function and not the calling test, which
// goes on with the failure recorded.
void exec(QSqlDatabase &db, const QStringList &statements, bool inTransaction = false)
{
    if (inTransaction)
        ASSERT_TRUE(db.transaction());
    for (const QString &sql : statements) {
        // A fresh query per statement is destroyed at the end of each pass, so none is still
        // active when the transaction is committed.
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(sql))
            << sql.toStdString() << ": " << query.lastError().text().toStdString();
    }
    // Reached after the last statement succeeded; a failing statement returns earlier and leaves
    // the transaction uncommitted.
    if (inTransaction)
        ASSERT_TRUE(db.commit());
}

// The three field lists of a table, checked together so that a shifted entry shows.
void expectFields(const QString &table, const QString &engine, QSqlDatabase &db,
                  const QString &version, const QList<Column> &expected)
{
    MetadataSettings settings;
    // The fourth argument selects which list comes back: 1 for names, 2 for types, 3 for the
    // required flags. The three calls are independent, so their entries match by position alone.
    const QStringList names = GetFieldList(table, engine, db, 1, version, settings);
    const QStringList types = GetFieldList(table, engine, db, 2, version, settings);
    const QStringList required = GetFieldList(table, engine, db, 3, version, settings);
    // The sizes are asserted, not merely expected, because the loop below indexes all three lists
    // by the size of the expected one. The joined names in the message show which field is extra
    // or absent.
    ASSERT_EQ(names.size(), expected.size()) << names.join(QLatin1Char(',')).toStdString();
    ASSERT_EQ(types.size(), names.size());
    ASSERT_EQ(required.size(), names.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(names.at(i), QLatin1String(expected.at(i).name));
        EXPECT_EQ(types.at(i), QLatin1String(expected.at(i).type)) << expected.at(i).name;
        EXPECT_EQ(required.at(i), QLatin1String(expected.at(i).required)) << expected.at(i).name;
    }
}

// Flattens each key row into one string, with the values in field order and split by a bar. The
// order seen in the expectations is table, columns, constraint, update rule, delete rule,
// referenced key, referenced table, referenced columns. The loop leaves the cursor at the end, and
// the Firebird test then hands the same table to BuildForeignKeyScript in that state.
QStringList keyRows(TMemTable &keys)
{
    QStringList rows;
    for (keys.First(); !keys.Eof(); keys.Next()) {
        QStringList values;
        for (int i = 0; i < keys.FieldCount(); ++i)
            values.append(keys.Value(i).toString());
        rows.append(values.join(QLatin1Char('|')));
    }
    return rows;
}

// PARENT and SINGLE come before CHILD because its foreign keys refer to them. CHILD declares PB
// before PA while its key lists PA first, so a reader that used column order instead of key order
// would be noticed. The quoted "Mixed" keeps its letter case, where unquoted names are folded to
// upper case.
const QStringList kFirebirdSchema = {
    "CREATE TABLE TYPES (C_SMALL SMALLINT NOT NULL, C_INT INTEGER, C_BIG BIGINT, C_FLOAT FLOAT,"
    " C_DOUBLE DOUBLE PRECISION, C_NUM NUMERIC(15,2), C_DEC DECIMAL(18,4), C_NUM4 NUMERIC(4,1),"
    " C_DEC0 DECIMAL(9), C_DATE DATE, C_TIME TIME, C_TS TIMESTAMP, C_CHAR CHAR(10),"
    " C_VARCHAR VARCHAR(50) NOT NULL, C_TEXT BLOB SUB_TYPE TEXT, C_BIN BLOB SUB_TYPE BINARY,"
    " C_BOOL BOOLEAN, C_OCTETS CHAR(16) CHARACTER SET OCTETS,"
    " C_VAROCT VARCHAR(20) CHARACTER SET OCTETS)",
    "CREATE TABLE SINGLE (ID INTEGER NOT NULL, NAME VARCHAR(20), CONSTRAINT PK_SINGLE PRIMARY KEY "
    "(ID))",
    "CREATE TABLE PARENT (A INTEGER NOT NULL, B INTEGER NOT NULL, CONSTRAINT PK_PARENT PRIMARY KEY "
    "(A, B))",
    "CREATE TABLE CHILD (ID INTEGER NOT NULL PRIMARY KEY, PB INTEGER, PA INTEGER, P1 INTEGER,"
    " CONSTRAINT FK_CHILD_PARENT FOREIGN KEY (PA, PB) REFERENCES PARENT (A, B) ON DELETE CASCADE,"
    " CONSTRAINT FK_CHILD_SINGLE FOREIGN KEY (P1) REFERENCES SINGLE (ID))",
    "CREATE TABLE \"Mixed\" (\"Id\" INTEGER)",
};

// Gives each Firebird test its own new database with the schema above and three rows in SINGLE, so
// no test sees what another one did.
class FirebirdMetadata : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_db = openFirebird(createFirebirdDatabase(m_dir.path()));
        ASSERT_TRUE(m_db.isOpen()) << m_db.lastError().text().toStdString();
        // The tables are committed before the inserts run, since Firebird makes new tables usable
        // for data at commit. Joining both lists in one transaction would make the inserts fail.
        exec(m_db, kFirebirdSchema, true);
        exec(m_db,
             {"INSERT INTO SINGLE (ID) VALUES (1)", "INSERT INTO SINGLE (ID) VALUES (2)",
              "INSERT INTO SINGLE (ID) VALUES (3)"},
             true);
    }
    // Runs before the members are destroyed, so the connection is gone before the directory that
    // holds its database file.
    void TearDown() override { removeConnection(m_db); }

    // Declared before the connection so that it is destroyed after it.
    TempDir m_dir;
    QSqlDatabase m_db;
};

} // namespace

TEST_F(FirebirdMetadata, TablesCountsAndExistence)
{
    // The version is an argument of the functions and not read from the server here, so both
    // values run against the same database and must give the same answers.
    for (const QString version : {"2.5", "3.0"}) {
        // The names are ordered by their bare text: "Mixed" stands between CHILD and PARENT,
        // although its leading quote would put it first in a plain text sort. The quotes stay in
        // the result, so that the name can be put into SQL as it is.
        EXPECT_EQ(GetTableNames(m_db, "Firebird", 0, version, {}),
                  QStringList({"CHILD", "\"Mixed\"", "PARENT", "SINGLE", "TYPES"}));
        // SINGLE holds the IDs 1, 2 and 3; the filter in the next check leaves 2 and 3.
        EXPECT_EQ(GetRecordCount("SINGLE", "Firebird", m_db, {}, false, false, version), 3);
        EXPECT_EQ(GetRecordCount("SINGLE", "Firebird", m_db, "ID > 1", false, true, version), 2);
        EXPECT_TRUE(TableExists(m_db, "SINGLE", "Firebird", version));
        EXPECT_FALSE(TableExists(m_db, "NOPE", "Firebird", version));
        // A quoted name is matched with its exact letter case, so "Mixed" exists and "MIXED" does
        // not.
        EXPECT_TRUE(TableExists(m_db, "\"Mixed\"", "Firebird", version));
        EXPECT_FALSE(TableExists(m_db, "\"MIXED\"", "Firebird", version));
    }
    // The same tables in the same order as one string, with a carriage return after each name, the
    // last one included.
    EXPECT_EQ(GetTableList(m_db, "Firebird", 0, "3.0", {}),
              "CHILD\r\"Mixed\"\rPARENT\rSINGLE\rTYPES\r");
    // A failed count is reported as an Error, so it cannot be mistaken for an empty table.
    EXPECT_THROW(GetRecordCount("NOPE", "Firebird", m_db, {}, false, false, "3.0"), Error);
}

TEST_F(FirebirdMetadata, FieldListsOfEveryType)
{
    // Firebird stores exact numerics in integers of a size that fits the precision, NUMERIC(4,1)
    // in a SMALLINT for instance, so these rows check that the declared precision and scale win
    // over the storage type. A scale left out is written as 0: DECIMAL(9) becomes DECIMAL(9,0).
    // Character columns in the OCTETS set hold raw bytes and therefore come out as BLOB, not
    // STRING.
    const QList<Column> expected = {
        {"C_SMALL", "SMALLINT", "S"},    {"C_INT", "INTEGER", "N"},
        {"C_BIG", "BIGINT", "N"},        {"C_FLOAT", "FLOAT", "N"},
        {"C_DOUBLE", "FLOAT", "N"},      {"C_NUM", "DECIMAL(15,2)", "N"},
        {"C_DEC", "DECIMAL(18,4)", "N"}, {"C_NUM4", "DECIMAL(4,1)", "N"},
        {"C_DEC0", "DECIMAL(9,0)", "N"}, {"C_DATE", "DATE", "N"},
        {"C_TIME", "TIME", "N"},         {"C_TS", "TIMESTAMP", "N"},
        {"C_CHAR", "STRING(10)", "N"},   {"C_VARCHAR", "STRING(50)", "S"},
        {"C_TEXT", "BLOB", "N"},         {"C_BIN", "BLOB", "N"},
        {"C_BOOL", "BOOLEAN", "N"},      {"C_OCTETS", "BLOB", "N"},
        {"C_VAROCT", "BLOB", "N"},
    };
    expectFields("TYPES", "Firebird", m_db, "2.5", expected);
    expectFields("TYPES", "Firebird", m_db, "3.0", expected);

    // The field infos are finer than the type texts: four columns that all read BLOB above have
    // four different data types here. The indexes are positions in TYPES, counted from 0, so 14 is
    // C_TEXT and 18 is C_VAROCT; a column added in front of them shifts these numbers.
    const TFieldInfos fields = GetFieldInfos("TYPES", "Firebird", m_db, "3.0", {});
    ASSERT_EQ(fields.size(), expected.size());
    EXPECT_EQ(fields.at(14).dataType, ftMemo);
    EXPECT_EQ(fields.at(15).dataType, ftBlob);
    EXPECT_EQ(fields.at(17).dataType, ftBytes);
    // The size is the declared length of C_OCTETS, CHAR(16), in which one character is one byte.
    EXPECT_EQ(fields.at(17).size, 16);
    EXPECT_EQ(fields.at(18).dataType, ftVarBytes);

    // The table is passed with its quotes, while the field name comes back without them.
    expectFields("\"Mixed\"", "Firebird", m_db, "3.0", {{"Id", "INTEGER", "N"}});
}

TEST_F(FirebirdMetadata, QueriesAreLimitedAndReportTheirErrors)
{
    // A query in place of a table name is described by its result columns. Length, scale and NOT
    // NULL still come from the columns it reads, so C_VARCHAR stays required.
    expectFields("SELECT C_VARCHAR, C_NUM FROM TYPES", "Firebird", m_db, "3.0",
                 {{"C_VARCHAR", "STRING(50)", "S"}, {"C_NUM", "DECIMAL(15,2)", "N"}});
    // The WITH part stays and the limit goes to the statement's own SELECT.
    expectFields("WITH X AS (SELECT ID, NAME FROM SINGLE) SELECT NAME, ID FROM X", "Firebird", m_db,
                 "3.0", {{"NAME", "STRING(20)", "N"}, {"ID", "INTEGER", "S"}});
    // The ODBC probe tries FIRST, then TOP, and leaves texts that already hold one.
    EXPECT_EQ(LimitSelectRows("SELECT ID, NAME FROM SINGLE", m_db), "FIRST");
    // An empty answer means that no limiting keyword is to be added, here because the text already
    // has its own FIRST.
    EXPECT_EQ(LimitSelectRows("SELECT FIRST 2 ID FROM SINGLE", m_db), "");
    // A bare table name is no SELECT, so it has no place for a limit either.
    EXPECT_EQ(LimitSelectRows("SINGLE", m_db), "");
    // A try block stands here instead of EXPECT_THROW because the message matters too: it must
    // name the column that the server did not know.
    try {
        GetFieldList("SELECT NOPE FROM TYPES", "Firebird", m_db, 1, "3.0", {});
        FAIL() << "a broken query gave a field list";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().contains("NOPE")) << error.message().toStdString();
    }
}

TEST_F(FirebirdMetadata, TextLengthsFollowTheConnectionCharacterSet)
{
    // Query fields report bytes; the length in characters depends on the charset the server
    // gave the attachment, whatever the connection asked for.
    QSqlDatabase latin = QSqlDatabase::addDatabase("QIBASE", uniqueConnectionName("fb1252"));
    // The same database file is opened a second time under a unique connection name, since Qt
    // replaces an existing connection that has the same name.
    latin.setDatabaseName(m_db.databaseName());
    latin.setUserName("SYSDBA");
    // Windows-1252 takes one byte per character, so CHAR(10) is 10 bytes long there, against up to
    // 40 in a set with four bytes per character. Either way the result has to be STRING(10).
    latin.setConnectOptions("ISC_DPB_LC_CTYPE=WIN1252");
    ASSERT_TRUE(latin.open()) << latin.lastError().text().toStdString();
    expectFields("SELECT C_CHAR, C_VARCHAR FROM TYPES", "Firebird", latin, "3.0",
                 {{"C_CHAR", "STRING(10)", "N"}, {"C_VARCHAR", "STRING(50)", "S"}});
    // TearDown removes just the fixture's connection, so this one is removed here.
    removeConnection(latin);
}

TEST_F(FirebirdMetadata, PrimaryAndForeignKeys)
{
    // The columns of a composite key come back as one string, joined by a comma and a blank,
    // together with the constraint name.
    const PrimaryKeyInfo composite = GetPrimaryKeyFields(m_db, "Firebird", "PARENT", {}, "3.0", {});
    EXPECT_EQ(composite.fields, "A, B");
    EXPECT_EQ(composite.name, "PK_PARENT");
    EXPECT_EQ(GetPrimaryKeyFields(m_db, "Firebird", "SINGLE", {}, "3.0", {}).fields, "ID");
    // A table without a primary key gives an empty field text and no error.
    EXPECT_EQ(GetPrimaryKeyFields(m_db, "Firebird", "TYPES", {}, "3.0", {}).fields, "");

    // CHILD has one key with two columns and one with a single column. The two-column key must
    // stay one row, with PA, PB on one side and A, B on the other in matching order. Rules that
    // the constraint leaves out are reported as RESTRICT.
    auto keys = GetForeignKeys(m_db, "CHILD", "Firebird", "3.0", {}, {});
    EXPECT_EQ(keyRows(*keys),
              QStringList({"CHILD|PA, PB|FK_CHILD_PARENT|RESTRICT|CASCADE|PK_PARENT|PARENT|A, B",
                           "CHILD|P1|FK_CHILD_SINGLE|RESTRICT|RESTRICT|PK_SINGLE|SINGLE|ID"}));
    // Created keys are named after the created table and their columns, not the source's.
    EXPECT_EQ(BuildForeignKeyScript(*keys, "PostgreSQL", "CHILD", "Firebird", "LowerCase", {}),
              "ALTER TABLE public.child  ADD CONSTRAINT fk_child_pa_pb FOREIGN KEY (pa, pb) "
              "REFERENCES public.parent (a, b) ON DELETE CASCADE ; "
              "ALTER TABLE public.child  ADD CONSTRAINT fk_child_p1 FOREIGN KEY (p1) "
              "REFERENCES public.single (id)  ; ");
    // The blanks around the table name are trimmed before use. Dropping needs the names that exist
    // in the database, so here the constraint names are the source's, unlike in the creating
    // script above.
    EXPECT_EQ(BuildDropForeignKeyScript(m_db, "Firebird", " CHILD ", "3.0", {}, {}),
              "ALTER TABLE CHILD DROP CONSTRAINT FK_CHILD_PARENT; "
              "ALTER TABLE CHILD DROP CONSTRAINT FK_CHILD_SINGLE; ");

    // No foreign keys means an empty table, not a null pointer, so callers can ask IsEmpty
    // directly.
    auto none = GetForeignKeys(m_db, "TYPES", "Firebird", "3.0", {}, {});
    EXPECT_TRUE(none->IsEmpty());
    // The script builder answers with a text that starts with MSG: when there is nothing to
    // create. The result is then no SQL, and a caller has to tell the two apart before running it.
    EXPECT_EQ(BuildForeignKeyScript(m_db, "Firebird", "TYPES", "Firebird", "3.0", {}, "Normal", {}),
              "MSG: Não à Foreign Key para a Tabela: (TYPES)");

    TargetNameSettings names;
    // The target engine decides the form of the script: SQL Server gets the dbo owner in front of
    // the table and a closing semicolon.
    EXPECT_EQ(BuildPrimaryKeyScript(m_db, "Firebird", "SQLServer", "PARENT", {}, "3.0", "Normal",
                                    MetadataSettings()),
              "ALTER TABLE dbo.PARENT ADD CONSTRAINT PK_PARENT PRIMARY KEY (A, B);");
}

TEST_F(FirebirdMetadata, PreviewReadsTheFirstRowsOrTheError)
{
    // The recording sink has to be in place before the first preview, because the blank query at
    // the end reports through it and not through its result.
    ScopedRecordingSink guard;
    RecordingMessageSink &sink = guard.sink;
    PreviewContext context;
    context.SourceEngine = "Firebird";
    context.SourceVersion = "3.0";
    context.TargetEngine = "SQLite";

    QueryPreview preview =
        PreviewQuery("SELECT ID, NAME FROM SINGLE ORDER BY ID", 2, 0, m_db, context);
    ASSERT_TRUE(preview.rows);
    EXPECT_EQ(preview.rows->FieldCount(), 2);
    EXPECT_EQ(preview.rows->RecordCount(), 2);
    EXPECT_EQ(preview.rows->FieldValue("ID").toInt(), 1);

    // A failing query throws nothing here: the preview comes back without rows and with the
    // server's message in its error lines.
    preview = PreviewQuery("SELECT NOPE FROM SINGLE", 10, 0, m_db, context);
    EXPECT_FALSE(preview.rows);
    ASSERT_FALSE(preview.errorLines.isEmpty());
    EXPECT_TRUE(preview.errorLines.first().contains("NOPE"));

    preview = PreviewQuery("   ", 10, 0, m_db, context);
    EXPECT_FALSE(preview.rows);
    // One entry in total also shows that the failed query before it sent no message to the sink.
    ASSERT_EQ(sink.entries().size(), 1);
    EXPECT_EQ(sink.entries().first().text, "Não há SQL a ser executado.");
}

TEST(SqliteMetadata, TablesFieldsAndKeys)
{
    TempDir dir;
    QSqlDatabase db = openSqlite(dir.filePath("meta.db"));
    ASSERT_TRUE(db.isOpen());
    // The last column of types has no declared type, which SQLite allows. The key of parent lists
    // b before a, against the column order, and the blank in "order items" makes quoting
    // necessary.
    exec(db, {"CREATE TABLE types (c_int INTEGER NOT NULL, c_big BIGINT, c_small SMALLINT,"
              " c_real REAL, c_double DOUBLE, c_num NUMERIC(15,2), c_dec DECIMAL(10,3),"
              " c_bool BOOLEAN, c_date DATE, c_time TIME, c_dt DATETIME, c_ts TIMESTAMP,"
              " c_char CHAR(10), c_varchar VARCHAR(50) NOT NULL, c_nvarchar NVARCHAR(30),"
              " c_text TEXT, c_clob CLOB, c_blob BLOB, c_any)",
              "CREATE TABLE parent (a INTEGER NOT NULL, b TEXT NOT NULL, PRIMARY KEY (b, a))",
              "CREATE TABLE \"order items\" (id INTEGER PRIMARY KEY, qty INTEGER)",
              "INSERT INTO \"order items\" (qty) VALUES (1), (2)"});

    // The tables appear in the order of their creation, and the name that needs quotes is returned
    // with them.
    EXPECT_EQ(GetTableNames(db, "SQLite", 0, {}, {}),
              QStringList({"types", "parent", "\"order items\""}));
    EXPECT_EQ(GetRecordCount("\"order items\"", "SQLite", db, {}, false, false, {}), 2);
    // The types follow the declared text, as SQLite itself does not enforce it. INTEGER becomes
    // BIGINT because SQLite integers can take up to 64 bits. TEXT and CLOB have no length to build
    // a STRING from and end as BLOB, as does the column without a type.
    expectFields("types", "SQLite", db, {},
                 {{"c_int", "BIGINT", "S"},
                  {"c_big", "BIGINT", "N"},
                  {"c_small", "SMALLINT", "N"},
                  {"c_real", "FLOAT", "N"},
                  {"c_double", "FLOAT", "N"},
                  {"c_num", "DECIMAL(15,2)", "N"},
                  {"c_dec", "DECIMAL(10,3)", "N"},
                  {"c_bool", "BOOLEAN", "N"},
                  {"c_date", "DATE", "N"},
                  {"c_time", "TIME", "N"},
                  {"c_dt", "DATETIME", "N"},
                  {"c_ts", "TIMESTAMP", "N"},
                  {"c_char", "STRING(10)", "N"},
                  {"c_varchar", "STRING(50)", "S"},
                  {"c_nvarchar", "STRING(30)", "N"},
                  {"c_text", "BLOB", "N"},
                  {"c_clob", "BLOB", "N"},
                  {"c_blob", "BLOB", "N"},
                  {"c_any", "BLOB", "N"}});
    // The id is a primary key but has no NOT NULL of its own, and SQLite fills it in when an
    // insert leaves it out, so it counts as not required.
    expectFields("\"order items\"", "SQLite", db, {},
                 {{"id", "BIGINT", "N"}, {"qty", "BIGINT", "N"}});
    // The length survives the way through the WITH part, but the NOT NULL does not: c_varchar is
    // "S" when read from the table and "N" here. The Firebird and PostgreSQL tests expect "S" for
    // such columns.
    expectFields("WITH x AS (SELECT c_varchar FROM types) SELECT c_varchar FROM x", "SQLite", db,
                 {}, {{"c_varchar", "STRING(50)", "N"}});

    // A composite key keeps its key order, not its column order.
    EXPECT_EQ(GetPrimaryKeyFields(db, "SQLite", "parent", {}, {}, {}).fields, "b, a");
    EXPECT_EQ(GetPrimaryKeyFields(db, "SQLite", "types", {}, {}, {}).fields, "");
    // A key query that fails becomes the error text that scripts pass on.
    const QString failed = GetPrimaryKeyFields(db, "Firebird", "types", {}, "3.0", {}).fields;
    // Asking with the Firebird queries on a SQLite connection forces the failure. The driver's own
    // words stand between these two fixed parts, so the start and the end are compared and the
    // middle is left open.
    EXPECT_TRUE(failed.startsWith(
        QString::fromUtf8("Erro: Ocorreu o Seguinte erro ao Consultar Chaves Primárias: ")));
    EXPECT_TRUE(
        failed.endsWith("Verifique o Driver se esta informado corretamente na segunda etapa."));
    // The error text is passed through unchanged as the script, so a caller receives it where it
    // expects SQL.
    EXPECT_EQ(BuildPrimaryKeyScript(db, "Firebird", "SQLServer", "types", {}, "3.0", "Normal", {}),
              failed);

    // The first two entries are a heading and a blank line; the fields follow, numbered from 0
    // with their type in parentheses. The second argument picks the heading, 0 for the source
    // table and 1 for the target table.
    EXPECT_EQ(ListQueryColumns("SELECT c_int, c_varchar FROM types", 0, "SQLite", db, {}, {}),
              QStringList({"Campos Tabela Origem...", "", "0 - c_int (BIGINT)",
                           "1 - c_varchar (STRING(50))"}));
    EXPECT_EQ(ListQueryColumns("SELECT c_int FROM types", 1, "SQLite", db, {}, {}).first(),
              "Campos Tabela Destino...");
    RecordingMessageSink sink;
    // The sink is a local object, so the previous one is kept and put back right after the call;
    // otherwise later messages would go to a destroyed object.
    MessageSink *previous = setMessageSink(&sink);
    EXPECT_TRUE(ListQueryColumns("  ", 0, "SQLite", db, {}, {}).isEmpty());
    setMessageSink(previous);
    ASSERT_EQ(sink.entries().size(), 1);
    EXPECT_EQ(sink.entries().first().kind, MessageSink::Kind::Warning);
    EXPECT_TRUE(GetForeignKeys(db, "parent", "SQLite", {}, {}, {})->IsEmpty());

    PreviewContext context;
    context.SourceEngine = "SQLite";
    context.TargetEngine = "Firebird";
    // The preview takes a bare table name as well as a query. The limit of 1 cuts the two stored
    // rows down to one.
    QueryPreview preview = PreviewQuery("\"order items\"", 1, 0, db, context);
    ASSERT_TRUE(preview.rows) << preview.errorLines.join(' ').toStdString();
    EXPECT_EQ(preview.rows->RecordCount(), 1);
    // With -1 there is no limit, so both rows arrive. The two result columns share the name id,
    // and the second is renamed to id_1 to keep field names distinct.
    preview = PreviewQuery("SELECT id, qty AS id FROM \"order items\"", -1, 0, db, context);
    ASSERT_TRUE(preview.rows);
    EXPECT_EQ(preview.rows->RecordCount(), 2);
    EXPECT_EQ(preview.rows->Field(1).name, "id_1");
    removeConnection(db);
}

TEST(PostgresMetadata, TablesFieldsAndKeys)
{
    const auto server = postgresServer();
    // Has to stand before the first use of the server value, which is dereferenced on the next
    // line.
    TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
    QSqlDatabase db = openPostgres(*server);
    ASSERT_TRUE(db.isOpen());
    // The schema name carries 12 characters of a random UUID, so runs that share a server, or
    // tables left by an earlier run, do not collide.
    const QString schema = "meta_" + QUuid::createUuid().toString(QUuid::Id128).left(12);
    // A second schema holds another table called child, without foreign keys, to show that lookups
    // respect the schema.
    const QString other = schema + "_b";
    exec(db,
         {
             "CREATE SCHEMA " + schema,
             "CREATE SCHEMA " + other,
             "CREATE TABLE " + schema +
                 ".types (c_small smallint not null, c_int integer,"
                 " c_big bigint, c_serial serial, c_real real, c_double double precision,"
                 " c_num numeric(15,2), c_numfree numeric, c_money money, c_bool boolean, c_date "
                 "date,"
                 " c_time time, c_timetz timetz, c_ts timestamp, c_tstz timestamptz, c_interval "
                 "interval,"
                 " c_char char(10), c_varchar varchar(50) not null, c_varfree varchar, c_text text,"
                 " c_bytea bytea, c_uuid uuid, c_json json, c_jsonb jsonb, c_xml xml, c_inet inet,"
                 " c_bit bit(8), c_arr int[])",
             "CREATE TABLE " + schema +
                 ".parent (a int not null, b int not null,"
                 " CONSTRAINT parent_pk PRIMARY KEY (a, b))",
             "CREATE TABLE " + schema + ".single (id int primary key)",
             "CREATE TABLE " + schema +
                 ".child (id int primary key, pb int, pa int, p1 int,"
                 " CONSTRAINT fk_ref FOREIGN KEY (pa, pb) REFERENCES " +
                 schema +
                 ".parent (a, b)"
                 " ON UPDATE CASCADE,"
                 " CONSTRAINT fk_single FOREIGN KEY (p1) REFERENCES " +
                 schema + ".single (id))",
             // Same constraint name on another table: its columns must not mix in.
             "CREATE TABLE " + schema +
                 ".other (x int, y int, z int,"
                 " CONSTRAINT fk_ref FOREIGN KEY (y, z) REFERENCES " +
                 schema + ".parent (a, b))",
             "CREATE TABLE " + schema + ".\"Mixed\" (id int)",
             "CREATE TABLE " + other + ".child (id int)",
             "INSERT INTO " + schema + ".single VALUES (1), (2)",
         });

    // The server may hold other tables, so the list is reduced to this schema. The dot in the
    // prefix matters: without it the tables of the schema ending in _b would match too.
    QStringList mine;
    for (const QString &name : GetTableNames(db, "PostgreSQL", 0, "12", {}))
        if (name.startsWith(schema + "."))
            mine.append(name);
    EXPECT_EQ(mine, QStringList({schema + ".\"Mixed\"", schema + ".child", schema + ".other",
                                 schema + ".parent", schema + ".single", schema + ".types"}));
    EXPECT_EQ(GetRecordCount(schema + ".single", "PostgreSQL", db, "id > 1", false, false, "12"),
              1);

    // Types without a declared size show their fallback: plain numeric stays DECIMAL without
    // digits, and varchar without a length becomes BLOB. A serial column is required because
    // PostgreSQL makes it NOT NULL by itself.
    expectFields(schema + ".types", "PostgreSQL", db, "12",
                 {{"c_small", "SMALLINT", "S"},    {"c_int", "INTEGER", "N"},
                  {"c_big", "BIGINT", "N"},        {"c_serial", "INTEGER", "S"},
                  {"c_real", "FLOAT", "N"},        {"c_double", "FLOAT", "N"},
                  {"c_num", "DECIMAL(15,2)", "N"}, {"c_numfree", "DECIMAL", "N"},
                  {"c_money", "CURRENCY", "N"},    {"c_bool", "BOOLEAN", "N"},
                  {"c_date", "DATE", "N"},         {"c_time", "TIME", "N"},
                  {"c_timetz", "STRING(21)", "N"},  {"c_ts", "DATETIME", "N"},
                  {"c_tstz", "DATETIME", "N"},     {"c_interval", "BLOB", "N"},
                  {"c_char", "STRING(10)", "N"},   {"c_varchar", "STRING(50)", "S"},
                  {"c_varfree", "BLOB", "N"},      {"c_text", "BLOB", "N"},
                  {"c_bytea", "BLOB", "N"},        {"c_uuid", "UUID", "N"},
                  {"c_json", "BLOB", "N"},         {"c_jsonb", "BLOB", "N"},
                  {"c_xml", "BLOB", "N"},          {"c_inet", "BLOB", "N"},
                  {"c_bit", "STRING(8)", "N"},     {"c_arr", "BLOB", "N"}});
    expectFields(schema + ".\"Mixed\"", "PostgreSQL", db, "12", {{"id", "INTEGER", "N"}});

    // Describing a query undoes what it did; a result column that reads a NOT NULL column is
    // required.
    expectFields("WITH ins AS (INSERT INTO " + schema +
                     ".single VALUES (9) RETURNING id)"
                     " SELECT id FROM ins",
                 "PostgreSQL", db, "12", {{"id", "INTEGER", "S"}});
    // Still the two rows from the setup: the query described above contains an INSERT, and its row
    // 9 must not remain.
    EXPECT_EQ(GetRecordCount(schema + ".single", "PostgreSQL", db, {}, false, false, "12"), 2);
    // PostgreSQL refuses further commands in a transaction that has failed, so the key lookups
    // below also show that the connection stays usable after this error.
    EXPECT_THROW(
        GetFieldList("SELECT nope FROM " + schema + ".single", "PostgreSQL", db, 1, "12", {}),
        Error);

    const PrimaryKeyInfo key =
        GetPrimaryKeyFields(db, "PostgreSQL", schema + ".parent", {}, "12", {});
    EXPECT_EQ(key.fields, "a, b");
    EXPECT_EQ(key.name, "parent_pk");

    // The rows give the table names without the schema. single_pkey is the name PostgreSQL assigns
    // to a key declared without one, and rules left out read NO ACTION, where Firebird gives
    // RESTRICT.
    auto keys = GetForeignKeys(db, schema + ".child", "PostgreSQL", "12", {}, {});
    EXPECT_EQ(keyRows(*keys),
              QStringList({"child|pa, pb|fk_ref|CASCADE|NO ACTION|parent_pk|parent|a, b",
                           "child|p1|fk_single|NO ACTION|NO ACTION|single_pkey|single|id"}));
    // PostgreSQL requires constraint names to be unique per table, not per schema, so fk_ref
    // exists twice. Each lookup must return the columns of its own table: pa, pb for child and y,
    // z here.
    auto otherKeys = GetForeignKeys(db, schema + ".other", "PostgreSQL", "12", {}, {});
    EXPECT_EQ(keyRows(*otherKeys),
              QStringList({"other|y, z|fk_ref|NO ACTION|NO ACTION|parent_pk|parent|a, b"}));
    // Matching by table name alone would find the two keys of the first schema's child.
    EXPECT_TRUE(GetForeignKeys(db, other + ".child", "PostgreSQL", "12", {}, {})->IsEmpty());

    // CASCADE drops the tables together with their schema, so their foreign keys impose no order.
    exec(db, {"DROP SCHEMA " + schema + " CASCADE", "DROP SCHEMA " + other + " CASCADE"});
    removeConnection(db);
}

TEST(MariaDbMetadata, TablesFieldsAndKeys)
{
    const auto server = mariadbServer();
    TOLVAREN_REQUIRE_SERVER(server, "MariaDB");
    QSqlDatabase db = openMariaDb(*server);
    ASSERT_TRUE(db.isOpen());
    // These tables are created directly in the connected database, so a random prefix on each name
    // keeps them apart from others.
    const QString p = "mt" + QUuid::createUuid().toString(QUuid::Id128).left(8) + "_";
    exec(db,
         {
             "CREATE TABLE " + p +
                 "types (c_tiny tinyint not null, c_small smallint,"
                 " c_medium mediumint, c_int int, c_big bigint, c_ubig bigint unsigned, c_float "
                 "float,"
                 " c_double double, c_dec decimal(15,2), c_bit bit(1), c_date date, c_time time,"
                 " c_dt datetime, c_ts timestamp null, c_year year, c_char char(10),"
                 " c_varchar varchar(50) not null, c_tinytext tinytext, c_text text, c_longtext "
                 "longtext,"
                 " c_binary binary(16), c_varbinary varbinary(32), c_blob blob, c_enum "
                 "enum('x','y'),"
                 " c_uint int unsigned, c_utiny tinyint unsigned)",
             "CREATE TABLE " + p + "parent (a int not null, b int not null, PRIMARY KEY (a, b))",
             "CREATE TABLE " + p + "single (id int primary key)",
             "CREATE TABLE " + p +
                 "child (id int primary key, pa int, pb int, p1 int,"
                 " CONSTRAINT " +
                 p + "fk_parent FOREIGN KEY (pa, pb) REFERENCES " + p +
                 "parent (a, b)"
                 " ON DELETE CASCADE,"
                 " CONSTRAINT " +
                 p + "fk_single FOREIGN KEY (p1) REFERENCES " + p + "single (id))",
             "INSERT INTO " + p + "single VALUES (1), (2), (3)",
             "CREATE TABLE `" + p + "odd name` (`the id` int not null)",
         });

    QStringList mine;
    // The test is contains and not startsWith because a quoted name begins with a backtick, ahead
    // of the prefix.
    for (const QString &name : GetTableNames(db, "MySQL", 0, "8", {}))
        if (name.contains(p))
            mine.append(name);
    // Sorting makes the comparison independent of the order the function returns. The backtick
    // sorts before lower-case letters, which puts the quoted name first.
    mine.sort();
    EXPECT_EQ(mine, QStringList({"`" + p + "odd name`", p + "child", p + "parent", p + "single",
                                 p + "types"}));
    expectFields("`" + p + "odd name`", "MySQL", db, "8", {{"the id", "INTEGER", "S"}});
    EXPECT_EQ(GetRecordCount("`" + p + "odd name`", "MySQL", db, {}, false, false, "8"), 0);
    EXPECT_EQ(GetRecordCount(p + "single", "MySQL", db, {}, false, false, "8"), 3);

    // Unsigned columns move to a type that can hold their upper half: int unsigned reaches
    // 4294967295 and needs BIGINT, and bigint unsigned has up to 20 digits and becomes
    // DECIMAL(20,0). The enum gets the length of its longest value, here 1, and bit(1) counts as
    // BOOLEAN.
    expectFields(p + "types", "MySQL", db, "8",
                 {{"c_tiny", "TINYINT", "S"},       {"c_small", "SMALLINT", "N"},
                  {"c_medium", "INTEGER", "N"},     {"c_int", "INTEGER", "N"},
                  {"c_big", "BIGINT", "N"},         {"c_ubig", "DECIMAL(20,0)", "N"},
                  {"c_float", "FLOAT", "N"},        {"c_double", "FLOAT", "N"},
                  {"c_dec", "DECIMAL(15,2)", "N"},  {"c_bit", "BOOLEAN", "N"},
                  {"c_date", "DATE", "N"},          {"c_time", "TIME", "N"},
                  {"c_dt", "DATETIME", "N"},        {"c_ts", "TIMESTAMP", "N"},
                  {"c_year", "SMALLINT", "N"},      {"c_char", "STRING(10)", "N"},
                  {"c_varchar", "STRING(50)", "S"}, {"c_tinytext", "BLOB", "N"},
                  {"c_text", "BLOB", "N"},          {"c_longtext", "BLOB", "N"},
                  {"c_binary", "BLOB", "N"},        {"c_varbinary", "BLOB", "N"},
                  {"c_blob", "BLOB", "N"},          {"c_enum", "STRING(1)", "N"},
                  {"c_uint", "BIGINT", "N"},        {"c_utiny", "INTEGER", "N"}});
    expectFields("SELECT c_varchar, c_dec FROM " + p + "types", "MySQL", db, "8",
                 {{"c_varchar", "STRING(50)", "S"}, {"c_dec", "DECIMAL(15,2)", "N"}});

    const PrimaryKeyInfo key = GetPrimaryKeyFields(db, "MySQL", p + "parent", {}, "8", {});
    EXPECT_EQ(key.fields, "a, b");
    // MySQL and MariaDB call each primary key PRIMARY, which would say nothing in another
    // database, so the name stays empty. The script below then builds one from PK_ and the table
    // name.
    EXPECT_EQ(key.name, "");
    // An older version number must lead to the same key columns.
    EXPECT_EQ(GetPrimaryKeyFields(db, "MySQL", p + "parent", {}, "4", {}).fields, "a, b");
    const QString script = BuildPrimaryKeyScript(key, "MySQL", "Firebird", p + "parent",
                                                 "UpperCase", TargetNameSettings{});
    EXPECT_EQ(script, "ALTER TABLE " + (p + "parent").toUpper() + " ADD CONSTRAINT PK_" +
                          (p + "parent").toUpper() + " PRIMARY KEY (A, B);");

    // The keys are looked up with the database name, as MySQL and MariaDB use the database where
    // other engines have a schema.
    auto keys = GetForeignKeys(db, p + "child", "MySQL", "8", server->database, {});
    QStringList rows = keyRows(*keys);
    // Sorted for a fixed order; p1 comes before pa because digits sort before letters. The sixth
    // value repeats the constraint's own name, where the other engines give the referenced primary
    // key.
    rows.sort();
    EXPECT_EQ(rows, QStringList({p + "child|p1|" + p + "fk_single|RESTRICT|RESTRICT|" + p +
                                     "fk_single|" + p + "single|id",
                                 p + "child|pa, pb|" + p + "fk_parent|RESTRICT|CASCADE|" + p +
                                     "fk_parent|" + p + "parent|a, b"}));
    // For version 5.0 the number of keys is compared, not their contents.
    EXPECT_EQ(
        keyRows(*GetForeignKeys(db, p + "child", "MySQL", "5.0", server->database, {})).size(), 2);

    // child is dropped first, since its foreign keys would block dropping parent and single.
    exec(db,
         {"DROP TABLE " + p + "child", "DROP TABLE " + p + "parent", "DROP TABLE " + p + "single",
          "DROP TABLE " + p + "types", "DROP TABLE `" + p + "odd name`"});
    removeConnection(db);
}
