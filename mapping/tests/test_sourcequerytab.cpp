// Tab 2 of the mapping step, the source query editor, driven through its widgets over an
// SQLite source and a PostgreSQL target in a schema of the test's own.

#include "mappingwindow.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/printqstring.h"

#include "common/error.h"
#include "frames/sourcequerytab.h"
#include "frmauxshowfieldstarget.h"
#include "jsontreeview.h"
#include "sql/editorkeywords.h"
#include "tablelistbox.h"
#include "toolkit/codeeditor.h"
#include "toolkit/datagrid.h"

#include <Qsci/qsciabstractapis.h>
#include <Qsci/qscilexer.h>
#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Fixture for the editor tests: SetUp builds both databases, openEditor adds a target row and
// shows the tab, and dropTable acts as the user's mouse. Results are checked from two sides, the
// widgets and the repository, which storedSource and history query directly so that a text merely
// shown in the editor does not pass for a saved one. Answers to dialogs are queued in sink before
// the action that asks, and messages or questions are read back after it.
class SourceQueryTabTest : public MappingSidesTest
{
protected:
    // The sides are created only when a PostgreSQL server is there. Without one pg is null, and
    // dereferencing it in openEditor would crash, so each test of this fixture begins with
    // TOLVAREN_REQUIRE_SERVER.
    void SetUp() override
    {
        MappingSidesTest::SetUp();
        if (pg)
            makeSides(QStringLiteral("consulta origem.db"),
                      {QStringLiteral("CREATE TABLE CLIENTES (ID INTEGER, NOME TEXT)"),
                       QStringLiteral("INSERT INTO CLIENTES VALUES (1, 'Ana'), (2, 'João'), (3, 'Zoë')"),
                       QStringLiteral("CREATE TABLE PEDIDOS (NUMERO INTEGER, CLIENTE INTEGER, VALOR TEXT)")},
                      QStringLiteral("sq_"), {QStringLiteral("CREATE TABLE %1.clientes (id bigint primary key, nome text)")});
    }

    // Step 4 with one table row without a source, and tab 2 shown.
    void openEditor()
    {
        // An ASSERT leaves only the function it stands in, so callers wrap this helper, as it
        // wraps the connecting one, in ASSERT_NO_FATAL_FAILURE; otherwise a test would go on
        // without its row.
        ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));
        frame->lstBoxTablesDest->setCurrentItem(itemNamed(frame->lstBoxTablesDest, schema + QStringLiteral(".clientes")));
        frame->AddTargetTableRow();
        ASSERT_EQ(tables().RecordCount(), 1);
        // Read while the new row is the current record, since storedSource and history look up the
        // repository by this ID.
        tableId = tables().FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELAS_ID")).toInt();
        frame->cxPgControl->setCurrentWidget(frame->TbSheetSQLTabOrigem);
        // Drops what connecting and adding the row left in the sink, because the tests compare
        // whole lists of messages and questions.
        sink.sink.clear();
    }

    // The cast is unchecked: it holds only while the sheet in the frame really is a
    // TSourceQueryTab.
    TSourceQueryTab *tab() const { return static_cast<TSourceQueryTab *>(frame->TbSheetSQLTabOrigem); }
    TCodeEditor *editor() const { return frame->cxDBMemEditorSQL; }

    // A source table dragged from the list and dropped onto the editor at a point.
    void dropTable(const QString &name, const QPoint &at = QPoint(5, 5))
    {
        QListWidget *list = frame->lstBoxTablesOrigem;
        list->clearSelection();
        QListWidgetItem *item = itemNamed(list, name);
        ASSERT_NE(item, nullptr);
        item->setSelected(true);
        list->setCurrentItem(item);
        // The list's own model makes the mime data, so the editor receives the format a real drag
        // would carry. The unique_ptr keeps ownership, which is enough because sendEvent returns
        // only after the event has been handled.
        std::unique_ptr<QMimeData> data(list->model()->mimeData({list->model()->index(list->row(item), 0)}));
        QWidget *viewport = editor()->viewport();
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        // Expected for a finished row too: there the drag may enter, and it is the drop itself
        // that must change nothing.
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropped);
    }

    QString storedSource()
    {
        // With no matching row the list is empty and value(0) gives an empty string instead of
        // failing on the index.
        return sqlRows(repository, QStringLiteral("SELECT ZARN_CONVERSAO_TABELA_ORIGEM FROM ZARN_CONVERSAO_TABELAS "
                                                  "WHERE ZARN_CONVERSAO_TABELAS_ID = ?"),
                       {tableId}, true)
            .value(0);
    }
    QStringList history()
    {
        // The statement has no ORDER BY, so the order of several entries is open; the tests here
        // compare at most one.
        return sqlRows(repository, QStringLiteral("SELECT ZARN_CONVERSAO_TAB_ORIG_SQL FROM ZARN_CONVERSAO_TABELA_LOG_SQL "
                                                  "WHERE ZARN_CONVERSAO_TABELAS_ID = ?"),
                       {tableId}, true);
    }

    int tableId = 0;
};

} // namespace

