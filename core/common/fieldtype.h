#pragma once

#include <QString>

namespace tolvaren {

// The field kinds that type mapping, the in-memory table and the runs share, in the
// ordinal order that stored files and mapping tables rely on.
enum TFieldType {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency,
    ftBCD, ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo,
    ftGraphic, ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar,
    ftWideString, ftLargeint, ftADT, ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob,
    ftVariant, ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd, ftFixedWideChar,
    ftWideMemo, ftOraTimeStamp, ftOraInterval, ftLongWord, ftShortint, ftByte, ftExtended,
    ftConnection, ftParams, ftStream, ftTimeStampOffset, ftObject, ftSingle
};

constexpr int FieldTypeCount = ftSingle + 1;

// "ftString" for ftString; an empty text for a value outside the enumeration.
QString fieldTypeName(TFieldType type);
// The kind named exactly (case-sensitive) by `name`; ftUnknown when there is none.
TFieldType fieldTypeFromName(const QString &name, bool *ok = nullptr);

// Families that formatting and conversion branch on.
bool isTextFieldType(TFieldType type);     // string, fixed char, wide string, memo kinds, guid
bool isIntegerFieldType(TFieldType type);  // smallint .. largeint, autoinc, byte kinds
bool isNumericFieldType(TFieldType type);  // integers plus float, currency, BCD, FMTBcd, extended, single
bool isDateTimeFieldType(TFieldType type); // date, time, date-time, timestamps
bool isBinaryFieldType(TFieldType type);   // bytes, blobs, graphic, ole kinds, ora blob

// The kind of a value a driver hands over, by its QMetaType id (texts and anything else:
// ftString).
TFieldType fieldTypeForMetaType(int id);
// True for the QMetaType ids of integers of every width, signed or not (not Booleans).
bool isIntegerMetaType(int id);

} // namespace tolvaren
