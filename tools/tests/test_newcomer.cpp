// A newcomer's walk through the conversion flow and the project documents: a project of
// twelve tables chosen in the tree, its documentation written (bold, a table, accents), saved
// and reopened from the list; then the sides connected, the flow opened from step 4's table
// grid menu and a table node double-clicked to see the target table's rows. Under Xvfb it leaves pictures of the
// flow and of the documentation windows beside TOLVAREN_SCREENSHOT.

#include "mappingwindow.h"

#include "diagram/diagramview.h"
#include "diagram/flownodeitem.h"
#include "diagram/frmdiagrama.h"
#include "documentation/frmconsdocumentacao.h"
#include "documentation/frmeditordocumentos.h"
#include "documentation/richtexteditor.h"
#include "frmauxconsultadados.h"
#include "text/rtfdocument.h"
#include "toolkit/datagrid.h"
#include "toolsmodule.h"

#include <QAction>
#include <QScopeGuard>
#include <QTableView>
#include <QTextEdit>
#include <QTextTable>
#include <QTreeWidget>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// A picture of a window for the record, named after TOLVAREN_SCREENSHOT with a suffix.
void screenshot(QWidget *window, const QString &suffix)
{
    const QByteArray shot = qgetenv("TOLVAREN_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(300);
    QString path = QString::fromLocal8Bit(shot);
    path.replace(QStringLiteral(".png"), suffix + QStringLiteral(".png"));
    window->grab().save(path);
}

// Answers the next modal window of that class; another one that is still the active modal
// window (the one that opens it) is passed over.
template <typename Window> void whenWindowShows(std::function<void(Window *)> answer)
{
    whenModalShows([answer](QWidget *modal) {
        if (auto *window = qobject_cast<Window *>(modal))
            answer(window);
        else
            whenWindowShows<Window>(answer);
    });
}

const QStringList kTables{QStringLiteral("Clientes Ação"), QStringLiteral("Pedidos"), QStringLiteral("Itens Pedido"),
                          QStringLiteral("Produtos"),      QStringLiteral("Fornecedores"), QStringLiteral("Estoque"),
                          QStringLiteral("Notas Fiscais"), QStringLiteral("Pagamentos"), QStringLiteral("Vendedores"),
                          QStringLiteral("Comissões"),     QStringLiteral("Regiões"), QStringLiteral("Histórico")};

class NewcomerTest : public MappingSidesTest
{
protected:
    void SetUp() override
    {
        MappingSidesTest::SetUp();
        installToolsModule();
        // The window's first show offers to create a repository (this one has its own) at a
        // moment of its choosing, and the unanswered offer declines. An answer queued for it
        // that came too late would answer the walk's first question instead.
        const QString offer = QStringLiteral("Deseja Iniciar a Base de Conhecimento do Tolvaren?");
        ASSERT_TRUE(waitUntil([&] { return sink.sink.questions().contains(offer); }));
        sink.sink.clear();
    }
};

} // namespace

