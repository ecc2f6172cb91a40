/*
 * Checks how rows become SQL: the statement text per target engine, the literals inside it, and
 * what a database holds after the statements have run. The text tests build a RowStatementPlan
 * with cliente() or finishedCliente(), pass it to BuildRowStatement and compare strings. The run
 * tests send the same plans through writeRows or RowStatement::execute to a live connection and
 * read the table back. Where values must fit the target's column types, DescribeTargetColumns
 * fills the plan before the statement is built from it. The remaining tests cover the field map
 * kept in a repository database, the SELECT made for a source, and the formatting of exported
 * values and CSV fields.
 */
#include "common/error.h"
#include "db/rowreader.h"
#include "dml/rowstatement.h"
#include "dml/sourcestatement.h"
#include "dml/sqlliteral.h"

#include "testsupport/testsupport.h"
#include "zarnfixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

// Sits in the global namespace because QString lives there: gtest finds it by argument-dependent
// lookup and a failed comparison prints the text itself. Inside the anonymous namespace further
// down it would not be found for a QString.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// CLIENTE (ID key, NOME, DATA), flagged as the field map builder leaves it for the target.
RowStatementPlan cliente(const QString &engine, int mode, int postgresLevel = 2,
                         const QString &table = QStringLiteral("CLIENTE"))
{
    // The match flag falls on opposite fields by engine: on MySQL the non-key fields NOME and DATA
    // carry it, elsewhere the key ID does. The tests rely on both layouts giving a correct upsert.
    const bool mysql = engine == QLatin1String("MySQL");
    RowStatementPlan plan;
    plan.tableName = table;
    plan.mode = mode;
    plan.targetEngine = engine;
    plan.postgresLevel = postgresLevel;
    // Each entry gives the column name written into the statement, the source name, the key flag
    // and the match flag. The field order fixes the column order, and the value lists passed as
    // rows must follow it: ID, NOME, DATA.
    plan.fields = {
        {"ID", "id", true, !mysql}, {"NOME", "nome", false, mysql}, {"DATA", "data", false, mysql}};
    return plan;
}

// The same table flagged as the rules for a finished mode-3 table want it: a key and
// non-key Match fields on PostgreSQL and Oracle, every field a Match field on SQL Server.
RowStatementPlan finishedCliente(const QString &engine, int mode, int postgresLevel = 2,
                                 const QString &table = QStringLiteral("CLIENTE"))
{
    RowStatementPlan plan = cliente(engine, mode, postgresLevel, table);
    const bool sqlServer = engine == QLatin1String("SQLServer");
    // Other engines keep the flags that cliente() gave them. For the three named here the key ID
    // ends with match false on PostgreSQL and Oracle and true on SQL Server, while NOME and DATA
    // end with match true on all three.
    if (engine == QLatin1String("PostgreSQL") || engine == QLatin1String("Oracle") || sqlServer) {
        for (RowField &f : plan.fields)
            f.match = !f.key || sqlServer;
    }
    return plan;
}

// One expected statement: the plan's engine, mode and PostgreSQL level, and the exact text that
// must come out, spaces and line ends included.
struct Golden
{
    const char *engine;
    int mode;
    int level;
    const char *sql;
};

} // namespace

TEST(RowStatement, GoldenTextOfEveryDialect)
{
    // Modes 1 and 2 give a plain INSERT, 3 an insert-or-update and 4 an UPDATE by key. Engines
    // without an upsert form here (Interbase, Access, HFSQL, Informix) fall back to the plain
    // INSERT in mode 3. The Oracle block names its values twice, so three fields need six
    // placeholders: three for the INSERT, two for SET and one for WHERE. The MERGE keeps its
    // closing semicolon, which SQL Server demands.
    const Golden cases[] = {
        {"Firebird", 1, 2, "INSERT INTO CLIENTE (ID, NOME, DATA) VALUES (?, ?, ?)"},
        {"Firebird", 2, 2, "INSERT INTO CLIENTE (ID, NOME, DATA) VALUES (?, ?, ?)"},
        {"Firebird", 3, 2,
         "UPDATE OR INSERT INTO CLIENTE (ID, NOME, DATA) VALUES (?, ?, ?) MATCHING (ID)"},
        {"SQLite", 3, 2, "INSERT OR REPLACE INTO CLIENTE (ID, NOME, DATA) VALUES (?, ?, ?)"},
        {"PostgreSQL", 3, 2,
         "INSERT INTO CLIENTE AS FC (ID, NOME, DATA) VALUES (?, ?, ?) ON CONFLICT (ID) DO UPDATE "
         "SET NOME = EXCLUDED.NOME, DATA = EXCLUDED.DATA"},
        {"MySQL", 3, 2,
         "INSERT INTO CLIENTE (ID, NOME, DATA) VALUES (?, ?, ?) ON DUPLICATE KEY UPDATE "
         "NOME = VALUES(NOME), DATA = VALUES(DATA)"},
        {"SQLServer", 3, 2,
         "MERGE CLIENTE WITH (SERIALIZABLE) AS T \rUSING (SELECT ? AS ID, ? AS NOME, ? AS DATA) "
         "AS S ON (T.ID = S.ID) WHEN MATCHED THEN UPDATE SET T.NOME = S.NOME, T.DATA = S.DATA "
         "WHEN NOT MATCHED THEN INSERT (ID, NOME, DATA) VALUES (S.ID, S.NOME, S.DATA);"},
        {"Oracle", 3, 2,
         "BEGIN INSERT INTO CLIENTE (ID, NOME, DATA) VALUES (?, ?, ?); EXCEPTION WHEN "
         "DUP_VAL_ON_INDEX THEN UPDATE CLIENTE SET NOME = ?, DATA = ? WHERE ID = ?; END;"},
        {"Interbase", 3, 2, "INSERT INTO CLIENTE (ID, NOME, DATA) VALUES (?, ?, ?)"},
        {"Access", 3, 2, "INSERT INTO CLIENTE (ID, NOME, DATA) VALUES (?, ?, ?)"},
        {"HFSQL", 3, 2, "INSERT INTO CLIENTE (ID, NOME, DATA) VALUES (?, ?, ?)"},
        {"Informix", 3, 2, "INSERT INTO CLIENTE (ID, NOME, DATA) VALUES (?, ?, ?)"},
        {"SQLServer", 4, 2, "UPDATE CLIENTE SET NOME = ?, DATA = ? WHERE ID = ?"},
        {"Oracle", 4, 2, "UPDATE CLIENTE SET NOME = ?, DATA = ? WHERE ID = ?"},
        {"MySQL", 4, 2, "UPDATE CLIENTE SET NOME = ?, DATA = ? WHERE ID = ?"},
    };
    for (const Golden &c : cases) {
        SCOPED_TRACE(std::string(c.engine) + " mode " + std::to_string(c.mode));
        const RowStatement st = BuildRowStatement(cliente(c.engine, c.mode, c.level));
        // Each dialect in the table must offer a form with placeholders; the one that has none,
        // PostgreSQL at level 1, is tested apart.
        EXPECT_TRUE(st.isBindable());
        EXPECT_EQ(st.preparedSql(), QString::fromLatin1(c.sql));
    }
}

