#pragma once

#include <QMutex>
#include <QWaitCondition>
#include <atomic>
#include <functional>

namespace tolvaren {

// The cooperative state of a run as other threads set it; the run reacts to a stop request
// and waits while suspended.
enum class TThreadStatusExec { tsRunningExec, tsSuspendedExec, tsWaitingExec, tsTerminatedExec };

// Shared between a run and whoever steers it (the thread manager, a schedule timer, a test).
// The run calls checkpoint() at every record; nothing else blocks.
class TRunControl
{
public:
    TThreadStatusExec status() const { return m_status.load(); }
    void setStatus(TThreadStatusExec status)
    {
        QMutexLocker lock(&m_mutex);
        m_status = status;
        m_changed.wakeAll();
        if (status == TThreadStatusExec::tsTerminatedExec && m_onStop)
            m_onStop();
    }
    // Called on the asking thread when a stop is requested, so that work the run is inside
    // of (a user script in a loop) ends at once instead of at the next record. The run sets
    // it and clears it before what it reaches goes away.
    void setStopHandler(std::function<void()> handler)
    {
        QMutexLocker lock(&m_mutex);
        m_onStop = std::move(handler);
    }
    void suspend() { setStatus(TThreadStatusExec::tsSuspendedExec); }
    void resume() { setStatus(TThreadStatusExec::tsRunningExec); }
    void requestStop() { setStatus(TThreadStatusExec::tsTerminatedExec); }
    bool stopRequested() const { return m_status.load() == TThreadStatusExec::tsTerminatedExec; }

    // Waits while the run is suspended; true when a stop has been requested.
    bool checkpoint()
    {
        if (m_status.load() == TThreadStatusExec::tsSuspendedExec) {
            QMutexLocker lock(&m_mutex);
            while (m_status.load() == TThreadStatusExec::tsSuspendedExec)
                m_changed.wait(&m_mutex);
        }
        return stopRequested();
    }

private:
    std::atomic<TThreadStatusExec> m_status{TThreadStatusExec::tsRunningExec};
    QMutex m_mutex;
    QWaitCondition m_changed;
    std::function<void()> m_onStop;
};

} // namespace tolvaren