// One long session in which each step starts from the text the previous one stored, so the order
// of the blocks matters: drop, save, history, cancel, then the finished row.
TEST_F(SourceQueryTabTest, DroppedTablesBuildTheQueryAndSavingKeepsItsHistory)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(openEditor());

    // Into an empty editor, with the fields: the SELECT with the table's alias, kept at once.
    sink.sink.queueAnswer(true); // "Deseja incluir os campos da tabela selecionada?"
    ASSERT_NO_FATAL_FAILURE(dropTable(QStringLiteral("CLIENTES")));
    EXPECT_EQ(sink.sink.questions(), QStringList{QStringLiteral("Deseja incluir os campos da tabela selecionada?")});
    // The alias is the table's initial, C for CLIENTES, and it prefixes both fields, with the
    // second one lined up under the first.
    const QString dropped = QStringLiteral("SELECT C.ID,\n       C.NOME\nFROM CLIENTES C");
    EXPECT_EQ(editor()->plainText(), dropped);
    EXPECT_EQ(storedSource(), dropped);
    EXPECT_TRUE(TfrmFrameGetSetSelTablesConv::FieldMapStale);
    EXPECT_TRUE(history().isEmpty()) << "the row had no text before";

    // Into a text: only the name, at the drop point.
    editor()->append(QStringLiteral("\nJOIN "));
    const int line = editor()->lines() - 1;
    sink.sink.clear();
    // The length doubles as the position behind the last character. Scintilla turns it into
    // pixels, and the small offsets of 2 and 4 put the drop just past the end of the JOIN line,
    // not on its border.
    const long length = editor()->SendScintilla(QsciScintilla::SCI_GETLENGTH);
    const long endX = editor()->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, length);
    const long endY = editor()->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, length);
    ASSERT_NO_FATAL_FAILURE(dropTable(QStringLiteral("PEDIDOS"), QPoint(int(endX) + 2, int(endY) + 4)));
    EXPECT_TRUE(sink.sink.questions().isEmpty());
    EXPECT_EQ(editor()->text(line), QStringLiteral("JOIN PEDIDOS"));

    // Saving asks, stores the text and writes the one it replaces to the history, once.
    QTest::keyClicks(editor(), QStringLiteral(" P ON P.CLIENTE = C.ID"));
    sink.sink.queueAnswer(true);
    tab()->btnConfirmar->click();
    EXPECT_EQ(sink.sink.questions().last(), QStringLiteral("Confirma Gravar o SQL/Tabela Abaixo?"));
    EXPECT_EQ(storedSource(), dropped + QStringLiteral("\nJOIN PEDIDOS P ON P.CLIENTE = C.ID"));
    // The replaced text already holds JOIN PEDIDOS, which shows that the second drop was stored as
    // well. The text of the first drop is missing here: a drop that replaces it leaves no history
    // entry, unlike the button.
    EXPECT_EQ(history(), (QStringList{dropped + QStringLiteral("\nJOIN PEDIDOS")}));
    sink.sink.queueAnswer(true);
    tab()->btnConfirmar->click();
    EXPECT_EQ(history().size(), 1) << "nothing changed, nothing to keep";

    // The history tab lists it; comparing needs exactly two rows.
    tab()->cxPageControlSQLOrigem->setCurrentWidget(tab()->cxTabSheetHistoric);
    EXPECT_EQ(tab()->cxGridHistorico->view()->model()->rowCount(), 1);
    EXPECT_EQ(tab()->MemHistorico->toPlainText(), dropped + QStringLiteral("\nJOIN PEDIDOS"));
    // Selecting everything marks the single history row, one short of the two a comparison needs.
    tab()->cxGridHistorico->view()->selectAll();
    sink.sink.clear();
    frame->action(QStringLiteral("CompareSQL1"))->trigger();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Selecione somente 2 Registros para fazer o Compare")});

    // "Limpar SQL" empties the text; "Cancel. SQL" gives it up on Yes.
    tab()->cxPageControlSQLOrigem->setCurrentWidget(tab()->cxTabSheetEdit);
    tab()->btnLimparSQLOrigem->click();
    EXPECT_TRUE(editor()->plainText().isEmpty());
    sink.sink.queueAnswer(true);
    tab()->btnCancelar->click();
    EXPECT_EQ(sink.sink.questions().last(), QStringLiteral("Confirma Cancelar o SQL Abaixo?"));
    // Clearing touched only the editor, so cancelling brings back the text last saved, with its
    // full JOIN condition.
    EXPECT_EQ(editor()->plainText(), dropped + QStringLiteral("\nJOIN PEDIDOS P ON P.CLIENTE = C.ID"));

    // A finished row takes no drops and no letter-case changes.
    frame->cxPgControl->setCurrentWidget(frame->TbSheetDestino);
    // The flag is written behind the frame's back, so the frame has to be refreshed before it can
    // know that the row is finished.
    execSql(repository, QStringLiteral("UPDATE ZARN_CONVERSAO_TABELAS SET ZARN_CONVERSAO_VERIFICADO = 'S' WHERE "
                                       "ZARN_CONVERSAO_TABELAS_ID = %1").arg(tableId));
    frame->btnAtualizar->click();
    // The refresh goes on after the click returns. Dropping before the lists are loaded could find
    // no PEDIDOS item, or a row still taken as unfinished.
    ASSERT_TRUE(waitUntil([this] { return !frame->isLoadingLists() && !frame->isBusy(); }));
    frame->cxPgControl->setCurrentWidget(frame->TbSheetSQLTabOrigem);
    sink.sink.clear();
    ASSERT_NO_FATAL_FAILURE(dropTable(QStringLiteral("PEDIDOS")));
    EXPECT_EQ(storedSource(), dropped + QStringLiteral("\nJOIN PEDIDOS P ON P.CLIENTE = C.ID"));
    editor()->selectAll();
    QTest::keyClick(editor(), Qt::Key_U, Qt::ControlModifier);
    // The list holds exactly one message although a drop was refused after the sink was cleared:
    // the drop is ignored silently, and only the letter-case shortcut explains itself.
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "Só é possivel utilizar as opções de conversão de texto com o Status Não Finalizado. Caso "
                              "queira utilizar essa opção Desmarque o Campo Finalizado na Aba [Tabelas Destino].")});
}

