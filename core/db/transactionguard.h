#pragma once

#include <QSqlDatabase>

namespace tolvaren {

// A transaction on one connection that never outlives the guard: begun here, ended by
// commit() or rollback(), and rolled back when the guard goes while still open.
class TransactionGuard
{
public:
    // With `start` the transaction begins at once; a refusal throws Error with the driver's
    // text. Without it nothing is open until begin().
    explicit TransactionGuard(QSqlDatabase db, bool start = true);
    ~TransactionGuard();

    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    // False when the driver refuses; the caller decides how to report it.
    bool begin();
    bool active() const { return m_active; }
    // A refused commit is rolled back and thrown as Error with the driver's text.
    void commit();
    void rollback();

private:
    QSqlDatabase m_db;
    bool m_active = false;
};

} // namespace tolvaren
