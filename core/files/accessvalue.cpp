/*
 * Turns raw column values of an Access file into exact text without passing numbers through
 * rounding conversions. The currency and decimal routines reduce their input to an unsigned
 * magnitude and a sign, then share decimalDigits for the digits and withScale for the point.
 * Dates, GUIDs and strings are decoded on their own. The functions keep no state, and the
 * byte-pointer ones trust the caller for the buffer length.
 */
#include "files/accessvalue.h"

#include <QDate>
#include <QtEndian>
#include <cmath>

namespace tolvaren {

QByteArray accessDateTimeText(double days)
{
    // 01/01/0100 and the last millisecond of 31/12/9999, the range Access stores.
    if (!(days >= -657434.0 && days < 2958466.0))
        return {};
    // Truncating toward zero keeps the time of day positive on both sides of day zero: 2.75 gives
    // day 2 and 18:00.
    const double whole = std::trunc(days);
    qint64 ms = std::llround(std::fabs(days - whole) * 86400000.0);
    qint64 day = qint64(whole);
    if (ms >= 86400000) { // rounding reached midnight
        ms -= 86400000;
        ++day;
    }
    const QDate date = QDate(1899, 12, 30).addDays(day);
    // A last-day value that rounds up to midnight lands in year 10000 and is rejected here.
    if (!date.isValid() || date.year() > 9999)
        return {};
    const int seconds = int(ms / 1000);
    QByteArray text = QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", date.year(),
                                           date.month(), date.day(), seconds / 3600,
                                           seconds / 60 % 60, seconds % 60)
                          .toLatin1();
    if (ms % 1000)
        text += QString::asprintf(".%03d", int(ms % 1000)).toLatin1();
    return text;
}

namespace {

QByteArray withScale(bool negative, QByteArray digits, int scale)
{
    if (scale > 0) {
        // Pads so one digit stays before the point: "5" at scale 4 becomes "00005", then "0.0005".
        if (digits.size() <= scale)
            digits.prepend(QByteArray(scale - digits.size() + 1, '0'));
        digits.insert(digits.size() - scale, '.');
    }
    if (negative)
        digits.prepend('-');
    return digits;
}

QByteArray decimalDigits(unsigned __int128 value)
{
    // The loop below would yield no digits for zero.
    if (value == 0)
        return QByteArrayLiteral("0");
    QByteArray digits;
    while (value) {
        digits.prepend(char('0' + int(value % 10)));
        value /= 10;
    }
    return digits;
}

} // namespace

QByteArray accessCurrencyText(qint64 tenThousandths)
{
    const bool negative = tenThousandths < 0;
    // Through the unsigned magnitude, so that the smallest value negates safely.
    const quint64 magnitude =
        negative ? quint64(0) - quint64(tenThousandths) : quint64(tenThousandths);
    return withScale(negative, decimalDigits(magnitude), 4);
}

QByteArray accessDecimalText(const unsigned char *bytes17, int scale)
{
    unsigned __int128 value = 0;
    for (int word = 0; word < 4; ++word)
        value = (value << 32) | qFromLittleEndian<quint32>(bytes17 + 1 + word * 4);
    // Zero drops its sign, so "-0" is never produced.
    const bool negative = (bytes17[0] & 0x80) && value != 0;
    return withScale(negative, decimalDigits(value), qBound(0, scale, 28));
}

QByteArray accessGuidText(const unsigned char *b)
{
    // The first three groups are stored little-endian, hence the reversed indexes; the last eight
    // bytes keep their order.
    return QString::asprintf(
        "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[3], b[2],
        b[1], b[0], b[5], b[4], b[7], b[6], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15])
        .toLatin1();
}

QString accessUnicodeText(const char *data, qsizetype size)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    if (size < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE)
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(data), size / 2);
    QString text;
    text.reserve(size);
    bool compressed = true;
    // Example: FF FE 41 00 AC 20 00 42 gives "A", switches to two-byte units for U+20AC, switches
    // back and gives "B".
    for (qsizetype i = 2; i < size;) {
        if (bytes[i] == 0) {
            compressed = !compressed;
            ++i;
        } else if (compressed) {
            text.append(QChar(bytes[i]));
            ++i;
        } else if (i + 1 < size) {
            text.append(QChar(char16_t(bytes[i] | bytes[i + 1] << 8)));
            i += 2;
        } else {
            break;
        }
    }
    return text;
}

} // namespace tolvaren
