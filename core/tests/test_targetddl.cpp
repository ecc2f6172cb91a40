/*
 * Checks how column descriptions read from one database engine become DDL for another, first as
 * exact text and then by running it. The text tests compare column types, quoting, numbering
 * statements and CREATE TABLE scripts with literal strings. The run tests build source tables,
 * pass them through the script builders, execute the results on the target and read the catalogue
 * back for comparison. Order matters there: table, then primary key, then numbering or foreign
 * keys, with drops at the end because a server may outlive the test run. Helpers in the anonymous
 * namespaces hold the connections, run single statements and reduce column kinds to comparable
 * families.
 */
#include "common/messagesink.h"
#include "ddl/columndefinitions.h"
#include "ddl/createtable.h"
#include "ddl/sequences.h"
#include "ddl/switching.h"
#include "memtable/memtable.h"
#include "metadata/foreignkeys.h"
#include "metadata/primarykeys.h"
#include "metadata/tablemetadata.h"

#include "testsupport/testsupport.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// GoogleTest finds this overload through argument lookup on QString, so it must stay outside the
// anonymous namespace below. With it a failed comparison shows readable quoted text instead of a
// list of characters.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The meaning of size depends on the kind. For texts and binaries it is the length, but for exact
// decimals it is the scale, with the total digits in precision: fld("A", ftBCD, 2, 15) stands for
// DECIMAL(15,2). Leaving both at 0 describes a field whose source stated no length or precision.
TFieldInfo fld(const char *name, TFieldType kind, int size = 0, int precision = 0,
               bool required = false)
{
    TFieldInfo f;
    f.name = QString::fromLatin1(name);
    f.dataType = kind;
    f.size = size;
    f.precision = precision;
    f.required = required;
    return f;
}

} // namespace

// Rows often come in pairs around a limit, such as 8191 and 8192 for Firebird texts or 8000 and
// 9000 for SQL Server, so a shifted comparison in the type table fails one of the two. Decimals
// written as text get room beyond their digits: DECIMAL(30,2) becomes VARCHAR(32), two more than
// the precision, which is what a sign and a decimal point take.
TEST(ColumnDefinitions, TypeTableWithItsCorrections)
{
    struct Case
    {
        TFieldInfo field;
        const char *engine;
        const char *type;
    } cases[] = {
        {fld("A", ftString, 20), "Firebird", "VARCHAR(20)"},
        {fld("A", ftString, 20), "Oracle", "VARCHAR2(20)"},
        // Texts beyond the engine's VARCHAR limit, or of unknown length, take its long text.
        {fld("A", ftString, 9000), "SQLServer", "VARCHAR(MAX)"},
        {fld("A", ftString, 8000), "SQLServer", "VARCHAR(8000)"},
        {fld("A", ftString, 4001), "Oracle", "CLOB"},
        {fld("A", ftString, 8191), "Firebird", "VARCHAR(8191)"},
        {fld("A", ftString, 8192), "Firebird", "BLOB SUB_TYPE 1 SEGMENT SIZE 80"},
        {fld("A", ftString, 0), "PostgreSQL", "TEXT"},
        {fld("A", ftInteger), "SQLServer", "INT"},
        {fld("A", ftAutoInc), "Firebird", "INTEGER"},
        {fld("A", ftShortint, 4), "MySQL", "TINYINT(4)"},
        {fld("A", ftByte), "SQLServer", "TINYINT"},
        {fld("A", ftWord), "Oracle", "NUMBER(5)"},
        {fld("A", ftWord), "HFSQL", "INTEGER"},
        {fld("A", ftWord), "Firebird", "INTEGER"},
        {fld("A", ftLargeint), "Interbase", "NUMERIC(18,0)"},
        {fld("A", ftLargeint), "Oracle", "NUMBER(*,0)"},
        {fld("A", ftBoolean), "SQLServer", "BIT"},
        {fld("A", ftBoolean), "Oracle", "NUMBER(1)"},
        {fld("A", ftBoolean), "PostgreSQL", "BOOLEAN"},
        {fld("A", ftFloat), "Firebird", "DOUBLE PRECISION"},
        {fld("A", ftFloat), "MySQL", "DOUBLE"},
        {fld("A", ftFloat), "SQLite", "REAL"},
        {fld("A", ftFloat), "PostgreSQL", "FLOAT"},
        {fld("A", ftSingle), "Firebird", "FLOAT"},
        // Precision and scale follow the source (currency: 18 digits when it does not say);
        // where the target cannot hold them, an exact text with a note instead of a cap.
        {fld("A", ftCurrency, 4), "Firebird", "NUMERIC(18,4)"},
        {fld("A", ftCurrency, 4), "SQLite", "NUMERIC(18, 4)"},
        {fld("A", ftCurrency, 2), "HFSQL", "NUMBER(18,2)"},
        {fld("A", ftBCD, 2, 15), "PostgreSQL", "DECIMAL(15,2)"},
        {fld("A", ftBCD, 2, 30), "Firebird",
         "VARCHAR(32) /* DECIMAL(30,2) da origem: precisão maior que a do destino, gravado como "
         "texto exato */"},
        {fld("A", ftBCD, 10, 38), "SQLite",
         "VARCHAR(40) /* DECIMAL(38,10) da origem: precisão maior que a do destino, gravado "
         "como texto exato */"},
        {fld("A", ftBCD, 10, 38), "MySQL", "DECIMAL(38,10)"},
        // An exact number without a stated precision (PostgreSQL's bare numeric).
        {fld("A", ftBCD), "PostgreSQL", "NUMERIC"},
        {fld("A", ftBCD), "MySQL", "DECIMAL(65,30)"},
        {fld("A", ftBCD), "Firebird",
         "VARCHAR(66) /* DECIMAL da origem: precisão maior que a do destino, gravado como texto "
         "exato */"},
        {fld("A", ftFMTBcd, 3, 20), "SQLServer", "NUMERIC(20,3)"},
        {fld("A", ftExtended, 2), "SQLServer", "NUMERIC(18,2)"},
        {fld("A", ftDateTime), "SQLServer", "DATETIME2"},
        {fld("A", ftTimeStamp), "MySQL", "DATETIME(6)"},
        {fld("A", ftTime), "MySQL", "TIME(6)"},
        {fld("A", ftTimeStamp), "SQLite", "DATETIME"},
        {fld("A", ftTime), "Oracle", "TIMESTAMP"},
        // Binary strings stay binary, of their size where the engine has one.
        {fld("A", ftVarBytes, 16), "Firebird", "VARCHAR(16) CHARACTER SET OCTETS"},
        {fld("A", ftVarBytes, 16), "MySQL", "VARBINARY(16)"},
        {fld("A", ftVarBytes, 16), "SQLite", "BLOB"},
        {fld("A", ftBytes, 4), "Firebird", "CHAR(4) CHARACTER SET OCTETS"},
        {fld("A", ftBytes), "SQLServer", "VARBINARY(MAX)"},
        {fld("A", ftBytes), "PostgreSQL", "BYTEA"},
        {fld("A", ftBlob), "Interbase", "BLOB SUB_TYPE 0 SEGMENT SIZE 80"},
        {fld("A", ftBlob), "SQLServer", "VARBINARY(MAX)"},
        {fld("A", ftOraBlob), "PostgreSQL", "BYTEA"},
        {fld("A", ftOraClob), "PostgreSQL", "TEXT"},
        {fld("A", ftMemo), "Firebird", "BLOB SUB_TYPE 1 SEGMENT SIZE 80"},
        {fld("A", ftWideMemo), "MySQL", "LONGTEXT"},
        {fld("A", ftBlob), "MySQL", "LONGBLOB"},
        {fld("A", ftMemo), "HFSQL", "CLOB"},
        {fld("A", ftGuid), "SQLServer", "UNIQUEIDENTIFIER"},
        {fld("A", ftGuid), "PostgreSQL", "UUID"},
        {fld("A", ftGuid), "MySQL", "CHAR(36)"},
        {fld("A", ftGuid), "Firebird", "CHAR(36)"},
    };
    for (const Case &c : cases) {
        // The rows share the field name A, so the engine and the kind are what identify a failing
        // one.
        SCOPED_TRACE(std::string(c.engine) + " " + fieldTypeName(c.field.dataType).toStdString());
        // Starting from false makes the later check meaningful: TargetColumnType itself has to set
        // the flag for the row to pass.
        bool known = false;
        // The expected text is decoded as UTF-8 because the notes inside some types hold accented
        // letters, which a Latin-1 reading would turn into other characters.
        EXPECT_EQ(TargetColumnType(c.engine, c.field, &known), QString::fromUtf8(c.type));
        EXPECT_TRUE(known);
    }
}

