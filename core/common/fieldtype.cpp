/*
 * Converts field kinds to and from their text names, sorts them into families and picks a kind for
 * a Qt metatype id. Both name lookups read one table indexed by the enum's ordinal. The family
 * tests are switches that default to false, so a kind in none of their lists, such as ftBoolean or
 * ftCursor, belongs to no family. No mutable state is kept, so calls need no order.
 */
#include "common/fieldtype.h"

#include <QMetaType>

#include <array>

namespace tolvaren {
namespace {

// The position is the ordinal: ftDate is 9, so "ftDate" must stand at index 9. A surplus name
// fails to compile, but a missing one leaves a null pointer at the end and a swapped pair goes
// unnoticed.
constexpr std::array<const char *, FieldTypeCount> s_names = {
    "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat",
    "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes",
    "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic", "ftFmtMemo", "ftParadoxOle", "ftDBaseOle",
    "ftTypedBinary", "ftCursor", "ftFixedChar", "ftWideString", "ftLargeint", "ftADT",
    "ftArray", "ftReference", "ftDataSet", "ftOraBlob", "ftOraClob", "ftVariant",
    "ftInterface", "ftIDispatch", "ftGuid", "ftTimeStamp", "ftFMTBcd", "ftFixedWideChar",
    "ftWideMemo", "ftOraTimeStamp", "ftOraInterval", "ftLongWord", "ftShortint", "ftByte",
    "ftExtended", "ftConnection", "ftParams", "ftStream", "ftTimeStampOffset", "ftObject",
    "ftSingle"};

} // namespace

QString fieldTypeName(TFieldType type)
{
    // An integer cast to TFieldType can lie outside the table, so the index is checked first.
    if (type < 0 || type >= FieldTypeCount)
        return {};
    return QString::fromLatin1(s_names[type]);
}

TFieldType fieldTypeFromName(const QString &name, bool *ok)
{
    for (int i = 0; i < FieldTypeCount; ++i) {
        if (name == QLatin1String(s_names[i])) {
            if (ok)
                *ok = true;
            return TFieldType(i);
        }
    }
    // The flag separates a failed lookup from the name "ftUnknown", which matches at index 0 and
    // returns the same kind with `ok` true.
    if (ok)
        *ok = false;
    return ftUnknown;
}

bool isTextFieldType(TFieldType type)
{
    switch (type) {
    case ftString: case ftFixedChar: case ftWideString: case ftFixedWideChar:
    case ftMemo: case ftFmtMemo: case ftWideMemo: case ftOraClob: case ftGuid:
        return true;
    default:
        return false;
    }
}

bool isIntegerFieldType(TFieldType type)
{
    switch (type) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint:
    case ftLongWord: case ftShortint: case ftByte:
        return true;
    default:
        return false;
    }
}

bool isNumericFieldType(TFieldType type)
{
    switch (type) {
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd: case ftExtended: case ftSingle:
        return true;
    default:
        // Integer kinds are listed only in isIntegerFieldType(), so a kind added there becomes
        // numeric too.
        return isIntegerFieldType(type);
    }
}

bool isDateTimeFieldType(TFieldType type)
{
    // ftOraInterval is not listed: an interval does not count as a date-time.
    switch (type) {
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp: case ftOraTimeStamp:
    case ftTimeStampOffset:
        return true;
    default:
        return false;
    }
}

bool isBinaryFieldType(TFieldType type)
{
    switch (type) {
    case ftBytes: case ftVarBytes: case ftBlob: case ftGraphic: case ftParadoxOle:
    case ftDBaseOle: case ftTypedBinary: case ftOraBlob:
        return true;
    default:
        return false;
    }
}

bool isIntegerMetaType(int id)
{
    // Each id here also has a case in fieldTypeForMetaType() that yields an integer kind; one
    // added only here would come out there as ftString.
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

TFieldType fieldTypeForMetaType(int id)
{
    switch (id) {
    case QMetaType::Int:
        return ftInteger;
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Char:
        return ftSmallint;
    case QMetaType::UShort:
    case QMetaType::UChar:
        return ftWord;
    // UInt joins the 64-bit ids because its maximum, 4294967295, does not fit a signed 32-bit
    // integer.
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return ftLargeint;
    case QMetaType::Double:
    case QMetaType::Float:
        return ftFloat;
    case QMetaType::QDate:
        return ftDate;
    case QMetaType::QTime:
        return ftTime;
    case QMetaType::QDateTime:
        return ftDateTime;
    case QMetaType::QByteArray:
        return ftBlob;
    case QMetaType::Bool:
        return ftBoolean;
    default:
        return ftString; // QString and anything a driver hands over as text
    }
}

} // namespace tolvaren
