// The row writers of the engines that run inside our process (SQLite, embedded Firebird),
// driven directly: every kind of value lands exactly as it was given, whether it went in a
// many-row block or on its own, a refused row fails alone with its own index, and the
// writer thread keeps every row's outcome and order.
#include "common/error.h"
#include "db/firebirdclient.h"
#include "dml/rowstatement.h"
#include "run/pgbinaryrow.h"
#include "run/rowwriter.h"
#include "run/runstatement.h"
#include "run/writerthread.h"
#include "testsupport/printqstring.h"
#include "testsupport/testsupport.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <limits>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

TRunStatement insertInto(const QString &engine, const QString &table, const QStringList &columns)
{
    RowStatementPlan plan;
    plan.tableName = table;
    plan.mode = 1;
    plan.targetEngine = engine;
    for (const QString &c : columns)
        plan.fields.append({c, c, false, false, {}});
    return TRunStatement::build(BuildRowStatement(plan), 1, engine, 2,
                                QVector<TRowExpression>(columns.size()), {});
}

void exec(QSqlDatabase db, const QString &sql)
{
    db.transaction();
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    q.finish();
    db.commit();
}

QList<QVariantList> rowsOf(QSqlDatabase db, const QString &sql)
{
    return queryRows(db, sql);
}

QList<int> indexes(const QVector<TRowFailure> &failures)
{
    QList<int> out;
    for (const TRowFailure &f : failures)
        out.append(f.index);
    return out;
}

// Wall-clock date-times, as the row reader hands them over.
QDateTime wall(int y, int mo, int d, int h, int mi, int s, int ms)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

struct FirebirdTarget
{
    TempDir dir;
    QSqlDatabase db;
    FirebirdTarget()
    {
        FirebirdCreateOptions options;
        options.database = dir.filePath(QStringLiteral("target.fdb"));
        options.characterSet = QStringLiteral("UTF8");
        createFirebirdDatabase(options);
        db = openFirebird(options.database, QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    }
    ~FirebirdTarget() { removeConnection(db); }
};

} // namespace

// One row per kind of value the native binding handles, and the awkward values of each
// (limits, dates before 1900 and the engine's epoch, a daylight-saving gap, the first and last
// year, milliseconds, texts with quotes, backslashes, line breaks and accents, NULLs), plus
// values of another kind that the engine reads as the column's type. Each case goes in a
// full block, in a small block of a flush's rest and alone, and comes back the same.
TEST(RowWriters, FirebirdValuesLandUnchangedInBlocksAndAlone)
{
    FirebirdTarget target;
    ASSERT_TRUE(target.db.isOpen());
    exec(target.db,
         QStringLiteral("CREATE TABLE VALORES (ID INTEGER NOT NULL PRIMARY KEY, GRANDE BIGINT, "
                        "PEQUENO SMALLINT, DINHEIRO NUMERIC(15,4), REAL_ DOUBLE PRECISION, "
                        "MOMENTO TIMESTAMP, DIA DATE, HORA TIME, SIM BOOLEAN, "
                        "TEXTO VARCHAR(20))"));
    const QStringList columns{"ID",      "GRANDE", "PEQUENO", "DINHEIRO", "REAL_",
                              "MOMENTO", "DIA",    "HORA",    "SIM",      "TEXTO"};
    const QVariant null;
    // grande, pequeno, dinheiro, real, momento, dia, hora, sim, texto
    const QList<QVariantList> cases{
        {qlonglong(std::numeric_limits<qint64>::max()), short(-32768), 12345, 0.1,
         wall(1899, 12, 31, 23, 59, 59, 999), QDate(1858, 11, 17), QTime(0, 0, 0, 1), true,
         QStringLiteral("Pão de Açúcar")},
        {qlonglong(std::numeric_limits<qint64>::min()), 32767, QStringLiteral("1234567890.1234"),
         1e308, wall(2018, 11, 4, 0, 30, 0, 0), QDate(1858, 11, 16), QTime(23, 59, 59, 999), false,
         QStringLiteral("it's \\ \"q\"\r\nx")},
        {qulonglong(9007199254740993ULL), -1, qlonglong(-99), -0.0, wall(1, 1, 1, 0, 0, 0, 0),
         QDate(1, 1, 1), QTime(12, 0), true, QStringLiteral("")},
        {QStringLiteral("42"), QStringLiteral("7"), 0.5, 5e-324,
         wall(9999, 12, 31, 23, 59, 59, 999), QDate(1582, 10, 4), QTime(13, 14, 15), false,
         QStringLiteral("ümlaut — ok")},
        {null, null, null, null, null, null, null, null, null},
    };
    const TRunStatement statement =
        insertInto(QStringLiteral("Firebird"), QStringLiteral("VALORES"), columns);
    ASSERT_TRUE(statement.isPlainInsert());
    auto writer = makeRowWriter(target.db, QStringLiteral("Firebird"), statement, false, true);
    writer->begin();
    // 77 rows cycling through the cases: 64 go in a full block, 8 in a small one, 5 alone.
    const int total = 77;
    for (int id = 1; id <= total; ++id) {
        QVariantList row{id};
        row.append(cases.at((id - 1) % 5));
        writer->add(row);
    }
    EXPECT_TRUE(writer->flush().isEmpty());
    // Both many-row forms were taken by the engine (none fell back for want of one).
    EXPECT_EQ(queryRows(target.db, QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE "
                                                  "MON$SQL_TEXT STARTING WITH 'EXECUTE BLOCK'"))
                  .value(0)
                  .value(0)
                  .toInt(),
              2);
    writer->commit();
    writer.reset();

    const QList<QVariantList> back =
        rowsOf(target.db,
               QStringLiteral("SELECT CAST(GRANDE AS VARCHAR(25)), PEQUENO, CAST(DINHEIRO AS "
                              "VARCHAR(25)), REAL_, CAST(MOMENTO AS VARCHAR(30)), CAST(DIA AS "
                              "VARCHAR(12)), CAST(HORA AS VARCHAR(15)), SIM, TEXTO FROM VALORES "
                              "ORDER BY ID"));
    ASSERT_EQ(back.size(), total);
    const QStringList texts{
        "9223372036854775807|-32768|12345.0000|<d>|1899-12-31 23:59:59.9990|1858-11-17|"
        "00:00:00.0010|true|Pão de Açúcar",
        "-9223372036854775808|32767|1234567890.1234|<d>|2018-11-04 00:30:00.0000|1858-11-16|"
        "23:59:59.9990|false|it's \\ \"q\"\r\nx",
        "9007199254740993|-1|-99.0000|<d>|0001-01-01 00:00:00.0000|0001-01-01|12:00:00.0000|"
        "true|",
        "42|7|0.5000|<d>|9999-12-31 23:59:59.9990|1582-10-04|13:14:15.0000|false|ümlaut — ok",
        "<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>"};
    const QList<double> reals{0.1, 1e308, -0.0, 5e-324, 0};
    for (int r = 0; r < back.size(); ++r) {
        SCOPED_TRACE(r);
        const QVariantList &row = back.at(r);
        QStringList cells;
        for (int c = 0; c < row.size(); ++c) {
            const QVariant &v = row.at(c);
            cells.append(v.isNull() ? QStringLiteral("<null>")
                         : c == 3   ? QStringLiteral("<d>")
                         : c == 7 ? (v.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                                  : v.toString());
        }
        EXPECT_EQ(cells.join(u'|'), texts.at(r % 5));
        if (r % 5 < 4) {
            // Doubles travel bit for bit, the sign of zero included.
            const double got = row.at(3).toDouble();
            EXPECT_EQ(got, reals.at(r % 5));
            EXPECT_EQ(std::signbit(got), std::signbit(reals.at(r % 5)));
        }
    }
}

