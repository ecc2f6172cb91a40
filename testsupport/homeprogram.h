#pragma once

// One of our own programs (build/bin/Tolvaren, build/bin/TolvarenService) run as a real
// process in the foreground, with TOLVAREN_HOME pointing at a test's home folder.

#include "common/childprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>

namespace tolvaren::test {

inline QString programPath(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../bin/") + name);
}

class HomeProgram
{
public:
    HomeProgram(const QString &name, const QString &home, const QStringList &arguments = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TOLVAREN_HOME"), home);
        env.remove(QStringLiteral("TOLVAREN_KEY_FILE"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        startsClean(m_process);
        m_process.start(programPath(name), arguments);
        EXPECT_TRUE(m_process.waitForStarted()) << m_process.errorString().toStdString();
    }
    ~HomeProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    HomeProgram(const HomeProgram &) = delete;
    HomeProgram &operator=(const HomeProgram &) = delete;

    bool running() const { return m_process.state() == QProcess::Running; }
    qint64 pid() const { return m_process.processId(); }
    void signal(int number) { ::kill(pid_t(m_process.processId()), number); }

    // SIGTERM, then the exit code (-1 when it did not end in time or crashed).
    int terminate(int milliseconds = 120000)
    {
        signal(SIGTERM);
        if (!m_process.waitForFinished(milliseconds) ||
            m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }

private:
    QProcess m_process;
};

// True when the process has `path` open (a database file it is attached to).
inline bool processHoldsFile(qint64 pid, const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == canonical)
            return true;
    return false;
}

} // namespace tolvaren::test