// The second argument picks the output: 1 gives name and type, 2 names alone, 3 types alone, and 4
// an empty text. Mode 1 separates columns with a comma and a carriage return, modes 2 and 3 with
// the carriage return alone.
TEST(ColumnDefinitions, ModesQuotingAndCase)
{
    // Collects reported messages for the whole test, so it has to exist before the first call. The
    // check for an empty sink halfway through also ensures that the single entry counted at the
    // end comes from the last call.
    ScopedRecordingSink guard;
    // Order is a reserved word and shows the quoting of each engine, while the blanks around Nome
    // show that names are trimmed. The first two fields are required and the third is not, so both
    // forms of the null rule appear.
    const TFieldInfos fields{fld("ID", ftInteger, 0, 0, true), fld("Order", ftString, 20, 0, true),
                             fld(" Nome ", ftString, 40)};
    // The case option reaches inside the quotes too: Order becomes "order" for Firebird. The type
    // text keeps its upper case.
    EXPECT_EQ(GetFieldsTipoCampoSQL(fields, 1, "Firebird", "LowerCase"),
              "id INTEGER NOT NULL,\r\"order\" VARCHAR(20) NOT NULL,\rnome VARCHAR(40)");
    EXPECT_EQ(GetFieldsTipoCampoSQL(fields, 1, "MySQL", ""),
              "ID INTEGER NOT NULL,\r`Order` VARCHAR(20) NOT NULL,\rNome VARCHAR(40)");
    EXPECT_EQ(GetFieldsTipoCampoSQL(fields, 2, "SQLServer", "UpperCase"), "ID\r[Order]\rNome");
    EXPECT_EQ(GetFieldsTipoCampoSQL(fields, 3, "PostgreSQL", ""),
              "INTEGER NOT NULL\rVARCHAR(20) NOT NULL\rVARCHAR(40)");
    EXPECT_EQ(GetFieldsTipoCampoSQL(fields, 4, "PostgreSQL", ""), "");
    EXPECT_EQ(GetFieldsTipoCampoSQL({}, 1, "PostgreSQL", ""), "");
    // Targets without a type table: names alone, nothing reported.
    EXPECT_EQ(GetFieldsTipoCampoSQL(fields, 1, "Access", ""), "ID ,\r[Order] ,\rNome ");
    EXPECT_TRUE(guard.sink.entries().isEmpty());

    // A kind without a type is reported once and written without one; its neighbours keep theirs.
    const TFieldInfos odd{fld("A", ftInteger), fld("B", ftVariant, 0, 0, true), fld("C", ftDate)};
    // B is required, yet the expected text has no NOT NULL after it: a column without a type loses
    // the null rule as well, leaving just the name and a blank.
    EXPECT_EQ(GetFieldsTipoCampoSQL(odd, 1, "SQLServer", ""), "A INT,\rB ,\rC DATE");
    // Must be an assertion that stops the test, since first() on an empty list is not valid.
    ASSERT_EQ(guard.sink.entries().size(), 1);
    EXPECT_EQ(guard.sink.entries().first().text,
              "Tipo de campo: [ftVariant]. Não encontrado (GetFieldsTipoCampoSQL). ");
}

// Mind the opposite sense of the two flags. For BuildConstraintsCheckScript true switches checking
// off (NOCHECK), whereas for enableDisableTriggerStatement true switches the trigger on.
TEST(SwitchingScripts, ConstraintsAndTriggerQuery)
{
    EXPECT_EQ(BuildConstraintsCheckScript("dbo.PEDIDO", true, "SQLServer"),
              "ALTER TABLE dbo.PEDIDO NOCHECK CONSTRAINT ALL;");
    EXPECT_EQ(BuildConstraintsCheckScript("dbo.PEDIDO", false, "SQLServer"),
              "ALTER TABLE dbo.PEDIDO CHECK CONSTRAINT ALL;");
    EXPECT_EQ(BuildConstraintsCheckScript("PEDIDO", true, "Firebird"), "");
    // The fragment is matched to the blank, including the three spaces before AND. The
    // placeholders :PTABLE and :PSCHEMA are the names a caller binds, so renaming one in the query
    // breaks that binding.
    EXPECT_TRUE(enableDisableTriggerQuery().contains("WHERE DS.NAME = :PTABLE   AND "
                                                     "SCHEMA_NAME(O.SCHEMA_ID) = :PSCHEMA "));
    EXPECT_EQ(enableDisableTriggerStatement("dbo", "PEDIDO", "TR_A", false),
              "alter table dbo.PEDIDO disable trigger TR_A;");
    // Schema, table and trigger are quoted separately, and just where needed: dbo stays bare while
    // the two names with a blank get brackets.
    EXPECT_EQ(enableDisableTriggerStatement("dbo", "Order Details", "TR A", true),
              "alter table dbo.[Order Details] enable trigger [TR A];");
    // A default-constructed connection is invalid and cannot answer a query, so the empty
    // PostgreSQL result has to be reached without catalogue data.
    QSqlDatabase none;
    EXPECT_TRUE(BuildEnableDisableScript(none, "PEDIDO", "PostgreSQL", true, {}).isEmpty());
}

