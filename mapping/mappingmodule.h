#pragma once

namespace tolvaren {

// Connects the mapping windows to the desktop shell (wizard step 4 and what opens from it).
// Called once at start, before the main window is made.
void installMappingModule();

} // namespace tolvaren
