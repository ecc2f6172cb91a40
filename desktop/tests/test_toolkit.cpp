/*
 * Exercises the data grid and the code editor through real mouse and key events and compares what
 * they show with what the data behind them holds. GridTest joins a memory table to a grid; its
 * helpers translate between table rows and the grid's sorted or filtered rows, so a test can click
 * a cell by table row and then read either side. The theme and date tests build their own grids
 * under changing global settings, which they reset afterwards. The editor tests share one
 * completion source per language, so words set there are cleared again. Messages and input
 * questions go to a recording sink instead of opening windows.
 */
#include "common/error.h"
#include "memtable/memtable.h"
#include "memtable/memtablemodel.h"
#include "testsupport/printqstring.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/testsupport.h"
#include "toolkit/codeeditor.h"
#include "toolkit/datagrid.h"
#include "language/interfacelanguage.h"
#include "preferences/themes.h"
#include "languagefile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <Qsci/qsciabstractapis.h>
#include <Qsci/qscilexersql.h>
#include <cmath>
#include <functional>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The table mapping grid's shape: a text, an order, the execution mode (a lookup), the
// finished mark (a check box) and a note (a memo).
class GridTest : public ::testing::Test
{
protected:
    // Fields are declared before CreateDataSet and rows are added after it. The grid is then bound
    // to the table, given its columns and shown, because clicks and cell rectangles need a window
    // that is laid out.
    void SetUp() override
    {
        table.AddFieldDef(QStringLiteral("TABELA"), ftString, 60);
        table.AddFieldDef(QStringLiteral("ORDEM"), ftInteger);
        table.AddFieldDef(QStringLiteral("TP_EXEC"), ftInteger);
        table.AddFieldDef(QStringLiteral("VERIFICADO"), ftString, 1);
        table.AddFieldDef(QStringLiteral("ANOTACAO"), ftMemo);
        // Left out of the grid's columns below, so tests can check that such a field stays hidden
        // and has no filter editor.
        table.AddFieldDef(QStringLiteral("OCULTO"), ftString, 10);
        table.CreateDataSet();
        // The three rows are chosen to differ from any sorted order: ORDEM reads 3, 1, 2 and the
        // names mix upper and lower case. Later rows leave out their trailing fields, so ajuste
        // and BAIRRO have no ANOTACAO or OCULTO.
        table.AppendRecord({QStringLiteral("Situação Cliente"), 3, 1, QStringLiteral("N"),
                            QStringLiteral("primeira linha\nsegunda linha")});
        table.AppendRecord({QStringLiteral("ajuste"), 1, 2, QStringLiteral("S")});
        // Holds odd values on purpose: 7 is not in the lookup list and X is neither of the check
        // box's two values.
        table.AppendRecord({QStringLiteral("BAIRRO"), 2, 7, QStringLiteral("X")});
        // Takes the cursor back from the last appended row to the first, where the tests expect to
        // start.
        table.First();

        TDataGrid::Column verificado{QStringLiteral("VERIFICADO"), QStringLiteral("Finalizado?"),
                                     1};
        verificado.editor = TDataGrid::Editor::CheckBox;
        TDataGrid::Column modo{QStringLiteral("TP_EXEC"), QStringLiteral("Tipo Execução"), 40};
        modo.editor = TDataGrid::Editor::Lookup;
        modo.lookup = {{QStringLiteral("1 - Limpar Dados Tabela Destino"), 1},
                       {QStringLiteral("2 - Manter Dados Tabela Destino"), 2},
                       {QStringLiteral("3 - Atualizar ou Inserir Dados Tabela Destino"), 3}};
        TDataGrid::Column nota{QStringLiteral("ANOTACAO"), QStringLiteral("Anotação"), 20};
        nota.editor = TDataGrid::Editor::Memo;
        nota.memoCaption = QStringLiteral("Anotações");
        grid.setTable(&table);
        grid.setColumns({{QStringLiteral("TABELA"), QStringLiteral("Tabela de Destino"), 33, true},
                         {QStringLiteral("ORDEM"), QStringLiteral("Ordem de Conversão"), 12},
                         modo,
                         verificado,
                         nota});
        grid.setSortingEnabled(true);
        grid.resize(900, 300);
        grid.show();
        // Mouse events and visualRect give dependable results once the window is on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    QTableView *view() const { return grid.view(); }
    // The view's index of a table row and field.
    QModelIndex cell(int tableRow, const QString &field) const
    {
        // The view works on a proxy, so a table row must be mapped to find where it is shown now.
        // After sorting by ORDEM, table row 0 (order 3) maps to view row 2. A row that is filtered
        // out gives an invalid index. Ask again after sorting or filtering instead of keeping the
        // index.
        auto *proxy = static_cast<QSortFilterProxyModel *>(view()->model());
        return proxy->mapFromSource(grid.sourceModel()->index(tableRow, grid.columnOf(field)));
    }
    QPoint centre(const QModelIndex &index) const { return view()->visualRect(index).center(); }
    void click(const QModelIndex &index, Qt::MouseButton button = Qt::LeftButton)
    {
        // Item views handle the mouse on their viewport, and visualRect is in viewport coordinates
        // too; sending the click to the view itself would miss the cell.
        QTest::mouseClick(view()->viewport(), button, {}, centre(index));
    }
    QString value(int tableRow, const QString &field) const
    {
        // Rows count from 0 here while RecNo counts from 1, so the current record is
        // value(table.RecNo() - 1, field).
        return table.valueAt(tableRow, table.FieldIndex(field)).toString();
    }
    // Values in the table's own order, whatever the grid sorts or filters; its counterpart
    // gridColumn reads the rows as shown.
    QStringList tableColumn(const QString &field) const
    {
        QStringList out;
        for (int r = 0; r < table.RecordCount(); ++r)
            out << value(r, field);
        return out;
    }
    QStringList gridColumn(const QString &field) const
    {
        // Walks the view's model, so rows come in display order, filtered ones are missing and
        // lookups appear as their text.
        QStringList out;
        for (int r = 0; r < view()->model()->rowCount(); ++r)
            out << view()->model()->index(r, grid.columnOf(field)).data().toString();
        return out;
    }

    // Declared before the grid, so the grid is destroyed first and its pointer to the table stays
    // valid for its whole life.
    TMemTable table;
    TDataGrid grid;
    ScopedRecordingSink messages;
};

QRgb pixelIn(QWidget *widget, const QPoint &at)
{
    const QImage image = widget->grab().toImage();
    // The grabbed image is in device pixels: at a ratio of 2 the point (10, 5) is read at (20,
    // 10). The mask drops the alpha byte, so results compare with plain RGB values.
    return image.pixel(at * image.devicePixelRatio()) & 0xFFFFFF;
}

} // namespace

