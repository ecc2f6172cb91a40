/*
 * Turns the text of file values into integers, doubles, booleans and dates, and writes dates back
 * as the text SQLite stores. The parsers report a text that does not fit by returning false, so a
 * caller can go on to another type. The output argument counts only after true, as a failed parse
 * may already have written to it.
 */
#include "files/filevalue.h"

#include "format/parsing.h"

#include <charconv>

namespace tolvaren {

namespace {

void trimBlanks(const char *&begin, const char *&end)
{
    while (begin < end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
}

} // namespace

bool parseFileInteger(const char *text, qsizetype size, qint64 &value)
{
    const char *begin = text;
    const char *end = text + size;
    trimBlanks(begin, end);
    if (begin < end && *begin == '+')
        ++begin;
    if (begin == end || (*begin == '-' && end - begin == 1))
        return false;
    const auto result = std::from_chars(begin, end, value);
    // Demanding the end pointer turns away "12.0" and "12 3"; 9223372036854775808, one past the
    // qint64 range, fails through ec.
    return result.ec == std::errc() && result.ptr == end;
}

bool parseFileDouble(const char *text, qsizetype size, char decimalSymbol, double &value)
{
    const char *begin = text;
    const char *end = text + size;
    trimBlanks(begin, end);
    if (begin < end && *begin == '+')
        ++begin;
    const qsizetype length = end - begin;
    if (length == 0 || length > 64)
        return false;
    // from_chars also takes "inf" and "nan"; a number here starts with a digit or a sign
    // or decimal symbol followed by one.
    char buffer[65];
    bool digits = false;
    for (qsizetype i = 0; i < length; ++i) {
        char c = begin[i];
        // from_chars knows only "." whatever the locale, so the file's symbol is swapped in the
        // copy. With "," as the symbol, "1,5" becomes "1.5", while "1.234,5" is refused instead of
        // being cut to 1.234.
        if (c == decimalSymbol)
            c = '.';
        else if (c == '.' && decimalSymbol != '.')
            return false;
        else if (c >= '0' && c <= '9')
            digits = true;
        else if (c != '-' && c != 'e' && c != 'E')
            return false;
        buffer[i] = c;
    }
    if (!digits)
        return false;
    const auto result = std::from_chars(buffer, buffer + length, value);
    // Misplaced characters are caught here: "1.2.3" passes the loop, but parsing stops at the
    // second point, short of the end.
    return result.ec == std::errc() && result.ptr == buffer + length;
}

bool parseFileBoolean(const QString &text, bool &value)
{
    const QString t = text.trimmed().toLower();
    if (t == u"true" || t == u"yes" || t == u"sim" || t == u"1" || t == u"-1") {
        value = true;
        return true;
    }
    if (t == u"false" || t == u"no" || t == u"não" || t == u"0") {
        value = false;
        return true;
    }
    return false;
}

bool parseFileDateTime(const QString &text, const TFormatSettings &settings, QDateTime &value)
{
    const QString t = text.trimmed();
    if (t.size() < 3 || !t.at(0).isDigit())
        return false;
    // Dashes at 4 and 7 settle the form: "2024-02-30" is refused as an invalid date and never
    // tried in the workstation's form. The size test comes first to keep both positions in range.
    if (t.size() >= 10 && t.at(4) == u'-' && t.at(7) == u'-') {
        // Built in UTC: a local midnight may not exist on a daylight-saving day.
        const QDate date = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            return false;
        QTime time(0, 0);
        if (t.size() > 10) {
            if (t.at(10) != u' ' && t.at(10) != u'T')
                return false;
            const QString rest = t.mid(11);
            // The length picks the format: "2024-03-05T08:30" leaves "08:30", five characters, so
            // hh:mm; six to eight call for seconds, more for milliseconds.
            time = QTime::fromString(rest, rest.size() > 8   ? QStringLiteral("hh:mm:ss.zzz")
                                           : rest.size() > 5 ? QStringLiteral("hh:mm:ss")
                                                             : QStringLiteral("hh:mm"));
            if (!time.isValid())
                return false;
        }
        value = QDateTime(date, time, Qt::UTC);
        return true;
    }
    // A date in the workstation's form needs its separator; a time alone needs ":".
    if (!t.contains(settings.DateSeparator) && !t.contains(settings.TimeSeparator))
        return false;
    TDateTime parsed = 0;
    if (!TryStrToDateTime(t, parsed, settings))
        return false;
    value = toQDateTime(parsed, Qt::UTC);
    return value.isValid();
}

QString fileDateTimeText(const QDateTime &value)
{
    // Milliseconds are written only when there are some, so 08:30:15.250 keeps its fraction and
    // whole seconds keep the short form.
    if (value.time().msec() != 0)
        return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace tolvaren
