#pragma once

#include <QString>

namespace tolvaren {

// Why the system refused to read or write a file, in the program's words, for an errno
// value (the libraries' own texts are English, or only a code).
QString systemErrorText(int error);

} // namespace tolvaren