TEST_F(GridTest, TheCursorFollowsTheGridAndTheGridTheCursor)
{
    int scrolls = 0;
    // Counts cursor moves. If the grid answered a move by setting the cursor again, the count
    // would exceed one per step.
    table.AfterScroll = [&](TMemTable &) { ++scrolls; };
    QSignalSpy moves(&grid, &TDataGrid::currentRowChanged);
    EXPECT_EQ(grid.currentRow(), 0);

    click(cell(2, QStringLiteral("TABELA")));
    // The third row: index 2 in the grid, record number 3 in the table.
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_EQ(grid.currentRow(), 2);
    EXPECT_EQ(scrolls, 1) << "one move of the cursor, no echo back from the grid";
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves.first().first().toInt(), 2);

    scrolls = 0;
    table.First();
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_EQ(view()->currentIndex().row(), 0);
    EXPECT_TRUE(table.Locate(QStringLiteral("TABELA"), QStringLiteral("ajuste")));
    EXPECT_EQ(grid.currentRow(), 1);
    // One for First and one for Locate; the grid followed both without moving the cursor itself.
    EXPECT_EQ(scrolls, 2);
    EXPECT_EQ(grid.selectedRows(), QList<int>({1}));

    // Sorting is the grid's own: the table keeps its order, and the current row is still the
    // table's current row, now shown elsewhere.
    QTest::mouseClick(
        view()->horizontalHeader()->viewport(), Qt::LeftButton, {},
        QPoint(view()->horizontalHeader()->sectionViewportPosition(grid.columnOf("ORDEM")) + 5, 5));
    EXPECT_EQ(gridColumn(QStringLiteral("ORDEM")), QStringList({"1", "2", "3"}));
    EXPECT_EQ(tableColumn(QStringLiteral("ORDEM")), QStringList({"3", "1", "2"}));
    // The record is still ajuste, table row 1 and RecNo 2, but with order 1 it is now drawn in
    // view row 0. currentRow speaks of table rows, currentIndex of view rows.
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(view()->currentIndex().row(), 0);
    EXPECT_EQ(table.RecNo(), 2);
    // View row 2 shows order 3, which is the table's first row; the click must be mapped back
    // through the sort.
    click(view()->model()->index(2, grid.columnOf("ORDEM")));
    EXPECT_EQ(value(table.RecNo() - 1, QStringLiteral("ORDEM")), QStringLiteral("3"));
    table.Last();
    EXPECT_EQ(view()->currentIndex().row(), 1) << "BAIRRO, order 2, is the grid's second row";

    // A pending edit that cannot be posted keeps the table where it is, and the grid with it.
    table.BeforePost = [](TMemTable &) { throw Error(QStringLiteral("Tabela bloqueada.")); };
    // Opens an edit on record 3. Leaving that row makes the table post it, and BeforePost throws,
    // so the click on view row 0 may not move either side.
    table.Edit();
    table.SetFieldValue(QStringLiteral("TABELA"), QStringLiteral("novo"));
    click(view()->model()->index(0, 0));
    // Lets queued work of the view finish, so the checks see where the selection settles and not a
    // passing state.
    QApplication::processEvents();
    EXPECT_EQ(table.RecNo(), 3);
    EXPECT_EQ(grid.currentRow(), 2);
    ASSERT_FALSE(messages.sink.entries().isEmpty());
    EXPECT_EQ(messages.sink.entries().last().text, QStringLiteral("Tabela bloqueada."));
    // Drops the edit that can still not be posted, so the table is not left in edit state.
    table.Cancel();
}

TEST_F(GridTest, CheckBoxesStoreTheirValuesAndARefusedPostKeepsTheStoredOne)
{
    const QModelIndex first = cell(0, QStringLiteral("VERIFICADO"));
    // One click both changes and posts the value: the table is back in Browse state at once, with
    // no edit left open.
    click(first);
    EXPECT_EQ(value(0, QStringLiteral("VERIFICADO")), QStringLiteral("S"));
    EXPECT_EQ(table.GetState(), TMemTable::State::Browse);
    QTest::keyClick(view(), Qt::Key_Space);
    EXPECT_EQ(value(0, QStringLiteral("VERIFICADO")), QStringLiteral("N"));
    // A value that is neither shows clear, so a click ticks it.
    click(cell(2, QStringLiteral("VERIFICADO")));
    EXPECT_EQ(value(2, QStringLiteral("VERIFICADO")), QStringLiteral("S"));

    // The hook sees the record with the new value already set, so it can refuse the tick itself.
    // The exception must end as one message, with N restored and the table back in Browse state.
    table.BeforePost = [](TMemTable &t) {
        if (t.FieldValue(QStringLiteral("VERIFICADO")) == QStringLiteral("S"))
            throw Error(QStringLiteral("Atenção Tabela Não pode ser marcada como finalizada."));
    };
    click(cell(0, QStringLiteral("VERIFICADO")));
    EXPECT_EQ(value(0, QStringLiteral("VERIFICADO")), QStringLiteral("N"));
    EXPECT_EQ(table.GetState(), TMemTable::State::Browse);
    ASSERT_EQ(messages.sink.entries().size(), 1);
    EXPECT_EQ(messages.sink.entries().first().text,
              QStringLiteral("Atenção Tabela Não pode ser marcada como finalizada."));

    // Other values for ticked and clear.
    TDataGrid::Column flag{QStringLiteral("OCULTO"), QStringLiteral("Ativo"), 3};
    flag.editor = TDataGrid::Editor::CheckBox;
    flag.checked = QStringLiteral("Sim");
    flag.unchecked = QStringLiteral("Não");
    // Replaces the whole set of columns, leaving this one check box in the grid.
    grid.setColumns({flag});
    // Has to go first: table row 1 holds S in VERIFICADO, so the hook would refuse a post there
    // even though another field is changed.
    table.BeforePost = nullptr;
    click(cell(1, QStringLiteral("OCULTO")));
    // OCULTO was not filled in, which counts as clear, so the first click stores the ticked text
    // and the second the clear one.
    EXPECT_EQ(value(1, QStringLiteral("OCULTO")), QStringLiteral("Sim"));
    click(cell(1, QStringLiteral("OCULTO")));
    EXPECT_EQ(value(1, QStringLiteral("OCULTO")), QStringLiteral("Não"));
}

