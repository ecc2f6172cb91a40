/*
 * Turns a date-time value into text by walking a pattern once, letter run by letter run.
 * FormatDateTime builds a short-lived DateTimeFormatter, whose constructor splits the value into
 * year to millisecond fields; append then reads the pattern and writes to one shared output
 * buffer. Letters that stand for a whole format from the settings make append call itself, so
 * nested text lands in place. DateToStr, TimeToStr and DateTimeToStr only choose the pattern, and
 * the overloads without settings use those of the workstation.
 */
#include "format/formatdatetime.h"

#include "common/error.h"
#include "format/digits.h"

#include <QVarLengthArray>

namespace tolvaren {
namespace {

// The text being built, on the stack for the usual lengths: appends cost no allocation.
class FormattedText
{
public:
    FormattedText &operator+=(QChar c)
    {
        m_chars.append(c);
        return *this;
    }
    FormattedText &operator+=(QStringView text)
    {
        m_chars.append(text.data(), text.size());
        return *this;
    }
    void append(const QChar *chars, qsizetype count) { m_chars.append(chars, count); }
    QString toString() const { return QString(m_chars.constData(), m_chars.size()); }

private:
    // Up to 64 characters stay inside the object; longer texts move to the heap by themselves.
    QVarLengthArray<QChar, 64> m_chars;
};

// Serves one value and one call of format: the output is not cleared between calls, so a second
// call would add to the first text.
class DateTimeFormatter
{
public:
    DateTimeFormatter(TDateTime value, const TFormatSettings &settings)
        : m_settings(settings), m_parts(decodeDateTime(value))
    {
        // Has to precede getDate, since the fields and the month and day name lookups rely on a
        // valid date.
        if (!m_parts.date.isValid())
            throw Error(QStringLiteral("Invalid argument to date encode"));
        // Read once: every call of QDate::year() and its kin decodes the day number again.
        m_parts.date.getDate(&m_year, &m_month, &m_day);
        // Example: 13:05:09.250 is 47109250 ms. Divided by 3600000 it gives 13; 47109250 / 60000
        // is 785, and 785 % 60 is 5; 47109 % 60 is 9; the remainder by 1000 is 250.
        const int ms = m_parts.msecOfDay;
        m_hour = ms / 3600000;
        m_minute = ms / 60000 % 60;
        m_second = ms / 1000 % 60;
        m_msec = ms % 1000;
    }

    QString format(const QString &pattern)
    {
        append(pattern.isEmpty() ? QStringLiteral("c") : pattern);
        return m_out.toString();
    }

private:
    // Zero-padded to `digits`; the parts are never negative (years run from 1 to 9999).
    void appendNumber(int number, int digits)
    {
        // Digits are filled in from the end of the buffer, so the text runs from the returned
        // pointer to buffer + 24 and needs no terminator.
        char16_t buffer[24];
        const char16_t *start = writeDecimalDigits(quint64(number), buffer + 24, digits);
        m_out.append(reinterpret_cast<const QChar *>(start), buffer + 24 - start);
    }

    // Qt numbers the days from 1 for Monday to 7 for Sunday. The remainder moves Sunday to 0 and
    // leaves Saturday at 6, so the day name lists are read as starting with Sunday.
    int dayIndex() const { return m_parts.date.dayOfWeek() % 7; }

