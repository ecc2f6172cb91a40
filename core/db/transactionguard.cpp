#include "db/transactionguard.h"

#include "common/error.h"
#include "db/connectionfactory.h"
#include "db/sqlerrortext.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {
namespace {

bool isFirebirdFamily(const QSqlDatabase &db)
{
    return db.driver() && db.driver()->dbmsType() == QSqlDriver::Interbase;
}

// The last resort when a refused Firebird commit cannot be rolled back either: the server
// ends every transaction of a connection that goes away. Only there is it certain that a
// transaction is still open; other engines end such a transaction themselves, and reopening
// would lose their session (temporary tables, an in-memory database).
void reopen(QSqlDatabase &db)
{
    closeConnection(db);
    db.open();
}

// The Qt Firebird driver drops its transaction handle when isc_commit_transaction fails,
// leaving the transaction open with its locks until the connection closes. COMMIT sent as
// a statement leaves the driver's handle alone: on failure the rollback below still reaches
// the transaction; on success the driver's copy of the ended handle is cleared by a rollback
// that the client library refuses harmlessly (handles are never reused in a process).
bool commitFirebird(QSqlDatabase &db, QString *error)
{
    {
        QSqlQuery commit(db);
        if (commit.exec(QStringLiteral("COMMIT"))) {
            commit.finish();
            db.rollback();
            return true;
        }
        if (error)
            *error = sqlErrorText(commit.lastError());
    }
    if (!db.rollback() && db.isOpen())
        reopen(db);
    return false;
}

} // namespace

bool commitOrEndTransaction(QSqlDatabase db, QString *error)
{
    if (isFirebirdFamily(db))
        return commitFirebird(db, error);
    if (db.commit())
        return true;
    // Read before the rollback, which would replace the driver's last error.
    if (error)
        *error = sqlErrorText(db.lastError());
    db.rollback();
    return false;
}

TransactionGuard::TransactionGuard(QSqlDatabase db, bool start) : m_db(std::move(db))
{
    if (start && !begin())
        throw Error(m_db.lastError().text());
}

TransactionGuard::~TransactionGuard()
{
    rollback();
}

bool TransactionGuard::begin()
{
    m_active = m_db.transaction();
    return m_active;
}

void TransactionGuard::commit()
{
    if (!m_active)
        return;
    m_active = false;
    QString message;
    if (!commitOrEndTransaction(m_db, &message))
        throw Error(message);
}

void TransactionGuard::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_db.rollback();
}

} // namespace tolvaren
