#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QAbstractItemModel;
class QTableView;

namespace tolvaren {

// What a grid holds, as the user sees it: the visible columns in view order and every row.
struct GridExportTable
{
    QStringList headers;
    QList<QVariantList> rows;
};

GridExportTable gridExportTable(const QTableView *grid);

// The .xls workbook writer (BIFF8) shared with the Excel export run; the program installs
// it at start. Raises tolvaren::Error when the file cannot be written.
using GridXlsWriter = std::function<void(const QString &path, const GridExportTable &table)>;
void setGridXlsWriter(GridXlsWriter writer);
// Installs the Excel export's workbook writer as the grid's .xls writer; false when this
// build has no workbook writer.
bool installWorkbookGridWriter();

// Writes the table to `path` in the kind's format ("XML", "HTML", "TXT" or "XLS", trimmed,
// any case). Texts are written whole (UTF-8, markup escaped); NULLs are empty. Raises
// tolvaren::Error for an unknown kind, a missing XLS writer or a file that cannot be written.
void writeGridExport(const QString &kind, const GridExportTable &table, const QString &path);

// The default extension of a kind: ".XML", ".HTML", ".TXT", ".XLS"; empty for others.
QString gridExportExtension(const QString &kind);

} // namespace tolvaren
