// Real connections of every kind reachable here: open, test, copy on a worker thread, close.
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/dmtolvaren.h"
#include "db/clientlibraries.h"
#include "db/connectionfactory.h"
#include "db/connectionfailure.h"
#include "db/queryhelpers.h"
#include "documents/couchconnection.h"
#include "documents/xmlconnection.h"
#include "memtable/memtable.h"
#include "testsupport/testsupport.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// One case of the test that walks through the kinds. The probe runs on the opened connection and
// again on the worker's copy, and both must count the same number of rows.
struct Reachable
{
    QString what;
    ConnectionArguments arguments;
    QString probe; // a statement that returns one row
};

// Without a server just the kind is filled in, so callers check that the server exists first. The
// port travels as text in dialectOrPort.
ConnectionArguments serverArguments(TTypeConnectionDB kind, const std::optional<ServerInfo> &s)
{
    ConnectionArguments a;
    a.kind = kind;
    if (s) {
        a.server = s->host;
        a.database = s->database;
        a.user = s->user;
        a.password = s->password;
        a.dialectOrPort = QString::number(s->port);
    }
    return a;
}

// The data source name goes into database and the server stays empty. For ODBC the charSet text
// says whether transactions are used: "True" here, while a later test sets "False". The
// credentials come from postgresServer() whichever source is asked for, so the MariaDB source is
// opened with them too.
ConnectionArguments odbcArguments(OdbcSource source, bool credentials)
{
    ConnectionArguments a;
    a.kind = tcODBC;
    a.database = odbcDsn(source);
    a.charSet = QStringLiteral("True");
    if (credentials) {
        const auto pg = postgresServer();
        a.user = pg ? pg->user : QString();
        a.password = pg ? pg->password : QString();
    } else {
        // Without credentials switchValue is set instead, and user and password stay empty.
        a.switchValue = true;
    }
    return a;
}

// The connection name of the component that serves the kind.
ConnectionComponents componentsFor(const QString &name)
{
    // The same name fills the three slots, so a caller need not know which one the kind uses.
    // couchConnection stays unset; CouchDB tests set it themselves.
    ConnectionComponents c;
    c.sqlConnection = name;
    c.zConnection = name;
    c.adoConnection = name;
    return c;
}

// Counts by stepping through the result, which does not depend on the driver being able to report
// a size. A failed statement is recorded as a test failure and gives -1, which no real count can
// equal.
int probeRows(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql)) {
        ADD_FAILURE() << query.lastError().text().toStdString();
        return -1;
    }
    int rows = 0;
    while (query.next())
        ++rows;
    return rows;
}

// QNetworkAccessManager works asynchronously, so a local event loop runs until the reply has
// finished. A PUT with an empty body on a database address is how CouchDB creates a database. The
// caller gets the body of the answer but no error status.
QByteArray httpPut(const QString &url)
{
    QNetworkAccessManager nam;
    std::unique_ptr<QNetworkReply> reply(nam.put(QNetworkRequest(QUrl(url)), QByteArray()));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return reply->readAll();
}

} // namespace