// The key finds the row and the non-key Match fields are set, whatever else is flagged.
TEST(RowStatement, UpsertWithTheFlagsOfAFinishedTable)
{
    // The expected texts equal those of the unfinished flags above. ID has lost its match flag on
    // PostgreSQL and Oracle, yet it must still be the conflict or WHERE column; on SQL Server it
    // has gained one, yet it must stay out of the SET list.
    const Golden cases[] = {
        {"PostgreSQL", 3, 2,
         "INSERT INTO CLIENTE AS FC (ID, NOME, DATA) VALUES (?, ?, ?) ON CONFLICT (ID) DO UPDATE "
         "SET NOME = EXCLUDED.NOME, DATA = EXCLUDED.DATA"},
        {"Oracle", 3, 2,
         "BEGIN INSERT INTO CLIENTE (ID, NOME, DATA) VALUES (?, ?, ?); EXCEPTION WHEN "
         "DUP_VAL_ON_INDEX THEN UPDATE CLIENTE SET NOME = ?, DATA = ? WHERE ID = ?; END;"},
        {"SQLServer", 3, 2,
         "MERGE CLIENTE WITH (SERIALIZABLE) AS T \rUSING (SELECT ? AS ID, ? AS NOME, ? AS DATA) "
         "AS S ON (T.ID = S.ID) WHEN MATCHED THEN UPDATE SET T.NOME = S.NOME, T.DATA = S.DATA "
         "WHEN NOT MATCHED THEN INSERT (ID, NOME, DATA) VALUES (S.ID, S.NOME, S.DATA);"},
        {"PostgreSQL", 4, 2, "UPDATE CLIENTE SET NOME = ?, DATA = ? WHERE ID = ?"},
    };
    for (const Golden &c : cases) {
        SCOPED_TRACE(std::string(c.engine) + " mode " + std::to_string(c.mode));
        EXPECT_EQ(BuildRowStatement(finishedCliente(c.engine, c.mode, c.level)).preparedSql(),
                  QString::fromLatin1(c.sql));
    }
    // Only one Match field: only it is set.
    RowStatementPlan one = finishedCliente("PostgreSQL", 3);
    // Takes the flag from DATA. The column is still inserted, but a row that already exists keeps
    // its old DATA, because only NOME is left in the SET list.
    one.fields[2].match = false;
    EXPECT_EQ(BuildRowStatement(one).preparedSql(),
              "INSERT INTO CLIENTE AS FC (ID, NOME, DATA) VALUES (?, ?, ?) ON CONFLICT (ID) DO "
              "UPDATE SET NOME = EXCLUDED.NOME");
}

// The line that reports a refused row shows what was refused and never raises itself.
TEST(RowStatement, ShownTextOfAValueWithoutLiteral)
{
    const RowStatement st = BuildRowStatement(cliente("MySQL", 1));
    // MySQL has no literal for NaN, so the executable text is refused, while shownText must still
    // give a line for the report and writes the bare word NaN.
    const QVariantList row{1, std::nan(""), QVariant()};
    EXPECT_THROW(st.literalText(row), Error);
    EXPECT_EQ(st.shownText(row), "INSERT INTO CLIENTE (ID, NOME, DATA) VALUES (1, NaN, NULL)");
}

// A value refused by its row is shown as it was: a float's -0 keeps its sign, and a NUL that
// the literal of Firebird, Interbase or SQLite cannot carry refuses the row, naming the field,
// instead of cutting the statement that the server would then refuse whole.
TEST(RowStatement, RefusalsNameTheFieldAndTheValueAsItWas)
{
    // The length 3 passed to fromUtf8 matters: without it the text would stop at the NUL and the
    // case would test a plain "a". The message shows that character as the two signs \0.
    const struct
    {
        const char *engine;
        QVariant value;
        const char *message; // empty: the literal is made
    } cases[] = {
        {"SQLite", -0.0, "Valor \"-0\" não pode ser gravado no campo NOME: o destino grava -0 como 0"},
        {"MySQL", -0.0, "Valor \"-0\" não pode ser gravado no campo NOME: o destino grava -0 como 0"},
        {"Firebird", QString::fromUtf8("a\0b", 3),
         "Valor \"a\\0b\" não pode ser gravado no campo NOME: o texto literal do destino não "
         "guarda o caractere NUL"},
        {"SQLite", QString::fromUtf8("a\0b", 3),
         "Valor \"a\\0b\" não pode ser gravado no campo NOME: o texto literal do destino não "
         "guarda o caractere NUL"},
        {"MySQL", QString::fromUtf8("a\0b", 3), ""},
        {"PostgreSQL", QString::fromUtf8("a\0b", 3),
         "Valor \"a\\0b\" não pode ser gravado no campo NOME: o destino não guarda o caractere "
         "NUL num texto"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.engine);
        RowStatementPlan plan = cliente(c.engine, 1);
        plan.fields[1].column.name = QStringLiteral("NOME");
        // The column type follows the value, float for the -0 cases and string for the NUL cases,
        // so the check for the described column is the one that answers. SqlLiteral by itself does
        // write a -0 for SQLite, as the number test below shows.
        plan.fields[1].column.dataType = c.value.typeId() == QMetaType::Double ? ftFloat : ftString;
        const RowStatement st = BuildRowStatement(plan);
        // Stays empty when literalText succeeds, so the MySQL case, whose expected message is
        // empty, passes only if nothing was thrown.
        QString message;
        try {
            st.literalText({1, c.value, QVariant()});
        } catch (const Error &error) {
            message = error.message();
        }
        EXPECT_EQ(message, QString::fromUtf8(c.message));
    }
}

