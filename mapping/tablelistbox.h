#pragma once

#include <QListWidget>
#include <QStyledItemDelegate>
#include <functional>

namespace tolvaren {

// A table list of the mapping step: one table per item, shown as the user knows the name
// (the item's text, to which counting appends "(rows)") and kept as SQL of its side (the
// item's data). Sorted, several items may be selected, and its selected tables are dragged
// in list order under their own mime type, so that a drop knows which side they come from.
class TTableListBox : public QListWidget
{
    Q_OBJECT

public:
    static inline const QString MimeType = QStringLiteral("application/x-tolvaren-tables");
    static constexpr int SqlNameRole = Qt::UserRole + 1;

    TTableListBox(int side, QWidget *parent = nullptr);

    int side() const { return m_side; }

    // Replaces the items: names as SQL of the side, shown by `display`. A long list goes in a
    // chunk per turn of the event loop, so that the window keeps painting; filled() follows
    // once every item is in (before this returns for a short list). Clearing the list, or
    // another setTables, stops a fill under way.
    void setTables(const QStringList &sqlNames, const std::function<QString(const QString &)> &display);
    bool isFilling() const { return !m_pending.isEmpty(); }
    // The SQL names of the selected items, in list order.
    QStringList selectedTables() const;

    // The side and the SQL names a drag of this kind carries; false for other drags.
    static bool decodeTables(const QMimeData *data, int &side, QStringList &names);

    // What a drag of the selected items carries.
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;

    // Items added per turn of the event loop.
    static constexpr int FillChunk = 1000;

signals:
    void filled();

private:
    void addChunk(quint64 fill);

    int m_side;
    QList<QPair<QString, QString>> m_pending; // (shown, SQL) in list order, not added yet
    qsizetype m_next = 0;
    quint64 m_fill = 0; // the fill under way; a clear moves it on
};

// Draws an item of a table list: the name, struck out in the target list when the project
// already maps that table, and a row count after it in a small font, green, or red when it
// is "(0)", orange for the "(?)" of a count that failed.
class TTableListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // `mapped` tells whether a table (its SQL name) already has a row; none for the source.
    TTableListDelegate(std::function<bool(const QString &sqlName)> mapped, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    static QColor countColor(const QString &count);

private:
    std::function<bool(const QString &)> m_mapped;
};

} // namespace tolvaren
