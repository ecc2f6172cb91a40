// Table lists of a side read with connections of their own, on the calling thread and on
// workers.
#include "common/error.h"
#include "documents/couchconnection.h"
#include "tablemap/tablelist.h"
#include "tablemap/tablelistloader.h"
#include "tablemap/tablenames.h"
#include "testsupport/testsupport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QThreadPool>
#include <QUuid>
#include <gtest/gtest.h>

#include <ostream>

// Lets Google Test print QString values readably, also inside lists. It has to stand in the global
// namespace, where QString lives, because the lookup goes by argument type and would miss it in
// the unnamed namespace below.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Executes the statements in order and stops at the first failure. ASSERT returns from this helper
// alone, so the calling test records the failure but goes on.
void run(QSqlDatabase &db, const QStringList &statements)
{
    for (const QString &sql : statements) {
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << ": "
                                     << query.lastError().text().toStdString();
    }
}

// Builds a request the way a side of the program describes its connection. The database argument
// counts for file engines; when a server is given, its own database replaces it, so those callers
// pass an empty one.
TableListRequest requestFor(int side, TTypeConnectionDB kind, const QString &database,
                            const std::optional<ServerInfo> &server = std::nullopt)
{
    ConnectionArguments a;
    a.kind = kind;
    a.database = database;
    if (server) {
        a.server = server->host;
        a.database = server->database;
        a.user = server->user;
        a.password = server->password;
        // One field serves for dialect or port, depending on the engine, and takes text.
        a.dialectOrPort = QString::number(server->port);
    }
    TableListRequest r;
    r.side = side;
    r.engine = engineName(kind);
    // A version is filled in for PostgreSQL alone; the other engines used here get an empty one.
    r.version = kind == tcPostgreSQL ? QStringLiteral("12") : QString();
    r.connection = describeConnection(a);
    return r;
}

// Takes a copy, because sort() works in place. The order is by character code: a quote comes
// before letters and capitals before small letters, so "MixedCase" precedes "clientes".
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// Picks out the tables a test created itself, since the server may hold others. Sorting makes the
// result independent of the order in which the server lists them.
QStringList startingWith(const QStringList &names, const QStringList &prefixes)
{
    QStringList mine;
    for (const QString &name : names) {
        for (const QString &prefix : prefixes) {
            if (name.startsWith(prefix)) {
                mine.append(name);
                // A name matching two prefixes must still be added once.
                break;
            }
        }
    }
    return sorted(mine);
}

// An SQLite file whose tables carry the names users bring.
QString awkwardSqlite(const QString &path)
{
    // The connection is used for setup and dropped before returning, so it does not appear in a
    // list of connection names that the caller takes afterwards.
    QSqlDatabase db = openSqlite(path);
    // Covers a space, an accent, a doubled quote and mixed case. Inside a quoted name "" stands
    // for one quote, so the fourth table is really called Diz "Oi".
    run(db, {"CREATE TABLE clientes (id INTEGER)", "CREATE TABLE \"Detalhes do Pedido\" (id INTEGER)",
             "CREATE TABLE \"Ação\" (id INTEGER)", "CREATE TABLE \"Diz \"\"Oi\"\"\" (id INTEGER)",
             "CREATE TABLE MixedCase (id INTEGER)"});
    removeConnection(db);
    return path;
}

// Names as they can be pasted into SQL, already in the order of sorted(). MixedCase needs no
// quotes in SQLite, which ignores case in names.
const QStringList sqliteListing{"\"Ação\"", "\"Detalhes do Pedido\"", "\"Diz \"\"Oi\"\"\"",
                                "MixedCase", "clientes"};

} // namespace

TEST(TableLists, SqliteNamesComeAsSqlAndTheConnectionGoes)
{
    TempDir dir;
    const TableListRequest request =
        requestFor(0, tcSQLite, awkwardSqlite(dir.filePath("origem.db")));
    // Taken after the file is built and before the read, so a difference later can come only from
    // readTableNames.
    const QStringList before = QSqlDatabase::connectionNames();
    const QStringList names = readTableNames(request);
    EXPECT_EQ(sorted(names), sqliteListing);
    // Reading opens a named connection of its own, and a leftover would stay registered for the
    // rest of the process.
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
    // The form for people: outer quotes go and doubled quotes become single ones.
    QStringList shown;
    for (const QString &name : names)
        shown.append(displayTableName(request.engine, name));
    EXPECT_EQ(sorted(shown),
              (QStringList{"Ação", "Detalhes do Pedido", "Diz \"Oi\"", "MixedCase", "clientes"}));
}

TEST(TableLists, FailuresCarryTheDriversMessage)
{
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    // A copy, so the good settings in pg stay as they are.
    ServerInfo wrong = *pg;
    wrong.password = QStringLiteral("senha-errada-123");
    const QStringList before = QSqlDatabase::connectionNames();
    try {
        readTableNames(requestFor(1, tcPostgreSQL, {}, wrong));
        // Reached only if no exception came, in which case the server accepted the wrong password.
        ADD_FAILURE() << "a wrong password listed tables";
    } catch (const Error &e) {
        EXPECT_FALSE(e.message().isEmpty());
        // The message may reach the screen or a log, so the password must not be in it.
        EXPECT_FALSE(e.message().contains(wrong.password));
    }
    // The failing path has to remove its connection as well, not just the successful one.
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);

    // Engine and version are set but no connection is described, and this must throw instead of
    // giving an empty list.
    TableListRequest none;
    none.engine = QStringLiteral("PostgreSQL");
    none.version = QStringLiteral("12");
    EXPECT_THROW(readTableNames(none), Error); // the side is not connected
}

