#include "common/childprocess.h"
#include "db/firebirdroot.h"
#include "testsupport/testsupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <csignal>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

QString fbhold()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fbhold");
}

// A database with the table that fbhold writes into.
QString holdableDatabase(const QString &folder)
{
    const QString path = createFirebirdDatabase(folder);
    QSqlDatabase db = openFirebird(path);
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE T (ORIGEM VARCHAR(20))")))
        << q.lastError().text().toStdString();
    db.commit();
    q.finish();
    removeConnection(db);
    return path;
}

// A shell line that writes its process id into `pidFile` and then becomes a long sleep with
// the descriptors it was given.
QStringList sleeperArguments(const QString &pidFile)
{
    return {QStringLiteral("-c"), QStringLiteral("echo $$ > \"$0\"; exec sleep 120"), pidFile};
}

// The process id written into the file, once it is there (0 when it never comes).
qint64 waitForPid(const QString &pidFile)
{
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        QFile file(pidFile);
        if (file.open(QIODevice::ReadOnly)) {
            const qint64 pid = file.readAll().trimmed().toLongLong();
            if (pid > 0)
                return pid;
        }
        QThread::msleep(20);
    }
    return 0;
}

// Once the shell that wrote the pid has become the sleep: before, it still holds its own
// script open.
bool waitUntilSleeping(qint64 pid)
{
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "sleep")
            return true;
        QThread::msleep(10);
    }
    return false;
}

// "number -> target" of every open descriptor of a process.
QStringList descriptors(qint64 pid)
{
    QStringList found;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::AllEntries | QDir::System |
                                                 QDir::NoDotAndDotDot, QDir::Name))
        found << fd.fileName() + QStringLiteral(" -> ") + fd.symLinkTarget();
    return found;
}

// The descriptor numbers once the program has settled: what it opens for itself while it
// starts (its locale files) comes and goes, what it inherited stays.
QStringList descriptorNumbers(qint64 pid)
{
    QStringList numbers;
    QDeadlineTimer deadline(3000);
    do {
        numbers = QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                      .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        if (numbers == QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")})
            break;
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    return numbers;
}

// Starts fbhold on the database and waits for its "ready"; false with its output when it
// does not come within the time.
bool startHolder(QProcess &holder, const QString &database, const QStringList &childCommand,
                 QByteArray &said, int milliseconds = 60000)
{
    startsClean(holder);
    holder.start(fbhold(), QStringList{qEnvironmentVariable("FIREBIRD"), database} + childCommand);
    if (!holder.waitForStarted())
        return false;
    QDeadlineTimer deadline(milliseconds);
    while (!said.contains('\n') && !deadline.hasExpired())
        if (holder.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            said += holder.readAllStandardOutput();
    return said.startsWith("ready");
}

// What the desktop does when it starts a browser, a helper or a server: the child takes
// nothing of the engine's files with it, so after the holder has gone another process
// attaches at once while the child still lives.
TEST(ChildProcess, AChildOfARepositoryHolderKeepsNoFirebirdDescriptor)
{
    TempDir dir;
    const QString database = holdableDatabase(dir.path());
    const QString pidFile = dir.filePath(QStringLiteral("child.pid"));

    QProcess holder;
    QByteArray said;
    ASSERT_TRUE(startHolder(holder, database, QStringList{QStringLiteral("/bin/sh")} +
                                                  sleeperArguments(pidFile),
                            said))
        << said.toStdString();
    const qint64 child = waitForPid(pidFile);
    ASSERT_GT(child, 0);
    const auto endChild = qScopeGuard([child] { ::kill(pid_t(child), SIGKILL); });
    ASSERT_TRUE(waitUntilSleeping(child));

    EXPECT_EQ(descriptorNumbers(child).join(u' '), "0 1 2")
        << descriptors(child).join(u'\n').toStdString();

    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    ASSERT_EQ(::kill(pid_t(child), 0), 0) << "the child must outlive its parent";

    QProcess second;
    QByteArray secondSaid;
    EXPECT_TRUE(startHolder(second, database, {}, secondSaid, 30000)) << secondSaid.toStdString();
    second.closeWriteChannel();
    second.waitForFinished(30000);
}

// Web pages and files open through xdg-open, started clean while this process holds an
// attachment (a stand-in for xdg-open on the PATH tells what it was given).
TEST(ChildProcess, WhatOpensAFileInheritsOnlyItsStandardStreams)
{
    TempDir dir;
    const QString database = holdableDatabase(dir.path());
    QSqlDatabase held = openFirebird(database);
    const auto closeHeld = qScopeGuard([&held] { removeConnection(held); });
    ASSERT_TRUE(held.isOpen());

    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString pidFile = dir.filePath(QStringLiteral("opener.pid"));
    const QString argumentFile = dir.filePath(QStringLiteral("opener.arg"));
    QFile opener(QDir(bin).filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\necho $$ > '%2'\nexec sleep 120\n")
                     .arg(argumentFile, pidFile)
                     .toUtf8());
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);
    const auto restorePath = qScopeGuard([&path] { qputenv("PATH", path); });

    const QString document = dir.filePath(QStringLiteral("relatório de mapeamento.html"));
    ASSERT_TRUE(openUrlExternally(QUrl::fromLocalFile(document)));
    const qint64 child = waitForPid(pidFile);
    ASSERT_GT(child, 0);
    const auto endChild = qScopeGuard([child] { ::kill(pid_t(child), SIGKILL); });
    ASSERT_TRUE(waitUntilSleeping(child));
    EXPECT_EQ(descriptorNumbers(child).join(u' '), "0 1 2")
        << descriptors(child).join(u'\n').toStdString();
    QFile argument(argumentFile);
    ASSERT_TRUE(argument.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(argument.readAll()), document);
}

} // namespace
