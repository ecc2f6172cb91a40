/*
 * Expands a pattern in one pass from left to right: literal stretches are copied, and each
 * directive reads its parts, takes its arguments and appends the finished text. The pattern
 * position, the argument index and the result are shared by all steps, so the order in which parts
 * are read decides which argument each one gets. Typed arguments must match the class their
 * directive reads, while variants go through the variant conversions. A failure leaves by
 * exception, so no partial result is returned.
 */
#include "format/formatstring.h"

#include "common/error.h"
#include "format/formatfloat.h"
#include "format/variant.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tolvaren {
namespace {

// There is no widening between classes for typed arguments: an int given to "%f" is refused, not
// converted.
enum class ArgClass { Integer, Float, Text, Other };

ArgClass classOf(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ArgClass::Integer;
    case QMetaType::Double:
        return ArgClass::Float;
    case QMetaType::QString:
    case QMetaType::QChar:
        return ArgClass::Text;
    default:
        return ArgClass::Other;
    }
}

// An integer argument and whether it counts 32 bits (for "%u" and "%x" of negative values).
struct IntegerArg
{
    qint64 value = 0;
    // A narrow -1 gives "FFFFFFFF" for "%x", a wide one sixteen F's.
    bool narrow = false;
};

// Keeps references to the pattern, arguments and settings, so these must outlive it. The position
// is not reset, so one object serves one run.
class Formatter
{
public:
    Formatter(const QString &pattern, const QList<FormatArg> &args, const TFormatSettings &settings,
              qsizetype maxLength)
        : m_pattern(pattern), m_args(args), m_settings(settings), m_maxLength(maxLength)
    {
    }

    QString run()
    {
        const qsizetype n = m_pattern.size();
        while (m_pos < n) {
            const qsizetype percent = m_pattern.indexOf(QLatin1Char('%'), m_pos);
            if (percent < 0) {
                append(QStringView(m_pattern).mid(m_pos));
                break;
            }
            append(QStringView(m_pattern).mid(m_pos, percent - m_pos));
            m_pos = percent + 1;
            // Only a second "%" directly after the first is the escape; "%5%" goes to directive()
            // and fails there.
            if (peek() == QLatin1Char('%')) {
                append(u"%");
                ++m_pos;
                continue;
            }
            directive();
        }
        return m_result;
    }

private:
    [[noreturn]] void invalid() const
    {
        throw Error(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(m_pattern));
    }
    [[noreturn]] static void tooLong() { throw Error(QStringLiteral("Out of memory")); }

    // Gives a null character at the end of the pattern, which matches no digit, sign or type
    // letter, so the scanning steps need no bounds checks of their own.
    QChar peek() const { return m_pos < m_pattern.size() ? m_pattern.at(m_pos) : QChar(); }

    void append(QStringView text)
    {
        // Compares with the room left instead of adding the sizes, so the test itself can't
        // overflow.
        if (text.size() > m_maxLength - m_result.size())
            tooLong();
        m_result.append(text);
    }

    const FormatArg &nextArg()
    {
        if (m_argIndex < 0 || m_argIndex >= m_args.size())
            throw Error(QStringLiteral("No argument for format '%1'").arg(m_pattern));
        // Every read moves the index on, including those for "*". After "%0:d" a plain "%d"
        // therefore reads argument 1.
        return m_args.at(m_argIndex++);
    }

    IntegerArg integerOf(const FormatArg &arg) const
    {
        if (arg.isVariant) {
            // Refused here because VarToInt64 would quietly turn an empty variant into 0.
            if (VarIsNull(arg.value) || VarIsEmpty(arg.value))
                invalid();
            // Only an int variant counts as narrow; a text or floating-point variant converted to
            // an integer is treated as 64 bits wide. A uint is not negative, so its digits are the
            // same either way.
            return {VarToInt64(arg.value, m_settings), arg.value.metaType().id() == QMetaType::Int};
        }
        if (classOf(arg.value) != ArgClass::Integer)
            invalid();
        const int type = arg.value.metaType().id();
        // The 64 bits are kept as they are in the signed field; "%u" and "%x" cast them back and
        // so write the full unsigned value.
        if (type == QMetaType::ULongLong)
            return {qint64(arg.value.toULongLong()), false};
        return {arg.value.toLongLong(), type != QMetaType::LongLong};
    }

