/*
 * Takes the lock with Firebird's own client calls on a cloned connection: the constructor opens
 * the clone, starts a transaction and repeats one insert until it succeeds, fails for another
 * reason or runs out of time. The open transaction is the lock, so it stays open for the object's
 * life. C++ runs no destructor for a constructor that throws, so every throw after the clone is
 * open must come after release().
 */
#include "repository/upgradelock.h"

#include "common/error.h"
#include "db/firebirdapi.h"
#include "db/sqlerrortext.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <QUuid>

namespace tolvaren {
namespace {

// The texts of the wait for another station's upgrade.
struct RepositoryUpgradeLock
{
    Q_DECLARE_TR_FUNCTIONS(RepositoryUpgradeLock)
};

// Step numbers start at 1 and step 1 itself looks at row 0.
const char kLockInsert[] = "INSERT INTO ZARN_VERSAO (ZARN_VERSAO_ID, ZARN_DESCRICAO, "
                           "ZARN_DESENVOLVEDOR, ZARN_ERRO) VALUES (-1, 'UPGRADE', 'MASTER', 'N')";

// What the engine answers while another transaction holds the row.
bool heldByAnother(const ISC_STATUS *status)
{
    // Entries are a tag and a value, except a counted string, which takes three slots (tag,
    // length, pointer); a fixed step of two would read a length or pointer as a tag.
    for (const ISC_STATUS *s = status; *s != isc_arg_end; s += *s == isc_arg_cstring ? 3 : 2) {
        if (*s != isc_arg_gds)
            continue;
        switch (s[1]) {
        case isc_lock_conflict:
        case isc_deadlock:
        case isc_update_conflict:
        case isc_lock_timeout:
        case isc_no_dup:
        case isc_unique_key_violation:
            return true;
        default:
            break;
        }
    }
    return false;
}

} // namespace

TRepositoryUpgradeLock::TRepositoryUpgradeLock(QSqlDatabase db,
                                               const std::function<void()> &waiting,
                                               int timeoutMs)
{
    // With any other driver there is no lock: the members stay empty and release() has nothing to
    // do.
    if (db.driverName() != QLatin1String("QIBASE"))
        return;
    m_connection = QStringLiteral("UpgradeLock-") + QUuid::createUuid().toString();
    {
        QSqlDatabase lock = QSqlDatabase::cloneDatabase(db, m_connection);
        if (!lock.open()) {
            const QString text = sqlErrorText(lock.lastError());
            // Qt wants no live copy of a connection when it is removed, so the local one is
            // emptied first.
            lock = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connection);
            throw Error(text);
        }
        m_handle = lock.driver()->handle().toUInt();
    }
    const FirebirdApi &api = firebirdApi();
    ISC_STATUS_ARRAY status = {};
    // With nowait a conflict comes back at once instead of blocking inside the client, so the loop
    // can watch the deadline and keep the window painting.
    static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                               isc_tpb_rec_version, isc_tpb_nowait};
    isc_db_handle handle = m_handle;
    isc_tr_handle transaction = 0;
    if (api.startTransaction(status, &transaction, 1, &handle, short(sizeof tpb), tpb)) {
        const QString text = firebirdStatusText(status);
        release();
        throw Error(text);
    }
    m_transaction = transaction;
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        isc_tr_handle current = m_transaction;
        if (!api.executeImmediate(status, &handle, &current, 0, kLockInsert, SQL_DIALECT_V6,
                                  nullptr))
            return;
        if (!heldByAnother(status)) {
            const QString text = firebirdStatusText(status);
            release();
            throw Error(text);
        }
        if (!m_waited && waiting)
            waiting();
        m_waited = true;
        // Tested after an attempt, so even a timeout of 0 tries once.
        if (deadline.hasExpired()) {
            release();
            throw Error(RepositoryUpgradeLock::tr(
                            "Outra estação está atualizando a Base de Conhecimento há mais de %1 "
                            "minutos. Conecte novamente mais tarde.")
                            .arg(timeoutMs / 60000));
        }
        // Four sleeps of 50 ms put about 200 ms between attempts.
        for (int i = 0; i < 4; ++i) {
            QThread::msleep(50);
            if (QCoreApplication::instance())
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
}

TRepositoryUpgradeLock::~TRepositoryUpgradeLock()
{
    release();
}

void TRepositoryUpgradeLock::release()
{
    // The rollback needs the attachment, so it comes before the close.
    if (m_transaction) {
        ISC_STATUS_ARRAY ignored;
        isc_tr_handle transaction = m_transaction;
        firebirdApi().rollback(ignored, &transaction);
        m_transaction = 0;
    }
    if (!m_connection.isEmpty()) {
        {
            QSqlDatabase lock = QSqlDatabase::database(m_connection, false);
            lock.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
        m_connection.clear();
    }
}

} // namespace tolvaren
