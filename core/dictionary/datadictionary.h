#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tolvaren {

// The data dictionary of target tables (ZARN_DICIONARIO, ZARN_DICIONARIO_ITEM): an RTF
// comment per table and a plain comment per field, keyed by the table name alone (every
// project shares it). Values reach SQL as bound parameters; failures raise Error.

// A field of the target table as the dictionary follows it.
struct DictionaryField
{
    QString name;
    QString type;
    bool required = false;
    bool key = false;
};

// One item as stored.
struct DictionaryItem
{
    int position = 0;
    QString name;
    QString type;
    QString required; // "S"/"N"
    QString comment;  // empty when none
    QString excluded; // "S"/"N"
    QString key;      // "S"/"N"
};

// The table's RTF comment, trimmed; empty when the table has no entry.
QString LoadDictionaryTableComment(QSqlDatabase repository, const QString &table);
// Stores the comment, making the table's entry when it has none, in a transaction of its
// own; returns the entry's id.
int SaveDictionaryTableComment(QSqlDatabase repository, const QString &table, const QString &rtf);

// Brings the items of the entry in line with the table's current fields, all or nothing:
// known fields get their position (from 0), type, required and key flags and are no longer
// marked excluded (a field that came back is live again); new fields become items without a
// comment; items whose field is gone are marked excluded and keep their comment. An empty
// field list (the table could not be read) changes nothing and raises Error.
void SyncDictionaryItems(QSqlDatabase repository, int dictionaryId,
                         const QList<DictionaryField> &fields);

// The entry's items by position.
QList<DictionaryItem> LoadDictionaryItems(QSqlDatabase repository, int dictionaryId);

// Writes each field's comment (NULL when blank) in one transaction.
void SaveDictionaryFieldComments(QSqlDatabase repository, int dictionaryId,
                                 const QList<QPair<QString, QString>> &comments);

// The newest non-blank comment of a field of that name in any table; empty when none.
QString LastDictionaryFieldComment(QSqlDatabase repository, const QString &field);

} // namespace tolvaren
