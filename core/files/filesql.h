#pragma once

#include <QString>

namespace tolvaren {

// CSV folders, workbooks, Paradox folders and Access files are queried through a private
// SQLite database (filesource.h): every statement they run is SQLite's.
bool isSqliteFileEngine(const QString &engineName);

// A statement written for a file source the way users of such sources write it, as SQLite
// reads it: a leading "SELECT [DISTINCT|ALL] TOP n" (or "TOP (n)") of the outermost statement
// becomes the same SELECT with "LIMIT n" after its last clause (before a ";" and before a
// #LoadOnDemand directive). Texts, comments and quoted names are never touched and the rest
// passes as written, bracketed names included. A TOP that LIMIT cannot say the same way
// (PERCENT, WITH TIES, a UNION after it, a LIMIT of its own) stays as written, for SQLite to
// refuse rather than to return other rows.
QString fileSourceSql(const QString &sql);

// The statement a connection of `engineName` runs for a text its user wrote: fileSourceSql
// for the file kinds, the text unchanged for every other engine. The run's source query, the
// previews and the SQL editor's queries pass through here on their way to the connection.
QString sourceQuerySql(const QString &engineName, const QString &sql);

} // namespace tolvaren
