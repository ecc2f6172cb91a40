#pragma once

#include <QList>
#include <QString>

namespace tolvaren {

// One numbered change of the repository schema. The statement is sent to the server as
// it stands (never prepared, so colons in trigger bodies and blocks stay intact).
struct UpgradeStep
{
    int number = 0;
    QString description;
    QString statement;
};

// The author tag that every step carries.
inline const QString UpgradeStepDeveloper = QStringLiteral("MASTER");

// ZARN_MSG of a step that ran, and of one that the user marked as done (also the text the
// version list shows for a success).
inline const QString UpgradeStepRanMessage = QStringLiteral("Atualização Executada Com Sucesso");
inline const QString UpgradeStepMarkedMessage = QStringLiteral("Atualização Executada Com Sucesso.");

// Steps 1 to 167 and 168 to 218, each in ascending order; unused numbers are absent.
const QList<UpgradeStep> &upgradeStepsPart1();
const QList<UpgradeStep> &upgradeStepsPart2();

} // namespace tolvaren
