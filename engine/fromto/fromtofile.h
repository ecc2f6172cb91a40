#pragma once

#include <QString>

namespace tolvaren {

class TMemTable;

// The value-mapping file: the in-memory table of the mapping window in the data-packet XML
// layout (memtable/datapacket.h), which is the form users already keep these files in.
// The window saves with SaveFromToTable and the runs read with LoadFromToTable, so both
// sides go through the same code. Fields read by the runs:
//   FCV_SOURCE   the source value (for several source fields, their texts one after the
//                other with no separator)
//   <name>       one field per target return field, named exactly like that target field:
//                the value the field receives
// Other fields (the window's display and bookkeeping fields) are ignored by the runs.
void SaveFromToTable(const TMemTable &table, const QString &path);
void LoadFromToTable(const QString &path, TMemTable &table);

// A value of the table as text, as a dataset field gives it; NULL gives an empty text.
QString VarToStrField(const TMemTable &table, int row, int column);

} // namespace tolvaren
