/*
 * Drives the mapping frame through clicks, keys, drops and actions, with SQLite as source and
 * PostgreSQL as target, and checks what reaches the repository. Many steps compare the stored
 * rows, the open dataset and the frame's list of selected tables, since these must agree after a
 * change. Questions are answered from a recording sink, so an answer has to be queued before the
 * action that asks for it. Lists and project rows load in the background, which is why tests wait
 * for the frame to be idle before they count. The last two tests need no connection and exercise
 * the log window and the list drawing by themselves.
 */
#include "mappingwindow.h"
#include "testsupport/printqstring.h"

#include "frmauxocorrencia.h"
#include "mappingcommands.h"
#include "tablelistbox.h"
#include "toolkit/codeeditor.h"
#include "toolkit/datagrid.h"

#include <Qsci/qscilexer.h>
#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QGroupBox>
#include <QImage>
#include <QSet>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QThreadPool>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// An SQLite source and a PostgreSQL target in a schema of the test's own, holding the same
// tables under names users bring; the schema is the one new target tables are created in.
class MappingFrameTest : public MappingSidesTest
{
protected:
    // Without a PostgreSQL server the sides are not built, so a test of this fixture has to begin
    // with TOLVAREN_REQUIRE_SERVER before it uses them.
    void SetUp() override
    {
        MappingSidesTest::SetUp();
        if (!pg)
            return;
        // The two sides differ on purpose. so_origem and so_destino have no partner, the target's
        // "Clientes Ação" has a column extra that the source lacks, and itens_mapa has no rows in
        // the source. The relating tests depend on these differences, so a table added here
        // changes their expected rows.
        makeSides(QStringLiteral("origem mapa.db"),
                  {QStringLiteral("CREATE TABLE \"Clientes Ação\" (id INTEGER PRIMARY KEY, \"Nome Completo\" TEXT)"),
                   QStringLiteral("INSERT INTO \"Clientes Ação\" VALUES (1, 'Ana'), (2, 'João'), (3, 'Zoë')"),
                   QStringLiteral("CREATE TABLE \"Pedido e Detalhes\" (pedido INTEGER, preco TEXT)"),
                   QStringLiteral("INSERT INTO \"Pedido e Detalhes\" VALUES (10, '9.99')"),
                   QStringLiteral("CREATE TABLE itens_mapa (id INTEGER)"), QStringLiteral("CREATE TABLE so_origem (id INTEGER)")},
                  QStringLiteral("mf_"),
                  {QStringLiteral("CREATE TABLE %1.\"Clientes Ação\" (id int primary key, \"Nome Completo\" text, extra int)"),
                   QStringLiteral("CREATE TABLE %1.\"Pedido e Detalhes\" (pedido int, preco numeric(10,2))"),
                   QStringLiteral("CREATE TABLE %1.itens_mapa (id int)"), QStringLiteral("CREATE TABLE %1.so_destino (id int)")});
        // Firebird's UPDATE OR INSERT with MATCHING on the name overwrites an existing setting
        // instead of adding a second row for it.
        execSql(repository, QStringLiteral("UPDATE OR INSERT INTO ZARN_CONFIGURACAO (ZARN_CONFIGURACAO_NOME, "
                                           "ZARN_CONFIGURACAO_VALOR) VALUES ('SCHEMA_CREATE_TABLE_POSTGRESQL', '%1') "
                                           "MATCHING (ZARN_CONFIGURACAO_NOME)")
                                .arg(schema));
    }

    // Gives the name as the list shows it, without quotes. The stored form of a name such as
    // "Clientes Ação" is quoted after the schema, so this helper does not fit expectations on
    // stored rows for such tables.
    QString target(const QString &table) const { return schema + QLatin1Char('.') + table; }

    // " Re&lac. Tabelas" as a click, with the answers queued first; waits for the end.
    void relate(bool withCtrl = false)
    {
        // A mouse event carries the modifier to the button, which a plain click() call could not
        // do.
        QTest::mouseClick(frame->btnDataPump, Qt::LeftButton, withCtrl ? Qt::ControlModifier : Qt::NoModifier);
        ASSERT_TRUE(waitUntil([this] { return !frame->isBusy(); }, 60000));
    }

    // Returns one text per row, target|source|order|finished, with <null> for a missing source. It
    // reads the repository and not the grid, so it shows what was really saved. Rows sharing an
    // order number, such as the 999 of newly added ones, are put in sequence by their id.
    QStringList projectRows()
    {
        return sqlRows(repository,
                       QStringLiteral("SELECT ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_TABELA_ORIGEM, "
                                      "ZARN_CONVERSAO_ORDEM, ZARN_CONVERSAO_VERIFICADO FROM ZARN_CONVERSAO_TABELAS "
                                      "WHERE ZARN_CONVERSAO_ID = ? ORDER BY ZARN_CONVERSAO_ORDEM, ZARN_CONVERSAO_TABELAS_ID"),
                       {projectId});
    }

    // Paints one item through the list's own delegate into an image of fixed size, so two pictures
    // can be compared whatever the item's place in the list.
    QImage drawItem(QListWidget *list, QListWidgetItem *item)
    {
        const QModelIndex index = list->model()->index(list->row(item), 0);
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.rect = QRect(0, 0, 260, 24);
        // A selection background would differ between two pictures for a reason unrelated to the
        // mapping.
        option.state &= ~QStyle::State_Selected;
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        // A new QImage has undefined pixels; unfilled, two equal drawings could compare as
        // different.
        image.fill(Qt::white);
        QPainter painter(&image);
        list->itemDelegate()->paint(&painter, option, index);
        return image;
    }

};

// What dragging the list's selected items carries, as a drag from the list would.
QMimeData *dragOf(QListWidget *list)
{
    // Collects rows from top to bottom, so the drag carries list order whatever order the items
    // were selected in. The caller owns the returned data.
    QModelIndexList selected;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            selected << list->model()->index(row, 0);
    return list->model()->mimeData(selected);
}

