#pragma once

#include "db/connectiondescription.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <optional>

namespace tolvaren {

class TCouchConnection;
class TXmlConnection;

// The connections a caller hands to the factory, one per family; the factory fills the one
// that serves the kind. A name is a QSqlDatabase connection name; empty means absent.
struct ConnectionComponents
{
    QString sqlConnection; // the general driver family (Firebird, SQL Server, MySQL ...)
    QString zConnection;   // PostgreSQL, SQLite, the newer Firebird versions
    QString adoConnection; // file sources and ODBC
    TCouchConnection *couchConnection = nullptr;
    // The XML kind always uses the data module's folder connection; a caller without a data
    // module (a tool, a test) may name another.
    TXmlConnection *xmlConnection = nullptr;
};

// Closes the connection when it is open. errno is cleared first: the embedded Firebird
// engine's retry loop around fstat, taken when the last attachment of a database goes, tests
// errno instead of the call's result, so an EINTR that an interrupted call left there earlier
// (the event loop's poll, cut short by a signal) keeps it spinning for ever.
void closeConnection(QSqlDatabase db);
// Closes and removes a named connection; nothing when there is none.
void removeNamedConnection(const QString &name);

// Configures and opens the connection of any kind, closes it again in test mode, and
// reports a failure with the kind's possible causes through the message sink. Returns true
// when it opened. A connection of the general driver family that is already open is left
// alone and gives false without a report. Where a driver package is missing, the desktop
// gets a report naming it and the operation ends with tolvaren::Abort.
// With `publish` the database argument becomes the current source or target database name.
// `failureText`, when given, receives the reason of a failure (the driver's message,
// passwords removed) for callers that must record it beside the report.
bool ConectarBase(const ConnectionArguments &arguments, const ConnectionComponents &components,
                  bool test, bool publish, QString *failureText = nullptr);

// Reports a failure to open a description as ConectarBase does: the kind's report through
// the message sink, or, where a driver package is missing on the desktop, the report that
// names it followed by tolvaren::Abort. For callers that try a connection elsewhere first
// (on a worker, so that the window keeps painting).
void reportConnectionFailure(const ConnectionDescription &description, const QString &message);

// The same with the arguments in their traditional order.
bool ConectarBase(TTypeConnectionDB kind, const QString &server, const QString &database,
                  const QString &user, const QString &password, const QString &charSet,
                  const QString &dialectOrPort, const QString &sqlConnection, bool test,
                  bool switchValue, const QString &version, const QString &zConnection,
                  const QString &adoConnection, TTypeConnection side,
                  TCouchConnection *couchConnection, bool publish, const QString &clientLibrary);

// Opens a description under `connectionName` on the calling thread, replacing a connection
// of that name, and records the description for copies. Folder targets open nothing (their
// folder must exist). Raises tolvaren::Error with the driver's message, passwords removed.
// Not for document kinds (XML, CouchDB).
QSqlDatabase openDescribedConnection(const ConnectionDescription &description,
                                     const QString &connectionName);

// The description a connection was opened from; nullopt for a name the factory did not open.
std::optional<ConnectionDescription> connectionDescription(const QString &connectionName);

// True when no transaction may be started, committed or rolled back on the connection.
bool transactionsDisabled(const QString &connectionName);
bool transactionsDisabled(const QSqlDatabase &db);

// Whether this process reports like the daemon (its message sink writes the service log).
bool isServiceProcess();

// A private connection opened from a description, on the thread that creates it, under a
// name no other connection has. It is closed and removed when the object goes, which must
// happen on the same thread.
class TConnection
{
public:
    // `baseName` starts the connection name; a counter keeps it unique.
    static std::unique_ptr<TConnection> open(const ConnectionDescription &description,
                                             const QString &baseName, bool connect);
    ~TConnection();
    TConnection(const TConnection &) = delete;
    TConnection &operator=(const TConnection &) = delete;

    const ConnectionDescription &description() const { return m_description; }
    const QString &connectionName() const { return m_name; }
    QSqlDatabase database() const;
    bool isOpen() const;
    // Raises tolvaren::Error when it cannot open.
    void connect();
    void close();
    bool noTransactions() const { return m_description.noTransactions; }

private:
    TConnection(ConnectionDescription description, QString name);

    ConnectionDescription m_description;
    QString m_name;
    bool m_folderOpen = false;
};

// A copy of a connection of the general driver family or of the file and ODBC family,
// named after the copied connection's family name (or its own name) followed by `number`;
// nullptr for connections of other families or unknown names. Call it on the thread that
// will use the copy.
std::unique_ptr<TConnection> CloneSqlConnection(const QString &connectionName, int number,
                                                bool connect);
// The same for connections of the PostgreSQL, SQLite and newer Firebird family.
std::unique_ptr<TConnection> CloneZeosConnection(const QString &connectionName, int number,
                                                 bool connect);

} // namespace tolvaren
