#pragma once

#include <QString>

namespace tolvaren {

// The program's home folder: where Tolvaren.cfg, Tolvaren.key, Dados/, Logs/ and the
// Firebird root live. It is the folder named by TOLVAREN_HOME when that is set (an
// installed program's own folder is often read-only), else the executable's folder.
// Both programs resolve it the same way.
QString homeFolder();

// homeFolder() joined with a relative path.
QString homePath(const QString &relative);

} // namespace tolvaren
