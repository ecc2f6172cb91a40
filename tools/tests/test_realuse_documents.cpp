// What the tools hand out to be read: the printed conversion flow and its arrows, the data
// dictionary's HTML export from step 4, and the text compare of two versions.

#include "mappingwindow.h"
#include "testsupport/printqstring.h"

#include "diagram/diagramview.h"
#include "diagram/flownodeitem.h"
#include "diagram/frmdiagrama.h"
#include "diagram/linknode.h"
#include "frmcomparezarn.h"

#include <QFile>
#include <QGraphicsScene>
#include <QPainter>
#include <QTableWidget>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

QList<FlowTableRow> tableRows(int count)
{
    QList<FlowTableRow> rows;
    for (int i = 1; i <= count; ++i)
        rows << FlowTableRow{QStringLiteral("PEDIDOS_ITENS_%1").arg(i), QString::number(i), QStringLiteral("N")};
    return rows;
}

// Where a node lands on a page that renderPage drew: the scene scaled to fit and centred.
QRectF onPage(const QRectF &scene, const QRectF &sceneRect, const QRectF &area)
{
    // The smaller ratio lets the whole scene fit. With an area of 2300 by 1600 and a scene of 1000
    // by 400 the ratios are 2.3 and 4, so 2.3 is used and the drawing is 920 high, leaving 340
    // free above and below.
    const qreal scale = std::min(area.width() / sceneRect.width(), area.height() / sceneRect.height());
    const QPointF origin = area.topLeft() + QPointF((area.width() - sceneRect.width() * scale) / 2,
                                                    (area.height() - sceneRect.height() * scale) / 2);
    return QRectF(origin + (scene.topLeft() - sceneRect.topLeft()) * scale, scene.size() * scale);
}

// A font given in points grows with the device's resolution while the boxes follow the page's
// pixels: 9 points are 150 pixels at 1200 dots per inch. The test renders such a page and measures
// the text from the pixels themselves.
TEST(RealUseDiagram, PrintedNodeTextsKeepTheirSizeAgainstTheBoxesAtPrinterResolution)
{
    TfrmDiagrama window(nullptr, tableRows(6));
    window.show();
    // A page as a high-resolution printer has it: 1200 dots per inch.
    QImage page(2400, 1700, QImage::Format_RGB32);
    page.setDotsPerMeterX(qRound(1200 / 0.0254));
    page.setDotsPerMeterY(qRound(1200 / 0.0254));
    page.fill(Qt::white);
    {
        // The scope ends the painter before the image is saved and read.
        QPainter painter(&page);
        window.renderPage(painter, page.rect());
    }
    if (const QString path = qEnvironmentVariable("TOLVAREN_SCREENSHOT"); !path.isEmpty())
        page.save(QString(path).replace(QStringLiteral(".png"), QStringLiteral("-flowprint.png")));

    const QRectF sceneRect = window.SimpleGraphDiagrama->scene()->sceneRect();
    // 2400 by 1700 less 50 on each side is 2300 by 1600. This must agree with the margin
    // renderPage leaves, or the boxes are sought in the wrong place.
    const QRectF area = QRectF(page.rect()).adjusted(50, 50, -50, -50);
    int checked = 0;
    for (TFlowNodeItem *node : window.nodes()) {
        if (node->graphRect().width() < 100)
            continue; // start and end
        const QRect box = onPage(node->graphRect(), sceneRect, area).toAlignedRect().adjusted(4, 4, -4, -4);
        // The text's extent: its dark blue pixels inside the box.
        QRect ink;
        // QRect's right() and bottom() are the last pixels inside, hence <=. A null rectangle
        // united with a pixel becomes that pixel, so ink grows to the bounds of all the matching
        // ones.
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor c = page.pixelColor(x, y);
                if (c.blue() - c.red() > 40 && c.blue() - c.green() > 40) // not the grey of the frame
                    ink |= QRect(x, y, 1, 1);
            }
        // Without ink both size checks below would pass with 0, so missing text has to fail here.
        ASSERT_FALSE(ink.isEmpty()) << node->text().toStdString();
        EXPECT_LT(ink.height(), box.height() / 2) << node->text().toStdString() << " ink " << ink.height() << " of " << box.height();
        EXPECT_LT(ink.width(), box.width() - 4) << node->text().toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, 6);
}

