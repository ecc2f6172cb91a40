#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>
#include <QString>
#include <QStringList>

namespace tolvaren {

// Small reads and writes of single repository facts. Every routine runs on the given
// repository connection, or on the data module's SQLConectionBaseTolvar when none is
// given (main thread only). Values reach SQL as bound parameters. Lookups raise
// tolvaren::Error with the database's text; a lookup that finds nothing returns its
// empty value.

// The data module's repository connection.
QSqlDatabase repositoryConnection();

// Runs a statement with bound values, forward-only, on `db` (the repository connection when
// invalid); raises tolvaren::Error with the database's text.
QSqlQuery runRepositoryQuery(QSqlDatabase db, const QString &sql, const QVariantList &params = {});

// Finished tables of the current project with a source text, in execution order: one
// line per table, "name(id)", each line ended by a carriage return.
QString GetVerifiedTables(QSqlDatabase db = {});
// Target table names of the current project in execution order, separated by carriage
// returns (none after the last).
QString GetDestinationTables(QSqlDatabase db = {});
// Id of the current project's table with that target name (trimmed); 0 when none.
int FindConversionTableId(const QString &tableName, QSqlDatabase db = {});
// Selector 1: the project's trimmed name; any other selector (or no row): empty.
QString GetConversionName(int projectId, int selector, QSqlDatabase db = {});
// The project's active ignored error texts, each trimmed and ended by CR LF.
QString GetIgnoredExceptions(int projectId, QSqlDatabase db);
int GetDictionaryId(const QString &tableName, QSqlDatabase db = {});
bool DictionaryItemExists(int dictionaryId, const QString &fieldName, QSqlDatabase db = {});
QString GetDictionaryFieldDescription(const QString &tableName, const QString &fieldName,
                                      QSqlDatabase db = {});
// One column of a value-mapping setting by selector 1..6; empty for others or no row.
QString GetFromToSettingValue(int settingId, int selector, QSqlDatabase db);
QString GetFromToSettingPathFile(int settingId, QSqlDatabase db);
// The home folder followed by "Depara/".
QString GetFromToFolder();

// The next value of a generator (or of "GEN_CAMPOS_ID_" + number when the name is blank)
// in a transaction of its own. With the flag "N" nothing is read and 0 is returned. A
// failed read rolls back, adds a line to `log` when one is given and raises
// tolvaren::Error: no caller may go on with 0 as a key.
int NextGeneratorValue(int number, QSqlDatabase db, QStringList *log, const QString &flag,
                       const QString &generatorName);
// The generator's next value without a transaction of its own.
int GetNewId(const QString &generatorName, QSqlDatabase db);
// The server's clock: kind 2 the timestamp, kind 1 its date at midnight, any other an
// invalid date-time. Raises Error when it cannot be read.
QDateTime GetServerDateTime(QSqlDatabase db, int kind);

// Kind 1: the table starts (start stamp now, end cleared); kind 2: it ends (end stamp now).
void StampConversionTable(QSqlDatabase db, int tableId, int kind);
// Sets every per-table script of the project active ("S") or not and tells the user.
void SetAllTriggersActive(const QString &flag, int projectId, QSqlDatabase db = {});
// Clones a table of any project, with its fields, scripts and value mappings, into the
// target project in one transaction. A failure is shown and rolled back. Returns the new
// table's id, 0 when nothing was copied.
int InsertConversionTable(int targetProjectId, int sourceTableId, QSqlDatabase db = {});
// History rows: the stored source text of a table and the stored text of a saved query,
// with the station identity.
void LogSourceSQLChange(int tableId, QSqlDatabase db = {});
void LogSqlEditorChange(int sqlEditorId, QSqlDatabase db = {});

} // namespace tolvaren
