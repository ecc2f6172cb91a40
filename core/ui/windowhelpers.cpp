/*
 * Keeps the wait window and a pointer to the main window as process-wide state, and builds on them
 * the notices, popups and questions that other windows call for. Without a main window, notices
 * are refused, and the wait window and memo popup centre on their screen instead. Blocking dialogs
 * run through execModal, whose guard uses waitWindow() and waitWindowCloseCount() to put the wait
 * window aside and to decide whether it returns. The tab, grid, combo and colour routines use none
 * of this state; a cell out of range, a failed statement or a malformed colour leaves them as an
 * Error.
 */
#include "windowhelpers.h"

#include "common/error.h"
#include "db/sqlerrortext.h"
#include "frmaguarde.h"
#include "waitwindowguard.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace tolvaren {
namespace {

// Turns null by itself when the window is destroyed, so later calls behave as if none had been
// set.
QPointer<QWidget> g_mainWindow;
// Has no parent widget, so nothing else frees it: ShowWaitMessage makes it and FreeWaitWindow
// deletes it.
TfrmAguarde *g_waitWindow = nullptr;
// Only grows. A guard that stored 4 and finds 5 at its end knows that an "F" came in between and
// leaves the window hidden.
quint64 g_waitCloses = 0;

// Centres on the frame of `over`, or on the free area of the window's own screen when `over` is
// null. A window of 300 by 120 gets its corner 150 left of and 60 above the centre; with no valid
// area it stays where it is.
void centreOn(QWidget *window, QWidget *over)
{
    const QRect area = over ? over->frameGeometry()
                            : (window->screen() ? window->screen()->availableGeometry() : QRect());
    if (area.isValid())
        window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

// Esc closes the popup; Ctrl+A selects the whole memo.
class MemoKeys : public QObject
{
public:
    // Being a child of the dialog, the filter is freed with it, so its two pointers are not used
    // after the dialog is gone.
    MemoKeys(QDialog *dialog, QPlainTextEdit *memo) : QObject(dialog), m_dialog(dialog), m_memo(memo)
    {
    }

protected:
    // Returning true swallows the key; false hands it on, which keeps scrolling and copying
    // working in the memo.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            m_dialog->reject();
            return true;
        }
        // The modifiers must be exactly Ctrl, so Ctrl+Shift+A passes through.
        if (key->key() == Qt::Key_A && key->modifiers() == Qt::ControlModifier) {
            m_memo->selectAll();
            return true;
        }
        return false;
    }

private:
    QDialog *m_dialog;
    QPlainTextEdit *m_memo;
};

// Finds a column by its header text in any case. The first match wins, and -1 means that no header
// matches.
int columnNamed(const QAbstractItemModel *model, const QString &name)
{
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal).toString().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

} // namespace

void setHelperMainWindow(QWidget *window)
{
    g_mainWindow = window;
}

QWidget *helperMainWindow()
{
    return g_mainWindow.data();
}

void ShowWaitMessage(const QString &message, const QString &kind, const QString &)
{
    if (kind == QLatin1String("A")) {
        if (!g_waitWindow) {
            g_waitWindow = new TfrmAguarde;
            watchModalWindows();
        }
        if (!message.trimmed().isEmpty())
            g_waitWindow->Label1()->setText(message);
        centreOn(g_waitWindow, g_mainWindow);
        g_waitWindow->show();
        // The caller may keep the thread busy right after this, so the label is painted at once
        // instead of at the next event loop pass. processEvents then delivers what is pending,
        // user input included, so other slots can run before this call returns.
        g_waitWindow->Label1()->repaint();
        QCoreApplication::processEvents();
    } else if (kind == QLatin1String("F")) {
        // Counted even when the window is missing or already hidden. While a guard has it hidden,
        // hiding it again changes nothing, and the count is the only trace of the close.
        ++g_waitCloses;
        if (g_waitWindow)
            g_waitWindow->hide();
    }
}

quint64 waitWindowCloseCount()
{
    return g_waitCloses;
}

TfrmAguarde *waitWindow()
{
    return g_waitWindow;
}

void FreeWaitWindow()
{
    delete g_waitWindow;
    // Null makes the next "A" build a new window instead of using the deleted one.
    g_waitWindow = nullptr;
}

