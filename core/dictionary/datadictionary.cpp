/*
 * Keeps table and field comments in the repository with parameterised SQL. A table name leads to
 * an entry id, and the item functions work by that id: SaveDictionaryTableComment returns it,
 * SyncDictionaryItems writes the table's fields under it, and SaveDictionaryFieldComments then
 * fills in comments on items that already exist. Each writer opens its own transaction and commits
 * as its last step, while the readers open none. Names are trimmed before they are stored or
 * looked up, so a name saved by one function is found by another.
 */
#include "dictionary/datadictionary.h"

#include "common/error.h"
#include "db/transactionguard.h"
#include "repository/repositoryrows.h"

#include <QCoreApplication>
#include <QSet>

namespace tolvaren {
namespace {

// Shown by the data dictionary window.
struct DataDictionary
{
    Q_DECLARE_TR_FUNCTIONS(DataDictionary)
};

// A text column may arrive as raw bytes or as a string, depending on its type; bytes are read as
// UTF-8. A NULL gives an empty string either way.
QString textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

QString flag(bool on)
{
    return on ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

// Only the first row counts. An entry whose description is NULL gives the same empty result as a
// table without an entry.
QString LoadDictionaryTableComment(QSqlDatabase repository, const QString &table)
{
    QSqlQuery q = runRepositoryQuery(repository,
                                     QStringLiteral("SELECT ZARN_DICIONARIO_DESCRICAO FROM "
                                                    "ZARN_DICIONARIO WHERE ZARN_DICIONARIO_TABELA = ?"),
                                     {table.trimmed()});
    return q.next() ? textOf(q.value(0)).trimmed() : QString();
}

int SaveDictionaryTableComment(QSqlDatabase repository, const QString &table, const QString &rtf)
{
    const QString name = table.trimmed();
    TransactionGuard transaction(repository);
    // An id of 0 stands for "no entry yet" and selects the insert below.
    int id = GetDictionaryId(name, repository);
    if (id != 0) {
        runRepositoryQuery(repository,
                           QStringLiteral("UPDATE ZARN_DICIONARIO SET ZARN_DICIONARIO_DESCRICAO = ? "
                                          "WHERE ZARN_DICIONARIO_ID = ?"),
                           {rtf, id});
    } else {
        QSqlQuery q = runRepositoryQuery(
            repository,
            QStringLiteral("INSERT INTO ZARN_DICIONARIO (ZARN_DICIONARIO_TABELA, "
                           "ZARN_DICIONARIO_DESCRICAO) VALUES (?, ?) RETURNING ZARN_DICIONARIO_ID"),
            {name, rtf});
        // RETURNING hands back the new id from the insert itself, so no second lookup is needed.
        // The result is 0 if the insert gives no row.
        id = q.next() ? q.value(0).toInt() : 0;
    }
    transaction.commit();
    return id;
}

// Works in two passes: the first writes the given fields and gathers their names, the second marks
// the stored items whose name was not gathered.
void SyncDictionaryItems(QSqlDatabase repository, int dictionaryId,
                         const QList<DictionaryField> &fields)
{
    // Checked before anything is written: with no fields the set of current names would stay empty
    // and the second pass would mark every item of the entry as excluded.
    if (fields.isEmpty())
        throw Error(
            DataDictionary::tr("A tabela não tem campos no destino (ou não pôde ser lida): o "
                               "dicionário de dados não foi sincronizado."));
    TransactionGuard transaction(repository);
    QSet<QString> current;
    for (int position = 0; position < fields.size(); ++position) {
        const DictionaryField &f = fields.at(position);
        const QString name = f.name.trimmed();
        // The trimmed name goes into the set because the second pass compares trimmed stored names
        // with it, case included.
        current.insert(name);
        if (DictionaryItemExists(dictionaryId, name, repository)) {
            // The description is not in the SET list, so a comment survives each sync. Excluded
            // items are not renumbered: when B leaves A, B, C (0, 1, 2), C moves to 1 and B also
            // stays at 1, marked 'S'.
            runRepositoryQuery(
                repository,
                QStringLiteral("UPDATE ZARN_DICIONARIO_ITEM SET ZARN_DICIONARIO_ITEM_POS = ?, "
                               "ZARN_DICIONARIO_ITEM_TPCP = ?, ZARN_DICIONARIO_ITEM_OBRIG = ?, "
                               "ZARN_DICIONARIO_ITEM_KEY = ?, ZARN_DICIONARIO_ITEM_EXCLUIDO = 'N' "
                               "WHERE ZARN_DICIONARIO_ID = ? AND ZARN_DICIONARIO_ITEM_CAMPO = ?"),
                {position, f.type.trimmed(), flag(f.required), flag(f.key), dictionaryId, name});
        } else {
            runRepositoryQuery(
                repository,
                QStringLiteral("INSERT INTO ZARN_DICIONARIO_ITEM (ZARN_DICIONARIO_ID, "
                               "ZARN_DICIONARIO_ITEM_POS, ZARN_DICIONARIO_ITEM_CAMPO, "
                               "ZARN_DICIONARIO_ITEM_TPCP, ZARN_DICIONARIO_ITEM_OBRIG, "
                               "ZARN_DICIONARIO_ITEM_DESCRICAO, ZARN_DICIONARIO_ITEM_EXCLUIDO, "
                               "ZARN_DICIONARIO_ITEM_KEY) VALUES (?, ?, ?, ?, ?, NULL, 'N', ?)"),
                {dictionaryId, position, name, f.type.trimmed(), flag(f.required), flag(f.key)});
        }
    }
    // The fields that are gone, one by one: no name list is spliced into the statement.
    QStringList gone;
    {
        // The names are collected first and the updates run after this query has gone out of
        // scope, so no update runs while its result is being read. The name is compared trimmed
        // but kept as stored for the WHERE clause.
        QSqlQuery q = runRepositoryQuery(repository,
                                         QStringLiteral("SELECT ZARN_DICIONARIO_ITEM_CAMPO FROM "
                                                        "ZARN_DICIONARIO_ITEM WHERE "
                                                        "ZARN_DICIONARIO_ID = ?"),
                                         {dictionaryId});
        while (q.next())
            if (!current.contains(q.value(0).toString().trimmed()))
                gone.append(q.value(0).toString());
    }
    for (const QString &name : std::as_const(gone))
        runRepositoryQuery(repository,
                           QStringLiteral("UPDATE ZARN_DICIONARIO_ITEM SET "
                                          "ZARN_DICIONARIO_ITEM_EXCLUIDO = 'S' WHERE "
                                          "ZARN_DICIONARIO_ID = ? AND ZARN_DICIONARIO_ITEM_CAMPO = ?"),
                           {dictionaryId, name});
    transaction.commit();
}

QList<DictionaryItem> LoadDictionaryItems(QSqlDatabase repository, int dictionaryId)
{
    // The values are read by index below, so this column list and the member order of
    // DictionaryItem must change together.
    QSqlQuery q = runRepositoryQuery(
        repository,
        QStringLiteral("SELECT ZARN_DICIONARIO_ITEM_POS, ZARN_DICIONARIO_ITEM_CAMPO, "
                       "ZARN_DICIONARIO_ITEM_TPCP, ZARN_DICIONARIO_ITEM_OBRIG, "
                       "ZARN_DICIONARIO_ITEM_DESCRICAO, ZARN_DICIONARIO_ITEM_EXCLUIDO, "
                       "ZARN_DICIONARIO_ITEM_KEY FROM ZARN_DICIONARIO_ITEM WHERE "
                       "ZARN_DICIONARIO_ID = ? ORDER BY ZARN_DICIONARIO_ITEM_POS"),
        {dictionaryId});
    QList<DictionaryItem> items;
    while (q.next())
        items.append({q.value(0).toInt(), q.value(1).toString().trimmed(),
                      q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                      textOf(q.value(4)), q.value(5).toString().trimmed(),
                      q.value(6).toString().trimmed()});
    return items;
}

// Only updates: a field without an item matches no row and its comment is dropped without an
// error. If a field occurs twice in the list, the later comment stays.
void SaveDictionaryFieldComments(QSqlDatabase repository, int dictionaryId,
                                 const QList<QPair<QString, QString>> &comments)
{
    TransactionGuard transaction(repository);
    // Blankness is tested on the trimmed comment, but a comment that has text is stored with its
    // outer blanks. The NULL is typed as a string.
    for (const auto &[field, comment] : comments)
        runRepositoryQuery(repository,
                           QStringLiteral("UPDATE ZARN_DICIONARIO_ITEM SET "
                                          "ZARN_DICIONARIO_ITEM_DESCRICAO = ? WHERE "
                                          "ZARN_DICIONARIO_ID = ? AND ZARN_DICIONARIO_ITEM_CAMPO = ?"),
                           {comment.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                        : QVariant(comment),
                            dictionaryId, field.trimmed()});
    transaction.commit();
}

QString LastDictionaryFieldComment(QSqlDatabase repository, const QString &field)
{
    // IS NOT NULL is enough to pass over blank comments saved by SaveDictionaryFieldComments,
    // which stores them as NULL. Excluded items take part as well, so the comment of a dropped
    // field can still be offered. The highest item id wins.
    QSqlQuery q = runRepositoryQuery(
        repository,
        QStringLiteral("SELECT FIRST 1 ZARN_DICIONARIO_ITEM_DESCRICAO FROM ZARN_DICIONARIO_ITEM "
                       "WHERE ZARN_DICIONARIO_ITEM_CAMPO = ? AND ZARN_DICIONARIO_ITEM_DESCRICAO "
                       "IS NOT NULL ORDER BY ZARN_DICIONARIO_ITEM_ID DESC"),
        {field.trimmed()});
    return q.next() ? textOf(q.value(0)).trimmed() : QString();
}

} // namespace tolvaren