TEST_F(GridTest, LookupsShowTheTextAndStoreOnlyTheValue)
{
    // What the grid shows is what its filter searches.
    grid.setColumnFilter(QStringLiteral("TP_EXEC"), QStringLiteral("manter"));
    // The stored value is 2; the match comes from its shown text, 2 - Manter Dados Tabela Destino,
    // and disregards letter case.
    EXPECT_EQ(gridColumn(QStringLiteral("TABELA")), QStringList({"ajuste"}));
    grid.setColumnFilter(QStringLiteral("TP_EXEC"), QStringLiteral("7"));
    EXPECT_EQ(gridColumn(QStringLiteral("TABELA")), QStringList({"BAIRRO"}))
        << "a value outside the list shows as it is";
    // Brings back all rows; with the filter on, table row 1 would have no cell to edit.
    grid.clearFilters();

    const QModelIndex index = cell(1, QStringLiteral("TP_EXEC"));
    view()->setCurrentIndex(index);
    view()->edit(index);
    // Item views make their editors children of the viewport, so the open combo is found there.
    auto *combo = view()->viewport()->findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->currentText(), QStringLiteral("2 - Manter Dados Tabela Destino"));
    EXPECT_EQ(combo->count(), 3);
    combo->setCurrentIndex(2);
    // Setting the index from code does not emit activated, the signal for a choice made by the
    // user, so it is sent by hand.
    emit combo->activated(2);
    // Closed editors are deleted later through a posted event. Handling it now keeps the next
    // findChild from returning this old combo.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The number 3 is stored, not the text shown for it.
    EXPECT_EQ(table.valueAt(1, table.FieldIndex(QStringLiteral("TP_EXEC"))), QVariant(3));

    // Outside the list the combo starts empty and leaves the value alone when closed.
    const QModelIndex other = cell(2, QStringLiteral("TP_EXEC"));
    view()->setCurrentIndex(other);
    view()->edit(other);
    combo = view()->viewport()->findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    // Value 7 matches no entry, so nothing is preselected. Were the first entry chosen instead,
    // closing the combo would overwrite the 7 with 1.
    EXPECT_EQ(combo->currentIndex(), -1);
    QTest::keyClick(combo, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(value(2, QStringLiteral("TP_EXEC")), QStringLiteral("7"));
}

