// Cutting large dump scripts into statements: a pg_dump-shaped script (tables with COPY data
// blocks) and a mariadb-dump-shaped one (long multi-row INSERTs) of the given size in memory
// (UTF-16, default 50 MB), with the time and the peak memory of the process.
//
//   bench_splitter [megabytes]

#include "sql/sqlsplitter.h"

#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <sys/resource.h>

using namespace tolvaren;

namespace {

// The value is the high-water mark of the whole process, which never falls, so a later measurement
// also reflects the peak of earlier ones.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QString postgresDump(qsizetype bytes)
{
    QString script;
    script.reserve(bytes + 4096);
    for (int table = 0; script.size() < bytes; ++table) {
        script += QStringLiteral("CREATE TABLE public.t%1 (id integer, nome text, obs text);\n\n"
                                 "COPY public.t%1 (id, nome, obs) FROM stdin;\n")
                      .arg(table);
        // Size is checked per row, so the last table may be cut short, but its data block is still
        // closed below.
        for (int row = 0; row < 20000 && script.size() < bytes; ++row)
            script += QStringLiteral("%1\tO'Brien; %1\tlinha\\nnova 'a;b' \\\\.\n").arg(row);
        script += QStringLiteral("\\.\n\n");
    }
    return script;
}

QString mariadbDump(qsizetype bytes)
{
    QString script;
    script.reserve(bytes + 4096);
    for (int table = 0; script.size() < bytes; ++table) {
        script += QStringLiteral("DROP TABLE IF EXISTS `t%1`;\nCREATE TABLE `t%1` (id INT, nome "
                                 "TEXT);\nLOCK TABLES `t%1` WRITE;\nINSERT INTO `t%1` VALUES ")
                      .arg(table);
        // No size check here: the INSERT stays whole, so the script can overshoot by some 0.6
        // million characters.
        for (int row = 0; row < 20000; ++row) {
            if (row)
                script += u',';
            // Row 7 gives (7,'O\'Brien; (7) \\'): the first backslash keeps the string open, while
            // the final pair is one escaped backslash, so the next quote closes it.
            script += QStringLiteral("(%1,'O\\'Brien; (%1) \\\\')").arg(row);
        }
        script += QStringLiteral(";\nUNLOCK TABLES;\n");
    }
    return script;
}

void measure(const char *what, const QString &script, const QString &engine)
{
    QElapsedTimer timer;
    timer.start();
    // The script is already built, so only the splitting is timed.
    const QList<SqlStatement> statements = SplitSqlScript(script, engine);
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%-10s %7.1f MB  %7lld statements  %6.2f s  %7.1f MB/s  peak %ld MB\n", what,
                script.size() * 2 / 1e6, static_cast<long long>(statements.size()), seconds,
                script.size() * 2 / 1e6 / seconds, peakKilobytes() / 1024);
}

} // namespace

int main(int argc, char **argv)
{
    const qsizetype megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 50;
    // UTF-16 takes two bytes a character: 50 MB gives 25,000,000 characters.
    const qsizetype characters = megabytes * 1000 * 1000 / 2;
    measure("pg_dump", postgresDump(characters), QStringLiteral("PostgreSQL"));
    measure("mariadb", mariadbDump(characters), QStringLiteral("MySQL"));
    return 0;
}
