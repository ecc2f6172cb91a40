#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

class QWidget;

namespace tolvaren {

// Checks that every administration handler runs before it opens or changes anything, so that
// a disabled menu entry reached another way (a shortcut, a direct call) still refuses. They
// only restrict while this session logged in under login control.

// Whether login control was on when the repository was connected.
bool loginControlActive();
// Whether the logged-in user may use the main-menu entry; warns and gives false when not.
bool requireMenuPermission(const QString &entry, QSqlDatabase db = {});
// Whether the logged-in user may change security: login control off, or a group that holds
// every security permission.
bool mayChangeSecurity(QSqlDatabase db = {});
// A main-menu window that first checks the entry's permission.
std::function<void(QWidget *)> guardedMenuWindow(const QString &entry,
                                                 std::function<void(QWidget *)> open);

} // namespace tolvaren
