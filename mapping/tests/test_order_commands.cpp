// Commands of the mapping step that used to do nothing or answer that they do not exist:
// source tables dragged onto the target list are created there, document sources are looked
// at in the JSON tree, commands refused while a count or a relating runs say why, and a
// window that stays on top steps aside for a dialog.

#include "mappingwindow.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/printqstring.h"

#include "ddl/targetddlcommands.h"
#include "ddl/frmselschema.h"
#include "ddl/targetddlrunner.h"
#include "documents/couchconnection.h"
#include "frmauxocorrencia.h"
#include "frmtreeview.h"
#include "jsontreeview.h"
#include "tablelistbox.h"
#include "toolkit/datagrid.h"
#include "waitwindowguard.h"

#include <QAction>
#include <QDialog>
#include <QEventLoop>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The tests look for this text among the messages to make sure that a command did not end in it.
const QString kNotAvailable = QStringLiteral("Esta janela ainda não está disponível neste programa.");

// Builds the drag data through the list's own model, from column 0 of each selected row, so a drop
// receives what the list itself would supply. The caller owns the result.
QMimeData *dragOf(QListWidget *list)
{
    QModelIndexList selected;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            selected << list->model()->index(row, 0);
    return list->model()->mimeData(selected);
}

// Plays a drag without a mouse: the enter event goes first, then the drop at the same point. Both
// go to the viewport, since that is the widget of a scrolling view that receives drag events. The
// data stays the caller's and must live until the call returns.
void dropOn(QWidget *viewport, QMimeData *data, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(viewport, &dropped);
}

// The texts of a tree, each node indented by its depth.
QStringList treeLines(const QTreeWidget *tree)
{
    QStringList lines;
    // A std::function and not a plain lambda, because the walk calls itself by name. It writes a
    // node before its children, so the lines follow the order on screen.
    std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *item, int depth) {
        // Two spaces for each level: a node at depth 3, such as rua under endereco under cliente,
        // starts after six spaces.
        lines << QString(depth * 2, u' ') + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return lines;
}

// Sends the request and waits in a local event loop, so the caller can go on as if it were a plain
// call. The finished signal also comes after a failed request, so an error ends the wait too; the
// status is not looked at and only the body is returned.
QByteArray httpPut(const QString &url, const QByteArray &body = {})
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = manager.put(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray answer = reply->readAll();
    reply->deleteLater();
    return answer;
}

// Fixture for tests that may create tables on a shared PostgreSQL server. Every table name ends in
// the suffix, and by that ending pgTables() finds them and TearDown drops them.
class OrderCommandsTest : public MappingSidesTest
{
protected:
    // Found by type among the frame's descendants at each call, so the tests need no member of the
    // frame to reach it.
    TTargetDdlCommands *commands() const { return frame->findChild<TTargetDdlCommands *>(); }
    // Lists the tables of the public schema whose names end in this test's suffix, sorted by name.
    // It opens and removes its own connection, so it sees what other connections have committed.
    QStringList pgTables() const
    {
        QSqlDatabase t = openPostgres(*pg);
        const QStringList names = sqlRows(t,
                                          QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                                         "table_schema = 'public' AND table_name LIKE ? ORDER BY 1"),
                                          {QStringLiteral("%") + suffix});
        removeConnection(const_cast<QSqlDatabase &>(t));
        return names;
    }
    // Without a server there is nothing to drop. The tables go before the base fixture is torn
    // down, also when a test stopped halfway. CASCADE removes the foreign key between filho_ and
    // pais_, so the order of the drops does not matter.
    void TearDown() override
    {
        if (pg) {
            QSqlDatabase t = openPostgres(*pg);
            for (const QString &table : pgTables())
                QSqlQuery(t).exec(QStringLiteral("DROP TABLE IF EXISTS public.\"%1\" CASCADE").arg(table));
            removeConnection(t);
        }
        MappingSidesTest::TearDown();
    }
    // In lower case because PostgreSQL folds unquoted names, as in CREATE TABLE
    // public.refazer_..., while the LIKE in pgTables() tells cases apart.
    QString suffix = QStringLiteral("c") + uniqueSuffix().toLower();
};

} // namespace

