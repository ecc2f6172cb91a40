#pragma once

#include <QMutex>
#include <QWaitCondition>
#include <atomic>

namespace tolvaren {

// The state of a counting or comparing worker as other parts set and read it.
enum class TThreadStatus { tsRunning, tsSuspended, tsWaiting, tsTerminated };

// Shared between a counting worker and whoever steers it (the thread manager, the window
// that started it). The worker calls checkpoint() between tables, where it holds no lock
// and no open statement, so that a pause never freezes anything another thread waits for.
class TCountControl
{
public:
    TThreadStatus status() const { return m_status.load(); }
    void setStatus(TThreadStatus status)
    {
        QMutexLocker lock(&m_mutex);
        m_status = status;
        m_changed.wakeAll();
    }
    void requestStop() { setStatus(TThreadStatus::tsTerminated); }
    bool stopRequested() const { return m_status.load() == TThreadStatus::tsTerminated; }

    // Waits while suspended; true when a stop has been requested.
    bool checkpoint()
    {
        if (m_status.load() == TThreadStatus::tsSuspended) {
            QMutexLocker lock(&m_mutex);
            while (m_status.load() == TThreadStatus::tsSuspended)
                m_changed.wait(&m_mutex);
        }
        return stopRequested();
    }

private:
    std::atomic<TThreadStatus> m_status{TThreadStatus::tsRunning};
    QMutex m_mutex;
    QWaitCondition m_changed;
};

} // namespace tolvaren
