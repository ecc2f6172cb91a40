/*
 * Shows a table widget over a TMemTable or another item model, with per-column editors, typed
 * filters, sorting, a record count and memo dialogs. A source model feeds a sort and filter proxy,
 * which feeds the view, while the delegate paints and edits cells by asking the grid for each
 * column's definition. Public rows are source rows and the view works in proxy rows, so calls pass
 * through toSourceRow and toViewRow. Column numbers are the same on both sides, because moving a
 * title changes only the header's visual order. The table's cursor and the view's current row
 * follow each other, with m_syncing stopping one from answering the other. Replacing the model
 * goes through bindModel, which drops filters and sorting before the columns are laid out again.
 */
#include "toolkit/datagrid.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "language/interfacelanguage.h"
#include "memtable/memtable.h"
#include "memtable/memtablemodel.h"
#include "waitwindowguard.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPainter>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace tolvaren {

QColor readOnlyColor()
{
    // Light yellow under a light theme; under a dark one the same hue mixed into the theme's
    // own base, so that the theme's text stays readable on it.
    const QColor base = QApplication::palette().color(QPalette::Base);
    // Lightness runs from 0 to 255, so 128 splits light themes from dark ones.
    if (base.lightness() >= 128)
        return QColor(0xFF, 0xFF, 0xE0);
    const QColor yellow(0xFF, 0xE0, 0x60);
    constexpr double share = 0.14;
    // Each channel takes 86 percent of the base and 14 percent of the yellow. A base of (32, 32,
    // 32) becomes about (63, 59, 41): red is 32 * 0.86 + 255 * 0.14 = 63.2.
    return QColor::fromRgbF(float(base.redF() * (1 - share) + yellow.redF() * share),
                            float(base.greenF() * (1 - share) + yellow.greenF() * share),
                            float(base.blueF() * (1 - share) + yellow.blueF() * share));
}

namespace {

// In pixels. Painting, the click test and the room left for the text must all use this same width,
// or clicks would miss the button drawn.
constexpr int memoButtonWidth = 18;

// Stored values and the values of lookup lists and check boxes come from different places
// (an integer column against a text list): equal when their texts are.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // Null matches only null. Without this test a null would equal an empty string, since both
    // give an empty text.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // The number 1 and the text "1" match here through their texts.
    return a == b || a.toString() == b.toString();
}

QString firstLine(const QString &text)
{
    // Either character ends the line, so "ab\r\ncd" gives "ab" with no carriage return left at its
    // end.
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? text : text.left(end);
}

QRect memoButtonRect(const QRect &cell)
{
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. A cell 100 wide at x =
    // 0 has right() = 99, so the button starts at 82 and covers 82 to 99.
    return QRect(cell.right() - memoButtonWidth + 1, cell.top(), memoButtonWidth, cell.height());
}

// The view paints "Sem Registros" (or the window's own text, set through setEmptyText or
// the "emptyText" property) over an empty grid.
class GridView : public QTableView
{
public:
    using QTableView::QTableView;
    QString emptyText; // empty: the catalogue's "Sem Registros"

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base class paints first, so that the text lands on top of the empty background.
        QTableView::paintEvent(event);
        // The model here is the proxy, so a filter that hides all the rows brings the text up as
        // well.
        if (model() && model()->rowCount() > 0)
            return;
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        // The dynamic property is read at each paint and wins over emptyText; the translated
        // default comes last.
        const QString own = property("emptyText").toString();
        const QString text = !own.isEmpty()      ? own
                             : !emptyText.isEmpty() ? emptyText
                                                    : TDataGrid::tr("Sem Registros");
        painter.drawText(viewport()->rect(), Qt::AlignCenter, text);
    }
};

const QStringList &listBoxMimeTypes()
{
    // The formats Qt's item models put on a drag: the first from QAbstractItemModel, the second
    // from QStandardItemModel.
    static const QStringList types{QStringLiteral("application/x-qabstractitemmodeldatalist"),
                                   QStringLiteral("application/x-qstandarditemmodeldatalist")};
    return types;
}

} // namespace

// The grid's own order and filter over the model, with the columns' titles, their
// read-only marks and colour.
class TDataGrid::Proxy : public QSortFilterProxyModel
{
public:
    explicit Proxy(TDataGrid *grid) : QSortFilterProxyModel(grid), m_grid(grid)
    {
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    }

    void setFilterText(int sourceColumn, const QString &text)
    {
        // An empty text removes the entry, so m_filters holds only columns that really filter and
        // an empty map accepts all rows.
        if (text.isEmpty())
            m_filters.remove(sourceColumn);
        else
            m_filters.insert(sourceColumn, text);
        invalidateFilter();
    }
    QString filterText(int sourceColumn) const { return m_filters.value(sourceColumn); }
    void clearFilterTexts()
    {
        m_filters.clear();
        invalidateFilter();
    }

