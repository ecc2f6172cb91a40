#pragma once

namespace tolvaren {

// Connects the login window to the desktop's login seam, and the security and options
// windows to their main-menu entries, each behind its entry's permission.
void installSecurityWindows();

} // namespace tolvaren