// Checks geometry alone: the windows are never shown, and each link's path is tested segment by
// segment against the boxes other than its own two ends.
TEST(RealUseDiagram, ArrowsGoAroundTheBoxesTheyDoNotJoin)
{
    for (int tables : {4, 5, 9}) {
        TfrmDiagrama window(nullptr, tableRows(tables));
        const QList<TFlowNodeItem *> nodes = window.nodes();
        for (TLinkNode *link : window.links()) {
            const QPolygonF path = link->path();
            // With fewer than two points the segment loop would not run and the link would pass
            // unchecked.
            ASSERT_GE(path.size(), 2);
            for (TFlowNodeItem *node : nodes) {
                if (node == link->source() || node == link->target())
                    continue;
                // Shrunk by one unit so that a line which only touches or follows a border is not
                // a crossing.
                const QRectF inside = node->graphRect().adjusted(1, 1, -1, -1);
                for (int i = 0; i + 1 < path.size(); ++i) {
                    const QLineF segment(path.at(i), path.at(i + 1));
                    // An end inside the box also catches a segment that lies wholly within and
                    // meets no edge; the edge loop catches one passing right through. For a box
                    // from 1,1 to 99,49, the line from -10,25 to 110,25 has both ends outside but
                    // meets the left and right edges.
                    bool crosses = inside.contains(segment.p1()) || inside.contains(segment.p2());
                    const QLineF edges[] = {{inside.topLeft(), inside.topRight()},
                                            {inside.topRight(), inside.bottomRight()},
                                            {inside.bottomRight(), inside.bottomLeft()},
                                            {inside.bottomLeft(), inside.topLeft()}};
                    for (const QLineF &edge : edges)
                        crosses = crosses || segment.intersects(edge, nullptr) == QLineF::BoundedIntersection;
                    EXPECT_FALSE(crosses) << tables << " tables: " << link->source()->text().toStdString() << " -> "
                                          << link->target()->text().toStdString() << " crosses " << node->text().toStdString();
                }
            }
        }
        // Each arrow still ends on its target's border.
        for (TLinkNode *link : window.links())
            EXPECT_TRUE(link->target()->graphRect().adjusted(-1, -1, 1, 1).contains(link->line().p2()));
    }
}

// A is U+0041 and Ł is U+0141, with the same low byte, 41. A comparison that cut characters to one
// byte would take the first lines for equal.
TEST(RealUseCompare, LinesThatDifferOnlyInCharactersOfOneLowByteAreDifferent)
{
    TfrmCompareZarn compare;
    compare.setAttribute(Qt::WA_DeleteOnClose, false);
    compare._sourceCode1 = QStringLiteral("SELECT 'A' FROM dual\nWHERE 1 = 1");
    compare._sourceCode2 = QStringLiteral("SELECT 'Ł' FROM dual\nWHERE 1 = 1");
    compare.show();
    // The WHERE lines match; the first lines count as one modified line, whose cell must not stay
    // white in the grid.
    EXPECT_EQ(compare.statistic(0), QStringLiteral(" Matches: 1"));
    EXPECT_EQ(compare.statistic(1), QStringLiteral(" Modifies: 1"));
    EXPECT_NE(compare.ResultGrid->item(0, 1)->background().color(), QColor(Qt::white));
}

class RealUseDictionaryExportTest : public MappingSidesTest
{
};

