/*
 * Every zoom change ends in zoomAt, which limits the percentage and scrolls to hold a graph point
 * still. Mouse positions and accepted double clicks leave through two callbacks that may be empty,
 * so the view knows nothing of the window around it.
 */
#include "diagramview.h"

#include "flownodeitem.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace tolvaren {

TDiagramView::TDiagramView(QWidget *parent) : QGraphicsView(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundBrush(Qt::white);
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
    // Qt's own anchoring would scroll as well and upset the correction that zoomAt makes.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
}

void TDiagramView::zoomAt(int percent, const QPoint &viewPoint)
{
    percent = std::clamp(percent, MinimumZoom, MaximumZoom);
    // Must be read before the transform changes. Unscrolled, going from 100 to 110 percent at view
    // point (200, 100) moves that graph point to (220, 110), so the bars advance by 20 and 10. A
    // bar at its limit stops there and the point shifts.
    const QPointF graphPoint = mapToScene(viewPoint);
    m_zoom = percent;
    setTransform(QTransform::fromScale(percent / 100.0, percent / 100.0));
    const QPointF moved = mapFromScene(graphPoint) - QPointF(viewPoint);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(moved.x()));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(moved.y()));
}

void TDiagramView::zoomAboutCentre(int percent)
{
    zoomAt(percent, viewport()->rect().center());
}

void TDiagramView::setShowGrid(bool show)
{
    m_grid = show;
    resetCachedContent();
    viewport()->update();
}

void TDiagramView::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        event->accept();
        return;
    }
    const int step = delta > 0 ? 1 : -1;
    const QPoint at = event->position().toPoint();
    // Only the wheel's direction counts: one event takes 100 to 105 in five steps, each repainted
    // at once, where update() would merge them into one jump.
    for (int i = 0; i < 5; ++i) {
        zoomAt(m_zoom + step, at);
        viewport()->repaint();
    }
    event->accept();
}

void TDiagramView::mouseMoveEvent(QMouseEvent *event)
{
    if (mouseMoved)
        mouseMoved(mapToScene(event->position().toPoint()));
    QGraphicsView::mouseMoveEvent(event);
}

void TDiagramView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QGraphicsView::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton || !scene())
        return;
    const QList<QGraphicsItem *> selected = scene()->selectedItems();
    if (selected.isEmpty())
        return;
    // Links are never selectable; a selected object that is not a node still blocks.
    for (QGraphicsItem *item : selected) {
        if (item->type() != TFlowNodeItem::Type)
            return;
    }
    // The cast gives null for empty space and for a link, so only a selected table node under the
    // pointer passes.
    auto *node = qgraphicsitem_cast<TFlowNodeItem *>(itemAt(event->position().toPoint()));
    if (!node || !selected.contains(node) || !node->isTableNode())
        return;
    if (nodeDoubleClicked)
        nodeDoubleClicked(node);
}

void TDiagramView::drawBackground(QPainter *painter, const QRectF &rect)
{
    QGraphicsView::drawBackground(painter, rect);
    if (!m_grid)
        return;
    // Width 0 is a cosmetic pen: dots stay one pixel at any zoom.
    painter->setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 0));
    // Rounding down to a multiple of 8 keeps the dots in place whichever part is redrawn: a left
    // edge of 13 starts at 8, and -3 at -8.
    const qreal left = std::floor(rect.left() / GridSize) * GridSize;
    const qreal top = std::floor(rect.top() / GridSize) * GridSize;
    QVector<QPointF> points;
    for (qreal x = left; x < rect.right(); x += GridSize) {
        for (qreal y = top; y < rect.bottom(); y += GridSize)
            points << QPointF(x, y);
    }
    painter->drawPoints(points.data(), points.size());
}

} // namespace tolvaren
