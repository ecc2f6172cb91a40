/*
 * Pins down how dates, numbers, database field values and variants turn into text and back, and
 * which error texts bad input raises. The tests are mostly tables: a loop runs each row and
 * SCOPED_TRACE names the one that fails. Calls that depend on separators or date order get the
 * shared Brazilian settings or a changed copy, so they don't rely on process-wide state. The last
 * test is the exception: it changes the process-wide settings and must put them back for whatever
 * runs after it. Expected failures pass through errorOf, which turns a raised Error into text that
 * can be compared like any other result.
 */
#include "common/error.h"
#include "format/datetime.h"
#include "format/fieldtext.h"
#include "format/formatdatetime.h"
#include "format/formatfloat.h"
#include "format/formatsettings.h"
#include "format/parsing.h"
#include "format/variant.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <variant>

using namespace tolvaren;

namespace {

// Gives UTF-8 bytes, so results with accents compare directly with the literals in this source.
std::string s(const QString &text)
{
    return text.toStdString();
}

// Read by all the tests and never changed; a test that needs other separators copies it first.
// Being at namespace scope, it can be used in lambdas that capture nothing.
const TFormatSettings br = brazilianFormatSettings();

// Tuesday 05/03/2024 14:07:09.045
const QDateTime sample(QDate(2024, 3, 5), QTime(14, 7, 9, 45));

// Runs `call` and answers the Error text it raises, or nullopt when it returns.
template <typename Call> std::optional<std::string> errorOf(Call call)
{
    // Only Error is turned into text. Any other exception goes on to the test and fails it.
    try {
        call();
    } catch (const Error &e) {
        return s(e.message());
    }
    // nullopt is unequal to every text, so comparing the answer with a message also fails when the
    // call raised nothing.
    return std::nullopt;
}

} // namespace

TEST(Format, DateTimeValueConversions)
{
    struct Case
    {
        double value;
        QDateTime dateTime;
    };
    // A value counts days from 30/12/1899 and its fraction is the part of the day gone by, so
    // 45356.5 is noon of day 45356. The rows also cover both ends of the range, the first day of
    // year 1 and the last millisecond of 9999, and the smallest step, one millisecond.
    const Case cases[] = {
        {0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {45356, QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {45356.5, QDateTime(QDate(2024, 3, 5), QTime(12, 0))},
        // Before the base day the fraction still counts the time forward from midnight.
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
        {-693593, QDateTime(QDate(1, 1, 1), QTime(0, 0))},
        {2958465 + 86399999.0 / 86400000, QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999))},
        {1.0 / 86400000, QDateTime(QDate(1899, 12, 30), QTime(0, 0, 0, 1))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toQDateTime(c.value), c.dateTime);
        // The way back must give the same number. For 29/12/1899 06:00 that is -1.25; simply
        // adding the quarter day to day -1 would give -0.75.
        EXPECT_DOUBLE_EQ(toTDateTime(c.dateTime), c.value);
    }
    // Every millisecond of a day survives the double and back.
    for (int ms = 0; ms < MSecsPerDay; ms += 997) {
        const QDateTime dt(QDate(2024, 3, 5), QTime::fromMSecsSinceStartOfDay(ms));
        // ASSERT stops at the first mismatch, where EXPECT could report tens of thousands.
        ASSERT_EQ(toQDateTime(toTDateTime(dt)), dt);
    }
    // A time without a date belongs to day 0.
    EXPECT_EQ(toQDate(toTDateTime(QTime(10, 0))), QDate(1899, 12, 30));
    // Days of the week count from Sunday as 1.
    EXPECT_EQ(DayOfWeek(45356), 3); // Tuesday
    // NaN gives an invalid date here without raising, while FormatDateTime below raises on it.
    EXPECT_FALSE(toQDateTime(std::nan("")).isValid());
}

