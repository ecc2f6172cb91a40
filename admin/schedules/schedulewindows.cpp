#include "schedules/schedulewindows.h"

#include "logs/frmconslog.h"
#include "schedules/frmagendarconversao.h"
#include "schedules/frmgerenciadoragendamentos.h"
#include "waitwindowguard.h"
#include "wizard/desktopseams.h"

namespace tolvaren {

void installScheduleWindows()
{
    desktopSeams().showSchedules = [](QWidget *owner, int projectId, const QString &name) {
        TfrmAgendarConversao window(owner, name, projectId);
        execModal(window);
    };
    desktopSeams().menuWindows.insert(QStringLiteral("GerenciadordeAgendamentos1"),
                                      [](QWidget *owner) {
                                          TfrmGerenciadorAgendamentos window(owner);
                                          execModal(window);
                                      });
    desktopSeams().menuWindows.insert(QStringLiteral("Logs1"), [](QWidget *owner) {
        TfrmConsLog window(owner);
        execModal(window);
    });
}

} // namespace tolvaren
