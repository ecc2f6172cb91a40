#include "run/writerthread.h"

#include <QScopeGuard>

namespace tolvaren {

namespace {

// Rows per hand-over, and chunks that may wait: enough to keep both threads busy, few enough
// that the rows in flight stay a small, fixed amount of memory.
const size_t ChunkRows = 256;
const size_t MaxQueued = 8;
// Flushes' worth of emptied row lists kept for the caller.
const size_t MaxEmptied = 2;

} // namespace

TWriterThread::TWriterThread(std::unique_ptr<TRowWriter> inner) : m_inner(std::move(inner))
{
    m_filling.reserve(ChunkRows);
    m_inTransaction = m_inner->inTransaction();
    m_thread = std::thread([this] { work(); });
}

TWriterThread::~TWriterThread()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    m_thread.join();
    // The inner writer ends its transaction on the caller's thread.
    m_inner.reset();
}

void TWriterThread::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] {
            return m_stop || !m_queue.empty() || !m_retired.empty() || m_flush == Flush::Asked;
        });
        if (m_stop)
            return;
        if (!m_retired.empty()) {
            // The lists go back to the caller for its next rows (a list the caller makes per
            // row costs it more than one it gets back). Their values stay in them: the caller
            // lets go of each as it takes the list, so that the memory of a row's texts is
            // given back on the thread that takes it again for the next row's (given back
            // here, every text of the next rows cost the caller a slow allocation). Lists
            // beyond what the caller takes back are let go of here.
            std::vector<Chunk> retired = std::exchange(m_retired, {});
            size_t returned = std::min(retired.size(), MaxEmptied - m_emptied.size());
            lock.unlock();
            for (size_t i = 0; i < retired.size(); ++i)
                for (QVariantList &values : retired[i]) {
                    if (!values.isDetached())
                        values = QVariantList();
                    else if (i >= returned)
                        values.clear();
                }
            lock.lock();
            for (Chunk &rows : retired)
                if (m_emptied.size() < MaxEmptied)
                    m_emptied.push_back(std::move(rows));
            continue;
        }
        if (m_queue.empty()) {
            flushInner(lock);
            continue;
        }
        Chunk chunk = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        const bool failed = m_failure != nullptr;
        lock.unlock();
        m_change.notify_all();
        std::exception_ptr failure;
        // After a failure nothing more is written: the caller learns of it at its next
        // flush and ends the batch.
        if (!failed) {
            try {
                for (const QVariantList &row : chunk)
                    m_inner->add(row);
            } catch (...) {
                failure = std::current_exception();
            }
        }
        // The rows' values are let go here, not on the caller's thread.
        chunk.clear();
        lock.lock();
        if (failure && !m_failure)
            m_failure = failure;
        m_spare.push_back(std::move(chunk));
        m_busy = false;
        m_change.notify_all();
    }
}

// The flush that startFlush() asked for, once every row before it is written. After a
// failure of add() nothing is flushed: flush() raises that failure.
void TWriterThread::flushInner(std::unique_lock<std::mutex> &lock)
{
    m_busy = true;
    const bool failed = m_failure != nullptr;
    lock.unlock();
    QVector<TRowFailure> answer;
    std::exception_ptr failure;
    if (!failed) {
        try {
            answer = m_inner->flush();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    lock.lock();
    if (failure && !m_failure)
        m_failure = failure;
    m_flushed = std::move(answer);
    m_flush = Flush::Done;
    m_busy = false;
    m_change.notify_all();
}

void TWriterThread::handOver()
{
    if (m_filling.empty())
        return;
    std::unique_lock lock(m_mutex);
    m_change.wait(lock, [this] { return m_queue.size() < MaxQueued; });
    m_queue.push_back(std::move(m_filling));
    if (!m_spare.empty()) {
        m_filling = std::move(m_spare.back());
        m_spare.pop_back();
    } else {
        m_filling = Chunk();
        m_filling.reserve(ChunkRows);
    }
    lock.unlock();
    m_wake.notify_one();
}

void TWriterThread::waitIdle() const
{
    std::unique_lock lock(m_mutex);
    m_change.wait(lock, [this] { return idle(); });
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

void TWriterThread::add(const QVariantList &values)
{
    m_filling.push_back(values);
    if (m_filling.size() >= ChunkRows)
        handOver();
}

QVector<TRowFailure> TWriterThread::flush()
{
    handOver();
    bool started = false;
    {
        std::unique_lock lock(m_mutex);
        m_change.wait(lock, [this] { return idle(); });
        started = std::exchange(m_flush, Flush::None) == Flush::Done;
        if (m_failure)
            std::rethrow_exception(std::exchange(m_failure, nullptr));
    }
    if (started)
        return std::exchange(m_flushed, {});
    return m_inner->flush();
}

void TWriterThread::startFlush()
{
    if (!m_inner->flushesOffThread())
        return;
    handOver();
    {
        std::lock_guard lock(m_mutex);
        if (m_flush != Flush::None)
            return;
        m_flush = Flush::Asked;
    }
    m_wake.notify_one();
}

bool TWriterThread::flushDone() const
{
    std::lock_guard lock(m_mutex);
    return idle();
}

template <typename F> void TWriterThread::whenIdle(F &&f)
{
    // The inner writer's state is read only here, while the worker is idle.
    const auto refresh = qScopeGuard([this] { m_inTransaction = m_inner->inTransaction(); });
    waitIdle();
    f();
}

void TWriterThread::begin()
{
    whenIdle([this] { m_inner->begin(); });
}

void TWriterThread::commit()
{
    handOver();
    whenIdle([this] { m_inner->commit(); });
}

void TWriterThread::rollback()
{
    m_filling.clear();
    {
        std::lock_guard lock(m_mutex);
        m_queue.clear();
    }
    m_change.notify_all();
    try {
        waitIdle();
    } catch (...) {
        // The batch is undone whatever failed while it was written.
    }
    {
        std::lock_guard lock(m_mutex);
        m_flush = Flush::None;
        m_flushed.clear();
    }
    const auto refresh = qScopeGuard([this] { m_inTransaction = m_inner->inTransaction(); });
    m_inner->rollback();
}

void TWriterThread::release(std::vector<QVariantList> &rows, std::vector<QVariantList> &spare)
{
    if (rows.empty())
        return;
    Chunk emptied;
    {
        std::lock_guard lock(m_mutex);
        m_retired.push_back(std::move(rows));
        if (!m_emptied.empty()) {
            emptied = std::move(m_emptied.back());
            m_emptied.pop_back();
        }
    }
    m_wake.notify_one();
    if (spare.empty()) {
        std::swap(spare, emptied);
    } else {
        spare.insert(spare.end(), std::make_move_iterator(emptied.begin()),
                     std::make_move_iterator(emptied.end()));
        emptied.clear();
    }
    // A vector that held rows before keeps the next flush's without growing again.
    rows = std::move(emptied);
}

bool TWriterThread::connectionLost() const
{
    waitIdle();
    return m_inner->connectionLost();
}

} // namespace tolvaren