TEST(Format, FormatDateTimePatterns)
{
    struct Case
    {
        const char *pattern;
        QDateTime value;
        const char *expected;
    };
    // The "c" and empty patterns leave out the time when it is exactly midnight, so this value
    // shows as a date alone.
    const QDateTime midnight(QDate(2024, 3, 5), QTime(0, 0));
    // On the 12-hour clock hour 0 is written as 12, which makes 00:30 "12:30 am".
    const QDateTime halfPastMidnight(QDate(2024, 3, 5), QTime(0, 30));
    // Letters work in either case, and a run that is too long counts as its longest form, so "sss"
    // still gives 09. "mm" depends on what came before: in "dd/mm/yyyy hh:mm:ss" the first is
    // month 03 and the second, after the hour, is minute 07. "gg" writes nothing, which leaves two
    // spaces in its row, and an unknown letter such as x stands for itself.
    const Case cases[] = {
        {"dd/mm/yyyy hh:mm:ss", sample, "05/03/2024 14:07:09"},
        {"dd/mm/yyyy hh:nn:ss", sample, "05/03/2024 14:07:09"},
        {"dd/mm/yyyy:hh:mm:ss", sample, "05/03/2024:14:07:09"},
        {"mm/dd/yyyy hh:mm:sss", sample, "03/05/2024 14:07:09"},
        {"d/m/yy h:n:s", sample, "5/3/24 14:7:9"},
        {"YYYY-MM-DD", sample, "2024-03-05"},
        {"ddd, dddd", sample, "ter, terça-feira"},
        {"mmm mmmm", sample, "mar março"},
        {"ddddd", sample, "05/03/2024"},
        {"dddddd", sample, "terça-feira, 5 de março de 2024"},
        {"t|tt", sample, "14:07|14:07:09"},
        {"hh:nn:ss.zzz|z", sample, "14:07:09.045|45"},
        // m right after an hour is minutes, even across literals; after another letter, month.
        {"hh 'hh' \"mm\" mm", sample, "14 hh mm 07"},
        {"hh:mm yyyy-mm", sample, "14:07 2024-03"},
        {"h am/pm|h:nn AM/PM|h a/p|hh ampm", sample, "2 pm|2:07 PM|2 p|02 PM"},
        {"h:nn am/pm", halfPastMidnight, "12:30 am"},
        {"c", sample, "05/03/2024 14:07:09"},
        {"c", midnight, "05/03/2024"},
        {"", midnight, "05/03/2024"},
        {"dd.mm.yyyy gg x", sample, "05.03.2024  x"},
        {"dd/mm/yyyy hh:nn", QDateTime(QDate(1899, 12, 29), QTime(6, 0)), "29/12/1899 06:00"},
        {"yyyy-mm-dd hh:nn:ss.zzz|yy", QDateTime(QDate(1, 1, 1), QTime(0, 0, 0, 5)),
         "0001-01-01 00:00:00.005|01"},
        {"yyyy-mm-dd hh:nn:ss.zzz|yy", QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)),
         "9999-12-31 23:59:59.999|99"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(s(FormatDateTime(QString::fromUtf8(c.pattern), toTDateTime(c.value), br)),
                  c.expected);
    }

    // "/" and ":" stand for the settings' separators; quoted ones stay.
    TFormatSettings other = br;
    other.DateSeparator = QLatin1Char('-');
    other.TimeSeparator = QLatin1Char('.');
    EXPECT_EQ(s(FormatDateTime("dd/mm/yyyy hh:nn '/:'", toTDateTime(sample), other)),
              "05-03-2024 14.07 /:");

    // A millisecond past midnight is a time and is shown.
    EXPECT_EQ(s(DateTimeToStr(toTDateTime(midnight.addMSecs(500)), br)), "05/03/2024 00:00:00");
    EXPECT_EQ(s(DateToStr(toTDateTime(sample), br)), "05/03/2024");
    EXPECT_EQ(s(TimeToStr(toTDateTime(sample), br)), "14:07:09");
    // Checks just that an Error is raised, not what it says.
    EXPECT_TRUE(errorOf([] { FormatDateTime("dd", std::nan(""), br); }).has_value());
}