TEST_F(OrderCommandsTest, SourceTablesDroppedOnTheTargetListAreCreatedThere)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    // filho_ refers to pais_, so the two depend on each other's order of creation. fora_ is there
    // to be left out of the selection.
    makeSides(QStringLiteral("arrasto.db"),
              {QStringLiteral("CREATE TABLE pais_%1 (id INTEGER PRIMARY KEY, nome TEXT)").arg(suffix),
               QStringLiteral("CREATE TABLE filho_%1 (id INTEGER PRIMARY KEY, pai INTEGER REFERENCES pais_%1 (id))")
                   .arg(suffix),
               QStringLiteral("CREATE TABLE fora_%1 (id INTEGER)").arg(suffix)},
              QStringLiteral("arrasto"), {});
    ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));
    QListWidget *sources = frame->lstBoxTablesOrigem;
    for (int row = 0; row < sources->count(); ++row) {
        const QString name = TfrmFrameGetSetSelTablesConv::itemDisplayName(sources->item(row));
        // Selects by ending and prefix: pais_ and filho_ with this suffix are taken, while fora_
        // and whatever else the list shows are not.
        sources->item(row)->setSelected(!name.startsWith(QStringLiteral("fora_")) && name.endsWith(suffix));
    }
    // A schema is asked for when the engines differ: the one proposed is taken.
    whenModalShows([](QWidget *modal) {
        // Any other dialog is closed, so that an unexpected one does not block the test in its own
        // event loop.
        if (auto *chooser = qobject_cast<TfrmSelSchema *>(modal))
            chooser->btnGravar->click();
        else
            modal->close();
    });
    // Held here because the drop event does not take ownership of its data.
    std::unique_ptr<QMimeData> data(dragOf(sources));
    dropOn(frame->lstBoxTablesDest->viewport(), data.get());
    // A missing log means that the command never started. The messages then tell why, and stopping
    // here keeps the wait below from using a null pointer.
    ASSERT_NE(commands()->log(), nullptr) << messages().join(u'\n').toStdString();
    // Both conditions are needed: the runner has stopped, and the log's Tag is back at 0.
    ASSERT_TRUE(waitUntil([this] { return !commands()->runner()->isRunning() && commands()->log()->Tag == 0; }, 60000));
    EXPECT_FALSE(messages().contains(kNotAvailable));
    // The comparison is exact, so it also proves that fora_ was not created. filho_ comes first
    // because the names are sorted.
    EXPECT_EQ(pgTables(), (QStringList{QStringLiteral("filho_") + suffix, QStringLiteral("pais_") + suffix}))
        << commands()->log()->MemoOcorrencia->toPlainText().toStdString();
    // The target list is read again and shows them.
    ASSERT_TRUE(waitUntil([this] { return !frame->isLoadingLists(); }));
    // Matched by its ending, since an entry may carry the schema before the table name.
    EXPECT_FALSE(frame->lstBoxTablesDest->findItems(QStringLiteral("pais_") + suffix, Qt::MatchEndsWith).isEmpty());
}