TEST(RowStatement, LiteralTextAgreesWithTheBoundForm)
{
    // One value for each quoting rule: a number left bare, a text whose quote must be doubled, and
    // a date whose spelling depends on the dialect.
    const QVariantList row{7, QStringLiteral("O'Brien"), QDate(2024, 1, 31)};
    const RowStatement merge = BuildRowStatement(cliente("SQLServer", 3));
    // The MERGE names each value once, in its USING list, so its parameters are the row itself in
    // field order.
    EXPECT_EQ(merge.parameters(row), row);
    EXPECT_EQ(merge.literalText(row),
              "MERGE CLIENTE WITH (SERIALIZABLE) AS T \rUSING (SELECT 7 AS ID, 'O''Brien' AS NOME, "
              "'2024-01-31' AS DATA) AS S ON (T.ID = S.ID) WHEN MATCHED THEN UPDATE SET "
              "T.NOME = S.NOME, T.DATA = S.DATA WHEN NOT MATCHED THEN INSERT (ID, NOME, DATA) "
              "VALUES (S.ID, S.NOME, S.DATA);");

    // The update binds its SET values first and its key last.
    const RowStatement update = BuildRowStatement(cliente("Oracle", 4));
    // The placeholders stand in the order NOME, DATA, ID, so the row {7, O'Brien, date} must be
    // bound as {O'Brien, date, 7}. Binding it in field order would put the key into NOME and
    // search by the date.
    EXPECT_EQ(update.parameters(row), (QVariantList{row[1], row[2], row[0]}));
    EXPECT_EQ(update.literalText(row),
              "UPDATE CLIENTE SET NOME = 'O''Brien', DATA = DATE '2024-01-31' WHERE ID = 7");
}

TEST(RowStatement, PostgresLevelOneIsABlockOfLiterals)
{
    const RowStatement st = BuildRowStatement(cliente("PostgreSQL", 3, 1));
    // The body of a DO block is one string constant to PostgreSQL and takes no parameters, so the
    // values have to be written into the text, once for the INSERT and again for the UPDATE in the
    // exception arm.
    EXPECT_FALSE(st.isBindable());
    EXPECT_EQ(st.literalText({1, QStringLiteral("Ana"), QVariant()}),
              "DO $zarn$ BEGIN INSERT INTO CLIENTE (ID, NOME, DATA) VALUES (1, 'Ana', NULL); "
              "EXCEPTION WHEN unique_violation THEN UPDATE CLIENTE SET NOME = 'Ana', DATA = NULL "
              "WHERE ID = 1; END $zarn$");
    // A value that holds the block's quote tag gets another tag, so it cannot end the block.
    const QString text = st.literalText({1, QStringLiteral("x$zarn$y"), QVariant()});
    // A dollar-quoted block ends at the next occurrence of its own tag. With $zarn$ inside the
    // value the tag becomes $zarn1$, and both ends of the block must use the new one.
    EXPECT_TRUE(text.startsWith("DO $zarn1$ BEGIN")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("END $zarn1$"));
    // Level 0 has no insert-or-update form on PostgreSQL, and the result is an empty statement
    // rather than an exception. Callers have to test isEmpty() before running it.
    EXPECT_TRUE(BuildRowStatement(cliente("PostgreSQL", 3, 0)).isEmpty());
}

TEST(RowStatement, ReservedNamesEdgesAndRefusals)
{
    // ORDER is a keyword, so it must be quoted where it is a column name: double quotes on
    // Firebird, backticks on MySQL. ID and DATA stay bare, which keeps the quoting to names that
    // need it.
    RowStatementPlan plan = cliente("Firebird", 3);
    plan.fields[1].target = QStringLiteral("ORDER");
    EXPECT_EQ(BuildRowStatement(plan).preparedSql(),
              "UPDATE OR INSERT INTO CLIENTE (ID, \"ORDER\", DATA) VALUES (?, ?, ?) MATCHING (ID)");
    // The plan still carries the flags made for Firebird, with ID as the match field. Only the
    // start of the text is compared, so the check is about the quoting and not about the SET list.
    plan.targetEngine = QStringLiteral("MySQL");
    EXPECT_TRUE(
        BuildRowStatement(plan).preparedSql().startsWith("INSERT INTO CLIENTE (ID, `ORDER`,"));

    // No field, no statement; an unknown mode, no statement.
    RowStatementPlan empty = cliente("Firebird", 1);
    empty.fields.clear();
    EXPECT_TRUE(BuildRowStatement(empty).isEmpty());
    EXPECT_TRUE(BuildRowStatement(cliente("Firebird", 5)).isEmpty());

    // An update with nothing to find its rows by would change every row: refused.
    RowStatementPlan noKey = cliente("PostgreSQL", 4);
    // Clears both flags, because either one could otherwise serve to find the row.
    for (RowField &f : noKey.fields)
        f.key = f.match = false;
    EXPECT_THROW(BuildRowStatement(noKey), Error);
    // An insert-or-update with no key would add the rows again at every run, on every target.
    noKey.mode = 3;
    // The refusal must come before the dialects part ways: SQLite and MySQL, for instance, do not
    // name the key in their upsert text and could otherwise produce a statement that looks
    // complete.
    for (const char *engine : {"PostgreSQL", "Oracle", "SQLServer", "MySQL", "SQLite", "Firebird"}) {
        SCOPED_TRACE(engine);
        noKey.targetEngine = QString::fromLatin1(engine);
        EXPECT_THROW(BuildRowStatement(noKey), Error);
    }
}

TEST(SqlLiteral, QuotesAndEscapesPerDialect)
{
    // A stamp with no fraction: the expected texts still end in .000, so milliseconds are written
    // even when they are zero.
    const QDateTime stamp(QDate(2024, 1, 31), QTime(10, 20, 30));
    // Pairs a value with its spelling on one engine. The spellings differ on purpose: SQL Server's
    // stamp has a T between date and time, which that server reads the same under any language
    // setting, and SQLite's 9e999 is a number too large for a double, which it reads as infinity.
    // Byte arrays are given with their length, so the bytes 01 and FF both arrive and are written
    // as 01FF.
    struct Case
    {
        const char *engine;
        QVariant value;
        const char *literal;
    } cases[] = {
        {"Firebird", QVariant(), "NULL"},
        {"Firebird", QStringLiteral("it's"), "'it''s'"},
        // A backslash is an E'' escape on PostgreSQL whatever standard_conforming_strings says.
        {"PostgreSQL", QStringLiteral("a\\b"), "E'a\\\\b'"},
        {"PostgreSQL", QStringLiteral("it's"), "'it''s'"},
        {"SQLite", QStringLiteral("a\\b'c"), "'a\\b''c'"},
        {"MySQL", QStringLiteral("a\\b'c"), "'a\\\\b''c'"},
        {"SQLite", QStringLiteral("¨"), "'¨'"},
        {"Firebird", 12.5, "12.5"},
        {"SQLServer", qlonglong(-9000000000), "-9000000000"},
        {"PostgreSQL", true, "TRUE"},
        {"SQLServer", true, "1"},
        {"Firebird", QDate(2024, 1, 31), "'2024-01-31'"},
        {"Oracle", QDate(2024, 1, 31), "DATE '2024-01-31'"},
        {"SQLServer", stamp, "'2024-01-31T10:20:30.000'"},
        {"PostgreSQL", stamp, "'2024-01-31 10:20:30.000'"},
        {"Oracle", stamp, "TIMESTAMP '2024-01-31 10:20:30.000'"},
        {"PostgreSQL", QByteArray("\x01\xff", 2), "E'\\\\x01FF'::bytea"},
        // Dates before 1900, NaN and the infinities are written, never NULL in their place.
        {"Firebird", QDate(1850, 3, 1), "'1850-03-01'"},
        {"PostgreSQL", std::nan(""), "'NaN'::float8"},
        {"PostgreSQL", -INFINITY, "'-Infinity'::float8"},
        {"SQLite", INFINITY, "9e999"},
        {"SQLServer", QByteArray("\x01\xff", 2), "0x01FF"},
        {"MySQL", QByteArray("\x01\xff", 2), "X'01FF'"},
        {"Oracle", QByteArray("\x01\xff", 2), "HEXTORAW('01FF')"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.engine);
        // The expected text is decoded as UTF-8 because one case holds a character outside ASCII.
        EXPECT_EQ(SqlLiteral(c.engine, c.value), QString::fromUtf8(c.literal));
    }
    // MySQL can write neither NaN nor a substitute for it, so the call throws instead of quietly
    // giving NULL.
    EXPECT_THROW(SqlLiteral(QStringLiteral("MySQL"), std::nan("")), Error);
}