// Refused rows fail alone, wherever they sit (inside a full block, a small block or the rows
// written alone), each with its own index and the engine's message; the rows around them land.
TEST(RowWriters, FirebirdRefusedRowsFailAloneWithTheirIndex)
{
    FirebirdTarget target;
    ASSERT_TRUE(target.db.isOpen());
    exec(target.db, QStringLiteral("CREATE TABLE LINHAS (ID INTEGER NOT NULL PRIMARY KEY, "
                                   "QTD SMALLINT, NOME VARCHAR(5))"));
    const TRunStatement statement =
        insertInto(QStringLiteral("Firebird"), QStringLiteral("LINHAS"), {"ID", "QTD", "NOME"});
    auto writer = makeRowWriter(target.db, QStringLiteral("Firebird"), statement, false, true);
    writer->begin();
    const int total = 64 + 8 + 3;
    // 10: a text too long, in a full block; 66: a number beyond SMALLINT, in a small block;
    // 73: a key already written, alone; 74: a value of no number, alone.
    for (int i = 0; i < total; ++i) {
        QVariantList row{i + 1, i, QStringLiteral("n%1").arg(i)};
        if (i == 10)
            row[2] = QStringLiteral("longo demais");
        if (i == 66)
            row[1] = 40000;
        if (i == 73)
            row[0] = 1;
        if (i == 74)
            row[1] = QStringLiteral("abc");
        writer->add(row);
    }
    const QVector<TRowFailure> failures = writer->flush();
    EXPECT_EQ(indexes(failures), (QList<int>{10, 66, 73, 74}));
    for (const TRowFailure &f : failures)
        EXPECT_FALSE(f.message.isEmpty());
    EXPECT_TRUE(failures.value(0).message.contains(QStringLiteral("truncation")))
        << failures.value(0).message.toStdString();
    writer->commit();
    writer.reset();
    EXPECT_EQ(queryRows(target.db, QStringLiteral("SELECT COUNT(*) FROM LINHAS")).value(0).value(0),
              total - 4);
}

// SQLite takes texts as UTF-8 in place: accents, characters beyond the basic plane, quotes,
// line breaks and a NUL inside a text come back as they were, stored as texts; dates and
// times as the texts its date functions read; integers beyond 64 bits signed as their
// digits; bytes as a blob; the same in a many-row statement and alone.
TEST(RowWriters, SqliteStoresTextsDatesAndBytesAsGiven)
{
    TempDir dir;
    QSqlDatabase db = openSqlite(dir.filePath(QStringLiteral("t.db")));
    // e has no declared type: SQLite keeps what it is given as it is.
    exec(db, QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT, b TIMESTAMP, c "
                            "DATE, d TIME, e, f BLOB)"));
    const TRunStatement statement = insertInto(QStringLiteral("SQLite"), QStringLiteral("t"),
                                               {"id", "a", "b", "c", "d", "e", "f"});
    auto writer = makeRowWriter(db, QStringLiteral("SQLite"), statement, false, true);
    writer->begin();
    const QString awkward = QStringLiteral("Zé \U0001F600 it's\\\r\n") + QChar(0) + u'x';
    const QList<QVariantList> cases{
        {awkward, wall(1899, 12, 31, 23, 59, 59, 5), QDate(1582, 10, 4), QTime(0, 0, 1),
         qulonglong(18446744073709551615ULL), QByteArray("\0\1\2", 3)},
        {QVariant(), QVariant(), QVariant(), QVariant(), 7, QByteArray()},
        // A long text after a short one reuses the same storage.
        {QString(5000, u'é'), wall(2018, 11, 4, 0, 30, 0, 0), QDate(2000, 2, 29),
         QTime(23, 59, 59, 999), -1, QVariant()}};
    // 64 rows go in one many-row statement, the last 3 one by one.
    const int total = 67;
    for (int id = 1; id <= total; ++id) {
        QVariantList row{id};
        row.append(cases.at((id - 1) % 3));
        writer->add(row);
    }
    EXPECT_TRUE(writer->flush().isEmpty());
    writer->commit();
    writer.reset();
    const QList<QVariantList> rows = queryRows(
        db, QStringLiteral("SELECT a, typeof(a), b, c, d, e, typeof(e), f FROM t ORDER BY id"));
    ASSERT_EQ(rows.size(), total);
    for (int r = 0; r < total; ++r) {
        SCOPED_TRACE(r);
        const QVariantList &row = rows.at(r);
        switch (r % 3) {
        case 0:
            EXPECT_EQ(row[0].toString(), awkward);
            EXPECT_EQ(row[1].toString(), QStringLiteral("text"));
            EXPECT_EQ(row[2].toString(), QStringLiteral("1899-12-31 23:59:59.005"));
            EXPECT_EQ(row[3].toString(), QStringLiteral("1582-10-04"));
            EXPECT_EQ(row[4].toString(), QStringLiteral("00:00:01"));
            EXPECT_EQ(row[5].toString(), QStringLiteral("18446744073709551615"));
            EXPECT_EQ(row[6].toString(), QStringLiteral("text"));
            EXPECT_EQ(row[7].toByteArray(), QByteArray("\0\1\2", 3));
            break;
        case 1:
            EXPECT_TRUE(row[0].isNull());
            EXPECT_TRUE(row[2].isNull());
            EXPECT_EQ(row[5].toLongLong(), 7);
            EXPECT_EQ(row[6].toString(), QStringLiteral("integer"));
            break;
        default:
            EXPECT_EQ(row[0].toString(), QString(5000, u'é'));
            EXPECT_EQ(row[2].toString(), QStringLiteral("2018-11-04 00:30:00"));
            EXPECT_EQ(row[4].toString(), QStringLiteral("23:59:59.999"));
            break;
        }
    }
    removeConnection(db);
}

