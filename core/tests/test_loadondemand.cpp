/*
 * Checks how a query carrying #LoadOnDemand is rewritten into a paged one, first as plain text and
 * then against real databases. The first test passes no connection and compares the rewritten SQL
 * or the error message. The fixture then builds one table of known content per engine, and its
 * parameter both chooses the connection and is the engine name passed to ExpandLoadOnDemand. That
 * call fills a LoadOnDemandPlan, whose offsets readPages puts one by one through RemoveOffMarkers
 * into the page query. The tests reuse one plan across calls, so old results must be overwritten.
 */
#include "common/error.h"
#include "sql/loadondemand.h"
#include "testsupport/testsupport.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

std::string s(const QString &text)
{
    return text.toStdString();
}

// Returns the message of the Error raised by the expansion, or a null string when it succeeds. A
// case that is wrongly accepted therefore shows up as an empty text compared with the expected
// message.
QString expandError(const QString &text, const QString &engine, const QString &version = {})
{
    LoadOnDemandPlan plan;
    try {
        ExpandLoadOnDemand(text, engine, version, QSqlDatabase(), plan);
    } catch (const Error &error) {
        return error.message();
    }
    return {};
}

} // namespace

TEST(LoadOnDemand, TextRulesWithoutConnection)
{
    LoadOnDemandPlan plan;
    EXPECT_EQ(ExpandLoadOnDemand(u"SELECT A FROM T"_qs, u"PostgreSQL"_qs, {}, {}, plan),
              u"SELECT A FROM T"_qs);
    EXPECT_FALSE(plan.found);

    // With both trailing flags set the two markers are only removed: the blanks around #InitDemand
    // stay, hence the double space, and Oracle is accepted although the table of cases below has
    // it refused.
    EXPECT_EQ(ExpandLoadOnDemand(u"SELECT A #InitDemand FROM T #LoadOnDemand(T, 10)"_qs,
                                 u"Oracle"_qs, {}, {}, plan, true, true),
              u"SELECT A  FROM T"_qs);

    // No connection: one page of TOTDEMAND rows from the start.
    EXPECT_EQ(ExpandLoadOnDemand(u"SELECT A FROM CLIENTES #LoadOnDemand(CLIENTES, 500)"_qs,
                                 u"MySQL"_qs, {}, {}, plan),
              u"SELECT A FROM CLIENTES\rLIMIT 0, 500"_qs);
    EXPECT_TRUE(plan.found);
    // Without a connection nothing can be counted, so the total is -1 rather than 0, which would
    // mean an empty result.
    EXPECT_EQ(plan.total, -1);
    EXPECT_EQ(plan.pageSize, 500);
    EXPECT_EQ(ExpandLoadOnDemand(u"SELECT A FROM T ORDER BY A #loadondemand(T, 5)"_qs,
                                 u"SQLServer"_qs, u"2012"_qs, {}, plan),
              u"SELECT A FROM T ORDER BY A\rOFFSET 0 ROWS FETCH NEXT 5 ROWS ONLY"_qs);
    // Both spellings of the marker are replaced: the first value is the offset, the second the
    // page size.
    EXPECT_EQ(RemoveOffMarkers(u"LIMIT <:OFF:>, <:OFFDEMAND>"_qs, u"500"_qs, u"100"_qs),
              u"LIMIT 500, 100"_qs);

    struct Case
    {
        QString text;
        QString engine;
        QString version;
        QString error;
    };
    // The text quoted in a message depends on the fault: a page size of 0 quotes the whole
    // argument list, -5 only the number. The SQL Server 2012 case fails on its missing ORDER BY,
    // so the version must already have passed.
    const Case cases[] = {
        {u"SELECT A FROM T WHERE X = 1 #LoadOnDemand(T, 10)"_qs,
         u"PostgreSQL"_qs,
         {},
         u"Error Syntax #LoadOnDemand: Necessário a utilização do #InitDemand "
         u"antes da clausula \"FROM\""_qs},
        {u"SELECT A FROM T #LoadOnDemand(T, 0)"_qs,
         u"PostgreSQL"_qs,
         {},
         u"Error Syntax #LoadOnDemand: T, 0"_qs},
        {u"SELECT A FROM T #LoadOnDemand(T, -5)"_qs,
         u"PostgreSQL"_qs,
         {},
         u"Error Syntax #LoadOnDemand: -5"_qs},
        {u"SELECT A FROM T #LoadOnDemand(100)"_qs,
         u"PostgreSQL"_qs,
         {},
         u"Error Syntax #LoadOnDemand: Tabela não informada. "
         u"Esperado #LoadOnDemand(TABLENAME, TOTDEMAND)"_qs},
        {u"SELECT A FROM T ORDER BY A #LoadOnDemand(T, 10)"_qs, u"SQLServer"_qs, u"2008"_qs,
         u"Função #LoadOnDemand não disponível para SQL Server 2008. "
         u"Somente para SQL Server 2012 ou superior."_qs},
        {u"SELECT A FROM T #LoadOnDemand(T, 10)"_qs, u"SQLServer"_qs, u"2012"_qs,
         u"Para se utilizar a função #LoadOnDemand deverá informar a sentença \"ORDER BY\"."_qs},
        {u"SELECT A FROM T #LoadOnDemand(T, 10)"_qs,
         u"Firebird"_qs,
         {},
         u"Função não disponível para: Firebird"_qs},
        {u"SELECT A FROM T #LoadOnDemand(T, 10)"_qs,
         u"Oracle"_qs,
         {},
         u"Função não disponível para: Oracle"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(expandError(c.text, c.engine, c.version), c.error) << s(c.text);
}

namespace {

// A table of 1200 rows: A = 1..1200, ORDER_ID = A mod 3.
class PagedEngine : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        engine = QString::fromUtf8(GetParam());
        // The process id keeps test runs that share a server from using each other's table.
        table = QStringLiteral("TPAGE_%1").arg(QCoreApplication::applicationPid());
        if (engine == u"PostgreSQL"_qs) {
            // This check has to precede the next line, because an empty optional must not be
            // dereferenced.
            TOLVAREN_REQUIRE_SERVER(postgresServer().has_value(), "PostgreSQL");
            db = openPostgres(*postgresServer());
        } else if (engine == u"MySQL"_qs) {
            TOLVAREN_REQUIRE_SERVER(mariadbServer().has_value(), "MariaDB");
            db = openMariaDb(*mariadbServer());
        } else {
            db = openSqlite(dir.filePath(u"p.sqlite"_qs));
        }
        ASSERT_TRUE(db.isOpen()) << s(db.lastError().text());
        QSqlQuery query(db);
        query.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
        ASSERT_TRUE(
            query.exec(QStringLiteral("CREATE TABLE %1 (A INTEGER, ORDER_ID INTEGER)").arg(table)));
        QStringList rows;
        for (int i = 1; i <= 1200; ++i)
            rows.append(QStringLiteral("(%1, %2)").arg(i).arg(i % 3));
        ASSERT_TRUE(
            query.exec(QStringLiteral("INSERT INTO %1 VALUES ").arg(table) + rows.join(u',')))
            << s(query.lastError().text());
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp stopped early, so there may be no open
        // connection to clean.
        if (!db.isOpen())
            return;
        // The temporary query ends with this statement and so no longer uses the connection when
        // it is removed.
        QSqlQuery(db).exec(QStringLiteral("DROP TABLE %1").arg(table));
        removeConnection(db);
    }

    // Reads every page of a plan and returns the rows and the sum of A.
    std::pair<qint64, qint64> readPages(const QString &pageQuery, const LoadOnDemandPlan &plan)
    {
        qint64 rows = 0;
        qint64 sum = 0;
        for (const QString &offset : plan.offsets) {
            QSqlQuery query(db);
            const QString text =
                RemoveOffMarkers(pageQuery, offset, QString::number(plan.pageSize));
            // An ASSERT cannot be used in a function that returns a value. After a failed query
            // next() is false, so that page adds no rows.
            EXPECT_TRUE(query.exec(text)) << s(text) << s(query.lastError().text());
            while (query.next()) {
                ++rows;
                sum += query.value(0).toLongLong();
            }
        }
        return {rows, sum};
    }

    QString engine;
    QString table;
    // Declared before db and so destroyed after it: the directory outlives the handle on the
    // SQLite file inside it.
    TempDir dir;
    QSqlDatabase db;
};

} // namespace

