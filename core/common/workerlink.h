#pragma once

#include <QMetaObject>
#include <QMutex>
#include <QObject>

namespace tolvaren {

// What work on a worker thread holds of the object that started it, shared between them:
// post() runs a call on the object's thread while the object lives, and does nothing once
// the object has cut the link (which it does as it goes). The lock is held while a call is
// posted, so the object cannot go in between; a call posted before it went is dropped with
// the object's other events.
class TWorkerLink
{
public:
    explicit TWorkerLink(QObject *owner) : m_owner(owner) {}

    void cut()
    {
        QMutexLocker lock(&m_mutex);
        m_owner = nullptr;
    }

    template <typename F> void post(F call)
    {
        QMutexLocker lock(&m_mutex);
        if (m_owner)
            QMetaObject::invokeMethod(m_owner, std::move(call), Qt::QueuedConnection);
    }

private:
    QMutex m_mutex;
    QObject *m_owner;
};

} // namespace tolvaren
