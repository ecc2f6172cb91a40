// The table lists and the relating of the mapping step on many tables: an SQLite file and a
// PostgreSQL schema with the same `tables` tables (default 10,000; every tenth name has a
// blank and an accent), the list load of each side, the name rules over the whole target
// list, and the whole relating job over a project (rows, then the field mapping of every
// row), with the time per table and the peak memory. Figures only; nothing is asserted.
//
//   bench_tablemap [tables] [job-tables]   job-tables: how many tables the job relates
//                                          (default all)
//
// Needs the PostgreSQL test server of scripts/test-servers.sh (source its env.sh first).
// Data lives in $TOLVAREN_BENCH_DIR (default /tmp/tolvaren-bench); the SQLite file and the
// repository are made once and reused. The schema is made for each run and dropped at its
// end, so that the shared test server does not keep thousands of tables for every other
// test to list.

#include "benchrepository.h"
#include "common/error.h"
#include "db/connectionfactory.h"
#include "db/firebirdroot.h"
#include "tablemap/relatetablesjob.h"
#include "tablemap/tablelist.h"
#include "tablemap/tablenamerules.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <sys/resource.h>

using namespace tolvaren;

namespace {

const QString benchSchema = QStringLiteral("bench_tablemap");

[[noreturn]] void die(const QString &what)
{
    fprintf(stderr, "bench_tablemap: %s\n", qPrintable(what));
    exit(2);
}

long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

QString dataDir()
{
    const QString dir = qEnvironmentVariable("TOLVAREN_BENCH_DIR", "/tmp/tolvaren-bench");
    QDir().mkpath(dir);
    return dir;
}

// The bare name of table i: plain, or with a blank and an accent.
QString tableName(int i)
{
    return i % 10 == 0 ? QStringLiteral("Pedido Nº %1").arg(i, 5, 10, QLatin1Char('0'))
                       : QStringLiteral("t_%1").arg(i, 5, 10, QLatin1Char('0'));
}

QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

ConnectionDescription describe(const QString &side, int tables)
{
    ConnectionArguments a;
    if (side == "SQLite") {
        a.kind = tcSQLite;
        a.database = QDir(dataDir()).filePath(QStringLiteral("tablemap-%1.sqlite").arg(tables));
    } else if (side == "PostgreSQL") {
        a.kind = tcPostgreSQL;
        a.server = qEnvironmentVariable("TOLVAREN_TEST_PG_HOST");
        if (a.server.isEmpty())
            die("TOLVAREN_TEST_PG_HOST is not set: source the env.sh of scripts/test-servers.sh");
        a.dialectOrPort = qEnvironmentVariable("TOLVAREN_TEST_PG_PORT");
        a.database = qEnvironmentVariable("TOLVAREN_TEST_PG_DB");
        a.user = qEnvironmentVariable("TOLVAREN_TEST_PG_USER");
        a.password = qEnvironmentVariable("TOLVAREN_TEST_PG_PASSWORD");
        a.version = "12";
    } else {
        a.kind = tcFirebird;
        a.database = QDir(dataDir()).filePath("tablemap-repository.gdb");
        a.user = "SYSDBA";
        a.charSet = "UTF8";
        a.version = "3.0";
    }
    return describeConnection(a);
}

int scalar(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        die(q.lastError().text());
    return q.value(0).toInt();
}

void exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        die(sql + ": " + q.lastError().text());
}

// Drops the schema a thousand tables at a time: one statement for all would overrun the
// server's lock table.
void dropSchema(QSqlDatabase &db)
{
    exec(db, "SET client_min_messages = warning");
    for (;;) {
        QSqlQuery q(db);
        if (!q.exec("SELECT quote_ident(tablename) FROM pg_tables WHERE schemaname = '" +
                    benchSchema + "' LIMIT 1000"))
            die(q.lastError().text());
        QStringList names;
        while (q.next())
            names.append(benchSchema + "." + q.value(0).toString());
        if (names.isEmpty())
            break;
        exec(db, "DROP TABLE " + names.join(", "));
    }
    exec(db, "DROP SCHEMA IF EXISTS " + benchSchema);
}

