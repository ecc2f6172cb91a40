/*
 * Writes doubles as decimal text by first expanding the magnitude into 18 decimal digits with an
 * exponent and then rounding those digits, not the binary value. FloatToStrGeneral and CurrToStr
 * round to their own precision and lay the digits out directly. FormatFloat takes a parsed pattern
 * from a per-thread cache, chooses a section by sign and by whether the rounded value is zero, and
 * lets applySection place the digits. The digits carry no sign, so the callers decide on the
 * minus, after rounding.
 */
#include "format/formatfloat.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tolvaren {
namespace {

// At most a double's printed digits and a carry, kept without the heap: every formatted
// value makes one.
class DigitBuffer
{
public:
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    char at(qsizetype i) const { return m_chars[i]; }
    char &operator[](qsizetype i) { return m_chars[i]; }
    bool endsWith(char c) const { return m_size > 0 && m_chars[m_size - 1] == c; }
    void clear() { m_size = 0; }
    void chop(qsizetype n) { m_size = n >= m_size ? 0 : m_size - n; }
    void truncate(qsizetype n) { m_size = qBound<qsizetype>(0, n, m_size); }
    // Neither append nor prepend checks for room. The callers keep to 18 digits at most, and a
    // carry is prepended only after truncation, so 24 characters are enough.
    void append(char c) { m_chars[m_size++] = c; }
    void append(const char *text, qsizetype n)
    {
        std::memcpy(m_chars + m_size, text, size_t(n));
        m_size += n;
    }
    void prepend(char c)
    {
        // The ranges overlap, which memmove allows and memcpy does not.
        std::memmove(m_chars + 1, m_chars, size_t(m_size));
        m_chars[0] = c;
        ++m_size;
    }
    QByteArray mid(qsizetype from) const
    {
        return from >= m_size ? QByteArray() : QByteArray(m_chars + from, m_size - from);
    }

private:
    char m_chars[24];
    qsizetype m_size = 0;
};

// A magnitude as decimal digits: value = 0.<digits> x 10^exponent; no digits means zero.
struct DecimalDigits
{
    DigitBuffer digits;
    int exponent = 0;

    bool isZero() const { return digits.isEmpty(); }

    // Positions outside the stored digits read as zero on both sides. Callers can thus walk from a
    // negative exponent through the leading zeros of a small fraction, or past the last digit of a
    // large number.
    char at(int position) const
    {
        return position >= 0 && position < digits.size() ? digits.at(position) : '0';
    }

    void stripTrailingZeros()
    {
        while (!digits.isEmpty() && digits.endsWith('0'))
            digits.chop(1);
        // Zero has a single form, no digits and exponent 0, so later sums with the exponent start
        // from a known value.
        if (digits.isEmpty())
            exponent = 0;
    }

