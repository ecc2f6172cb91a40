/*
 * Paints the whole cell itself and never calls the base class's paint, so an icon, a focus frame
 * or a style effect does not appear. Brush and text come from the model at each paint, and the
 * callback given at construction is asked each time too, so a changed answer shows at the next
 * repaint.
 */
#include "comparecelldelegate.h"

#include <QPainter>

namespace tolvaren {

TCompareCellDelegate::TCompareCellDelegate(std::function<bool()> anyLines, QObject *parent)
    : QStyledItemDelegate(parent), m_anyLines(std::move(anyLines))
{
}

void TCompareCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const QRect rect = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QVariant background = index.data(Qt::BackgroundRole);
    painter->save();
    // Selection wins over the row's own brush, and a cell without one is filled white.
    painter->fillRect(rect, selected ? option.palette.highlight()
                                     : background.isValid() ? background.value<QBrush>()
                                                            : QBrush(Qt::white));
    painter->setFont(option.font);
    painter->setPen(selected ? option.palette.highlightedText().color() : QColor(Qt::black));
    painter->drawText(rect.adjusted(3, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    if (m_anyLines && m_anyLines()) {
        const auto vertical = [&](int x, const QColor &colour) {
            // QRect's right() is left + width - 1, so the line stays inside the cell: left 10 and
            // width 50 put it at 59.
            painter->setPen(colour);
            painter->drawLine(x, rect.top(), x, rect.bottom());
        };
        switch (index.column()) {
        case 0:
        case 2:
            vertical(rect.right(), Qt::white);
            break;
        case 1:
            vertical(rect.left(), QColor(0xC0, 0xC0, 0xC0));
            vertical(rect.right(), QColor(33, 33, 33));
            break;
        case 3:
            vertical(rect.left(), QColor(0xC0, 0xC0, 0xC0));
            break;
        default:
            break;
        }
    }
    painter->restore();
}

} // namespace tolvaren
