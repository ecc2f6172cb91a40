// The run thread: registration in the thread lists, its final steps whatever the run did,
// scheduled runs and the most recent run reference.
#include "runfixture.h"

#include "datamodule/dmtolvaren.h"
#include "run/executarscript.h"
#include "settings/settingsfile.h"

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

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
        run(source.db, {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY)"),
                        QStringLiteral("INSERT INTO itens VALUES (1), (2)")});
        run(target.db, {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY)")});
        tableId =
            project.addTable(QStringLiteral("itens"), QStringLiteral("itens"), 1, source, target);
        dm = std::make_unique<TDMTolvaren>(
            TDMTolvaren::Options{SettingsFile(dir.filePath(QStringLiteral("Tolvaren.cfg"))), {}});
    }

    std::shared_ptr<TExecutarScript> thread(int kind)
    {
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
    setCurrentRunThread(t);
    t->start(QThread::LowPriority);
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
    setCurrentRunThread(second);
    ASSERT_TRUE(first->wait(60000));
    EXPECT_EQ(CurrentRunThread(), second);
    second->start();
    ASSERT_TRUE(second->wait(60000));
    EXPECT_EQ(CurrentRunThread(), nullptr);
}
