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
#include "benchtables.h"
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

using namespace tolvaren;

namespace {

const QString benchSchema = QStringLiteral("bench_tablemap");

ConnectionDescription describeRepository()
{
    ConnectionArguments a;
    a.kind = tcFirebird;
    a.database = QDir(bench::benchDataDir()).filePath("tablemap-repository.gdb");
    a.user = "SYSDBA";
    a.charSet = "UTF8";
    a.version = "3.0";
    return describeConnection(a);
}

void prepareRepository()
{
    const ConnectionDescription repository = describeRepository();
    const bool fresh = !QFile::exists(repository.arguments.database);
    const QString failure = bench::prepareBenchRepository(repository);
    if (!failure.isEmpty())
        bench::dieWith(failure);
    if (!fresh)
        return;
    const auto connection = TConnection::open(repository, "project", true);
    QSqlDatabase db = connection->database();
    db.transaction();
    bench::benchExec(db, "INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO_ID, ZARN_CONVERSAO, "
                         "ZARN_BLOQUEADO) VALUES (1, 'bench', 'N')");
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
    activateFirebirdRoot(QDir(bench::benchDataDir()).filePath("firebird-root"));
    const int tables = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    const int jobTables = argc > 2 ? QByteArray(argv[2]).toInt() : tables;
    if (tables < 1 || jobTables < 1)
        bench::dieWith("usage: bench_tablemap [tables] [job-tables]");
    try {
        bench::makeManyTablesSqlite(tables);
        bench::makeManyTablesSchema(benchSchema, tables);
        prepareRepository();

        TableListRequest source;
        source.engine = "SQLite";
        source.connection = bench::manyTablesSqlite(tables);
        TableListRequest target;
        target.side = 1;
        target.engine = "PostgreSQL";
        target.version = "12";
        target.connection = bench::benchPostgres();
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
        request.repository = describeRepository();
        request.source = bench::manyTablesSqlite(tables);
        request.target = bench::benchPostgres();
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
        printf("peak memory %ld MB\n", bench::peakMegabytes());
        bench::dropManyTablesSchema(benchSchema);
    } catch (const Error &error) {
        bench::dieWith(error.message());
    }
    return 0;
}
