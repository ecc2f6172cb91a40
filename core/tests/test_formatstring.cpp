/*
 * Runs format patterns with argument lists through Format, under Brazilian number settings, and
 * compares the result with a fixed text. A thrown Error is turned into text as well, so good and
 * failing patterns share the same tables and the same comparison. Arguments come in two kinds:
 * typed ones must already suit their directive, while variant ones may be converted first. The
 * length limit is tested apart, with small limits passed in directly.
 */
#include "common/error.h"
#include "format/formatstring.h"
#include "format/variant.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace tolvaren;

namespace {

const TFormatSettings br = brazilianFormatSettings();

// The false flag marks a value whose own type must match the directive: typed(1) fails for %f
// although 1 could be read as 1.0.
FormatArg typed(const QVariant &v)
{
    return {v, false};
}

// The true flag lets Format convert the value first, so the string "12" serves %d. A Null gives
// empty text for %s but is an error for %d.
FormatArg variant(const QVariant &v)
{
    return {v, true};
}

// Errors come back with the prefix "error: ", which keeps them apart from formatted text. Another
// exception type is not caught here and fails the test.
QString outcome(const QString &pattern, const QList<FormatArg> &args, qsizetype maxLength = 1 << 20)
{
    try {
        return Format(pattern, args, br, maxLength);
    } catch (const Error &e) {
        return QStringLiteral("error: ") + e.message();
    }
}

struct Case
{
    const char *pattern;
    QList<FormatArg> args;
    const char *expected;
};

void expectOutcomes(std::initializer_list<Case> cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(outcome(QString::fromUtf8(c.pattern), c.args), QString::fromUtf8(c.expected)) << c.pattern;
}

TEST(FormatString, directivesWithWidthPrecisionAndIndex)
{
    // Precision pads digits without counting the sign, so %.4d of -7 gives -0007, and it may
    // exceed the width, as in %3.4d. An index also moves the position: after %0:s the next plain
    // %s reads argument 1. Each star takes one argument before the value, so 6, 3, 9 give "009"
    // padded to six.
    expectOutcomes({
        {"%d|%5d|%-5d|%.4d|%3.4d", {typed(-42), typed(7), typed(7), typed(-7), typed(7)},
         "-42|    7|7    |-0007|0007"},
        {"%d", {typed(qint64(-9223372036854775807LL - 1))}, "-9223372036854775808"},
        {"%u %u", {typed(-1), typed(qint64(-1))}, "4294967295 18446744073709551615"},
        {"%x %.4x %X", {typed(-1), typed(255), typed(qint64(-2))}, "FFFFFFFF 00FF FFFFFFFFFFFFFFFE"},
        {"%f|%.0f|%.3f|%n", {typed(1234.5), typed(2.5), typed(-0.0005), typed(1234567.891)},
         "1234,50|3|-0,001|1.234.567,89"},
        {"%e|%.3e", {typed(1234.5), typed(-0.000123456)}, "1,23450000000000E+003|-1,23E-004"},
        {"%g|%g", {typed(0.5), typed(1e20)}, "0,5|1E20"},
        {"%m|%m", {typed(1234.5), typed(-3.0)}, "R$ 1.234,50|-R$ 3,00"},
        {"[%s] [%6s] [%-6s] [%.2s]", {typed(QStringLiteral("ação")), typed(QStringLiteral("ab")),
                                      typed(QStringLiteral("ab")), typed(QStringLiteral("abc"))},
         "[ação] [    ab] [ab    ] [ab]"},
        {"%1:s %0:s %s", {typed(QStringLiteral("a")), typed(QStringLiteral("b"))}, "b a b"},
        {"%*d|%-*.*d", {typed(4), typed(5), typed(6), typed(3), typed(9)}, "   5|009   "},
        {"100%% %s", {typed(QChar(u'x'))}, "100% x"},
        {"%s", {typed(QStringLiteral("it's 'quoted'\\\n"))}, "it's 'quoted'\\\n"},
        // Variants are converted to what the directive reads.
        {"%d %s %.1f %s", {variant(QStringLiteral("12")), variant(3), variant(QStringLiteral("2,25")),
                            variant(VarNull())},
         "12 3 2,3 "},
        {"no directives", {}, "no directives"},
    });
}

TEST(FormatString, argumentsThatDoNotFitTheirDirectiveAreErrors)
{
    expectOutcomes({
        {"%d", {typed(1.5)}, "error: Format '%d' invalid or incompatible with argument"},
        {"%f", {typed(1)}, "error: Format '%f' invalid or incompatible with argument"},
        {"%s", {typed(7)}, "error: Format '%s' invalid or incompatible with argument"},
        {"%s", {typed(true)}, "error: Format '%s' invalid or incompatible with argument"},
        {"%d", {variant(VarNull())}, "error: Format '%d' invalid or incompatible with argument"},
        {"%p", {typed(1)}, "error: Format '%p' invalid or incompatible with argument"},
        {"%5", {typed(1)}, "error: Format '%5' invalid or incompatible with argument"},
        {"%d %d", {typed(1)}, "error: No argument for format '%d %d'"},
        {"%d", {variant(QStringLiteral("x"))}, "error: Could not convert variant of type (String) into type (Int64)"},
    });
}

TEST(FormatString, aResultBeyondTheLimitIsRefusedBeforeItIsBuilt)
{
    EXPECT_EQ(outcome(QStringLiteral("%*d"), {typed(2000000000), typed(1)}, 1000),
              QStringLiteral("error: Out of memory"));
    EXPECT_EQ(outcome(QStringLiteral("%.2000000000d"), {typed(1)}, 1000), QStringLiteral("error: Out of memory"));
    // Each text has 600 characters and fits alone; the sum of 1200 passes the limit of 1000.
    EXPECT_EQ(outcome(QStringLiteral("%s%s"), {typed(QString(600, u'a')), typed(QString(600, u'b'))}, 1000),
              QStringLiteral("error: Out of memory"));
    // A result of exactly the limit, ten characters here, is still accepted.
    EXPECT_EQ(outcome(QStringLiteral("%10d"), {typed(1)}, 10), QStringLiteral("         1"));
}

} // namespace
