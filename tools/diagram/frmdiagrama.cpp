/*
 * Joins one scene, its view, a toolbar and a status bar into the flow window. Construction builds
 * the widgets, sets the two replaceable callbacks and then draws the rows; buildWindow has to come
 * first because it creates the scene. Nodes report moves and resizes back to the window, which
 * updates the panels and the scene's extent, while the view reports mouse positions and double
 * clicks. The starting mode and zoom wait for the first show.
 */
#include "frmdiagrama.h"

#include "diagramview.h"
#include "flownodeitem.h"
#include "frmauxconsultadados.h"
#include "linknode.h"
#include "waitwindowguard.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsScene>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

// One panel is made per entry. Panels 2, 3 and 7 are written to by index, so the array must keep
// at least eight entries.
constexpr int kPanelWidths[] = {100, 86, 86, 180, 80, 50, 86, 500};
constexpr int kGraphMargin = 8;
constexpr int kZoomStep = 10;
constexpr int kZoomOnShow = 90;
constexpr int kPrintMargin = 50;

} // namespace

// The rows are read out before the window is built, and no reference to the table is kept.
TfrmDiagrama::TfrmDiagrama(QWidget *owner, TMemTable &tables)
    : TfrmDiagrama(owner, conversionFlowRows(tables))
{
}

TfrmDiagrama::TfrmDiagrama(QWidget *owner, const QList<FlowTableRow> &rows) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmDiagrama"));
    buildWindow();
    choosePrinter = [this](QPrinter &printer) {
        // The dialog works on the caller's printer, so the settings chosen here are the ones
        // print() goes on to use.
        QPrintDialog dialog(&printer, this);
        return execModal(dialog) == QDialog::Accepted;
    };
    showTableData = [this](const QString &table) {
        TfrmAuxConsultaDados window(this, tcDestino, table);
        execModal(window);
    };
    DrawConversionFlow(rows);
}

void TfrmDiagrama::buildWindow()
{
    setWindowTitle(tr("Fluxo Conversão"));
    m_scene = new QGraphicsScene(this);
    SimpleGraphDiagrama = new TDiagramView(this);
    SimpleGraphDiagrama->setObjectName(QStringLiteral("SimpleGraphDiagrama"));
    SimpleGraphDiagrama->setScene(m_scene);
    SimpleGraphDiagrama->mouseMoved = [this](const QPointF &p) {
        panel(7)->setText(QStringLiteral("(%1, %2)").arg(qRound(p.x())).arg(qRound(p.y())));
    };
    SimpleGraphDiagrama->nodeDoubleClicked = [this](TFlowNodeItem *node) { nodeDoubleClicked(node); };

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Takes the member by reference, so one call creates the button, stores it and names it.
    const auto add = [this](QAction *&action, const char *name, const QString &text, const QString &hint) {
        action = ToolBar1->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(hint);
        action->setStatusTip(hint);
    };
    add(actEditMode, "actEditMode", tr("Edição"), tr("Muda o modo de editor modo de edição."));
    add(actPanMode, "actPanMode", tr("Deslocar"), tr("Muda o modo de editor modo para se deslocar."));
    add(actSelectAll, "actSelectAll", tr("Selecionar Todos"),
        tr("Selecione Todos | Marcas todos os objetos de gráfico, conforme selecionado."));
    add(actZoomIn, "actZoomIn", tr("Zoom +"), tr("Aumenta o zoom em 10%."));
    add(actZoomOut, "actZoomOut", tr("Zoom -"), tr("Diminui o zoom em 10%."));
    add(actGrid, "actGrid", tr("Grade"), tr("Show Grid | grade Alterna on / off."));
    add(actPrint, "actPrint", tr("Imprimir"), tr("Impremir Diagrama"));
    add(actClose, "actClose", tr("Fechar"), tr("Fechar"));
    actEditMode->setCheckable(true);
    actPanMode->setCheckable(true);
    actGrid->setCheckable(true);
    // triggered comes from a user's click and not from setChecked, so setEditMode can set both
    // buttons without being called again. Clicking the active button unchecks it for a moment, and
    // setEditMode checks it again.
    connect(actEditMode, &QAction::triggered, this, [this] { setEditMode(true); });
    connect(actPanMode, &QAction::triggered, this, [this] { setEditMode(false); });
    connect(actSelectAll, &QAction::triggered, this, &TfrmDiagrama::selectAll);
    connect(actZoomIn, &QAction::triggered, this, &TfrmDiagrama::zoomIn);
    connect(actZoomOut, &QAction::triggered, this, &TfrmDiagrama::zoomOut);
    // toggled, unlike triggered, also follows a setChecked made from code, so grid and button stay
    // in step.
    connect(actGrid, &QAction::toggled, this, [this](bool on) { SimpleGraphDiagrama->setShowGrid(on); });
    connect(actPrint, &QAction::triggered, this, &TfrmDiagrama::print);
    connect(actClose, &QAction::triggered, this, &QDialog::close);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // The label joins the list after the test, so size() is its own index: index 6 gives 7 < 8 and
    // a fixed width, index 7 gives 8 and the stretching panel.
    for (int width : kPanelWidths) {
        auto *label = new QLabel(StatusBar1);
        label->setFrameShape(QFrame::StyledPanel);
        // The last panel takes what is left, so that the window can still be made narrow.
        if (m_panels.size() + 1 < int(std::size(kPanelWidths))) {
            label->setFixedWidth(width);
            StatusBar1->addWidget(label);
        } else {
            label->setMinimumWidth(40);
            StatusBar1->addWidget(label, 1);
        }
        m_panels << label;
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(SimpleGraphDiagrama, 1);
    layout->addWidget(StatusBar1);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1100, 720);
}

