#pragma once

#include "files/filesource.h"

namespace tolvaren {

// The schema, attached to every Access source, that holds the keys read from the file:
//   primary_keys(table_name, key_name, position, column_name)
//   foreign_keys(table_name, key_name, position, column_name, referenced_table,
//                referenced_column, referenced_key, update_rule, delete_rule)
// Positions count from 1 in key order; rules are "CASCADE", "SET NULL" or "NO ACTION".
// Queries compare table names without regard to case, as Access does.
inline constexpr char kAccessCatalogSchema[] = "tolvaren_access";

// Makes every user table of an Access database (.mdb or .accdb) a table of `db`, read
// through libmdb in this process: each query streams the rows from the file, one page at a
// time. Columns carry the file's own types, sizes and required flags (Yes/No BOOLEAN NOT
// NULL, Byte TINYINT, Integer SMALLINT, Long INT4, Single REAL, Double DOUBLE, Currency
// NUMERIC(19,4), Decimal NUMERIC(p,s), Date/Time DATETIME, Text(n) VARCHAR(n), Memo TEXT,
// Binary(n) VARBINARY(n), OLE object BLOB, Replication ID VARCHAR(38)); exact numbers arrive
// as text, dates as "yyyy-MM-dd hh:mm:ss[.zzz]" wall-clock text.
//
// The database password is not needed to read .mdb files; encrypted .accdb files cannot be
// read; workgroup security applies to .mdb files only, so asking for it on an .accdb file is
// refused. Raises tolvaren::Error.
void loadAccessDatabase(QSqlDatabase &db, const QString &path, const FileSourceOptions &options);

} // namespace tolvaren
