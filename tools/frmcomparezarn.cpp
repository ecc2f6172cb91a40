/*
 * Compares two texts line by line and shows them side by side in a grid of four columns: number
 * and text of the left side, then number and text of the right. The first showing loads both sides
 * from the _sourceCode and _sourceName members, which must therefore be set before, and then runs
 * Compare. Loading a side discards the previous result, because the rows of the grid combine both
 * sides. After a comparison, row n of the grid is record n of m_diff, and the colouring and the
 * jumps between differences depend on that.
 */
#include "frmcomparezarn.h"

#include "comparecelldelegate.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

// QT_TRANSLATE_NOOP just marks the captions for translation; the lookup happens in the tr() calls
// that use them.
const char *const kSourceCaption = QT_TRANSLATE_NOOP("tolvaren::TfrmCompareZarn", " SQL/Tabela Source: %1");
const char *const kTargetCaption = QT_TRANSLATE_NOOP("tolvaren::TfrmCompareZarn", " SQL/Tabela Target: %1");
constexpr int kRowHeight = 17;

QColor kindColour(TChangeKind kind)
{
    switch (kind) {
    case TChangeKind::ckAdd:
        return QColor(0xAA, 0xAA, 0xFF);
    case TChangeKind::ckDelete:
        return QColor(0xFF, 0xAA, 0xAA);
    case TChangeKind::ckModify:
        return QColor(0xAA, 0xFF, 0xAA);
    default:
        return QColor(Qt::white);
    }
}

