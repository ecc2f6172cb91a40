// A stored project run end to end on the reference dataset, path by path, beside the tools
// a user would otherwise reach for, timed on the same rows in the same run. Every measured
// run is a process of its own, so that its peak memory is its own.
//
//   bench_convert [rows]        run every path on `rows` (default 1,000,000) and the first
//                               path again on 100,000 rows for the memory comparison
//   bench_convert rows PATH...  only the named paths (pg, upsert, user, maria, firebird,
//                               sqlite), without the reference tools; the sources of firebird
//                               and sqlite are filled first when they lack the rows
//   bench_convert [rows] --user-code
//                               only the SQLite -> PostgreSQL path, without and with user
//                               code on two fields and a 1,000-pair value mapping on a third
//   bench_convert [rows] --bulk only the bulk insert run from SQLite into PostgreSQL,
//                               MariaDB and embedded Firebird, beside psql \copy, LOAD DATA
//                               LOCAL and the conversion run into Firebird, with the peak
//                               memory at 100,000 and at `rows` rows
//   bench_convert [rows] --bulk firebird
//                               only its Firebird part: the bulk run beside the conversion run
//   bench_convert --child ...   (internal) one measured run
//
// BENCH_CHILD_WRAPPER, when set, is a command line the measured runs start under (for
// instance "valgrind --tool=callgrind --callgrind-out-file=/tmp/cg.%p").
//
// Needs the test servers of scripts/test-servers.sh (source its env.sh first). Data lives in
// $TOLVAREN_BENCH_DIR (default /tmp/tolvaren-bench).

#include "benchrepository.h"
#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "db/connectiondescription.h"
#include "db/connectionfactory.h"
#include "db/firebirdclient.h"
#include "db/firebirdroot.h"
#include "db/rowreader.h"
#include "dml/fieldmapping.h"
#include "fromto/fromtofile.h"
#include "memtable/memtable.h"
#include "bulk/runbulkinsert.h"
#include "repository/repositoryrows.h"
#include "run/runconversion.h"
#include "settings/configtable.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <map>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tolvaren;

