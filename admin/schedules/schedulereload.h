#pragma once

namespace tolvaren {

// Whether this program runs the schedule timers: not in client mode, and the repository's
// ATIVAR_SERVICE is "N" (read again, so a change made in the options window counts).
// With "S" the daemon runs them, and loading them here too would run each one twice.
bool desktopRunsSchedules();

} // namespace tolvaren