// Takes each kind through one cycle: open in test mode, open for real, probe, copy on a worker
// thread, close and remove. In the calls to ConectarBase the first flag asks for test mode and the
// second for publishing the database name in currentConnections().
TEST(Connections, EveryReachableKindOpensTestsCopiesAndCloses)
{
    TempDir dir;
    const auto pg = postgresServer();
    const auto maria = mariadbServer();
    TOLVAREN_REQUIRE_SERVER(pg && maria, "PostgreSQL and MariaDB");
    TOLVAREN_REQUIRE_SERVER(!odbcDsn(OdbcSource::SQLite).isEmpty(), "ODBC data sources");

    ConnectionArguments firebird;
    firebird.kind = tcFirebird;
    firebird.database = createFirebirdDatabase(dir.path());
    firebird.user = QStringLiteral("SYSDBA");
    firebird.charSet = QStringLiteral("UTF8");
    firebird.dialectOrPort = QStringLiteral("3");
    // Copied after the other fields are set, so the two Firebird cases differ in nothing but the
    // version.
    ConnectionArguments firebird3 = firebird;
    firebird3.version = QStringLiteral("3.0");
    ConnectionArguments sqlite;
    sqlite.kind = tcSQLite;
    sqlite.database = dir.filePath(QStringLiteral("fonte.db"));
    // The file has to be there first, because ConectarBase refuses a missing SQLite file.
    QFile(sqlite.database).open(QIODevice::WriteOnly); // an empty file is an empty database
    ConnectionArguments csv;
    csv.kind = tcCSV;
    csv.database = dir.path();
    // For CSV this field carries the column separator, which must match the one written into
    // clientes.csv below.
    csv.dialectOrPort = QStringLiteral(";");
    {
        // The inner block closes the file at its end, so the rows are on disk before a connection
        // reads them.
        QFile file(dir.filePath(QStringLiteral("clientes.csv")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ID;NOME\n1;Ana\n2;João\n");
    }

    TempDir files;
    ConnectionArguments access;
    access.kind = tcAccess;
    access.version = QStringLiteral("MDB");
    access.database = copyFixture(QStringLiteral("access/DateTestDatabase.mdb"), files.path());
    ConnectionArguments excel;
    excel.kind = tcExcel;
    excel.version = QStringLiteral("XLSX");
    excel.side = tcOrigem;
    excel.database = copyFixture(QStringLiteral("excel/sample.xlsx"), files.path());
    // A Paradox database is a folder and its tables are named after their files, so country.db is
    // queried as country. The CSV folder works alike, with clientes.csv written as [clientes#csv].
    TempDir paradoxFolder;
    copyFixture(QStringLiteral("paradox/country.db"), paradoxFolder.path());
    ConnectionArguments paradox;
    paradox.kind = tcParadox;
    paradox.version = QStringLiteral("5.x");
    paradox.database = paradoxFolder.path();
    // Asks for the table names instead of a known table, so it suits whatever the fixture file
    // holds. Both catalogues are read, so a table counts whether it is registered as permanent or
    // temporary.
    const QString anyTable = QStringLiteral(
        "SELECT name FROM sqlite_master UNION ALL SELECT name FROM sqlite_temp_master");

    // Firebird needs a FROM clause even for a constant, and RDB$DATABASE is its system table with
    // exactly one row.
    const Reachable kinds[] = {
        {QStringLiteral("Firebird embedded"), firebird,
         QStringLiteral("SELECT 1 FROM RDB$DATABASE")},
        {QStringLiteral("Firebird 3.0 form"), firebird3,
         QStringLiteral("SELECT 1 FROM RDB$DATABASE")},
        {QStringLiteral("PostgreSQL"), serverArguments(tcPostgreSQL, pg),
         QStringLiteral("SELECT 1")},
        {QStringLiteral("MariaDB"), serverArguments(tcMySQL, maria), QStringLiteral("SELECT 1")},
        {QStringLiteral("SQLite"), sqlite, QStringLiteral("SELECT 1")},
        {QStringLiteral("ODBC PostgreSQL"), odbcArguments(OdbcSource::PostgreSQL, true),
         QStringLiteral("SELECT 1")},
        {QStringLiteral("ODBC MariaDB"), odbcArguments(OdbcSource::MariaDB, true),
         QStringLiteral("SELECT 1")},
        {QStringLiteral("ODBC SQLite"), odbcArguments(OdbcSource::SQLite, false),
         QStringLiteral("SELECT 1")},
        {QStringLiteral("CSV folder"), csv, QStringLiteral("SELECT * FROM [clientes#csv]")},
        {QStringLiteral("Access MDB"), access, anyTable},
        {QStringLiteral("Excel XLSX"), excel, anyTable},
        {QStringLiteral("Paradox folder"), paradox, QStringLiteral("SELECT * FROM country")},
    };

    // One sink covers the whole loop, so the check after it also catches a message reported by an
    // open that succeeded.
    ScopedRecordingSink guard;
    for (const Reachable &k : kinds) {
        SCOPED_TRACE(k.what.toStdString());
        const QString name = uniqueConnectionName(QStringLiteral("factory"));
        const ConnectionComponents components = componentsFor(name);

        // Test mode opens and leaves the connection closed.
        ASSERT_TRUE(ConectarBase(k.arguments, components, true, false))
            << (guard.sink.entries().isEmpty() ? std::string()
                                               : guard.sink.entries().last().text.toStdString());
        // The false matters: by default QSqlDatabase::database() opens a closed connection, and
        // the check would then test its own side effect.
        EXPECT_FALSE(QSqlDatabase::database(name, false).isOpen());

        ASSERT_TRUE(ConectarBase(k.arguments, components, false, false));
        QSqlDatabase db = QSqlDatabase::database(name, false);
        ASSERT_TRUE(db.isOpen());
        const int rows = probeRows(db, k.probe);
        EXPECT_GE(rows, 1);

        // A worker thread opens its own copy from the description and closes it there.
        const auto description = connectionDescription(name);
        // Fatal on purpose, since the worker below dereferences the description.
        ASSERT_TRUE(description.has_value());
        QString copyName;
        QThread *copyThread = nullptr;
        // Stays -1 when the worker gets no copy, so the comparison with the row count fails
        // instead of passing unnoticed.
        int copyRows = -1;
        // A thread of its own (a pool task may run on the waiting thread).
        std::unique_ptr<QThread> worker(QThread::create([&] {
            // The family picks the clone function, because CloneZeosConnection returns nothing for
            // a connection of another family. The copy lives inside this lambda, so it is
            // destroyed on the thread that opened it, as Qt requires of its connections.
            auto copy = description->family == ConnectionClass::ZConnection
                            ? CloneZeosConnection(name, 10, true)
                            : CloneSqlConnection(name, 10, true);
            if (!copy)
                return;
            copyName = copy->connectionName();
            copyThread = QThread::currentThread();
            copyRows = probeRows(copy->database(), k.probe);
        }));
        worker->start();
        // After wait() has returned the worker no longer runs, so the variables it wrote can be
        // read without a lock.
        worker->wait();
        EXPECT_EQ(copyRows, rows);
        EXPECT_NE(copyThread, QThread::currentThread());
        // A copy's name starts with the family connection name, or with the connection's own name
        // when that is empty, followed by the number given to the clone call. For a base name
        // "abc" and the number 10 it starts with "abc10".
        const QString expectedStart =
            (description->familyConnectionName.isEmpty() ? name
                                                         : description->familyConnectionName) +
            QStringLiteral("10");
        EXPECT_TRUE(copyName.startsWith(expectedStart)) << copyName.toStdString();
        EXPECT_FALSE(QSqlDatabase::contains(copyName)); // closed and removed in its thread
        EXPECT_FALSE(connectionDescription(copyName).has_value());

        // A connection of the general family that is open is left alone.
        if (description->family == ConnectionClass::SQLConnection)
            EXPECT_FALSE(ConectarBase(k.arguments, components, false, false));
        EXPECT_TRUE(db.isOpen());

        db.close();
        // Qt wants no handle left on a connection when it is removed, so the local one is emptied
        // first.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    EXPECT_TRUE(guard.sink.entries().isEmpty());
}

// The report is one text whose lines are separated by carriage returns: the header for the kind,
// the driver's message, the title "Possiveis Causa." and then the list of causes.
TEST(Connections, WrongPasswordsGiveTheKindsReport)
{
    const auto pg = postgresServer();
    const auto maria = mariadbServer();
    TOLVAREN_REQUIRE_SERVER(pg && maria && !odbcDsn(OdbcSource::PostgreSQL).isEmpty(),
                            "PostgreSQL, MariaDB and their ODBC data sources");
    // The semicolon, "PWD=" and the closing brace have a meaning in ODBC connection strings. The
    // start of the password is looked for in the report further down, where it must not appear.
    const QString wrong = QStringLiteral("Errada;PWD=x}");
    ConnectionArguments pgArgs = serverArguments(tcPostgreSQL, pg);
    ConnectionArguments mariaArgs = serverArguments(tcMySQL, maria);
    ConnectionArguments odbcArgs = odbcArguments(OdbcSource::PostgreSQL, true);
    ConnectionArguments odbcMaria = odbcArguments(OdbcSource::MariaDB, true);
    // The loop takes pointers so that the wrong password is set on the argument objects
    // themselves.
    for (ConnectionArguments *a : {&pgArgs, &mariaArgs, &odbcArgs, &odbcMaria}) {
        a->password = wrong;
        ScopedRecordingSink guard;
        const QString name = uniqueConnectionName(QStringLiteral("wrong"));
        EXPECT_FALSE(ConectarBase(*a, componentsFor(name), false, false));
        ASSERT_EQ(guard.sink.entries().size(), 1);
        const QString text = guard.sink.entries()[0].text;
        const QStringList lines = text.split(QLatin1Char('\r'));
        SCOPED_TRACE(text.toStdString());
        // Four is the smallest full report: header, message, title and one cause. The check is
        // fatal because the lines are indexed below.
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines[0], connectionFailureHeader(a->kind));
        EXPECT_FALSE(lines[1].trimmed().isEmpty()); // the driver's own message
        // Comparing from index 2 holds as long as the driver's message contains no carriage return
        // of its own; one more would shift the title down.
        EXPECT_EQ(lines.mid(2), QStringList{QStringLiteral("Possiveis Causa.")} +
                                    connectionFailureCauses(a->kind, {}, false, false));
        EXPECT_FALSE(text.contains(QLatin1String("Errada")));
        EXPECT_FALSE(QSqlDatabase::database(name, false).isOpen());
        QSqlDatabase::removeDatabase(name);
    }
}

// SQLite by default creates a missing file when it opens it, so the refusal has to come before the
// driver gets that far. A missing file and a folder are tried, both in test mode and for real, and
// the four cases must give the same form of report.
TEST(Connections, AMissingSqliteFileIsReportedAndNeverMade)
{
    TempDir dir;
    const QString folder = dir.filePath(QStringLiteral("Pasta Ação"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString missing = QDir(folder).filePath(QStringLiteral("não existe.db"));
    for (const bool test : {true, false}) {
        for (const QString &path : {missing, folder}) {
            ConnectionArguments a;
            a.kind = tcSQLite;
            a.database = path;
            ScopedRecordingSink guard;
            const QString name = uniqueConnectionName(QStringLiteral("sqlite"));
            EXPECT_FALSE(ConectarBase(a, componentsFor(name), test, false));
            ASSERT_EQ(guard.sink.entries().size(), 1);
            const QStringList lines = guard.sink.entries()[0].text.split(QLatin1Char('\r'));
            ASSERT_GE(lines.size(), 3);
            EXPECT_EQ(lines[0], connectionFailureHeader(tcSQLite));
            // The folder does exist, yet it gets the same sentence: what counts is whether the
            // path is an SQLite file, not whether something is there.
            EXPECT_EQ(lines[1], QStringLiteral("O arquivo SQLite \"%1\" não existe.").arg(path));
            EXPECT_EQ(lines.mid(2), QStringList{QStringLiteral("Possiveis Causa.")} +
                                        connectionFailureCauses(tcSQLite, {}, false, false));
            QSqlDatabase::removeDatabase(name);
        }
    }
    EXPECT_FALSE(QFile::exists(missing)) << "nothing is made in passing";
    // A private copy for a run refuses the same way.
    ConnectionArguments a;
    a.kind = tcSQLite;
    a.database = missing;
    // This path raises an Error to its caller, where ConectarBase returns false and reports to the
    // message sink.
    EXPECT_THROW(TConnection::open(describeConnection(a), QStringLiteral("copia"), true), Error);
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(Connections, WrongCouchDbPasswordGivesTheReport)
{
    const QString url = couchDbUrl();
    TOLVAREN_REQUIRE_SERVER(!url.isEmpty(), "CouchDB-compatible server");
    const QUrl base(url);
    ConnectionArguments couch;
    couch.kind = tcCouchDB;
    // For CouchDB the charSet field carries the scheme of the address and dialectOrPort its port.
    // QUrl::port() gives -1 when the address names no port, so the configured address has to
    // include one.
    couch.charSet = base.scheme();
    couch.server = base.host();
    couch.dialectOrPort = QString::number(base.port());
    couch.database = QStringLiteral("_users");
    // Set here together with a user and a password; the publishing test below gives neither and
    // leaves it unset.
    couch.switchValue = true;
    couch.user = QStringLiteral("ninguem");
    couch.password = QStringLiteral("Errada#123");
    TCouchConnection connection;
    ConnectionComponents components;
    // CouchDB is served by an object instead of a named Qt connection. The components hold just a
    // pointer to it, so the object must outlive their use.
    components.couchConnection = &connection;
    ScopedRecordingSink guard;
    EXPECT_FALSE(ConectarBase(couch, components, false, false));
    ASSERT_EQ(guard.sink.entries().size(), 1);
    const QString text = guard.sink.entries()[0].text;
    SCOPED_TRACE(text.toStdString());
    const QStringList lines = text.split(QLatin1Char('\r'));
    EXPECT_EQ(lines[0], connectionFailureHeader(tcCouchDB));
    // 401 is the HTTP status for failed authentication, so the server has been reached and it was
    // the login that was refused.
    EXPECT_TRUE(lines[1].contains(QLatin1String("401")));
    // Index 3 skips the header, the server's answer and the title line.
    EXPECT_EQ(lines.mid(3), connectionFailureCauses(tcCouchDB, {}, false, false));
    EXPECT_FALSE(text.contains(QLatin1String("Errada")));
    EXPECT_FALSE(connection.Connected());
}

// The XML and folder checks come before the CouchDB server is asked for, so they run on a machine
// without one.
TEST(Connections, DocumentKindsAndPublishing)
{
    TempDir dir;
    // The file stays empty, because it is listed here and never parsed.
    QFile(dir.filePath(QStringLiteral("pedidos.xml"))).open(QIODevice::WriteOnly);
    TDMTolvaren dm(
        TDMTolvaren::Options{SettingsFile(dir.filePath(QStringLiteral("Tolvaren.cfg"))), {}});
    ScopedRecordingSink guard;

    ConnectionArguments xml;
    xml.kind = tcXML;
    xml.database = dir.path();
    xml.side = tcOrigem;
    // Test mode leaves the component disconnected, but the database name is still published, as
    // the next two checks show. The side tcOrigem puts it into SourceDatabaseName.
    ASSERT_TRUE(dm.ConectarBase(xml, {}, true, true));
    EXPECT_FALSE(dm.XMLConnectionOrigem()->Connected); // test mode
    EXPECT_EQ(currentConnections().SourceDatabaseName, dir.path());
    ASSERT_TRUE(dm.ConectarBase(xml, {}, false, false));
    EXPECT_TRUE(dm.XMLConnectionOrigem()->Connected);
    // Every name is followed by a carriage return and line feed, the last one included.
    EXPECT_EQ(dm.XMLConnectionOrigem()->ListFiles(), "pedidos.xml\r\n");

    // Excel and CSV targets name their folder; a missing folder is reported.
    ConnectionArguments excelTarget;
    excelTarget.kind = tcExcel;
    excelTarget.version = QStringLiteral("XLSX");
    excelTarget.side = tcDestino;
    excelTarget.database = dir.path();
    const QString folderName = uniqueConnectionName(QStringLiteral("folder"));
    // For an Excel target the database is the folder itself, and tcDestino publishes it as
    // TargetDatabaseName.
    EXPECT_TRUE(ConectarBase(excelTarget, componentsFor(folderName), false, true));
    EXPECT_EQ(currentConnections().TargetDatabaseName, dir.path());
    EXPECT_EQ(connectionDescription(folderName)->databaseName, dir.path());
    excelTarget.database = dir.filePath(QStringLiteral("nao-existe"));
    EXPECT_FALSE(ConectarBase(excelTarget, componentsFor(folderName), false, false));
    // Exactly one entry: the opens that succeeded above have added nothing to the sink.
    ASSERT_EQ(guard.sink.entries().size(), 1);

    const QString couchUrl = couchDbUrl();
    TOLVAREN_REQUIRE_SERVER(!couchUrl.isEmpty(), "CouchDB-compatible server");
    const QUrl base(couchUrl);
    // A random name keeps runs on the same server apart. Id128 gives 32 hexadecimal digits without
    // braces or dashes, and the leading word meets CouchDB's rule that a database name begins with
    // a lowercase letter.
    const QString database =
        QStringLiteral("factory_%1").arg(QUuid::createUuid().toString(QUuid::Id128));
    // The answer is not looked at here; if the database was not created, the fatal check on the
    // first open below stops the test.
    httpPut(couchUrl + QLatin1Char('/') + database);
    ConnectionArguments couch;
    couch.kind = tcCouchDB;
    couch.charSet = base.scheme();
    couch.server = base.host();
    couch.dialectOrPort = QString::number(base.port());
    couch.database = database;
    couch.side = tcDestino;
    ConnectionComponents components;
    components.couchConnection = dm.CouchConnectionDestino();
    ASSERT_TRUE(ConectarBase(couch, components, true, false));
    EXPECT_FALSE(dm.CouchConnectionDestino()->Connected());
    ASSERT_TRUE(ConectarBase(couch, components, false, false));
    EXPECT_TRUE(dm.CouchConnectionDestino()->Connected());
    EXPECT_EQ(dm.CouchConnectionDestino()->URL(), QStringLiteral("%1://%2:%3/%4")
                                                      .arg(base.scheme(), base.host())
                                                      .arg(base.port())
                                                      .arg(database));

    // A database that does not exist: the server's not-found answer inside the report.
    guard.sink.clear();
    couch.database = database + QStringLiteral("_none");
    EXPECT_FALSE(ConectarBase(couch, components, false, false));
    ASSERT_EQ(guard.sink.entries().size(), 1);
    // The whole text is compared, so the order of the parts and the carriage returns between them
    // are fixed as well.
    EXPECT_EQ(guard.sink.entries()[0].text,
              connectionFailureHeader(tcCouchDB) + QLatin1Char('\r') +
                  TCouchConnection::NotFoundAnswer + QLatin1Char('\r') +
                  QStringLiteral("Possiveis Causa.\r") +
                  connectionFailureCauses(tcCouchDB, {}, false, false).join(QLatin1Char('\r')));
}

TEST(Connections, QueryHelpersAndTransactionFlag)
{
    TOLVAREN_REQUIRE_SERVER(!odbcDsn(OdbcSource::SQLite).isEmpty(), "ODBC data sources");
    TempDir dir;
    ScopedRecordingSink guard;
    ConnectionArguments sqlite;
    sqlite.kind = tcSQLite;
    sqlite.database = dir.filePath(QStringLiteral("q.db"));
    QFile(sqlite.database).open(QIODevice::WriteOnly);
    const QString name = uniqueConnectionName(QStringLiteral("helpers"));
    ASSERT_TRUE(ConectarBase(sqlite, componentsFor(name), false, false));
    QSqlDatabase db = QSqlDatabase::database(name, false);
    // The row with ID 9 has no name, but it still counts as a row and supplies the largest ID.
    QSqlQuery(db).exec(QStringLiteral("CREATE TABLE T (ID INTEGER, NOME TEXT)"));
    QSqlQuery(db).exec(QStringLiteral("INSERT INTO T VALUES (7, 'a'), (8, 'b'), (9, NULL)"));

    // The last argument chooses how the number is found: 1 counts the rows, here 3; 2 reads the
    // named field, here 9 from MAX(ID); 3 gives 0 for the same statement.
    EXPECT_EQ(ExecQueryCount(QStringLiteral("SELECT * FROM T"), QSqlDatabase(), db, 0, {}, 1), 3);
    EXPECT_EQ(ExecQueryCount(QStringLiteral("SELECT MAX(ID) AS M FROM T"), QSqlDatabase(), db, 0,
                             QStringLiteral("M"), 2),
              9);
    EXPECT_EQ(ExecQueryCount(QStringLiteral("SELECT * FROM T"), QSqlDatabase(), db, 0, {}, 3), 0);
    // In mode 2 a field name that the result does not contain raises an Error instead of counting
    // as zero.
    EXPECT_THROW(ExecQueryCount(QStringLiteral("SELECT ID FROM T"), QSqlDatabase(), db, 0,
                                QStringLiteral("NADA"), 2),
                 Error);
    EXPECT_EQ(GetSqlFieldValue(QStringLiteral("SELECT NOME FROM T WHERE ID = 8"),
                               QStringLiteral("SQLite"), {}, QStringLiteral("NOME"), db, {}),
              "b");
    // A statement that finds no row gives an empty text and no error, so a caller cannot tell it
    // from an empty field.
    EXPECT_EQ(GetSqlFieldValue(QStringLiteral("SELECT NOME FROM T WHERE ID = 0"),
                               QStringLiteral("SQLite"), {}, QStringLiteral("NOME"), db, {}),
              "");

    SideConnections source;
    source.zConnection = name;
    KindQuery kindQuery = OpenQueryByKind(ConnectionClass::ZConnection, 1, source, {});
    ASSERT_TRUE(kindQuery.query);
    EXPECT_TRUE(kindQuery.query->exec(QStringLiteral("SELECT ID FROM T")));
    // The CouchDB family is answered with a dataset instead of a query, even without a connection
    // to serve it; the family None gets no query.
    EXPECT_TRUE(OpenQueryByKind(ConnectionClass::CouchConnection, 1, {}, {}).dataset);
    EXPECT_FALSE(OpenQueryByKind(ConnectionClass::None, 1, {}, {}).query);
    // Releases the query, which still refers to the connection that is removed at the end of the
    // test.
    kindQuery = {};

    // ODBC without transaction support keeps its flag in a copy.
    ConnectionArguments odbc = odbcArguments(OdbcSource::SQLite, false);
    odbc.charSet = QStringLiteral("False");
    const QString odbcName = uniqueConnectionName(QStringLiteral("notrans"));
    ASSERT_TRUE(ConectarBase(odbc, componentsFor(odbcName), false, false));
    EXPECT_TRUE(transactionsDisabled(QSqlDatabase::database(odbcName, false)));
    // The clone is a temporary, so it is already gone when the statement ends and holds nothing
    // open at removal.
    EXPECT_TRUE(CloneSqlConnection(odbcName, 11, false)->noTransactions());
    EXPECT_FALSE(CloneZeosConnection(odbcName, 11, false)); // not of that family
    EXPECT_FALSE(transactionsDisabled(db));
    EXPECT_TRUE(guard.sink.entries().isEmpty());

    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    QSqlDatabase::removeDatabase(odbcName);
}

TEST(Connections, OdbcDataSourcesOfTheTestConfiguration)
{
    TOLVAREN_REQUIRE_SERVER(!odbcDsn(OdbcSource::PostgreSQL).isEmpty(), "ODBC data sources");
    const QStringList all = GetOdbcDataSources(OdbcUserSources | OdbcSystemSources);
    EXPECT_TRUE(all.contains(odbcDsn(OdbcSource::PostgreSQL)));
    EXPECT_TRUE(all.contains(odbcDsn(OdbcSource::SQLite)));
    // The second argument narrows the list to sources of one driver. The test source for SQLite
    // must be a user source, because system sources are not asked for here.
    const QStringList sqliteOnly = GetOdbcDataSources(OdbcUserSources, QStringLiteral("SQLite"));
    EXPECT_TRUE(sqliteOnly.contains(odbcDsn(OdbcSource::SQLite)));
    EXPECT_FALSE(sqliteOnly.contains(odbcDsn(OdbcSource::PostgreSQL)));
    EXPECT_TRUE(odbcDrivers().contains(QStringLiteral("FreeTDS")));
}

TEST(Connections, SqlServerAndSybaseGoThroughFreeTds)
{
    TOLVAREN_REQUIRE_SERVER(odbcDrivers().contains(QStringLiteral("FreeTDS")),
                            "the test ODBC configuration with FreeTDS");
    // No server listens here: the driver is reached and its failure reported.
    for (const TTypeConnectionDB kind : {tcSQLServer, tcSyBase90}) {
        ScopedRecordingSink guard;
        ConnectionArguments a;
        a.kind = kind;
        a.server = QStringLiteral("127.0.0.1");
        a.database = QStringLiteral("vendas");
        a.user = QStringLiteral("sa");
        a.password = QStringLiteral("Segredo#1");
        a.version = QStringLiteral("2019");
        const QString name = uniqueConnectionName(QStringLiteral("tds"));
        EXPECT_FALSE(ConectarBase(a, componentsFor(name), false, false));
        ASSERT_EQ(guard.sink.entries().size(), 1);
        const QString text = guard.sink.entries()[0].text;
        SCOPED_TRACE(text.toStdString());
        const QStringList lines = text.split(QLatin1Char('\r'));
        EXPECT_EQ(lines[0], connectionFailureHeader(kind));
        // The name of the driver inside the message shows that it was loaded and produced the
        // failure itself.
        EXPECT_TRUE(lines[1].contains(QLatin1String("FreeTDS")));
        // The version goes along because it is one of the inputs to the list of causes, unlike in
        // the tests above, which pass it empty.
        EXPECT_EQ(lines.mid(3), connectionFailureCauses(kind, a.version, false, false));
        EXPECT_FALSE(text.contains(QLatin1String("Segredo")));
        QSqlDatabase::removeDatabase(name);
    }
}

TEST(Connections, TraditionalArgumentOrder)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("destino.db"));
    QFile(path).open(QIODevice::WriteOnly);
    const QString name = uniqueConnectionName(QStringLiteral("order"));
    ScopedRecordingSink guard;
    // Pins the order of the long positional form. Only the path has to be real for SQLite; the
    // texts "u", "pw", "cs", "7", "v" and "lib" are all different, so two swapped parameters show
    // up when they are read back from the description below.
    ASSERT_TRUE(ConectarBase(tcSQLite, QString(), path, QStringLiteral("u"), QStringLiteral("pw"),
                             QStringLiteral("cs"), QStringLiteral("7"), QStringLiteral("other"),
                             true, true, QStringLiteral("v"), name, QStringLiteral("ado"),
                             tcDestino, nullptr, true, QStringLiteral("lib")));
    EXPECT_EQ(currentConnections().TargetDatabaseName, path);
    // The description remains available after a test-mode open, although the connection itself is
    // closed again.
    const auto d = connectionDescription(name);
    ASSERT_TRUE(d.has_value());
    const ConnectionArguments &a = d->arguments;
    EXPECT_EQ(a.user, "u");
    EXPECT_EQ(a.password, "pw");
    EXPECT_EQ(a.charSet, "cs");
    EXPECT_EQ(a.dialectOrPort, "7");
    EXPECT_TRUE(a.switchValue);
    EXPECT_EQ(a.version, "v");
    EXPECT_EQ(a.side, tcDestino);
    EXPECT_EQ(a.clientLibrary, "lib");
    EXPECT_FALSE(QSqlDatabase::database(name, false).isOpen()); // test mode
    QSqlDatabase::removeDatabase(name);
}
