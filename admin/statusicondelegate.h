#pragma once

#include <QIcon>
#include <QStyledItemDelegate>

namespace tolvaren {

// Draws a 0/1 column as one of two pictures, centred in the cell: 0 a green mark (enabled timer, table without
// errors), 1 a red one (disabled timer, table with errors); the number itself is not shown.
class TStatusIconDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TStatusIconDelegate(QObject *parent = nullptr);

    static QIcon statusIcon(int index);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

} // namespace tolvaren
