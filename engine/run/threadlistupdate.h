#pragma once

#include <QString>
#include <functional>

namespace tolvaren {

// Repeats an update of the data module's shared thread lists a few times, with a growing
// pause, while another thread holds them; then gives up so that the run still ends.
// Answers the last error, empty when the update went through.
QString RetryThreadListUpdate(const std::function<void()> &update);

} // namespace tolvaren
