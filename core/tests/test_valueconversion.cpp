// Values converted to the target column's kind: what the column keeps unchanged passes,
// everything else fails with a message instead of arriving rounded, shifted or as NULL.
#include "common/error.h"
#include "dml/valueconversion.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

#include <cmath>

using namespace tolvaren;

// Sends each case through both ConvertForTarget, which returns a new value, and
// ConvertForTargetInPlace, which changes its argument, and requires the same outcome from both. A
// new case needs only a row in the table.
TEST(ConvertForTarget, KeepsWhatTheColumnHoldsAndRefusesTheRest)
{
    struct Case
    {
        const char *what;
        // The type held by the variant matters as much as the number: 9007199254740993 arrives
        // once as a 64-bit integer and once as text, and each must be refused for a double column.
        QVariant value;
        TFieldType kind;
        // The same value can pass on one engine and fail on another: "infinity" as a date is kept
        // as text for PostgreSQL and refused for Firebird, and 0000-00-00 is kept for MySQL and
        // refused for SQLite.
        const char *engine;
        // Compared as text, so the integer type may differ from the converted one. Date-times are
        // given in UTC because it has no daylight-saving gaps, and a wall clock such as 00:30 on
        // 2018-11-04 exists there.
        QVariant expected; // invalid: refused
    };
    // Three characters with a NUL in the middle. PostgreSQL cannot store NUL in a text, so the
    // value is refused there and kept unchanged for MySQL.
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    // Many cases sit on either side of a limit: -32768 fits a smallint and -32769 does not, and
    // 2147483648 is one more than an integer holds. A double takes -12345678901234500000.000,
    // which has 15 significant digits before its zeros, but not 0.12345678901234567, which has 17.
    // For an unscaled decimal the exponent moves the point and uses up decimals: 1.50e1 has two,
    // loses one and becomes 15.0. Microseconds exceed the milliseconds of a QDateTime, so
    // PostgreSQL gets them as text.
    const Case cases[] = {
        // Whole numbers beyond 2^53 do not fit a double.
        {"2^53 + 1 to double", qlonglong(9007199254740993), ftFloat, "PostgreSQL", {}},
        {"2^53 to double", qlonglong(9007199254740992), ftFloat, "PostgreSQL", 9007199254740992.0},
        {"exact text to double", QStringLiteral("0.1"), ftFloat, "Firebird", 0.1},
        {"fifteen digits to double", QStringLiteral("-123456789012.345"), ftFloat, "PostgreSQL",
         -123456789012.345},
        {"small text to double", QStringLiteral("0.000000000000000000001"), ftFloat, "MySQL",
         1e-21},
        {"negative zero text to double", QStringLiteral("-0.00"), ftFloat, "PostgreSQL", 0.0},
        {"signs and points at the ends", QStringLiteral("+.5"), ftFloat, "PostgreSQL", 0.5},
        {"blanks around a decimal", QStringLiteral(" 1. "), ftFloat, "PostgreSQL", 1.0},
        {"fifteen digits and zeros", QStringLiteral("-12345678901234500000.000"), ftFloat,
         "PostgreSQL", -12345678901234500000.0},
        {"an exponent", QStringLiteral("1.5e3"), ftFloat, "PostgreSQL", 1500.0},
        {"sixteen digits a double misses",
         QStringLiteral("9007199254740993"),
         ftFloat,
         "PostgreSQL",
         {}},
        {"seventeen digits a double misses",
         QStringLiteral("0.12345678901234567"),
         ftFloat,
         "SQLite",
         {}},
        // A single-precision column keeps a float, or the same shortest decimal.
        {"0.1 to single", 0.1, ftSingle, "MySQL", 0.1},
        {"a float's own value to single", double(0.1f), ftSingle, "Firebird", double(0.1f)},
        {"nine digits to single", 0.123456789, ftSingle, "MySQL", {}},
        // Dates and times Qt cannot hold: never NULL in their place.
        {"invalid date", QDate(), ftDate, "PostgreSQL", {}},
        {"invalid date-time", QDateTime(), ftDateTime, "MySQL", {}},
        {"invalid time", QTime(25, 0), ftTime, "MySQL", {}},
        // Dates that only the target's server reads, in the ISO form only.
        {"infinity on PostgreSQL", QStringLiteral("infinity"), ftDate, "PostgreSQL",
         QStringLiteral("infinity")},
        {"date before Christ", QStringLiteral("0044-03-15 BC"), ftDate, "PostgreSQL",
         QStringLiteral("0044-03-15 BC")},
        {"infinity elsewhere", QStringLiteral("infinity"), ftDate, "Firebird", {}},
        {"zero date on MySQL", QStringLiteral("0000-00-00"), ftDate, "MySQL",
         QStringLiteral("0000-00-00")},
        {"zero date-time on MySQL", QStringLiteral("0000-00-00 00:00:00"), ftDateTime, "MySQL",
         QStringLiteral("0000-00-00 00:00:00")},
        {"zero date elsewhere", QStringLiteral("0000-00-00"), ftDate, "SQLite", {}},
        {"day and month ambiguous", QStringLiteral("01/02/2020"), ftDate, "PostgreSQL", {}},
        {"time part into a date", QStringLiteral("2020-01-01 10:00:00"), ftDate, "PostgreSQL", {}},
        {"midnight into a date", QStringLiteral("2020-01-01 00:00:00"), ftDate, "Firebird",
         QDate(2020, 1, 1)},
        {"trailing text", QStringLiteral("2020-01-01x"), ftDateTime, "Firebird", {}},
        // Date-time texts as sources give them, read as the wall clock they name.
        {"plain date-time text", QStringLiteral("2020-02-29 23:59:59"), ftDateTime, "PostgreSQL",
         QDateTime(QDate(2020, 2, 29), QTime(23, 59, 59), Qt::UTC)},
        {"daylight-saving gap with T and tenths", QStringLiteral("2018-11-04T00:30:00.5"),
         ftDateTime, "Firebird", QDateTime(QDate(2018, 11, 4), QTime(0, 30, 0, 500), Qt::UTC)},
        {"date text to date-time", QStringLiteral("1890-02-28"), ftDateTime, "SQLite",
         QDateTime(QDate(1890, 2, 28), QTime(0, 0), Qt::UTC)},
        {"day that does not exist",
         QStringLiteral("2021-02-29 10:00:00"),
         ftDateTime,
         "Firebird",
         {}},
        {"hour 24", QStringLiteral("2020-01-01 24:00:00"), ftDateTime, "SQLite", {}},
        {"microseconds go as text", QStringLiteral("2020-01-01 10:00:00.123456"), ftDateTime,
         "PostgreSQL", QStringLiteral("2020-01-01 10:00:00.123456")},
        {"microseconds beyond Firebird",
         QStringLiteral("2020-01-01 10:00:00.123456"),
         ftDateTime,
         "Firebird",
         {}},
        // Whole numbers against the column's range.
        {"smallint lower bound", -32768, ftSmallint, "MySQL", -32768},
        {"below smallint", -32769, ftSmallint, "MySQL", {}},
        {"negative into a byte", -1, ftByte, "MySQL", {}},
        {"unsigned into longword", uint(4294967295u), ftLongWord, "MySQL", qlonglong(4294967295)},
        {"unsigned beyond bigint",
         qulonglong(18446744073709551615ull),
         ftLargeint,
         "PostgreSQL",
         {}},
        // A decimal column without a declared scale keeps the one the value was written with.
        {"unscaled decimal keeps its zeros", QStringLiteral("1.50"), ftBCD, "PostgreSQL",
         QStringLiteral("1.50")},
        {"unscaled decimal with an exponent", QStringLiteral("1.50e1"), ftBCD, "PostgreSQL",
         QStringLiteral("15.0")},
        {"unscaled zero", QStringLiteral("-0.000"), ftBCD, "PostgreSQL", QStringLiteral("0.000")},
        {"offset into a date-time",
         QStringLiteral("10000-01-01 10:00:00+02"),
         ftDateTime,
         "PostgreSQL",
         {}},
        {"bigint into bigint", qlonglong(-9007199254740993), ftLargeint, "PostgreSQL",
         qlonglong(-9007199254740993)},
        {"bigint beyond integer", qlonglong(2147483648), ftInteger, "PostgreSQL", {}},
        {"wall clock into a timestamp", QDateTime(QDate(2018, 11, 4), QTime(0, 30), Qt::UTC),
         ftTimeStamp, "PostgreSQL", QDateTime(QDate(2018, 11, 4), QTime(0, 30), Qt::UTC)},
        {"local date-time as its wall clock", QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)),
         ftDateTime, "MySQL", QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC)},
        {"text into text", QStringLiteral(" Ação "), ftString, "PostgreSQL",
         QStringLiteral(" Ação ")},
        {"NUL in a text on PostgreSQL", withNul, ftMemo, "PostgreSQL", {}},
        {"NUL in a text elsewhere", withNul, ftString, "MySQL", withNul},
        {"number into text", 2.5, ftWideString, "Firebird", QStringLiteral("2.5")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Only the name and the type are set, so no size, precision or scale is declared. The
        // cases on unscaled decimals depend on this.
        TFieldInfo column;
        column.name = QStringLiteral("campo");
        column.dataType = c.kind;
        // The conversion in place ends the same way: the same value of the same kind, or the
        // same refusal with the value left as it was.
        QVariant inPlace = c.value;
        // Stays empty when the conversion succeeds. The result is judged further down, once it is
        // known whether the case expects a refusal.
        QString inPlaceRefusal;
        try {
            ConvertForTargetInPlace(inPlace, column, c.engine);
        } catch (const Error &error) {
            inPlaceRefusal = error.message();
        }
        if (!c.expected.isValid()) {
            try {
                // Reaching the next line means that a value was accepted that should have been
                // refused. The failure shows what it became, and the loop goes on with the other
                // cases.
                const QVariant stored = ConvertForTarget(c.value, column, c.engine);
                ADD_FAILURE() << "stored as " << stored.toString().toStdString();
            } catch (const Error &error) {
                // The message must name the column, so that a user can tell which field of a row
                // was refused.
                EXPECT_TRUE(error.message().contains(QStringLiteral("campo"))) << error.what();
                EXPECT_EQ(inPlaceRefusal, error.message());
                // A refusal must not leave a half-converted value behind, since the caller still
                // holds this variant.
                EXPECT_EQ(inPlace, c.value);
            }
            // The conversion below is not inside a try block, so a refused case must not reach it.
            continue;
        }
        const QVariant converted = ConvertForTarget(c.value, column, c.engine);
        EXPECT_EQ(converted.toString(), c.expected.toString());
        EXPECT_TRUE(inPlaceRefusal.isEmpty()) << inPlaceRefusal.toStdString();
        // Equal text is not enough: the number 2.5 and the text "2.5" print alike but would be
        // bound as different types.
        EXPECT_EQ(inPlace.typeId(), converted.typeId());
        EXPECT_EQ(inPlace.toString(), converted.toString());
        // Two date-times can show the same clock time while one is local and the other UTC, so the
        // time spec is compared as well.
        if (converted.typeId() == QMetaType::QDateTime)
            EXPECT_EQ(inPlace.toDateTime().timeSpec(), converted.toDateTime().timeSpec());
    }
}

// Zero and negative zero compare equal, so a plain comparison of the numbers would miss a lost
// sign. The test looks at the text and at the sign bit instead.
TEST(BindForm, NegativeZeroKeepsItsSignOnPostgreSQL)
{
    const QVariant bound = BindForm(-0.0, QStringLiteral("PostgreSQL"));
    // For PostgreSQL the sign must be visible in the bound value's text.
    EXPECT_EQ(bound.toString(), QStringLiteral("-0"));
    // For Firebird the value is read back as a double, and signbit tells -0.0 from 0.0.
    EXPECT_TRUE(std::signbit(BindForm(-0.0, QStringLiteral("Firebird")).toDouble()));
}
