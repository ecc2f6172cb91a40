#include "log/servicelog.h"

#include "common/error.h"
#include "common/homefolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvaren {
namespace {

QMutex s_logMutex;
QString s_programName;

QString programName()
{
    if (!s_programName.isEmpty())
        return s_programName;
    if (QCoreApplication::instance())
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return QStringLiteral("TolvarenService");
}

} // namespace

void setServiceLogProgramName(const QString &name)
{
    QMutexLocker lock(&s_logMutex);
    s_programName = name;
}

QString serviceLogFilePath(const QDateTime &when)
{
    return QDir(homePath(QStringLiteral("Logs")))
        .filePath(programName() + when.toString(QStringLiteral("dd-MM-yyyy"))
                  + QLatin1String(".log"));
}

QString serviceLogLine(const QDateTime &when, const QString &message)
{
    // Reports join their lines with CR LF, CR alone or LF: each becomes a stamped line of
    // its own, so that every line of the file can be read and filtered by itself.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = message.split(lineBreak);
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    const QString stamp = when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QLatin1String(" - ");
    for (QString &line : lines)
        line.prepend(stamp);
    return lines.join(QLatin1Char('\n'));
}

void WriteServiceLog(const QString &message)
{
    QMutexLocker lock(&s_logMutex);
    const QDateTime now = QDateTime::currentDateTime();
    const QString folder = homePath(QStringLiteral("Logs"));
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("I/O error: cannot create the folder %1").arg(folder));
    // The log names tables, files and servers: its owner and the daemon's group read it,
    // nobody else, whatever the umask (which must not take the group's bit) or an older
    // version left.
    const QString path = serviceLogFilePath(now);
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0640);
    if (fd < 0)
        throw Error(QStringLiteral("I/O error: %1: %2")
                        .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat info = {};
    if (::fstat(fd, &info) == 0 && (info.st_mode & 0777) != 0640)
        ::fchmod(fd, 0640);
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw Error(QStringLiteral("I/O error: %1: %2").arg(path, file.errorString()));
    }
    const QByteArray line = (serviceLogLine(now, message) + QLatin1Char('\n')).toUtf8();
    if (file.write(line) != line.size() || !file.flush())
        throw Error(QStringLiteral("I/O error: %1: %2").arg(path, file.errorString()));
}

void ServiceLogSink::show(Kind, const QString &text)
{
    WriteServiceLog(text);
}

bool ServiceLogSink::ask(const QString &text, bool unattendedAnswer)
{
    WriteServiceLog(text);
    return unattendedAnswer;
}

} // namespace tolvaren
