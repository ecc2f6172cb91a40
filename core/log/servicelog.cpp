#include "log/servicelog.h"

#include "common/error.h"
#include "common/homefolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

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
    return when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QLatin1String(" - ") + message;
}

void WriteServiceLog(const QString &message)
{
    QMutexLocker lock(&s_logMutex);
    const QDateTime now = QDateTime::currentDateTime();
    const QString folder = homePath(QStringLiteral("Logs"));
    if (!QDir().mkpath(folder))
        throw Error(QStringLiteral("I/O error: cannot create the folder %1").arg(folder));
    QFile file(serviceLogFilePath(now));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw Error(QStringLiteral("I/O error: %1: %2").arg(file.fileName(), file.errorString()));
    const QByteArray line = (serviceLogLine(now, message) + QLatin1Char('\n')).toUtf8();
    if (file.write(line) != line.size() || !file.flush())
        throw Error(QStringLiteral("I/O error: %1: %2").arg(file.fileName(), file.errorString()));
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