TEST_F(OrderCommandsTest, CommandsRefusedWhileTheStepIsHeldSayWhyAndTheOthersRun)
{
    // Two rows in a fixed order, clientes then pedidos, so that a search for the second one has to
    // move the current row.
    for (const auto &[id, order, target] : {std::tuple{9201, 1, QStringLiteral("clientes")},
                                            std::tuple{9202, 2, QStringLiteral("pedidos")}})
        execSql(repository, QStringLiteral("INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_TABELAS_ID, "
                                           "ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_ORDEM, "
                                           "ZARN_CONVERSAO_VERIFICADO, ZARN_CONVERSAO_TP_EXEC) VALUES (%1, %2, '%3', %4, 'N', 1)")
                                .arg(id)
                                .arg(projectId)
                                .arg(target)
                                .arg(order));
    // The rows went straight into the repository, so the project has to be opened again and its
    // table given to the grid before a command can see them.
    dm->ProjectTables().openTables(projectId);
    frame->gridTabSelect->setTable(&tables());
    const QString counting = QStringLiteral("Atenção aguarde o término da contagem de registros para usar esta opção.");
    const QString working = QStringLiteral("Atenção aguarde o término do processo em andamento para usar esta opção.");

    // While rows are counted, what leaves the lists alone goes on.
    frame->TravarBtn(false, TfrmFrameGetSetSelTablesConv::Hold::Count);
    sink.sink.clear();
    // Answers the search prompt. "ped" is the start of pedidos and does not occur in clientes.
    sink.sink.queueInput(QStringLiteral("ped"));
    frame->action(QStringLiteral("LocalizarTabela1"))->trigger();
    // The current row is now the second one, which proves that the search ran during the count and
    // was not just silent.
    EXPECT_EQ(tables().FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO")).toString(), QStringLiteral("pedidos"));
    frame->action(QStringLiteral("InverterSeleo1"))->trigger();
    EXPECT_FALSE(messages().contains(counting)) << messages().join(u'\n').toStdString();
    sink.sink.clear();
    // What reads the lists again, or holds the step itself, waits and says so.
    for (const char *name : {"ClonarTabela1", "RemoverTodasTabelasGridPrinc", "RemoverTabela1",
                             "CriarForeignKeyTabelasSelecionadas1", "MenuCriarTabelaSQL"}) {
        // Emptied for each command, so the comparison below sees the messages of that command
        // alone.
        sink.sink.clear();
        frame->action(QLatin1String(name))->trigger();
        // Exactly one message is expected: a command that warned and then went on to ask or report
        // something would fail here.
        EXPECT_EQ(messages(), QStringList{counting}) << name;
    }
    // Asks the repository itself: the clone added no row and the two removals took none.
    EXPECT_EQ(sqlRows(repository, QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO_TABELAS WHERE ZARN_CONVERSAO_ID = ?"),
                      {projectId})
                  .value(0),
              QStringLiteral("2"));

    // While a long action holds the step, every command but the log waits and says so.
    frame->TravarBtn(false, TfrmFrameGetSetSelTablesConv::Hold::Action);
    // LocalizarTabela1 is on this list although it ran during the count, because this hold is the
    // stricter of the two.
    for (const char *name : {"LocalizarTabela1", "VisualizarDadosTabelaGridPrinc", "SelecionarTodasGridPrinc",
                             "DicionriodeDadosGridPrinc", "NovoGatilho1"}) {
        sink.sink.clear();
        frame->action(QLatin1String(name))->trigger();
        EXPECT_EQ(messages(), QStringList{working}) << name;
    }
    // VisualizarDadosTabelaGridPrinc was among the refused commands, so no data may have been
    // opened.
    EXPECT_TRUE(dataShown.isEmpty());
    frame->TravarBtn(true);
    sink.sink.clear();
    // The same command as in the refused list, now with the hold released: it says nothing and
    // opens the data once.
    frame->action(QStringLiteral("VisualizarDadosTabelaGridPrinc"))->trigger();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    EXPECT_EQ(dataShown.size(), 1);
}

TEST_F(OrderCommandsTest, RedoingTheRelationsTakesTheOldRowsOffTheScreenWhileItRuns)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    const QString table = QStringLiteral("refazer_") + suffix;
    // The same table name on both sides, so that relating by name has one pair to find.
    makeSides(QStringLiteral("refazer.db"), {QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY)").arg(table)},
              QStringLiteral("refazer"), {});
    {
        QSqlDatabase t = openPostgres(*pg);
        execSql(t, QStringLiteral("CREATE TABLE public.%1 (id INTEGER PRIMARY KEY)").arg(table));
        removeConnection(t);
    }
    ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));
    // A row for a table that neither side has. Relating cannot produce it again, so if it were
    // kept the row count or the name checked at the end would give it away.
    execSql(repository, QStringLiteral("INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELA_DESTINO, "
                                       "ZARN_CONVERSAO_ORDEM, ZARN_CONVERSAO_VERIFICADO, ZARN_CONVERSAO_TP_EXEC) "
                                       "VALUES (%1, 'antiga', 1, 'N', 1)")
                            .arg(projectId));
    dm->ProjectTables().openTables(projectId);
    frame->gridTabSelect->setTable(&tables());
    ASSERT_EQ(tables().RecordCount(), 1);
    // Queued before the click, since the question about the existing row comes while the command
    // starts.
    sink.sink.queueChoice(0); // "1-Refazer"
    // Both flags are only ever raised, so one sample taken at the right moment is enough.
    bool heldWhileRunning = false;
    bool emptyWhileRunning = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        // Samples count only while the relating itself runs. The time in which the lists load is
        // left out, because the step can be held then for another reason.
        if (frame->isBusy() && frame->relateRunner() && !frame->isLoadingLists()) {
            heldWhileRunning = heldWhileRunning || !frame->cxPgControl->isEnabled();
            // A closed table counts as empty. Active() is asked first, so RecordCount() is read
            // only from an open one.
            emptyWhileRunning = emptyWhileRunning || !tables().Active() || tables().RecordCount() == 0;
        }
    });
    // Started before the click, so that a short run is not over before the first sample. The timer
    // fires only while events are processed, which waitUntil does.
    probe.start(1);
    frame->btnDataPump->click();
    // Waiting for the runner to exist as well keeps the wait from ending before the relating has
    // begun, when the frame is not busy yet.
    ASSERT_TRUE(waitUntil([this] { return frame->relateRunner() && !frame->isBusy(); }, 60000));
    probe.stop();
    EXPECT_TRUE(heldWhileRunning);
    EXPECT_TRUE(emptyWhileRunning);
    EXPECT_TRUE(frame->cxPgControl->isEnabled());
    // One row again, but a different one: antiga is gone and the related table has taken its
    // place.
    ASSERT_EQ(tables().RecordCount(), 1);
    // The stored name may have a schema in front and blanks around it, so only its trimmed ending
    // is compared.
    EXPECT_TRUE(tables().FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO")).toString().trimmed().endsWith(table));
}

