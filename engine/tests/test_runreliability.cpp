// The target server dies in the middle of a table: the run ends with the failure logged,
// the target keeps exactly the batches committed before, the repository says so, and a new
// run in mode 1 leaves exactly the source rows.
#include "privateservers.h"
#include "runfixture.h"

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Kills the target when the run reports a given commit.
class KillAtCommit : public TRecordingRunObserver
{
public:
    KillAtCommit(std::function<void()> kill, int commit) : m_kill(std::move(kill)), m_commit(commit)
    {
    }
    // The base class records first, so the text of the fatal commit is still there for the checks.
    // Reports with an empty text are passed on but not counted, because the && stops before m_seen
    // is raised. The equality holds for one report only, so later ones do not kill again.
    void gaugeProgress(qint64 progress, const QString &text) override
    {
        TRecordingRunObserver::gaugeProgress(progress, text);
        if (!text.isEmpty() && ++m_seen == m_commit)
            m_kill();
    }

private:
    // The callable refers to the caller's server, which has to outlive this observer.
    std::function<void()> m_kill;
    int m_commit;
    int m_seen = 0;
};

// 20000 rows in steps of 1000 make 20 batches, so a kill at the fifth leaves 15 that cannot land.
const int SourceRows = 20000;
const int CommitEvery = 1000;

// The ids run from 1 to SourceRows without a gap. The checks after each run depend on that: count,
// highest id and sum are enough to show a lost or doubled row.
void createSource(QSqlDatabase db)
{
    run(db, {QStringLiteral("CREATE TABLE fonte (id INTEGER PRIMARY KEY, texto TEXT)")});
    QList<QVariantList> rows;
    for (int i = 1; i <= SourceRows; ++i)
        rows.append({i, QStringLiteral("linha %1").arg(i)});
    insertRows(db, QStringLiteral("INSERT INTO fonte VALUES (?, ?)"), rows);
}

// Server has to offer info, error, start() and kill(), and must already be running, because
// describe and open read its info at once. The flow is a run that loses its target, a look at the
// repository while the server is down, a restart, and a second run over the same table.
template <typename Server>
void killInTheMiddle(Server &server, const QString &engine, const QString &version,
                     const std::function<ConnectionDescription(const ServerInfo &)> &describe,
                     const std::function<QSqlDatabase(const ServerInfo &)> &open)
{
    TempDir dir;
    Project project;
    const QString s = dir.filePath(QStringLiteral("source.db"));
    Side source{QStringLiteral("SQLite"), QString(), sqliteDescription(s), openSqlite(s)};
    createSource(source.db);

    Side target{engine, version, describe(server.info), open(server.info)};
    ASSERT_TRUE(target.db.isOpen()) << target.db.lastError().text().toStdString();
    run(target.db, {QStringLiteral("CREATE TABLE destino (id INTEGER PRIMARY KEY, texto "
                                   "VARCHAR(40))")});
    // ORDER BY id makes the committed batches a prefix of the source. Without it, the highest id
    // after the kill would say nothing about which rows arrived.
    const int tableId =
        project.addTable(QStringLiteral("destino"),
                         QStringLiteral("SELECT * FROM fonte ORDER BY id"), 1, source, target);
    // The test's own session is closed before the kill. It is opened again only after the restart.
    removeConnection(target.db);

    KillAtCommit observer([&] { server.kill(); }, 5);
    TRunConversionParams p =
        project.params(source, target, {Project::line(QStringLiteral("destino"), tableId)});
    p.CommitarCadaRegt = CommitEvery;
    p.ProgressBar = true;
    p.observer = &observer;
    // The limit lies far above the 20000 source rows, so the run cannot end for having too many
    // errors and the loss of the server is what gets tested.
    p.NumMaxErros = 1000000;
    RunConversion(p);

    const QString text = observer.text();
    EXPECT_TRUE(
        text.contains(QStringLiteral("Ocorreu o seguinte erro ao ler dados tabela (destino)")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TÉRMINO PROCESSO DATA/HORA(")));
    const QStringList log =
        queryRowTexts(project.repo, QStringLiteral("SELECT ZARN_LOG_TOT_REG_CONV, "
                                               "ZARN_LOG_TOT_REG_ERRO FROM ZARN_LOG"));
    ASSERT_EQ(log.size(), 1);
    // The first field holds the converted rows, 5 * 1000 = 5000: the batch whose report triggered
    // the kill was already committed and counts.
    EXPECT_EQ(log.first().section(u'|', 0, 0), QString::number(5 * CommitEvery));
    // How many rows are counted as errors is left open; some must be.
    EXPECT_GT(log.first().section(u'|', 1, 1).toInt(), 0);
    EXPECT_EQ(queryRowTexts(project.repo, QStringLiteral("SELECT ZARN_LOG_REC_ERRO FROM ZARN_LOG_REC")),
              QStringList{QStringLiteral("S")});

    // Back up: exactly the committed batches are there.
    ASSERT_TRUE(server.start()) << server.error.toStdString();
    // The info is read again after the restart, not kept from before.
    target.db = open(server.info);
    // Both places take 5000. The ids are unique and start at 1, so a count equal to the highest id
    // proves that rows 1 to 5000 are there and no others.
    EXPECT_EQ(queryRowTexts(target.db, QStringLiteral("SELECT COUNT(*), MAX(id) FROM destino")),
              QStringList{QStringLiteral("%1|%1").arg(5 * CommitEvery)});

    // A new run in mode 1 leaves exactly the source rows: none lost, none doubled.
    TRunConversionParams again =
        project.params(source, target, {Project::line(QStringLiteral("destino"), tableId)});
    // These parameters keep the project's own observer, so the second run does not kill the server
    // again.
    again.CommitarCadaRegt = CommitEvery;
    RunConversion(again);
    // Count and distinct count are both 20000 and the sum is 20000 * 20001 / 2 = 200010000. The
    // product is taken in 64 bits because it would overflow an int once SourceRows passed 46340.
    EXPECT_EQ(queryRowTexts(target.db, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT id), "
                                                  "SUM(id) FROM destino")),
              QStringList{QStringLiteral("%1|%1|%2")
                              .arg(SourceRows)
                              .arg(qint64(SourceRows) * (SourceRows + 1) / 2)})
        << project.observer.text().toStdString();
    removeConnection(target.db);
}

} // namespace