TEST(SequenceScripts, GoldenTextPerTarget)
{
    TargetNameSettings names;
    // Each inner pair holds a field and its generator, and the last member holds an error text.
    // SQL Server identities have no generator name, so theirs is empty and the statements must
    // derive one from table and field, as in GEN_CLIENTE_ID.
    const IdentityFields fromFirebird{{{"ID", "GEN_CLIENTE_ID"}}, {}};
    const IdentityFields fromSqlServer{{{"ID", ""}, {"NUM", ""}}, {}};
    EXPECT_EQ(fromFirebird.toText(), "ID[GEN_CLIENTE_ID]");
    // An existing generator name is kept, and the lower-case table name is written in upper case.
    // The trigger fills ID just when it is NULL, so rows inserted with their own key keep it. The
    // two entries are separate statements because the trigger body contains semicolons and cannot
    // be split on them later.
    EXPECT_EQ(SequenceStatements(fromFirebird, "Firebird", "Firebird", "cliente", {}, names),
              (QStringList{"CREATE SEQUENCE GEN_CLIENTE_ID",
                           "CREATE OR ALTER TRIGGER CLIENTE_SEQ FOR CLIENTE \nACTIVE BEFORE INSERT "
                           "POSITION 0 \nAS \nBEGIN \n  IF (NEW.ID IS NULL) THEN \n    NEW.ID = "
                           "GEN_ID(GEN_CLIENTE_ID, 1); \nEND"}));
    // Generated names are unique per table and field; Interbase has generators, no sequences.
    const QStringList ib =
        SequenceStatements(fromSqlServer, "SQLServer", "Interbase", "dbo.CLIENTE", {}, names);
    // Two numbered fields give four statements, a generator followed by its trigger for each. The
    // trigger names gain a counter (CLIENTE_SEQ1, CLIENTE_SEQ2), where the single field above had
    // plain CLIENTE_SEQ. The size is asserted first because the indexes below rely on it.
    ASSERT_EQ(ib.size(), 4);
    EXPECT_EQ(ib[0], "CREATE GENERATOR GEN_CLIENTE_ID");
    EXPECT_TRUE(ib[1].startsWith("CREATE TRIGGER CLIENTE_SEQ1 FOR CLIENTE "));
    EXPECT_EQ(ib[2], "CREATE GENERATOR GEN_CLIENTE_NUM");
    EXPECT_TRUE(ib[3].startsWith("CREATE TRIGGER CLIENTE_SEQ2 FOR CLIENTE "));
    // Taking the first two entries limits the comparison to the ID field. The sequence must
    // precede the ALTER TABLE, whose default refers to it, and the source owner dbo gives way to
    // public.
    EXPECT_EQ(SequenceStatements(fromSqlServer, "SQLServer", "PostgreSQL", "dbo.CLIENTE", {}, names)
                  .mid(0, 2),
              (QStringList{"CREATE SEQUENCE CLIENTE_ID_SEQ",
                           "ALTER TABLE public.CLIENTE ALTER COLUMN ID SET DEFAULT "
                           "NEXTVAL('CLIENTE_ID_SEQ')"}));
    // MySQL's CHANGE COLUMN restates the complete definition, hence the map from field to type. ID
    // takes INT NOT NULL from the map; NUM has no entry and falls back to INTEGER NOT NULL.
    EXPECT_EQ(
        SequenceStatements(fromSqlServer, "SQLServer", "MySQL", "CLIENTE", {{"ID", "INT NOT NULL"}},
                           names),
        (QStringList{"ALTER TABLE `CLIENTE` CHANGE COLUMN `ID` `ID` INT NOT NULL AUTO_INCREMENT",
                     "ALTER TABLE `CLIENTE` CHANGE COLUMN `NUM` `NUM` INTEGER NOT NULL "
                     "AUTO_INCREMENT"}));
    EXPECT_TRUE(SequenceStatements(fromSqlServer, "SQLServer", "SQLServer", "CLIENTE", {}, names)
                    .isEmpty());
    EXPECT_TRUE(
        SequenceStatements(fromSqlServer, "SQLServer", "Oracle", "CLIENTE", {}, names).isEmpty());
    // An identity list that carries an error yields no statements, so the error text cannot end up
    // in a script.
    EXPECT_TRUE(
        SequenceStatements({{}, "Erro: x"}, "SQLServer", "Firebird", "T", {}, names).isEmpty());
}

// ---------------------------------------------------------------------------------------
// Real engines: source schemas with every column type, created tables read back.