// The writer thread hands rows over in chunks: failures keep their indexes across chunk
// boundaries and flushes, a rollback drops what was added since the last flush (also rows
// the thread has not taken yet), and the writer goes on after it.
TEST(RowWriters, WriterThreadKeepsOrderAndRollbackDropsTheOpenBatch)
{
    TempDir dir;
    QSqlDatabase db = openSqlite(dir.filePath(QStringLiteral("t.db")));
    exec(db, QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER CHECK (n >= 0))"));
    const TRunStatement statement =
        insertInto(QStringLiteral("SQLite"), QStringLiteral("t"), {"id", "n"});
    auto writer = makeRowWriter(db, QStringLiteral("SQLite"), statement, false, true);
    writer->begin();
    const QList<int> bad{0, 255, 256, 700, 999};
    for (int i = 0; i < 1000; ++i)
        writer->add({i + 1, bad.contains(i) ? -1 : i});
    EXPECT_EQ(indexes(writer->flush()), bad);
    // Indexes count from the last flush.
    for (int i = 0; i < 10; ++i)
        writer->add({2000 + i, i == 3 ? -1 : i});
    EXPECT_EQ(indexes(writer->flush()), QList<int>{3});
    writer->commit();
    writer->begin();
    for (int i = 0; i < 3000; ++i)
        writer->add({5000 + i, i});
    writer->rollback();
    EXPECT_TRUE(writer->flush().isEmpty());
    writer->begin();
    writer->add({9000, 1});
    EXPECT_TRUE(writer->flush().isEmpty());
    writer->commit();
    writer.reset();
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT COUNT(*), MAX(id) FROM t")).value(0),
              (QVariantList{1000 - 5 + 9 + 1, 9000}));
    removeConnection(db);
}

// An update binds its values in another order than the row's, converted to the columns'
// kinds: a value that cannot be converted fails its own row on arrival, while the rows
// waiting before it and those after it are written and keep their indexes.
TEST(RowWriters, RowRefusedOnArrivalFailsAloneInEveryWriter)
{
    TempDir dir;
    FirebirdTarget firebird;
    ASSERT_TRUE(firebird.db.isOpen());
    QSqlDatabase lite = openSqlite(dir.filePath(QStringLiteral("t.db")));
    struct Target
    {
        QString engine;
        QSqlDatabase db;
    };
    for (Target target : {Target{QStringLiteral("SQLite"), lite},
                                 Target{QStringLiteral("Firebird"), firebird.db}}) {
        SCOPED_TRACE(target.engine.toStdString());
        exec(target.db, QStringLiteral("CREATE TABLE CONTAS (ID INTEGER NOT NULL PRIMARY KEY, "
                                       "SALDO INTEGER)"));
        QSqlQuery fill(target.db);
        target.db.transaction();
        for (int id = 1; id <= 100; ++id)
            ASSERT_TRUE(fill.exec(QStringLiteral("INSERT INTO CONTAS (ID, SALDO) VALUES (%1, 0)")
                                      .arg(id)));
        fill.finish();
        target.db.commit();

        RowStatementPlan plan;
        plan.tableName = QStringLiteral("CONTAS");
        plan.mode = 4;
        plan.targetEngine = target.engine;
        TFieldInfo id{QStringLiteral("ID"), ftInteger};
        TFieldInfo saldo{QStringLiteral("SALDO"), ftInteger};
        plan.fields.append({QStringLiteral("ID"), QStringLiteral("ID"), true, false, id});
        plan.fields.append({QStringLiteral("SALDO"), QStringLiteral("SALDO"), false, false, saldo});
        const TRunStatement statement = TRunStatement::build(
            BuildRowStatement(plan), 4, target.engine, 2, QVector<TRowExpression>(2), {});
        ASSERT_FALSE(IsIdentityStatement(statement));
        auto writer = makeRowWriter(target.db, target.engine, statement, false, true);
        writer->begin();
        for (int i = 0; i < 100; ++i)
            writer->add({i + 1, i == 70 ? QVariant(QStringLiteral("abc")) : QVariant(i + 1)});
        const QVector<TRowFailure> failures = writer->flush();
        EXPECT_EQ(indexes(failures), QList<int>{70});
        EXPECT_TRUE(failures.value(0).message.contains(QStringLiteral("abc")))
            << failures.value(0).message.toStdString();
        writer->commit();
        writer.reset();
        EXPECT_EQ(queryRows(target.db, QStringLiteral("SELECT COUNT(*), SUM(SALDO) FROM CONTAS "
                                                      "WHERE SALDO = ID"))
                      .value(0),
                  (QVariantList{99, 5050 - 71}));
    }
    removeConnection(lite);
}