TEST(Format, FormatFloatPatterns)
{
    struct Case
    {
        const char *pattern;
        double value;
        const char *expected;
    };
    // A 0 in the pattern forces a digit and a # allows one, so "#.##" turns 0 into an empty text.
    // 0.125 is exact in binary and rounds up to 0,13, while 1.005 is stored slightly below the
    // half and gives 1,00. A negative section gets the value without its sign, hence "(5,00)"; if
    // that section is empty, the first one is used with a minus. The section is chosen after
    // rounding, so -0.001 takes the zero section. E+ writes the exponent's sign in both
    // directions, E- only when it is negative.
    const Case cases[] = {
        {"0.00", 1234.5, "1234,50"},
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"#,#", 1234, "1.234"},
        {"000", 7, "007"},
        {"00.00", -0.5, "-00,50"},
        {"#", 1234, "1234"},
        {"0", 123456, "123456"},
        // Optional digits: no leading zero, no trailing zeros, no lone separator.
        {"#.##", 0.5, ",5"},
        {"#.##", 0, ""},
        {"0.##", 1, "1"},
        {"0.##", 1.5, "1,5"},
        {"0.0#", 2, "2,0"},
        // Halves go away from zero on the decimal digits the value shows.
        {"0.00", 0.125, "0,13"},
        {"0.00", 1.005, "1,00"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 0.5, "1"},
        {"0.0", 99.96, "100,0"},
        {"0.00", 1e16, "10000000000000000,00"},
        // Sections: positive; negative; zero. A value that rounds to zero is zero.
        {"0.00;(0.00);'zero'", 5, "5,00"},
        {"0.00;(0.00);'zero'", -5, "(5,00)"},
        {"0.00;(0.00);'zero'", 0, "zero"},
        {"0.00;(0.00);'zero'", -0.001, "zero"},
        {"0.00;;'nada'", -5, "-5,00"},
        {"0.00", -0.001, "0,00"},
        {"'a;b' 0", 3, "a;b 3"},
        // Scientific.
        {"0.00E+00", 1234.5, "1,23E+03"},
        {"0.00E-00", 0.000123, "1,23E-04"},
        {"0.00e-0", 1234.5, "1,23e3"},
        {"0.###E+0", 1234.5, "1,235E+3"},
        {"00.0E+0", 1234.5, "12,3E+2"},
        {"0.0E+0", 0, "0,0E+0"},
        // Literals and other characters.
        {"R$ #,##0.00", 1234.5, "R$ 1.234,50"},
        {"\"Total: \"0 kg", 5, "Total: 5 kg"},
        {"", 1.5, "1,5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        SCOPED_TRACE(c.value);
        EXPECT_EQ(s(FormatFloat(QString::fromUtf8(c.pattern), c.value, br)), c.expected);
    }
    // Patterns keep "." for the decimal point and "," for grouping whatever the settings; only the
    // characters written out change.
    TFormatSettings dot = br;
    dot.DecimalSeparator = QLatin1Char('.');
    dot.ThousandSeparator = QLatin1Char(',');
    EXPECT_EQ(s(FormatFloat("#,##0.00", 1234.5, dot)), "1,234.50");
}

