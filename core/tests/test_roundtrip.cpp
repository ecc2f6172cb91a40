// Every tricky column from each engine to each other engine through the core's own pieces:
// the source fields described, CREATE TABLE from them, the row statement bound per row, the
// rows streamed by the row reader. A value arrives identical, or its row fails with a message
// and nothing is stored: never a changed value.
#include "common/error.h"
#include "db/firebirdclient.h"
#include "db/rowreader.h"
#include "ddl/columndefinitions.h"
#include "dml/rowstatement.h"
#include "format/exactdecimal.h"
#include "metadata/fielddescribe.h"
#include "testsupport/testsupport.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

enum EngineIndex { PG, MY, FB, SL, EngineCount };
const char *const engineNames[EngineCount] = {"PostgreSQL", "MySQL", "Firebird", "SQLite"};

// How a value is compared once read back.
enum class Kind { Text, Decimal, Float, Bytes, Bool, Date, Time, DateTime };

struct Case
{
    const char *name;
    Kind kind;
    const char *expected; // canonical form (bytes in hex)
    // Column type and value literal per source engine; nullptr where the engine has no such
    // column (or cannot hold the value itself).
    const char *type[EngineCount];
    const char *literal[EngineCount];
    // Targets that may refuse the value (with a message), because they cannot hold it: a
    // mask of 1 << EngineIndex.
    int mayRefuse = 0;
};

