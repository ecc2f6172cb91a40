// Indexes, uniques and comments read from each engine's catalogue and created on each target.

#include "ddl/comments.h"
#include "ddl/createtable.h"
#include "ddl/indexes.h"

#include "ddltargets.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds PrintTo through the argument's type, so a failed comparison of QString values
// prints quoted text. It stands before the using directives, in the global namespace where QString
// itself is declared.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace tolvaren;
using namespace tolvaren::test;

TEST(IndexScripts, GoldenTextsPerTarget)
{
    // The kind tells the three cases apart: "I" is a plain index, "U" a unique constraint and "IU"
    // a unique index. The statements expected below come in this same order, which is why single
    // ones are picked with first(), at(1) and at(2).
    const IndexInfos indexes{
        {"IX_OLD", "I", {"B", "A"}}, {"UQ_OLD", "U", {"Código"}}, {"UX_OLD", "IU", {"D"}}};
    TargetNameSettings names;
    const DdlStatements pg =
        BuildCreateIndexScript(indexes, "Firebird", "PostgreSQL", "T", "Normal", names);
    // The old names are not carried over. A new one is built from a prefix, the table and the
    // columns in index order, so IX_OLD on B and A becomes IX_T_B_A. The accent in Código forces
    // quotes on both the column and the constraint name, while plain names stay bare.
    EXPECT_EQ(pg.statements,
              QStringList({"CREATE INDEX IX_T_B_A ON public.T(B, A);",
                           "ALTER TABLE public.T ADD CONSTRAINT \"UQ_T_Código\" UNIQUE "
                           "(\"Código\");",
                           "CREATE UNIQUE INDEX UQ_T_D ON public.T(D);"}));
    // The source schema does not travel: sales.T is created as dbo.T, the default schema in the
    // settings.
    EXPECT_EQ(BuildCreateIndexScript(indexes, "SQLServer", "SQLServer", "sales.T", "Normal", names)
                  .statements.first(),
              "CREATE INDEX IX_T_B_A ON dbo.T(B, A);");
    EXPECT_EQ(BuildCreateIndexScript(indexes, "Firebird", "Oracle", "T", "Normal", names)
                  .statements.at(1),
              "ALTER TABLE T ADD CONSTRAINT \"UQ_T_Código\" UNIQUE (\"Código\");");
    // SQLite adds no constraint to a table: a unique index stands for it.
    EXPECT_EQ(BuildCreateIndexScript(indexes, "Firebird", "SQLite", "T", "Normal", names)
                  .statements.at(1),
              "CREATE UNIQUE INDEX \"UQ_T_Código\" ON T(\"Código\");");
    // Three indexes go in and no statement comes out for Access, so callers have to accept an
    // empty list for a table that has indexes.
    EXPECT_TRUE(BuildCreateIndexScript(indexes, "Firebird", "Access", "T", "Normal", names)
                    .statements.isEmpty());
    // Without indexes the result carries a message in place of statements, and the blanks around
    // the table name are trimmed before it is shown.
    EXPECT_EQ(BuildCreateIndexScript({}, "Firebird", "PostgreSQL", " T ", "Normal", names).message,
              "MSG: Não à Indice para a Tabela: (T)");

    // A name beyond the target's limit is shortened and the log says which became which.
    const IndexInfos wide{{"X", "I", {"Primeira Coluna Longa", "Segunda Coluna Longa"}}};
    // The full name would be IX_Lancamentos_Primeira Coluna Longa_Segunda Coluna Longa, which has
    // 57 characters. The note must still hold its beginning, so that the shortened name can be
    // traced back.
    const DdlStatements fb =
        BuildCreateIndexScript(wide, "PostgreSQL", "Firebird", "Lancamentos", "Normal", names);
    ASSERT_EQ(fb.statements.size(), 1);
    ASSERT_EQ(fb.notes.size(), 1);
    EXPECT_TRUE(fb.notes.first().contains("IX_Lancamentos_Primeira Coluna Longa_Segunda"));

    // Dropping uses the names stored in the catalogue, unlike creation, which makes new ones. On
    // MySQL a unique constraint is itself an index, hence DROP INDEX inside ALTER TABLE for the
    // "U" entry.
    EXPECT_EQ(BuildDropIndexScript(indexes, "MySQL", "T").statements,
              QStringList({"DROP INDEX IX_OLD ON T;", "ALTER TABLE T DROP INDEX UQ_OLD;",
                           "DROP INDEX UX_OLD ON T;"}));
    // PostgreSQL folds unquoted names to lower case, so a stored upper-case name is found again
    // only when quoted. The index takes the table's schema, while the constraint is reached
    // through its table and needs none.
    EXPECT_EQ(BuildDropIndexScript(indexes, "PostgreSQL", "sales.t").statements,
              QStringList({"DROP INDEX sales.\"IX_OLD\";",
                           "ALTER TABLE sales.t DROP CONSTRAINT \"UQ_OLD\";",
                           "DROP INDEX sales.\"UX_OLD\";"}));
    EXPECT_EQ(BuildDropIndexScript(indexes, "SQLServer", "dbo.T").statements.at(2),
              "DROP INDEX UX_OLD ON dbo.T;");
    EXPECT_EQ(BuildDropIndexScript({}, "Firebird", "T").message,
              "MSG: Não à Indices/Uniques para a Tabela: (T)");
}

