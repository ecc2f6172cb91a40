#pragma once

#include "common/fieldtype.h"
#include "format/formatsettings.h"

#include <QVariant>

namespace tolvaren {

// A field's value as the text a dataset field gives for its kind:
//   integer kinds      decimal digits
//   float, currency    FloatToStr (single with 7 significant digits)
//   BCD                CurrToStr; formatted BCD keeps every decimal digit of a text value
//   date / time        the short date format / the long time format
//   date-time kinds    short date, a blank and the long time; the time is left out at midnight
//   Boolean            "True" / "False"
//   binary kinds       the raw bytes, one character each
//   Null, Unassigned   an empty text; anything else VarToStr.
// Number and date kinds also read the texts database drivers hand over ("12.5",
// "2024-01-31 10:00:00"). A value that cannot be read as its kind raises Error.
QString FieldValueAsText(const QVariant &value, TFieldType type, const TFormatSettings &settings);
QString FieldValueAsText(const QVariant &value, TFieldType type);

} // namespace tolvaren
