/*
 * Tests the two in-memory lists that record each run's thread and the tables it works on. Each
 * test calls TThreadBookkeeping and then reads the rows back straight from the lists, so what is
 * checked is the stored state rather than return values alone. The early tests follow rows through
 * their statuses, the busy report, the display filters and the source of the time stamps. The last
 * two run operations on several threads at once and depend on reservations being exclusive and on
 * list edits holding operations back.
 */
#include "datamodule/dmtolvaren.h"
#include "datamodule/threadbookkeeping.h"
#include "memtable/memtable.h"
#include "testsupport/testsupport.h"

#include <QDateTime>
#include <atomic>
#include <chrono>
#include <future>
#include <random>
#include <thread>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Members are destroyed in reverse order, so book goes before the two tables it was built on. Keep
// the tables declared first.
struct Lists
{
    Lists()
    {
        createThreadListTables(threads, items);
        book = std::make_unique<TThreadBookkeeping>(threads, items);
    }
    TMemTable threads;
    TMemTable items;
    std::unique_ptr<TThreadBookkeeping> book;
    QSqlDatabase noServer; // the local clock stands in

    // Looks a row up by thread and table together, because several runs can list the same table.
    QVariant item(int thread, const QString &table, const QString &field)
    {
        return items.Lookup(QStringLiteral("THREAD;TABELA"), QVariantList{thread, table}, field);
    }
    // Reads by row position, not by thread id: a reused id can stand on two rows, as 7 does in the
    // first test.
    QVariant threadRow(int row, const QString &field)
    {
        return threads.valueAt(row, threads.FieldIndex(field));
    }
};

const QString R = QStringLiteral("Running");
const QString W = QStringLiteral("Waiting");
const QString T = QStringLiteral("Terminated");
const QString S = QStringLiteral("Suspended");

} // namespace

TEST(ThreadBookkeeping, ThreadRowsFollowTheirStatus)
{
    Lists l;
    // The first call for id 7 adds the row and trims the description, so "  Lote 1 " is stored as
    // "Lote 1".
    l.book->SetThreads(7, 70, QStringLiteral("  Lote 1 "), R, QStringLiteral("TExecutarScript"),
                       l.noServer, QStringLiteral("tpNormal"));
    ASSERT_EQ(l.threads.RecordCount(), 1);
    EXPECT_EQ(l.threadRow(0, QStringLiteral("DESCRICAO")).toString(), QStringLiteral("Lote 1"));
    EXPECT_TRUE(l.threadRow(0, QStringLiteral("DATEINITHREAD")).toDateTime().isValid());
    EXPECT_TRUE(l.threadRow(0, QStringLiteral("DATEFINTHREAD")).isNull());
    // Updates pass an empty description and a zero data value. They must not wipe what the first
    // call stored: "Lote 1" is still expected on row 0 at the end.
    l.book->SetThreads(7, 0, {}, S, {}, l.noServer, {});
    EXPECT_EQ(l.threadRow(0, QStringLiteral("STATUS")).toString(), S);
    // Suspending stamps an end time just as finishing does, and resuming has to clear it again.
    EXPECT_FALSE(l.threadRow(0, QStringLiteral("DATEFINTHREAD")).isNull());
    l.book->SetThreads(7, 0, {}, R, {}, l.noServer, {});
    EXPECT_TRUE(l.threadRow(0, QStringLiteral("DATEFINTHREAD")).isNull());
    EXPECT_TRUE(l.book->AnyThreadRunning());
    // The pending stop is cut to the column's 20 characters.
    l.book->SetThreads(7, 0, {}, QStringLiteral("Aguarde Finalizando..."), {}, l.noServer, {});
    // The text passed has 22 characters, so the last two dots are lost.
    EXPECT_EQ(l.threadRow(0, QStringLiteral("STATUS")).toString(),
              QStringLiteral("Aguarde Finalizando."));
    // Only the status has changed, but a thread that is asked to stop no longer counts as running.
    EXPECT_FALSE(l.book->AnyThreadRunning());
    l.book->SetThreads(7, 0, {}, T, {}, l.noServer, {});
    // A new thread with the id of a finished one gets its own row.
    l.book->SetThreads(7, 71, QStringLiteral("Lote 2"), R, QStringLiteral("TExecutarScript"),
                       l.noServer, QStringLiteral("tpIdle"));
    // Id 7 matches its old row only until that row is Terminated. The call after that adds row 1
    // with data 71 and leaves row 0 as it ended.
    ASSERT_EQ(l.threads.RecordCount(), 2);
    EXPECT_EQ(l.threadRow(0, QStringLiteral("STATUS")).toString(), T);
    EXPECT_EQ(l.threadRow(0, QStringLiteral("DESCRICAO")).toString(), QStringLiteral("Lote 1"));
    EXPECT_EQ(l.threadRow(1, QStringLiteral("THREAD_DATA")).toLongLong(), 71);
}

