#pragma once

#include <QString>

namespace tolvaren {

// Our own Firebird root in a folder: a firebird.conf with ServerMode = Classic (so the
// desktop program and the daemon can open one embedded database at once; the default
// mode locks the file to one process), links to the system's plugins and message file,
// and a copy of its character-set modules. Safe to call from several processes at once. Raises tolvaren::Error when
// the folder cannot be prepared or the system's Firebird is missing.
void ensureFirebirdRoot(const QString &folder);

// Prepares the root in `folder` and points FIREBIRD at it, and FIREBIRD_LOCK at its lock
// folder unless the environment names one already (an administrator's choice, or a program
// that starts another on the same repository, as the tests start the daemon). Must run before
// the Firebird client library is first used in the process (it reads both once).
void activateFirebirdRoot(const QString &folder);

// Where the embedded engine of the root in `rootFolder` keeps its lock, monitor and trace
// files: <root>/lock. The desktop program and the daemon of one home share it, and nothing
// else does, so a process that holds the engine's file locks too long stalls only the users
// of its own home, never every Firebird process of the machine.
QString firebirdLockFolder(const QString &rootFolder);

// True when `folder` holds the firebird.conf of our root: the repository is then opened
// by the embedded engine, with no host.
bool hasFirebirdRoot(const QString &folder);

// The folder below which the embedded engine of the root in `rootFolder` reads external
// table files (the Firebird bulk insert's default working folder): <root>/BULK_INSERT_FB.
QString firebirdBulkFolder(const QString &rootFolder);

// The system's Firebird folder (plugins, intl, firebird.msg), or empty when not installed.
QString systemFirebirdFolder();

} // namespace tolvaren