const QList<Case> &cases()
{
    static const QList<Case> list = {
        {"dec38", Kind::Decimal, "1234567890123456789012345678.0123456789",
         {"NUMERIC(38,10)", "DECIMAL(38,10)", nullptr, nullptr},
         {"1234567890123456789012345678.0123456789", "1234567890123456789012345678.0123456789"}},
        {"numfree", Kind::Decimal, "3.14159", {"NUMERIC", nullptr, nullptr, "NUMERIC"},
         {"3.14159", nullptr, nullptr, "3.14159"}},
        {"num184", Kind::Decimal, "-12345678901234.5678",
         {"NUMERIC(18,4)", "DECIMAL(18,4)", "NUMERIC(18,4)", nullptr},
         {"-12345678901234.5678", "-12345678901234.5678", "-12345678901234.5678"}},
        {"tinyu", Kind::Decimal, "255", {"SMALLINT", "TINYINT UNSIGNED", "SMALLINT", "INTEGER"},
         {"255", "255", "255", "255"}},
        {"smallu", Kind::Decimal, "65535",
         {"INTEGER", "SMALLINT UNSIGNED", "INTEGER", "INTEGER"}, {"65535", "65535", "65535", "65535"}},
        {"intu", Kind::Decimal, "4294967295", {"BIGINT", "INT UNSIGNED", "BIGINT", "BIGINT"},
         {"4294967295", "4294967295", "4294967295", "4294967295"}},
        {"bigu", Kind::Decimal, "18446744073709551615",
         {"NUMERIC(20,0)", "BIGINT UNSIGNED", nullptr, nullptr},
         {"18446744073709551615", "18446744073709551615"}},
        {"negzero", Kind::Float, "-0", {"DOUBLE PRECISION", nullptr, nullptr, nullptr},
         {"'-0'::float8"}, (1 << MY) | (1 << SL)},
        {"nan", Kind::Float, "nan", {"DOUBLE PRECISION", nullptr, nullptr, nullptr},
         {"'NaN'::float8"}, (1 << MY) | (1 << SL)},
        {"inf", Kind::Float, "inf", {"DOUBLE PRECISION", nullptr, nullptr, "REAL"},
         {"'Infinity'::float8", nullptr, nullptr, "9e999"}, 1 << MY},
        {"varbin", Kind::Bytes, "00ff004100",
         {"BYTEA", "VARBINARY(16)", "VARCHAR(16) CHARACTER SET OCTETS", "BLOB"},
         {"decode('00ff004100', 'hex')", "x'00ff004100'", "x'00ff004100'", "x'00ff004100'"}},
        {"blob", Kind::Bytes, "000102ff00",
         {"BYTEA", "LONGBLOB", "BLOB SUB_TYPE 0", "BLOB"},
         {"decode('000102ff00', 'hex')", "x'000102ff00'", "x'000102ff00'", "x'000102ff00'"}},
        {"memo", Kind::Text, "ação 😀 Ünïcode", {"TEXT", "LONGTEXT", "BLOB SUB_TYPE 1", "TEXT"},
         {"'ação 😀 Ünïcode'", "'ação 😀 Ünïcode'", "'ação 😀 Ünïcode'", "'ação 😀 Ünïcode'"}},
        {"timefrac", Kind::Time, "13:45:07.123", {"TIME(3)", "TIME(3)", "TIME", "TIME"},
         {"'13:45:07.123'", "'13:45:07.123'", "'13:45:07.123'", "'13:45:07.123'"}},
        {"tsfrac", Kind::DateTime, "2020-06-01 10:20:30.123",
         {"TIMESTAMP(3)", "DATETIME(3)", "TIMESTAMP", "DATETIME"},
         {"'2020-06-01 10:20:30.123'", "'2020-06-01 10:20:30.123'", "'2020-06-01 10:20:30.123'",
          "'2020-06-01 10:20:30.123'"}},
        {"tsmicro", Kind::DateTime, "2020-06-01 10:20:30.123456",
         {"TIMESTAMP", "DATETIME(6)", nullptr, nullptr},
         {"'2020-06-01 10:20:30.123456'", "'2020-06-01 10:20:30.123456'"}, 1 << FB},
        {"timelong", Kind::Time, "100:00:00", {nullptr, "TIME", nullptr, nullptr},
         {nullptr, "'100:00:00'"}, (1 << PG) | (1 << FB) | (1 << SL)},
        {"json", Kind::Text, "{\"a\": [1, \"é\"]}", {"JSON", "JSON", nullptr, "TEXT"},
         {"'{\"a\": [1, \"é\"]}'", "'{\"a\": [1, \"é\"]}'", nullptr, "'{\"a\": [1, \"é\"]}'"}},
        {"bits", Kind::Decimal, "170", {nullptr, "BIT(8)", nullptr, nullptr}, {nullptr, "b'10101010'"}},
        {"timetz", Kind::Text, "12:34:56.789+02", {"TIMETZ", nullptr, nullptr, nullptr},
         {"'12:34:56.789+02'"}},
        {"uuid", Kind::Text, "a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11",
         {"UUID", "UUID", "CHAR(36)", "TEXT"},
         {"'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", "'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'",
          "'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", "'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'"}},
        {"flag", Kind::Bool, "true", {"BOOLEAN", "BOOLEAN", "BOOLEAN", "BOOLEAN"},
         {"TRUE", "1", "TRUE", "1"}},
        {"olddate", Kind::Date, "1850-03-01", {"DATE", "DATE", "DATE", "DATE"},
         {"DATE '1850-03-01'", "'1850-03-01'", "DATE '1850-03-01'", "'1850-03-01'"}},
        // Midnight that does not exist in São Paulo's clocks (run under that zone too).
        {"dstgap", Kind::DateTime, "2018-11-04 00:30:00",
         {"TIMESTAMP", "DATETIME", "TIMESTAMP", "DATETIME"},
         {"TIMESTAMP '2018-11-04 00:30:00'", "'2018-11-04 00:30:00'",
          "TIMESTAMP '2018-11-04 00:30:00'", "'2018-11-04 00:30:00'"}},
        {"quotes", Kind::Text, "it's a \\ back\\slash\r\nnew \"line\"",
         {"VARCHAR(60)", "VARCHAR(60)", "VARCHAR(60)", "VARCHAR(60)"},
         {"'it''s a \\ back\\slash' || chr(13) || chr(10) || 'new \"line\"'",
          "'it''s a \\\\ back\\\\slash\\r\\nnew \"line\"'",
          "'it''s a \\ back\\slash' || ascii_char(13) || ascii_char(10) || 'new \"line\"'",
          "'it''s a \\ back\\slash' || char(13) || char(10) || 'new \"line\"'"}},
    };
    return list;
}

