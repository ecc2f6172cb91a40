#pragma once

#include "db/connectiondescription.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace tolvaren {

class TMemTable;

// One value-mapping setting (a row of ZARN_FROMTO_SETTINGS). Field lists are the names joined
// with "||".
struct TFromToSetting
{
    int id = 0;
    int projectId = 0;
    int tableId = 0;
    QString alias;
    QString targetTable;   // ZARN_FROMTO_SETTINGS_TABLE_T
    QString targetFields;  // FIELD_T_GT: fields that receive the values
    int context = 1;       // TP_T_ST: 1 the table's source SQL, 2 its target table
    QString mappedFields;  // FIELD_T_DP
    int lookupSide = 1;    // TP_S_FIND: 1 source, 2 target
    QString lookupSql;     // SQLFD_S
    QString lookupFields;  // FIELD_S_DP: compared with the mapped fields
    QString returnFields;  // FIELD_S_GT
    QString note;
    QString pathFile;
    QString computed;
    QString active;
    int conditionSide = 0; // TP_S_CCD: 0 none
    int conditionType = 0; // TP_S_COND: 1 "Not Exists", 2 "Exists", 0 none
    QString conditionSql;
    QString conditionFields;
};

// The setting by id; nullopt when there is none (or, with `activeOnly`, when it is inactive).
std::optional<TFromToSetting> ReadFromToSetting(int settingId, QSqlDatabase repository,
                                                bool activeOnly = true);

// A field list split at "||", each name trimmed, empty names dropped.
QStringList SplitFromToFields(const QString &joined);

// The query texts of the analysis. `engine` is the engine of the side the text runs on.
QString BuildNotEmptyFilter(const QString &key, const QString &engine);
QString BuildLookupSql(const QString &sql, const QString &fields, const QString &symbol,
                       const QString &engine);
// `sourceText` is the project table's source SQL (context 1) and `targetTable` its target
// table (context 2).
QString BuildDistinctValuesSql(int context, const QString &engine, const QString &symbol,
                               const QString &computed, const QString &mappedFields,
                               const QString &sourceText, const QString &targetTable);

// Everything the queries need, prepared on the main thread (the repository is read there)
// and then run on a worker, which opens its own copies of the side connections.
struct TFromToQueries
{
    TFromToSetting setting;
    QString distinctSql;
    QString lookupSql;
    QString conditionSql;
    QString engines[2];  // engine of the source (0) and of the target (1)
    std::optional<ConnectionDescription> connections[2];
};

// Reads the project table, builds the three texts with the project's variables replaced and
// comments removed, and takes the side connections' descriptions. Raises Error for a source
// SQL with a "#LoadOnDemand" directive.
TFromToQueries PrepareFromToQueries(const TFromToSetting &setting, const QString &symbol,
                                    const QString &sourceEngine, const QString &sourceVersion,
                                    const QString &targetEngine, const QString &targetVersion,
                                    QSqlDatabase repository);

// One distinct value of the mapped fields.
struct TFromToValue
{
    QString key;        // FDCONCAT
    QString display;    // FDCONCATDISPLAY
    qint64 count = 0;   // FCV_QTDE
    QString descricao;  // the matched lookup row's first column
    QStringList targets; // one per target field
    QVariantList computed;
};

} // namespace tolvaren

// Moved as memory when the list of a large analysis grows.
Q_DECLARE_TYPEINFO(tolvaren::TFromToValue, Q_RELOCATABLE_TYPE);

namespace tolvaren {

struct TFromToAnalysis
{
    QList<TFromToValue> values;           // query order
    std::shared_ptr<TMemTable> lookup;    // the lookup rows, every column plus FDCONCAT
    QStringList computedNames;
    QStringList collisions;               // messages for keys that several values form
};

// Runs the condition, lookup and distinct-values queries (in that order) on the calling
// thread, matches when `automatic` (by containment when `contains`, else by equality) and
// applies the condition. With `load` false only the lookup runs. A failing query raises Error
// with the text the window shows for it.
TFromToAnalysis RunFromToQueries(const TFromToQueries &queries, bool load, bool automatic,
                                 bool contains);

// Matching and condition rules, exposed for the window's tests.
void MatchFromToValues(QList<TFromToValue> &values, const TMemTable &lookup,
                       const QStringList &targetFields, const QStringList &returnFields,
                       bool contains);
void FilterFromToValues(QList<TFromToValue> &values, int conditionType,
                        const QStringList &conditionKeys);
QStringList FindCollidingKeys(const QList<TFromToValue> &values);

// Hands each value to `take`, in order, and empties the list meanwhile, giving its memory back
// as it goes: a large analysis turned into a table is never held twice.
void TakeFromToValues(QList<TFromToValue> &values,
                      const std::function<void(TFromToValue &value)> &take);

} // namespace tolvaren
