/*
 * Ties a worker thread to its row in the data module's thread list and to a process-wide table
 * that maps kernel thread ids to controls. The constructor publishes the control before it writes
 * "Running", and the destructor withdraws it before it writes "Terminated". Workers and the
 * threads that steer them share the table, so it is touched only under its one mutex, which is
 * free again while the row is written.
 */
#include "tablemap/countthreadentry.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "datamodule/dmtolvaren.h"
#include "db/connectionfactory.h"

#include <QHash>
#include <QMutex>
#include <QThread>
#include <sys/syscall.h>
#include <unistd.h>

namespace tolvaren {
namespace {

QMutex &registryLock()
{
    static QMutex lock;
    return lock;
}

QHash<qint64, std::shared_ptr<TCountControl>> &registry()
{
    static QHash<qint64, std::shared_ptr<TCountControl>> controls;
    return controls;
}

} // namespace

TCountThreadEntry::TCountThreadEntry(const QString &className, const QString &description,
                                     const std::optional<ConnectionDescription> &repository,
                                     std::shared_ptr<TCountControl> control)
    : m_className(className), m_description(description), m_threadId(qint64(::syscall(SYS_gettid)))
{
    QThread::currentThread()->setPriority(QThread::NormalPriority);
    if (repository && DMTolvaren()) {
        try {
            // The thread id in the connection name keeps workers that run side by side from
            // sharing one name.
            m_repository = TConnection::open(*repository,
                                             QStringLiteral("Count%1_Lista").arg(m_threadId), true);
        } catch (const Error &) {
            m_repository.reset();
        }
    }
    {
        QMutexLocker lock(&registryLock());
        registry().insert(m_threadId, std::move(control));
    }
    update(QStringLiteral("Running"));
}

TCountThreadEntry::~TCountThreadEntry()
{
    // Withdrawn first: whoever steers the worker through withControl has changed its row
    // before it is marked finished.
    {
        QMutexLocker lock(&registryLock());
        registry().remove(m_threadId);
    }
    update(QStringLiteral("Terminated"));
    m_repository.reset();
}

bool TCountThreadEntry::withControl(qint64 threadId,
                                    const std::function<void(TCountControl &)> &use)
{
    // The lock stays held while `use` runs, and it is not recursive: a callback that calls
    // withControl again, or creates or destroys an entry on this thread, would deadlock. Long work
    // in `use` also holds up every other worker's start and end.
    QMutexLocker lock(&registryLock());
    const std::shared_ptr<TCountControl> control = registry().value(threadId);
    if (!control)
        return false;
    use(*control);
    return true;
}

void TCountThreadEntry::update(const QString &status)
{
    TDMTolvaren *dm = DMTolvaren();
    if (!dm)
        return;
    try {
        dm->SetThreads(int(m_threadId), m_threadId, m_description, status, m_className,
                       m_repository ? m_repository->database() : QSqlDatabase(),
                       threadPriorityName(QThread::NormalPriority));
    } catch (const Error &) {
        // The list is only bookkeeping: the count goes on without its row.
    }
}

} // namespace tolvaren
