#pragma once

class QWidget;

namespace tolvaren {

// Connects the language, appearance and update-check entries of the main menu.
void installSettingsWindows();

// Ends the program the way the user's own close does: through the close of the owner's
// main window, which asks while runs are working and stops them cleanly. False when that
// close was refused (the program goes on).
bool endProgramThroughMainWindow(QWidget *owner);

} // namespace tolvaren
