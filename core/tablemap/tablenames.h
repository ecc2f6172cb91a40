#pragma once

#include <QString>

namespace tolvaren {

// Table names in the lists of the mapping step.
//
// Lists carry names as the catalogue listing gives them (SQL text: `public."Order Details"`,
// `` `odd name` ``, [Nota Fiscal]); people read them without the quotes, and every match by
// name (relating tables, the mark of tables that already have a row, finished checks)
// compares the unquoted parts without regard to letter case, so that `public."Cliente"`,
// PUBLIC.cliente and public.Cliente are one table.

// The table name of a list item: the item without the "(count)" that counting appends, or
// the "(?)" of a count that failed (blanks trimmed). Only a count at the very end is taken off, so names that hold
// parentheses themselves ("dados (1).csv", "Pedido (2020)" in quotes) stay whole.
QString listItemTableName(const QString &item);

// The name as the user knows it: each part without its quotes, joined by ".".
QString displayTableName(const QString &engine, const QString &sqlName);

// The comparison key of a name in any written form: its parts unquoted and upper-cased. The
// engine decides whether the name may have a schema part.
QString tableNameKey(const QString &engine, const QString &name);
bool sameTableName(const QString &engine, const QString &a, const QString &b);

} // namespace tolvaren
