#include "db/firebirdroot.h"

#include <QDir>

namespace tolvaren::test {

// Tests share one Firebird root (Classic mode) in the temporary folder, set up before
// anything loads the Firebird client.
void prepareTestProcess()
{
    const QString root = QDir::temp().filePath(QStringLiteral("tolvaren-test-firebird"));
    activateFirebirdRoot(root);
}

} // namespace tolvaren::test
