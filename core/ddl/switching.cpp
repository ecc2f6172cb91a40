/*
 * Builds SQL Server statements that switch a table's triggers and constraint checks on or off. The
 * triggers are looked up in the catalogue over the caller's connection and each one found becomes
 * its own ALTER TABLE statement, while the constraint statement is put together from the table
 * name alone. Nothing is changed on the server here: the statements go back to the caller, and
 * another engine gets an empty result.
 */
#include "ddl/switching.h"

#include "common/error.h"
#include "dialect/identifiers.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {

// The reader takes the columns by position, so schema, table and trigger must stay in this order.
QString enableDisableTriggerQuery()
{
    // The names come apart, so that each one is quoted where it needs it.
    return QStringLiteral("SELECT SCHEMA_NAME(O.SCHEMA_ID) AS SCHEMA_NAME, OBJECT_NAME(PARENT_ID) "
                          "AS TABLE_NAME, T.NAME AS TRIGGER_NAME  FROM SYS.TRIGGERS T  JOIN "
                          "DBO.SYSOBJECTS DS ON DS.ID = T.PARENT_ID  JOIN SYS.OBJECTS O ON "
                          "O.OBJECT_ID = T.PARENT_ID  WHERE DS.NAME = :PTABLE   AND "
                          "SCHEMA_NAME(O.SCHEMA_ID) = :PSCHEMA ");
}

QString enableDisableTriggerStatement(const QString &schema, const QString &table,
                                      const QString &trigger, bool enable)
{
    const QString engine = QStringLiteral("SQLServer");
    return QStringLiteral("alter table ") + sqlIdentifier(engine, schema) + QLatin1Char('.') +
           sqlIdentifier(engine, table) +
           (enable ? QStringLiteral(" enable trigger ") : QStringLiteral(" disable trigger ")) +
           sqlIdentifier(engine, trigger) + QLatin1Char(';');
}

// A table without triggers gives an empty list, just as another engine does, so the caller can't
// tell the two apart by the result.
QStringList BuildEnableDisableScript(QSqlDatabase &target, const QString &tableName,
                                     const QString &engine, bool enable,
                                     const TargetNameSettings &names)
{
    if (engine.trimmed() != QLatin1String("SQLServer"))
        return {};
    const QString sqlServer = QStringLiteral("SQLServer");
    const CatalogName split = catalogTableName(sqlServer, tableName);
    QString schema = split.schema;
    // A name without a schema takes the one QualifiedTableName puts in front. The closing dot
    // goes, so that "dbo." is compared as "dbo".
    if (schema.isEmpty()) {
        schema = QualifiedTableName(sqlServer, tableName, 1, names);
        if (schema.endsWith(QLatin1Char('.')))
            schema.chop(1);
    }

    QSqlQuery q(target);
    q.setForwardOnly(true);
    if (!q.prepare(enableDisableTriggerQuery()))
        throw Error(q.lastError().text());
    // The bound values are compared with names as the catalogue stores them, so the split parts go
    // in without quoting.
    q.bindValue(QStringLiteral(":PTABLE"), split.table);
    q.bindValue(QStringLiteral(":PSCHEMA"), schema);
    if (!q.exec())
        throw Error(q.lastError().text());
    QStringList statements;
    while (q.next())
        statements.append(enableDisableTriggerStatement(
            q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), enable));
    return statements;
}

QString BuildConstraintsCheckScript(const QString &tableName, bool disable, const QString &engine)
{
    if (engine != QLatin1String("SQLServer"))
        return {};
    return QStringLiteral("ALTER TABLE ") + sqlTableName(engine, tableName) +
           (disable ? QStringLiteral(" NOCHECK") : QStringLiteral(" CHECK")) +
           QStringLiteral(" CONSTRAINT ALL;");
}

} // namespace tolvaren