namespace {

// The name does double duty: it selects branches in these helpers and is passed to the builders as
// the engine name, so its spelling must match theirs. The MariaDB server therefore appears as
// MySQL.
struct Engine
{
    QString name;
    QString version;
    QSqlDatabase db;
};

// Returns void because the ASSERT macros need that. A failed assertion leaves this function but
// not its caller, so a test that must not continue has to check HasFatalFailure() afterwards.
void run(Engine &e, const QString &sql)
{
    const bool fb = e.name == QLatin1String("Firebird");
    // Firebird makes a new object usable to later statements once its transaction is committed, so
    // the statement gets a transaction of its own.
    if (fb)
        ASSERT_TRUE(e.db.transaction());
    QSqlQuery q(e.db);
    // Statements with colons (trigger bodies) must not be prepared.
    ASSERT_TRUE(q.exec(sql)) << e.name.toStdString() << ": " << sql.toStdString() << "\n"
                             << q.lastError().text().toStdString();
    if (fb)
        ASSERT_TRUE(e.db.commit());
}

// Failure is ignored on purpose of use: the table is often absent, as on a first run. For the same
// reason this is no substitute for run() when a drop has to succeed.
void dropQuietly(Engine &e, const QString &table)
{
    if (e.name == QLatin1String("Firebird"))
        e.db.transaction();
    // The query is a temporary that ends with this statement, so it is released before the
    // Firebird commit below.
    QSqlQuery(e.db).exec(QStringLiteral("DROP TABLE ") + table);
    if (e.name == QLatin1String("Firebird"))
        e.db.commit();
}

// The source table of each engine: every column type it has, a key, a numbered column.
void createSource(Engine &e, const QString &table)
{
    // A server database can still hold the table from an interrupted run, and CREATE TABLE would
    // then fail.
    dropQuietly(e, table);
    QString ddl;
    // The four variants declare the same fifteen columns in the same order and differ in type
    // spelling, which is what lets the lists be compared across engines. Apart from the key,
    // GRANDE and NOME are the required columns; the test insert later fills exactly those two, so
    // a further NOT NULL column here would break it.
    if (e.name == QLatin1String("Firebird"))
        ddl = "CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, PEQ SMALLINT, GRANDE BIGINT NOT "
              "NULL, NOME VARCHAR(60) NOT NULL, SIGLA CHAR(3), VALOR NUMERIC(15,2), TAXA "
              "DECIMAL(9,4), PESO DOUBLE PRECISION, FATOR FLOAT, NASC DATE, HORA TIME, CRIADO "
              "TIMESTAMP, OBS BLOB SUB_TYPE 1, FOTO BLOB SUB_TYPE 0, ATIVO BOOLEAN)";
    else if (e.name == QLatin1String("PostgreSQL"))
        ddl = "CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, PEQ SMALLINT, GRANDE BIGINT NOT "
              "NULL, NOME VARCHAR(60) NOT NULL, SIGLA CHAR(3), VALOR NUMERIC(15,2), TAXA "
              "DECIMAL(9,4), PESO DOUBLE PRECISION, FATOR REAL, NASC DATE, HORA TIME, CRIADO "
              "TIMESTAMP, OBS TEXT, FOTO BYTEA, ATIVO BOOLEAN)";
    else if (e.name == QLatin1String("MySQL"))
        ddl = "CREATE TABLE %1 (ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY, PEQ SMALLINT, GRANDE "
              "BIGINT NOT NULL, NOME VARCHAR(60) NOT NULL, SIGLA CHAR(3), VALOR DECIMAL(15,2), "
              "TAXA DECIMAL(9,4), PESO DOUBLE, FATOR FLOAT, NASC DATE, HORA TIME, CRIADO DATETIME, "
              "OBS LONGTEXT, FOTO LONGBLOB, ATIVO BOOLEAN)";
    else
        ddl = "CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, PEQ SMALLINT, GRANDE BIGINT NOT "
              "NULL, NOME VARCHAR(60) NOT NULL, SIGLA CHAR(3), VALOR NUMERIC(15,2), TAXA "
              "DECIMAL(9,4), PESO DOUBLE, FATOR FLOAT, NASC DATE, HORA TIME, CRIADO TIMESTAMP, "
              "OBS TEXT, FOTO BLOB, ATIVO BOOLEAN)";
    run(e, ddl.arg(table));
    // Firebird numbers the key through a sequence and a trigger, so both are needed for the
    // identity to be detected. The sequence comes first because the trigger body names it.
    if (e.name == QLatin1String("Firebird")) {
        run(e, QStringLiteral("CREATE SEQUENCE GEN_%1_ID").arg(table));
        run(e, QStringLiteral(
                   "CREATE TRIGGER %1_BI FOR %1 ACTIVE BEFORE INSERT POSITION 0 AS\n"
                   "BEGIN\n  IF (NEW.ID IS NULL) THEN\n    NEW.ID = GEN_ID(GEN_%1_ID, 1);\nEND")
                   .arg(table));
    }
}

// Kinds that stand for the same values; engines normalise within a family.
QString family(const TFieldInfo &f)
{
    // What is left out of a label is what a conversion may change. A SMALLINT that returns as
    // BIGINT still reads "integer", but a text must keep its length and an exact decimal both
    // numbers: NUMERIC(15,2) gives exact(15,2), taking the total digits from precision and the
    // scale from size.
    switch (f.dataType) {
    case ftString:
    case ftWideString:
    case ftFixedChar:
        return QStringLiteral("text(%1)").arg(f.size);
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
    case ftLargeint:
    case ftShortint: // MySQL's BOOLEAN is TINYINT(1), a small integer elsewhere
        return QStringLiteral("integer");
    case ftBCD:
    case ftFMTBcd:
        return QStringLiteral("exact(%1,%2)").arg(f.precision).arg(f.size);
    case ftFloat:
    case ftSingle:
        return QStringLiteral("approx");
    case ftDateTime:
    case ftTimeStamp:
        return QStringLiteral("datetime");
    case ftMemo:
    case ftWideMemo:
    case ftFmtMemo:
        return QStringLiteral("memo");
    case ftBlob:
    case ftBytes:
        return QStringLiteral("blob");
    case ftBoolean:
        return QStringLiteral("boolean");
    default:
        // Kinds outside the families, such as a date or a time, must come back as the very same
        // kind.
        return fieldTypeName(f.dataType);
    }
}

// Builds lines such as "NOME text(60) NOT NULL". Names go to upper case because PostgreSQL returns
// unquoted ones in lower case. The run test replaces " boolean" together with its leading blank,
// so the separator between name and family is part of the contract.
QStringList describe(const TFieldInfos &fields)
{
    QStringList out;
    for (const TFieldInfo &f : fields)
        out.append(f.name.toUpper() + QLatin1Char(' ') + family(f) +
                   (f.required ? QStringLiteral(" NOT NULL") : QString()));
    return out;
}

// Firebird must stay first, because the foreign key test takes engines[0] as its source. The two
// servers are added when configured, so callers that need them check for them beforehand.
std::vector<Engine> openEngines(TempDir &dir)
{
    std::vector<Engine> engines;
    engines.push_back({"Firebird", "3.0", openFirebird(createFirebirdDatabase(dir.path()))});
    engines.push_back({"SQLite", "", openSqlite(dir.filePath("ddl.db"))});
    if (const auto pg = postgresServer())
        engines.push_back({"PostgreSQL", "12", openPostgres(*pg)});
    if (const auto my = mariadbServer())
        engines.push_back({"MySQL", "8", openMariaDb(*my)});
    return engines;
}

} // namespace

