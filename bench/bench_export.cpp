// Export runs of the reference dataset from PostgreSQL: the CSV export beside psql's own
// \copy ... TO a file of the same rows, timed in the same run, and the .xlsx export's peak
// memory at 100,000 rows and at the full count. Every measured export is a process of its
// own, so that its peak memory is its own.
//
//   bench_export [rows]          (default 1,000,000)
//   bench_export --child <csv|xlsx> <rows>   (internal) one measured export
//
// Needs the test servers of scripts/test-servers.sh (source its env.sh first). Data lives in
// $TOLVAREN_BENCH_DIR (default /tmp/tolvaren-bench).

#include "benchrepository.h"
#include "common/messagesink.h"
#include "db/connectiondescription.h"
#include "db/connectionfactory.h"
#include "db/firebirdroot.h"
#include "export/exportrun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tolvaren;

namespace {

// Loads generated datasets into PostgreSQL, then times their export against psql's \copy. The
// parent prepares the tables and the repository and starts its own binary again through measure;
// the child stores a project, calls RunExport and ends. Preparation must come first, because the
// child finds everything by the same names, built by table, dataDir and repository from the
// inherited environment. The parent takes its figures from wait4, not from what the child prints.
// die ends the process with code 2, which in a child makes the parent stop as well.
[[noreturn]] void die(const QString &what)
{
    fprintf(stderr, "bench_export: %s\n", qPrintable(what));
    exit(2);
}

// Creates the directory on demand; mkpath also succeeds when it already exists, so repeated calls
// do no harm.
QString dataDir()
{
    const QString dir = qEnvironmentVariable("TOLVAREN_BENCH_DIR", "/tmp/tolvaren-bench");
    QDir().mkpath(dir);
    return dir;
}

// Climbs from the binary's own directory towards the root, which itself is not tried: from
// /w/build/bin it looks in /w/build/bin, /w/build and /w, then gives up.
QString sharedBench()
{
    for (QDir dir(QCoreApplication::applicationDirPath()); !dir.isRoot(); dir.cdUp())
        if (QFile::exists(dir.filePath("shared/bench/dataset.sh")))
            return dir.filePath("shared/bench");
    die("shared/bench/dataset.sh not found");
}

// A variable set to an empty string is treated like one that is not set.
QString env(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        die(QStringLiteral("%1 is not set: source the env.sh of scripts/test-servers.sh")
                .arg(QLatin1String(name)));
    return value;
}

// The list ends in -c, so the caller must append the command as the very next argument.
QStringList psql()
{
    return {"-h", env("TOLVAREN_TEST_PG_HOST"),
            "-p", env("TOLVAREN_TEST_PG_PORT"),
            "-U", env("TOLVAREN_TEST_PG_USER"),
            "-d", env("TOLVAREN_TEST_PG_DB"),
            "-q", "-c"};
}

void runPsql(const QString &command)
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // psql has no option for a password and would prompt for it; the environment variable keeps
    // the run unattended.
    e.insert("PGPASSWORD", env("TOLVAREN_TEST_PG_PASSWORD"));
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start("psql", psql() << command);
    // -1 waits without a limit, as loading a large table may take long. If psql cannot be started,
    // waitForFinished returns false and the run ends here too.
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        die("psql failed: " + command);
}

// The row count in the name keeps both datasets side by side, for example bench_export_100000 and
// bench_export_1000000.
QString table(qint64 rows)
{
    return QStringLiteral("bench_export_%1").arg(rows);
}

// The dataset as a PostgreSQL table, loaded once.
void prepareSource(qint64 rows)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start("bash", {QDir(sharedBench()).filePath("dataset.sh"), QString::number(rows), dataDir()});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        die("dataset.sh failed");
    const QString csv = QDir(dataDir()).filePath(QStringLiteral("ref-%1.csv").arg(rows));
    // The columns must stay in the order of the CSV file, because the \copy below names none.
    runPsql(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id integer primary key, name text, "
                           "email text, amount numeric(12,2), qty integer, created timestamp, "
                           "note text)")
                .arg(table(rows)));
    // The table survives from run to run; without emptying it, loading the same ids again would
    // break the primary key.
    runPsql(QStringLiteral("TRUNCATE %1").arg(table(rows)));
    // psql itself reads the file for \copy, so the database server needs no access to the data
    // directory.
    runPsql(QStringLiteral("\\copy %1 from '%2' with (format csv)").arg(table(rows), csv));
}

