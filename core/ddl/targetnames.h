#pragma once

#include <QString>
#include <functional>

namespace tolvaren {

// The settings that decide where target objects live. Callers read them from the settings
// table (GetConfigValue creates a missing one with the default given here) and pass them in,
// so that the builders stay free of repository access and can run on any thread.
struct TargetNameSettings
{
    QString SchemaSqlServer = QStringLiteral("dbo");     // SCHEMA_CREATE_TABLE_SQLSERVER
    QString SchemaPostgreSql = QStringLiteral("public"); // SCHEMA_CREATE_TABLE_POSTGRESQL
    QString OwnerTableOracle = QStringLiteral("N");      // OWNER_TABLE_ORACLE
    QString SchemaOracle = QStringLiteral("system");     // SCHEMA_CREATE_TABLE_ORACLE
    QString TablePrefix;                                 // PREFIXO_TABELAS_DEST
    QString QuoteTargetNames = QStringLiteral("N");      // DEFAULT_COLCHET_GERAL_DEST

    // Fills every member through `getConfigValue(name, default)`.
    using ConfigReader = std::function<QString(const QString &name, const QString &defaultValue)>;
    static TargetNameSettings read(const ConfigReader &getConfigValue);
};

// Splits a table name by the engine's rules. Kind 1 the schema part, 2 the bare part, 3 the
// name without a schema taken from it, 4 the name with the table prefix put before the bare
// part; any other kind gives an empty text. Engines without schemas keep a dotted name whole
// in kinds 3 and 4.
QString QualifiedTableName(const QString &engine, const QString &tableName, int kind,
                           const TargetNameSettings &settings);

// The target table name in the dialect's quotes when DEFAULT_COLCHET_GERAL_DEST is "S",
// with its schema part (if any) in front; the name unchanged otherwise.
QString QuoteIdentifier(const QString &tableName, const QString &engine,
                        const TargetNameSettings &settings);

// One identifier in the quotes of the dialect, the embedded quote character doubled:
// backticks for MySQL, brackets for SQL Server, Access and SyBase, double quotes elsewhere.
QString quoteSqlName(const QString &engine, const QString &name);

} // namespace tolvaren
