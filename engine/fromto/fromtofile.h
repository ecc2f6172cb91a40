#pragma once

#include "memtable/fielddef.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace tolvaren {

class TMemTable;

// The value-mapping file: the in-memory table of the mapping window. The window saves with
// SaveFromToTable and loads with LoadFromToTable, the runs read with ReadFromToFile, so every
// side goes through this module. Files are written as the ADBS document (adbsdocument.h), the
// form existing installations keep them in; the data-packet layout of the project's earlier
// files (memtable/datapacket.h) is still read. Fields read by the runs:
//   FCV_SOURCE   the source value (for several source fields, their texts one after the
//                other with no separator)
//   <name>       one field per target return field, named exactly like that target field:
//                the value the field receives
// Other fields (the window's display and bookkeeping fields) are ignored by the runs.

// Writes through a temporary file that replaces `path` only once it is whole, so a failed
// save leaves the file that runs read as it was.
void SaveFromToTable(const TMemTable &table, const QString &path);

// The largest value-mapping file that is read, in bytes.
inline constexpr qint64 FromToFileLimit = 128LL * 1024 * 1024;
// Replaces the fields and rows of `table`, which ends open; a file that cannot be read
// raises Error naming it and leaves `table` as it was.
void LoadFromToTable(const QString &path, TMemTable &table);
// Streams a file of either layout: `columns` once, then `row` per row (values in column
// order, an invalid QVariant is NULL). Raises Error naming the file when it cannot be read,
// is larger than FromToFileLimit, or has a column of an unknown type or a negative size.
void ReadFromToFile(const QString &path,
                    const std::function<void(const QList<TFieldDef> &)> &columns,
                    const std::function<void(QVariantList &)> &row);

// Defines the fixed columns of the mapping window's table (FCV_SOURCE_DISPLAY .. FCV_DATA_CHANGED)
// with their sizes and captions; the table must be closed.
void AddFromToFixedColumns(TMemTable &table);

// A value as text, as a dataset field gives it; NULL gives an empty text.
QString FromToValueText(const QVariant &value, TFieldType type);
QString VarToStrField(const TMemTable &table, int row, int column);

// Value-mapping files live in the "Depara" folder of the home folder (GetFromToFolder), which
// the program and the daemon both read: a setting stores the name relative to it.
// The absolute path of a stored name (an absolute stored path is taken as it is); raises
// Error when the name leads outside the folder, also through a link.
QString FromToFilePath(const QString &stored);
// The name to store for a file the user chose; raises Error when it is outside the folder.
QString FromToStoredName(const QString &path);

} // namespace tolvaren
