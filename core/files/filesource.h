#pragma once

#include "catalog/enginecatalog.h"

#include <QSqlDatabase>
#include <QString>

namespace tolvaren {

// What the connection settings say about a file source beyond its path.
struct FileSourceOptions
{
    QString version;        // Excel: "XLS" / "XLSX"; Access: "MDB" / "ACCDB"; Paradox: "5.x" ...
    QString csvDelimiter;   // CSV: the delimiter used for files that Schema.ini does not describe
    QString password;       // Access database password
    bool workgroup = false; // Access: workgroup security with a system database
    QString workgroupFile;
    QString user;
};

// Opens a file source as a private SQLite database under `connectionName` (unique; the
// caller removes it with QSqlDatabase::removeDatabase once every copy is gone).
//
// Every table of the source appears under the name its users know:
//  - tcCSV, `path` a folder: each text file (.csv, .txt, .tab, .asc) as "<name>#<ext>"
//    ("clientes#csv"), read as Schema.ini describes it, streamed from the file on every
//    query; "<name>.<ext>" is a view of the same rows, so [clientes.csv] works too;
//  - tcExcel, `path` a .xls or .xlsx workbook: each worksheet as "<sheet>$", its first row
//    holding the column names;
//  - tcParadox, `path` a folder: each .db table under its file name without extension;
//  - tcAccess, `path` a .mdb or .accdb file: each user table under its own name, streamed
//    from the file on every query with the file's own column types and keys (see
//    accessreader.h).
// Worksheets are read whole when the source opens and served from their cells; Paradox
// tables are read whole into the private database.
// Queries are SQLite SQL; SQLite also reads bracketed names ([Sheet1$], [clientes#csv]).
// Columns carry the declared types INTEGER (64 bits), INT4 (32 bits: Paradox), DOUBLE,
// DECIMAL(p,s) (exact numbers as text),
// DATETIME (text "yyyy-MM-dd hh:mm:ss"), BOOLEAN, VARCHAR(n), TEXT or BLOB; Access tables
// also NUMERIC(p,s) (exact text), the integer widths and VARBINARY(n), and NOT NULL where
// the file requires a value.
//
// Column names show "." as "#" and blank ones as F1, F2 ...; empty values are null; a value
// that does not fit its column's type is handed over as text rather than dropped.
//
// Unreadable input raises tolvaren::Error naming the file (and the line for text files);
// the connection is then removed again. Faults past what was read at open (a CSV quote
// that never closes further down) fail the query that reaches them, with the same text.
QSqlDatabase openFileSource(TTypeConnectionDB kind, const QString &path,
                            const FileSourceOptions &options, const QString &connectionName);

} // namespace tolvaren
