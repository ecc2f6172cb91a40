#pragma once

namespace tolvaren {

// Connects the desktop's seams that open the user variables windows: the register, the
// register as a picker, the input form and whether a project has one.
void installVariablesWindows();

} // namespace tolvaren
