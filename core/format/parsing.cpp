/*
 * Turns number, date and time texts into values with small hand-written scanners. Floating-point
 * texts are rewritten into the C form and handed to strtod, and one integer parser serves both
 * widths. Dates and times share a cursor, so a combined text is a date scan followed by a time
 * scan from where the first one stopped. The Try functions report failure by their result, and the
 * raising functions are thin layers over them.
 */
#include "format/parsing.h"

#include "common/error.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tolvaren {
namespace {

// Only space and tab count; a line break or a no-break space is not skipped.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Accepts ASCII digits only, unlike QChar::isDigit, so FloatTextToC can narrow a digit to char
// without loss.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads an unsigned number in base 10 or 16 from text[pos..); false when there is no digit or
// the number exceeds `limit`.
bool scanUnsigned(const QString &text, int &pos, int base, quint64 limit, quint64 &value)
{
    value = 0;
    const int start = pos;
    while (pos < text.size()) {
        const char16_t c = text.at(pos).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            break;
        // Tests for overflow before multiplying. With base 10 and limit 2147483647, the value
        // 214748364 may take a 7, but for an 8 the quotient is 214748363 and the number is
        // refused.
        if (value > (limit - quint64(digit)) / quint64(base))
            return false;
        value = value * quint64(base) + quint64(digit);
        ++pos;
    }
    // At least one digit is required, so a lone "$" or "-" is no number.
    return pos > start;
}

// The integer rules of the run-time library's Val: `bits` is 32 or 64.
bool parseInteger(const QString &text, int bits, qint64 &result)
{
    int pos = 0;
    while (pos < text.size() && isBlank(text.at(pos)))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text.at(pos) == QLatin1Char('-') || text.at(pos) == QLatin1Char('+')))
        negative = text.at(pos++) == QLatin1Char('-');
    int base = 10;
    if (pos < text.size() && text.at(pos) == QLatin1Char('$')) {
        base = 16;
        ++pos;
    } else if (pos < text.size() &&
               (text.at(pos) == QLatin1Char('x') || text.at(pos) == QLatin1Char('X'))) {
        base = 16;
        ++pos;
    } else if (pos + 1 < text.size() && text.at(pos) == QLatin1Char('0') &&
               (text.at(pos + 1) == QLatin1Char('x') || text.at(pos + 1) == QLatin1Char('X'))) {
        base = 16;
        pos += 2;
    }
    const quint64 signedMax = bits == 32 ? quint64(std::numeric_limits<qint32>::max())
                                         : quint64(std::numeric_limits<qint64>::max());
    const quint64 unsignedMax = bits == 32 ? quint64(std::numeric_limits<quint32>::max())
                                           : std::numeric_limits<quint64>::max();
    // A negative decimal may be one larger in magnitude: "-2147483648" fits 32 bits while
    // "2147483648" does not. Hexadecimal may fill all the bits whatever its sign.
    const quint64 limit = base == 16 ? unsignedMax : signedMax + (negative ? 1 : 0);
    quint64 magnitude = 0;
    // The scan must reach the end of the text, so even a trailing blank makes it fail.
    if (!scanUnsigned(text, pos, base, limit, magnitude) || pos != text.size())
        return false;
    // Going through the 32-bit types extends the sign; a direct cast would turn "$FFFFFFFF" into
    // 4294967295.
    if (base == 16 && bits == 32)
        result = qint32(quint32(magnitude));
    else
        result = qint64(magnitude);
    // Negated as unsigned because the smallest qint64 has no positive counterpart.
    if (negative)
        result = qint64(0 - quint64(result));
    // Negating a 32-bit hexadecimal value can leave the range: "-$80000000" becomes 2147483648 and
    // is wrapped back to -2147483648 here.
    if (bits == 32)
        result = qint32(result);
    return true;
}

[[noreturn]] void conversionError(const QString &pattern, const QString &text)
{
    throw Error(pattern.arg(text));
}

