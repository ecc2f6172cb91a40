#pragma once

// The many-table sides of the table-mapping benches: an SQLite file and a PostgreSQL schema
// with the same `tables` tables of a few columns (every tenth name has a blank and an
// accent). The file lives in the bench folder and is made once; a schema is made for a run
// and dropped at its end, so that the shared test server does not keep thousands of tables
// for every other test to list. Failures raise tolvaren::Error. Also what the benches print
// alike.

#include "common/error.h"
#include "db/connectionfactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <cstdio>
#include <sys/resource.h>

namespace tolvaren::bench {

// Ends the bench with a failure, named after the program.
[[noreturn]] inline void dieWith(const QString &what)
{
    fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(what));
    exit(2);
}

// The peak resident memory of the process so far.
inline long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// $TOLVAREN_BENCH_DIR, or /tmp/tolvaren-bench; made when missing.
inline QString benchDataDir()
{
    const QString dir = qEnvironmentVariable("TOLVAREN_BENCH_DIR", "/tmp/tolvaren-bench");
    QDir().mkpath(dir);
    return dir;
}

// The bare name of table i (from 1): plain, or with a blank and an accent.
inline QString manyTableName(int i)
{
    return i % 10 == 0 ? QStringLiteral("Pedido Nº %1").arg(i, 5, 10, QLatin1Char('0'))
                       : QStringLiteral("t_%1").arg(i, 5, 10, QLatin1Char('0'));
}

inline QString manyTablesSqlitePath(int tables)
{
    return QDir(benchDataDir()).filePath(QStringLiteral("tablemap-%1.sqlite").arg(tables));
}

inline ConnectionDescription manyTablesSqlite(int tables)
{
    ConnectionArguments a;
    a.kind = tcSQLite;
    a.database = manyTablesSqlitePath(tables);
    return describeConnection(a);
}

// The PostgreSQL test server of scripts/test-servers.sh (its env.sh sourced).
inline ConnectionDescription benchPostgres()
{
    ConnectionArguments a;
    a.kind = tcPostgreSQL;
    a.server = qEnvironmentVariable("TOLVAREN_TEST_PG_HOST");
    if (a.server.isEmpty())
        throw Error(QStringLiteral(
            "TOLVAREN_TEST_PG_HOST is not set: source the env.sh of scripts/test-servers.sh"));
    a.dialectOrPort = qEnvironmentVariable("TOLVAREN_TEST_PG_PORT");
    a.database = qEnvironmentVariable("TOLVAREN_TEST_PG_DB");
    a.user = qEnvironmentVariable("TOLVAREN_TEST_PG_USER");
    a.password = qEnvironmentVariable("TOLVAREN_TEST_PG_PASSWORD");
    a.version = QStringLiteral("12");
    return describeConnection(a);
}

inline void benchExec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw Error(sql + QStringLiteral(": ") + q.lastError().text());
}

inline int benchScalar(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        throw Error(sql + QStringLiteral(": ") + q.lastError().text());
    return q.value(0).toInt();
}

inline QString manyTableColumns()
{
    return QStringLiteral(" (id integer PRIMARY KEY, nome varchar(40), valor numeric(15,2))");
}

// The SQLite file with the tables, unless it has them already.
inline void makeManyTablesSqlite(int tables)
{
    const QString path = manyTablesSqlitePath(tables);
    if (!QFile::exists(path)) {
        QFile empty(path); // an empty file is an empty SQLite database
        if (!empty.open(QIODevice::WriteOnly))
            throw Error(path + QStringLiteral(": ") + empty.errorString());
    }
    const auto source =
        TConnection::open(manyTablesSqlite(tables), QStringLiteral("prepare"), true);
    QSqlDatabase db = source->database();
    if (benchScalar(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'") == tables)
        return;
    fprintf(stderr, "creating %d tables in SQLite...\n", tables);
    db.transaction();
    for (int i = 1; i <= tables; ++i)
        benchExec(db,
                  QStringLiteral("CREATE TABLE \"%1\"").arg(manyTableName(i)) + manyTableColumns());
    db.commit();
}

// Drops the schema a thousand tables at a time: one statement for all would overrun the
// server's lock table.
inline void dropManyTablesSchema(QSqlDatabase &db, const QString &schema)
{
    benchExec(db, "SET client_min_messages = warning");
    for (;;) {
        QSqlQuery q(db);
        if (!q.exec("SELECT quote_ident(tablename) FROM pg_tables WHERE schemaname = '" + schema +
                    "' LIMIT 1000"))
            throw Error(q.lastError().text());
        QStringList names;
        while (q.next())
            names.append(schema + "." + q.value(0).toString());
        if (names.isEmpty())
            break;
        benchExec(db, "DROP TABLE " + names.join(", "));
    }
    benchExec(db, "DROP SCHEMA IF EXISTS " + schema);
}

inline void dropManyTablesSchema(const QString &schema)
{
    const auto server = TConnection::open(benchPostgres(), QStringLiteral("cleanup"), true);
    QSqlDatabase db = server->database();
    dropManyTablesSchema(db, schema);
}

// The schema with the tables, unless it has them already.
inline void makeManyTablesSchema(const QString &schema, int tables)
{
    const auto target = TConnection::open(benchPostgres(), QStringLiteral("prepare"), true);
    QSqlDatabase db = target->database();
    if (benchScalar(db, "SELECT COUNT(*) FROM pg_tables WHERE schemaname = '" + schema + "'") ==
        tables)
        return;
    fprintf(stderr, "creating %d tables in PostgreSQL...\n", tables);
    dropManyTablesSchema(db, schema);
    benchExec(db, "CREATE SCHEMA " + schema);
    // A commit every thousand tables keeps the server's lock table small.
    for (int i = 1; i <= tables; ++i) {
        if (i % 1000 == 1)
            db.transaction();
        benchExec(db, QStringLiteral("CREATE TABLE %1.\"%2\"").arg(schema, manyTableName(i)) +
                          manyTableColumns());
        if (i % 1000 == 0 || i == tables)
            db.commit();
    }
}

} // namespace tolvaren::bench