// prepareRepository, the child's insert and RunExport all use this one description, so they work
// on the same file.
ConnectionDescription repository()
{
    ConnectionArguments a;
    a.kind = tcFirebird;
    a.database = QDir(dataDir()).filePath("export-repository.gdb");
    a.user = "SYSDBA";
    a.version = "3.0";
    return describeConnection(a);
}

ConnectionDescription postgres()
{
    ConnectionArguments a;
    a.kind = tcPostgreSQL;
    a.server = env("TOLVAREN_TEST_PG_HOST");
    a.dialectOrPort = env("TOLVAREN_TEST_PG_PORT");
    a.database = env("TOLVAREN_TEST_PG_DB");
    a.user = env("TOLVAREN_TEST_PG_USER");
    a.password = env("TOLVAREN_TEST_PG_PASSWORD");
    a.version = "12";
    return describeConnection(a);
}

// An empty string from prepareBenchRepository means success.
void prepareRepository()
{
    const QString failure = bench::prepareBenchRepository(repository());
    if (!failure.isEmpty())
        die(failure);
}

// The project's table exporting the dataset to `target`; returns its id.
int storeTable(QSqlDatabase repo, const QString &target, qint64 rows)
{
    QSqlQuery q(repo);
    // All statements share one query object, and preparing the next discards the previous result,
    // so a returned id must be read before exec is called again.
    const auto exec = [&](const QString &sql, const QVariantList &values) {
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec())
            die(q.lastError().text());
    };
    exec("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO, ZARN_BLOQUEADO) VALUES (?, 'N') "
         "RETURNING ZARN_CONVERSAO_ID",
         {QStringLiteral("bench export")});
    q.next();
    const int project = q.value(0).toInt();
    exec("INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELA_DESTINO, "
         "ZARN_CONVERSAO_TABELA_ORIGEM, ZARN_CONVERSAO_ORDEM) VALUES (?, ?, ?, 1) "
         "RETURNING ZARN_CONVERSAO_TABELAS_ID",
         {project, target, QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table(rows))});
    q.next();
    // Table id 7 and project 3 give 700003, which child splits into 700003 / 100000 = 7 and 700003
    // % 100000 = 3. This holds while project ids stay below 100000 and the product fits an int.
    return q.value(0).toInt() * 100000 + project; // both ids in one number for the child
}

int child(const QString &kind, qint64 rows)
{
    const QString target = kind == "csv" ? QStringLiteral("ref.csv") : QStringLiteral("ref.xlsx");
    int ids = 0;
    {
        // The handle lives in this block because Qt wants no QSqlDatabase copy left when
        // removeDatabase is called. The commit must precede RunExport, which gets just a
        // description of the repository and cannot see this connection's open transaction.
        QSqlDatabase repo = openDescribedConnection(repository(), "store");
        repo.transaction();
        ids = storeTable(repo, target, rows);
        repo.commit();
    }
    QSqlDatabase::removeDatabase("store");
    TRunExportParams p;
    // Target name with the table id in parentheses, such as ref.csv(7).
    p.ListTabelasConverter = target + u'(' + QString::number(ids / 100000) + u')';
    p.TpBaseOrg = "PostgreSQL";
    p.DriverVersaoOrig = "12";
    p.TpBaseDest = kind == "csv" ? QStringLiteral("CSV") : QStringLiteral("Excel");
    p.source = postgres();
    p.repository = repository();
    p.ConversaoId = ids % 100000;
    p.ExportFieldsDest = true;
    p.DelimitadorDest = ",";
    p.IgnoraCache = true;
    p.CaminhoArqDest = dataDir();
    p.threadId = getpid();
    QElapsedTimer timer;
    timer.start();
    RunExport(p);
    // Covers RunExport alone, whereas the parent's figure also includes process start and storing
    // the project. The parent does not read this line; it goes to the shared stdout.
    printf("%lld %.3f\n", rows, timer.elapsed() / 1000.0);
    return 0;
}

