// Tables defined from a SELECT: created on the target from the result columns, registered
// with the project, mapped, and filled by a run.

#include "runfixture.h"

#include "ddl/sqltablejob.h"
#include "metadata/fielddescribe.h"

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The source rows: exact decimals, NULLs, quotes and accents.
Side makeSource(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("origem.db"));
    // The fields follow the order engine, version, description, connection. The version stays
    // empty here. The description is what a request hands to the job, while db is the connection
    // the test uses itself.
    Side source{QStringLiteral("SQLite"), QString(), sqliteDescription(path), openSqlite(path)};
    // Prices sit at the edge of four decimals: 1234.5678 and -0.0001 would both change if rounded
    // to fewer digits. Row 3 brings a NULL price, and row 4 is left out by a WHERE ativo = 1.
    run(source.db,
        {QStringLiteral("CREATE TABLE produtos (id INTEGER PRIMARY KEY, nome VARCHAR(40) NOT NULL, "
                        "preco NUMERIC(15,4), ativo INTEGER)"),
         QStringLiteral("INSERT INTO produtos VALUES (1, 'Pão de Queijo', 1234.5678, 1)"),
         QStringLiteral("INSERT INTO produtos VALUES (2, 'D''Ávila \"x\"', -0.0001, 1)"),
         QStringLiteral("INSERT INTO produtos VALUES (3, 'Sem preço', NULL, 1)"),
         QStringLiteral("INSERT INTO produtos VALUES (4, 'Inativo', 1, 0)")});
    return source;
}

// Fills in only the engines, versions and connection descriptions. The entries are left for the
// caller to add, and the descriptions are taken as they are at the call, so a changed target
// description has to be set before it.
SqlTableRequest requestFor(Project &project, const Side &source, const Side &target)
{
    SqlTableRequest request;
    request.projectId = project.id;
    request.sourceEngine = source.engine;
    request.sourceVersion = source.version;
    request.targetEngine = target.engine;
    request.targetVersion = target.version;
    request.repository = firebirdDescription(project.repoPath);
    request.source = source.description;
    request.target = target.description;
    return request;
}

// Drops the test's tables from the shared server, also when an assertion ends the test early.
struct TableDropper
{
    // Held by reference, so the Side that owns the connection has to be declared before the
    // dropper and outlive it.
    QSqlDatabase &db;
    QStringList tables;
    void drop()
    {
        // The result of each DROP is ignored, because a table that was never created only makes
        // its own statement fail.
        for (const QString &table : std::as_const(tables))
            QSqlQuery(db).exec(QStringLiteral("DROP TABLE ") + table);
        // Emptying the list makes a second call do nothing, which lets a test drop by hand and
        // still have the destructor run.
        tables.clear();
    }
    ~TableDropper() { drop(); }
};

} // namespace