namespace {

// An inner writer that keeps what it was given and raises at a chosen row, to see what the
// writer thread does around it.
class KeepingWriter : public TRowWriter
{
public:
    explicit KeepingWriter(std::vector<int> &kept) : m_kept(kept) {}
    void begin() override { m_open = true; }
    void commit() override { m_open = false; }
    void rollback() override { m_open = false; }
    bool inTransaction() const override { return m_open; }
    void add(const QVariantList &values) override
    {
        if (values.value(0).toInt() < 0)
            throw Error(QStringLiteral("recusado"));
        m_kept.push_back(values.value(0).toInt());
    }
    QVector<TRowFailure> flush() override { return {}; }
    bool connectionLost() const override { return false; }

private:
    std::vector<int> &m_kept;
    bool m_open = false;
};

} // namespace

// A failure inside the thread reaches the caller at its flush, and nothing added after the
// failing row is written; after the rollback the writer goes on.
TEST(RowWriters, WriterThreadStopsWritingAtAFailureUntilTheCallerHearsOfIt)
{
    std::vector<int> kept;
    TWriterThread writer(std::make_unique<KeepingWriter>(kept));
    EXPECT_FALSE(writer.inTransaction());
    writer.begin();
    EXPECT_TRUE(writer.inTransaction());
    for (int i = 0; i < 2000; ++i)
        writer.add({i == 300 ? -1 : i});
    EXPECT_THROW(writer.flush(), Error);
    std::vector<int> expected(300);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(kept, expected);
    writer.rollback();
    EXPECT_FALSE(writer.inTransaction());
    kept.clear();
    writer.begin();
    writer.add({7});
    EXPECT_TRUE(writer.flush().isEmpty());
    writer.commit();
    EXPECT_EQ(kept, std::vector<int>{7});
}

// A commit the server refuses ends its transaction all the same: the refused batch is gone
// and the next batch commits on the same connection.
TEST(RowWriters, ARefusedCommitEndsItsTransaction)
{
    FirebirdTarget t;
    exec(t.db, QStringLiteral("CREATE TABLE ITENS (ID INTEGER)"));
    exec(t.db, QStringLiteral("CREATE EXCEPTION RECUSADO 'recusado no commit'"));
    {
        QSqlQuery q(t.db);
        ASSERT_TRUE(q.exec(QStringLiteral(
            "CREATE TRIGGER RECUSA_13 ON TRANSACTION COMMIT AS BEGIN "
            "IF (EXISTS (SELECT 1 FROM ITENS WHERE ID = 13)) THEN EXCEPTION RECUSADO; END")))
            << q.lastError().text().toStdString();
    }
    TQueryRowWriter writer(t.db, QStringLiteral("Firebird"),
                           insertInto(QStringLiteral("Firebird"), QStringLiteral("ITENS"),
                                      {QStringLiteral("ID")}),
                           false);
    writer.begin();
    writer.add({13});
    EXPECT_TRUE(writer.flush().isEmpty());
    EXPECT_THROW(writer.commit(), Error);
    EXPECT_FALSE(writer.inTransaction());
    writer.begin();
    writer.add({14});
    EXPECT_TRUE(writer.flush().isEmpty());
    EXPECT_NO_THROW(writer.commit());
    EXPECT_EQ(rowsOf(t.db, QStringLiteral("SELECT ID FROM ITENS")), QList<QVariantList>{{14}});
    // Only the transaction of that count is open on the connection.
    EXPECT_EQ(rowsOf(t.db, QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE "
                                          "MON$ATTACHMENT_ID = CURRENT_CONNECTION")),
              QList<QVariantList>{{1}});
}