struct Run
{
    double seconds = 0;
    double peakMb = 0;
    double cpuSeconds = 0; // user and system time of the whole process
};

Run measure(const QStringList &arguments)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // argv holds pointers into these arrays, so the list is complete before the first pointer
        // is taken and stays alive until execv.
        std::vector<QByteArray> bytes{QCoreApplication::applicationFilePath().toLocal8Bit()};
        for (const QString &a : arguments)
            bytes.push_back(a.toLocal8Bit());
        std::vector<char *> argv;
        for (QByteArray &b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and the stdio buffers
        // copied from the parent, which could otherwise be written twice; the parent sees 127 and
        // stops.
        _exit(127);
    }
    QElapsedTimer timer;
    timer.start();
    int status = 0;
    rusage usage{};
    // Reports the usage of this one process, so an earlier, larger export cannot raise the peak of
    // a later one.
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        die("a measured export failed");
    // Linux gives ru_maxrss in kilobytes, so 204800 becomes 200 MB.
    return {timer.elapsed() / 1000.0, usage.ru_maxrss / 1024.0,
            usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                usage.ru_stime.tv_usec / 1e6};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    activateFirebirdRoot(QDir(dataDir()).filePath("firebird-root"));
    const QStringList args = app.arguments().mid(1);
    // Must be decided before any preparation; a child that went on would reload the tables and
    // start children of its own.
    if (args.value(0) == "--child")
        return child(args.value(1), args.value(2).toLongLong());
    const qint64 rows = args.isEmpty() ? 1000000 : args.value(0).toLongLong();
    const qint64 small = 100000;
    fprintf(stderr, "preparing the datasets and the repository...\n");
    prepareSource(rows);
    // With exactly 100,000 rows both datasets are the same table, which is already loaded.
    if (rows != small)
        prepareSource(small);
    prepareRepository();

    const QString copyFile = QDir(dataDir()).filePath("copy-out.csv");
    QElapsedTimer timer;
    timer.start();
    runPsql(QStringLiteral("\\copy (SELECT * FROM %1 ORDER BY id) TO '%2' WITH (FORMAT csv, "
                           "HEADER)")
                .arg(table(rows), copyFile));
    const double copySeconds = timer.elapsed() / 1000.0;
    const Run csv = measure({"--child", "csv", QString::number(rows)});
    const Run xlsxSmall = measure({"--child", "xlsx", QString::number(small)});
    const Run xlsx = measure({"--child", "xlsx", QString::number(rows)});

    printf("rows %lld\n", rows);
    printf("psql \\copy TO file     %8.2f s %10.0f rows/s\n", copySeconds, rows / copySeconds);
    // The ratio is psql's time divided by the export's, so higher is faster: 4 s for psql and 8 s
    // for the export print 0.50x.
    printf(
        "CSV export             %8.2f s %10.0f rows/s %7.1f MB %6.2f s cpu  (%.2fx psql \\copy; "
        "goal 0.5x)\n",
        csv.seconds, rows / csv.seconds, csv.peakMb, csv.cpuSeconds, copySeconds / csv.seconds);
    printf(".xlsx export %7lld    %8.2f s %10.0f rows/s %7.1f MB\n", small, xlsxSmall.seconds,
           small / xlsxSmall.seconds, xlsxSmall.peakMb);
    printf(".xlsx export %7lld    %8.2f s %10.0f rows/s %7.1f MB  (peak difference %.1f MB; goal "
           "within 20 MB)\n",
           rows, xlsx.seconds, rows / xlsx.seconds, xlsx.peakMb, xlsx.peakMb - xlsxSmall.peakMb);
    return 0;
}
