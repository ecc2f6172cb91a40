/*
 * Reads and writes decimal numbers as strings of digits, so no value passes through a double.
 * parseExactDecimal gathers the digits, moves the point by the exponent and trims outer zeros;
 * toString relies on that trimmed form to recognise zero.
 */
#include "format/exactdecimal.h"

namespace tolvaren {

QString ExactDecimal::toString() const
{
    return toString(scale());
}

QString ExactDecimal::toString(int digits) const
{
    QString text;
    if (negative && !isZero())
        text += QLatin1Char('-');
    text += integer.isEmpty() ? QStringLiteral("0") : integer;
    // Padding goes to the larger of the two lengths, so a fraction "125" with `digits` 2 stays
    // whole.
    if (digits > 0)
        text += QLatin1Char('.') + fraction.leftJustified(qMax(digits, scale()), QLatin1Char('0'));
    return text;
}

std::optional<ExactDecimal> parseExactDecimal(QStringView text)
{
    text = text.trimmed();
    ExactDecimal d;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        d.negative = text[i++] == u'-';
    QString digits;
    // How many of the gathered digits stand before the point; -1 until one is seen.
    qsizetype point = -1;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c == u'.' && point < 0)
            point = digits.size();
        else
            break;
    }
    if (digits.isEmpty())
        return std::nullopt;
    if (point < 0)
        point = digits.size();
    if (i < text.size()) {
        if (text[i] != u'e' && text[i] != u'E')
            return std::nullopt;
        bool ok = false;
        const int exponent = text.mid(i + 1).toInt(&ok);
        // The bound also limits how many zeros the padding below can add.
        if (!ok || exponent > 100000 || exponent < -100000)
            return std::nullopt;
        // "1.5e3" moves the point from 1 to 4 and pads "15" to "1500"; "1.5e-3" moves it to -2,
        // giving "0015" after the point.
        point += exponent;
        if (point < 0) {
            digits.prepend(QString(-point, QLatin1Char('0')));
            point = 0;
        } else if (point > digits.size()) {
            digits.append(QString(point - digits.size(), QLatin1Char('0')));
        }
    }
    d.integer = digits.left(point);
    d.fraction = digits.mid(point);
    // Taken before trimming: "1.50" keeps 2 here although its fraction becomes "5".
    d.givenScale = int(d.fraction.size());
    qsizetype lead = 0;
    while (lead < d.integer.size() && d.integer[lead] == u'0')
        ++lead;
    d.integer.remove(0, lead);
    qsizetype end = d.fraction.size();
    while (end > 0 && d.fraction[end - 1] == u'0')
        --end;
    d.fraction.truncate(end);
    return d;
}

QString scaledIntegerText(qint64 value, int scale)
{
    // Through the unsigned magnitude: the most negative value has no positive twin.
    const bool negative = value < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    QString digits = QString::number(magnitude);
    if (scale <= 0)
        return negative ? QLatin1Char('-') + digits : digits;
    // Leaves a digit before the point: 5 with scale 2 becomes "005", then "0.05".
    if (digits.size() <= scale)
        digits = digits.rightJustified(scale + 1, QLatin1Char('0'));
    digits.insert(digits.size() - scale, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

} // namespace tolvaren
