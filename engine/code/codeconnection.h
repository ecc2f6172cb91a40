#pragma once

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "db/connectiondescription.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace tolvaren {

// The statement itself failed on the server (as opposed to a side that cannot run SQL).
class TSqlOpenError : public Error
{
public:
    using Error::Error;
};

// The run's source and target connections as user code reaches them (fGetValueSql,
// fGetCompareValue). The run fills the engine names, driver versions and connections after
// ClearConnections; the access family of a side comes from its engine and version, and a
// side without a database family (XML, CouchDB) or without a connection cannot run SQL.
// Statements run whole as the user wrote them: a colon in them is text, never a parameter.
class TCodeConnection
{
public:
    QString FTypeConnectionOr;
    QString FTypeConnectionDs;
    QString FDriverVersionOr;
    QString FDriverVersionDs;
    QSqlDatabase ConnectionOr;
    QSqlDatabase ConnectionDs;

    // Forgets both connections; engine names and versions stay.
    void ClearConnections();

    // The first row of `sql` on the side (tcOrigem / tcDestino), every column; an empty answer
    // gives an empty list. Raises Error with the driver's message.
    struct FirstRow
    {
        QStringList names;
        QVariantList values;
        bool found = false;
    };
    FirstRow firstRow(const QString &sql, TTypeConnection side) const;

    ConnectionClass family(TTypeConnection side) const;
};

// The sides as a host that runs on another thread is told them: the engines, driver
// versions and the descriptions its own copies are opened from (none: not connected).
struct TCodeSides
{
    QString sourceEngine;
    QString sourceVersion;
    QString targetEngine;
    QString targetVersion;
    std::optional<ConnectionDescription> source;
    std::optional<ConnectionDescription> target;
};

class TConnection;

// A host's own copies of the side connections, opened on the thread that runs the user code
// and closed when this object goes (on that same thread), which takes them from the host
// first: the host must outlive it.
class TCodeSideConnections
{
public:
    TCodeSideConnections();
    ~TCodeSideConnections();
    TCodeSideConnections(const TCodeSideConnections &) = delete;
    TCodeSideConnections &operator=(const TCodeSideConnections &) = delete;

    // Gives `connection` the engines and versions of `sides` and a copy of each described
    // side. A side that does not open stays without connection (its functions then say
    // there is none); why goes to `problems`.
    void open(TCodeConnection &connection, const TCodeSides &sides, QStringList *problems);

private:
    TCodeConnection *m_connection = nullptr;
    std::unique_ptr<TConnection> m_source;
    std::unique_ptr<TConnection> m_target;
};

} // namespace tolvaren
