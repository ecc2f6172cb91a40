/*
 * Keeps a project's table creation choices in the repository: one row per table with its recreate
 * and key flags, and one row per field with flag, name, type and position. Loading reads the table
 * row first and goes on to the fields just when it exists. Storing deletes and inserts again, and
 * the type replacement updates stored tables and creates settings for the others. The changes of
 * one call share a single transaction, which the two helpers expect their caller to have opened.
 */
#include "ddl/creationsettings.h"

#include "common/error.h"
#include "db/transactionguard.h"
#include "repository/repositoryrows.h"

#include <QHash>
#include <QSqlQuery>

namespace tolvaren {
namespace {

// Removes the field rows before the table row, the reverse of the order in which they are
// inserted. A table without settings simply matches no rows.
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

// Adds rows without looking for existing ones, so the caller must have deleted the table's
// settings or know that there are none. Names are trimmed here as in the lookups, or the rows
// would not be found again.
void insertSettings(QSqlDatabase repository, int projectId, const QString &table,
                    const TableCreationSettings &settings)
{
    runRepositoryQuery(
        repository,
        QStringLiteral("INSERT INTO ZARN_TMP_CONFIG_TABELAS (ZARN_CONVERSAO_ID, "
                       "ZARN_TMP_CONFIG_TABELA, ZARN_TMP_CONFIG_TABELA_RECRIAR, "
                       "ZARN_TMP_CONFIG_TABELA_CRIA_PK) VALUES (?, ?, ?, ?)"),
        {projectId, table.trimmed(), flag(settings.recreate), flag(settings.primaryKey)});
    // Each field with its position: the server hands rows back in no set order.
    int position = 0;
    // Positions start at 1, as the counter is raised before use: fields ID and NOME get 1 and 2.
    for (const CreationFieldSetting &f : settings.fields)
        runRepositoryQuery(
            repository,
            QStringLiteral("INSERT INTO ZARN_TMP_CONFIG_CAMPOS (ZARN_CONVERSAO_ID, "
                           "ZARN_TMP_CONFIG_TABELA, ZARN_TMP_CONFIG_CAMPOS_FLAG, "
                           "ZARN_TMP_CONFIG_CAMPOS_CP, ZARN_TMP_CONFIG_CAMPOS_TIPO, "
                           "ZARN_TMP_CONFIG_CAMPOS_POSI) VALUES (?, ?, ?, ?, ?, ?)"),
            {projectId, table.trimmed(), f.flag.trimmed(), f.field.trimmed(), f.type.trimmed(),
             ++position});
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
    // No table row means nothing was stored: the defaults are returned with stored unset, which
    // ReplaceFieldTypes relies on.
    if (!head.next())
        return settings;
    settings.stored = true;
    // Just "N" switches a flag off. A blank or NULL value counts as on, in line with
    // GetTableCreationFlag, which answers "S" for a blank.
    settings.recreate = head.value(0).toString().trimmed() != QLatin1String("N");
    settings.primaryKey = head.value(1).toString().trimmed() != QLatin1String("N");
    QSqlQuery rows = runRepositoryQuery(
        repository,
        QStringLiteral("SELECT ZARN_TMP_CONFIG_CAMPOS_FLAG, ZARN_TMP_CONFIG_CAMPOS_CP, "
                       "ZARN_TMP_CONFIG_CAMPOS_TIPO FROM ZARN_TMP_CONFIG_CAMPOS "
                       "WHERE ZARN_CONVERSAO_ID = ? AND ZARN_TMP_CONFIG_TABELA = ? ") +
            CreationFieldOrder,
        {projectId, table.trimmed()});
    while (rows.next())
        settings.fields.append({rows.value(0).toString().trimmed(),
                                rows.value(1).toString().trimmed(),
                                rows.value(2).toString().trimmed()});
    return settings;
}

// Replaces the whole set, so fields absent from the new settings disappear. Delete and insert
// share the transaction, so that the old settings are not given up without the new ones.
void StoreTableCreationSettings(QSqlDatabase repository, int projectId, const QString &table,
                                const TableCreationSettings &settings)
{
    TransactionGuard transaction(repository);
    deleteSettings(repository, projectId, table);
    insertSettings(repository, projectId, table, settings);
    transaction.commit();
}

void ClearTableCreationSettings(QSqlDatabase repository, int projectId, const QStringList &tables)
{
    TransactionGuard transaction(repository);
    for (const QString &table : tables)
        deleteSettings(repository, projectId, table);
    transaction.commit();
}

void ReplaceFieldTypes(QSqlDatabase repository, int projectId, const QStringList &tables,
                       const QString &find, const QString &replacement, bool caseSensitive,
                       const SourceFieldSettings &sourceFields,
                       const std::function<void(int done, int total)> &progress)
{
    const int total = int(tables.size());
    int done = 0;
    // Steps are counted in the first pass alone: three tables report 1, 2 and 3 of 3 before the
    // transaction opens. An empty progress function is allowed.
    const auto step = [&] {
        if (progress)
            progress(++done, total);
    };
    const QString from = find.trimmed();
    const QString to = replacement.trimmed();
    // The whole type must match, not a part of it: "VARCHAR" does not match "VARCHAR(10)".
    // Ignoring case, "varchar(10)" does.
    const auto same = [&](const QString &type) {
        return caseSensitive ? type.trimmed() == from : type.trimmed().toUpper() == from.toUpper();
    };
    // The source's fields are read before the transaction: reading may take a while.
    QHash<QString, TableCreationSettings> fresh;
    for (const QString &table : tables) {
        step();
        // Stored tables are left to the UPDATE in the second pass, so the source is not asked for
        // them.
        if (LoadTableCreationSettings(repository, projectId, table).stored)
            continue;
        TableCreationSettings settings;
        settings.fields = sourceFields(table);
        for (CreationFieldSetting &f : settings.fields)
            if (same(f.type))
                f.type = to;
        // Kept even when no type matched, so each table without settings has its full field list
        // stored by this call, with the default flags.
        fresh.insert(table, settings);
    }
    TransactionGuard transaction(repository);
    // Table names must be distinct: one without settings that is listed twice would be inserted
    // twice.
    for (const QString &table : tables) {
        if (fresh.contains(table)) {
            insertSettings(repository, projectId, table, fresh.value(table));
            continue;
        }
        // Applies the same whole-type comparison inside the database. Ignoring case, both sides
        // are uppercased, so "varchar(10)" is searched as "VARCHAR(10)"; the replacement is
        // written in the case it was given. The stored type is not trimmed here, which works for
        // rows from insertSettings because it trims them.
        runRepositoryQuery(
            repository,
            QStringLiteral(
                "UPDATE ZARN_TMP_CONFIG_CAMPOS SET ZARN_TMP_CONFIG_CAMPOS_TIPO = ? WHERE "
                "ZARN_CONVERSAO_ID = ? AND ZARN_TMP_CONFIG_TABELA = ? AND %1 = ?")
                .arg(caseSensitive ? QStringLiteral("ZARN_TMP_CONFIG_CAMPOS_TIPO")
                                   : QStringLiteral("UPPER(ZARN_TMP_CONFIG_CAMPOS_TIPO)")),
            {to, projectId, table.trimmed(), caseSensitive ? from : from.toUpper()});
    }
    transaction.commit();
}

} // namespace tolvaren
