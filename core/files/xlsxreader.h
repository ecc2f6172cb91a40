#pragma once

#include "files/excelsheet.h"

namespace tolvaren {

// Every worksheet of an Office Open XML (.xlsx) workbook, in workbook order: shared and
// inline strings, numbers, booleans, and dates recognised by the cell's number format.
// Raises tolvaren::Error when the file is not a readable workbook.
QList<SheetData> readXlsxWorkbook(const QString &path);

} // namespace tolvaren