TEST(RunReliability, PostgresStoppedImmediatelyInTheMiddleOfATable)
{
    TOLVAREN_REQUIRE_SERVER(postgresServer(), "PostgreSQL");
    // The server that gets killed is this private one. The one from postgresServer() is only asked
    // for by the check above.
    PrivatePostgres server;
    ASSERT_TRUE(server.start()) << server.error.toStdString();
    killInTheMiddle(server, QStringLiteral("PostgreSQL"), QStringLiteral("12"), postgresDescription,
                    openPostgres);
}

TEST(RunReliability, MariaDbKilledInTheMiddleOfATable)
{
    TOLVAREN_REQUIRE_SERVER(mariadbServer(), "MariaDB");
    PrivateMariaDb server;
    ASSERT_TRUE(server.start()) << server.error.toStdString();
    // MariaDB is driven under the engine name MySQL, with version 8.
    killInTheMiddle(server, QStringLiteral("MySQL"), QStringLiteral("8"), mariadbDescription,
                    openMariaDb);
}

// The connection dies inside a commit: whether that batch landed is unknown to the run, so it
// says so instead of counting the batch as failed rows, and a new run in mode 1 is exact.
TEST(RunReliability, ACommitWithoutAnswerIsReportedAsUnknown)
{
    const auto server = postgresServer();
    TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
    TempDir dir;
    Project project;
    const QString s = dir.filePath(QStringLiteral("source.db"));
    Side source{QStringLiteral("SQLite"), QString(), sqliteDescription(s), openSqlite(s)};
    run(source.db, {QStringLiteral("CREATE TABLE fonte (id INTEGER PRIMARY KEY, texto TEXT)")});
    QList<QVariantList> rows;
    for (int i = 1; i <= 5000; ++i)
        rows.append({i, QStringLiteral("linha %1").arg(i)});
    insertRows(source.db, QStringLiteral("INSERT INTO fonte VALUES (?, ?)"), rows);

    Side target{QStringLiteral("PostgreSQL"), QStringLiteral("12"), postgresDescription(*server),
                openPostgres(*server)};
    const QString table = uniqueTable(QStringLiteral("duvida"));
    // The trigger function is named after the unique table. Its trigger is deferred, so the insert
    // of id 2500 succeeds and the function runs only at COMMIT, where it ends its own session. The
    // client has then sent the commit and gets no answer.
    const QString function = table + QStringLiteral("_f");
    // Runs on every way out, a failed ASSERT included. The table goes first and takes its trigger
    // with it, since PostgreSQL refuses to drop a function that a trigger still uses. The
    // connection is removed last because both drops need it.
    const auto drop = qScopeGuard([&] {
        QSqlQuery(target.db).exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
        QSqlQuery(target.db).exec(QStringLiteral("DROP FUNCTION IF EXISTS %1()").arg(function));
        removeConnection(target.db);
    });
    // The server's connection ends while the third batch commits (a deferred trigger).
    run(target.db,
        {QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, texto VARCHAR(40))").arg(table),
         QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN IF NEW.id = 2500 THEN "
                        "PERFORM pg_terminate_backend(pg_backend_pid()); END IF; RETURN NEW; END "
                        "$$ LANGUAGE plpgsql")
             .arg(function),
         QStringLiteral("CREATE CONSTRAINT TRIGGER %1_t AFTER INSERT ON %1 DEFERRABLE INITIALLY "
                        "DEFERRED FOR EACH ROW EXECUTE FUNCTION %2()")
             .arg(table, function)});
    const int tableId = project.addTable(table, QStringLiteral("SELECT * FROM fonte ORDER BY id"),
                                         1, source, target);
    TRunConversionParams p = project.params(source, target, {Project::line(table, tableId)});
    // As above, the error limit is out of reach of the 5000 rows.
    p.NumMaxErros = 1000000;
    RunConversion(p);
    const QString text = project.observer.text();
    EXPECT_TRUE(text.contains(QStringLiteral("confirmação sem resposta do servidor: verifique a "
                                             "tabela")))
        << text.toStdString();
    const QStringList log = tableLogTotals(project.repo, tableId);
    ASSERT_EQ(log.size(), 1);
    // Two batches of 1000 were confirmed. The third, with ids 2001 to 3000, is not counted as
    // converted.
    EXPECT_EQ(log.first().section(u'|', 1, 1), QStringLiteral("2000"));
    // Fewer than 1000 errors means that no whole batch was booked as failed.
    EXPECT_LT(log.first().section(u'|', 2, 2).toInt(), 1000) << log.first().toStdString();

    // With the trigger still in place, id 2500 would end the session of the next run too. This
    // connection is still usable because the function ended only the backend that was committing.
    run(target.db, {QStringLiteral("DROP TRIGGER %1_t ON %1").arg(table)});
    RunConversion(project.params(source, target, {Project::line(table, tableId)}));
    // The sum of 1 to 5000 is 5000 * 5001 / 2 = 12502500.
    EXPECT_EQ(queryRowTexts(target.db, QStringLiteral("SELECT COUNT(*), SUM(id) FROM %1").arg(table)),
              QStringList{QStringLiteral("5000|12502500")});
}