void doubleClick(QListWidget *list, QListWidgetItem *item)
{
    // Must come before the position is taken: visualItemRect is relative to the visible area, and
    // a click at an item scrolled out of it would miss.
    list->scrollToItem(item);
    // A widget's double click arrives after the press and release of its first click.
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// A drop as the platform delivers it: the drag enters, then it is dropped.
void drop(QWidget *viewport, QMimeData *data)
{
    // Both events use the same point and the same data. The events do not take over the data, so
    // it stays with the caller and must outlive this call. sendEvent returns after the handler has
    // run, so the effects of handling the drop can be checked at once.
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dropped);
}

// Whether some pixel is about that colour (text is smoothed, so its core is what counts).
bool hasColour(const QImage &image, const QColor &colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The three channel differences are added up. Against (0,128,0) a pixel of (20,140,30)
            // is 20+12+30 = 62 away and counts, while (60,160,60) is 60+32+60 = 152 away and does
            // not.
            if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) < 90)
                return true;
        }
    return false;
}

} // namespace

TEST_F(MappingFrameTest, ListsShowNamesAsUsersKnowThemAndRelatingMapsTablesByName)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    // A fatal assertion inside a helper ends just the helper; this wrapper ends the test too, so
    // nothing goes on with a half-made connection.
    ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));

    // Sorted without regard to case: by character code "itens_mapa" would come after "Pedido e
    // Detalhes". The quotes needed in SQL are not shown.
    EXPECT_EQ(listTexts(frame->lstBoxTablesOrigem),
              (QStringList{QStringLiteral("Clientes Ação"), QStringLiteral("itens_mapa"), QStringLiteral("Pedido e Detalhes"),
                           QStringLiteral("so_origem")}));
    QListWidgetItem *clientes = itemNamed(frame->lstBoxTablesDest, target(QStringLiteral("Clientes Ação")));
    ASSERT_NE(clientes, nullptr) << listTexts(frame->lstBoxTablesDest).join(u',').toStdString();
    // The item keeps two names, the text for the user and the quoted one for SQL. Statements and
    // stored rows need the second.
    EXPECT_EQ(TfrmFrameGetSetSelTablesConv::itemTableName(clientes), schema + QStringLiteral(".\"Clientes Ação\""));
    EXPECT_TRUE(frame->lblCarregandoDest->isHidden());
    EXPECT_TRUE(frame->isControlVisible(QStringLiteral("ExcluirDadosTabelassSelecionadasTruncateTable1")));
    EXPECT_FALSE(frame->isControlVisible(QStringLiteral("AcoesGridDest")));
    EXPECT_EQ(frame->cxPgControl->currentWidget(), frame->TbSheetDestino);
    // The picture of a target table that is not mapped yet, kept for the comparison after
    // relating.
    const QImage before = drawItem(frame->lstBoxTablesDest, clientes);

    // A project without rows is related at once: every target table with a source table of
    // the same name, whatever the schema and the letter case.
    relate();
    // so_destino is left out because the source has no table of that name. The others are numbered
    // 1 to 3 in the order of the target list, and none is marked as finished.
    EXPECT_EQ(projectRows(),
              (QStringList{schema + QStringLiteral(".\"Clientes Ação\"|\"Clientes Ação\"|1|N"),
                           QStringLiteral("%1.itens_mapa|itens_mapa|2|N").arg(schema),
                           schema + QStringLiteral(".\"Pedido e Detalhes\"|\"Pedido e Detalhes\"|3|N")}));
    TfrmAuxOcorrencia *log = TfrmAuxOcorrencia::current();
    ASSERT_NE(log, nullptr);
    // A Tag other than 0 would mean the log still refuses to close; here the run has ended and
    // released it.
    EXPECT_EQ(log->Tag, 0);
    const QStringList lines = log->lines();
    EXPECT_EQ(lines.first(), QStringLiteral("Aguarde Relacionando Tabelas..."));
    EXPECT_TRUE(lines.contains(QStringLiteral("Relacionando Tabela (Clientes Ação)..."))) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Relacionando Campos Tabela (%1.Pedido e Detalhes)...").arg(schema)))
        << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.last(), QStringLiteral("PROCESSO FINALIZADO..."));
    // Reads the fields of the row with order 1. Columns found on both sides are marked S; extra
    // exists in the target alone, so its source is NULL, written as '-', and its mark is N. The
    // sort follows the column position in the target.
    EXPECT_EQ(sqlRows(repository,
                      QStringLiteral("SELECT C.ZARN_CONVERSAO_CAMPO_DESTINO, COALESCE(C.ZARN_CONVERSAO_CAMPO_ORIGEM, '-'), "
                                     "C.ZARN_CONVERSAO_CONVERTE FROM ZARN_CONVERSAO_CAMPOS C JOIN ZARN_CONVERSAO_TABELAS T "
                                     "ON T.ZARN_CONVERSAO_TABELAS_ID = C.ZARN_CONVERSAO_TABELAS_ID WHERE T.ZARN_CONVERSAO_ORDEM = 1 "
                                     "AND T.ZARN_CONVERSAO_ID = ? ORDER BY C.ZARN_CONVERSAO_CAMPO_DEST_POSI"),
                      {projectId}),
              (QStringList{QStringLiteral("id|id|S"), QStringLiteral("Nome Completo|Nome Completo|S"),
                           QStringLiteral("extra|-|N")}));
    // The grid shows the rows and the target list strikes out what is mapped.
    EXPECT_EQ(tables().RecordCount(), 3);
    // This list decides which target names count as mapped, so it has to follow the stored rows.
    EXPECT_EQ(frame->ListTabelasSel->size(), 3);
    // Relating read the lists again: the items are new.
    clientes = itemNamed(frame->lstBoxTablesDest, target(QStringLiteral("Clientes Ação")));
    ASSERT_NE(clientes, nullptr);
    // Text and size are the same as before, so what differs is how a mapped name is drawn.
    EXPECT_NE(drawItem(frame->lstBoxTablesDest, clientes), before);
    // Drawing one item twice gives equal images, which shows that painting does not vary by itself
    // and that the difference above means something.
    EXPECT_EQ(drawItem(frame->lstBoxTablesDest, itemNamed(frame->lstBoxTablesDest, target(QStringLiteral("so_destino")))),
              drawItem(frame->lstBoxTablesDest, itemNamed(frame->lstBoxTablesDest, target(QStringLiteral("so_destino")))));

    // With rows: the three answers.
    const QStringList related = projectRows();
    sink.sink.queueChoice(2); // "3-Cancelar"
    relate();
    // Cancelling must leave targets, sources, order numbers and marks exactly as they were.
    EXPECT_EQ(projectRows(), related);
    // Compares the window pointers: a relating that really started would have put another log
    // window in place.
    EXPECT_EQ(TfrmAuxOcorrencia::current(), log) << "a cancelled relating opens no window";
    EXPECT_TRUE(frame->btnDataPump->isEnabled());

    // Takes away the itens_mapa row and leaves the orders 1 and 3. The second answer then adds
    // just what is missing, with a number after the highest in use: itens_mapa gets 4 and the gap
    // at 2 stays.
    execSql(repository, QStringLiteral("DELETE FROM ZARN_CONVERSAO_TABELAS WHERE ZARN_CONVERSAO_ORDEM = 2"));
    sink.sink.queueChoice(1); // "2-Não Relac."
    relate();
    EXPECT_EQ(projectRows(),
              (QStringList{schema + QStringLiteral(".\"Clientes Ação\"|\"Clientes Ação\"|1|N"),
                           schema + QStringLiteral(".\"Pedido e Detalhes\"|\"Pedido e Detalhes\"|3|N"),
                           QStringLiteral("%1.itens_mapa|itens_mapa|4|N").arg(schema)}));

    // "1-Refazer" with Ctrl held: only tables with rows, numbered from 1 again.
    sink.sink.queueAnswer(true); // "Relacionar Somente Tabelas com Dados?"
    // Choices are positions counted from 0, so 0 is "1-Refazer", while yes/no answers are queued
    // separately. With Ctrl both questions are asked, and both need their answer ready before the
    // click.
    sink.sink.queueChoice(0);
    relate(true);
    EXPECT_EQ(projectRows(),
              (QStringList{schema + QStringLiteral(".\"Clientes Ação\"|\"Clientes Ação\"|1|N"),
                           schema + QStringLiteral(".\"Pedido e Detalhes\"|\"Pedido e Detalhes\"|2|N")}));
    // itens_mapa is empty in the source and is skipped with a line in the log. The numbering
    // closes up, so "Pedido e Detalhes" moves from 3 to 2.
    EXPECT_TRUE(TfrmAuxOcorrencia::current()->lines().contains(QStringLiteral("Não à dados Tabela (itens_mapa)...")));
    EXPECT_EQ(tables().RecordCount(), 2);

    // Answering No to the first question changes nothing but frees the buttons.
    sink.sink.queueAnswer(false);
    relate(true);
    EXPECT_EQ(tables().RecordCount(), 2);
    // A run that ends at the question must also restore the buttons, or the user could not start
    // another.
    EXPECT_TRUE(frame->btnAtualizar->isEnabled());
}