// Covers what the editor does without saving: running, completing and looking up a table. The text
// is replaced between the parts, so positions are computed from the text in place at that moment.
TEST_F(SourceQueryTabTest, RunningTheQueryCompletionAndCtrlClick)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(openEditor());
    editor()->selectAll();
    editor()->replaceSelectedText(QStringLiteral("SELECT C.NOME, P.VALOR FROM CLIENTES C LEFT JOIN PEDIDOS P ON P.CLIENTE = C.ID ORDER BY C.ID"));

    // F9 runs the first rows into the grid; a failing text shows its error instead.
    tab()->rxFirst->setValue(2);
    QTest::keyClick(editor(), Qt::Key_F9);
    ASSERT_TRUE(tab()->isResultShown());
    EXPECT_FALSE(tab()->cxGridSQLTabelaOrigem->isHidden());
    EXPECT_EQ(tab()->cxGridSQLTabelaOrigem->view()->model()->rowCount(), 2);
    EXPECT_EQ(tab()->cxGridSQLTabelaOrigem->footerText(), QStringLiteral("Registros: 2"));
    // An emptied count comes back as 100.
    tab()->rxFirst->findChild<QLineEdit *>()->clear();
    // Clearing the inner line edit from code does not raise editingFinished, which otherwise comes
    // with Enter or the loss of focus, so it is emitted by hand.
    emit tab()->rxFirst->editingFinished();
    EXPECT_EQ(tab()->rxFirst->value(), 100);
    QTest::keyClick(editor(), Qt::Key_Escape);
    EXPECT_FALSE(tab()->isResultShown());
    // A stray word after ORDER BY C.ID makes the statement invalid, which forces the error path.
    editor()->append(QStringLiteral(" NADA"));
    tab()->btnExecutar->click();
    EXPECT_TRUE(tab()->cxGridSQLTabelaOrigem->isHidden());
    EXPECT_FALSE(tab()->MemErrosSQL->isHidden());
    EXPECT_FALSE(tab()->MemErrosSQL->toPlainText().isEmpty());
    EXPECT_TRUE(messages().isEmpty()) << "query errors are no dialogs";
    frame->cxPgControl->setCurrentWidget(frame->TbSheetDestino);
    EXPECT_FALSE(tab()->isResultShown()) << "a tab switch closes the result";
    sink.sink.queueAnswer(false); // "Confirma Gravar o SQL/Tabela Abaixo?"
    frame->cxPgControl->setCurrentWidget(frame->TbSheetSQLTabOrigem);

    // Completion offers the fields of the tables after FROM and JOIN under their aliases,
    // after a "." as well.
    editor()->setPlainText(QStringLiteral("SELECT  FROM CLIENTES C JOIN PEDIDOS P ON P.CLIENTE = C.ID"));
    QStringList offered;
    // The last element is the word being typed and the ones before it its qualifiers: "C" with an
    // empty word stands for "C." and asks for every field of CLIENTES.
    editor()->lexer()->apis()->updateAutoCompletionList({QStringLiteral("C"), QString()}, offered);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("ID"), QStringLiteral("NOME")}));
    // The list is passed by reference and filled by the call, so the earlier offers must go first.
    offered.clear();
    // Lower-case "p" and "val" still find alias P and field VALOR, so both the alias and the
    // prefix are matched without regard to case.
    editor()->lexer()->apis()->updateAutoCompletionList({QStringLiteral("p"), QStringLiteral("val")}, offered);
    EXPECT_EQ(offered, QStringList{QStringLiteral("VALOR")});
    const QStringList words = TCompletionSource::sql().words();
    EXPECT_TRUE(words.contains(QStringLiteral("CLIENTES"))) << "the source tables";
    // This contains() respects letter case: the source field is NOME, so lower-case nome can come
    // only from the target table.
    EXPECT_TRUE(words.contains(QStringLiteral("nome"))) << "the target table's fields";
    EXPECT_TRUE(words.contains(QStringLiteral("SELECT"), Qt::CaseInsensitive)) << "the source engine's words";
    EXPECT_TRUE(TCompletionSource::sql().tableNames().contains(QStringLiteral("PEDIDOS")));

    // Ctrl held over the editor: a hand, and a click on a table name shows its data.
    QTest::keyPress(editor(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(tab()->FControl);
    EXPECT_EQ(editor()->viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::keyRelease(editor(), Qt::Key_Control);
    EXPECT_FALSE(tab()->FControl);
    // Two characters into the name, so the click lands inside the word and the whole name must be
    // worked out from there. The text is plain ASCII, which lets a character index serve as a
    // Scintilla byte position.
    const long at = editor()->plainText().indexOf(QStringLiteral("PEDIDOS")) + 2;
    // Moving the caret scrolls the position into view. It has to happen before the coordinates are
    // asked for, since scrolling changes them.
    editor()->SendScintilla(QsciScintilla::SCI_GOTOPOS, static_cast<unsigned long>(at));
    const QPoint point(int(editor()->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, at)),
                       int(editor()->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, at)) + 3);
    // The Control key was released above, so the click carries the modifier itself.
    QTest::mouseClick(editor()->viewport(), Qt::LeftButton, Qt::ControlModifier, point);
    EXPECT_EQ(dataShown, QStringList{QStringLiteral("origem:PEDIDOS")});
}

