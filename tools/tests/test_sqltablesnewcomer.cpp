// A newcomer's table from SQL, driven through the windows alone: an empty home folder, the
// repository the program offers to create, a project, an SQLite source and a PostgreSQL
// target on step 2, then "Criar Tabela de SQL" on step 4 with a SELECT on the source: the
// table created on the target and registered, its fields mapped, and the run of step 6 that
// fills it.

#include "../../mapping/tests/mappingwindow.h"

#include "db/firebirdroot.h"
#include "frames/frameexecconversao.h"
#include "frmauxocorrencia.h"
#include "frmmostraatualizacoes.h"
#include "repository/repositoryrows.h"
#include "sqltables/frmcreatetableforsql.h"
#include "testsupport/printqstring.h"
#include "toolkit/codeeditor.h"
#include "toolsmodule.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Pictures for the record, beside the one the environment names.
void screenshot(QWidget *window, const QString &suffix)
{
    // Without the variable this does nothing, so ordinary runs skip the wait and the file.
    const QByteArray shot = qgetenv("TOLVAREN_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    QString path = QString::fromLocal8Bit(shot);
    // The suffix goes in front of the extension: shot.png with -sqltable becomes
    // shot-sqltable.png. A path without .png stays unchanged, and successive pictures would then
    // overwrite one another.
    path.replace(QStringLiteral(".png"), suffix + QStringLiteral(".png"));
    window->grab().save(path);
}

} // namespace

