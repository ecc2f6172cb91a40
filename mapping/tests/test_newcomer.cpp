// A newcomer's first migration, driven through the window alone: an empty home folder, the
// repository the program offers to create, a project registered in the tree, an SQLite
// source and a PostgreSQL target connected on step 2, the tables related by name on step 4,
// one more target table fed by a query with a join and a computed column typed on tab 2 and
// its fields mapped on tab 3 (by name, and one by hand) with a preview of its statements, all
// marked finished, and the run of step 6. No repository row is written by the test.

#include "mappingwindow.h"

#include "db/firebirdroot.h"
#include "frames/fieldmappingtab.h"
#include "frames/frameexecconversao.h"
#include "frames/frameseltabelasconverte.h"
#include "frames/framesourcedatabase.h"
#include "frames/sourcequerytab.h"
#include "frmauxocorrencia.h"
#include "frmloteexecucao.h"
#include "frmmostraatualizacoes.h"
#include "repository/repositoryrows.h"
#include "toolkit/codeeditor.h"
#include "toolkit/datagrid.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/printqstring.h"

#include <QAction>
#include <QComboBox>
#include <QTabWidget>
#include <QTableView>
#include <ctime>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QScrollBar>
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

// The query the third target table is fed by, as its rows read from the source.
const char *kQueryRows =
    "SELECT C.id, C.\"Nome Completo\", C.id * 2 + 1, P.nota FROM \"%1\" C JOIN \"%2\" P ON P.id = C.id "
    "WHERE C.id <> 3 ORDER BY C.id";

// The view row of the field grid that maps a target field.
int fieldRow(TDataGrid *grid, const QString &targetField)
{
    QAbstractItemModel *model = grid->view()->model();
    const int column = grid->columnOf(QStringLiteral("ZARN_CONVERSAO_CAMPO_DESTINO"));
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, column).data(Qt::EditRole).toString() == targetField)
            return row;
    }
    return -1;
}

