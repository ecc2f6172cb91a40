/*
 * Gives user code access to the source and target databases and runs its queries there.
 * TCodeSideConnections opens separate connections for the two sides and lends their handles to a
 * TCodeConnection, whose firstRow checks the side, executes a statement and returns the column
 * names with the first record. The lent handles must be cleared before the connections behind them
 * go away.
 */
#include "code/codeconnection.h"

#include "common/error.h"
#include "db/connectionfactory.h"
#include "db/sqlerrortext.h"
#include "files/filesql.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace tolvaren {

void TCodeConnection::ClearConnections()
{
    ConnectionOr = QSqlDatabase();
    ConnectionDs = QSqlDatabase();
}

ConnectionClass TCodeConnection::family(TTypeConnection side) const
{
    return side == tcOrigem ? GetConnectionClass(FTypeConnectionOr, FDriverVersionOr)
                            : GetConnectionClass(FTypeConnectionDs, FDriverVersionDs);
}

// Throws Error when the side's family cannot run SQL or its connection is not open, and
// TSqlOpenError when the database refuses the statement.
TCodeConnection::FirstRow TCodeConnection::firstRow(const QString &sql, TTypeConnection side) const
{
    const ConnectionClass f = family(side);
    const QSqlDatabase &db = side == tcOrigem ? ConnectionOr : ConnectionDs;
    const QString sideName = side == tcOrigem ? QStringLiteral("origem") : QStringLiteral("destino");
    if (f != ConnectionClass::SQLConnection && f != ConnectionClass::ZConnection &&
        f != ConnectionClass::ADOConnection)
        throw Error(QStringLiteral("A conexão de %1 (%2) não executa sentenças SQL.")
                        .arg(sideName, side == tcOrigem ? FTypeConnectionOr : FTypeConnectionDs));
    if (!db.isValid() || !db.isOpen())
        throw Error(QStringLiteral("Não há conexão de %1 aberta.").arg(sideName));

    QSqlQuery query(db);
    query.setForwardOnly(true);
    // exec(text) never parses placeholders, so a colon stays part of the statement.
    // A file source is queried through SQLite: the TOP form users write there is translated.
    const QString engine = side == tcOrigem ? FTypeConnectionOr : FTypeConnectionDs;
    if (!query.exec(sourceQuerySql(engine, sql)))
        throw TSqlOpenError(sqlErrorText(query.lastError()));
    FirstRow row;
    // Names are taken before the first fetch, so a query without rows still returns its columns.
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        row.names.append(record.fieldName(i));
    if (query.next()) {
        row.found = true;
        for (int i = 0; i < record.count(); ++i)
            row.values.append(query.value(i));
    }
    query.finish();
    return row;
}

TCodeSideConnections::TCodeSideConnections() = default;
// The body runs before the held connections are destroyed, so no copied handle is left in use when
// they close. The TCodeConnection given to open must therefore outlive this object.
TCodeSideConnections::~TCodeSideConnections()
{
    if (m_connection)
        m_connection->ClearConnections();
}

void TCodeSideConnections::open(TCodeConnection &connection, const TCodeSides &sides,
                                QStringList *problems)
{
    m_connection = &connection;
    connection.ClearConnections();
    connection.FTypeConnectionOr = sides.sourceEngine;
    connection.FDriverVersionOr = sides.sourceVersion;
    connection.FTypeConnectionDs = sides.targetEngine;
    connection.FDriverVersionDs = sides.targetVersion;
    // Returns an invalid handle when the side is absent, is not an SQL database or fails to open.
    // Only a failed opening adds a problem, and the other side is still tried.
    const auto copy = [problems](const std::optional<ConnectionDescription> &description,
                                 const QString &name, std::unique_ptr<TConnection> &held) {
        // The previous connection goes first because the new one reuses its name.
        held.reset();
        if (!description || description->target == ConnectionTarget::XmlFolder ||
            description->target == ConnectionTarget::Couch ||
            description->target == ConnectionTarget::Folder)
            return QSqlDatabase();
        try {
            held = TConnection::open(*description, name, true);
            return held->database();
        } catch (const Error &error) {
            held.reset();
            if (problems)
                problems->append(error.message());
            return QSqlDatabase();
        }
    };
    connection.ConnectionOr = copy(sides.source, QStringLiteral("CodeHostSource"), m_source);
    connection.ConnectionDs = copy(sides.target, QStringLiteral("CodeHostTarget"), m_target);
}

} // namespace tolvaren
