/*
 * Runs throwaway PostgreSQL and MariaDB servers from the programs installed on the machine, each
 * over a data folder held by its object. In both classes the first start() prepares the data
 * folder, the login and the database; after a kill, start() brings the server up again on the same
 * port and data, so a test can see what survived. The connection details are filled in during that
 * first start, and error tells why a start() returned false. PostgreSQL is steered through pg_ctl
 * and runs apart from the test program, while MariaDB is a child process of it.
 */
#pragma once

// Servers of a test's own, on free loopback ports in temporary folders, for the tests that
// kill them in the middle of a run (the shared test servers must stay up for the others).

#include "common/childprocess.h"
#include "testsupport/testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QThread>

#include <unistd.h>

namespace tolvaren::test {

// Port 0 lets the system pick an unused number. The probe closes on return, which leaves the
// number for the server to bind.
inline int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Runs a program to its end; false (with its output in `error`) when it fails.
inline bool runProgram(const QString &program, const QStringList &arguments, QString &error,
                       int timeoutMs = 120000)
{
    QProcess p;
    startsClean(p);
    // Both output streams go into one, so the text in error also holds what the program wrote to
    // stderr.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    // waitForFinished is false for a program that could not be started as well as for one that ran
    // past the limit, so both end here along with crashes and non-zero exit codes.
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit ||
        p.exitCode() != 0) {
        error = program + QLatin1String(": ") + QString::fromLocal8Bit(p.readAll());
        return false;
    }
    return true;
}

// A PostgreSQL cluster of its own (run as the postgres user when the tests run as root).
class PrivatePostgres
{
public:
    // The server is no child of this process and would outlive it, so it is stopped here, in the
    // destructor's body, while m_dir and the data in it still exist.
    ~PrivatePostgres()
    {
        QString ignored;
        if (m_started)
            runProgram(asOwner(bin("pg_ctl")).first(),
                       asOwner(bin("pg_ctl")).mid(1) +
                           QStringList{"-D", data(), "-m", "immediate", "-w", "stop"},
                       ignored);
    }

    bool start()
    {
        if (!QFile::exists(bin(QStringLiteral("initdb")))) {
            error = QStringLiteral("PostgreSQL 15 binaries missing");
            return false;
        }
        if (!m_initialised) {
            // initdb refuses to run as root. Under root the folder is therefore handed to the
            // postgres user, who then creates the data folder inside it.
            if (getuid() == 0 &&
                !runProgram(QStringLiteral("chown"),
                            {QStringLiteral("-R"), QStringLiteral("postgres:"), m_dir.path()},
                            error))
                return false;
            const QStringList init = asOwner(bin(QStringLiteral("initdb")));
            // The local socket needs no password, which lets the psql call below log in as
            // postgres before the tolvaren role exists. TCP connections have to give the password.
            // The fixed locale keeps the sort order independent of the machine's settings.
            if (!runProgram(init.first(),
                            init.mid(1) + QStringList{"-D", data(), "-U", "postgres",
                                                      "--auth-local=trust",
                                                      "--auth-host=scram-sha-256", "-E", "UTF8",
                                                      "--locale=C.UTF-8"},
                            error))
                return false;
            info.host = QStringLiteral("127.0.0.1");
            // Chosen once and kept across restarts, so a connection description made from info
            // still fits after kill() and a new start().
            info.port = freePort();
            info.user = QStringLiteral("tolvaren");
            info.password = QStringLiteral("tolvaren");
            info.database = QStringLiteral("tolvaren");
        }
        const QStringList ctl = asOwner(bin(QStringLiteral("pg_ctl")));
        // With -w the call returns when the server accepts connections. The socket is put in
        // m_dir, where psql looks for it through -h. Even with fsync off, commits survive an
        // immediate stop, since the system already has the written log; only a crash of the
        // machine itself could lose them.
        if (!runProgram(ctl.first(),
                        ctl.mid(1) + QStringList{"-D", data(), "-l", m_dir.filePath("server.log"),
                                                 "-w", "-o",
                                                 QStringLiteral("-p %1 -k %2 -c "
                                                                "listen_addresses=127.0.0.1 -c "
                                                                "fsync=off")
                                                     .arg(info.port)
                                                     .arg(m_dir.path()),
                                                 "start"},
                        error))
            return false;
        // Set before the role is created, so that the destructor stops the server even if that
        // step fails.
        m_started = true;
        if (!m_initialised) {
            const QStringList psql = asOwner(QStringLiteral("psql"));
            // Each -c is sent on its own. That matters because CREATE DATABASE cannot run inside a
            // transaction block.
            if (!runProgram(psql.first(),
                            psql.mid(1) + QStringList{"-q", "-h", m_dir.path(), "-p",
                                                      QString::number(info.port), "-U", "postgres",
                                                      "-d", "postgres", "-c",
                                                      "CREATE ROLE tolvaren LOGIN SUPERUSER "
                                                      "PASSWORD 'tolvaren'",
                                                      "-c",
                                                      "CREATE DATABASE tolvaren OWNER "
                                                      "tolvaren"},
                            error))
                return false;
            m_initialised = true;
        }
        return true;
    }

