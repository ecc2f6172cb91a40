/*
 * Checks how table and column names are quoted, folded and prefixed for each database dialect,
 * first as plain text and then on live engines. The text tests compare the identifier functions
 * and the script builders with fixed SQL. The live test creates awkwardly named tables in a SQLite
 * source, rebuilds them on Firebird, SQLite, PostgreSQL and MariaDB, and reads the names back from
 * the catalogue. There the order matters: tables, keys, numbering, foreign key, rows, and then
 * removal in reverse, with the child before its parent. The expected stored names come from
 * catalogIdentifier, so the live test relies on the folding rules that the text tests pin down.
 */
#include "db/rowreader.h"
#include "ddl/columndefinitions.h"
#include "ddl/createtable.h"
#include "ddl/sequences.h"
#include "ddl/switching.h"
#include "dialect/identifiers.h"
#include "dml/rowstatement.h"
#include "memtable/memtable.h"
#include "metadata/foreignkeys.h"
#include "metadata/primarykeys.h"
#include "metadata/tablemetadata.h"

#include "testsupport/testsupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <ostream>

// QString lives in the global namespace, so this overload has to be there too for GoogleTest to
// find it. Failed comparisons then show readable text in quotes.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace tolvaren;
using namespace tolvaren::test;

// A name is first freed of the quoting it came with and then quoted again if the target needs it.
// Doubling follows the closing sign of the target: a]b becomes [a]]b] on SQLServer, while the
// double quote inside "a""b" is written once there, as [a"b].
TEST(Identifiers, WhenAndHowEachDialectQuotes)
{
    struct Case
    {
        const char *engine;
        const char *name;
        const char *sql;
    };
    // The Firebird pair "CamelCol" and "CAMELCOL" shows when quotes may go. Without them the
    // engine reads both as CAMELCOL, which is right for the second name and wrong for the first,
    // so the first keeps its quotes.
    const Case cases[] = {
        // Plain names stay; the engine folds them as it always does.
        {"Firebird", "CamelCol", "CamelCol"},
        {"PostgreSQL", "CamelCol", "CamelCol"},
        {"Firebird", "_x9", "_x9"},
        // Blanks, accents, leading digits, "$" and embedded quotes.
        {"Firebird", "Order Details", "\"Order Details\""},
        {"Firebird", "Umsätze", "\"Umsätze\""},
        {"PostgreSQL", "ação", "\"ação\""},
        {"SQLServer", "Größe", "[Größe]"},
        {"MySQL", "Line Items", "`Line Items`"},
        {"Access", "Line Items", "[Line Items]"},
        {"SyBase90", "Line Items", "[Line Items]"},
        {"Oracle", "Line Items", "\"Line Items\""},
        {"SQLite", "1st", "\"1st\""},
        {"Firebird", "RDB$DB_KEY", "\"RDB$DB_KEY\""},
        {"Firebird", "a\"b", "\"a\"\"b\""},
        {"MySQL", "a`b", "`a``b`"},
        {"SQLServer", "a]b", "[a]]b]"},
        // Reserved words of the target, whatever their case; the case is kept.
        {"Firebird", "select", "\"select\""},
        {"SQLServer", "order", "[order]"},
        {"MySQL", "ORDER", "`ORDER`"},
        {"PostgreSQL", "user", "\"user\""},
        {"Oracle", "table", "\"table\""},
        {"SQLite", "Table", "\"Table\""},
        {"ODBC", "value", "\"value\""},
        {"Interbase", "USER", "\"USER\""},
        // Keywords that PostgreSQL and Oracle do not reserve stay plain.
        {"PostgreSQL", "name", "name"},
        {"PostgreSQL", "public", "public"},
        {"Oracle", "ID", "ID"},
        {"Informix", "order", "order"},
        // A source's quoting comes off and the target's goes on.
        {"PostgreSQL", "`Line Items`", "\"Line Items\""},
        {"MySQL", "\"Line Items\"", "`Line Items`"},
        {"SQLServer", "\"a\"\"b\"", "[a\"b]"},
        {"MySQL", "[CLIENTES]", "CLIENTES"},
        // A quoted name that a folding engine would read as another name stays quoted.
        {"Firebird", "\"CamelCol\"", "\"CamelCol\""},
        {"Firebird", "\"CAMELCOL\"", "CAMELCOL"},
        {"PostgreSQL", "\"clientes\"", "clientes"},
        // File sources are queried through SQLite, which reads brackets.
        {"CSV", "clientes#csv", "[clientes#csv]"},
        {"CSV", "clientes.csv", "[clientes.csv]"},
        {"Excel", "Plan 1$", "[Plan 1$]"},
        {"Paradox", "country", "country"},
        {"Paradox", "indexed", "[indexed]"}, // SQLite's word, not the generic list's
        {"Access", "[Asset Items]", "[Asset Items]"},
        // Engines without SQL take names as they are.
        {"XML", "Order Details", "Order Details"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.engine) + " " + c.name);
        // Names and expected texts are UTF-8 literals. They are decoded explicitly on both sides,
        // so accented names such as Umsätze compare as characters and not as bytes.
        EXPECT_EQ(sqlIdentifier(QString::fromUtf8(c.engine), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.sql));
    }
    // The list is split at commas and each part is trimmed before it is judged alone: ID stays
    // plain, Line No is quoted for its blank and select because it is reserved.
    EXPECT_EQ(sqlIdentifierList("Firebird", "ID, Line No, select"), "ID, \"Line No\", \"select\"");
}