QLabel *ShowNotice(const QString &text, int kind)
{
    // Both tables are indexed by kind, so their order must match and the range check below must
    // fit their length.
    static const char *const borders[] = {"#3090cf", "#2e8b57", "#c0392b"};
    static const char *const names[] = {"AdvAlertWin", "AdvAlertWinOrig", "AdvAlertWinDest"};
    if (kind < 0 || kind > 2 || !g_mainWindow)
        return nullptr;
    // The object name is the only record of a notice: one already made for this kind is found
    // among the main window's direct children and reused.
    auto *notice = g_mainWindow->findChild<QLabel *>(QLatin1String(names[kind]),
                                                     Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new QLabel(g_mainWindow);
        notice->setObjectName(QLatin1String(names[kind]));
        notice->setTextFormat(Qt::RichText);
        notice->setWordWrap(true);
        notice->setFixedWidth(280);
        notice->setStyleSheet(QStringLiteral("QLabel { background: #fffff0; border: 2px solid %1; "
                                             "padding: 8px; }")
                                  .arg(QLatin1String(borders[kind])));
        auto *timer = new QTimer(notice);
        timer->setObjectName(QStringLiteral("hideTimer"));
        timer->setSingleShot(true);
        timer->setInterval(5000);
        QObject::connect(timer, &QTimer::timeout, notice, &QWidget::hide);
    }
    notice->setText(text.trimmed());
    // The width is fixed, so this sets the height the wrapped text needs. It has to come before
    // the position, which is worked out from that height.
    notice->adjustSize();
    // Each kind has its own slot down the right edge. For a notice 40 high, kinds 0, 1 and 2 start
    // at 8, 56 and 104; in a main window 600 wide the left edge is 600 - 280 - 8 = 312.
    const int y = 8 + kind * (notice->height() + 8);
    notice->move(g_mainWindow->width() - notice->width() - 8, y);
    notice->raise();
    notice->show();
    // Starting a running timer begins its interval again, so a repeated notice stays for the full
    // time after the latest call.
    notice->findChild<QTimer *>(QStringLiteral("hideTimer"))->start();
    return notice;
}

QDialog *createMemoForm(QAbstractItemModel *model, int row, const QString &fieldName,
                        const QString &caption, QWidget *parent)
{
    if (!model || model->rowCount() == 0)
        return nullptr;
    auto *dialog = new QDialog(parent ? parent : g_mainWindow.data(), Qt::Tool);
    dialog->setObjectName(QStringLiteral("AFrm"));
    dialog->setWindowTitle(caption);
    dialog->resize(300, 120);
    auto *memo = new QPlainTextEdit(dialog);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setFrameShape(QFrame::NoFrame);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setStyleSheet(QStringLiteral("background: %1;").arg(HexToColor(QStringLiteral("FFFFE0")).name()));
    // A field name that matches no header still gives a dialog, with an empty memo.
    const int column = columnNamed(model, fieldName);
    if (column >= 0)
        memo->setPlainText(model->data(model->index(row, column)).toString());
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo);
    auto *keys = new MemoKeys(dialog, memo);
    // Key presses reach the widget with the focus first, normally the memo, which may use them up;
    // the dialog gets the filter for when the focus is on itself.
    dialog->installEventFilter(keys);
    memo->installEventFilter(keys);
    centreOn(dialog, g_mainWindow);
    return dialog;
}

bool ShowMemoForm(QAbstractItemModel *model, int row, const QString &fieldName,
                  const QString &caption)
{
    QDialog *dialog = createMemoForm(model, row, fieldName, caption);
    if (!dialog)
        return false;
    execModal(*dialog);
    // Closing only hides the dialog, and its parent would otherwise keep it until the main window
    // goes.
    delete dialog;
    return true;
}

QMessageBox::StandardButton MessageDlgCaptions(const QString &message, const QString &title,
                                               const QString &yesCaption, const QString &noCaption,
                                               const QString &cancelCaption,
                                               const std::function<void(QMessageBox &)> &prepare)
{
    QMessageBox box(QMessageBox::Question, title, message,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, dialogParent());
    box.button(QMessageBox::Yes)->setText(yesCaption);
    box.button(QMessageBox::No)->setText(noCaption);
    box.button(QMessageBox::Cancel)->setText(cancelCaption);
    if (prepare)
        prepare(box);
    // With standard buttons, exec returns the value of the one pressed. The new captions do not
    // change those values, and Escape counts as Cancel.
    return static_cast<QMessageBox::StandardButton>(execModal(box));
}

bool EmbedFormInTab(const std::function<QWidget *()> &make, const QString &className,
                    QTabWidget *tabs, const QString &caption, const QString &name, bool activateNew,
                    bool activateExisting)
{
    const QString formName = name.isEmpty() ? className.mid(1).trimmed() : name;
    const QString sheetName = QStringLiteral("TabSheet_") + formName;
    // Searches all levels, because QTabWidget keeps its pages inside an inner stack and they are
    // not its direct children. The sheet's name is thus what prevents a second tab, and `make` is
    // not called when it is found.
    if (QWidget *existing = tabs->findChild<QWidget *>(sheetName)) {
        if (activateExisting)
            tabs->setCurrentWidget(existing);
        return false;
    }
    QWidget *form = make();
    form->setObjectName(formName);
    if (!caption.isEmpty())
        form->setWindowTitle(caption);
    auto *sheet = new QWidget;
    sheet->setObjectName(sheetName);
    sheet->setProperty("tag", 1);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    // Plain widget flags turn a form made as a window into a child of the sheet. Changing the
    // parent also hides it, hence the show() below.
    form->setParent(sheet, Qt::Widget);
    layout->addWidget(form);
    form->show();
    const int index = tabs->addTab(sheet, form->windowTitle() + QStringLiteral("     "));
    // Without `activateNew` the first tab becomes current, even if another one was before the
    // call.
    tabs->setCurrentIndex(activateNew ? index : 0);
    return true;
}