TEST(IndexScripts, CatalogueQueriesBindTheirNames)
{
    TargetNameSettings names;
    // The apostrophe in O'Brien would end a literal early, so the name is passed as a bound value.
    // With "S" as the last argument the owner is bound too, in upper case although the default
    // setting is system; with "N" the query compares the owner with USER.
    const IndexCatalogQuery oracle = BuildIndexQuery("Oracle", "O'Brien", names, "S");
    // Index columns of the index's own owner only.
    EXPECT_TRUE(oracle.sql.contains("IC.INDEX_OWNER = I.OWNER"));
    EXPECT_FALSE(oracle.sql.contains("O'Brien"));
    EXPECT_EQ(oracle.values, QVariantList({"O'Brien", "SYSTEM"}));
    EXPECT_TRUE(BuildIndexQuery("Oracle", "T", names, "N").sql.contains("I.OWNER = USER"));
    EXPECT_EQ(BuildIndexQuery("SQLServer", "T", names).values, QVariantList({"T", "dbo"}));
    EXPECT_TRUE(BuildIndexQuery("CSV", "T", names).sql.isEmpty());
    // A comment keeps all its characters on SQL Server.
    const IndexCatalogQuery comments = BuildCommentQuery("SQLServer", "sales.T", names);
    EXPECT_TRUE(comments.sql.contains("NVARCHAR(4000)"));
    // The values are positional and their order differs by query: the index query binds the table
    // before the schema, the comment query the schema before the table.
    EXPECT_EQ(comments.values, QVariantList({"sales", "T"}));
}

TEST(CommentScripts, EachCommentIsOneWholeStatement)
{
    // The texts hold a semicolon, a hash, quotes and a line feed, which would break a script that
    // is cut at semicolons or lines. The first field tells a table comment, "T", from a column
    // comment, "C".
    const CommentInfos comments{{"T", "T", "Clientes; ativos # e 'antigos'"},
                                {"C", "Nome Completo", "Nome\ncompleto"}};
    const DdlStatements pg =
        BuildCommentScript(comments, "Firebird", "PostgreSQL", "T", "Normal", {});
    EXPECT_EQ(pg.statements,
              QStringList({"COMMENT ON TABLE public.T IS 'Clientes; ativos # e ''antigos'''",
                           "COMMENT ON COLUMN public.T.\"Nome Completo\" IS 'Nome\ncompleto'"}));
    // MySQL has no COMMENT ON statement, and the builder returns an empty list for it.
    EXPECT_TRUE(
        BuildCommentScript(comments, "Firebird", "MySQL", "T", "Normal", {}).statements.isEmpty());
    EXPECT_EQ(BuildCommentScript({}, "Firebird", "Oracle", "T", "Normal", {}).message,
              "MSG: Não à Comment para a Tabela: (T)");
}