TEST_F(NewcomerTest, WritesTheProjectDocumentationAndFollowsTheFlowToATablesRows)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    const QString suffix = uniqueSuffix();
    QStringList sourceSql;
    QStringList targetSql;
    for (const QString &table : kTables) {
        const QString name = table + QLatin1Char(' ') + suffix;
        sourceSql << QStringLiteral("CREATE TABLE \"%1\" (id INTEGER PRIMARY KEY, nome TEXT)").arg(name);
        targetSql << QStringLiteral("CREATE TABLE %1.\"%2\" (id integer PRIMARY KEY, nome text)").arg(QStringLiteral("%1"), name);
    }
    targetSql << QStringLiteral("INSERT INTO %1.\"%2\" VALUES (1, 'Zoë'), (2, 'O''Brien'), (3, NULL)")
                     .arg(QStringLiteral("%1"), kTables.first() + QLatin1Char(' ') + suffix);
    makeSides(QStringLiteral("loja.db"), sourceSql, QStringLiteral("fluxo_"), targetSql);

    // The project the newcomer opens already maps the twelve tables, in this order, the
    // first ones finished.
    for (int i = 0; i < kTables.size(); ++i) {
        QSqlQuery q(repository);
        q.prepare(QStringLiteral("INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELA_DESTINO, "
                                 "ZARN_CONVERSAO_TABELA_ORIGEM, ZARN_CONVERSAO_VERIFICADO, ZARN_CONVERSAO_ORDEM) "
                                 "VALUES (?, ?, ?, ?, ?)"));
        const QString name = kTables[i] + QLatin1Char(' ') + suffix;
        q.addBindValue(projectId);
        q.addBindValue(QStringLiteral("%1.\"%2\"").arg(schema, name));
        q.addBindValue(QStringLiteral("\"%1\"").arg(name));
        q.addBindValue(i < 5 ? QStringLiteral("S") : QStringLiteral("N"));
        q.addBindValue(i + 1);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    // Step 1: the project chosen in the tree with a double click, then "Documentação
    // Projeto" from its popup.
    TfrmFrameSourceDatabase *browser = window->frmSelBaseConversor;
    browser->LoadProjectTree();
    const auto found = browser->lstListaConverao->findItems(QStringLiteral("Projeto Mapa"),
                                                            Qt::MatchContains | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    currentConnections().CurrentProjectId = 0;
    QTreeWidget *tree = browser->lstListaConverao;
    tree->scrollToItem(found.first());
    const QPoint node = tree->visualItemRect(found.first()).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, node);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, node);
    ASSERT_EQ(currentConnections().CurrentProjectId, projectId);

    QString written;
    sink.sink.queueInput(QStringLiteral("Plano de Migração"));
    whenModalShows([&](QWidget *modal) {
        auto *list = qobject_cast<TfrmConsDocumentacao *>(modal);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->windowTitle().startsWith(QStringLiteral("Consulta Documentação -> ")));
        screenshot(list, QStringLiteral("-documentos-vazio"));
        whenModalShows([&](QWidget *modal) {
            auto *editor = qobject_cast<TfrmEditorDocumentos *>(modal);
            ASSERT_NE(editor, nullptr);
            TRichTextEditor *rich = editor->WPRichText;
            QTextEdit *edit = rich->editor();
            edit->setFocus();
            rich->actBold->trigger();
            typeText(edit, QStringLiteral("Migração das Vendas"));
            rich->actBold->trigger();
            QTest::keyClick(edit, Qt::Key_Return);
            typeText(edit, QStringLiteral("Tabelas e responsáveis:"));
            rich->chooseTableSize = [](int &rows, int &columns) {
                rows = 3;
                columns = 2;
                return true;
            };
            rich->actInsertTable->trigger();
            for (const QString &cell : {QStringLiteral("Tabela"), QStringLiteral("Responsável"),
                                        QStringLiteral("Clientes Ação"), QStringLiteral("João"),
                                        QStringLiteral("Pedidos"), QStringLiteral("Zoë")}) {
                typeText(edit, cell);
                QTest::keyClick(edit, Qt::Key_Tab);
            }
            QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
            typeText(edit, QStringLiteral("Prazo: março."));
            written = documentToRtf(*edit->document());
            screenshot(editor, QStringLiteral("-editor"));
            editor->btnSalvar->click();
            editor->btnFechar->click();
        });
        list->btnNovoDoc->click();
        ASSERT_EQ(list->documents().RecordCount(), 1);
        screenshot(list, QStringLiteral("-documentos"));

        // Reopened with a double click on its row: the same document.
        whenModalShows([&](QWidget *modal) {
            auto *editor = qobject_cast<TfrmEditorDocumentos *>(modal);
            ASSERT_NE(editor, nullptr);
            QTextDocument *document = editor->WPRichText->editor()->document();
            EXPECT_EQ(documentToRtf(*document), written);
            EXPECT_TRUE(document->toPlainText().contains(QStringLiteral("Responsável")));
            editor->btnFechar->click();
        });
        QTableView *view = list->cxGridDocumentos->view();
        const QPoint row = view->visualRect(view->model()->index(0, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row);
        list->btnFechar->click();
    });
    browser->Documentao1->trigger();
    EXPECT_EQ(sink.sink.questions().join(u'|'), QStringLiteral("Documento:")) << "nothing changed, nothing asked";
    EXPECT_FALSE(written.isEmpty());

    // Steps 2 to 4: the sides connected; step 4 shows the project's twelve tables.
    ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));
    ASSERT_TRUE(waitUntil([&] { return tables().RecordCount() == 12; }));

    // The flow from the grid's popup; a double click on the first table shows its rows.
    bool dataShownRows = false;
    whenModalShows([&](QWidget *modal) {
        auto *diagram = qobject_cast<TfrmDiagrama *>(modal);
        ASSERT_NE(diagram, nullptr);
        const auto closeDiagram = qScopeGuard([diagram] { diagram->actClose->trigger(); });
        ASSERT_EQ(diagram->nodes().size(), 14);
        diagram->showMaximized();
        screenshot(diagram, QStringLiteral("-fluxo"));
        TFlowNodeItem *first = diagram->nodes()[1];
        EXPECT_EQ(first->text(), QStringLiteral("%1.\"%2 %3\"\r1\rFinalizado(S)").arg(schema, kTables.first(), suffix));
        EXPECT_TRUE(diagram->nodes()[12]->text().endsWith(QStringLiteral("\r12\rFinalizado(N)")));
        whenWindowShows<TfrmAuxConsultaDados>([&](TfrmAuxConsultaDados *data) {
            const auto closeData = qScopeGuard([data] { data->btnFechar->click(); });
            ASSERT_TRUE(waitUntil([&] { return data->cxGridConsultaDados->model() &&
                                               data->cxGridConsultaDados->model()->rowCount() == 3; }));
            dataShownRows = true;
        });
        QWidget *viewport = diagram->SimpleGraphDiagrama->viewport();
        const QPoint at = diagram->SimpleGraphDiagrama->mapFromScene(first->graphRect().center());
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    });
    rightClickMenu(frame->gridTabSelect->view()->viewport(), clickEntry(QStringLiteral("Visualizar Diagrama")));
    EXPECT_TRUE(dataShownRows);
}
