// The thread manager window over a run of `tables` tables (default 1,000) whose table rows
// carry logs of 20 KB, while a worker keeps writing into the shared lists as a run does (the
// current table's status, times and log, every 20 ms). It prints the longest time the window
// could not paint over ten seconds of its refresh timer (a 2 ms timer), and the same with
// the lists left alone. Figures only (offscreen platform unless QT_QPA_PLATFORM names
// another).
//
//   bench_threadmanager [tables]

#include "benchwindow.h"
#include "datamodule/dmtolvaren.h"
#include "datamodule/threadbookkeeping.h"
#include "frmgerenciadorthreads.h"
#include "memtable/memtable.h"

#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

using namespace tolvaren;
using bench::Pulse;
using bench::stallLine;

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int tables = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    QTemporaryDir home;
    TDMTolvaren dm(TDMTolvaren::Options{SettingsFile(home.filePath(QStringLiteral("Tolvaren.cfg"))), {}});
    ThreadListLocks &locks = threadListLocks();
    const QString log = QString(20 * 1024, QLatin1Char('x'));
    {
        QMutexLocker lock(&locks.threadRows);
        dm.RxMemGerencThreads().AppendRecord({7, QStringLiteral("Conversão de bench"),
                                              QStringLiteral("Running"),
                                              QStringLiteral("TExecutarScript"), 0,
                                              QDateTime::currentDateTime(), QVariant(),
                                              QStringLiteral("tpNormal"), QString()});
    }
    {
        QMutexLocker lock(&locks.tableRows);
        TMemTable &items = dm.RxMemGerencThreadsItem();
        for (int i = 1; i <= tables; ++i) {
            items.Append();
            items.SetFieldValue(QStringLiteral("THREAD"), 7);
            items.SetFieldValue(QStringLiteral("TABELA"), QStringLiteral("TABELA_%1").arg(i));
            items.SetFieldValue(QStringLiteral("STATUS"), QStringLiteral("Terminated"));
            items.SetFieldValue(QStringLiteral("ORDEM"), i);
            items.SetFieldValue(QStringLiteral("LOG"), log);
            items.SetFieldValue(QStringLiteral("LOGINDEX"), 2);
            items.Post();
        }
    }

    TfrmGerenciadorThreads manager;
    manager.show();
    manager.refreshLists();
    Pulse pulse;
    const auto tenSeconds = [] {
        QElapsedTimer clock;
        clock.start();
        return [clock] { return clock.elapsed() > 10000; };
    };
    printf("thread manager over %d tables with logs of 20 KB\n", tables);
    stallLine("lists unchanged", pulse.run([] {}, tenSeconds(), 0));

    std::atomic<bool> stop{false};
    std::thread writer([&] {
        int n = 0;
        while (!stop) {
            {
                QMutexLocker lock(&locks.tableRows);
                TMemTable &items = dm.RxMemGerencThreadsItem();
                items.SetFiltered(false);
                if (items.Locate(QStringLiteral("ORDEM"), n % tables + 1)) {
                    items.Edit();
                    items.SetFieldValue(QStringLiteral("DATAHORAFIN_TABELA"), QDateTime::currentDateTime());
                    items.SetFieldValue(QStringLiteral("LOG"), log + QString::number(n));
                    items.Post();
                }
            }
            ++n;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    stallLine("a run writing every 20 ms", pulse.run([] {}, tenSeconds(), 0));
    stop = true;
    writer.join();
    return 0;
}