TEST_F(GridTest, ReadOnlyCellsRefuseEditsAndArePaintedLightYellow)
{
    EXPECT_EQ(readOnlyColor(), QColor(QStringLiteral("#FFFFE0")));
    table.Last(); // row 0 and 1 unselected
    const QModelIndex name = cell(1, QStringLiteral("TABELA"));
    const QModelIndex order = cell(1, QStringLiteral("ORDEM"));
    // A point three pixels inside the right edge at mid height, away from the left-aligned text,
    // so it hits the cell's background.
    const auto at = [&](const QModelIndex &index) {
        const QRect r = view()->visualRect(index);
        return QPoint(r.right() - 3, r.center().y());
    };
    EXPECT_EQ(pixelIn(view()->viewport(), at(name)), QColor(0xFF, 0xFF, 0xE0).rgb() & 0xFFFFFF);
    EXPECT_EQ(pixelIn(view()->viewport(), at(order)),
              view()->palette().color(QPalette::Base).rgb() & 0xFFFFFF);

    // Both ways of starting an edit, typing and F2, are tried on the read-only cell; neither may
    // open a line editor or change the value.
    view()->setCurrentIndex(name);
    QTest::keyClicks(view(), QStringLiteral("outra"));
    QTest::keyClick(view(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(view()->viewport()->findChild<QLineEdit *>(), nullptr);
    EXPECT_EQ(value(1, QStringLiteral("TABELA")), QStringLiteral("ajuste"));

    // A writable cell takes what is typed, through the table.
    view()->setCurrentIndex(order);
    QTest::keyClick(view(), Qt::Key_F2);
    auto *editor = view()->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // The editor opens holding 1; selecting it makes the typed 42 replace that text.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("42"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents(); // the item view commits on its next turn
    EXPECT_EQ(value(1, QStringLiteral("ORDEM")), QStringLiteral("42"));

    grid.setReadOnly(true);
    // Moves the selection off row 1 again, since a selected cell is painted in the highlight
    // colour and would hide the yellow.
    table.Last();
    QApplication::processEvents();
    EXPECT_EQ(pixelIn(view()->viewport(), at(order)), QColor(0xFF, 0xFF, 0xE0).rgb() & 0xFFFFFF);
    click(cell(0, QStringLiteral("VERIFICADO")));
    EXPECT_EQ(value(0, QStringLiteral("VERIFICADO")), QStringLiteral("N"))
        << "no tick on a read-only grid";
    // The model reports the cell as not editable, so the refusal does not hang on the mouse
    // handling alone.
    EXPECT_FALSE(view()->model()->flags(cell(0, QStringLiteral("ORDEM"))) & Qt::ItemIsEditable);

    grid.setReadOnly(false);
    // With the grid writable again, the column's own setting is enough to block the tick.
    grid.setColumnReadOnly(QStringLiteral("VERIFICADO"), true);
    click(cell(0, QStringLiteral("VERIFICADO")));
    EXPECT_EQ(value(0, QStringLiteral("VERIFICADO")), QStringLiteral("N"));
}

TEST_F(GridTest, FilterRowAndFooterSpeakPortugueseAndNeverFilterTheTable)
{
    EXPECT_EQ(grid.filterRow()->text(), QStringLiteral("Clique Aqui para Definir o Filtro"));
    EXPECT_EQ(grid.footerText(), QStringLiteral("Registros: 3"));
    EXPECT_EQ(grid.footer()->text(), QStringLiteral("Registros: 3"));

    // A click on the hint line opens the filter editors; they are named filter_ plus the field
    // name.
    QTest::mouseClick(grid.filterRow(), Qt::LeftButton);
    auto *edit = grid.findChild<QLineEdit *>(QStringLiteral("filter_TABELA"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(grid.findChild<QLineEdit *>(QStringLiteral("filter_OCULTO")), nullptr)
        << "one editor per visible column";
    // Matches the middle of Situação, so the search ignores letter case for accented letters as
    // well and looks anywhere in the text.
    QTest::keyClicks(edit, QStringLiteral("AÇÃ"));
    EXPECT_EQ(gridColumn(QStringLiteral("TABELA")), QStringList({"Situação Cliente"}));
    EXPECT_EQ(grid.footer()->text(), QStringLiteral("Registros: 1"));
    // The filter hides rows in the grid; the table still holds all three.
    EXPECT_EQ(table.RecordCount(), 3);

    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("a"));
    // All three names contain an a in one case or the other, so nothing is hidden.
    EXPECT_EQ(grid.footerText(), QStringLiteral("Registros: 3"));
    // The field name is accepted in lower case. This filter joins the one still set on TABELA: a
    // row needs an a in its name and a 2 in its order, which leaves BAIRRO.
    grid.setColumnFilter(QStringLiteral("ordem"), QStringLiteral("2"));
    EXPECT_EQ(gridColumn(QStringLiteral("TABELA")), QStringList({"BAIRRO"}));
    grid.setColumnFilter(QStringLiteral("TABELA"), QStringLiteral("nenhuma"));
    EXPECT_EQ(edit->text(), QStringLiteral("nenhuma"))
        << "the filter row shows filters set by code";
    EXPECT_EQ(grid.footerText(), QStringLiteral("Registros: 0"));

    // "Sem Registros" is painted over the empty rows.
    QApplication::processEvents();
    const QImage empty = view()->viewport()->grab().toImage();
    const QRgb base = view()->palette().color(QPalette::Base).rgb();
    // An 80 by 16 pixel strip round the middle of the viewport. One pixel that differs from the
    // base colour is enough to show that something is drawn there.
    const QRect middle(empty.width() / 2 - 40, empty.height() / 2 - 8, 80, 16);
    bool painted = false;
    for (int x = middle.left(); x < middle.right() && !painted; ++x) {
        for (int y = middle.top(); y < middle.bottom() && !painted; ++y)
            painted = empty.pixel(x, y) != base;
    }
    EXPECT_TRUE(painted);

    grid.clearFilters();
    EXPECT_TRUE(edit->text().isEmpty());
    grid.setColumnVisible(QStringLiteral("ORDEM"), false);
    // Hiding a column takes its filter editor away.
    EXPECT_EQ(grid.findChild<QLineEdit *>(QStringLiteral("filter_ORDEM")), nullptr);
    // Looked up anew, since the change of columns may have rebuilt the filter row and left the old
    // pointer dangling.
    edit = grid.findChild<QLineEdit *>(QStringLiteral("filter_TABELA"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(grid.footerText(), QStringLiteral("Registros: 3"));
    grid.setFooterVisible(false);
    // Hiding affects the label alone in this check; the row count was read before.
    EXPECT_FALSE(grid.footer()->isVisible());
}

TEST_F(GridTest, TitlesWidthsHeaderMenuAndSorting)
{
    QHeaderView *header = view()->horizontalHeader();
    const int ordem = grid.columnOf(QStringLiteral("ORDEM"));
    EXPECT_EQ(view()->model()->headerData(ordem, Qt::Horizontal).toString(),
              QStringLiteral("Ordem de Conversão"));
    EXPECT_EQ(header->visualIndex(grid.columnOf(QStringLiteral("TABELA"))), 0);
    // Follows the order given to setColumns, where this column is third, not the field order of
    // the table.
    EXPECT_EQ(header->visualIndex(grid.columnOf(QStringLiteral("TP_EXEC"))), 2);
    EXPECT_FALSE(grid.isColumnVisible(QStringLiteral("OCULTO")));
    // An unknown field gives -1, so callers must check before using the result as a section.
    EXPECT_EQ(grid.columnOf(QStringLiteral("NADA")), -1);
    // The width asked for, or the title's when that is wider.
    EXPECT_EQ(view()->columnWidth(ordem),
              qMax(12 * view()->fontMetrics().averageCharWidth(), header->sectionSizeHint(ordem)));
    EXPECT_GE(view()->columnWidth(ordem), header->fontMetrics().horizontalAdvance(QStringLiteral("Ordem de Conversão")));
    EXPECT_GE(view()->columnWidth(grid.columnOf(QStringLiteral("VERIFICADO"))),
              view()->style()->pixelMetric(QStyle::PM_IndicatorWidth))
        << "a check box fits its column";
    // Hiding and showing again must both be reflected by isColumnVisible.
    grid.setColumnVisible(QStringLiteral("ORDEM"), false);
    EXPECT_FALSE(grid.isColumnVisible(QStringLiteral("ORDEM")));
    grid.setColumnVisible(QStringLiteral("ORDEM"), true);
    EXPECT_TRUE(grid.isColumnVisible(QStringLiteral("ORDEM")));

    // TABELA is the first column shown, and sorting moves rows, not columns, so the same point
    // serves both clicks.
    const QPoint onTitle(
        header->sectionViewportPosition(grid.columnOf(QStringLiteral("TABELA"))) + 5, 5);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onTitle);
    // By character code BAIRRO would come first, as capitals sort before small letters.
    EXPECT_EQ(gridColumn(QStringLiteral("TABELA")),
              QStringList({"ajuste", "BAIRRO", "Situação Cliente"}))
        << "ascending, without regard to case";
    // A second click on the same title reverses the order.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onTitle);
    EXPECT_EQ(gridColumn(QStringLiteral("TABELA")),
              QStringList({"Situação Cliente", "BAIRRO", "ajuste"}));
    // After both sorts the table still has its rows in the order they were appended.
    EXPECT_EQ(tableColumn(QStringLiteral("TABELA")),
              QStringList({"Situação Cliente", "ajuste", "BAIRRO"}));

    // Emitting the signal stands in for a right click on the ORDEM title, and the entries then act
    // on that column.
    emit header->customContextMenuRequested(QPoint(header->sectionViewportPosition(ordem) + 5, 5));
    auto *menu = grid.findChild<QMenu *>(QStringLiteral("headerPopup"));
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    EXPECT_EQ(texts,
              QStringList({"O&rdenar Ascendente", "Or&denar Descendente", "&Limpar Ordenação",
                           "Melhor t&amanho", "Melhor t&amanho(Todos)"}));
    // Positions in actions() count separators too, unlike the list of texts. Index 1 sorts
    // descending and index 2 clears the sort; a separator put before them would shift both.
    menu->actions().at(1)->trigger();
    EXPECT_EQ(gridColumn(QStringLiteral("ORDEM")), QStringList({"3", "2", "1"}));
    menu->actions().at(2)->trigger();
    // Without a sort the grid shows the table's own order again.
    EXPECT_EQ(gridColumn(QStringLiteral("TABELA")), tableColumn(QStringLiteral("TABELA")));
    menu->close();

    // Refreshing the rows keeps the layout the user gave the columns.
    view()->setColumnWidth(ordem, 200);
    // Moves the column to the far left; only its visual place changes, not its logical index, so
    // `ordem` stays usable.
    header->moveSection(header->visualIndex(ordem), 0);
    // Emptying and refilling the table refreshes the model, which must not reset the width of 200
    // or the place in front.
    table.EmptyDataSet();
    table.AppendRecord({QStringLiteral("nova"), 5});
    EXPECT_EQ(view()->columnWidth(ordem), 200);
    EXPECT_EQ(header->visualIndex(ordem), 0);
}

TEST_F(GridTest, DropsFromListBoxesReachTheHandler)
{
    QListWidget list;
    list.addItems({QStringLiteral("CLIENTES"), QStringLiteral("Pedido Itens")});
    // Carries the list's second item in the format Qt's item views use for dragging. The caller
    // owns the object, and since no QDrag takes it over, it is deleted at the end of the test.
    QMimeData *mime = list.model()->mimeData({list.model()->index(1, 0)});
    const QPoint at = centre(cell(2, QStringLiteral("TABELA")));

    // Without a handler the grid takes no drops.
    QDragEnterEvent refused(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton,
                            Qt::NoModifier);
    QApplication::sendEvent(view()->viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());

    QPoint droppedAt;
    int drops = 0;
    // Setting the handler is what makes the grid accept drags; the same kind of enter event was
    // refused just before.
    grid.dropHandler = [&](QDropEvent *event) {
        ++drops;
        droppedAt = event->position().toPoint();
    };
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton,
                          Qt::NoModifier);
    // An enter event comes before the drop, as in a real drag.
    QApplication::sendEvent(view()->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(view()->viewport(), &drop);
    EXPECT_EQ(drops, 1);
    // The handler gets viewport coordinates, so indexAt can turn the point straight into the row
    // under the mouse.
    EXPECT_EQ(droppedAt, at);
    EXPECT_EQ(view()->indexAt(droppedAt).row(), view()->model()->index(2, 0).row());
    // An item view that starts a drag removes the dragged rows when the drop reports a move, so
    // the grid must answer with another action.
    EXPECT_NE(drop.dropAction(), Qt::MoveAction) << "the list keeps its item";
    EXPECT_EQ(list.count(), 2);

    // Plain text lacks the item format, so it is refused although a handler is set.
    QMimeData text;
    text.setText(QStringLiteral("solto"));
    QDragEnterEvent plain(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view()->viewport(), &plain);
    EXPECT_FALSE(plain.isAccepted()) << "only list boxes are dropped from";
    delete mime;
}

TEST_F(GridTest, KeyboardInsertPostsANewRowOnlyWhenAllowed)
{
    // Gives each new row a recognisable order, which shows that the key went through the table's
    // own insert with its hooks.
    table.OnNewRecord = [](TMemTable &t) { t.SetFieldValue(QStringLiteral("ORDEM"), 999); };
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Insert);
    // Inserting is off until setAllowInsert is called, so the key does nothing yet.
    EXPECT_EQ(table.RecordCount(), 3);

    grid.setAllowInsert(true);
    QTest::keyClick(view(), Qt::Key_Insert);
    ASSERT_EQ(table.RecordCount(), 4);
    // The new row is posted at once: it is the fourth record, grid row 3, and the footer already
    // counts it.
    EXPECT_EQ(value(3, QStringLiteral("ORDEM")), QStringLiteral("999"));
    EXPECT_EQ(grid.currentRow(), 3);
    EXPECT_EQ(table.RecNo(), 4);
    EXPECT_EQ(grid.footerText(), QStringLiteral("Registros: 4"));
    // Going down from the last row appends another one, so the count goes from 4 to 5.
    QTest::keyClick(view(), Qt::Key_Down); // on the last row
    EXPECT_EQ(table.RecordCount(), 5);
    table.First();
    QTest::keyClick(view(), Qt::Key_Down); // not the last: just moves
    EXPECT_EQ(table.RecordCount(), 5);
    EXPECT_EQ(table.RecNo(), 2);

    table.BeforePost = [](TMemTable &) { throw Error(QStringLiteral("Informe a tabela.")); };
    QTest::keyClick(view(), Qt::Key_Insert);
    // The refused post is undone completely: no extra row, Browse state, and the cursor back on
    // record 2, grid row 1, where the insert began.
    EXPECT_EQ(table.RecordCount(), 5);
    EXPECT_EQ(table.GetState(), TMemTable::State::Browse);
    ASSERT_FALSE(messages.sink.entries().isEmpty());
    EXPECT_EQ(messages.sink.entries().last().text, QStringLiteral("Informe a tabela."));
    EXPECT_EQ(grid.currentRow(), 1);

    grid.setReadOnly(true);
    // With the hook gone, the unchanged count can only come from the read-only setting, which
    // outranks the permission to insert.
    table.BeforePost = nullptr;
    QTest::keyClick(view(), Qt::Key_Insert);
    EXPECT_EQ(table.RecordCount(), 5);
}

TEST_F(GridTest, MemoButtonPopupMenuAndDoubleClick)
{
    QString shown;
    QString caption;
    bool readOnly = false;
    // Registered before the click, because the memo window runs its own event loop and the click
    // does not return until that window closes.
    whenModalShows([&](QWidget *modal) {
        caption = modal->windowTitle();
        if (auto *memo = modal->findChild<QPlainTextEdit *>()) {
            shown = memo->toPlainText();
            readOnly = memo->isReadOnly();
        }
        // Ends the modal loop; without it the test would hang inside the mouse click.
        static_cast<QDialog *>(modal)->reject();
    });
    const QRect memoCell = view()->visualRect(cell(0, QStringLiteral("ANOTACAO")));
    // Aims at the button at the cell's right edge, four pixels in.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {},
                      QPoint(memoCell.right() - 4, memoCell.center().y()));
    EXPECT_EQ(shown, QStringLiteral("primeira linha\nsegunda linha"));
    EXPECT_EQ(caption, QStringLiteral("Anotações"));
    EXPECT_TRUE(readOnly);
    EXPECT_FALSE(view()->model()->flags(cell(0, QStringLiteral("ANOTACAO"))) & Qt::ItemIsEditable)
        << "a one-line editor would lose the line breaks";

    QMenu popup;
    popup.addAction(QStringLiteral("Remover Tabela"));
    grid.setPopupMenu(&popup);
    // Sent for record 3 while the cursor is elsewhere, so the popup has to move the cursor before
    // it opens.
    emit view()->customContextMenuRequested(centre(cell(2, QStringLiteral("ORDEM"))));
    EXPECT_TRUE(popup.isVisible());
    // Record 3 is table row 2, the row under the point passed in.
    EXPECT_EQ(table.RecNo(), 3) << "the row under the mouse is the one the popup acts on";
    popup.close();

    QSignalSpy doubleClicks(&grid, &TDataGrid::rowDoubleClicked);
    const QPoint onRow = centre(cell(1, QStringLiteral("TABELA")));
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, onRow); // the first click of the two
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, onRow);
    // The plain click before the double click must not be reported, so a single signal arrives,
    // carrying table row 1.
    ASSERT_EQ(doubleClicks.size(), 1);
    EXPECT_EQ(doubleClicks.first().first().toInt(), 1);

    grid.setGridLines(false);
    EXPECT_FALSE(view()->showGrid());
}