namespace {

// "columns unique" per index, in a fixed order, for comparing engines that tell uniques and
// unique indexes apart with those that do not.
QStringList shape(const IndexInfos &indexes)
{
    QStringList out;
    // Both "U" and "IU" end up as unique, so a constraint on c and a unique index on c both give
    // "C unique". Upper case levels out engines that fold unquoted names differently.
    for (const IndexInfo &i : indexes)
        out.append(i.columns.join(QStringLiteral(", ")).toUpper() +
                   (i.kind == QLatin1String("I") ? QString() : QStringLiteral(" unique")));
    out.sort();
    return out;
}

class TargetIndexes : public DdlEngines
{
protected:
    // A table of `src` created on `dst` as table creation does it, under a name made of
    // `base` and both engines; dropped when the test ends.
    QString createOn(DdlDb &src, const QString &table, DdlDb &dst, const QString &base)
    {
        CreateTableRequest r;
        r.sourceEngine = src.name;
        r.sourceVersion = src.version;
        r.targetEngine = dst.name;
        r.sourceText = storedTableName(src, table);
        // From Firebird to PostgreSQL, the base IXD_ becomes IXD_FI_PO before it goes through
        // unique(), so the tables of different engine pairs do not collide.
        r.targetTable = unique(base + src.name.left(2).toUpper() + QLatin1Char('_') +
                               dst.name.left(2).toUpper());
        r.kind = 1;
        const CreateTableResult result = BuildCreateTableScript(r, src.db, nullptr, {});
        QString error;
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // QString. Failures are therefore recorded with EXPECT, and callers must check
        // HasFailure() before they use the table.
        EXPECT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_TRUE(result.ok() && execDdl(dst, result.script, &error)) << error.toStdString();
        // The name registered for dropping is the one the builder reports, while the caller gets
        // the name it asked for and looks up the stored form itself.
        created(dst, result.tableName);
        return r.targetTable;
    }
};

} // namespace

TEST_F(TargetIndexes, EverySourceOnEveryTargetReadBackAndDropped)
{
    TOLVAREN_REQUIRE_SERVER(!serversMissing(), "PostgreSQL and MariaDB");
    TargetNameSettings names;
    for (DdlDb &src : m_dbs) {
        const QString table = unique(QStringLiteral("IXS_") + src.name.left(2).toUpper());
        // Index columns in another order than the table's.
        ASSERT_TRUE(execDdl(src, QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY "
                                                "KEY, A INTEGER, B VARCHAR(10), C VARCHAR(10), "
                                                "D INTEGER, CONSTRAINT UQC_%1 UNIQUE (C))")
                                     .arg(table)));
        created(src, table);
        ASSERT_TRUE(execDdl(src, QStringLiteral("CREATE INDEX IBA_%1 ON %1 (B, A)").arg(table)));
        ASSERT_TRUE(
            execDdl(src, QStringLiteral("CREATE UNIQUE INDEX IUD_%1 ON %1 (D)").arg(table)));
        const IndexInfos source =
            GetTableIndexes(src.db, src.name, storedTableName(src, table), names);
        // The primary key on ID must not be listed, hence three entries for a table with four keys
        // and indexes. A wrong source list ends the test here, since the target comparisons below
        // depend on it.
        ASSERT_EQ(shape(source), QStringList({"B, A", "C unique", "D unique"}))
            << src.name.toStdString();

        // The source is among the targets too, so an engine is also copied onto itself.
        for (DdlDb &dst : m_dbs) {
            SCOPED_TRACE((src.name + " -> " + dst.name).toStdString());
            const QString targetTable = createOn(src, table, dst, QStringLiteral("IXD_"));
            // This sees any failure recorded so far in the test, so a mismatch in one pair also
            // ends the run at the next pair.
            if (HasFailure())
                return;
            QString error;
            const DdlStatements script =
                BuildCreateIndexScript(source, src.name, dst.name, targetTable, QString(), names);
            for (const QString &statement : script.statements)
                EXPECT_TRUE(execDdl(dst, statement, &error)) << statement.toStdString() << "\n"
                                                             << error.toStdString();
            // The catalogue is searched by the name as the engine stores it, which may differ in
            // case from the one in the CREATE statement.
            const QString target = storedTableName(dst, targetTable);
            const IndexInfos made = GetTableIndexes(dst.db, dst.name, target, names);
            EXPECT_EQ(shape(made), shape(source));

            // The drop script is built from what was read back, not from `source`, because the
            // indexes were renamed when they were created.
            const DdlStatements drop = BuildDropIndexScript(made, dst.name, target);
            for (const QString &statement : drop.statements)
                EXPECT_TRUE(execDdl(dst, statement, &error)) << statement.toStdString() << "\n"
                                                             << error.toStdString();
            EXPECT_TRUE(GetTableIndexes(dst.db, dst.name, target, names).isEmpty());
        }
    }
}

