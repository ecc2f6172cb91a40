// Document sources read through LOAD statements: an XML file of N rows and a CouchDB
// database of N documents, at two sizes, beside the way a reader that evaluates a
// whole-document XPath per cell (or fetches one document per request) would go.
//
//   bench_load xml [rows...]     default 100000 1000000
//   bench_load couch [docs...]   default 10000 100000 (needs TOLVAREN_TEST_COUCHDB_URL)
//
// Data lives in $TOLVAREN_BENCH_DIR (default /tmp/tolvaren-bench). The per-cell figure is
// measured on rows sampled evenly over the file (its cost grows with the row's position, so
// the sample's mean is the whole file's mean).

#include "common/error.h"
#include "documents/couchconnection.h"
#include "load/jsonsource.h"
#include "load/xmlsource.h"
#include "memtable/memtable.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QFile>
#include <QUrl>

#include <cstdio>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <sys/resource.h>

using namespace tolvaren;

namespace {

// Times how fast a LOAD statement fills a TMemTable and prints one line per size next to a slower
// way of reading the same source. The first argument picks XML or CouchDB and the rest replace the
// default sizes. For each size the benchmark first obtains its data outside the timed span,
// reusing what an earlier run left, then times the load and checks the record count. Only after
// that does it time the slower way, on a sample. Failures thrown as Error end the whole run in
// main, so sizes still waiting are not measured.
QString dataDir()
{
    const QString dir = qEnvironmentVariable("TOLVAREN_BENCH_DIR", "/tmp/tolvaren-bench");
    QDir().mkpath(dir);
    return dir;
}

long peakMb()
{
    // Linux gives ru_maxrss in kilobytes, so 204800 becomes 200. It is the high-water mark of the
    // whole process and never falls, so a later size reports at least the figure of an earlier
    // one.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// These must match the element names xmlFile writes, since perCellXpathSecondsPerRow builds one
// XPath from each; a sampled row therefore costs five evaluations.
const char *const Fields[] = {"id", "nome", "valor", "dia", "obs"};

QString xmlFile(qint64 rows)
{
    // The row count is part of the name, so sizes keep separate files. An existing file is reused
    // on its name alone: after changing the row format below, delete the old files or they will
    // still be read.
    const QString path = QDir(dataDir()).filePath(QStringLiteral("load-%1.xml").arg(rows));
    if (QFile::exists(path))
        return path;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("cannot write ") + path);
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dados><linhas>\n");
    // Row 30 gives id 30, valor 30,30 and dia 03/07/2020: the decimal mark is a comma and the day
    // comes first. The day is i % 28 + 1, so it stays within 1 to 28 and is valid in every month.
    for (qint64 i = 1; i <= rows; ++i)
        f.write(QStringLiteral("<linha><id>%1</id><nome>Cliente Ação %1</nome><valor>%2,%3</valor>"
                               "<dia>%4/%5/2020</dia><obs>texto &amp; mais</obs></linha>\n")
                    .arg(i)
                    .arg(i % 100000)
                    .arg(i % 100, 2, 10, QLatin1Char('0'))
                    .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                    .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                    .toUtf8());
    f.write("</linhas></dados>\n");
    return path;
}

// %1 takes the file path. The table path has to follow the nesting written by xmlFile, dados, then
// linhas, then one linha per row.
const QString XmlStatement = QStringLiteral(
    "LOAD [id] TYPE INTEGER AS id, [nome] AS nome, [valor] TYPE FLOAT AS valor, [dia] TYPE DATE AS "
    "dia, [obs] AS obs FROM %1 (XMLSIMPLE, TABLE IS [dados/linhas/linha<*>])");

// Seconds per row of a reader that evaluates each cell's XPath from the document root.
double perCellXpathSecondsPerRow(const QString &path, qint64 rows)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("cannot read ") + path);
    // Reading and parsing the whole document happens before the timer starts, so the result counts
    // XPath evaluation alone.
    const QByteArray bytes = file.readAll();
    xmlDoc *doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET);
    if (!doc)
        throw Error(QStringLiteral("cannot parse ") + path);
    xmlXPathContext *ctx = xmlXPathNewContext(doc);
    const int samples = 40;
    QElapsedTimer timer;
    timer.start();
    for (int s = 0; s < samples; ++s) {
        // Spreads 40 samples from the first row to the last, counting from 1 as XPath positions
        // do. With 100000 rows, s = 0 gives row 1, s = 1 gives 1 + 99999 / 39 = 2565 and s = 39
        // gives row 100000. Multiplying before dividing keeps the integer steps even.
        const qint64 t = 1 + (rows - 1) * s / (samples - 1);
        for (const char *field : Fields) {
            const QByteArray xpath = QStringLiteral("/*[name()=\"dados\"]/*[name()=\"linhas\"]/"
                                                    "*[name()=\"linha\"][%1]/*[name()=\"%2\"]")
                                         .arg(t)
                                         .arg(QLatin1String(field))
                                         .toUtf8();
            // The caller owns each result object; it is freed at once so that results do not pile
            // up during the loop.
            xmlXPathFreeObject(
                xmlXPathEvalExpression(reinterpret_cast<const xmlChar *>(xpath.constData()), ctx));
        }
    }
    // Divided by rows sampled, not by cells, so it covers all five fields and compares directly
    // with the load's seconds per row.
    const double seconds = timer.nsecsElapsed() / 1e9 / samples;
    // The context refers to the document, so it goes first.
    xmlXPathFreeContext(ctx);
    xmlFreeDoc(doc);
    return seconds;
}

