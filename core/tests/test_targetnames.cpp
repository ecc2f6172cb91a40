/*
 * Checks how table names are split into schema and bare name, how they are quoted for an engine,
 * and how the settings behind both are read. QualifiedTableName picks its result by a kind from 1
 * to 4, and the settings supply a default schema where the name has none. QuoteIdentifier works
 * from the same settings and leaves names bare until quoting is switched on. The settings are read
 * through a callback, so these tests need neither a settings file nor a database.
 */
#include "ddl/targetnames.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace tolvaren;

namespace {

// One input with the result expected for each kind. An empty string is a real expectation, not a
// skipped check.
struct NameCase
{
    const char *engine;
    const char *name;
    const char *schema;   // kind 1
    const char *bare;     // kind 2
    const char *noSchema; // kind 3
    const char *prefixed; // kind 4 with prefix X_
};

TargetNameSettings settingsWithPrefix(const QString &prefix)
{
    TargetNameSettings s;
    s.TablePrefix = prefix;
    return s;
}

} // namespace

TEST(QualifiedTableName, SplitsByEngine)
{
    // A schema written in the name comes back without a dot, a default one with it: dbo.CLIENTES
    // gives "dbo" but CLIENTES gives "dbo.". The prefix goes on the table part, after the schema.
    const NameCase cases[] = {
        {"SQLServer", "dbo.CLIENTES", "dbo", "CLIENTES", "CLIENTES", "dbo.X_CLIENTES"},
        {"SQLServer", "CLIENTES", "dbo.", "CLIENTES", "CLIENTES", "X_CLIENTES"},
        {"PostgreSQL", "CLIENTES", "public.", "public.CLIENTES", "CLIENTES", "X_CLIENTES"},
        {"PostgreSQL", "vendas.CLIENTES", "vendas", "CLIENTES", "CLIENTES", "vendas.X_CLIENTES"},
        {"Oracle", "SCOTT.EMP", "SCOTT", "EMP", "EMP", "SCOTT.X_EMP"},
        {"Oracle", "EMP", "", "EMP", "EMP", "X_EMP"},
        {"Firebird", "CLIENTES", "", "CLIENTES", "CLIENTES", "X_CLIENTES"},
        // Engines without schemas keep a dotted name whole instead of losing its first letter.
        {"Firebird", "A.B", "", "A.B", "A.B", "X_A.B"},
        {"MySQL", "CLIENTES", "", "CLIENTES", "CLIENTES", "X_CLIENTES"},
        {"SyBase90", "dba.ITEM", "dba", "ITEM", "ITEM", "dba.X_ITEM"},
        {"SyBase90", "ITEM", "", "ITEM", "ITEM", "X_ITEM"},
        {"ODBC", "s.T", "s", "T", "T", "s.X_T"},
        {"SQLite", "CLIENTES", "", "", "CLIENTES", "X_CLIENTES"},
        {"Access", "CLIENTES", "", "", "CLIENTES", "X_CLIENTES"},
    };
    const TargetNameSettings s = settingsWithPrefix(QStringLiteral("X_"));
    for (const NameCase &c : cases) {
        SCOPED_TRACE(std::string(c.engine) + " " + c.name);
        const QString engine = QString::fromLatin1(c.engine);
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(QualifiedTableName(engine, name, 1, s), QString::fromLatin1(c.schema));
        EXPECT_EQ(QualifiedTableName(engine, name, 2, s), QString::fromLatin1(c.bare));
        EXPECT_EQ(QualifiedTableName(engine, name, 3, s), QString::fromLatin1(c.noSchema));
        EXPECT_EQ(QualifiedTableName(engine, name, 4, s), QString::fromLatin1(c.prefixed));
        // A kind outside 1 to 4 gives an empty string.
        EXPECT_EQ(QualifiedTableName(engine, name, 5, s), QString());
    }
}

TEST(QualifiedTableName, DefaultSchemasComeFromSettings)
{
    TargetNameSettings s;
    s.SchemaSqlServer = QStringLiteral("vendas");
    s.OwnerTableOracle = QStringLiteral("S");
    // The default schema shows up for kind 1 but is not put in front of the name for kind 4.
    EXPECT_EQ(QualifiedTableName("SQLServer", "CLIENTES", 1, s), "vendas.");
    EXPECT_EQ(QualifiedTableName("SQLServer", "CLIENTES", 4, s), "CLIENTES");
    // With OwnerTableOracle set to "S" a bare Oracle name gets the default owner; without it the
    // table above expects an empty schema. An owner written in the name wins either way.
    EXPECT_EQ(QualifiedTableName("Oracle", "CLIENTES", 1, s), "system.");
    EXPECT_EQ(QualifiedTableName("Oracle", "SCOTT.EMP", 1, s), "SCOTT");
}

TEST(QuoteIdentifier, QuotesByDialectWhenTheSettingAsks)
{
    TargetNameSettings s;
    EXPECT_EQ(QuoteIdentifier("CLIENTES", "SQLServer", s), "CLIENTES");

    s.QuoteTargetNames = QStringLiteral("S");
    // Quoting also adds the default schema on SQL Server and PostgreSQL, and the schema itself
    // stays unquoted.
    EXPECT_EQ(QuoteIdentifier("CLIENTES", "SQLServer", s), "dbo.[CLIENTES]");
    EXPECT_EQ(QuoteIdentifier("CLIENTES", "PostgreSQL", s), "public.\"CLIENTES\"");
    EXPECT_EQ(QuoteIdentifier("CLIENTES", "Firebird", s), "\"CLIENTES\"");
    // MySQL reads back-quotes and Oracle double quotes; neither accepts brackets.
    EXPECT_EQ(QuoteIdentifier("CLIENTES", "MySQL", s), "`CLIENTES`");
    EXPECT_EQ(QuoteIdentifier("SCOTT.EMP", "Oracle", s), "SCOTT.\"EMP\"");
    // The embedded quote character is doubled.
    EXPECT_EQ(QuoteIdentifier("A]B", "SQLServer", s), "dbo.[A]]B]");
    EXPECT_EQ(QuoteIdentifier("A\"B", "Firebird", s), "\"A\"\"B\"");
    EXPECT_EQ(QuoteIdentifier("A`B", "MySQL", s), "`A``B`");
}

TEST(TargetNameSettings, ReadsEveryKeyWithItsDefault)
{
    QStringList asked;
    const TargetNameSettings s =
        TargetNameSettings::read([&](const QString &name, const QString &def) {
            asked.append(name + '=' + def);
            return name == "PREFIXO_TABELAS_DEST" ? QStringLiteral("P_") : def;
        });
    EXPECT_EQ(s.TablePrefix, "P_");
    EXPECT_EQ(s.SchemaSqlServer, "dbo");
    EXPECT_TRUE(asked.contains("SCHEMA_CREATE_TABLE_POSTGRESQL=public"));
    EXPECT_TRUE(asked.contains("DEFAULT_COLCHET_GERAL_DEST=N"));
    EXPECT_TRUE(asked.contains("SCHEMA_CREATE_TABLE_ORACLE=system"));
}
