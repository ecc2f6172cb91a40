#include "fromto/fromtofile.h"

#include "format/fieldtext.h"
#include "memtable/datapacket.h"
#include "memtable/memtable.h"

namespace tolvaren {

void SaveFromToTable(const TMemTable &table, const QString &path)
{
    SaveToDataPacketFile(table, path);
}

void LoadFromToTable(const QString &path, TMemTable &table)
{
    LoadFromDataPacketFile(table, path);
}

QString VarToStrField(const TMemTable &table, int row, int column)
{
    const QVariant v = table.valueAt(row, column);
    if (!v.isValid() || v.isNull())
        return {};
    return FieldValueAsText(v, table.Field(column).dataType);
}

} // namespace tolvaren
