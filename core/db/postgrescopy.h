#pragma once

#include <QSqlDatabase>
#include <QString>

namespace tolvaren {

// Runs `statement` (a COPY ... FROM STDIN) on a PostgreSQL connection of the QPSQL driver and
// sends `data` through libpq's copy path, inside whatever transaction the connection holds.
// `data` is in the statement's format (text, CSV or binary as the COPY says), rows ended by
// line breaks. Raises tolvaren::Error with the server's text when the server refuses the
// statement or a row, and when the connection is not a native PostgreSQL one.
void postgresCopyIn(QSqlDatabase db, const QString &statement, const QString &data);

} // namespace tolvaren