TEST(SqlLiteral, NumbersAreTheShortestTextThatReadsBackTheSameInSqlite)
{
    // The literals are checked against a real SQLite parser and not only against expected text: a
    // literal may look right and still read back as a neighbouring double.
    TempDir dir;
    QSqlDatabase db = openSqlite(dir.filePath(QStringLiteral("numeros.db")));
    // The values sit at the edges: the largest finite double, the smallest normal and the smallest
    // subnormal one, a sum that needs 17 digits, and a negative zero. The last one,
    // 9007199254740993, is 2^53 + 1, which no double can hold; the compiler rounds it first, so
    // only the round trip is checked.
    struct Case
    {
        double value;
        const char *literal; // nullptr: only the read-back is checked
    } cases[] = {
        {1234.56, "1234.56"},
        {-1234.56, "-1234.56"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-7, "1e-07"},
        {123456789012345.0, "123456789012345"},
        {-0.0, "-0e0"},
        {12.5, "12.5"},
        {1e21, "1e+21"},
        {1e300, "1e+300"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {4.9406564584124654e-324, "5e-324"},
        {6.02214076e23, "6.02214076e+23"},
        {-3.0e-5, "-3e-05"},
        {9007199254740993.0, nullptr},
    };
    for (const Case &c : cases) {
        const QString literal = SqlLiteral(QStringLiteral("SQLite"), c.value);
        SCOPED_TRACE(literal.toStdString());
        if (c.literal)
            EXPECT_EQ(literal, QString::fromLatin1(c.literal));
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT ") + literal))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.next());
        const double back = q.value(0).toDouble();
        // An exact comparison is meant here, with no tolerance: the shortest text is good only if
        // it gives back the same bits.
        EXPECT_EQ(back, c.value);
        // Needed beside the comparison above, because -0.0 == 0.0 is true and a lost sign would go
        // unnoticed.
        EXPECT_EQ(std::signbit(back), std::signbit(c.value));
        // Every dialect writes a finite number with the same routine.
        for (const char *engine :
             {"Firebird", "MySQL", "SQLServer", "Oracle", "Access", "ODBC", "PostgreSQL"}) {
            // False for -0.0 alone: -3.0e-5 also has its sign bit set, but it is not zero and so
            // is still compared.
            if (!std::signbit(c.value) || c.value != 0) // PostgreSQL spells -0 as '-0'::float8
                EXPECT_EQ(SqlLiteral(QLatin1String(engine), c.value), literal) << engine;
        }
    }
    // A single-precision value is written as the float it is.
    EXPECT_EQ(SqlLiteral(QStringLiteral("SQLite"), QVariant(0.1f)), QStringLiteral("0.1"));
    // A float has 24 bits of mantissa, so 16777217 (2^24 + 1) is already 16777216 when it reaches
    // SqlLiteral. In the line before, widening 0.1f to double first would have given
    // 0.10000000149011612.
    EXPECT_EQ(SqlLiteral(QStringLiteral("SQLite"), QVariant(16777217.0f)),
              QStringLiteral("16777216"));
    removeConnection(db);
}

namespace {

// A table name of this test program: programs that run side by side share the servers.
QString uniqueTable(const char *stem)
{
    // The process id makes the name: the stem "cliente" in process 4711 gives cliente_4711. Within
    // one run the name stays the same, so a table left by an earlier pass is found and dropped.
    return QStringLiteral("%1_%2").arg(QLatin1String(stem)).arg(QCoreApplication::applicationPid());
}

// Returns the rows as text in ID order, so that one expected list serves engines whose drivers
// give different types. A NULL date becomes "<null>" and cannot be confused with a date that
// failed to convert, which would be an empty string. It uses EXPECT because gtest's ASSERT macros
// need a function returning void.
QList<QStringList> readCliente(QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec("SELECT ID, NOME, DATA FROM " + table + " ORDER BY ID"))
        << q.lastError().text().toStdString();
    QList<QStringList> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(),
                     q.value(2).isNull() ? QStringLiteral("<null>")
                                         : q.value(2).toDate().toString(Qt::ISODate)});
    return rows;
}

// Writes the rows with one statement built from the plan, either bound through execute() or, with
// literal set, as complete SQL text per row. On Firebird, known by its QIBASE driver name, the
// whole batch runs in one explicit transaction that is committed at the end, so later reads see
// it.
void writeRows(QSqlDatabase &db, const RowStatementPlan &plan, const QList<QVariantList> &rows,
               bool literal = false)
{
    const bool firebird = db.driverName() == QLatin1String("QIBASE");
    if (firebird)
        ASSERT_TRUE(db.transaction());
    const RowStatement st = BuildRowStatement(plan);
    ASSERT_FALSE(st.isEmpty());
    QSqlQuery q(db);
    // Prepared once and reused for the rows. A statement that cannot be bound, such as the
    // PostgreSQL level 1 block, has nothing to prepare; execute() is then handed the bare query
    // and runs the literal text.
    if (st.isBindable() && !literal)
        ASSERT_TRUE(q.prepare(st.preparedSql())) << q.lastError().text().toStdString();
    for (const QVariantList &row : rows) {
        if (literal) {
            ASSERT_TRUE(q.exec(st.literalText(row)))
                << st.literalText(row).toStdString() << ": " << q.lastError().text().toStdString();
        } else {
            EXPECT_NO_THROW(st.execute(q, row)) << st.preparedSql().toStdString();
        }
    }
    if (firebird)
        ASSERT_TRUE(db.commit());
}