// Splits a text into lines whatever its line ends are. "a\r\nb\n" becomes "a\nb\n", splits into
// "a", "b" and an empty rest, and gives two lines. An empty text gives no lines, while a single
// line break gives one empty line.
QStringList linesOf(const QString &text)
{
    if (text.isEmpty())
        return {};
    QString normal = text;
    // The pair must be replaced before the single carriage return, or "\r\n" would turn into two
    // line breaks.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normal.split(QLatin1Char('\n'));
    // A final line break ends the last line and does not start another one.
    if (normal.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

// The table owns the item and deletes the one it replaces. The flags leave out editing.
void setCell(QTableWidget *grid, int row, int column, const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    grid->setItem(row, column, item);
}

} // namespace

TfrmCompareZarn::TfrmCompareZarn(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCompareZarn"));
    setWindowTitle(tr("Compare"));
    // The dialog deletes itself when closed, so it has to be created with new, and a pointer to it
    // is not valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 600);
    lblSource = new QLabel(tr(kSourceCaption).arg(QString()), this);
    lblSource->setObjectName(QStringLiteral("lblSource"));
    lblTarget = new QLabel(tr(kTargetCaption).arg(QString()), this);
    lblTarget->setObjectName(QStringLiteral("lblTarget"));
    auto *captions = new QHBoxLayout;
    captions->addWidget(lblSource, 1);
    captions->addWidget(lblTarget, 1);

    ResultGrid = new QTableWidget(0, 4, this);
    ResultGrid->setObjectName(QStringLiteral("ResultGrid"));
    ResultGrid->horizontalHeader()->hide();
    ResultGrid->verticalHeader()->hide();
    ResultGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    ResultGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ResultGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ResultGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ResultGrid->setShowGrid(false);
    ResultGrid->setWordWrap(false);
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    ResultGrid->setFont(fixed);
    // The delegate asks this function whether either side holds lines, so it follows later loads
    // without being told.
    ResultGrid->setItemDelegate(new TCompareCellDelegate(
        [this] { return !m_source1.isEmpty() || !m_source2.isEmpty(); }, ResultGrid));

    const auto button = [this](QPushButton *&field, const char *name, const QString &caption) {
        field = new QPushButton(caption, this);
        field->setObjectName(QLatin1String(name));
    };
    button(btnComparar, "btnComparar", tr("&Comparar"));
    button(btnAnterior, "btnAnterior", tr("Anterior"));
    button(btnProxima, "btnProxima", tr("Próxima"));
    button(btnFechar, "btnFechar", tr("Fechar"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnComparar);
    buttons->addWidget(btnAnterior);
    buttons->addWidget(btnProxima);
    buttons->addStretch(1);
    buttons->addWidget(btnFechar);

    auto *status = new QHBoxLayout;
    status->setSpacing(2);
    const QStringList legends{QStringLiteral("-"), QStringLiteral("+"), QStringLiteral("~")};
    const QStringList hints{tr("Deleted"), tr("Added"), tr("Modified")};
    const QList<QColor> colours{QColor(Qt::red), QColor(Qt::blue), QColor(Qt::green)};
    // The positions matter elsewhere: panels 0 to 2 are the colour legend, and 3 to 6 hold the
    // statistics that Compare fills and clearSides empties.
    for (int i = 0; i < 7; ++i) {
        auto *panel = new QLabel(this);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        if (i < 3) {
            panel->setText(legends.at(i));
            panel->setToolTip(hints.at(i));
            panel->setFixedWidth(20);
            panel->setIndent(i == 0 ? 7 : 3);
            panel->setAutoFillBackground(true);
            QPalette palette = panel->palette();
            palette.setColor(QPalette::Window, colours.at(i));
            palette.setColor(QPalette::WindowText, QColor(Qt::darkBlue));
            panel->setPalette(palette);
            QFont bold = panel->font();
            bold.setBold(true);
            panel->setFont(bold);
        } else {
            panel->setFixedWidth(100);
        }
        StatusBar << panel;
        status->addWidget(panel);
    }
    status->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(captions);
    layout->addWidget(ResultGrid, 1);
    layout->addLayout(buttons);
    layout->addLayout(status);

    connect(btnComparar, &QPushButton::clicked, this, [this] { Compare(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F9), this), &QShortcut::activated, this, [this] { Compare(); });
    connect(btnProxima, &QPushButton::clicked, this, [this] { NextDifference(); });
    connect(btnAnterior, &QPushButton::clicked, this, [this] { PreviousDifference(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] {
        // Compare checks for a cancelled run and then leaves the grid untouched.
        m_diff.Cancel();
        close();
    });
}

void TfrmCompareZarn::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fitColumns();
    // Showing the dialog again refits the columns but keeps the loaded texts and the result.
    if (m_shown)
        return;
    m_shown = true;
    LoadLeftText();
    LoadRightText();
    Compare();
}

void TfrmCompareZarn::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitColumns();
}

// The number columns take 40 pixels each and the text columns share the rest: a viewport of 1000
// gives (1000 - 80) / 2 = 460 for each text. Below a width of 160 the texts stay at 40, and the
// grid becomes wider than its viewport.
void TfrmCompareZarn::fitColumns()
{
    const int half = qMax(40, (ResultGrid->viewport()->width() - 80) / 2);
    ResultGrid->setColumnWidth(0, 40);
    ResultGrid->setColumnWidth(1, half);
    ResultGrid->setColumnWidth(2, 40);
    ResultGrid->setColumnWidth(3, half);
}

// Just one side's lines and caption are emptied, but the grid, the comparison and the statistics
// go as a whole, since they were made from both sides.
void TfrmCompareZarn::clearSides(bool left)
{
    (left ? m_source1 : m_source2).clear();
    (left ? lblSource : lblTarget)->setText(tr(left ? kSourceCaption : kTargetCaption).arg(QString()));
    ResultGrid->setRowCount(0);
    m_diff.Clear();
    for (int i = 3; i < StatusBar.size(); ++i)
        StatusBar.at(i)->clear();
}

// Loads one side and redraws both. With 3 lines on the left and 5 on the right the grid gets 5
// rows, and paintRows supplies the empty cells on the left of the last two.
void TfrmCompareZarn::fillSide(bool left)
{
    clearSides(left);
    QStringList &lines = left ? m_source1 : m_source2;
    // Assigned after clearSides, which empties the same list.
    lines = linesOf(left ? _sourceCode1 : _sourceCode2);
    (left ? lblSource : lblTarget)->setText(tr(left ? kSourceCaption : kTargetCaption).arg(left ? _sourceName1 : _sourceName2));
    // Both sides as they are, numbered, until a comparison replaces them.
    ResultGrid->setRowCount(int(qMax(m_source1.size(), m_source2.size())));
    for (int side = 0; side < 2; ++side) {
        const QStringList &text = side == 0 ? m_source1 : m_source2;
        for (int row = 0; row < text.size(); ++row) {
            // Side 0 fills columns 0 and 1, side 1 fills columns 2 and 3.
            setCell(ResultGrid, row, side * 2, QString::number(row + 1));
            setCell(ResultGrid, row, side * 2 + 1, text.at(row));
        }
    }
    paintRows();
}

void TfrmCompareZarn::LoadLeftText()
{
    fillSide(true);
}

void TfrmCompareZarn::LoadRightText()
{
    fillSide(false);
}

// Replaces the plain listing by the aligned result. With an empty side there is nothing to
// compare, and the numbered lines stay as fillSide left them.
void TfrmCompareZarn::Compare()
{
    if (m_source1.isEmpty() || m_source2.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lines whose hashes match may still differ ("A" and "Ł" share their low byte): the
    // comparison runs over one key per distinct text, so only equal texts count as equal.
    QHash<QString, quint32> keys;
    // Both sides must share one key table. "a", "b", "a" on the left gives 0, 1, 0, and "b", "c"
    // on the right then gives 1, 2, so "b" has the same key on both sides.
    const auto keyed = [&keys](const QStringList &lines) {
        QVector<quint32> out;
        out.reserve(lines.size());
        for (const QString &line : lines) {
            auto it = keys.constFind(line);
            if (it == keys.constEnd())
                it = keys.insert(line, quint32(keys.size()));
            out.append(it.value());
        }
        return out;
    };
    const QVector<quint32> first = keyed(m_source1);
    const QVector<quint32> second = keyed(m_source2);
    const bool ended = m_diff.Execute(first, second);
    if (!ended || m_diff.Cancelled()) {
        // Override cursors are stacked by Qt, so this early way out has to take back the wait
        // cursor just as the normal end does.
        QApplication::restoreOverrideCursor();
        return;
    }
    // Old items must go first: an added row sets no left cells and a deleted row no right ones, so
    // earlier text would remain there.
    ResultGrid->clearContents();
    ResultGrid->setRowCount(m_diff.Count());
    for (int row = 0; row < m_diff.Count(); ++row) {
        const TCompareRec &rec = m_diff.Compares(row);
        // Unchanged and modified rows pass both tests and fill both sides. The indexes count from
        // 0 and the displayed line numbers from 1.
        if (rec.Kind != TChangeKind::ckAdd) {
            setCell(ResultGrid, row, 0, QString::number(rec.oldIndex1 + 1));
            setCell(ResultGrid, row, 1, m_source1.value(rec.oldIndex1));
        }
        if (rec.Kind != TChangeKind::ckDelete) {
            setCell(ResultGrid, row, 2, QString::number(rec.oldIndex2 + 1));
            setCell(ResultGrid, row, 3, m_source2.value(rec.oldIndex2));
        }
    }
    const TDiffStats &stats = m_diff.DiffStats();
    StatusBar.at(3)->setText(tr(" Matches: %1").arg(stats.matches));
    StatusBar.at(4)->setText(tr(" Modifies: %1").arg(stats.modifies));
    StatusBar.at(5)->setText(tr(" Adds: %1").arg(stats.adds));
    StatusBar.at(6)->setText(tr(" Deletes: %1").arg(stats.deletes));
    paintRows();
    QApplication::restoreOverrideCursor();
}

// The panel counts from 0 for matches through modifies and adds to 3 for deletes. value() gives
// null beyond the list, which becomes an empty string.
QString TfrmCompareZarn::statistic(int panel) const
{
    return StatusBar.value(3 + panel) ? StatusBar.at(3 + panel)->text() : QString();
}

// Rows outside the result count as unchanged, so callers need not check the range.
TChangeKind TfrmCompareZarn::rowKind(int row) const
{
    return row >= 0 && row < m_diff.Count() ? m_diff.Compares(row).Kind : TChangeKind::ckNone;
}

// Sets the background of the whole grid: with a result the text cells take the colour of their
// row's kind and the number cells the button colour, otherwise everything is white.
void TfrmCompareZarn::paintRows()
{
    const QColor face = palette().color(QPalette::Button);
    for (int row = 0; row < ResultGrid->rowCount(); ++row) {
        for (int column = 0; column < 4; ++column) {
            QTableWidgetItem *item = ResultGrid->item(row, column);
            // A background needs an item, so cells that were left out get an empty one; this also
            // colours the blank half of added and deleted rows.
            if (!item) {
                setCell(ResultGrid, row, column, QString());
                item = ResultGrid->item(row, column);
            }
            const bool text = column == 1 || column == 3;
            if (text && hasResult())
                item->setBackground(kindColour(rowKind(row)));
            else
                item->setBackground(hasResult() ? face : QColor(Qt::white));
        }
    }
}

// Going up, the row is placed at the bottom, which leaves the lines before it in view; going down,
// the grid scrolls just as far as needed.
void TfrmCompareZarn::selectRow(int row, bool scrollUp)
{
    ResultGrid->selectRow(row);
    ResultGrid->setCurrentCell(row, 0);
    ResultGrid->scrollToItem(ResultGrid->item(row, 0),
                             scrollUp ? QAbstractItemView::PositionAtBottom : QAbstractItemView::EnsureVisible);
}

// Leaves the current block of equal kind, then skips unchanged rows. With the kinds none, none,
// modify, modify, none, add, row 0 leads to row 2, and row 2 leads to row 5. Neighbouring blocks
// of different kinds are separate stops, and when no further difference follows, the walk ends on
// the last row.
void TfrmCompareZarn::NextDifference()
{
    if (!hasResult())
        return;
    const int last = m_diff.Count() - 1;
    // currentRow() is -1 while nothing is selected; the search then starts at row 0.
    int row = qMax(0, ResultGrid->currentRow());
    if (row >= last)
        return;
    const TChangeKind kind = rowKind(row);
    while (rowKind(row) == kind && row < last)
        ++row;
    while (rowKind(row) == TChangeKind::ckNone && row < last)
        ++row;
    selectRow(row, false);
}

// Mirrors NextDifference upwards, so it lands on the last row of the block before. In the same
// example row 5 leads to row 3, and from there, with no earlier difference, the walk ends on row
// 0.
void TfrmCompareZarn::PreviousDifference()
{
    if (!hasResult())
        return;
    int row = qMax(0, ResultGrid->currentRow());
    if (row <= 0)
        return;
    const TChangeKind kind = rowKind(row);
    while (rowKind(row) == kind && row > 0)
        --row;
    while (rowKind(row) == TChangeKind::ckNone && row > 0)
        --row;
    selectRow(row, true);
}

} // namespace tolvaren
