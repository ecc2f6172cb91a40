#pragma once

#include "dialect/fieldtypes.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

class QSqlQuery;

namespace tolvaren {

// Field kinds of a result set. Qt's drivers report less than the platform's data layer did
// (a driver type code, a length and a precision), so each driver has its own reading of
// them: Firebird SQL types with byte lengths, PostgreSQL type oids, MySQL column types, ODBC
// SQL types and SQLite declared types. `query` must be executed (its record is read).
TFieldInfos describeQueryFields(QSqlDatabase &db, QSqlQuery &query);

// The same fields refined from the table's catalogue where the driver cannot tell: text
// lengths in characters, text against binary blobs, precision and scale, and the NOT NULL
// flags. `table` is the name as the table list gives it (quoted where the engine needs).
void refineFromTable(QSqlDatabase &db, const QString &engine, const QString &table,
                     TFieldInfos &fields);

// PostgreSQL does not flag required result columns; it tells which table column each one
// reads. `postgresColumnOrigins` reads that from an executed query (empty for other
// drivers); `markPostgresRequired`, run once that query is done with (it queries the
// catalogue on `db`), marks the fields that read a NOT NULL column required, unless the
// statement holds an outer join, which may leave such a column empty.
QList<QPair<quint32, int>> postgresColumnOrigins(QSqlDatabase &db, QSqlQuery &query);
void markPostgresRequired(QSqlDatabase &db, const QList<QPair<quint32, int>> &origins,
                          const QString &statement, TFieldInfos &fields);

// The field kind of a declared column type ("VARCHAR(50)", "NUMERIC(15,2)", "TEXT" ...) as
// SQLite and the file sources declare them; size and precision filled in.
TFieldInfo fieldFromDeclaredType(const QString &name, const QString &declaredType);

} // namespace tolvaren
