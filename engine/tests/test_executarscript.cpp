// The run thread: registration in the thread lists, its final steps whatever the run did,
// scheduled runs and the most recent run reference.
#include "runfixture.h"

#include "datamodule/dmtolvaren.h"
#include "run/executarscript.h"
#include "settings/settingsfile.h"
#include "tablemap/rowcountjob.h"

#include <QDeadlineTimer>
#include <thread>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Records the callbacks a run makes on its schedule timer. The pointer and the counter are atomic,
// so they can be read while a run is still going; log is a plain list and may be read only once
// wait() has returned.
struct Timer : TRunScheduleTimer
{
    std::atomic<TExecutarScript *> thread{nullptr};
    std::atomic<int> enabled{0};
    QStringList log;
    void setRunThread(TExecutarScript *t) override { thread = t; }
    void finishScheduleLog(const QStringList &l) override { log = l; }
    void enableAgain() override { ++enabled; }
};

struct Fixture
{
    // Members are destroyed in reverse order, so the folder declared first outlives the settings,
    // the project and both database sides, whose files lie in it.
    TempDir dir;
    Project project;
    Side source;
    Side target;
    int tableId = 0;
    std::unique_ptr<TDMTolvaren> dm;

    Fixture()
    {
        const QString s = dir.filePath(QStringLiteral("source.db"));
        const QString t = dir.filePath(QStringLiteral("target.db"));
        source = {QStringLiteral("SQLite"), QString(), sqliteDescription(s), openSqlite(s)};
        target = {QStringLiteral("SQLite"), QString(), sqliteDescription(t), openSqlite(t)};
        // Two source rows face an empty target. A target count of 2 therefore shows that a run
        // copied them, and 0 that it wrote nothing.
        run(source.db, {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY)"),
                        QStringLiteral("INSERT INTO itens VALUES (1), (2)")});
        run(target.db, {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY)")});
        tableId =
            project.addTable(QStringLiteral("itens"), QStringLiteral("itens"), 1, source, target);
        // No thread is handed this object, yet threadStatus() looks for the runs' rows in its
        // tables. It has to exist before a test starts a thread.
        dm = std::make_unique<TDMTolvaren>(
            TDMTolvaren::Options{SettingsFile(dir.filePath(QStringLiteral("Tolvaren.cfg"))), {}});
    }

    std::shared_ptr<TExecutarScript> thread(int kind)
    {
        // The thread is returned unstarted so that a test can still change its fields. It keeps a
        // plain pointer to the project's observer, so the fixture must outlive the run; the tests
        // wait for their threads before returning.
        auto t = std::make_shared<TExecutarScript>();
        t->TipoExecucao = kind;
        t->TpBaseOrg = source.engine;
        t->TpBaseDest = target.engine;
        t->CustomConectOrg = source.description;
        t->CustomConectDest = target.description;
        t->CustomConectZarn = firebirdDescription(project.repoPath);
        t->ConversaoId = project.id;
        t->CommitarCadaRegt = 100;
        t->ListTabelasConverter = Project::line(QStringLiteral("itens"), tableId);
        t->MemLogs = &project.observer;
        return t;
    }

    QString threadStatus(qint64 id)
    {
        TMemTable &threads = dm->RxMemGerencThreads();
        if (!threads.Locate(QStringLiteral("THREAD"), QVariantList{int(id)}))
            return QStringLiteral("<none>");
        return threads.FieldValue(QStringLiteral("STATUS")).toString() + u'|' +
               threads.FieldValue(QStringLiteral("DESCRICAO")).toString();
    }
};

} // namespace

TEST(ExecutarScript, ConversionRunRegistersRunsAndEnds)
{
    Fixture f;
    auto t = f.thread(1);
    // The reference is set before the start, so the null expected further down shows that the
    // ending run cleared it. The test still holds t at that point, so the null does not come from
    // the thread object having been destroyed.
    setCurrentRunThread(t);
    t->start(QThread::LowPriority);
    // The wait is bounded: after 60 seconds it returns false and the test ends here. Once it
    // returns true the run is over, and the checks below read its results without racing it.
    ASSERT_TRUE(t->wait(60000));
    EXPECT_TRUE(t->StartConversion.load());
    EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT COUNT(*) FROM itens")),
              QStringList{QStringLiteral("2")});
    EXPECT_EQ(f.threadStatus(t->threadId()),
              QStringLiteral("Terminated|Thread Executar Script Conversão"));
    EXPECT_EQ(CurrentRunThread(), nullptr);
    TMemTable &items = f.dm->RxMemGerencThreadsItem();
    ASSERT_TRUE(items.Locate(QStringLiteral("THREAD;TABELA"),
                             QVariantList{int(t->threadId()), QStringLiteral("itens")}));
    EXPECT_EQ(items.FieldValue(QStringLiteral("STATUS")).toString(), QStringLiteral("Terminated"));
    // The run sequence is the thread's id.
    EXPECT_EQ(
        queryRowTexts(f.project.repo, QStringLiteral("SELECT ZARN_LOG_REC_SEQ FROM ZARN_LOG_REC")),
        QStringList{QString::number(t->threadId())});
}

TEST(ExecutarScript, OtherKindsRunNothingButStillEnd)
{
    Fixture f;
    // With LoteDescricao set, the thread row carries that text in place of the default description
    // seen in the conversion test. The target is counted after the loop, so its 0 covers both
    // kinds.
    for (int kind : {0, 4}) {
        auto t = f.thread(kind);
        t->LoteDescricao = QStringLiteral("Lote 1");
        t->start();
        ASSERT_TRUE(t->wait(60000));
        EXPECT_FALSE(t->StartConversion.load());
        EXPECT_EQ(f.threadStatus(t->threadId()), QStringLiteral("Terminated|Lote 1"));
    }
    EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT COUNT(*) FROM itens")),
              QStringList{QStringLiteral("0")});
}