    // An immediate stop: the server goes without finishing anything.
    void kill()
    {
        // The server skips its closing checkpoint, so the next start() has to recover from the
        // write-ahead log.
        const QStringList ctl = asOwner(bin(QStringLiteral("pg_ctl")));
        runProgram(ctl.first(),
                   ctl.mid(1) + QStringList{"-D", data(), "-m", "immediate", "-w", "stop"}, error);
        m_started = false;
    }

    ServerInfo info;
    QString error;

private:
    static QString bin(const QString &name)
    {
        return QStringLiteral("/usr/lib/postgresql/15/bin/") + name;
    }
    // Returns the program to run followed by its leading arguments; callers split the list with
    // first() and mid(1). As root, "psql" becomes runuser, -u, postgres, --, psql, where the "--"
    // keeps options added later from being read by runuser. For other users the list is just the
    // program, and mid(1) is empty.
    static QStringList asOwner(const QString &program)
    {
        if (getuid() == 0)
            return {QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("postgres"),
                    QStringLiteral("--"), program};
        return {program};
    }
    QString data() const { return m_dir.filePath(QStringLiteral("data")); }

    TempDir m_dir;
    bool m_initialised = false;
    bool m_started = false;
};

// A MariaDB server of its own, started as a child process so that it can be killed.
class PrivateMariaDb
{
public:
    ~PrivateMariaDb() { kill(); }

    bool start()
    {
        // mariadbd does not run as root unless --user=root asks for it, so the user is named
        // outright.
        const QString user = getuid() == 0 ? QStringLiteral("root") : qEnvironmentVariable("USER");
        if (!m_initialised) {
            // Normal authentication lets the client calls below log in as root over the socket,
            // whichever system user runs the tests.
            if (!runProgram(QStringLiteral("mariadb-install-db"),
                            {"--no-defaults", "--datadir=" + data(), "--user=" + user,
                             "--auth-root-authentication-method=normal", "--skip-test-db"},
                            error))
                return false;
            info.host = QStringLiteral("127.0.0.1");
            info.port = freePort();
            info.user = QStringLiteral("tolvaren");
            info.password = QStringLiteral("tolvaren");
            info.database = QStringLiteral("tolvaren");
        }
        startsClean(m_server);
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(QStringLiteral("mariadbd"),
                       {"--no-defaults", "--datadir=" + data(), "--socket=" + socket(),
                        "--port=" + QString::number(info.port), "--bind-address=127.0.0.1",
                        "--user=" + user, "--skip-log-bin",
                        // A commit must survive the kill: durable commits.
                        "--innodb-flush-log-at-trx-commit=1",
                        "--log-error=" + m_dir.filePath(QStringLiteral("server.log"))});
        // This only tells that the process exists. Whether the server takes queries is found out
        // by the loop below.
        if (!m_server.waitForStarted(30000)) {
            error = QStringLiteral("mariadbd did not start");
            return false;
        }
        QString ignored;
        bool up = false;
        // Up to 300 tries with 200 ms between them, which is 60 seconds of pauses, plus the time
        // each client call takes, at most 5 seconds. Failures are expected while the server comes
        // up, so their text is kept out of error.
        for (int i = 0; i < 300 && !up; ++i) {
            up = runProgram(QStringLiteral("mariadb"),
                            {"--no-defaults", "-S", socket(), "-u", "root", "-e", "SELECT 1"},
                            ignored, 5000);
            if (!up)
                QThread::msleep(200);
        }
        if (!up) {
            error = QStringLiteral("mariadbd did not answer");
            return false;
        }
        if (!m_initialised) {
            if (!runProgram(QStringLiteral("mariadb"),
                            {"--no-defaults", "-S", socket(), "-u", "root", "-e",
                             "CREATE DATABASE tolvaren CHARACTER SET utf8mb4; "
                             "CREATE USER 'tolvaren'@'127.0.0.1' IDENTIFIED BY 'tolvaren'; "
                             "GRANT ALL PRIVILEGES ON *.* TO 'tolvaren'@'127.0.0.1';"},
                            error))
                return false;
            m_initialised = true;
        }
        return true;
    }

    // SIGKILL: the server dies where it stands.
    void kill()
    {
        // Makes a second call harmless, as when a test has killed the server and the destructor
        // then calls kill() again.
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.kill();
        // Waits until the process is really gone, so that its port and data files are released
        // before a new start().
        m_server.waitForFinished(30000);
    }

    ServerInfo info;
    QString error;

private:
    QString data() const { return m_dir.filePath(QStringLiteral("data")); }
    QString socket() const { return m_dir.filePath(QStringLiteral("mysqld.sock")); }

    TempDir m_dir;
    QProcess m_server;
    bool m_initialised = false;
};

} // namespace tolvaren::test