void createCliente(QSqlDatabase &db, const QString &table)
{
    const bool firebird = db.driverName() == QLatin1String("QIBASE");
    QSqlQuery q(db);
    if (firebird)
        db.transaction();
    // The result is ignored on purpose: on a first run there is no table to drop and the statement
    // fails.
    q.exec("DROP TABLE " + table);
    // Firebird carries out schema changes at commit, so the drop gets a transaction of its own
    // before CREATE TABLE uses the same name again.
    if (firebird) {
        db.commit();
        db.transaction();
    }
    ASSERT_TRUE(q.exec("CREATE TABLE " + table +
                       " (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), DATA DATE)"))
        << q.lastError().text().toStdString();
    if (firebird)
        ASSERT_TRUE(db.commit());
}

// Inserts, updates and upserts through the dialect's statements, bound and as literals.
void exerciseTarget(QSqlDatabase &db, const QString &engine, int postgresLevel = 2)
{
    // The steps build on each other, and each check reads the sum of the writes before it. Rows 1
    // and 2 go in bound, row 3 as literal text; then come updates, then upserts with both sets of
    // flags.
    ASSERT_TRUE(db.isOpen());
    const QString table = uniqueTable("cliente");
    createCliente(db, table);
    const QDate day(2024, 1, 31);
    // Holds a single quote, a backslash, double quotes and a non-ASCII character, so a dialect
    // that escapes one of them wrongly either fails or stores another text.
    const QString tricky = QStringLiteral("O'Brien \\ \"x\" ¨");

    writeRows(db, cliente(engine, 1, postgresLevel, table),
              {{1, "Ana", day}, {2, tricky, QVariant()}});
    writeRows(db, cliente(engine, 2, postgresLevel, table), {{3, "Bia", day}}, /*literal=*/true);
    EXPECT_EQ(readCliente(db, table), (QList<QStringList>{{"1", "Ana", "2024-01-31"},
                                                          {"2", tricky, "<null>"},
                                                          {"3", "Bia", "2024-01-31"}}));

    writeRows(db, cliente(engine, 4, postgresLevel, table), {{1, "Ana Maria", QVariant()}});
    // One day after 31 January is 2024-02-01, so the expected row also shows that the date was
    // rewritten and not left as inserted.
    writeRows(db, cliente(engine, 4, postgresLevel, table), {{3, tricky, day.addDays(1)}}, true);
    // Each upsert batch has one row that exists and one that does not: here 2 is updated and 4
    // inserted, and in the next batch 4 is updated, gaining a date in place of its NULL, and 5
    // inserted. Both arms of the statement are thus run bound and as literals.
    writeRows(db, cliente(engine, 3, postgresLevel, table),
              {{2, "Caio", day}, {4, "Davi", QVariant()}});
    writeRows(db, finishedCliente(engine, 3, postgresLevel, table),
              {{4, "Davi", day}, {5, tricky, day}}, true);
    EXPECT_EQ(readCliente(db, table), (QList<QStringList>{{"1", "Ana Maria", "<null>"},
                                                          {"2", "Caio", "2024-01-31"},
                                                          {"3", tricky, "2024-02-01"},
                                                          {"4", "Davi", "2024-01-31"},
                                                          {"5", tricky, "2024-01-31"}}));
    QSqlQuery(db).exec("DROP TABLE " + table);
}

} // namespace

TEST(RowStatementRuns, SQLite)
{
    TempDir dir;
    QSqlDatabase db = openSqlite(dir.filePath("target.db"));
    exerciseTarget(db, "SQLite");
    removeConnection(db);
}

TEST(RowStatementRuns, Firebird)
{
    TempDir dir;
    QSqlDatabase db = openFirebird(createFirebirdDatabase(dir.path()));
    exerciseTarget(db, "Firebird");
    removeConnection(db);
}

TEST(RowStatementRuns, PostgreSQLBothLevels)
{
    const auto server = postgresServer();
    TOLVAREN_REQUIRE_SERVER(server.has_value(), "PostgreSQL");
    QSqlDatabase db = openPostgres(*server);
    exerciseTarget(db, "PostgreSQL", 2);
    // The second pass drops and recreates the same table, then runs the same steps. Only the mode
    // 3 statements differ: ON CONFLICT at level 2, a DO block of literals at level 1.
    exerciseTarget(db, "PostgreSQL", 1);
    removeConnection(db);
}

TEST(RowStatementRuns, MariaDB)
{
    const auto server = mariadbServer();
    TOLVAREN_REQUIRE_SERVER(server.has_value(), "MariaDB");
    QSqlDatabase db = openMariaDb(*server);
    // The dialect is named MySQL here although the server is MariaDB; the same statement text
    // serves both.
    exerciseTarget(db, "MySQL");
    removeConnection(db);
}

