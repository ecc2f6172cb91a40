#pragma once

#include <QSqlDatabase>
#include <QString>

namespace tolvaren {

// A transaction on one connection that never outlives the guard: begun here, ended by
// commit() or rollback(), and rolled back when the guard goes while still open.
//
// Contract: once commit() or rollback() returns or throws, no transaction of the guard is
// left open on the connection, whatever the engine. A refused commit is rolled back; on
// Firebird, whose Qt driver forgets its handle when a commit fails (and most DDL errors
// only appear at commit), the commit is sent as an SQL statement so that the driver still
// holds the handle to roll back with. When even that rollback fails, the Firebird connection
// is closed and opened again, which ends the transaction on the server.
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
    // A refused commit is rolled back and thrown as Error with the server's text.
    void commit();
    void rollback();

private:
    QSqlDatabase m_db;
    bool m_active = false;
};

// Commits the transaction open on `db` (begun with QSqlDatabase::transaction()) so that it
// ends in every outcome, as TransactionGuard::commit() does. Returns false with the
// server's text in `error` when the commit was refused and the transaction rolled back.
bool commitOrEndTransaction(QSqlDatabase db, QString *error = nullptr);

} // namespace tolvaren
