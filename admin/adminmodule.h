#pragma once

namespace tolvaren {

// Connects the administration windows to the desktop shell: the thread manager, made once
// at start and shown by its menu entry. Called once at start, before the main window is made.
void installAdminModule();

} // namespace tolvaren