TEST(GetInsertInto, HeadsAndListsFromTheFieldMap)
{
    TempDir dir;
    QSqlDatabase repo = openFirebird(createFirebirdDatabase(dir.path()));
    createFieldMapTables(repo);
    ASSERT_TRUE(repo.transaction());
    // The table name is stored with blanks around it and must come out trimmed. The last value, 3,
    // is the mode, which is why the heads below are those of an insert-or-update.
    execOrFail(repo, "INSERT INTO ZARN_CONVERSAO_TABELAS VALUES (10, 1, ' PEDIDO ', 'pedidos', 3)");
    // This table gets no field rows, so the head asked for it further down must be an empty
    // string.
    execOrFail(repo, "INSERT INTO ZARN_CONVERSAO_TABELAS VALUES (11, 1, 'VAZIA', 'x', 1)");
    // Rows out of position order; ITEM is not converted.
    execOrFail(repo, "INSERT INTO ZARN_CONVERSAO_CAMPOS (ZARN_CONVERSAO_CAMPOS_ID, "
                     "ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_CAMPO_ORIGEM, "
                     "ZARN_CONVERSAO_CAMPO_DESTINO, ZARN_CONVERSAO_CONVERTE, "
                     "ZARN_CONVERSAO_CAMPO_DEST_POSI, ZARN_CONVERSAO_CAMPO_DEFAULT, "
                     "ZARN_CONVERSAO_CAMPO_DEST_ATIN, ZARN_CONVERSAO_CAMPO_PK, "
                     "ZARN_CONVERSAO_CAMPOS_MATCH) VALUES "
                     "(101, 10, 'valor', 'ORDER', 'S', 1, '0', 'N', 'N', 'N')");
    // Inserted after 'valor' but with position 0 against 1, so ID must lead the lists. It also
    // names no default, which has to appear as NULL in the list of defaults.
    execOrFail(repo, "INSERT INTO ZARN_CONVERSAO_CAMPOS (ZARN_CONVERSAO_CAMPOS_ID, "
                     "ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_CAMPO_ORIGEM, "
                     "ZARN_CONVERSAO_CAMPO_DESTINO, ZARN_CONVERSAO_CONVERTE, "
                     "ZARN_CONVERSAO_CAMPO_DEST_POSI, ZARN_CONVERSAO_CAMPO_DEST_ATIN, "
                     "ZARN_CONVERSAO_CAMPO_PK, ZARN_CONVERSAO_CAMPOS_MATCH) VALUES "
                     "(100, 10, 'id', 'ID', 'S', 0, 'S', 'S', 'S')");
    execOrFail(repo, "INSERT INTO ZARN_CONVERSAO_CAMPOS (ZARN_CONVERSAO_TABELAS_ID, "
                     "ZARN_CONVERSAO_CAMPO_ORIGEM, ZARN_CONVERSAO_CAMPO_DESTINO, "
                     "ZARN_CONVERSAO_CONVERTE, ZARN_CONVERSAO_CAMPO_DEST_POSI) VALUES "
                     "(10, 'item', 'ITEM', 'N', 2)");
    ASSERT_TRUE(repo.commit());

    // The second argument chooses what is returned: 1 is the head of the statement, the others are
    // plain comma-separated lists over the converted fields in position order. Column names are
    // quoted in the head, while list 2 gives them bare, so ORDER appears there without quotes.
    EXPECT_EQ(GetInsertInto(10, 1, repo, "Firebird", 0),
              "UPDATE OR INSERT INTO PEDIDO (ID, \"ORDER\")");
    EXPECT_EQ(GetInsertInto(10, 1, repo, "SQLServer", 0),
              "MERGE PEDIDO WITH (SERIALIZABLE) AS T \rUSING (");
    // The last argument is the PostgreSQL level: the alias FC belongs to the ON CONFLICT form of
    // level 2 and is absent from the level 1 head.
    EXPECT_EQ(GetInsertInto(10, 1, repo, "PostgreSQL", 2), "INSERT INTO PEDIDO AS FC (ID, \"ORDER\")");
    EXPECT_EQ(GetInsertInto(10, 1, repo, "PostgreSQL", 1), "INSERT INTO PEDIDO (ID, \"ORDER\")");
    EXPECT_EQ(GetInsertInto(10, 1, repo, "SQLite", 0), "INSERT OR REPLACE INTO PEDIDO (ID, \"ORDER\")");
    EXPECT_EQ(GetInsertInto(10, 2, repo, "Firebird", 0), "ID, ORDER");
    EXPECT_EQ(GetInsertInto(10, 3, repo, "Firebird", 0), "id, valor");
    EXPECT_EQ(GetInsertInto(10, 4, repo, "Firebird", 0), "id, valor");
    EXPECT_EQ(GetInsertInto(10, 5, repo, "Firebird", 0), "100, 101");
    EXPECT_EQ(GetInsertInto(10, 6, repo, "Firebird", 0), "S, N");
    EXPECT_EQ(GetInsertInto(10, 7, repo, "Firebird", 0), "NULL, 0");
    EXPECT_EQ(GetInsertInto(11, 1, repo, "Firebird", 0), "");

    const RowStatementPlan plan = LoadRowStatementPlan(repo, 10, "MySQL", 0);
    EXPECT_EQ(plan.tableName, "PEDIDO");
    EXPECT_EQ(plan.mode, 3);
    // Two fields out of three rows, since ITEM is marked as not converted. The key and match flags
    // of the first field come from the 'S' values stored with it.
    ASSERT_EQ(plan.fields.size(), 2);
    EXPECT_TRUE(plan.fields[0].key);
    EXPECT_TRUE(plan.fields[0].match);
    EXPECT_EQ(plan.fields[1].source, "valor");
    removeConnection(repo);
}

TEST(SourceStatement, PreviewSelectAndStoredSource)
{
    SourceTextContext c;
    c.sourceEngine = QStringLiteral("Firebird");
    c.sourceVersion = QStringLiteral("3.0");
    c.targetEngine = QStringLiteral("SQLite");
    c.bracketOdbcSource = QStringLiteral("N");
    // An output argument: starting from None makes the check after the first call show that
    // BuildPreviewSelect has set it.
    ConnectionClass family = ConnectionClass::None;
    EXPECT_EQ(BuildPreviewSelect(" CLIENTES ", 0, family, c, 100),
              "SELECT FIRST 100 * FROM CLIENTES");
    EXPECT_EQ(family, ConnectionClass::ZConnection);
    // A limit of 0 means no limit: FIRST 100 in the call above disappears, rather than becoming
    // FIRST 0.
    EXPECT_EQ(BuildPreviewSelect("CLIENTES", 0, family, c, 0), "SELECT * FROM CLIENTES");
    EXPECT_EQ(BuildPreviewSelect("CLIENTES", 1, family, c, 100), "SELECT * FROM CLIENTES");
    // A table named by a keyword is a table; the word outside quotes makes a statement.
    EXPECT_EQ(BuildPreviewSelect("\"select\"", 0, family, c, 0), "SELECT * FROM \"select\"");
    // A text that is already a statement passes through unchanged, without being wrapped in SELECT
    // * FROM.
    EXPECT_EQ(BuildPreviewSelect("execute block returns (x int) as begin end", 0, family, c, 0),
              "execute block returns (x int) as begin end");

    c.sourceEngine = QStringLiteral("Excel");
    // The sheet name gets brackets because of its $ sign. No row limit is added for Excel although
    // 10 was asked for, so a caller cannot count on the statement alone to cut the rows.
    EXPECT_EQ(BuildPreviewSelect("Plan1$", 0, family, c, 10), "SELECT * FROM [Plan1$]");
    c.sourceEngine = QStringLiteral("CSV");
    // File sources are queried through SQLite: brackets and LIMIT.
    EXPECT_EQ(BuildPreviewSelect("a.csv", 0, family, c, 10), "SELECT * FROM [a.csv] LIMIT 10");
    EXPECT_EQ(BuildPreviewSelect("clientes#csv", 0, family, c, 0), "SELECT * FROM [clientes#csv]");
    c.sourceEngine = QStringLiteral("Paradox");
    EXPECT_EQ(BuildPreviewSelect("country", 0, family, c, 10), "SELECT * FROM country");
    // The name arrives already quoted and holds a bracket, so it must keep its own quotes: wrapped
    // in brackets it would end at the ] in the middle.
    EXPECT_EQ(BuildPreviewSelect("\"Line]Items\"", 0, family, c, 10),
              "SELECT * FROM \"Line]Items\"");
    c.sourceEngine = QStringLiteral("CSV");
    // File sources lose their comments; a JSON template block is dropped.
    EXPECT_EQ(
        BuildPreviewSelect("SELECT /* x */ * FROM a.csv _INITJSON {} _ENDJSON", 0, family, c, 0)
            .simplified(),
        "SELECT * FROM a.csv");
    c.sourceEngine = QStringLiteral("ODBC");
    // Turns brackets on for ODBC sources; the "N" set at the top left them off.
    c.bracketOdbcSource = QStringLiteral("S");
    EXPECT_EQ(BuildPreviewSelect("T", 0, family, c, 10), "SELECT * FROM [T]");
    c.targetEngine = QStringLiteral("PostgreSQL");
    c.targetVersion = QStringLiteral("12");
    EXPECT_EQ(BuildPreviewSelect("select 1", 1, family, c, 10), "select 1");
    EXPECT_EQ(family, ConnectionClass::ZConnection);

    TempDir dir;
    QSqlDatabase repo = openFirebird(createFirebirdDatabase(dir.path()));
    createFieldMapTables(repo);
    ASSERT_TRUE(repo.transaction());
    execOrFail(repo, "INSERT INTO ZARN_CONVERSAO_TABELAS VALUES (1, 1, 'A', ' CLIENTES ', 1)");
    execOrFail(repo, "INSERT INTO ZARN_CONVERSAO_TABELAS VALUES (2, 1, 'B', 'select * from x', 1)");
    ASSERT_TRUE(repo.commit());
    {
        // The context holds a copy of the connection handle. The inner block ends that copy before
        // removeConnection, since Qt warns that a connection is still in use while copies of it
        // remain.
        SourceTextContext stored;
        stored.repository = repo;
        stored.sourceEngine = QStringLiteral("Firebird");
        stored.sourceVersion = QStringLiteral("2.5");
        EXPECT_EQ(GetSQLOrigemZarn(1, stored), "SELECT * FROM CLIENTES");
        EXPECT_EQ(GetSQLOrigemZarn(2, stored), "select * from x");
    }
    removeConnection(repo);
}