// An insert-or-update on PostgreSQL takes a whole flush at once from a staging table: new
// and existing rows land with their values exactly as given. A flush the target refuses
// (a text too long, a NULL in a NOT NULL column, the same key twice) goes again row by row,
// so each refused row fails alone with its index and the later row of a doubled key wins.
TEST(RowWriters, PostgresUpsertTakesAFlushWholeAndGoesRowByRowOnlyInARefusedOne)
{
    const auto server = postgresServer();
    TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
    QSqlDatabase db = openPostgres(*server);
    ASSERT_TRUE(db.isOpen());
    const QString table = QStringLiteral("Upsert Tabela %1")
                              .arg(QDateTime::currentMSecsSinceEpoch() % 100000000);
    const QString quoted = u'"' + table + u'"';
    exec(db, QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, \"Nome \" VARCHAR(10) NOT "
                            "NULL, valor NUMERIC(14,2), quando TIMESTAMP, texto TEXT)")
                 .arg(quoted));
    const auto drop = qScopeGuard([&] {
        exec(db, QStringLiteral("DROP TABLE %1").arg(quoted));
        removeConnection(db);
    });
    exec(db, QStringLiteral("INSERT INTO %1 SELECT g, 'velho', 0, NULL, 'velho' FROM "
                            "generate_series(1, 50) g")
                 .arg(quoted));

    RowStatementPlan plan;
    plan.tableName = quoted;
    plan.mode = 3;
    plan.targetEngine = QStringLiteral("PostgreSQL");
    // Names that trimming or folding would change reach the plan quoted, as the field map has them.
    for (const QString &c : {QStringLiteral("id"), QStringLiteral("\"Nome \""), QStringLiteral("valor"),
                             QStringLiteral("quando"), QStringLiteral("texto")})
        plan.fields.append({c, c, c == QLatin1String("id"), false, {}});
    DescribeTargetColumns(db, plan);
    const TRunStatement statement = TRunStatement::build(
        BuildRowStatement(plan), 3, QStringLiteral("PostgreSQL"), 2, QVector<TRowExpression>(5), {});
    auto writer = makeRowWriter(db, QStringLiteral("PostgreSQL"), statement, false, true);
    const auto add = [&](QVariantList values) {
        statement.convert(values);
        writer->add(values);
    };
    const QString awkward = QStringLiteral("a'b\\\tç\nd");
    const QDateTime when(QDate(1899, 12, 31), QTime(23, 59, 58, 123), Qt::UTC);

    writer->begin();
    for (int id = 1; id <= 100; ++id)
        add({id, id == 7 ? awkward : QStringLiteral("n%1").arg(id),
             id == 8 ? QVariant(QStringLiteral("123456789012.35")) : QVariant(QStringLiteral("%1.25").arg(id)),
             id == 9 ? QVariant(when) : QVariant(), id % 2 ? QVariant() : QVariant(QStringLiteral("t"))});
    const QVector<TRowFailure> none = writer->flush();
    EXPECT_TRUE(none.isEmpty()) << none.value(0).message.toStdString();
    writer->commit();
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT COUNT(*), SUM(valor)::text, COUNT(texto) FROM %1")
                             .arg(quoted)),
              (QList<QVariantList>{{100, QStringLiteral("123456794079.10"), 50}}));
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT \"Nome \", valor::text, COALESCE(quando::text, 'nulo') FROM %1 "
                                        "WHERE id IN (7, 8, 9) ORDER BY id")
                             .arg(quoted)),
              (QList<QVariantList>{{awkward, QStringLiteral("7.25"), QStringLiteral("nulo")},
                                   {QStringLiteral("n8"), QStringLiteral("123456789012.35"),
                                    QStringLiteral("nulo")},
                                   {QStringLiteral("n9"), QStringLiteral("9.25"),
                                    QStringLiteral("1899-12-31 23:59:58.123")}}));

    writer->begin();
    for (int i = 0; i < 10; ++i) {
        const int id = i == 6 ? 2 : 200 + i; // id 2 a second time, after index 1 set it
        add({i == 1 ? 2 : id, i == 3 ? QVariant(QStringLiteral("longo demais")) : i == 8 ? QVariant() : QVariant(QStringLiteral("r%1").arg(i)),
             QStringLiteral("1.5"), QVariant(), QVariant()});
    }
    const QVector<TRowFailure> failures = writer->flush();
    EXPECT_EQ(indexes(failures), (QList<int>{3, 8}));
    EXPECT_TRUE(failures.value(0).message.contains(QStringLiteral("too long")) ||
                failures.value(0).message.contains(QStringLiteral("longo")))
        << failures.value(0).message.toStdString();
    writer->commit();
    writer.reset();
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT id, \"Nome \" FROM %1 WHERE id = 2 OR id >= 200 "
                                        "ORDER BY id")
                             .arg(quoted)),
              (QList<QVariantList>{{2, QStringLiteral("r6")},
                                   {200, QStringLiteral("r0")},
                                   {202, QStringLiteral("r2")},
                                   {204, QStringLiteral("r4")},
                                   {205, QStringLiteral("r5")},
                                   {207, QStringLiteral("r7")},
                                   {209, QStringLiteral("r9")}}));
}

// MariaDB sends each full many-row statement while rows are still being added: a refused
// row, in a statement sent early or in the flush's rest, fails alone with its index in the
// flush, and every other row lands with its values as given.
TEST(RowWriters, MariaDbRefusedRowsFailAloneWhileStatementsGoAhead)
{
    const auto server = mariadbServer();
    TOLVAREN_REQUIRE_SERVER(server, "MariaDB");
    QSqlDatabase db = openMariaDb(*server);
    ASSERT_TRUE(db.isOpen());
    const QString table = QStringLiteral("`Envio Antecipado %1`")
                              .arg(QDateTime::currentMSecsSinceEpoch() % 100000000);
    exec(db, QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, nome VARCHAR(40), valor "
                            "DECIMAL(14,2))")
                 .arg(table));
    const auto drop = qScopeGuard([&] {
        exec(db, QStringLiteral("DROP TABLE %1").arg(table));
        removeConnection(db);
    });
    const TRunStatement statement =
        insertInto(QStringLiteral("MySQL"), table,
                   {QStringLiteral("id"), QStringLiteral("nome"), QStringLiteral("valor")});
    auto writer = makeRowWriter(db, QStringLiteral("MySQL"), statement, false, true);
    const QString awkward = QStringLiteral("a'b\\\"ç\n");
    writer->begin();
    const int rows = 5000;
    for (int i = 0; i < rows; ++i) {
        // Rows 700 and 4990 repeat the keys of rows 10 and 20.
        const int id = i == 700 ? 10 : i == 4990 ? 20 : i;
        writer->add({id, i == 3 ? awkward : QStringLiteral("n%1").arg(i),
                     QStringLiteral("%1.05").arg(i)});
    }
    const QVector<TRowFailure> failures = writer->flush();
    EXPECT_EQ(indexes(failures), (QList<int>{700, 4990}));
    writer->commit();
    writer.reset();
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT COUNT(*), CAST(SUM(valor) AS CHAR) FROM %1")
                             .arg(table)),
              (QList<QVariantList>{{rows - 2, QStringLiteral("12492059.90")}}));
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT nome FROM %1 WHERE id IN (3, 10) ORDER BY id")
                             .arg(table)),
              (QList<QVariantList>{{awkward}, {QStringLiteral("n10")}}));

    // Rolled back while a statement sent ahead may still be executing: none of its rows
    // stays, and the connection takes the next batch.
    exec(db, QStringLiteral("DELETE FROM %1").arg(table));
    writer = makeRowWriter(db, QStringLiteral("MySQL"), statement, false, true);
    writer->begin();
    for (int i = 0; i < 2500; ++i)
        writer->add({i, QStringLiteral("r%1").arg(i), 1});
    writer->rollback();
    writer->begin();
    for (int i = 0; i < 10; ++i)
        writer->add({i, QStringLiteral("s%1").arg(i), 2});
    EXPECT_TRUE(writer->flush().isEmpty());
    writer->commit();
    writer.reset();
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT COUNT(*), CAST(SUM(valor) AS CHAR) FROM %1")
                             .arg(table)),
              (QList<QVariantList>{{10, QStringLiteral("20.00")}}));
}

