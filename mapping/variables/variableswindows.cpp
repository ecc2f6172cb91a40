#include "variableswindows.h"

#include "frmcadvariaveis.h"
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
        window.btnSelecionar->setVisible(true);
        execModal(window);
        return window.FNameVariavel;
    };
}

} // namespace tolvaren
