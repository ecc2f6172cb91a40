#include "statusicondelegate.h"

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
    painter.setBrush(index == 0 ? QColor(0x2e, 0xa0, 0x43) : QColor(0xd0, 0x30, 0x30));
    painter.drawEllipse(QRectF(1, 1, 12, 12));
    return QIcon(pixmap);
}

void TStatusIconDelegate::initStyleOption(QStyleOptionViewItem *option,
                                          const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant value = index.data(Qt::DisplayRole);
    option->text.clear();
    option->features &= ~QStyleOptionViewItem::HasDisplay;
    if (value.isNull() || value.toString().isEmpty())
        return;
    option->icon = statusIcon(value.toInt());
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->decorationAlignment = Qt::AlignCenter;
    option->displayAlignment = Qt::AlignCenter;
}

} // namespace tolvaren
