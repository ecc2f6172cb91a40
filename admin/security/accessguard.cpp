/*
 * Answers permission questions from the session's wizard state and the access rules. Both checks
 * pass while login control is off, refuse an empty login and only then ask the rules;
 * requireMenuPermission() also warns, while mayChangeSecurity() stays silent.
 */
#include "accessguard.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "security/accesscontrol.h"
#include "wizard/wizardstate.h"

namespace tolvaren {

bool loginControlActive()
{
    return wizardState().UserControlSetting.trimmed() == QLatin1String("S");
}

bool requireMenuPermission(const QString &entry, QSqlDatabase db)
{
    if (!loginControlActive())
        return true;
    const QString login = wizardState().LoggedUserLogin;
    if (!login.isEmpty() && MenuEntryAllowed(login, entry, db))
        return true;
    showWarning(QObject::tr("Usuário sem permissão de acesso a esta opção."));
    return false;
}

bool mayChangeSecurity(QSqlDatabase db)
{
    if (!loginControlActive())
        return true;
    const QString login = wizardState().LoggedUserLogin;
    return !login.isEmpty() && HoldsSecurityPermissions(login, db);
}

std::function<void(QWidget *)> guardedMenuWindow(const QString &entry,
                                                 std::function<void(QWidget *)> open)
{
    // The check runs at each opening, not when the function is made, so a change of user in
    // between counts.
    return [entry, open = std::move(open)](QWidget *owner) {
        if (requireMenuPermission(entry))
            open(owner);
    };
}

} // namespace tolvaren
