#pragma once

#include "catalog/enginecatalog.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <memory>

namespace tolvaren {

class TMemTable;

// What OpenQueryByKind creates: a query bound to a connection for the database families,
// an in-memory table for the document families (filled by the LOAD readers), or nothing.
struct KindQuery
{
    std::unique_ptr<QSqlQuery> query;
    std::unique_ptr<TMemTable> dataset;
};

// Connection names of one side; empty names fall back to the data module's connections.
struct SideConnections
{
    QString sqlConnection;
    QString adoConnection;
    QString zConnection;
};

// An unopened, forward-only query of the family for a side (1 source, 2 target; any other
// side binds no connection). Main thread only when the data module's connections are used.
KindQuery OpenQueryByKind(ConnectionClass family, int side, const SideConnections &source,
                          const SideConnections &target);

// The named field of the first row of `sql` as text; an empty result gives the empty text.
// The family of the engine and version chooses which connection runs it. Raises
// tolvaren::Error with the driver's message when the statement fails.
QString GetSqlFieldValue(const QString &sql, const QString &engine, const QString &version,
                         const QString &fieldName, const QSqlDatabase &zConnection,
                         const QSqlDatabase &sqlConnection);

// Counts for the document families, installed by the conversion engine (which owns the LOAD
// readers): arguments the statement, the family, the side, the field name and the mode.
using DocumentQueryCounter = std::function<int(const QString &sql, ConnectionClass family, int side,
                                               const QString &fieldName, int mode)>;
void setDocumentQueryCounter(DocumentQueryCounter counter);

// Mode 1: the number of rows of `sql`; mode 2: the named field of its first row as an
// integer; any other mode 0. The family is that of the first connection given, else of the
// second, else of the current source (side 0) or target (side 1). Raises tolvaren::Error
// when the statement fails or (mode 2) the field does not exist.
int ExecQueryCount(const QString &sql, const QSqlDatabase &sqlConnection,
                   const QSqlDatabase &zConnection, int side, const QString &fieldName, int mode);

// Closes the table and removes its fields, filter and index so that the next open builds
// its structure from scratch.
void ResetClientDataSet(TMemTable &dataset);

} // namespace tolvaren
