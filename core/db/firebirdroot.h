#pragma once

#include <QString>

namespace tolvaren {

// Our own Firebird root in a folder: a firebird.conf with ServerMode = Classic (so the
// desktop program and the daemon can open one embedded database at once; the default
// mode locks the file to one process), links to the system's plugins and message file,
// and a copy of its character-set modules. Safe to call from several processes at once. Raises tolvaren::Error when
// the folder cannot be prepared or the system's Firebird is missing.
void ensureFirebirdRoot(const QString &folder);

// Prepares the root in `folder` and points FIREBIRD at it. Must run before the Firebird
// client library is first used in the process (it reads its root once).
void activateFirebirdRoot(const QString &folder);

// True when `folder` holds the firebird.conf of our root: the repository is then opened
// by the embedded engine, with no host.
bool hasFirebirdRoot(const QString &folder);

// The folder below which the embedded engine of the root in `rootFolder` reads external
// table files (the Firebird bulk insert's default working folder): <root>/BULK_INSERT_FB.
QString firebirdBulkFolder(const QString &rootFolder);

// The system's Firebird folder (plugins, intl, firebird.msg), or empty when not installed.
QString systemFirebirdFolder();

} // namespace tolvaren
