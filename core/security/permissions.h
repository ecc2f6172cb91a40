#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tolvaren {

// Login and permission checks over the repository's users, groups and permissions. Every
// value reaches SQL as a bound parameter; database errors raise tolvaren::Error.

// True when a user has this login (trimmed) and the typed password (trimmed) matches the
// stored one-way hash. The typed password is never stored or compared in clear.
bool ValidateLogin(const QString &login, const QString &password, QSqlDatabase db = {});

// The hash stored for a new or changed password (salted, one-way).
QString HashUserPassword(const QString &password);

// Kind of a permission row: 1 a main-menu item by its object name, 2 a wizard step
// ("Etapa" + step + "de6").
enum PermissionKind { MenuPermission = 1, StepPermission = 2 };

// The trimmed names of the allowed ("S") permissions of the user's group of that kind.
QStringList AllowedPermissionNames(const QString &login, int kind, QSqlDatabase db = {});

// True when the user's group holds an allowed permission of kind 2 with exactly that name.
bool HasStepPermission(const QString &login, const QString &name, QSqlDatabase db = {});

// The permission name of a wizard step: "Etapa4de6".
QString StepPermissionName(int step);

} // namespace tolvaren