TEST(SqlTableRun, ATableFromASelectIsCreatedRegisteredMappedAndFilled)
{
    for (TargetEngine engine : {TargetEngine::SQLite, TargetEngine::PostgreSQL,
                                TargetEngine::Firebird}) {
        SCOPED_TRACE(targetName(engine));
        TempDir dir;
        bool available = false;
        Side target = makeTargetSide(engine, dir.path(), available);
        if (!available) {
            TOLVAREN_REQUIRE_SERVER(std::optional<int>(), targetName(engine));
            continue;
        }
        if (engine == TargetEngine::Firebird) {
            // Accented column names need a character set on both connections.
            target.description = firebirdDescription(target.db.databaseName(), QStringLiteral("UTF8"));
            // Qt applies connect options when a connection is opened, so the open connection is
            // closed, given its options and opened again. Setting them on the open connection
            // would leave its character set unchanged.
            target.db.close();
            target.db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            ASSERT_TRUE(target.db.open());
        }
        Side source = makeSource(dir.path());
        Project project;
        const QString name = uniqueTable(QStringLiteral("vendas"));
        TableDropper dropper{target.db, {name}};

        SqlTableRequest request = requestFor(project, source, target);
        // The first flag asks for registration and mapping in the project. With false the table is
        // created and nothing more, as the entry sem_etl in the next test shows.
        request.entries.append({name,
                                QStringLiteral("SELECT id AS \"Código\", nome AS \"Descrição\", "
                                               "preco AS \"Preço Unitário\" FROM produtos "
                                               "WHERE ativo = 1"),
                                true, true});
        QStringList lines;
        const SqlTableResult result =
            TSqlTableJob(request, [&](const QString &line) { lines.append(line); }).run();
        const QString log = lines.join(u'\n');
        // The expected name comes from the job's own naming rule for this engine and these
        // settings, so the comparisons below hold even where it differs from the name asked for.
        const QString registered =
            TSqlTableJob::targetName(target.engine, name, request.settings.names);
        // Everything after this reads the created table, so a failure ends the test here and the
        // dropper cleans up.
        ASSERT_EQ(result.created, QStringList{registered}) << log.toStdString();
        EXPECT_EQ(result.registered, QStringList{registered});
        EXPECT_EQ(result.mapped, QStringList{registered}) << log.toStdString();

        // The columns keep the result's names and the decimal's precision.
        const TFieldInfos fields = [&] {
            // The query lives only inside the lambda, so its cursor is gone before the run writes
            // to the table and before it is dropped. ASSERT_TRUE cannot be used here, since it
            // returns without a value.
            QSqlQuery q(target.db);
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM ") + name));
            return describeQueryFields(target.db, q);
        }();
        ASSERT_EQ(fields.size(), 3);
        EXPECT_EQ(fields[0].name, QStringLiteral("Código"));
        EXPECT_EQ(fields[1].name, QStringLiteral("Descrição"));
        EXPECT_EQ(fields[2].name, QStringLiteral("Preço Unitário"));
        // For a decimal, size holds the digits after the point: 4, from the source's
        // NUMERIC(15,4). SQLite is left out of this check.
        if (engine != TargetEngine::SQLite)
            EXPECT_EQ(fields[2].size, 4);

        // The project row: order 999, not verified, execution mode 1, the SELECT as source.
        const QStringList rows = queryRowTexts(
            project.repo,
            QStringLiteral("SELECT ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_TABELA_DESTINO, "
                           "ZARN_CONVERSAO_ORDEM, ZARN_CONVERSAO_VERIFICADO, ZARN_CONVERSAO_TP_EXEC, "
                           "ZARN_CONVERSAO_TABELA_ORIGEM FROM ZARN_CONVERSAO_TABELAS WHERE "
                           "ZARN_CONVERSAO_ID = %1")
                .arg(project.id));
        ASSERT_EQ(rows.size(), 1);
        // Row texts join the columns with a bar: index 0 is the id, 1 to 4 are the values compared
        // next and 5 is the SELECT. This works only while the SELECT itself holds no bar, so a ||
        // in it would cut the last value short.
        const QStringList row = rows.first().split(u'|');
        EXPECT_EQ(row.mid(1, 4), (QStringList{registered, QStringLiteral("999"),
                                              QStringLiteral("N"), QStringLiteral("1")}));
        EXPECT_EQ(row.value(5), request.entries.first().sql);
        const int tableId = row.first().toInt();
        // Each pair is target field, then source field. The source side is the alias in the
        // result, Descrição, and not the column nome behind it, because the run reads the SELECT's
        // result.
        EXPECT_EQ(queryRowTexts(project.repo,
                                QStringLiteral("SELECT ZARN_CONVERSAO_CAMPO_DESTINO, "
                                               "ZARN_CONVERSAO_CAMPO_ORIGEM FROM "
                                               "ZARN_CONVERSAO_CAMPOS WHERE "
                                               "ZARN_CONVERSAO_TABELAS_ID = %1 ORDER BY "
                                               "ZARN_CONVERSAO_CAMPO_DEST_POSI")
                                    .arg(tableId)),
                  (QStringList{QStringLiteral("Código|Código"),
                               QStringLiteral("Descrição|Descrição"),
                               QStringLiteral("Preço Unitário|Preço Unitário")}));

        // The table is chosen by its registered name together with the id read from the project
        // row above.
        RunConversion(project.params(source, target, {Project::line(registered, tableId)}));
        // The price is compared as text, so that no conversion to a floating number hides a lost
        // digit. SQLite's printf turns NULL into 0.0000, so the CASE keeps row 3 a NULL.
        const QString decimal = engine == TargetEngine::PostgreSQL
                                    ? QStringLiteral("CAST(\"Preço Unitário\" AS TEXT)")
                                : engine == TargetEngine::Firebird
                                    ? QStringLiteral("CAST(\"Preço Unitário\" AS VARCHAR(30))")
                                    : QStringLiteral("CASE WHEN \"Preço Unitário\" IS NULL THEN NULL ELSE printf('%.4f', \"Preço Unitário\") END");
        EXPECT_EQ(queryRowTexts(target.db, QStringLiteral("SELECT \"Código\", \"Descrição\", %1 "
                                                          "FROM %2 ORDER BY 1")
                                               .arg(decimal, name)),
                  (QStringList{QStringLiteral("1|Pão de Queijo|1234.5678"),
                               QStringLiteral("2|D'Ávila \"x\"|-0.0001"),
                               QStringLiteral("3|Sem preço|<null>")}))
            << project.observer.text().toStdString();
        // Dropped here because the connection is removed two lines below. The destructor then
        // finds an empty list.
        dropper.drop();
        removeConnection(source.db);
        removeConnection(target.db);
    }
}