// Runs sixteen pairs, including each engine onto itself. The columns read back from the target are
// compared with those read from the source, not with the DDL text, so both reading and building
// are exercised.
TEST(CreateTableRuns, EverySourceOnEveryTarget)
{
    TOLVAREN_REQUIRE_SERVER(postgresServer().has_value(), "PostgreSQL");
    TOLVAREN_REQUIRE_SERVER(mariadbServer().has_value(), "MariaDB");
    TempDir dir;
    std::vector<Engine> engines = openEngines(dir);
    CreateTableSettings settings;
    MetadataSettings metadata;

    for (Engine &src : engines) {
        // Table lists give PostgreSQL names as stored: folded to lower case.
        QString sourceTable = QStringLiteral("SRC_") + src.name.left(2).toUpper();
        if (src.name == QLatin1String("PostgreSQL"))
            sourceTable = sourceTable.toLower();
        createSource(src, sourceTable);
        // An assertion that failed inside createSource returned from that helper alone; without
        // this check the pairs below would run against a missing table.
        if (HasFatalFailure())
            return;
        const TFieldInfos sourceFields =
            GetFieldInfos(sourceTable, src.name, src.db, src.version, metadata);
        for (Engine &dst : engines) {
            SCOPED_TRACE((src.name + " -> " + dst.name).toStdString());
            // Both engine prefixes go into the name, as in DST_FI_PO. When source and target are
            // the same database, the new table must not collide with the source table, which is
            // still needed for the other targets.
            const QString targetTable =
                QStringLiteral("DST_%1_%2")
                    .arg(src.name.left(2).toUpper(), dst.name.left(2).toUpper());
            dropQuietly(dst, targetTable);

            CreateTableRequest request;
            request.sourceEngine = src.name;
            request.targetEngine = dst.name;
            request.targetTable = targetTable;
            request.sourceText = sourceTable;
            request.sourceVersion = src.version;
            request.kind = 1;
            const CreateTableResult created =
                BuildCreateTableScript(request, src.db, nullptr, settings);
            ASSERT_TRUE(created.ok()) << created.error.toStdString();
            run(dst, created.script);
            if (HasFatalFailure())
                return;

            // The key: SQLite has it inside the statement, the others take the key script.
            PrimaryKeyInfo sourceKey =
                GetPrimaryKeyFields(src.db, src.name, sourceTable, {}, src.version, metadata);
            // Source and target share a database here, so the key takes the target's name.
            sourceKey.name.clear();
            // The key builder reads an undotted PostgreSQL name as public.<name>: give it whole.
            const QString keyTable = src.name == QLatin1String("PostgreSQL")
                                         ? QStringLiteral("public.") + targetTable
                                         : targetTable;
            // The script is sent as one bare statement, so its semicolons are taken out first.
            if (dst.name != QLatin1String("SQLite"))
                run(dst, BuildPrimaryKeyScript(sourceKey, src.name, dst.name, keyTable, {},
                                               settings.names)
                             .remove(QLatin1Char(';')));

            // PostgreSQL keeps the unquoted name in lower case.
            const QString stored = dst.name == QLatin1String("PostgreSQL")
                                       ? created.tableName.toLower()
                                       : created.tableName;
            // This goes through the same reader as the source, with the target's engine name and
            // version, and needs the name in the case the catalogue stores.
            const TFieldInfos readBack =
                GetFieldInfos(stored, dst.name, dst.db, dst.version, metadata);
            QStringList expected = describe(sourceFields);
            // MySQL's BOOLEAN is a TINYINT(1) and reads back as one.
            if (dst.name == QLatin1String("MySQL"))
                expected.replaceInStrings(QStringLiteral(" boolean"), QStringLiteral(" integer"));
            QStringList actual = describe(readBack);
            // Lists are compared in order, so a lost, added or moved column fails as well as a
            // changed type. The script is printed with the difference.
            EXPECT_EQ(actual, expected) << created.script.toStdString();
            EXPECT_EQ(GetPrimaryKeyFields(dst.db, dst.name, stored, {}, dst.version, metadata)
                          .fields.toUpper(),
                      "ID");

            // Numbering: the identity of the source is recreated where the target can.
            const SequenceScript sequences = BuildSequenceScript(
                src.db, nullptr, src.name, dst.name, sourceTable, src.version, {}, 0, settings);
            ASSERT_TRUE(sequences.error.isEmpty()) << sequences.error.toStdString();
            // The Firebird source has a trigger and the MySQL source AUTO_INCREMENT, while the
            // other two were created without numbering. With SQLite excluded as a target, six of
            // the sixteen pairs expect statements and the other ten expect an empty list.
            const bool numbered =
                (src.name == QLatin1String("Firebird") || src.name == QLatin1String("MySQL")) &&
                dst.name != QLatin1String("SQLite");
            EXPECT_EQ(!sequences.statements.isEmpty(), numbered);
            // Taken by value because the text is edited. The replacement also renames the
            // sequence: with Firebird onto itself, GEN_SRC_FI_ID already exists and creating it
            // again would fail, whereas GEN_DST_FI_FI_ID is free.
            for (QString statement : sequences.statements) {
                // The sequence names are built from the source table: target them at this one.
                statement.replace(sourceTable, targetTable);
                run(dst, statement);
            }
            if (numbered) {
                // The insert leaves ID out, so a row with a positive ID proves that the recreated
                // numbering works, not merely that its statements were accepted.
                run(dst, QStringLiteral("INSERT INTO %1 (GRANDE, NOME) VALUES (1, 'x')")
                             .arg(created.tableName));
                // The query is confined to this block, so its result is closed before the table is
                // dropped; an open one could hold the table.
                QSqlQuery q(dst.db);
                ASSERT_TRUE(q.exec(QStringLiteral("SELECT ID FROM %1").arg(created.tableName)));
                ASSERT_TRUE(q.next());
                EXPECT_GT(q.value(0).toInt(), 0);
            }
            dropQuietly(dst, created.tableName);
            // A PostgreSQL sequence made by its own statement survives the table and would make
            // the next run's CREATE SEQUENCE fail. It goes after the table, whose column default
            // depends on it. The prefix "CREATE SEQUENCE " is 16 characters long, so mid(16)
            // leaves the name, which needs the same replacement as when it was created.
            if (dst.name == QLatin1String("PostgreSQL"))
                for (const QString &s : sequences.statements)
                    if (s.startsWith(QLatin1String("CREATE SEQUENCE ")))
                        QSqlQuery(dst.db).exec(QStringLiteral("DROP SEQUENCE ") +
                                               s.mid(16).replace(sourceTable, targetTable));
        }
    }
    // Source tables are kept until the whole matrix is done, because each one is read again for
    // its four targets. The upper-case name also fits PostgreSQL, which folds it when unquoted.
    for (Engine &e : engines) {
        dropQuietly(e, QStringLiteral("SRC_") + e.name.left(2).toUpper());
        removeConnection(e.db);
    }
}

// One request is reused and changed step by step, so every expectation depends on the fields set
// above it, including the lower-case option that stays on throughout.
TEST(CreateTable, HeadsNamesAndRefusals)
{
    TempDir dir;
    QSqlDatabase src = openSqlite(dir.filePath("src.db"));
    ASSERT_TRUE(
        QSqlQuery(src).exec("CREATE TABLE CLIENTES (ID INTEGER NOT NULL, NOME VARCHAR(30))"));
    CreateTableSettings settings;
    settings.names.TablePrefix = QStringLiteral("X_");

    CreateTableRequest r;
    r.sourceEngine = QStringLiteral("SQLite");
    r.sourceText = QStringLiteral("CLIENTES");
    r.targetTable = QStringLiteral("Clientes");
    r.kind = 1;
    r.caseOption = QStringLiteral("LowerCase");
    r.targetEngine = QStringLiteral("SQLServer");
    // The option lowers the given table name and the columns but not the prefix, giving
    // X_clientes. The owner dbo is put before the prefixed name. SQLite's INTEGER arrives as a
    // 64-bit kind, hence BIGINT.
    EXPECT_EQ(BuildCreateTableScript(r, src, nullptr, settings).script,
              "CREATE TABLE dbo.X_clientes ( \rid BIGINT NOT NULL,\rnome VARCHAR(30)\r);");
    r.kind = 4; // kind 4 lowers the table name only
    r.targetEngine = QStringLiteral("PostgreSQL");
    EXPECT_EQ(BuildCreateTableScript(r, src, nullptr, settings).script,
              "CREATE TABLE public.X_clientes ( \rID BIGINT NOT NULL,\rNOME VARCHAR(30)\r);");
    // Kind 5 gives the column list of kind 4 without the CREATE TABLE around it. The lower-case
    // option is still set, yet the columns keep their upper case here and in the next two kinds.
    r.kind = 5;
    EXPECT_EQ(BuildCreateTableScript(r, src, nullptr, settings).script,
              "ID BIGINT NOT NULL,\rNOME VARCHAR(30)");
    r.kind = 2;
    EXPECT_EQ(BuildCreateTableScript(r, src, nullptr, settings).script, "ID\rNOME");
    r.kind = 3;
    EXPECT_EQ(BuildCreateTableScript(r, src, nullptr, settings).script,
              "BIGINT NOT NULL\rVARCHAR(30)");

    // Targets without CREATE TABLE, and sources that give no column, build nothing.
    r.kind = 1;
    r.targetEngine = QStringLiteral("Access");
    // The request is complete apart from its target, so the failure is due to Access alone.
    // Callers can rely on an empty script together with a result that is not ok.
    CreateTableResult access = BuildCreateTableScript(r, src, nullptr, settings);
    EXPECT_FALSE(access.ok());
    EXPECT_TRUE(access.script.isEmpty());

    QStringList log;
    r.targetEngine = QStringLiteral("Oracle");
    r.sourceText = QStringLiteral("NAO_EXISTE");
    // The optional log receives the messages of the failed read, starting with one that names the
    // source. Its size is asserted before the first entry is used.
    CreateTableResult missing = BuildCreateTableScript(r, src, nullptr, settings, &log);
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.script.isEmpty());
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], "Ocorreu o Seguinte erro ao Abrir: NAO_EXISTE");
    removeConnection(src);
}