TEST_F(RealUseDictionaryExportTest, TablesWithoutDictionaryAreNamedAndAnEmptyPageIsNeverWritten)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    makeSides(QStringLiteral("origem.db"), {QStringLiteral("CREATE TABLE clientes (id INTEGER)")},
              QStringLiteral("dicio_"),
              {QStringLiteral("CREATE TABLE %1.clientes (id INTEGER PRIMARY KEY, nome VARCHAR(40))"),
               QStringLiteral("CREATE TABLE %1.pedidos (id INTEGER PRIMARY KEY)")});
    ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));
    // Finds a table by the end of its display name, so a prefix such as a schema does not matter.
    // The cast gives both returns one type, as the deduced return type needs; a bare nullptr would
    // not compile.
    const auto item = [&](const QString &table) {
        for (int i = 0; i < frame->lstBoxTablesDest->count(); ++i)
            if (TfrmFrameGetSetSelTablesConv::itemDisplayName(frame->lstBoxTablesDest->item(i)).endsWith(table))
                return frame->lstBoxTablesDest->item(i);
        return static_cast<QListWidgetItem *>(nullptr);
    };
    QListWidgetItem *clientes = item(QStringLiteral("clientes"));
    QListWidgetItem *pedidos = item(QStringLiteral("pedidos"));
    ASSERT_TRUE(clientes && pedidos) << listTexts(frame->lstBoxTablesDest).join(u'\n').toStdString();
    // The dictionary of "clientes" only, as its window stores it.
    const QString clientesName = TfrmFrameGetSetSelTablesConv::itemDisplayName(clientes);
    execSql(repository, QStringLiteral("INSERT INTO ZARN_DICIONARIO (ZARN_DICIONARIO_TABELA) VALUES ('%1')")
                            .arg(clientesName));
    // The SELECT takes the id of the dictionary row just added. It has no WHERE, so it makes one
    // item per dictionary row and relies on there being just one.
    execSql(repository, QStringLiteral("INSERT INTO ZARN_DICIONARIO_ITEM (ZARN_DICIONARIO_ID, ZARN_DICIONARIO_ITEM_POS, "
                                       "ZARN_DICIONARIO_ITEM_CAMPO, ZARN_DICIONARIO_ITEM_TPCP, ZARN_DICIONARIO_ITEM_OBRIG, "
                                       "ZARN_DICIONARIO_ITEM_DESCRICAO, ZARN_DICIONARIO_ITEM_KEY) SELECT ZARN_DICIONARIO_ID, "
                                       "0, 'id', 'INTEGER', 'S', 'Código do cliente', 'S' FROM ZARN_DICIONARIO"));
    QAction *export_ = frame->action(QStringLiteral("ExportarDicionriodeDadosparaHTMLTabelasSelecinadas1"));
    ASSERT_NE(export_, nullptr);

    // Only a table without dictionary: said, and no file asked for.
    frame->lstBoxTablesDest->clearSelection();
    frame->lstBoxTablesDest->setCurrentItem(pedidos); // the export asks for a selected current item
    pedidos->setSelected(true);
    sink.sink.clear();
    export_->trigger();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Nenhuma das tabelas selecionadas tem Dicionário de Dados "
                                                     "preenchido. Preencha-o em \"Dicionário de Dados\" antes de "
                                                     "exportar.")});
    EXPECT_TRUE(sink.sink.questions().isEmpty()) << sink.sink.questions().join(u'\n').toStdString();
    EXPECT_TRUE(documentsOpened.isEmpty());

    // Both: the one without dictionary is named, the page holds the other.
    clientes->setSelected(true);
    // "pedidos" is still selected from the step above, so the selection now holds both tables. The
    // first message is dropped because the list is compared whole.
    sink.sink.clear();
    const QString path = data.filePath(QStringLiteral("dicionário.HTML"));
    // Queued before the trigger, which asks for the file while it runs. The accent and the
    // upper-case extension must reach the opened path unchanged.
    sink.sink.queueSaveFile(path);
    export_->trigger();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Tabelas sem Dicionário de Dados preenchido, que não farão "
                                                     "parte do arquivo: ") +
                                      TfrmFrameGetSetSelTablesConv::itemDisplayName(pedidos)});
    EXPECT_EQ(documentsOpened, QStringList{path});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Reading as UTF-8 makes the accent in "Código" a check of the page's encoding too.
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains(QStringLiteral("Código do cliente")));
    EXPECT_TRUE(html.contains(QStringLiteral("Tabela: <b>") + clientesName));
}

} // namespace
