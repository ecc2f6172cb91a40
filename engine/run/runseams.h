#pragma once

#include <QString>
#include <QVariant>

namespace tolvaren {

class TSourceRow;
struct TFieldEntry;

// The parts of a conversion that other modules supply: the value mapping of "{<...>}"
// defaults and the user code of a field. A run without them stops a table that needs them
// with a clear error instead of skipping the field.
class TRunValueMapping
{
public:
    virtual ~TRunValueMapping() = default;
    // Prepares the table's mapping files before its first record.
    virtual void loadTable(int tableId) = 0;
    // The mapped value of `entry` for the current row; a null value writes NULL.
    virtual QVariant lookup(const TFieldEntry &entry, const TSourceRow &row) = 0;
    // After the table: whether the table's settings asked for their file links to be
    // removed, and those settings' ids.
    virtual QList<int> settingsToUnlink() const { return {}; }
};

class TRunFieldCode
{
public:
    virtual ~TRunFieldCode() = default;
    // Runs the field's code on `value` and answers the code's result; sets `skip` when the
    // code asks for the record to be left out. Failures raise tolvaren::Error.
    virtual QVariant run(const TFieldEntry &entry, const QVariant &value, const TSourceRow &row,
                         bool &skip) = 0;
};

struct TRunSeams
{
    TRunValueMapping *valueMapping = nullptr;
    TRunFieldCode *fieldCode = nullptr;
};

} // namespace tolvaren
