#pragma once

#include "files/filesource.h"

namespace tolvaren {

class CsvTableModule;

// Makes every user table of an Access database (.mdb or .accdb) a table of the module's
// connection. The mdbtools programs export each table once to a temporary file that lives
// as long as the connection; queries stream from it. The driver needs no database password
// for .mdb files and cannot read encrypted .accdb files; workgroup security applies to .mdb
// files only, so asking for it on an .accdb file is refused. Raises tolvaren::Error.
void loadAccessDatabase(CsvTableModule &module, const QString &path,
                        const FileSourceOptions &options);

} // namespace tolvaren
