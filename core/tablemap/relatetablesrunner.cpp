#include "tablemap/relatetablesrunner.h"

#include <QMutex>
#include <QThreadPool>

namespace tolvaren {

// What the worker shares with the runner: the runner, or nullptr once it is gone, and the
// job of the run under way. The lock is held while a signal is posted, so the runner cannot
// go away in between.
struct TRelateTablesRunner::Shared
{
    QMutex mutex;
    TRelateTablesRunner *runner = nullptr;
    std::shared_ptr<TRelateTablesJob> job;

    // Calls `call(runner)` on the runner's thread, unless the runner is gone by then.
    template <typename F> void post(F call)
    {
        QMutexLocker lock(&mutex);
        if (TRelateTablesRunner *target = runner)
            QMetaObject::invokeMethod(
                target, [target, call] { call(target); }, Qt::QueuedConnection);
    }
};

TRelateTablesRunner::TRelateTablesRunner(QObject *parent)
    : QObject(parent), m_shared(std::make_shared<Shared>())
{
    m_shared->runner = this;
}

TRelateTablesRunner::~TRelateTablesRunner()
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->runner = nullptr;
    if (m_shared->job)
        m_shared->job->stop();
}

bool TRelateTablesRunner::start(const RelateTablesRequest &request)
{
    if (m_running)
        return false;
    m_running = true;
    std::shared_ptr<Shared> shared = m_shared;
    auto job = std::make_shared<TRelateTablesJob>(request, [shared](const QString &text) {
        shared->post([text](TRelateTablesRunner *runner) { emit runner->line(text); });
    });
    {
        QMutexLocker lock(&shared->mutex);
        shared->job = job;
    }
    QThreadPool::globalInstance()->start([shared, job] {
        const RelateTablesResult result = job->run();
        {
            // The job's line writer holds `shared`: letting go of the job ends that circle.
            QMutexLocker lock(&shared->mutex);
            if (shared->job == job)
                shared->job.reset();
        }
        shared->post([result](TRelateTablesRunner *runner) { runner->done(result); });
    });
    return true;
}

void TRelateTablesRunner::stop()
{
    QMutexLocker lock(&m_shared->mutex);
    if (m_shared->job)
        m_shared->job->stop();
}

void TRelateTablesRunner::done(const RelateTablesResult &result)
{
    m_running = false;
    emit finished(result);
}

} // namespace tolvaren