// A name with a character the target or the repository cannot hold is refused before any
// statement, naming the name and the character; where both can hold it the table is made.
TEST(CreateTable, NamesTheTargetOrTheRepositoryCannotHold)
{
    TempDir dir;
    QSqlDatabase src = openSqlite(dir.filePath("src.db"));
    // Two columns differ by one character. The ç fits the targets and the repository, so a refusal
    // must single out the emoji, not accented letters in general.
    ASSERT_TRUE(QSqlQuery(src).exec(QString::fromUtf8(
        "CREATE TABLE vendas (\"preço😀\" INTEGER, \"preço\" INTEGER)")));
    CreateTableSettings settings;
    CreateTableRequest r;
    r.sourceEngine = QStringLiteral("SQLite");
    r.sourceText = QStringLiteral("vendas");
    // Checks have an order. MySQL with vendas😀 reports the table name, though its column is
    // unacceptable too. PostgreSQL accepts the emoji in a column, but the same character in the
    // table name is refused for the repository's sake. The euro sign, U+20AC, lies outside
    // ISO8859_1 as well, while "vendas ação" fits in it and passes.
    const struct
    {
        const char *target;
        const char *table;
        const char *error; // empty: the statement is built
    } cases[] = {
        {"MySQL", "vendas",
         "Atenção: a tabela vendas não foi criada: o nome da coluna [preço😀] tem o caractere 😀 "
         "(U+1F600), que MySQL não aceita em nomes."},
        {"Firebird", "vendas",
         "Atenção: a tabela vendas não foi criada: o nome da coluna [preço😀] tem o caractere 😀 "
         "(U+1F600), que Firebird não aceita em nomes."},
        {"PostgreSQL", "vendas", ""},
        {"SQLite", "vendas", ""},
        {"MySQL", "vendas😀",
         "Atenção: a tabela vendas😀 não foi criada: o nome [vendas😀] tem o caractere 😀 "
         "(U+1F600), que MySQL não aceita em nomes."},
        {"PostgreSQL", "vendas😀",
         "Atenção: a tabela vendas😀 não foi criada: o nome tem o caractere 😀 (U+1F600), que o "
         "repositório (ISO8859_1) não guarda."},
        {"PostgreSQL", "vendas€",
         "Atenção: a tabela vendas€ não foi criada: o nome tem o caractere € (U+20AC), que o "
         "repositório (ISO8859_1) não guarda."},
        {"PostgreSQL", "vendas ação", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.table);
        r.targetEngine = QLatin1String(c.target);
        r.targetTable = QString::fromUtf8(c.table);
        const CreateTableResult result = BuildCreateTableScript(r, src, nullptr, settings);
        EXPECT_EQ(result.error, QString::fromUtf8(c.error));
        // Ties the two outcomes together: a row that expects an error must have no script, and a
        // row with an empty error text must have one.
        EXPECT_EQ(result.script.isEmpty(), *c.error != 0);
    }
    removeConnection(src);
}

TEST(CreateTable, OracleOwnerAndSqlServerSourceNames)
{
    // The derived names need no source rows: a query over SQLite stands in for the source.
    TempDir dir;
    QSqlDatabase src = openSqlite(dir.filePath("src.db"));
    CreateTableSettings settings;
    // With S here and the schema setting left at its default, the expected owner is system. The
    // golden script test below also sets SchemaOracle to VENDAS and gets VENDAS.ITEM instead.
    settings.names.OwnerTableOracle = QStringLiteral("S");
    CreateTableRequest r;
    r.sourceEngine = QStringLiteral("SQLite");
    r.sourceText = QStringLiteral("SELECT 1 AS N");
    r.kind = 1;
    r.targetEngine = QStringLiteral("Oracle");
    r.targetTable = QStringLiteral("ITEM");
    const CreateTableResult oracle = BuildCreateTableScript(r, src, nullptr, settings);
    // Compared up to the column name, which leaves the type given to the expression 1 out of the
    // test.
    EXPECT_TRUE(oracle.script.startsWith("CREATE TABLE system.ITEM ( \rN "))
        << oracle.script.toStdString();
    r.targetEngine = QStringLiteral("MySQL");
    // Changes the declared source engine while the connection remains SQLite. What is checked is
    // the derived name: clientes.csv loses its extension before it becomes a table name.
    r.sourceEngine = QStringLiteral("CSV");
    r.targetTable = QStringLiteral("clientes.csv");
    EXPECT_EQ(BuildCreateTableScript(r, src, nullptr, settings).tableName, "clientes");
    removeConnection(src);
}

// These targets are not executed here, so the complete text is the check, down to the carriage
// returns between columns. A deliberate change in the type table has to be carried over to these
// strings. Small differences count: ODBC has DECIMAL(12, 3) with a blank, the others DECIMAL(12,3)
// without.
TEST(CreateTable, GoldenScriptsForTargetsWithoutServer)
{
    TempDir dir;
    QSqlDatabase src = openSqlite(dir.filePath("src.db"));
    ASSERT_TRUE(QSqlQuery(src).exec(
        "CREATE TABLE ITEM (ID INTEGER NOT NULL, NOME VARCHAR(50) NOT NULL, PRECO NUMERIC(12,3), "
        "QTD BIGINT, ATIVO BOOLEAN, VENDA TIMESTAMP, OBS TEXT, FOTO BLOB)"));
    CreateTableSettings settings;
    settings.names.OwnerTableOracle = QStringLiteral("S");
    settings.names.SchemaOracle = QStringLiteral("VENDAS");
    struct Case
    {
        const char *engine;
        const char *script;
    } cases[] = {
        {"SQLServer",
         "CREATE TABLE dbo.ITEM ( \rID BIGINT NOT NULL,\rNOME VARCHAR(50) NOT NULL,\rPRECO "
         "DECIMAL(12,3),\rQTD BIGINT,\rATIVO BIT,\rVENDA DATETIME2,\rOBS VARCHAR(MAX),\rFOTO "
         "VARBINARY(MAX)\r);"},
        {"Oracle",
         "CREATE TABLE VENDAS.ITEM ( \rID NUMBER(*,0) NOT NULL,\rNOME VARCHAR2(50) NOT "
         "NULL,\rPRECO "
         "DECIMAL(12,3),\rQTD NUMBER(*,0),\rATIVO NUMBER(1),\rVENDA TIMESTAMP,\rOBS CLOB,\rFOTO "
         "BLOB\r);"},
        {"Interbase",
         "CREATE TABLE ITEM ( \rID NUMERIC(18,0) NOT NULL,\rNOME VARCHAR(50) NOT NULL,\rPRECO "
         "DECIMAL(12,3),\rQTD NUMERIC(18,0),\rATIVO BOOLEAN,\rVENDA TIMESTAMP,\rOBS BLOB SUB_TYPE "
         "1 SEGMENT SIZE 80,\rFOTO BLOB SUB_TYPE 0 SEGMENT SIZE 80\r);"},
        {"HFSQL",
         "CREATE TABLE ITEM ( \rID BIGINT NOT NULL,\rNOME VARCHAR(50) NOT NULL,\rPRECO "
         "DECIMAL(12,3),\rQTD BIGINT,\rATIVO BOOLEAN,\rVENDA DATETIME,\rOBS CLOB,\rFOTO BLOB\r);"},
        {"ODBC",
         "CREATE TABLE ITEM ( \rID BIGINT NOT NULL,\rNOME VARCHAR(50) NOT NULL,\rPRECO "
         "DECIMAL(12, 3),\rQTD BIGINT,\rATIVO BOOLEAN,\rVENDA DATETIME,\rOBS TEXT,\rFOTO BLOB\r);"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.engine);
        // A new request for each row keeps settings of one target from reaching the next.
        CreateTableRequest r;
        r.sourceEngine = QStringLiteral("SQLite");
        r.targetEngine = QString::fromLatin1(c.engine);
        r.targetTable = r.sourceText = QStringLiteral("ITEM");
        r.kind = 1;
        const CreateTableResult created = BuildCreateTableScript(r, src, nullptr, settings);
        EXPECT_TRUE(created.ok()) << created.error.toStdString();
        EXPECT_EQ(created.script, QString::fromLatin1(c.script));
    }
    // Access and Informix have no CREATE TABLE here: nothing is built.
    for (const char *engine : {"Access", "Informix"}) {
        CreateTableRequest r;
        r.sourceEngine = QStringLiteral("SQLite");
        r.targetEngine = QString::fromLatin1(engine);
        r.targetTable = r.sourceText = QStringLiteral("ITEM");
        EXPECT_FALSE(BuildCreateTableScript(r, src, nullptr, settings).ok()) << engine;
    }
    removeConnection(src);
}

