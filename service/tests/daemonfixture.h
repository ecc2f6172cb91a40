#pragma once

// The daemon as a real process: TolvarenService started in the foreground with
// TOLVAREN_HOME pointing at a test's home folder.

#include "engine/tests/schedulefixture.h"

#include <QDir>
#include <QProcess>
#include <csignal>

namespace tolvaren::test {

inline QString daemonProgram()
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../bin/TolvarenService"));
}

class Daemon
{
public:
    explicit Daemon(const QString &home, const QStringList &arguments = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TOLVAREN_HOME"), home);
        env.remove(QStringLiteral("TOLVAREN_KEY_FILE"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(daemonProgram(), arguments);
        EXPECT_TRUE(m_process.waitForStarted()) << m_process.errorString().toStdString();
    }
    ~Daemon()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    bool running() const { return m_process.state() == QProcess::Running; }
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

// Every day-log file of the home folder, in name order, joined.
inline QString dayLog(const QString &home)
{
    QDir logs(QDir(home).filePath(QStringLiteral("Logs")));
    QString text;
    for (const QString &name : logs.entryList({QStringLiteral("TolvarenService*.log")},
                                              QDir::Files, QDir::Name)) {
        QFile file(logs.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

// The repository section of Tolvaren.cfg for an embedded repository file.
inline IniConnection repositoryIni(const QString &path)
{
    IniConnection c;
    c.DriverName = QStringLiteral("Firebird");
    c.Database = path;
    c.User_Name = QStringLiteral("SYSDBA");
    c.Password = QStringLiteral("masterkey");
    c.Dialeto = QStringLiteral("3");
    c.DriverVersao = QStringLiteral("3.0");
    return c;
}

} // namespace tolvaren::test