TEST_F(MappingFrameTest, RowsFromDropsAndTheGridCommands)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));

    // The search box picks the first table whose name begins with what is typed, case aside,
    // and the list takes one selection until it is clicked.
    QTest::keyClicks(frame->edtLocTableDest, target(QStringLiteral("ITENS")).toUpper());
    // The schema belongs to the shown text, so it has to be typed as well. The input is all upper
    // case and still finds the lower-case name.
    EXPECT_EQ(frame->lstBoxTablesDest->currentItem()->text(), target(QStringLiteral("itens_mapa")));
    EXPECT_EQ(frame->lstBoxTablesDest->selectionMode(), QAbstractItemView::SingleSelection);
    // The click is needed for what follows: while the list takes a single selection, selecting a
    // second table below would deselect the first and the drop would bring one row.
    QTest::mouseClick(frame->lstBoxTablesDest->viewport(), Qt::LeftButton, {},
                      frame->lstBoxTablesDest->visualItemRect(frame->lstBoxTablesDest->currentItem()).center());
    EXPECT_EQ(frame->lstBoxTablesDest->selectionMode(), QAbstractItemView::ExtendedSelection);

    // Target tables dropped on the grid, in list order; the same table twice gives two rows.
    QListWidgetItem *clientes = itemNamed(frame->lstBoxTablesDest, target(QStringLiteral("Clientes Ação")));
    QListWidgetItem *itens = itemNamed(frame->lstBoxTablesDest, target(QStringLiteral("itens_mapa")));
    ASSERT_TRUE(clientes && itens);
    frame->lstBoxTablesDest->clearSelection();
    // Selected in the reverse of list order, so the rows expected below show that the drop follows
    // the list and not the order of selection.
    itens->setSelected(true);
    clientes->setSelected(true);
    std::unique_ptr<QMimeData> dragged(dragOf(frame->lstBoxTablesDest));
    QWidget *viewport = frame->gridTabSelect->view()->viewport();
    drop(viewport, dragged.get());
    // The same table a third time in this step's input, now by double click; it was already
    // dropped above and still gets its own row.
    doubleClick(frame->lstBoxTablesDest, clientes);
    // New rows have no source yet and carry 999 as their order, so the id alone puts them in
    // sequence: the two dropped ones, then the one from the double click.
    EXPECT_EQ(projectRows(),
              (QStringList{schema + QStringLiteral(".\"Clientes Ação\"|<null>|999|N"), QStringLiteral("%1.itens_mapa|<null>|999|N").arg(schema),
                           schema + QStringLiteral(".\"Clientes Ação\"|<null>|999|N")}));
    EXPECT_EQ(frame->ListTabelasSel->size(), 3);
    EXPECT_EQ(tables().RecordCount(), 3) << messages().join(u'\n').toStdString();

    // Source tables dropped on the grid of a database target add nothing.
    frame->lstBoxTablesOrigem->clearSelection();
    itemNamed(frame->lstBoxTablesOrigem, QStringLiteral("itens_mapa"))->setSelected(true);
    std::unique_ptr<QMimeData> sources(dragOf(frame->lstBoxTablesOrigem));
    drop(viewport, sources.get());
    // With a database target a source table is assigned to an existing row; it does not make one.
    EXPECT_EQ(tables().RecordCount(), 3);

    // A double click on a source table gives the current row its source, once.
    frame->gridTabSelect->setCurrentRow(0);
    QListWidgetItem *sourceItem = itemNamed(frame->lstBoxTablesOrigem, QStringLiteral("Clientes Ação"));
    doubleClick(frame->lstBoxTablesOrigem, sourceItem);
    QListWidgetItem *other = itemNamed(frame->lstBoxTablesOrigem, QStringLiteral("itens_mapa"));
    // The row already has its source, so this second table must not replace it. The check below
    // still finds "Clientes Ação", in its quoted form.
    doubleClick(frame->lstBoxTablesOrigem, other);
    EXPECT_EQ(tables().FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_ORIGEM")).toString(), QStringLiteral("\"Clientes Ação\""));

    // Finishing needs a source and mapped fields: the post rules answer row by row.
    sink.sink.clear();
    frame->action(QStringLiteral("SelecionarTodasGridPrinc"))->trigger();
    // Of the three rows, two have no source and give this message. The row that got its source
    // above passes this check and stops at the next one, as none of its fields is mapped. Marking
    // all therefore yields 2 + 1 messages and marks nothing.
    EXPECT_EQ(messages().count(QStringLiteral("Atenção Tabela Não pode ser marcada como finalizada pois não existe "
                                              "Tabela/SQL de Origem Informado.")),
              2);
    EXPECT_EQ(messages().count(QStringLiteral("Atenção tabela não pode ser marcada como finalizada pois não existe "
                                              "nenhum campo mapeado.")),
              1);
    // The finished mark is the last part of each row text, so "|S" would reveal a row that was
    // marked in spite of the messages.
    EXPECT_FALSE(projectRows().join(u'\n').contains(QStringLiteral("|S")));

    // Locate by the name as the user reads it.
    sink.sink.queueInput(QStringLiteral("MF_"));
    // The targets all lie in the test's schema, so this short input fits every row and the first
    // one is taken. The longer input below singles out itens_mapa.
    frame->action(QStringLiteral("LocalizarTabela1"))->trigger();
    EXPECT_EQ(frame->gridTabSelect->currentRow(), 0);
    sink.sink.queueInput(target(QStringLiteral("ite")));
    frame->action(QStringLiteral("LocalizarTabela1"))->trigger();
    EXPECT_EQ(tables().FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO")).toString(), target(QStringLiteral("itens_mapa")));

    // Elapsed time of the last run, from the full stamps.
    const int id = tables().FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELAS_ID")).toInt();
    sink.sink.clear();
    frame->action(QStringLiteral("VerificarTempoDecorridoConverso1"))->trigger();
    // The row has never been run, so there are no stamps to subtract and a message replaces the
    // report.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Não à Tempo Registrado para a Tabela Selecionada.")});
    // Written straight into the repository with no refresh afterwards, so the action has to read
    // the stamps again and cannot rely on the row loaded earlier. From 23:59:00 to 00:01:30 the
    // next day is 2 minutes 30 seconds.
    execSql(repository, QStringLiteral("UPDATE ZARN_CONVERSAO_TABELAS SET ZARN_CONVERSAO_TABELAS_INI_CNV = '2026-03-14 23:59:00', "
                                       "ZARN_CONVERSAO_TABELAS_TER_CNV = '2026-03-15 00:01:30' WHERE ZARN_CONVERSAO_TABELAS_ID = %1")
                            .arg(id));
    sink.sink.clear();
    frame->action(QStringLiteral("VerificarTempoDecorridoConverso1"))->trigger();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Data/Hora Inicio......: 14/03/2026 23:59:00\nData/Hora Término.: "
                                                     "15/03/2026 00:01:30\nTempo Decorrido....: 00:02:30")});

    // The data of the current row's table, and of a selected list item only.
    frame->action(QStringLiteral("VisualizarDadosTabelaGridPrinc"))->trigger();
    // With no current item the action must refuse; falling back on the grid's row would show data
    // the user did not ask for.
    frame->lstBoxTablesOrigem->setCurrentItem(nullptr);
    sink.sink.clear();
    frame->action(QStringLiteral("VisualizarDados1"))->trigger();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Selecione uma Tabela para Configura-la.")});
    frame->lstBoxTablesOrigem->setCurrentItem(sourceItem);
    frame->action(QStringLiteral("VisualizarDados1"))->trigger();
    // Two entries for three triggers: the refused one added nothing. Each entry names its side and
    // passes the SQL name, quotes included.
    EXPECT_EQ(dataShown, (QStringList{QStringLiteral("destino:%1.itens_mapa").arg(schema), QStringLiteral("origem:\"Clientes Ação\"")}));

    // Clone puts a copy after the row; removing asks, and refuses a finished row.
    frame->action(QStringLiteral("ClonarTabela1"))->trigger();
    // Cloning makes the frame read its rows again, so counting before it is idle could see the old
    // state.
    ASSERT_TRUE(waitUntil([this] { return !frame->isLoadingLists() && !frame->isBusy(); }));
    EXPECT_EQ(tables().RecordCount(), 4);
    frame->gridTabSelect->setCurrentRow(0);
    // Read before the removal, because afterwards the current row is another one and the
    // question's text could not be checked.
    const QString removed = tables().FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO")).toString();
    sink.sink.queueAnswer(false);
    frame->action(QStringLiteral("RemoverDados1"))->trigger();
    EXPECT_EQ(tables().RecordCount(), 4);
    sink.sink.queueAnswer(true);
    frame->action(QStringLiteral("RemoverDados1"))->trigger();
    EXPECT_EQ(tables().RecordCount(), 3);
    EXPECT_EQ(sink.sink.questions().last(), QStringLiteral("Deseja Realmente Excluir a Conversão da Tabela: [") + removed + QStringLiteral("]?"));

    // The mark is set behind the frame's back, so the refresh that follows is needed before the
    // grid knows the row is finished.
    execSql(repository, QStringLiteral("UPDATE ZARN_CONVERSAO_TABELAS SET ZARN_CONVERSAO_VERIFICADO = 'S' WHERE "
                                       "ZARN_CONVERSAO_TABELAS_ID = %1").arg(id));
    frame->btnAtualizar->click();
    ASSERT_TRUE(waitUntil([this] { return !frame->isLoadingLists() && !frame->isBusy(); }));
    sink.sink.clear();
    // One finished row among the three is enough to refuse the whole removal; the other two are
    // not deleted either.
    frame->action(QStringLiteral("RemoverTodasTabelasGridPrinc"))->trigger();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Atenção não pode-se excluir as tabelas com o Status de \"Finalizado\" "
                                                     "marcado. Desmarque a opção e repita a operação.")});
    EXPECT_TRUE(sink.sink.questions().isEmpty()) << "refused before asking anything";
    // Takes the finished mark off the rows, which clears the way for the removal. Now the question
    // is asked, and its answer is queued first.
    frame->action(QStringLiteral("SelecionarNenhumGridPrinc"))->trigger();
    sink.sink.queueAnswer(true);
    frame->action(QStringLiteral("RemoverTodasTabelasGridPrinc"))->trigger();
    EXPECT_TRUE(projectRows().isEmpty());
    EXPECT_EQ(messages().last(), QStringLiteral("Processo Executado Com Sucesso."));
    EXPECT_TRUE(frame->ListTabelasSel->isEmpty());

    // F1 opens the help of the control.
    QTest::keyClick(frame->lstBoxTablesOrigem, Qt::Key_F1);
    // The key goes to the grid's inner view, which holds the focus when a user works in it, and
    // still has to find the grid's help page.
    QTest::keyClick(frame->gridTabSelect->view(), Qt::Key_F1);
    EXPECT_EQ(helpShown, (QStringList{QStringLiteral("Criar tabela.hlp"), QStringLiteral("Tabela destino.hlp")}));
}