// COPY goes in binary form when every column has one (here every such kind), in text form
// otherwise (the same table with an exact decimal column more): both store the same values,
// the awkward ones included. A value that has no binary form (a server-only date text) turns
// the open flush and the later ones to text, and a refused row still fails alone, before and
// after the turn; a flush started early answers the same.
TEST(RowWriters, PostgresBinaryCopyStoresWhatTextCopyStores)
{
    const auto server = postgresServer();
    TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
    QSqlDatabase db = openPostgres(*server);
    ASSERT_TRUE(db.isOpen());
    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch() % 100000000);
    const QString binary = QStringLiteral("\"Cópia Binária %1\"").arg(stamp);
    const QString text = QStringLiteral("\"Cópia Texto %1\"").arg(stamp);
    const QString encoded = QStringLiteral("\"Cópia Codificada %1\"").arg(stamp);
    const QString columns =
        QStringLiteral("id BIGINT PRIMARY KEY, b BOOLEAN, s SMALLINT, i INTEGER, f DOUBLE "
                       "PRECISION, t TEXT, v VARCHAR(20), c CHAR(3), by BYTEA, d DATE, tm TIME, "
                       "ts TIMESTAMP");
    exec(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(binary, columns));
    exec(db, QStringLiteral("CREATE TABLE %1 (%2, x NUMERIC(5,1))").arg(text, columns));
    exec(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(encoded, columns));
    const auto drop = qScopeGuard([&] {
        exec(db, QStringLiteral("DROP TABLE %1").arg(binary));
        exec(db, QStringLiteral("DROP TABLE %1").arg(text));
        exec(db, QStringLiteral("DROP TABLE %1").arg(encoded));
        removeConnection(db);
    });
    const QStringList names{"id", "b", "s", "i", "f", "t", "v", "c", "by", "d", "tm", "ts", "x"};
    const auto writerFor = [&](const QString &table, int count) {
        RowStatementPlan plan;
        plan.tableName = table;
        plan.mode = 1;
        plan.targetEngine = QStringLiteral("PostgreSQL");
        for (int k = 0; k < count; ++k)
            plan.fields.append({names.at(k), names.at(k), false, false, {}});
        DescribeTargetColumns(db, plan);
        const TRunStatement statement =
            TRunStatement::build(BuildRowStatement(plan), 1, QStringLiteral("PostgreSQL"), 2,
                                 QVector<TRowExpression>(count), {});
        return std::make_pair(
            statement, makeRowWriter(db, QStringLiteral("PostgreSQL"), statement, false, true));
    };
    QByteArray allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes.append(char(b));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QList<QVariantList> cases{
        {1, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
         QVariant(), QVariant(), QVariant(), QVariant()},
        {2, true, 32767, -2147483647 - 1, nan, QStringLiteral("a'b\\c\td\ne\r\"ç\\N"),
         QStringLiteral("ação ü 😀"), QStringLiteral("ab"), allBytes, QDate(1899, 12, 31),
         QTime(23, 59, 59, 999), wall(1899, 12, 31, 23, 59, 58, 123)},
        {3, false, -32768, 2147483647, -0.0, QStringLiteral(""), QStringLiteral(" x "),
         QStringLiteral("abc"), QByteArray(""), QDate(1, 1, 1), QTime(0, 0),
         wall(1, 1, 1, 0, 0, 0, 0)},
        {QVariant(uint(4000000000u)), QStringLiteral("1"), QVariant(ushort(65535 / 3)), 0, inf,
         QStringLiteral("\\."), QStringLiteral("\\"), QStringLiteral("ç"), QByteArray("\\x00"),
         QDate(9999, 12, 31), QTime(12, 0, 0, 1), wall(9999, 12, 31, 23, 59, 59, 999)},
        {QVariant(qulonglong(std::numeric_limits<qint64>::max())), 0, -1, -1, -inf, 1.5,
         QStringLiteral("1e308"), QStringLiteral(" "), QVariant(), QDate(2000, 1, 1),
         QTime(0, 0, 0, 1), wall(1970, 1, 1, 0, 0, 0, 1)},
        {6, 1, 1, 1, 1e308, QStringLiteral("quebra\r\nlinha"), QVariant(), QVariant(), QVariant(),
         QDate(1582, 10, 4), QVariant(), wall(2021, 2, 28, 24 - 1, 59, 59, 500)},
    };
    for (const bool withText : {false, true}) {
        auto [statement, writer] = writerFor(withText ? text : binary, withText ? 13 : 12);
        writer->begin();
        for (QVariantList row : cases) {
            if (withText)
                row.append(QVariant());
            statement.convert(row);
            writer->add(row);
        }
        const QVector<TRowFailure> none = writer->flush();
        EXPECT_TRUE(none.isEmpty()) << none.value(0).message.toStdString();
        writer->commit();
    }
    // Rows handed over already encoded a value at a time, texts from their UTF-8 bytes, as a
    // plain run hands them: a refused one among them (a key twice) sends the flush again as
    // the values they hold.
    {
        auto [statement, writer] = writerFor(encoded, 12);
        const TPgBinaryRow *form = writer->binaryRows();
        ASSERT_NE(form, nullptr);
        writer->begin();
        QList<QVariantList> sent = cases;
        sent.insert(2, cases.at(0));
        for (QVariantList row : sent) {
            statement.convert(row);
            TPgEncodedRow encodedRow;
            form->appendRowStart(encodedRow.bytes);
            for (int k = 0; k < row.size(); ++k) {
                const QVariant &value = row.at(k);
                if (form->isText(k) && value.typeId() == QMetaType::QString && !value.isNull()) {
                    const QByteArray utf8 = value.toString().toUtf8();
                    TPgBinaryRow::appendTextBytes(encodedRow.bytes, utf8.constData(), utf8.size());
                } else {
                    ASSERT_TRUE(form->appendValueOf(encodedRow.bytes, k, value)) << k;
                }
            }
            writer->add({QVariant::fromValue(encodedRow)});
        }
        EXPECT_EQ(indexes(writer->flush()), QList<int>{2});
        writer->commit();
    }
    const QString shown = QStringLiteral(
        "SELECT id, b::text, s::text, i::text, f::text, t, v, c::text, encode(by, 'hex'), "
        "d::text, tm::text, ts::text FROM %1");
    const QList<QVariantList> stored =
        rowsOf(db, shown.arg(binary) + QStringLiteral(" ORDER BY id"));
    EXPECT_EQ(stored, rowsOf(db, shown.arg(text) + QStringLiteral(" ORDER BY id")));
    EXPECT_EQ(stored, rowsOf(db, shown.arg(encoded) + QStringLiteral(" ORDER BY id")));
    ASSERT_EQ(stored.size(), cases.size());
    EXPECT_EQ(stored.at(1).mid(1, 5),
              (QVariantList{QStringLiteral("true"), QStringLiteral("32767"),
                            QStringLiteral("-2147483648"), QStringLiteral("NaN"),
                            QStringLiteral("a'b\\c\td\ne\r\"ç\\N")}));
    EXPECT_EQ(stored.at(1).value(8).toString().size(), 512);
    EXPECT_EQ(stored.at(1).value(11), QStringLiteral("1899-12-31 23:59:58.123"));
    EXPECT_EQ(stored.at(2).value(4), QStringLiteral("-0"));
    EXPECT_EQ(stored.at(2).value(11), QStringLiteral("0001-01-01 00:00:00"));
    // In key order: 1, 2, 3, 6, then the unsigned keys.
    EXPECT_EQ(stored.at(4).value(0).toString(), QStringLiteral("4000000000"));
    EXPECT_EQ(stored.at(4).value(9), QStringLiteral("9999-12-31"));
    EXPECT_EQ(stored.at(5).value(0).toString(), QStringLiteral("9223372036854775807"));

    // The turn to text inside a flush, and refused rows on both sides of it.
    auto [statement, writer] = writerFor(binary, 12);
    writer->begin();
    for (int k = 0; k < 300; ++k) {
        QVariantList row{1000 + k,
                         true,
                         k,
                         k,
                         k / 4.0,
                         QStringLiteral("linha\t%1").arg(k),
                         k == 50 || k == 250 ? QStringLiteral("longo demais para a coluna")
                                             : QStringLiteral("v%1").arg(k),
                         QStringLiteral("c"),
                         QByteArray("\x01\x02"),
                         QDate(1900, 1, 1 + k % 28),
                         QTime(1, 2, 3),
                         k == 200 ? QVariant(QStringLiteral("infinity"))
                                  : QVariant(wall(1950, 6, 1, 12, 0, k % 60, 7))};
        statement.convert(row);
        writer->add(row);
    }
    writer->startFlush();
    while (!writer->flushDone()) {
    }
    EXPECT_EQ(indexes(writer->flush()), (QList<int>{50, 250}));
    writer->commit();
    writer->begin();
    QVariantList late{5000,
                      false,
                      1,
                      1,
                      0.5,
                      QStringLiteral("t"),
                      QStringLiteral("v"),
                      QStringLiteral("c"),
                      QVariant(),
                      QDate(2024, 2, 29),
                      QTime(0, 0),
                      wall(2024, 2, 29, 0, 0, 0, 0)};
    statement.convert(late);
    writer->add(late);
    EXPECT_TRUE(writer->flush().isEmpty());
    writer->commit();
    writer.reset();
    EXPECT_EQ(rowsOf(db, QStringLiteral("SELECT COUNT(*), SUM(s), MAX(t), COUNT(*) FILTER (WHERE "
                                        "ts = 'infinity') FROM %1 WHERE id BETWEEN 1000 AND 5000")
                             .arg(binary)),
              (QList<QVariantList>{{299, 299 * 300 / 2 - 50 - 250 + 1, QStringLiteral("t"), 1}}));
}