    // Index columns are looked up as source columns without mapping; that holds as long as this
    // proxy filters no columns. Memo cells lose the editable flag so that no in-place editor
    // opens; their text is written by editMemo straight into the source model.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags flags = QSortFilterProxyModel::flags(index);
        const Column *column = m_grid->columnForSource(index.column());
        if (m_grid->isReadOnlyColumn(index.column()) || (column && column->editor == Editor::Memo))
            flags &= ~Qt::ItemIsEditable;
        return flags;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::BackgroundRole && index.isValid() &&
            m_grid->isReadOnlyColumn(index.column()))
            return QBrush(readOnlyColor());
        // rowStruckOut is optional and expects a source row, so the proxy index is mapped before
        // the call.
        if (role == Qt::FontRole && index.isValid() && m_grid->rowStruckOut &&
            m_grid->rowStruckOut(mapToSource(index).row())) {
            // If the source gives no font, the cast yields a default QFont and only the strike-out
            // is added to it.
            QFont font = QSortFilterProxyModel::data(index, role).value<QFont>();
            font.setStrikeOut(true);
            return font;
        }
        return QSortFilterProxyModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal) {
            // A first click on a title sorts ascending, whatever the last column's order was.
            if (role == Qt::InitialSortOrderRole)
                return int(Qt::AscendingOrder);
            // A column without a title of its own falls through to the source model's header text.
            const Column *column = m_grid->columnForSource(section);
            if (role == Qt::DisplayRole && column && !column->title.isEmpty())
                return column->title;
        }
        return QSortFilterProxyModel::headerData(section, orientation, role);
    }

protected:
    // Texts sort as people read them: without regard to case, accents after their letter.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        const QVariant a = left.data(Qt::DisplayRole);
        const QVariant b = right.data(Qt::DisplayRole);
        // Only pairs of texts use the collator. Numbers and dates go to the base class, which
        // compares them by value, so 9 comes before 10.
        if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
            return m_collator.compare(a.toString(), b.toString()) < 0;
        return QSortFilterProxyModel::lessThan(left, right);
    }

    bool filterAcceptsRow(int sourceRow, const QModelIndex &parent) const override
    {
        // A row must match the filters of all the columns that have one. With "an" on column 0 and
        // "10" on column 2, the row "Ana", "100" stays and "Ana", "5" goes.
        for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it) {
            const QModelIndex index = sourceModel()->index(sourceRow, it.key(), parent);
            // The match is made on the text the user sees, so a lookup column is filtered by its
            // list text and not by the stored value.
            if (!m_grid->cellText(index).contains(it.value(), Qt::CaseInsensitive))
                return false;
        }
        return true;
    }

private:
    TDataGrid *m_grid;
    QHash<int, QString> m_filters; // source column -> text
    QCollator m_collator;
};

// Check boxes, lookup lists and memo buttons; plain cells edit as Qt edits them.
class TDataGrid::Delegate : public QStyledItemDelegate
{
public:
    explicit Delegate(TDataGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // Dates and times in the interface language, whatever the machine's locale.
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        switch (value.typeId()) {
        case QMetaType::QDate:
            return interfaceDateText(value.toDate());
        case QMetaType::QTime:
            return interfaceTimeText(value.toTime());
        case QMetaType::QDateTime:
            return interfaceDateTimeText(value.toDateTime());
        default:
            return QStyledItemDelegate::displayText(value, locale);
        }
    }

    // Check box and memo cells are drawn in two layers: first the ordinary item with its
    // background and selection, then the control over it. Lookup cells need nothing here, because
    // the base paint calls initStyleOption, which puts in the list's text.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const Column *column = columnOf(index);
        if (!column || (column->editor != Editor::CheckBox && column->editor != Editor::Memo)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Work on a copy: initStyleOption narrows the rectangle of a memo cell, while the button
        // below still needs the full one from option.
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
        if (column->editor == Editor::CheckBox) {
            QStyleOptionButton box;
            box.rect = checkRect(option, style);
            box.state = QStyle::State_Enabled |
                        (isChecked(*column, index) ? QStyle::State_On : QStyle::State_Off);
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, cell.widget);
        } else {
            QStyleOptionButton button;
            button.rect = memoButtonRect(option.rect);
            button.text = QStringLiteral("...");
            button.state = QStyle::State_Enabled | QStyle::State_Raised;
            style->drawControl(QStyle::CE_PushButton, &button, painter, cell.widget);
        }
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        const Column *column = columnOf(index);
        if (!column || column->editor == Editor::Text)
            return QStyledItemDelegate::createEditor(parent, option, index);
        // Check boxes change in editorEvent and memos in a dialog, so neither gets an editor
        // widget.
        if (column->editor != Editor::Lookup)
            return nullptr;
        auto *combo = new QComboBox(parent);
        combo->setEditable(false);
        for (const auto &item : column->lookup)
            combo->addItem(item.first, item.second);
        // A choice is stored at once, as the list closes.
        connect(combo, &QComboBox::activated, this, [this, combo] {
            // createEditor is const but the signals are not, hence the cast. commitData makes the
            // view call setModelData, so it has to come before closeEditor, which ends the editor.
            // The activated signal comes only from a user's choice, so the setCurrentIndex in
            // setEditorData stores nothing.
            auto *self = const_cast<Delegate *>(this);
            emit self->commitData(combo);
            emit self->closeEditor(combo);
        });
        return combo;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = qobject_cast<QComboBox *>(editor);
        if (!combo) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        const QVariant value = index.data(Qt::EditRole);
        // Stays -1 when the stored value is not in the list. The combo then shows no choice, and
        // setModelData leaves the cell as it is unless the user picks an item.
        int found = -1;
        for (int i = 0; i < combo->count() && found < 0; ++i) {
            if (sameValue(combo->itemData(i), value))
                found = i;
        }
        combo->setCurrentIndex(found);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        auto *combo = qobject_cast<QComboBox *>(editor);
        if (!combo) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // Only a value of the list is stored; nothing clears the cell.
        if (combo->currentIndex() >= 0 &&
            !sameValue(combo->currentData(), index.data(Qt::EditRole)))
            model->setData(index, combo->currentData(), Qt::EditRole);
    }

    // Handles clicks and keys on cells that have no editor widget. Returning true tells the view
    // that the event is used up; false lets it go on with its own handling, such as starting an
    // editor.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        const Column *column = columnOf(index);
        if (!column)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        const bool release = event->type() == QEvent::MouseButtonRelease &&
                             static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        const QPoint at =
            release ? static_cast<QMouseEvent *>(event)->position().toPoint() : QPoint();
        if (column->editor == Editor::Memo) {
            // The button also answers in a read-only column; showMemo decides between showing and
            // editing. The rectangle is the one paint draws the button in.
            if (release && memoButtonRect(option.rect).contains(at)) {
                m_grid->showMemo(index);
                return true;
            }
            return false;
        }
        if (column->editor != Editor::CheckBox)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        // The flags come from the proxy, so a read-only grid or column blocks both mouse and
        // keyboard here.
        if (!(model->flags(index) & Qt::ItemIsEditable))
            return false;
        // A click anywhere in the cell counts, not only one on the box itself.
        bool toggle = release && option.rect.contains(at);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            toggle = key == Qt::Key_Space || key == Qt::Key_Select;
        }
        if (event->type() == QEvent::MouseButtonDblClick)
            return true; // a check box has no editor to open
        if (!toggle)
            return false;
        // Whatever does not equal the checked value counts as unchecked. With 1 for checked and 0
        // for unchecked, a null cell becomes 1 at the first click, then 0, then 1 again.
        model->setData(index, isChecked(*column, index) ? column->unchecked : column->checked,
                       Qt::EditRole);
        return true;
    }

