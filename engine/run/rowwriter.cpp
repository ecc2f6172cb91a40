#include "run/rowwriter.h"

#include "run/firebirdwriter.h"
#include "run/mariadbwriter.h"
#include "run/postgreswriter.h"
#include "run/sqlitewriter.h"
#include "run/writerthread.h"

#include "common/error.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <libpq-fe.h>
#include <mysql.h>
#include <sqlite3.h>

namespace tolvaren {

namespace {

// The driver's own connection; the metatype keeps the C struct's name.
template <typename Handle>
Handle nativeHandle(const QSqlDatabase &db, const char *structName, const char *typedefName)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    const char *name = handle.typeName();
    if (!name || (qstrcmp(name, structName) != 0 && qstrcmp(name, typedefName) != 0))
        return nullptr;
    return *static_cast<const Handle *>(handle.constData());
}

} // namespace

bool IsIdentityStatement(const TRunStatement &statement)
{
    if (!statement.parameterFields().isEmpty())
        return false;
    const QVector<int> slotFields = statement.statement().slotIndexes();
    if (slotFields.size() != statement.fieldCount())
        return false;
    for (int i = 0; i < slotFields.size(); ++i)
        if (slotFields.at(i) != i)
            return false;
    return true;
}

bool ConnectionLost(const QSqlDatabase &db)
{
    if (PGconn *pg = nativeHandle<PGconn *>(db, "pg_conn*", "PGconn*"))
        return PQstatus(pg) == CONNECTION_BAD;
    // Asked only after a failure: one round trip tells whether the server is still there
    // (the Qt driver never reconnects on its own).
    if (MYSQL *my = nativeHandle<MYSQL *>(db, "st_mysql*", "MYSQL*"))
        return mysql_ping(my) != 0;
    return false;
}

TQueryRowWriter::TQueryRowWriter(QSqlDatabase target, const QString &engine,
                                 const TRunStatement &statement, bool noTransactions)
    : m_db(target), m_engine(engine), m_statement(statement), m_noTransactions(noTransactions),
      m_transaction(target, false), m_savepoints(engine == QLatin1String("PostgreSQL"))
{
}

TQueryRowWriter::~TQueryRowWriter()
{
    m_query.reset();
}

void TQueryRowWriter::exec(const QString &sql)
{
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        throw Error(q.lastError().text().trimmed());
}

void TQueryRowWriter::begin()
{
    if (m_noTransactions || m_transaction.active())
        return;
    if (!m_transaction.begin())
        throw Error(m_db.lastError().text().trimmed());
    // A statement prepared in the previous transaction is gone with it on some drivers.
    m_prepared = false;
}

void TQueryRowWriter::commit()
{
    m_query.reset();
    m_prepared = false;
    // A refused commit still ends the transaction (see TransactionGuard) and throws.
    if (m_transaction.active())
        m_transaction.commit();
}

void TQueryRowWriter::rollback()
{
    m_query.reset();
    m_prepared = false;
    m_failures.clear();
    m_added = 0;
    m_transaction.rollback();
}

void TQueryRowWriter::prepare()
{
    if (m_prepared)
        return;
    m_query = std::make_unique<QSqlQuery>(m_db);
    if (m_statement.statement().isBindable() && !m_query->prepare(m_statement.preparedSql()))
        throw Error(m_query->lastError().text().trimmed());
    m_prepared = true;
}

void TQueryRowWriter::add(const QVariantList &values)
{
    const int index = m_added++;
    try {
        prepare();
        const bool savepoint = m_savepoints && m_transaction.active();
        if (savepoint)
            exec(QStringLiteral("SAVEPOINT zarn_row"));
        bool ok = false;
        QString message;
        if (m_statement.statement().isBindable()) {
            const QVariantList params = m_statement.parameters(values);
            for (int i = 0; i < params.size(); ++i)
                m_query->bindValue(i, params.at(i));
            ok = m_query->exec();
        } else {
            ok = m_query->exec(m_statement.literalText(values));
        }
        if (!ok)
            message = m_query->lastError().text().trimmed();
        if (savepoint)
            exec(ok ? QStringLiteral("RELEASE SAVEPOINT zarn_row")
                    : QStringLiteral("ROLLBACK TO SAVEPOINT zarn_row"));
        if (!ok)
            m_failures.append({index, message});
    } catch (const Error &error) {
        m_failures.append({index, error.message()});
    }
}

QVector<TRowFailure> TQueryRowWriter::flush()
{
    m_added = 0;
    return std::exchange(m_failures, {});
}

std::unique_ptr<TRowWriter> makeRowWriter(QSqlDatabase target, const QString &engine,
                                          const TRunStatement &statement, bool noTransactions,
                                          bool allowBatches)
{
    if (allowBatches && !noTransactions && statement.statement().isBindable()) {
        if (PGconn *pg = nativeHandle<PGconn *>(target, "pg_conn*", "PGconn*")) {
            auto writer = std::make_unique<TPostgresRowWriter>(target, pg, statement);
            // COPY's text is made and sent on a thread of its own while the run reads on.
            if (writer->streams())
                return std::make_unique<TWriterThread>(std::move(writer));
            return writer;
        }
        if (MYSQL *my = nativeHandle<MYSQL *>(target, "st_mysql*", "MYSQL*")) {
            auto writer = std::make_unique<TMariaDbRowWriter>(target, my, statement);
            // Full statements are sent on a thread of their own while the run reads on.
            if (writer->streams())
                return std::make_unique<TWriterThread>(std::move(writer));
            return writer;
        }
        // Engines that do their work inside our process write on a thread of their own.
        if (sqlite3 *lite = nativeHandle<sqlite3 *>(target, "sqlite3*", "sqlite3*"))
            return std::make_unique<TWriterThread>(
                std::make_unique<TSqliteRowWriter>(target, lite, statement));
        if (auto firebird = TFirebirdRowWriter::create(target, statement))
            return std::make_unique<TWriterThread>(std::move(firebird));
    }
    return std::make_unique<TQueryRowWriter>(target, engine, statement, noTransactions);
}

} // namespace tolvaren
