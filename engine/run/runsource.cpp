/*
 * Opens the source of a run and hands out row readers and row counts from it. Exactly one of the
 * two members is set up, the connection or the document source, and the methods branch on which
 * one exists. Database statements are read straight from the connection, while document statements
 * are first loaded into one in-memory table that holds a single statement at a time.
 */
#include "run/runsource.h"

#include "common/error.h"
#include "datamodule/dmtolvaren.h"
#include "db/connectionfactory.h"
#include "load/documentsource.h"

#include <QSqlQuery>

namespace tolvaren {

TRunSource::TRunSource(const ConnectionDescription &description, const QString &connectionName,
                       const TLoadContext &context)
{
    if (TDocumentSource::isDocumentSource(description)) {
        m_documents = std::make_unique<TDocumentSource>(description, context);
        return;
    }
    m_connection = TConnection::open(description, connectionName, true);
    // Set before any reader is made, so that the queries created from this connection take it
    // over.
    m_connection->database().setNumericalPrecisionPolicy(QSql::HighPrecision);
}

TRunSource::TRunSource(std::unique_ptr<TDocumentSource> documents)
    : m_documents(std::move(documents))
{
}

// Defined here because the header only forward-declares the types held by the unique pointers.
TRunSource::~TRunSource() = default;

std::unique_ptr<TRunSource> TRunSource::open(const std::optional<ConnectionDescription> &given,
                                             const QString &engine, const QString &version,
                                             const QString &connectionName,
                                             const TLoadContext &context)
{
    if (given)
        return std::make_unique<TRunSource>(*given, connectionName, context);
    const ConnectionClass family = GetConnectionClass(engine, version);
    if (family == ConnectionClass::XmlConnection || family == ConnectionClass::CouchConnection)
        return std::make_unique<TRunSource>(TDocumentSource::fromDataModule(family, context));
    const std::optional<ConnectionDescription> dataModule = connectionDescription(
        family == ConnectionClass::ZConnection     ? TDMTolvaren::ZConnectionOrigem
        : family == ConnectionClass::ADOConnection ? TDMTolvaren::ADOConectionOrigem
                                                   : TDMTolvaren::SQLConectionBaseOrigem);
    // No description on either side gives a null pointer, not an exception, so the caller must
    // test the result.
    if (!dataModule)
        return {};
    return std::make_unique<TRunSource>(*dataModule, connectionName, context);
}

QSqlDatabase TRunSource::database() const
{
    return m_connection ? m_connection->database() : QSqlDatabase();
}

bool TRunSource::noTransactions() const
{
    return m_connection && m_connection->noTransactions();
}

std::unique_ptr<TRowReader> TRunSource::reader(const QString &sql)
{
    if (!m_documents)
        return std::make_unique<TRowReader>(m_connection->database(), sql);
    // Reading A, A, B, A loads three times: the second A reuses the rows, but B replaces them.
    if (m_loaded != sql || !m_rows.Active()) {
        // Cleared before loading, so that a load that throws doesn't leave the old statement's
        // name on rows that may no longer be its own.
        m_loaded.clear();
        m_documents->load(sql, m_rows);
        m_loaded = sql;
    }
    return memTableRowReader(m_rows);
}

qint64 TRunSource::count(const QString &sql, const std::function<bool()> &stopped)
{
    if (m_documents) {
        // Called only to load the rows; a later reader of the same statement then finds them in
        // place.
        reader(sql);
        return m_rows.RecordCount();
    }
    {
        QSqlQuery q(m_connection->database());
        q.setForwardOnly(true);
        // A failure here is not reported, because the reading below decides whether the statement
        // works at all.
        if (q.exec(QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(") ZARN_QTD")) &&
            q.next())
            return q.value(0).toLongLong();
    }
    // Statements a derived table cannot hold are counted by reading them.
    TRowReader reading(m_connection->database(), sql);
    qint64 rows = 0;
    while (reading.next()) {
        // Asked once per row, so a long count can be given up midway; -1 can't be mistaken for an
        // empty result, which is 0.
        if (stopped && stopped())
            return -1;
        ++rows;
    }
    return rows;
}

void TRunSource::reconnect()
{
    if (!m_connection)
        return;
    m_connection->close();
    m_connection->connect();
}

void TRunSource::release()
{
    // The name goes together with the rows, so the next reader loads the statement again.
    m_loaded.clear();
    m_rows.Close();
}

} // namespace tolvaren
