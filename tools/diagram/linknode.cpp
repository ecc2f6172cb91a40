/*
 * Routes and paints the arrow between two flow nodes. adjust() reads both nodes' rectangles and
 * stores a polyline in m_path; line(), boundingRect() and paint() work from that stored path, so a
 * moved node shows only after adjust() runs again.
 */
#include "linknode.h"

#include "flownodeitem.h"

#include <QPainter>
#include <QPolygonF>
#include <QtMath>

namespace tolvaren {

namespace {

constexpr qreal kMarkSize = 4;
const QColor kLinkColor(Qt::black);

// Where the line from the centre of `rect` towards `outside` leaves the rectangle.
QPointF borderPoint(const QRectF &rect, const QPointF &outside)
{
    const QPointF c = rect.center();
    const QLineF ray(c, outside);
    const QLineF edges[] = {{rect.topLeft(), rect.topRight()},
                            {rect.topRight(), rect.bottomRight()},
                            {rect.bottomRight(), rect.bottomLeft()},
                            {rect.bottomLeft(), rect.topLeft()}};
    for (const QLineF &edge : edges) {
        QPointF hit;
        if (ray.intersects(edge, &hit) == QLineF::BoundedIntersection)
            return hit;
    }
    // No edge is crossed when `outside` lies inside the rectangle, as with overlapping nodes.
    return c;
}

} // namespace

TLinkNode::TLinkNode(TFlowNodeItem *source, TFlowNodeItem *target) : m_source(source), m_target(target)
{
    setFlag(ItemIsSelectable, false);
    setZValue(0);
    source->addLink(this);
    target->addLink(this);
    adjust();
}

void TLinkNode::adjust()
{
    // Must come before m_path changes, because boundingRect() depends on it and the scene has to
    // drop the old area first.
    prepareGeometryChange();
    const QRectF from = m_source->graphRect();
    const QRectF to = m_target->graphRect();
    const bool sideBySide = from.top() < to.bottom() && to.top() < from.bottom();
    if (sideBySide) {
        m_path = QPolygonF{borderPoint(from, to.center()), borderPoint(to, from.center())};
        return;
    }
    const bool below = to.top() >= from.bottom();
    const qreal leave = below ? from.bottom() : from.top();
    const qreal enter = below ? to.top() : to.bottom();
    // The crossing runs midway: leaving at y 40 and entering at y 100 puts it at 70.
    const qreal gap = (leave + enter) / 2;
    const qreal sx = from.center().x();
    const qreal tx = to.center().x();
    m_path = QPolygonF{QPointF(sx, leave), QPointF(sx, gap), QPointF(tx, gap), QPointF(tx, enter)};
}

QLineF TLinkNode::line() const
{
    const qsizetype n = m_path.size();
    return n < 2 ? QLineF() : QLineF(m_path.at(n - 2), m_path.at(n - 1));
}

QRectF TLinkNode::boundingRect() const
{
    // That is 12 units, enough for a head reaching 10 back from the tip and 4 to each side.
    const qreal extra = kMarkSize * 3;
    return m_path.boundingRect().adjusted(-extra, -extra, extra, extra);
}

void TLinkNode::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QLineF last = line();
    if (qFuzzyIsNull(last.length()))
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(kLinkColor, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(m_path);
    painter->setBrush(kLinkColor);
    // The head: a triangle whose tip is the line's end.
    const qreal angle = qDegreesToRadians(last.angle());
    const QPointF tip = last.p2();
    // QLineF angles run counter-clockwise while y grows downwards, hence the plus for y. A line
    // pointing down has angle 270, so the base lies 10 above the tip.
    const QPointF back(tip.x() - qCos(angle) * kMarkSize * 2.5, tip.y() + qSin(angle) * kMarkSize * 2.5);
    const QPointF side(qSin(angle) * kMarkSize, qCos(angle) * kMarkSize);
    painter->drawPolygon(QPolygonF{tip, back + side, back - side});
}

} // namespace tolvaren