// Walks through the conditions for formatting in turn: a selection, an address, HTTPS, consent to
// send and consent to replace. The list sent proves at which of them the service is first reached.
TEST_F(SourceQueryTabTest, FormattingGoesOnlyWhereTheUserSaysAndReplacesOnlyTheSelection)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(openEditor());
    const QString text = QStringLiteral("select id from clientes where id > 1\nORDER BY 1");
    editor()->setPlainText(text);
    QStringList sent;
    // Stands in for the network call and records address and text. It captures the local list by
    // reference, so it must not be called once the test has ended.
    tab()->formatSql = [&](const QString &sql, const QUrl &service) {
        sent << service.toString() + QStringLiteral(" ") + sql;
        return QStringLiteral("SELECT id\nFROM clientes\nWHERE id > 1");
    };
    auto setAddress = [this](const QString &address) {
        // Updates the setting if it is there and inserts it if not, so the helper works for the
        // first address and for later ones. The tab is not reopened between calls, so the action
        // must read the setting anew each time.
        execSql(repository, QStringLiteral("UPDATE OR INSERT INTO ZARN_CONFIGURACAO (ZARN_CONFIGURACAO_NOME, "
                                           "ZARN_CONFIGURACAO_VALOR) VALUES ('FORMAT_SQL_SERVICE_URL', '%1') "
                                           "MATCHING (ZARN_CONFIGURACAO_NOME)")
                                .arg(address));
    };
    QAction *format = frame->action(QStringLiteral("FormatarSQL1"));

    // Nothing selected; then no address: off.
    format->trigger();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Selecione o SQL a ser formatado")});
    // Column 36 is the end of the first line, which leaves ORDER BY 1 outside the selection.
    editor()->setSelection(0, 0, 0, 36);
    sink.sink.clear();
    format->trigger();
    EXPECT_TRUE(messages().value(0).startsWith(QStringLiteral("A formatação de SQL pelo serviço online está desligada.")));
    // Only over HTTPS.
    setAddress(QStringLiteral("http://formatador.example/api/v1/format"));
    sink.sink.clear();
    format->trigger();
    EXPECT_TRUE(messages().value(0).startsWith(QStringLiteral("O endereço do serviço de formatação de SQL deve começar por https://")));
    EXPECT_TRUE(sent.isEmpty());

    // Asked before sending, shown before replacing; No keeps the text.
    setAddress(QStringLiteral("https://formatador.example/api/v1/format"));
    sink.sink.queueAnswer(false);
    format->trigger();
    EXPECT_TRUE(sent.isEmpty());
    // Two answers for two questions, in order: Yes sends the text, No turns down the result. The
    // single No above stopped before the service was called.
    sink.sink.queueAnswer(true);
    sink.sink.queueAnswer(false);
    format->trigger();
    EXPECT_EQ(sent, QStringList{QStringLiteral("https://formatador.example/api/v1/format select id from clientes where id > 1")});
    EXPECT_TRUE(sink.sink.questions().last().contains(QStringLiteral("SELECT id\nFROM clientes\nWHERE id > 1")));
    EXPECT_EQ(editor()->plainText(), text);

    // Accepted: the selection is replaced, the rest of the query stays, and leaving the tab
    // asks to save.
    sink.sink.queueAnswer(true);
    sink.sink.queueAnswer(true);
    format->trigger();
    EXPECT_EQ(editor()->plainText(), QStringLiteral("SELECT id\nFROM clientes\nWHERE id > 1\nORDER BY 1"));
    sink.sink.queueAnswer(true);
    frame->cxPgControl->setCurrentWidget(frame->TbSheetDestino);
    EXPECT_EQ(sink.sink.questions().last(), QStringLiteral("Confirma Gravar o SQL/Tabela Abaixo?"));
    EXPECT_EQ(storedSource(), QStringLiteral("SELECT id\nFROM clientes\nWHERE id > 1\nORDER BY 1"));

    // A failing service leaves the text as it is.
    frame->cxPgControl->setCurrentWidget(frame->TbSheetSQLTabOrigem);
    // The return type is spelled out because a lambda that only throws would be deduced as
    // returning void.
    tab()->formatSql = [](const QString &, const QUrl &) -> QString {
        throw Error(QStringLiteral("Erro ao formatar SQL: certificado inválido"));
    };
    editor()->setSelection(0, 0, 0, 9);
    sink.sink.clear();
    // One answer is enough: the service throws after the consent to send, so the question about
    // replacing is never reached.
    sink.sink.queueAnswer(true);
    format->trigger();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Erro ao formatar SQL: certificado inválido")});
    EXPECT_EQ(editor()->plainText(), QStringLiteral("SELECT id\nFROM clientes\nWHERE id > 1\nORDER BY 1"));
}

