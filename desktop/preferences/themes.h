#pragma once

#include <QString>
#include <QStringList>

namespace tolvaren {

// The program's visual themes: Qt's Fusion style with a palette and a small style sheet of
// our own each. "Default" is plain Fusion; the settings file stores it as "Windows".

// The names in the order the appearance window lists them, "Default" first.
QStringList themeNames();

// The listed name that equals `name` ignoring case ("Windows" counts as "Default"); empty
// when there is none.
QString themeListName(const QString &name);

// Applies the theme to the whole program. False, and nothing changed, when no theme has
// that name.
bool applyTheme(const QString &name);

// The start-up step for the stored name: applies it, or falls back to "Default" and tells the
// user once, naming what was stored.
void applyStoredTheme(const QString &name);

} // namespace tolvaren