// An insert-or-update onto rows the target already holds: a row that arrives exactly as it
// is stored is not written again (its row version stays), while values that compare equal
// but are not the same (-0 and 0, 1.0 and 1.00, '1 day' and '24 hours', a JSON number's
// digits, a blank at a fixed-width text's end, letters that a case-blind collation matches)
// arrive as sent. A table with a trigger of its own still has every row updated.
TEST(RowWriters, PostgresUpsertRewritesOnlyRowsThatDiffer)
{
    const auto server = postgresServer();
    TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
    QSqlDatabase db = openPostgres(*server);
    ASSERT_TRUE(db.isOpen());
    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch() % 100000000);
    const QString table = QStringLiteral("\"Regravação %1\"").arg(stamp);
    const QString domain = QStringLiteral("zarn_dinheiro_%1").arg(stamp);
    const QString counter = QStringLiteral("zarn_contagem_%1").arg(stamp);
    const auto texts = [&](const QString &sql) {
        QList<QStringList> out;
        for (const QVariantList &row : rowsOf(db, sql)) {
            QStringList line;
            for (const QVariant &v : row)
                line.append(v.isNull() ? QStringLiteral("NULL") : v.toString());
            out.append(line);
        }
        return out;
    };
    // A case-blind collation where the server has ICU; plain text otherwise.
    const bool icu =
        texts(QStringLiteral("SELECT COUNT(*) FROM pg_collation WHERE collprovider = 'i'"))
            .value(0)
            .value(0) != QLatin1String("0");
    const QString blind = QStringLiteral("zarn_cega_%1").arg(stamp);
    if (icu)
        exec(db, QStringLiteral("CREATE COLLATION %1 (provider = icu, locale = "
                                "'und-u-ks-level2', deterministic = false)")
                     .arg(blind));
    exec(db, QStringLiteral("CREATE DOMAIN %1 AS DOUBLE PRECISION").arg(domain));
    exec(db, QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, f DOUBLE PRECISION, n "
                            "NUMERIC, m %2, i INTERVAL, j JSONB, c BPCHAR, a DOUBLE "
                            "PRECISION[], t TEXT %3, \"Select\" VARCHAR(10))")
                 .arg(table, domain, icu ? QStringLiteral("COLLATE ") + blind : QString()));
    const auto drop = qScopeGuard([&] {
        exec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
        exec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(counter));
        exec(db, QStringLiteral("DROP FUNCTION IF EXISTS %1()").arg(counter));
        exec(db, QStringLiteral("DROP DOMAIN IF EXISTS %1").arg(domain));
        if (icu)
            exec(db, QStringLiteral("DROP COLLATION IF EXISTS %1").arg(blind));
        removeConnection(db);
    });
    const QStringList names{"id", "f", "n", "m", "i", "j", "c", "a", "t", "\"Select\""};
    const QVariantList stored{0,
                              0.0,
                              QStringLiteral("1.0"),
                              0.0,
                              QStringLiteral("1 day"),
                              QStringLiteral("{\"a\": 1.0}"),
                              QStringLiteral("ab"),
                              QStringLiteral("{0,1}"),
                              QStringLiteral("Texto"),
                              QStringLiteral("sel")};
    // Row k + 1 changes column `first` to a value equal to the stored one but not the same,
    // shown afterwards as `second`; the last two rows arrive as stored.
    const QList<std::pair<int, QVariant>> sameButNot{
        {1, -0.0},
        {2, QStringLiteral("1.00")},
        {3, -0.0},
        {4, QStringLiteral("24:00:00")},
        {5, QStringLiteral("{\"a\": 1.00}")},
        {6, QStringLiteral("ab ")},
        {7, QStringLiteral("{-0,1}")},
        {8, QStringLiteral("TEXTO")},
    };
    const QStringList arrived{"-0",           "1.00", "-0",   "24:00:00",
                              "{\"a\": 1.00}", "ab |", "{-0,1}", "TEXTO"};
    const auto upsertAll = [&](bool changed) {
        RowStatementPlan plan;
        plan.tableName = table;
        plan.mode = 3;
        plan.targetEngine = QStringLiteral("PostgreSQL");
        for (const QString &c : names)
            plan.fields.append({c, c, c == QLatin1String("id"), false, {}});
        DescribeTargetColumns(db, plan);
        const TRunStatement statement =
            TRunStatement::build(BuildRowStatement(plan), 3, QStringLiteral("PostgreSQL"), 2,
                                 QVector<TRowExpression>(names.size()), {});
        auto writer = makeRowWriter(db, QStringLiteral("PostgreSQL"), statement, false, true);
        writer->begin();
        for (int k = 0; k < sameButNot.size() + 2; ++k) {
            QVariantList row = stored;
            row[0] = k + 1;
            if (changed && k < sameButNot.size())
                row[sameButNot.at(k).first] = sameButNot.at(k).second;
            statement.convert(row);
            writer->add(row);
        }
        const QVector<TRowFailure> none = writer->flush();
        EXPECT_TRUE(none.isEmpty()) << none.value(0).message.toStdString();
        writer->commit();
    };
    const QString shown =
        QStringLiteral("SELECT id, f::text, n::text, m::text, i::text, j::text, "
                       "encode(bpcharsend(c), 'escape') || '|', a::text, t, \"Select\" FROM %1 "
                       "ORDER BY id")
            .arg(table);
    const QString versions = QStringLiteral("SELECT xmin::text FROM %1 ORDER BY id").arg(table);

    upsertAll(false);
    const QList<QStringList> before = texts(versions);
    upsertAll(true);
    const QList<QStringList> after = texts(versions);
    const QList<QStringList> values = texts(shown);
    ASSERT_EQ(values.size(), sameButNot.size() + 2);
    ASSERT_EQ(after.size(), before.size());
    for (int k = 0; k < values.size(); ++k) {
        const bool differs = k < sameButNot.size() && (icu || sameButNot.at(k).first != 8);
        EXPECT_EQ(after.at(k) != before.at(k), differs) << "row " << k + 1;
        if (differs)
            EXPECT_EQ(values.at(k).value(sameButNot.at(k).first), arrived.at(k))
                << "row " << k + 1;
    }
    EXPECT_EQ(values.last(), (QStringList{"10", "0", "1.0", "0", "1 day", "{\"a\": 1.0}", "ab|",
                                          "{0,1}", "Texto", "sel"}));

    // A trigger of the user's sees every row of the re-run.
    exec(db, QStringLiteral("CREATE TABLE %1 (n INTEGER)").arg(counter));
    exec(db, QStringLiteral("INSERT INTO %1 VALUES (0)").arg(counter));
    exec(db, QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                            "UPDATE %1 SET n = n + 1; RETURN NEW; END $$")
                 .arg(counter));
    exec(db, QStringLiteral("CREATE TRIGGER conta BEFORE UPDATE ON %1 FOR EACH ROW EXECUTE "
                            "FUNCTION %2()")
                 .arg(table, counter));
    upsertAll(true);
    EXPECT_EQ(texts(QStringLiteral("SELECT n FROM %1").arg(counter)),
              (QList<QStringList>{{QString::number(sameButNot.size() + 2)}}));
}
