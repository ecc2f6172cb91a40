// The forward-only row stream on every engine: the values QSqlQuery gives, the driver's
// errors, and a connection that stays usable after a reader is left early.
#include "common/error.h"
#include "db/rowreader.h"
#include "format/exactdecimal.h"
#include "testsupport/testsupport.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QThread>

#include <map>
#include <functional>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

struct Engine
{
    const char *name;
    // Column types: integer, bigint, text, decimal, double, timestamp, date, time, blob.
    const char *columns;
    std::function<QString(const char *hex)> blob;
    const char *timestampPrefix; // a typed literal where the engine has one
    const char *manyRows;        // a statement of many rows (tens of thousands or more)
};

const Engine engines[] = {
    {"SQLite",
     "id INTEGER, grande BIGINT, nome VARCHAR(60), preco DECIMAL(12,2), taxa DOUBLE, "
     "criado TIMESTAMP, dia DATE, hora TIME, dados BLOB",
     [](const char *hex) { return QStringLiteral("x'%1'").arg(hex); }, "",
     "WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < 200000) "
     "SELECT i, 'linha ' || i FROM g"},
    {"Firebird",
     "id INTEGER, grande BIGINT, nome VARCHAR(60), preco NUMERIC(12,2), taxa DOUBLE "
     "PRECISION, criado TIMESTAMP, dia DATE, hora TIME, dados BLOB SUB_TYPE 0",
     [](const char *hex) { return QStringLiteral("x'%1'").arg(hex); }, "TIMESTAMP ",
     "SELECT a.rdb$field_name, b.rdb$field_name FROM rdb$fields a, rdb$fields b"},
    {"PostgreSQL",
     "id INTEGER, grande BIGINT, nome VARCHAR(60), preco NUMERIC(12,2), taxa DOUBLE "
     "PRECISION, criado TIMESTAMP, dia DATE, hora TIME, dados BYTEA",
     [](const char *hex) { return QStringLiteral("decode('%1', 'hex')").arg(hex); }, "TIMESTAMP ",
     "SELECT g, 'linha ' || g FROM generate_series(1, 200000) g"},
    {"MariaDB",
     "id INTEGER, grande BIGINT, nome VARCHAR(60), preco DECIMAL(12,2), taxa DOUBLE, "
     "criado DATETIME(6), dia DATE, hora TIME(6), dados BLOB",
     [](const char *hex) { return QStringLiteral("x'%1'").arg(hex); }, "TIMESTAMP ",
     "SELECT a.seq, CONCAT('linha ', b.seq) FROM seq_1_to_500 a, seq_1_to_400 b"},
};

void PrintTo(const Engine &engine, std::ostream *out)
{
    *out << engine.name;
}

