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
    prepareGeometryChange();
    const QRectF from = m_source->graphRect();
    const QRectF to = m_target->graphRect();
    m_line = QLineF(borderPoint(from, to.center()), borderPoint(to, from.center()));
}

QRectF TLinkNode::boundingRect() const
{
    const qreal extra = kMarkSize * 3;
    return QRectF(m_line.p1(), m_line.p2()).normalized().adjusted(-extra, -extra, extra, extra);
}

void TLinkNode::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (qFuzzyIsNull(m_line.length()))
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(kLinkColor, 1));
    painter->setBrush(kLinkColor);
    painter->drawLine(m_line);
    // The head: a triangle whose tip is the line's end.
    const qreal angle = qDegreesToRadians(m_line.angle());
    const QPointF tip = m_line.p2();
    const QPointF back(tip.x() - qCos(angle) * kMarkSize * 2.5, tip.y() + qSin(angle) * kMarkSize * 2.5);
    const QPointF side(qSin(angle) * kMarkSize, qCos(angle) * kMarkSize);
    painter->drawPolygon(QPolygonF{tip, back + side, back - side});
}

} // namespace tolvaren
