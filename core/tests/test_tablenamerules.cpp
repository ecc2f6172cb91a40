/*
 * Checks how written table names are reduced to comparable ones and how an entry of a target list
 * is paired with a source table. The free functions come first: one strips the record count from a
 * list entry, one gives the display form, and one compares two spellings. TTableNameRules is then
 * built from both engines, the naming settings and both lists, and asked for single targets or for
 * the source prefixes. No database is involved; the cases are literals, decoded as UTF-8 where
 * they may hold accents.
 */
#include "tablemap/tablenamerules.h"
#include "tablemap/tablenames.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest looks for this function in the namespace of QString, here the global one, and uses it
// to show a failing string as quoted text.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace tolvaren;

TEST(TableNames, ListItemsLoseOnlyTheirCount)
{
    // A count is a last pair of parentheses that holds digits or a question mark, and one pair at
    // most is removed: "dados (1).csv(10)" loses (10) and keeps (1). Parentheses inside quotes or
    // before an extension belong to the name, as do empty ones and those with letters, as in
    // Resumo(a1). Blanks around the entry are trimmed.
    const struct
    {
        const char *item;
        const char *name;
    } cases[] = {
        {"PEDIDOS(250)", "PEDIDOS"},
        {" PEDIDOS(0) ", "PEDIDOS"},
        {"PEDIDOS", "PEDIDOS"},
        {"public.\"Order Details\"(12)", "public.\"Order Details\""},
        {"dados (1).csv", "dados (1).csv"},
        {"dados (1).csv(10)", "dados (1).csv"},
        {"\"Pedido (2020)\"", "\"Pedido (2020)\""},
        {"\"Pedido (2020)\"(7)", "\"Pedido (2020)\""},
        {"x()", "x()"},
        {"Resumo(a1)", "Resumo(a1)"},
        {"Notas Ação(?)", "Notas Ação"}, // a count that failed
    };
    for (const auto &c : cases)
        EXPECT_EQ(listItemTableName(QString::fromUtf8(c.item)), QString::fromUtf8(c.name))
            << c.item;
}

TEST(TableNames, DisplayFormsAndKeys)
{
    // The display form drops the quotes of each part, turns a doubled quote into one and keeps the
    // schema. It cannot be turned back: public."a.b" shows as public.a.b, which also reads as
    // three parts, so names are compared by their SQL form and not by this text.
    const struct
    {
        const char *engine;
        const char *sql;
        const char *display;
    } shown[] = {
        {"PostgreSQL", "public.\"Order Details\"", "public.Order Details"},
        {"PostgreSQL", "vendas.\"Diz \"\"Oi\"\"\"", "vendas.Diz \"Oi\""},
        {"PostgreSQL", "public.\"a.b\"", "public.a.b"},
        {"MySQL", "`odd name`", "odd name"},
        {"SQLServer", "dbo.[Nota Fiscal]", "dbo.Nota Fiscal"},
        {"Firebird", "\"Ação\"", "Ação"},
        {"SQLite", "clientes", "clientes"},
    };
    for (const auto &c : shown)
        EXPECT_EQ(displayTableName(QString::fromUtf8(c.engine), QString::fromUtf8(c.sql)),
                  QString::fromUtf8(c.display))
            << c.sql;

    // Every written form of one table is one key.
    const QString pg = QStringLiteral("PostgreSQL");
    // Letter case is ignored even inside quotes, and for accented letters too, so a table and its
    // differently quoted forms meet in one key.
    EXPECT_TRUE(sameTableName(pg, "public.\"Cliente\"", "PUBLIC.cliente"));
    EXPECT_TRUE(sameTableName(pg, "public.Cliente", "\"public\".\"CLIENTE\""));
    EXPECT_TRUE(sameTableName(pg, "public.\"Ação\"", "PUBLIC.AÇÃO"));
    // The style of quoting makes no difference either: backticks and double quotes around the same
    // name are equal.
    EXPECT_TRUE(sameTableName("MySQL", "`Order Details`", "\"order details\""));
    EXPECT_TRUE(sameTableName("Firebird", "CLIENTE", "\"cliente\""));
    // Blanks inside quotes and the dot inside quotes are part of the name.
    EXPECT_FALSE(sameTableName(pg, "public.\"Cliente \"", "public.Cliente"));
    // The dot inside the quotes does not separate a schema, so this is table a.b in public and not
    // table a. In the next check the quotes enclose the whole name, which leaves it without a
    // schema.
    EXPECT_FALSE(sameTableName(pg, "public.\"a.b\"", "public.a"));
    EXPECT_FALSE(sameTableName(pg, "\"public.a\"", "public.a"));
    // Engines without schemas keep a dotted name whole.
    EXPECT_FALSE(sameTableName("Firebird", "public.cliente", "cliente"));
}

