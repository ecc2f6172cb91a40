/*
 * Works out the home folder afresh on each call, so a changed TOLVAREN_HOME takes effect at the
 * next one.
 */
#include "common/homefolder.h"

#include <QCoreApplication>
#include <QDir>

namespace tolvaren {

QString homeFolder()
{
    const QString fromEnv = qEnvironmentVariable("TOLVAREN_HOME");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(QDir(fromEnv).absolutePath());
    // applicationDirPath() needs an application object; before one exists the current directory
    // stands in.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString homePath(const QString &relative)
{
    return QDir(homeFolder()).filePath(relative);
}

} // namespace tolvaren
