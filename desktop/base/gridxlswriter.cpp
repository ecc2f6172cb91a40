#include "base/gridexport.h"
#include "common/error.h"
#include "export/workbookwriter.h"

#include <QCoreApplication>

namespace tolvaren {

// The one place where the grid's .xls meets the Excel export's BIFF8 workbook writer: the
// headers in row 0, every cell as its text, refused beyond the format's row limit.
bool installWorkbookGridWriter()
{
    setGridXlsWriter([](const QString &path, const GridExportTable &table) {
        auto writer = CreateWorkbookWriter(TWorkbookFormat::Xls, path, QStringLiteral("Sheet1"));
        if (table.rows.size() + 1 > writer->maxRows())
            throw Error(
                QCoreApplication::translate("tolvaren::TfrmComum",
                                            "A grade tem %1 linhas; uma planilha .xls comporta %2.")
                    .arg(table.rows.size())
                    .arg(writer->maxRows() - 1));
        for (int c = 0; c < table.headers.size(); ++c)
            writer->writeText(0, c, table.headers.at(c));
        for (int r = 0; r < table.rows.size(); ++r) {
            const QVariantList &row = table.rows.at(r);
            for (int c = 0; c < row.size(); ++c)
                if (!row.at(c).isNull())
                    writer->writeText(r + 1, c, row.at(c).toString());
        }
        writer->close();
    });
    return true;
}

} // namespace tolvaren
