// The conversion flow: the fixed layout of its nodes, zoom, print, the status panels and the
// double click that shows a table's rows.

#include "diagram/diagramview.h"
#include "diagram/flownodeitem.h"
#include "diagram/frmdiagrama.h"
#include "diagram/linknode.h"
#include "memtable/memtable.h"
#include "pdfpages.h"
#include "testsupport/testsupport.h"

#include <QAction>
#include <QFile>
#include <QGraphicsScene>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Builds the input for layout and window tests. The two trailing blanks in the name are
// deliberate, as the node text and the name passed on by a double click are expected without them.
// Odd tables are marked S, even ones N.
QList<FlowTableRow> tableRows(int count)
{
    QList<FlowTableRow> rows;
    for (int i = 1; i <= count; ++i)
        rows << FlowTableRow{QStringLiteral("TABELA_%1  ").arg(i), QString::number(i),
                             i % 2 ? QStringLiteral("S") : QStringLiteral("N")};
    return rows;
}

// Gives the viewport pixel for a graph point under the present zoom and scroll position. The
// result goes stale when either changes, so tests work it out right before each mouse event.
QPoint viewPointOf(TfrmDiagrama &window, const QPointF &graphPoint)
{
    return window.SimpleGraphDiagrama->mapFromScene(graphPoint);
}

} // namespace