// A cursor over a date or time text with the scanning steps the date readers share; every
// step skips blanks first.
struct Scanner
{
    // Only a reference is held, so the text must outlive the scanner.
    const QString &text;
    int pos = 0;

    void skipBlanks()
    {
        while (pos < text.size() && isBlank(text.at(pos)))
            ++pos;
    }

    bool atEnd() const { return pos >= text.size(); }

    // The digit count includes leading zeros, which lets scanDate tell the year "0025" from "25".
    bool number(int &value, int &digits)
    {
        skipBlanks();
        value = 0;
        digits = 0;
        // Reading stops once the value has reached 1000, so the result is at most 9999 and can't
        // overflow. "20250131" gives 2025 and leaves "0131" for the next step.
        while (pos < text.size() && isDigit(text.at(pos)) && value < 1000) {
            value = value * 10 + text.at(pos).digitValue();
            ++digits;
            ++pos;
        }
        return digits > 0;
    }

    // A miss moves past blanks at most, so callers can use it to probe for optional parts.
    bool character(QChar c)
    {
        skipBlanks();
        if (pos < text.size() && text.at(pos) == c) {
            ++pos;
            return true;
        }
        return false;
    }

    bool word(const QString &w)
    {
        skipBlanks();
        // Empty words are refused because every text starts with an empty one, and an unset AM
        // marker would then match everywhere.
        if (w.isEmpty() || !QStringView(text).mid(pos).startsWith(w, Qt::CaseInsensitive))
            return false;
        pos += w.size();
        return true;
    }
};

enum class DateOrder { MDY, DMY, YMD };

// The first day, month or year letter decides alone, in either case, and the order of the rest is
// not looked at: "yyyy/dd/mm" still counts as year, month, day. A format without such letters
// reads as month first.
DateOrder dateOrder(const QString &shortDateFormat)
{
    for (const QChar c : shortDateFormat) {
        switch (c.toUpper().unicode()) {
        case 'E':
        case 'Y':
            return DateOrder::YMD;
        case 'M':
            return DateOrder::MDY;
        case 'D':
            return DateOrder::DMY;
        default:
            break;
        }
    }
    return DateOrder::MDY;
}

bool scanDate(Scanner &s, TDateTime &value, const TFormatSettings &settings)
{
    const DateOrder order = dateOrder(settings.ShortDateFormat);
    int n1, n2, n3, l1, l2, l3;
    if (!s.number(n1, l1) || !s.character(settings.DateSeparator) || !s.number(n2, l2))
        return false;
    int y, m, d;
    const int currentYear = QDate::currentDate().year();
    if (s.character(settings.DateSeparator)) {
        if (!s.number(n3, l3))
            return false;
        int yearDigits = l3;
        switch (order) {
        case DateOrder::MDY:
            y = n3;
            m = n1;
            d = n2;
            break;
        case DateOrder::DMY:
            y = n3;
            m = n2;
            d = n1;
            break;
        case DateOrder::YMD:
            y = n1;
            m = n2;
            d = n3;
            // The year stands first in this order, so its digit count comes from the first number.
            yearDigits = l1;
            break;
        }
        if (yearDigits <= 2)
            y = expandTwoDigitYear(y, currentYear, settings.TwoDigitYearCenturyWindow);
    } else {
        y = currentYear;
        if (order == DateOrder::DMY) {
            d = n1;
            m = n2;
        } else {
            // The year-first order lands here too, so without a year "3/5" is 5 March in it, but 3
            // May in day-first order.
            m = n1;
            d = n2;
        }
    }
    // Accepts one separator after a full date, as in "31/12/2025/". The shorter "31/12/" has
    // already failed above, since its second separator calls for a third number.
    s.character(settings.DateSeparator);
    // Lets the callers' atEnd() test pass when blanks follow the date.
    s.skipBlanks();
    const QDate date(y, m, d);
    if (y < 1 || y > 9999 || !date.isValid())
        return false;
    value = toTDateTime(date);
    return true;
}