TEST(TableLists, PostgresSchemasAndAwkwardNames)
{
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    QSqlDatabase db = openPostgres(*pg);
    // A random part keeps parallel or aborted runs from colliding. The schema name consists of
    // small letters, digits and an underscore, so it needs no quotes, while the mixed one with its
    // spaces and capitals does.
    const QString s = "tl_" + QUuid::createUuid().toString(QUuid::Id128).left(10);
    const QString mixed = "TL Mixed " + s;
    run(db, {"CREATE SCHEMA " + s, "CREATE SCHEMA \"" + mixed + "\"",
             "CREATE TABLE " + s + ".clientes (id int)",
             "CREATE TABLE " + s + ".\"Detalhes do Pedido\" (id int)",
             "CREATE TABLE " + s + ".\"ação\" (id int)",
             "CREATE TABLE " + s + ".\"Cliente\" (id int)",
             "CREATE TABLE " + s + ".\"Diz \"\"Oi\"\"\" (id int)",
             "CREATE TABLE \"" + mixed + "\".clientes (id int)"});

    const TableListRequest request = requestFor(1, tcPostgreSQL, {}, pg);
    // The prefixes follow the listed form, in which the mixed schema begins with a quote.
    const QStringList mine = startingWith(readTableNames(request), {s + ".", "\"" + mixed});
    // PostgreSQL folds unquoted names to small letters, so "Cliente" must keep its quotes to reach
    // the right table, and clientes does without.
    EXPECT_EQ(mine, sorted({s + ".\"Cliente\"", s + ".\"Diz \"\"Oi\"\"\"", s + ".\"Detalhes do Pedido\"",
                            s + ".\"ação\"", s + ".clientes", "\"" + mixed + "\".clientes"}));
    // Without this, the loop below would pass silently if the name were absent.
    EXPECT_TRUE(mine.contains(s + ".\"Cliente\""));
    for (const QString &name : mine) {
        // Comparison ignores quotes and case: the upper-case schema with .cliente still means the
        // table listed as "Cliente".
        if (name.endsWith("\"Cliente\""))
            EXPECT_TRUE(sameTableName("PostgreSQL", name, s.toUpper() + ".cliente"));
    }
    // The checks above use EXPECT, so a mismatch does not skip this cleanup. CASCADE takes the
    // tables along with their schemas.
    run(db, {"DROP SCHEMA " + s + " CASCADE", "DROP SCHEMA \"" + mixed + "\" CASCADE"});
    removeConnection(db);
}

TEST(TableLists, MariaDbNames)
{
    const auto maria = mariadbServer();
    TOLVAREN_REQUIRE_SERVER(maria, "MariaDB");
    QSqlDatabase db = openMariaDb(*maria);
    // The tables go straight into the server's database, so a random prefix in each name sets them
    // apart.
    const QString p = "tl" + QUuid::createUuid().toString(QUuid::Id128).left(8) + "_";
    run(db, {"CREATE TABLE " + p + "clientes (id int)",
             "CREATE TABLE `" + p + "Detalhes do Pedido` (id int)",
             "CREATE TABLE `" + p + "ação` (id int)"});
    const QStringList names = readTableNames(requestFor(0, tcMySQL, {}, maria));
    // Two prefixes, because a name with a space or an accent is listed in backticks and starts
    // with one.
    EXPECT_EQ(startingWith(names, {p, "`" + p}),
              sorted({p + "clientes", "`" + p + "Detalhes do Pedido`", "`" + p + "ação`"}));
    // There is no schema to drop here, so each table is removed by name.
    run(db, {"DROP TABLE " + p + "clientes", "DROP TABLE `" + p + "Detalhes do Pedido`",
             "DROP TABLE `" + p + "ação`"});
    removeConnection(db);
}