namespace {

// WCAG contrast of two colours: 1 for equal ones, 21 for black on white.
double contrast(const QColor &a, const QColor &b)
{
    // Turns each channel from its stored value into linear light, then weighs the three by how
    // bright they look. For the grey #808080 a channel is 0.502 and becomes about 0.216, which is
    // then the luminance too.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // #808080 gives 1.05 / 0.266, about 3.9, which would fail the limit of 4.5 used below.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Under every theme a grid's cells, read-only ones too, paint the theme's text on a
// background it stays readable on.
TEST(GridThemes, EveryThemeKeepsCellTextReadable)
{
    ScopedRecordingSink messages;
    for (const QString &theme : themeNames()) {
        SCOPED_TRACE(theme.toStdString());
        // Applied before the grid is built, so the grid starts out with the theme's palette.
        ASSERT_TRUE(applyTheme(theme));
        TMemTable table;
        table.AddFieldDef(QStringLiteral("NOME"), ftString, 40);
        table.AddFieldDef(QStringLiteral("VALOR"), ftString, 40);
        table.CreateDataSet();
        table.AppendRecord({QStringLiteral("MMMMMMMMMM"), QStringLiteral("MMMMMMMMMM")});
        table.AppendRecord({QStringLiteral("x"), QStringLiteral("x")});
        TDataGrid grid;
        grid.setTable(&table);
        grid.setColumns({{QStringLiteral("NOME"), QStringLiteral("Nome"), 20, true},
                         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 20}});
        grid.resize(500, 200);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        // Selects the second row, so the first, which is measured, is painted in its normal
        // colours and not as selected.
        grid.setCurrentRow(1);
        QApplication::processEvents();
        const QImage image = grid.view()->viewport()->grab().toImage();
        const QColor text = grid.view()->palette().color(QPalette::Text);
        for (const char *field : {"NOME", "VALOR"}) {
            SCOPED_TRACE(field);
            auto *proxy = static_cast<QSortFilterProxyModel *>(grid.view()->model());
            const QRect r = grid.view()->visualRect(
                proxy->mapFromSource(grid.sourceModel()->index(0, grid.columnOf(QLatin1String(field)))));
            // Sampled near the right edge, clear of the letters; the factor converts to the
            // image's device pixels.
            const QColor background = image.pixelColor(QPoint(r.right() - 3, r.center().y()) *
                                                       image.devicePixelRatio());
            // Compares the background really painted with the palette's text colour; the scan
            // below then checks the letters themselves.
            EXPECT_GE(contrast(background, text), 4.5)
                << background.name().toStdString() << " / " << text.name().toStdString();
            // The letters painted: the pixel of the cell farthest from its background.
            double painted = 1;
            // Scans the left part of the cell, where the row of M's gives broad strokes. The
            // highest contrast counts, because smoothed edges of letters are paler than their
            // core.
            for (int x = r.left() + 2; x < r.left() + 60; ++x)
                for (int y = r.top() + 2; y < r.bottom() - 1; ++y)
                    painted = std::max(painted, contrast(background, image.pixelColor(QPoint(x, y) *
                                                                                       image.devicePixelRatio())));
            EXPECT_GE(painted, 4.5);
        }
    }
    // The theme is global to the application, so later tests get the default back.
    applyTheme(QStringLiteral("Default"));
}

// Dates and times in grids are written as the interface language writes them, with years of
// four digits, whatever the machine's own locale says.
TEST(GridDates, FollowTheInterfaceLanguage)
{
    TempDir dir;
    ScopedRecordingSink messages;
    const QString lng = dir.filePath(QStringLiteral("Tolvaren.lng"));
    TMemTable table;
    table.AddFieldDef(QStringLiteral("QUANDO"), ftDateTime);
    table.AddFieldDef(QStringLiteral("DIA"), ftDate);
    table.CreateDataSet();
    // Day 18 cannot be a month, and 1899 would be ambiguous in two digits. 4 March shows the order
    // of day and month: 04/03 in Portuguese and Spanish, 03/04 in English.
    table.AppendRecord({QDateTime(QDate(1899, 12, 18), QTime(9, 5, 7)), QDate(2026, 3, 4)});
    TDataGrid grid;
    grid.setTable(&table);
    struct Case
    {
        const char *language;
        const char *moment;
        const char *day;
    };
    for (const Case &c : {Case{"Português(Brasil)", "18/12/1899 09:05:07", "04/03/2026"},
                          Case{"English EUA", "12/18/1899 09:05:07", "03/04/2026"},
                          Case{"Spanish Esp", "18/12/1899 09:05:07", "04/03/2026"}}) {
        SCOPED_TRACE(c.language);
        // The grid is not rebuilt between the cases, so the format has to follow the language at
        // the moment a value is shown.
        applyStoredLanguage(lng, QString::fromUtf8(c.language));
        auto *delegate = static_cast<QStyledItemDelegate *>(grid.view()->itemDelegate());
        const QModelIndex moment = grid.view()->model()->index(0, grid.columnOf(QStringLiteral("QUANDO")));
        const QModelIndex day = grid.view()->model()->index(0, grid.columnOf(QStringLiteral("DIA")));
        // The C locale is passed on purpose: the text must follow the interface language and not
        // the locale handed in by the view.
        EXPECT_EQ(delegate->displayText(moment.data(), QLocale::c()), QString::fromUtf8(c.moment));
        EXPECT_EQ(delegate->displayText(day.data(), QLocale::c()), QString::fromUtf8(c.day));
    }
    // The installed language is global, so it is removed before other tests compare captions.
    removeInstalledLanguage();
}

TEST(DataGridPlainModel, ShowsAnyModelWithoutACursor)
{
    TMemTable source;
    source.AddFieldDef(QStringLiteral("NOME"), ftString, 20);
    source.CreateDataSet();
    source.AppendRecord({QStringLiteral("b")});
    source.AppendRecord({QStringLiteral("a")});
    TMemTableModel model(&source);
    TDataGrid grid;
    // Set as a plain model instead of through setTable, so there is no table cursor and table()
    // gives null.
    grid.setSourceModel(&model);
    EXPECT_EQ(grid.table(), nullptr);
    EXPECT_EQ(grid.sourceModel(), &model);
    EXPECT_EQ(grid.footerText(), QStringLiteral("Registros: 2"));
    EXPECT_EQ(grid.columnOf(QStringLiteral("nome")), 0);
    // Without a cursor to follow, the grid keeps the current row by itself.
    grid.setCurrentRow(1);
    EXPECT_EQ(grid.currentRow(), 1);
    grid.setColumnFilter(QStringLiteral("NOME"), QStringLiteral("A"));
    // The capital A finds the row holding a and drops the one holding b.
    EXPECT_EQ(grid.footerText(), QStringLiteral("Registros: 1"));
}

// ---- code editor

TEST(CodeEditor, KeysSignalTheWindowAndConvertTheSelectedText)
{
    QWidget window;
    auto *editor = new TCodeEditor(TCompletionSource::Language::Sql, &window);
    // A window shortcut on the same key must not take it from the editor.
    auto *windowRun = new QAction(&window);
    windowRun->setShortcut(Qt::Key_F9);
    window.addAction(windowRun);
    QSignalSpy windowRuns(windowRun, &QAction::triggered);
    window.show();
    window.activateWindow();
    // Shortcuts fire in the active window only; without this wait the check that the window's F9
    // stayed silent would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    editor->setFocus();
    QSignalSpy runs(editor, &TCodeEditor::runRequested);
    QSignalSpy saves(editor, &TCodeEditor::saveRequested);

    QTest::keyClick(editor, Qt::Key_F9);
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(runs.size(), 1);
    // The editor took F9 for itself, so runRequested came once and the window's action did not
    // fire.
    EXPECT_EQ(windowRuns.size(), 0);
    EXPECT_EQ(saves.size(), 1);
    // With the save key off, the same keys leave the count at 1.
    editor->setSaveKeyEnabled(false);
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(saves.size(), 1);

    editor->setPlainText(QStringLiteral("select nome_do cliente from Situação"));
    // Loading text from code does not count as a change by the user.
    EXPECT_FALSE(editor->isModified());
    // The word select and its blank fill columns 0 to 6; the 15 characters of the name end at
    // column 22, which is not included.
    editor->setSelection(0, 7, 0, 22); // "nome_do cliente"
    QTest::keyClick(editor, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(editor->plainText(), QStringLiteral("select NOME_DO CLIENTE from Situação"));
    // The converted text stays selected, which lets the next conversion work on the same words.
    EXPECT_EQ(editor->selectedText(), QStringLiteral("NOME_DO CLIENTE"));
    // A new word begins after the underscore as well as after a blank, so NOME_DO CLIENTE becomes
    // Nome_Do Cliente.
    editor->nameCaseSelection();
    EXPECT_EQ(editor->plainText(), QStringLiteral("select Nome_Do Cliente from Situação"));
    // Selects the accented word by a forward search from the start, ignoring letter case. Its
    // letters take several bytes each in UTF-8, so the conversions that follow must not cut them.
    editor->findFirst(QStringLiteral("situação"), false, false, false, false, true, 0, 0);
    editor->upperCaseSelection();
    EXPECT_EQ(editor->plainText(), QStringLiteral("select Nome_Do Cliente from SITUAÇÃO"));
    QTest::keyClick(editor, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(editor->plainText(), QStringLiteral("select Nome_Do Cliente from situação"));
    EXPECT_TRUE(editor->isModified());

    editor->setReadOnlyPainted(true);
    editor->selectAll();
    // The key must leave the text alone when the editor is read-only, even with everything
    // selected.
    QTest::keyClick(editor, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(editor->plainText(), QStringLiteral("select Nome_Do Cliente from situação"));
    // Drops the selection, whose colour could otherwise cover the background measured next.
    editor->setSelection(0, 0, 0, 0);
    QApplication::processEvents();
    QWidget *area = editor->viewport();
    // The lower right corner is far from the single line of text, so it shows the bare background.
    EXPECT_EQ(pixelIn(area, QPoint(area->width() - 5, area->height() - 5)),
              readOnlyColor().rgb() & 0xFFFFFF);
    editor->setReadOnlyPainted(false);
    QApplication::processEvents();
    EXPECT_EQ(pixelIn(area, QPoint(area->width() - 5, area->height() - 5)), 0xFFFFFFu);
}

TEST(CodeEditor, FindAndReplaceAskThroughTheMessageService)
{
    ScopedRecordingSink messages;
    TCodeEditor editor(TCompletionSource::Language::Pascal);
    editor.setPlainText(QStringLiteral("Cliente := 'cliente';\nSituação := CLIENTE + 'a';"));

    // Answers are queued before the call, since find asks its question and uses the reply within
    // the same call.
    messages.sink.queueInput(QStringLiteral("CLIENTE"));
    editor.find();
    EXPECT_EQ(editor.selectedText(), QStringLiteral("Cliente"));
    editor.findNext();
    // The second match, in other letter case and inside quotes. The question list still has one
    // entry: findNext reuses the text given before.
    EXPECT_EQ(editor.selectedText(), QStringLiteral("cliente"));
    EXPECT_EQ(messages.sink.questions(), QStringList({"Texto:"}));

    messages.sink.queueInput(QStringLiteral("inexistente"));
    editor.find();
    ASSERT_EQ(messages.sink.entries().size(), 1);
    EXPECT_EQ(messages.sink.entries().first().text, QStringLiteral("Texto Não Encontrado"));

    // Drops the recorded question and message, so the next checks see just those of replace.
    messages.sink.clear();
    messages.sink.queueInput(QStringLiteral("cliente"));
    messages.sink.queueInput(QStringLiteral("Cliente Novo"));
    // The new text contains the text searched for, so the search must go on behind each
    // replacement; starting over inside it would not end. The third match follows accented
    // letters, where byte and character positions differ.
    editor.replace();
    EXPECT_EQ(editor.plainText(),
              QStringLiteral("Cliente Novo := 'Cliente Novo';\nSituação := Cliente Novo + 'a';"))
        << "every occurrence once, also after an accented word";
    EXPECT_EQ(messages.sink.questions(), QStringList({"Texto:", "Substituir por:"}));
    EXPECT_TRUE(messages.sink.entries().isEmpty());

    messages.sink.queueInput(QStringLiteral("ação"));
    // A null string stands for a cancelled question, so the text must stay as it was although a
    // match exists.
    messages.sink.queueInput(QString()); // cancelled
    editor.replace();
    EXPECT_TRUE(editor.plainText().contains(QStringLiteral("Situação")));
    messages.sink.queueInput(QStringLiteral("AÇÃO"));
    messages.sink.queueInput(QStringLiteral("acao"));
    // The search ignores letter case for accents too: AÇÃO finds the end of Situação, giving
    // Situacao.
    editor.replace();
    EXPECT_TRUE(editor.plainText().contains(QStringLiteral("Situacao := ")));
    editor.undo();
    EXPECT_TRUE(editor.plainText().contains(QStringLiteral("Situação := "))) << "one undo step";
}

TEST(CodeEditor, CompletionAndHighlightingFollowTheLanguageSource)
{
    // One object shared by the SQL editors; words set here reach both of them and would reach
    // later tests, hence the clearing at the end.
    TCompletionSource &sql = TCompletionSource::sql();
    TCodeEditor first(TCompletionSource::Language::Sql);
    TCodeEditor second(TCompletionSource::Language::Sql);
    TCodeEditor pascal(TCompletionSource::Language::Pascal);
    EXPECT_EQ(&first.completionSource(), &sql);
    EXPECT_EQ(&pascal.completionSource(), &TCompletionSource::pascal());

    auto completions = [](TCodeEditor &editor, const QString &typed) {
        QStringList list;
        // Asks the lexer's word source directly, with no list on screen. The last entry is the
        // word being typed, the one before it its context. Sorting follows because the order is
        // not under test.
        editor.lexer()->apis()->updateAutoCompletionList({QStringLiteral("T"), typed}, list);
        list.sort();
        return list;
    };

    QSignalSpy changed(&sql, &TCompletionSource::changed);
    sql.setWords({"CLIENTES", "CODIGO", "CLIENTES", "nome", ""});
    // The repeated CLIENTES and the empty entry are dropped, and the rest keep their order.
    EXPECT_EQ(sql.words(), QStringList({"CLIENTES", "CODIGO", "nome"}));
    EXPECT_EQ(completions(first, QStringLiteral("cli")), QStringList({"CLIENTES"}));
    sql.addWords({"CLIMA"});
    EXPECT_EQ(completions(first, QStringLiteral("CLI")), QStringList({"CLIENTES", "CLIMA"}));
    EXPECT_EQ(completions(second, QStringLiteral("CLI")), QStringList({"CLIENTES", "CLIMA"}));
    // One signal for setWords and one for addWords; adding a word already known sends none.
    EXPECT_EQ(changed.size(), 2);
    sql.addWords({"CLIMA"});
    EXPECT_EQ(changed.size(), 2) << "nothing new, nothing to tell";
    EXPECT_TRUE(completions(pascal, QStringLiteral("CLI")).isEmpty())
        << "each language its own words";

    // Ctrl+Space offers them in the editor.
    first.setPlainText(QStringLiteral("select * from cli"));
    // The end of the text: 14 characters up to the blank after from, then the three of cli.
    first.setCursorPosition(0, 17);
    QTest::keyClick(&first, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(first.isListActive());
    first.cancelList();

    sql.setKeywords({"SELECT", "FROM"});
    sql.setTableNames({"CLIENTES", "Pedido"});
    // All plain ASCII, so byte positions equal columns: SELECT starts at 0, nome at 7, FROM at 12
    // and clientes at 17.
    first.setPlainText(QStringLiteral("SELECT nome FROM clientes"));
    // Styles are read straight from the editor, so the text must be coloured anew first.
    first.recolor();
    auto styleAt = [&](int position) {
        return int(first.SendScintilla(QsciScintilla::SCI_GETSTYLEAT, position));
    };
    EXPECT_EQ(styleAt(0), int(QsciLexerSQL::Keyword));
    EXPECT_EQ(styleAt(7), int(QsciLexerSQL::Identifier));
    EXPECT_EQ(styleAt(12), int(QsciLexerSQL::Keyword));
    // The table was given as CLIENTES and is written in small letters, so names match without
    // regard to case.
    EXPECT_EQ(styleAt(17), int(QsciLexerSQL::KeywordSet5)) << "table names have their own style";

    sql.clearWords();
    sql.setKeywords({});
    sql.setTableNames({});
    EXPECT_TRUE(completions(second, QStringLiteral("CLI")).isEmpty());
    first.recolor();
    // Without the table names the word loses its special style once the text is coloured again.
    EXPECT_NE(styleAt(17), int(QsciLexerSQL::KeywordSet5));
}

TEST(CodeEditor, TypingCompletesWordsAndAliasFieldsOnlyWhereAScreenShowsThem)
{
    // A window partly beyond the screens (or across a gap between monitors): typing a word
    // there used to end the program as the completion list looked for its screen.
    TCompletionSource &sql = TCompletionSource::sql();
    // C.ID is a field under the alias C, which the test uses to check completion after a dot.
    sql.setWords({"CLIENTES", "CLIMA", "C.ID"});
    QWidget window;
    auto *editor = new TCodeEditor(TCompletionSource::Language::Sql, &window);
    editor->setGeometry(0, 0, 400, 200);
    window.resize(400, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    editor->setFocus();
    // The rectangle round all screens; a point beyond its right edge lies on none of them.
    const QRect screens = QGuiApplication::primaryScreen()->virtualGeometry();
    struct Case
    {
        QPoint at;
        bool listShown;
    };
    // The first place is 50 pixels past the right edge, where no list may open; the second is on a
    // screen, where it must.
    for (const Case &c : {Case{screens.topRight() + QPoint(50, 50), false}, Case{screens.topLeft(), true}}) {
        window.move(c.at);
        QApplication::processEvents();
        editor->setPlainText(QStringLiteral("select * from "));
        editor->setCursorPosition(0, 14);
        // Typed key by key, so the list has to open by itself during typing.
        QTest::keyClicks(editor, QStringLiteral("cli"));
        EXPECT_EQ(editor->isListActive(), c.listShown) << c.at.x();
        editor->cancelList();
        // After an alias and its dot, at once.
        editor->setPlainText(QStringLiteral("select "));
        editor->setCursorPosition(0, 7);
        // One letter and the dot suffice here, while a plain word was typed with three letters.
        QTest::keyClicks(editor, QStringLiteral("c."));
        EXPECT_EQ(editor->isListActive(), c.listShown) << c.at.x();
        if (c.listShown) {
            QTest::keyClick(editor, Qt::Key_Return);
            // Choosing C.ID adds the field behind the alias and keeps the small c that was typed.
            EXPECT_EQ(editor->plainText(), QStringLiteral("select c.ID"));
        }
        editor->cancelList();
        editor->setPlainText(QStringLiteral("select * from cli"));
        editor->setCursorPosition(0, 17);
        // Asking by key goes another way than typing, so it is tried at both places too.
        QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
        EXPECT_EQ(editor->isListActive(), c.listShown) << c.at.x();
        editor->cancelList();
        // Closing the list must leave the typed text untouched.
        EXPECT_EQ(editor->plainText(), QStringLiteral("select * from cli"));
    }
    // The source is shared, so its words are removed for the editors of later tests.
    sql.clearWords();
}

TEST(CodeEditor, ItsPopupShowsTheWindowsCommandsThenTheStandardEditEntries)
{
    QWidget window;
    auto *editor = new TCodeEditor(TCompletionSource::Language::Sql, &window);
    editor->setPlainText(QStringLiteral("select 'ação' from dual"));
    auto *run = new QAction(QStringLiteral("Executar Script"), editor);
    // An action added to the editor itself comes first in its popup, ahead of the standard
    // entries.
    editor->addAction(run);
    window.show();
    // Makes sure the text found later was put there by the popup's copy entry.
    QGuiApplication::clipboard()->clear();

    // The empty strings are the separators.
    const QStringList expected{"Executar Script", "", "Recortar", "Copiar", "Colar", "", "Selecionar Tudo"};
    // Opens the popup, picks the entry and returns the captions it saw. The selection made here is
    // what the copy and cut below work on.
    EXPECT_EQ(rightClickMenu(editor->viewport(), clickEntry(QStringLiteral("Selecionar Tudo"))), expected);
    EXPECT_EQ(editor->selectedText(), editor->plainText());
    EXPECT_EQ(rightClickMenu(editor->viewport(), clickEntry(QStringLiteral("Copiar"))), expected);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("select 'ação' from dual"));
    rightClickMenu(editor->viewport(), clickEntry(QStringLiteral("Recortar")));
    EXPECT_TRUE(editor->plainText().isEmpty());
    // Pasting into the emptied editor puts the text back; the second paste goes on at the cursor
    // behind it, so the text stands twice with nothing between.
    rightClickMenu(editor->viewport(), clickEntry(QStringLiteral("Colar")));
    rightClickMenu(editor->viewport(), clickEntry(QStringLiteral("Colar")));
    EXPECT_EQ(editor->plainText(), QStringLiteral("select 'ação' from dualselect 'ação' from dual"));

    // A read-only editor offers no entry that would change its text.
    editor->setReadOnlyPainted(true);
    QStringList enabled;
    // Collects the enabled captions without picking an entry.
    rightClickMenu(editor->viewport(), [&](QMenu *menu) {
        for (const QAction *action : menu->actions()) {
            if (action->isEnabled() && !action->isSeparator())
                enabled << action->text();
        }
    });
    // Cut and paste are greyed out, while copying and selecting remain, as does the window's own
    // command.
    EXPECT_EQ(enabled, QStringList({"Executar Script", "Copiar", "Selecionar Tudo"}));

    // On a window's own popup of the editor the entries are added once.
    QMenu popup;
    popup.addAction(QStringLiteral("&Copiar"));
    editor->addEditEntries(&popup);
    // The second call must add nothing. The popup's own &Copiar counts as the copy entry despite
    // its mnemonic mark, so just the missing ones were added after it.
    editor->addEditEntries(&popup);
    QStringList captions;
    for (const QAction *action : popup.actions())
        captions << (action->isSeparator() ? QString() : action->text());
    EXPECT_EQ(captions, QStringList({"&Copiar", "Recortar", "Colar", "", "Selecionar Tudo"}));
}
