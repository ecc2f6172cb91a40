#include "ddl/creationsettings.h"

#include "common/error.h"
#include "db/transactionguard.h"
#include "repository/repositoryrows.h"

#include <QSqlQuery>

namespace tolvaren {
namespace {

void deleteSettings(QSqlDatabase db, int projectId, const QString &table)
{
    for (const char *sql : {"DELETE FROM ZARN_TMP_CONFIG_CAMPOS WHERE ZARN_CONVERSAO_ID = ? AND "
                            "ZARN_TMP_CONFIG_TABELA = ?",
                            "DELETE FROM ZARN_TMP_CONFIG_TABELAS WHERE ZARN_CONVERSAO_ID = ? AND "
                            "ZARN_TMP_CONFIG_TABELA = ?"})
        runRepositoryQuery(db, QLatin1String(sql), {projectId, table.trimmed()});
}

QString flag(bool on)
{
    return on ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

TableCreationSettings LoadTableCreationSettings(QSqlDatabase repository, int projectId,
                                                const QString &table)
{
    TableCreationSettings settings;
    QSqlQuery head = runRepositoryQuery(
        repository,
        QStringLiteral("SELECT ZARN_TMP_CONFIG_TABELA_RECRIAR, ZARN_TMP_CONFIG_TABELA_CRIA_PK "
                       "FROM ZARN_TMP_CONFIG_TABELAS WHERE ZARN_CONVERSAO_ID = ? AND "
                       "ZARN_TMP_CONFIG_TABELA = ?"),
        {projectId, table.trimmed()});
    if (!head.next())
        return settings;
    settings.stored = true;
    settings.recreate = head.value(0).toString().trimmed() != QLatin1String("N");
    settings.primaryKey = head.value(1).toString().trimmed() != QLatin1String("N");
    QSqlQuery rows = runRepositoryQuery(
        repository,
        QStringLiteral("SELECT ZARN_TMP_CONFIG_CAMPOS_FLAG, ZARN_TMP_CONFIG_CAMPOS_CP, "
                       "ZARN_TMP_CONFIG_CAMPOS_TIPO FROM ZARN_TMP_CONFIG_CAMPOS "
                       "WHERE ZARN_CONVERSAO_ID = ? AND ZARN_TMP_CONFIG_TABELA = ?"),
        {projectId, table.trimmed()});
    while (rows.next())
        settings.fields.append({rows.value(0).toString().trimmed(),
                                rows.value(1).toString().trimmed(),
                                rows.value(2).toString().trimmed()});
    return settings;
}

void StoreTableCreationSettings(QSqlDatabase repository, int projectId, const QString &table,
                                const TableCreationSettings &settings)
{
    TransactionGuard transaction(repository);
    deleteSettings(repository, projectId, table);
    runRepositoryQuery(
        repository,
        QStringLiteral("INSERT INTO ZARN_TMP_CONFIG_TABELAS (ZARN_CONVERSAO_ID, "
                       "ZARN_TMP_CONFIG_TABELA, ZARN_TMP_CONFIG_TABELA_RECRIAR, "
                       "ZARN_TMP_CONFIG_TABELA_CRIA_PK) VALUES (?, ?, ?, ?)"),
        {projectId, table.trimmed(), flag(settings.recreate), flag(settings.primaryKey)});
    for (const CreationFieldSetting &f : settings.fields)
        runRepositoryQuery(
            repository,
            QStringLiteral("INSERT INTO ZARN_TMP_CONFIG_CAMPOS (ZARN_CONVERSAO_ID, "
                           "ZARN_TMP_CONFIG_TABELA, ZARN_TMP_CONFIG_CAMPOS_FLAG, "
                           "ZARN_TMP_CONFIG_CAMPOS_CP, ZARN_TMP_CONFIG_CAMPOS_TIPO) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {projectId, table.trimmed(), f.flag.trimmed(), f.field.trimmed(), f.type.trimmed()});
    transaction.commit();
}

void ClearTableCreationSettings(QSqlDatabase repository, int projectId, const QStringList &tables)
{
    TransactionGuard transaction(repository);
    for (const QString &table : tables)
        deleteSettings(repository, projectId, table);
    transaction.commit();
}

} // namespace tolvaren