class RowReaderTest : public testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        const QString name = QString::fromLatin1(GetParam().name);
        if (name == "SQLite") {
            m_db = openSqlite(m_dir.filePath(QStringLiteral("fonte.db")));
        } else if (name == "Firebird") {
            m_db = openFirebird(createFirebirdDatabase(m_dir.path()));
        } else if (name == "PostgreSQL") {
            const auto server = postgresServer();
            TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
            m_db = openPostgres(*server);
        } else {
            const auto server = mariadbServer();
            TOLVAREN_REQUIRE_SERVER(server, "MariaDB");
            m_db = openMariaDb(*server);
        }
        ASSERT_TRUE(m_db.isOpen()) << m_db.lastError().text().toStdString();
        createValues();
    }

    void TearDown() override
    {
        if (m_db.isValid())
            removeConnection(m_db);
    }

    void exec(const QString &sql)
    {
        QSqlQuery query(m_db);
        ASSERT_TRUE(query.exec(sql))
            << sql.toStdString() << ": " << query.lastError().text().toStdString();
    }

    // Three rows: accents, ms rounding (.1235 and a .9996 that carries into the next
    // day), a bigint beyond double precision, and a row of NULLs.
    void createValues()
    {
        const Engine &e = GetParam();
        QSqlQuery(m_db).exec(QStringLiteral("DROP TABLE rr_values"));
        exec(QStringLiteral("CREATE TABLE rr_values (%1)").arg(QLatin1String(e.columns)));
        const QString ts = QLatin1String(e.timestampPrefix);
        const QString date = ts.isEmpty() ? QString() : QStringLiteral("DATE ");
        const QString time = ts.isEmpty() ? QString() : QStringLiteral("TIME ");
        exec(QStringLiteral("INSERT INTO rr_values VALUES (1, 9007199254740993, "
                            "'Ação São Paulo çé', 12345.67, 0.1, %1'2020-06-01 10:20:30.1235', "
                            "%2'2024-02-29', %3'13:45:07.5', %4)")
                 .arg(ts, date, time, e.blob("00FF41")));
        exec(QStringLiteral("INSERT INTO rr_values VALUES (-7, -9007199254740993, "
                            "'naïve Ñandú', -0.5, -1.5e300, %1'2020-12-31 23:59:59.9996', "
                            "%2'1900-01-01', %3'00:00:00', %4)")
                 .arg(ts, date, time, e.blob("DEADBEEF")));
        exec(QStringLiteral("INSERT INTO rr_values VALUES (NULL, NULL, NULL, NULL, NULL, NULL, "
                            "NULL, NULL, NULL)"));
    }

    int count(const QString &from)
    {
        QSqlQuery query(m_db);
        if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM ") + from) || !query.next()) {
            ADD_FAILURE() << query.lastError().text().toStdString();
            return -1;
        }
        return query.value(0).toInt();
    }

    TempDir m_dir;
    QSqlDatabase m_db;
};

QString shown(const QVariant &v)
{
    return QStringLiteral("%1(%2%3)")
        .arg(QLatin1String(v.typeName()), v.isNull() ? QStringLiteral("null ") : QString(),
             v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                 : v.toString());
}

