#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace tolvaren {

// A field of a table's stored creation settings: whether it is created ("S"/"N"), its name
// and its column type text.
struct CreationFieldSetting
{
    QString flag = QStringLiteral("S");
    QString field;
    QString type;
    bool operator==(const CreationFieldSetting &) const = default;
};

// The creation settings of one source table of a project (ZARN_TMP_CONFIG_TABELAS and its
// ZARN_TMP_CONFIG_CAMPOS rows).
struct TableCreationSettings
{
    bool stored = false; // a table row exists
    bool recreate = true;
    bool primaryKey = true;
    QList<CreationFieldSetting> fields;
};

// The ORDER BY of every reader of the stored fields: the order the user gave them. Rows
// stored before positions were kept have none and come in the order they were written.
inline const QString CreationFieldOrder =
    QStringLiteral("ORDER BY ZARN_TMP_CONFIG_CAMPOS_POSI, RDB$DB_KEY");

// The stored settings of a table; `stored` false (and both flags true) when it has none.
TableCreationSettings LoadTableCreationSettings(QSqlDatabase repository, int projectId,
                                                const QString &table);

// Replaces the table's stored settings, table row and field rows, in one transaction: a
// failure rolls everything back, so the settings stored before stay whole, and raises Error.
void StoreTableCreationSettings(QSqlDatabase repository, int projectId, const QString &table,
                                const TableCreationSettings &settings);

// Removes the stored settings of the tables, each table row with its field rows (left
// behind they would come back as duplicate columns), in one transaction; raises Error with
// nothing removed when a statement fails.
void ClearTableCreationSettings(QSqlDatabase repository, int projectId, const QStringList &tables);

// The fields of a source table as table creation reads them (flag "S", name, type text).
using SourceFieldSettings = std::function<QList<CreationFieldSetting>(const QString &table)>;

// Replaces the column type text `find` by `replacement` in the creation settings of the
// tables: stored settings are updated (every field of that type, flagged or not); a table
// without stored settings gets them from `sourceFields`, both flags "S", the replacement
// applied. Types compare trimmed, exactly or without regard to case. One transaction: a
// failure changes nothing and raises Error. `progress`, when given, hears how many tables
// were read before the transaction (it may let events through; the writing never does).
void ReplaceFieldTypes(QSqlDatabase repository, int projectId, const QStringList &tables,
                       const QString &find, const QString &replacement, bool caseSensitive,
                       const SourceFieldSettings &sourceFields,
                       const std::function<void(int done, int total)> &progress = {});

} // namespace tolvaren