// Identity on Firebird is read from trigger source text, so the body mixes spellings: lower-case
// new.a with gen_id, and upper case with blanks around G_B. Both must come out trimmed and in
// upper case. Column C is assigned by no generator and must not be listed.
TEST(DetectIdentityFields, ReadsEveryGeneratorCallOfTheTriggers)
{
    TempDir dir;
    Engine fb{"Firebird", "3.0", openFirebird(createFirebirdDatabase(dir.path()))};
    run(fb, "CREATE TABLE NOTA (A INTEGER, B INTEGER, C INTEGER)");
    run(fb, "CREATE SEQUENCE G_A");
    run(fb, "CREATE SEQUENCE G_B");
    run(fb, "CREATE TRIGGER NOTA_BI FOR NOTA ACTIVE BEFORE INSERT AS\nBEGIN\n"
            "  new.a = gen_id(G_A, 1); NEW.B = GEN_ID( G_B , 1);\nEND");
    const IdentityFields found = DetectIdentityFields(fb.db, "Firebird", "NOTA", "3.0", {});
    EXPECT_EQ(found.toText(), "A[G_A], B[G_B]");
    // A table without triggers gives an empty list, and so does an engine name without identity
    // detection, even though the connection still works.
    EXPECT_TRUE(DetectIdentityFields(fb.db, "Firebird", "OUTRA", "3.0", {}).fields.isEmpty());
    EXPECT_TRUE(DetectIdentityFields(fb.db, "Access", "NOTA", "", {}).toText().isEmpty());

    // A catalogue that cannot be read gives the error text instead of a list.
    TempDir other;
    QSqlDatabase sqlite = openSqlite(other.filePath("x.db"));
    // Asking a SQLite connection for SQL Server's catalogue makes the query fail predictably. The
    // comparison covers the fixed beginning because the driver's own message follows it.
    const IdentityFields failed = DetectIdentityFields(sqlite, "SQLServer", "dbo.T", "2019", {});
    EXPECT_TRUE(
        failed.toText().startsWith("Erro: Ocorreu o Seguinte erro ao Consultar Auto Incremento: "));
    removeConnection(sqlite);
    removeConnection(fb.db);
}

// Shows that a foreign key read from Firebird can be rebuilt on PostgreSQL and MySQL with its
// delete rule intact. SQLite and Firebird itself are skipped as targets.
TEST(CreateTableRuns, KeysAndForeignKeysAcrossEngines)
{
    TOLVAREN_REQUIRE_SERVER(postgresServer().has_value(), "PostgreSQL");
    TOLVAREN_REQUIRE_SERVER(mariadbServer().has_value(), "MariaDB");
    TempDir dir;
    std::vector<Engine> engines = openEngines(dir);
    // A reference into the vector, valid as long as nothing is added to engines afterwards.
    Engine &fb = engines[0];
    CreateTableSettings settings;
    MetadataSettings metadata;

    run(fb, "CREATE TABLE FKPAI (ID INTEGER NOT NULL, NOME VARCHAR(20), CONSTRAINT PK_FKPAI "
            "PRIMARY KEY (ID))");
    run(fb,
        "CREATE TABLE FKFILHO (ID INTEGER NOT NULL, PAI INTEGER NOT NULL, CONSTRAINT PK_FKFILHO "
        "PRIMARY KEY (ID), CONSTRAINT FK_FKFILHO_PAI FOREIGN KEY (PAI) REFERENCES FKPAI (ID) "
        "ON DELETE CASCADE)");

    for (Engine &dst : engines) {
        if (dst.name != QLatin1String("PostgreSQL") && dst.name != QLatin1String("MySQL"))
            continue;
        SCOPED_TRACE(dst.name.toStdString());
        // The child goes first, because a server refuses to drop a table that a foreign key still
        // refers to.
        dropQuietly(dst, "FKFILHO");
        dropQuietly(dst, "FKPAI");
        // The tables are built without their foreign key, which is added after the loop. By then
        // the parent has its primary key, and a foreign key needs such a unique key to refer to.
        for (const char *table : {"FKPAI", "FKFILHO"}) {
            CreateTableRequest r;
            r.sourceEngine = fb.name;
            r.sourceVersion = fb.version;
            r.targetEngine = dst.name;
            r.targetTable = r.sourceText = QString::fromLatin1(table);
            const CreateTableResult created = BuildCreateTableScript(r, fb.db, nullptr, settings);
            ASSERT_TRUE(created.ok()) << created.error.toStdString();
            run(dst, created.script);
            const PrimaryKeyInfo key =
                GetPrimaryKeyFields(fb.db, fb.name, r.sourceText, {}, fb.version, metadata);
            run(dst,
                BuildPrimaryKeyScript(key, fb.name, dst.name, r.targetTable, {}, settings.names)
                    .remove(QLatin1Char(';')));
        }
        auto keys = GetForeignKeys(fb.db, "FKFILHO", fb.name, fb.version, {}, settings.names);
        const QString script =
            BuildForeignKeyScript(*keys, dst.name, "FKFILHO", fb.name, {}, settings.names);
        // The script can hold several statements joined by a semicolon and a blank, and run()
        // takes one at a time. Empty parts are skipped because executing them would fail.
        for (const QString &statement : script.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            run(dst, statement);

        // The catalogue lookup needs the stored name: unquoted FKFILHO becomes fkfilho on
        // PostgreSQL, while MySQL is asked for the name as written.
        const QString child = dst.name == QLatin1String("PostgreSQL") ? QStringLiteral("fkfilho")
                                                                      : QStringLiteral("FKFILHO");
        auto created = GetForeignKeys(dst.db, child, dst.name, dst.version, dst.db.databaseName(),
                                      settings.names);
        // The record reads below need a current row, so an empty result has to stop the test. The
        // script is printed to show what was sent.
        ASSERT_FALSE(created->IsEmpty()) << script.toStdString();
        created->First();
        EXPECT_EQ(created->FieldValue("CAMPOATUAL").toString().toUpper(), "PAI");
        EXPECT_EQ(created->FieldValue("NOMETABORGFK").toString().toUpper(), "FKPAI");
        EXPECT_EQ(created->FieldValue("CASCADEDELETE").toString().toUpper(), "CASCADE");
        dropQuietly(dst, "FKFILHO");
        dropQuietly(dst, "FKPAI");
    }
    for (Engine &e : engines)
        removeConnection(e.db);
}

// PostgreSQL's own types that travel as text (an enum, an array, tsvector) say so in the
// column they become, as widened exact decimals do.
TEST(ColumnDefinitions, PostgresOwnTypesCarryANote)
{
    const auto server = postgresServer();
    TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
    QSqlDatabase db = openPostgres(*server);
    // A generated name keeps runs on a shared server apart. Turning other characters into
    // underscores makes it usable as an unquoted identifier, and lower case makes it equal to what
    // PostgreSQL stores.
    const QString suffix = uniqueConnectionName(QStringLiteral("t"))
                               .toLower()
                               .replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")),
                                        QStringLiteral("_"));
    const QString humor = QStringLiteral("humor_") + suffix;
    const QString table = QStringLiteral("tipos_") + suffix;
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TYPE %1 AS ENUM ('triste', 'feliz')").arg(humor)));
    // Runs at scope exit, also when an assertion returns early. The table is dropped before the
    // enum because its column h depends on that type.
    const auto cleanup = qScopeGuard([&] {
        QSqlQuery(db).exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
        QSqlQuery(db).exec(QStringLiteral("DROP TYPE IF EXISTS %1").arg(humor));
        removeConnection(db);
    });
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE %1 (h %2, notas INTEGER[], busca TSVECTOR, "
                                      "nome TEXT)")
                           .arg(table, humor)))
        << q.lastError().text().toStdString();
    const TFieldInfos fields =
        GetFieldInfos(table, QStringLiteral("PostgreSQL"), db, QStringLiteral("12"),
                      MetadataSettings());
    for (const char *engine : {"MySQL", "SQLite"}) {
        SCOPED_TRACE(engine);
        // Splitting on comma plus carriage return is what keeps the notes whole: they contain a
        // comma too, but followed by a blank.
        const QStringList columns =
            GetFieldsTipoCampoSQL(fields, 1, QString::fromLatin1(engine), QString())
                .split(QStringLiteral(",\r"));
        ASSERT_EQ(columns.size(), 4);
        const QString text = engine == QLatin1String("MySQL") ? QStringLiteral("LONGTEXT")
                                                                : QStringLiteral("TEXT");
        const QString note = QStringLiteral(" /* %1 da origem: sem tipo igual no destino, "
                                            "gravado como texto */");
        // The note names the source type as PostgreSQL reports it: the enum by its generated name,
        // the array as integer[]. The ordinary TEXT column at the end must have no note, which
        // shows that notes are tied to the type and not to the target.
        EXPECT_EQ(columns.at(0), QStringLiteral("h ") + text + note.arg(humor));
        EXPECT_EQ(columns.at(1), QStringLiteral("notas ") + text + note.arg(QStringLiteral("integer[]")));
        EXPECT_EQ(columns.at(2), QStringLiteral("busca ") + text + note.arg(QStringLiteral("tsvector")));
        EXPECT_EQ(columns.at(3), QStringLiteral("nome ") + text);
    }
}