TEST_F(TargetIndexes, CommentsWithQuotesSemicolonsAndHashesArriveWhole)
{
    TOLVAREN_REQUIRE_SERVER(!serversMissing(), "PostgreSQL and MariaDB");
    const QString text = QStringLiteral("Clientes; ativos # e 'antigos' – ação");
    // The test is limited to engines that take COMMENT ON for both a table and a column, as source
    // and as target.
    const QStringList commenting{QStringLiteral("PostgreSQL"), QStringLiteral("Firebird")};
    for (DdlDb &src : m_dbs) {
        if (!commenting.contains(src.name))
            continue;
        const QString table = unique(QStringLiteral("CMS_") + src.name.left(2).toUpper());
        ASSERT_TRUE(execDdl(
            src, QStringLiteral("CREATE TABLE %1 (ID INTEGER, NOME VARCHAR(10))").arg(table)));
        created(src, table);
        // A quote inside an SQL literal is written twice. `text` itself stays unescaped, because
        // it is what must be read back at the end.
        QString literal = text;
        literal.replace("'", "''");
        ASSERT_TRUE(
            execDdl(src, QStringLiteral("COMMENT ON TABLE %1 IS '%2'").arg(table, literal)));
        ASSERT_TRUE(execDdl(
            src, QStringLiteral("COMMENT ON COLUMN %1.NOME IS 'Nome # do cliente'").arg(table)));
        const CommentInfos comments =
            GetTableComments(src.db, src.name, storedTableName(src, table), {});
        // One comment belongs to the table and one to NOME; ID has none and must not produce an
        // entry.
        ASSERT_EQ(comments.size(), 2);
        for (DdlDb &dst : m_dbs) {
            if (!commenting.contains(dst.name))
                continue;
            SCOPED_TRACE((src.name + " -> " + dst.name).toStdString());
            const QString targetTable = createOn(src, table, dst, QStringLiteral("CMD_"));
            if (HasFailure())
                return;
            const DdlStatements script =
                BuildCommentScript(comments, src.name, dst.name, targetTable, QString(), {});
            ASSERT_EQ(script.statements.size(), 2);
            QString error;
            for (const QString &statement : script.statements)
                EXPECT_TRUE(execDdl(dst, statement, &error)) << error.toStdString();
            const CommentInfos back =
                GetTableComments(dst.db, dst.name, storedTableName(dst, targetTable), {});
            // The size is asserted before indexing. The table's comment is expected first and the
            // column's second.
            ASSERT_EQ(back.size(), 2);
            EXPECT_EQ(back[0].comment, text);
            // PostgreSQL stores the unquoted NOME as nome, so the case is levelled before
            // comparing.
            EXPECT_EQ(back[1].tableField.toUpper(), "NOME");
            EXPECT_EQ(back[1].comment, "Nome # do cliente");
        }
    }
}
