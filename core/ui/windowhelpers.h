#pragma once

#include <QColor>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class QAbstractItemModel;
class QComboBox;
class QDialog;
class QGridLayout;
class QLabel;
class QMenu;
class QTabWidget;
class QWidget;

namespace tolvaren {

class TfrmAguarde;

// Small routines through which windows and long operations talk to the user. Main thread
// only.

// The window the helpers centre on and show notices over (the main window); not owned.
void setHelperMainWindow(QWidget *window);
QWidget *helperMainWindow();

// Kind "A": shows the single wait window (made on first use) with the message, or with the
// last one when the message is blank, and lets pending events through. Kind "F": hides it.
// Other kinds do nothing.
void ShowWaitMessage(const QString &message, const QString &kind, const QString &unused = {});
// The wait window when it was ever made (else nullptr), and its release at program end.
TfrmAguarde *waitWindow();
void FreeWaitWindow();
// How many times kind "F" has closed the wait window: a TWaitWindowGuard brings the window
// back only when nobody closed it while its dialog showed.
quint64 waitWindowCloseCount();

// A short notice over the main window that goes away by itself: kind 0 general, 1 source
// side, 2 target side; other kinds, or no main window, show nothing. The text may carry
// simple markup (<b>, <font color>). Returns the notice shown (owned by the main window).
QLabel *ShowNotice(const QString &text, int kind);

// A read-only popup of a long text value of row `row` of the model, in the column named
// `fieldName`; Esc closes it, Ctrl+A selects all. False (and nothing shown) when the model
// has no rows. createMemoForm builds it without showing it.
bool ShowMemoForm(QAbstractItemModel *model, int row, const QString &fieldName,
                  const QString &caption);
QDialog *createMemoForm(QAbstractItemModel *model, int row, const QString &fieldName,
                        const QString &caption, QWidget *parent = nullptr);

// A Yes/No/Cancel question with its own button captions; returns the button pressed.
// `prepare` (for tests) sees the box before it is shown. The wait window steps aside while
// it shows (TWaitWindowGuard), as it does for the memo form.
QMessageBox::StandardButton MessageDlgCaptions(
    const QString &message, const QString &title, const QString &yesCaption,
    const QString &noCaption, const QString &cancelCaption,
    const std::function<void(QMessageBox &)> &prepare = {});

// Embeds a window made by `make` into a new tab "TabSheet_" + name of `tabs`, captioned
// with the window's caption and five blanks. When a window of that name already exists
// nothing is made and the result is false (the existing tab is activated when
// `activateExisting`). The new tab is activated when `activateNew`, else the first tab.
bool EmbedFormInTab(const std::function<QWidget *()> &make, const QString &className,
                    QTabWidget *tabs, const QString &caption, const QString &name,
                    bool activateNew = true, bool activateExisting = true);

// The Portuguese texts of a grid's header and column menus: replaces the default English
// texts of the actions of `menu` (and of its sub-menus).
void LocalizeGridPopup(QMenu *menu);
QString localizedGridText(const QString &defaultText);

// Puts `control` into cell (column, row) of the grid with its spans; raises
// tolvaren::Error "Valor [c,r] Fora da Faixa 'name'." outside the grid's
// `columns` × `rows`. With `replace`, a control already in that cell is taken out.
void PlaceControlInGridPanel(QGridLayout *grid, int columns, int rows, QWidget *control,
                             int column, int row, int columnSpan, int rowSpan, bool replace);

// Fills the combo with the second column of the statement's rows, keeping the first as
// each item's data. Raises tolvaren::Error with the database's text.
void BindLookupComboToSql(const QString &sql, QComboBox *combo, QSqlDatabase db);

// "RRGGBB" as a colour; raises tolvaren::Error for a text that is not six hex digits.
QColor HexToColor(const QString &hex);

// Ends the program's own process at once with exit code 0. Only for a process whose runs
// have already stopped: nothing is cleaned up.
[[noreturn]] void KillApplicationProcess();

} // namespace tolvaren