// Each table the user accepts from the target list becomes a row of its own, the first one of
// a project without rows too, whether it comes with Enter, a double click or a drop.
TEST_F(MappingFrameTest, EveryTableTakenFromTheTargetListBecomesARow)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));
    const QStringList names{QStringLiteral("so_destino"), QStringLiteral("Clientes Ação"), QStringLiteral("itens_mapa"),
                            QStringLiteral("Pedido e Detalhes")};
    QStringList expected;
    // A name already in lower case is stored bare and any other is quoted: so_destino stays as it
    // is, "Pedido e Detalhes" gets quotes after the schema. The expected rows follow the order of
    // names, which is the order in which they are taken below.
    for (const QString &name : names)
        expected << (name == name.toLower() ? target(name) : QStringLiteral("%1.\"%2\"").arg(schema, name))
                        + QStringLiteral("|<null>|999|N");
    QListWidget *list = frame->lstBoxTablesDest;
    // Returns the project to no rows between the ways of adding. Marks are removed first, as a
    // finished row would block the deletion. Callers wrap it in ASSERT_NO_FATAL_FAILURE, since an
    // assertion inside leaves just the lambda.
    const auto removeAll = [this] {
        frame->action(QStringLiteral("SelecionarNenhumGridPrinc"))->trigger();
        sink.sink.queueAnswer(true);
        frame->action(QStringLiteral("RemoverTodasTabelasGridPrinc"))->trigger();
        ASSERT_TRUE(waitUntil([this] { return !frame->isLoadingLists() && !frame->isBusy(); }));
        ASSERT_TRUE(projectRows().isEmpty());
        ASSERT_EQ(tables().RecordCount(), 0);
    };

    // Enter on the clicked item, answered Yes, right after coming back to the step: the
    // project's rows are being read again while the tables are taken.
    window->btnBack->click();
    window->btnNext->click();
    // Step 4 is the one with the mapping frame. There is deliberately no wait after it, so the
    // keys below can arrive while the rows are still loading.
    ASSERT_EQ(window->FEtapaAtual, 4);
    for (const QString &name : names) {
        // Looked up anew for each name, since reading the lists again replaces their items and
        // would leave an older pointer dangling.
        QListWidgetItem *item = itemNamed(list, target(name));
        ASSERT_NE(item, nullptr) << name.toStdString();
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        // Queued before the key press, because the question is asked and answered while the key is
        // being handled.
        sink.sink.queueAnswer(true); // "Deseja Incluir a Tabela Selecionada?"
        QTest::keyClick(list, Qt::Key_Return);
    }
    EXPECT_EQ(sink.sink.questions().count(QStringLiteral("Deseja Incluir a Tabela Selecionada?")), names.size());
    // Counted before waiting, to show that rows appear at once even if the earlier reading has not
    // finished.
    EXPECT_EQ(tables().RecordCount(), names.size()) << messages().join(u'\n').toStdString();
    EXPECT_EQ(frame->ListTabelasSel->size(), names.size());
    EXPECT_EQ(projectRows(), expected);
    // When that reading ends it must neither drop the rows added meanwhile nor show them twice, so
    // the count is checked a second time.
    ASSERT_TRUE(waitUntil([this] { return !frame->isLoadingLists() && !frame->isBusy(); }));
    EXPECT_EQ(tables().RecordCount(), names.size());

    // A double click.
    ASSERT_NO_FATAL_FAILURE(removeAll());
    for (const QString &name : names)
        doubleClick(list, itemNamed(list, target(name)));
    EXPECT_EQ(tables().RecordCount(), names.size()) << messages().join(u'\n').toStdString();
    EXPECT_EQ(projectRows(), expected);

    // A drop on the grid, one table at a time.
    ASSERT_NO_FATAL_FAILURE(removeAll());
    for (const QString &name : names) {
        // Without this the earlier names would stay selected and travel along: four drops would
        // bring 1+2+3+4 = 10 rows instead of 4.
        list->clearSelection();
        itemNamed(list, target(name))->setSelected(true);
        std::unique_ptr<QMimeData> dragged(dragOf(list));
        drop(frame->gridTabSelect->view()->viewport(), dragged.get());
    }
    EXPECT_EQ(tables().RecordCount(), names.size()) << messages().join(u'\n').toStdString();
    EXPECT_EQ(projectRows(), expected);
}