// Pictures of the step for the record, beside the one the environment names.
void screenshot(QWidget *window, const QString &suffix)
{
    const QByteArray shot = qgetenv("TOLVAREN_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    QString path = QString::fromLocal8Bit(shot);
    if (!suffix.isEmpty())
        path.replace(QStringLiteral(".png"), suffix + QStringLiteral(".png"));
    window->grab().save(path);
}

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
    const QString resumo = QStringLiteral("Resumo Vendas ") + suffix;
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
        execSql(t, QStringLiteral("CREATE TABLE public.\"%1\" (id integer PRIMARY KEY, \"Nome Completo\" text, "
                                  "dobro integer, \"Rótulo\" text)")
                       .arg(resumo));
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
    } dropTargets{*pg, {clientes, pedidos, resumo}};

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
    screenshot(window.get(), QString());

    // The third target table: added from the target list with Enter, fed by a query typed on
    // tab 2 (a join and a computed column), run once to see its rows, and saved.
    QListWidgetItem *resumoItem =
        frame->lstBoxTablesDest->findItems(QStringLiteral("public.") + resumo, Qt::MatchExactly).value(0);
    ASSERT_NE(resumoItem, nullptr);
    frame->lstBoxTablesDest->setCurrentItem(resumoItem);
    sink.sink.clear();
    sink.sink.queueAnswer(true); // "Deseja Incluir a Tabela Selecionada?"
    QTest::keyClick(frame->lstBoxTablesDest, Qt::Key_Return);
    TMemTable &rows = dm->ProjectTables().cdsConvTabelas();
    ASSERT_EQ(rows.RecordCount(), 3) << sink.sink.entries().value(0).text.toStdString();
    for (int row = 0; row < rows.RecordCount(); ++row) {
        frame->gridTabSelect->setCurrentRow(row);
        if (rows.FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO")).toString().contains(QStringLiteral("Resumo")))
            break;
    }
    ASSERT_TRUE(rows.FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO")).toString().contains(QStringLiteral("Resumo")));
    frame->cxPgControl->setCurrentWidget(frame->TbSheetSQLTabOrigem);
    auto *queryTab = static_cast<TSourceQueryTab *>(frame->TbSheetSQLTabOrigem);
    TCodeEditor *editor = frame->cxDBMemEditorSQL;
    editor->setFocus();
    // Typed key by key, a line at a time.
    const QStringList typed{QStringLiteral("SELECT C.id, C.\"Nome Completo\", C.id * 2 + 1 AS dobro, P.nota AS rotulo"),
                            QStringLiteral("FROM \"%1\" C").arg(clientes),
                            QStringLiteral("JOIN \"%1\" P ON P.id = C.id").arg(pedidos),
                            QStringLiteral("WHERE C.id <> 3 ORDER BY C.id")};
    for (const QString &line : typed) {
        typeText(editor, line);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Completion lists that opened on the way took nothing away nor put anything in.
    EXPECT_EQ(editor->plainText(), typed.join(u'\n') + u'\n');
    QTest::keyClick(editor, Qt::Key_F9);
    ASSERT_TRUE(queryTab->isResultShown());
    EXPECT_EQ(queryTab->cxGridSQLTabelaOrigem->view()->model()->rowCount(), 2) << queryTab->MemErrosSQL->toPlainText().toStdString();
    screenshot(window.get(), QStringLiteral("-tab2"));
    sink.sink.queueAnswer(true); // "Confirma Gravar o SQL/Tabela Abaixo?"
    queryTab->btnConfirmar->click();
    EXPECT_TRUE(rows.FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_ORIGEM")).toString().contains(QStringLiteral("JOIN")));

    // Tab 3: the fields by name, then "Rótulo" by hand from the computed query's rotulo.
    frame->cxPgControl->setCurrentWidget(frame->TbSheetMapCampos);
    auto *fieldTab = static_cast<TFieldMappingTab *>(frame->TbSheetMapCampos);
    TDataGrid *fieldGrid = frame->cxGridConfigCampos;
    ASSERT_EQ(fieldGrid->view()->model()->rowCount(), 4) << sink.sink.entries().value(0).text.toStdString();
    whenModalShows([](QWidget *modal) { modal->close(); }); // the link check's findings
    sink.sink.queueAnswer(true); // "Deseja Realmente Reconfigurar os Campos?"
    fieldTab->btnAutoMapear->click();
    QTableView *view = fieldGrid->view();
    const QModelIndex source = view->model()->index(fieldRow(fieldGrid, QStringLiteral("Rótulo")),
                                                    fieldGrid->columnOf(QStringLiteral("ZARN_CONVERSAO_CAMPO_ORIGEM")));
    ASSERT_TRUE(source.isValid());
    view->setCurrentIndex(source);
    view->edit(source);
    auto *combo = view->findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    const int choice = combo->findText(QStringLiteral("rotulo"));
    ASSERT_GE(choice, 0);
    combo->setCurrentIndex(choice);
    emit combo->activated(choice);
    const QModelIndex convert = view->model()->index(source.row(), fieldGrid->columnOf(QStringLiteral("ZARN_CONVERSAO_CONVERTE")));
    view->scrollTo(convert);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(convert).center());
    EXPECT_EQ(sqlRows(repositoryConnection(),
                      QStringLiteral("SELECT ZARN_CONVERSAO_CAMPO_DESTINO, ZARN_CONVERSAO_CAMPO_ORIGEM, ZARN_CONVERSAO_CONVERTE "
                                     "FROM ZARN_CONVERSAO_CAMPOS WHERE ZARN_CONVERSAO_TABELAS_ID = ? "
                                     "ORDER BY ZARN_CONVERSAO_CAMPO_DEST_POSI"),
                      {rows.FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELAS_ID"))}),
              (QStringList{QStringLiteral("id|id|S"), QStringLiteral("Nome Completo|Nome Completo|S"),
                           QStringLiteral("dobro|dobro|S"), QStringLiteral("Rótulo|rotulo|S")}));
    view->horizontalScrollBar()->setValue(0); // the picture starts at the grid's first column
    screenshot(window.get(), QStringLiteral("-tab3"));
    // The preview shows the statements of the query's rows.
    fieldTab->cxPgCSubMapCampos->setCurrentWidget(fieldTab->cxTabSheetPreviaScript);
    fieldTab->btnGerarPrevia->click();
    const QString preview = fieldTab->cxMPreviaScript->toPlainText();
    EXPECT_EQ(preview.count(QStringLiteral("INSERT INTO")), 2) << preview.toStdString();
    EXPECT_TRUE(preview.contains(QStringLiteral("INSERT INTO public.\"%1\" (id, \"Nome Completo\", dobro, \"Rótulo\") "
                                                "VALUES (2, 'Zoë', 5, NULL);")
                                     .arg(resumo)))
        << preview.toStdString();
    frame->cxPgControl->setCurrentWidget(frame->TbSheetDestino);

    sink.sink.clear();
    frame->action(QStringLiteral("SelecionarTodasGridPrinc"))->trigger();
    EXPECT_TRUE(sink.sink.entries().isEmpty()) << sink.sink.entries().value(0).text.toStdString();

    // Steps 5 and 6: the finished tables are chosen and run.
    qsizetype chosen = 0;
    ASSERT_NO_FATAL_FAILURE(steps.runFinishedTables(&chosen))
        << sink.sink.entries().value(0).text.toStdString();
    EXPECT_EQ(chosen, 3);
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
    // The third table holds exactly the query's rows.
    const QStringList queried = sqlRows(s, QString::fromLatin1(kQueryRows).arg(clientes, pedidos), {}, true);
    ASSERT_EQ(queried.size(), 2);
    EXPECT_EQ(sqlRows(t, QStringLiteral("SELECT id, \"Nome Completo\", dobro, \"Rótulo\" FROM public.\"%1\" ORDER BY id").arg(resumo),
                      {}, true),
              queried)
        << execution->cxMemLogs->toPlainText().toStdString();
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
