/*
 * Works in two steps: the table is read into plain rows, then pure arithmetic turns rows into
 * placed nodes. The second step needs no table, so rows from elsewhere can be laid out too.
 */
#include "conversionflow.h"

#include "memtable/memtable.h"

#include <QCoreApplication>

namespace tolvaren {

namespace {

constexpr int kTerminalWidth = 90;
constexpr int kTerminalHeight = 55;
constexpr int kTableSize = 170;
constexpr int kFirstTop = 90;
constexpr int kFirstX = 30;
constexpr int kTablesPerRow = 4;

} // namespace

QList<FlowTableRow> conversionFlowRows(TMemTable &tables)
{
    QList<FlowTableRow> rows;
    // A closed table gives no rows; the layout still makes its start and end nodes from that.
    if (!tables.Active())
        return rows;
    tables.DisableControls();
    const auto bookmark = tables.GetBookmark();
    for (tables.First(); !tables.Eof(); tables.Next()) {
        rows << FlowTableRow{tables.FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO")).toString(),
                             tables.FieldValue(QStringLiteral("ZARN_CONVERSAO_ORDEM")).toString(),
                             tables.FieldValue(QStringLiteral("ZARN_CONVERSAO_VERIFICADO")).toString()};
    }
    // The row is put back before the controls are enabled again, so they do not see the position
    // the loop ended on.
    if (tables.BookmarkValid(bookmark))
        tables.GotoBookmark(bookmark);
    tables.EnableControls();
    return rows;
}

QList<FlowNode> conversionFlowLayout(const QList<FlowTableRow> &rows)
{
    QList<FlowNode> nodes;
    int top = kFirstTop;
    int x = kFirstX;
    // 60 down sets the 55 high terminal near the middle of the 170 high table row.
    nodes << FlowNode{FlowNode::Kind::Terminal, QRect(x, top + 60, kTerminalWidth, kTerminalHeight),
                      QCoreApplication::translate("tolvaren::TfrmDiagrama", "Inicio"), QColor(Qt::green)};
    int column = 1;
    int inRow = 1;
    for (const FlowTableRow &row : rows) {
        // With x starting at 30, a row's tables land at 150, 370, 570 and 770: 30 + 120, then 170
        // * 2 + 30, 170 * 3 + 60 and 170 * 4 + 90.
        const int left = column == 1 ? x + 120 : kTableSize * column + x;
        // The table name must stay the first line, because the window cuts it out again on a
        // double click. The invalid colour makes the item use its default font colour.
        nodes << FlowNode{FlowNode::Kind::Table, QRect(left, top, kTableSize, kTableSize),
                          row.destino.trimmed() + QLatin1Char('\r') + row.ordem + QLatin1Char('\r') +
                              QCoreApplication::translate("tolvaren::TfrmDiagrama", "Finalizado(%1)")
                                  .arg(row.verificado),
                          QColor()};
        if (column >= 2)
            x += 30;
        ++column;
        ++inRow;
        if (inRow > kTablesPerRow) {
            inRow = 1;
            column = 1;
            x = kFirstX;
            top += kTableSize + 30;
        }
    }
    // After two tables this is 170 * 3 + 60 = 570, the place of a third. After a full row the end
    // node starts the next row at 200.
    nodes << FlowNode{FlowNode::Kind::Terminal,
                      QRect(kTableSize * column + x, top + 59, kTerminalWidth, kTerminalHeight),
                      QCoreApplication::translate("tolvaren::TfrmDiagrama", "Fim"), QColor(Qt::red)};
    return nodes;
}

} // namespace tolvaren
