#pragma once

#include "format/formatsettings.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <limits>

namespace tolvaren {

// One argument of Format. A typed argument is read by its QVariant type: int, uint,
// qlonglong and qulonglong are integers (int counts 32 bits for "%u" and "%x" of negative
// values), double a floating-point value (a TDateTime as its number), QString and QChar
// texts, anything else (a bool) fits no directive. A variant argument is converted to what
// its directive reads, as the run-time library converts variants.
struct FormatArg
{
    QVariant value;
    bool isVariant = false;
};

// The run-time library's Format: "%" [index ":"] ["-"] [width] ["." precision] type, where
// index, width and precision are digits or "*" (taken from the next argument) and type is
//   d  integer, precision = least digits        u  the same, unsigned
//   x  upper-case hexadecimal, least digits     s  text, precision = most characters
//   f  fixed, precision decimals (2)            n  the same with thousands separators
//   e  scientific, precision significant digits (15), exponent "E+000"
//   g  general, precision significant digits (15)
//   m  currency with the settings' symbol and decimals
// "%%" writes "%". Width pads with blanks on the left ("-": on the right). A directive that
// does not fit its argument raises Error "Format '<pattern>' invalid or incompatible with
// argument"; a missing argument "No argument for format '<pattern>'". A result that would
// grow beyond `maxLength` characters raises Error "Out of memory".
QString Format(const QString &pattern, const QList<FormatArg> &args,
               const TFormatSettings &settings,
               qsizetype maxLength = std::numeric_limits<qsizetype>::max());

} // namespace tolvaren