TEST_F(OrderCommandsTest, AStayOnTopWindowStepsAsideForADialog)
{
    QWidget onTop(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    onTop.resize(200, 200);
    onTop.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&onTop));
    // Starts as false, so the test also fails if the dialog never shows and the callback does not
    // run.
    bool hiddenDuringDialog = false;
    QDialog question(window.get());
    whenModalShows([&](QWidget *modal) {
        // Read while the dialog is still open; after exec() returns the window is expected to be
        // back.
        hiddenDuringDialog = !onTop.isVisible();
        modal->close();
    });
    question.exec(); // shown the way no guard of ours sees: the watcher must
    EXPECT_TRUE(hiddenDuringDialog);
    EXPECT_TRUE(onTop.isVisible());
    {
        // The inner block sets the guard's lifetime: the window is hidden while the guard exists
        // and visible again once it is destroyed.
        TWaitWindowGuard guard;
        EXPECT_FALSE(onTop.isVisible());
    }
    EXPECT_TRUE(onTop.isVisible());
}

TEST_F(OrderCommandsTest, CouchDbDocumentsOpenInTheTreeWindow)
{
    // An empty address means that no server is configured, and the requirement below stops the
    // test.
    const QString url = couchDbUrl();
    TOLVAREN_REQUIRE_SERVER(!url.isEmpty(), "CouchDB-compatible server");
    const QString database = QStringLiteral("tolvaren_arvore_") + suffix;
    // In CouchDB a PUT on the database's name creates it, and no body is needed. It has to exist
    // before a document can be stored in it.
    httpPut(url + u'/' + database);
    TCouchConnection *couch = dm->CouchConnectionOrigem();
    ASSERT_NE(couch, nullptr);
    const QUrl base(url);
    // The connection takes the address in parts. The port must be written in the address, since
    // QUrl gives -1 when it is not.
    couch->Protocolo = base.scheme();
    couch->ServerAddress = base.host();
    couch->ServerPort = base.port();
    couch->DataBaseName = database;
    couch->SetConnected(true);
    // Both cliente and fornecedor hold a member called endereco, so a value hung under the wrong
    // one would show. The array mixes a number, a boolean and an object to cover each kind of
    // element.
    couch->EditDocument(QStringLiteral("pedido 1"),
                        QStringLiteral(R"({"cliente":{"endereco":{"rua":"A"}},"fornecedor":{"endereco":{"rua":"B"}},)"
                                       R"("itens":[1,true,{"qtd":2}]})"));
    // The connection was set up directly and not through the panels of step 2, so the engine's
    // name is set by hand.
    currentConnections().SourceEngineName = QStringLiteral("CouchDB");
    frame->lstBoxTablesOrigem->clear();
    // The entry has "(1)" after the document's id, while the root of the tree is expected to read
    // "{pedido 1}": the ending must be cut off before the document is fetched.
    frame->lstBoxTablesOrigem->addItem(QStringLiteral("pedido 1(1)"));
    frame->lstBoxTablesOrigem->setCurrentRow(0);
    frame->lstBoxTablesOrigem->item(0)->setSelected(true);

    QStringList shown;
    whenModalShows([&](QWidget *modal) {
        auto *tree = qobject_cast<TfrmTreeView *>(modal);
        ASSERT_NE(tree, nullptr);
        // Copied as text while the window is still open, so the checks after the command do not
        // depend on its widgets.
        shown = treeLines(tree->TreeView);
        // A picture of the window for the record, when the environment asks for one.
        if (const QByteArray shot = qgetenv("TOLVAREN_SCREENSHOT"); !shot.isEmpty()) {
            QTest::qWait(200);
            tree->grab().save(QString::fromLocal8Bit(shot));
        }
        tree->close();
    });
    frame->action(QStringLiteral("VisualizarDados1"))->trigger();
    EXPECT_FALSE(messages().contains(kNotAvailable)) << messages().join(u'\n').toStdString();
    // The server puts its own members (_id, _rev) where it likes: the document's are read in
    // their order.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), QStringLiteral("{pedido 1}"));
    EXPECT_TRUE(shown.contains(QStringLiteral("  _id: \"pedido 1\"")));
    // Takes out only members at the first level, which have exactly two spaces before the
    // underscore; deeper lines have at least four.
    shown.removeIf([](const QString &line) { return line.startsWith(QStringLiteral("  _")); });
    // The root line is skipped, as it was checked above. Array elements stand without a name, and
    // the object in the array gets no line of its own: its qtd is at the same depth as 1 and true.
    EXPECT_EQ(shown.mid(1),
              (QStringList{QStringLiteral("  \"cliente\""), QStringLiteral("    \"endereco\""),
                           QStringLiteral("      rua: \"A\""), QStringLiteral("  \"fornecedor\""),
                           QStringLiteral("    \"endereco\""), QStringLiteral("      rua: \"B\""),
                           QStringLiteral("  \"itens\""), QStringLiteral("    1"), QStringLiteral("    true"),
                           QStringLiteral("    qtd: 2")}))
        << shown.join(u'\n').toStdString();
}

