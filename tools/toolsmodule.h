#pragma once

namespace tolvaren {

// Connects the SQL tools windows (stored scripts, SQL editor, text compare) to the desktop
// shell. Called once at start, before the main window is made.
void installToolsModule();

} // namespace tolvaren
