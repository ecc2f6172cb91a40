#pragma once

#include "db/connectiondescription.h"

#include <QString>
#include <functional>

namespace tolvaren {

// Opens a private copy of the described connection on a worker thread and closes it again,
// calling `pump` on the calling thread (at least every 20 ms) until the worker is done, so
// that a window keeps painting while a server takes its time to answer. Returns the
// driver's failure message (passwords removed), empty when the connection opened. Document
// kinds and folder targets are not tried (empty result): they open without waiting on a
// database server.
QString probeConnection(const ConnectionDescription &description, const std::function<void()> &pump);

} // namespace tolvaren