protected:
    // Runs for the base class's paint as well as for the one above, so the text and room of a cell
    // are settled in one place.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const Column *column = columnOf(index);
        if (!column)
            return;
        switch (column->editor) {
        case Editor::Text:
            break;
        case Editor::CheckBox:
            option->text.clear();
            break;
        case Editor::Lookup:
            // cellText expects an index of the source model, while the delegate is handed proxy
            // indexes.
            option->text = m_grid->cellText(m_grid->m_proxy->mapToSource(index));
            break;
        case Editor::Memo:
            option->text = firstLine(option->text);
            // Leaves the strip under the button free, so that a long first line is cut before it
            // instead of running beneath it.
            option->rect.setRight(option->rect.right() - memoButtonWidth);
            break;
        }
    }

private:
    const Column *columnOf(const QModelIndex &index) const
    {
        return m_grid->columnForSource(index.column());
    }

    static bool isChecked(const Column &column, const QModelIndex &index)
    {
        return sameValue(index.data(Qt::EditRole), column.checked);
    }

    static QRect checkRect(const QStyleOptionViewItem &option, QStyle *style)
    {
        const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, option.widget);
        const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, option.widget);
        return QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(w, h), option.rect);
    }

    TDataGrid *m_grid;
};

TDataGrid::TDataGrid(QWidget *parent) : QWidget(parent)
{
    m_filterLabel = new QLabel(tr("Clique Aqui para Definir o Filtro"), this);
    m_filterLabel->setObjectName(QStringLiteral("filterRow"));
    m_filterLabel->setCursor(Qt::PointingHandCursor);
    m_filterLabel->setContentsMargins(4, 2, 4, 2);
    // A QLabel has no click signal; the click is caught in eventFilter, which opens the filter
    // editors.
    m_filterLabel->installEventFilter(this);
    m_filterEditors = new QWidget(this);
    m_filterEditors->setObjectName(QStringLiteral("filterEditors"));
    m_filterEditors->hide();

    m_view = new GridView(this);
    m_view->setObjectName(QStringLiteral("gridView"));
    m_proxy = new Proxy(this);
    m_proxy->setDynamicSortFilter(true);
    m_delegate = new Delegate(this);
    m_view->setItemDelegate(m_delegate);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_view->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    // Drag and drop events reach the viewport, and so eventFilter, only when it accepts drops.
    m_view->viewport()->setAcceptDrops(true);
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    // The view keeps this proxy for good, and a new source is set behind it in bindModel. The
    // selection model that setModel creates therefore stays the same, and the connection to it
    // made further down remains valid. That connection must come after this line.
    m_view->setModel(m_proxy);

    m_footer = new QLabel(this);
    m_footer->setObjectName(QStringLiteral("footer"));
    m_footer->setContentsMargins(4, 2, 4, 2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_filterLabel);
    layout->addWidget(m_filterEditors);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);

    m_headerMenu = new QMenu(this);
    m_headerMenu->setObjectName(QStringLiteral("headerPopup"));
    // The column is read when the action runs, not when the menu is built: showHeaderMenu sets
    // m_headerColumn just before the popup. It is -1 for a click beyond the last title, and
    // nothing is sorted then.
    auto sortBy = [this](Qt::SortOrder order) {
        return [this, order] {
            if (m_headerColumn >= 0)
                m_view->sortByColumn(m_headerColumn, order);
        };
    };
    auto addItem = [this](const char *text, const char *name, auto slot) {
        QAction *action = m_headerMenu->addAction(localizedGridText(QString::fromLatin1(text)));
        // The name matters: setSortingEnabled finds the three sorting actions by it.
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    addItem("Sort Ascending", "sortAscending", sortBy(Qt::AscendingOrder));
    addItem("Sort Descending", "sortDescending", sortBy(Qt::DescendingOrder));
    addItem("Clear Sorting", "clearSorting", [this] {
        m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        // Sorting by column -1 puts the rows back in the source model's order.
        m_proxy->sort(-1);
    });
    m_headerMenu->addSeparator();
    addItem("Best Fit", "bestFit", [this] {
        if (m_headerColumn >= 0)
            m_view->resizeColumnToContents(m_headerColumn);
    });
    addItem("Best Fit (all columns)", "bestFitAll", [this] { m_view->resizeColumnsToContents(); });

    QHeaderView *header = m_view->horizontalHeader();
    connect(header, &QWidget::customContextMenuRequested, this, &TDataGrid::showHeaderMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, &TDataGrid::showPopup);
    connect(m_view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit rowDoubleClicked(toSourceRow(index.row())); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TDataGrid::viewCurrentChanged);
    // The filter editors are separate widgets above the view, so they have to be moved whenever a
    // column is resized, moved or scrolled.
    for (auto signal : {&QHeaderView::sectionResized, &QHeaderView::sectionMoved})
        connect(header, signal, this, &TDataGrid::layoutFilterEditors);
    connect(header, &QHeaderView::geometriesChanged, this, &TDataGrid::layoutFilterEditors);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &TDataGrid::layoutFilterEditors);

    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &TDataGrid::updateFooter);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &TDataGrid::updateFooter);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &TDataGrid::updateFooter);
    connect(m_proxy, &QAbstractItemModel::modelReset, this, [this] {
        updateFooter();
        // The same fields keep the widths and order the user gave them.
        if (modelFields() != m_shownFields)
            rebuildColumns();
    });
    connect(m_proxy, &QAbstractItemModel::columnsInserted, this, &TDataGrid::rebuildColumns);
    connect(m_proxy, &QAbstractItemModel::columnsRemoved, this, &TDataGrid::rebuildColumns);
    // Needs the header menu and its actions, so it comes after they are built.
    setSortingEnabled(true);
    updateFooter();
}

