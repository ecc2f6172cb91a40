#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace tolvaren {

// Paints a cell of the compare grid: its background (the row's kind), the text 3 pixels from
// the left and 2 from the top, and, while either side has lines, the separators that frame
// the two texts: white after the line numbers, dark grey after the left text, silver before
// each text.
class TCompareCellDelegate : public QStyledItemDelegate
{
public:
    TCompareCellDelegate(std::function<bool()> anyLines, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    std::function<bool()> m_anyLines;
};

} // namespace tolvaren
