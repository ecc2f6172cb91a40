#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace tolvaren {

// The rules of the six-step wizard that do not depend on widgets.

// Client mode has five steps: the mapping step (4) is skipped both ways.
int nextWizardStep(int current, int finalStep, bool clientMode);
int previousWizardStep(int current, bool clientMode);

// The caption of a step ("Etapa 2 de 6 - ..."; the five-step form in client mode). Step 1
// depends on whether the repository panel is shown.
QString wizardStepCaption(int step, bool clientMode, bool repositoryPanelVisible = false);
QString wizardStepInstruction(int step);

// The warning of a missing step permission.
QString stepPermissionWarning(int step);

// The execution step's menu for the target: the items shown (true) or hidden (false), the
// caption of the run command and whether the commit group is enabled.
struct ExecutionMenu
{
    QList<QPair<QString, bool>> visibility;
    QString runCaption;
    bool commitEnabled = true;
};
ExecutionMenu executionMenuFor(const QString &targetEngine, bool odbcTargetSupportsTransactions);

// "name(id)" lines: the name before the first "(" and the id between it and the next ")".
QString tableLineName(const QString &line);
int tableLineId(const QString &line);

} // namespace tolvaren
