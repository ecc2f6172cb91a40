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

// The window a dialog opens over: the modal dialog being answered, else the active window
// unless that is the wait window, else the helpers' main window when it shows (none: the
// dialog centres on the screen).
QWidget *dialogParent();

// Gives every modal window shown while the program runs a TWaitWindowGuard of its own for as
// long as it shows, and every dialog the width its title needs. Installed once, by the main
// window or when the wait window is first made.
void watchModalWindows();
// Widens a window whose title bar would cut its title, keeping it centred where it was.
void widenToTitle(QWidget *window);

} // namespace tolvaren