// Date-times compare by wall clock: the reader marks them UTC where the drivers give
// local time, and keeps a value finer than a millisecond as its text, which the drivers
// round (see rowreader.h). Exact decimals are their text where the drivers give a double.
bool same(const QVariant &expected, const QVariant &actual)
{
    if (expected.isNull() != actual.isNull())
        return false;
    if (expected.typeId() == QMetaType::Double && actual.typeId() == QMetaType::QString) {
        if (expected.isNull())
            return true;
        const auto a = parseExactDecimal(expected.toString()), b = parseExactDecimal(actual.toString());
        return a && b && a->toString() == b->toString();
    }
    if (expected.typeId() == QMetaType::QDateTime && actual.typeId() == QMetaType::QString) {
        const QString text = actual.toString();
        if (text.section(QLatin1Char('.'), 1).size() <= 3)
            return false;
        const QDateTime a = expected.toDateTime();
        const QDateTime b = QDateTime::fromString(text.left(23), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        const qint64 ms = QDateTime(a.date(), a.time(), Qt::UTC).msecsTo(QDateTime(b.date(), b.time(), Qt::UTC));
        return b.isValid() && ms >= -1 && ms <= 1;
    }
    if (expected.metaType() != actual.metaType())
        return false;
    if (expected.typeId() == QMetaType::QDateTime && !expected.isNull()) {
        const QDateTime a = expected.toDateTime(), b = actual.toDateTime();
        return a.date() == b.date() && a.time() == b.time();
    }
    return expected == actual;
}

TEST_P(RowReaderTest, YieldsTheValuesAndTypesOfQSqlQuery)
{
    const QString sql = QStringLiteral("SELECT id, grande, nome, preco, taxa, criado, dia, hora, "
                                       "dados FROM rr_values ORDER BY id DESC");
    // Read whole first: one connection streams one statement at a time.
    QSqlRecord expected;
    QList<QVariantList> rows;
    {
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        expected = query.record();
        while (query.next()) {
            rows.append(QVariantList());
            for (int i = 0; i < expected.count(); ++i)
                rows.last().append(query.value(i));
        }
    }
    ASSERT_EQ(rows.size(), 3);

    // The same whether the rows are fetched on the caller's thread or read ahead, and
    // whether the values are asked one by one or taken as a row.
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "read ahead" : "read in place");
        TRowReader reader(m_db, sql);
        if (ahead)
            reader.readAhead(true);
        const QSqlRecord actual = reader.record();
        ASSERT_EQ(reader.columnCount(), expected.count());
        for (int i = 0; i < expected.count(); ++i) {
            SCOPED_TRACE(expected.fieldName(i).toStdString());
            EXPECT_EQ(reader.columnName(i), expected.fieldName(i));
            if (expected.fieldName(i).compare(QLatin1String("preco"), Qt::CaseInsensitive) == 0 &&
                QLatin1String(GetParam().name) != QLatin1String("SQLite")) {
                // Exact decimals are text (the drivers say double), described by their storage.
                EXPECT_EQ(actual.field(i).metaType().id(), QMetaType::QString);
                continue;
            }
            EXPECT_EQ(actual.field(i).metaType(), expected.field(i).metaType());
            EXPECT_EQ(actual.field(i).length(), expected.field(i).length());
            EXPECT_EQ(actual.field(i).precision(), expected.field(i).precision());
        }
        for (int row = 0; row < rows.size(); ++row) {
            ASSERT_TRUE(reader.next()) << "row " << row;
            for (int i = 0; i < expected.count(); ++i) {
                const QVariant &want = rows[row][i];
                const QVariant got = reader.value(i);
                EXPECT_TRUE(same(want, got))
                    << "row " << row << " " << expected.fieldName(i).toStdString() << ": QSqlQuery "
                    << shown(want).toStdString() << ", reader " << shown(got).toStdString();
                EXPECT_EQ(reader.isNull(i), want.isNull());
            }
            QVector<QVariant> taken;
            reader.takeValues(taken);
            ASSERT_EQ(taken.size(), expected.count());
            for (int i = 0; i < expected.count(); ++i)
                EXPECT_TRUE(same(rows[row][i], taken[i]))
                    << "row " << row << " " << expected.fieldName(i).toStdString()
                    << " taken: " << shown(taken[i]).toStdString();
        }
        EXPECT_FALSE(reader.next());
        EXPECT_FALSE(reader.next());
    }
}

TEST_P(RowReaderTest, RaisesTheDriverMessageAndTheConnectionGoesOn)
{
    try {
        TRowReader reader(m_db, QStringLiteral("SELECT id FROM rr_missing"));
        FAIL() << "no error for a missing table";
    } catch (const Error &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("rr_missing"), Qt::CaseInsensitive))
            << error.what();
    }
    EXPECT_EQ(count(QStringLiteral("rr_values")), 3);

    // An error raised by a row well into the stream comes from next(), after the rows
    // before it (read ahead, they come in several chunks).
    const std::map<QString, std::pair<QString, QString>> failingAt600 = {
        {QStringLiteral("PostgreSQL"),
         {QStringLiteral("SELECT g, 10 / (g - 600) FROM generate_series(1, 1000) g"),
          QStringLiteral("division by zero")}},
        {QStringLiteral("SQLite"),
         {QStringLiteral("WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s "
                         "WHERE g < 1000) SELECT g, abs(CASE WHEN g = 600 THEN "
                         "-9223372036854775807 - 1 ELSE g END) FROM s"),
          QStringLiteral("integer overflow")}}};
    if (const auto failing = failingAt600.find(QLatin1String(GetParam().name));
        failing != failingAt600.end()) {
        const auto &[sql, message] = failing->second;
        for (const bool ahead : {false, true}) {
            SCOPED_TRACE(ahead ? "read ahead" : "read in place");
            TRowReader reader(m_db, sql);
            if (ahead)
                reader.readAhead(true);
            for (int row = 1; row < 600; ++row) {
                ASSERT_TRUE(reader.next());
                ASSERT_EQ(reader.value(0).toInt(), row);
            }
            try {
                reader.next();
                FAIL() << "no error at row 600";
            } catch (const Error &error) {
                EXPECT_TRUE(error.message().contains(message)) << error.what();
            }
            EXPECT_FALSE(reader.next());
            EXPECT_EQ(count(QStringLiteral("rr_values")), 3);
        }
    }
}

