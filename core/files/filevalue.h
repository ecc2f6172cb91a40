#pragma once

#include "format/formatsettings.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Reading typed values from the text of file sources. Type guessing and row reading use the
// same routines, so a value that made a column numeric is always read back as a number.

namespace tolvaren {

// Decimal integers with optional blanks around and a sign.
bool parseFileInteger(const char *text, qsizetype size, qint64 &value);
// Numbers with `decimalSymbol` as the decimal separator and an optional exponent; no
// thousands separators.
bool parseFileDouble(const char *text, qsizetype size, char decimalSymbol, double &value);
// "True"/"False", "Yes"/"No", "Sim"/"Não", 1/0/-1 (letter case ignored).
bool parseFileBoolean(const QString &text, bool &value);
// ISO dates ("yyyy-MM-dd[ hh:mm[:ss]]") and dates in the workstation's short date form,
// with or without a time; a time alone falls on 30/12/1899.
bool parseFileDateTime(const QString &text, const TFormatSettings &settings, QDateTime &value);

// The text form that DATETIME columns of file sources hold.
QString fileDateTimeText(const QDateTime &value);

} // namespace tolvaren