// Fixes the order of events that the previous test leaves to chance: reading done, row added,
// result shown. The data to drop is prepared beforehand, so nothing runs the event loop in
// between.
TEST_F(MappingFrameTest, ARowAddedWhileTheProjectsRowsAreReadStays)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));
    QListWidgetItem *itens = itemNamed(frame->lstBoxTablesDest, target(QStringLiteral("itens_mapa")));
    ASSERT_NE(itens, nullptr);
    frame->lstBoxTablesDest->clearSelection();
    itens->setSelected(true);
    std::unique_ptr<QMimeData> dragged(dragOf(frame->lstBoxTablesDest));

    // The project's rows are read on a worker: read, but not shown yet, when a row is added.
    frame->btnAtualizar->click();
    // Blocks until the worker has finished without processing events, so its result is waiting but
    // has not reached the frame. That result was read before the drop and holds no rows.
    QThreadPool::globalInstance()->waitForDone();
    drop(frame->gridTabSelect->view()->viewport(), dragged.get());
    EXPECT_EQ(tables().RecordCount(), 1);
    // Now the event loop runs and the outdated result arrives. Taking it as it is would empty the
    // grid, although the repository has the row.
    ASSERT_TRUE(waitUntil([this] { return !frame->isLoadingLists() && !frame->isBusy(); }));
    EXPECT_EQ(tables().RecordCount(), 1);
    EXPECT_EQ(frame->ListTabelasSel->size(), 1);
    EXPECT_EQ(projectRows(), QStringList{QStringLiteral("%1.itens_mapa|<null>|999|N").arg(schema)});
}

