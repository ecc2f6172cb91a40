/*
 * Decides whether a command may run, from the repository connection, the login-control setting and
 * the user's stored permissions. A fixed table turns a command name into CommandRights, and
 * GrantedRights holds what the user has, against which those rights are checked. requireCommand
 * reads the permissions afresh and shows the reason for a refusal, while commandChecker takes one
 * snapshot and answers silently from it. Both rely on wizardState() already holding the login and
 * the user-control setting.
 */
#include "accessguard.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "repository/repositoryrows.h"
#include "security/accesscontrol.h"
#include "security/permissions.h"
#include "wizard/wizardstate.h"

#include <QHash>

namespace tolvaren {
namespace {

// Steps where a project is defined: changing what a project holds or where it lives needs
// the mapping step. Running it needs the steps that choose and run its tables.
const QList<int> defineSteps{4};
const QList<int> runSteps{5, 6};

const QHash<QString, CommandRights> &rightsTable()
{
    static const QHash<QString, CommandRights> table = [] {
        QHash<QString, CommandRights> t;
        const auto menu = [&t](const char *name) {
            t.insert(QLatin1String(name), {{QLatin1String(name)}, {}, true});
        };
        for (const char *name : {"GerenciadordeAgendamentos1", "Logs1", "Opes1", "GrupoUsurios1",
                                 "Permisses1", "Usurios1"})
            menu(name);
        // The project tree (popup, shortcuts and drops onto it).
        for (const char *name :
             {"CriarPasta1", "CriarSubPasta1", "RenomearPasta1", "RemoverPasta1",
              "CriarUmaNovaConverso1", "RemoverConversoPasta1", "DeletarConverso1",
              "RenomearConverso1", "ClonarConverso1", "Documentao1", "MarcarGatilhos1",
              "AtivarTodosGatilhos2", "InativarTodosGatilhos1", "VariveisdeEntrada1",
              "ImportarProjeto1", "lstListaConverao"})
            t.insert(QLatin1String(name), {{}, defineSteps, true});
        // These need no permission, only an open repository, so holds() accepts them even for a
        // user with nothing granted.
        for (const char *name : {"LocalizarConverso1", "DesconectarConverso1", "ExportarProjeto1"})
            t.insert(QLatin1String(name), {{}, {}, true});
        // Scheduling or starting a run of the project, from the tree or the schedule window.
        for (const char *name :
             {"AgendarConverso1", "btnNovoAgend", "btnRemoverAgend", "btnExecutarAgend"})
            t.insert(QLatin1String(name), {{}, runSteps, true});
        // The button shares the right of a main-menu entry, so one permission decides both.
        t.insert(QStringLiteral("btnAgendamentosAtivos"),
                 {{QStringLiteral("GerenciadordeAgendamentos1")}, {}, true});
        return t;
    }();
    return table;
}

// The logged-in user's allowed permissions, read once for any number of commands.
struct GrantedRights
{
    bool unrestricted = false;
    QStringList menuEntries;
    QStringList steps;

    static GrantedRights read(QSqlDatabase db)
    {
        GrantedRights granted;
        if (!loginControlActive()) {
            granted.unrestricted = true;
            return granted;
        }
        const QString login = wizardState().LoggedUserLogin;
        // With login control on and nobody logged in, both lists stay empty, so a command that
        // lists a menu entry or step is refused.
        if (login.isEmpty())
            return granted;
        granted.menuEntries = AllowedPermissionNames(login, MenuPermission, db);
        granted.steps = AllowedPermissionNames(login, StepPermission, db);
        return granted;
    }

    // Each listed right must be present: for steps {5, 6}, a user granted only step 5 fails at 6.
    // Empty lists pass both loops.
    bool holds(const CommandRights &rights) const
    {
        if (unrestricted)
            return true;
        for (const QString &entry : rights.menuEntries)
            if (!menuEntries.contains(entry, Qt::CaseInsensitive))
                return false;
        for (const int step : rights.steps)
            if (!steps.contains(StepPermissionName(step)))
                return false;
        return true;
    }
};

bool holdsRights(const CommandRights &rights, QSqlDatabase db)
{
    return GrantedRights::read(db).holds(rights);
}

bool repositoryOpen(QSqlDatabase db)
{
    // An invalid handle, such as the default argument, stands for the repository connection.
    return (db.isValid() ? db : repositoryConnection()).isOpen();
}

} // namespace

CommandRights commandRights(const QString &command)
{
    const auto found = rightsTable().constFind(command);
    if (found != rightsTable().constEnd())
        return *found;
    return {{command}, {}, false};
}

bool loginControlActive()
{
    return wizardState().UserControlSetting.trimmed() == QLatin1String("S");
}

std::function<bool(const QString &command)> commandChecker(QSqlDatabase db)
{
    // If the read throws, this keeps its defaults, restricted with empty lists, so the checker
    // then allows just the commands that list no rights.
    GrantedRights granted;
    try {
        granted = GrantedRights::read(db);
    } catch (const Error &) {
    }
    const bool open = repositoryOpen(db);
    // Both values are copied into the lambda, so a later change of permissions, login or
    // connection shows only in a newly made checker.
    return [granted, open](const QString &command) {
        const CommandRights rights = commandRights(command);
        return (open || !rights.needsRepository) && granted.holds(rights);
    };
}

bool requireCommand(const QString &command, QSqlDatabase db)
{
    const CommandRights rights = commandRights(command);
    // Tested before the rights, so a closed repository gives the connect message and not a
    // permission or database error.
    if (rights.needsRepository && !repositoryOpen(db)) {
        showWarning(QObject::tr("Atenção conecte-se à Base de Conhecimento do Tolvaren antes de "
                                "usar esta opção."));
        return false;
    }
    // A failed read refuses the command and shows the error; the permission warning below is for a
    // successful read that lacks a right.
    try {
        if (holdsRights(rights, db))
            return true;
    } catch (const Error &error) {
        showError(QObject::tr("Ocorreu o Seguinte Erro: ") + error.message());
        return false;
    }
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
    // The check runs at each opening, not when the wrapper is made, so the permissions of that
    // moment decide.
    return [entry, open = std::move(open)](QWidget *owner) {
        if (requireCommand(entry))
            open(owner);
    };
}

} // namespace tolvaren
