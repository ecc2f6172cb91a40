// Columns whose letter case the engine would fold away: created in quotes on the target (as
// programs that map objects make them) or read from a source that has them, every row of a
// run reaches its own column; tables this program creates itself keep working.
#include "runfixture.h"

#include "bulk/runbulkinsert.h"
#include "ddl/createtable.h"

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

Side postgresSide(const ServerInfo &server)
{
    return {QStringLiteral("PostgreSQL"), QStringLiteral("12"), postgresDescription(server),
            openPostgres(server)};
}

Side sqliteSide(const QString &path)
{
    return {QStringLiteral("SQLite"), QString(), sqliteDescription(path), openSqlite(path)};
}

// Two source rows; the target already holds id 2, which mode 3 updates.
void fillSource(QSqlDatabase db, const QString &table, const QString &cityColumn,
                const QString &stampColumn)
{
    run(db, {QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL PRIMARY KEY, %2 VARCHAR(30), "
                            "%3 TIMESTAMP)")
                 .arg(table, cityColumn, stampColumn)});
    insertRows(db, QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(table),
               {{1, QStringLiteral("Curitiba"), QStringLiteral("2024-01-02 03:04:05")},
                {2, QStringLiteral("São Paulo"), QStringLiteral("2024-06-07 08:09:10")}});
}

// A PostgreSQL source table whose columns were created as "Cidade" and "createdAt".
QString mixedCaseSource(QSqlDatabase db, const QString &stem)
{
    const QString table = uniqueTable(stem);
    fillSource(db, table, QStringLiteral("\"Cidade\""), QStringLiteral("\"createdAt\""));
    return table;
}

const QStringList expectedRows{QStringLiteral("1|Curitiba|2024-01-02 03:04:05"),
                               QStringLiteral("2|São Paulo|2024-06-07 08:09:10")};

// Runs one table in a mode and gives the target's rows as "id|city|stamp".
QStringList runTable(Side &source, Side &target, const QString &table, const QString &sourceText,
                     int mode, const QString &select,
                     const std::function<void(Project &, int)> &adjust = {})
{
    Project project;
    const int tableId = project.addTable(table, sourceText, mode, source, target);
    if (adjust)
        adjust(project, tableId);
    RunConversion(project.params(source, target, {Project::line(table, tableId)}));
    const QStringList rows = queryRowTexts(target.db, select);
    EXPECT_EQ(tableLogTotals(project.repo, tableId), QStringList{QStringLiteral("2|2|0")})
        << project.observer.text().toStdString();
    return rows;
}

} // namespace

// A PostgreSQL target whose columns were created as "Cidade" and "createdAt": the copy, the
// insert-or-update and the staged upsert all write those names, not cidade and createdat.
TEST(RunColumnCase, PostgresTargetColumnsCreatedInQuotes)
{
    const auto server = postgresServer();
    TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
    TempDir dir;
    Side source = sqliteSide(dir.filePath(QStringLiteral("source.db")));
    Side target = postgresSide(*server);
    fillSource(source.db, QStringLiteral("cidades"), QStringLiteral("Cidade"),
               QStringLiteral("createdAt"));
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const QString table = uniqueTable(QStringLiteral("cidades"));
        run(target.db, {QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL PRIMARY KEY, "
                                       "\"Cidade\" VARCHAR(30), \"createdAt\" TIMESTAMP)")
                            .arg(table),
                        QStringLiteral("INSERT INTO %1 VALUES (2, 'antiga', NULL)").arg(table)});
        if (mode == 2)
            run(target.db, {QStringLiteral("DELETE FROM %1").arg(table)});
        const QString select =
            QStringLiteral("SELECT id, \"Cidade\", \"createdAt\"::text FROM %1 ORDER BY id")
                .arg(table);
        EXPECT_EQ(runTable(source, target, table, QStringLiteral("cidades"), mode, select),
                  expectedRows);
        run(target.db, {QStringLiteral("DROP TABLE %1").arg(table)});
    }
    removeConnection(target.db);
}

