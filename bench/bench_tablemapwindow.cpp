// Wizard step 4 of the real main window with many tables on each side: an SQLite file and a
// PostgreSQL schema with the same `tables` tables (default 10,000), connected on step 2 as
// a user does and walked to step 4 on the offscreen platform (QT_QPA_PLATFORM may name
// another). A 2 ms timer notes the longest gap between two turns of the event loop, which is
// how long the window stopped painting:
//   (a) while both lists load and are drawn,
//   (b) while " Re&lac. Tabelas" relates the tables by name (it reads both lists again
//       first),
//   (c) while "&Atualizar" reloads the lists and the grid with `tables` related rows.
// Relating takes some 40 ms a table (its row, then its field mapping), so by default only
// the first `relate` tables (1,000) are related: step 2 is walked again to a source file of
// those tables, and the rows of the others are then written straight to the repository as
// the relating writes them, so that (c) still reloads `tables` rows. Figures only.
//
//   bench_tablemapwindow [tables] [relate]   relate: how many tables " Re&lac. Tabelas"
//                                            relates (default 1,000; tables relates all)
//
// Needs the PostgreSQL test server of scripts/test-servers.sh (source its env.sh first).
// Data lives in $TOLVAREN_BENCH_DIR (default /tmp/tolvaren-bench); the repository is made
// for each run in a home folder of its own.

#include "benchwindow.h"
#include "benchrepository.h"
#include "benchtables.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/dmtolvaren.h"
#include "datamodule/projecttablerules.h"
#include "db/firebirdroot.h"
#include "frames/framedatabaseorigemdestino.h"
#include "frames/framegetsetseltablesconv.h"
#include "frames/framesourcedatabase.h"
#include "frmprincipaltolvar.h"
#include "mappingmodule.h"
#include "memtable/memtable.h"
#include "settings/configtable.h"
#include "settings/secrets.h"
#include "tablelistbox.h"
#include "tablemap/relatetablesrunner.h"
#include "tablemap/tablenamerules.h"
#include "wizard/desktopseams.h"
#include "wizard/wizardstate.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace tolvaren;

namespace {

using bench::line;
using bench::Pulse;
using bench::stallLine;

const QString benchSchema = QStringLiteral("bench_step4");

// When a list last changed its item count and its scroll range: when it was filled and
// when it was laid out.
struct ListWatch
{
    QListWidget *list;
    int count = -1;
    int range = -1;
    double filledAt = 0;
    double laidOutAt = 0;

