// Forward-only read of a 7-column table through QtSql, engine by engine, beside the engine's
// own client doing the same work. Each read runs in a process of its own so that its peak
// memory is its own.
//
//   bench_read [rows]          prepare (or reuse) the tables, then measure rows and 100,000
//   bench_read --child <engine> <rows>   (internal) one measured read
//
// Servers come from the environment of scripts/test-servers.sh; an engine whose server is
// not there is skipped. Data lives in $TOLVAREN_BENCH_DIR (default /tmp/tolvaren-bench).

#include "common/error.h"
#include "db/firebirdclient.h"
#include "db/firebirdroot.h"
#include "db/rowreader.h"
#include "files/filesource.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Compares readers by running each one as a separate process and printing a table row per engine
// and size. The parent first fills every table, then starts this same executable with --child for
// each reader; the child prints its count and time on one line, which the parent parses. The
// engine name steers everything: a plain name owns a table and has a native client beside it,
// while a name with a hyphen is a second way to read the plain engine's table. Fatal errors exit
// with status 2, which the parent shows as "failed" when it happens in a child.
struct Server
{
    QString host, user, password, database;
    int port = 0;
};

// Builds the variable names from the prefix, so TOLVAREN_TEST_PG reads TOLVAREN_TEST_PG_HOST and
// its companions. Only an unset or empty host means "no server"; other missing values come back as
// empty strings, and a missing port as 0.
std::optional<Server> server(const char *prefix)
{
    const QString p = QString::fromLatin1(prefix);
    Server s;
    s.host = qEnvironmentVariable(qPrintable(p + "_HOST"));
    if (s.host.isEmpty())
        return std::nullopt;
    s.port = qEnvironmentVariableIntValue(qPrintable(p + "_PORT"));
    s.user = qEnvironmentVariable(qPrintable(p + "_USER"));
    s.password = qEnvironmentVariable(qPrintable(p + "_PASSWORD"));
    s.database = qEnvironmentVariable(qPrintable(p + "_DB"));
    return s;
}

QString dataDir()
{
    const QString dir = qEnvironmentVariable("TOLVAREN_BENCH_DIR", "/tmp/tolvaren-bench");
    QDir().mkpath(dir);
    return dir;
}

// The row count in the name lets several sizes live side by side in one database and be reused
// independently.
QString tableName(qint64 rows)
{
    return QStringLiteral("bench_read_%1").arg(rows);
}

QString sqlitePath()
{
    return QDir(dataDir()).filePath("read.sqlite");
}
QString firebirdPath()
{
    return QDir(dataDir()).filePath("read.fdb");
}
// Each size needs its own folder because the data file is called bench.csv in all of them, and its
// Schema.ini sits beside it. The folder is created on the first call.
QString csvFolder(qint64 rows)
{
    const QString folder = QDir(dataDir()).filePath(QStringLiteral("csv-%1").arg(rows));
    QDir().mkpath(folder);
    return folder;
}

// Being noreturn, it can stand at the end of a branch in a function that must return a value, as
// in readRowReader.
[[noreturn]] void die(const QString &what)
{
    fprintf(stderr, "bench_read: %s\n", qPrintable(what));
    exit(2);
}

// Matches by prefix, so "postgres-singlerow" opens the same database as "postgres". For csv it
// returns an invalid connection, since readQt opens that source itself. An unknown name leaves db
// without a driver, and the failed open ends the process. The connection name must not be in use
// by another live connection.
QSqlDatabase openEngine(const QString &engine, const QString &name)
{
    QSqlDatabase db;
    if (engine.startsWith("sqlite")) {
        db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(sqlitePath());
    } else if (engine.startsWith("postgres")) {
        // The optional is read without a check: main lists the server engines only when server()
        // found a host, and a child inherits the same environment.
        const auto s = server("TOLVAREN_TEST_PG");
        db = QSqlDatabase::addDatabase("QPSQL", name);
        db.setHostName(s->host), db.setPort(s->port), db.setUserName(s->user);
        db.setPassword(s->password), db.setDatabaseName(s->database);
    } else if (engine.startsWith("mariadb")) {
        const auto s = server("TOLVAREN_TEST_MARIADB");
        db = QSqlDatabase::addDatabase("QMARIADB", name);
        db.setHostName(s->host), db.setPort(s->port), db.setUserName(s->user);
        db.setPassword(s->password), db.setDatabaseName(s->database);
    } else if (engine == "firebird") {
        db = QSqlDatabase::addDatabase("QIBASE", name);
        db.setDatabaseName(firebirdPath());
        db.setUserName("SYSDBA");
    } else if (engine == "csv") {
        return {};
    }
    if (!db.open())
        die(engine + ": " + db.lastError().text());
    return db;
}

void exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        die(sql.left(60) + ": " + query.lastError().text());
}

// A failed query, such as one on a table that does not exist, also answers false, so the caller
// rebuilds missing and incomplete tables in the same way.
bool hasRows(QSqlDatabase &db, const QString &table, qint64 rows)
{
    QSqlQuery query(db);
    if (!query.exec("SELECT COUNT(*) FROM " + table) || !query.next())
        return false;
    return query.value(0).toLongLong() == rows;
}

// The same values everywhere: key, two texts, a double, an integer, a timestamp one second
// apart from the previous row's, and a text that is null on every third row.
void prepare(const QString &engine, qint64 rows)
{
    const QString t = tableName(rows);
    if (engine == "csv") {
        const QString path = QDir(csvFolder(rows)).filePath("bench.csv");
        // The file's presence alone marks it as complete. That holds because the rows go to a
        // .part file that takes the final name only after the last one is written; an interrupted
        // run leaves just the .part, which the next run overwrites.
        if (QFile::exists(path))
            return;
        QFile file(path + ".part");
        if (!file.open(QIODevice::WriteOnly))
            die("cannot write " + path);
        QTextStream out(&file);
        out << "id,nome,codigo,valor,quantidade,criado,nota\n";
        // UTC has no daylight-saving jumps, so adding seconds always moves the printed time by the
        // same amount.
        const QDateTime base(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
        for (qint64 g = 1; g <= rows; ++g) {
            // Row 1 becomes "1,texto 1,COD-7919,1.5,1,2020-01-01 00:00:01,nota 1". Row 3 ends
            // right after its last comma, the empty field standing for the null; its code is
            // COD-23757.
            out << g << ",texto " << g << ",COD-" << (g * 7919 % 100000) << ',' << g << ".5,"
                << g % 1000 << ',' << base.addSecs(g).toString("yyyy-MM-dd hh:mm:ss") << ',';
            if (g % 3 != 0)
                out << "nota " << g;
            out << '\n';
        }
        out.flush();
        file.close();
        QFile::rename(path + ".part", path);
        // A Schema.ini entry, as users keep for their files, with the decimal point.
        QFile ini(QDir(csvFolder(rows)).filePath("Schema.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[bench.csv]\r\nColNameHeader=True\r\nFormat=CSVDelimited\r\n"
                  "DecimalSymbol=.\r\nMaxScanRows=25\r\nCharacterSet=ANSI\r\n");
        return;
    }
    // The database file is created once and then holds the tables of all sizes.
    if (engine == "firebird" && !QFile::exists(firebirdPath())) {
        tolvaren::FirebirdCreateOptions options;
        options.database = firebirdPath();
        options.characterSet = "UTF8";
        tolvaren::createFirebirdDatabase(options);
    }
    {
        QSqlDatabase db = openEngine(engine, "prepare");
        // Runs on every return from this block, including the early one for a table that is
        // already filled. The connection must be closed and the handle reset before
        // removeDatabase, which expects no remaining user of that connection. The name is then
        // free for the next engine or size.
        auto done = qScopeGuard([&] {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("prepare");
        });
        if (hasRows(db, t, rows))
            return;
        fprintf(stderr, "preparing %s with %lld rows...\n", qPrintable(engine), rows);
        // Bypasses exec() on purpose: on a first run there is no table to drop, and exec() would
        // end the program on that error.
        QSqlQuery(db).exec("DROP TABLE " + t);
        const QString n = QString::number(rows);
        if (engine.startsWith("sqlite")) {
            exec(db, "CREATE TABLE " + t +
                         " (id INTEGER PRIMARY KEY, nome VARCHAR(60), "
                         "codigo VARCHAR(40), valor DOUBLE, quantidade INTEGER, criado TIMESTAMP, "
                         "nota VARCHAR(60))");
            // The recursive query counts from 1 and stops when i reaches the row count, so the
            // whole table is filled by one statement without sending rows from here.
            exec(db, "INSERT INTO " + t +
                         " WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL "
                         "SELECT i + 1 FROM g WHERE i < " +
                         n +
                         ") SELECT i, 'texto ' || i, "
                         "'COD-' || (i * 7919 % 100000), i + 0.5, i % 1000, "
                         "datetime('2020-01-01', '+' || i || ' seconds'), "
                         "CASE WHEN i % 3 = 0 THEN NULL ELSE 'nota ' || i END FROM g");
        } else if (engine == "postgres") {
            exec(db, "CREATE TABLE " + t +
                         " (id INTEGER PRIMARY KEY, nome VARCHAR(60), "
                         "codigo VARCHAR(40), valor DOUBLE PRECISION, quantidade INTEGER, "
                         "criado TIMESTAMP, nota VARCHAR(60))");
            // The cast to bigint is needed because generate_series yields 32-bit integers here: g
            // * 7919 would pass 2147483647 from g = 271182 on, well before a million rows.
            exec(db, "INSERT INTO " + t +
                         " SELECT g, 'texto ' || g, 'COD-' || (g::bigint * 7919 % "
                         "100000), g + 0.5, g % 1000, TIMESTAMP '2020-01-01' + g * INTERVAL '1 "
                         "second', CASE WHEN g % 3 = 0 THEN NULL ELSE 'nota ' || g END FROM "
                         "generate_series(1, " +
                         n + ") g");
        } else if (engine == "mariadb") {
            exec(db, "CREATE TABLE " + t +
                         " (id INTEGER PRIMARY KEY, nome VARCHAR(60), "
                         "codigo VARCHAR(40), valor DOUBLE, quantidade INTEGER, criado DATETIME, "
                         "nota VARCHAR(60))");
            // MariaDB caps the depth of a recursive query, and each row below is one step. The
            // limit is raised past the row count, to 100010 for 100000 rows.
            exec(db, "SET SESSION max_recursive_iterations = " + QString::number(rows + 10));
            exec(db, "INSERT INTO " + t +
                         " WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL "
                         "SELECT i + 1 FROM g WHERE i < " +
                         n +
                         ") SELECT i, CONCAT('texto ', i), "
                         "CONCAT('COD-', i * 7919 % 100000), i + 0.5, i % 1000, "
                         "TIMESTAMP '2020-01-01 00:00:00' + INTERVAL i SECOND, "
                         "CASE WHEN i % 3 = 0 THEN NULL ELSE CONCAT('nota ', i) END FROM g");
        } else if (engine == "firebird") {
            exec(db, "CREATE TABLE " + t +
                         " (id INTEGER NOT NULL PRIMARY KEY, nome VARCHAR(60), "
                         "codigo VARCHAR(40), valor DOUBLE PRECISION, quantidade INTEGER, "
                         "criado TIMESTAMP, nota VARCHAR(60))");
            db.commit();
            // Through exec(text): the block's colons must not be taken for placeholders.
            exec(db, "EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= " + n +
                         ") DO "
                         "BEGIN INSERT INTO " +
                         t +
                         " VALUES (:i, 'texto ' || :i, 'COD-' || "
                         "MOD(:i * 7919, 100000), :i + 0.5, MOD(:i, 1000), DATEADD(:i SECOND TO "
                         "TIMESTAMP '2020-01-01 00:00:00'), IIF(MOD(:i, 3) = 0, NULL, 'nota ' || "
                         ":i)); i = i + 1; END END");
        }
    }
}

// Work done with every value so that none is skipped.
inline void touch(const QVariant &value, quint64 &sum)
{
    // Each value adds its type id, or 1 when null. The child prints the total, so the work on the
    // values has a visible result.
    sum += value.isNull() ? 1 : quint64(value.typeId());
}

// Reads through a plain QSqlQuery. The seven columns and their order are the same here, in
// readRowReader and in nativeRun; change them together or the readers no longer do equal work.
qint64 readQt(const QString &engine, qint64 rows, quint64 &sum)
{
    QSqlDatabase db;
    QString from = tableName(rows);
    if (engine == "csv") {
        tolvaren::FileSourceOptions options;
        options.csvDelimiter = ",";
        db = tolvaren::openFileSource(tolvaren::tcCSV, csvFolder(rows), options, "read");
        // The file bench.csv is addressed as a table, with # in place of the dot.
        from = "[bench#csv]";
    } else {
        db = openEngine(engine, "read");
    }
    QSqlQuery query(db);
    // Must be set before exec; it tells the driver that rows will not be revisited, so it need not
    // keep them for going back.
    query.setForwardOnly(true);
    if (!query.exec("SELECT id, nome, codigo, valor, quantidade, criado, nota FROM " + from))
        die(query.lastError().text());
    qint64 count = 0;
    while (query.next()) {
        for (int i = 0; i < 7; ++i)
            touch(query.value(i), sum);
        ++count;
    }
    return count;
}

// The same read through TRowReader: libpq's single-row mode on QPSQL's connection, an
// unbuffered result (mysql_use_result) on QMARIADB's, the statement stepped on QSQLITE's.
qint64 readRowReader(const QString &engine, qint64 rows, quint64 &sum)
{
    QSqlDatabase db = openEngine(engine, "read");
    // Errors from the reader become a message and exit status 2 here, so none escapes the child.
    try {
        tolvaren::TRowReader reader(
            db, "SELECT id, nome, codigo, valor, quantidade, criado, nota FROM " + tableName(rows));
        qint64 count = 0;
        while (reader.next()) {
            for (int i = 0; i < 7; ++i)
                touch(reader.value(i), sum);
            ++count;
        }
        return count;
    } catch (const tolvaren::Error &error) {
        die(engine + ": " + error.message());
    }
}

// One measured read. The timer starts before the connection is opened, so connecting and running
// the query count, but process start-up does not. A hyphen in the name selects TRowReader,
// otherwise QSqlQuery is used.
int child(const QString &engine, qint64 rows)
{
    quint64 sum = 0;
    QElapsedTimer timer;
    timer.start();
    qint64 count = 0;
    if (engine.contains('-'))
        count = readRowReader(engine, rows, sum);
    else
        count = readQt(engine, rows, sum);
    const double seconds = timer.nsecsElapsed() / 1e9;
    // This line is the protocol with the parent: count, seconds and checksum separated by single
    // spaces, for example "100000 0.084512 4200000". runProcess reads the first two, so their
    // order must stay and nothing else may go to standard output.
    printf("%lld %.6f %llu\n", count, seconds, static_cast<unsigned long long>(sum));
    // A wrong row count gives status 1, which the parent reports as a failed run instead of a
    // speed.
    return count == rows ? 0 : 1;
}

// The defaults describe a failed run, which is what nativeRun returns for an engine it does not
// know. For a captured run seconds is the child's own figure, otherwise the wall time of the whole
// process; rows is filled only when output is captured.
struct Run
{
    bool ok = false;
    qint64 rows = 0;
    double seconds = 0;
    long peakKb = 0;
};

// Runs a program with its output to /dev/null (or, with `capture`, to a pipe read back),
// and measures its wall time and its own peak resident memory (wait4 reports it for that
// child alone).
Run runProcess(const QStringList &arguments, const QByteArrayList &environment, bool capture)
{
    int pipeFds[2] = {-1, -1};
    if (capture && pipe(pipeFds) != 0)
        die("pipe failed");
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        // putenv keeps the pointer it is given instead of copying, hence the strdup; the copy
        // lives until exec replaces the process. Setting the variables after the fork leaves the
        // parent's environment alone.
        for (const QByteArray &entry : environment)
            putenv(strdup(entry.constData()));
        const int out = capture ? pipeFds[1] : open("/dev/null", O_WRONLY);
        dup2(out, STDOUT_FILENO);
        if (capture)
            close(pipeFds[0]);
        std::vector<QByteArray> bytes;
        std::vector<char *> argv;
        // argv holds pointers into these byte arrays, so they must stay alive and unchanged until
        // execvp. The list is completed first and the pointers are taken in a second pass, with a
        // null pointer as the end mark execvp requires.
        for (const QString &argument : arguments)
            bytes.push_back(argument.toLocal8Bit());
        for (QByteArray &b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when the program could not be started, for instance a client that is not
        // installed. _exit skips the exit handlers and stdio buffers inherited from the parent,
        // and 127 makes the run count as failed.
        _exit(127);
    }
    QByteArray output;
    if (capture) {
        // The parent has to close its copy of the write end, or the read loop would never see the
        // end of the output.
        close(pipeFds[1]);
        char buffer[512];
        ssize_t got = 0;
        // Reads until the child closes its output, and only then waits for it. Waiting first could
        // hang both sides if the child filled the pipe.
        while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0)
            output.append(buffer, got);
        close(pipeFds[0]);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run run;
    run.seconds = timer.nsecsElapsed() / 1e9;
    run.peakKb = usage.ru_maxrss;
    // A process ended by a signal did not exit normally, so it fails this test too.
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (capture) {
        const QList<QByteArray> parts = output.trimmed().split(' ');
        // A child that died before printing leaves empty output, which splits into a single part
        // and is marked as failed. A child that printed its line but exited non-zero keeps its
        // figures while ok stays false.
        if (parts.size() >= 2) {
            run.rows = parts[0].toLongLong();
            run.seconds = parts[1].toDouble(); // the read alone, without start-up
        } else {
            run.ok = false;
        }
    }
    return run;
}

// Runs the engine's command-line client on the same SELECT with output discarded. Programs are
// looked up on the PATH. Unlike our own reader's figure, the time here spans the whole process,
// start-up and connecting included.
Run nativeRun(const QString &engine, qint64 rows)
{
    const QString t = tableName(rows);
    const QString select = "SELECT id, nome, codigo, valor, quantidade, criado, nota FROM " + t;
    if (engine == "sqlite")
        return runProcess({"sqlite3", sqlitePath(), select}, {}, false);
    if (engine.startsWith("postgres")) {
        const auto s = server("TOLVAREN_TEST_PG");
        // -X ignores the user's psql start-up file, which could change the behaviour. \copy brings
        // the rows to the client before they are written to /dev/null. The password travels in the
        // environment and stays out of the argument list.
        return runProcess({"psql", "-X", "-q", "-h", s->host, "-p", QString::number(s->port), "-U",
                           s->user, "-d", s->database, "-c",
                           "\\copy (" + select + ") TO '/dev/null'"},
                          {"PGPASSWORD=" + s->password.toLocal8Bit()}, false);
    }
    if (engine.startsWith("mariadb")) {
        const auto s = server("TOLVAREN_TEST_MARIADB");
        // With --quick the client prints rows as they arrive instead of holding the whole result
        // first, which matters for its peak memory.
        return runProcess({"mariadb", "--quick", "-h", s->host, "-P", QString::number(s->port),
                           "-u", s->user, s->database, "-e", select},
                          {"MYSQL_PWD=" + s->password.toLocal8Bit()}, false);
    }
    if (engine == "firebird") {
        // isql-fb takes the statement from a script file, rewritten on each run and named after
        // the table so that sizes do not share one.
        const QString script = QDir(dataDir()).filePath("read-" + t + ".sql");
        QFile file(script);
        file.open(QIODevice::WriteOnly);
        file.write((select + ";\n").toUtf8());
        file.close();
        return runProcess({"isql-fb", "-q", "-user", "SYSDBA", "-i", script, firebirdPath()}, {},
                          false);
    }
    // cat only moves the bytes and parses nothing, so this figure is a lower bound for reading the
    // file, not an equal job.
    if (engine == "csv")
        return runProcess({"cat", QDir(csvFolder(rows)).filePath("bench.csv")}, {}, false);
    return {};
}

// The labels follow the branches of nativeRun; a client changed there needs its name changed here.
QString nativeName(const QString &engine)
{
    if (engine == "sqlite")
        return "sqlite3";
    if (engine.startsWith("postgres"))
        return "psql \\copy";
    if (engine.startsWith("mariadb"))
        return "mariadb --quick";
    if (engine == "firebird")
        return "isql-fb";
    return "cat";
}

} // namespace

int main(int argc, char **argv)
{
    // Comes before the child check so that the parent, which may create the Firebird database, and
    // every child, which may open it, both pass through it.
    tolvaren::activateFirebirdRoot(QDir(dataDir()).filePath("firebird-root"));
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Handled before anything else, so a child never prepares tables or starts further processes.
    if (args.size() >= 4 && args[1] == "--child")
        return child(args[2], args[3].toLongLong());

    // Text that is not a number converts to 0 and ends in the usage message, as a negative count
    // does.
    const qint64 rows = args.size() >= 2 ? args[1].toLongLong() : 1000000;
    if (rows <= 0)
        die("usage: bench_read [rows]");
    // 100000 rows are always measured, giving a fixed point beside the requested size: "bench_read
    // 500000" measures 100000 and 500000, while "bench_read 100000" measures that size once.
    QList<qint64> sizes{100000};
    if (rows != 100000)
        sizes << rows;

    QStringList engines{"sqlite", "sqlite-stepped", "csv", "firebird"};
    if (server("TOLVAREN_TEST_PG"))
        engines << "postgres"
                << "postgres-singlerow";
    else
        fprintf(stderr, "PostgreSQL skipped: no TOLVAREN_TEST_PG_HOST\n");
    if (server("TOLVAREN_TEST_MARIADB"))
        engines << "mariadb"
                << "mariadb-unbuffered";
    else
        fprintf(stderr, "MariaDB skipped: no TOLVAREN_TEST_MARIADB_HOST\n");

    // All tables are filled before the first measurement, so preparation does not mix with the
    // timings. Names with a hyphen are left out because they read the table of their plain engine.
    for (const qint64 size : sizes) {
        for (const QString &engine : engines) {
            if (!engine.contains('-'))
                prepare(engine, size);
        }
    }

    printf("%-20s %9s | %12s %10s | %-16s %12s %10s\n", "reader", "rows", "rows/s", "peak MB",
           "native client", "rows/s", "peak MB");
    for (const qint64 size : sizes) {
        for (const QString &engine : engines) {
            // Starts this same executable again, so the peak memory reported belongs to that one
            // read.
            const Run ours = runProcess(
                {app.applicationFilePath(), "--child", engine, QString::number(size)}, {}, true);
            // The native client would do the same job for both variants of an engine, so it runs
            // only beside the plain name and the columns stay blank for the other.
            const bool nativeToo = !engine.contains('-');
            const Run native = nativeToo ? nativeRun(engine, size) : Run();
            // Uses the count the child reported, whereas the native rate below relies on the
            // requested size because its output is discarded. 100000 rows in 0.25 s print as
            // 400000.
            const QString oursRate = ours.ok ? QString::number(qRound64(ours.rows / ours.seconds))
                                             : QStringLiteral("failed");
            const QString nativeRate = !nativeToo ? QString()
                                       : native.ok
                                           ? QString::number(qRound64(size / native.seconds))
                                           : QStringLiteral("failed");
            printf("%-20s %9lld | %12s %10.1f | %-16s %12s %10s\n", qPrintable(engine), size,
                   qPrintable(oursRate), ours.peakKb / 1024.0,
                   nativeToo ? qPrintable(nativeName(engine)) : "", qPrintable(nativeRate),
                   nativeToo ? qPrintable(QString::number(native.peakKb / 1024.0, 'f', 1)) : "");
            // Shows each finished line at once, even when the output goes to a file or pipe.
            fflush(stdout);
        }
    }
    return 0;
}
