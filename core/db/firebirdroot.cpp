#include "db/firebirdroot.h"

#include "common/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvaren {
namespace {

// Classic mode lets the desktop program and the service open the same embedded repository
// at once. External tables (the Firebird bulk insert) may read files only below the bulk
// working folder, never anywhere on the disk.
QByteArray configText(const QString &folder)
{
    return QByteArrayLiteral("# Written by Tolvaren. Classic mode lets the desktop program and the service open\n"
                             "# the same embedded repository at once.\n"
                             "ServerMode = Classic\n"
                             "# A server that never answers fails the connect instead of holding it.\n"
                             "ConnectionTimeout = 30\n"
                             "# Bulk insert files of Firebird targets are read only from here.\n"
                             "ExternalFileAccess = Restrict ") +
           QFile::encodeName(firebirdBulkFolder(folder)) + '\n';
}

void linkEntry(const QString &target, const QString &link)
{
    const QFileInfo existing(link);
    if (existing.isSymLink() && existing.symLinkTarget() == target)
        return;
    if (existing.exists() || existing.isSymLink()) {
        if (existing.isSymLink() || existing.isFile())
            QFile::remove(link);
        else
            return; // a real folder put there by an administrator wins
    }
    // Another process may create the same link at the same moment; that is fine.
    if (!QFile::link(target, link) && !QFileInfo(link).isSymLink())
        throw Error(QStringLiteral("Não foi possível criar o vínculo %1 -> %2").arg(link, target));
}

// The engine refuses a character-set module that it reaches through a link, so the
// intl folder holds copies, refreshed when the system's files change.
void copyIntlFolder(const QString &systemIntl, const QString &intl)
{
    const QFileInfo existing(intl);
    if (existing.isSymLink() || existing.isFile())
        QFile::remove(intl);
    if (!QDir().mkpath(intl))
        throw Error(QStringLiteral("Não foi possível criar a pasta %1").arg(intl));
    const QFileInfoList files = QDir(systemIntl).entryInfoList(QDir::Files);
    for (const QFileInfo &source : files) {
        const QString target = QDir(intl).filePath(source.fileName());
        const QFileInfo current(target);
        if (current.exists() && !current.isSymLink() && current.size() == source.size()
            && current.lastModified() >= source.lastModified())
            continue;
        // Copy under a private name and rename, so another process never loads half a file.
        const QString partial = target + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
        QFile::remove(partial);
        if (!QFile::copy(source.canonicalFilePath(), partial))
            throw Error(QStringLiteral("Não foi possível copiar %1").arg(source.filePath()));
        QFile::remove(target);
        if (!QFile::rename(partial, target) && !QFileInfo::exists(target)) {
            QFile::remove(partial);
            throw Error(QStringLiteral("Não foi possível gravar %1").arg(target));
        }
        QFile::remove(partial);
    }
}

// The desktop user and the daemon's account both write the engine's lock files: the folder
// takes the group of the root (the home folder, which the installer gives the daemon's group),
// and its set-group bit hands that group on to the files made in it.
void prepareLockFolder(const QString &lock, const QString &root)
{
    if (!QDir().mkpath(lock))
        throw Error(QStringLiteral("Não foi possível criar a pasta %1").arg(lock));
    const QByteArray native = QFile::encodeName(lock);
    // Either call fails harmlessly on a folder that another account made: it set them.
    struct stat rootInfo;
    if (::stat(QFile::encodeName(root).constData(), &rootInfo) == 0
        && ::chown(native.constData(), uid_t(-1), rootInfo.st_gid) != 0) {
        // Without membership of that group the folder keeps the user's own.
    }
    ::chmod(native.constData(), S_ISGID | S_IRWXU | S_IRWXG);
}

} // namespace

QString firebirdLockFolder(const QString &rootFolder)
{
    return QDir(QDir(rootFolder).absolutePath()).filePath(QStringLiteral("lock"));
}

QString firebirdBulkFolder(const QString &rootFolder)
{
    return QDir(QDir(rootFolder).absolutePath()).filePath(QStringLiteral("BULK_INSERT_FB"));
}

QString systemFirebirdFolder()
{
    static const char *const candidates[] = {
        "/usr/lib/x86_64-linux-gnu/firebird/3.0", "/usr/lib/aarch64-linux-gnu/firebird/3.0",
        "/usr/lib/i386-linux-gnu/firebird/3.0", "/usr/lib/firebird/3.0", "/opt/firebird"};
    for (const char *c : candidates) {
        const QString folder = QString::fromLatin1(c);
        if (QFileInfo::exists(folder + QLatin1String("/plugins"))
            && QFileInfo::exists(folder + QLatin1String("/firebird.msg")))
            return folder;
    }
    return {};
}

bool hasFirebirdRoot(const QString &folder)
{
    return QFileInfo::exists(QDir(folder).filePath(QStringLiteral("firebird.conf")));
}

void ensureFirebirdRoot(const QString &folder)
{
    const QString system = systemFirebirdFolder();
    if (system.isEmpty())
        throw Error(QStringLiteral("Firebird não está instalado neste computador "
                                   "(instale o pacote Debian firebird3.0-server-core)."));
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        throw Error(QStringLiteral("Não foi possível criar a pasta %1").arg(folder));

    const QString conf = dir.filePath(QStringLiteral("firebird.conf"));
    const QByteArray config = configText(folder);
    QFile current(conf);
    if (!current.open(QIODevice::ReadOnly) || current.readAll() != config) {
        current.close();
        QSaveFile file(conf);
        if (!file.open(QIODevice::WriteOnly) || file.write(config) < 0 || !file.commit())
            throw Error(QStringLiteral("Não foi possível gravar %1: %2").arg(conf, file.errorString()));
    }
    copyIntlFolder(QDir(system).filePath(QStringLiteral("intl")), dir.filePath(QStringLiteral("intl")));
    prepareLockFolder(firebirdLockFolder(folder), folder);
    for (const char *entry : {"plugins", "firebird.msg", "plugins.conf", "UDF"}) {
        const QString name = QString::fromLatin1(entry);
        const QString target = QDir(system).filePath(name);
        if (QFileInfo::exists(target))
            linkEntry(QFileInfo(target).canonicalFilePath(), dir.filePath(name));
    }
}

void activateFirebirdRoot(const QString &folder)
{
    ensureFirebirdRoot(folder);
    qputenv("FIREBIRD", QFile::encodeName(QDir(folder).absolutePath()));
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", QFile::encodeName(firebirdLockFolder(folder)));
}

} // namespace tolvaren
