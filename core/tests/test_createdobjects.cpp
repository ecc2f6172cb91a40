// Tables, keys and their names created on real targets from sources that bring names and
// types the targets treat differently: shared constraint names, nullable key columns,
// currency, case-only differences, long names and names that look quoted.

#include "common/messagesink.h"
#include "ddl/createtable.h"
#include "ddl/objectnames.h"
#include "dialect/identifiers.h"
#include "files/filesource.h"
#include "metadata/foreignkeys.h"
#include "metadata/primarykeys.h"
#include "metadata/tablemetadata.h"

#include "ddltargets.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this overload by argument-dependent lookup, because QString is declared in the
// global namespace, so it has to stay outside the anonymous namespace below. With it a failed
// comparison shows the text in quotes.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The create-table statement of a table of a SQLite source for a target, as table creation
// builds it.
CreateTableResult buildFromSqlite(QSqlDatabase &source, const QString &table,
                                  const QString &target)
{
    CreateTableRequest r;
    r.sourceEngine = QStringLiteral("SQLite");
    r.targetEngine = target;
    r.targetTable = r.sourceText = table;
    r.kind = 1;
    // No repository is passed here, so stored creation settings of a project can play no part; the
    // statement comes from the source table and the target engine alone.
    return BuildCreateTableScript(r, source, nullptr, {});
}

using CreatedObjects = DdlEngines;

} // namespace