TEST(TableLists, XmlFolderAndCouchDocuments)
{
    TempDir dir;
    // Opening for writing creates empty files, which is enough as the listing needs names, not
    // content. The .XML in capitals must be found and the .txt left out.
    for (const char *file : {"clientes.xml", "Pedidos Antigos.XML", "notas.txt"}) {
        QFile f(dir.filePath(QString::fromUtf8(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TableListRequest xml;
    xml.engine = QStringLiteral("XML");
    xml.places.sourceFileFolder = dir.path();
    // File names come back bare, without quotes even around the one with a space.
    EXPECT_EQ(sorted(readTableNames(xml)), (QStringList{"Pedidos Antigos.XML", "clientes.xml"}));

    const QString url = couchDbUrl();
    // Placed after the XML part, which needs no server and is checked beforehand.
    TOLVAREN_REQUIRE_SERVER(!url.isEmpty(), "CouchDB");
    const QString database = "tl_" + QUuid::createUuid().toString(QUuid::Id128).left(10);
    QNetworkAccessManager nam;
    // Makes the asynchronous request wait: the local event loop turns until the reply is finished.
    // The status is not looked at, so a failed setup shows up in the listing below.
    auto send = [&](const QByteArray &verb, const QString &path, const QByteArray &body = {}) {
        QNetworkRequest request(QUrl(url + "/" + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        std::unique_ptr<QNetworkReply> reply(nam.sendCustomRequest(request, verb, body));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    };
    // The database has to exist before documents can be put into it.
    send("PUT", database);
    // The %20 is URL encoding, so the document id is "pedido 1" with a plain space, as expected
    // below.
    send("PUT", database + "/pedido%201", "{\"n\": 1}");
    send("PUT", database + "/cliente", "{\"n\": 2}");
    auto couch = std::make_shared<TCouchConnection>();
    const QUrl base(url);
    couch->Protocolo = base.scheme();
    couch->ServerAddress = base.host();
    couch->ServerPort = base.port();
    couch->DataBaseName = database;
    TableListRequest documents;
    documents.side = 1;
    documents.engine = QStringLiteral("CouchDB");
    documents.couch = couch;
    EXPECT_EQ(sorted(readTableNames(documents)), (QStringList{"cliente", "pedido 1"}));
    EXPECT_FALSE(couch->Connected()); // each read connects a copy of its own
    send("DELETE", database);
}

TEST(TableListLoader, DeliversOnTheCallersThreadAndDropsStaleResults)
{
    TempDir dir;
    const TableListRequest sqlite =
        requestFor(1, tcSQLite, awkwardSqlite(dir.filePath("destino.db")));
    // This file has no tables, so if the older request were delivered, its empty list would not
    // match the expected names.
    TableListRequest other = requestFor(1, tcSQLite, dir.filePath("vazio.db"));

    TTableListLoader loader;
    // The slot has no receiver object, so it runs on whichever thread emits the signal, and that
    // is the thread recorded.
    QList<QThread *> threads;
    QObject::connect(&loader, &TTableListLoader::loaded,
                     [&] { threads.append(QThread::currentThread()); });
    QSignalSpy loaded(&loader, &TTableListLoader::loaded);
    QSignalSpy failed(&loader, &TTableListLoader::failed);

    // The older request of side 1 is dropped whichever finishes first.
    loader.load(other);
    // Same side as the load before it, which makes that one stale. Side 0 below is independent and
    // must still be delivered.
    loader.load(sqlite);
    TableListRequest source = sqlite;
    source.side = 0;
    loader.load(source);
    // Results need the event loop of this thread, which has not run yet.
    EXPECT_EQ(loaded.count(), 0); // load() returns before any result
    EXPECT_TRUE(loader.isLoading(0) && loader.isLoading(1));
    // At most 100 waits of 100 ms, about ten seconds. Each wait runs the event loop and returns
    // early when a signal comes.
    for (int i = 0; i < 100 && (loader.isLoading(0) || loader.isLoading(1)); ++i)
        loaded.wait(100);
    // The loop can end while the stale load is still running. Waiting for the pool and then
    // handling pending events gives a late result its chance to arrive and be caught by the count.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    // Three loads were started and two delivered, one for each side.
    ASSERT_EQ(loaded.count(), 2);
    EXPECT_EQ(failed.count(), 0);
    for (const QList<QVariant> &signal : loaded) {
        EXPECT_EQ(sorted(signal.at(1).toStringList()), sqliteListing);
    }
    // Both signals came on the application's thread, so receivers may touch widgets without
    // locking.
    EXPECT_EQ(threads, (QList<QThread *>{QCoreApplication::instance()->thread(),
                                         QCoreApplication::instance()->thread()}));

    // A side that cannot be read fails with the reason.
    loader.load(requestFor(0, tcSQLite, dir.filePath("sem/pasta/nenhuma.db")));
    // SQLite can create a missing file but not its missing folders, so this open is bound to fail.
    // The signal cannot be missed before the wait, as it comes through the event loop.
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_EQ(failed.first().at(0).toInt(), 0);
    EXPECT_FALSE(failed.first().at(1).toString().isEmpty());
    // A failure ends the loading state too; otherwise the side would seem busy for good.
    EXPECT_FALSE(loader.isLoading(0));
}

TEST(TableListLoader, MayGoWhileALoadRuns)
{
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    const QStringList before = QSqlDatabase::connectionNames();
    {
        // Held by pointer so that it can be destroyed at a chosen moment, while the worker may
        // still be reading.
        auto loader = std::make_unique<TTableListLoader>();
        bool delivered = false;
        QObject::connect(loader.get(), &TTableListLoader::loaded, [&] { delivered = true; });
        loader->load(requestFor(1, tcPostgreSQL, {}, pg));
        loader.reset();
        // The worker finishes without its loader. Handling events afterwards would deliver a
        // result still queued, which must not happen.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        EXPECT_FALSE(delivered);
    }
    // The worker has to remove its connection even when nobody is left to take the result.
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
}
