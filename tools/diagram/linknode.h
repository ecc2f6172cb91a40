#pragma once

#include <QGraphicsItem>
#include <QLineF>
#include <QPolygonF>

namespace tolvaren {

class TFlowNodeItem;

// An arrow from one node of the flow to the next: drawn from border to border, not
// selectable, with an arrow head at its end only. It follows its nodes when they move.
// Nodes side by side are joined by a straight line; a node in another row is reached
// around the boxes: down (or up) into the gap between the two rows, across, then into the
// node from above (or below).
class TLinkNode : public QGraphicsItem
{
public:
    enum { Type = UserType + 125 };

    TLinkNode(TFlowNodeItem *source, TFlowNodeItem *target);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    TFlowNodeItem *source() const { return m_source; }
    TFlowNodeItem *target() const { return m_target; }
    QPolygonF path() const { return m_path; }
    QLineF line() const; // the last stretch, which carries the head

    void adjust();

private:
    TFlowNodeItem *m_source;
    TFlowNodeItem *m_target;
    QPolygonF m_path;
};

} // namespace tolvaren