// Uses no fixture, because ToolsTest would already have made a repository and a project, the very
// things this test creates through the windows. It therefore sets the environment and the
// process-wide state itself and restores them at the end.
TEST(SqlTablesNewcomer, ATableFromASelectIsCreatedMappedAndFilledThroughTheWindows)
{
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    TempDir home;
    TempDir data;
    ScopedRecordingSink sink;
    // The home folder and key file must be in the environment before the data module and the main
    // window are built, and the key cache is reset after the change so that a key from an earlier
    // home is not reused.
    qputenv("TOLVAREN_HOME", home.path().toUtf8());
    qputenv("TOLVAREN_KEY_FILE", home.filePath(QStringLiteral("Tolvaren.key")).toUtf8());
    resetSecretKeyCache();
    ensureFirebirdRoot(home.path());
    wizardState() = WizardState{};
    currentConnections() = CurrentConnections{};
    desktopSeams() = DesktopSeams{};
    // Both modules are installed after desktopSeams was replaced by an empty set; the other order
    // would erase the handlers they register.
    installMappingModule();
    installToolsModule();

    // The source the user brings: accents, quotes, exact decimals and a NULL.
    const QString suffix = uniqueSuffix().toLower();
    const QString sqlitePath = data.filePath(QStringLiteral("loja antiga.db"));
    {
        QSqlDatabase s = openSqlite(sqlitePath);
        execSql(s, QStringLiteral("CREATE TABLE \"Itens Venda\" (id INTEGER PRIMARY KEY, produto VARCHAR(40) NOT NULL, "
                                  "quantidade INTEGER, preco NUMERIC(12,2))"));
        // Row 3 has no quantity, so its computed total must arrive as NULL, and row 4 exists to be
        // excluded by the WHERE clause of the SELECT.
        execSql(s, QStringLiteral("INSERT INTO \"Itens Venda\" VALUES (1, 'Pão de Queijo', 3, 4.5), "
                                  "(2, 'Café \"Forte\"', 1, 12.25), (3, 'D''Ávila', NULL, 0.1), (4, 'Água', 2, 1)"));
        removeConnection(s);
    }
    // The suffix is lower case, so the unquoted name in the DROP below, which PostgreSQL folds to
    // lower case, still means this table.
    const QString table = QStringLiteral("resumo_vendas_") + suffix;
    // Drops the target table from a destructor, so it also happens when an assertion returns
    // early. Being declared before the data module and the window, it is destroyed after them,
    // when they are already gone. IF EXISTS covers a run that stopped before the table was
    // created.
    struct DropTarget
    {
        ServerInfo pg;
        QString table;
        ~DropTarget()
        {
            QSqlDatabase t = openPostgres(pg);
            QSqlQuery(t).exec(QStringLiteral("DROP TABLE IF EXISTS public.") + table);
            removeConnection(t);
        }
    } dropTarget{*pg, table};

    // The program as it starts, creating the repository it offers in the empty home folder.
    SettingsFile settings(home.filePath(QStringLiteral("Tolvaren.cfg")));
    // The data module is declared before the window so that an early return destroys the window
    // first, the same order as the explicit resets at the end.
    auto dm = std::make_unique<TDMTolvaren>(TDMTolvaren::Options{settings, {}});
    auto window = std::make_unique<TfrmPrincipalTolvar>(QStringList{QStringLiteral("Tolvaren")}, settings);
    // The updates window is modal and would hold up the start. The timer keeps firing inside its
    // event loop and closes it whenever it is the active modal window.
    QTimer closer;
    closer.setInterval(30);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto *updates = qobject_cast<TfrmMostraAtualizacoes *>(QApplication::activeModalWidget()))
            updates->close();
    });
    closer.start();
    sink.sink.queueAnswer(true); // "Deseja Iniciar a Base de Conhecimento do Tolvaren?"
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The wait ends on a connection or on a recorded sink entry, so an error message need not use
    // up the 60 seconds; the next assertion tells the two apart.
    ASSERT_TRUE(waitUntil([&] { return window->frmSelBaseConversor->isRepositoryConnected() || !sink.sink.entries().isEmpty(); }, 60000));
    ASSERT_TRUE(window->frmSelBaseConversor->isRepositoryConnected());
    closer.stop();

    // Step 1: a new project, chosen with a double click.
    TfrmFrameSourceDatabase *browser = window->frmSelBaseConversor;
    const QString projectName = QStringLiteral("Resumo de Vendas ") + suffix;
    // Registered before the trigger, since the trigger does not return until the input dialog has
    // closed.
    whenModalShows([&](QWidget *modal) {
        auto *input = qobject_cast<QInputDialog *>(modal);
        ASSERT_NE(input, nullptr);
        input->setTextValue(projectName);
        input->accept();
    });
    browser->CriarUmaNovaConverso1->trigger();
    // Recursive matching is needed because the project may sit below another item of the tree.
    const auto found = browser->lstListaConverao->findItems(projectName, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    QTreeWidget *tree = browser->lstListaConverao;
    // Scrolling first brings the item inside the viewport; otherwise the point computed from its
    // rectangle could lie outside and the clicks would miss it.
    tree->scrollToItem(found.first());
    const QPoint at = tree->visualItemRect(found.first()).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    ASSERT_GT(currentConnections().CurrentProjectId, 0);

    // Step 2, then step 4.
    WizardSteps steps{window.get()};
    ASSERT_NO_FATAL_FAILURE(steps.connectSqliteToPostgres(sqlitePath, *pg));
    auto *frame = static_cast<TfrmFrameGetSetSelTablesConv *>(window->frmFrameGetSetSelTables);
    // The lists load in the background, so step 4 is used once they are ready.
    ASSERT_TRUE(waitUntil([&] { return !frame->isLoadingLists(); }));

    // "Criar Tabela de SQL": a definition named, its SELECT typed and tried, then created.
    const QString select = QStringLiteral("SELECT id AS \"Código\", produto AS \"Descrição\", "
                                          "quantidade * preco AS \"Valor Total\", preco AS \"Preço\"\n"
                                          "FROM \"Itens Venda\" WHERE id <> 4");
    // The result and the log lines are copied into these variables because the window they come
    // from is closed by the time they are checked.
    SqlTableResult result;
    QStringList log;
    sink.sink.clear();
    whenModalShows([&](QWidget *modal) {
        auto *sqlWindow = qobject_cast<TfrmCreateTableForSQL *>(modal);
        ASSERT_NE(sqlWindow, nullptr);
        sink.sink.queueInput(table);
        sqlWindow->popupLista->findChild<QAction *>(QStringLiteral("CriarConfiguracaoTabelaSQL1"))->trigger();
        QListWidgetItem *item = sqlWindow->lstTabelas->findItems(table, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr) << sink.sink.entries().value(0).text.toStdString();
        QTest::mouseClick(sqlWindow->lstTabelas->viewport(), Qt::LeftButton, {},
                          sqlWindow->lstTabelas->visualItemRect(item).center());
        ASSERT_TRUE(sqlWindow->pnCriarSQL->isVisible());
        sqlWindow->memSQL->setFocus();
        typeText(sqlWindow->memSQL, select);
        // Typing goes through the editor's key handling, so text inserted or changed by the editor
        // on the way would show up here.
        EXPECT_EQ(sqlWindow->memSQL->plainText(), select);
        QTest::keyClick(sqlWindow->memSQL, Qt::Key_F9);
        ASSERT_TRUE(sqlWindow->pnPreview->isVisible());
        // Three rows: the source has four and the WHERE clause removes id 4.
        EXPECT_EQ(sqlWindow->gridPreview->model()->rowCount(), 3) << sqlWindow->MemErrosSQL->toPlainText().toStdString();
        screenshot(sqlWindow, QStringLiteral("-sqltable"));
        QSignalSpy done(sqlWindow, &TfrmCreateTableForSQL::creationFinished);
        sink.sink.queueAnswer(true); // "Deseja criar as tabelas selecionadas?"
        QTest::mouseClick(sqlWindow->btnCriarTabela, Qt::LeftButton);
        ASSERT_TRUE(done.wait(60000));
        result = done.first().first().value<SqlTableResult>();
        log = sqlWindow->log()->lines();
        screenshot(sqlWindow->log(), QStringLiteral("-sqltable-log"));
        sqlWindow->log()->close();
        // This closes the modal window and lets the menu trigger below return.
        QTest::mouseClick(sqlWindow->btnSalvarSair, Qt::LeftButton);
    });
    // The whole block above runs inside this call.
    frame->action(QStringLiteral("MenuCriarTabelaSQL"))->trigger();
    const QString registered = QStringLiteral("public.") + table;
    ASSERT_EQ(result.registered, QStringList{registered}) << log.join(u'\n').toStdString();
    EXPECT_EQ(result.mapped, QStringList{registered}) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Tabelas criadas: ") + registered)) << log.join(u'\n').toStdString();

    // Back on step 4 the new table is in the project's grid, with its fields mapped by name.
    ASSERT_TRUE(waitUntil([&] { return !frame->isLoadingLists() && dm->ProjectTables().cdsConvTabelas().RecordCount() == 1; }));
    TMemTable &rows = dm->ProjectTables().cdsConvTabelas();
    EXPECT_EQ(rows.FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO")).toString().trimmed(), registered);
    EXPECT_EQ(rows.FieldValue(QStringLiteral("ZARN_CONVERSAO_ORDEM")).toInt(), 999);
    // Ordering by target position makes the rows follow the SELECT's columns. Each reads
    // target|source|convert, and the two names are equal because the aliases name both the result
    // columns and the new table's fields.
    EXPECT_EQ(sqlRows(repositoryConnection(),
                      QStringLiteral("SELECT ZARN_CONVERSAO_CAMPO_DESTINO, ZARN_CONVERSAO_CAMPO_ORIGEM, ZARN_CONVERSAO_CONVERTE "
                                     "FROM ZARN_CONVERSAO_CAMPOS WHERE ZARN_CONVERSAO_TABELAS_ID = ? "
                                     "ORDER BY ZARN_CONVERSAO_CAMPO_DEST_POSI"),
                      {rows.FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELAS_ID"))}),
              (QStringList{QStringLiteral("Código|Código|S"), QStringLiteral("Descrição|Descrição|S"),
                           QStringLiteral("Valor Total|Valor Total|S"), QStringLiteral("Preço|Preço|S")}));
    EXPECT_FALSE(frame->lstBoxTablesDest->findItems(table, Qt::MatchContains).isEmpty());
    screenshot(window.get(), QStringLiteral("-sqltable-step4"));

    // Steps 5 and 6: marked finished and run.
    sink.sink.clear();
    frame->action(QStringLiteral("SelecionarTodasGridPrinc"))->trigger();
    qsizetype chosen = 0;
    ASSERT_NO_FATAL_FAILURE(steps.runFinishedTables(&chosen)) << sink.sink.entries().value(0).text.toStdString();
    EXPECT_EQ(chosen, 1);
    QSqlDatabase t = openPostgres(*pg);
    // The casts to text expose the stored scale: 3 * 4.5 arrives as 13.5 because the computed
    // column has no fixed scale, while preco, declared NUMERIC(12,2), gives 4.50 and 0.10. The
    // missing quantity of row 3 stays NULL instead of becoming 0.
    EXPECT_EQ(sqlRows(t, QStringLiteral("SELECT \"Código\", \"Descrição\", \"Valor Total\"::text, \"Preço\"::text "
                                        "FROM public.%1 ORDER BY 1").arg(table)),
              (QStringList{QStringLiteral("1|Pão de Queijo|13.5|4.50"),
                           QStringLiteral("2|Café \"Forte\"|12.25|12.25"),
                           QStringLiteral("3|D'Ávila|<null>|0.10")}))
        << window->frmFrameExecConversaoP->cxMemLogs->toPlainText().toStdString();
    removeConnection(t);

    // The window goes first because it works on the data module; the named connections are closed
    // next, and the data module is released last.
    window.reset();
    for (const QString &name : {TDMTolvaren::SQLConectionBaseOrigem, TDMTolvaren::SQLConectionBaseDestino,
                                TDMTolvaren::ZConnectionOrigem, TDMTolvaren::ZConnectionDestino,
                                TDMTolvaren::SQLConectionBaseTolvar}) {
        // Passing false fetches the connection without opening it, so one that is already closed
        // is not reopened just to be closed again.
        if (QSqlDatabase::contains(name))
            QSqlDatabase::database(name, false).close();
    }
    dm.reset();
    desktopSeams() = DesktopSeams{};
    qunsetenv("TOLVAREN_HOME");
    qunsetenv("TOLVAREN_KEY_FILE");
    resetSecretKeyCache();
}
