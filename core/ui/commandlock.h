#pragma once

#include <QList>
#include <functional>

class QObject;

namespace tolvaren {

// Keeps a command from starting inside itself, or another command of its window from starting
// inside it. A command that lets window events through while it works (a wait window, a
// worker it waits for, a preview that keeps painting) would otherwise run again, nested, on a
// second click or a repeated key.
//
// While the command runs its holders are disabled: buttons and actions that start it, or a
// panel that holds them. A holder is enabled again afterwards only if it was enabled before.
// A command that sets the enabled state of its own buttons must name the panel that holds
// them instead, so that what it sets survives (a child keeps its own state under a disabled
// parent). The windows of the widget holders meanwhile take no clicks, keys, wheel turns or
// drops; they keep painting, and the dialogs the command opens take input as usual. Without
// widget holders (a tree being typed in) the lock only refuses the nested start. Main thread
// only.
class TCommandLock
{
public:
    // Runs `command` unless this lock's command is already running (then returns false and
    // does nothing). Exceptions pass through with the holders restored.
    bool run(const QList<QObject *> &holders, const std::function<void()> &command);
    bool isRunning() const { return m_running; }

private:
    bool m_running = false;
};

} // namespace tolvaren
