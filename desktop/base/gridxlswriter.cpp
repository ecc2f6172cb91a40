#include "base/gridexport.h"

#include "common/error.h"

#if __has_include("export/workbookwriter.h")
#include "export/workbookwriter.h"
#define TOLVAREN_HAS_WORKBOOK_WRITER 1
#endif

namespace tolvaren {

bool installWorkbookGridWriter()
{
#ifdef TOLVAREN_HAS_WORKBOOK_WRITER
    // The grid's .xls is the same BIFF8 workbook that the Excel export writes.
    setGridXlsWriter([](const QString &path, const GridExportTable &table) {
        auto writer = CreateWorkbookWriter(TWorkbookFormat::Xls, path, QStringLiteral("Sheet1"));
        if (table.rows.size() + 1 > writer->maxRows())
            throw Error(QStringLiteral("A grade tem mais linhas do que uma planilha XLS comporta."));
        for (int c = 0; c < table.headers.size(); ++c)
            writer->writeText(0, c, table.headers.at(c));
        for (int r = 0; r < table.rows.size(); ++r) {
            for (int c = 0; c < table.headers.size(); ++c)
                writer->writeText(r + 1, c, table.rows.at(r).value(c).toString());
        }
        writer->close();
    });
    return true;
#else
    return false;
#endif
}

} // namespace tolvaren
