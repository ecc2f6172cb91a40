#pragma once

#include <QAbstractTableModel>

namespace tolvaren {

class TMemTable;
struct TMemTableChange;

// A grid's view of a TMemTable: one column per field, one row per visible row in the
// table's current order. Edits go through the table (Edit, SetValue, Post), so its row
// events run; a refused edit is cancelled and its error shown through the message sink.
// The table tells the model of every change, so the model lives on the thread that
// changes the table. It follows the table until either is destroyed.
class TMemTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TMemTableModel(TMemTable *table, QObject *parent = nullptr);
    ~TMemTableModel() override;

    TMemTable *table() const { return m_table; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    void tableChanged(const TMemTableChange &change);
    void takeCounts();

    TMemTable *m_table = nullptr;
    int m_listener = 0;
    // Counts as last announced: the table changes before it tells us, and a view must
    // see the old count until the matching begin call.
    int m_rowCount = 0;
    int m_columnCount = 0;
};

} // namespace tolvaren
