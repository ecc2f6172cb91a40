/*
 * Tries a connection on a detached worker while the calling thread polls, pumps and may give up.
 * The two share a State object, kept alive by whichever side lasts longer, and a process-wide
 * counter of running workers.
 */
#include "db/connectprobe.h"

#include "common/error.h"
#include "db/connectionfactory.h"

#include <QThread>
#include <atomic>
#include <memory>
#include <thread>

namespace tolvaren {
namespace {

std::atomic<int> s_pendingProbes{0};

} // namespace

QString probeConnection(const ConnectionDescription &description, const std::function<void()> &pump,
                        const std::function<bool()> &abandon)
{
    if (description.target != ConnectionTarget::SqlDriver &&
        description.target != ConnectionTarget::FileSource)
        return {};
    // Shared with the worker, which outlives a caller that stops waiting.
    struct State
    {
        std::atomic<bool> done{false};
        QString failure;
    };
    auto state = std::make_shared<State>();
    // Counted before the thread starts, so pendingConnectionProbes cannot miss a worker that is
    // just beginning.
    ++s_pendingProbes;
    std::thread([state, description] {
        try {
            auto connection = TConnection::open(description, QStringLiteral("ConnectProbe"), true);
            connection->close();
        } catch (const Error &error) {
            state->failure = error.message();
        } catch (const std::exception &error) {
            state->failure = QString::fromLocal8Bit(error.what());
        }
        // Must come after `failure` is written: this atomic store makes the finished text visible
        // to the waiting thread, which reads it without a lock.
        state->done = true;
        --s_pendingProbes;
    }).detach();
    while (!state->done.load()) {
        if (abandon && abandon())
            throw Abort();
        if (pump)
            pump();
        QThread::msleep(10);
    }
    return state->failure;
}

int pendingConnectionProbes()
{
    return s_pendingProbes.load();
}

} // namespace tolvaren