QString trimFraction(QString text)
{
    if (!text.contains(QLatin1Char('.')))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// The value read back in the case's canonical form.
QString canonical(Kind kind, const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (kind) {
    case Kind::Decimal: {
        const auto d = parseExactDecimal(v.toString());
        return d ? d->toString() : QStringLiteral("not a decimal: ") + v.toString();
    }
    case Kind::Float: {
        const double d = v.typeId() == QMetaType::QString ? v.toString().toDouble() : v.toDouble();
        if (std::isnan(d))
            return QStringLiteral("nan");
        if (std::isinf(d))
            return d > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
        if (d == 0)
            return std::signbit(d) ? QStringLiteral("-0") : QStringLiteral("0");
        return QString::number(d, 'g', 17);
    }
    case Kind::Bytes:
        return QString::fromLatin1(v.toByteArray().toHex());
    case Kind::Bool: {
        const QString t = v.toString().toLower();
        return (t == QLatin1String("1") || t == QLatin1String("true")) ? QStringLiteral("true")
                                                                       : t;
    }
    case Kind::Date:
        return v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                              : v.toString().left(10);
    case Kind::Time:
        if (v.typeId() == QMetaType::QTime)
            return trimFraction(v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
        return trimFraction(v.toString());
    case Kind::DateTime:
        if (v.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = v.toDateTime();
            return trimFraction(dt.date().toString(Qt::ISODate) + QLatin1Char(' ') +
                                dt.time().toString(QStringLiteral("hh:mm:ss.zzz")));
        }
        return trimFraction(v.toString().replace(QLatin1Char('T'), QLatin1Char(' ')));
    case Kind::Text:
        if (v.typeId() == QMetaType::QByteArray)
            return QString::fromUtf8(v.toByteArray());
        return v.toString();
    }
    return {};
}

class RoundTrip : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto pg = postgresServer();
        const auto my = mariadbServer();
        TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
        TOLVAREN_REQUIRE_SERVER(my, "MariaDB");
        m_db[PG] = openPostgres(*pg);
        m_db[MY] = openMariaDb(*my);
        FirebirdCreateOptions options;
        options.database = m_dir.filePath(QStringLiteral("roundtrip.fdb"));
        options.characterSet = QStringLiteral("UTF8");
        createFirebirdDatabase(options);
        m_db[FB] = openFirebird(options.database);
        m_db[SL] = openSqlite(m_dir.filePath(QStringLiteral("roundtrip.db")));
        for (QSqlDatabase &db : m_db)
            ASSERT_TRUE(db.isOpen());
        m_prefix = QStringLiteral("rt%1_").arg(QRandomGenerator::global()->generate() % 100000);
    }

    void TearDown() override
    {
        for (int e : {PG, MY}) {
            for (const QString &table : std::as_const(m_created[e]))
                QSqlQuery(m_db[e]).exec(QStringLiteral("DROP TABLE ") + table);
        }
        for (QSqlDatabase &db : m_db)
            if (db.isValid())
                removeConnection(db);
    }

    bool exec(int engine, const QString &sql)
    {
        QSqlQuery query(m_db[engine]);
        if (query.exec(sql))
            return true;
        ADD_FAILURE() << engineNames[engine] << ": " << sql.toStdString() << ": "
                      << query.lastError().text().toStdString();
        return false;
    }

    QString create(int engine, const QString &table, const QString &columns)
    {
        if (!exec(engine, QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns)))
            return {};
        m_created[engine].append(table);
        return table;
    }

    // Copies the source table to a new table on `target` as a run does, and returns the
    // failure message of each source row that did not arrive.
    QMap<int, QString> copy(int source, const QString &from, int target, const QString &to)
    {
        QSqlQuery describe(m_db[source]);
        describe.setForwardOnly(true);
        EXPECT_TRUE(describe.exec(QStringLiteral("SELECT id, v FROM ") + from));
        TFieldInfos fields = describeQueryFields(m_db[source], describe);
        describe.finish();
        refineFromTable(m_db[source], QLatin1String(engineNames[source]), from, fields);
        const QString columns =
            GetFieldsTipoCampoSQL(fields, 1, QLatin1String(engineNames[target]), QString());
        if (create(target, to, columns).isEmpty())
            return {};

        RowStatementPlan plan;
        plan.tableName = to;
        plan.mode = 1;
        plan.targetEngine = QLatin1String(engineNames[target]);
        plan.fields = {{QStringLiteral("id"), QStringLiteral("id")},
                       {QStringLiteral("v"), QStringLiteral("v")}};
        DescribeTargetColumns(m_db[target], plan);
        const RowStatement statement = BuildRowStatement(plan);

        QList<QVariantList> rows;
        {
            TRowReader reader(m_db[source], QStringLiteral("SELECT id, v FROM ") + from +
                                                QStringLiteral(" ORDER BY id"));
            while (reader.next())
                rows.append({reader.value(0), reader.value(1)});
        }
        QMap<int, QString> failures;
        QSqlQuery insert(m_db[target]);
        EXPECT_TRUE(insert.prepare(statement.preparedSql()))
            << statement.preparedSql().toStdString() << ": "
            << insert.lastError().text().toStdString();
        for (const QVariantList &row : rows) {
            try {
                statement.execute(insert, row);
            } catch (const Error &error) {
                failures.insert(row.at(0).toInt(), error.message());
            }
        }
        return failures;
    }

    QMap<int, QVariant> readBack(int engine, const QString &table)
    {
        QMap<int, QVariant> values;
        TRowReader reader(m_db[engine],
                          QStringLiteral("SELECT id, v FROM ") + table + QStringLiteral(" ORDER BY id"));
        while (reader.next())
            values.insert(reader.value(0).toInt(), reader.value(1));
        return values;
    }

    TempDir m_dir;
    QSqlDatabase m_db[EngineCount];
    QStringList m_created[EngineCount];
    QString m_prefix;
};

