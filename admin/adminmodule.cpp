#include "adminmodule.h"

#include "frmgerenciadorthreads.h"
#include "schedules/schedulewindows.h"
#include "wizard/accessguard.h"
#include "security/securitywindows.h"
#include "wizard/desktopseams.h"

#include <QPointer>

namespace tolvaren {

void installAdminModule()
{
    installSecurityWindows();
    desktopSeams().createThreadManager = []() -> QWidget * {
        auto *manager = new TfrmGerenciadorThreads;
        QPointer<TfrmGerenciadorThreads> shown(manager);
        desktopSeams().menuWindows.insert(QStringLiteral("GerenciadordeThreads1"),
                                          [shown](QWidget *) {
                                              if (!shown || !requireMenuPermission(QStringLiteral(
                                                                "GerenciadordeThreads1")))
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