TDataGrid::~TDataGrid()
{
    // The listener captures this grid, and the table may live on after it.
    if (m_table)
        m_table->removeChangeListener(m_listener);
}

void TDataGrid::setTable(TMemTable *table)
{
    // Detach from the old table before m_table changes, since m_listener has a meaning only for
    // that table.
    if (m_table)
        m_table->removeChangeListener(m_listener);
    m_table = table;
    m_listener = 0;
    // The old model must live until bindModel has moved the proxy to the new one; only then is it
    // deleted. A null table takes the same path and leaves the grid empty.
    TMemTableModel *previous = m_tableModel;
    m_tableModel = table ? new TMemTableModel(table, this) : nullptr;
    // After the model's own listener, so that the rows are current when the grid follows.
    if (table) {
        m_listener = table->addChangeListener(
            [this](const TMemTableChange &change) { tableChanged(int(change.kind)); });
    }
    bindModel(m_tableModel);
    delete previous;
    // Binding leaves the view with no link to the table's position, so the current record is
    // looked up once here; later moves arrive through the listener.
    followTableCursor();
}

void TDataGrid::setSourceModel(QAbstractItemModel *model)
{
    // Leaving table mode clears m_table first, because fieldName and sourceColumn ask the table
    // for fields whenever there is one, and would answer for the wrong model.
    if (m_table) {
        m_table->removeChangeListener(m_listener);
        m_table = nullptr;
        m_listener = 0;
    }
    TMemTableModel *previous = m_tableModel;
    m_tableModel = nullptr;
    bindModel(model);
    // Only the model the grid made for a table is deleted; the one passed in stays with the
    // caller.
    delete previous;
}

QAbstractItemModel *TDataGrid::sourceModel() const
{
    return m_model;
}

void TDataGrid::bindModel(QAbstractItemModel *model)
{
    m_model = model;
    // Makes the modelReset handler see a different set of fields, so that columns are rebuilt for
    // the new model.
    m_shownFields.clear();
    // Filters are kept by column number, and the same number may be another field in the new
    // model.
    m_proxy->clearFilterTexts();
    m_proxy->setSourceModel(model);
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_proxy->sort(-1);
    // Hidden before rebuildColumns, which would otherwise create editors for the new columns.
    m_filterEditors->hide();
    rebuildColumns();
    updateFooter();
}

void TDataGrid::tableChanged(int kind)
{
    switch (TMemTableChange::Kind(kind)) {
    case TMemTableChange::Kind::Reset:
    case TMemTableChange::Kind::Scrolled:
        followTableCursor();
        break;
    case TMemTableChange::Kind::Destroyed:
        // The model drops the table by itself; the grid only forgets it.
        m_table = nullptr;
        // With m_table empty, the destructor and setTable skip removeChangeListener on a table
        // that is gone.
        m_listener = 0;
        break;
    default:
        break;
    }
}

// ---- columns

void TDataGrid::setColumns(const QList<Column> &columns)
{
    m_columns = columns;
    // Earlier setColumnVisible choices are forgotten, so hide columns after this call and not
    // before it.
    m_hiddenFields.clear();
    rebuildColumns();
}

// Gives each model column a plain definition when none were set, so that setColumnReadOnly and
// setLookupItems have an entry to change. Does nothing once there are definitions or while there
// is no model.
void TDataGrid::ensureColumns()
{
    if (!m_columns.isEmpty() || !m_model)
        return;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        Column column;
        column.field = fieldName(c);
        m_columns << column;
    }
    // Every column stays where and how wide it is; only the index is needed.
    m_columnBySource.clear();
    for (int c = 0; c < m_columns.size(); ++c)
        m_columnBySource << c;
}