QLabel *TfrmDiagrama::panel(int index) const
{
    // value() returns null for an index outside the list, where at() would assert.
    return m_panels.value(index);
}

void TfrmDiagrama::DrawConversionFlow(const QList<FlowTableRow> &rows)
{
    // clear() deletes the items, so the two lists must be emptied with it, and pointers got
    // earlier from nodes() or links() are no longer valid.
    m_scene->clear();
    m_nodes.clear();
    m_links.clear();
    TFlowNodeItem *previous = nullptr;
    for (const FlowNode &node : conversionFlowLayout(rows)) {
        auto *item = new TFlowNodeItem(node);
        // Set after the item has been constructed, so its first placement is not reported as a
        // move.
        item->geometryChanged = [this](TFlowNodeItem *changed) { nodeGeometryChanged(changed); };
        m_scene->addItem(item);
        m_nodes << item;
        // The first node has nothing before it, so three tables give five nodes and four links.
        if (previous) {
            auto *link = new TLinkNode(previous, item);
            m_scene->addItem(link);
            m_links << link;
        }
        previous = item;
    }
    updateSceneRect();
}

void TfrmDiagrama::updateSceneRect()
{
    // Starting from the origin keeps the space left of and above the first node. With no tables
    // the nodes reach 290 and 205, and the margin makes the scene 298 x 213. A node dragged to
    // negative coordinates extends it that way too.
    QRectF bounds(0, 0, 1, 1);
    for (const TFlowNodeItem *node : std::as_const(m_nodes))
        bounds |= node->graphRect();
    m_scene->setSceneRect(bounds.adjusted(0, 0, kGraphMargin, kGraphMargin));
}

void TfrmDiagrama::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once; later shows keep the mode and zoom the user has set.
    if (m_shown)
        return;
    m_shown = true;
    setEditMode(true);
    // Zooming about the view's corner leaves the upper left of the graph where it is.
    SimpleGraphDiagrama->zoomAt(kZoomOnShow, QPoint(0, 0));
}

int TfrmDiagrama::zoom() const
{
    return SimpleGraphDiagrama->zoom();
}

void TfrmDiagrama::zoomIn()
{
    SimpleGraphDiagrama->zoomAboutCentre(zoom() + kZoomStep);
}

void TfrmDiagrama::zoomOut()
{
    // The view applies the limits: from 10 percent this asks for 0 and gets 5.
    SimpleGraphDiagrama->zoomAboutCentre(zoom() - kZoomStep);
}

void TfrmDiagrama::selectAll()
{
    for (QGraphicsItem *item : m_scene->items()) {
        if (item->flags() & QGraphicsItem::ItemIsSelectable)
            item->setSelected(true);
    }
}

void TfrmDiagrama::setEditMode(bool edit)
{
    // Exactly one of the two mode buttons is checked after this.
    m_editMode = edit;
    actEditMode->setChecked(edit);
    actPanMode->setChecked(!edit);
    // Panning drags the whole graph: the nodes take no mouse until editing again.
    SimpleGraphDiagrama->setInteractive(edit);
    SimpleGraphDiagrama->setDragMode(edit ? QGraphicsView::RubberBandDrag : QGraphicsView::ScrollHandDrag);
}

void TfrmDiagrama::nodeGeometryChanged(TFlowNodeItem *node)
{
    const QList<QGraphicsItem *> selected = m_scene->selectedItems();
    // With several nodes dragged together each would overwrite the panels in turn, so they change
    // only for a node selected alone. The scene's extent is updated in either case.
    if (selected.size() == 1 && selected.first() == node) {
        const QRectF r = node->graphRect();
        panel(2)->setText(QStringLiteral("(%1, %2)").arg(qRound(r.left())).arg(qRound(r.top())));
        panel(3)->setText(QStringLiteral("%1 x %2").arg(qRound(r.width())).arg(qRound(r.height())));
    }
    updateSceneRect();
}

void TfrmDiagrama::nodeDoubleClicked(TFlowNodeItem *node)
{
    // For a node reading "CLIENTES", "3" and "Finalizado(S)" on its three lines this gives
    // "CLIENTES". The view passes on table nodes only, so the start and end texts do not get here.
    const QString table = node->text().section(QLatin1Char('\r'), 0, 0);
    if (showTableData)
        showTableData(table);
}

void TfrmDiagrama::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // A cancelled dialog or an empty callback ends here with nothing printed.
    if (choosePrinter && choosePrinter(printer))
        printTo(printer);
}

void TfrmDiagrama::printTo(QPrinter &printer)
{
    printer.setDocName(QApplication::applicationName());
    // The painter's destructor ends the print job when the function returns.
    QPainter painter(&printer);
    renderPage(painter, QRect(0, 0, printer.width(), printer.height()));
}

void TfrmDiagrama::renderPage(QPainter &painter, const QRect &page)
{
    // Selection marks are part of editing, not of the printed flow.
    const QList<QGraphicsItem *> selected = m_scene->selectedItems();
    // The selection is saved above, since clearing empties it, and is put back once the page is
    // drawn.
    m_scene->clearSelection();
    // The smaller ratio sets the scale: a 1000 x 800 page leaves 900 x 700, so a 450 x 700 scene
    // is drawn at 1, not 2. The grid is not printed, because the view draws it and this renders
    // the scene.
    m_scene->render(&painter, page.adjusted(kPrintMargin, kPrintMargin, -kPrintMargin, -kPrintMargin),
                    m_scene->sceneRect(), Qt::KeepAspectRatio);
    for (QGraphicsItem *item : selected)
        item->setSelected(true);
}

} // namespace tolvaren
