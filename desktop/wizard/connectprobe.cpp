/*
 * Tries out a connection on a worker thread while the calling thread keeps pumping, then hands
 * back the failure text.
 */
#include "wizard/connectprobe.h"

#include "common/error.h"
#include "db/connectionfactory.h"

#include <QThread>
#include <atomic>
#include <memory>

namespace tolvaren {

QString probeConnection(const ConnectionDescription &description, const std::function<void()> &pump)
{
    if (description.target != ConnectionTarget::SqlDriver &&
        description.target != ConnectionTarget::FileSource)
        return {};
    // Shared with the worker, which may outlive a caller that stops waiting.
    struct State
    {
        std::atomic<bool> done{false};
        QString failure;
    };
    auto state = std::make_shared<State>();
    QThread *worker = QThread::create([state, description] {
        try {
            auto connection = TConnection::open(description, QStringLiteral("ConnectProbe"), true);
            connection->close();
        } catch (const Error &error) {
            state->failure = error.message();
        } catch (const std::exception &error) {
            state->failure = QString::fromLocal8Bit(error.what());
        }
        // Set last, after any failure text is written, so a caller that sees done can read failure
        // without a lock.
        state->done = true;
    });
    worker->start();
    while (!state->done.load()) {
        if (pump)
            pump();
        QThread::msleep(10);
    }
    // done turns true shortly before the thread itself ends, and deleting a QThread that still
    // runs aborts the program.
    worker->wait();
    delete worker;
    return state->failure;
}

} // namespace tolvaren