TEST(Identifiers, QualifiedNamesCatalogueNamesAndListings)
{
    // Each part on its own; dots inside quotes belong to the name.
    EXPECT_EQ(sqlTableName("PostgreSQL", "public.Order Details"), "public.\"Order Details\"");
    // The dot in Line.Items is inside brackets and so does not split the name. The brackets around
    // dbo are dropped because dbo needs none, while those around Line.Items must stay or the dot
    // would separate two names.
    EXPECT_EQ(sqlTableName("SQLServer", "[dbo].[Line.Items]"), "dbo.[Line.Items]");
    EXPECT_EQ(sqlTableName("PostgreSQL", "public.`Line Items`"), "public.\"Line Items\"");
    EXPECT_EQ(sqlTableName("Firebird", "a.b"), "\"a.b\""); // no schemas: one name
    // A table given as the third argument is joined to the schema part of the second. It is quoted
    // by its own need, so its blank puts quotes around T_Line Items and leaves public plain.
    EXPECT_EQ(sqlTableName("PostgreSQL", "public.", "T_Line Items"), "public.\"T_Line Items\"");
    // With no schema part there is no leading dot, just the table.
    EXPECT_EQ(sqlTableName("Oracle", "", "EMP"), "EMP");

    // The catalogue holds quoted names exactly and plain ones folded.
    struct Case
    {
        // The expected schema and table are the texts to search for in the catalogue, so they
        // carry no quotes. An empty schema means that the name had no schema part.
        const char *engine;
        const char *name;
        const char *schema;
        const char *table;
    } cases[] = {
        {"Firebird", "CamelCol", "", "CAMELCOL"},
        {"Firebird", "\"CamelCol\"", "", "CamelCol"},
        {"Firebird", "Umsätze", "", "Umsätze"},
        {"Firebird", "select", "", "select"},
        {"PostgreSQL", "public.CamelCol", "public", "camelcol"},
        {"PostgreSQL", "public.\"Order Details\"", "public", "Order Details"},
        {"PostgreSQL", "Order Details", "", "Order Details"},
        {"Oracle", "scott.emp", "SCOTT", "EMP"},
        {"MySQL", "`a``b`", "", "a`b"},
        {"SQLServer", "[dbo].[Line Items]", "dbo", "Line Items"},
        {"SQLite", "\"T_Line Items\"", "", "T_Line Items"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.engine) + " " + c.name);
        // Folding applies just to names that would be written plain. On Firebird CamelCol is
        // looked up as CAMELCOL, but Umsätze and select have to be quoted in SQL and are therefore
        // stored with their exact case. PostgreSQL folds down instead of up, and Oracle folds the
        // schema as well: scott.emp becomes SCOTT and EMP.
        const CatalogName split = catalogTableName(c.engine, QString::fromUtf8(c.name));
        EXPECT_EQ(split.schema, QString::fromUtf8(c.schema));
        EXPECT_EQ(split.table, QString::fromUtf8(c.table));
    }

    // Listings write stored names so that the engine reads them back.
    EXPECT_EQ(storedIdentifierSql("Firebird", "CLIENTES"), "CLIENTES");
    // This goes the other way from sqlIdentifier: the input is known to be the stored spelling.
    // Clientes written plain would be read as CLIENTES on Firebird and as clientes on PostgreSQL,
    // so it needs quotes on both. MySQL does not fold it, so the plain form does there.
    EXPECT_EQ(storedIdentifierSql("Firebird", "Clientes"), "\"Clientes\"");
    EXPECT_EQ(storedIdentifierSql("PostgreSQL", "Clientes"), "\"Clientes\"");
    EXPECT_EQ(storedIdentifierSql("MySQL", "Clientes"), "Clientes");
    EXPECT_EQ(storedIdentifierSql("SQLite", "order"), "\"order\"");
}

// A column of an existing table is written so that it reaches the name the table stores:
// as before wherever that already worked, in quotes where the engine would fold it away.
TEST(Identifiers, ExistingColumnsReachTheirStoredName)
{
    struct Case
    {
        const char *engine;
        const char *name;   // as the field map gives it
        const char *stored; // as the table's catalogue holds it
        const char *sql;
    };
    // The stored spelling decides. For PostgreSQL the map's CIDADE with stored Cidade gives
    // "Cidade" in quotes, because a plain name would reach cidade. With stored cidade, the map's
    // Cidade can stay plain since folding leads to the right column. The SQLite row shows that the
    // stored spelling is also written where no quotes are needed.
    const Case cases[] = {
        // Created in quotes, not in the engine's case.
        {"PostgreSQL", "Cidade", "Cidade", "\"Cidade\""},
        {"PostgreSQL", "createdAt", "createdAt", "\"createdAt\""},
        {"PostgreSQL", "CIDADE", "Cidade", "\"Cidade\""},
        {"Firebird", "cidade", "cidade", "\"cidade\""},
        {"Interbase", "Cidade", "Cidade", "\"Cidade\""},
        {"Oracle", "cidade", "cidade", "\"cidade\""},
        // Stored in the engine's case: written plain, whatever spelling the map has.
        {"PostgreSQL", "cidade", "cidade", "cidade"},
        {"PostgreSQL", "Cidade", "cidade", "Cidade"},
        {"Firebird", "CIDADE", "CIDADE", "CIDADE"},
        {"Firebird", "Cidade", "CIDADE", "Cidade"},
        // Quoted for their own sake, as before.
        {"PostgreSQL", "order", "order", "\"order\""},
        {"Firebird", "Preço", "Preço", "\"Preço\""},
        {"PostgreSQL", "\"cod \"", "cod ", "\"cod \""},
        // A table that was not read: the name as sqlIdentifier writes it.
        {"PostgreSQL", "Cidade", "", "Cidade"},
        // Engines that keep the case never need the quotes.
        {"MySQL", "Cidade", "Cidade", "Cidade"},
        {"SQLite", "cidade", "Cidade", "Cidade"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.engine) + " " + c.name + " / " + c.stored);
        const QString sql = existingColumnSql(QString::fromUtf8(c.engine),
                                              QString::fromUtf8(c.name),
                                              QString::fromUtf8(c.stored));
        EXPECT_EQ(sql, QString::fromUtf8(c.sql));
        // Builders that take names pass the text through the identifier module again.
        EXPECT_EQ(sqlIdentifier(QString::fromUtf8(c.engine), sql), sql);
    }
}

