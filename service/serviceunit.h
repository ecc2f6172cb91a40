#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tolvaren {

// The daemon's command line: the switches INSTALL and UNINSTALL (after "/" or "-", any
// case), each optionally with SILENT; "--unit-dir=<folder>" and "--user=<account>" choose
// where the unit is written and which account runs the daemon.
struct ServiceCommandLine
{
    enum class Action { Run, Install, Uninstall };
    Action action = Action::Run;
    bool silent = false;
    QString unitDir; // empty: TOLVAREN_UNIT_DIR, else the system's unit folder
    QString user;    // empty: TOLVAREN_SERVICE_USER, else "tolvaren"
};

ServiceCommandLine parseServiceCommandLine(const QStringList &arguments);

// What a unit is written from.
struct ServiceUnitSettings
{
    QString executable; // absolute path of TolvarenService
    QString user;       // the account that runs the daemon (also its group)
    QString home;       // TOLVAREN_HOME of the daemon; empty: the executable's folder
};

// "ServiceTolvaren.service"
QString serviceUnitFileName();

// The unit's text: a simple service in the foreground, run as the account, restarted when
// it fails, started with the system. Raises tolvaren::Error for an account name or a path
// that a unit file cannot hold safely.
QString serviceUnitText(const ServiceUnitSettings &settings);

// The outcome of INSTALL or UNINSTALL: the texts to show and the exit code.
struct ServiceCommandResult
{
    int exitCode = 0;
    QStringList messages; // shown unless SILENT
    QStringList errors;   // always shown
};

// Whether systemd manages this machine (its runtime folder exists).
bool systemdRunning();

// INSTALL: writes the unit into the unit folder; with systemd it also creates the account
// when missing, gives the home folder, the settings file, the key and the repository folder
// to the account's group, reloads systemd and enables the unit. Without systemd only a unit
// folder given on purpose (option or environment) is written, and the result says that
// nothing else was changed.
ServiceCommandResult installService(const ServiceCommandLine &command,
                                    const ServiceUnitSettings &settings);
// UNINSTALL: the reverse (the account and the files' group are kept).
ServiceCommandResult uninstallService(const ServiceCommandLine &command);

} // namespace tolvaren