QString localizedGridText(const QString &defaultText)
{
    // Built once, on the first call. The match is exact, including case and ampersands, and an
    // unknown text comes back unchanged, so localizing the same menu twice does no harm.
    static const QHash<QString, QString> texts{
        {QStringLiteral("Drag a column header here to group by that column"),
         QStringLiteral("Arraste Aqui as Colunas Para Agrupa-las")},
        {QStringLiteral("Sort Ascending"), QStringLiteral("O&rdenar Ascendente")},
        {QStringLiteral("Sort Descending"), QStringLiteral("Or&denar Descendente")},
        {QStringLiteral("Clear Sorting"), QStringLiteral("&Limpar Ordenação")},
        {QStringLiteral("Group By This Field"), QStringLiteral("A&grupar por este Campo")},
        {QStringLiteral("Remove from grouping"), QStringLiteral("Remo&ver do Agrupamento")},
        {QStringLiteral("Group By Box"), QStringLiteral("Mostrar/Ocultar Grupos")},
        {QStringLiteral("Remove This Column"), QStringLiteral("Re&mover esta Coluna")},
        {QStringLiteral("Field Chooser"), QStringLiteral("Escol&her Campos")},
        {QStringLiteral("Best Fit"), QStringLiteral("Melhor t&amanho")},
        {QStringLiteral("Best Fit (all columns)"), QStringLiteral("Melhor t&amanho(Todos)")},
        {QStringLiteral("Footer"), QStringLiteral("Mostrar/Ocultar &Sumário")},
        {QStringLiteral("Group Footers"), QStringLiteral("Agru&par Sumário")},
    };
    return texts.value(defaultText, defaultText);
}

void LocalizeGridPopup(QMenu *menu)
{
    if (!menu)
        return;
    for (QAction *action : menu->actions()) {
        action->setText(localizedGridText(action->text()));
        // An action without a sub-menu passes null, which ends the recursion at the check above.
        LocalizeGridPopup(action->menu());
    }
}

void PlaceControlInGridPanel(QGridLayout *grid, int columns, int rows, QWidget *control,
                             int column, int row, int columnSpan, int rowSpan, bool replace)
{
    // Checked before the layout is touched, so a refused call leaves the grid as it was.
    if (column < 0 || column > columns - 1 || row < 0 || row > rows - 1)
        throw Error(QStringLiteral("Valor [%1,%2] Fora da Faixa '%3'.")
                        .arg(column)
                        .arg(row)
                        .arg(grid->objectName()));
    if (replace) {
        if (QLayoutItem *item = grid->itemAtPosition(row, column)) {
            if (QWidget *other = item->widget(); other && other != control) {
                grid->removeWidget(other);
                // removeWidget neither hides nor deletes: the old control keeps its parent and
                // would stay drawn in its old place.
                other->hide();
            }
        }
    }
    // Lets a control that is already in this grid move to the new cell; for one that is not, it
    // does nothing. Note that addWidget takes row before column, the reverse of this function.
    grid->removeWidget(control);
    grid->addWidget(control, row, column, rowSpan, columnSpan);
}

void BindLookupComboToSql(const QString &sql, QComboBox *combo, QSqlDatabase db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Runs before the combo is cleared, so a failed statement leaves the old items in place.
    if (!query.exec(sql))
        throw Error(sqlErrorText(query.lastError()));
    combo->clear();
    while (query.next())
        combo->addItem(query.value(1).toString(), query.value(0));
}

QColor HexToColor(const QString &hex)
{
    bool ok = hex.size() == 6;
    const uint value = ok ? hex.toUInt(&ok, 16) : 0;
    if (!ok)
        throw Error(QStringLiteral("'%1' não é um valor hexadecimal válido.").arg(hex));
    // For "3090cf" the shifts and masks give 0x30, 0x90 and 0xcf, that is 48, 144 and 207.
    return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

void KillApplicationProcess()
{
    // _exit skips exit handlers, static destructors and the flushing of C streams, so buffered
    // output is written out first.
    std::fflush(nullptr);
    _exit(0);
}

} // namespace tolvaren
