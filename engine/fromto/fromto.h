#pragma once

#include "format/literalformats.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace tolvaren {

class TCodeRecord;

// A line of a run's progress memo; an empty function drops the lines.
using TMemoOutput = std::function<void(const QString &)>;

// One named text value: a target return field of a value mapping, or a field of the
// previous source record that user code reads back.
struct TValueFromTo
{
    QString Campo;
    QString Value;
    // False when the file's row holds no link for this field: the field then keeps its
    // source value (LoadFromToFile).
    bool Linked = true;
};
using TValueFromToList = QList<TValueFromTo>;

// One row of a value-mapping file: the source value and one value per return field.
struct TDataFromTo
{
    QString Key;
    TValueFromToList Values;
};

// The loaded pairs of one active value-mapping setting of a target table.
class TListFromTo
{
public:
    QList<TDataFromTo> FDataFromTo; // file order
    int FTableId = 0;
    QStringList FFieldName;         // the setting's target return fields

    // The first row whose key equals `key` exactly, or nullptr. Indexed on first use, so
    // a lookup costs the same whatever the size of the mapping.
    const TDataFromTo *findKey(const QString &key) const;

private:
    mutable QHash<QString, int> m_index;
    mutable bool m_indexed = false;
};
using TListFromToList = std::vector<std::unique_ptr<TListFromTo>>;

// The value-mapping file of a setting: the rows of its in-memory table (fromtofile.h) that
// link at least one return field. The window saves every distinct value, linked or not, so a
// value is a link only when the file says the user made one:
//  - a return field holding text (not only blanks) is linked to that text;
//  - an empty text on a row with a change date (FCV_DATA_CHANGED) is a link to an empty
//    value, which the user made by linking a lookup row whose value is empty;
//  - a NULL (never linked, or cleared) and an empty text without a change date (a value the
//    user never linked) are no links: the row's source value goes on unchanged.
// An empty list when the setting links no file; a linked file that is missing, lies outside
// the value-mapping folder, cannot be read or lacks a return field raises Error naming it.
QList<TDataFromTo> LoadFromToFile(int settingId, QSqlDatabase repository, const TMemoOutput &memo,
                                  qint64 threadId);

// The active settings of a project's target table, in the repository's order, each with its
// file loaded. `clearFlag` is "S" when one of them asks for its file link to be removed after
// the table, else "N"; `clearIds` lists those settings' ids joined by ", " ("0" for none).
// Both are set also when a load fails part way.
TListFromToList LoadFromToSettings(int tableId, int projectId, QSqlDatabase repository,
                                   qint64 threadId, const TMemoOutput &memo, QString &clearFlag,
                                   QString &clearIds);

// Removes the file link of the settings in `ids` (a clearIds text): their files serve one run.
void ClearFromToLinks(const QString &ids, QSqlDatabase repository);

// A mapped target field as the lookup sees it.
struct TFromToField
{
    QString targetField;
    QString defaultText;      // the mapping reference "{<A||B>}"
    int typeCode = 0;         // generic type code of the target field
    QString sourceField;      // may be empty
    bool autoIncrement = false;
};

// What a lookup found for one field of one source row.
struct TFromToLookup
{
    bool looked = false;  // the key was not blank, so the mapping was asked
    bool mapped = false;  // a row of a setting linked this field for the key
    QString mappedText;   // the matching row's value for the field, as stored
    // The target literal: of the mapped text (blank gives "NULL"), or, without a match, of the
    // source field's value; empty when neither applies (the field keeps what it had).
    QString literal;
    // The same value for a bound parameter: the mapped text read as the field's kind, or the
    // source field's value; invalid (not set) when neither applies.
    QVariant value;
    bool hasValue = false;
};

// Whether a field takes part in value mapping: its default is a mapping reference ("{", no
// "[") and it is not auto-increment.
bool IsFromToReference(const QString &defaultText, bool autoIncrement);

// The key of the current row for a reference: the values of its source fields as text, one
// after the other, untrimmed. Raises Error when the row lacks one of them.
QString FromToKey(const QString &reference, const TCodeRecord &row);

// Looks the row's key up in the settings of `tableId` that return `field`; the last match
// in load order decides. A mapped integer must be an integer and a mapped date, time or
// timestamp must read as one, else Error names the field and the value.
TFromToLookup LookupFromTo(const TListFromToList &lists, int tableId, const TFromToField &field,
                           const TCodeRecord &row, const QString &targetEngine,
                           const TLiteralFormats &formats);
// The same with the row's key already built (as FromToKey builds it).
TFromToLookup LookupFromToKey(const TListFromToList &lists, int tableId, const TFromToField &field,
                              const QString &key, const TCodeRecord &row,
                              const QString &targetEngine, const TLiteralFormats &formats);

// The value mapping of one target table during a run. Create it before the table's first row
// (it loads the active settings and their files), call lookup() for each mapped field of
// each row, and after the table call finish(), which removes the file links the settings ask
// to remove (skip it in a preview).
class TTableFromTo
{
public:
    TTableFromTo(int tableId, int projectId, QSqlDatabase repository, qint64 threadId,
                 const TMemoOutput &memo = {});

    TFromToLookup lookup(const TFromToField &field, const TCodeRecord &row,
                         const QString &targetEngine, const TLiteralFormats &formats) const;
    TFromToLookup lookup(const TFromToField &field, const QString &key, const TCodeRecord &row,
                         const QString &targetEngine, const TLiteralFormats &formats) const;
    const TListFromToList &lists() const { return m_lists; }
    QString clearFlag() const { return m_clearFlag; }
    QString clearIds() const { return m_clearIds; }
    // Ids of the settings whose file link goes after the table.
    QList<int> settingsToUnlink() const;
    void finish();

private:
    int m_tableId;
    QSqlDatabase m_repository;
    TListFromToList m_lists;
    QString m_clearFlag;
    QString m_clearIds;
};

} // namespace tolvaren
