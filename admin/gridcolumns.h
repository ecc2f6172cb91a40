#pragma once

#include "toolkit/datagrid.h"

namespace tolvaren {

// A read-only column of the administration grids.
inline TDataGrid::Column readOnlyColumn(const QString &field, const QString &title, int width,
                                        TDataGrid::Editor editor = TDataGrid::Editor::Text)
{
    TDataGrid::Column c;
    c.field = field;
    c.title = title;
    c.widthChars = width;
    c.readOnly = true;
    c.editor = editor;
    return c;
}

} // namespace tolvaren