void benchXml(const QList<qint64> &sizes)
{
    std::printf("XML file, 5 fields per row\n");
    for (qint64 rows : sizes) {
        const QString path = xmlFile(rows);
        TMemTable table;
        QElapsedTimer timer;
        timer.start();
        OpenXmlLoadQuery(XmlStatement.arg(path), table, TLoadContext());
        const double seconds = timer.nsecsElapsed() / 1e9;
        // A load that returns a different number of rows must not yield a speed, so the run stops
        // here before anything is printed for this size.
        if (table.RecordCount() != rows)
            throw Error(QStringLiteral("read %1 rows of %2").arg(table.RecordCount()).arg(rows));
        // Both figures are seconds per row, and their ratio is the "slower" factor: 0.000002 s for
        // the load against 0.002 s per cell-wise row prints 1000x.
        const double perRow = seconds / double(rows);
        const double naive = perCellXpathSecondsPerRow(path, rows);
        std::printf("  %8lld rows  %7.2f s  %9.0f rows/s  peak %5ld MB  per-cell XPath %8.1f "
                    "rows/s (%.0fx slower)\n",
                    rows, seconds, rows / seconds, peakMb(), 1.0 / naive, naive / perRow);
        std::fflush(stdout);
    }
}

// Turns an asynchronous request into a blocking call by spinning a local event loop until the
// reply finishes, which needs the application object main creates. The body is returned whatever
// the HTTP status, so callers judge success from its content. The reply is declared after its
// manager and is therefore destroyed before it.
QByteArray http(const QByteArray &verb, const QString &url, const QByteArray &body = {})
{
    QNetworkAccessManager nam;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(600000);
    std::unique_ptr<QNetworkReply> reply(nam.sendCustomRequest(request, verb, body));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return reply->readAll();
}

