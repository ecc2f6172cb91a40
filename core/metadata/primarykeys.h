#pragma once

#include "metadata/tablemetadata.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tolvaren {

// The primary key of a table: column names joined by ", " in key order and the constraint
// name (empty where the engine gives none). A failed read puts the error text, beginning
// with "Erro:", in `fields`.
struct PrimaryKeyInfo
{
    QString fields;
    QString name;
};

// The catalogue statement that reads a key, with its parameters in order (:TABELA, :SCHEMA,
// :POWNER as the statement names them). Empty for engines without one.
struct KeyQuery
{
    QString sql;
    QVariantList values;
};
KeyQuery BuildPrimaryKeyQuery(const QString &engine, const QString &table, const QString &schema,
                              const QString &version, const MetadataSettings &settings);

// Reads the key through `db` (the connection of the side asked); never raises.
PrimaryKeyInfo GetPrimaryKeyFields(QSqlDatabase &db, const QString &engine, const QString &table,
                                   const QString &schema, const QString &version,
                                   const MetadataSettings &settings);

// The statement that adds `key` of a source table to the target (a CREATE TABLE clause for
// SQLite); the "Erro:" text when the read failed; empty without a key. The constraint is
// named after the created table (ddl/objectnames.h); `notes` gets a shortened name.
QString BuildPrimaryKeyScript(const PrimaryKeyInfo &key, const QString &sourceEngine,
                              const QString &targetEngine, const QString &table,
                              const QString &caseMode, const TargetNameSettings &settings,
                              QStringList *notes = nullptr);

// The same, reading the key of the source table first through `sourceDb`.
QString BuildPrimaryKeyScript(QSqlDatabase &sourceDb, const QString &sourceEngine,
                              const QString &targetEngine, const QString &table,
                              const QString &schema, const QString &sourceVersion,
                              const QString &caseMode, const MetadataSettings &settings);

// "DROP TABLE " and the created name (no ";" for Oracle and Access); empty for other targets.
QString BuildDropTableScript(const QString &sourceEngine, const QString &targetEngine,
                             const QString &table, const QString &caseMode,
                             const TargetNameSettings &settings,
                             const QString &sourceOdbcSchema = QString());

} // namespace tolvaren
