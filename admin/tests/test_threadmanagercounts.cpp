// The thread manager over the mapping step's row counts: it lists the workers as they
// change and suspends, continues and stops a count that waits on a slow table.
#include "../../mapping/tests/countfixture.h"

#include "adminmodule.h"
#include "frmgerenciadorthreads.h"
#include "datamodule/dmtolvaren.h"
#include "datamodule/threadbookkeeping.h"
#include "memtable/memtable.h"
#include "rowcounting.h"
#include "toolkit/datagrid.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QTimer>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Drives the thread manager window against real row counts, with table locks making a count stand
// still long enough to be commanded. The counting threads write rows into the data module's shared
// lists, refreshLists() brings those into the manager's own tables, and the tests read these
// tables through the grid's current row. A test therefore refreshes and selects a row before it
// triggers a command or reads a field. One test needs no count: it writes the shared lists itself,
// under their locks, to see when the manager reads them again.
class ThreadManagerCountTest : public RowCountTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the admin module is installed, and only then is the
        // manager requested through the desktop seams.
        RowCountTest::SetUp();
        installAdminModule();
        made.reset(desktopSeams().createThreadManager());
        // The cast is unchecked: the seam must deliver a TfrmGerenciadorThreads, since the tests
        // reach its actions and grids directly.
        manager = static_cast<TfrmGerenciadorThreads *>(made.get());
    }
    void TearDown() override
    {
        // The manager goes while the base fixture still stands; the raw pointer must not be used
        // after this.
        made.reset();
        RowCountTest::TearDown();
    }

    // Makes the row of the class current; false when the list shows none.
    bool selectClass(const QString &className)
    {
        // Refreshing first lets a thread started since the last tick be found. With several rows
        // of one class, the first in list order wins.
        manager->refreshLists();
        TMemTable &rows = manager->threads();
        for (int row = 0; row < rows.RecordCount(); ++row) {
            if (rows.valueAt(row, rows.FieldIndex(QStringLiteral("CLASS_THREAD"))).toString() ==
                className) {
                // Selection goes through the grid, as a user's click would, and field() then reads
                // the record this makes current.
                manager->gridThread->setCurrentRow(row);
                return true;
            }
        }
        return false;
    }
    QString field(const QString &name) const
    {
        // Reads the manager's copy as it stands, without a refresh, so it can lag behind the
        // shared list.
        return manager->threads().FieldValue(name).toString();
    }
    QString status()
    {
        // Commands change the shared list, so the copy is refreshed before the current row is
        // read.
        manager->refreshLists();
        return field(QStringLiteral("STATUS"));
    }

    // The screen with the manager over step 4, for the record, where the environment asks.
    void screenshot()
    {
        const QString path = qEnvironmentVariable("TOLVAREN_SCREENSHOT");
        if (path.isEmpty())
            return;
        // Gives the window time to be painted before the screen is captured.
        QTest::qWait(300);
        QDir().mkpath(QFileInfo(path).path());
        QScreen *screen = manager->screen();
        // Window id 0 captures the whole screen, so the main window under the manager is in the
        // picture too.
        screen->grabWindow(0).save(path);
    }

    // Owns the window; the typed pointer below only borrows it.
    std::unique_ptr<QWidget> made;
    TfrmGerenciadorThreads *manager = nullptr;
};

