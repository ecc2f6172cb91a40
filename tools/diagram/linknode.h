#pragma once

#include <QGraphicsItem>
#include <QLineF>

namespace tolvaren {

class TFlowNodeItem;

// An arrow from one node of the flow to the next: drawn from border to border, not
// selectable, with an arrow head at its end only. It follows its nodes when they move.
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
    QLineF line() const { return m_line; }
    void adjust();

private:
    TFlowNodeItem *m_source;
    TFlowNodeItem *m_target;
    QLineF m_line;
};

} // namespace tolvaren