TEST(Format, FloatAndCurrencyText)
{
    struct Case
    {
        double value;
        const char *floatText;
        const char *currencyText;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The plain text has at most 15 significant digits, which turns 0.1 + 0.2 into 0,3. A whole
    // number of 15 digits is written out, but 1e15 has 16 and switches to an exponent, as does
    // 0.00001. Currency text rounds to four decimals and never uses an exponent, so 1.00005
    // becomes 1,0001 and -2.5e-7 becomes a plain 0 without a minus.
    const Case cases[] = {
        {0, "0", "0"},
        {1.5, "1,5", "1,5"},
        {100, "100", "100"},
        {0.1 + 0.2, "0,3", "0,3"},
        {1.0 / 3, "0,333333333333333", "0,3333"},
        {2.0 / 3, "0,666666666666667", "0,6667"},
        {-1.23456, "-1,23456", "-1,2346"},
        {1.00005, "1,00005", "1,0001"},
        {0.0001, "0,0001", "0,0001"},
        {0.00001, "1E-5", "0"},
        {-2.5e-7, "-2,5E-7", "0"},
        {123456789012345, "123456789012345", "123456789012345"},
        {1e15, "1E15", "1000000000000000"},
        {1.5e20, "1,5E20", "150000000000000000000"},
        {std::nan(""), "NAN", "NAN"},
        {-inf, "-INF", "-INF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(s(FloatToStr(c.value, br)), c.floatText);
        EXPECT_EQ(s(CurrToStr(c.value, br)), c.currencyText);
    }
}

TEST(Format, NumberParsing)
{
    struct FloatCase
    {
        const char *text;
        std::optional<double> value;
    };
    // Blanks around the number are accepted. Only the decimal separator of the settings counts, so
    // "1.5" is refused, and so is grouping as in "1.234,5". Digits may be missing on one side of
    // the comma but not on both. A number too large for a double is refused instead of becoming
    // infinity.
    const FloatCase floats[] = {
        {"1,5", 1.5},
        {" -1,5E3 ", -1500},
        {"+2e-2", 0.02},
        {",5", 0.5},
        {"7,", 7},
        {"1.5", std::nullopt},
        {"1.234,5", std::nullopt},
        {"", std::nullopt},
        {"1,5x", std::nullopt},
        {"1E", std::nullopt},
        {",", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const FloatCase &c : floats) {
        SCOPED_TRACE(c.text);
        double value = 0;
        // Only the yes or no of this form is checked; the number itself is compared through
        // StrToFloat below.
        EXPECT_EQ(TryStrToFloat(c.text, value, br), c.value.has_value());
        if (c.value)
            EXPECT_DOUBLE_EQ(StrToFloat(c.text, br), *c.value);
        else
            EXPECT_EQ(errorOf([&] { StrToFloat(c.text, br); }),
                      "'" + std::string(c.text) + "' is not a valid floating point value");
    }

    struct IntCase
    {
        const char *text;
        std::optional<int> value;
    };
    // Blanks may come before the number but not after it. Hexadecimal text is read as a 32-bit
    // pattern, so $FFFFFFFF is -1 while $100000000 needs a 33rd bit and is refused. Decimal text
    // has no such wrap: 2147483648 is one past the largest int and fails.
    const IntCase ints[] = {
        {"123", 123},
        {"  -45", -45},
        {"+7", 7},
        {"$FF", 255},
        {"0x1F", 31},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"12 ", std::nullopt},
        {"1,5", std::nullopt},
        {"", std::nullopt},
        {"$", std::nullopt},
    };
    for (const IntCase &c : ints) {
        SCOPED_TRACE(c.text);
        int value = 0;
        EXPECT_EQ(TryStrToInt(c.text, value), c.value.has_value());
        // No row has -99 as its value, so the default can't be mistaken for a parsed number.
        EXPECT_EQ(StrToIntDef(c.text, -99), c.value.value_or(-99));
        // The message quotes the text as it was given, including the blank at the end of "12 ".
        if (!c.value)
            EXPECT_EQ(errorOf([&] { StrToInt(c.text); }),
                      "'" + std::string(c.text) + "' is not a valid integer value");
    }
    EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<qint64>::max());
    // The lowest value has a magnitude one above the highest, so reading the digits as a positive
    // qint64 and negating afterwards would overflow.
    EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<qint64>::min());
    EXPECT_TRUE(errorOf([] { StrToInt64("9223372036854775808"); }).has_value());
}

