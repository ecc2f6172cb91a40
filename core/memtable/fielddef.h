#pragma once

#include "common/fieldtype.h"

#include <QString>

namespace tolvaren {

// One column of an in-memory table. `size` is the width of the fixed-width text kinds
// (0: unbounded); longer texts are cut to it on assignment, as the platform's string
// fields did. Memo, binary and the other kinds ignore it.
struct TFieldDef
{
    QString name;
    TFieldType dataType = ftUnknown;
    int size = 0;
    bool required = false;
    QString displayLabel; // column title in a grid; the name when empty
};

} // namespace tolvaren
