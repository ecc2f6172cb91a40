#pragma once

#include "bulk/bulkcontext.h"
#include "bulk/bulkstatements.h"

namespace tolvaren {

// Writes the table's mapped rows into mapped folder + T + ".csv" for the delimited loaders:
// one CR LF line per record, the values of the mapped fields in target position order
// (defaults, running numbers and user code as in a conversion, no value mappings), quoted
// where needed (see BulkCsvField), in the bulk code page, read from the source one row at a
// time. No file when the source has no rows. Answers the target column names in file order.
// Failures are logged and set the table's log state to 3; a row that cannot be written
// exactly (a character outside the code page, a value that cannot be read as its kind)
// fails alone. Never raises for the table's own failures.
QStringList ExtractTableToCsv(const TBulkSource &source, TBulkTable &table,
                              const TBulkSettings &settings);

// What the fixed-width extraction leaves for the Firebird loader.
struct TFixedExtraction
{
    bool written = false; // a data file and its statement file exist
    TBulkNameMap names;
    QVector<TFixedColumn> columns;
    QStringList targetFields; // mapped fields with a source column, in target order
    QStringList sourceFields;
};

// Writes the source records' mapped source columns as fixed-width records into mapped
// folder + T + ".txt" and the external table declaration into T + ".sql". A value longer
// than its column, or not in the code page, fails its record with a logged message; a null
// is flagged in the record's null flags column, never written as a value.
TFixedExtraction ExtractTableToFixedText(const TBulkSource &source, TBulkTable &table,
                                         const TBulkSettings &settings);

} // namespace tolvaren
