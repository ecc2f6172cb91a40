/*
 * Paints a cell in two passes: the style draws it without content, then a coloured disc goes on
 * top.
 */
#include "statusicondelegate.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace tolvaren {

TStatusIconDelegate::TStatusIconDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QIcon TStatusIconDelegate::statusIcon(int index)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Any value other than 0 is red, so 2 looks the same as 1.
    painter.setBrush(index == 0 ? QColor(0x2e, 0xa0, 0x43) : QColor(0xd0, 0x30, 0x30));
    painter.drawEllipse(QRectF(1, 1, 12, 12));
    return QIcon(pixmap);
}

void TStatusIconDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // Text and icon are removed from the copy, so the style still draws the background and
    // selection but not the number.
    cell.text.clear();
    cell.icon = QIcon();
    cell.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
    QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    const QVariant value = index.data(Qt::DisplayRole);
    // Without this return an empty cell would convert to 0 and show a green mark.
    if (value.isNull() || value.toString().isEmpty())
        return;
    QRect picture(0, 0, 14, 14);
    picture.moveCenter(option.rect.center());
    statusIcon(value.toInt()).paint(painter, picture);
}

} // namespace tolvaren
