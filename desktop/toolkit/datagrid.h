#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

class QAbstractItemModel;
class QDropEvent;
class QDragEnterEvent;
class QLabel;
class QMenu;
class QTableView;

namespace tolvaren {

class TMemTable;
class TMemTableModel;

// The grid of the mapping, tool and administration windows: a table view over a
// repository dataset (a TMemTable, whose cursor follows the current row and the other way
// round) or over any read-only model, with sorting by a click on a column title, the
// filter row ("Clique Aqui para Definir o Filtro"), a footer with the row count,
// editors per column (check boxes that store "S"/"N", lookup lists that show a text and
// store a value, memo buttons), read-only cells painted light yellow ("FFFFE0"), a header
// popup (sorting and best fit, in Portuguese) and "Sem Registros" over an empty grid. The
// program's standard export popup is built on view() by TfrmComum::SetConfigPopMenuGrid.
//
// Edits go through the table (Edit, SetValue, Post), so the dataset's row events and post
// rules run; a refused post is cancelled and its message shown by the table model.
// Sorting and filtering are the grid's own view of the rows: they never reorder or filter
// the table, and the table's cursor always names the row the user sees as current.
class TDataGrid : public QWidget
{
    Q_OBJECT

public:
    enum class Editor { Text, CheckBox, Lookup, Memo };

    struct Column
    {
        QString field;     // the table's field name (or, over a plain model, its header text)
        QString title;     // the column title; the field name when empty
        // Width in characters (each the view font's average character width; a check box
        // column is never narrower than its box); 0 fits the column to its title.
        int widthChars = 0;
        bool readOnly = false;
        Editor editor = Editor::Text;
        QString checked = QStringLiteral("S");   // CheckBox: the value of a ticked box
        QString unchecked = QStringLiteral("N"); // CheckBox: the value of a clear box
        // Lookup: (shown text, stored value) pairs; a stored value not in the list shows as
        // it is. The editor is a non-editable combo box that cannot clear the value.
        QList<QPair<QString, QVariant>> lookup;
        // Memo: the cell shows the first line and a "..." button that opens the whole text
        // read-only under this caption (the title when empty). It is not edited in place: a
        // one-line editor would lose the line breaks.
        QString memoCaption;
        // Memo: the "..." button of an editable cell opens the text for editing instead (OK
        // stores it, an emptied text as NULL; Ctrl+L empties it).
        bool memoEditable = false;
        // Memo: when set, what the "..." button opens, read at that moment for the table row
        // (the cell shows only what the table holds): long texts kept elsewhere.
        std::function<QString(int row)> memoText;
    };

    explicit TDataGrid(QWidget *parent = nullptr);
    ~TDataGrid() override;

    // Binds the grid to a repository dataset (not owned; it must outlive the binding or be
    // unbound with setTable(nullptr)). Every field is a column until setColumns is called.
    void setTable(TMemTable *table);
    TMemTable *table() const { return m_table; }
    // Shows a plain model instead (not owned): result grids; there is no cursor to follow.
    void setSourceModel(QAbstractItemModel *model);
    QAbstractItemModel *sourceModel() const;

    // The columns shown, in this order; every other field is hidden.
    void setColumns(const QList<Column> &columns);
    QList<Column> columns() const { return m_columns; }
    void setColumnVisible(const QString &field, bool visible);
    bool isColumnVisible(const QString &field) const;
    void setColumnReadOnly(const QString &field, bool readOnly);
    // Makes the column a lookup column with these (shown text, stored value) items.
    void setLookupItems(const QString &field, const QList<QPair<QString, QVariant>> &items);
    // The column of a field in view()->model() (hidden columns too), -1 when there is none.
    int columnOf(const QString &field) const;