    // Keeps the first `keep` digits, rounding half away from zero.
    void roundTo(int keep)
    {
        // The first digit lies more than one place beyond the last one kept, so the value cannot
        // round up: 0.0004 at two places has exponent -3 and keep -1.
        if (keep < 0) {
            digits.clear();
            exponent = 0;
            return;
        }
        if (keep >= digits.size())
            return;
        // With keep at 0 the first digit alone decides: 0.006 at two places has exponent -2,
        // rounds up, and becomes "1" with exponent -1, which is 0.01.
        const bool up = digits.at(keep) >= '5';
        digits.truncate(keep);
        if (up) {
            // Nines turn to zeros until a digit can take the carry. When all are nines a 1 goes in
            // front: 9.996 kept to three digits goes from "999" to "1000" with exponent 2, and
            // stripping leaves "1", which is 10.
            int i = keep - 1;
            while (i >= 0 && digits.at(i) == '9')
                digits[i--] = '0';
            if (i < 0) {
                digits.prepend('1');
                ++exponent;
            } else {
                ++digits[i];
            }
        }
        stripTrailingZeros();
    }
};

// Eighteen significant digits, as many as the library's extended type carries; rounding
// then works on the digits a reader of the value would see.
DecimalDigits decimalDigits(double magnitude)
{
    DecimalDigits d;
    // Removing the sign keeps the character positions used below fixed.
    magnitude = std::fabs(magnitude);
    if (magnitude == 0)
        return d;
    // The same digits as printf's "%.17e", without its locale and long-division path.
    char buf[64];
    const auto written =
        std::to_chars(buf, buf + sizeof buf - 1, magnitude, std::chars_format::scientific, 17);
    *written.ptr = '\0';
    // The text has the form d.ddddddddddddddddde+XX: the first digit at 0, seventeen more from 2,
    // and the signed exponent from 20. One is added because the point here stands before the first
    // digit, not after it.
    d.digits.append(buf[0]);
    d.digits.append(buf + 2, 17);
    d.exponent = std::atoi(buf + 20) + 1;
    d.stripTrailingZeros();
    return d;
}

QString fixedText(const DecimalDigits &d, const TFormatSettings &settings)
{
    if (d.isZero())
        return QStringLiteral("0");
    QString out;
    if (d.exponent <= 0) {
        out = QStringLiteral("0");
    } else {
        // Runs to the exponent even past the stored digits, so "12" with exponent 4 gives "1200".
        for (int k = 0; k < d.exponent; ++k)
            out += QLatin1Char(d.at(k));
    }
    // Relies on stripped trailing zeros: a whole number then has no digits beyond the exponent and
    // gets no separator.
    if (d.digits.size() > d.exponent) {
        out += settings.DecimalSeparator;
        for (int k = d.exponent; k < d.digits.size(); ++k)
            out += QLatin1Char(d.at(k));
    }
    return out;
}

QString nonFiniteText(double value)
{
    // NaN has to be tested first, since it compares false with 0 and would come out as "INF".
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

struct PatternToken
{
    enum Kind { Zero, Hash, Point, Literal, Exponent } kind;
    QString text; // literal text, or the exponent letter
    bool alwaysSign = false;
    int exponentDigits = 0;
};

// The two minimum counts say how many digits are written even when they are zero; the placeholder
// counts include the optional "#" places as well.
struct PatternSection
{
    QList<PatternToken> tokens;
    int intPlaceholders = 0;
    int fracPlaceholders = 0;
    int minInt = 0;
    int minFrac = 0;
    bool thousands = false;
    bool scientific = false;
};

// A semicolon inside quotes does not split. The quotes stay in the text because parseSection reads
// them again. There is at least one section even for an empty pattern, so the first can be taken
// without a check.
QStringList splitSections(const QString &pattern)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

PatternSection parseSection(const QString &text)
{
    PatternSection s;
    bool afterPoint = false;
    int placeholders = 0;
    int firstZero = -1;
    int lastZero = -1;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            const bool zero = c == QLatin1Char('0');
            if (zero) {
                if (firstZero < 0)
                    firstZero = placeholders;
                lastZero = placeholders;
            }
            ++placeholders;
            (afterPoint ? s.fracPlaceholders : s.intPlaceholders)++;
            s.tokens.append(PatternToken{zero ? PatternToken::Zero : PatternToken::Hash, {}});
        } else if (c == QLatin1Char('.')) {
            // Only the first point makes a token; later ones are dropped.
            if (!afterPoint)
                s.tokens.append(PatternToken{PatternToken::Point, {}});
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            // The comma leaves no token, so its place among the digits does not matter.
            s.thousands = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < n &&
                   (text.at(i + 1) == QLatin1Char('+') || text.at(i + 1) == QLatin1Char('-'))) {
            PatternToken t{PatternToken::Exponent, QString(c)};
            t.alwaysSign = text.at(i + 1) == QLatin1Char('+');
            i += 2;
            while (i < n && text.at(i) == QLatin1Char('0') && t.exponentDigits < 4) {
                ++t.exponentDigits;
                ++i;
            }
            // Steps back onto the last character used, because the loop advances once more.
            --i;
            s.scientific = true;
            s.tokens.append(t);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int start = ++i;
            while (i < n && text.at(i) != c)
                ++i;
            s.tokens.append(PatternToken{PatternToken::Literal, text.mid(start, i - start)});
        } else {
            s.tokens.append(PatternToken{PatternToken::Literal, QString(c)});
        }
    }
    // Every placeholder from the first "0" to the last "0" is written.
    if (firstZero >= 0) {
        // For "#,##0.00#" there are four integral places, the first zero is placeholder 3 and the
        // last is 5. That gives minInt 4 - 3 = 1 and minFrac 5 + 1 - 4 = 2.
        s.minInt = qMax(0, s.intPlaceholders - firstZero);
        s.minFrac = qMax(0, lastZero + 1 - s.intPlaceholders);
    }
    return s;
}