bool scanTime(Scanner &s, TDateTime &value, const TFormatSettings &settings)
{
    // Tries the settings' words as well as the English ones, and leaves baseHour alone when none
    // matches, so -1 goes on meaning "no marker".
    auto scanMarker = [&](int &baseHour) {
        if (s.word(settings.TimeAMString) || s.word(QStringLiteral("AM")))
            baseHour = 0;
        else if (s.word(settings.TimePMString) || s.word(QStringLiteral("PM")))
            baseHour = 12;
    };
    int baseHour = -1;
    scanMarker(baseHour);
    // Only the hour is required; the parts left out stay 0, so "14" is 14:00.
    int hour, minute = 0, second = 0, msec = 0, digits;
    if (!s.number(hour, digits))
        return false;
    if (s.character(settings.TimeSeparator)) {
        if (!s.number(minute, digits))
            return false;
        if (s.character(settings.TimeSeparator)) {
            if (!s.number(second, digits))
                return false;
            // These digits are a count of milliseconds, not a decimal fraction: "10:00:00,5" is 5
            // ms past the second.
            if (s.character(settings.DecimalSeparator) && !s.number(msec, digits))
                return false;
        }
    }
    // A marker after the time is looked for only when none stood before it.
    if (baseHour < 0)
        scanMarker(baseHour);
    if (baseHour >= 0) {
        if (hour == 0 || hour > 12)
            return false;
        // With a marker, 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        hour = hour % 12 + baseHour;
    }
    s.skipBlanks();
    if (hour > 23 || minute > 59 || second > 59 || msec > 999)
        return false;
    value = toTDateTime(QTime(hour, minute, second, msec));
    return true;
}

} // namespace

int expandTwoDigitYear(int year, int currentYear, int window)
{
    // For 2025 and a window of 50 the base is 1975 and its century 1900. Year 30 becomes 1930,
    // lies below the base and moves on to 2030; year 80 becomes 1980 and stays.
    const int centuryBase = currentYear - window;
    year += centuryBase / 100 * 100;
    if (window > 0 && year < centuryBase)
        year += 100;
    return year;
}

