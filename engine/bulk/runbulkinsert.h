#pragma once

#include "run/runconversion.h"

namespace tolvaren {

// The bulk insert run (run kind 2): per table, the mapped rows are extracted to a file in
// the project's working folder and the target server loads that file with its own loader
// (Firebird and Oracle external tables, SQL Server BULK INSERT, PostgreSQL COPY, MySQL
// LOAD DATA INFILE). It takes the conversion run's parameters; what it does not use (value
// mappings, ignore list, commit interval, script file) is left alone. Refusals and the
// failures it reports end it normally after its end steps.
void RunBulkInsert(const TRunConversionParams &params);

// Registers RunBulkInsert as run kind 2 of TExecutarScript (installEngineRoutines does it
// for both programs; tests that start bulk runs through the run thread call either).
void RegisterBulkInsertRun();

} // namespace tolvaren