TEST(ThreadBookkeeping, TableRowsFollowTheRunAndItsEnd)
{
    Lists l;
    // The counter is both the order and part of the name: " T3 " is trimmed to T3 and gets ORDEM
    // 3.
    for (int i = 1; i <= 3; ++i)
        l.book->SetTabelasThreads(5, i, QStringLiteral(" T%1 ").arg(i), W, l.noServer, {}, -1);
    EXPECT_EQ(l.item(5, QStringLiteral("T1"), QStringLiteral("CHAVE")).toString(),
              QStringLiteral("T15"));
    EXPECT_EQ(l.item(5, QStringLiteral("T3"), QStringLiteral("ORDEM")).toInt(), 3);
    // With -1 as the last argument LOGINDEX follows the status: 1 once the table runs, 2 once it
    // has finished.
    l.book->SetTabelasThreads(5, 0, QStringLiteral("T1"), R, l.noServer, {}, -1);
    EXPECT_EQ(l.item(5, QStringLiteral("T1"), QStringLiteral("LOGINDEX")).toInt(), 1);
    EXPECT_FALSE(l.item(5, QStringLiteral("T1"), QStringLiteral("DATAHORAIN_TABELA")).isNull());
    l.book->SetTabelasThreads(5, 0, QStringLiteral("T1"), T, l.noServer, QStringLiteral("ok"), -1);
    EXPECT_EQ(l.item(5, QStringLiteral("T1"), QStringLiteral("LOGINDEX")).toInt(), 2);
    EXPECT_EQ(l.item(5, QStringLiteral("T1"), QStringLiteral("LOG")).toString(),
              QStringLiteral("ok"));
    // T2 is started but not finished, so the suspension below meets one finished, one started and
    // one waiting table.
    l.book->SetTabelasThreads(5, 0, QStringLiteral("T2"), R, l.noServer, {}, -1);

    // Suspend and resume: the started table runs again, the unstarted one waits again.
    l.book->SetFinTabelasThreads(5, S, l.noServer);
    EXPECT_EQ(l.item(5, QStringLiteral("T2"), QStringLiteral("STATUS")).toString(), S);
    EXPECT_EQ(l.item(5, QStringLiteral("T3"), QStringLiteral("STATUS")).toString(), S);
    // A finished table is left alone by the suspension.
    EXPECT_EQ(l.item(5, QStringLiteral("T1"), QStringLiteral("STATUS")).toString(), T);
    l.book->SetFinTabelasThreads(5, R, l.noServer);
    // The same call with Running gives two results, depending on whether the row had started
    // before it was suspended.
    EXPECT_EQ(l.item(5, QStringLiteral("T2"), QStringLiteral("STATUS")).toString(), R);
    EXPECT_EQ(l.item(5, QStringLiteral("T3"), QStringLiteral("STATUS")).toString(), W);

    l.book->SetFinTabelasThreads(5, T, l.noServer);
    // Ending the whole run tells the open tables apart: T3 never started and gets 3, while T2 was
    // cut off while running and shows 1, as T1 did during its run.
    EXPECT_EQ(l.item(5, QStringLiteral("T3"), QStringLiteral("LOGINDEX")).toInt(), 3);
    EXPECT_EQ(l.item(5, QStringLiteral("T2"), QStringLiteral("LOGINDEX")).toInt(), 1);
    EXPECT_FALSE(l.item(5, QStringLiteral("T3"), QStringLiteral("DATAHORAFIN_TABELA")).isNull());

    // All three rows are Terminated by now, so the clean-up empties the list, although no thread
    // row was ever added for run 5.
    l.book->LimparThreadsFinalizadas();
    EXPECT_EQ(l.items.RecordCount(), 0);
}

