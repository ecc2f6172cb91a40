/*
 * Registers the functions that open the schedule and log windows, so the desktop shell reaches
 * them through desktopSeams(). Nothing opens during registration: a window is built on the stack
 * when its function is called, run modally and destroyed on return.
 */
#include "schedules/schedulewindows.h"

#include "logs/frmconslog.h"
#include "schedules/frmagendarconversao.h"
#include "schedules/frmgerenciadoragendamentos.h"
#include "wizard/accessguard.h"
#include "waitwindowguard.h"
#include "wizard/desktopseams.h"

namespace tolvaren {

void installScheduleWindows()
{
    desktopSeams().showSchedules = [](QWidget *owner, int projectId, const QString &name) {
        if (!requireCommand(QStringLiteral("AgendarConverso1")))
            return;
        TfrmAgendarConversao window(owner, name, projectId);
        execModal(window);
    };
    // The menu entries check the user's permission themselves: a shortcut or a direct call
    // must refuse as the disabled entry does.
    const QString manager = QStringLiteral("GerenciadordeAgendamentos1");
    // The name serves both as the key of the menu entry and as the entry whose permission is
    // checked, so one constant feeds both.
    desktopSeams().menuWindows.insert(manager, guardedMenuWindow(manager, [](QWidget *owner) {
                                          TfrmGerenciadorAgendamentos window(owner);
                                          execModal(window);
                                      }));
    const QString logs = QStringLiteral("Logs1");
    desktopSeams().menuWindows.insert(logs, guardedMenuWindow(logs, [](QWidget *owner) {
                                          TfrmConsLog window(owner);
                                          execModal(window);
                                      }));
}

} // namespace tolvaren