// Matches the definitions to the model's columns, then sets order, visibility and width. With
// model fields ID, NAME, PRICE and definitions PRICE, ID, m_columnBySource becomes {1, -1, 0}:
// PRICE moves to the first place, ID to the second, and NAME is hidden. Without any definitions
// all columns count as listed and keep their places.
void TDataGrid::rebuildColumns()
{
    const int count = m_model ? m_model->columnCount() : 0;
    m_shownFields = modelFields();
    m_columnBySource = QList<int>(count, -1);
    QHeaderView *header = m_view->horizontalHeader();
    for (int i = 0; i < m_columns.size(); ++i) {
        const int source = sourceColumn(m_columns.at(i).field);
        // If a field is defined twice, the first definition wins; the loop below skips the others
        // by the same index.
        if (source >= 0 && m_columnBySource.at(source) < 0)
            m_columnBySource[source] = i;
    }
    int visual = 0;
    for (int i = 0; i < m_columns.size(); ++i) {
        const int source = sourceColumn(m_columns.at(i).field);
        if (source < 0 || m_columnBySource.at(source) != i)
            continue;
        // Each move shifts the sections after it, so the visual position is asked for again every
        // time.
        header->moveSection(header->visualIndex(source), visual++);
    }
    for (int c = 0; c < count; ++c) {
        const bool listed = m_columns.isEmpty() || m_columnBySource.at(c) >= 0;
        // Visibility is set before the width, because applyColumnWidth skips hidden columns.
        // Hidden fields are kept in upper case, which makes the match ignore case.
        m_view->setColumnHidden(c, !listed || m_hiddenFields.contains(fieldName(c).toUpper()));
        if (const Column *column = columnForSource(c))
            applyColumnWidth(*column, c);
    }
    if (!m_filterEditors->isHidden())
        showFilterEditors(); // one editor per column shown now
    m_view->viewport()->update();
}

// The field names in model order. The modelReset handler compares them with m_shownFields to tell
// a plain reload from a change of structure.
QStringList TDataGrid::modelFields() const
{
    QStringList fields;
    for (int c = 0; m_model && c < m_model->columnCount(); ++c)
        fields << fieldName(c);
    return fields;
}

void TDataGrid::applyColumnWidth(const Column &column, int source)
{
    // A hidden column gets its width when setColumnVisible brings it back.
    if (m_view->isColumnHidden(source))
        return;
    // A column is never narrower than its title: a cut title leaves the user guessing.
    const int title = m_view->horizontalHeader()->sectionSizeHint(source);
    // With widthChars 10, an average character of 7 pixels and a title needing 90, the width is
    // max(70, 90) = 90.
    int width = qMax(column.widthChars * m_view->fontMetrics().averageCharWidth(), title);
    if (column.editor == Editor::CheckBox) {
        // A one-character column must still show its box.
        width = qMax(width, m_view->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8);
    }
    m_view->setColumnWidth(source, width);
}

void TDataGrid::setColumnVisible(const QString &field, bool visible)
{
    const int source = sourceColumn(field);
    if (source < 0)
        return;
    // Removing first keeps a field from being stored twice. The choice is kept by name, so it
    // survives rebuildColumns; a field the current model lacks has already returned above and is
    // not remembered.
    m_hiddenFields.removeAll(field.toUpper());
    if (!visible)
        m_hiddenFields << field.toUpper();
    // A column missing from the definitions stays hidden even when asked to show.
    const bool listed = m_columns.isEmpty() || m_columnBySource.value(source, -1) >= 0;
    m_view->setColumnHidden(source, !visible || !listed);
    if (const Column *column = columnForSource(source); column && visible)
        applyColumnWidth(*column, source);
    if (!m_filterEditors->isHidden())
        showFilterEditors();
}

bool TDataGrid::isColumnVisible(const QString &field) const
{
    const int source = sourceColumn(field);
    return source >= 0 && !m_view->isColumnHidden(source);
}

void TDataGrid::setColumnReadOnly(const QString &field, bool readOnly)
{
    // Must come before m_columnBySource is read, since it fills that index when no columns were
    // defined.
    ensureColumns();
    const int source = sourceColumn(field);
    const int index = source >= 0 ? m_columnBySource.value(source, -1) : -1;
    if (index < 0)
        return;
    m_columns[index].readOnly = readOnly;
    // A repaint is enough: the proxy asks isReadOnlyColumn each time it gives flags or a
    // background, so nothing is cached.
    m_view->viewport()->update();
}

void TDataGrid::setLookupItems(const QString &field, const QList<QPair<QString, QVariant>> &items)
{
    ensureColumns();
    const int source = sourceColumn(field);
    const int index = source >= 0 ? m_columnBySource.value(source, -1) : -1;
    if (index < 0)
        return;
    // The column becomes a lookup whatever editor it had; the list replaces the earlier one as a
    // whole.
    m_columns[index].editor = Editor::Lookup;
    m_columns[index].lookup = items;
    m_view->viewport()->update();
}

int TDataGrid::columnOf(const QString &field) const
{
    return sourceColumn(field);
}