// Both tables of a target get their key from the same PrimaryKeyInfo. PostgreSQL, for one, keeps
// the names of key indexes unique within a schema, so the second key would fail there if the
// source's name were passed on as it is.
TEST_F(CreatedObjects, KeysOfTablesWhoseSourceNamesEveryKeyAlikeAllCreate)
{
    TOLVAREN_REQUIRE_SERVER(!serversMissing(), "PostgreSQL and MariaDB");
    // A desktop database names the key of every table "PrimaryKey".
    const PrimaryKeyInfo key{QStringLiteral("ID"), QStringLiteral("PrimaryKey")};
    for (DdlDb &t : m_dbs) {
        // SQLite has no statement that adds a primary key to an existing table, so there is
        // nothing to run for it.
        if (t.name == QLatin1String("SQLite"))
            continue;
        SCOPED_TRACE(t.name.toStdString());
        for (const QString &table : {unique("ORDERS"), unique("CUSTOMERS")}) {
            ASSERT_TRUE(
                execDdl(t, QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL)").arg(table)));
            created(t, table);
            const QString script = BuildPrimaryKeyScript(key, "Access", t.name, table, {}, {});
            QString error;
            // The semicolon is removed from a copy, so a failure still prints the script as it was
            // built. remove() takes out every semicolon in the text, which only suits a script of
            // one statement without a semicolon in its names.
            EXPECT_TRUE(execDdl(t, QString(script).remove(QLatin1Char(';')), &error))
                << script.toStdString() << "\n"
                << error.toStdString();
            MetadataSettings metadata;
            // The table was created with an unquoted name, which PostgreSQL stores in lower case,
            // so the catalog must be asked for that spelling. The field comes back as id there for
            // the same reason, hence the upper-casing before the comparison.
            EXPECT_EQ(
                GetPrimaryKeyFields(t.db, t.name,
                                    t.name == QLatin1String("PostgreSQL") ? table.toLower() : table,
                                    {}, t.version, metadata)
                    .fields.toUpper(),
                "ID");
        }
    }
}

TEST_F(CreatedObjects, KeyColumnsAreNotNullWhereTheTargetRequiresIt)
{
    TOLVAREN_REQUIRE_SERVER(!serversMissing(), "PostgreSQL and MariaDB");
    // SQLite lets a key column hold NULL; Firebird refuses a key on such a column.
    QSqlDatabase source = openSqlite(m_dir.filePath("source.db"));
    const QString table = unique("ITEMS");
    // The key has two columns on purpose: a single INTEGER PRIMARY KEY column in SQLite is the row
    // id and never holds NULL, so it would not show the difference this test is about.
    ASSERT_TRUE(QSqlQuery(source).exec(
        QStringLiteral("CREATE TABLE %1 (ORDERID INTEGER, LINE INTEGER, NOTE TEXT, "
                       "PRIMARY KEY (ORDERID, LINE))")
            .arg(table)));
    for (DdlDb &t : m_dbs) {
        SCOPED_TRACE(t.name.toStdString());
        const CreateTableResult result = buildFromSqlite(source, table, t.name);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        QString error;
        ASSERT_TRUE(execDdl(t, QString(result.script).remove(QLatin1Char(';')), &error))
            << result.script.toStdString() << "\n"
            << error.toStdString();
        created(t, result.tableName);
        if (t.name != QLatin1String("SQLite")) {
            // The source allowed NULL there: the run says why the target does not.
            EXPECT_TRUE(result.notes.join('\n').contains("ORDERID"))
                << result.notes.join('\n').toStdString();
            // This overload gets the source connection in place of a ready key and has to find
            // ORDERID and LINE there. Running its statement is the real proof that the table just
            // created has both columns as NOT NULL on Firebird.
            const QString key =
                BuildPrimaryKeyScript(source, "SQLite", t.name, table, {}, {}, {}, {});
            EXPECT_TRUE(execDdl(t, QString(key).remove(QLatin1Char(';')), &error))
                << key.toStdString() << "\n"
                << error.toStdString();
        }
    }
    removeConnection(source);
}

TEST_F(CreatedObjects, CurrencyStaysAnExactNumberOnFirebird)
{
    // The fixture is copied to the test's own folder, so opening it as a database cannot change
    // the file the other tests start from.
    QSqlDatabase source =
        openFileSource(tcAccess, copyFixture("access/ASampleDatabase.accdb", m_dir.path()), {},
                       uniqueConnectionName("access"));
    ASSERT_TRUE(source.isOpen());
    // Firebird is taken by position, not by name: this test depends on the fixture putting it
    // first in m_dbs.
    DdlDb &fb = m_dbs.front();
    CreateTableRequest r;
    r.sourceEngine = QStringLiteral("Access");
    r.targetEngine = fb.name;
    r.sourceText = QStringLiteral("Asset Items");
    r.targetTable = unique("ASSETS");
    r.kind = 1;
    const CreateTableResult result = BuildCreateTableScript(r, source, nullptr, {});
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_TRUE(result.script.contains("Cost NUMERIC(18,4)")) << result.script.toStdString();
    ASSERT_TRUE(execDdl(fb, result.script));
    created(fb, result.tableName);
    // The whole range of a currency value: a 64-bit integer of ten-thousandths.
    QString error;
    // Cost was written without quotes and folds to COST on Firebird, while a name with a blank has
    // to be quoted and keeps its case, so the two columns are addressed differently here.
    ASSERT_TRUE(execDdl(
        fb,
        QStringLiteral("INSERT INTO %1 (\"Asset No\", COST) VALUES ('1', 922337203685477.5807)")
            .arg(result.tableName),
        &error))
        << error.toStdString();
    ASSERT_TRUE(execDdl(
        fb,
        QStringLiteral("INSERT INTO %1 (\"Asset No\", COST) VALUES ('2', -922337203685477.5808)")
            .arg(result.tableName)));
    // The two extremes add up to exactly -0.0001, so a digit lost in either row shows in the sum.
    // Casting to text on the server keeps the driver from handing the values over as doubles,
    // which cannot hold these 19 digits.
    const auto rows =
        queryRows(fb.db, QStringLiteral("SELECT CAST(SUM(COST) AS VARCHAR(30)), CAST(MAX(COST) AS "
                                        "VARCHAR(30)) FROM %1")
                             .arg(result.tableName));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), "-0.0001");
    EXPECT_EQ(rows[0][1].toString(), "922337203685477.5807");
    QSqlDatabase::removeDatabase(source.connectionName());
}

