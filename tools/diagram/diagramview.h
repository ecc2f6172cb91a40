#pragma once

#include <QGraphicsView>
#include <functional>

namespace tolvaren {

class TFlowNodeItem;

// The drawing surface of the flow diagram: zoom in whole percents about a point of the view,
// the optional grid, the mouse position in graph coordinates and the double click on a node.
class TDiagramView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit TDiagramView(QWidget *parent = nullptr);

    int zoom() const { return m_zoom; }
    // Sets the zoom (percent) keeping the graph point under `viewPoint` where it is.
    void zoomAt(int percent, const QPoint &viewPoint);
    void zoomAboutCentre(int percent);

    bool showGrid() const { return m_grid; }
    void setShowGrid(bool show);
    static constexpr int GridSize = 8;
    static constexpr int MinimumZoom = 5;
    static constexpr int MaximumZoom = 3600;

    // The mouse moved to this graph point.
    std::function<void(const QPointF &graphPoint)> mouseMoved;
    // A node was double-clicked.
    std::function<void(TFlowNodeItem *node)> nodeDoubleClicked;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;

private:
    int m_zoom = 100;
    bool m_grid = false;
};

} // namespace tolvaren