TEST(Format, DateParsing)
{
    // A date without a year takes the current one, so the expected dates for "05/03" have to come
    // from the clock.
    const int year = QDate::currentDate().year();
    struct Case
    {
        const char *text;
        std::optional<QDateTime> date;     // StrToDate
        std::optional<QDateTime> dateTime; // StrToDateTime
    };
    const QDateTime day(QDate(2024, 3, 5), QTime(0, 0));
    // Text with only a time is a valid date and time on day 0, though it is no valid date.
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    // A day that the month lacks, such as 31/02, is refused and not moved into March. A separator
    // at the end is accepted, one that differs from the settings is not, and a single number is
    // too little for a date. In the row with milliseconds, 37230500 is 10 h (36000000) plus 20 min
    // (1200000) plus 30 s (30000) plus 500. With AM or PM the hour must fit the 12-hour clock:
    // 12:00 AM is midnight and 13:00 PM fails.
    const Case cases[] = {
        {"05/03/2024", day, day},
        {" 5/3/2024 ", day, day},
        {"05/03/2024/", day, day},
        {"05/03", QDateTime(QDate(year, 3, 5), QTime(0, 0)),
         QDateTime(QDate(year, 3, 5), QTime(0, 0))},
        {"31/02/2024", std::nullopt, std::nullopt},
        {"05-03-2024", std::nullopt, std::nullopt},
        {"2024", std::nullopt, std::nullopt},
        {"05/03/2024 10:20", std::nullopt, day.addSecs(10 * 3600 + 20 * 60)},
        {"05/03/2024 10:20:30,500", std::nullopt, day.addMSecs(37230500)},
        {"05/03/2024 2:30 PM", std::nullopt, day.addSecs(14 * 3600 + 30 * 60)},
        {"05/03/2024 12:00 AM", std::nullopt, day},
        {"05/03/2024 10:20 xyz", std::nullopt, std::nullopt},
        {"05/03/2024 25:00", std::nullopt, std::nullopt},
        {"05/03/2024 13:00 PM", std::nullopt, std::nullopt},
        {"10:20", std::nullopt, base.addSecs(10 * 3600 + 20 * 60)},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        TDateTime value = 0;
        EXPECT_EQ(TryStrToDate(c.text, value, br), c.date.has_value());
        if (c.date)
            EXPECT_EQ(toQDateTime(StrToDate(c.text, br)), *c.date);
        else
            EXPECT_EQ(errorOf([&] { StrToDate(c.text, br); }),
                      "'" + std::string(c.text) + "' is not a valid date");
        // This call writes to the same variable as the date call above, and the next check reads
        // it directly, so here the result of the Try form itself is compared.
        EXPECT_EQ(TryStrToDateTime(c.text, value, br), c.dateTime.has_value());
        if (c.dateTime)
            EXPECT_EQ(toQDateTime(value), *c.dateTime);
        else
            EXPECT_EQ(errorOf([&] { StrToDateTime(c.text, br); }),
                      "'" + std::string(c.text) + "' is not a valid date and time");
    }
    EXPECT_EQ(toQTime(StrToTime("14:07:09", br)), QTime(14, 7, 9));
    EXPECT_EQ(errorOf([] { StrToTime("14h", br); }), "'14h' is not a valid time");

    // The short date format sets the order of the numbers.
    TFormatSettings us = br;
    us.ShortDateFormat = QStringLiteral("m-d-yyyy");
    us.DateSeparator = QLatin1Char('-');
    EXPECT_EQ(toQDate(StrToDate("3-5-2024", us)), QDate(2024, 3, 5));
    // The "-" separator set above still applies; only the order of the numbers changes.
    us.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    EXPECT_EQ(toQDate(StrToDate("2024-3-5", us)), QDate(2024, 3, 5));

    // Two-digit years land in the hundred years starting `window` years back.
    struct YearCase
    {
        int year, currentYear, window, expected;
    };
    // With 2025 and a window of 50 the range is 1975 to 2074, so 75 gives 1975 and 74 gives 2074.
    // A window of 0 keeps the century of the current year instead: in 2025 the year 5 is 2005,
    // although that lies in the past.
    const YearCase years[] = {
        {30, 2025, 50, 2030}, {75, 2025, 50, 1975}, {74, 2025, 50, 2074}, {80, 2025, 50, 1980},
        {99, 2000, 50, 1999}, {49, 2000, 50, 2049}, {5, 2025, 0, 2005},   {99, 2025, 0, 2099},
    };
    for (const YearCase &c : years)
        EXPECT_EQ(expandTwoDigitYear(c.year, c.currentYear, c.window), c.expected)
            << c.year << " in " << c.currentYear;
    // Worked out from the clock because the answer moves with it: up to 2074 the year 24 means
    // 2024, from 2075 on it means 2124.
    const int shortYear = expandTwoDigitYear(24, year, 50);
    EXPECT_EQ(toQDate(StrToDate("05/03/24", br)), QDate(shortYear, 3, 5));
}

