// Projects stored in a repository, run end to end between real engines: what arrives in
// the target, the lines of the run and the log rows it leaves.
#include "runfixture.h"

#include "db/connectionfactory.h"

#include <QDate>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

Side sqliteSide(const QString &path)
{
    Side s{QStringLiteral("SQLite"), QString(), sqliteDescription(path), openSqlite(path)};
    return s;
}

Side postgresSide(const ServerInfo &server)
{
    return {QStringLiteral("PostgreSQL"), QStringLiteral("12"), postgresDescription(server),
            openPostgres(server)};
}

Side mariadbSide(const ServerInfo &server)
{
    return {QStringLiteral("MySQL"), QStringLiteral("8"), mariadbDescription(server),
            openMariaDb(server)};
}

// A source of people whose values are the awkward ones users bring.
void createPeople(QSqlDatabase db, const QString &table)
{
    run(db, {QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, nome VARCHAR(60), "
                            "valor TEXT, nascido DATE, criado TIMESTAMP, nota TEXT)")
                 .arg(table)});
    insertRows(db,
               QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?)").arg(table),
               {{1, QStringLiteral("Ana O'Brien"), QStringLiteral("12345678901234.123456"),
                 QDate(1890, 2, 28), QStringLiteral("2020-01-02 03:04:05"),
                 QStringLiteral("linha 1\nlinha 2 \\ fim")},
                {2, QStringLiteral("João Ação"), QStringLiteral("-0.000001"), QVariant(),
                 QVariant(), QVariant()},
                {3, QVariant(), QStringLiteral("0"), QDate(2000, 1, 1),
                 QStringLiteral("1899-12-30 00:00:00"), QStringLiteral("")}});
}

} // namespace

TEST(ConversionEngines, SqliteToPostgresInsertsExactValuesAndLogsTheRun)
{
    const auto server = postgresServer();
    TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
    TempDir dir;
    Project project;
    Side source = sqliteSide(dir.filePath(QStringLiteral("source.db")));
    Side target = postgresSide(*server);
    const QString table = uniqueTable(QStringLiteral("pessoas"));
    createPeople(source.db, QStringLiteral("pessoas"));
    run(target.db, {QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, nome VARCHAR(60), "
                                   "valor NUMERIC(20,6), nascido DATE, criado TIMESTAMP, "
                                   "nota TEXT)")
                        .arg(table)});
    // Rows that mode 1 must clear first.
    run(target.db, {QStringLiteral("INSERT INTO %1 (id, nome) VALUES (99, 'velho')").arg(table)});
    const int tableId =
        project.addTable(table, QStringLiteral("SELECT * FROM pessoas ORDER BY id"), 1, source,
                         target);

    RunConversion(project.params(source, target, {Project::line(table, tableId)}));

    EXPECT_EQ(queryRows(target.db, QStringLiteral("SELECT id, nome, valor::text, nascido, "
                                                  "criado, nota FROM %1 ORDER BY id")
                                       .arg(table)),
              (QStringList{QStringLiteral("1|Ana O'Brien|12345678901234.123456|1890-02-28|"
                                          "2020-01-02T03:04:05.000|linha 1\nlinha 2 \\ fim"),
                           QStringLiteral("2|João Ação|-0.000001|<null>|<null>|<null>"),
                           QStringLiteral("3|<null>|0.000000|2000-01-01|1899-12-30T00:00:00.000|")}))
        << project.observer.text().toStdString();
    const QString text = project.observer.text();
    EXPECT_TRUE(text.contains(QStringLiteral("Removendo Registros Tabela ") + table));
    EXPECT_TRUE(text.contains(QStringLiteral("Total de Script´s Geradas 3 Para Tabela ") + table));
    EXPECT_TRUE(text.contains(QStringLiteral("TÉRMINO CONVERSÃO/MIGRAÇÃO TABELA(") + table));

    EXPECT_EQ(queryRows(project.repo,
                        QStringLiteral("SELECT ZARN_LOG_TOT_REG_A_CONV, ZARN_LOG_TOT_REG_CONV, "
                                       "ZARN_LOG_TOT_REG_ERRO FROM ZARN_LOG WHERE "
                                       "ZARN_CONVERSAO_TABELAS_ID = %1")
                            .arg(tableId)),
              QStringList{QStringLiteral("3|3|0")});
    EXPECT_EQ(queryRows(project.repo, QStringLiteral("SELECT ZARN_LOG_REC_ERRO, "
                                                     "ZARN_AGENDAMENTO_ID FROM ZARN_LOG_REC"))
                  .value(0),
              QStringLiteral("N|<null>"));
    run(target.db, {QStringLiteral("DROP TABLE %1").arg(table)});
}
