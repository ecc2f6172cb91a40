/*
 * Keeps a process-wide set of run pointers behind one mutex, and asks, looks up or stops the runs
 * through it. The set doesn't own the runs: a pointer stays valid under the lock because a run
 * must remove itself, under the same lock, before it is gone.
 */
#include "run/runregistry.h"

#include "run/executarscript.h"

#include <QMutex>
#include <QSet>
#include <QThread>

namespace tolvaren {
namespace {

QMutex &liveLock()
{
    static QMutex lock;
    return lock;
}

QSet<TExecutarScript *> &liveRuns()
{
    static QSet<TExecutarScript *> runs;
    return runs;
}

} // namespace

void addLiveRun(TExecutarScript *run)
{
    QMutexLocker lock(&liveLock());
    liveRuns().insert(run);
}

void removeLiveRun(TExecutarScript *run)
{
    QMutexLocker lock(&liveLock());
    liveRuns().remove(run);
}

bool anyRunWorking()
{
    QMutexLocker lock(&liveLock());
    for (TExecutarScript *run : liveRuns()) {
        if (run->isRunning())
            return true;
    }
    return false;
}

bool withWorkingRun(qint64 threadId, const std::function<void(TExecutarScript &)> &use)
{
    QMutexLocker lock(&liveLock());
    for (TExecutarScript *run : liveRuns()) {
        if (run->isRunning() && run->threadId() == threadId) {
            // Called with the lock held, which is not recursive: `use` must not call back into
            // these functions or it deadlocks.
            use(*run);
            return true;
        }
    }
    return false;
}

void stopWorkingRuns(const std::function<void()> &pump)
{
    {
        QMutexLocker lock(&liveLock());
        for (TExecutarScript *run : liveRuns()) {
            if (run->isRunning())
                run->control().requestStop();
        }
    }
    // The lock is never held while waiting: a run that ends may be destroyed meanwhile.
    while (anyRunWorking()) {
        // The pump may be empty; then this only sleeps between checks.
        if (pump)
            pump();
        QThread::msleep(20);
    }
}

} // namespace tolvaren
