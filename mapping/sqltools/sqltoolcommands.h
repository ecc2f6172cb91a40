#pragma once

namespace tolvaren {

class TfrmFrameGetSetSelTablesConv;

// Wires the mapping step's entries for tables from SQL, the data dictionary, its HTML page,
// the validations and the CSV file settings to their windows, in place of the frame's "not
// available" answer.
void installSqlToolCommands(TfrmFrameGetSetSelTablesConv *frame);

} // namespace tolvaren
