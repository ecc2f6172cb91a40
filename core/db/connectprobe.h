#pragma once

#include "db/connectiondescription.h"

#include <QString>
#include <functional>

namespace tolvaren {

// Opens a private copy of the described connection on a worker thread and closes it again,
// calling `pump` on the calling thread (at least every 20 ms) until the worker is done, so
// that a window keeps painting, and a daemon keeps its timers and signals, while a server
// takes its time to answer. Returns the driver's failure message (passwords removed), empty
// when the connection opened. Document kinds and folder targets are not tried (empty
// result): they open without waiting on a database server.
//
// When `abandon` answers true the wait ends at once with tolvaren::Abort; the worker ends on
// its own (at the driver's connect timeout) and its connection never reaches the caller.
QString probeConnection(const ConnectionDescription &description, const std::function<void()> &pump,
                        const std::function<bool()> &abandon = {});

// Probes whose worker is still at work, abandoned ones included: a program that ends
// meanwhile must not wait for them, nor unload what they use under them.
int pendingConnectionProbes();

} // namespace tolvaren
