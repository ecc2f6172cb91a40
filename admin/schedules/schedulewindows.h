#pragma once

namespace tolvaren {

// Connects the schedule windows and the run log viewer to the desktop shell: the project
// browser's "Agendar" entry and the main menu's schedule manager and "Logs" entries.
void installScheduleWindows();

} // namespace tolvaren
