/*
 * Decides whether the schedules run here. Client mode answers without a read; otherwise the
 * setting is also kept in the wizard state, and any value but "N" gives false.
 */
#include "schedules/schedulereload.h"

#include "repository/repositoryrows.h"
#include "settings/configtable.h"
#include "wizard/wizardstate.h"

namespace tolvaren {

bool desktopRunsSchedules()
{
    if (wizardState().ClientMode)
        return false;
    const QString setting = GetConfigValue(QStringLiteral("ATIVAR_SERVICE"), QStringLiteral("N"),
                                           repositoryConnection(), true);
    wizardState().ServiceSetting = setting;
    return setting == QLatin1String("N");
}

} // namespace tolvaren
