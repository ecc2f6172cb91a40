/*
 * Writes dates and times into character arrays that the caller provides, without a terminating
 * zero; the returned length tells what was filled. The QByteArray forms wrap these and fall back
 * to Qt's formatting when the length is 0.
 */
#include "run/valuetext.h"

#include <QStringEncoder>

namespace tolvaren {

namespace {

// Fills from the right with leading zeros: 7 in two places gives "07".
void putDigits(char *at, int value, int count)
{
    for (int i = count - 1; i >= 0; --i, value /= 10)
        at[i] = char('0' + value % 10);
}

} // namespace

int PutIsoDate(char *at, const QDate &date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // An invalid date reads as year 0 and is refused here too.
    if (year < 1 || year > 9999)
        return 0;
    putDigits(at, year, 4);
    at[4] = '-';
    putDigits(at + 5, month, 2);
    at[7] = '-';
    putDigits(at + 8, day, 2);
    return 10;
}

int PutIsoTime(char *at, const QTime &time, bool milliseconds)
{
    putDigits(at, time.hour(), 2);
    at[2] = ':';
    putDigits(at + 3, time.minute(), 2);
    at[5] = ':';
    putDigits(at + 6, time.second(), 2);
    if (!milliseconds && time.msec() == 0)
        return 8;
    at[8] = '.';
    putDigits(at + 9, time.msec(), 3);
    return 12;
}

QByteArray IsoDateText(const QDate &date)
{
    char text[10];
    const int size = PutIsoDate(text, date);
    return size ? QByteArray(text, size) : date.toString(Qt::ISODate).toLatin1();
}

QByteArray IsoTimeText(const QTime &time, bool milliseconds)
{
    char text[12];
    return QByteArray(text, PutIsoTime(text, time, milliseconds));
}

int PutIsoDateTime(char *at, const QDateTime &value, bool milliseconds)
{
    // Refused because the fixed form has no place for an offset.
    if (value.timeSpec() == Qt::OffsetFromUTC || value.timeSpec() == Qt::TimeZone)
        return 0;
    if (!PutIsoDate(at, value.date()))
        return 0;
    at[10] = ' ';
    return 11 + PutIsoTime(at + 11, value.time(), milliseconds);
}

QByteArray IsoDateTimeText(const QDateTime &value, bool milliseconds)
{
    // Ten for the date, one blank, twelve for the time with milliseconds.
    char text[23];
    const int size = PutIsoDateTime(text, value, milliseconds);
    if (!size)
        return value.toString(Qt::ISODateWithMs).toLatin1();
    return QByteArray(text, size);
}

qsizetype Utf8Into(QStringView text, QByteArray &buffer)
{
    // Room for the longest form (three bytes per UTF-16 unit); resize() keeps the capacity.
    const qsizetype room = text.size() * 3;
    if (buffer.size() < room)
        buffer.resize(room);
    QStringEncoder encoder(QStringEncoder::Utf8);
    const char *end = encoder.appendToBuffer(buffer.data(), text);
    // The buffer may be longer than this text, so callers must use this length, not its size().
    return end - buffer.constData();
}

} // namespace tolvaren