TEST(ThreadBookkeeping, BusyReportListsRunningAndWaitingRowsOnly)
{
    Lists l;
    // The ids and names are picked to collide when joined: ITEM with 1234 and ITEM1 with 234 both
    // give ITEM1234, yet one is running and the other finished. A match on the joined text would
    // mix them up.
    l.book->SetTabelasThreads(1234, 1, QStringLiteral("ITEM"), R, l.noServer, {}, -1);
    l.book->SetTabelasThreads(234, 1, QStringLiteral("ITEM1"), T, l.noServer, {}, -1);
    l.book->SetTabelasThreads(12, 1, QStringLiteral("PEDIDO"), T, l.noServer, {}, -1);
    l.book->SetTabelasThreads(13, 1, QStringLiteral("PEDIDO"), S, l.noServer, {}, -1);
    l.book->SetTabelasThreads(14, 1, QStringLiteral("PEDIDO"), W, l.noServer, {}, -1);
    l.book->SetTabelasThreads(312, 1, QStringLiteral("PEDIDO"), R, l.noServer, {}, -1);
    // Each entry is a table name with a number in parentheses, closed by a carriage return. The
    // entry without parentheses names no table and is skipped.
    const QString selection = QStringLiteral("PEDIDO(4)\rITEM1(9)\r sem parenteses \rITEM(3)\r");
    // Lines follow the order of the selection, so PEDIDO comes before ITEM. Threads 12 (finished)
    // and 13 (suspended) are left out, as is ITEM1, and no line break follows the last line.
    EXPECT_EQ(l.book->GetValidaCnvTabela(selection),
              QStringLiteral("Tabela: PEDIDO Thread: 14 Status: Waiting\r\n"
                             "Tabela: PEDIDO Thread: 312 Status: Running\r\n"
                             "Tabela: ITEM Thread: 1234 Status: Running"));
    // A run is never busy with its own rows.
    EXPECT_EQ(l.book->GetValidaCnvTabela(QStringLiteral("ITEM(3)"), 1234), QString());
    // Without parentheses nothing is selected, so the report is empty even though thread 1234 is
    // running on ITEM.
    EXPECT_EQ(l.book->GetValidaCnvTabela(QStringLiteral("ITEM")), QString());

    // Detail filter: the tables of thread 12 only, never those of 312.
    l.book->SetThreads(12, 0, QStringLiteral("x"), R, {}, l.noServer, {});
    l.book->SetThreads(312, 0, QStringLiteral("y"), R, {}, l.noServer, {});
    // The detail filter follows the current thread row, so the cursor must be on thread 12 before
    // the items are counted.
    l.threads.First();
    l.items.SetFiltered(true);
    ASSERT_EQ(l.items.RecordCount(), 1);
    EXPECT_EQ(l.items.FieldValue(QStringLiteral("THREAD")).toInt(), 12);
}

