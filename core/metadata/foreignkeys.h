#pragma once

#include "ddl/targetnames.h"
#include "memtable/memtable.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <memory>

namespace tolvaren {

// One catalogue statement and its bound values, in order.
struct CatalogQuery
{
    QString sql;
    QVariantList values;
};

// The statement that lists the foreign keys of `table` (one row per key, one row per key
// column on SQL Server). `version` is the driver version of the side read (it picks the
// SQL Server and MySQL variants); `database` the MySQL schema of that side. Empty for engines
// without foreign-key reading.
CatalogQuery BuildForeignKeyQuery(const QString &engine, const QString &table,
                                  const QString &version, const QString &database,
                                  const TargetNameSettings &settings);

// The foreign keys of a table as an open in-memory table of eight text fields: TABELAATUAL,
// CAMPOATUAL, NOMEFKATUAL, CASCADEUPDATE, CASCADEDELETE, NOMEPKUQORG, NOMETABORGFK,
// NOMECAMPORGFK; column lists joined by ", " and paired by position. Engines without
// foreign-key reading give an empty table and run nothing. Catalogue failures raise Error.
std::unique_ptr<TMemTable> GetForeignKeys(QSqlDatabase &db, const QString &table,
                                          const QString &engine, const QString &version,
                                          const QString &database,
                                          const TargetNameSettings &settings);

// One "ALTER TABLE ... ADD CONSTRAINT ... FOREIGN KEY ..." statement per key for the target
// dialect, each ending with "; "; the notice "MSG: Não à Foreign Key para a Tabela: (table)"
// when there is none. `keys` is read from its first row. Each constraint is named after the
// created table and its columns (ddl/objectnames.h); `notes` gets the shortened names.
QString BuildForeignKeyScript(TMemTable &keys, const QString &targetEngine, const QString &table,
                              const QString &sourceEngine, const QString &caseMode,
                              const TargetNameSettings &settings, QStringList *notes = nullptr);
// One "ALTER TABLE table DROP CONSTRAINT key; " (MySQL: DROP FOREIGN KEY) per key.
QString BuildDropForeignKeyScript(TMemTable &keys, const QString &engine, const QString &table);

// The same, reading the keys first through `db` (the source connection for the create
// script, the target connection for the drop script) with GetForeignKeys.
QString BuildForeignKeyScript(QSqlDatabase &db, const QString &targetEngine, const QString &table,
                              const QString &sourceEngine, const QString &version,
                              const QString &database, const QString &caseMode,
                              const TargetNameSettings &settings);
QString BuildDropForeignKeyScript(QSqlDatabase &db, const QString &engine, const QString &table,
                                  const QString &version, const QString &database,
                                  const TargetNameSettings &settings);

} // namespace tolvaren
