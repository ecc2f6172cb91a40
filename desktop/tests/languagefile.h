#pragma once

// Stores a language in a language file of the test's own and applies it, as a start does.

#include "language/interfacelanguage.h"
#include "settings/inifile.h"

namespace tolvaren::test {

inline int applyStoredLanguage(const QString &path, const QString &stored)
{
    IniFile ini(path);
    ini.writeString(QStringLiteral("LinguagemTolvaren"), QStringLiteral("Linguagem"), stored);
    ini.save();
    return ApplyLanguage(path);
}

} // namespace tolvaren::test