// The value's digits as the section will show them (rounded to its places).
DecimalDigits roundedFor(const PatternSection &s, double value)
{
    DecimalDigits d = decimalDigits(value);
    if (s.scientific)
        d.roundTo(qMax(1, s.intPlaceholders + s.fracPlaceholders));
    else
        d.roundTo(d.exponent + s.fracPlaceholders);
    return d;
}

QString applySection(const PatternSection &s, const DecimalDigits &d, bool negative,
                     const TFormatSettings &settings)
{
    QString intDigits;
    QString fracDigits;
    intDigits.reserve(qMax(qMax(s.intPlaceholders, s.minInt), d.exponent) + 1);
    fracDigits.reserve(s.fracPlaceholders);
    int exponent = 0;
    if (s.scientific) {
        if (!d.isZero())
            exponent = d.exponent - s.intPlaceholders;
        for (int k = 0; k < s.intPlaceholders; ++k)
            intDigits += QLatin1Char(d.at(k));
        for (int k = 0; k < s.fracPlaceholders; ++k)
            fracDigits += QLatin1Char(d.at(s.intPlaceholders + k));
        while (intDigits.size() > s.minInt && intDigits.startsWith(QLatin1Char('0')))
            intDigits.remove(0, 1);
    } else {
        for (int k = 0; k < d.exponent; ++k)
            intDigits += QLatin1Char(d.at(k));
        for (int k = 0; k < s.fracPlaceholders; ++k)
            fracDigits += QLatin1Char(d.at(d.exponent + k));
        // A value below 1 has no integral digits so far: 0.5 stays ".5" under "#.##" and is padded
        // to "0.5" under "0.##".
        if (intDigits.size() < s.minInt)
            intDigits = intDigits.rightJustified(s.minInt, QLatin1Char('0'));
    }
    while (fracDigits.size() > s.minFrac && fracDigits.endsWith(QLatin1Char('0')))
        fracDigits.chop(1);

    const bool thousands = s.thousands && !s.scientific;
    const int intLength = intDigits.size();
    QString out;
    out.reserve(2 * intLength + fracDigits.size() + 16);
    if (negative)
        out += QLatin1Char('-');
    // Writes the integral digits whose position from the right lies in [low, high).
    auto writeIntDigits = [&](int low, int high) {
        // Separators follow positions 3, 6 and so on, counted from the right, so grouping holds
        // even when the digits are written in several calls.
        for (int q = qMin(high, intLength) - 1; q >= low; --q) {
            out += intDigits.at(intLength - 1 - q);
            if (thousands && q > 0 && q % 3 == 0)
                out += settings.ThousandSeparator;
        }
    };
    int intIndex = 0;
    int fracIndex = 0;
    for (const PatternToken &t : s.tokens) {
        switch (t.kind) {
        case PatternToken::Zero:
        case PatternToken::Hash:
            if (intIndex < s.intPlaceholders) {
                const int position = s.intPlaceholders - 1 - intIndex;
                // The first placeholder also takes the digits that exceed the pattern: 12345 under
                // "00-00" writes "12", "3", the dash, then "4" and "5", giving "123-45".
                writeIntDigits(position, intIndex == 0 ? intLength : position + 1);
                ++intIndex;
            } else {
                if (fracIndex < fracDigits.size())
                    out += fracDigits.at(fracIndex);
                ++fracIndex;
            }
            break;
        case PatternToken::Point:
            // With no integral placeholder the whole digits are written here, so 12.5 under ".00"
            // gives "12.50" and not just the fraction.
            if (s.intPlaceholders == 0)
                writeIntDigits(0, intLength);
            if (!fracDigits.isEmpty())
                out += settings.DecimalSeparator;
            break;
        case PatternToken::Literal:
            out += t.text;
            break;
        case PatternToken::Exponent:
            out += t.text;
            if (exponent < 0)
                out += QLatin1Char('-');
            else if (t.alwaysSign)
                out += QLatin1Char('+');
            out += QString::number(std::abs(exponent))
                       .rightJustified(qMax(1, t.exponentDigits), QLatin1Char('0'));
            break;
        }
    }
    return out;
}

