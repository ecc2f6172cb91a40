#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

namespace tolvaren {

class TMemTable;

// One project table as the flow shows it, in execution order.
struct FlowTableRow
{
    QString destino;    // ZARN_CONVERSAO_TABELA_DESTINO
    QString ordem;      // ZARN_CONVERSAO_ORDEM
    QString verificado; // ZARN_CONVERSAO_VERIFICADO, as stored
};

// A node of the flow: the start and end are terminal nodes, every table a table node. Each
// node links to the next one in the list.
struct FlowNode
{
    enum class Kind { Terminal, Table };
    Kind kind = Kind::Table;
    QRect rect;
    QString text; // lines separated by a carriage return
    QColor fontColor;
};

// The table rows of the project's table grid, from its first row; the grid's current row and
// its controls are left as they were.
QList<FlowTableRow> conversionFlowRows(TMemTable &tables);

// The fixed layout: start, the tables in rows of four, end.
QList<FlowNode> conversionFlowLayout(const QList<FlowTableRow> &rows);

} // namespace tolvaren
