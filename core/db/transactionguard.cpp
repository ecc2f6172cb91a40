#include "db/transactionguard.h"

#include "common/error.h"

#include <QSqlError>

namespace tolvaren {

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
    if (!m_db.commit()) {
        // Read before the rollback, which would replace the driver's last error.
        const QString message = m_db.lastError().text();
        m_db.rollback();
        throw Error(message);
    }
}

void TransactionGuard::rollback()
{
    if (m_active)
        m_db.rollback();
    m_active = false;
}

} // namespace tolvaren
