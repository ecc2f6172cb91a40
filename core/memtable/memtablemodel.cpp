/*
 * Presents a TMemTable to Qt views and writes their edits back to it. The table pushes each change
 * into tableChanged, which turns it into the begin/end calls or signals Qt expects. Row and column
 * counts are cached and move only between those calls, while cell values are read live from the
 * table. setData works through the table's cursor, so an edit also moves the current record.
 */
#include "memtable/memtablemodel.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "memtable/memtable.h"

namespace tolvaren {

TMemTableModel::TMemTableModel(TMemTable *table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table)
{
    // Without a table the model stays empty: both counts remain 0 and no listener is registered.
    if (!m_table)
        return;
    m_listener =
        m_table->addChangeListener([this](const TMemTableChange &change) { tableChanged(change); });
    takeCounts();
}

TMemTableModel::~TMemTableModel()
{
    // After a Destroyed notice m_table is null, so nothing is called on a table that has gone.
    // Otherwise the listener must go, because its lambda captures this.
    if (m_table)
        m_table->removeChangeListener(m_listener);
}

void TMemTableModel::takeCounts()
{
    m_rowCount = m_table ? m_table->RecordCount() : 0;
    m_columnCount = m_table ? m_table->FieldCount() : 0;
}

void TMemTableModel::tableChanged(const TMemTableChange &change)
{
    using Kind = TMemTableChange::Kind;
    switch (change.kind) {
    case Kind::Reset:
        beginResetModel();
        takeCounts();
        endResetModel();
        break;
    case Kind::RowAboutToBeInserted:
        beginInsertRows({}, change.row, change.row);
        break;
    case Kind::RowInserted:
        // The count changes before endInsertRows, since views read rowCount while handling the
        // signal it emits. Inserting at row 3 of 5 announces 3 to 3, then reports 6 rows.
        ++m_rowCount;
        endInsertRows();
        break;
    case Kind::RowAboutToBeRemoved:
        beginRemoveRows({}, change.row, change.row);
        break;
    case Kind::RowRemoved:
        --m_rowCount;
        endRemoveRows();
        break;
    // Moving row 2 to 5 passes destination 6; moving row 5 to 2 passes 2.
    case Kind::RowAboutToBeMoved:
        // Qt counts the destination before the move: one further when moving down.
        beginMoveRows({}, change.row, change.row, {},
                      change.to > change.row ? change.to + 1 : change.to);
        break;
    case Kind::RowMoved:
        endMoveRows();
        break;
    case Kind::RowChanged:
        if (m_columnCount > 0)
            emit dataChanged(index(change.row, 0), index(change.row, m_columnCount - 1));
        break;
    case Kind::HeaderChanged:
        if (m_columnCount > 0)
            emit headerDataChanged(Qt::Horizontal, 0, m_columnCount - 1);
        break;
    case Kind::Scrolled:
        break;
    // The pointer is cleared first so that takeCounts yields zeros without touching the dying
    // table.
    case Kind::Destroyed:
        beginResetModel();
        m_table = nullptr;
        takeCounts();
        endResetModel();
        break;
    }
}

int TMemTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int TMemTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columnCount;
}

QVariant TMemTableModel::data(const QModelIndex &index, int role) const
{
    // checkIndex compares against the cached counts and also rejects indexes of another model.
    if (!m_table || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return m_table->valueAt(index.row(), index.column());
}

QVariant TMemTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The cached count can lag behind the table's own, so the section must be within both before
    // Field is called.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !m_table || section < 0 ||
        section >= m_columnCount || section >= m_table->FieldCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const TFieldDef &def = m_table->Field(section);
    return def.displayLabel.isEmpty() ? def.name : def.displayLabel;
}

Qt::ItemFlags TMemTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

bool TMemTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_table || role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    try {
        // Edit, SetValue and Post take no row, so the cursor must be on the edited row first. A
        // failure here needs no Cancel, as no edit has begun.
        m_table->GotoBookmark(m_table->bookmarkAt(index.row()));
    } catch (const Abort &) {
        return false;
    } catch (const Error &e) {
        showError(e.message());
        return false;
    }
    try {
        m_table->Edit();
        m_table->SetValue(index.column(), value);
        m_table->Post();
    } catch (const Abort &) {
        m_table->Cancel();
        return false;
    } catch (const Error &e) {
        m_table->Cancel();
        showError(e.message());
        return false;
    }
    // No dataChanged is emitted here; that is left to the table's notice through tableChanged.
    return true;
}

} // namespace tolvaren
