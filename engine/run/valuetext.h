#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QStringView>

namespace tolvaren {

// Date and time values as the texts the engines read, written digit by digit (the writers
// format millions of them). Wall-clock values are written as their clock reads, never
// through the machine's time zone.

// "yyyy-MM-dd" into `at` (10 characters); 0 for years outside 1..9999.
int PutIsoDate(char *at, const QDate &date);
// "hh:mm:ss" and ".zzz" when `milliseconds` or the time has them; answers the length.
int PutIsoTime(char *at, const QTime &time, bool milliseconds);

// A wall-clock date-time as date, blank, time into `at` (23 characters); 0 for a value with a
// zone or a year outside 1..9999.
int PutIsoDateTime(char *at, const QDateTime &value, bool milliseconds);

QByteArray IsoDateText(const QDate &date);
QByteArray IsoTimeText(const QTime &time, bool milliseconds);
// A value with a zone keeps it in ISO form; a wall-clock value is date, blank, time.
QByteArray IsoDateTimeText(const QDateTime &value, bool milliseconds);

// The UTF-8 form of `text` written into `buffer`, whose storage is kept from value to value
// (no allocation once it is large enough); answers the length.
qsizetype Utf8Into(QStringView text, QByteArray &buffer);

} // namespace tolvaren
