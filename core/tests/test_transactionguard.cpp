/*
 * Checks that a transaction whose commit fails is really over and that the connection can be used
 * again at once. The fixture opens a database for the engine under test, prepares a table and runs
 * a statement whose error surfaces only at commit. The guarded commit must then throw, turn the
 * guard inactive and leave no lock. Two further tests on Firebird cover the same failure inside a
 * script, and the ordinary commit and rollback.
 */
#include "common/error.h"
#include "db/transactionguard.h"
#include "sql/sqlscript.h"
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

// The query is destroyed on return, so no statement stays open on the connection. The error text
// is set only on failure.
bool run(QSqlDatabase &db, const QString &sql, QString *error = nullptr)
{
    QSqlQuery query(db);
    const bool ok = query.exec(sql);
    if (!ok && error)
        *error = query.lastError().text();
    return ok;
}

// Returns -1 when the query fails or yields no row. No count can be -1, so a broken query cannot
// pass for an expected 0.
int scalar(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next())
        return -1;
    return query.value(0).toInt();
}

// Transactions that the server still holds for this connection, besides the one reading.
int otherOpenFirebirdTransactions(QSqlDatabase &db)
{
    // The reading query runs in a transaction of its own, which has to be left out or the result
    // would never be 0.
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE "
                                     "MON$ATTACHMENT_ID = CURRENT_CONNECTION AND "
                                     "MON$TRANSACTION_ID <> CURRENT_TRANSACTION"));
}

// Per engine: a statement whose error only the commit reports, on table T of the test.
struct CommitFailure
{
    // Chooses the connection in SetUp and also ends the test's name, so it may hold only letters,
    // digits and underscores.
    const char *engine;
    // $T stands for the table name, which is known only once SetUp runs.
    QStringList setup;    // committed one by one before the guarded transaction
    QString deferredFail; // runs fine, then makes the commit fail
    const char *serverWords;
};

// GoogleTest finds this by overload and prints the engine name instead of the raw bytes of the
// struct.
void PrintTo(const CommitFailure &failure, std::ostream *out)
{
    *out << failure.engine;
}

class FailedCommit : public ::testing::TestWithParam<CommitFailure>
{
protected:
    void SetUp() override
    {
        const QString engine = QString::fromUtf8(GetParam().engine);
        if (engine == u"PostgreSQL"_qs) {
            TOLVAREN_REQUIRE_SERVER(postgresServer().has_value(), "PostgreSQL");
            db = openPostgres(*postgresServer());
        } else if (engine == u"SQLite"_qs) {
            db = openSqlite(dir.filePath(u"guard.sqlite"_qs));
        } else {
            db = openFirebird(createFirebirdDatabase(dir.path()));
        }
        ASSERT_TRUE(db.isOpen()) << s(db.lastError().text());
        static int counter = 0;
        // The process id and a counter kept across tests make the name unique on a server shared
        // with other test processes, for example TGUARD_4321_1 and then TGUARD_4321_2.
        table = QStringLiteral("TGUARD_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        // Each statement is copied because replace changes the string in place and the parameter
        // is const.
        for (QString sql : GetParam().setup) {
            QString error;
            ASSERT_TRUE(run(db, sql.replace(u"$T"_qs, table), &error)) << s(error);
        }
    }
    void TearDown() override
    {
        if (db.isOpen()) {
            // The table is dropped for the sake of PostgreSQL, whose database outlives the test.
            // The files of the other engines sit in the temporary directory.
            run(db, QStringLiteral("DROP TABLE %1").arg(table));
            removeConnection(db);
        }
    }

    QString deferredFail() const
    {
        QString sql = GetParam().deferredFail;
        return sql.replace(u"$T"_qs, table);
    }

    TempDir dir;
    QSqlDatabase db;
    QString table;
};

TEST_P(FailedCommit, EndsTheTransactionAndTheNextStatementRuns)
{
    const bool firebird = QString::fromUtf8(GetParam().engine) == u"Firebird"_qs;
    // Declared outside the block so that it is checked after the guard's destructor has also run.
    QString message;
    {
        TransactionGuard guard(db);
        QString error;
        // The statement itself must succeed. If it failed here, the test would say nothing about a
        // failing commit.
        ASSERT_TRUE(run(db, deferredFail(), &error)) << s(error);
        try {
            guard.commit();
            FAIL() << "the commit was expected to fail";
        } catch (const Error &e) {
            message = e.message();
        }
        // After the throw the guard must no longer claim an open transaction.
        EXPECT_FALSE(guard.active());
    }
    EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().serverWords), Qt::CaseInsensitive))
        << s(message);
    // The monitoring tables exist on Firebird only. For the other engines the insert below is the
    // proof.
    if (firebird)
        EXPECT_EQ(otherOpenFirebirdTransactions(db), 0);
    // A write on the same table goes through at once: no lock is left behind.
    TransactionGuard next(db);
    QString error;
    // ID 3 clashes with no ID used in the setup or the failing statement, so only a leftover lock
    // or transaction could stop it.
    EXPECT_TRUE(run(db, QStringLiteral("INSERT INTO %1 (ID) VALUES (3)").arg(table), &error))
        << s(error);
    EXPECT_NO_THROW(next.commit());
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = 3").arg(table)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Engines, FailedCommit,
    ::testing::Values(
        // Firebird builds the index of a new key only at commit.
        CommitFailure{"Firebird",
                      {u"CREATE TABLE $T (ID INTEGER NOT NULL)"_qs,
                       u"INSERT INTO $T (ID) VALUES (1)"_qs, u"INSERT INTO $T (ID) VALUES (1)"_qs},
                      u"ALTER TABLE $T ADD CONSTRAINT PK_$T PRIMARY KEY (ID)"_qs,
                      "PRIMARY or UNIQUE KEY"},
        CommitFailure{"SQLite",
                      {u"PRAGMA foreign_keys = ON"_qs,
                       u"CREATE TABLE $T (ID INTEGER, PAI INTEGER REFERENCES $T(ID) "
                       "DEFERRABLE INITIALLY DEFERRED)"_qs,
                       u"CREATE UNIQUE INDEX UX_$T ON $T (ID)"_qs},
                      u"INSERT INTO $T (ID, PAI) VALUES (1, 99)"_qs, "FOREIGN KEY"},
        CommitFailure{"PostgreSQL",
                      {u"CREATE TABLE $T (ID INTEGER UNIQUE DEFERRABLE INITIALLY DEFERRED)"_qs},
                      u"INSERT INTO $T (ID) VALUES (1), (1)"_qs, "duplicate"}),
    [](const auto &info) { return std::string(info.param.engine); });

