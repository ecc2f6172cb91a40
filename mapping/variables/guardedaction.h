#pragma once

#include <functional>

namespace tolvaren {

// Runs a command of a variables window: a tolvaren::Error is shown and the window stays as it
// was; an Abort shows nothing. No exception leaves a slot.
void runGuardedAction(const std::function<void()> &action);

} // namespace tolvaren
