#include "ddl/switching.h"

#include "common/error.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {

QString enableDisableTriggerQuery(bool enable)
{
    return QStringLiteral(
               "SELECT 'alter table ' +          SCHEMA_NAME(O.SCHEMA_ID) + '.' +          "
               "OBJECT_NAME(PARENT_ID) + ' :PENABLEDIS trigger ' + T.NAME + ';' AS "
               "ENABLEDISABLESCRIPT  FROM SYS.TRIGGERS T  JOIN DBO.SYSOBJECTS DS ON DS.ID = "
               "T.PARENT_ID  JOIN SYS.OBJECTS O ON O.OBJECT_ID = T.PARENT_ID  WHERE DS.NAME = "
               ":PTABLE   AND SCHEMA_NAME(O.SCHEMA_ID) = :PSCHEMA ")
        .replace(QStringLiteral(":PENABLEDIS"),
                 enable ? QStringLiteral("enable") : QStringLiteral("disable"));
}

QStringList BuildEnableDisableScript(QSqlDatabase &target, const QString &tableName,
                                     const QString &engine, bool enable,
                                     const TargetNameSettings &names)
{
    if (engine.trimmed() != QLatin1String("SQLServer"))
        return {};
    const QString table = QualifiedTableName(QStringLiteral("SQLServer"), tableName, 3, names);
    QString schema = QualifiedTableName(QStringLiteral("SQLServer"), tableName, 1, names);
    if (schema.endsWith(QLatin1Char('.')))
        schema.chop(1);

    QSqlQuery q(target);
    q.setForwardOnly(true);
    if (!q.prepare(enableDisableTriggerQuery(enable)))
        throw Error(q.lastError().text());
    q.bindValue(QStringLiteral(":PTABLE"), table);
    q.bindValue(QStringLiteral(":PSCHEMA"), schema);
    if (!q.exec())
        throw Error(q.lastError().text());
    QStringList statements;
    while (q.next())
        statements.append(q.value(0).toString());
    return statements;
}

QString BuildConstraintsCheckScript(const QString &tableName, bool disable, const QString &engine)
{
    if (engine != QLatin1String("SQLServer"))
        return {};
    return QStringLiteral("ALTER TABLE ") + tableName +
           (disable ? QStringLiteral(" NOCHECK") : QStringLiteral(" CHECK")) +
           QStringLiteral(" CONSTRAINT ALL;");
}

} // namespace tolvaren
