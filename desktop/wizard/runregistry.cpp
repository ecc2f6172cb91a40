/*
 * Tracks the started runs through weak references, so that registering a run does not keep it
 * alive. workingRuns does the work for the other two queries: it drops ended entries and returns
 * owning pointers, which keep each run valid while stopWorkingRuns waits for it. One mutex guards
 * the list, so runs may be registered from different threads.
 */
#include "runregistry.h"

#include "run/executarscript.h"

#include <QMutex>

namespace tolvaren {
namespace {

QMutex g_lock;
QList<std::weak_ptr<TExecutarScript>> g_runs;

} // namespace

void registerRun(const std::shared_ptr<TExecutarScript> &run)
{
    QMutexLocker lock(&g_lock);
    g_runs.append(run);
}

QList<std::shared_ptr<TExecutarScript>> workingRuns()
{
    QList<std::shared_ptr<TExecutarScript>> out;
    QMutexLocker lock(&g_lock);
    QList<std::weak_ptr<TExecutarScript>> kept;
    for (const auto &weak : g_runs) {
        // A run already destroyed yields null here and so falls out of the rebuilt list; one that
        // is alive but idle stays registered.
        if (auto run = weak.lock()) {
            kept.append(weak);
            if (run->isRunning())
                out.append(run);
        }
    }
    g_runs = kept;
    // The lock is needed only for the list, and is released before the current run is looked up.
    lock.unlock();
    if (auto current = CurrentRunThread(); current && current->isRunning() && !out.contains(current))
        out.append(current);
    return out;
}

bool anyRunWorking()
{
    return !workingRuns().isEmpty();
}

void stopWorkingRuns(const std::function<void()> &pump)
{
    const auto runs = workingRuns();
    // All runs are asked before the first wait, so they wind down side by side instead of one
    // after another.
    for (const auto &run : runs)
        run->control().requestStop();
    for (const auto &run : runs) {
        while (!run->wait(50)) {
            if (pump)
                pump();
        }
    }
}

} // namespace tolvaren
