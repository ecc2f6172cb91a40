#pragma once

#include "memtable/memtable.h"

#include <QString>

namespace tolvaren {

// The filter language of a LOAD statement's WHERE text over the fields of its result:
//   comparisons = <> != < <= > >=, AND, OR, NOT, parentheses, + - * /,
//   x IS [NOT] NULL, x [NOT] LIKE 'a%b_', x [NOT] IN (v1, v2, ...),
//   UPPER, LOWER, SUBSTRING(s, from[, count]), TRIM, TRIMLEFT, TRIMRIGHT,
//   YEAR, MONTH, DAY, HOUR, MINUTE, SECOND, GETDATE(), DATE(x), TIME(x).
// Texts are in single quotes (a doubled quote stands for one); a field is named as it is,
// or in double quotes or square brackets when its name needs them. Comparisons of texts are
// case-sensitive; a comparison with NULL is false. A text compared with a date is read as a
// date (ISO or the workstation's format).
//
// The text is parsed and its field names resolved against `table` here; errors raise
// tolvaren::Error. The predicate reads the row under test through the table's accessors.
TMemTable::FilterPredicate CompileLoadFilter(const QString &text, const TMemTable &table);

} // namespace tolvaren