TEST_F(MappingFrameTest, LeavingTabsSavesOrGivesUpWhatWasTyped)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));
    // A project without rows: the condition tab names no table.
    frame->cxPgControl->setCurrentWidget(frame->tbSheetCondicaoLimpar);
    // There is no current row, so the place of the table name between FROM and T stays blank and
    // the tab still opens.
    EXPECT_EQ(frame->grpBoxDeleteFrom->title(), QStringLiteral("DELETE FROM  T WHERE "));
    frame->cxPgControl->setCurrentWidget(frame->TbSheetDestino);
    // The rest of the test needs a row with source and mapped fields. Row 0 is then "Clientes
    // Ação", the one with order 1.
    relate();
    frame->gridTabSelect->setCurrentRow(0);

    // An edited source text is saved on Yes, the old one kept in the history.
    frame->cxPgControl->setCurrentWidget(frame->TbSheetSQLTabOrigem);
    EXPECT_FALSE(frame->cxDBMemEditorSQL->isReadOnly());
    frame->cxDBMemEditorSQL->setFocus();
    frame->cxDBMemEditorSQL->selectAll();
    // What a user types over the selection (keyClicks cannot type accents).
    frame->cxDBMemEditorSQL->replaceSelectedText(QStringLiteral("SELECT id FROM \"Clientes Ação\""));
    // Leaving the tab is what asks, so the answer must be there before the switch.
    sink.sink.queueAnswer(true);
    frame->cxPgControl->setCurrentWidget(frame->TbSheetDestino);
    EXPECT_EQ(sink.sink.questions().last(), QStringLiteral("Confirma Gravar o SQL/Tabela Abaixo?"));
    EXPECT_EQ(frame->cxPgControl->currentWidget(), frame->TbSheetDestino);
    EXPECT_EQ(tables().FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_ORIGEM")).toString(),
              QStringLiteral("SELECT id FROM \"Clientes Ação\""));
    // The history receives the text that was replaced, not the new one, and exactly one entry for
    // one save.
    EXPECT_EQ(sqlRows(repository, QStringLiteral("SELECT ZARN_CONVERSAO_TAB_ORIG_SQL FROM ZARN_CONVERSAO_TABELA_LOG_SQL")),
              QStringList{QStringLiteral("\"Clientes Ação\"")});

    // On No it is given up.
    frame->cxPgControl->setCurrentWidget(frame->TbSheetSQLTabOrigem);
    QTest::keyClicks(frame->cxDBMemEditorSQL, QStringLiteral(" WHERE 1 = 0"));
    sink.sink.queueAnswer(false);
    frame->cxPgControl->setCurrentWidget(frame->TbSheetDestino);
    // Both sides go back: the stored source keeps the last saved text, and the editor below drops
    // the typed addition, so a later visit does not offer it again.
    EXPECT_EQ(tables().FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_ORIGEM")).toString(),
              QStringLiteral("SELECT id FROM \"Clientes Ação\""));
    EXPECT_EQ(frame->cxDBMemEditorSQL->plainText(), QStringLiteral("SELECT id FROM \"Clientes Ação\""));

    // The delete condition is kept when the user moves on.
    frame->cxPgControl->setCurrentWidget(frame->tbSheetCondicaoLimpar);
    EXPECT_EQ(frame->grpBoxDeleteFrom->title(),
              QStringLiteral("DELETE FROM %1.\"Clientes Ação\" T WHERE ").arg(schema));
    // No answer is queued for this text: unlike the source SQL, the condition is saved on leaving
    // the tab without a question.
    QTest::keyClicks(frame->cxDBMemoCondDel, QStringLiteral("T.id > 1"));
    frame->cxPgControl->setCurrentWidget(frame->TbSheetDestino);
    // Read from the repository, so a value that remained in the open dataset alone would not pass.
    EXPECT_EQ(sqlRows(repository, QStringLiteral("SELECT ZARN_CONVERSAO_TP_EXEC_CONDICA FROM ZARN_CONVERSAO_TABELAS WHERE "
                                                 "ZARN_CONVERSAO_ORDEM = 1 AND ZARN_CONVERSAO_ID = ?"),
                      {projectId}),
              QStringList{QStringLiteral("T.id > 1")});

    // A finished row opens its source text read-only, light yellow, without the save key.
    QModelIndex finishedCell = frame->gridTabSelect->view()->model()->index(0, frame->gridTabSelect->columnOf(QStringLiteral("ZARN_CONVERSAO_VERIFICADO")));
    // Goes through the view's model as an edit in the cell would, so the post rules apply. They
    // accept it here because relating gave the row a source and mapped fields.
    frame->gridTabSelect->view()->model()->setData(finishedCell, QStringLiteral("S"));
    EXPECT_EQ(tables().FieldValue(QStringLiteral("ZARN_CONVERSAO_VERIFICADO")).toString(), QStringLiteral("S")) << lastMessage();
    frame->cxPgControl->setCurrentWidget(frame->TbSheetSQLTabOrigem);
    EXPECT_TRUE(frame->cxDBMemEditorSQL->isReadOnly());
    EXPECT_EQ(frame->cxDBMemEditorSQL->lexer()->defaultPaper(), readOnlyColor());
    // The shortcut is removed along with the editing, so the save key cannot write to a finished
    // row.
    EXPECT_TRUE(frame->action(QStringLiteral("GravarSQL"))->shortcut().isEmpty());
    EXPECT_FALSE(frame->pnlBotoesSQL->isEnabled());
}