    double floatArg(const FormatArg &arg) const
    {
        if (arg.isVariant) {
            if (VarIsNull(arg.value) || VarIsEmpty(arg.value))
                invalid();
            return VarToDouble(arg.value, m_settings);
        }
        if (classOf(arg.value) != ArgClass::Float)
            invalid();
        return arg.value.toDouble();
    }

    QString textArg(const FormatArg &arg) const
    {
        // Unlike the numeric readers this accepts Null and empty variants, which VarToStr turns
        // into empty text.
        if (arg.isVariant)
            return VarToStr(arg.value, m_settings);
        if (classOf(arg.value) != ArgClass::Text)
            invalid();
        return arg.value.toString();
    }

    // Digits, or "*" taking the value from the next argument; nothing when neither is there.
    std::optional<qint64> number()
    {
        if (peek() == QLatin1Char('*')) {
            ++m_pos;
            return integerOf(nextArg()).value;
        }
        if (!peek().isDigit())
            return std::nullopt;
        qint64 value = 0;
        while (peek().isDigit() && peek().unicode() < 128) {
            // Stops growing at the largest int, so a long run of digits can't overflow:
            // 99999999999 becomes 2147483647.
            value = std::min<qint64>(value * 10 + peek().digitValue(), std::numeric_limits<int>::max());
            ++m_pos;
        }
        return value;
    }

    // Zeros in front of the digits up to `least` of them; the sign stays in front.
    QString padDigits(QString digits, bool negative, qint64 least) const
    {
        // The sign is not counted among the digits: -42 with "%.5d" gives "-00042", six
        // characters.
        if (least > digits.size()) {
            // Refuses an oversized precision before the zeros are built, not when the text is
            // appended.
            if (least > m_maxLength)
                tooLong();
            digits.prepend(QString(qsizetype(least - digits.size()), QLatin1Char('0')));
        }
        return negative ? QLatin1Char('-') + digits : digits;
    }

    QString fixed(double value, qint64 decimals, bool thousands) const
    {
        // The "," and "." here are pattern letters, not output; FormatFloat replaces them with the
        // settings' separators. Two decimals with grouping give "#,##0.00".
        QString pattern = thousands ? QStringLiteral("#,##0") : QStringLiteral("0");
        if (decimals > 0)
            pattern += QLatin1Char('.') + QString(qsizetype(decimals), QLatin1Char('0'));
        return FormatFloat(pattern, value, m_settings);
    }

    QString currency(double value, qint64 decimals) const
    {
        // The magnitude is formatted alone so that the minus can go in front of the symbol too:
        // -1234.5 gives "-R$ 1.234,50" with the Brazilian settings.
        const QString amount = fixed(std::fabs(value), decimals, true);
        const QString &symbol = m_settings.CurrencyString;
        QString text;
        switch (m_settings.CurrencyFormat) {
        case 0: text = symbol + amount; break;
        case 1: text = amount + symbol; break;
        case 3: text = amount + QLatin1Char(' ') + symbol; break;
        // Also catches values outside 0 to 3.
        default: text = symbol + QLatin1Char(' ') + amount; break;
        }
        // The sign depends on the rounded text, not on the value alone: -0.001 with two decimals
        // leaves "0,00", which has no digit from 1 to 9, and so gets no minus.
        const bool negative = value < 0 && std::any_of(amount.cbegin(), amount.cend(), [](QChar c) {
                                  return c >= QLatin1Char('1') && c <= QLatin1Char('9');
                              });
        return negative ? QLatin1Char('-') + text : text;
    }