// Both sides with the tables, made once.
void prepareSides(int tables)
{
    {
        const auto source = TConnection::open(describe("SQLite", tables), "prepare", true);
        QSqlDatabase db = source->database();
        if (scalar(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'") != tables) {
            fprintf(stderr, "creating %d tables in SQLite...\n", tables);
            db.transaction();
            for (int i = 1; i <= tables; ++i)
                exec(db, "CREATE TABLE " + quoted(tableName(i)) +
                             " (id INTEGER PRIMARY KEY, nome VARCHAR(40), valor NUMERIC(15,2))");
            db.commit();
        }
    }
    const auto target = TConnection::open(describe("PostgreSQL", tables), "prepare", true);
    QSqlDatabase db = target->database();
    if (scalar(db, "SELECT COUNT(*) FROM pg_tables WHERE schemaname = '" + benchSchema + "'") !=
        tables) {
        fprintf(stderr, "creating %d tables in PostgreSQL...\n", tables);
        dropSchema(db);
        exec(db, "CREATE SCHEMA " + benchSchema);
        // A commit every thousand tables keeps the server's lock table small.
        for (int i = 1; i <= tables; ++i) {
            if (i % 1000 == 1)
                db.transaction();
            exec(db, "CREATE TABLE " + benchSchema + "." + quoted(tableName(i)) +
                         " (id integer PRIMARY KEY, nome varchar(40), valor numeric(15,2))");
            if (i % 1000 == 0 || i == tables)
                db.commit();
        }
    }
}

void prepareRepository()
{
    const ConnectionDescription repository = describe("Repository", 0);
    const bool fresh = !QFile::exists(repository.arguments.database);
    const QString failure = bench::prepareBenchRepository(repository);
    if (!failure.isEmpty())
        die(failure);
    if (!fresh)
        return;
    const auto connection = TConnection::open(repository, "project", true);
    QSqlDatabase db = connection->database();
    db.transaction();
    exec(db, "INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO_ID, ZARN_CONVERSAO, ZARN_BLOQUEADO) "
             "VALUES (1, 'bench', 'N')");
    db.commit();
}

double seconds(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e9;
}

QStringList timedList(const char *label, const TableListRequest &request)
{
    QElapsedTimer timer;
    timer.start();
    const QStringList names = readTableNames(request);
    printf("%-34s %7lld names %8.3f s\n", label, static_cast<long long>(names.size()),
           seconds(timer));
    return names;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    activateFirebirdRoot(QDir(dataDir()).filePath("firebird-root"));
    const int tables = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    const int jobTables = argc > 2 ? QByteArray(argv[2]).toInt() : tables;
    if (tables < 1 || jobTables < 1)
        die("usage: bench_tablemap [tables] [job-tables]");
    try {
        prepareSides(tables);
        prepareRepository();

        TableListRequest source;
        source.engine = "SQLite";
        source.connection = describe("SQLite", tables);
        TableListRequest target;
        target.side = 1;
        target.engine = "PostgreSQL";
        target.version = "12";
        target.connection = describe("PostgreSQL", tables);
        const QStringList sourceNames = timedList("list load, SQLite", source);
        QStringList targetNames;
        for (const QString &name : timedList("list load, PostgreSQL (all schemas)", target)) {
            if (name.startsWith(benchSchema + "."))
                targetNames.append(name);
        }

        TargetNameSettings names;
        names.SchemaPostgreSql = benchSchema;
        QElapsedTimer timer;
        timer.start();
        const TTableNameRules rules("SQLite", "PostgreSQL", {}, names, sourceNames, targetNames);
        int related = 0;
        for (const QString &item : std::as_const(targetNames))
            related += rules.relate(item).targetListed ? 1 : 0;
        const double ruleSeconds = seconds(timer);
        printf("%-34s %7d tables %8.3f s %8.2f us/table (%d related)\n", "name rules",
               int(targetNames.size()), ruleSeconds, ruleSeconds * 1e6 / targetNames.size(),
               related);

        RelateTablesRequest request;
        request.projectId = 1;
        request.mode = RelateMode::Redo;
        request.sourceTables = sourceNames;
        request.targetTables = targetNames.mid(0, jobTables);
        request.sourceEngine = "SQLite";
        request.targetEngine = "PostgreSQL";
        request.targetVersion = "12";
        request.metadata.Names = names;
        request.repository = describe("Repository", 0);
        request.source = describe("SQLite", tables);
        request.target = describe("PostgreSQL", tables);
        QElapsedTimer fields;
        int errors = 0;
        TRelateTablesJob job(request, [&](const QString &line) {
            if (line == QLatin1String("Inicio Processo Relacionar Campos..."))
                fields.start();
            else if (line.startsWith(QLatin1String("Erro")) && errors++ < 3)
                fprintf(stderr, "%s\n", qPrintable(line));
        });
        timer.restart();
        const RelateTablesResult result = job.run();
        const double total = seconds(timer);
        const double fieldSeconds = fields.isValid() ? seconds(fields) : 0;
        const double rowSeconds = total - fieldSeconds;
        const int n = int(request.targetTables.size());
        printf("%-34s %7d tables %8.3f s %8.2f ms/table (%d rows)\n", "job: table rows", n,
               rowSeconds, rowSeconds * 1e3 / n, result.rowsInserted);
        printf("%-34s %7d tables %8.3f s %8.2f ms/table\n", "job: field mapping",
               result.fieldTables, fieldSeconds,
               result.fieldTables ? fieldSeconds * 1e3 / result.fieldTables : 0.0);
        printf("%-34s %7d tables %8.3f s %8.2f ms/table, %lld errors\n", "job: whole", n, total,
               total * 1e3 / n, static_cast<long long>(result.errors.size()));
        printf("peak memory %ld MB\n", peakMegabytes());
        const auto server = TConnection::open(describe("PostgreSQL", tables), "cleanup", true);
        QSqlDatabase db = server->database();
        dropSchema(db);
    } catch (const Error &error) {
        die(error.message());
    }
    return 0;
}