    void reset()
    {
        count = list->count();
        range = list->verticalScrollBar()->maximum();
        filledAt = laidOutAt = 0;
    }
    void look(double at)
    {
        if (list->count() != count) {
            count = list->count();
            filledAt = at;
        }
        if (list->verticalScrollBar()->maximum() != range) {
            range = list->verticalScrollBar()->maximum();
            laidOutAt = at;
        }
    }
};

// The reference listing of a catalogue by the engine's own client, when it is installed.
void referenceListing(
    const char *label, const QString &program, const QStringList &arguments,
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        line(label, QStringLiteral("not run (%1)").arg(program));
        return;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    const int names = process.readAllStandardOutput().count('\n');
    line(label, QStringLiteral("%1 names %2 s").arg(names, 7).arg(seconds, 8, 'f', 3));
}

void references(int tables)
{
    referenceListing("reference: sqlite3 listing", QStringLiteral("sqlite3"),
                     {bench::manyTablesSqlitePath(tables),
                      QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGPASSWORD"),
                       qEnvironmentVariable("TOLVAREN_TEST_PG_PASSWORD"));
    QStringList arguments{
        QStringLiteral("-h"),
        qEnvironmentVariable("TOLVAREN_TEST_PG_HOST"),
        QStringLiteral("-p"),
        qEnvironmentVariable("TOLVAREN_TEST_PG_PORT"),
        QStringLiteral("-U"),
        qEnvironmentVariable("TOLVAREN_TEST_PG_USER"),
        QStringLiteral("-Atc"),
        QStringLiteral("SELECT schemaname || '.' || tablename FROM pg_tables WHERE schemaname "
                       "NOT IN ('pg_catalog', 'information_schema')")};
    if (const QString db = qEnvironmentVariable("TOLVAREN_TEST_PG_DB"); !db.isEmpty())
        arguments << QStringLiteral("-d") << db;
    referenceListing("reference: psql listing pg_tables", QStringLiteral("psql"), arguments,
                     environment);
}

RecordingMessageSink sink;

QString lastMessage()
{
    return sink.entries().isEmpty() ? QString() : sink.entries().last().text;
}

// Step 2 as the user fills it: the source file, and the test server as the target.
void connectSides(TfrmPrincipalTolvar *window, const QString &sqlitePath, bool target)
{
    TfrmFrameDataBaseOrigemDestino *step = window->frmDabaseOrigemDestino;
    const auto choose = bench::chooseKind;
    const auto type = [step](const QString &field, const QString &text) {
        bench::typeField(step, field, text);
    };
    if (step->isSourceConnected())
        step->btnConectar->click(); // the button disconnects a connected side
    choose(step->cbbTipoBase, QStringLiteral("SQLite"));
    type(QStringLiteral("edtSQLiteFileOrg"), sqlitePath);
    step->btnConectar->click();
    if (target) {
        choose(step->cbbFonteBasesDest, QStringLiteral("PostgreSQL"));
        type(QStringLiteral("edtServerPostgreDest"), qEnvironmentVariable("TOLVAREN_TEST_PG_HOST"));
        step->field<QSpinBox>(QStringLiteral("RxPortPostgreDest"))
            ->setValue(qEnvironmentVariableIntValue("TOLVAREN_TEST_PG_PORT"));
        type(QStringLiteral("edtBasePostgreDest"), qEnvironmentVariable("TOLVAREN_TEST_PG_DB"));
        type(QStringLiteral("edtUserPostgreDest"), qEnvironmentVariable("TOLVAREN_TEST_PG_USER"));
        type(QStringLiteral("edtSenhaPostgreDest"),
             qEnvironmentVariable("TOLVAREN_TEST_PG_PASSWORD"));
        step->btnConectDest->click();
    }
    if (!step->isSourceConnected() || !step->isTargetConnected())
        bench::dieWith(
            QStringLiteral("step 2 did not connect both sides (source %1, target %2, step %3): %4")
                .arg(step->isSourceConnected())
                .arg(step->isTargetConnected())
                .arg(window->FEtapaAtual)
                .arg(lastMessage()));
}

// The rows the relating would have written for the target tables it did not relate, in
// one transaction, so that the grid reload sees them all.
int writeRemainingRows(QSqlDatabase repository, int projectId, const QStringList &targetItems,
                       int tables)
{
    QStringList sourceNames;
    for (int i = 1; i <= tables; ++i)
        sourceNames << bench::manyTableName(i);
    TargetNameSettings names;
    names.SchemaPostgreSql = benchSchema;
    const TTableNameRules rules(QStringLiteral("SQLite"), QStringLiteral("PostgreSQL"), {}, names,
                                sourceNames, targetItems);
    QSet<QString> stored;
    int order = 0;
    {
        QSqlQuery q(repository);
        q.prepare(QStringLiteral("SELECT ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_ORDEM FROM "
                                 "ZARN_CONVERSAO_TABELAS WHERE ZARN_CONVERSAO_ID = ?"));
        q.addBindValue(projectId);
        if (!q.exec())
            bench::dieWith(q.lastError().text());
        while (q.next()) {
            stored.insert(q.value(0).toString().trimmed());
            order = std::max(order, q.value(1).toInt());
        }
    }
    repository.transaction();
    QSqlQuery insert(repository);
    insert.prepare(QStringLiteral(
        "INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_ID, "
        "ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_TABELA_ORIGEM, ZARN_CONVERSAO_VERIFICADO, "
        "ZARN_CONVERSAO_ORDEM, ZARN_CONVERSAO_DATA_FINCV, ZARN_CONVERSAO_TP_EXEC) VALUES "
        "(GEN_ID(GEN_ZARN_CONVERSAO_TABELAS_ID, 1), ?, ?, ?, 'N', ?, CAST('NOW' AS TIMESTAMP), "
        "1)"));
    int written = 0;
    for (const QString &item : targetItems) {
        const RelatedTableName name = rules.relate(item);
        if (!name.found() || name.source.isEmpty() || !name.targetListed ||
            stored.contains(name.target))
            continue;
        stored.insert(name.target);
        insert.addBindValue(projectId);
        insert.addBindValue(name.target);
        insert.addBindValue(name.source);
        insert.addBindValue(++order);
        if (!insert.exec())
            bench::dieWith(insert.lastError().text());
        ++written;
    }
    repository.commit();
    return written;
}

QStringList benchTargetItems(QListWidget *list)
{
    QStringList items;
    for (int row = 0; row < list->count(); ++row) {
        const QString name = list->item(row)->data(TTableListBox::SqlNameRole).toString();
        if (name.startsWith(benchSchema + QLatin1Char('.')))
            items << name;
    }
    return items;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int tables = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    const int relate = argc > 2 ? QByteArray(argv[2]).toInt() : std::min(tables, 1000);
    if (tables < 1 || relate < 1 || relate > tables)
        bench::dieWith("usage: bench_tablemapwindow [tables] [relate]   (1 <= relate <= tables)");
    activateFirebirdRoot(QDir(bench::benchDataDir()).filePath("firebird-root"));
    setMessageSink(&sink);
    installMappingModule();

    try {
        bench::makeManyTablesSqlite(tables);
        if (relate < tables)
            bench::makeManyTablesSqlite(relate);
        bench::makeManyTablesSchema(benchSchema, tables);
    } catch (const Error &error) {
        bench::dieWith(error.message());
    }

    bench::BenchProgram program(QStringLiteral("window-XXXXXX"));
    const std::unique_ptr<TDMTolvaren> &dm = program.dm;
    QSqlDatabase &repository = program.repository;
    const int projectId = program.projectId;
    TfrmPrincipalTolvar *window = program.window.get();
    SetConfigValue(QStringLiteral("SCHEMA_CREATE_TABLE_POSTGRESQL"), benchSchema, repository);
    auto *frame = static_cast<TfrmFrameGetSetSelTablesConv *>(window->frmFrameGetSetSelTables);

    Pulse pulse;
    ListWatch source{frame->lstBoxTablesOrigem};
    ListWatch target{frame->lstBoxTablesDest};
    pulse.watch = [&](double at) {
        source.look(at);
        target.look(at);
    };
    const auto listsIn = [frame] { return !frame->isLoadingLists() && !frame->isBusy(); };

    // (a) Step 2, then the step that shows the lists.
    window->btnNext->click();
    connectSides(window, bench::manyTablesSqlitePath(tables), true);
    window->btnNext->click();
    source.reset();
    target.reset();
    const Pulse::Phase load = pulse.run([&] { window->btnNext->click(); }, listsIn, 1000);
    if (window->FEtapaAtual != 4)
        bench::dieWith("step 4 was not reached");

    printf("step 4 of the main window, %d tables a side (SQLite file, PostgreSQL schema %s), %s\n",
           tables, qPrintable(benchSchema), qPrintable(QGuiApplication::platformName()));
    references(tables);
    line("(a) list load, SQLite", QStringLiteral("%1 names %2 s in, %3 s laid out")
                                      .arg(source.count, 7)
                                      .arg(source.filledAt, 8, 'f', 3)
                                      .arg(std::max(source.laidOutAt, source.filledAt), 0, 'f', 3));
    line("(a) list load, PostgreSQL (all schemas)",
         QStringLiteral("%1 names %2 s in, %3 s laid out")
             .arg(target.count, 7)
             .arg(target.filledAt, 8, 'f', 3)
             .arg(std::max(target.laidOutAt, target.filledAt), 0, 'f', 3));
    stallLine("(a) lists loaded and drawn", load);
    fflush(stdout);

    // (b) The relating, over a source of the first `relate` tables when that is fewer.
    if (relate < tables) {
        window->btnBack->click();
        window->btnBack->click();
        connectSides(window, bench::manyTablesSqlitePath(relate), false);
        window->btnNext->click();
        window->btnNext->click();
        pulse.run([] {}, listsIn, 1000);
    }
    double relateStart = -1;
    double relateEnd = -1;
    pulse.watch = [&](double at) {
        TRelateTablesRunner *runner = frame->relateRunner();
        if (relateStart < 0 && runner && runner->isRunning())
            relateStart = at;
        if (relateStart >= 0 && relateEnd < 0 && !runner->isRunning())
            relateEnd = at;
    };
    const Pulse::Phase relating = pulse.run([&] { frame->btnDataPump->click(); },
                                            [&] { return relateEnd >= 0 && !frame->isBusy(); });
    const int related = dm->ProjectTables().cdsConvTabelas().RecordCount();
    const double jobSeconds = relateEnd - relateStart;
    line("(b) relate, lists read again", QStringLiteral("%1 s").arg(relateStart, 8, 'f', 3));
    line(
        "(b) relate, job",
        QStringLiteral("%1 tables %2 s %3 ms/table%4")
            .arg(related, 7)
            .arg(jobSeconds, 8, 'f', 3)
            .arg(related ? jobSeconds * 1e3 / related : 0.0, 8, 'f', 2)
            .arg(relate < tables
                     ? QStringLiteral(" (the first %1 of %2: source of %1)").arg(relate).arg(tables)
                     : QString()));
    line("(b) relate, whole", QStringLiteral("%1 s").arg(relating.seconds, 8, 'f', 3));
    stallLine("(b) relating", relating);
    fflush(stdout);

    // (c) The grid reloaded with a row for every table.
    int written = 0;
    if (relate < tables)
        written = writeRemainingRows(repository, projectId,
                                     benchTargetItems(frame->lstBoxTablesDest), tables);
    source.reset();
    target.reset();
    pulse.watch = [&](double at) {
        source.look(at);
        target.look(at);
    };
    const Pulse::Phase reload = pulse.run([&] { frame->btnAtualizar->click(); }, listsIn, 1000);
    const int rows = dm->ProjectTables().cdsConvTabelas().RecordCount();
    line("(c) reload, rows", QStringLiteral("%1 rows (%2 related, %3 written straight) %4 s")
                                 .arg(rows, 7)
                                 .arg(related)
                                 .arg(written)
                                 .arg(reload.seconds, 8, 'f', 3));
    stallLine("(c) lists and grid reloaded", reload);
    printf("peak memory %ld MB\n", bench::peakMegabytes());
    for (const auto &entry : sink.entries())
        fprintf(stderr, "message: %s\n", qPrintable(entry.text));

    program.close();
    setMessageSink(nullptr);
    try {
        bench::dropManyTablesSchema(benchSchema);
    } catch (const Error &error) {
        bench::dieWith(error.message());
    }
    return 0;
}