// A failing table is its own: the tables before and after it are created, registered and
// mapped, and the log names each outcome.
TEST(SqlTableRun, AFailureLeavesTheOtherTablesToBeCreated)
{
    TempDir dir;
    bool available = false;
    Side target = makeTargetSide(TargetEngine::SQLite, dir.path(), available);
    Side source = makeSource(dir.path());
    Project project;
    // The second table already exists and is not in the target list: it is not dropped, and
    // its create fails.
    run(target.db, {QStringLiteral("CREATE TABLE segunda (x INTEGER)")});
    SqlTableRequest request = requestFor(project, source, target);
    const QString select = QStringLiteral("SELECT id, nome FROM produtos");
    // One entry for each outcome: primeira succeeds, vazia holds only blanks and counts as having
    // no statement, sem_etl is created without being registered, segunda fails, and terceira shows
    // that the job goes on after the failure.
    request.entries = {{QStringLiteral("primeira"), select, true, true},
                       {QStringLiteral("vazia"), QStringLiteral("  "), true, true},
                       {QStringLiteral("sem_etl"), select, false, true},
                       {QStringLiteral("segunda"), select, true, true},
                       {QStringLiteral("terceira"), select, true, true}};
    QStringList lines;
    const SqlTableResult result =
        TSqlTableJob(request, [&](const QString &line) { lines.append(line); }).run();
    const QString log = lines.join(u'\n');
    EXPECT_EQ(result.created, (QStringList{QStringLiteral("primeira"), QStringLiteral("sem_etl"),
                                           QStringLiteral("terceira")}))
        << log.toStdString();
    // sem_etl is missing from both lists although it was created, since its flag turns
    // registration off.
    EXPECT_EQ(result.registered, (QStringList{QStringLiteral("primeira"), QStringLiteral("terceira")}));
    EXPECT_EQ(result.mapped, (QStringList{QStringLiteral("primeira"), QStringLiteral("terceira")}));
    EXPECT_EQ(result.failed, QStringList{QStringLiteral("segunda")});
    // A blank statement is reported as skipped and not as failed, so the two lists stay apart.
    EXPECT_EQ(result.skipped, QStringList{QStringLiteral("vazia")});
    EXPECT_TRUE(lines.contains(
        QStringLiteral("Instrução SQL Null. Não será possivel criar a tabela [vazia]")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Tabelas criadas: primeira, sem_etl, terceira")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Tabelas relacionadas ao projeto: primeira, terceira")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Tabelas não criadas: segunda")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Tabelas sem instrução SQL: vazia")));

    // The LEFT JOIN would show a registered table without fields as a count of 0 instead of hiding
    // it. The 2 stands for id and nome.
    EXPECT_EQ(queryRowTexts(project.repo,
                            QStringLiteral("SELECT T.ZARN_CONVERSAO_TABELA_DESTINO, COUNT(C.ZARN_CONVERSAO_CAMPOS_ID) "
                                           "FROM ZARN_CONVERSAO_TABELAS T LEFT JOIN ZARN_CONVERSAO_CAMPOS C "
                                           "ON C.ZARN_CONVERSAO_TABELAS_ID = T.ZARN_CONVERSAO_TABELAS_ID "
                                           "WHERE T.ZARN_CONVERSAO_ID = %1 GROUP BY 1")
                                .arg(project.id)),
              (QStringList{QStringLiteral("primeira|2"), QStringLiteral("terceira|2")}));
    // segunda is listed because the table made beforehand is still there, and vazia is absent
    // because nothing was created for it.
    EXPECT_EQ(queryRowTexts(target.db, QStringLiteral("SELECT name FROM sqlite_master WHERE "
                                                      "type = 'table' ORDER BY name")),
              (QStringList{QStringLiteral("primeira"), QStringLiteral("segunda"),
                           QStringLiteral("sem_etl"), QStringLiteral("terceira")}));
    removeConnection(source.db);
    removeConnection(target.db);
}