TEST(Identifiers, PrefixAndQuoteSettingApplyToTheWholeName)
{
    TargetNameSettings names;
    names.TablePrefix = QStringLiteral("T_");
    // The source schema dbo is dropped because Firebird has no schemas. The prefix goes inside the
    // quotes, in front of the bare name; put before the quoted text it would give T_"Line Items",
    // which is not one name.
    EXPECT_EQ(CreatedTableName("SQLServer", "Firebird", "dbo.Line Items", "", names),
              "\"T_Line Items\"");
    // The schema is split off before the prefix is added, so the result is public with T_Line
    // Items and not T_public.
    EXPECT_EQ(CreatedTableName("PostgreSQL", "PostgreSQL", "public.\"Line Items\"", "", names),
              "public.\"T_Line Items\"");
    // Coming from MySQL, the name has no schema and gets PostgreSQL's public. UpperCase turns Line
    // Items into LINE ITEMS before the whole is quoted.
    EXPECT_EQ(CreatedTableName("MySQL", "PostgreSQL", "`Line Items`", "UpperCase", names),
              "public.\"T_LINE ITEMS\"");
    // Re-casing changes a to z only, so a name keeps its form and length.
    EXPECT_EQ(CreatedTableName("Firebird", "SQLServer", "ação", "UpperCase", names),
              "dbo.[T_AçãO]");
    // An undotted PostgreSQL name is not moved under the default schema: create, drop and
    // keys all name parent_h.
    names.TablePrefix.clear();
    EXPECT_EQ(BuildDropTableScript("PostgreSQL", "Firebird", "parent_h", "", names),
              "DROP TABLE parent_h;");
    // The constraint name is PK_ plus the created table name, so it follows the prefix and quoting
    // of the table: here PK_parent_h, with the prefix T_ in use PK_T_ and so on.
    EXPECT_EQ(BuildPrimaryKeyScript(PrimaryKeyInfo{"id", ""}, "PostgreSQL", "Firebird", "parent_h",
                                    "", names),
              "ALTER TABLE parent_h ADD CONSTRAINT PK_parent_h PRIMARY KEY (id);");

    // DEFAULT_COLCHET_GERAL_DEST "S" quotes every table name, also one that came quoted.
    names.QuoteTargetNames = QStringLiteral("S");
    // Quotes are not added twice: the incoming ones are removed first, and the setting leaves the
    // schema public plain.
    EXPECT_EQ(QuoteIdentifier("public.\"Order Details\"", "PostgreSQL", names),
              "public.\"Order Details\"");
    EXPECT_EQ(QuoteIdentifier("CLIENTES", "SQLite", names), "\"CLIENTES\"");
    // With "N" the setting does not force quotes, but a name that needs them still gets them.
    names.QuoteTargetNames = QStringLiteral("N");
    EXPECT_EQ(QuoteIdentifier("Order Details", "SQLServer", names), "[Order Details]");
}

namespace {

// One foreign key as the reader gives it.
std::unique_ptr<TMemTable> foreignKeyRow(const QVariantList &values)
{
    // Values go by position, in the order of the field names below: child table, child column,
    // constraint name, update rule, delete rule, one field the callers leave empty, parent table,
    // parent column. The fields must be defined before CreateDataSet, and the data set must exist
    // before a record is appended. The caller owns the returned table.
    auto keys = std::make_unique<TMemTable>();
    for (const char *field : {"TABELAATUAL", "CAMPOATUAL", "NOMEFKATUAL", "CASCADEUPDATE",
                              "CASCADEDELETE", "NOMEPKUQORG", "NOMETABORGFK", "NOMECAMPORGFK"})
        keys->AddFieldDef(field, ftString, 200);
    keys->CreateDataSet();
    keys->AppendRecord(values);
    return keys;
}

} // namespace