TEST_F(SourceQueryTabTest, ACouchDbTargetSeesTheDocumentOfTheRows)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(openEditor());
    // Only the engine name changes, while the connection stays on PostgreSQL; the name alone makes
    // the tab show the JSON tree.
    currentConnections().TargetEngineName = QStringLiteral("CouchDB");
    editor()->setPlainText(QStringLiteral("SELECT ID, NOME FROM CLIENTES ORDER BY ID"));
    // Two rows in ID order are Ana and João, so the document includes the accented name checked
    // below.
    tab()->rxFirst->setValue(2);
    tab()->btnExecutar->click();
    // Put back before the ASSERT that follows, which could leave the test with the wrong engine
    // name still set.
    currentConnections().TargetEngineName = QStringLiteral("PostgreSQL");
    ASSERT_FALSE(tab()->pnTreeViewJson->isHidden()) << tab()->MemErrosSQL->toPlainText().toStdString();
    QTreeWidget *tree = tab()->TreeViewJson;
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("{Preeview}"));
    EXPECT_TRUE(tab()->FLastJsonMem.contains(QStringLiteral("João")));
    frame->action(QStringLiteral("CopyJSONClipboard1"))->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), tab()->FLastJsonMem);
}

// Follows the field window beside the editor: marks taken from the query, help on a field, a drop
// that adds a mark, and closing with the tab.
TEST_F(SourceQueryTabTest, TheTargetFieldListStrikesWhatTheQueryDeliversAndFeedsTheEditor)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(openEditor());
    editor()->setPlainText(QStringLiteral("SELECT NOME FROM CLIENTES"));
    frame->action(QStringLiteral("MostrarCamposTabelaDestino1"))->trigger();
    TfrmAuxShowFieldsTarget *fields = frame->fieldsWindow();
    ASSERT_NE(fields, nullptr);
    // The window must be on screen before item rectangles and pictures are taken from it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fields));
    EXPECT_EQ(fields->windowTitle(), QStringLiteral("Campos Destino"));
    EXPECT_TRUE(fields->windowFlags() & Qt::WindowStaysOnTopHint);
    QListWidget *list = fields->lstCamposDest;
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("id"));
    // The query delivers NOME: the target's nome is struck through, letter case aside.
    EXPECT_TRUE(fields->isUsed(QStringLiteral("nome")));
    EXPECT_FALSE(fields->isUsed(QStringLiteral("id")));
    const QRect idRect = list->visualItemRect(list->item(0));
    // Kept as the look of id without a strike, to prove later that the mark is also painted and
    // not just recorded.
    const QImage before = list->viewport()->grab(idRect).toImage();

    // F1, then the mouse: the dictionary has nothing for the field.
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_F1);
    QMouseEvent move(QEvent::MouseMove, QPointF(idRect.center()), list->viewport()->mapToGlobal(QPointF(idRect.center())),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Sent to the viewport because item views get their mouse events there, and idRect is in its
    // coordinates.
    QApplication::sendEvent(list->viewport(), &move);
    EXPECT_EQ(list->toolTip(), QStringLiteral("Não há informações Disponíveis no Dicionário de Dados."));
    // The help request is used up by one move; the next needs F1 again.
    EXPECT_FALSE(fields->ControlHelp);

    // A field dragged onto the query goes in at the drop point and is struck through.
    std::unique_ptr<QMimeData> data(list->model()->mimeData({list->model()->index(0, 0)}));
    // Position 7 is right behind "SELECT ", so id lands directly before NOME. The drop adds no
    // comma or space, hence idNOME.
    const QPoint at(int(editor()->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0UL, 7L)),
                    int(editor()->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0UL, 7L)) + 3);
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor()->viewport(), &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor()->viewport(), &dropped);
    EXPECT_EQ(editor()->plainText(), QStringLiteral("SELECT idNOME FROM CLIENTES"));
    // The field counts as used although the text has no separate word id.
    EXPECT_TRUE(fields->isUsed(QStringLiteral("id")));
    EXPECT_NE(list->viewport()->grab(idRect).toImage(), before);

    // Another tab closes it.
    sink.sink.queueAnswer(false);
    frame->cxPgControl->setCurrentWidget(frame->TbSheetDestino);
    // Waited for because the window may go away only after control is back in the event loop.
    EXPECT_TRUE(waitUntil([&] { return frame->fieldsWindow() == nullptr; }, 2000));
}