TEST_P(RowReaderTest, LeftHalfwayTheConnectionStaysUsable)
{
    for (const bool inTransaction : {false, true})
        for (const bool ahead : {false, true}) {
            SCOPED_TRACE(inTransaction ? "in a transaction" : "outside transactions");
            SCOPED_TRACE(ahead ? "read ahead" : "read in place");
            if (inTransaction)
                ASSERT_TRUE(m_db.transaction()) << m_db.lastError().text().toStdString();
            {
                TRowReader reader(m_db, QString::fromLatin1(GetParam().manyRows));
                if (ahead)
                    reader.readAhead(true);
                ASSERT_EQ(reader.columnCount(), 2);
                for (int i = 0; i < 10; ++i)
                    ASSERT_TRUE(reader.next());
            }
            EXPECT_EQ(count(QStringLiteral("rr_values")), 3);
            {
                TRowReader reader(m_db, QStringLiteral("SELECT nome FROM rr_values WHERE id = 1"));
                ASSERT_TRUE(reader.next());
                EXPECT_EQ(reader.value(0).toString(), QStringLiteral("Ação São Paulo çé"));
                EXPECT_FALSE(reader.next());
            }
            if (inTransaction)
                EXPECT_TRUE(m_db.commit()) << m_db.lastError().text().toStdString();
        }
}

TEST_P(RowReaderTest, BindsValuesByPosition)
{
    // The "?" in the quoted text is no placeholder.
    TRowReader reader(m_db,
                      QStringLiteral("SELECT id, nome, '?' FROM rr_values WHERE id >= ? AND "
                                     "nome <> ? ORDER BY id"),
                      {-10, QStringLiteral("naïve Ñandú")});
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value(0).toInt(), 1);
    EXPECT_EQ(reader.value(1).toString(), QStringLiteral("Ação São Paulo çé"));
    EXPECT_EQ(reader.value(2).toString().trimmed(), QStringLiteral("?"));
    EXPECT_FALSE(reader.next());

    // Null and bytes: the blob of row 1 found by its value.
    TRowReader byBlob(m_db, QStringLiteral("SELECT id FROM rr_values WHERE dados = ? OR id = ?"),
                      {QByteArray::fromHex("DEADBEEF"), QVariant(QMetaType(QMetaType::Int))});
    ASSERT_TRUE(byBlob.next());
    EXPECT_EQ(byBlob.value(0).toInt(), -7);
    EXPECT_FALSE(byBlob.next());
}

INSTANTIATE_TEST_SUITE_P(Engines, RowReaderTest, testing::ValuesIn(engines),
                         [](const testing::TestParamInfo<Engine> &info) {
                             return std::string(info.param.name);
                         });

} // namespace

// A money column arrives as the exact number it holds, not as its formatted text.
TEST(PostgresRowReader, MoneyIsItsExactValue)
{
    const auto server = postgresServer();
    TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
    QSqlDatabase db = openPostgres(*server);
    TRowReader reader(db, QStringLiteral(
                              "SELECT '1234.56'::money, '-0.05'::money, "
                              "'92233720368547758.07'::money, '-92233720368547758.08'::money, "
                              "NULL::money"));
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.value(0).toString(), QStringLiteral("1234.56"));
    EXPECT_EQ(reader.value(1).toString(), QStringLiteral("-0.05"));
    EXPECT_EQ(reader.value(2).toString(), QStringLiteral("92233720368547758.07"));
    EXPECT_EQ(reader.value(3).toString(), QStringLiteral("-92233720368547758.08"));
    EXPECT_TRUE(reader.value(4).isNull());
    removeConnection(db);
}

