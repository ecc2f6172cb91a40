#pragma once

#include <QtGlobal>

namespace tolvaren {

// Writes the decimal digits of `number` backwards, ending just before `end`, padded with
// zeros to at least `minDigits`; returns where the text starts. The buffer must hold 20
// characters (or `minDigits`, when more).
inline char16_t *writeDecimalDigits(quint64 number, char16_t *end, int minDigits = 1)
{
    char16_t *at = end;
    do {
        *--at = char16_t(u'0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (end - at < minDigits)
        *--at = u'0';
    return at;
}

} // namespace tolvaren