    void directive()
    {
        // This number may be an index or a width, and only a ":" after it tells which. In "%1:8d"
        // the 1 selects the argument and 8 is read later as the width; in "%8d" the first number
        // is the width.
        std::optional<qint64> first = number();
        if (first && peek() == QLatin1Char(':')) {
            ++m_pos;
            // A negative index from "*" becomes 0, while one past the list is reported by
            // nextArg().
            m_argIndex = int(std::clamp<qint64>(*first, 0, std::numeric_limits<int>::max()));
            first.reset();
        }
        bool left = false;
        if (!first && peek() == QLatin1Char('-')) {
            left = true;
            ++m_pos;
        }
        const std::optional<qint64> width = first ? first : number();
        std::optional<qint64> precision;
        if (peek() == QLatin1Char('.')) {
            ++m_pos;
            // A "." without a number means precision 0, not the type's default: "%.f" writes no
            // decimals.
            precision = number().value_or(0);
        }
        // Type letters are accepted in either case.
        const QChar type = peek().toLower();
        if (type.isNull())
            invalid();
        ++m_pos;
        // Taken only after the "*" values, so "%*.*f" uses three arguments in the order width,
        // precision, value.
        const FormatArg &arg = nextArg();
        QString text;
        switch (type.unicode()) {
        case 'd': {
            const IntegerArg v = integerOf(arg);
            // Negating in unsigned arithmetic also covers the smallest qint64, whose magnitude
            // does not fit the signed type.
            const quint64 magnitude = v.value < 0 ? 0 - quint64(v.value) : quint64(v.value);
            text = padDigits(QString::number(magnitude), v.value < 0, precision.value_or(0));
            break;
        }
        case 'u': {
            const IntegerArg v = integerOf(arg);
            // Cutting to 32 bits first makes an int of -1 come out as 4294967295 and not as a
            // 64-bit number.
            const quint64 bits = v.narrow ? quint64(quint32(v.value)) : quint64(v.value);
            text = padDigits(QString::number(bits), false, precision.value_or(0));
            break;
        }
        case 'x': {
            const IntegerArg v = integerOf(arg);
            const quint64 bits = v.narrow ? quint64(quint32(v.value)) : quint64(v.value);
            text = padDigits(QString::number(bits, 16).toUpper(), false, precision.value_or(0));
            break;
        }
        case 'f':
        case 'n':
            text = fixed(floatArg(arg), std::clamp<qint64>(precision.value_or(2), 0, 18), type == u'n');
            break;
        case 'e': {
            // The precision counts the digit before the separator as well, so 3 builds "0.00E+000"
            // and 12345 becomes "1,23E+004".
            const qint64 digits = std::clamp<qint64>(precision.value_or(15), 1, 18);
            QString pattern = QStringLiteral("0");
            if (digits > 1)
                pattern += QLatin1Char('.') + QString(qsizetype(digits - 1), QLatin1Char('0'));
            text = FormatFloat(pattern + QStringLiteral("E+000"), floatArg(arg), m_settings);
            break;
        }
        case 'g':
            text = FloatToStrGeneral(floatArg(arg), int(std::clamp<qint64>(precision.value_or(15), 1, 18)),
                                     m_settings);
            break;
        case 'm':
            text = currency(floatArg(arg),
                            std::clamp<qint64>(precision.value_or(m_settings.CurrencyDecimals), 0, 18));
            break;
        case 's':
            text = textArg(arg);
            if (precision && *precision < text.size())
                text.truncate(qsizetype(*precision));
            break;
        default:
            invalid();
        }
        // The width is a minimum that counts the sign and the currency symbol; longer text is
        // never cut.
        const qint64 pad = width.value_or(0) - text.size();
        if (pad > 0) {
            // Checked before the blanks are allocated, with the text's own length included.
            if (pad > m_maxLength - m_result.size() - text.size())
                tooLong();
            const QString blanks(qsizetype(pad), QLatin1Char(' '));
            text = left ? text + blanks : blanks + text;
        }
        append(text);
    }

    const QString &m_pattern;
    const QList<FormatArg> &m_args;
    const TFormatSettings &m_settings;
    const qsizetype m_maxLength;
    qsizetype m_pos = 0;
    int m_argIndex = 0;
    QString m_result;
};

} // namespace

QString Format(const QString &pattern, const QList<FormatArg> &args, const TFormatSettings &settings,
               qsizetype maxLength)
{
    return Formatter(pattern, args, settings, maxLength).run();
}

} // namespace tolvaren
