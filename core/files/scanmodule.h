#pragma once

#include <QString>
#include <QStringList>
#include <sqlite3.h>

// What the read-only SQLite table modules over files share: every scan reads the whole
// source, and SQLite applies the conditions to the rows.

namespace tolvaren {

// Puts `message` on the table for SQLite to report; returns SQLITE_ERROR.
int setScanError(sqlite3_vtab *vtab, const QString &message);

// Declares the table's columns, each "quoted-name TYPE [constraints]"; on failure fills
// `error` for SQLite and returns its code.
int declareScanColumns(sqlite3 *db, const QStringList &columns, char **error);

// The module of a read-only table scanned from start to end; connecting and creating are
// the same, as are disconnecting and destroying.
sqlite3_module scanModule(decltype(sqlite3_module::xConnect) connect,
                          decltype(sqlite3_module::xDisconnect) disconnect,
                          decltype(sqlite3_module::xOpen) open,
                          decltype(sqlite3_module::xClose) close,
                          decltype(sqlite3_module::xFilter) filter,
                          decltype(sqlite3_module::xNext) next, decltype(sqlite3_module::xEof) eof,
                          decltype(sqlite3_module::xColumn) column,
                          decltype(sqlite3_module::xRowid) rowid);

} // namespace tolvaren