TEST(ConversionFlowLayout, PlacesStartTablesAndEndInRowsOfFour)
{
    struct Case
    {
        int tables;
        QList<QRect> expected; // start, the tables listed here (first ones), end
    };
    // Tables stand at x 150, 370, 570 and 770, and rows are 200 apart from y 90. The end node
    // takes the next free place, 59 below the top of the row: after one table at (370, 149), after
    // five at (370, 349). After a full last row it moves to x 200 on a new row, for twelve tables
    // at y 690 + 59 = 749.
    const QList<Case> cases{
        {0, {QRect(30, 150, 90, 55), QRect(200, 149, 90, 55)}},
        {1, {QRect(30, 150, 90, 55), QRect(150, 90, 170, 170), QRect(370, 149, 90, 55)}},
        {5,
         {QRect(30, 150, 90, 55), QRect(150, 90, 170, 170), QRect(370, 90, 170, 170), QRect(570, 90, 170, 170),
          QRect(770, 90, 170, 170), QRect(150, 290, 170, 170), QRect(370, 349, 90, 55)}},
        {12,
         {QRect(30, 150, 90, 55), QRect(150, 90, 170, 170), QRect(370, 90, 170, 170), QRect(570, 90, 170, 170),
          QRect(770, 90, 170, 170), QRect(150, 290, 170, 170), QRect(370, 290, 170, 170),
          QRect(570, 290, 170, 170), QRect(770, 290, 170, 170), QRect(150, 490, 170, 170),
          QRect(370, 490, 170, 170), QRect(570, 490, 170, 170), QRect(770, 490, 170, 170),
          QRect(200, 749, 90, 55)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tables);
        const QList<FlowNode> nodes = conversionFlowLayout(tableRows(c.tables));
        QList<QRect> rects;
        for (const FlowNode &node : nodes)
            rects << node.rect;
        EXPECT_EQ(rects, c.expected);
        EXPECT_EQ(nodes.first().kind, FlowNode::Kind::Terminal);
        EXPECT_EQ(nodes.first().text, QStringLiteral("Inicio"));
        EXPECT_EQ(nodes.last().kind, FlowNode::Kind::Terminal);
        EXPECT_EQ(nodes.last().text, QStringLiteral("Fim"));
    }
    const QList<FlowNode> two = conversionFlowLayout(tableRows(2));
    // The three lines of a node are joined by carriage returns, and the trailing blanks of the
    // name are gone.
    EXPECT_EQ(two[1].text, QStringLiteral("TABELA_1\r1\rFinalizado(S)"));
    EXPECT_EQ(two[2].text, QStringLiteral("TABELA_2\r2\rFinalizado(N)"));
}

TEST(ConversionFlowLayout, ReadsTheGridRowsAndLeavesItsCurrentRow)
{
    TMemTable tables;
    tables.AddFieldDef(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO"), ftString, 100);
    tables.AddFieldDef(QStringLiteral("ZARN_CONVERSAO_ORDEM"), ftInteger);
    tables.AddFieldDef(QStringLiteral("ZARN_CONVERSAO_VERIFICADO"), ftString, 1);
    tables.CreateDataSet();
    tables.AppendRecord({QStringLiteral("Clientes Ação  "), 1, QStringLiteral("S")});
    tables.AppendRecord({QStringLiteral("select"), 2, QStringLiteral("N")});
    // Leaves record 2 current, neither the first nor the state before any move, so that a walk
    // which fails to restore the position is noticed.
    tables.First();
    tables.Next();
    const QList<FlowTableRow> rows = conversionFlowRows(tables);
    ASSERT_EQ(rows.size(), 2);
    // The blanks are still there: reading the rows keeps the name as stored, and trimming is left
    // to the layout.
    EXPECT_EQ(rows[0].destino, QStringLiteral("Clientes Ação  "));
    EXPECT_EQ(rows[1].ordem, QStringLiteral("2"));
    EXPECT_EQ(tables.RecNo(), 2);
    // If the walk switches the controls off, it must switch them on again, or a bound grid would
    // stop following the table.
    EXPECT_FALSE(tables.ControlsDisabled());
}

class DiagramWindowTest : public ::testing::Test
{
protected:
    void open(int tables)
    {
        window = std::make_unique<TfrmDiagrama>(nullptr, tableRows(tables));
        // Replaces the display of a table's rows with a recorder, so a double click leaves the
        // table name in shown and opens no data window.
        window->showTableData = [this](const QString &table) { shown << table; };
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Sends a wheel turn straight to the viewport. A delta of 120 is one notch of an ordinary
    // wheel, positive for zooming in. The event has to be accepted, otherwise it would go on to
    // the parent widgets.
    void wheel(const QPoint &at, int delta)
    {
        QWidget *viewport = window->SimpleGraphDiagrama->viewport();
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
        EXPECT_TRUE(event.isAccepted());
    }

    std::unique_ptr<TfrmDiagrama> window;
    QStringList shown;
};

TEST_F(DiagramWindowTest, ShowsTheNodesLinkedInOrderAtNinetyPercentInEditMode)
{
    open(5);
    // Five tables plus start and end make seven nodes, and a chain of seven has six links, link i
    // running from node i to node i + 1.
    ASSERT_EQ(window->nodes().size(), 7);
    ASSERT_EQ(window->links().size(), 6);
    for (int i = 0; i < window->links().size(); ++i) {
        EXPECT_EQ(window->links()[i]->source(), window->nodes()[i]);
        EXPECT_EQ(window->links()[i]->target(), window->nodes()[i + 1]);
    }
    EXPECT_EQ(window->zoom(), 90);
    EXPECT_TRUE(window->editMode());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fluxo Conversão"));

    // Select all marks every node and no link.
    window->actSelectAll->trigger();
    EXPECT_EQ(window->SimpleGraphDiagrama->scene()->selectedItems().size(), 7);
    for (TLinkNode *link : window->links())
        EXPECT_FALSE(link->isSelected());
}

TEST_F(DiagramWindowTest, ZoomsByButtonsAndByFiveWheelStepsAboutTheCursor)
{
    open(12);
    TDiagramView *view = window->SimpleGraphDiagrama;
    // The buttons move by 10 from the initial 90: up to 100, then twice down to 80.
    window->actZoomIn->trigger();
    EXPECT_EQ(window->zoom(), 100);
    window->actZoomOut->trigger();
    window->actZoomOut->trigger();
    EXPECT_EQ(window->zoom(), 80);

    // Large enough to scroll: the graph point under the cursor stays under it.
    for (int i = 0; i < 12; ++i)
        window->actZoomIn->trigger();
    // 80 plus twelve steps of 10. The scroll positions set next need a graph larger than the
    // viewport, hence the hard stop.
    ASSERT_EQ(window->zoom(), 200);
    view->horizontalScrollBar()->setValue(300);
    view->verticalScrollBar()->setValue(200);
    const QPoint cursor(150, 120);
    // Taken before the wheel turn, as the same pixel is mapped again afterwards and must give
    // nearly the same graph point. Scroll bars hold whole pixels, so an exact match cannot be
    // asked for.
    const QPointF under = view->mapToScene(cursor);
    wheel(cursor, 120);
    EXPECT_EQ(window->zoom(), 205);
    const QPointF after = view->mapToScene(cursor);
    EXPECT_NEAR(after.x(), under.x(), 1.5);
    EXPECT_NEAR(after.y(), under.y(), 1.5);
    wheel(cursor, -120);
    wheel(cursor, -120);
    // The wheel moves by 5: from 205 two notches down give 195.
    EXPECT_EQ(window->zoom(), 195);

    // The zoom never reaches nothing.
    for (int i = 0; i < 30; ++i)
        window->actZoomOut->trigger();
    // Thirty steps of 10 down from 195 would end below zero, so the value has to stop at the
    // minimum.
    EXPECT_EQ(window->zoom(), TDiagramView::MinimumZoom);
}

TEST_F(DiagramWindowTest, PrintsTheGraphOnOneSheetOfAPdfFile)
{
    open(12);
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("fluxo conversão.pdf"));
    int asked = 0;
    // Stands in for the printer dialog; returning true means the user accepted. The lambda holds
    // asked and path by reference and may be called only while this test body runs.
    window->choosePrinter = [&](QPrinter &printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
    window->actPrint->trigger();
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(QFile::exists(path));
    // With twelve tables the graph reaches 770 + 170 = 940 across and 749 + 55 = 804 down, and it
    // still has to come out on a single sheet.
    EXPECT_EQ(pdfPages(path), 1);

    // A cancelled printer dialog prints nothing.
    QFile::remove(path);
    // The file name is set even though the answer is no, so a print that ignored the answer would
    // leave a file at the path just cleared.
    window->choosePrinter = [&](QPrinter &printer) {
        printer.setOutputFileName(path);
        return false;
    };
    window->actPrint->trigger();
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(DiagramWindowTest, DoubleClickOnATableNodeShowsItsTableAndNowhereElse)
{
    open(2);
    QWidget *viewport = window->SimpleGraphDiagrama->viewport();
    const QList<TFlowNodeItem *> nodes = window->nodes();
    auto centre = [&](TFlowNodeItem *node) { return viewPointOf(*window, node->graphRect().center()); };

    // The window starts in edit mode, where the click also selects the node. The name arrives
    // without its trailing blanks.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centre(nodes[1]));
    EXPECT_EQ(shown, QStringList{QStringLiteral("TABELA_1")});

    shown.clear();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centre(nodes.first()));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centre(nodes.last()));
    // Link 1 joins the two tables, so its middle lies on the arrow between them and on no node.
    const QLineF arrow = window->links()[1]->line();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, viewPointOf(*window, arrow.pointAt(0.5)));
    EXPECT_TRUE(shown.isEmpty());

    // A table node under the cursor that is not among the selected ones does nothing either.
    window->SimpleGraphDiagrama->scene()->clearSelection();
    // Outside edit mode the click does not select the node for itself, so the cleared selection is
    // still empty when the double click is handled.
    window->setEditMode(false);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, centre(nodes[2]));
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(DiagramWindowTest, StatusPanelsFollowTheMouseAndTheMovedOrResizedNode)
{
    open(1);
    QWidget *viewport = window->SimpleGraphDiagrama->viewport();
    TFlowNodeItem *table = window->nodes()[1];
    // A point inside the only table, which starts at (150, 90) and is 170 wide and high. The panel
    // shows it in graph units, not in viewport pixels.
    const QPoint inside = viewPointOf(*window, QPointF(200, 150));
    QTest::mouseMove(viewport, inside);
    EXPECT_EQ(window->panel(7)->text(), QStringLiteral("(200, 150)"));

    QTest::mousePress(viewport, Qt::LeftButton, {}, inside);
    QTest::mouseMove(viewport, viewPointOf(*window, QPointF(250, 190)));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, viewPointOf(*window, QPointF(250, 190)));
    // The drag from (200, 150) to (250, 190) moves the node by 50 and 40, from (150, 90) to (200,
    // 130). At 90 percent these distances are 45 and 36 whole pixels, so the result can be
    // compared exactly.
    EXPECT_EQ(table->graphRect().topLeft(), QPointF(200, 130));
    EXPECT_EQ(window->panel(2)->text(), QStringLiteral("(200, 130)"));
    EXPECT_EQ(window->panel(3)->text(), QStringLiteral("170 x 170"));
    // The arrow into the table follows it.
    EXPECT_TRUE(table->graphRect().adjusted(-1, -1, 1, 1).contains(window->links()[0]->line().p2()));

    // The grip at the lower right corner resizes the selected node.
    const QPoint grip = viewPointOf(*window, table->graphRect().bottomRight() - QPointF(3, 3));
    QTest::mousePress(viewport, Qt::LeftButton, {}, grip);
    QTest::mouseMove(viewport, viewPointOf(*window, QPointF(300, 260)));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, viewPointOf(*window, QPointF(300, 260)));
    EXPECT_EQ(window->panel(3)->text(), QStringLiteral("%1 x %2")
                                            .arg(qRound(table->graphRect().width()))
                                            .arg(qRound(table->graphRect().height())));
    // The node starts at (200, 130) and its corner is pulled to (300, 260), which leaves 100 by
    // 130. The tolerance covers the grip being caught 3 units inside the corner.
    EXPECT_NEAR(table->graphRect().width(), 100, 3);
    EXPECT_NEAR(table->graphRect().height(), 130, 3);
}

TEST_F(DiagramWindowTest, GridShowsOnEmptyGroundAndEscapeCloses)
{
    open(0);
    // Counts the pixels that are not white in the top left corner of the viewport, which no node
    // covers. Each comparison adds 0 or 1.
    auto greyPixels = [&] {
        const QImage image = window->SimpleGraphDiagrama->viewport()->grab(QRect(0, 0, 24, 24)).toImage();
        int grey = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                grey += image.pixelColor(x, y) != QColor(Qt::white);
        return grey;
    };
    EXPECT_EQ(greyPixels(), 0);
    window->actGrid->trigger();
    EXPECT_GT(greyPixels(), 4);

    QTest::keyClick(window.get(), Qt::Key_Escape);
    // The window can still be asked after closing because the fixture's unique_ptr owns it.
    EXPECT_FALSE(window->isVisible());
}
