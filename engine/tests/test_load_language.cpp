// The LOAD statement's shared grammar: field list, types, DEFAULT, number and date texts,
// values by kind, WHERE as a filter and ORDER BY as an index.

#include "common/error.h"
#include "load/loadfilter.h"
#include "load/loadlanguage.h"
#include "memtable/memtable.h"
#include "loadfixture.h"

#include <gtest/gtest.h>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Runs just the field-list step and drops the specs it prepares, because these tests look at the
// field definitions left in t. It does not call CreateDataSet, so a test that stores rows has to
// do that itself before the first Append.
void createFields(TMemTable &t, const QString &statement)
{
    QStringList specs;
    CreatePreparedLoadFields(t, statement, specs);
}

} // namespace

TEST(LoadFields, KindsSizesAndAliases)
{
    TMemTable t;
    // The statement mixes CRLF and LF line breaks and upper and lower case type names on purpose:
    // neither may change how a field is read.
    createFields(t, QStringLiteral(
                        "LOAD [a/b/c], [x] TYPE string(20) AS s, [n] TYPE INTEGER AS n,\r\n"
                        "[big] TYPE BIGINT AS big, [f] TYPE float AS f, [d] TYPE DATE AS d,\n"
                        "[dt] TYPE DATETIME AS dt, [t] TYPE TIME AS t, [m] TYPE TEXT AS m,\n"
                        "[b] TYPE BLOB AS b, [z] AS z DEFAULT 'abc', [w] AS w:FN upper\n"
                        "FROM /tmp/*.XML (XMLSIMPLE, TABLE IS [r])"));
    ASSERT_EQ(t.FieldCount(), 12);
    // Without AS the field is named after the last step of its path, so [a/b/c] becomes c. Without
    // TYPE it is a string of size 100, while string(20) brings its own size.
    EXPECT_EQ(t.Field(0).name, "c");
    EXPECT_EQ(t.Field(0).dataType, ftString);
    EXPECT_EQ(t.Field(0).size, 100);
    EXPECT_EQ(t.Field(1).size, 20);
    // The list is matched by position. TEXT gives ftMemo, and the last two fields, z and w, have
    // no TYPE and so come out as ftString like the first.
    const QList<TFieldType> kinds = {ftString,   ftString, ftInteger, ftLargeint,
                                     ftFloat,    ftDate,   ftDateTime, ftTime,
                                     ftMemo,     ftBlob,   ftString,  ftString};
    for (int i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(t.Field(i).dataType, kinds.at(i)) << i;
    // The DEFAULT and ":FN" tails must be cut off the alias; if either stayed in the name, a
    // lookup by "z" or "w" would fail.
    EXPECT_EQ(t.Field(10).name, "z");
    EXPECT_EQ(t.Field(11).name, "w");
}

TEST(LoadFields, SyntaxErrors)
{
    struct Case
    {
        const char *statement;
        const char *error;
    };
    // The messages are compared whole, so their wording, spacing and line break are part of what
    // is kept. STRING(0) counts as having no size, just like a bare STRING. Names are compared
    // without regard to case, so y and Y clash, and the message quotes the second spelling.
    const Case cases[] = {
        {"SELECT [a] FROM x", "Error: not found clause LOAD."},
        {"LOAD [a] AS a", "Error: not found clause FROM."},
        {"LOAD   FROM x", "Error: Fields not found."},
        {"LOAD [a], [b], FROM x", "Error Syntax: \",\" comma left [a]\n [b], <<<-----"},
        {"LOAD [x] TYPE STRING AS y FROM f", "Error: Syntax -> field size not found (0) [x] TYPE STRING AS y"},
        {"LOAD [x] TYPE STRING(0) AS y FROM f", "Error: Syntax -> field size not found (0) [x] TYPE STRING(0) AS y"},
        {"LOAD [x] TYPE NUMBER AS y FROM f", "Error: Syntax -> field type not found (0) [x] TYPE NUMBER AS y"},
        {"LOAD [x] AS y TYPE INTEGER FROM f", "Error: Syntax \"y TYPE INTEGER\" Field Invalid"},
        {"LOAD x AS y FROM f", "Error: Syntax x AS y"},
        {"LOAD [x] AS y, [z] AS Y FROM f", "Error: Syntax \"Y\" Field Duplicate"},
    };
    for (const Case &c : cases) {
        // A new table for each statement keeps fields left by a failed one from showing up as
        // duplicates in the next.
        TMemTable t;
        EXPECT_EQ(errorText([&] { createFields(t, QString::fromUtf8(c.statement)); }),
                  QString::fromUtf8(c.error))
            << c.statement;
    }
}

TEST(LoadFields, Default)
{
    // The default replaces a value that is blank once trimmed, so two spaces give abc. A value
    // with content comes back untouched, outer spaces included, and a null value without a DEFAULT
    // gives an empty text.
    EXPECT_EQ(ExtractLoadDefault(QStringLiteral("[x] AS y DEFAULT 'abc'"), QStringLiteral("  ")),
              "abc");
    EXPECT_EQ(ExtractLoadDefault(QStringLiteral("[x] AS y DEFAULT 'abc'"), QStringLiteral(" v ")),
              " v ");
    EXPECT_EQ(ExtractLoadDefault(QStringLiteral("[x] AS y"), QString()), "");
    // DEFAULT needs a value and has to stand after AS. In the second case the message quotes what
    // follows the DEFAULT keyword, "1 AS y".
    EXPECT_EQ(errorText([] { ExtractLoadDefault(QStringLiteral("[x] AS y DEFAULT "), {}); }),
              "Error: Syntax \"default\". Value not found [x] AS y DEFAULT ");
    EXPECT_EQ(errorText([] { ExtractLoadDefault(QStringLiteral("[x] DEFAULT 1 AS y"), {}); }),
              "Error: Syntax next \" AS \". 1 AS y");
}

TEST(LoadValues, NumbersEitherSeparator)
{
    // Where both separators occur, the later one marks the decimals and the earlier one is
    // dropped, so both spellings give 1234.56. A lone comma is a decimal mark too, and trailing
    // letters are an error instead of being ignored.
    EXPECT_DOUBLE_EQ(ParseLoadNumber(QStringLiteral("1.234,56")), 1234.56);
    EXPECT_DOUBLE_EQ(ParseLoadNumber(QStringLiteral("1,234.56")), 1234.56);
    EXPECT_DOUBLE_EQ(ParseLoadNumber(QStringLiteral("12")), 12);
    EXPECT_DOUBLE_EQ(ParseLoadNumber(QStringLiteral("-0,5")), -0.5);
    EXPECT_FALSE(errorText([] { ParseLoadNumber(QStringLiteral("1x")); }).isEmpty());
}

TEST(LoadValues, DatesInThreeStyles)
{
    const QDate expected(2020, 1, 15);
    for (const char *text : {"2020-01-15", "15-01-2020", "15/01/2020", "2020/01/15", "2020.01.15",
                             "15.01.2020"})
        EXPECT_EQ(ParseLoadDate(QString::fromLatin1(text)), expected) << text;
    // With two-digit parts the separator decides the order. Dashes read day, month, year, giving 1
    // February of year 3; slashes read year, month, day, giving 3 February of year 1. No century
    // is added.
    EXPECT_EQ(ParseLoadDate(QStringLiteral("01-02-03")), QDate(3, 2, 1));
    EXPECT_EQ(ParseLoadDate(QStringLiteral("01/02/03")), QDate(1, 2, 3));
    EXPECT_EQ(ParseLoadDate(QStringLiteral("1850-02-28")), QDate(1850, 2, 28));
    EXPECT_EQ(errorText([] { ParseLoadDate(QStringLiteral("x")); }), "Could not parse date: x");
    // This text has the right shape but names a day that does not exist, so it must fail and not
    // roll over into March.
    EXPECT_FALSE(errorText([] { ParseLoadDate(QStringLiteral("2020-02-30")); }).isEmpty());

    // A wall-clock time inside the daylight-saving gap of some zones is kept as written.
    const QDateTime dt = ParseLoadDateTime(QStringLiteral("2018-11-04 00:30:00"));
    EXPECT_EQ(dt.date(), QDate(2018, 11, 4));
    EXPECT_EQ(dt.time(), QTime(0, 30));
    // The hour needs two digits: "00:30:00" is accepted above, "7:05:00" is refused with the whole
    // text quoted.
    EXPECT_EQ(errorText([] { ParseLoadDateTime(QStringLiteral("2020-01-15 7:05:00")); }),
              "Could not parse date/time: 2020-01-15 7:05:00");
}

TEST(LoadValues, ByKindAndAppend)
{
    TMemTable t;
    createFields(t, QStringLiteral("LOAD [s] AS s, [i] TYPE INTEGER AS i, [b] TYPE BIGINT AS b, "
                                   "[f] TYPE FLOAT AS f, [t] TYPE TIME AS t FROM x"));
    // The fields must exist before the data set is created, and a record must be open before
    // values are set. The values below are written to and read back from this one appended record.
    t.CreateDataSet();
    t.Append();
    // The last argument asks for appending, so the three calls build "a", "a " and "a b". The
    // blank in the middle has to survive here, whereas a blank for the integer field below is
    // stored as null.
    SetLoadFieldValue(t, QStringLiteral("s"), QStringLiteral("a"), true);
    SetLoadFieldValue(t, QStringLiteral("s"), QStringLiteral(" "), true);
    SetLoadFieldValue(t, QStringLiteral("s"), QStringLiteral("b"), true);
    SetLoadFieldValue(t, QStringLiteral("i"), QStringLiteral(" "), false);
    // This is 2^53 + 1, the first whole number a double cannot hold. Were the text converted
    // through a double, it would come back as 9007199254740992.
    SetLoadFieldValue(t, QStringLiteral("b"), QStringLiteral("9007199254740993"), false);
    SetLoadFieldValue(t, QStringLiteral("f"), QStringLiteral("2,5"), false);
    SetLoadFieldValue(t, QStringLiteral("t"), QStringLiteral("13:45:10"), false);
    EXPECT_EQ(t.FieldValue(QStringLiteral("s")).toString(), "a b");
    EXPECT_TRUE(t.FieldValue(QStringLiteral("i")).isNull());
    EXPECT_EQ(t.FieldValue(QStringLiteral("b")).toLongLong(), 9007199254740993LL);
    EXPECT_DOUBLE_EQ(t.FieldValue(QStringLiteral("f")).toDouble(), 2.5);
    EXPECT_EQ(t.FieldValue(QStringLiteral("t")).toTime(), QTime(13, 45, 10));

    // A text that is no number fails with the field and the row, never a silent 0.
    EXPECT_EQ(errorText([&] { SetLoadFieldValue(t, QStringLiteral("i"), QStringLiteral("abc"), false, 7); }),
              "Error: Value Inválid Field i: Value -> abc Error: 'abc' is not a valid integer "
              "value Row: 7");
    EXPECT_TRUE(errorText([&] { SetLoadFieldValue(t, QStringLiteral("b"), QStringLiteral("abc"), false); })
                    .startsWith("Error: Value Inválid Field b: Value -> abc Error: "));
}

TEST(LoadClauses, WhereAndOrderBy)
{
    // WHERE has to stop at ORDER BY, and ORDER BY has to stop at REPEAT, or the repeat group would
    // be taken for part of the sort fields.
    const QString s = QStringLiteral("LOAD [a] AS A, [b] AS B FROM f (XMLSIMPLE, TABLE IS [r]) "
                                     "WHERE A > 1 ORDER BY A DESC, B ASC REPEAT [x<*>] -> g");
    EXPECT_EQ(ExtractWhereClause(s), "A > 1");
    // Each field keeps its own direction.
    EXPECT_EQ(ExtractOrderByClause(s), "A:D;B");
    // The keywords match in lower case as well. A missing clause gives an empty text, but a clause
    // without fields is an error.
    EXPECT_EQ(ExtractOrderByClause(QStringLiteral("LOAD [a] FROM f (x) order by a")), "a");
    EXPECT_EQ(ExtractOrderByClause(QStringLiteral("LOAD [a] FROM f (x)")), "");
    EXPECT_EQ(errorText([] { ExtractOrderByClause(QStringLiteral("LOAD [a] FROM f (x) ORDER BY ")); }),
              "Error Syntax: -> ORDER BY");

    TMemTable t;
    createFields(t, QStringLiteral("LOAD [a] TYPE INTEGER AS A, [b] AS B FROM f"));
    t.CreateDataSet();
    t.AppendRecord({1, QStringLiteral("x")});
    t.AppendRecord({2, QStringLiteral("y")});
    t.AppendRecord({2, QStringLiteral("z")});
    t.AppendRecord({3, QStringLiteral("w")});
    // The filter drops the row 1x. Sorting the other three by A descending puts 3w first, and B
    // ascending settles the tie between 2y and 2z. The statement s supplies just its clauses here;
    // the fields come from the LOAD above.
    ApplyLoadWhere(s, t);
    ApplyLoadOrderBy(s, t);
    QStringList rows;
    for (t.First(); !t.Eof(); t.Next())
        rows << t.FieldValue(QStringLiteral("A")).toString() + t.FieldValue(QStringLiteral("B")).toString();
    EXPECT_EQ(rows, QStringList({"3w", "2y", "2z"}));
}

TEST(LoadFilter, Language)
{
    TMemTable t;
    t.AddFieldDef(QStringLiteral("NAME"), ftString, 50);
    t.AddFieldDef(QStringLiteral("QTY"), ftInteger);
    t.AddFieldDef(QStringLiteral("PRICE"), ftFloat);
    t.AddFieldDef(QStringLiteral("DAY"), ftDate);
    t.AddFieldDef(QStringLiteral("AT"), ftDateTime);
    t.AddFieldDef(QStringLiteral("Nota Fiscal"), ftString, 20);
    t.CreateDataSet();
    t.AppendRecord({QStringLiteral("Ação"), 3, 1.5, QDate(2020, 1, 15),
                    QDateTime(QDate(2020, 1, 15), QTime(10, 5), Qt::UTC), QStringLiteral("it's")});
    t.AppendRecord({QStringLiteral("beta"), 10, 20.25, QDate(1899, 12, 31),
                    QDateTime(QDate(1899, 12, 31), QTime(23, 0), Qt::UTC), QVariant()});
    // An entirely null record shows how the operators treat NULL, which decides several of the
    // counts below.
    t.AppendRecord({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    struct Case
    {
        const char *filter;
        int rows;
    };
    // The null row explains the less obvious counts. NOT (QTY = 3) takes it in, but QTY NOT IN
    // (10) and NAME NOT LIKE leave it out, giving 1. The TRIM case uses constants, so it holds for
    // 3 rows. SUBSTRING counts from 1, so positions 2 and 3 of "beta" are "et".
    const Case cases[] = {
        {"QTY > 3", 1},
        {"QTY >= 3 AND PRICE < 2", 1},
        {"QTY = 3 OR NAME = 'beta'", 2},
        {"NOT (QTY = 3)", 2}, // a comparison with NULL is false, so its negation true
        {"NAME IS NULL", 1},
        {"NAME IS NOT NULL", 2},
        {"NAME LIKE 'A%'", 1},
        {"NAME NOT LIKE '_e%'", 1},
        {"UPPER(NAME) = 'BETA'", 1},
        {"LOWER(NAME) = 'ação'", 1},
        {"QTY IN (1, 10, 100)", 1},
        {"QTY NOT IN (10)", 1},
        {"YEAR(DAY) = 1899 AND MONTH(DAY) = 12 AND DAY(DAY) = 31", 1},
        {"DAY > '2000-01-01'", 1},
        {"DAY = '15/01/2020'", 1},
        {"HOUR(AT) = 10 AND MINUTE(AT) = 5 AND SECOND(AT) = 0", 1},
        {"DATE(AT) = '2020-01-15'", 1},
        {"SUBSTRING(NAME, 2, 2) = 'et'", 1},
        {"TRIM('  x ') = 'x' AND TRIMLEFT(' x') = 'x' AND TRIMRIGHT('x ') = 'x'", 3},
        {"[Nota Fiscal] = 'it''s'", 1},
        {"\"Nota Fiscal\" = 'it''s'", 1},
        {"QTY * 2 + 1 = 7", 1},
        {"GETDATE() > DAY", 2},
    };
    for (const Case &c : cases) {
        // The filter is off while the handler is swapped and then switched on again, so a count
        // cannot come from the previous case's condition.
        t.SetFiltered(false);
        t.OnFilterRecord = CompileLoadFilter(QString::fromUtf8(c.filter), t);
        t.SetFiltered(true);
        EXPECT_EQ(t.RecordCount(), c.rows) << c.filter;
    }
    // These fail while compiling, before a row is tested: a missing operand, an unknown field, an
    // open list, an unknown function, an open string and open parentheses.
    for (const char *bad : {"QTY >", "NOPE = 1", "QTY IN (1", "FOO(QTY)", "NAME = 'x", "((((QTY"})
        EXPECT_TRUE(errorText([&] { CompileLoadFilter(QString::fromUtf8(bad), t); })
                        .startsWith("Error: Filter: "))
            << bad;
}

TEST(LoadFilter, DeepNestingIsRefused)
{
    TMemTable t;
    t.AddFieldDef(QStringLiteral("A"), ftInteger);
    t.CreateDataSet();
    // Both texts nest one level per character. A parser that recursed freely would go 5000 levels
    // deep and could exhaust the stack, so the expected outcome is an Error.
    EXPECT_THROW(CompileLoadFilter(QString(5000, QLatin1Char('(')) + "A", t), Error);
    EXPECT_THROW(CompileLoadFilter(QString(5000, QLatin1Char('-')) + "A", t), Error);
}
