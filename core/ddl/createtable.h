#pragma once

#include "ddl/targetnames.h"
#include "dialect/fieldtypes.h"
#include "metadata/tablemetadata.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tolvaren {

// Settings the create-table builder reads besides the target names.
struct CreateTableSettings
{
    TargetNameSettings names;
    QString DefaultOwnerSybaseOr = QStringLiteral("S"); // DEFAULT_OWNER_SYBASE_OR
    QString OwnerTableSybaseOr;                         // OWNER_TABLE_SYBASE_OR
    QString BracketOdbcSource = QStringLiteral("N");    // DEFAULT_COLCHET_ODBC_ORG

    static CreateTableSettings read(const TargetNameSettings::ConfigReader &getConfigValue);
};

struct CreateTableRequest
{
    QString sourceEngine;
    QString targetEngine;
    QString targetTable; // as the project names it
    QString sourceText;  // a table name or a query (any text holding SELECT)
    int kind = 1;        // 1, 4 statement; 2 names; 3 types; 5 column definitions
    QString sourceOwner; // SyBase and SQL Server sources
    QString sourceVersion;
    QString caseOption; // CONVERT_TABLE_LOWER_UPPER: "UpperCase", "LowerCase", other
    QString sourceOdbcSchema;
    int projectId = 0; // the project whose own column lists (kinds 1 and 4) apply
    // Variables, comments and load directives of a source query (identity when empty).
    QueryTextFilter sourceFilter;
};

struct CreateTableResult
{
    QString script;     // empty when not built
    QString tableName;  // derived name with schema and prefix (statement kinds)
    TFieldInfos fields; // the source fields read
    QString error;      // why the statement was not built
    QStringList notes;  // what the target gets differently from the source, for the log
    bool ok() const { return error.isEmpty(); }
};

// The CREATE TABLE statement (kinds 1 and 4) in the target's dialect, or the bare name list
// (2), type list (3) or column definitions (5) of a source. Open errors are written to `log`
// when given ("Ocorreu o Seguinte erro ao Abrir: " and the message), else reported through
// the message sink. A statement without columns, or for a target without a CREATE TABLE
// head, is not built: the result carries an error instead.
// `repository` (may be null) serves the project's own column lists and key flag. A SQLite
// target gets the source's primary key inside the statement when the key flag is "S".
CreateTableResult BuildCreateTableScript(const CreateTableRequest &request, QSqlDatabase &source,
                                         QSqlDatabase *repository,
                                         const CreateTableSettings &settings,
                                         QStringList *log = nullptr);

// "S" or the stored ZARN_TMP_CONFIG_TABELA_RECRIAR (kind 1) / _CRIA_PK (kind 2) flag of a
// project's table; "S" when there is no row or the flag is blank.
QString GetTableCreationFlag(QSqlDatabase &repository, int projectId, int kind,
                             const QString &tableName);

// Columns of the table's field configuration (flag "S"): kind 1 "name type", 2 " type",
// 3 "name"; items joined by "," and a carriage return. Kind 1 writes the names as SQL of
// `targetEngine` (quoted where needed); kind 3 gives them as stored.
QString BuildConfiguredColumns(QSqlDatabase &repository, int projectId, const QString &tableName,
                               int kind, const QString &caseOption,
                               const QString &targetEngine = QString());

// "name type" items of a table defined from SQL (flag "S"), joined by "," and a carriage
// return; names as SQL of `targetEngine` when given.
QString BuildColumnsFromSqlDefinition(QSqlDatabase &repository, int projectId,
                                      const QString &tableName,
                                      const QString &targetEngine = QString());

} // namespace tolvaren
