#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace tolvaren {

// The one guard of every command that a group's permissions limit. Every entry point (main
// menu, button, popup, shortcut, project tree, schedule window) asks it before it opens or
// changes anything, so that a disabled entry reached another way still refuses. Rights only
// restrict while this session logged in under login control; a command that reads or writes
// the repository refuses while none is connected, whoever uses it.

// What a command needs: every main-menu entry (by object name) and every wizard step listed.
struct CommandRights
{
    QStringList menuEntries;
    QList<int> steps;
    bool needsRepository = false;
};

// The rights of a command by its object name. The project tree and the schedule window name
// their commands in one table here; any other name is a main-menu entry that needs itself.
CommandRights commandRights(const QString &command);

// Whether login control was on when the repository was connected.
bool loginControlActive();
// Whether the logged-in user may use commands now, from one read of the user's permissions
// (the enabled state of many entries at once).
std::function<bool(const QString &command)> commandChecker(QSqlDatabase db = {});
// Whether the command may run now; says why when not (a repository to connect first, or the
// missing right).
bool requireCommand(const QString &command, QSqlDatabase db = {});
// Whether the logged-in user may change security: login control off, or a group that holds
// every security permission.
bool mayChangeSecurity(QSqlDatabase db = {});
// A main-menu window that first asks the guard for its entry.
std::function<void(QWidget *)> guardedMenuWindow(const QString &entry,
                                                 std::function<void(QWidget *)> open);

} // namespace tolvaren
