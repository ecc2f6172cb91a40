#pragma once

#include "files/filetable.h"

namespace tolvaren {

// The cells of one worksheet as read from the workbook: rows of null, double, qint64, bool,
// QString or QDateTime values; rows may differ in length.
struct SheetData
{
    QString name;
    QList<QVariantList> rows;
};

// The worksheet as the table "<sheet>$": the used range, its first row holding the column
// names ("F1".. for blank ones, "#" for "."). A column takes the type of its values; a
// column whose values differ in type is TEXT and keeps every value as text, so that none
// is lost.
FileTable sheetTable(const SheetData &sheet);

} // namespace tolvaren
