#pragma once

#include <QByteArray>
#include <QString>

// Values of Access files from their stored bytes, exactly as the file holds them.

namespace tolvaren {

// A Date/Time value (days since 30/12/1899, the fraction being the time of day) as the
// text that DATETIME columns of file sources hold, to the millisecond. Before 1899 the day
// part counts back while the time part still counts forward: -1.25 is 29/12/1899 06:00.
// Empty for values outside the years 100 to 9999 that Access accepts, and for NaN.
QByteArray accessDateTimeText(double days);

// Currency: a signed count of ten-thousandths, as exact text with four decimals.
QByteArray accessCurrencyText(qint64 tenThousandths);

// Decimal/Numeric: a sign byte (0x80: negative) and a 128-bit magnitude stored as four
// 32-bit little-endian words, the most significant first; `scale` digits after the point.
QByteArray accessDecimalText(const unsigned char *bytes17, int scale);

// Replication ID: 16 bytes as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
QByteArray accessGuidText(const unsigned char *bytes16);

// Text of Jet 4 and later files: UTF-16LE, or the compressed form (FF FE, then runs of
// one-byte characters and UTF-16 characters, each switch marked by a zero byte).
QString accessUnicodeText(const char *data, qsizetype size);

} // namespace tolvaren
