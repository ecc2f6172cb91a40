// The thread manager over a conversion run: a suspended run waits at a record with its
// batch landed (no transaction left open on the target), continues where it stood, and a
// stop ends it with its committed rows intact.
#include "../../engine/tests/runfixture.h"

#include "datamodule/dmtolvaren.h"
#include "frmgerenciadorthreads.h"
#include "run/executarscript.h"
#include "settings/settingsfile.h"
#include "toolkit/datagrid.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Runs a real conversion between PostgreSQL tables and commands it from the thread manager while
// locks keep it at known points. SetUp builds two source tables, two empty targets and the project
// lines that pair them; hold() and release() steer the run through a lock on a source table. The
// test polls with waitUntil() until the server reports the run as blocked, gives a command, then
// compares the manager's status with the rows visible on the target. TearDown must free the locks
// before it waits for the thread.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    // qWait keeps the event loop turning, so windows and queued signals go on working between
    // polls.
    while (!done() && clock.elapsed() < timeoutMs)
        QTest::qWait(10);
    // Asks once more after the timeout, so a condition met during the last wait still counts.
    return done();
}

class ThreadManagerRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pg = postgresServer();
        // Without a server the members stay empty; the test then ends at its requirement check,
        // and TearDown has to cope with null pointers.
        if (!pg)
            return;
        // Created before the manager, which lists what the data module holds, and destroyed after
        // it.
        dm = std::make_unique<TDMTolvaren>(
            TDMTolvaren::Options{SettingsFile(dir.filePath(QStringLiteral("Tolvaren.cfg"))), {}});
        source = {QStringLiteral("PostgreSQL"), QStringLiteral("12"), postgresDescription(*pg),
                  openPostgres(*pg)};
        target = {QStringLiteral("PostgreSQL"), QStringLiteral("12"), postgresDescription(*pg),
                  openPostgres(*pg)};
        for (QString *name : {&src1, &src2, &dst1, &dst2})
            *name = uniqueTable(QStringLiteral("tm"));
        // The tables have no key, so a record copied twice would show up as an extra row instead
        // of an error.
        run(source.db, {QStringLiteral("CREATE TABLE %1 (id int)").arg(src1),
                        QStringLiteral("INSERT INTO %1 SELECT generate_series(1, 500)").arg(src1),
                        QStringLiteral("CREATE TABLE %1 (id int)").arg(src2),
                        QStringLiteral("INSERT INTO %1 SELECT generate_series(1, 200)").arg(src2),
                        QStringLiteral("CREATE TABLE %1 (id int)").arg(dst1),
                        QStringLiteral("CREATE TABLE %1 (id int)").arg(dst2)});
        lines << Project::line(dst1, project.addTable(dst1, src1, 1, source, target))
              << Project::line(dst2, project.addTable(dst2, src2, 1, source, target));
        manager = std::make_unique<TfrmGerenciadorThreads>();
        manager->show();
    }
    void TearDown() override
    {
        // Locks go first: a run still blocked on a held table would never end, and the wait below
        // would hang.
        for (QSqlDatabase &holder : holders) {
            holder.commit();
            removeConnection(holder);
        }
        if (thread) {
            thread->control().requestStop();
            thread->wait();
        }
        manager.reset();
        // Dropping needs exclusive access, so it comes after the holders are closed and the thread
        // has ended.
        if (pg)
            run(source.db, {QStringLiteral("DROP TABLE IF EXISTS %1, %2, %3, %4")
                                .arg(src1, src2, dst1, dst2)});
        removeConnection(source.db);
        removeConnection(target.db);
        dm.reset();
    }

    // Locks the table from a connection of its own, in a transaction left open. ACCESS EXCLUSIVE
    // conflicts even with a plain SELECT, so the run blocks when it reads the table. The
    // connection is kept in the map because the lock lives as long as its transaction.
    void hold(const QString &table)
    {
        QSqlDatabase holder = openPostgres(*pg);
        holder.transaction();
        QSqlQuery lock(holder);
        EXPECT_TRUE(lock.exec(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table)));
        holders.insert(table, holder);
    }
    void release(const QString &table)
    {
        // Taken out of the map, so TearDown does not close it a second time.
        QSqlDatabase holder = holders.take(table);
        holder.commit();
        removeConnection(holder);
    }
    bool runWaitsOn(const QString &table)
    {
        // The table name replaces %1 inside '%%1%', which leaves a percent sign on both sides for
        // LIKE. This query contains the name too, but it is not waiting on a lock, so it does not
        // count itself.
        return queryRowTexts(
                   source.db,
                   QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = "
                                  "'Lock' AND query LIKE '%%1%'")
                       .arg(table))
                   .value(0)
                   .toInt() > 0;
    }
    int rows(const QString &table)
    {
        // Reads through the test's own connection, which sees only what the run has committed.
        return queryValue(target.db, QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }
    QString status()
    {
        manager->refreshLists();
        // Reads the current row without choosing it; that is enough with one thread in the list.
        return manager->threads().FieldValue(QStringLiteral("STATUS")).toString();
    }

    TempDir dir;
    std::optional<ServerInfo> pg;
    std::unique_ptr<TDMTolvaren> dm;
    Project project;
    Side source;
    Side target;
    QString src1, src2, dst1, dst2;
    QStringList lines;
    QMap<QString, QSqlDatabase> holders;
    std::unique_ptr<TfrmGerenciadorThreads> manager;
    std::shared_ptr<TExecutarScript> thread;
};

