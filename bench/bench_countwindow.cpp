// "&Contar Registros" on wizard step 4 of the real main window with `tables` tables on each
// side (default 2,000): an SQLite file as the source and, in turn, a PostgreSQL schema and a
// MariaDB database as the target, connected on step 2 as a user does (offscreen platform
// unless QT_QPA_PLATFORM names another). Per target it prints the tables counted per second
// on each side, the longest time the window could not paint while the counts came in (a
// 2 ms timer), and the most connections the counting workers held at once. Figures only.
//
//   bench_countwindow [tables]
//
// Needs the PostgreSQL and MariaDB test servers of scripts/test-servers.sh (source its
// env.sh first). Data lives in $TOLVAREN_BENCH_DIR (default /tmp/tolvaren-bench); the
// target tables are made for the run and dropped at its end.

#include "benchrepository.h"
#include "benchtables.h"
#include "benchwindow.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/dmtolvaren.h"
#include "db/firebirdroot.h"
#include "frames/framedatabaseorigemdestino.h"
#include "frames/framegetsetseltablesconv.h"
#include "frames/framesourcedatabase.h"
#include "frmprincipaltolvar.h"
#include "mappingmodule.h"
#include "rowcounting.h"
#include "settings/secrets.h"
#include "wizard/desktopseams.h"
#include "wizard/wizardstate.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace tolvaren;
using bench::line;
using bench::Pulse;
using bench::stallLine;