TEST_F(ThreadManagerCountTest, SuspendsContinuesAndStopsACountAtTableBoundaries)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));
    // Two tables are held so that the count stops at two known points: a_lenta for the suspension,
    // c_fim for the stop. b_some between them stays free, to show whether the count moves on.
    ASSERT_NO_FATAL_FAILURE(hold(QStringLiteral("a_lenta")));
    ASSERT_NO_FATAL_FAILURE(hold(QStringLiteral("c_fim")));
    frame->btnContar->click();
    ASSERT_TRUE(waitUntil([&] { return countWaitsOn(QStringLiteral("a_lenta")); }));

    window->menuItem(QStringLiteral("GerenciadordeThreads1"))->trigger();
    ASSERT_TRUE(manager->isVisible()) << "the menu entry opens the manager";
    EXPECT_EQ(manager->windowTitle(), QStringLiteral("Gerenciador Threads"));
    EXPECT_TRUE(manager->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_TRUE(selectClass(QStringLiteral("TContTabDest")));
    EXPECT_EQ(field(QStringLiteral("DESCRICAO")), QStringLiteral("Thread Count Registro Destino"));
    EXPECT_EQ(field(QStringLiteral("STATUS")), QStringLiteral("Running"));
    EXPECT_EQ(field(QStringLiteral("PRIORIDADE")), QStringLiteral("tpNormal"));

    manager->SuspenderThread1->trigger();
    EXPECT_EQ(status(), QStringLiteral("Suspended"));
    screenshot();
    // The end date is filled by a suspension too, not just by termination; continuing empties it
    // again.
    EXPECT_FALSE(manager->threads().IsNull(QStringLiteral("DATEFINTHREAD")));
    // A suspended thread is not stopped: it is continued first.
    manager->cxBtnFinalizar->click();
    EXPECT_EQ(status(), QStringLiteral("Suspended"));

    // The query under way is not interrupted by the suspension: it completes once the lock is
    // gone, and the caption gains its count in parentheses.
    release(QStringLiteral("a_lenta"));
    ASSERT_TRUE(waitUntil([&] {
        return shown(frame->lstBoxTablesDest, target(QStringLiteral("a_lenta"))).endsWith(u')');
    }));
    // b_some is not locked, so a count that ignored the suspension would have reached it within
    // this pause and changed its caption.
    QTest::qWait(300);
    EXPECT_EQ(shown(frame->lstBoxTablesDest, target(QStringLiteral("b_some"))),
              target(QStringLiteral("b_some")))
        << "the suspended count waits before its next table";

    manager->ContinuarThread1->trigger();
    EXPECT_EQ(status(), QStringLiteral("Running"));
    EXPECT_TRUE(manager->threads().IsNull(QStringLiteral("DATEFINTHREAD")));
    // Waiting on c_fim means the thread is past b_some. The caption may reach the list later,
    // hence the separate wait below.
    ASSERT_TRUE(waitUntil([&] { return countWaitsOn(QStringLiteral("c_fim")); }));
    ASSERT_TRUE(waitUntil([&] {
        return shown(frame->lstBoxTablesDest, target(QStringLiteral("b_some"))) ==
               target(QStringLiteral("b_some(0)"));
    }));

    // Stopped while it waits: the table under way is finished, the ones after it are not.
    manager->cxBtnFinalizar->click();
    // The list's status column holds 20 characters.
    EXPECT_EQ(status(), QStringLiteral("Aguarde Finalizando."));
    // Lets the query in flight end. The stop is noticed only after it, so c_fim still gets its 5
    // while cliente keeps its bare name.
    release(QStringLiteral("c_fim"));
    ASSERT_TRUE(waitUntil([&] { return frame->btnContar->isEnabled(); }))
        << "the buttons come back after a stop";
    EXPECT_EQ(shown(frame->lstBoxTablesDest, target(QStringLiteral("c_fim"))),
              target(QStringLiteral("c_fim(5)")));
    EXPECT_EQ(shown(frame->lstBoxTablesDest, target(QStringLiteral("cliente"))),
              target(QStringLiteral("cliente")));
    EXPECT_TRUE(frame->btnAtualizar->isEnabled());
    // Selects again because the status checks below read whichever row is current.
    ASSERT_TRUE(selectClass(QStringLiteral("TContTabDest")));
    EXPECT_EQ(field(QStringLiteral("STATUS")), QStringLiteral("Terminated"));
    // Commands on a finished row change nothing.
    manager->SuspenderThread1->trigger();
    manager->ContinuarThread1->trigger();
    EXPECT_EQ(status(), QStringLiteral("Terminated"));

    // The lists stay usable: counting again goes through.
    frame->btnContar->click();
    // Both conditions must hold before the captions are read: the button is back and no count is
    // in progress.
    ASSERT_TRUE(waitUntil(
        [&] { return frame->btnContar->isEnabled() && !frame->rowCounting()->isCounting(); }));
    EXPECT_EQ(shown(frame->lstBoxTablesDest, target(QStringLiteral("cliente"))),
              target(QStringLiteral("cliente(6)")));

    // The filter hides finished threads from the grid, not from the list.
    manager->ChkBoxMostrarProcFinalizados->click();
    // The box starts checked, so one click turns the display of finished threads off.
    EXPECT_FALSE(manager->ChkBoxMostrarProcFinalizados->isChecked());
    manager->refreshLists();
    EXPECT_EQ(manager->threads().RecordCount(), 0);
    EXPECT_EQ(manager->gridThread->footerText(), QStringLiteral("Registros: 0"));
    // The shared list keeps the four rows left by the two counts; the filter works on the
    // manager's copy, which is empty at this moment.
    EXPECT_EQ(dm->RxMemGerencThreads().RecordCount(), 4);
    manager->ChkBoxMostrarProcFinalizados->click();
    manager->refreshLists();
    EXPECT_EQ(manager->threads().RecordCount(), 4);

    // Unlike the filter, this deletes from the shared list, and the manager's copy is empty
    // afterwards without an explicit refresh.
    manager->RemoverThreadsFinalizadas1->trigger();
    EXPECT_EQ(dm->RxMemGerencThreads().RecordCount(), 0);
    EXPECT_EQ(manager->threads().RecordCount(), 0);
    // Drops earlier messages, so the comparison below sees only what the click on an empty list
    // produces.
    sink.sink.clear();
    manager->cxBtnFinalizar->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Não há Threads para serem Finalizadas.")});
}

