/*
 * Keeps the rows that say which source field fills each target field in step with both live
 * tables. BuildFieldMapping runs in two stages: it first reads target fields, source fields and
 * primary key, and only then opens the repository transaction in which it updates, inserts and
 * deletes rows. Rows are found by the target field's stored name, which storedName may have
 * quoted, so that form is used in every lookup, write and comparison. The two default checks
 * decide whether a field without a source still counts as converted.
 */
#include "dml/fieldmapping.h"

#include "common/error.h"
#include "db/transactionguard.h"
#include "ddl/objectnames.h"
#include "dialect/identifiers.h"
#include "metadata/primarykeys.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {

namespace {

// Runs one statement with its values bound by position and raises Error if preparing or executing
// fails. Inside BuildFieldMapping's transaction that exception is what leads to the rollback.
QSqlQuery run(QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    // Rows can then only be read once and in order, which is how the callers here use them.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw Error(q.lastError().text());
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw Error(q.lastError().text());
    return q;
}

// Only the blank test trims. A text with content is stored as given, because a blank at an end can
// belong to a column's name.
QVariant textOrNull(const QString &text)
{
    return text.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// The match flag a new row starts with, in the meaning of upsertColumnsOf: the MATCHING and
// MERGE columns are the key on Firebird and SQL Server; on MySQL the flags name the columns
// ON DUPLICATE KEY UPDATE sets.
QVariant newMatchFlag(const QString &targetEngine, bool key)
{
    // For a key ID and a plain field NAME this gives S and N on Firebird and SQL Server, but N and
    // S on MySQL, where the flag names the columns to set.
    if (targetEngine == QLatin1String("Firebird") || targetEngine == QLatin1String("SQLServer"))
        return key ? QStringLiteral("S") : QStringLiteral("N");
    if (targetEngine == QLatin1String("MySQL"))
        return key ? QStringLiteral("N") : QStringLiteral("S");
    // Other engines start with NULL; the last update of BuildFieldMapping turns it into 'N' before
    // the commit.
    return QVariant(QMetaType(QMetaType::QString));
}

// A catalogue name as the field map keeps it: in the dialect's quotes where the identifier
// module would read it as another name ("[e]" as e, "cod " as cod), as it is otherwise.
QString storedName(const QString &engine, const QString &name)
{
    return unquoteIdentifier(name) == name ? name : quoteIdentifierAlways(engine, name);
}

// The count becomes 'S' or 'N' in SQL, so a field without a row gives 'N' like one whose default
// is NULL. With numbered set, the row's own numbering must be on too, so an 'S' there implies an
// 'S' without it.
QString flagQuery(QSqlDatabase &repository, int tableId, const QString &field, bool numbered)
{
    QString sql = QStringLiteral(
        "SELECT IIF(COUNT(1) = 0, 'N', 'S') CONVERTE FROM ZARN_CONVERSAO_CAMPOS CT "
        "WHERE CT.ZARN_CONVERSAO_TABELAS_ID = ? AND CT.ZARN_CONVERSAO_CAMPO_DESTINO = ? "
        "AND CT.ZARN_CONVERSAO_CAMPO_DEFAULT IS NOT NULL");
    if (numbered)
        sql += QStringLiteral(" AND CT.ZARN_CONVERSAO_CAMPO_DEST_ATIN = 'S'");
    QSqlQuery q = run(repository, sql, {tableId, field});
    const QString flag = q.next() ? q.value(0).toString().trimmed() : QString();
    return flag.isEmpty() ? QStringLiteral("N") : flag;
}

} // namespace

// The table name is trimmed but the field name is not: it must be passed in the form the map
// stores, end blanks and quotes included.
bool FieldMappingExists(QSqlDatabase &repository, int tableId, const QString &targetTable,
                        const QString &targetField)
{
    QSqlQuery q =
        run(repository,
            QStringLiteral(
                "SELECT COUNT(1) EXIST FROM ZARN_CONVERSAO_TABELAS CT "
                "INNER JOIN ZARN_CONVERSAO_CAMPOS CC ON CC.ZARN_CONVERSAO_TABELAS_ID = "
                "CT.ZARN_CONVERSAO_TABELAS_ID "
                "WHERE CT.ZARN_CONVERSAO_TABELAS_ID = ? AND CT.ZARN_CONVERSAO_TABELA_DESTINO = ? "
                "AND CC.ZARN_CONVERSAO_CAMPO_DESTINO = ?"),
            {tableId, targetTable.trimmed(), targetField});
    return q.next() && q.value(0).toInt() != 0;
}

QString MappedFieldHasNumberedDefault(QSqlDatabase &repository, int tableId, const QString &field)
{
    return flagQuery(repository, tableId, field, true);
}

QString MappedFieldHasDefault(QSqlDatabase &repository, int tableId, const QString &field)
{
    return flagQuery(repository, tableId, field, false);
}

// The order matters: everything that needs the source or the target happens before the transaction
// starts. After that, one pass over the target fields updates or inserts rows, and a clean-up
// removes those the pass did not meet.
void BuildFieldMapping(const FieldMappingRequest &r, QSqlDatabase &source, QSqlDatabase &target,
                       QSqlDatabase &repository)
{
    // Both sides are read before the repository is touched: a side that cannot be read
    // leaves the table's rows as they were.
    const TFieldInfos targetFields =
        GetFieldInfos(r.targetTable, r.targetEngine, target, r.targetVersion, r.metadata);
    // The three lists run in parallel: index i is the same field in each, and it also becomes the
    // field's position in the map.
    QStringList names = fieldListOf(targetFields, 1, r.targetEngine);
    const QStringList types = fieldListOf(targetFields, 2, r.targetEngine);
    const QStringList required = fieldListOf(targetFields, 3, r.targetEngine);
    if (r.targetEngine == QLatin1String("Oracle")) {
        // The field reader may cut names of 30 characters; the catalogue has them whole.
        const QStringList catalogue = GetOracleColumns(r.targetTable, target);
        // Names are matched by position, so both lists must come in the same column order. Only a
        // catalogue name of 30 characters or more replaces the one read; at 29 the name stays as
        // it is.
        for (int i = 0; i < names.size() && i < catalogue.size(); ++i)
            if (catalogue.at(i).size() > 29)
                names[i] = catalogue.at(i);
    }
    // With no names the loop below would keep nothing and the clean-up would delete every row of
    // the table, losing its defaults and chosen sources.
    if (names.isEmpty())
        throw Error(QStringLiteral("Atenção: nenhum campo foi lido da tabela destino %1; "
                                   "o mapeamento dos campos não foi alterado.")
                        .arg(r.targetTable));
    // Names the map cannot keep stop the whole build here, before any row has changed.
    if (const QString refused = unkeepableFieldNamesError(r.targetTable, names); !refused.isEmpty())
        throw Error(refused);
    // The callback is optional, and calling an empty std::function would throw, so each call is
    // guarded.
    if (r.progress)
        r.progress();

    QStringList sourceNames;
    // Without a source text the list stays empty and no field finds a source. With updateExisting
    // set, known rows then lose the source field they had.
    const bool hasSource = !r.sourceText.trimmed().isEmpty();
    if (hasSource)
        sourceNames = fieldListOf(GetFieldInfos(r.sourceText, r.sourceEngine, source,
                                                r.sourceVersion, r.metadata, r.sourceFilter),
                                  1, r.sourceEngine);

    const PrimaryKeyInfo key = GetPrimaryKeyFields(target, r.targetEngine, r.targetTable, QString(),
                                                   r.targetVersion, r.metadata);
    // The key reader reports a failure inside its result, as text that starts with "Erro:".
    // Without this test that text would be split up as if it were key names.
    if (key.fields.startsWith(QLatin1String("Erro:")))
        throw Error(key.fields);
    QStringList keyNames;
    for (const QString &k : key.fields.split(QStringLiteral(", "), Qt::SkipEmptyParts))
        keyNames.append(k.trimmed());
    if (r.progress)
        r.progress();

    // From here on, every way out other than the commit goes through the catch block at the end.
    if (!repository.transaction())
        throw Error(repository.lastError().text());
    try {
        QStringList kept;
        for (int i = 0; i < names.size(); ++i) {
            // A blank at an end may be part of a column's name ("cod "); Firebird alone drops
            // trailing blanks from names itself.
            const QString raw = r.targetEngine == QLatin1String("Firebird") ||
                                        r.targetEngine == QLatin1String("Interbase")
                                    ? names.at(i).trimmed()
                                    : names.at(i);
            // Two spellings are in use from here: name, perhaps quoted, is what the map stores,
            // while raw is what is compared with key fields and source fields.
            const QString name = storedName(r.targetEngine, raw);
            // A list shorter than the names gives an empty text here instead of an access past its
            // end.
            const QString type = types.value(i).trimmed();
            const QString obri = required.value(i).trimmed();
            const bool isKey = keyNames.contains(raw.trimmed(), Qt::CaseInsensitive);
            const QString keyFlag = isKey ? QStringLiteral("S") : QStringLiteral("N");
            // The field of the same spelling first ("Preço" and "PREÇO" can be two fields on
            // both sides, and only a target that folds the case takes the other spelling), then
            // the same without end blanks, then either ignoring case.
            QString sourceField;
            // Four passes over the source fields, from strict to loose; the first hit stays
            // because later ones find sourceField filled. For the target "PREÇO" and the sources
            // "Preço", "PREÇO", the first pass takes the second source, although a search ignoring
            // case would have met "Preço" first.
            for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
                for (const bool trim : {false, true}) {
                    for (const QString &candidate : sourceNames) {
                        const QString have = trim ? candidate.trimmed() : candidate;
                        const QString want = trim ? raw.trimmed() : raw;
                        if (sourceField.isEmpty() && have.compare(want, cs) == 0)
                            sourceField = storedName(r.sourceEngine, candidate);
                    }
                }
            }
            // Kept in stored form, because the clean-up compares it with names read back from the
            // map.
            kept.append(name);

            if (FieldMappingExists(repository, r.tableId, r.targetTable, name)) {
                if (r.updateExisting) {
                    bool hasDefault = false;
                    // A field without a source is still converted when its row has a default. With
                    // neither, the flag becomes 'N' and the row loader of the statement builder
                    // leaves the field out.
                    if (sourceField.isEmpty())
                        hasDefault = MappedFieldHasNumberedDefault(repository, r.tableId, name) ==
                                         QLatin1String("S") ||
                                     MappedFieldHasDefault(repository, r.tableId, name) ==
                                         QLatin1String("S");
                    // The matched source is written here whatever withSource says; that switch
                    // concerns new rows only.
                    run(repository,
                        QStringLiteral(
                            "UPDATE ZARN_CONVERSAO_CAMPOS SET ZARN_CONVERSAO_CAMPO_ORIGEM = ?, "
                            "ZARN_CONVERSAO_CAMPO_PK = ?, ZARN_CONVERSAO_CONVERTE = ? "
                            "WHERE ZARN_CONVERSAO_TABELAS_ID = ? AND ZARN_CONVERSAO_CAMPO_DESTINO "
                            "= ?"),
                        {textOrNull(sourceField), keyFlag,
                         (!sourceField.isEmpty() || hasDefault) ? QStringLiteral("S")
                                                                : QStringLiteral("N"),
                         r.tableId, name});
                }
                // Runs for every known row, with or without updateExisting. It leaves source,
                // default, converted and match flags alone, so settings made by hand survive a
                // plain refresh. The key flag is written here as well because the update above may
                // not have run.
                run(repository,
                    QStringLiteral(
                        "UPDATE ZARN_CONVERSAO_CAMPOS SET ZARN_CONVERSAO_CAMPO_DEST_POSI = ?, "
                        "ZARN_CONVERSAO_CAMPO_DEST_TPCP = ?, ZARN_CONVERSAO_CAMPO_PK = ?, "
                        "ZARN_CONVERSAO_CAMPO_DEST_OBRI = ? "
                        "WHERE ZARN_CONVERSAO_TABELAS_ID = ? AND ZARN_CONVERSAO_CAMPO_DESTINO = ?"),
                    {i, type, keyFlag, obri, r.tableId, name});
            } else {
                // Without withSource a new row starts with no source and is not converted, even if
                // a source field of that name exists.
                const QString origin = r.withSource ? sourceField : QString();
                run(repository,
                    QStringLiteral(
                        "INSERT INTO ZARN_CONVERSAO_CAMPOS (ZARN_CONVERSAO_TABELAS_ID, "
                        "ZARN_CONVERSAO_CAMPO_DESTINO, ZARN_CONVERSAO_CONVERTE, "
                        "ZARN_CONVERSAO_CAMPO_DEST_POSI, ZARN_CONVERSAO_CAMPO_DEST_TPCP, "
                        "ZARN_CONVERSAO_CAMPO_DEST_OBRI, ZARN_CONVERSAO_CAMPO_ORIGEM, "
                        "ZARN_CONVERSAO_CAMPO_PK, ZARN_CONVERSAO_CAMPOS_MATCH) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {r.tableId, name, origin.isEmpty() ? QStringLiteral("N") : QStringLiteral("S"),
                     i, type, obri, textOrNull(origin), keyFlag,
                     newMatchFlag(r.targetEngine, isKey)});
            }
            if (r.progress)
                r.progress();
        }

        // Rows of fields the target no longer has.
        QStringList gone;
        {
            // The names are gathered before the deletes, which run once this query is out of
            // scope. The comparison is exact, case and end blanks included.
            QSqlQuery existing =
                run(repository,
                    QStringLiteral(
                        "SELECT FC.ZARN_CONVERSAO_CAMPO_DESTINO FROM ZARN_CONVERSAO_CAMPOS FC "
                        "WHERE FC.ZARN_CONVERSAO_TABELAS_ID = ?"),
                    {r.tableId});
            while (existing.next()) {
                const QString field = existing.value(0).toString();
                if (!kept.contains(field))
                    gone.append(field);
            }
        }
        for (const QString &field : gone)
            run(repository,
                QStringLiteral(
                    "DELETE FROM ZARN_CONVERSAO_CAMPOS FC WHERE FC.ZARN_CONVERSAO_TABELAS_ID = ? "
                    "AND FC.ZARN_CONVERSAO_CAMPO_DESTINO = ?"),
                {r.tableId, field});

        // Covers all rows of the table, both those just inserted with NULL and older ones that
        // never had a flag, so that later readers find a definite value.
        run(repository,
            QStringLiteral(
                "UPDATE ZARN_CONVERSAO_CAMPOS FC SET FC.ZARN_CONVERSAO_CAMPOS_MATCH = 'N' "
                "WHERE FC.ZARN_CONVERSAO_TABELAS_ID = ? AND ((FC.ZARN_CONVERSAO_CAMPOS_MATCH IS "
                "NULL) "
                "OR (FC.ZARN_CONVERSAO_CAMPOS_MATCH = ''))"),
            {r.tableId});
        QString error;
        // A failed commit is raised like any other error, so it too reaches the rollback below.
        if (!commitOrEndTransaction(repository, &error))
            throw Error(error);
    } catch (...) {
        // Catches everything, including what the progress callback may throw; the bare throw
        // passes the original exception on with its type.
        repository.rollback();
        throw;
    }
}

} // namespace tolvaren