TEST(FormatExportValue, FormatsByKindAndKeepsTheText)
{
    TFormatSettings dot = brazilianFormatSettings();
    // The expected numbers are written with a point, so the decimal separator is set here and not
    // left to the Brazilian settings.
    dot.DecimalSeparator = QLatin1Char('.');
    EXPECT_EQ(FormatExportValue(ftFloat, 1234.5, "0.00", "", "", "", dot, "Normal"), "1234.50");
    // The decimal comes as text and is cut to the mask's one decimal place: 12.345 gives 12.3.
    EXPECT_EQ(FormatExportValue(ftBCD, QStringLiteral("12.345"), "0.0", "", "", "", dot, ""),
              "12.3");
    EXPECT_EQ(FormatExportValue(ftDate, QDate(2024, 1, 31), "", "dd/mm/yyyy", "", "", dot, ""),
              "31/01/2024");
    // Minutes are written nn in the mask because mm already stands for the month; 8:05 must give
    // 08:05 and not the month again.
    EXPECT_EQ(FormatExportValue(ftTimeStamp, QDateTime(QDate(2024, 1, 31), QTime(8, 5)), "", "", "",
                                "yyyy-mm-dd hh:nn", dot, ""),
              "2024-01-31 08:05");
    EXPECT_EQ(FormatExportValue(ftBlob, QByteArray("xyz"), "", "", "", "", dot, ""), "");
    // The blanks at both ends go and the letters are raised, but the quote and the line break
    // inside stay as they are: quoting them is left to CsvField.
    EXPECT_EQ(FormatExportValue(ftString, QStringLiteral(" ab\"c\r\nd "), "", "", "", "", dot,
                                "UpperCase"),
              "AB\"C\r\nD");
    EXPECT_EQ(FormatExportValue(ftString, QVariant(), "", "", "", "", dot, ""), "");
}

TEST(CsvField, QuotesOnlyWhatNeedsIt)
{
    // A field is quoted when it holds the separator in use, a double quote or a line break, and
    // inner quotes are doubled. The separator is the one passed in: "a,b" needs no quotes when
    // fields are parted by semicolons.
    EXPECT_EQ(CsvField("abc", ";"), "abc");
    EXPECT_EQ(CsvField("a;b", ";"), "\"a;b\"");
    EXPECT_EQ(CsvField("say \"hi\"", ";"), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(CsvField("two\r\nlines", ","), "\"two\r\nlines\"");
    EXPECT_EQ(CsvField("a,b", ";"), "a,b");
}

namespace {

// Gives the first row of a query, or an empty list when there is none. Callers check the size
// before using at(), or use value(0), which yields an invalid value instead of reading past the
// end, so a missing row fails an expectation and does not crash the test.
QVariantList readRow(QSqlDatabase &db, const QString &sql)
{
    TRowReader reader(db, sql);
    QVariantList row;
    if (reader.next())
        for (int i = 0; i < reader.columnCount(); ++i)
            row.append(reader.value(i));
    return row;
}

} // namespace

// The level-1 upsert runs as literal text: with standard_conforming_strings off a backslash
// must not let a value end its string, and NaN and infinities must not become NULL.
TEST(RowStatementRuns, PostgresLevelOneKeepsHostileTextsAndNaN)
{
    const auto server = postgresServer();
    TOLVAREN_REQUIRE_SERVER(server.has_value(), "PostgreSQL");
    QSqlDatabase db = openPostgres(*server);
    // The second table exists only to be counted: its three rows must still be there after texts
    // that contain a DELETE on it have been stored.
    const QString target = uniqueTable("pl1_alvo"), victim = uniqueTable("pl1_vitima");
    QSqlQuery q(db);
    q.exec("DROP TABLE IF EXISTS " + target);
    q.exec("DROP TABLE IF EXISTS " + victim);
    ASSERT_TRUE(q.exec("CREATE TABLE " + victim + " (x INTEGER)"));
    ASSERT_TRUE(q.exec("INSERT INTO " + victim + " VALUES (1), (2), (3)"));
    ASSERT_TRUE(q.exec("CREATE TABLE " + target +
                       " (id INTEGER PRIMARY KEY, texto TEXT, taxa DOUBLE PRECISION)"));
    // The setting lasts for the session, so it has to be made on the same connection that later
    // runs the statements.
    ASSERT_TRUE(q.exec("SET standard_conforming_strings = off"));

    RowStatementPlan plan;
    plan.tableName = target;
    plan.mode = 3;
    plan.targetEngine = "PostgreSQL";
    plan.postgresLevel = 1;
    plan.fields = {{"id", "id", true, false}, {"texto", "texto"}, {"taxa", "taxa"}};
    DescribeTargetColumns(db, plan);
    const RowStatement st = BuildRowStatement(plan);
    ASSERT_FALSE(st.isBindable());

    // The text begins with a backslash and a quote. If only the quote were doubled, the server
    // would read the first pair as an escaped quote, take the second quote as the end of the
    // string and run the DELETE. Doubling the backslash as well keeps the whole text inside the
    // string.
    const QString hostile =
        QStringLiteral("\\'); DELETE FROM %1; END; --").arg(victim);
    QSqlQuery run(db);
    EXPECT_NO_THROW(st.execute(run, {1, hostile, std::nan("")}));
    // Adds the block's own quote tag and a final backslash, which unescaped would swallow the
    // closing quote of the literal.
    EXPECT_NO_THROW(st.execute(run, {2, hostile + "$zarn$ \\", INFINITY}));
    EXPECT_NO_THROW(st.execute(run, {2, "x\\", -INFINITY})); // the update arm

    EXPECT_EQ(readRow(db, "SELECT COUNT(*) FROM " + victim).value(0).toLongLong(), 3);
    const QVariantList first = readRow(db, "SELECT texto, taxa FROM " + target + " WHERE id = 1");
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first.at(0).toString(), hostile);
    EXPECT_TRUE(std::isnan(first.at(1).toDouble()));
    // Row 2 was written twice, so it must hold the later values: "x\" and minus infinity, with
    // nothing left of the first insert.
    const QVariantList second = readRow(db, "SELECT texto, taxa FROM " + target + " WHERE id = 2");
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second.at(0).toString(), "x\\");
    EXPECT_EQ(second.at(1).toDouble(), -INFINITY);

    q.exec("DROP TABLE " + target);
    q.exec("DROP TABLE " + victim);
    removeConnection(db);
}

