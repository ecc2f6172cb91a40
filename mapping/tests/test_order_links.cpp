// "Validar Ligações" on tables the program made itself from their source: nothing to report.

#include "orderfixture.h"

#include "dialect/identifiers.h"
#include "files/filesource.h"
#include "metadata/tablemetadata.h"
#include "tablemap/fieldlinks.h"
#include "tablemap/relatetablesjob.h"
#include "tablemap/tablelist.h"
#include "tablemap/tablenames.h"

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Creates tables on a target engine from a source, relates both sides through the repository, then
// hands each stored field map to the link validator and expects no findings. findingsAfterCreating
// carries the whole path; the two tests differ in the source they give it, a SQLite table with
// many column types or the tables of an Access file. The steps build on each other: relating takes
// its targets from the list of created tables, and the validator reads the rows that relating
// stored. The helper opens and closes the target, while the source connection stays with the
// caller.
class OrderLinks : public ::testing::TestWithParam<TargetEngine>
{
protected:
    // Creates `tables` of the source on the target, relates them and answers the findings of
    // every related table's field map.
    QStringList findingsAfterCreating(Side &source, const QStringList &tables)
    {
        bool available = false;
        Side target = makeTargetSide(GetParam(), m_dir.path(), available);
        // GoogleTest's FAIL and ASSERT macros need a function returning void, so a missing server
        // is recorded with ADD_FAILURE; the empty list returned here does not pass as a clean
        // result.
        if (!available) {
            ADD_FAILURE() << targetName(GetParam()) << " test server missing";
            return {};
        }
        Project project;
        QStringList lines;
        const TargetDdlResult created =
            runDdl(TargetDdlCommand::CreateTables, tables, source, target, project, lines);
        EXPECT_EQ(created.failed, 0) << lines.join(u'\n').toStdString();

        TableListRequest list;
        list.side = 1;
        list.engine = target.engine;
        list.version = target.version;
        list.connection = target.description;
        RelateTablesRequest relate;
        relate.projectId = project.id;
        relate.sourceTables = tables;
        // The job gets the names as the target lists them. catalogTableName cuts each down to its
        // table part, compared without case because an engine may fold the name it was given.
        for (const QString &name : readTableNames(list))
            for (const QString &table : tables)
                if (catalogTableName(target.engine, name).table.compare(table, Qt::CaseInsensitive) == 0)
                    relate.targetTables << name;
        relate.sourceEngine = source.engine;
        relate.targetEngine = target.engine;
        relate.targetVersion = target.version;
        relate.repository = firebirdDescription(project.repoPath);
        relate.source = source.description;
        relate.target = target.description;
        TRelateTablesJob(relate, {}).run();

        QStringList findings;
        QSqlQuery q(project.repo);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT T.ZARN_CONVERSAO_TABELA_ORIGEM, C.ZARN_CONVERSAO_CAMPO_DESTINO, "
                                          "C.ZARN_CONVERSAO_CAMPO_DEST_TPCP, C.ZARN_CONVERSAO_CAMPO_ORIGEM, "
                                          "C.ZARN_CONVERSAO_CONVERTE, C.ZARN_CONVERSAO_CAMPO_DEST_OBRI FROM "
                                          "ZARN_CONVERSAO_TABELAS T JOIN ZARN_CONVERSAO_CAMPOS C ON "
                                          "C.ZARN_CONVERSAO_TABELAS_ID = T.ZARN_CONVERSAO_TABELAS_ID WHERE "
                                          "T.ZARN_CONVERSAO_ID = %1 ORDER BY T.ZARN_CONVERSAO_ORDEM, "
                                          "C.ZARN_CONVERSAO_CAMPO_DEST_POSI")
                                   .arg(project.id)));
        // Grouped by source table: the map sorts the tables by name, while the fields inside each
        // list keep the query's DEST_POSI order. The five values after the key fill FieldLinkRow
        // by position, so the SELECT list and that struct must stay in step.
        QMap<QString, QList<FieldLinkRow>> rows;
        while (q.next())
            rows[cellText(q.value(0))].append({cellText(q.value(1)), cellText(q.value(2)), cellText(q.value(3)),
                                               cellText(q.value(4)), cellText(q.value(5))});
        // A table that was not related has no rows and so could give no findings; this count keeps
        // such a gap from looking like success.
        EXPECT_EQ(rows.size(), tables.size());
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            QSqlDatabase db = source.db;
            const QStringList names = GetFieldList(it.key(), source.engine, db, 1, source.version, {});
            const QStringList types = GetFieldList(it.key(), source.engine, db, 2, source.version, {});
            findings << ValidateFieldLinkRows(it.value(), names, types, false);
        }
        // PostgreSQL and MariaDB would keep the tables for later runs, so they are dropped while
        // the connection is still open.
        if (GetParam() != TargetEngine::Firebird)
            for (const QString &table : tables)
                run(target.db, {QStringLiteral("DROP TABLE ") + sqlTableName(target.engine, table)});
        removeConnection(target.db);
        return findings;
    }

    TempDir m_dir;
};

} // namespace

TEST_P(OrderLinks, TablesMadeFromTheirSourceValidateClean)
{
    const QString table = uniqueTable(QStringLiteral("tipos"));
    const QString path = m_dir.filePath(QStringLiteral("tipos.db"));
    Side source{QStringLiteral("SQLite"), QString(), sqliteDescription(path), openSqlite(path)};
    // Sixteen columns, each declared with a different type, so one table takes sixteen type
    // mappings through creation and validation.
    run(source.db, {QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, quando DATETIME, marca TIMESTAMP, "
                                   "dia DATE, hora TIME, pequeno TINYINT, curto SMALLINT, grande BIGINT, "
                                   "ativo BOOLEAN, real4 REAL, duplo DOUBLE, dinheiro NUMERIC(19,4), "
                                   "preco DECIMAL(10,2), nome VARCHAR(50), texto TEXT, foto BLOB)")
                        .arg(table)});
    EXPECT_EQ(findingsAfterCreating(source, {table}), QStringList());
    removeConnection(source.db);
}

TEST_P(OrderLinks, AccessTablesMadeFromTheFileValidateClean)
{
    const QString file = copyFixture(QStringLiteral("access/DateTestDatabase.mdb"), m_dir.path());
    ASSERT_FALSE(file.isEmpty());
    Side source{QStringLiteral("Access"), QString(), fileSourceDescription(tcAccess, file), {}};
    source.db = openFileSource(tcAccess, file, {}, uniqueConnectionName(QStringLiteral("access")));
    TableListRequest list;
    list.engine = source.engine;
    list.connection = source.description;
    EXPECT_EQ(findingsAfterCreating(source, readTableNames(list)), QStringList());
    removeConnection(source.db);
}

// The lambda names each instance after its engine, so a failure shows which target it came from.
INSTANTIATE_TEST_SUITE_P(Targets, OrderLinks,
                         ::testing::Values(TargetEngine::PostgreSQL, TargetEngine::MariaDB, TargetEngine::Firebird),
                         [](const auto &info) { return std::string(targetName(info.param)); });
