// LOAD statements on arbitrary text: the field list, types and defaults, WHERE compiled as a
// filter and run over a few rows, ORDER BY as an index, and each field's value read from
// pieces of the text; every path ends in a result or an Error, never a crash or a hang.
#include "common/error.h"
#include "fuzzload.h"
#include "load/loadfilter.h"
#include "memtable/memtable.h"

using namespace tolvaren;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    TMemTable table;
    QStringList specs;
    try {
        CreatePreparedLoadFields(table, PrepareLoadStatement(text, {}, QStringLiteral("XML")), specs);
    } catch (const Error &) {
        return 0;
    }
    try {
        table.CreateDataSet();
        const QStringList words = text.split(QLatin1Char(' '));
        for (int row = 0; row < 3; ++row) {
            table.Append();
            for (int i = 0; i < table.FieldCount(); ++i) {
                const QString value = words.value((row * 7 + i) % qMax<qsizetype>(1, words.size()));
                try {
                    SetLoadFieldValue(table, table.Field(i).name,
                                      ExtractLoadDefault(specs.value(i), value), row == 1, row + 1);
                } catch (const Error &) {
                }
            }
            table.Post();
        }
    } catch (const Error &) {
    }
    try {
        ApplyLoadWhere(text, table);
        for (table.First(); !table.Eof(); table.Next()) {
        }
    } catch (const Error &) {
    }
    try {
        ApplyLoadOrderBy(text, table);
    } catch (const Error &) {
    }
    for (const QString &piece : text.split(QLatin1Char(','))) {
        try {
            ParseLoadDate(piece);
        } catch (const Error &) {
        }
        try {
            ParseLoadDateTime(piece);
        } catch (const Error &) {
        }
        try {
            ParseLoadNumber(piece);
        } catch (const Error &) {
        }
    }
    return 0;
}
