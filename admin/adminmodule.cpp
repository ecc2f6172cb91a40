/*
 * Fills the desktop shell's hooks for the administration windows and builds no window while it
 * runs. The factory stored here makes the thread manager when the shell calls it, and in the same
 * step adds the menu entry that shows it. The entry asks for the command's permission at each use,
 * centres the window the first time, then raises it.
 */
#include "adminmodule.h"

#include "frmgerenciadorthreads.h"
#include "schedules/schedulewindows.h"
#include "wizard/accessguard.h"
#include "security/securitywindows.h"
#include "wizard/desktopseams.h"

#include <QPointer>

namespace tolvaren {
namespace {

// The first time it shows, the window sits in the middle of the main window's work area,
// below its menu, not in the screen's corner.
void placeOverOwner(QWidget *window, QWidget *owner)
{
    if (window->property("placed").toBool() || !owner)
        return;
    window->setProperty("placed", true);
    const QWidget *main = owner->window();
    const QRect area = main->geometry();
    // The window may take up to nine tenths of the main window each way: over one of 1000 by 600
    // the limit is 900 by 540.
    QRect frame(QPoint(0, 0), window->size().boundedTo(area.size() * 9 / 10));
    frame.moveCenter(area.center());
    window->setGeometry(frame);
}

} // namespace

void installAdminModule()
{
    installSecurityWindows();
    desktopSeams().createThreadManager = []() -> QWidget * {
        auto *manager = new TfrmGerenciadorThreads;
        // This pointer turns null when the window is destroyed, so a menu entry that outlives it
        // does nothing.
        QPointer<TfrmGerenciadorThreads> shown(manager);
        desktopSeams().menuWindows.insert(QStringLiteral("GerenciadordeThreads1"),
                                          [shown](QWidget *owner) {
                                              if (!shown || !requireCommand(QStringLiteral(
                                                                "GerenciadordeThreads1")))
                                                  return;
                                              placeOverOwner(shown, owner);
                                              shown->show();
                                              shown->raise();
                                              shown->activateWindow();
                                          });
        return manager;
    };
    installScheduleWindows();
}

} // namespace tolvaren