// Finds a field's column in the source model. The table answers by its own field index; other
// models are searched by header text, ignoring case, and the first match wins. Callers must treat
// a negative result as not found.
int TDataGrid::sourceColumn(const QString &field) const
{
    if (!m_model)
        return -1;
    if (m_table) {
        const int index = m_table->FieldIndex(field);
        return index < m_model->columnCount() ? index : -1;
    }
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (fieldName(c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QString TDataGrid::fieldName(int source) const
{
    if (m_table && source >= 0 && source < m_table->FieldCount())
        return m_table->Field(source).name;
    // Asks the source model and not the proxy, whose header may show a column's title instead of
    // the field name.
    return m_model ? m_model->headerData(source, Qt::Horizontal).toString() : QString();
}

// Returns null for a column without a definition. The pointer leads into m_columns, so do not keep
// it across a change to that list. The check against the size covers the time between a new list
// and the rebuilt index.
const TDataGrid::Column *TDataGrid::columnForSource(int source) const
{
    const int index = m_columnBySource.value(source, -1);
    return index >= 0 && index < m_columns.size() ? &m_columns.at(index) : nullptr;
}

bool TDataGrid::isReadOnlyColumn(int source) const
{
    // The grid's own setting overrides the columns': a column cannot be made editable in a
    // read-only grid.
    if (m_readOnly)
        return true;
    const Column *column = columnForSource(source);
    return column && column->readOnly;
}

// The text of a cell as the user reads it, from a source index. Both the filter and the painting
// of lookup cells use it, so what is typed in the filter matches what is shown. A value missing
// from the lookup list appears as stored.
QString TDataGrid::cellText(const QModelIndex &sourceIndex) const
{
    const Column *column = columnForSource(sourceIndex.column());
    if (column && column->editor == Editor::Lookup) {
        const QVariant value = sourceIndex.data(Qt::EditRole);
        for (const auto &item : column->lookup) {
            if (sameValue(item.second, value))
                return item.first;
        }
    }
    return m_delegate->displayText(sourceIndex.data(Qt::DisplayRole), m_view->locale());
}

// ---- appearance

void TDataGrid::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_view->viewport()->update();
}

void TDataGrid::setEmptyText(const QString &text)
{
    // The cast holds because the constructor always makes m_view a GridView.
    static_cast<GridView *>(m_view)->emptyText = text;
    m_view->viewport()->update();
}

void TDataGrid::setGridLines(bool shown)
{
    m_view->setShowGrid(shown);
}

void TDataGrid::setSortingEnabled(bool enabled)
{
    // Qt sorts at once by the indicator's column; none is chosen until a title is clicked.
    if (enabled)
        m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_view->setSortingEnabled(enabled);
    // Qt's own switch covers clicks on titles only, so the menu's sorting actions are switched
    // along with it. The actions are children of the menu, which is why findChild reaches them.
    for (const char *name : {"sortAscending", "sortDescending", "clearSorting"}) {
        if (QAction *action = m_headerMenu->findChild<QAction *>(QLatin1String(name)))
            action->setEnabled(enabled);
    }
}

void TDataGrid::setFilterRowVisible(bool visible)
{
    // Hiding the row does not lift the filters, which live in the proxy; clearFilters does that.
    // Showing it again brings back only the label, and a click on it opens the editors.
    m_filterLabel->setVisible(visible);
    if (!visible)
        m_filterEditors->hide();
}

void TDataGrid::setFooterVisible(bool visible)
{
    m_footer->setVisible(visible);
}

void TDataGrid::updateFooter()
{
    m_footer->setText(footerText());
}

QString TDataGrid::footerText() const
{
    // Counts the proxy's rows, so records hidden by a filter are left out.
    return tr("Registros: ") + QString::number(m_proxy->rowCount());
}

// ---- filter row

void TDataGrid::setColumnFilter(const QString &field, const QString &text)
{
    // Serves both callers in code and the filter editors, whose textChanged signal ends here.
    const int source = sourceColumn(field);
    if (source < 0)
        return;
    m_proxy->setFilterText(source, text);
    for (QLineEdit *edit : m_filterEditors->findChildren<QLineEdit *>()) {
        // The editor being typed in already has this text and is left alone, which keeps its
        // cursor in place. The blocker stops setText from calling this method again.
        if (edit->property("sourceColumn").toInt() == source && edit->text() != text) {
            const QSignalBlocker block(edit);
            edit->setText(text);
        }
    }
    updateFooter();
}

void TDataGrid::clearFilters()
{
    m_proxy->clearFilterTexts();
    for (QLineEdit *edit : m_filterEditors->findChildren<QLineEdit *>()) {
        // The proxy is already cleared; without the blocker each editor would set its filter again
        // and refilter the rows.
        const QSignalBlocker block(edit);
        edit->clear();
    }
    updateFooter();
}

// Builds one editor for each visible column, replacing the old ones. The texts are read back from
// the proxy, so rebuilding while filters are active loses none of them.
void TDataGrid::showFilterEditors()
{
    // Deleted at once and not later, so that layoutFilterEditors does not find the old editors
    // among the children.
    qDeleteAll(m_filterEditors->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly));
    const int count = m_model ? m_model->columnCount() : 0;
    int height = 0;
    for (int source = 0; source < count; ++source) {
        if (m_view->isColumnHidden(source))
            continue;
        auto *edit = new QLineEdit(m_filterEditors);
        const QString field = fieldName(source);
        edit->setObjectName(QStringLiteral("filter_") + field);
        edit->setProperty("sourceColumn", source);
        // Set before the signal is connected, so that restoring a text does not filter again.
        edit->setText(m_proxy->filterText(source));
        // Captures the field's name, which setColumnFilter resolves to a column again at each
        // change.
        connect(edit, &QLineEdit::textChanged, this,
                [this, field](const QString &text) { setColumnFilter(field, text); });
        height = edit->sizeHint().height();
    }
    m_filterEditors->setFixedHeight(height);
    m_filterEditors->show();
    layoutFilterEditors();
}

void TDataGrid::layoutFilterEditors()
{
    // isHidden tells whether the editors were hidden on purpose; isVisible would also be false
    // while the grid itself is not on screen yet.
    if (!m_filterEditors || m_filterEditors->isHidden())
        return;
    const QHeaderView *header = m_view->horizontalHeader();
    // Section positions count from the header's viewport, while the editors start at the grid's
    // left edge, so the frame and the row header are added. With a frame of 1, a row header of 30
    // and a section at 100, the editor sits at x = 131; scrolled by 40 it sits at 91.
    const int left =
        m_view->frameWidth() +
        (m_view->verticalHeader()->isVisible() ? m_view->verticalHeader()->width() : 0);
    for (QLineEdit *edit : m_filterEditors->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly)) {
        const int source = edit->property("sourceColumn").toInt();
        const bool shown = !m_view->isColumnHidden(source);
        edit->setVisible(shown);
        if (shown) {
            edit->setGeometry(left + header->sectionViewportPosition(source), 0,
                              header->sectionSize(source), m_filterEditors->height());
        }
    }
}

