#pragma once

#include "ddl/targetnames.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tolvaren {

// The catalogue query that lists the schema, table and name of each trigger of a SQL Server
// table (parameters PTABLE and PSCHEMA).
QString enableDisableTriggerQuery();
// "alter table schema.table enable|disable trigger name;" with each name quoted where needed.
QString enableDisableTriggerStatement(const QString &schema, const QString &table,
                                      const QString &trigger, bool enable);

// One "alter table schema.table enable|disable trigger name;" statement per trigger of a
// SQL Server target table, read on `target`; empty for other engines. A failing catalogue
// query raises Error.
QStringList BuildEnableDisableScript(QSqlDatabase &target, const QString &tableName,
                                     const QString &engine, bool enable,
                                     const TargetNameSettings &names);

// "ALTER TABLE name NOCHECK|CHECK CONSTRAINT ALL;" for SQL Server; empty for other engines.
QString BuildConstraintsCheckScript(const QString &tableName, bool disable, const QString &engine);

} // namespace tolvaren