    // The whole grid read-only, every cell painted light yellow.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    // Rows may be appended from the keyboard: Insert, or Down on the last row. A table row is
    // appended and posted at once (its new-record defaults, then its post rules) and becomes
    // current; a refused one is dropped and its message shown. A plain model gets insertRow.
    void setAllowInsert(bool allow) { m_allowInsert = allow; }
    void setGridLines(bool shown);
    // What an empty grid says instead of "Sem Registros".
    void setEmptyText(const QString &text);
    // A click on a title sorts ascending, the next descending; texts without regard to case.
    void setSortingEnabled(bool enabled);
    void setFilterRowVisible(bool visible);
    void setFooterVisible(bool visible);

    // The filter of one column as the filter row sets it: rows whose text contains it,
    // without regard to case. An empty text clears it.
    void setColumnFilter(const QString &field, const QString &text);
    void clearFilters();
    // What the footer says ("Registros: " + visible rows).
    QString footerText() const;

    // The table row (position in the table's current order) of the grid's current row;
    // -1 when there is none. For a plain model, the model row.
    int currentRow() const;
    // Makes a table row current (and the table's cursor follow). A row the filter row hides
    // still moves the cursor; the grid then shows no current row.
    void setCurrentRow(int row);
    // The table rows of the selected grid rows, in grid order.
    QList<int> selectedRows() const;

    QTableView *view() const { return m_view; }
    QLabel *filterRow() const { return m_filterLabel; }
    QLabel *footer() const { return m_footer; }

    // Drops onto the grid: the handler decides; while it is set, drags from any list box
    // are accepted. The event's position is in the view's viewport.
    std::function<void(QDropEvent *event)> dropHandler;
    // Rows (of the table or model, not of the view) whose cells are painted struck through.
    std::function<bool(int row)> rowStruckOut;
    // The grid's own popup, shown on a right click (not owned).
    void setPopupMenu(QMenu *menu);
    QMenu *popupMenu() const { return m_popup; }

signals:
    void currentRowChanged(int row);
    void rowDoubleClicked(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Proxy;
    class Delegate;
    friend class Proxy;
    friend class Delegate;

    void bindModel(QAbstractItemModel *model);
    void tableChanged(int kind);
    void ensureColumns();
    void rebuildColumns();
    QStringList modelFields() const;
    void applyColumnWidth(const Column &column, int sourceColumn);
    void followTableCursor();
    void viewCurrentChanged();
    void showFilterEditors();
    void layoutFilterEditors();
    void updateFooter();
    void showHeaderMenu(const QPoint &pos);
    void showPopup(const QPoint &pos);
    void appendRow();
    void showMemo(const QModelIndex &viewIndex);
    void editMemo(const QModelIndex &source, const QString &caption);
    bool dragAccepted(QDropEvent *event) const;
    int sourceColumn(const QString &field) const;
    QString fieldName(int sourceColumn) const;
    const Column *columnForSource(int sourceColumn) const;
    bool isReadOnlyColumn(int sourceColumn) const;
    QString cellText(const QModelIndex &sourceIndex) const;
    int toSourceRow(int viewRow) const;
    int toViewRow(int sourceRow) const;

    TMemTable *m_table = nullptr;
    TMemTableModel *m_tableModel = nullptr;
    QAbstractItemModel *m_model = nullptr;
    Proxy *m_proxy = nullptr;
    QTableView *m_view = nullptr;
    QLabel *m_filterLabel = nullptr;
    QWidget *m_filterEditors = nullptr;
    QLabel *m_footer = nullptr;
    QMenu *m_popup = nullptr;
    QMenu *m_headerMenu = nullptr;
    int m_headerColumn = -1; // the column whose title the header menu was opened on
    Delegate *m_delegate = nullptr;
    QList<Column> m_columns;
    QList<int> m_columnBySource; // source column -> index in m_columns, or -1
    QStringList m_hiddenFields;  // hidden by setColumnVisible, upper case
    QStringList m_shownFields; // the model's fields when the layout was last applied
    bool m_readOnly = false;
    bool m_allowInsert = false;
    bool m_syncing = false;
    int m_listener = 0;
};

// The light yellow of read-only editors ("FFFFE0"), mixed into the base of a dark theme.
QColor readOnlyColor();

} // namespace tolvaren