namespace {

// Creates numbered tables in an SQLite file, a PostgreSQL schema and a MariaDB database, then
// presses the real main window's buttons to walk the wizard once per target and time the row count
// of step 4. main prepares the data, countOnce takes one target to step 4 and measures it, and
// connectSides fills step 2 on the way. While the count runs, the pulse polls the window's lists
// and Qt's connection registry, so progress is read from outside the counting code. The message
// sink is shared: main installs it before the window exists, and connectSides quotes its last
// entry when a connection fails.
const QString benchSchema = QStringLiteral("bench_count");
// Dropped at the start and at the end of a run, so nothing else may be kept on the server under
// this name.
const QString benchDatabase = QStringLiteral("bench_count");

// Lives as long as the process, so the raw pointer handed to setMessageSink stays valid while the
// window works.
RecordingMessageSink sink;

// The database is a parameter because the administrative connections must go to one that already
// exists. The host is the one variable checked here; an unset port, user or password passes on as
// an empty string.
ConnectionDescription benchMariaDb(const QString &database)
{
    ConnectionArguments a;
    a.kind = tcMySQL;
    a.server = qEnvironmentVariable("TOLVAREN_TEST_MARIADB_HOST");
    if (a.server.isEmpty())
        bench::dieWith("TOLVAREN_TEST_MARIADB_HOST is not set: source the env.sh of "
                       "scripts/test-servers.sh");
    a.dialectOrPort = qEnvironmentVariable("TOLVAREN_TEST_MARIADB_PORT");
    a.database = database;
    a.user = qEnvironmentVariable("TOLVAREN_TEST_MARIADB_USER");
    a.password = qEnvironmentVariable("TOLVAREN_TEST_MARIADB_PASSWORD");
    a.version = QStringLiteral("8");
    return describeConnection(a);
}

// A database of its own, so that the tests sharing the server never list these tables.
void makeManyTablesMariaDb(int tables)
{
    // Connects to the server's standing test database, since benchDatabase may not exist yet and
    // is about to be dropped. That is why the table names below carry the database name.
    const auto server =
        TConnection::open(benchMariaDb(qEnvironmentVariable("TOLVAREN_TEST_MARIADB_DB")),
                          QStringLiteral("prepare"), true);
    QSqlDatabase db = server->database();
    // Clears what an interrupted run left behind; otherwise CREATE DATABASE would fail on the
    // existing name.
    bench::benchExec(db, QStringLiteral("DROP DATABASE IF EXISTS ") + benchDatabase);
    bench::benchExec(db, QStringLiteral("CREATE DATABASE ") + benchDatabase);
    fprintf(stderr, "creating %d tables in MariaDB...\n", tables);
    // Numbers run from 1 to `tables` inclusive, so 2000 sends 2,000 CREATE TABLE statements.
    for (int i = 1; i <= tables; ++i)
        bench::benchExec(
            db, QStringLiteral("CREATE TABLE %1.`%2`").arg(benchDatabase, bench::manyTableName(i)) +
                    bench::manyTableColumns());
}

// Opens a connection of its own to the standing database, not to the one it removes. IF EXISTS
// lets it pass when the database is already gone.
void dropMariaDb()
{
    const auto server =
        TConnection::open(benchMariaDb(qEnvironmentVariable("TOLVAREN_TEST_MARIADB_DB")),
                          QStringLiteral("cleanup"), true);
    QSqlDatabase db = server->database();
    bench::benchExec(db, QStringLiteral("DROP DATABASE IF EXISTS ") + benchDatabase);
}

// Step 2 as the user fills it: the source file, and the target of the engine.
void connectSides(TfrmPrincipalTolvar *window, const QString &sqlitePath, const QString &engine)
{
    TfrmFrameDataBaseOrigemDestino *step = window->frmDabaseOrigemDestino;
    const auto choose = bench::chooseKind;
    const auto type = [step](const QString &field, const QString &text) {
        bench::typeField(step, field, text);
    };
    // The window is reused for the second target, so both sides can still be connected from the
    // first. The check matters because the same click on an unconnected side would try to connect
    // before the fields are filled.
    if (step->isSourceConnected())
        step->btnConectar->click(); // the button disconnects a connected side
    if (step->isTargetConnected())
        step->btnConectDest->click();
    choose(step->cbbTipoBase, QStringLiteral("SQLite"));
    type(QStringLiteral("edtSQLiteFileOrg"), sqlitePath);
    step->btnConectar->click();
    choose(step->cbbFonteBasesDest, engine);
    // Any engine other than PostgreSQL falls to the MariaDB fields, which is where the caller's
    // "MySQL" lands; a third engine would need a branch of its own.
    if (engine == QLatin1String("PostgreSQL")) {
        type(QStringLiteral("edtServerPostgreDest"), qEnvironmentVariable("TOLVAREN_TEST_PG_HOST"));
        step->field<QSpinBox>(QStringLiteral("RxPortPostgreDest"))
            ->setValue(qEnvironmentVariableIntValue("TOLVAREN_TEST_PG_PORT"));
        type(QStringLiteral("edtBasePostgreDest"), qEnvironmentVariable("TOLVAREN_TEST_PG_DB"));
        type(QStringLiteral("edtUserPostgreDest"), qEnvironmentVariable("TOLVAREN_TEST_PG_USER"));
        type(QStringLiteral("edtSenhaPostgreDest"),
             qEnvironmentVariable("TOLVAREN_TEST_PG_PASSWORD"));
    } else {
        type(QStringLiteral("EdServMySQLDs"), qEnvironmentVariable("TOLVAREN_TEST_MARIADB_HOST"));
        step->field<QSpinBox>(QStringLiteral("rxPortMySQLDs"))
            ->setValue(qEnvironmentVariableIntValue("TOLVAREN_TEST_MARIADB_PORT"));
        type(QStringLiteral("EdtBaseMySQLDs"), benchDatabase);
        type(QStringLiteral("EdtUserMySQLDs"), qEnvironmentVariable("TOLVAREN_TEST_MARIADB_USER"));
        type(QStringLiteral("EdtSenhaMySQLDs"),
             qEnvironmentVariable("TOLVAREN_TEST_MARIADB_PASSWORD"));
    }
    step->btnConectDest->click();
    // The clicks return nothing, so the connected state is what tells success. The last message
    // gives the reason, or an empty text when none was recorded.
    if (!step->isSourceConnected() || !step->isTargetConnected())
        bench::dieWith(
            QStringLiteral("step 2 did not connect both sides to %1: %2")
                .arg(engine, sink.entries().isEmpty() ? QString() : sink.entries().last().text));
}

// An item counts as done once its text ends in a closing parenthesis: "A (5)", "B" and "C (0)"
// give 2. A change to how the list shows its counts would break this test.
int counted(QListWidget *list)
{
    int items = 0;
    for (int row = 0; row < list->count(); ++row)
        items += list->item(row)->text().endsWith(u')') ? 1 : 0;
    return items;
}

// Connections the counting workers hold: theirs are named "Count<side>_<thread>".
int workerConnections()
{
    // Both sides are summed, so one worker on each gives 2. Qt lists a connection name from
    // addDatabase until removeDatabase, whether or not the connection is open.
    int open = 0;
    for (const QString &name : QSqlDatabase::connectionNames())
        open +=
            name.startsWith(QLatin1String("Count0_")) || name.startsWith(QLatin1String("Count1_"));
    return open;
}

void countOnce(TfrmPrincipalTolvar *window, const QString &engine, int tables)
{
    // The cast is unchecked, so the window's frame must really be of this class.
    auto *frame = static_cast<TfrmFrameGetSetSelTablesConv *>(window->frmFrameGetSetSelTables);
    // Returns to step 1 from wherever the previous target ended; a window already there skips the
    // loop.
    while (window->FEtapaAtual > 1)
        window->btnBack->click();
    window->btnNext->click();
    connectSides(window, bench::manyTablesSqlitePath(tables), engine);
    window->btnNext->click();
    Pulse pulse;
    // Entering step 4 loads the table lists. Waiting until the frame is neither loading nor busy
    // keeps that work out of the timed count.
    pulse.run([&] { window->btnNext->click(); },
              [&] { return !frame->isLoadingLists() && !frame->isBusy(); }, 500);
    if (window->FEtapaAtual != 4)
        bench::dieWith("step 4 was not reached");

    // -1 stands for "not seen yet", both here and for the two sides, because 0 would be a valid
    // time.
    double firstCount = -1;
    double sideDone[2] = {-1, -1};
    int mostConnections = 0;
    QListWidget *lists[2] = {frame->lstBoxTablesOrigem, frame->lstBoxTablesDest};
    // Set after the first run of the pulse, so loading the lists is not sampled. It holds
    // references to locals of this function and must not be called after it returns.
    pulse.watch = [&](double at) {
        mostConnections = std::max(mostConnections, workerConnections());
        for (int side : {0, 1}) {
            const int done = counted(lists[side]);
            if (firstCount < 0 && done > 0)
                firstCount = at;
            // Without the test for done > 0, a list that is empty while it is read again would
            // match as 0 of 0 and mark its side finished at once.
            if (sideDone[side] < 0 && done > 0 && done == lists[side]->count())
                sideDone[side] = at;
        }
    };
    const Pulse::Phase counting = pulse.run(
        [&] { frame->btnContar->click(); },
        [&] { return !frame->rowCounting()->isCounting() && frame->btnContar->isEnabled(); }, 500);
    printf("\n\"&Contar Registros\", SQLite source and %s target, %d tables a side\n",
           qPrintable(engine), tables);
    line("lists read again before counting", QStringLiteral("%1 s").arg(firstCount, 8, 'f', 3));
    for (int side : {0, 1}) {
        const int items = lists[side]->count();
        // Both sides are timed from the first count seen on either, which leaves out reading the
        // lists again. With the first count at 0.5 s and a side complete at 2.5 s, 2,000 items
        // give 1,000 tables/s. A side never seen complete keeps -1, so its seconds come out
        // negative and its rate prints as 0.
        const double seconds = sideDone[side] - firstCount;
        line(side == 0 ? "count, SQLite" : qPrintable(QStringLiteral("count, ") + engine),
             QStringLiteral("%1 of %2 items %3 s %4 tables/s")
                 .arg(counted(lists[side]), 6)
                 .arg(items)
                 .arg(seconds, 8, 'f', 3)
                 .arg(seconds > 0 ? items / seconds : 0.0, 8, 'f', 0));
    }
    line("whole command", QStringLiteral("%1 s").arg(counting.seconds, 8, 'f', 3));
    line("worker connections at once", QStringLiteral("%1 (one per side)").arg(mostConnections));
    stallLine("window while counting", counting);
    // Shows the first target's figures before the second run starts, even when stdout is a
    // buffered pipe.
    fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication is constructed, since Qt picks its platform plugin there.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number converts to 0 and so ends in the usage message below.
    const int tables = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;
    if (tables < 1)
        bench::dieWith("usage: bench_countwindow [tables]");
    activateFirebirdRoot(QDir(bench::benchDataDir()).filePath("firebird-root"));
    setMessageSink(&sink);
    installMappingModule();
    try {
        bench::makeManyTablesSqlite(tables);
        bench::makeManyTablesSchema(benchSchema, tables);
        makeManyTablesMariaDb(tables);
    } catch (const Error &error) {
        bench::dieWith(error.message());
    }

    {
        // The block destroys the program and its window before the sink is taken away and the
        // target tables are dropped.
        bench::BenchProgram program(QStringLiteral("count-XXXXXX"));
        countOnce(program.window.get(), QStringLiteral("PostgreSQL"), tables);
        countOnce(program.window.get(), QStringLiteral("MySQL"), tables);
        printf("peak memory %ld MB\n", bench::peakMegabytes());
        for (const auto &entry : sink.entries())
            fprintf(stderr, "message: %s\n", qPrintable(entry.text));
    }
    setMessageSink(nullptr);
    try {
        bench::dropManyTablesSchema(benchSchema);
        dropMariaDb();
    } catch (const Error &error) {
        bench::dieWith(error.message());
    }
    return 0;
}