TEST_F(ThreadManagerRunTest, ASuspendedRunHoldsNoOpenBatchAndAStopKeepsWhatWasCommitted)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    // Both sources are locked before the start, so the run cannot slip past either point.
    hold(src1);
    hold(src2);
    thread = std::make_shared<TExecutarScript>();
    thread->TipoExecucao = 1;
    thread->TpBaseOrg = source.engine;
    thread->DriverVersaoOrig = source.version;
    thread->TpBaseDest = target.engine;
    thread->DriverVersaoDest = target.version;
    thread->CustomConectOrg = source.description;
    thread->CustomConectDest = target.description;
    thread->CustomConectZarn = firebirdDescription(project.repoPath);
    thread->ConversaoId = project.id;
    thread->CommitarCadaRegt = 100000; // nothing is committed inside a table but by a pause
    thread->NumMaxErros = 100;
    thread->ListTabelasConverter = lines.join(QStringLiteral("\r\n"));
    // The run only borrows the observer, so the project must outlive the thread.
    thread->MemLogs = &project.observer;
    thread->start();
    ASSERT_TRUE(waitUntil([&] { return runWaitsOn(src1); }))
        << "the run never reached its first table";

    manager->refreshLists();
    ASSERT_EQ(manager->threads().RecordCount(), 1);
    manager->gridThread->setCurrentRow(0);
    EXPECT_EQ(manager->threads().FieldValue(QStringLiteral("CLASS_THREAD")).toString(),
              QStringLiteral("TExecutarScript"));
    EXPECT_EQ(status(), QStringLiteral("Running"));
    EXPECT_EQ(manager->threadTables().RecordCount(), 2) << "the run's tables show under it";

    // The status changes at once, although the thread is still blocked in the server and pauses
    // only after the release.
    manager->SuspenderThread1->trigger();
    EXPECT_EQ(status(), QStringLiteral("Suspended"));
    EXPECT_FALSE(manager->threads().IsNull(QStringLiteral("DATEFINTHREAD")));
    release(src1);
    // It pauses at its first record, with that record's batch committed.
    ASSERT_TRUE(waitUntil([&] { return rows(dst1) > 0; })) << "the paused run left its batch open";
    const int landed = rows(dst1);
    // Fewer than 500 rows shows that it paused inside the table and not after completing it.
    EXPECT_LT(landed, 500);
    {
        // No transaction of the run holds the target table while it waits.
        QSqlDatabase probe = openPostgres(*pg);
        // An INSERT holds ROW EXCLUSIVE on its table until its transaction ends, which conflicts
        // with the EXCLUSIVE lock tried here. NOWAIT turns such a conflict into an immediate error
        // instead of a hang.
        probe.transaction();
        QSqlQuery lock(probe);
        EXPECT_TRUE(lock.exec(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE NOWAIT").arg(dst1)))
            << lock.lastError().text().toStdString();
        // Gives the lock back, otherwise the continued run could not insert into dst1.
        probe.rollback();
        removeConnection(probe);
    }
    QTest::qWait(200);
    EXPECT_EQ(rows(dst1), landed) << "a suspended run writes nothing";
    manager->cxBtnFinalizar->click();
    EXPECT_EQ(status(), QStringLiteral("Suspended"))
        << "a suspended run is continued before it is stopped";

    manager->ContinuarThread1->trigger();
    EXPECT_EQ(status(), QStringLiteral("Running"));
    EXPECT_TRUE(manager->threads().IsNull(QStringLiteral("DATEFINTHREAD")));
    // Reaching src2 means the first table is complete. Exactly 500 rows then rule out both skipped
    // and repeated records.
    ASSERT_TRUE(waitUntil([&] { return runWaitsOn(src2); }));
    EXPECT_EQ(rows(dst1), 500) << "it went on where it stood";

    manager->cxBtnFinalizar->click();
    // The list's status column holds 20 characters.
    EXPECT_EQ(status(), QStringLiteral("Aguarde Finalizando."));
    // The pending read can now return, and the run gets to notice the stop.
    release(src2);
    ASSERT_TRUE(waitUntil([&] { return thread->isFinished(); }));
    EXPECT_EQ(status(), QStringLiteral("Terminated"));
    EXPECT_EQ(rows(dst1), 500) << "the committed rows stay";
    EXPECT_EQ(rows(dst2), 0) << "the open batch of the stopped table is rolled back";
    TMemTable &tables = manager->threadTables();
    ASSERT_EQ(tables.RecordCount(), 2);
    // The table that was copied completely ends as Terminated too, like the one that was cut
    // short.
    for (tables.First(); !tables.Eof(); tables.Next())
        EXPECT_EQ(tables.FieldValue(QStringLiteral("STATUS")).toString(),
                  QStringLiteral("Terminated"));
}

} // namespace