// A pattern's sections, parsed once: user code formats every row with the same few.
struct ParsedPattern
{
    QList<PatternSection> sections; // as written; an empty one stays empty
    QList<bool> written;            // the section has text
};

// The reference points into the thread's own table, and a later call may clear or regrow that
// table. Use it before asking for another pattern on the same thread.
const ParsedPattern &parsedPattern(const QString &pattern)
{
    thread_local QHash<QString, ParsedPattern> known;
    const auto found = known.constFind(pattern);
    if (found != known.constEnd())
        return *found;
    // Emptying the whole table bounds its size when patterns keep changing.
    if (known.size() >= 64)
        known.clear();
    ParsedPattern parsed;
    for (const QString &text : splitSections(pattern)) {
        parsed.sections.append(parseSection(text));
        parsed.written.append(!text.isEmpty());
    }
    return *known.insert(pattern, parsed);
}

} // namespace

QString FormatFloat(const QString &pattern, double value, const TFormatSettings &settings)
{
    // Infinities and NaN must turn off here, because decimalDigits expects a finite number.
    if (!std::isfinite(value) || pattern.isEmpty())
        return FloatToStr(value, settings);
    const ParsedPattern &parsed = parsedPattern(pattern);
    const qsizetype count = parsed.sections.size();
    const bool negative = value < 0;
    // A negative section with text replaces the minus: -5 under "0.00;(0.00)" gives "(5.00)". If
    // that section is absent or empty, the first one is used with a minus in front.
    const bool ownNegative = negative && count > 1 && parsed.written.at(1);
    const PatternSection *section = &parsed.sections.at(ownNegative ? 1 : 0);
    DecimalDigits d = roundedFor(*section, value);
    // Zero is judged after rounding. Under "0.00;(0.00);-" the value -0.001 takes the third
    // section and gives "-"; with two sections it goes back to the first and gives "0.00", without
    // a minus.
    if (d.isZero()) {
        if (count > 2 && parsed.written.at(2))
            section = &parsed.sections.at(2);
        else if (ownNegative)
            section = &parsed.sections.at(0);
        return applySection(*section, roundedFor(*section, 0), false, settings);
    }
    return applySection(*section, d, negative && !ownNegative, settings);
}

QString FormatFloat(const QString &pattern, double value)
{
    return FormatFloat(pattern, value, workstationFormatSettings());
}

QString FloatToStrGeneral(double value, int precision, const TFormatSettings &settings)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    DecimalDigits d = decimalDigits(value);
    d.roundTo(precision);
    if (d.isZero())
        return QStringLiteral("0");
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    // Plain notation covers exponents from -3 up to the precision: 0.0001 is written in full,
    // 0.00001 becomes "1E-5", and 123456789 at precision 7 becomes "1.234568E8".
    if (d.exponent <= precision && d.exponent >= -3)
        return sign + fixedText(d, settings);
    QString out = sign + QLatin1Char(d.digits.at(0));
    if (d.digits.size() > 1)
        out += settings.DecimalSeparator + QString::fromLatin1(d.digits.mid(1));
    // Scientific text has one digit before the point, so the stored exponent drops by one.
    const int exponent = d.exponent - 1;
    out += QLatin1Char('E');
    if (exponent < 0)
        out += QLatin1Char('-');
    out += QString::number(std::abs(exponent));
    return out;
}

QString FloatToStr(double value, const TFormatSettings &settings)
{
    // Fifteen digits hide the binary remainder: the sum 0.1 + 0.2 is written as 0.3.
    return FloatToStrGeneral(value, 15, settings);
}

QString FloatToStr(double value)
{
    return FloatToStr(value, workstationFormatSettings());
}

QString CurrToStr(double value, const TFormatSettings &settings)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    DecimalDigits d = decimalDigits(value);
    // Rounds to four decimal places whatever the size of the number: 1.23456 gives 1.2346 and
    // -0.00004 gives "0". The text has no exponent form, so large amounts are written in full.
    d.roundTo(d.exponent + 4);
    if (d.isZero())
        return QStringLiteral("0");
    return (value < 0 ? QStringLiteral("-") : QString()) + fixedText(d, settings);
}

QString CurrToStr(double value)
{
    return CurrToStr(value, workstationFormatSettings());
}

} // namespace tolvaren
