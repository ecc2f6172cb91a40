#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tolvaren {

class TMemTable;
struct CreateTableSettings;

// Tables defined from a SELECT on the source: the definitions of a project
// (ZARN_CREATE_TABLE_SQL) and their field settings (ZARN_CREATE_TABLE_CAMPOS), held in memory
// as two tables with a STATUS column: "I" new, "U" as stored, "D" to be deleted at the next
// save (such rows stay in memory).
namespace sqltables {
inline const QString Id = QStringLiteral("ZARN_CREATE_TABLE_SQL_ID");
inline const QString Project = QStringLiteral("ZARN_CONVERSAO_ID");
inline const QString Name = QStringLiteral("ZARN_CREATE_TABLE_NAME");
inline const QString SqlText = QStringLiteral("ZARN_CREATE_TABLE_SQLTEXT");
inline const QString Etl = QStringLiteral("ZARN_CREATE_TABLE_ETL");
inline const QString Recreate = QStringLiteral("ZARN_CREATE_TABLE_RECREATE");
inline const QString FieldId = QStringLiteral("ZARN_CREATE_TABLE_CAMPOS_ID");
inline const QString Order = QStringLiteral("ZARN_CREATE_TABLE_ORDEM");
inline const QString Field = QStringLiteral("ZARN_CREATE_TABLE_CAMPO");
inline const QString Type = QStringLiteral("ZARN_CREATE_TABLE_TIPO");
inline const QString Flag = QStringLiteral("ZARN_CREATE_TABLE_FLAG");
inline const QString Status = QStringLiteral("STATUS");
} // namespace sqltables

// The empty in-memory tables (cdsTabela and cdsFields), open.
void CreateSqlTableDataSets(TMemTable &definitions, TMemTable &fields);

// Reads the project's definitions and every field setting of them, all with status "U"
// (the definitions in the repository's order). Raises Error.
void LoadSqlTableDefinitions(QSqlDatabase repository, int projectId, TMemTable &definitions,
                             TMemTable &fields);

// Writes what changed: new rows inserted (they become "U"), stored rows updated, rows marked
// "D" deleted (a definition with its field settings). All in one transaction: on a failure
// nothing is written, no status changes, and Error carries the server's text.
void SaveSqlTableDefinitions(QSqlDatabase repository, int projectId, TMemTable &definitions,
                             TMemTable &fields);

// Whether the definition has field settings stored in the repository.
bool HasStoredSqlTableFields(QSqlDatabase repository, int definitionId);

// Appends the stored field settings of a definition, in their order, with status "U".
void AppendStoredSqlTableFields(QSqlDatabase repository, int definitionId, TMemTable &fields);

// Why a new definition name is refused (the warning shown), empty when it is accepted: a
// blank inside it, or anything but ASCII letters, digits and underscores.
QString SqlTableNameProblem(const QString &name);

// The column names and, line for line, their type texts in the target dialect (size and
// NOT NULL as derived) of a SELECT's result, as the field settings start.
struct DerivedSqlColumn
{
    QString name;
    QString type;
};
QList<DerivedSqlColumn> DeriveSqlTableColumns(const QString &sql, const QString &sourceEngine,
                                              const QString &sourceVersion,
                                              const QString &targetEngine, QSqlDatabase source,
                                              const CreateTableSettings &settings);

} // namespace tolvaren