// A database of `docs` documents on the test server, filled once and kept.
std::unique_ptr<TCouchConnection> couchDatabase(qint64 docs)
{
    const QString base = qEnvironmentVariable("TOLVAREN_TEST_COUCHDB_URL");
    if (base.isEmpty())
        throw Error(QStringLiteral("TOLVAREN_TEST_COUCHDB_URL is not set"));
    const QString name = QStringLiteral("bench_load_%1").arg(docs);
    const QString url = base + QLatin1Char('/') + name;
    const QByteArray info = http("GET", url);
    // The comma after the number is part of the match: without it, a count of 100000 would also
    // satisfy a search for 10000. A missing database has no such text in its reply, so it takes
    // the same path as one with the wrong count and is rebuilt from nothing.
    if (!info.contains(QStringLiteral("\"doc_count\":%1,").arg(docs).toUtf8())) {
        http("DELETE", url);
        http("PUT", url);
        const qint64 batch = 5000;
        // Sends the documents in batches of 5000; 12000 documents go as 1 to 5000, 5001 to 10000
        // and 10001 to 12000, the inner condition cutting the last one short.
        for (qint64 from = 1; from <= docs; from += batch) {
            QByteArray body = "{\"docs\":[";
            for (qint64 i = from; i < from + batch && i <= docs; ++i) {
                if (i > from)
                    body += ',';
                // Document 30 gets _id d00000030, valor 30.30 and dia 2020-07-03, with a decimal
                // point and an ISO date unlike the XML rows. benchCouch rebuilds the same
                // eight-digit ids to fetch single documents, so both formats must change together.
                body += QStringLiteral("{\"_id\":\"d%1\",\"id\":%2,\"nome\":\"Cliente Ação %2\","
                                       "\"valor\":\"%3.%4\",\"dia\":\"2020-%5-%6\",\"obs\":\"x\"}")
                            .arg(i, 8, 10, QLatin1Char('0'))
                            .arg(i)
                            .arg(i % 100000)
                            .arg(i % 100, 2, 10, QLatin1Char('0'))
                            .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                            .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                            .toUtf8();
            }
            body += "]}";
            http("POST", url + QStringLiteral("/_bulk_docs"), body);
        }
    }
    const QUrl address(base);
    auto couch = std::make_unique<TCouchConnection>();
    couch->Protocolo = address.scheme();
    couch->ServerAddress = address.host();
    // A URL without a port passes 0 here.
    couch->ServerPort = address.port(0);
    couch->DataBaseName = name;
    couch->setTimeoutMs(600000);
    couch->SetConnected(true);
    return couch;
}

void benchCouch(const QList<qint64> &sizes)
{
    std::printf("CouchDB database, one row of 5 fields per document\n");
    const QString statement = QStringLiteral(
        "LOAD [id] TYPE INTEGER AS id, [nome] AS nome, [valor] TYPE FLOAT AS valor, [dia] TYPE "
        "DATE AS dia, [obs] AS obs FROM ALLDOCS (JSONSIMPLE, TABLE IS ROOT(MAIN))");
    for (qint64 docs : sizes) {
        auto couch = couchDatabase(docs);
        TMemTable table;
        QElapsedTimer timer;
        timer.start();
        // The connection stays owned by this loop and must outlive the call; the single requests
        // below use it again.
        OpenDataSetParseJSON(statement, table, couch.get(), TLoadContext(), 0);
        const double seconds = timer.nsecsElapsed() / 1e9;
        if (table.RecordCount() != docs)
            throw Error(QStringLiteral("read %1 rows of %2").arg(table.RecordCount()).arg(docs));
        // One request per document, as a reader without batches would go.
        const int samples = 300;
        timer.restart();
        // Ids are spread as in the XML sample: with 10000 documents, s = 0 asks for d00000001, s =
        // 1 for d00000034 and s = 299 for d00010000.
        for (int s = 0; s < samples; ++s)
            couch->GetDocument(QStringLiteral("d%1").arg(1 + (docs - 1) * s / (samples - 1), 8, 10,
                                                         QLatin1Char('0')));
        const double perDocument = timer.nsecsElapsed() / 1e9 / samples;
        const double perRow = seconds / double(docs);
        std::printf("  %8lld docs  %7.2f s  %9.0f rows/s  peak %5ld MB  one request per document "
                    "%8.0f rows/s (%.0fx slower)\n",
                    docs, seconds, docs / seconds, peakMb(), 1.0 / perDocument, perDocument / perRow);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Has to exist before any request, because http runs an event loop.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0, QStringLiteral("xml"));
    QList<qint64> sizes;
    for (const QString &a : args.mid(1))
        sizes.append(a.toLongLong());
    // The exit status is 0 after a full run, 1 when an Error stopped it and 2 for an unknown mode.
    try {
        if (mode == QLatin1String("xml")) {
            benchXml(sizes.isEmpty() ? QList<qint64>{100000, 1000000} : sizes);
        } else if (mode == QLatin1String("couch")) {
            benchCouch(sizes.isEmpty() ? QList<qint64>{10000, 100000} : sizes);
        } else {
            std::fprintf(stderr, "unknown mode %s\n", qPrintable(mode));
            return 2;
        }
    } catch (const Error &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
