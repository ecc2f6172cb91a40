// A newcomer's first migration, driven through the window alone: an empty home folder, the
// repository the program offers to create, a project registered in the tree, an SQLite
// source and a PostgreSQL target connected on step 2, the tables related by name on step 4
// and marked finished, and the run of step 6. No repository row is written by the test.

#include "mappingwindow.h"

#include "db/firebirdroot.h"
#include "frames/frameexecconversao.h"
#include "frames/frameseltabelasconverte.h"
#include "frames/framesourcedatabase.h"
#include "frmauxocorrencia.h"
#include "frmloteexecucao.h"
#include "frmmostraatualizacoes.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/printqstring.h"

#include <QAction>
#include <ctime>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The same rows read from both sides as text, so that any change of a value shows.
const char *kSourceRows =
    "SELECT id, \"Nome Completo\", saldo, nota, quando, CASE WHEN foto IS NULL THEN NULL ELSE hex(foto) END "
    "FROM \"%1\" ORDER BY id";
const char *kTargetRows =
    "SELECT id, \"Nome Completo\", saldo::text, nota, to_char(quando, 'YYYY-MM-DD HH24:MI:SS'), "
    "upper(encode(foto, 'hex')) FROM public.\"%1\" ORDER BY id";

} // namespace

TEST(Newcomer, FromAnEmptyHomeFolderToRowsOnTheTargetThroughTheWindow)
{
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    // A zone with a daylight-saving gap: 2018-11-04 00:30 never happened on its clocks, and a
    // wall-clock value must arrive all the same.
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    TempDir home;
    TempDir data;
    ScopedRecordingSink sink;
    qputenv("TOLVAREN_HOME", home.path().toUtf8());
    qputenv("TOLVAREN_KEY_FILE", home.filePath(QStringLiteral("Tolvaren.key")).toUtf8());
    resetSecretKeyCache();
    // What the program's start makes in its home folder: the embedded engine's root, which
    // also tells a new repository to use the embedded engine.
    ensureFirebirdRoot(home.path());
    wizardState() = WizardState{};
    currentConnections() = CurrentConnections{};
    desktopSeams() = DesktopSeams{};
    installMappingModule();

    // The databases the user brings: the same tables on both sides, named as people name them.
    const QString suffix = uniqueSuffix();
    const QString clientes = QStringLiteral("Clientes Ação ") + suffix;
    const QString pedidos = QStringLiteral("PedidosDoMês_") + suffix;
    const QString sqlitePath = data.filePath(QStringLiteral("loja antiga.db"));
    {
        QSqlDatabase s = openSqlite(sqlitePath);
        for (const QString &table : {clientes, pedidos}) {
            execSql(s, QStringLiteral("CREATE TABLE \"%1\" (id INTEGER PRIMARY KEY, \"Nome Completo\" TEXT, saldo TEXT, "
                                      "nota TEXT, quando TEXT, foto BLOB)")
                           .arg(table));
            execSql(s, QStringLiteral("INSERT INTO \"%1\" VALUES "
                                      "(1, 'O''Brien \"Zé\"', '12345678901234.5678', 'linha\nquebra\\barra', "
                                      "'1899-12-31 23:59:59', X'00FF27'), "
                                      "(2, 'Zoë', NULL, NULL, '2018-11-04 00:30:00', NULL), "
                                      "(3, '  espaços  ', '-0.0001', 'x', NULL, X'')")
                           .arg(table));
        }
        removeConnection(s);
    }
    {
        QSqlDatabase t = openPostgres(*pg);
        for (const QString &table : {clientes, pedidos})
            execSql(t, QStringLiteral("CREATE TABLE public.\"%1\" (id integer PRIMARY KEY, \"Nome Completo\" text, "
                                      "saldo numeric(30,4), nota text, quando timestamp, foto bytea)")
                           .arg(table));
        removeConnection(t);
    }
    struct DropTargets
    {
        ServerInfo pg;
        QStringList tables;
        ~DropTargets()
        {
            QSqlDatabase t = openPostgres(pg);
            for (const QString &table : tables)
                QSqlQuery(t).exec(QStringLiteral("DROP TABLE IF EXISTS public.\"%1\"").arg(table));
            removeConnection(t);
        }
    } dropTargets{*pg, {clientes, pedidos}};

    // The program as it starts: the data module, then the main window, which offers to create
    // the repository in the empty home folder.
    SettingsFile settings(home.filePath(QStringLiteral("Tolvaren.cfg")));
    auto dm = std::make_unique<TDMTolvaren>(TDMTolvaren::Options{settings, {}});
    auto window = std::make_unique<TfrmPrincipalTolvar>(QStringList{QStringLiteral("Tolvaren")}, settings);
    QTimer closer; // the list of applied upgrades shows after the first creation
    closer.setInterval(30);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto *updates = qobject_cast<TfrmMostraAtualizacoes *>(QApplication::activeModalWidget()))
            updates->close();
    });
    closer.start();
    sink.sink.queueAnswer(true); // "Deseja Iniciar a Base de Conhecimento do Tolvaren?"
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(waitUntil([&] { return window->frmSelBaseConversor->isRepositoryConnected() || !sink.sink.entries().isEmpty(); }, 60000));
    ASSERT_TRUE(window->frmSelBaseConversor->isRepositoryConnected())
        << (sink.sink.entries().isEmpty() ? "" : sink.sink.entries().last().text.toStdString());
    closer.stop();

    // Step 1: a new project in the tree, chosen with a double click.
    TfrmFrameSourceDatabase *browser = window->frmSelBaseConversor;
    const QString projectName = QStringLiteral("Migração da Loja ") + suffix;
    whenModalShows([&](QWidget *modal) {
        auto *input = qobject_cast<QInputDialog *>(modal);
        ASSERT_NE(input, nullptr);
        input->setTextValue(projectName);
        input->accept();
    });
    browser->CriarUmaNovaConverso1->trigger();
    const auto found = browser->lstListaConverao->findItems(projectName, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << sink.sink.entries().value(0).text.toStdString();
    QTreeWidget *tree = browser->lstListaConverao;
    tree->scrollToItem(found.first());
    const QPoint at = tree->visualItemRect(found.first()).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    ASSERT_GT(currentConnections().CurrentProjectId, 0);

    // Step 2: the two connections, typed into their panels.
    WizardSteps steps{window.get()};
    ASSERT_NO_FATAL_FAILURE(steps.connectSqliteToPostgres(sqlitePath, *pg));
    auto *frame = static_cast<TfrmFrameGetSetSelTablesConv *>(window->frmFrameGetSetSelTables);
    ASSERT_TRUE(waitUntil([&] { return !frame->isLoadingLists(); }));

    // Step 4: the tables related by name, then marked finished from the grid's menu.
    QTest::mouseClick(frame->btnDataPump, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !frame->isBusy(); }, 60000));
    const QStringList lines = TfrmAuxOcorrencia::current()->lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Relacionando Tabela (%1)...").arg(clientes))) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Relacionando Tabela (%1)...").arg(pedidos))) << lines.join(u'\n').toStdString();
    EXPECT_EQ(dm->ProjectTables().cdsConvTabelas().RecordCount(), 2);
    if (const QByteArray shot = qgetenv("TOLVAREN_SCREENSHOT"); !shot.isEmpty()) {
        QTest::qWait(200);
        window->grab().save(QString::fromLocal8Bit(shot));
    }
    sink.sink.clear();
    frame->action(QStringLiteral("SelecionarTodasGridPrinc"))->trigger();
    EXPECT_TRUE(sink.sink.entries().isEmpty()) << sink.sink.entries().value(0).text.toStdString();

    // Steps 5 and 6: the finished tables are chosen and run.
    qsizetype chosen = 0;
    ASSERT_NO_FATAL_FAILURE(steps.runFinishedTables(&chosen))
        << sink.sink.entries().value(0).text.toStdString();
    EXPECT_EQ(chosen, 2);
    TfrmFrameExecConversao *execution = window->frmFrameExecConversaoP;

    // Every row arrived as it was.
    QSqlDatabase s = openSqlite(sqlitePath);
    QSqlDatabase t = openPostgres(*pg);
    for (const QString &table : {clientes, pedidos}) {
        const QStringList source = sqlRows(s, QString::fromLatin1(kSourceRows).arg(table), {}, true);
        ASSERT_EQ(source.size(), 3);
        EXPECT_EQ(sqlRows(t, QString::fromLatin1(kTargetRows).arg(table), {}, true), source)
            << execution->cxMemLogs->toPlainText().toStdString();
    }
    removeConnection(s);
    removeConnection(t);

    window.reset();
    for (const QString &name : {TDMTolvaren::SQLConectionBaseOrigem, TDMTolvaren::SQLConectionBaseDestino,
                                TDMTolvaren::ZConnectionOrigem, TDMTolvaren::ZConnectionDestino,
                                TDMTolvaren::SQLConectionBaseTolvar}) {
        if (QSqlDatabase::contains(name))
            QSqlDatabase::database(name, false).close();
    }
    dm.reset();
    desktopSeams() = DesktopSeams{};
    qunsetenv("TOLVAREN_HOME");
    qunsetenv("TOLVAREN_KEY_FILE");
    resetSecretKeyCache();
}