TEST_F(CreatedObjects, NamesThatDifferOnlyByCaseAreKeptApartOrRefusedByName)
{
    TOLVAREN_REQUIRE_SERVER(!serversMissing(), "PostgreSQL and MariaDB");
    DdlDb *pg = engine("PostgreSQL");
    const QString source = unique("case_src");
    // PostgreSQL stores the unquoted nome in lower case and the quoted names as written, so the
    // source really has three separate columns that differ only by case.
    ASSERT_TRUE(
        execDdl(*pg, QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL, nome VARCHAR(10), "
                                    "\"Nome\" VARCHAR(10), \"NOME\" VARCHAR(10))")
                         .arg(source)));
    created(*pg, source);
    for (DdlDb &t : m_dbs) {
        SCOPED_TRACE(t.name.toStdString());
        CreateTableRequest r;
        r.sourceEngine = QStringLiteral("PostgreSQL");
        r.sourceVersion = QStringLiteral("12");
        r.targetEngine = t.name;
        r.sourceText = QStringLiteral("public.") + source;
        // PostgreSQL is source and target at once in this test, so the new table needs a name
        // other than the source's.
        r.targetTable = unique("CASE_DST");
        r.kind = 1;
        const CreateTableResult result = BuildCreateTableScript(r, pg->db, nullptr, {});
        if (t.name == QLatin1String("MySQL") || t.name == QLatin1String("SQLite")) {
            // One column for all three there: refused before any statement, naming them.
            EXPECT_FALSE(result.ok()) << result.script.toStdString();
            EXPECT_TRUE(result.error.contains("[nome]") && result.error.contains("[Nome]"))
                << result.error.toStdString();
            continue;
        }
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        QString error;
        ASSERT_TRUE(execDdl(t, result.script, &error)) << result.script.toStdString() << "\n"
                                                       << error.toStdString();
        created(t, result.tableName);
        // The table name folds to lower case on PostgreSQL, and the metadata is looked up by the
        // name the catalog holds.
        const QString stored =
            t.name == QLatin1String("PostgreSQL") ? result.tableName.toLower() : result.tableName;
        MetadataSettings metadata;
        QStringList names;
        for (const TFieldInfo &f : GetFieldInfos(stored, t.name, t.db, t.version, metadata))
            names.append(f.name);
        names.sort();
        // Only PostgreSQL and Firebird get this far. On Firebird id may fold to ID, but nome has
        // to keep its lower case, since folding it would make it collide with NOME. Both lists are
        // sorted, so the order of the columns is not checked.
        QStringList expected = t.name == QLatin1String("PostgreSQL")
                                   ? QStringList{"NOME", "Nome", "id", "nome"}
                                   : QStringList{"ID", "NOME", "Nome", "nome"};
        expected.sort();
        EXPECT_EQ(names, expected);
    }
}

TEST_F(CreatedObjects, NamesATargetCannotHoldStopTheTableWithAMessage)
{
    TOLVAREN_REQUIRE_SERVER(!serversMissing(), "PostgreSQL and MariaDB");
    QSqlDatabase source = openSqlite(m_dir.filePath("names.db"));
    // One character past PostgreSQL's limit of 63 and exactly at MySQL's 64, which is why the
    // third case below is refused by one and accepted by the other.
    const QString longName = QStringLiteral("c") + QString(63, QLatin1Char('x')); // 64
    // Firebird is held to 31 bytes here: these 31 letters fit, and the x added in the last case
    // makes 32, which the other three targets still accept.
    const QString fbLong = QStringLiteral("descricao_do_produto_em_estoque");     // 31 + 1 byte
    // Each case is tried on every target: those in refusing must fail before any statement is run
    // and name the column, the others must really create the table.
    struct Case
    {
        QString column; // as the source holds it
        QStringList refusing;
    } cases[] = {
        {"\"cod \"", {"Firebird", "SQLite", "PostgreSQL", "MySQL"}},
        {"\"[e]\"", {"Firebird", "SQLite", "PostgreSQL", "MySQL"}},
        {"\"" + longName + "\"", {"Firebird", "PostgreSQL"}},
        {fbLong + "x", {"Firebird"}},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString table = unique(QStringLiteral("N%1").arg(++n));
        ASSERT_TRUE(QSqlQuery(source).exec(
            QStringLiteral("CREATE TABLE %1 (ID INTEGER, %2 TEXT)").arg(table, c.column)));
        for (DdlDb &t : m_dbs) {
            SCOPED_TRACE((c.column + " on " + t.name).toStdString());
            const CreateTableResult result = buildFromSqlite(source, table, t.name);
            if (c.refusing.contains(t.name)) {
                EXPECT_FALSE(result.ok()) << result.script.toStdString();
                // The case text carries the quotes of the SQL source, which are not part of the
                // name, so they come off before the message is searched.
                EXPECT_TRUE(result.error.contains(unquoteIdentifier(c.column)))
                    << result.error.toStdString();
                continue;
            }
            ASSERT_TRUE(result.ok()) << result.error.toStdString();
            QString error;
            EXPECT_TRUE(execDdl(t, result.script, &error)) << error.toStdString();
            created(t, result.tableName);
        }
    }
    removeConnection(source);
}

