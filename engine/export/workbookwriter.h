#pragma once

#include <QString>
#include <memory>

namespace tolvaren {

// A workbook of one worksheet whose cells are texts, written row by row in order. The
// .xlsx form streams its rows to disk as they come (flat memory whatever the row count);
// the .xls form (BIFF8 in a compound file) keeps its cells until close, which its 65536-row
// limit bounds. Failures raise tolvaren::Error.
class TWorkbookWriter
{
public:
    virtual ~TWorkbookWriter() = default;
    // Row and column from 0; an empty text leaves the cell blank.
    virtual void writeText(int row, int column, const QString &text) = 0;
    // Writes and closes the file; columns get the width of their longest text.
    virtual void close() = 0;

    // Sheet rows the format holds.
    virtual int maxRows() const = 0;
};

enum class TWorkbookFormat { Xls, Xlsx };

// The worksheet name a table name gives: without its extension, each of the characters
// [ ] : * ? / and backslash replaced by "_", cut to 31 characters; "Sheet1" when nothing is left.
QString WorksheetName(const QString &tableName);

std::unique_ptr<TWorkbookWriter> CreateWorkbookWriter(TWorkbookFormat format, const QString &path,
                                                      const QString &sheetName);

} // namespace tolvaren