    // Nested formats (c, ddddd, t ...) may name each other; two levels are enough and stop a
    // format that names itself.
    void append(const QString &f)
    {
        // The caller's pattern runs at level 1 and a format it names at level 2. A format named
        // from there adds nothing, which ends the recursion when ShortDateFormat itself contains
        // "ddddd".
        if (m_level >= 2)
            return;
        ++m_level;
        // Local to each level: an "m" that opens a nested format is a month even if the outer
        // pattern has just written an hour.
        QChar lastToken = QLatin1Char(' ');
        bool use12Hour = false;
        const int n = f.size();
        int i = 0;
        while (i < n) {
            const QChar starter = f.at(i++);
            // Pattern letters are ASCII; QChar::toUpper is kept for the rest (it maps some
            // letters outside ASCII onto ASCII ones).
            QChar token = starter.unicode() < 0x80
                              ? QChar(starter.unicode() >= u'a' && starter.unicode() <= u'z'
                                          ? starter.unicode() - 32
                                          : starter.unicode())
                              : starter.toUpper();
            if (token >= QLatin1Char('A') && token <= QLatin1Char('Z')) {
                // Separators do not touch lastToken, so the "mm" of "hh:mm" still sees the hour
                // and means minutes. After that the last token is N, and a further "mm" is a month
                // again.
                if (token == QLatin1Char('M') && lastToken == QLatin1Char('H'))
                    token = QLatin1Char('N');
                lastToken = token;
            }
            // The starter is already consumed, hence the count from 1. The comparison is by exact
            // character, so "Mm" makes two runs although the letters mean the same.
            auto countRun = [&]() {
                int count = 1;
                while (i < n && f.at(i) == starter) {
                    ++i;
                    ++count;
                }
                return count;
            };
            switch (token.unicode()) {
            case 'Y': {
                // A single "y" also gives two digits, so 2005 is "05"; three or more letters give
                // "2005".
                const int count = countRun();
                if (count <= 2)
                    appendNumber(m_year % 100, 2);
                else
                    appendNumber(m_year, 4);
                break;
            }
            case 'G':
            case 'E':
                // The run must still be consumed, or its letters would be met again one by one.
                countRun();
                break;
            case 'M': {
                const int count = countRun();
                const int month = m_month;
                if (count <= 2)
                    appendNumber(month, count);
                else if (count == 3)
                    m_out += m_settings.ShortMonthNames[month - 1];
                else
                    m_out += m_settings.LongMonthNames[month - 1];
                break;
            }
            case 'D': {
                const int count = countRun();
                if (count <= 2)
                    appendNumber(m_day, count);
                else if (count == 3)
                    m_out += m_settings.ShortDayNames[dayIndex()];
                else if (count == 4)
                    m_out += m_settings.LongDayNames[dayIndex()];
                else if (count == 5)
                    append(m_settings.ShortDateFormat);
                else
                    append(m_settings.LongDateFormat);
                break;
            }
            case 'H': {
                const int count = countRun();
                // Once set, the flag holds for the rest of this level. With "h:nn am/pm", hour 0
                // is written as 12, hour 12 stays and hour 13 becomes 1.
                use12Hour = use12Hour || ampmFollows(f, i);
                int h = m_hour;
                if (use12Hour) {
                    if (h == 0)
                        h = 12;
                    else if (h > 12)
                        h -= 12;
                }
                appendNumber(h, qMin(count, 2));
                break;
            }
            case 'N':
                appendNumber(m_minute, qMin(countRun(), 2));
                break;
            case 'S':
                appendNumber(m_second, qMin(countRun(), 2));
                break;
            case 'Z':
                // The count is a minimum width: 7 ms gives "7" for "z" and "007" for "zzz".
                appendNumber(m_msec, qMin(countRun(), 3));
                break;
            case 'T':
                append(countRun() == 1 ? m_settings.ShortTimeFormat : m_settings.LongTimeFormat);
                break;
            case 'A': {
                // Starts at the "a" itself, because i already points past it. For the same reason
                // each branch below advances i by one less than the length of its marker.
                const QStringView rest = QStringView(f).mid(i - 1);
                if (rest.startsWith(u"am/pm", Qt::CaseInsensitive)) {
                    // The marker is copied from the pattern with its case, so "AM/PM" gives "PM"
                    // from noon on.
                    m_out += rest.mid(m_hour >= 12 ? 3 : 0, 2);
                    i += 4;
                    use12Hour = true;
                } else if (rest.startsWith(u"a/p", Qt::CaseInsensitive)) {
                    m_out += rest.mid(m_hour >= 12 ? 2 : 0, 1);
                    i += 2;
                    use12Hour = true;
                } else if (rest.startsWith(u"ampm", Qt::CaseInsensitive)) {
                    m_out += m_hour < 12 ? m_settings.TimeAMString : m_settings.TimePMString;
                    i += 3;
                    use12Hour = true;
                } else if (rest.startsWith(u"aaaa", Qt::CaseInsensitive)) {
                    m_out += m_settings.LongDayNames[dayIndex()];
                    i += 3;
                } else if (rest.startsWith(u"aaa", Qt::CaseInsensitive)) {
                    m_out += m_settings.ShortDayNames[dayIndex()];
                    i += 2;
                } else {
                    m_out += starter;
                }
                break;
            }
            case 'C': {
                countRun();
                append(m_settings.ShortDateFormat);
                // Milliseconds count too, so a value one millisecond past midnight still shows its
                // time.
                if (m_hour != 0 || m_minute != 0 || m_second != 0 || m_msec != 0) {
                    m_out += QLatin1Char(' ');
                    append(m_settings.LongTimeFormat);
                }
                break;
            }
            case '/':
                // A null separator means none; appending it would put a null character into the
                // text.
                if (!m_settings.DateSeparator.isNull())
                    m_out += m_settings.DateSeparator;
                break;
            case ':':
                if (!m_settings.TimeSeparator.isNull())
                    m_out += m_settings.TimeSeparator;
                break;
            case '\'':
            case '"': {
                const int start = i;
                // Only the same kind of quote closes the literal, so the other kind can stand
                // inside it. Without a closing quote the literal runs to the end of the pattern.
                while (i < n && f.at(i) != starter)
                    ++i;
                m_out += QStringView(f).mid(start, i - start);
                if (i < n)
                    ++i;
                break;
            }
            default:
                m_out += starter;
                break;
            }
        }
        // Pairs with the increment above; without it, later nested formats in the same pattern
        // would be dropped.
        --m_level;
    }

