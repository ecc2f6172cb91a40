#pragma once

#include "run/rowwriter.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace tolvaren {

// Runs another writer's add() on a thread of its own, so that the engine stores one run of
// rows while the record loop reads and computes the next: what the target's engine does
// inside its own library (SQLite, embedded Firebird) no longer adds to the reading time.
// Rows reach the inner writer in the order they were added, a chunk at a time; flush()
// waits until it has taken them all and answers its failures, so every row keeps its own
// outcome, order and index. begin(), commit(), rollback() and flush() run the inner
// writer's own on the caller's thread once the worker is idle; rollback() drops the rows
// the worker has not taken yet. After a failure of the inner add() the worker writes nothing
// more until the caller has heard of it. The inner writer's connection must not be used by
// anything else between add() and flush() (the record loop uses it only after a flush).
class TWriterThread : public TRowWriter
{
public:
    explicit TWriterThread(std::unique_ptr<TRowWriter> inner);
    ~TWriterThread() override;

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return m_inTransaction; }
    void add(const QVariantList &values) override;
    QVector<TRowFailure> flush() override;
    // With an inner writer that flushes off its thread, the worker flushes once it has
    // written the rows before, while the caller goes on.
    void startFlush() override;
    bool flushDone() const override;
    int batchSize() const override { return m_inner->batchSize(); }
    const TPgBinaryRow *binaryRows() const override { return m_inner->binaryRows(); }
    bool connectionLost() const override;
    void release(std::vector<QVariantList> &rows, std::vector<QVariantList> &spare) override;

private:
    using Chunk = std::vector<QVariantList>;
    void work();
    void handOver();
    void flushInner(std::unique_lock<std::mutex> &lock);
    // No chunk waits or is being written, and no flush is asked for or under way.
    bool idle() const { return m_queue.empty() && !m_busy && m_flush != Flush::Asked; }
    // Waits until the worker has taken and written every chunk; rethrows what it raised.
    void waitIdle() const;
    // Runs `f` on the inner writer once the worker is idle, then notes its transaction state.
    template <typename F> void whenIdle(F &&f);

    std::unique_ptr<TRowWriter> m_inner;
    Chunk m_filling; // rows not yet handed over
    bool m_inTransaction = false; // the inner writer's, as of its last begin/commit/rollback
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_wake;   // the worker: a chunk or the end
    mutable std::condition_variable m_change; // the caller: room in the queue, or idle
    std::deque<Chunk> m_queue;
    std::vector<Chunk> m_spare;   // emptied chunks, their capacity kept
    std::vector<Chunk> m_retired; // rows to let go of, nothing to write
    std::vector<Chunk> m_emptied; // retired rows' lists for the caller, values still in them
    bool m_busy = false;          // the worker is writing a chunk or flushing
    enum class Flush { None, Asked, Done };
    Flush m_flush = Flush::None;    // a flush started by startFlush()
    QVector<TRowFailure> m_flushed; // its answer
    bool m_stop = false;
    mutable std::exception_ptr m_failure;
    std::thread m_thread;
};

} // namespace tolvaren
