/*
 * A node's place is the item's pos() and its size is m_size, with the local origin at the upper
 * left corner. A move arrives through itemChange and a resize through resizeTo; both adjust the
 * links first and then call geometryChanged. A drag that starts on the grip is kept from the base
 * class until release, so it resizes without moving.
 */
#include "flownodeitem.h"

#include "linknode.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace tolvaren {

namespace {

constexpr qreal kGrip = 8;
constexpr qreal kMinimumSide = 20;
const QColor kBackground(0xFF, 0xFA, 0xFA);
const QColor kDefaultFont(Qt::darkBlue);
constexpr int kTextPixels = 8;

} // namespace

TFlowNodeItem::TFlowNodeItem(const FlowNode &node)
    : m_kind(node.kind), m_size(node.rect.size()), m_text(node.text),
      m_fontColor(node.fontColor.isValid() ? node.fontColor : kDefaultFont)
{
    setPos(node.rect.topLeft());
    // Without ItemSendsGeometryChanges Qt would not report position changes to itemChange, and
    // links would stay behind when a node moves.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    setZValue(1);
}

QRectF TFlowNodeItem::boundingRect() const
{
    // The extra unit on each side covers the half of the frame's pen that falls outside m_size.
    return QRectF(QPointF(0, 0), m_size).adjusted(-1, -1, 1, 1);
}

void TFlowNodeItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const QRectF frame(QPointF(0, 0), m_size);
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(kBackground);
    if (m_kind == FlowNode::Kind::Terminal)
        painter->drawRoundedRect(frame, 12, 12);
    else
        painter->drawRect(frame);
    // Six points on a 96 dpi screen, given in the graph's own units: a printer or an image
    // of another resolution scales the text with the boxes instead of sizing it for itself.
    QFont font = painter->font();
    font.setPixelSize(kTextPixels);
    painter->setFont(font);
    painter->setPen(m_fontColor);
    QString shown = m_text;
    // Only the drawn copy gets line feeds; m_text keeps its carriage returns, on which the window
    // splits it.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    painter->drawText(frame.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, shown);
    if (option->state & QStyle::State_Selected) {
        painter->setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(frame);
        painter->setBrush(Qt::black);
        // This is the same square that onGrip tests.
        painter->drawRect(QRectF(frame.bottomRight() - QPointF(kGrip, kGrip), QSizeF(kGrip, kGrip)));
    }
}

void TFlowNodeItem::resizeTo(const QSizeF &size)
{
    // Must come before m_size changes, since boundingRect depends on it and the scene has to learn
    // of the old area first.
    prepareGeometryChange();
    // Each side is held to at least 20, so a drag to 5 x 40 gives 20 x 40, and dragging past the
    // upper left corner cannot turn the box over.
    m_size = size.expandedTo(QSizeF(kMinimumSide, kMinimumSide));
    linksMoved();
    if (geometryChanged)
        geometryChanged(this);
}

QVariant TFlowNodeItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // By this notification pos() already holds the new place, so links and callback read current
    // coordinates.
    if (change == ItemPositionHasChanged) {
        linksMoved();
        if (geometryChanged)
            geometryChanged(this);
    }
    return QGraphicsItem::itemChange(change, value);
}

bool TFlowNodeItem::onGrip(const QPointF &local) const
{
    // On a 170 x 170 node the grip covers 162 to 170 both ways, and only while it is selected and
    // so drawn.
    return isSelected() && local.x() >= m_size.width() - kGrip && local.y() >= m_size.height() - kGrip &&
           local.x() <= m_size.width() && local.y() <= m_size.height();
}

void TFlowNodeItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && onGrip(event->pos()) && (flags() & ItemIsMovable)) {
        m_resizing = true;
        event->accept();
        return;
    }
    QGraphicsItem::mousePressEvent(event);
}

void TFlowNodeItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_resizing) {
        // The pointer's local position is the new size, because the origin is the fixed corner:
        // (200, 120) gives 200 x 120.
        resizeTo(QSizeF(event->pos().x(), event->pos().y()));
        return;
    }
    QGraphicsItem::mouseMoveEvent(event);
}

void TFlowNodeItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_resizing) {
        // The base class did not get the press of this drag, so it does not get the release
        // either.
        m_resizing = false;
        return;
    }
    QGraphicsItem::mouseReleaseEvent(event);
}

void TFlowNodeItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(onGrip(event->pos()) && (flags() & ItemIsMovable) ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
    QGraphicsItem::hoverMoveEvent(event);
}

void TFlowNodeItem::linksMoved()
{
    // std::as_const keeps the loop from detaching the shared list.
    for (TLinkNode *link : std::as_const(m_links))
        link->adjust();
}

} // namespace tolvaren
