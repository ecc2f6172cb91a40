#pragma once

#include "files/filetable.h"

namespace tolvaren {

// The Paradox table of a .db file, named after the file without its extension; memo and
// binary fields come from the .mb file beside it, texts are decoded from the table's code
// page. Raises tolvaren::Error naming the file when it cannot be read.
FileTable readParadoxTable(const QString &path);

} // namespace tolvaren