TEST_P(PagedEngine, PagesCoverTheTableOnce)
{
    LoadOnDemandPlan plan;
    const QString page = ExpandLoadOnDemand(
        QStringLiteral("SELECT A FROM %1 #LoadOnDemand(%1, 500)").arg(table), engine, {}, db, plan);
    EXPECT_TRUE(plan.found);
    EXPECT_EQ(plan.total, 1200);
    EXPECT_EQ(plan.offsets, (QStringList{u"0"_qs, u"500"_qs, u"1000"_qs}));
    // 1200 rows in pages of 500 start at 0, 500 and 1000, leaving 1200 - 1000 = 200 for the last.
    EXPECT_EQ(plan.lastPageRows, 200);
    EXPECT_TRUE(page.startsWith(QStringLiteral("SELECT A FROM %1\r").arg(table))) << s(page);

    // #InitDemand counts the filtered rows; the ORDER BY is cut from the count only, and a
    // column named ORDER_ID is no ORDER BY.
    const QString ordered = ExpandLoadOnDemand(
        QStringLiteral(
            "SELECT A #InitDemand FROM %1 WHERE ORDER_ID = 0 ORDER BY A #LoadOnDemand(100)")
            .arg(table),
        engine, {}, db, plan);
    // ORDER_ID is 0 for the multiples of 3 up to 1200, which makes 400 rows.
    EXPECT_EQ(plan.total, 400);
    EXPECT_EQ(plan.offsets.size(), 5); // 0..400: the last page is empty
    EXPECT_EQ(plan.lastPageRows, 0);
    EXPECT_FALSE(ordered.contains(u"#InitDemand"_qs, Qt::CaseInsensitive));
    const auto [rows, sum] = readPages(ordered, plan);
    EXPECT_EQ(rows, 400);
    // The values are 3, 6, ... 1200, adding up to 240600. The sum catches a row read twice in
    // place of another, which the count alone would miss.
    EXPECT_EQ(sum, 3 * 400 * 401 / 2);

    // A page as large as the table reads it as one page.
    const QString whole =
        ExpandLoadOnDemand(QStringLiteral("SELECT A FROM %1 #LoadOnDemand(%1, 1200)").arg(table),
                           engine, {}, db, plan);
    // Here an exact fit gives no extra empty page, unlike the 400 rows in pages of 100 above.
    EXPECT_EQ(plan.offsets, QStringList{u"0"_qs});
    EXPECT_EQ(plan.lastPageRows, 1200);
    EXPECT_EQ(readPages(whole, plan).first, 1200);

    // Offsets not asked for: the markers stay for the caller.
    const QString marked =
        ExpandLoadOnDemand(QStringLiteral("SELECT A FROM %1 #LoadOnDemand(%1, 500)").arg(table),
                           engine, {}, db, plan, false);
    EXPECT_TRUE(marked.contains(OffsetMarker));
    // The previous call left the offset 0 in this plan, so an empty list also shows that old
    // offsets are dropped.
    EXPECT_TRUE(plan.offsets.isEmpty());
}

// The generator names each instance after its engine instead of a running number.
INSTANTIATE_TEST_SUITE_P(Engines, PagedEngine, ::testing::Values("PostgreSQL", "MySQL", "SQLite"),
                         [](const auto &info) { return std::string(info.param); });
