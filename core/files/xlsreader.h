#pragma once

#include "files/excelsheet.h"

namespace tolvaren {

// Every worksheet of a BIFF (.xls) workbook, in workbook order. Raises tolvaren::Error when
// the file is not a readable workbook or is password protected.
QList<SheetData> readXlsWorkbook(const QString &path);

} // namespace tolvaren
