#pragma once

#include "conversionflow.h"

#include <QGraphicsItem>
#include <QList>
#include <functional>

namespace tolvaren {

class TLinkNode;

// A node of the conversion flow: a rounded rectangle for the start and the end, a square
// for a table. It can be moved, and resized by the grip at its lower right corner while it
// is selected.
class TFlowNodeItem : public QGraphicsItem
{
public:
    enum { Type = UserType + 124 };

    explicit TFlowNodeItem(const FlowNode &node);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    FlowNode::Kind kind() const { return m_kind; }
    bool isTableNode() const { return m_kind == FlowNode::Kind::Table; }
    QString text() const { return m_text; }
    // The node's place and size in graph coordinates.
    QRectF graphRect() const { return QRectF(pos(), m_size); }
    void resizeTo(const QSizeF &size);

    void addLink(TLinkNode *link) { m_links << link; }
    // Called after the node moved or was resized.
    std::function<void(TFlowNodeItem *)> geometryChanged;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    bool onGrip(const QPointF &local) const;
    void linksMoved();

    FlowNode::Kind m_kind;
    QSizeF m_size;
    QString m_text;
    QColor m_fontColor;
    QList<TLinkNode *> m_links;
    bool m_resizing = false;
};

} // namespace tolvaren
