#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace tolvaren {

// Lets one station at a time upgrade a repository. The lock is a row of ZARN_VERSAO that no
// step uses, inserted and never committed by a second attachment of its own: the same
// insert of another station conflicts with it until the holder's transaction ends, which the
// engine also ends when the holder's process dies. Main thread only.
class TRepositoryUpgradeLock
{
public:
    // Takes the lock on the database of `db`, waiting while another station holds it:
    // `waiting` is called once when it must wait, and window messages are let through
    // between attempts. Raises Error when the lock cannot be taken within `timeoutMs` or the
    // repository cannot be reached.
    explicit TRepositoryUpgradeLock(QSqlDatabase db, const std::function<void()> &waiting = {},
                                    int timeoutMs = 10 * 60 * 1000);
    ~TRepositoryUpgradeLock();

    TRepositoryUpgradeLock(const TRepositoryUpgradeLock &) = delete;
    TRepositoryUpgradeLock &operator=(const TRepositoryUpgradeLock &) = delete;

    // Whether another station held the lock when it was asked for.
    bool waited() const { return m_waited; }

private:
    void release();

    QString m_connection;
    unsigned m_handle = 0;
    unsigned m_transaction = 0;
    bool m_waited = false;
};

} // namespace tolvaren