// Rows read ahead in place (while a caller waits for something else) come out of next() in
// their order with every value, the row the caller stood on stays readable, and a failure
// comes where its row would have, after the rows before it.
TEST(SqliteRowReader, RowsReadAheadInPlaceKeepTheirOrderAndTheFailureItsPlace)
{
    TempDir dir;
    QSqlDatabase db = openSqlite(dir.filePath(QStringLiteral("t.db")));
    TRowReader reader(
        db, QStringLiteral("WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g "
                           "WHERE i < 5000) SELECT i, CASE WHEN i = 3000 THEN "
                           "abs(-9223372036854775808) ELSE 'linha ' || i END FROM g"));
    int row = 0;
    bool failed = false;
    // Bursts of reading ahead of every size, up to the limit, between the rows taken.
    for (int burst = 0; row < 2999; ++burst) {
        ASSERT_TRUE(reader.next());
        ++row;
        ASSERT_EQ(reader.value(0).toInt(), row);
        for (int i = 0; i < burst % 7 * 150 && reader.fetchAhead(500); ++i) {
        }
        EXPECT_EQ(reader.value(0).toInt(), row);
        QVector<QVariant> values;
        reader.takeValues(values);
        ASSERT_EQ(values.size(), 2);
        EXPECT_EQ(values.at(1).toString(), QStringLiteral("linha %1").arg(row));
    }
    while (reader.fetchAhead(100000)) {
    }
    try {
        reader.next();
    } catch (const Error &error) {
        failed = true;
        EXPECT_TRUE(error.message().contains(QStringLiteral("overflow"))) << error.what();
    }
    EXPECT_TRUE(failed);
    removeConnection(db);
}

// Lists of values taken from a reader that reads ahead go back to it in batches, as a run
// gives back the rows a flush has written: they come back emptied, their room kept, while
// the rows read on unchanged, and still after the last row. A reader that reads in place
// leaves them to the caller.
TEST(SqliteRowReader, RowsGivenBackComeBackEmptied)
{
    TempDir dir;
    QSqlDatabase db = openSqlite(dir.filePath(QStringLiteral("t.db")));
    const QString sql = QStringLiteral("WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                       "FROM g WHERE i < 20000) SELECT i, 'texto ' || i FROM g");
    {
        TRowReader reader(db, sql);
        std::vector<QVariantList> rows(3, QVariantList{QStringLiteral("a")});
        EXPECT_FALSE(reader.recycle(rows));
        EXPECT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows.front().size(), 1);
    }
    TRowReader reader(db, sql);
    reader.readAhead(true);
    std::vector<QVariantList> given, spare;
    size_t givenBack = 0, cameBack = 0;
    // Gives the lists back and takes what comes back: lists emptied, their room kept.
    const auto giveBack = [&] {
        givenBack += given.size();
        ASSERT_TRUE(reader.recycle(given));
        for (const QVariantList &values : given) {
            EXPECT_TRUE(values.isEmpty());
            EXPECT_GE(values.capacity(), 2);
        }
        cameBack += given.size();
        spare.insert(spare.end(), std::make_move_iterator(given.begin()),
                     std::make_move_iterator(given.end()));
        given.clear();
    };
    int row = 0;
    while (reader.next()) {
        ++row;
        QVector<QVariant> values;
        reader.takeValues(values);
        ASSERT_EQ(values.at(0).toInt(), row);
        ASSERT_EQ(values.at(1).toString(), QStringLiteral("texto %1").arg(row));
        QVariantList list;
        if (!spare.empty()) {
            list = std::move(spare.back());
            spare.pop_back();
        }
        list.append(values.at(0));
        list.append(values.at(1));
        given.push_back(std::move(list));
        if (given.size() == 1000)
            giveBack();
    }
    EXPECT_EQ(row, 20000);
    // Past the last row the reading thread still empties what comes back.
    giveBack();
    QElapsedTimer waited;
    waited.start();
    while (cameBack < givenBack && waited.elapsed() < 10000) {
        QThread::msleep(5);
        giveBack();
    }
    EXPECT_EQ(cameBack, givenBack);
    removeConnection(db);
}