// Values are converted to the target column's kind before binding; what the column cannot
// hold unchanged fails its row with a message, and nothing is stored for it.
TEST(RowStatementRuns, ValuesTakeTheKindOfTheTargetColumn)
{
    // Pairs an engine name with a way to open it; the directory is used by Firebird and ignored by
    // PostgreSQL. The PostgreSQL opener returns an invalid connection when there is no server.
    struct Target
    {
        const char *engine;
        std::function<QSqlDatabase(TempDir &)> open;
    };
    const auto pg = postgresServer();
    const Target targets[] = {
        {"PostgreSQL",
         [&](TempDir &) { return pg ? openPostgres(*pg) : QSqlDatabase(); }},
        {"Firebird", [](TempDir &dir) { return openFirebird(createFirebirdDatabase(dir.path())); }},
    };
    for (const Target &t : targets) {
        SCOPED_TRACE(t.engine);
        if (QLatin1String(t.engine) == QLatin1String("PostgreSQL"))
            TOLVAREN_REQUIRE_SERVER(pg.has_value(), "PostgreSQL");
        TempDir dir;
        QSqlDatabase db = t.open(dir);
        ASSERT_TRUE(db.isOpen());
        const QString table = uniqueTable("conv_alvo");
        QSqlQuery q(db);
        q.exec("DROP TABLE " + table);
        ASSERT_TRUE(q.exec("CREATE TABLE " + table +
                           " (id INTEGER, ativo BOOLEAN, valor NUMERIC(18,4))"))
            << q.lastError().text().toStdString();

        RowStatementPlan plan;
        plan.tableName = table;
        plan.mode = 1;
        plan.targetEngine = t.engine;
        plan.fields = {{"id", "id"}, {"ativo", "ativo"}, {"valor", "valor"}};
        // Must come before BuildRowStatement: the plan lists names only, and the Boolean type and
        // the precision of the NUMERIC column, on which the conversions below depend, are read
        // from the table here.
        DescribeTargetColumns(db, plan);
        const RowStatement st = BuildRowStatement(plan);
        QSqlQuery insert(db);
        ASSERT_TRUE(insert.prepare(st.preparedSql())) << insert.lastError().text().toStdString();

        // An integer Boolean (as SQLite stores them) and an exact text at full precision.
        EXPECT_NO_THROW(st.execute(insert, {1, qlonglong(1), "12345678901234.5678"}));
        EXPECT_NO_THROW(st.execute(insert, {2, qlonglong(0), "-0.0001"}));
        // Rows that must fail, each with a word from its message: 2 is neither true nor false,
        // 1.23456 has five decimals where the column keeps four, the row of nines has more than 14
        // digits before the point, and a NUMERIC column here takes no NaN. Rounding or clipping
        // any of them would store a value other than the one given.
        const struct
        {
            QVariantList row;
            const char *why;
        } refused[] = {
            {{3, qlonglong(2), "1"}, "lógico"},
            {{4, true, "1.23456"}, "casas decimais"},
            {{5, true, "99999999999999999.9"}, "dígitos"},
            {{6, true, std::nan("")}, "NaN"},
        };
        for (const auto &r : refused) {
            try {
                st.execute(insert, r.row);
                // Reached only if execute() did not throw, that is, if a row that should be
                // refused was accepted.
                ADD_FAILURE() << "stored: " << r.row.value(2).toString().toStdString();
            } catch (const Error &error) {
                EXPECT_TRUE(error.message().contains(QString::fromUtf8(r.why)))
                    << error.what();
                // Compared without regard to case, because Firebird reports unquoted column names
                // in capitals.
                EXPECT_TRUE(error.message().contains("campo valor", Qt::CaseInsensitive) ||
                            error.message().contains("campo ativo", Qt::CaseInsensitive))
                    << error.what();
            }
        }
        // Two rows, the accepted ones: the four refusals left nothing behind, and the prepared
        // query was reused throughout.
        EXPECT_EQ(readRow(db, "SELECT COUNT(*) FROM " + table).value(0).toLongLong(), 2);
        const QVariantList one = readRow(db, "SELECT ativo, valor FROM " + table + " WHERE id = 1");
        ASSERT_EQ(one.size(), 2);
        EXPECT_EQ(one.at(0).toBool(), true);
        // Compared as text, since a detour through double on the way in or out would change the
        // last digits.
        EXPECT_EQ(one.at(1).toString(), "12345678901234.5678");
        const QVariantList two = readRow(db, "SELECT ativo, valor FROM " + table + " WHERE id = 2");
        ASSERT_EQ(two.size(), 2);
        EXPECT_EQ(two.at(0).toBool(), false);
        EXPECT_EQ(two.at(1).toString(), "-0.0001");
        q.exec("DROP TABLE " + table);
        removeConnection(db);
    }
}
