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
// with its schema part (if any) in front; otherwise the name as the dialect writes it (plain
// names unchanged, others quoted, see dialect/identifiers.h).
QString QuoteIdentifier(const QString &tableName, const QString &engine,
                        const TargetNameSettings &settings);

// A name re-cased by a case option ("UpperCase", "LowerCase", anything else leaves it). Only
// a to z change, so accented letters keep their form and a re-cased name keeps its length:
// every builder re-cases with this one rule, so that keys and scripts name what was created.
QString recaseName(const QString &name, const QString &caseMode);

// The table a target gets when it is created from a source table: the target's default
// schema part (ending with "." or empty), then the table prefix and the bare name derived by
// the source and target engines and re-cased, before any quoting. Create, drop, key, foreign
// key and sequence statements all name the table through this one derivation.
struct CreatedTable
{
    QString schema;
    QString name;           // prefix and bare name, unquoted
    bool ownerKept = false; // `name` is "owner.table" (SyBase sources on MySQL and Interbase)
    // The name as SQL text of the target: schema, then the name quoted where it needs it.
    QString sql(const QString &targetEngine) const;
};
CreatedTable DeriveCreatedTable(const QString &sourceEngine, const QString &targetEngine,
                                const QString &table, const QString &caseMode,
                                const TargetNameSettings &settings,
                                const QString &sourceOdbcSchema = QString());

// DeriveCreatedTable(...).sql(targetEngine).
QString CreatedTableName(const QString &sourceEngine, const QString &targetEngine,
                         const QString &table, const QString &caseMode,
                         const TargetNameSettings &settings,
                         const QString &sourceOdbcSchema = QString());

} // namespace tolvaren