TEST_F(MappingFrameTest, FileTargetsTypeTheirNamesAndOpenOnlyWhatTheirFolderHolds)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));
    // A reference to the shared connection data: the assignments below make the frame treat its
    // target as an Excel folder, although the lists were loaded from PostgreSQL.
    CurrentConnections &c = currentConnections();
    c.TargetEngineName = QStringLiteral("Excel");
    c.TargetEngineVersion = QStringLiteral("XLSX");
    c.TargetFileFolder = data.filePath(QStringLiteral("planilhas"));
    QDir().mkpath(c.TargetFileFolder);
    // Four cases for opening: a workbook in the folder, one outside it, a link in the folder that
    // leads outside, and a file in the folder that is not a workbook.
    QFile inside(QDir(c.TargetFileFolder).filePath(QStringLiteral("Relatório Mensal.xlsx")));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    QFile outside(data.filePath(QStringLiteral("fora.xlsx")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    // By its name alone the link appears to be in the folder; resolving it leads to fora.xlsx
    // outside, which is why it may not be opened.
    QFile::link(outside.fileName(), QDir(c.TargetFileFolder).filePath(QStringLiteral("atalho.xlsx")));
    QFile text(QDir(c.TargetFileFolder).filePath(QStringLiteral("notas.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();

    // The engine was changed after the frame had been set up, so visibility and grid columns have
    // to be applied again by hand.
    frame->applyVisibility(mappingFrameAdjustments(QStringLiteral("SQLite"), QStringLiteral("Excel")));
    frame->atualizarColsGrid();
    EXPECT_FALSE(frame->isControlVisible(QStringLiteral("TbSheetMapCampos")));
    EXPECT_FALSE(frame->isControlVisible(QStringLiteral("tbSheetCondicaoLimpar")));
    EXPECT_TRUE(frame->isControlVisible(QStringLiteral("TbSheetGatilhos")));
    EXPECT_FALSE(frame->isControlVisible(QStringLiteral("btnSQLEditor")));
    EXPECT_FALSE(frame->gridTabSelect->columns().first().readOnly) << "the workbook name is typed";

    // Source tables dropped on the grid become workbooks.
    frame->lstBoxTablesOrigem->clearSelection();
    itemNamed(frame->lstBoxTablesOrigem, QStringLiteral("Clientes Ação"))->setSelected(true);
    std::unique_ptr<QMimeData> sources(dragOf(frame->lstBoxTablesOrigem));
    drop(frame->gridTabSelect->view()->viewport(), sources.get());
    // The target name is the name as shown plus the version as extension, "Clientes Ação" and
    // "XLSX", while the source keeps the quoted SQL name. The same drop added nothing for a
    // database target.
    EXPECT_EQ(projectRows(), QStringList{QStringLiteral("Clientes Ação.XLSX|\"Clientes Ação\"|999|N")});

    auto *list = static_cast<TTableListBox *>(frame->lstBoxTablesDest);
    // Puts the names straight into the list, including one with "../" that a listing of the folder
    // would not give. The second argument returns each name unchanged, so shown and stored names
    // are equal here.
    list->setTables({QStringLiteral("Relatório Mensal.xlsx"), QStringLiteral("../fora.xlsx"), QStringLiteral("atalho.xlsx"),
                     QStringLiteral("notas.txt")},
                    [](const QString &name) { return name; });
    for (const QString &name : {QStringLiteral("Relatório Mensal.xlsx"), QStringLiteral("../fora.xlsx"),
                                QStringLiteral("atalho.xlsx"), QStringLiteral("notas.txt")}) {
        list->setCurrentItem(itemNamed(list, name));
        frame->action(QStringLiteral("VisualizarDadosTabelaDest"))->trigger();
    }
    // Compared by canonical path, since the temporary folder itself may be reached through a link.
    EXPECT_EQ(documentsOpened, QStringList{QFileInfo(inside.fileName()).canonicalFilePath()});
    EXPECT_EQ(messages().count(QStringLiteral("O arquivo não foi encontrado na pasta de destino: ../fora.xlsx")), 1);
    // The three refusals are ../fora.xlsx, atalho.xlsx and notas.txt; with the one opened file
    // they account for all four attempts.
    EXPECT_EQ(messages().filter(QStringLiteral("O arquivo não foi encontrado na pasta de destino")).size(), 3);
}

TEST(OccurrencesWindow, RefusesToCloseWhileBusySavesCopiesAndSelects)
{
    ScopedRecordingSink sink;
    TempDir dir;
    QWidget owner;
    // Created with a parent, so it is deleted together with owner and needs no delete here.
    auto *log = new TfrmAuxOcorrencia(&owner);
    EXPECT_EQ(TfrmAuxOcorrencia::current(), log);
    // Any process that writes to the log sets this while it runs; with 1 the window counts as
    // busy.
    log->Tag = 1;
    log->show();
    log->addLine(QStringLiteral("Relacionando Tabela (Clientes Ação)..."));
    log->addLine(QStringLiteral("linha \"com\" aspas"));
    QTest::keyClick(log, Qt::Key_Escape);
    log->btnFechar->click();
    log->close();
    EXPECT_TRUE(log->isVisible());
    // One entry for each way of closing, Escape, button and close(), so none of them gets past the
    // check and none is reported twice.
    ASSERT_EQ(sink.sink.entries().size(), 3);
    EXPECT_EQ(sink.sink.entries().first().text,
              QStringLiteral("Atenção só é permitido fechar o log após o termino do processo."));

    // Ctrl+A in the read-only memo selects everything; the copy reaches the clipboard.
    log->MemoOcorrencia->setFocus();
    QTest::keyClick(log->MemoOcorrencia, Qt::Key_A, Qt::ControlModifier);
    // Sizes are compared because selectedText separates lines with the Unicode paragraph
    // separator, where toPlainText uses a line feed.
    EXPECT_EQ(log->MemoOcorrencia->textCursor().selectedText().size(), log->MemoOcorrencia->toPlainText().size());
    log->Copiar1Click();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("Clientes Ação")));

    // Saving: ".txt" is added unless the name holds it in any case.
    for (const auto &[typed, written] : {std::pair{QStringLiteral("log"), QStringLiteral("log.txt")},
                                        std::pair{QStringLiteral("log.TXT"), QStringLiteral("log.TXT")},
                                        std::pair{QStringLiteral("my.txt.bak"), QStringLiteral("my.txt.bak")}}) {
        // The blanks at the end are trimmed before the extension is decided; otherwise "log  "
        // would not become "log.txt".
        sink.sink.queueSaveFile(dir.filePath(typed) + QStringLiteral("  "));
        log->SalvarLogs1Click();
        QFile file(dir.filePath(written));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << written.toStdString();
        // The file is UTF-8, so accents survive, and each line ends with a line feed, the last one
        // included.
        EXPECT_EQ(QString::fromUtf8(file.readAll()),
                  QStringLiteral("Relacionando Tabela (Clientes Ação)...\nlinha \"com\" aspas\n"));
    }
    EXPECT_EQ(sink.sink.entries().last().text, QStringLiteral("Salvo com sucesso."));
    // A name of blanks is empty after trimming and counts as cancelled: nothing is saved and no
    // message appears.
    sink.sink.queueSaveFile(QStringLiteral("   "));
    const int before = sink.sink.entries().size();
    log->SalvarLogs1Click();
    EXPECT_EQ(sink.sink.entries().size(), before);

    // Adds the closing line and releases the window, so the same Escape that was refused above now
    // closes it.
    log->finishProcess();
    EXPECT_EQ(log->lines().last(), QStringLiteral("PROCESSO FINALIZADO..."));
    QTest::keyClick(log, Qt::Key_Escape);
    EXPECT_FALSE(log->isVisible());
}

TEST(TableListDrawing, CountsInGreenOrRedAndMappedNamesStruckOut)
{
    // The delegate asks this set through a lambda holding a reference, so changing the set later
    // changes the drawing without building the list again. It holds the quoted name, since the
    // delegate is asked with the SQL name.
    QSet<QString> mapped{QStringLiteral("\"Ação\"")};
    TTableListBox list(1);
    // setItemDelegate does not take ownership, so the list is passed as parent to delete the
    // delegate.
    list.setItemDelegate(new TTableListDelegate([&](const QString &name) { return mapped.contains(name); }, &list));
    list.setTables({QStringLiteral("\"Ação\""), QStringLiteral("livre"), QStringLiteral("vazia"), QStringLiteral("cheia"),
                    QStringLiteral("\"Vendas (2024) Q1\"")},
                   [](const QString &name) { return QString(name).remove(QLatin1Char('"')); });
    list.resize(300, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Finds an item by its exact current text. Once a count has been added, "vazia" is found just
    // as "vazia(0)".
    auto item = [&](const QString &text) { return list.findItems(text, Qt::MatchExactly).value(0); };
    item(QStringLiteral("vazia"))->setText(QStringLiteral("vazia(0)"));
    item(QStringLiteral("cheia"))->setText(QStringLiteral("cheia(15)"));
    // Highlight colours of a selected or current row would mix into the colour search.
    list.clearSelection();
    list.setCurrentItem(nullptr);
    // One picture of the whole list, from which the rows are cut, so these rows are checked in the
    // same state.
    const QImage shot = list.viewport()->grab().toImage();
    auto row = [&](const QString &text) { return shot.copy(list.visualItemRect(item(text))); };
    // An empty table's count has the colour for "(0)" and a filled one's the colour for "(15)".
    // The check after this excludes the other colour, so drawing both in one colour would fail.
    EXPECT_TRUE(hasColour(row(QStringLiteral("vazia(0)")), TTableListDelegate::countColor(QStringLiteral("(0)"))));
    EXPECT_FALSE(hasColour(row(QStringLiteral("vazia(0)")), TTableListDelegate::countColor(QStringLiteral("(15)"))));
    EXPECT_TRUE(hasColour(row(QStringLiteral("cheia(15)")), TTableListDelegate::countColor(QStringLiteral("(15)"))));
    // Brackets inside a name are the name's, not a count.
    EXPECT_FALSE(hasColour(row(QStringLiteral("Vendas (2024) Q1")), TTableListDelegate::countColor(QStringLiteral("(15)"))));
    // The same name drawn mapped and not: the strike line is the difference.
    const QImage struck = row(QStringLiteral("Ação"));
    // Has to come after struck was cut out. The text and position stay the same, so the strike
    // line is all that can change.
    mapped.clear();
    list.viewport()->update();
    // A new grab is needed, as shot still shows the state before the set was cleared.
    const QImage plain = list.viewport()->grab().toImage().copy(list.visualItemRect(item(QStringLiteral("Ação"))));
    EXPECT_NE(struck, plain);

    EXPECT_EQ(list.item(0)->text(), QStringLiteral("Ação")) << "sorted without regard to case";
}