namespace {

// One row of the relation test: both engines, both lists, the target entry to look up, and the
// expected answer. The last two members have defaults, so rows that need no ODBC schema or
// settings can leave them out.
struct RelateCase
{
    const char *what;
    const char *sourceEngine;
    const char *targetEngine;
    QStringList sources;
    QStringList targets;
    const char *targetItem;
    const char *source; // nullptr: no source table found
    const char *target;
    // Tells whether the expected target name occurs in the target list. A relation can be found
    // and still be unlisted, as in the Oracle case without an owner setting, where the target is
    // CLIENTE but the list holds SCOTT.CLIENTE.
    bool listed;
    // Checked for each case, including those without a source table.
    const char *lookup;
    const char *odbcSchema = "";
    TargetNameSettings names = {};
};

// Settings that put an owner in front of Oracle target names. With SCOTT, public.cliente relates
// to SCOTT.CLIENTE, which is in the list; with default settings the result is CLIENTE, which is
// not.
TargetNameSettings oracleOwner(const char *owner)
{
    TargetNameSettings s;
    s.OwnerTableOracle = QStringLiteral("S");
    s.SchemaOracle = QString::fromUtf8(owner);
    return s;
}

} // namespace

TEST(TableNameRules, RelatesTargetItemsToSourceItems)
{
    // Most rows cross two engines, so the schema, the quoting and the letter case change at once.
    // In the twin case the source CLIENTE matches both targets, and the answer has to keep the
    // spelling that was asked for: "cliente" with quotes stays itself and is not replaced by
    // CLIENTE. The two ODBC rows differ in the source schema alone: without it vendas.clientes is
    // one whole name and matches nothing.
    const RelateCase cases[] = {
        {"Firebird letter case", "Firebird", "Firebird", {"\"Cliente\"", "PEDIDO"},
         {"CLIENTE", "PEDIDO"}, "CLIENTE", "\"Cliente\"", "CLIENTE", true, "CLIENTE"},
        {"Firebird table and its quoted twin keep their own rows", "Firebird", "Firebird",
         {"CLIENTE"}, {"CLIENTE", "\"cliente\""}, "\"cliente\"", "CLIENTE", "\"cliente\"", true,
         "\"cliente\""},
        {"Oracle owner to PostgreSQL public", "Oracle", "PostgreSQL", {"SCOTT.CLIENTE", "SCOTT.DEPT"},
         {"public.cliente"}, "public.cliente", "SCOTT.CLIENTE", "public.cliente", true, "cliente"},
        {"SQL Server to PostgreSQL", "SQLServer", "PostgreSQL", {"dbo.CLIENTE", "dbo.[Order Details]"},
         {"public.cliente", "public.\"Order Details\""}, "public.cliente", "dbo.CLIENTE",
         "public.cliente", true, "CLIENTE"},
        {"SQL Server to PostgreSQL, blank in the name", "SQLServer", "PostgreSQL",
         {"dbo.CLIENTE", "dbo.[Order Details]"}, {"public.cliente", "public.\"Order Details\""},
         "public.\"Order Details\"", "dbo.[Order Details]", "public.\"Order Details\"", true,
         "\"ORDER DETAILS\""},
        {"PostgreSQL to SQL Server", "PostgreSQL", "SQLServer", {"public.cliente", "public.\"Ação\""},
         {"dbo.cliente", "dbo.[Ação]"}, "dbo.[Ação]", "public.\"Ação\"", "dbo.[Ação]", true,
         "[Ação]"},
        {"SQL Server to SQL Server", "SQLServer", "SQLServer", {"dbo.Pedidos"}, {"dbo.PEDIDOS"},
         "dbo.PEDIDOS", "dbo.Pedidos", "dbo.PEDIDOS", true, "dbo.PEDIDOS"},
        {"PostgreSQL to PostgreSQL", "PostgreSQL", "PostgreSQL",
         {"public.\"Diz \"\"Oi\"\"\"", "vendas.cliente"}, {"public.\"Diz \"\"Oi\"\"\""},
         "public.\"Diz \"\"Oi\"\"\"", "public.\"Diz \"\"Oi\"\"\"", "public.\"Diz \"\"Oi\"\"\"",
         true, "\"Diz \"\"Oi\"\"\""},
        {"PostgreSQL to SQLite: the schema goes", "PostgreSQL", "SQLite", {"public.cliente"},
         {"cliente", "pedido"}, "cliente", "public.cliente", "cliente", true, "cliente"},
        {"SQLite to PostgreSQL with accents", "SQLite", "PostgreSQL", {"\"Ação\"", "clientes"},
         {"public.\"Ação\"", "public.clientes"}, "public.\"Ação\"", "\"Ação\"", "public.\"Ação\"",
         true, "\"Ação\""},
        {"MariaDB to PostgreSQL", "MySQL", "PostgreSQL", {"`odd name`"}, {"public.\"odd name\""},
         "public.\"odd name\"", "`odd name`", "public.\"odd name\"", true, "\"odd name\""},
        {"a target no source has", "SQLServer", "PostgreSQL", {"dbo.CLIENTE"},
         {"public.inexistente"}, "public.inexistente", nullptr, "", false, "INEXISTENTE"},
        {"PostgreSQL to Oracle without owner setting", "PostgreSQL", "Oracle", {"public.cliente"},
         {"SCOTT.CLIENTE"}, "SCOTT.CLIENTE", "public.cliente", "CLIENTE", false, "CLIENTE"},
        {"PostgreSQL to Oracle with owner setting", "PostgreSQL", "Oracle", {"public.cliente"},
         {"SCOTT.CLIENTE"}, "SCOTT.CLIENTE", "public.cliente", "SCOTT.CLIENTE", true, "CLIENTE",
         "", oracleOwner("SCOTT")},
        {"ODBC with a source schema", "ODBC", "Firebird", {"vendas.clientes"}, {"CLIENTES"},
         "CLIENTES", "vendas.clientes", "CLIENTES", true, "CLIENTES", "vendas"},
        {"ODBC without a source schema", "ODBC", "Firebird", {"vendas.clientes"}, {"CLIENTES"},
         "CLIENTES", nullptr, "", false, "CLIENTES"},
        {"SyBase owner", "SyBase90", "MySQL", {"dba.clientes"}, {"clientes"}, "clientes",
         "dba.clientes", "clientes", true, "clientes"},
    };
    for (const RelateCase &c : cases) {
        // The cases share one loop body, so this adds the description of the current case to a
        // failure message.
        SCOPED_TRACE(c.what);
        TargetNameSettings names = c.names;
        const TTableNameRules rules(QString::fromUtf8(c.sourceEngine),
                                    QString::fromUtf8(c.targetEngine),
                                    QString::fromUtf8(c.odbcSchema), names, c.sources, c.targets);
        const RelatedTableName r = rules.relate(QString::fromUtf8(c.targetItem));
        EXPECT_EQ(r.lookupName, QString::fromUtf8(c.lookup));
        // Without a source the other expectations have no meaning, so the case ends after checking
        // that nothing was found.
        if (!c.source) {
            EXPECT_FALSE(r.found());
            continue;
        }
        // A failure here ends the whole test, so the cases after it do not run.
        ASSERT_TRUE(r.found());
        EXPECT_EQ(r.source, QString::fromUtf8(c.source));
        EXPECT_EQ(r.target, QString::fromUtf8(c.target));
        EXPECT_EQ(r.targetListed, c.listed);
    }
}