TEST(TransactionGuardOnFirebird, ScriptWhoseAlterFailsAtCommitLeavesNothingOpen)
{
    TempDir dir;
    QSqlDatabase db = openFirebird(createFirebirdDatabase(dir.path()));
    ASSERT_TRUE(db.isOpen()) << s(db.lastError().text());
    ASSERT_TRUE(run(db, QStringLiteral("CREATE TABLE ITENS (ID INTEGER, NOME VARCHAR(10))")));
    ASSERT_TRUE(run(db, QStringLiteral("INSERT INTO ITENS VALUES (1, 'a')")));
    ASSERT_TRUE(run(db, QStringLiteral("INSERT INTO ITENS VALUES (1, 'b')")));
    QStringList log;
    SqlScriptOptions options;
    options.log = &log;
    options.objectName = QStringLiteral("ITENS");
    // Both rows have ID 1, so the unique key cannot be built. The script reports this by returning
    // false and by a log line that ends with the object name given in the options.
    EXPECT_FALSE(ExecSQLScript(QStringLiteral("ALTER TABLE ITENS ADD CONSTRAINT UNQ_ITENS "
                                              "UNIQUE (ID)"),
                               db, QStringLiteral("Firebird"), options));
    EXPECT_TRUE(log.join(u'\n').contains(QStringLiteral("-- Operação Cancelada. ITENS"))) << s(log.join(u'\n'));
    EXPECT_EQ(otherOpenFirebirdTransactions(db), 0);
    // The next script on the connection runs at once and commits.
    EXPECT_TRUE(ExecSQLScript(QStringLiteral("INSERT INTO ITENS VALUES (2, 'c')"), db,
                              QStringLiteral("Firebird")));
    // Two original rows plus the new one: the failed script took nothing away.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ITENS")), 3);
    removeConnection(db);
}

TEST(TransactionGuardOnFirebird, ACommittedTransactionLeavesTheConnectionReady)
{
    TempDir dir;
    QSqlDatabase db = openFirebird(createFirebirdDatabase(dir.path()));
    ASSERT_TRUE(db.isOpen()) << s(db.lastError().text());
    ASSERT_TRUE(run(db, QStringLiteral("CREATE TABLE T (ID INTEGER)")));
    // Three guards in a row on one connection: a transaction left open by one commit would get in
    // the way of the next guard.
    for (int i = 0; i < 3; ++i) {
        TransactionGuard guard(db);
        ASSERT_TRUE(run(db, QStringLiteral("INSERT INTO T VALUES (%1)").arg(i)));
        ASSERT_NO_THROW(guard.commit());
    }
    {
        // Left without a commit: the guard rolls back.
        TransactionGuard guard(db);
        ASSERT_TRUE(run(db, QStringLiteral("INSERT INTO T VALUES (99)")));
    }
    EXPECT_EQ(otherOpenFirebirdTransactions(db), 0);
    // Rows 0, 1 and 2 remain. A count of 4 would mean that the row with 99 survived the rollback.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM T")), 3);
    // What was committed is visible to another connection.
    QSqlDatabase other = openFirebird(db.databaseName());
    // A connection also sees its own uncommitted rows, so only a second one proves that the
    // commits reached the database.
    EXPECT_EQ(scalar(other, QStringLiteral("SELECT COUNT(*) FROM T")), 3);
    removeConnection(other);
    removeConnection(db);
}

} // namespace