TEST_F(RoundTrip, EveryValueArrivesIdenticalOrItsRowFailsWithAMessage)
{
    for (const Case &c : cases()) {
        for (int source = 0; source < EngineCount; ++source) {
            if (!c.type[source])
                continue;
            const QString from = create(source, m_prefix + QLatin1String(c.name),
                                        QStringLiteral("id INTEGER, v ") + QString::fromUtf8(c.type[source]));
            ASSERT_FALSE(from.isEmpty()) << c.name;
            ASSERT_TRUE(exec(source, QStringLiteral("INSERT INTO %1 VALUES (1, %2)")
                                         .arg(from, QString::fromUtf8(c.literal[source]))));
            ASSERT_TRUE(exec(source, QStringLiteral("INSERT INTO %1 VALUES (2, NULL)").arg(from)));
            const QMap<int, QVariant> stored = readBack(source, from);
            ASSERT_EQ(canonical(c.kind, stored.value(1)), QString::fromUtf8(c.expected))
                << c.name << " as stored in " << engineNames[source];

            for (int target = 0; target < EngineCount; ++target) {
                if (target == source)
                    continue;
                SCOPED_TRACE(std::string(c.name) + ": " + engineNames[source] + " to " +
                             engineNames[target]);
                const QString to = from + QStringLiteral("_%1%2").arg(source).arg(target);
                const QMap<int, QString> failures = copy(source, from, target, to);
                const QMap<int, QVariant> arrived = readBack(target, to);
                EXPECT_FALSE(failures.contains(2)) << failures.value(2).toStdString();
                EXPECT_TRUE(arrived.contains(2) && arrived.value(2).isNull());
                if (failures.contains(1)) {
                    EXPECT_TRUE(c.mayRefuse & (1 << target))
                        << "refused: " << failures.value(1).toStdString();
                    EXPECT_FALSE(failures.value(1).trimmed().isEmpty());
                    EXPECT_FALSE(arrived.contains(1)) << "a refused row was stored";
                } else {
                    EXPECT_EQ(canonical(c.kind, arrived.value(1)), QString::fromUtf8(c.expected));
                }
            }
        }
    }
}

} // namespace
