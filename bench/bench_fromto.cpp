// A value mapping of 100,000 distinct values against a 100,000-row lookup, on an SQLite file:
// the queries that open it, the automatic match, the mapping table filled as the window fills
// it, its save as a value-mapping file and the run's read of that file. Prints each step's
// time, the file's size and the growth of the peak memory over each step.
//
//   bench_fromto [rows]

#include "common/error.h"
#include "db/connectiondescription.h"
#include "fromto/fromtoanalysis.h"
#include "fromto/fromtofile.h"
#include "memtable/memtable.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

using namespace tolvaren;

namespace {

// Writes a temporary SQLite file with a source and a lookup table, then takes one value mapping
// through its whole path: query, match, memory table, saved file and reading back. main runs the
// steps in that order, as they build on each other's results, and restarts one clock for each.
// peakKilobytes returns the highest resident memory of the process so far, in KB on Linux. That
// figure never falls, so a step's growth is its number less the one printed on the line above.
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void makeData(const QString &path, int rows)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
    db.setDatabaseName(path);
    if (!db.open())
        throw Error(db.lastError().text());
    {
        // The queries live in this block so that they are destroyed before the connection is
        // closed and removed.
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE clientes (id INTEGER, cod TEXT)"));
        q.exec(QStringLiteral("CREATE TABLE tabela (nome TEXT, chave TEXT, destino TEXT)"));
        // One transaction for all rows; otherwise SQLite would commit after each insert, 300,000
        // times for 100,000 values.
        db.transaction();
        QSqlQuery a(db);
        a.prepare(QStringLiteral("INSERT INTO clientes VALUES (?, ?)"));
        QSqlQuery b(db);
        b.prepare(QStringLiteral("INSERT INTO tabela VALUES (?, ?, ?)"));
        for (int i = 0; i < rows; ++i) {
            // Padded to seven digits, so 42 becomes C0000042. The same code goes into both tables,
            // which gives each source value exactly one lookup row.
            const QString code = QStringLiteral("C%1").arg(i, 7, 10, QLatin1Char('0'));
            for (int copy = 0; copy < 2; ++copy) { // every value on two source rows
                // Keeps the ids distinct across the two copies: value 3 gets ids 6 and 7.
                a.addBindValue(i * 2 + copy);
                a.addBindValue(code);
                a.exec();
            }
            b.addBindValue(QStringLiteral("Descrição do código %1").arg(i));
            b.addBindValue(code);
            b.addBindValue(QString::number(100000 + i));
            b.exec();
        }
        db.commit();
    }
    db.close();
    // Lets go of the last handle, as Qt warns that a connection is still in use if one remains at
    // removeDatabase.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    try {
        // Declared first inside the try block, so the directory outlives the steps that use it and
        // is deleted on success and on an Error alike.
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("dados.db"));
        makeData(data, rows);
        ConnectionArguments a;
        a.kind = tcSQLite;
        a.database = data;
        TFromToQueries queries;
        queries.setting.tableId = 1;
        queries.setting.targetTable = QStringLiteral("clientes");
        queries.setting.targetFields = QStringLiteral("destino");
        queries.setting.returnFields = QStringLiteral("destino");
        queries.setting.context = 1;
        queries.setting.lookupSide = 2;
        // Source and target are the same SQLite file, so both entries of each pair are equal.
        queries.engines[0] = queries.engines[1] = QStringLiteral("SQLite");
        queries.connections[0] = queries.connections[1] = describeConnection(a);
        queries.distinctSql = BuildDistinctValuesSql(1, QStringLiteral("SQLite"), QStringLiteral("||"),
                                                     QString(), QStringLiteral("cod"),
                                                     QStringLiteral("SELECT * FROM clientes"), QString());
        queries.lookupSql = BuildLookupSql(QStringLiteral("SELECT nome, chave, destino FROM tabela"),
                                           QStringLiteral("chave"), QStringLiteral("||"),
                                           QStringLiteral("SQLite"));

        std::printf("%-26s %10s %16s\n", "step", "seconds", "peak RSS (KB)");
        const auto report = [](const char *step, const QElapsedTimer &clock) {
            std::printf("%-26s %10.2f %16ld\n", step, clock.elapsed() / 1000.0, peakKilobytes());
        };
        // The baseline for the first step's memory growth.
        std::printf("%-26s %10s %16ld\n", "start", "", peakKilobytes());
        QElapsedTimer clock;
        clock.start();
        TFromToAnalysis analysis = RunFromToQueries(queries, true, false, false);
        report("open (3 queries)", clock);
        clock.restart();
        // Works on analysis.values in place and must run before the table is filled, since the
        // fill reads each value's targets.
        MatchFromToValues(analysis.values, *analysis.lookup, {QStringLiteral("destino")},
                          {QStringLiteral("destino")}, false);
        report("automatic match (equal)", clock);

        clock.restart();
        TMemTable table;
        AddFromToFixedColumns(table);
        // Added after the fixed columns because AppendRecord below passes its values by position,
        // with the target value last.
        table.AddFieldDef(QStringLiteral("destino"), ftString, 1000);
        table.CreateDataSet();
        // A fixed time instead of the current one, so repeated runs store the same value.
        const QDateTime now(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
        // As the window fills it: the values are let go as their rows reach the table.
        TakeFromToValues(analysis.values, [&](TFromToValue &v) {
            // targets.value(0) gives a default value when the list is empty, so a value without a
            // match still gets its row.
            table.AppendRecord({v.display, v.key, v.count, v.descricao, QStringLiteral("S"),
                                QStringLiteral("clientes"), 1, now, v.targets.value(0)});
        });
        // Setting the sort order is part of the timed fill.
        table.SetIndexFieldNames(QStringLiteral("destino;FCV_SOURCE"));
        report("mapping table filled", clock);

        clock.restart();
        const QString file = dir.filePath(QStringLiteral("depara.xml"));
        SaveFromToTable(table, file);
        report("save", clock);
        const qint64 size = QFileInfo(file).size();

        // Releases what is left of the analysis before the read, so its memory can be used again.
        // The printed peak does not drop.
        analysis = TFromToAnalysis();
        clock.restart();
        qint64 read = 0;
        // The field list is ignored and the rows are merely counted, so the time is almost
        // entirely that of the reader.
        ReadFromToFile(file, [](const QList<TFieldDef> &) {}, [&](QVariantList &) { ++read; });
        report("run's read of the file", clock);
        std::printf("\nvalues %lld, linked %lld, file %lld KB\n", static_cast<long long>(table.RecordCount()),
                    static_cast<long long>(read), static_cast<long long>(size / 1024));
    } catch (const Error &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