// A PostgreSQL source with quoted mixed-case columns read into an embedded Firebird table
// whose column was created in quotes in lower case, in modes 1 and 3.
TEST(RunColumnCase, PostgresSourceIntoFirebirdLowerCaseColumn)
{
    const auto server = postgresServer();
    TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
    TempDir dir;
    Side source = postgresSide(*server);
    bool available = false;
    Side target = makeTargetSide(TargetEngine::Firebird, dir.path(), available);
    const QString sourceTable = mixedCaseSource(source.db, QStringLiteral("origem_cidades"));
    run(target.db, {QStringLiteral("CREATE TABLE CIDADES (ID INTEGER NOT NULL PRIMARY KEY, "
                                   "\"cidade\" VARCHAR(30), \"createdAt\" TIMESTAMP)")});
    for (int mode : {1, 3}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        run(target.db, {QStringLiteral("DELETE FROM CIDADES"),
                        QStringLiteral("INSERT INTO CIDADES VALUES (2, 'antiga', NULL)")});
        const QString select = QStringLiteral("SELECT ID, \"cidade\", "
                                              "SUBSTRING(CAST(\"createdAt\" AS VARCHAR(30)) "
                                              "FROM 1 FOR 19) FROM CIDADES ORDER BY ID");
        EXPECT_EQ(runTable(source, target, QStringLiteral("CIDADES"), sourceTable, mode, select),
                  expectedRows);
    }
    run(source.db, {QStringLiteral("DROP TABLE %1").arg(sourceTable)});
    removeConnection(target.db);
    removeConnection(source.db);
}

// Tables this program creates from a source with mixed-case names get the names folded by
// the engine; they keep running, also when the field map spells the fields as the source
// does (a map carried over from another project).
TEST(RunColumnCase, TablesCreatedFromMixedCaseSourceNames)
{
    const auto server = postgresServer();
    TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
    TempDir dir;
    Side source = postgresSide(*server);
    const QString sourceTable = mixedCaseSource(source.db, QStringLiteral("origem_ddl"));
    const auto spellAsSource = [](Project &project, int tableId) {
        for (const QString &name : {QStringLiteral("Cidade"), QStringLiteral("createdAt")})
            project.setField(tableId, name, QStringLiteral("ZARN_CONVERSAO_CAMPO_DESTINO"), name);
    };
    for (TargetEngine engine : {TargetEngine::PostgreSQL, TargetEngine::Firebird}) {
        for (bool sourceSpelling : {false, true}) {
            for (int mode : {1, 3}) {
                SCOPED_TRACE(std::string(targetName(engine)) + " mode " + std::to_string(mode) +
                             (sourceSpelling ? ", source spelling" : ", catalogue spelling"));
                bool available = false;
                TempDir folder;
                Side target = makeTargetSide(engine, folder.path(), available);
                const QString table = engine == TargetEngine::Firebird
                                          ? QStringLiteral("CRIADA")
                                          : uniqueTable(QStringLiteral("criada"));
                CreateTableRequest request;
                request.sourceEngine = source.engine;
                request.sourceVersion = source.version;
                request.targetEngine = target.engine;
                request.targetTable = table;
                request.sourceText = sourceTable;
                const CreateTableResult created =
                    BuildCreateTableScript(request, source.db, nullptr, CreateTableSettings());
                ASSERT_TRUE(created.ok()) << created.error.toStdString();
                run(target.db, {created.script,
                                QStringLiteral("ALTER TABLE %1 ADD PRIMARY KEY (id)").arg(table),
                                QStringLiteral("INSERT INTO %1 (id) VALUES (2)").arg(table)});
                const QString select =
                    QStringLiteral("SELECT id, cidade, SUBSTRING(CAST(createdat AS VARCHAR(30)) "
                                   "FROM 1 FOR 19) FROM %1 ORDER BY id")
                        .arg(table);
                EXPECT_EQ(runTable(source, target, table, sourceTable, mode, select,
                                   sourceSpelling ? spellAsSource
                                                  : std::function<void(Project &, int)>()),
                          expectedRows)
                    << created.script.toStdString();
                if (engine == TargetEngine::PostgreSQL)
                    run(target.db, {QStringLiteral("DROP TABLE %1").arg(table)});
                removeConnection(target.db);
            }
        }
    }
    run(source.db, {QStringLiteral("DROP TABLE %1").arg(sourceTable)});
    removeConnection(source.db);
}