TEST(ThreadBookkeeping, LookupsSeeRowsThatTheDisplayFilterHides)
{
    Lists l;
    l.book->SetThreads(1, 0, QStringLiteral("a"), R, {}, l.noServer, {});
    l.book->SetThreads(2, 0, QStringLiteral("b"), T, {}, l.noServer, {});
    // The text names the status to hide, whatever its case: the running thread 1 stays visible and
    // the finished thread 2 disappears.
    l.book->SetFiltroStatusThreads(QStringLiteral("terminated"));
    l.threads.SetFiltered(true);
    EXPECT_EQ(l.threads.RecordCount(), 1);
    EXPECT_TRUE(l.book->AnyThreadRunning());
    l.book->SetThreads(1, 0, {}, T, {}, l.noServer, {});
    EXPECT_FALSE(l.book->AnyThreadRunning());
    // Thread 1 has now ended too, so both rows are hidden. RecordCount counts visible rows only.
    EXPECT_EQ(l.threads.RecordCount(), 0);
    l.book->LimparThreadsFinalizadas();
    // The filter is switched off to prove that the hidden rows were deleted and are not merely out
    // of sight.
    l.threads.SetFiltered(false);
    EXPECT_EQ(l.threads.RecordCount(), 0);
}

TEST(ThreadBookkeeping, StampsComeFromTheServerClock)
{
    TempDir dir;
    const QString path = createFirebirdDatabase(dir.path());
    QSqlDatabase db = openFirebird(path);
    Lists l;
    l.book->SetThreads(3, 0, QStringLiteral("x"), R, {}, db, {});
    const QDateTime stamp = l.threadRow(0, QStringLiteral("DATEINITHREAD")).toDateTime();
    // The server and the test read their clocks at different moments, so two minutes either way
    // are allowed. A stamp shifted by a one-hour time zone, 3600 seconds, would still fail.
    EXPECT_LT(qAbs(stamp.secsTo(QDateTime::currentDateTime())), 120);
    removeConnection(db);
    // The connection is gone: the local clock keeps the status moving.
    l.book->SetThreads(3, 0, {}, T, {}, db, {});
    EXPECT_EQ(l.threadRow(0, QStringLiteral("STATUS")).toString(), T);
}