TEST(Format, FieldValueAsText)
{
    struct Case
    {
        QVariant value;
        TFieldType type;
        const char *expected;
    };
    const QDateTime midnight(QDate(2024, 3, 5), QTime(0, 0));
    // Field values may arrive as text, and numbers in it are read with a point or a comma.
    // 9007199254740993 is 2^53 + 1, which a double can't hold, so large integers must not pass
    // through one. 0.1f widened to double would show as 0,100000001490116 with 15 digits, so
    // single values need fewer. ftFMTBcd text keeps all its digits and loses only needless zeros
    // and the sign of a zero. Blob bytes are read as Latin-1, which makes E9 an é, and control
    // bytes stay.
    const Case cases[] = {
        {42, ftInteger, "42"},
        {QStringLiteral("42"), ftLargeint, "42"},
        {Q_INT64_C(9007199254740993), ftLargeint, "9007199254740993"},
        {1.5, ftFloat, "1,5"},
        {QStringLiteral("1.5"), ftFloat, "1,5"},
        {QStringLiteral("1,5"), ftCurrency, "1,5"},
        {0.1f, ftSingle, "0,1"},
        {1.23456, ftBCD, "1,2346"},
        {QStringLiteral("00123.4500"), ftFMTBcd, "123,45"},
        {QStringLiteral("-12345678901234567890.123"), ftFMTBcd, "-12345678901234567890,123"},
        {QStringLiteral("-0.000"), ftFMTBcd, "0"},
        {QDate(2024, 3, 5), ftDate, "05/03/2024"},
        {sample, ftDate, "05/03/2024"},
        {QTime(14, 7, 9), ftTime, "14:07:09"},
        {midnight, ftDateTime, "05/03/2024"},
        {sample, ftTimeStamp, "05/03/2024 14:07:09"},
        {QStringLiteral("2024-03-05 14:07:09"), ftDateTime, "05/03/2024 14:07:09"},
        {QStringLiteral("2024-03-05"), ftDate, "05/03/2024"},
        {true, ftBoolean, "True"},
        {0, ftBoolean, "False"},
        {QStringLiteral("abc"), ftString, "abc"},
        {QByteArray("\xE9\x01z"), ftBlob, "\xC3\xA9\x01z"},
        {VarNull(), ftInteger, ""},
        {QVariant(QMetaType::fromType<int>()), ftInteger, ""},
        {QVariant(QMetaType::fromType<QDateTime>()), ftDateTime, ""},
        {QVariant(), ftString, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(s(fieldTypeName(c.type) + QLatin1Char(' ') + c.value.toString()));
        EXPECT_EQ(s(FieldValueAsText(c.value, c.type, br)), c.expected);
    }
    // The message names Int64 even for an ftInteger field, since that is the type the text is
    // converted to.
    EXPECT_EQ(errorOf([] { FieldValueAsText(QStringLiteral("abc"), ftInteger, br); }),
              "Could not convert variant of type (String) into type (Int64)");
}

TEST(Format, VariantToText)
{
    struct Case
    {
        QVariant value;
        const char *text;
        const char *typeName;
    };
    // Null and Unassigned both give an empty text and differ only in their type name. A QVariant
    // that has a type but no value counts as Null. Dates, times and both together share the one
    // name Date.
    const Case cases[] = {
        {VarNull(), "", "Null"},
        {VarUnassigned(), "", "Empty"},
        {QVariant(QMetaType::fromType<QString>()), "", "Null"},
        {true, "True", "Boolean"},
        {-7, "-7", "Integer"},
        {Q_INT64_C(1) << 62, "4611686018427387904", "Int64"},
        {1.5, "1,5", "Double"},
        {QStringLiteral("x"), "x", "String"},
        {QDate(2024, 3, 5), "05/03/2024", "Date"},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), "05/03/2024", "Date"},
        {sample, "05/03/2024 14:07:09", "Date"},
        {QTime(14, 7, 9), "14:07:09", "Date"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typeName);
        EXPECT_EQ(s(VarToStr(c.value, br)), c.text);
        EXPECT_EQ(s(VarTypeAsText(c.value)), c.typeName);
    }
    EXPECT_TRUE(VarIsNull(VarNull()));
    EXPECT_FALSE(VarIsEmpty(VarNull()));
    EXPECT_TRUE(VarIsEmpty(VarUnassigned()));
    EXPECT_FALSE(VarIsNull(VarUnassigned()));
    // A null QString put into a variant is still a text, unlike the QVariant in the table above
    // that was made from the string type alone.
    EXPECT_FALSE(VarIsNull(QString()));
    // VarToStr gives an empty text for Null, whereas this stricter form raises.
    EXPECT_EQ(errorOf([] { VarAsString(VarNull(), br); }),
              "Could not convert variant of type (Null) into type (String)");
}

