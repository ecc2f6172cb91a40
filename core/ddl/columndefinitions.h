#pragma once

#include "dialect/fieldtypes.h"

#include <QString>

namespace tolvaren {

// The column type of a field in a target dialect ("VARCHAR(50)", "INTEGER" ...), without
// NOT NULL. Empty when the target has no type table (Access, CSV ...) or the kind has no
// entry in it; `known` tells the two apart (false only for a missing entry).
QString TargetColumnType(const QString &targetEngine, const TFieldInfo &field,
                         bool *known = nullptr);

// Column definitions of `fields` for a target dialect. Mode 1: "name type[ NOT NULL]" joined
// by "," and a carriage return, names re-cased by `caseOption` ("UpperCase", "LowerCase");
// mode 2: the names, mode 3: the types (with " NOT NULL"), each joined by a carriage return;
// any other mode: empty. Names are written as the target's SQL (quoted where they need it,
// dialect/identifiers.h). A kind without a type in the target's table is reported
// through the message sink and written with an empty type.
QString GetFieldsTipoCampoSQL(const TFieldInfos &fields, int mode, const QString &targetEngine,
                              const QString &caseOption);

} // namespace tolvaren