    // An hour is on the twelve-hour clock when an am/pm marker follows before the next hour
    // letter (quoted text does not count).
    static bool ampmFollows(const QString &f, int from)
    {
        bool quoted = false;
        for (int p = from; p < f.size(); ++p) {
            const QChar c = f.at(p);
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quoted = !quoted;
            } else if (quoted) {
                continue;
            } else if (c == QLatin1Char('h') || c == QLatin1Char('H')) {
                // An hour letter further on looks ahead for itself: in "h h am/pm" the first hour
                // stays on the 24-hour clock and the second does not.
                return false;
            } else if (c == QLatin1Char('a') || c == QLatin1Char('A')) {
                // The first unquoted "a" decides, whether or not it begins a marker.
                const QStringView rest = QStringView(f).mid(p);
                return rest.startsWith(u"am/pm", Qt::CaseInsensitive) ||
                       rest.startsWith(u"a/p", Qt::CaseInsensitive) ||
                       rest.startsWith(u"ampm", Qt::CaseInsensitive);
            }
        }
        return false;
    }

    // Held by reference, so the settings must outlive the formatter; FormatDateTime keeps it just
    // for one expression.
    const TFormatSettings &m_settings;
    DateTimeParts m_parts;
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
    int m_msec = 0;
    int m_level = 0;
    FormattedText m_out;
};

} // namespace

QString FormatDateTime(const QString &pattern, TDateTime value, const TFormatSettings &settings)
{
    return DateTimeFormatter(value, settings).format(pattern);
}

QString FormatDateTime(const QString &pattern, TDateTime value)
{
    return FormatDateTime(pattern, value, workstationFormatSettings());
}

QString DateToStr(TDateTime value, const TFormatSettings &settings)
{
    return FormatDateTime(settings.ShortDateFormat, value, settings);
}

QString DateToStr(TDateTime value)
{
    return DateToStr(value, workstationFormatSettings());
}

QString TimeToStr(TDateTime value, const TFormatSettings &settings)
{
    return FormatDateTime(settings.LongTimeFormat, value, settings);
}

QString TimeToStr(TDateTime value)
{
    return TimeToStr(value, workstationFormatSettings());
}

QString DateTimeToStr(TDateTime value, const TFormatSettings &settings)
{
    // The empty pattern selects the "c" rule, which leaves the time out at midnight.
    return FormatDateTime(QString(), value, settings);
}

QString DateTimeToStr(TDateTime value)
{
    return DateTimeToStr(value, workstationFormatSettings());
}

} // namespace tolvaren