// A tick reads a shared list again only when it changed, and never the tables' logs: a
// table's log is read from the shared list when its "Log" button asks for it. The counting
// threads are named in the interface language.
TEST_F(ThreadManagerCountTest, TicksReadOnlyChangedListsAndALogWhenItIsShown)
{
    TDMTolvaren *dm = DMTolvaren();
    ASSERT_NE(dm, nullptr);
    ThreadListLocks &locks = threadListLocks();
    // Long and with a line break, so a shortened or single-line copy would differ from it in the
    // last comparison.
    const QString log = QString(20000, QLatin1Char('x')) + QStringLiteral("\nfim");
    {
        // The shared lists have separate locks: threadRows for threads, tableRows for their
        // tables. The block releases the lock before the manager refreshes.
        QMutexLocker lock(&locks.threadRows);
        dm->RxMemGerencThreads().AppendRecord({41, QStringLiteral("Conversão"), QStringLiteral("Running"),
                                               QStringLiteral("TExecutarScript"), 0,
                                               QDateTime::currentDateTime(), QVariant(),
                                               QStringLiteral("tpNormal"), QString()});
    }
    {
        QMutexLocker lock(&locks.tableRows);
        // The leading 41 ties this table row to the thread row above; the log text is stored here,
        // in the shared list.
        dm->RxMemGerencThreadsItem().AppendRecord({41, QStringLiteral("PEDIDOS"), QVariant(), QVariant(),
                                                   QStringLiteral("Running"), QString(), 1, log, 1});
    }
    // The menu entry shows it in the middle of the main window, never over its menu.
    window->show();
    window->menuItem(QStringLiteral("GerenciadordeThreads1"))->trigger();
    ASSERT_TRUE(manager->isVisible());
    // The distance is the sum of both offsets: centres 2 pixels apart each way give 4 and pass, 3
    // and 2 give 5 and fail.
    EXPECT_LE((manager->geometry().center() - window->geometry().center()).manhattanLength(), 4);
    manager->refreshLists();
    TMemTable &threads = manager->threads();
    ASSERT_TRUE(threads.Locate(QStringLiteral("THREAD"), 41));
    // The bookmark serves as a mark of the reading: filling the copy again gives its rows new
    // bookmarks, so an equal one means the rows were left alone.
    const TBookmark read = threads.GetBookmark();
    manager->refreshLists();
    ASSERT_TRUE(threads.Locate(QStringLiteral("THREAD"), 41));
    EXPECT_EQ(threads.GetBookmark(), read) << "an unchanged list is not read again";
    {
        QMutexLocker lock(&locks.threadRows);
        TMemTable &shared = dm->RxMemGerencThreads();
        // A filter left on the shared list could hide row 41 from Locate, so it is switched off
        // first.
        shared.SetFiltered(false);
        ASSERT_TRUE(shared.Locate(QStringLiteral("THREAD"), 41));
        shared.Edit();
        shared.SetFieldValue(QStringLiteral("STATUS"), QStringLiteral("Suspended"));
        shared.Post();
    }
    manager->refreshLists();
    ASSERT_TRUE(threads.Locate(QStringLiteral("THREAD"), 41));
    // The edit counts as a change of the list, so this refresh did fill the copy again.
    EXPECT_NE(threads.GetBookmark(), read);
    EXPECT_EQ(threads.FieldValue(QStringLiteral("STATUS")).toString(), QStringLiteral("Suspended"));

    TMemTable &tables = manager->threadTables();
    ASSERT_EQ(tables.RecordCount(), 1);
    // The copy leaves LOG empty, which keeps a refresh from carrying 20,000 characters per table.
    EXPECT_TRUE(tables.IsNull(QStringLiteral("LOG")));
    const QList<TDataGrid::Column> columns = manager->gridThreadTables->columns();
    // Looks the column up by field name, so the test does not depend on column order.
    const auto logColumn = std::find_if(columns.begin(), columns.end(), [](const TDataGrid::Column &c) {
        return c.field == QLatin1String("LOG");
    });
    ASSERT_NE(logColumn, columns.end());
    ASSERT_TRUE(logColumn->memoText);
    // The callback takes the grid's row index and fetches the full text from the shared list on
    // demand.
    EXPECT_EQ(logColumn->memoText(0), log);
}

