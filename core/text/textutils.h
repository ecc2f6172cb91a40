#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QUrl>
#include <QVariant>

// Small stateless text and system routines shared by the whole program (and the daemon).
// Positions that cross this interface are 1-based, as the callers count them.

namespace tolvaren {

QVariant IIf(bool condition, const QVariant &valueIfTrue, const QVariant &valueIfFalse);

// "0" in front until the text has `length` characters; a longer text is returned as is.
QString PadLeftZeros(const QString &text, int length);
QString ZeroFillLeft(const QString &text, int length);

// Trims, then appends `pad` until `length`; a longer trimmed text is not cut.
QString PadRight(const QString &text, QChar pad, int length);

// The text without every character that occurs in `chars`.
QString RemoveChars(const QString &text, const QString &chars);

// True when the text holds an accented letter or a sign that names may not carry.
bool HasAccentOrSymbol(const QString &text);

// Trim, lower-case, then upper-case the first character and each one after an inner blank
// or "_". Only "A".."Z" / "a".."z" change case; accented letters keep theirs.
QString ProperCase(const QString &text);

// round(value * 10^decimals) / 10^decimals with ties to even, scaled in double precision.
// A negative count rounds to whole units; 10 or more raises tolvaren::Error, because the
// scale no longer fits in 32 bits.
double RoundToDecimals(double value, int decimals);

// The time of day of the value (hour to millisecond), without its date. Callers that need
// a date-time put it on the zero date, QDate(1899, 12, 30).
QTime ExtractTimePart(const QDateTime &value);

// The first IPv4 address of the local host name as "a.b.c.d"; empty when it has none.
QString GetLocalIP();
QString GetStationName();
// "<name> - <ip>", or the name alone when there is no local IPv4 address.
QString GetStationIdentity();

// Options of the whole-word routines; a bit set, combined with "|".
enum WholeWordOption : int {
    WholeWordReplaceAll = 1, // only ReplaceWholeWord reads it
    WholeWordIgnoreCase = 2, // compares after lower-casing "A".."Z" only
};

// Finds the first occurrence of `word` that has a word delimiter (or the text's edge) on
// both sides; `start` and `end` get its 1-based first and last positions.
bool FindWholeWord(const QString &text, const QString &word, int options, int &start, int &end);

// Replaces the first whole-word occurrence, or every one with WholeWordReplaceAll. The
// text after a replacement is searched as a text of its own, and the replacement itself is
// never searched again.
QString ReplaceWholeWord(const QString &text, const QString &word, const QString &replacement,
                         int options);

// The names written between square brackets, each followed by a CR.
QString ExtractBracketedNames(const QString &text);

// Complete paths of the files directly in `folder` whose names match any of the masks
// separated by ";" ("*" and "?", letter case ignored), in the file system's order.
QStringList GetListFiles(const QString &folder, const QString &masks);

// The picture encoded as PNG. The QByteArray form decodes JPEG data first. A picture that
// cannot be decoded or encoded raises tolvaren::Error.
QByteArray JpegToPng(const QImage &jpeg);
QByteArray JpegToPng(const QByteArray &jpegData);

// Writes the section `fileName` of `folder`/Schema.ini that describes a CSV file to the
// text reader. Other sections and keys stay as they are; file-system failures raise
// tolvaren::Error.
void WriteCsvSchemaIni(const QString &fileName, const QString &folder, const QString &colNameHeader,
                       const QString &delimiter, const QString &decimalSymbol,
                       const QString &maxScanRows, const QString &characterSet);

// Sends the SQL text to the online formatting service at `serviceUrl` (a setting, normally
// https://<host>/api/v1/format) and returns the formatted text.
//
// The text leaves the machine, so the caller must ask the user first: without
// `userConsented` nothing is sent and tolvaren::Abort is raised. Certificate and host
// checks stay on. Blocks on a local event loop, so it may run on a worker thread (which
// must not be inside another blocking wait); gives up after `timeoutMs`. Every failure
// raises tolvaren::Error "Erro ao formatar SQL: <cause>".
QString FormatSqlOnline(const QString &sql, const QUrl &serviceUrl, bool userConsented,
                        int timeoutMs = 30000);

} // namespace tolvaren
