#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvaren {

// What the settings window holds of a value-mapping setting when it is saved: the ticked
// items of its check lists, in list order, and the texts they depend on.
struct TFromToSettingForm
{
    int id = 0; // 0 for a new setting
    int projectId = 0;
    int tableId = 0;
    QStringList mapped;       // "Campos De/Para" of the mapping tab
    QString lookupSql;
    QStringList compared;     // "Campos De/Para" of the lookup tab
    QStringList returnItems;  // every item of "Campos Retorno De/Para", ticked or not
    QStringList returned;     // its ticked items
    QStringList targets;      // "Campo Insert De/Para"
    QString computed;
    int conditionType = 0;    // 0 none, 1 "Not Exists", 2 "Exists"
    int conditionSide = 0;    // 0 not chosen
    QString conditionSql;
    QStringList conditionFields;
};

// The control a failed check points at.
enum class TFromToFocus {
    MappedFields, LookupSql, ComparedFields, ReturnFields, TargetFields, Computed,
    ConditionSide, ConditionSql, ConditionFields, None
};

struct TFromToCheckFailure
{
    QString message;
    TFromToFocus focus = TFromToFocus::None;
};

// The save checks in their order (compared fields, return fields, reserved names, condition
// and, for a new setting, another setting of the same target fields); the first failure.
std::optional<TFromToCheckFailure> CheckFromToSetting(const TFromToSettingForm &form,
                                                      QSqlDatabase repository);

// The names of the mapping table's own columns, which no field of a setting may take.
const QStringList &FromToReservedNames();

// Marks the target fields of a setting in the table's field map: while the setting is active
// their default is "{<" + mapped fields + ">}" and they are converted; otherwise (and when
// the setting is deleted) the default goes and they are converted only when a source field
// feeds them. Values reach SQL as parameters.
void WriteFromToDefaults(int tableId, const QString &targetFields, const QString &mappedFields,
                         bool active, QSqlDatabase repository);

} // namespace tolvaren
