#pragma once

#include "common/fieldtype.h"

#include <QList>
#include <QString>

namespace tolvaren {

// One field of a result set or table as type mapping and DDL see it: the model of the
// platform's dataset field. `size` keeps the platform's meaning: characters for the text
// kinds, bytes for the fixed binary kinds and the number of decimal places (the scale)
// for ftBCD, ftFMTBcd and ftCurrency. `precision` is the total number of digits of the
// decimal kinds (0 when the source does not say).
struct TFieldInfo
{
    QString name;
    TFieldType dataType = ftUnknown;
    int size = 0;
    int precision = 0;
    bool required = false;
    // The source's own type where the field stands for it as text (a PostgreSQL enum, array
    // or tsvector); empty otherwise. Column definitions name it in a note.
    QString sourceTypeName;
};
using TFieldInfos = QList<TFieldInfo>;

// The generic type text of a field for the engine that produced it ("INTEGER",
// "STRING(50)", "DECIMAL(15,2)" ...); empty for an engine name that is not mapped (names
// compare exactly; every name beginning with "SyBase" is SyBase). A kind the engine's
// table does not hold is reported through the message sink and gives the empty text.
// Exact decimals carry their precision and scale when known: "DECIMAL(15,2)", "BCD(15,2)".
QString GetFieldType(const TFieldInfos &fields, int index, const QString &engine);
QString GetFieldType(const TFieldInfo &field, const QString &engine);

// Value class of a kind: "S", "I", "N", "B", "D", "T", "DT", "TS"; empty (and reported)
// for a kind without one. The Simple form reads the indexed field and answers "BL" for
// the large-object kinds.
QString F_GetFieldType(TFieldType kind);
QString F_GetFieldTypeSimple(const TFieldInfos &fields, int index);

// Rotate left by two bits and xor each UTF-16 code unit in; "" gives 0.
quint32 HashText(const QString &text);

// Value-class number of a generic type text: 0 text, 1 whole, 2 decimal, 3 Boolean, 4 date,
// 5 date-time, 6 timestamp, 7 time, 8 large object. Unknown texts are reported and give 0.
int GetFieldTypeRes(const QString &typeText);

// Field kind of a generic type text; ftUnknown (reported) when unknown. "DECIMAL(p,s)" and
// "BCD(p,s)" give ftBCD; a bare "DECIMAL" (as older stored mappings hold it) gives
// ftCurrency.
TFieldType GetFieldDataType(const QString &typeText);

// The whole number between the first "(" and the ")" of a type text: VARCHAR(50) gives 50,
// INTEGER and NUMERIC(15,2) give 0.
int ExtractFieldSize(const QString &typeText);

// Precision and scale of "NAME(p,s)" or "NAME(p)"; false (both left untouched) when the text
// carries no precision.
bool ExtractFieldPrecision(const QString &typeText, int *precision, int *scale);

} // namespace tolvaren
