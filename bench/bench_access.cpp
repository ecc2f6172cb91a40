// Reading an Access table through the file source, every value of every row, while the number
// of rows read grows tenfold and more: the peak memory of the process must not grow with it.
// The table is scanned again and again through a self-join (each scan a fresh pass over the
// file's pages), so that many rows pass without a large file.
//
//   bench_access [file.mdb|file.accdb] [table]
//
// Default: the DateTest table of the DateTestDatabase.mdb fixture ($TOLVAREN_FIXTURES_DIR, or
// ../shared/fixtures from the project's folder).

#include "common/error.h"
#include "files/filesource.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <cstdio>
#include <sys/resource.h>

namespace {

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QString defaultFixture()
{
    const QString named = qEnvironmentVariable("TOLVAREN_FIXTURES_DIR");
    // Run from the project's folder, the fixtures lie beside it.
    const QString folder = named.isEmpty() ? QStringLiteral("../shared/fixtures") : named;
    return QDir(folder).filePath(QStringLiteral("access/DateTestDatabase.mdb"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString path = args.size() > 1 ? args.at(1) : defaultFixture();
    const QString table = args.size() > 2 ? args.at(2) : QStringLiteral("DateTest");
    try {
        tolvaren::FileSourceOptions options;
        QSqlDatabase db =
            tolvaren::openFileSource(tolvaren::tcAccess, path, options, QStringLiteral("bench_access"));
        std::printf("%-8s %12s %10s %14s\n", "scans", "rows read", "rows/s", "peak RSS (KB)");
        QStringList from;
        for (int depth = 1; depth <= 7; ++depth) {
            from << QStringLiteral("\"%1\" t%2").arg(table).arg(depth);
            // Every column of the innermost copy is read for every combined row.
            const QString sql = QStringLiteral("SELECT t%1.* FROM %2").arg(depth).arg(from.join(u", "));
            QSqlQuery query(db);
            query.setForwardOnly(true);
            QElapsedTimer timer;
            timer.start();
            if (!query.exec(sql)) {
                std::fprintf(stderr, "%s\n", qPrintable(query.lastError().text()));
                return 1;
            }
            long long rows = 0;
            const int columns = query.record().count();
            while (query.next()) {
                for (int i = 0; i < columns; ++i)
                    query.value(i);
                ++rows;
            }
            const double seconds = qMax(timer.elapsed(), qint64(1)) / 1000.0;
            std::printf("%-8d %12lld %10.0f %14ld\n", depth, rows, rows / seconds,
                        peakKilobytes());
            if (rows > 2000000)
                break;
        }
    } catch (const tolvaren::Error &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
