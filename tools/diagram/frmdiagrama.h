#pragma once

#include "conversionflow.h"

#include <QDialog>
#include <QList>
#include <functional>

class QAction;
class QGraphicsScene;
class QLabel;
class QPainter;
class QPrinter;
class QStatusBar;
class QToolBar;

namespace tolvaren {

class TDiagramView;
class TFlowNodeItem;
class TLinkNode;
class TMemTable;

// The run order of a project as a flow ("Fluxo Conversão"): a start node, one node per table
// in execution order, an end node and arrows between them. Nodes move and resize; the graph
// zooms, pans, prints, and a double click on a table node shows the target table's rows.
class TfrmDiagrama : public QDialog
{
    Q_OBJECT

public:
    // `tables`: the project's table rows in execution order (the mapping step's table grid).
    TfrmDiagrama(QWidget *owner, TMemTable &tables);
    // The same for rows already read.
    TfrmDiagrama(QWidget *owner, const QList<FlowTableRow> &rows);

    void DrawConversionFlow(const QList<FlowTableRow> &rows);
    QList<TFlowNodeItem *> nodes() const { return m_nodes; }
    QList<TLinkNode *> links() const { return m_links; }

    int zoom() const;
    void zoomIn();
    void zoomOut();
    void selectAll();
    void setEditMode(bool edit);
    bool editMode() const { return m_editMode; }
    // Prints the graph into the page shrunk by 50 on each side (one sheet).
    void printTo(QPrinter &printer);
    // The graph as printed on a page of that size, margins included, on any device.
    void renderPage(QPainter &painter, const QRect &page);
    void print();

    // The status bar panel (0 to 7).
    QLabel *panel(int index) const;

    TDiagramView *SimpleGraphDiagrama = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QAction *actEditMode = nullptr;
    QAction *actPanMode = nullptr;
    QAction *actSelectAll = nullptr;
    QAction *actZoomIn = nullptr;
    QAction *actZoomOut = nullptr;
    QAction *actGrid = nullptr;
    QAction *actPrint = nullptr;
    QAction *actClose = nullptr;

    // Where the window asks for a printer and shows a table's rows; tests replace them. The
    // defaults are the print dialog and the data window of the target table.
    std::function<bool(QPrinter &printer)> choosePrinter;
    std::function<void(const QString &table)> showTableData;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildWindow();
    void nodeGeometryChanged(TFlowNodeItem *node);
    void nodeDoubleClicked(TFlowNodeItem *node);
    void updateSceneRect();

    QGraphicsScene *m_scene = nullptr;
    QList<TFlowNodeItem *> m_nodes;
    QList<TLinkNode *> m_links;
    QList<QLabel *> m_panels;
    bool m_editMode = true;
    bool m_shown = false;
};

} // namespace tolvaren