// ---- current row

int TDataGrid::toSourceRow(int viewRow) const
{
    // Also catches the -1 of an invalid index, so callers can pass the view's row unchecked.
    if (viewRow < 0 || viewRow >= m_proxy->rowCount())
        return -1;
    return m_proxy->mapToSource(m_proxy->index(viewRow, 0)).row();
}

int TDataGrid::toViewRow(int sourceRow) const
{
    if (!m_model || sourceRow < 0 || sourceRow >= m_model->rowCount())
        return -1;
    // A row hidden by the filter maps to an invalid index, whose row() is -1. The result -1 thus
    // means either out of range or not shown.
    return m_proxy->mapFromSource(m_model->index(sourceRow, 0)).row();
}

int TDataGrid::currentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? toSourceRow(current.row()) : -1;
}

// Takes a source row. Setting the view's current index fires currentRowChanged, and
// viewCurrentChanged then takes the table to the same record unless m_syncing is set.
void TDataGrid::setCurrentRow(int row)
{
    const int viewRow = toViewRow(row);
    if (viewRow < 0) {
        // A row the grid does not show: the table still goes there, the grid shows none.
        if (m_table && row >= 0 && row < m_table->RecordCount()) {
            try {
                m_table->GotoBookmark(m_table->bookmarkAt(row));
            } catch (const Abort &) {
            } catch (const Error &e) {
                showError(e.message());
            }
        }
        return;
    }
    // Stays in the user's column. If there is none or it is hidden, the column at the left edge of
    // the view is used, and qMax covers a header with no columns.
    int column = m_view->currentIndex().column();
    if (column < 0 || m_view->isColumnHidden(column))
        column = m_view->horizontalHeader()->logicalIndexAt(0);
    const QModelIndex index = m_proxy->index(viewRow, qMax(0, column));
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_view->scrollTo(index);
}

QList<int> TDataGrid::selectedRows() const
{
    QList<int> viewRows;
    for (const QModelIndex &index : m_view->selectionModel()->selectedIndexes()) {
        // The selection has an index for each cell, so a selected row turns up once per column.
        if (!viewRows.contains(index.row()))
            viewRows << index.row();
    }
    // Sorted by view row before mapping, so the result follows the order on screen. If view rows 0
    // and 2 are source rows 7 and 3, the list is 7, 3.
    std::sort(viewRows.begin(), viewRows.end());
    QList<int> rows;
    for (int viewRow : viewRows)
        rows << toSourceRow(viewRow);
    return rows;
}

void TDataGrid::followTableCursor()
{
    // While m_syncing is set the grid itself is moving the table, and following would run in a
    // circle. In the Insert state the grid keeps its row; appendRow sets the new one after
    // posting.
    if (!m_table || m_syncing || m_table->GetState() == TMemTable::State::Insert)
        return;
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    // RecNo counts from 1 and rows from 0. A RecNo of 0 gives -1, which toViewRow treats as not
    // shown.
    const int row = m_table->RecNo() - 1;
    if (toViewRow(row) < 0) {
        // The table's record is hidden by the filter, so the grid shows no current row rather than
        // a wrong one. Clearing also reports row -1 through currentRowChanged.
        if (m_view->currentIndex().isValid())
            m_view->selectionModel()->clear();
        return;
    }
    // When the row is already current nothing is set, since setCurrentRow would reduce a multiple
    // selection to one row.
    if (currentRow() != row)
        setCurrentRow(row);
}

// Takes the table to the row the user chose, then reports it. When followTableCursor caused the
// change, m_syncing is set, the table is already there and only the signal is sent. If the table
// refuses to move, no signal goes out for the refused row.
void TDataGrid::viewCurrentChanged()
{
    const int row = currentRow();
    if (m_table && !m_syncing && row >= 0) {
        bool moved = false;
        {
            // The inner block ends the guard before the queued followTableCursor runs; with
            // m_syncing still set, that call would return without doing anything.
            const QScopedValueRollback<bool> syncing(m_syncing, true);
            const TBookmark bookmark = m_table->bookmarkAt(row);
            try {
                if (m_table->GetBookmark() != bookmark)
                    m_table->GotoBookmark(bookmark);
                moved = true;
            } catch (const Abort &) {
            } catch (const Error &e) {
                showError(e.message());
            }
        }
        // A pending edit that could not be posted keeps the table where it was: so does the
        // grid, once the view has finished handling the click that moved it.
        if (!moved) {
            // Queued because this runs inside the view's own change of current row, and moving it
            // back now would interfere with that.
            QMetaObject::invokeMethod(this, &TDataGrid::followTableCursor, Qt::QueuedConnection);
            return;
        }
    }
    emit currentRowChanged(row);
}

// ---- commands

