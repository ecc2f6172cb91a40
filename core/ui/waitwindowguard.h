#pragma once

#include <QtGlobal>

class QDialog;
class QWidget;

namespace tolvaren {

// Keeps the always-on-top wait window from covering a dialog: while a guard lives the wait
// window is hidden, and when the guard ends it is shown again if it was showing before and
// no ShowWaitMessage "F" closed it meanwhile. Guards nest. Every modal dialog of the program
// opens under one: the message service's, MessageDlgCaptions, execModal; modal windows
// shown any other way get one from a watcher that the wait window installs. Main thread only.
class TWaitWindowGuard
{
public:
    TWaitWindowGuard();
    ~TWaitWindowGuard();
    TWaitWindowGuard(const TWaitWindowGuard &) = delete;
    TWaitWindowGuard &operator=(const TWaitWindowGuard &) = delete;

private:
    bool m_hidden = false;
    quint64 m_closes = 0;
};

// QDialog::exec under a TWaitWindowGuard.
int execModal(QDialog &dialog);

// The window a dialog opens over: the active window, unless that is the wait window (then
// the main window of the helpers).
QWidget *dialogParent();

// Gives every modal window shown while the program runs a TWaitWindowGuard of its own for as
// long as it shows. Installed once, when the wait window is first made.
void watchModalWindows();

} // namespace tolvaren