TEST(TableNameRules, SourcePrefixesAreDistinctInListOrder)
{
    // The six names give three prefixes. DBO.b and Vendas.d repeat earlier ones in another letter
    // case, and the first spelling is kept. dbo.[x.y] splits at the first dot, as the second is
    // inside brackets, and semdono has no owner and adds the empty prefix.
    const QStringList sources{"dbo.a", "DBO.b", "vendas.c", "semdono", "dbo.[x.y]", "Vendas.d"};
    EXPECT_EQ(TTableNameRules("SQLServer", "PostgreSQL", {}, {}, sources, {}).prefixes(),
              (QStringList{"dbo.", "vendas.", ""}));
    // Firebird has no schemas, so the dots in the same names mean nothing and the list is empty,
    // without even the empty prefix.
    EXPECT_TRUE(TTableNameRules("Firebird", "PostgreSQL", {}, {}, sources, {}).prefixes().isEmpty());
    // For ODBC the schema argument decides: without it there are no prefixes, and with it the same
    // list gives three again.
    EXPECT_TRUE(TTableNameRules("ODBC", "PostgreSQL", {}, {}, sources, {}).prefixes().isEmpty());
    EXPECT_EQ(TTableNameRules("ODBC", "PostgreSQL", "vendas", {}, sources, {}).prefixes().size(), 3);
}
