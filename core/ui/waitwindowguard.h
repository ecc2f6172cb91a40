#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <QtGlobal>

class QDialog;
class QWidget;

namespace tolvaren {

// Keeps the program's always-on-top windows (the wait window, the target field list, the
// occurrences window, ...) from covering a dialog: while a guard lives they are hidden, and
// when the guard ends each is shown again if nothing closed it meanwhile (for the wait window:
// no ShowWaitMessage "F"). Guards nest. Every modal dialog of the program opens under one:
// the message service's, MessageDlgCaptions, execModal; modal windows shown any other way
// get one from a watcher that the first guard installs. Main thread only.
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
    QList<QPointer<QWidget>> m_aside; // other stay-on-top windows hidden by this guard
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