void TDataGrid::appendRow()
{
    if (!m_allowInsert || m_readOnly || !m_model)
        return;
    int row = -1;
    if (m_table) {
        // The row is posted at once (its new-record defaults, then its post rules), so that
        // the grid shows it and the user types into it; a refused row is dropped.
        try {
            m_table->Append();
            m_table->Post();
        } catch (const Abort &) {
            m_table->Cancel();
            return;
        } catch (const Error &e) {
            m_table->Cancel();
            showError(e.message());
            return;
        }
        // Read after Post, so that it is the record's final position.
        row = m_table->RecNo() - 1;
    } else {
        row = m_model->rowCount();
        if (!m_model->insertRow(row))
            return;
    }
    // Takes a source row, which is what both branches give. If a filter hides the new row, the
    // grid shows no change of its own.
    setCurrentRow(row);
}

// Opens the memo of a cell for editing or for reading only. The caption falls back from
// memoCaption to the title and then to the field name.
void TDataGrid::showMemo(const QModelIndex &viewIndex)
{
    const QModelIndex source = m_proxy->mapToSource(viewIndex);
    const Column *column = columnForSource(source.column());
    if (!source.isValid() || !column)
        return;
    const QString caption = !column->memoCaption.isEmpty()
                                ? column->memoCaption
                                : (column->title.isEmpty() ? column->field : column->title);
    if (column->memoEditable && !isReadOnlyColumn(source.column())) {
        editMemo(source, caption);
        return;
    }
    const QString field = m_model->headerData(source.column(), Qt::Horizontal).toString();
    // memoText supplies a text for the row in place of the stored value. It is wrapped in a model
    // of one cell, so that ShowMemoForm can be called the same way; the header has to carry the
    // same field name that is passed to it.
    if (column->memoText) {
        QStandardItemModel text(1, 1);
        text.setHorizontalHeaderLabels({field});
        text.setItem(0, 0, new QStandardItem(column->memoText(source.row())));
        ShowMemoForm(&text, 0, field, caption);
        return;
    }
    ShowMemoForm(m_model, source.row(), field, caption);
}

void TDataGrid::editMemo(const QModelIndex &source, const QString &caption)
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("frmMemoEdit"));
    dialog.setWindowTitle(caption);
    auto *memo = new QPlainTextEdit(&dialog);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setPlainText(m_model->data(source, Qt::EditRole).toString());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Ctrl+L empties only the editor; the cell changes when OK is pressed.
    auto *clear = new QShortcut(QKeySequence(QStringLiteral("Ctrl+L")), &dialog);
    connect(clear, &QShortcut::activated, memo, &QPlainTextEdit::clear);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(memo, 1);
    layout->addWidget(buttons);
    dialog.resize(360, 200);
    if (execModal(dialog) != QDialog::Accepted)
        return;
    const QString text = memo->toPlainText();
    // A text of blanks alone is stored as null. Any other text is stored as typed, with its
    // leading and trailing blanks.
    m_model->setData(source, text.trimmed().isEmpty() ? QVariant() : QVariant(text), Qt::EditRole);
}

void TDataGrid::showHeaderMenu(const QPoint &pos)
{
    // Set before the menu opens, because its actions work on this column. It is -1 when the click
    // falls beyond the last title.
    m_headerColumn = m_view->horizontalHeader()->logicalIndexAt(pos);
    m_headerMenu->popup(m_view->horizontalHeader()->mapToGlobal(pos));
}

void TDataGrid::setPopupMenu(QMenu *menu)
{
    m_popup = menu;
}

void TDataGrid::showPopup(const QPoint &pos)
{
    if (!m_popup)
        return;
    const QModelIndex index = m_view->indexAt(pos);
    // The clicked row becomes current first, so that the menu's commands apply to it. A click on
    // the empty area keeps the current row and still opens the menu.
    if (index.isValid())
        setCurrentRow(toSourceRow(index.row()));
    // For a scroll area the position of this signal is relative to the viewport, so it is mapped
    // from there and not from the view.
    m_popup->popup(m_view->viewport()->mapToGlobal(pos));
}

// A drop needs both a handler and one of the item model formats; without a handler the grid
// refuses every drag.
bool TDataGrid::dragAccepted(QDropEvent *event) const
{
    if (!dropHandler || !event->mimeData())
        return false;
    for (const QString &type : listBoxMimeTypes()) {
        if (event->mimeData()->hasFormat(type))
            return true;
    }
    return false;
}

bool TDataGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_filterLabel && event->type() == QEvent::MouseButtonRelease) {
        showFilterEditors();
        // The editors are created in source column order, so the focus goes to the first visible
        // column in the model, even if the user has moved it.
        if (auto *first = m_filterEditors->findChild<QLineEdit *>())
            first->setFocus();
        return true;
    }
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // In an empty grid the current row is -1 and rowCount() - 1 is -1 too, so the Down key
        // adds the first row there as well.
        const bool onLastRow = m_view->currentIndex().row() == m_proxy->rowCount() - 1;
        const bool plain =
            !(key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
        if (m_allowInsert && plain &&
            (key->key() == Qt::Key_Insert || (key->key() == Qt::Key_Down && onLastRow))) {
            appendRow();
            // The key is used up even when appendRow declines, for instance in a read-only grid.
            return true;
        }
        return false;
    }
    if (watched == m_view->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // The view never takes drops of its own: only the handler does.
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (dragAccepted(drag))
                drag->acceptProposedAction();
            else
                drag->ignore();
            // Returning true keeps the event from the view, whose own drop handling would
            // otherwise overrule the answer given here.
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            if (!dragAccepted(drop)) {
                drop->ignore();
                return true;
            }
            dropHandler(drop);
            // The list keeps its items: nothing is moved out of it.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tolvaren