bool FloatTextToC(const QString &text, const TFormatSettings &settings, QByteArray &plain)
{
    // After a false result this may hold the part read so far, so use it only when the result is
    // true.
    plain.clear();
    int pos = 0;
    const int n = text.size();
    while (pos < n && isBlank(text.at(pos)))
        ++pos;
    if (pos < n && (text.at(pos) == QLatin1Char('-') || text.at(pos) == QLatin1Char('+')))
        plain += char(text.at(pos++).unicode());
    int mantissaDigits = 0;
    while (pos < n && isDigit(text.at(pos))) {
        plain += char(text.at(pos++).unicode());
        ++mantissaDigits;
    }
    // Only the settings' separator is taken; with a decimal comma "1.5" stops at the dot and fails
    // the end test.
    if (pos < n && text.at(pos) == settings.DecimalSeparator) {
        plain += '.';
        ++pos;
        while (pos < n && isDigit(text.at(pos))) {
            plain += char(text.at(pos++).unicode());
            ++mantissaDigits;
        }
    }
    // Digits on both sides of the separator count together, so "5," and ",5" are accepted and ","
    // alone is not.
    if (mantissaDigits == 0)
        return false;
    if (pos < n && (text.at(pos) == QLatin1Char('E') || text.at(pos) == QLatin1Char('e'))) {
        plain += 'e';
        ++pos;
        if (pos < n && (text.at(pos) == QLatin1Char('-') || text.at(pos) == QLatin1Char('+')))
            plain += char(text.at(pos++).unicode());
        int exponentDigits = 0;
        while (pos < n && isDigit(text.at(pos))) {
            plain += char(text.at(pos++).unicode());
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    while (pos < n && isBlank(text.at(pos)))
        ++pos;
    return pos == n;
}

bool TryStrToFloat(const QString &text, double &value, const TFormatSettings &settings)
{
    // Normalise to the C form, then let strtod do the exact conversion.
    QByteArray plain;
    if (!FloatTextToC(text, settings, plain))
        return false;
    // strtod sets errno on a range error but doesn't clear it, so an older value would be misread.
    errno = 0;
    const double parsed = std::strtod(plain.constData(), nullptr);
    // Only overflow is refused: "1E400" fails, while a text too small for a double keeps the zero
    // or tiny value strtod returns.
    if (errno == ERANGE && std::isinf(parsed))
        return false;
    value = parsed;
    return true;
}

double StrToFloat(const QString &text, const TFormatSettings &settings)
{
    double value = 0;
    if (!TryStrToFloat(text, value, settings))
        conversionError(QStringLiteral("'%1' is not a valid floating point value"), text);
    return value;
}

double StrToFloat(const QString &text)
{
    return StrToFloat(text, workstationFormatSettings());
}

bool TryStrToInt(const QString &text, int &value)
{
    qint64 result = 0;
    // Parsed into a local so that a failure leaves the caller's value as it was.
    if (!parseInteger(text, 32, result))
        return false;
    value = int(result);
    return true;
}

int StrToInt(const QString &text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        conversionError(QStringLiteral("'%1' is not a valid integer value"), text);
    return value;
}

int StrToIntDef(const QString &text, int defaultValue)
{
    int value = 0;
    // The default stands in for numbers out of range as well as for malformed text.
    return TryStrToInt(text, value) ? value : defaultValue;
}

bool TryStrToInt64(const QString &text, qint64 &value)
{
    return parseInteger(text, 64, value);
}

qint64 StrToInt64(const QString &text)
{
    qint64 value = 0;
    if (!TryStrToInt64(text, value))
        conversionError(QStringLiteral("'%1' is not a valid integer value"), text);
    return value;
}

bool TryStrToDate(const QString &text, TDateTime &value, const TFormatSettings &settings)
{
    Scanner s{text};
    // The whole text must be used up, so a date followed by a time fails here. The scan stores its
    // value before this test, so a false result may still have changed it.
    return scanDate(s, value, settings) && s.atEnd();
}

TDateTime StrToDate(const QString &text, const TFormatSettings &settings)
{
    TDateTime value = 0;
    if (!TryStrToDate(text, value, settings))
        conversionError(QStringLiteral("'%1' is not a valid date"), text);
    return value;
}

TDateTime StrToDate(const QString &text)
{
    return StrToDate(text, workstationFormatSettings());
}

bool TryStrToTime(const QString &text, TDateTime &value, const TFormatSettings &settings)
{
    Scanner s{text};
    return scanTime(s, value, settings) && s.atEnd();
}

TDateTime StrToTime(const QString &text, const TFormatSettings &settings)
{
    TDateTime value = 0;
    if (!TryStrToTime(text, value, settings))
        conversionError(QStringLiteral("'%1' is not a valid time"), text);
    return value;
}

TDateTime StrToTime(const QString &text)
{
    return StrToTime(text, workstationFormatSettings());
}

bool TryStrToDateTime(const QString &text, TDateTime &value, const TFormatSettings &settings)
{
    Scanner s{text};
    TDateTime date = 0;
    TDateTime time = 0;
    // The time scan goes on from where the date ended; when the text ends there, the time stays 0.
    if (scanDate(s, date, settings) && (s.atEnd() || (scanTime(s, time, settings) && s.atEnd()))) {
        value = ComposeDateTime(date, time);
        return true;
    }
    // Starts again from the beginning of the text, which is how a time alone such as "10:30" is
    // read after the date scan has failed.
    return TryStrToTime(text, value, settings);
}

TDateTime StrToDateTime(const QString &text, const TFormatSettings &settings)
{
    TDateTime value = 0;
    if (!TryStrToDateTime(text, value, settings))
        conversionError(QStringLiteral("'%1' is not a valid date and time"), text);
    return value;
}

TDateTime StrToDateTime(const QString &text)
{
    return StrToDateTime(text, workstationFormatSettings());
}

} // namespace tolvaren
