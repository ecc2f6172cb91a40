#pragma once

#include <QString>

namespace tolvaren {

// The desktop program's wizard values shared by its windows (main thread only). The
// current project and engines live in currentConnections().
struct WizardState
{
    bool ClientMode = false;
    int PreviousProjectId = 0;
    QString SelectedProjectCaption = QStringLiteral("Conversão Selecionada: ???");
    // ATIVAR_SERVICE and ATIVA_CONTROLE_USUARIO as the repository connection read them.
    QString ServiceSetting;
    QString UserControlSetting;
    QString LoggedUserLogin;
    // The trimmed name of the current project, kept after a selection of a folder.
    QString CurrentProjectName;
    // The tables of step 6: "name(id)" lines joined by a lone carriage return.
    QString SelectedTablesText;
};

WizardState &wizardState();

} // namespace tolvaren