TEST(CreatedObjectNames, DerivedFromTheTableShortenedByOneRuleAndUnique)
{
    // The object remembers the names it has given out and the notes on those it shortened, so the
    // order of the calls below matters.
    CreatedObjectNames fb(QStringLiteral("Firebird"), QStringLiteral("UpperCase"));
    EXPECT_EQ(fb.name("PK", "Orders"), "PK_ORDERS");
    EXPECT_EQ(fb.name("FK", "Order Details", {"OrderID"}), "FK_ORDER DETAILS_ORDERID");
    // The same request a second time gets a numbered name instead of a duplicate. At 26 characters
    // it still fits into 31, so no note is due.
    EXPECT_EQ(fb.name("FK", "Order Details", {"OrderID"}), "FK_ORDER DETAILS_ORDERID_2");
    EXPECT_TRUE(fb.notes().isEmpty());
    // The full name, IX_LANCAMENTOS CONTABEIS_CONTA_DATA, has 35 characters. It is brought down to
    // 31 bytes, and the note keeps the full form so that a user can tell what the short one stands
    // for.
    const QString longer = fb.name("IX", "Lancamentos Contabeis", {"Conta", "Data"});
    EXPECT_EQ(longer.toUtf8().size(), 31);
    EXPECT_TRUE(longer.startsWith("IX_LANCAMENTOS")) << longer.toStdString();
    ASSERT_EQ(fb.notes().size(), 1);
    EXPECT_TRUE(fb.notes().first().contains("IX_LANCAMENTOS CONTABEIS_CONTA_DATA"));
    // The same long name always gives the same short one; a different one another.
    CreatedObjectNames again(QStringLiteral("Firebird"), QStringLiteral("UpperCase"));
    // A new object is needed for this: fb has already given the name out and would have to answer
    // with a different one.
    EXPECT_EQ(again.name("IX", "Lancamentos Contabeis", {"Conta", "Data"}), longer);
    // Cut plainly at 31 characters, both names would end up as IX_LANCAMENTOS CONTABEIS_CONTA_, so
    // the short form has to depend on the part that is cut off as well.
    EXPECT_NE(again.name("IX", "Lancamentos Contabeis", {"Conta", "Valor"}), longer);
    // Accented letters count two bytes on Firebird and PostgreSQL.
    EXPECT_LE(shortenIdentifier("Firebird", "PK_" + QString(30, QChar(0xE7))).toUtf8().size(), 31);
    // The limit itself is allowed: 63 letters stay untouched, 64 are cut to 63, and SQLite, which
    // sets no limit, keeps all 300.
    EXPECT_EQ(shortenIdentifier("PostgreSQL", QString(63, 'a')), QString(63, 'a'));
    EXPECT_EQ(shortenIdentifier("PostgreSQL", QString(64, 'a')).size(), 63);
    EXPECT_EQ(shortenIdentifier("SQLite", QString(300, 'a')), QString(300, 'a'));
}
