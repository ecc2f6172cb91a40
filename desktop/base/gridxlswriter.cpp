#include "base/gridexport.h"

namespace tolvaren {

// The one place where the grid's .xls meets the Excel export's BIFF8 workbook writer
// (CreateWorkbookWriter with TWorkbookFormat::Xls: the headers in row 0, every cell as its
// text, refused beyond the format's row limit). It answers false until that writer is part
// of the program; the XLS command then says that it is not available.
bool installWorkbookGridWriter()
{
    return false;
}

} // namespace tolvaren
