#pragma once

#include "files/filetable.h"

namespace tolvaren {

// The Paradox table of a .db file, named after the file without its extension; memo and
// binary fields come from the .mb file beside it, texts are decoded from the table's code
// page. Raises tolvaren::Error naming the file when it cannot be read.
FileTable readParadoxTable(const QString &path);

// The schema, attached to every Paradox source, that holds the keys of its keyed tables:
//   primary_keys(table_name, key_name, position, column_name)
// Positions count from 1 in key order; the key is named after the table.
inline constexpr char kParadoxCatalogSchema[] = "tolvaren_paradox";

} // namespace tolvaren
