#include "adminmodule.h"

#include "frmgerenciadorthreads.h"
#include "schedules/schedulewindows.h"
#include "wizard/desktopseams.h"

#include <QPointer>

namespace tolvaren {

void installAdminModule()
{
    desktopSeams().createThreadManager = []() -> QWidget * {
        auto *manager = new TfrmGerenciadorThreads;
        QPointer<TfrmGerenciadorThreads> shown(manager);
        desktopSeams().menuWindows.insert(QStringLiteral("GerenciadordeThreads1"),
                                          [shown](QWidget *) {
                                              if (!shown)
                                                  return;
                                              shown->show();
                                              shown->raise();
                                              shown->activateWindow();
                                          });
        return manager;
    };
    installScheduleWindows();
}

} // namespace tolvaren