TEST(Format, VariantConversions)
{
    using Result = std::variant<double, std::string>; // a value or the error text
    struct Case
    {
        const char *name;
        // One return type lets a single table hold every conversion; integers and booleans are
        // cast to double, which is exact for the small values used.
        std::function<double()> convert;
        Result expected;
    };
    const QVariant text15 = QStringLiteral("1,5");
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, unlike FormatFloat, which
    // writes 2.5 as 3. True is -1 as a number, but a bool cast by C++ is 1. Unassigned counts as 0
    // while Null raises. A number outside the int range has an overflow message of its own,
    // separate from unreadable text. Date text must follow the settings, so the year-first form
    // that FieldValueAsText takes is refused here.
    const Case cases[] = {
        {"double from text", [&] { return VarToDouble(text15, br); }, 1.5},
        {"double from C text", [] { return VarToDouble(QStringLiteral("1.5"), br); },
         "Could not convert variant of type (String) into type (Double)"},
        {"double from Null", [] { return VarToDouble(VarNull(), br); },
         "Could not convert variant of type (Null) into type (Double)"},
        {"double from Unassigned", [] { return VarToDouble(VarUnassigned(), br); }, 0.0},
        {"double from true", [] { return VarToDouble(true, br); }, -1.0},
        {"double from date", [] { return VarToDouble(QDate(2024, 3, 5), br); }, 45356.0},
        {"int64 from 2.5", [] { return double(VarToInt64(2.5, br)); }, 2.0},
        {"int64 from 3.5", [] { return double(VarToInt64(3.5, br)); }, 4.0},
        {"int64 from -2.5", [] { return double(VarToInt64(-2.5, br)); }, -2.0},
        {"int64 from text", [] { return double(VarToInt64(QStringLiteral("12"), br)); }, 12.0},
        {"int64 from decimal text", [] { return double(VarToInt64(QStringLiteral("2,5"), br)); },
         2.0},
        {"int64 from bad text", [] { return double(VarToInt64(QStringLiteral("x"), br)); },
         "Could not convert variant of type (String) into type (Int64)"},
        {"int from big double", [] { return double(VarToInt(3e10, br)); },
         "Overflow while converting variant of type (Double) into type (Integer)"},
        {"int from bad text", [] { return double(VarToInt(QStringLiteral("x"), br)); },
         "Could not convert variant of type (String) into type (Integer)"},
        {"bool from text", [] { return double(VarToBool(QStringLiteral("TRUE"), br)); }, 1.0},
        {"bool from zero text", [] { return double(VarToBool(QStringLiteral("0"), br)); }, 0.0},
        {"bool from word", [] { return double(VarToBool(QStringLiteral("sim"), br)); },
         "Could not convert variant of type (String) into type (Boolean)"},
        {"date from text", [] { return VarToDateTime(QStringLiteral("05/03/2024 12:00"), br); },
         45356.5},
        {"date from bad text", [] { return VarToDateTime(QStringLiteral("2024-03-05"), br); },
         "Could not convert variant of type (String) into type (Date)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The kind of expected result picks the check: a number means the call must return, a text
        // means it must raise exactly that message.
        if (const double *value = std::get_if<double>(&c.expected))
            EXPECT_DOUBLE_EQ(c.convert(), *value);
        else
            EXPECT_EQ(errorOf(c.convert), std::get<std::string>(c.expected));
    }
}

TEST(Format, VariantComparison)
{
    using R = VariantRelationship;
    struct Case
    {
        QVariant left;
        QVariant right;
        R expected;
    };
    // Two texts compare as text, so "10" comes before "9", but against a number the text is
    // converted first and 10 is greater. The two large integers become equal as doubles, so they
    // must be compared as integers. False is less than true even though true converts to -1. Null
    // and Unassigned equal only themselves, and against anything else the answer is NotEqual,
    // without an order.
    const Case cases[] = {
        {VarNull(), VarNull(), R::Equal},
        {VarUnassigned(), VarUnassigned(), R::Equal},
        {VarNull(), VarUnassigned(), R::NotEqual},
        {VarNull(), 0, R::NotEqual},
        {QStringLiteral(""), VarUnassigned(), R::NotEqual},
        {QStringLiteral("abc"), QStringLiteral("abd"), R::LessThan},
        {QStringLiteral("a"), QStringLiteral("A"), R::GreaterThan},
        {QStringLiteral("10"), QStringLiteral("9"), R::LessThan},
        {QStringLiteral("10"), 9, R::GreaterThan},
        {QStringLiteral("1,5"), 1.5, R::Equal},
        {2, 2.0, R::Equal},
        {Q_INT64_C(9007199254740993), Q_INT64_C(9007199254740992), R::GreaterThan},
        {QDate(2024, 3, 5), QStringLiteral("05/03/2024"), R::Equal},
        {QDate(2024, 3, 5), sample, R::LessThan},
        {false, true, R::LessThan},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(s(VarTypeAsText(c.left) + QLatin1Char('/') + VarTypeAsText(c.right)));
        EXPECT_EQ(VarCompareValue(c.left, c.right, br), c.expected);
    }
    // Text that can't be read as a number raises when compared with one; it does not count as
    // unequal.
    EXPECT_EQ(errorOf([] { VarCompareValue(QStringLiteral("abc"), 1, br); }),
              "Could not convert variant of type (String) into type (Double)");

    // Sorting puts Unassigned, then Null, before every value.
    EXPECT_LT(VarCompare(VarUnassigned(), VarNull(), br), 0);
    // VarCompareValue answers NotEqual for Null against a number, which can't order a list, so
    // VarCompare ranks it below even a hugely negative value.
    EXPECT_LT(VarCompare(VarNull(), -1e300, br), 0);
    // An empty text is a value and sorts after Null.
    EXPECT_GT(VarCompare(QStringLiteral(""), VarNull(), br), 0);
    EXPECT_EQ(VarCompare(VarNull(), VarNull(), br), 0);
    EXPECT_EQ(VarCompare(3, 3.0, br), 0);
}

TEST(Format, WorkstationSettingsAreProcessWide)
{
    // The calls without a settings argument use the process-wide ones, which have to be Brazilian
    // at this point.
    EXPECT_EQ(s(FloatToStr(1.5)), "1,5");
    // This is a copy, so changing it has no effect until it is set below.
    TFormatSettings dot = workstationFormatSettings();
    dot.DecimalSeparator = QLatin1Char('.');
    setWorkstationFormatSettings(dot);
    // The texts are only collected here and checked once the settings are back.
    const QString changed = FloatToStr(1.5);
    const QString date = DateToStr(45356);
    // Without this, tests that run later in the same process would get a point as decimal
    // separator.
    setWorkstationFormatSettings(brazilianFormatSettings());
    EXPECT_EQ(s(changed), "1.5");
    // Only the decimal separator was changed, so the date must look as before.
    EXPECT_EQ(s(date), "05/03/2024");
    // Shows that the settings are really back, not just that the change had worked.
    EXPECT_EQ(s(FloatToStr(1.5)), "1,5");
}