// The same nesting as in the CouchDB test, but without a server or a window, so it also runs where
// that test cannot. With no title passed, the root reads "{Preeview}".
TEST(JsonTreeNodes, EachValueHangsUnderTheMemberThatHoldsIt)
{
    QTreeWidget tree;
    SetJSONTreeView(&tree, QStringLiteral(R"({"cliente":{"endereco":{"rua":"A"}},"fornecedor":{"endereco":{"rua":"B"}}})"));
    EXPECT_EQ(treeLines(&tree),
              (QStringList{QStringLiteral("{Preeview}"), QStringLiteral("  \"cliente\""), QStringLiteral("    \"endereco\""),
                           QStringLiteral("      rua: \"A\""), QStringLiteral("  \"fornecedor\""),
                           QStringLiteral("    \"endereco\""), QStringLiteral("      rua: \"B\"")}));
}

TEST_F(OrderCommandsTest, DictionaryAndHtmlExportRefuseWithTheirOwnTexts)
{
    int dictionaries = 0;
    // Replaces the window that would open with a counter, so the test can tell a refusal from a
    // dictionary that was shown.
    desktopSeams().showDataDictionary = [&](QWidget *, const QString &) { ++dictionaries; };
    QListWidget *targets = frame->lstBoxTablesDest;
    targets->clear();
    targets->addItems({QStringLiteral("clientes(3)"), QStringLiteral("pedidos(0)")});
    // Runs one command on an emptied sink and returns its messages, so each check sees only what
    // its own command said.
    const auto run = [&](const char *name) {
        sink.sink.clear();
        frame->action(QLatin1String(name))->trigger();
        return messages();
    };
    // No table rows: the grid's dictionary has nothing to show.
    EXPECT_EQ(run("DicionriodeDadosGridPrinc"),
              QStringList{QStringLiteral("Não à Dados Disponível para Visualização do Dicionário de Dados.")});
    // The list without a current item, and with one that is not selected.
    targets->setCurrentItem(nullptr);
    EXPECT_EQ(run("DicionriodeDadosTabDest"), QStringList{QStringLiteral("Selecione uma Tabela para Configura-la.")});
    EXPECT_EQ(run("ExportarDicionriodeDadosparaHTMLTabelasSelecinadas1"),
              QStringList{QStringLiteral("Selecione uma Tabela antes de exporta-la.")});
    // NoUpdate makes pedidos current without selecting it, and clientes is then selected without
    // being current. A selection elsewhere in the list must not be enough for either command.
    targets->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    targets->item(0)->setSelected(true);
    targets->item(1)->setSelected(false);
    EXPECT_EQ(run("DicionriodeDadosTabDest"), QStringList{QStringLiteral("Selecione uma Tabela para Configura-la.")});
    EXPECT_EQ(run("ExportarDicionriodeDadosparaHTMLTabelasSelecinadas1"),
              QStringList{QStringLiteral("Selecione uma Tabela antes de exporta-la.")});
    // None of the refusals so far may have opened a dictionary.
    EXPECT_EQ(dictionaries, 0);
    // A selected current item opens it.
    targets->item(1)->setSelected(true);
    // pedidos is now both current and selected, the one state in this test in which the command
    // goes through.
    EXPECT_TRUE(run("DicionriodeDadosTabDest").isEmpty());
    EXPECT_EQ(dictionaries, 1);
}
