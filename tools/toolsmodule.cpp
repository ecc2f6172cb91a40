#include "toolsmodule.h"

#include "catalog/enginecatalog.h"
#include "frmexecutescript.h"
#include "waitwindowguard.h"
#include "wizard/desktopseams.h"

namespace tolvaren {

void installToolsModule()
{
    DesktopSeams &seams = desktopSeams();
    seams.showExecuteScript = [](QWidget *owner, int projectId, const QString &sourceTables,
                                 const QString &targetTables) {
        const CurrentConnections &c = currentConnections();
        TfrmExecuteScript window(owner, targetTables, sourceTables, c.TargetEngineName,
                                 c.SourceEngineName, projectId);
        execModal(window);
    };
}

} // namespace tolvaren