TEST_F(ThreadManagerCountTest, ClosingWithACountWorkingPointsToTheManagerThatExists)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));
    ASSERT_NO_FATAL_FAILURE(hold(QStringLiteral("a_lenta")));
    frame->btnContar->click();
    ASSERT_TRUE(waitUntil([&] { return countWaitsOn(QStringLiteral("a_lenta")); }));

    sink.sink.clear();
    // Answers the coming question with no, so the window must stay open and the count must go on.
    sink.sink.queueAnswer(false);
    window->btnFechar->click();
    ASSERT_EQ(sink.sink.questions().size(), 1);
    EXPECT_TRUE(sink.sink.questions().first().contains(
        QStringLiteral("\"Ferramentas/Gerenciador de Threads\"")));
    EXPECT_TRUE(window->isVisible());
    window->menuItem(QStringLiteral("GerenciadordeThreads1"))->trigger();
    ASSERT_TRUE(manager->isVisible());
    ASSERT_TRUE(selectClass(QStringLiteral("TContTabDest")));
    EXPECT_EQ(field(QStringLiteral("STATUS")), QStringLiteral("Running"));
    // Lets the count finish before the fixture is torn down.
    release(QStringLiteral("a_lenta"));
    ASSERT_TRUE(waitUntil([&] { return frame->btnContar->isEnabled(); }));
}

TEST_F(ThreadManagerCountTest, StepsAsideWhileAnotherWindowsDialogAsks)
{
    window->menuItem(QStringLiteral("GerenciadordeThreads1"))->trigger();
    ASSERT_TRUE(manager->isVisible());
    QDialog question(window.get());
    question.setModal(true);
    bool hiddenMeanwhile = false;
    // exec() blocks in its own event loop, so the check has to run from a timer inside it;
    // accept() then ends that loop.
    QTimer::singleShot(50, &question, [&] {
        hiddenMeanwhile = !manager->isVisible();
        question.accept();
    });
    question.exec();
    EXPECT_TRUE(hiddenMeanwhile) << "a window on top would hide the question";
    EXPECT_TRUE(manager->isVisible()) << "it comes back once the question is answered";
}

} // namespace