// Golden texts of the dialects that have no server here, for the same awkward names.
TEST(Identifiers, BuilderTextsWithoutAServer)
{
    TargetNameSettings names;
    names.TablePrefix = QStringLiteral("T_");
    // The key columns are one comma-separated text. The builder has to quote each part alone,
    // giving [Nº], [select] on SQLServer, and not the text as a whole.
    const PrimaryKeyInfo key{"Nº, select", ""};
    // The constraint name FK Line is not used when the key is created: the expected name is built
    // from the created table and the column, as FK_T_Line Items_order. It is used when the key is
    // dropped further down.
    auto keys =
        foreignKeyRow({"Line Items", "order", "FK Line", "", "CASCADE", "", "Order Details", "Nº"});

    RowStatementPlan plan;
    plan.tableName = QStringLiteral("T_Line Items");
    plan.mode = 3;
    // The third value marks the key column. Nº therefore appears in the match condition of the
    // upserts and order in their SET part.
    plan.fields = {{"Nº", "a", true, false}, {"order", "b", false, false}};

    // An empty text means that the builder returns no script for that engine, as with both key
    // scripts for Access. Where an engine has no upsert form here, mode 3 gives a plain INSERT.
    // The Oracle block has four placeholders for two values: both for the INSERT, then order and
    // Nº again for the UPDATE, so the values must be bound in that order.
    struct Case
    {
        const char *engine;
        const char *created;
        const char *key;
        const char *foreignKey;
        const char *upsert;
    } cases[] = {
        {"SQLServer", "dbo.[T_Line Items]",
         "ALTER TABLE dbo.[T_Line Items] ADD CONSTRAINT [PK_T_Line Items] PRIMARY KEY ([Nº], "
         "[select]);",
         "ALTER TABLE dbo.[T_Line Items]  ADD CONSTRAINT [FK_T_Line Items_order] FOREIGN KEY "
         "([order]) "
         "REFERENCES dbo.[T_Order Details] ([Nº]) ON DELETE CASCADE ; ",
         "MERGE [T_Line Items] WITH (SERIALIZABLE) AS T \rUSING (SELECT ? AS [Nº], ? AS [order]) "
         "AS S ON (T.[Nº] = S.[Nº]) WHEN MATCHED THEN UPDATE SET T.[order] = S.[order] WHEN NOT "
         "MATCHED THEN INSERT ([Nº], [order]) VALUES (S.[Nº], S.[order]);"},
        {"Oracle", "\"T_Line Items\"",
         "ALTER TABLE \"T_Line Items\" ADD CONSTRAINT \"PK_T_Line Items\" PRIMARY KEY (\"Nº\", "
         "\"select\")",
         "ALTER TABLE \"T_Line Items\"  ADD CONSTRAINT \"FK_T_Line Items_order\" "
         "FOREIGN KEY (\"order\") "
         "REFERENCES \"T_Order Details\" (\"Nº\") ON DELETE CASCADE ; ",
         "BEGIN INSERT INTO \"T_Line Items\" (\"Nº\", \"order\") VALUES (?, ?); EXCEPTION WHEN "
         "DUP_VAL_ON_INDEX THEN UPDATE \"T_Line Items\" SET \"order\" = ? WHERE \"Nº\" = ?; END;"},
        {"Interbase", "\"T_Line Items\"",
         "ALTER TABLE \"T_Line Items\" ADD CONSTRAINT \"PK_T_Line Items\" PRIMARY KEY (\"Nº\", "
         "\"select\");",
         "ALTER TABLE \"T_Line Items\"  ADD CONSTRAINT \"FK_T_Line Items_order\" "
         "FOREIGN KEY (\"order\") "
         "REFERENCES \"T_Order Details\" (\"Nº\") ON DELETE CASCADE ; ",
         "INSERT INTO \"T_Line Items\" (\"Nº\", \"order\") VALUES (?, ?)"},
        {"Access", "[T_Line Items]", "", "",
         "INSERT INTO [T_Line Items] ([Nº], [order]) VALUES (?, ?)"},
        {"ODBC", "\"T_Line Items\"", "", "",
         "INSERT INTO \"T_Line Items\" (\"Nº\", \"order\") VALUES (?, ?)"},
        {"HFSQL", "\"T_Line Items\"", "", "",
         "INSERT INTO \"T_Line Items\" (\"Nº\", \"order\") VALUES (?, ?)"},
        {"Informix", "\"T_Line Items\"", "", "",
         "INSERT INTO \"T_Line Items\" (\"Nº\", order) VALUES (?, ?)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.engine);
        const QString engine = QString::fromUtf8(c.engine);
        if (engine != QLatin1String("Access") && engine != QLatin1String("Informix"))
            EXPECT_EQ(CreatedTableName("Firebird", engine, "Line Items", "", names),
                      QString::fromUtf8(c.created));
        EXPECT_EQ(BuildPrimaryKeyScript(key, "Firebird", engine, "Line Items", "", names),
                  QString::fromUtf8(c.key));
        // Mind the argument order: this builder takes the target engine before the table and the
        // source engine after it, while the primary key builder takes source and target side by
        // side before the table.
        EXPECT_EQ(BuildForeignKeyScript(*keys, engine, "Line Items", "Firebird", "", names),
                  QString::fromUtf8(c.foreignKey));
        plan.targetEngine = engine;
        // The plan already holds the final table name, prefix included. The statement builder just
        // quotes it and adds no schema, so SQLServer shows [T_Line Items] here and dbo.[T_Line
        // Items] in the scripts above.
        EXPECT_EQ(BuildRowStatement(plan).preparedSql(), QString::fromUtf8(c.upsert));
    }
    EXPECT_EQ(BuildDropTableScript("Firebird", "Oracle", "Line Items", "", names),
              "DROP TABLE \"T_Line Items\"");
    EXPECT_EQ(BuildDropTableScript("SQLServer", "Access", "dbo.Line Items", "", names),
              "DROP TABLE [T_Line Items]");
    // No name settings are passed, so the table must be given under its name in the target. The
    // prefix T_ is missing from the result for that reason, and the constraint name is read from
    // the row.
    EXPECT_EQ(BuildDropForeignKeyScript(*keys, "SQLServer", "dbo.Line Items"),
              "ALTER TABLE dbo.[Line Items] DROP CONSTRAINT [FK Line]; ");
    EXPECT_EQ(BuildConstraintsCheckScript("dbo.Line Items", true, "SQLServer"),
              "ALTER TABLE dbo.[Line Items] NOCHECK CONSTRAINT ALL;");
    TFieldInfo f;
    f.name = QStringLiteral("Größe");
    f.dataType = ftString;
    f.size = 10;
    // With 1 the column comes with its type, the size 10 ending up in VARCHAR2(10); with 2 just
    // the name is written. UpperCase changes a to z alone, so ö and ß stay as they are and the
    // result is GRößE, quoted for its accents.
    EXPECT_EQ(GetFieldsTipoCampoSQL({f}, 1, "Oracle", "UpperCase"), "\"GRößE\" VARCHAR2(10)");
    EXPECT_EQ(GetFieldsTipoCampoSQL({f}, 2, "HFSQL", ""), "\"Größe\"");
    // A Firebird source trigger that fills a quoted column from a generator.
    EXPECT_EQ(SequenceStatements({{{"Mixed Case", "GEN_X"}}, {}}, "Firebird", "Interbase",
                                 "Line Items", {}, names),
              (QStringList{"CREATE GENERATOR GEN_X",
                           "CREATE TRIGGER \"T_Line Items_SEQ\" FOR \"T_Line Items\" \nACTIVE "
                           "BEFORE INSERT POSITION 0 \nAS \nBEGIN \n  IF (NEW.\"Mixed Case\" IS "
                           "NULL) THEN \n    NEW.\"Mixed Case\" = GEN_ID(GEN_X, 1); \nEND"}));
}

// ---------------------------------------------------------------------------------------
// Real engines: awkward names through every builder and back through the catalogue.

namespace {

// One open target. The db member is a handle, and copies of it share one connection. The version
// text is passed on to the catalogue functions, which take it together with the engine name.
struct Engine
{
    QString name;
    QString version;
    QSqlDatabase db;
    QString database; // MySQL schema of the foreign-key reader
};

// Runs one statement and reports a failure with the SQL and the driver's message. The failure is
// not fatal, so the test goes on and the caller decides whether to stop. The text is taken by
// value because it is trimmed here.
bool exec(Engine &e, QString sql)
{
    sql = sql.trimmed();
    // Builders differ in whether they end with a semicolon. One is cut off after trimming, so that
    // "DROP TABLE parent_h;" reaches the driver without it.
    if (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    // On Firebird each statement gets a transaction of its own, committed before the next one
    // starts, so that later statements can use the table or generator just created. The commit
    // also runs after a failed statement, which keeps the transaction from staying open.
    const bool fb = e.name == QLatin1String("Firebird");
    if (fb)
        e.db.transaction();
    QSqlQuery q(e.db);
    const bool ok = q.exec(sql);
    if (!ok)
        ADD_FAILURE() << e.name.toStdString() << ": " << sql.toStdString() << "\n"
                      << q.lastError().text().toStdString();
    if (fb)
        e.db.commit();
    return ok;
}

// Used for drops that may well fail because the table is not there. The result is ignored, so this
// is no way to run a statement that the test depends on.
void execQuietly(Engine &e, const QString &sql)
{
    if (e.name == QLatin1String("Firebird"))
        e.db.transaction();
    QSqlQuery(e.db).exec(sql);
    if (e.name == QLatin1String("Firebird"))
        e.db.commit();
}

// Column positions carry meaning. The first column of each table is its integer key, the second
// child column is an integer that refers to the parent's key, and the others are VARCHAR(40). A
// new case needs at least two columns in each table.
struct NameCase
{
    QString prefix;
    QString parent;            // as the source names it
    QStringList parentColumns; // first: key with numbering
    QString child;
    QStringList childColumns; // first: key; second: references the parent's key
    QString foreignKey;
};

const QList<NameCase> &nameCases()
{
    // The names combine blanks, accents, reserved words, mixed case and both kinds of quote signs.
    // The second case adds a prefix: order is reserved but T_order is not, so quoting has to be
    // decided on the full name and not on the part the source gave.
    static const QList<NameCase> cases{
        {QString(),
         QStringLiteral("Order Details"),
         {QStringLiteral("id"), QStringLiteral("Mixed Case"), QStringLiteral("select"),
          QStringLiteral("Größe"), QStringLiteral("CamelCol"), QStringLiteral("q\"t")},
         QStringLiteral("Line Items"),
         {QStringLiteral("Nº"), QStringLiteral("order"), QStringLiteral("ação")},
         QStringLiteral("FK Line order")},
        {QStringLiteral("T_"),
         QStringLiteral("Umsätze"),
         {QStringLiteral("user"), QStringLiteral("table"), QStringLiteral("b`t")},
         QStringLiteral("order"),
         {QStringLiteral("Key"), QStringLiteral("Umsätze user"), QStringLiteral("CamelCol")},
         QStringLiteral("fk_order_user")},
    };
    return cases;
}

// The source tables in a SQLite file, written by hand as its own dump tool writes them.
void createSources(QSqlDatabase &src, const NameCase &c)
{
    // Quotes are put around plain names too, which keeps the source spelling exact. A double quote
    // within a name is doubled, so q"t is written "q""t".
    const auto q = [](const QString &n) { return quoteIdentifierAlways("SQLite", n); };
    QStringList parent{q(c.parentColumns.first()) +
                       QStringLiteral(" INTEGER NOT NULL PRIMARY KEY")};
    for (int i = 1; i < c.parentColumns.size(); ++i)
        parent.append(q(c.parentColumns.at(i)) + QStringLiteral(" VARCHAR(40)"));
    QStringList child{q(c.childColumns.first()) + QStringLiteral(" INTEGER NOT NULL PRIMARY KEY"),
                      q(c.childColumns.at(1)) + QStringLiteral(" INTEGER")};
    for (int i = 2; i < c.childColumns.size(); ++i)
        child.append(q(c.childColumns.at(i)) + QStringLiteral(" VARCHAR(40)"));
    QSqlQuery query(src);
    // The two texts are put in with one call of arg, which replaces both places in a single pass.
    // A failed ASSERT leaves just this function, which is why the caller checks HasFatalFailure
    // afterwards.
    ASSERT_TRUE(query.exec(
        QStringLiteral("CREATE TABLE %1 (%2)").arg(q(c.parent), parent.join(QStringLiteral(", ")))))
        << query.lastError().text().toStdString();
    ASSERT_TRUE(query.exec(
        QStringLiteral("CREATE TABLE %1 (%2)").arg(q(c.child), child.join(QStringLiteral(", ")))));
}

// The listed name of a created table: the listing must offer it, in a form that names it.
QString listedName(Engine &e, const QString &stored, const MetadataSettings &metadata)
{
    // Each listed line is read back as a catalogue name and compared with the stored one. A
    // listing that left out needed quotes would be folded to another name and not match: Clientes
    // listed plain on Firebird would read as CLIENTES. The line itself is returned, so later calls
    // get the name just as the listing gives it.
    for (const QString &line : GetTableNames(e.db, e.name, 1, e.version, metadata))
        if (catalogTableName(e.name, line).table == stored)
            return line;
    ADD_FAILURE() << "table not listed: " << stored.toStdString();
    return {};
}

// Creates a table from the source, adds its key where it is a separate statement.
QString createFrom(Engine &e, QSqlDatabase &src, const QString &sourceListed, const QString &table,
                   const CreateTableSettings &settings)
{
    CreateTableRequest request;
    request.sourceEngine = QStringLiteral("SQLite");
    request.targetEngine = e.name;
    request.targetTable = table;
    request.sourceText = sourceListed;
    request.kind = 1;
    const CreateTableResult created = BuildCreateTableScript(request, src, nullptr, settings);
    EXPECT_TRUE(created.ok()) << created.error.toStdString();
    exec(e, created.script);
    // SQLite cannot add a primary key to an existing table, so there the key has to be part of
    // CREATE TABLE. For the other engines the key is read from the source and added here. The same
    // name settings must be used for both scripts, or the second would name a table without the
    // prefix.
    if (e.name != QLatin1String("SQLite")) {
        MetadataSettings metadata;
        metadata.Names = settings.names;
        exec(e, BuildPrimaryKeyScript(src, "SQLite", e.name, table, {}, {}, {}, metadata));
    }

    return created.tableName;
}

// Writes one row through the statement builder. The values must be in the order of the columns,
// and the first column is treated as the key. The level selects between the PostgreSQL forms of
// the upsert.
void writeRows(Engine &e, const QString &table, const QStringList &columns, int mode, int level,
               const QVariantList &values)
{
    RowStatementPlan plan;
    plan.tableName = table;
    plan.mode = mode;
    plan.targetEngine = e.name;
    plan.postgresLevel = level;
    for (int i = 0; i < columns.size(); ++i)
        plan.fields.append({columns.at(i), columns.at(i), i == 0, false});
    const RowStatement st = BuildRowStatement(plan);
    ASSERT_FALSE(st.isEmpty());
    const bool fb = e.name == QLatin1String("Firebird");
    if (fb)
        e.db.transaction();
    QSqlQuery q(e.db);
    // A statement that cannot be bound is not prepared here; execute gets the query and the values
    // in both cases. On Firebird the transaction is opened before preparing and committed after
    // execution, so that the row is there for the following checks.
    if (st.isBindable())
        ASSERT_TRUE(q.prepare(st.preparedSql())) << st.preparedSql().toStdString() << "\n"
                                                 << q.lastError().text().toStdString();
    EXPECT_NO_THROW(st.execute(q, values)) << st.literalText(values).toStdString();
    if (fb)
        e.db.commit();
}

} // namespace

TEST(IdentifierRuns, AwkwardNamesThroughEveryBuilderOnEveryEngine)
{
    // Both server checks come before the connections are opened, because the optional results are
    // dereferenced further down.
    TOLVAREN_REQUIRE_SERVER(postgresServer().has_value(), "PostgreSQL");
    TOLVAREN_REQUIRE_SERVER(mariadbServer().has_value(), "MariaDB");
    TempDir dir;
    std::vector<Engine> engines;
    // As the program connects: names travel in UTF-8.
    QSqlDatabase fb =
        QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), uniqueConnectionName("ident"));
    // The Firebird database is created inside the temporary directory. The UTF8 connection option
    // matters for this test: without it names such as Größe could reach the server in another
    // encoding.
    fb.setDatabaseName(createFirebirdDatabase(dir.path()));
    fb.setUserName(QStringLiteral("SYSDBA"));
    fb.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    ASSERT_TRUE(fb.open()) << fb.lastError().text().toStdString();
    engines.push_back({"Firebird", "3.0", fb, {}});
    // Clears the local handle so that the connection is held by the engines entry alone. Qt warns
    // when a connection is removed while another handle still uses it.
    fb = QSqlDatabase();
    engines.push_back({"SQLite", "", openSqlite(dir.filePath("target.db")), {}});
    engines.push_back({"PostgreSQL", "12", openPostgres(*postgresServer()), {}});
    engines.push_back({"MySQL", "8", openMariaDb(*mariadbServer()), mariadbServer()->database});
    QSqlDatabase src = openSqlite(dir.filePath("source.db"));
    ASSERT_TRUE(src.isOpen());
    // Both cases are put into one source file, which then serves each engine in turn. It is filled
    // before the listing below is read, or the tables would be missing from it.
    for (const NameCase &c : nameCases()) {
        createSources(src, c);
        if (HasFatalFailure())
            return;
    }
    MetadataSettings sourceMetadata;
    const QStringList sourceListing = GetTableNames(src, "SQLite", 0, {}, sourceMetadata);

    for (Engine &e : engines) {
        ASSERT_TRUE(e.db.isOpen()) << e.name.toStdString();
        for (const NameCase &c : nameCases()) {
            SCOPED_TRACE((e.name + " " + c.parent + " / " + c.child).toStdString());
            CreateTableSettings settings;
            settings.names.TablePrefix = c.prefix;
            MetadataSettings metadata;
            metadata.Names = settings.names;
            // Gives the spelling the target stores for a name. CamelCol becomes CAMELCOL on
            // Firebird and camelcol on PostgreSQL, while Mixed Case stays as it is because it can
            // just be created in quotes.
            const auto stored = [&](const QString &name) {
                return catalogIdentifier(e.name, name);
            };
            // The prefix is joined before the name is folded, since the two are stored as one
            // identifier.
            const QString parentStored = stored(c.prefix + c.parent);
            const QString childStored = stored(c.prefix + c.child);
            // If the quoted name is not in the listing, indexOf gives -1 and value returns an
            // empty string instead of failing. The assertion below then shows the whole listing.
            const QString parentSource = sourceListing.value(
                sourceListing.indexOf(quoteIdentifierAlways("SQLite", c.parent)));
            ASSERT_FALSE(parentSource.isEmpty()) << sourceListing.join(' ').toStdString();

            // Leftovers of an earlier run go first (child before parent).
            for (const QString &t : {c.child, c.parent})
                execQuietly(e, BuildDropTableScript("SQLite", e.name, t, {}, settings.names));

            // Create with keys: the source names, listed quoted or given bare.
            createFrom(e, src, parentSource, c.parent, settings);
            // The target table is given in MySQL quotes although the source is SQLite. The builder
            // has to accept quotes of another dialect, remove them and apply those of the target.
            createFrom(e, src, quoteIdentifierAlways("SQLite", c.child),
                       quoteIdentifierAlways("MySQL", c.child), settings);
            // What follows needs both tables, so any failure ends the test here. The tables then
            // stay on the server, which is why the loop drops leftovers before it creates
            // anything.
            if (HasFailure())
                return;
            const QString parent = listedName(e, parentStored, metadata);
            const QString child = listedName(e, childStored, metadata);

            // The numbering of the parent's key.
            const QStringList sequence = SequenceStatements(
                {{{c.parentColumns.first(), {}}}, {}}, "SQLite", e.name, c.parent,
                {{c.parentColumns.first().toUpper(), QStringLiteral("BIGINT NOT NULL")}},
                settings.names);
            // The SQLite target gets no numbering statements, and each other engine must get at
            // least one.
            EXPECT_EQ(sequence.isEmpty(), e.name == QLatin1String("SQLite"));
            for (const QString &statement : sequence)
                exec(e, statement);

            // The foreign key between the two.
            auto keys = foreignKeyRow({c.child, c.childColumns.at(1), c.foreignKey, "", "", "",
                                       c.parent, c.parentColumns.first()});
            const QString fkScript =
                BuildForeignKeyScript(*keys, e.name, c.child, "SQLite", {}, settings.names);
            EXPECT_EQ(fkScript.isEmpty(), e.name == QLatin1String("SQLite"));
            // The script ends in "; ", so splitting leaves an empty last part that is skipped. The
            // pieces are run singly because exec passes one statement to the driver. None of the
            // names used here contains that separator.
            for (const QString &statement :
                 fkScript.split(QStringLiteral("; "), Qt::SkipEmptyParts))
                exec(e, statement);

            // Catalogue lookups find fields, key, numbering and foreign key by the same names.
            QStringList parentColumns;
            for (const TFieldInfo &f : GetFieldInfos(parent, e.name, e.db, e.version, metadata))
                parentColumns.append(f.name);
            QStringList expected;
            for (const QString &column : c.parentColumns)
                expected.append(stored(column));
            // The lists are compared in order, so the catalogue must return the columns as they
            // were created. For the first case Firebird should give ID, Mixed Case, select, Größe,
            // CAMELCOL and q"t: the plain names folded, the quoted ones unchanged.
            EXPECT_EQ(parentColumns, expected);
            EXPECT_EQ(GetPrimaryKeyFields(e.db, e.name, parent, {}, e.version, metadata).fields,
                      stored(c.parentColumns.first()));
            EXPECT_EQ(GetPrimaryKeyFields(e.db, e.name, child, {}, e.version, metadata).fields,
                      stored(c.childColumns.first()));
            if (e.name == QLatin1String("Firebird") || e.name == QLatin1String("MySQL")) {
                const IdentityFields identity =
                    DetectIdentityFields(e.db, e.name, parent, e.version, settings.names);
                EXPECT_TRUE(identity.error.isEmpty()) << identity.error.toStdString();
                // This has to be a fatal check, since first() below must not be called on an empty
                // list.
                ASSERT_EQ(identity.fields.size(), 1);
                EXPECT_EQ(identity.fields.first().field, stored(c.parentColumns.first()));
            }
            if (e.name != QLatin1String("SQLite")) {
                auto read =
                    GetForeignKeys(e.db, child, e.name, e.version, e.database, settings.names);
                // The count is fatal too, as the next lines read the first record. Exactly one key
                // is expected: the one just created between the two tables.
                ASSERT_EQ(read->RecordCount(), 1);
                read->First();
                EXPECT_EQ(read->FieldValue("CAMPOATUAL").toString(), stored(c.childColumns.at(1)));
                // The parent is compared in its stored form, prefix included, and not under the
                // name the source used.
                EXPECT_EQ(read->FieldValue("NOMETABORGFK").toString(), parentStored);
            }

            // Rows: insert, insert or update (both PostgreSQL forms), update; bound values.
            QVariantList row{7};
            // Gives each remaining column a value of its own, v1, v2 and so on, so that two
            // columns swapped by a builder show up when the row is read back.
            for (int i = 1; i < parentColumns.size(); ++i)
                row.append(QStringLiteral("v%1").arg(i));
            writeRows(e, parent, parentColumns, 1, 2, row);
            row[1] = QStringLiteral("upserted");
            // Key 7 is already there, so mode 3 has to take its update branch. A second row with
            // the same key would break the primary key.
            writeRows(e, parent, parentColumns, 3, 2, row);
            if (e.name == QLatin1String("PostgreSQL"))
                writeRows(e, parent, parentColumns, 3, 1, row);
            // The apostrophe shows that values are passed on properly: put into the SQL text as it
            // is, it would end the string early. The last column is also the oddest name of each
            // case, q"t or b`t.
            row[parentColumns.size() - 1] = QStringLiteral("upd'ated");
            writeRows(e, parent, parentColumns, 4, 2, row);
            const QStringList childColumns = [&] {
                QStringList names;
                for (const TFieldInfo &f : GetFieldInfos(child, e.name, e.db, e.version, metadata))
                    names.append(f.name);
                return names;
            }();
            // The child refers to parent key 7, so the parent row must exist by now or the foreign
            // key would refuse the insert.
            writeRows(e, child, childColumns, 2, 2, {1, 7, QStringLiteral("c")});

            // The row reader with the same names.
            TRowReader reader(e.db, QStringLiteral("SELECT ") +
                                        sqlIdentifierList(e.name, parentColumns.join(", ")) +
                                        QStringLiteral(" FROM ") + sqlTableName(e.name, parent));
            // The stored column names are joined with commas and split again by sqlIdentifierList,
            // which works because none of them contains a comma. The table goes in under its
            // listed name.
            ASSERT_TRUE(reader.next());
            ASSERT_EQ(reader.columnCount(), parentColumns.size());
            for (int i = 0; i < parentColumns.size(); ++i)
                EXPECT_EQ(reader.value(i).toString(), row.at(i).toString()) << i;
            // A second row would mean that one of the upserts or the update had inserted instead
            // of changing the row with key 7.
            EXPECT_FALSE(reader.next());

            // Foreign key dropped from the target's own catalogue, then both tables.
            if (e.name != QLatin1String("SQLite")) {
                // The keys are read from the target, so the drop uses the constraint name stored
                // there and not the one given in the source row. The table is passed under its
                // listed name because this builder adds no prefix.
                auto read =
                    GetForeignKeys(e.db, child, e.name, e.version, e.database, settings.names);
                for (const QString &statement :
                     BuildDropForeignKeyScript(*read, e.name, child)
                         .split(QStringLiteral("; "), Qt::SkipEmptyParts))
                    exec(e, statement);
            }
            // The drop builder starts from the source name and adds the prefix itself, so it gets
            // c.child and not the listed name. The child goes first, as it is the table that
            // refers to the other.
            exec(e, BuildDropTableScript("SQLite", e.name, c.child, {}, settings.names));
            exec(e, BuildDropTableScript("SQLite", e.name, c.parent, {}, settings.names));
            // "CREATE SEQUENCE " has 16 characters, so the rest of the statement starts with the
            // sequence name. The sequence is dropped after the tables, when no column default can
            // depend on it any more.
            for (const QString &statement : sequence)
                if (statement.startsWith(QLatin1String("CREATE SEQUENCE ")) &&
                    e.name == QLatin1String("PostgreSQL"))
                    exec(e, QStringLiteral("DROP SEQUENCE ") + statement.mid(16));
        }
    }
    removeConnection(src);
    for (Engine &e : engines)
        removeConnection(e.db);
}
