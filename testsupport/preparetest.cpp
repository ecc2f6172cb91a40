#include "db/firebirdroot.h"
#include "testsupport/testsupport.h"

#include <QCryptographicHash>
#include <QDir>

namespace tolvaren::test {

// The tests of one checkout share one Firebird root (Classic mode) in the temporary folder,
// set up before anything loads the Firebird client. Checkouts of other versions on the same
// machine get roots of their own, so that none rewrites the configuration another reads.
void prepareTestProcess()
{
    const QByteArray checkout =
        QCryptographicHash::hash(QDir(sourceDir()).absolutePath().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(12);
    const QString root = QDir::temp().filePath(QStringLiteral("tolvaren-test-firebird-") +
                                               QString::fromLatin1(checkout));
    activateFirebirdRoot(root);
}

} // namespace tolvaren::test
