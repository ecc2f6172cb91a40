#pragma once

#include "files/excelsheet.h"

class QIODevice;

namespace tolvaren {

// Every worksheet of an Office Open XML (.xlsx) workbook, in workbook order: shared strings
// (rich text included) and inline strings, numbers as written, booleans, and dates by the
// workbook's date system (1900 or 1904), recognised by the cell's number format or written
// as ISO dates. The shared-strings and styles parts are optional. Parts are streamed from
// the archive and empty cells cost nothing, so memory follows the cells the workbook holds.
// Raises tolvaren::Error naming the file and what is wrong when it is not a readable
// workbook, including cell and row references beyond the limits of a worksheet.
QList<SheetData> readXlsxWorkbook(const QString &path);

// The same from an archive already open for reading; `shownName` names it in messages.
QList<SheetData> readXlsxWorkbook(QIODevice *archive, const QString &shownName);

} // namespace tolvaren
