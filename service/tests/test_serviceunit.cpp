/*
 * Checks the command line parser and the unit's text by direct calls, and INSTALL and UNINSTALL by
 * running the daemon's program as a child process and reading its exit code, its output and the
 * files it leaves. The child gets its home folder, and at times its unit folder, through the
 * environment, so those runs stay within temporary folders. Runs that use the switches are skipped
 * where systemd is active.
 */
#include "service/tests/daemonfixture.h"

#include "common/error.h"
#include "serviceunit.h"

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The -1 stands for a run that did not start, timed out or crashed, so it fails a comparison with
// either exit code the tests expect.
struct Outcome
{
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome runDaemonCommand(const QStringList &arguments, const QString &home,
                         const QString &unitDirEnv = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TOLVAREN_HOME"), home);
    // A value inherited from the tester's environment would count as a folder given on purpose.
    // Without `unitDirEnv` the variable is therefore absent, not merely empty.
    env.remove(QStringLiteral("TOLVAREN_UNIT_DIR"));
    if (!unitDirEnv.isEmpty())
        env.insert(QStringLiteral("TOLVAREN_UNIT_DIR"), unitDirEnv);
    process.setProcessEnvironment(env);
    process.start(programPath(QStringLiteral("TolvarenService")), arguments);
    Outcome o;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return o;
    o.exitCode = process.exitCode();
    // Decoded with the locale's encoding; the tests search this output for accented text.
    o.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    o.err = QString::fromLocal8Bit(process.readAllStandardError());
    return o;
}

// Gives an empty text when the file cannot be opened, so a missing unit shows up as a failed text
// check.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(ServiceCommandLine, SwitchesAfterSlashOrDashInAnyCase)
{
    using A = ServiceCommandLine::Action;
    struct Case
    {
        QStringList arguments;
        A action;
        bool silent;
    };
    // A switch counts only as a whole word: "/INSTALLX" is no INSTALL and leaves the default
    // action, Run.
    const Case cases[] = {
        {{}, A::Run, false},
        {{"/INSTALL"}, A::Install, false},
        {{"-install", "/Silent"}, A::Install, true},
        {{"/UnInstall", "-SILENT"}, A::Uninstall, true},
        {{"INSTALL"}, A::Run, false}, // a switch needs its "/" or "-"
        {{"/INSTALLX"}, A::Run, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ServiceCommandLine command = parseServiceCommandLine(c.arguments);
        EXPECT_EQ(command.action, c.action);
        EXPECT_EQ(command.silent, c.silent);
    }
    // The options stand before the switch here, and each value is the text after its "=".
    const ServiceCommandLine options =
        parseServiceCommandLine({"--unit-dir=/tmp/unidades", "--user=etl", "/INSTALL"});
    EXPECT_EQ(options.unitDir, "/tmp/unidades");
    EXPECT_EQ(options.user, "etl");
}

TEST(ServiceUnit, TextRunsTheDaemonAsItsAccountAndRestartsItOnFailure)
{
    ServiceUnitSettings settings;
    // The path and the home below hold the characters that need care in a unit file. The space
    // calls for quotes, "%" starts a specifier in systemd and is doubled, so "100%" becomes
    // "100%%", and a quote inside the quoted value gets a backslash.
    settings.executable = QStringLiteral("/opt/Tolvaren 100%/TolvarenService");
    settings.user = QStringLiteral("tolvaren");
    settings.home = QStringLiteral("/srv/tolvaren \"dados\"");
    const QString text = serviceUnitText(settings);
    const QStringList lines = text.split(u'\n');
    for (const char *line :
         {"Description=Tolvaren Service Windows", "Type=simple", "User=tolvaren",
          "Group=tolvaren", "ExecStart=\"/opt/Tolvaren 100%%/TolvarenService\"",
          "Environment=\"TOLVAREN_HOME=/srv/tolvaren \\\"dados\\\"\"", "Restart=on-failure",
          "WantedBy=multi-user.target"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();

    // A line break in the name would put ExecStartPre on a line of its own, as a further
    // directive. A capital letter and an empty name are refused too.
    for (const QString &user : {QStringLiteral("root\nExecStartPre=/bin/sh"),
                                QStringLiteral("Tolvaren"), QStringLiteral("")}) {
        settings.user = user;
        EXPECT_THROW(serviceUnitText(settings), Error) << user.toStdString();
    }
    // The valid account is put back first, so the error can come only from the executable's path,
    // whose line break would open a new section.
    settings.user = QStringLiteral("tolvaren");
    settings.executable = QStringLiteral("/opt/x\n[Service]");
    EXPECT_THROW(serviceUnitText(settings), Error);
}

TEST(ServiceUnit, InstallAndUninstallWriteAndRemoveTheUnitInTheFolderGiven)
{
    if (systemdRunning())
        GTEST_SKIP() << "systemd manages this machine: the switches would change it";
    // Home and unit folder are separate, so the check that home is still empty also shows that the
    // unit went only where it was told to.
    TempDir home;
    TempDir units;
    const QString unitPath = units.filePath(QStringLiteral("ServiceTolvaren.service"));

    const Outcome install =
        runDaemonCommand({"--unit-dir=" + units.path(), "--user=etl_tolvaren", "/INSTALL"},
                         home.path());
    ASSERT_EQ(install.exitCode, 0) << install.err.toStdString();
    const QString text = readText(unitPath);
    // The unit holds the program's path with symbolic links resolved, so the expected path is
    // resolved the same way. The line breaks around the searched text make it match a whole line.
    const QString program = QFileInfo(programPath(QStringLiteral("TolvarenService"))).canonicalFilePath();
    EXPECT_TRUE(text.contains(QStringLiteral("\nExecStart=\"%1\"\n").arg(program)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nUser=etl_tolvaren\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nRestart=on-failure\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("TOLVAREN_HOME=%1").arg(home.path())));
    EXPECT_TRUE(install.out.contains(QStringLiteral("systemd não está em execução")))
        << install.out.toStdString();
    // No account was made and nothing outside the folder changed.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());

    // The folder comes from the environment this time, while INSTALL took it from the option, so
    // both ways are covered. If the variable were ignored, the unit would still be there at the
    // end.
    const Outcome uninstall = runDaemonCommand({"-uninstall", "-silent"}, home.path(), units.path());
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.err.toStdString();
    EXPECT_TRUE(uninstall.out.isEmpty()) << uninstall.out.toStdString();
    EXPECT_FALSE(QFile::exists(unitPath));
}

TEST(ServiceUnit, WithoutSystemdAndNoFolderGivenNothingChanges)
{
    if (systemdRunning())
        GTEST_SKIP() << "systemd manages this machine: the switches would change it";
    TempDir home;
    const QString systemUnit = QStringLiteral("/etc/systemd/system/ServiceTolvaren.service");
    // A unit may already be installed on the machine, so the test compares before and after
    // instead of requiring that there is none.
    const bool existed = QFile::exists(systemUnit);
    for (const char *command : {"/INSTALL", "/UNINSTALL"}) {
        SCOPED_TRACE(command);
        const Outcome o = runDaemonCommand({QString::fromLatin1(command)}, home.path());
        // With no folder given, the lack of systemd is an error: exit code 1 and the text on the
        // error output. With a folder, as in the test above, the same text is a plain message and
        // the exit code is 0.
        EXPECT_EQ(o.exitCode, 1);
        EXPECT_TRUE(o.err.contains(QStringLiteral("systemd não está em execução"))) << o.err.toStdString();
        EXPECT_EQ(QFile::exists(systemUnit), existed);
    }
}