namespace {

[[noreturn]] void die(const QString &what)
{
    fprintf(stderr, "bench_convert: %s\n", qPrintable(what));
    exit(2);
}

QString dataDir()
{
    const QString dir = qEnvironmentVariable("TOLVAREN_BENCH_DIR", "/tmp/tolvaren-bench");
    QDir().mkpath(dir);
    return dir;
}

// ../shared/bench beside the project (a worktree may sit one folder deeper).
QString sharedBench()
{
    for (QDir dir(QCoreApplication::applicationDirPath()); !dir.isRoot(); dir.cdUp()) {
        if (QFile::exists(dir.filePath("shared/bench/dataset.sh")))
            return dir.filePath("shared/bench");
    }
    die("shared/bench/dataset.sh not found above " + QCoreApplication::applicationDirPath());
}

struct Server
{
    QString host, user, password, database;
    int port = 0;
};

Server server(const char *prefix)
{
    const QString p = QString::fromLatin1(prefix);
    Server s;
    s.host = qEnvironmentVariable(qPrintable(p + "_HOST"));
    if (s.host.isEmpty())
        die(p + "_HOST is not set: source the env.sh of scripts/test-servers.sh");
    s.port = qEnvironmentVariableIntValue(qPrintable(p + "_PORT"));
    s.user = qEnvironmentVariable(qPrintable(p + "_USER"));
    s.password = qEnvironmentVariable(qPrintable(p + "_PASSWORD"));
    s.database = qEnvironmentVariable(qPrintable(p + "_DB"));
    return s;
}

QString repositoryPath()
{
    return QDir(dataDir()).filePath("convert-repository.gdb");
}
QString firebirdTarget()
{
    return QDir(dataDir()).filePath("convert-target.fdb");
}
QString sqliteTarget()
{
    return QDir(dataDir()).filePath("convert-target.sqlite");
}

// --- the sides ---------------------------------------------------------------------------

ConnectionDescription describe(const QString &engine, qint64 rows)
{
    ConnectionArguments a;
    if (engine == "SQLite") {
        a.kind = tcSQLite;
        a.database = QDir(dataDir()).filePath(QStringLiteral("ref-%1.db").arg(rows));
    } else if (engine == "SQLiteTarget") {
        a.kind = tcSQLite;
        a.database = sqliteTarget();
    } else if (engine == "PostgreSQL" || engine == "MySQL") {
        const Server s =
            server(engine == "PostgreSQL" ? "TOLVAREN_TEST_PG" : "TOLVAREN_TEST_MARIADB");
        a.kind = engine == "PostgreSQL" ? tcPostgreSQL : tcMySQL;
        a.server = s.host;
        a.dialectOrPort = QString::number(s.port);
        a.database = s.database;
        a.user = s.user;
        a.password = s.password;
        a.version = engine == "PostgreSQL" ? "12" : "8";
    } else if (engine == "Firebird") {
        a.kind = tcFirebird;
        a.database = firebirdTarget();
        a.user = "SYSDBA";
        a.charSet = "UTF8";
        a.version = "3.0";
    } else if (engine == "Repository") {
        a.kind = tcFirebird;
        a.database = repositoryPath();
        a.user = "SYSDBA";
        a.version = "3.0";
    }
    return describeConnection(a);
}

QString engineOf(const QString &side)
{
    return side == "SQLiteTarget" ? QStringLiteral("SQLite") : side;
}

QString versionOf(const QString &side)
{
    return side == "PostgreSQL" ? "12" : side == "MySQL" ? "8" : side == "Firebird" ? "3.0" : "";
}

void exec(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        die(sql.left(80) + ": " + q.lastError().text());
}

qint64 countRows(QSqlDatabase db, const QString &table)
{
    QSqlQuery q(db);
    if (!q.exec("SELECT COUNT(*) FROM " + table) || !q.next())
        die("cannot count " + table + ": " + q.lastError().text());
    return q.value(0).toLongLong();
}

// Lets PostgreSQL write out what earlier loads left in its log before a timed load starts:
// otherwise the checkpoint a load of a million rows asks for runs during the next one, and a
// path pays for the path before it (ours run after pgloader's load, the reference tools
// after nothing). Untimed; every timed load into PostgreSQL starts this way.
void settlePostgres()
{
    QSqlDatabase db = openDescribedConnection(describe("PostgreSQL", 0), "settle");
    exec(db, "CHECKPOINT");
    db.close();
}

// Creates (or empties) the target table of a path.
void prepareTarget(const QString &side, bool keepRows)
{
    settlePostgres();
    const ConnectionDescription d = describe(side, 0);
    if (side == "Firebird" && !keepRows) {
        QFile::remove(firebirdTarget());
        FirebirdCreateOptions options;
        options.database = firebirdTarget();
        options.characterSet = "UTF8";
        createFirebirdDatabase(options);
    }
    if (side == "SQLiteTarget" && !keepRows) {
        // A new target is an empty file, which SQLite takes as an empty database.
        QFile::remove(sqliteTarget());
        QFile(sqliteTarget()).open(QIODevice::WriteOnly);
    }
    QSqlDatabase db = openDescribedConnection(d, "prepare");
    if (keepRows) {
        db.close();
        return;
    }
    const bool fb = side == "Firebird";
    if (fb)
        db.transaction();
    QSqlQuery(db).exec("DROP TABLE bench_conv_t");
    if (fb) {
        db.commit();
        db.transaction();
    }
    if (side == "PostgreSQL")
        exec(db, "CREATE TABLE bench_conv_t (id BIGINT PRIMARY KEY, name TEXT, email TEXT, "
                 "amount FLOAT8, qty INTEGER, created TIMESTAMP, note TEXT)");
    else if (side == "MySQL")
        exec(db, "CREATE TABLE bench_conv_t (id BIGINT PRIMARY KEY, name VARCHAR(100), email "
                 "VARCHAR(100), amount DOUBLE, qty INT, created DATETIME, note VARCHAR(100))");
    else if (fb)
        exec(db, "CREATE TABLE BENCH_CONV_T (ID BIGINT NOT NULL PRIMARY KEY, NAME VARCHAR(100), "
                 "EMAIL VARCHAR(100), AMOUNT DOUBLE PRECISION, QTY INTEGER, CREATED TIMESTAMP, "
                 "NOTE VARCHAR(100))");
    else
        exec(db, "CREATE TABLE bench_conv_t (id INTEGER PRIMARY KEY, name TEXT, email TEXT, "
                 "amount REAL, qty INTEGER, created TIMESTAMP, note TEXT)");
    if (fb)
        db.commit();
    db.close();
}

// User code and a value mapping on the reference table, as a user adds them: fMain trims
// and upper-cases the name and formats the amount; the quantity goes through a 1,000-pair
// value mapping.
void addUserCode(QSqlDatabase repo, int project, int table)
{
    const auto setField = [&](const QString &field, const QString &column, const QString &value) {
        QSqlQuery q(repo);
        q.prepare(QStringLiteral("UPDATE ZARN_CONVERSAO_CAMPOS SET %1 = ? WHERE "
                                 "ZARN_CONVERSAO_TABELAS_ID = ? AND "
                                 "UPPER(ZARN_CONVERSAO_CAMPO_DESTINO) = ?")
                      .arg(column));
        q.addBindValue(value);
        q.addBindValue(table);
        q.addBindValue(field);
        if (!q.exec() || q.numRowsAffected() != 1)
            die("cannot set " + field + ": " + q.lastError().text());
    };
    const QString head = "function fMain(_AValue: Variant): Variant;\nbegin\n  Result := ";
    repo.transaction();
    setField("NAME", "ZARN_CONVERSAO_CAMPOS_CODE_ATV", "S");
    setField("NAME", "ZARN_CONVERSAO_CAMPOS_CODE", head + "AnsiUpperCase(Trim(_AValue));\nend;");
    setField("AMOUNT", "ZARN_CONVERSAO_CAMPOS_CODE_ATV", "S");
    setField("AMOUNT", "ZARN_CONVERSAO_CAMPOS_CODE",
             head + "FormatFloat('0.00', _AValue);\nend;");
    setField("QTY", "ZARN_CONVERSAO_CAMPO_DEFAULT", "{<qty>}");

    // Runs read value-mapping files from the home folder's value-mapping folder only.
    QDir().mkpath(GetFromToFolder());
    const QString name = "bench-convert-qty-mapping.xml";
    const QString path = QDir(GetFromToFolder()).filePath(name);
    TMemTable mapping;
    mapping.AddFieldDef("FCV_ID", ftInteger);
    mapping.AddFieldDef("FCV_SOURCE", ftWideString, 20);
    mapping.AddFieldDef("qty", ftWideString, 20);
    mapping.CreateDataSet();
    for (int k = 0; k < 1000; ++k)
        mapping.AppendRecord({k + 1, QString::number(k), QString::number(k * 10)});
    SaveFromToTable(mapping, path);
    QSqlQuery q(repo);
    q.prepare("INSERT INTO ZARN_FROMTO_SETTINGS (ZARN_CONVERSAO_ID, ZARN_FROMTO_SETTINGS_ALIAS, "
              "ZARN_CONVERSAO_TABELAS_ID, ZARN_FROMTO_SETTINGS_TABLE_T, "
              "ZARN_FROMTO_SETTINGS_FIELD_T_GT, ZARN_FROMTO_SETTINGS_TP_T_ST, "
              "ZARN_FROMTO_SETTINGS_FIELD_T_DP, ZARN_FROMTO_SETTINGS_TP_S_FIND, "
              "ZARN_FROMTO_SETTINGS_SQLFD_S, ZARN_FROMTO_SETTINGS_FIELD_S_GT, "
              "ZARN_FROMTO_SETTINGS_FIELD_S_DP, ZARN_FROMTO_SETTINGS_PATHFILE, "
              "ZARN_FROMTO_SETTINGS_ACTIVE, ZARN_FROMTO_SETTINGS_CL_PATH) VALUES (?, 'qty', ?, "
              "'bench_conv_t', 'qty', 1, 'qty', 1, 'SELECT 1', 'qty', 'qty', ?, 'S', 'N')");
    q.addBindValue(project);
    q.addBindValue(table);
    q.addBindValue(name);
    if (!q.exec())
        die("cannot store the value mapping: " + q.lastError().text());
    repo.commit();
}

// The project table of a path in the repository, its field map built from both sides.
int storeProject(QSqlDatabase repo, const QString &source, const QString &target, qint64 rows,
                 int mode, bool userCode = false)
{
    repo.transaction();
    QSqlQuery q(repo);
    if (!q.exec("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO, ZARN_BLOQUEADO) VALUES "
                "('bench', 'N') RETURNING ZARN_CONVERSAO_ID") ||
        !q.next())
        die(q.lastError().text());
    const int project = q.value(0).toInt();
    const QString sourceText = source == "SQLite" ? "SELECT * FROM t" : "bench_conv_t";
    const QString targetTable = target == "Firebird" ? "BENCH_CONV_T" : "bench_conv_t";
    q.prepare("INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_ID, "
              "ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_TABELA_ORIGEM, "
              "ZARN_CONVERSAO_ORDEM, ZARN_CONVERSAO_TP_EXEC) VALUES (?, ?, ?, 1, ?) "
              "RETURNING ZARN_CONVERSAO_TABELAS_ID");
    q.addBindValue(project);
    q.addBindValue(targetTable);
    q.addBindValue(sourceText);
    q.addBindValue(mode);
    if (!q.exec() || !q.next())
        die(q.lastError().text());
    const int table = q.value(0).toInt();
    q.finish();
    repo.commit();

    QSqlDatabase s = openDescribedConnection(describe(source, rows), "map-source");
    QSqlDatabase t = openDescribedConnection(describe(target, rows), "map-target");
    FieldMappingRequest r;
    r.tableId = table;
    r.targetTable = targetTable;
    r.sourceText = sourceText;
    r.targetEngine = engineOf(target);
    r.sourceEngine = engineOf(source);
    r.targetVersion = versionOf(target);
    r.sourceVersion = versionOf(source);
    r.withSource = true;
    BuildFieldMapping(r, s, t, repo);
    s.close();
    t.close();
    if (userCode)
        addUserCode(repo, project, table);
    return project * 100000 + table; // both travel in one number
}

// --- measured runs ---------------------------------------------------------------------

// A run of the stored project (a bulk insert run with `bulk`): prints "<rows> <seconds>".
int childRun(const QString &source, const QString &target, qint64 rows, int ids,
             bool bulk = false)
{
    TRunConversionParams p;
    p.ConversaoId = ids / 100000;
    const int table = ids % 100000;
    p.ListTabelasConverter =
        (target == "Firebird" ? QStringLiteral("BENCH_CONV_T(") : QStringLiteral("bench_conv_t(")) +
        QString::number(table) + ")";
    p.TpBaseOrg = engineOf(source);
    p.DriverVersaoOrig = versionOf(source);
    p.TpBaseDest = engineOf(target);
    p.DriverVersaoDest = versionOf(target);
    p.source = describe(source, rows);
    p.target = describe(target, rows);
    p.repository = describe("Repository", rows);
    p.CommitarCadaRegt = 10000;
    p.NumMaxErros = 0;
    p.AbortScriptErros = true;
    p.threadId = getpid();
    // With BENCH_TRACE set every memo line goes to stderr with the time it came.
    struct Memo : TRunObserver
    {
        QStringList errors;
        QElapsedTimer clock;
        bool trace = qEnvironmentVariableIsSet("BENCH_TRACE");
        void memoLine(const QString &line) override
        {
            if (trace && !line.isEmpty())
                fprintf(stderr, "%8.3f %s\n", clock.nsecsElapsed() / 1e9,
                        qPrintable(line.left(100)));
            if (line.contains("Erro") || line.contains("erro"))
                errors.append(line);
        }
    } memo;
    memo.clock.start();
    p.observer = &memo;
    QElapsedTimer timer;
    timer.start();
    if (bulk)
        RunBulkInsert(p);
    else
        RunConversion(p);
    const double seconds = timer.nsecsElapsed() / 1e9;
    for (const QString &e : std::as_const(memo.errors))
        fprintf(stderr, "%s\n", qPrintable(e.left(400)));
    QSqlDatabase t = openDescribedConnection(describe(target, rows), "count");
    const qint64 written = countRows(t, target == "Firebird" ? "BENCH_CONV_T" : "bench_conv_t");
    printf("%lld %.6f\n", written, seconds);
    return written == rows ? 0 : 1;
}

// The plain way: one prepared statement executed per row through the Qt driver, committing
// every 10,000 rows; rows read through the row reader so that only the writing differs.
int childBaseline(const QString &source, const QString &target, qint64 rows)
{
    QSqlDatabase s = openDescribedConnection(describe(source, rows), "base-source");
    QSqlDatabase t = openDescribedConnection(describe(target, rows), "base-target");
    const QString insert =
        target == "Firebird"
            ? "INSERT INTO BENCH_CONV_T (ID, NAME, EMAIL, AMOUNT, QTY, CREATED, NOTE) VALUES "
              "(?, ?, ?, ?, ?, ?, ?)"
            : "INSERT INTO bench_conv_t (id, name, email, amount, qty, created, note) VALUES "
              "(?, ?, ?, ?, ?, ?, ?)";
    QElapsedTimer timer;
    timer.start();
    qint64 written = 0;
    try {
        TRowReader reader(s,
                          "SELECT id, name, email, amount, qty, created, note FROM bench_conv_t");
        t.transaction();
        auto query = std::make_unique<QSqlQuery>(t);
        query->prepare(insert);
        while (reader.next()) {
            for (int i = 0; i < 7; ++i)
                query->bindValue(i, reader.value(i));
            if (!query->exec())
                die(query->lastError().text());
            if (++written % 10000 == 0) {
                query.reset();
                t.commit();
                t.transaction();
                query = std::make_unique<QSqlQuery>(t);
                query->prepare(insert);
            }
        }
        query.reset();
        t.commit();
    } catch (const Error &e) {
        die(e.message());
    }
    printf("%lld %.6f\n", written, timer.nsecsElapsed() / 1e9);
    return written == rows ? 0 : 1;
}

struct Run
{
    bool ok = false;
    qint64 rows = 0;
    double seconds = 0;
    double peakMb = 0;
    double cpuSeconds = 0; // user and system time of the whole process
    double rate() const { return seconds > 0 ? rows / seconds : 0; }
};

Run measure(const QStringList &arguments)
{
    int fds[2];
    if (pipe(fds) != 0)
        die("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        std::vector<QByteArray> bytes;
        for (const QString &w : qEnvironmentVariable("BENCH_CHILD_WRAPPER")
                                    .split(QLatin1Char(' '), Qt::SkipEmptyParts))
            bytes.push_back(w.toLocal8Bit());
        bytes.push_back(QCoreApplication::applicationFilePath().toLocal8Bit());
        for (const QString &a : arguments)
            bytes.push_back(a.toLocal8Bit());
        std::vector<char *> argv;
        for (QByteArray &b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    QByteArray output;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, got);
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run run;
    run.peakMb = usage.ru_maxrss / 1024.0;
    run.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                     usage.ru_stime.tv_usec / 1e6;
    const QList<QByteArray> parts = output.trimmed().split(' ');
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && parts.size() >= 2;
    if (parts.size() >= 2) {
        run.rows = parts[0].toLongLong();
        run.seconds = parts[1].toDouble();
    }
    return run;
}

struct Anchor
{
    double rate = 0;
    double peakMb = 0;
};

std::map<QString, Anchor> anchors(qint64 rows)
{
    settlePostgres();
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start("bash", {QDir(sharedBench()).filePath("anchors.sh"), QString::number(rows)});
    p.waitForFinished(-1);
    std::map<QString, Anchor> result;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.split('|');
        if (f.size() == 4)
            result[QString::fromUtf8(f[0])] = {f[2].toDouble(), f[3].toDouble()};
    }
    return result;
}

void dataset(qint64 rows)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start("bash", {QDir(sharedBench()).filePath("dataset.sh"), QString::number(rows), dataDir()});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        die("dataset.sh failed");
}

