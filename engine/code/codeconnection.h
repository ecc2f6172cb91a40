#pragma once

#include "catalog/enginecatalog.h"
#include "common/error.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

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

} // namespace tolvaren