TEST(ExecutarScript, ScheduledRunWritesNoThreadRowAndReenablesItsTimerEvenOnFailure)
{
    Fixture f;
    Timer timer;
    auto t = f.thread(1);
    t->AgendamentoId = 7;
    t->TimerAgendamento = &timer;
    // A repository that cannot be opened makes the run fail.
    t->CustomConectZarn = firebirdDescription(f.dir.filePath(QStringLiteral("missing.gdb")));
    t->start();
    ASSERT_TRUE(t->wait(60000));
    // Exactly 1 means the timer was enabled again despite the failure, and not more than once.
    EXPECT_EQ(timer.enabled.load(), 1);
    EXPECT_EQ(timer.thread.load(), nullptr);
    EXPECT_EQ(f.threadStatus(t->threadId()), QStringLiteral("<none>"));
    EXPECT_TRUE(f.project.observer.text().contains(QStringLiteral("Ocorreu o Seguinte Erro: ")));
}

TEST(ExecutarScript, AnEndingRunLeavesTheNewerCurrentRunAlone)
{
    Fixture f;
    auto first = f.thread(0);
    auto second = f.thread(0);
    setCurrentRunThread(first);
    first->start();
    // The outcome does not depend on timing. If first has already ended, it cleared the reference
    // before this line sets second; if it is still running, its end must notice that the reference
    // is no longer its own.
    setCurrentRunThread(second);
    ASSERT_TRUE(first->wait(60000));
    EXPECT_EQ(CurrentRunThread(), second);
    second->start();
    ASSERT_TRUE(second->wait(60000));
    EXPECT_EQ(CurrentRunThread(), nullptr);
}

// Two runs of one project at once, each over a table of its own, with the source's rows being
// counted beside them: each run's totals stay in ZARN_LOG, complete.
TEST(ExecutarScript, TwoRunsOfOneProjectAtOnceKeepEachOthersTotals)
{
    Fixture f;
    const int rows = 30000;
    run(f.source.db, {QStringLiteral("CREATE TABLE grande (id INTEGER PRIMARY KEY, nome TEXT)"),
                      QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                     "FROM n WHERE i < %1) INSERT INTO grande SELECT i, 'n' || i "
                                     "FROM n")
                          .arg(rows)});
    run(f.target.db, {QStringLiteral("CREATE TABLE grande (id INTEGER PRIMARY KEY, nome TEXT)")});
    const int bigId = f.project.addTable(QStringLiteral("grande"), QStringLiteral("grande"), 1,
                                         f.source, f.target);
    // The second run writes into a target of its own, as another batch would on a server.
    const QString otherPath = f.dir.filePath(QStringLiteral("other.db"));
    QSqlDatabase other = openSqlite(otherPath);
    run(other, {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY)")});

    std::atomic<bool> counting{true};
    // The loop keeps reading the source by building a new job on each pass and dropping its
    // results. It borrows f and counting by reference, so the thread has to be joined before
    // either goes out of scope.
    std::thread counter([&] {
        RowCountRequest request;
        request.engine = f.source.engine;
        request.connection = f.source.description;
        request.repository = firebirdDescription(f.project.repoPath);
        request.tables = {QStringLiteral("grande"), QStringLiteral("itens")};
        while (counting) {
            TRowCountJob job(request, [](int, const QString &, qint64, const QString &) {});
            job.run();
        }
    });

    auto first = f.thread(1);
    first->ListTabelasConverter = Project::line(QStringLiteral("grande"), bigId);
    auto second = f.thread(1);
    second->CustomConectDest = sqliteDescription(otherPath);
    first->start();
    // The second starts once the first has written its table's row.
    QDeadlineTimer started(60000);
    // Polls every 5 ms until a log row appears. If 60 seconds pass without one, the second run
    // starts anyway and the checks at the end decide.
    while (queryValue(f.project.repo, QStringLiteral("SELECT COUNT(*) FROM ZARN_LOG")).toInt() == 0
           && !started.hasExpired())
        QThread::msleep(5);
    second->start();
    ASSERT_TRUE(first->wait(120000));
    ASSERT_TRUE(second->wait(120000));
    // The flag is cleared before the join, which would otherwise wait for a loop that does not
    // end.
    counting = false;
    counter.join();

    EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT COUNT(*) FROM grande")),
              QStringList{QString::number(rows)});
    EXPECT_EQ(queryRowTexts(other, QStringLiteral("SELECT COUNT(*) FROM itens")),
              QStringList{QStringLiteral("2")});
    // Sorting by target table name puts "grande" before "itens" whichever run ends first. A log
    // row without an end time would read "aberto", so "grande|30000|fechado" checks both the total
    // and that the row was closed.
    EXPECT_EQ(queryRowTexts(f.project.repo,
                            QStringLiteral("SELECT T.ZARN_CONVERSAO_TABELA_DESTINO, "
                                           "L.ZARN_LOG_TOT_REG_CONV, "
                                           "CASE WHEN L.ZARN_LOG_DATA_HORA_FIN IS NULL THEN 'aberto' "
                                           "ELSE 'fechado' END FROM ZARN_LOG L JOIN "
                                           "ZARN_CONVERSAO_TABELAS T ON T.ZARN_CONVERSAO_TABELAS_ID = "
                                           "L.ZARN_CONVERSAO_TABELAS_ID ORDER BY 1")),
              (QStringList{QStringLiteral("grande|%1|fechado").arg(rows),
                           QStringLiteral("itens|2|fechado")}));
    removeConnection(other);
}