void prepareRepository()
{
    const QString failure = bench::prepareBenchRepository(describe("Repository", 0));
    if (!failure.isEmpty())
        die(failure);
}

void line(const QString &label, const Run &run, const QString &anchorLabel, double anchorRate,
          double goal)
{
    const double ratio = anchorRate > 0 ? run.rate() / anchorRate : 0;
    printf("%-44s %9lld %8.2f s %10.0f rows/s %7.1f MB %7.2f s cpu", qPrintable(label), run.rows,
           run.seconds, run.rate(), run.peakMb, run.cpuSeconds);
    if (anchorRate > 0)
        printf("   %5.2fx %s (%.0f rows/s, goal %.1fx: %s)", ratio, qPrintable(anchorLabel),
               anchorRate, goal, ratio >= goal ? "met" : "NOT met");
    printf("%s\n", run.ok ? "" : "   [run failed]");
    fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    activateFirebirdRoot(QDir(dataDir()).filePath("firebird-root"));
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == "--child") {
        // --child run <source> <target> <rows> <ids> | --child base <source> <target> <rows>
        if (args.value(1) == "run" || args.value(1) == "bulk")
            return childRun(args.value(2), args.value(3), args.value(4).toLongLong(),
                            args.value(5).toInt(), args.value(1) == "bulk");
        return childBaseline(args.value(2), args.value(3), args.value(4).toLongLong());
    }

    const bool userCodeOnly = args.contains("--user-code");
    const qint64 rows = args.isEmpty() || args.value(0).startsWith("--")
                            ? 1000000
                            : args.value(0).toLongLong();
    const QStringList only = userCodeOnly ? QStringList() : args.mid(1);
    const bool all = only.isEmpty() && !userCodeOnly;
    const auto wanted = [&](const char *path) { return all || only.contains(path); };
    const qint64 small = 100000;
    fprintf(stderr, "preparing the datasets and the repository...\n");
    dataset(rows);
    if ((all || userCodeOnly || wanted("user") || args.contains("--bulk")) && rows != small)
        dataset(small);
    prepareRepository();

    QSqlDatabase repo = openDescribedConnection(describe("Repository", rows), "repository");
    const auto runPath = [&](const QString &source, const QString &target, qint64 n, int mode,
                             bool keepRows, bool userCode = false) {
        prepareTarget(target, keepRows);
        const int ids = storeProject(repo, source, target, n, mode, userCode);
        fprintf(stderr, "running %s -> %s, mode %d, %lld rows%s...\n", qPrintable(source),
                qPrintable(target), mode, n, userCode ? " with user code" : "");
        return measure(
            {"--child", "run", source, target, QString::number(n), QString::number(ids)});
    };
    // User code on two of the seven fields and a value mapping on a third, against the same
    // run without them.
    const auto userCodePaths = [&](const Run &plainSmall, const Run &plain) {
        const Run codeSmall = runPath("SQLite", "PostgreSQL", small, 1, false, true);
        const Run code = runPath("SQLite", "PostgreSQL", rows, 1, false, true);
        line("SQLite -> PostgreSQL, mode 1, with user code", code, "the same without",
             plain.rate(), 0.5);
        printf("  peak memory without / with user code: %.1f / %.1f MB at %lld rows, %.1f / "
               "%.1f MB at %lld rows\n",
               plainSmall.peakMb, codeSmall.peakMb, small, plain.peakMb, code.peakMb, rows);
    };
    if (args.contains("--bulk")) {
        // The servers read the files where the test servers allow it; the embedded engine
        // below this program's own Firebird root.
        const QString serverFolder = qEnvironmentVariable("TOLVAREN_TEST_BULK_DIR");
        if (serverFolder.isEmpty())
            die("TOLVAREN_TEST_BULK_DIR is not set: source the env.sh of scripts/test-servers.sh");
        const QString root = QDir(dataDir()).filePath("firebird-root");
        for (const auto &[key, folder] :
             {std::pair{"BLKINS_CAMARQ_FISICO_POSTGRES", serverFolder},
              {"BLKINS_CAMARQ_MAPEADO_POSTGRES", serverFolder},
              {"BLKINS_CAMARQ_FISICO_MYSQL", serverFolder},
              {"BLKINS_CAMARQ_MAPEADO_MYSQL", serverFolder},
              {"BLKINS_CAMARQ_FISICO_FB", root},
              {"BLKINS_CAMARQ_MAPEADO_FB", root}})
            SetConfigValue(QString::fromLatin1(key), folder, repo);
        const auto bulkPath = [&](const QString &target, qint64 n) {
            prepareTarget(target, false);
            const int ids = storeProject(repo, "SQLite", target, n, 1);
            fprintf(stderr, "bulk insert SQLite -> %s, %lld rows...\n", qPrintable(target), n);
            return measure(
                {"--child", "bulk", "SQLite", target, QString::number(n), QString::number(ids)});
        };
        const bool firebirdOnly = args.contains("firebird");
        fprintf(stderr, "timing the reference tools...\n");
        std::map<QString, Anchor> anchor;
        if (!firebirdOnly)
            anchor = anchors(rows);
        printf("\nbench_convert --bulk: %lld rows of the reference dataset\n\n", rows);
        for (const auto &[label, a] : anchor)
            printf("anchor %-44s %10.0f rows/s %7.1f MB\n", qPrintable(label), a.rate, a.peakMb);
        printf("\n");
        Run pgSmall, pg, mariaSmall, maria;
        if (!firebirdOnly) {
            pgSmall = bulkPath("PostgreSQL", small);
            pg = bulkPath("PostgreSQL", rows);
            line("bulk SQLite -> PostgreSQL (COPY)", pg, "psql \\copy",
                 anchor["psql \\copy (logged, primary key)"].rate, 0.8);
            mariaSmall = bulkPath("MySQL", small);
            maria = bulkPath("MySQL", rows);
            line("bulk SQLite -> MariaDB (LOAD DATA INFILE)", maria, "LOAD DATA LOCAL",
                 anchor["MariaDB LOAD DATA LOCAL (primary key)"].rate, 0.8);
        }
        const Run fbSmall = bulkPath("Firebird", small);
        const Run fb = bulkPath("Firebird", rows);
        const Run fbRun = runPath("SQLite", "Firebird", rows, 1, false);
        line("conversion run SQLite -> Firebird, mode 1", fbRun, "", 0, 0);
        line("bulk SQLite -> Firebird (external table)", fb, "conversion run", fbRun.rate(), 1.0);
        printf("\npeak memory at %lld / %lld rows: PostgreSQL %.1f / %.1f MB, MariaDB %.1f / %.1f "
               "MB, Firebird %.1f / %.1f MB\n",
               small, rows, pgSmall.peakMb, pg.peakMb, mariaSmall.peakMb, maria.peakMb,
               fbSmall.peakMb, fb.peakMb);
        return 0;
    }
    if (userCodeOnly) {
        printf("\nbench_convert: %lld rows of the reference dataset, commit every 10,000 rows\n\n",
               rows);
        const Run plainSmall = runPath("SQLite", "PostgreSQL", small, 1, false);
        const Run plain = runPath("SQLite", "PostgreSQL", rows, 1, false);
        line("SQLite -> PostgreSQL, mode 1", plain, "", 0, 0);
        userCodePaths(plainSmall, plain);
        return 0;
    }

    std::map<QString, Anchor> anchor;
    if (all) {
        fprintf(stderr, "timing the reference tools...\n");
        anchor = anchors(rows);
    }
    const double copyRate = anchor["psql \\copy (logged, primary key)"].rate;
    const double pgloaderRate = anchor["pgloader SQLite -> PostgreSQL"].rate;
    const double loadDataRate = anchor["MariaDB LOAD DATA LOCAL (primary key)"].rate;

    const auto baseline = [&](const QString &source, const QString &target) {
        prepareTarget(target, false);
        fprintf(stderr, "running the plain prepared statement %s -> %s...\n", qPrintable(source),
                qPrintable(target));
        return measure({"--child", "base", source, target, QString::number(rows)});
    };
    // The source of a later path, filled by the path that writes it when it lacks the rows.
    const auto hasRows = [&](const QString &side) {
        if (side == "SQLiteTarget" && !QFile::exists(sqliteTarget()))
            return false;
        QSqlDatabase db = openDescribedConnection(describe(side, rows), "has-rows");
        QSqlQuery q(db);
        const bool full = q.exec("SELECT COUNT(*) FROM bench_conv_t") && q.next() &&
                          q.value(0).toLongLong() == rows;
        q.finish();
        db.close();
        return full;
    };

    printf("\nbench_convert: %lld rows of the reference dataset, commit every 10,000 rows\n\n",
           rows);
    for (const auto &[label, a] : anchor)
        printf("anchor %-44s %10.0f rows/s %7.1f MB\n", qPrintable(label), a.rate, a.peakMb);
    printf("\n");

    Run pgSmall, pg, upsert, maria, fbPlain, fb, litePlain, lite;
    if (all)
        pgSmall = runPath("SQLite", "PostgreSQL", small, 1, false);
    if (wanted("pg") || wanted("upsert") || (wanted("firebird") && !hasRows("PostgreSQL"))) {
        pg = runPath("SQLite", "PostgreSQL", rows, 1, false);
        line("SQLite -> PostgreSQL, mode 1", pg, "pgloader", pgloaderRate, 3.0);
        line("  (the same against psql \\copy)", pg, "psql \\copy", copyRate, 0.8);
    }
    if (wanted("upsert")) {
        upsert = runPath("SQLite", "PostgreSQL", rows, 3, true);
        line("SQLite -> PostgreSQL, mode 3 onto the full table", upsert, "pgloader", pgloaderRate,
             1.0);
    }
    if (wanted("user")) {
        if (!all)
            pgSmall = runPath("SQLite", "PostgreSQL", small, 1, false);
        if (!pg.ok)
            pg = runPath("SQLite", "PostgreSQL", rows, 1, false);
        userCodePaths(pgSmall, pg);
    }
    if (wanted("maria") || (wanted("sqlite") && !hasRows("MySQL"))) {
        maria = runPath("SQLite", "MySQL", rows, 1, false);
        line("SQLite -> MariaDB, mode 1", maria, "LOAD DATA LOCAL", loadDataRate, 0.5);
    }
    if (wanted("firebird")) {
        fbPlain = baseline("PostgreSQL", "Firebird");
        fb = runPath("PostgreSQL", "Firebird", rows, 1, false);
        line("PostgreSQL -> Firebird embedded, mode 1", fb, "plain prepared (Qt)", fbPlain.rate(),
             3.0);
    }
    if (wanted("sqlite")) {
        litePlain = baseline("MySQL", "SQLiteTarget");
        lite = runPath("MySQL", "SQLiteTarget", rows, 1, false);
        line("MariaDB -> SQLite, mode 1", lite, "plain prepared (Qt)", litePlain.rate(), 3.0);
    }

    printf("\nplain prepared statements: PostgreSQL -> Firebird %.0f rows/s (%.2f s cpu), "
           "MariaDB -> SQLite %.0f rows/s (%.2f s cpu)\n",
           fbPlain.rate(), fbPlain.cpuSeconds, litePlain.rate(), litePlain.cpuSeconds);
    double peak = 0;
    for (const Run *r : {&pg, &upsert, &maria, &fb, &lite})
        peak = std::max(peak, r->peakMb);
    printf("peak memory of the runs: %.1f MB (goal at most 150 MB: %s)\n", peak,
           peak <= 150 ? "met" : "NOT met");
    if (all)
        printf("SQLite -> PostgreSQL peak at %lld rows %.1f MB, at %lld rows %.1f MB (goal "
               "within 20 MB: %s)\n",
               small, pgSmall.peakMb, rows, pg.peakMb,
               std::abs(pg.peakMb - pgSmall.peakMb) <= 20 ? "met" : "NOT met");
    return 0;
}
