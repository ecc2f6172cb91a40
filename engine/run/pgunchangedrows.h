#pragma once

#include <QString>

struct pg_conn;

namespace tolvaren {

// The condition an INSERT ... ON CONFLICT DO UPDATE takes so that a row arriving exactly as
// the target already holds it is not written again: a re-run onto a full table then costs
// the server a lookup per row instead of a new row version, index entries and log.
// " WHERE ROW(...) IS DISTINCT FROM ROW(...)" over every inserted column, `alias` naming the
// target row; each column is compared so that only identical values count as unchanged
// (floats and numerics by their binary form, so -0, 1.0 against 1.00 and '1 day' against
// '24 hours' still update; texts byte by byte, whatever the column's collation).
// Empty, and the update always written, where skipping it could be seen: a table with
// triggers of its own (in any partition), row security, anything but a table, a server
// before 12, or a column the question cannot place. Asked on an idle connection only.
// `table` is the target's name as the statement writes it, without an alias.
QString PgUnchangedRowCondition(pg_conn *connection, const QString &table,
                                const QString &columns, const QString &alias);

} // namespace tolvaren