// A source type the target has no equal for says what the column keeps instead: a PostgreSQL
// timestamptz keeps the instant in UTC without its offset, a MariaDB bit string the number its
// bits form (and stays a bit string on MariaDB).
TEST(ColumnDefinitions, TimestampsWithZoneAndBitStringsCarryANote)
{
    const auto pg = postgresServer();
    const auto my = mariadbServer();
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    TOLVAREN_REQUIRE_SERVER(my, "MariaDB");
    const QString table = QStringLiteral("notas_") +
                          uniqueConnectionName(QStringLiteral("t"))
                              .toLower()
                              .replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")),
                                       QStringLiteral("_"));
    QSqlDatabase pgDb = openPostgres(*pg);
    QSqlDatabase myDb = openMariaDb(*my);
    // Registered before the tables are created, so a failure on the second server still removes
    // the table from the first. IF EXISTS covers the one that was not made.
    const auto cleanup = qScopeGuard([&] {
        QSqlQuery(pgDb).exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
        QSqlQuery(myDb).exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
        removeConnection(pgDb);
        removeConnection(myDb);
    });
    ASSERT_TRUE(QSqlQuery(pgDb).exec(
        QStringLiteral("CREATE TABLE %1 (quando TIMESTAMPTZ, antes TIMESTAMP)").arg(table)));
    ASSERT_TRUE(QSqlQuery(myDb).exec(
        QStringLiteral("CREATE TABLE %1 (b8 BIT(8), b64 BIT(64))").arg(table)));
    const TFieldInfos zoned = GetFieldInfos(table, QStringLiteral("PostgreSQL"), pgDb,
                                            QStringLiteral("12"), MetadataSettings());
    const TFieldInfos bits = GetFieldInfos(table, QStringLiteral("MySQL"), myDb,
                                           QStringLiteral("8"), MetadataSettings());
    const QString utc = QStringLiteral(" /* timestamp with time zone da origem: gravado como data "
                                       "e hora em UTC, sem o fuso de origem */");
    const QString number = QStringLiteral(" /* %1 da origem: sem tipo igual no destino, gravado "
                                          "como o número que os bits formam */");
    // BIT(64) can reach 18446744073709551615, which has 20 digits and exceeds a signed BIGINT, so
    // PostgreSQL gets DECIMAL(20,0) while BIT(8) fits BIGINT. Firebird cannot hold 20 exact digits
    // either and takes VARCHAR(21), one more than the digits as there is no decimal point. That
    // column carries two notes, the precision note before the bit note.
    const struct
    {
        const char *engine;
        QString zoned, bits;
    } cases[] = {
        {"PostgreSQL", "quando TIMESTAMP" + utc + ",\rantes TIMESTAMP",
         "b8 BIGINT" + number.arg("bit(8)") + ",\rb64 DECIMAL(20,0)" + number.arg("bit(64)")},
        {"MySQL", "quando DATETIME(6)" + utc + ",\rantes DATETIME(6)",
         QStringLiteral("b8 BIT(8),\rb64 BIT(64)")},
        {"Firebird", "quando TIMESTAMP" + utc + ",\rantes TIMESTAMP",
         "b8 BIGINT" + number.arg("bit(8)") +
             ",\rb64 VARCHAR(21) /* DECIMAL(20,0) da origem: precisão maior que a do destino, "
             "gravado como texto exato */" +
             number.arg("bit(64)")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.engine);
        // The plain TIMESTAMP beside the zoned one serves as a control: both get the same target
        // type, but just the zoned column may carry the UTC note.
        EXPECT_EQ(GetFieldsTipoCampoSQL(zoned, 1, QLatin1String(c.engine), QString()), c.zoned);
        EXPECT_EQ(GetFieldsTipoCampoSQL(bits, 1, QLatin1String(c.engine), QString()), c.bits);
    }
}