TEST(ThreadBookkeeping, ManyRunsNeverShareATableNorLoseAnUpdate)
{
    Lists l;
    constexpr int kThreads = 12;
    constexpr int kRunsEach = 40;
    const QStringList pool = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                              QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")};
    // One counter per table of the pool. A run that finds a counter above zero after reserving
    // shares that table with another run.
    std::atomic<int> holders[6] = {};
    // Run ids are unique across all workers, so no two runs write to the same rows.
    std::atomic<int> nextRun{1};
    std::atomic<int> started{0};
    std::atomic<int> refusedByOwn{0};
    std::atomic<int> shared{0};
    std::atomic<bool> stop{false};

    auto worker = [&](unsigned seed) {
        std::mt19937 random(seed);
        QSqlDatabase none;
        for (int i = 0; i < kRunsEach; ++i) {
            const int run = nextRun.fetch_add(1);
            const int a = int(random() % 6);
            // Adds 1 to 5 modulo 6, so b never equals a: with a = 4 and a draw of 3, b = 8 % 6 =
            // 2.
            const int b = (a + 1 + int(random() % 5)) % 6;
            const QString selection = QStringLiteral("%1(1)\r%2(2)\r").arg(pool[a], pool[b]);
            // Any text returned means that another run holds one of the tables. The refused run
            // must leave no rows behind, or the totals at the end would not match.
            if (!l.book->ReserveTabelasThreads(run, selection, none).isEmpty())
                continue;
            for (int t : {a, b}) {
                if (holders[t].fetch_add(1) != 0)
                    ++shared;
            }
            ++started;
            if (!l.book->GetValidaCnvTabela(selection, run).isEmpty())
                ++refusedByOwn;
            l.book->SetThreads(run, run, QStringLiteral("Lote"), R,
                               QStringLiteral("TExecutarScript"), none, QStringLiteral("tpNormal"));
            for (int t : {a, b}) {
                l.book->SetTabelasThreads(run, 0, pool[t], R, none, {}, -1);
                // The counter must drop before the row becomes Terminated. That status frees the
                // table, and another worker could otherwise reserve it and find the counter still
                // raised.
                holders[t].fetch_sub(1);
                l.book->SetTabelasThreads(run, 0, pool[t], T, none, QStringLiteral("log"), -1);
            }
            l.book->SetFinTabelasThreads(run, T, none);
            l.book->SetThreads(run, 0, {}, T, {}, none, {});
        }
    };
    // Keeps reading both lists while the workers write, so that readers and writers compete. Its
    // results are ignored.
    std::thread watcher([&] {
        while (!stop) {
            l.book->AnyThreadRunning();
            l.book->GetValidaCnvTabela(QStringLiteral("A(1)\rB(2)"));
            std::this_thread::yield();
        }
    });
    // The workers start with launch::async because a deferred one would run only when asked for
    // its result, and wait_for would never report it ready.
    std::vector<std::future<void>> runs;
    for (int i = 0; i < kThreads; ++i)
        runs.push_back(std::async(std::launch::async, worker, unsigned(i + 1)));
    for (auto &run : runs)
        ASSERT_EQ(run.wait_for(std::chrono::seconds(120)), std::future_status::ready) << "deadlock";
    // The watcher is stopped before the lists are read directly below.
    stop = true;
    watcher.join();

    EXPECT_EQ(shared.load(), 0);
    EXPECT_EQ(refusedByOwn.load(), 0);
    // With no run started, the row counts below would match at zero and prove nothing.
    EXPECT_GT(started.load(), 0);
    // Every run that started left one thread row and two table rows, all finished.
    EXPECT_EQ(l.threads.RecordCount(), started.load());
    EXPECT_EQ(l.items.RecordCount(), 2 * started.load());
    EXPECT_FALSE(l.book->AnyThreadRunning());
    for (int row = 0; row < l.items.RecordCount(); ++row)
        EXPECT_EQ(l.items.valueAt(row, l.items.FieldIndex(QStringLiteral("STATUS"))).toString(), T);
    l.book->LimparThreadsFinalizadas();
    EXPECT_EQ(l.threads.RecordCount(), 0);
    EXPECT_EQ(l.items.RecordCount(), 0);
}

TEST(ThreadBookkeeping, AnOperationWaitsWhileItsListIsBeingEdited)
{
    Lists l;
    l.book->SetTabelasThreads(1, 1, QStringLiteral("T"), W, l.noServer, {}, -1);
    // The thread manager edits the row (outside the lock, as a grid does between events).
    l.items.Edit();
    l.items.SetFieldValue(QStringLiteral("LOG"), QStringLiteral("nota"));
    std::atomic<bool> done{false};
    auto worker = std::async(std::launch::async, [&] {
        l.book->SetTabelasThreads(1, 1, QStringLiteral("T"), R, QSqlDatabase(), {}, -1);
        done = true;
    });
    // A timeout is the wanted result: the operation must still be waiting while the row is in
    // edit.
    EXPECT_EQ(worker.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    EXPECT_FALSE(done.load());
    {
        // The inner scope releases the lock before the test waits for the worker, which would
        // stall if it needed the same lock.
        QMutexLocker lock(&threadListLocks().tableRows);
        l.items.Post(); // wakes the waiting operation
    }
    ASSERT_EQ(worker.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // Both changes survive: the worker's status and the note typed before it. The worker's empty
    // log text does not erase the note.
    EXPECT_EQ(l.item(1, QStringLiteral("T"), QStringLiteral("STATUS")).toString(), R);
    EXPECT_EQ(l.item(1, QStringLiteral("T"), QStringLiteral("LOG")).toString(),
              QStringLiteral("nota"));
}
