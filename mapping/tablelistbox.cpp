#include "tablelistbox.h"

#include "tablemap/tablenames.h"

#include <QApplication>
#include <QMimeData>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace tolvaren {
namespace {

// Lists read in the order people look names up: letter case aside.
bool listsBefore(const QString &a, const QString &b)
{
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

class TTableListItem : public QListWidgetItem
{
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem &other) const override { return listsBefore(text(), other.text()); }
};

} // namespace

TTableListBox::TTableListBox(int side, QWidget *parent) : QListWidget(parent), m_side(side)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    // Long lists are laid out in steps, so that the window keeps painting.
    setLayoutMode(QListView::Batched);
    setBatchSize(500);
    setSortingEnabled(true);
    // Whoever clears the list stops a fill under way.
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        ++m_fill;
        m_pending.clear();
    });
}

void TTableListBox::setTables(const QStringList &sqlNames,
                              const std::function<QString(const QString &)> &display)
{
    clear();
    // Sorted here once, so that the items go in in their places and the list never sorts them.
    QList<QPair<QString, QString>> items;
    items.reserve(sqlNames.size());
    for (const QString &name : sqlNames)
        items.append({display(name), name});
    std::stable_sort(items.begin(), items.end(),
                     [](const auto &a, const auto &b) { return listsBefore(a.first, b.first); });
    m_pending = std::move(items);
    m_next = 0;
    setSortingEnabled(false);
    addChunk(m_fill);
}

void TTableListBox::addChunk(quint64 fill)
{
    if (fill != m_fill)
        return;
    const qsizetype end = std::min(m_pending.size(), m_next + FillChunk);
    for (; m_next < end; ++m_next) {
        auto *item = new TTableListItem(m_pending.at(m_next).first);
        item->setData(SqlNameRole, m_pending.at(m_next).second);
        addItem(item);
    }
    if (m_next < m_pending.size()) {
        QTimer::singleShot(0, this, [this, fill] { addChunk(fill); });
        return;
    }
    m_pending.clear();
    setSortingEnabled(true);
    emit filled();
}

QStringList TTableListBox::selectedTables() const
{
    QStringList names;
    for (int row = 0; row < count(); ++row) {
        const QListWidgetItem *it = item(row);
        if (it->isSelected())
            names << it->data(SqlNameRole).toString();
    }
    return names;
}

bool TTableListBox::decodeTables(const QMimeData *data, int &side, QStringList &names)
{
    if (!data || !data->hasFormat(MimeType))
        return false;
    QStringList lines = QString::fromUtf8(data->data(MimeType)).split(QLatin1Char('\n'));
    bool ok = false;
    side = lines.takeFirst().toInt(&ok);
    names.clear();
    for (const QString &line : lines) {
        if (!line.trimmed().isEmpty())
            names << line;
    }
    return ok;
}

QMimeData *TTableListBox::mimeData(const QList<QListWidgetItem *> &items) const
{
    // A list box's own drag data, so that any view taking list items takes these, and the
    // tables with their side.
    QMimeData *data = QListWidget::mimeData(items);
    if (!data)
        data = new QMimeData;
    const QStringList names = selectedTables();
    data->setData(MimeType, (QString::number(m_side) + QLatin1Char('\n') + names.join(QLatin1Char('\n'))).toUtf8());
    return data;
}

TTableListDelegate::TTableListDelegate(std::function<bool(const QString &)> mapped, QObject *parent)
    : QStyledItemDelegate(parent), m_mapped(std::move(mapped))
{
}

QColor TTableListDelegate::countColor(const QString &count)
{
    if (count == QLatin1String("(?)"))
        return QColor(204, 102, 0); // the count failed: neither empty nor a number
    return count == QLatin1String("(0)") ? QColor(Qt::red) : QColor(0, 128, 0);
}

void TTableListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QString text = opt.text.trimmed();
    // The background and focus of the item, without its text: the text is drawn once, here.
    opt.text.clear();
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    painter->save();
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect rect = opt.rect.adjusted(2, 0, -2, 0);
    // Only a trailing "(n)" or "(?)" is a count: a name may hold brackets of its own.
    const QString name = listItemTableName(text);
    QFont font = opt.font;
    if (name == text) {
        if (m_mapped && m_mapped(index.data(TTableListBox::SqlNameRole).toString()))
            font.setStrikeOut(true);
        painter->setFont(font);
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    } else {
        const QString count = text.mid(text.lastIndexOf(QLatin1Char('(')));
        painter->setFont(font);
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, name);
        const int x = QFontMetrics(font).horizontalAdvance(name);
        QFont small = font;
        small.setPointSize(8);
        painter->setFont(small);
        painter->setPen(countColor(count));
        painter->drawText(rect.adjusted(x, 0, 0, 0), Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, count);
    }
    painter->restore();
}

} // namespace tolvaren
