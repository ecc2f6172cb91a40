#include "toolsmodule.h"

#include "catalog/enginecatalog.h"
#include "frmauxeditorsql.h"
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
    seams.showSqlEditor = [](QWidget *owner, int projectId, const QString &sourceTables,
                             const QString &targetTables) {
        const CurrentConnections &c = currentConnections();
        TfrmAuxEditorSQL window(owner, targetTables, sourceTables, c.TargetEngineName,
                                c.SourceEngineName, projectId);
        window.GetOpenAllSqlEditor(QStringLiteral("Sql_"));
        execModal(window);
    };
}

} // namespace tolvaren
