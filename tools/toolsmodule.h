#pragma once

namespace tolvaren {

// Connects the SQL tools windows (stored scripts, SQL editor, text compare), the conversion
// flow, the project documentation and the integration tests to the desktop shell. Called
// once at start, before the main window is made.
void installToolsModule();

} // namespace tolvaren
