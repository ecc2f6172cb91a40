#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QMenuBar;

namespace tolvaren {

// Kind 1: enables the menu's items by the user's allowed menu permissions (result false).
// Kind 2: whether the user's group holds the allowed step permission `name`. Other kinds do
// nothing and give false. Database errors raise tolvaren::Error.
bool ApplyUserPermissions(const QString &login, int kind, QMenuBar *menu, const QString &name,
                          QSqlDatabase db = {});

// Kind 1 with the allowed names already read: below every named, non-separator item, each
// direct sub-item is enabled exactly when its object name is in `allowed` (any case).
// Top-level items keep their state.
void ApplyMenuPermissions(QMenuBar *menu, const QStringList &allowed);

// One entry per menu item, depth first: mode 0 the caption without "&" indented by three
// blanks per level, mode 1 the object name. Separators and unnamed items get no entry but
// their sub-items are listed.
void ListMenuItems(QMenuBar *menu, QStringList &list, int mode);

} // namespace tolvaren