TEST(JsonTreeView, KeepsMemberOrderAndHangsNodesUnderTheirParents)
{
    QTreeWidget tree;
    // The members are out of alphabetical order on purpose: QJsonObject sorts its keys and would
    // put alfa before zeta. Likewise 1.50 must keep its last zero, which a conversion to double
    // would lose.
    SetJSONTreeView(&tree,
                    QStringLiteral(R"({"zeta": 1, "alfa": {"yankee": "b", "bravo": [3, "x", true, {"k": null}]}, )"
                                   R"("mike": null, "ação": 1.50})"));
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem *top = tree.topLevelItem(0);
    EXPECT_EQ(top->text(0), QStringLiteral("{Preeview}"));
    QStringList children;
    for (int i = 0; i < top->childCount(); ++i)
        children << top->child(i)->text(0);
    // A plain value shows as name and value on one node, while a member holding an object or array
    // shows only its quoted name and carries the content as children.
    EXPECT_EQ(children, (QStringList{QStringLiteral("zeta: 1"), QStringLiteral("\"alfa\""), QStringLiteral("mike: null"),
                                     QStringLiteral("ação: 1.50")}));
    QTreeWidgetItem *alfa = top->child(1);
    ASSERT_EQ(alfa->childCount(), 2);
    EXPECT_EQ(alfa->child(0)->text(0), QStringLiteral("yankee: \"b\""));
    QTreeWidgetItem *bravo = alfa->child(1);
    EXPECT_EQ(bravo->text(0), QStringLiteral("\"bravo\""));
    QStringList items;
    for (int i = 0; i < bravo->childCount(); ++i)
        items << bravo->child(i)->text(0);
    // Array elements have no name, so strings appear as quoted values. The object in the array
    // gets no node of its own: its member k hangs directly under bravo.
    EXPECT_EQ(items, (QStringList{QStringLiteral("3"), QStringLiteral("\"x\""), QStringLiteral("true"),
                                  QStringLiteral("k: null")}));

    // The second call replaces the old tree, so one top node remains, now titled with the third
    // argument in braces. A bare array at the top adds no children to it.
    SetJSONTreeView(&tree, QStringLiteral("[1, 2]"), QStringLiteral("doc-1"));
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("{doc-1}"));
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);
}
