#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tolvaren {

// What the administration windows ask of the users, groups and permissions tables. Values
// reach SQL as bound parameters; database errors raise tolvaren::Error. Writes run in a
// transaction of their own, so a failure leaves the rows as they were.

// The main-menu entries that maintain users, groups and permissions. A group that holds all
// of them as allowed menu permissions may change security and switch login control.
QStringList SecurityPermissionNames();
// Whether the user's group holds every security permission.
bool HoldsSecurityPermissions(const QString &login, QSqlDatabase db = {});
// Whether any user belongs to a group that holds every security permission; switching login
// control on without one locks everyone out. A group other than `exceptGroupId` is asked for
// when it is given (before that group's permissions change).
bool SecurityGroupHasUser(QSqlDatabase db = {}, int exceptGroupId = 0);
// Users in groups that hold every security permission, leaving out one user (0: none).
int SecurityUserCount(QSqlDatabase db = {}, int exceptUserId = 0);
// Whether the group holds every security permission.
bool IsSecurityGroup(int groupId, QSqlDatabase db = {});
// How many users the repository holds.
int UserCount(QSqlDatabase db = {});
// Whether the user's group holds the allowed menu permission of that entry (any case).
bool MenuEntryAllowed(const QString &login, const QString &entry, QSqlDatabase db = {});

// True when the user's row asks for a new password at the next login.
bool UserMustChangePassword(const QString &login, QSqlDatabase db = {});
// Stores the one-way hash of the new password (trimmed) and clears the change flag.
void ChangeUserPassword(const QString &login, const QString &newPassword, QSqlDatabase db = {});
// Whether another user row has this login, compared without regard to letter case.
bool LoginTaken(const QString &login, QSqlDatabase db = {});

// Failed logins per user, kept in the repository so that ending the program does not reset
// them; each failure from the fourth on doubles the wait before the next attempt.
int LoginDelaySeconds(int failures);
int LoginFailureCount(const QString &login, QSqlDatabase db = {});
// Seconds the user still has to wait at `now` before an attempt is checked; 0 for none.
int LoginWaitSeconds(const QString &login, const QDateTime &now, QSqlDatabase db = {});
// Adds one failure at `now` (a login that no user has keeps no counter).
void RecordLoginFailure(const QString &login, const QDateTime &now, QSqlDatabase db = {});
void ClearLoginFailures(const QString &login, QSqlDatabase db = {});

// One permission row of a group.
struct GroupPermission
{
    int kind = 0;
    QString name;
    QString description;
    bool allowed = false;
};

int GroupUserCount(int groupId, QSqlDatabase db = {});
int GroupPermissionCount(int groupId, QSqlDatabase db = {});
QList<GroupPermission> LoadGroupPermissions(int groupId, QSqlDatabase db = {});
// Updates each row of the group with that kind and name in place, or inserts it.
void SaveGroupPermissions(int groupId, const QList<GroupPermission> &rows, QSqlDatabase db = {});

} // namespace tolvaren
