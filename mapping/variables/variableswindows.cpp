/*
 * Fills the desktop's seams with functions that open the variables windows. Each window lives on
 * the stack for one modal run, and the functions capture nothing, so owner, project and
 * connections are those of the moment of the call.
 */
#include "variableswindows.h"

#include "catalog/enginecatalog.h"
#include "frmauxformvar.h"
#include "frmcadvariaveis.h"
#include "guardedaction.h"
#include "repository/repositoryrows.h"
#include "sql/variables.h"
#include "waitwindowguard.h"
#include "wizard/desktopseams.h"

#include <QPushButton>

namespace tolvaren {

void installVariablesWindows()
{
    DesktopSeams &seams = desktopSeams();
    seams.showVariablesRegister = [](QWidget *owner, int projectId) {
        TfrmCadVariaveis window(owner, projectId, 0);
        execModal(window);
    };
    seams.selectVariable = [](QWidget *owner, int projectId) {
        TfrmCadVariaveis window(owner, projectId, 0);
        // The picker is the register with its select button shown; the chosen name is read after
        // the modal run, while the window still exists.
        window.btnSelecionar->setVisible(true);
        execModal(window);
        return window.FNameVariavel;
    };
    seams.showVariablesForm = [](QWidget *owner, int projectId) {
        const CurrentConnections &current = currentConnections();
        TfrmAuxFormVar window(owner, current.SourceEngineName, current.TargetEngineName, projectId);
        execModal(window);
    };
    // Asked by the main window on its way into the mapping step: a repository failure is
    // shown and the form stays closed.
    seams.hasVariablesForm = [](int projectId) {
        // Stays false when the guarded action fails.
        bool has = false;
        runGuardedAction([&] { has = HasVariablesForm(projectId, repositoryConnection()); });
        return has;
    };
}

} // namespace tolvaren
