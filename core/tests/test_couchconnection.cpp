// The CouchDB client against the CouchDB-compatible test server.
#include "common/error.h"
#include "common/messagesink.h"
#include "documents/couchconnection.h"
#include "testsupport/testsupport.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QUuid>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Gives the message of the Error that a failed connect throws, or an empty string when
// SetConnected returns normally, so one comparison covers both outcomes. An exception of another
// type passes through and fails the test.
QString connectError(TCouchConnection &couch)
{
    try {
        couch.SetConnected(true);
    } catch (const Error &e) {
        return e.message();
    }
    return {};
}

// Text that is no JSON object gives an empty object, so a later value("ok").toBool() is false and
// the expectation fails without a crash.
QJsonObject json(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Talks to the server without the client under test. The body comes back whatever the HTTP status
// was, so the caller has to look into it.
QByteArray httpRequest(const QByteArray &verb, const QString &url)
{
    QNetworkAccessManager nam;
    // Declared after the manager, so the reply is deleted first. In the other order the manager
    // would delete its child and the pointer would delete it again.
    std::unique_ptr<QNetworkReply> reply(nam.sendCustomRequest(QNetworkRequest(QUrl(url)), verb));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The finished signal arrives through this loop, which blocks the test until then.
    loop.exec();
    return reply->readAll();
}

} // namespace

// Each step fills in just enough for the next check to be the one that fails, which pins the
// order: protocol, address, database name, port, user, password. The texts are compared literally,
// spelling included.
TEST(CouchConnection, ConnectChecksItsSettingsInOrder)
{
    TCouchConnection couch;
    EXPECT_EQ(connectError(couch), "Error: Protocol is Empty");
    couch.Protocolo = QStringLiteral("http");
    EXPECT_EQ(connectError(couch), "Error: ServerAddres is Empty");
    couch.ServerAddress = QStringLiteral("127.0.0.1");
    EXPECT_EQ(connectError(couch), "Error: DataBaseName is Empty");
    couch.DataBaseName = QStringLiteral("db");
    // A negative port is refused, while 0 is allowed and means that the address carries no port,
    // as the next test shows.
    couch.ServerPort = -1;
    EXPECT_EQ(connectError(couch), "Port Server invalid");
    couch.ServerPort = 1;
    couch.BasicAuthentication = true;
    EXPECT_EQ(connectError(couch), "Error: UserName is Empty");
    couch.UserName = QStringLiteral("ana");
    // A password made only of blanks counts as empty.
    couch.Password = QStringLiteral("  ");
    EXPECT_EQ(connectError(couch), "Error: Password is Empty");
    EXPECT_FALSE(couch.Connected());
}

// URL() keeps the scheme and the database name as they were typed, for example HTTP and a/b. Only
// requestUrl lowers the scheme and encodes the parts.
TEST(CouchConnection, AddressesEncodeEachSegment)
{
    TCouchConnection couch;
    couch.Protocolo = QStringLiteral("HTTP");
    couch.ServerAddress = QStringLiteral("127.0.0.1");
    couch.DataBaseName = QStringLiteral("a/b");
    couch.ServerPort = 9; // nothing listens: the connect fails, the address stays built
    couch.setTimeoutMs(2000);
    EXPECT_FALSE(connectError(couch).isEmpty());
    EXPECT_EQ(couch.URL(), "HTTP://127.0.0.1:9/a/b");
    // The slash, question mark, equals sign and hash inside the first segment become %2F, %3F, %3D
    // and %23, so an id cannot climb out of the database or start a query. In the query the first
    // equals sign stays, but the ampersand becomes %26 and adds no second parameter.
    EXPECT_EQ(couch.requestUrl({QStringLiteral("../_all_docs?x=1#"), QStringLiteral("anexo 1.txt")},
                               QStringLiteral("rev=1-a&b")),
              "http://127.0.0.1:9/a%2Fb/..%2F_all_docs%3Fx%3D1%23/anexo%201.txt?rev=1-a%26b");
    couch.ServerPort = 0;
    EXPECT_FALSE(connectError(couch).isEmpty());
    EXPECT_EQ(couch.URL(), "HTTP://127.0.0.1/a/b");
}

TEST(CouchConnection, PlainBasicAuthenticationToAnotherHostWarnsOnce)
{
    ScopedRecordingSink guard;
    TCouchConnection couch;
    couch.Protocolo = QStringLiteral("http");
    couch.ServerAddress = QStringLiteral("192.0.2.1"); // documentation range: never answers
    couch.DataBaseName = QStringLiteral("db");
    couch.BasicAuthentication = true;
    couch.UserName = QStringLiteral("ana");
    couch.Password = QStringLiteral("Segredo#1");
    // Both connects below wait for this timeout, so it is kept short.
    couch.setTimeoutMs(300);
    EXPECT_FALSE(connectError(couch).isEmpty());
    EXPECT_FALSE(connectError(couch).isEmpty());
    // Two failed connects leave one entry. The assertion stops the test here because the next
    // lines index entry 0.
    ASSERT_EQ(guard.sink.entries().size(), 1);
    EXPECT_EQ(guard.sink.entries()[0].kind, MessageSink::Kind::Warning);
    // Looks for the part before the hash, so a password that was cut or escaped at that character
    // would be noticed too.
    EXPECT_FALSE(guard.sink.entries()[0].text.contains(QLatin1String("Segredo")));

    // Loopback and https do not warn.
    guard.sink.clear();
    // A new object, so its silence cannot come from the first one having warned already.
    TCouchConnection local;
    local.Protocolo = QStringLiteral("http");
    local.ServerAddress = QStringLiteral("127.0.0.1");
    local.ServerPort = 9;
    local.DataBaseName = QStringLiteral("db");
    local.BasicAuthentication = true;
    local.UserName = QStringLiteral("ana");
    local.Password = QStringLiteral("x");
    local.setTimeoutMs(2000);
    EXPECT_FALSE(connectError(local).isEmpty());
    EXPECT_TRUE(guard.sink.entries().isEmpty());
}

// The steps build on each other: the database must be missing, then created, and each change of
// the document makes a new revision that the later steps have to use.
TEST(CouchConnection, DocumentsRevisionsAndAttachments)
{
    const QString url = couchDbUrl();
    TOLVAREN_REQUIRE_SERVER(!url.isEmpty(), "CouchDB-compatible server");
    const QUrl base(url);
    // A fresh name for each run keeps runs on a shared server apart. Id128 gives hex digits
    // without braces or dashes, and the prefix supplies the leading letter that CouchDB demands.
    const QString database =
        QStringLiteral("tolvaren_%1").arg(QUuid::createUuid().toString(QUuid::Id128));

    TCouchConnection couch;
    couch.Protocolo = base.scheme();
    couch.ServerAddress = base.host();
    // QUrl gives -1 when the address names no port, and the client refuses that, so the configured
    // address has to name one.
    couch.ServerPort = base.port();
    couch.DataBaseName = database;
    // The database is missing: the probe fails with the not-found text.
    EXPECT_EQ(connectError(couch), TCouchConnection::NotFoundAnswer);
    EXPECT_FALSE(couch.Connected());

    // Create it (the client itself has no such operation).
    EXPECT_TRUE(json(QString::fromUtf8(httpRequest("PUT", url + QLatin1Char('/') + database)))
                    .value(QLatin1String("ok"))
                    .toBool());
    ASSERT_EQ(connectError(couch), QString());
    ASSERT_TRUE(couch.Connected());
    EXPECT_EQ(couch.ListDocs(), "");

    // An id with a slash, a question mark and a blank stays one document.
    const QString id = QStringLiteral("cliente/1?rev=x y");
    // Without a revision this creates the document. The same kind of call further down meets an
    // existing document and gets the conflict answer.
    QString answer = couch.EditDocument(id, QStringLiteral("{\"nome\":\"Ana\"}"));
    EXPECT_TRUE(json(answer).value(QLatin1String("ok")).toBool()) << answer.toStdString();
    answer = couch.SaveDocument(QStringLiteral("{\"_id\":\"b2\",\"nome\":\"Bruno\"}"));
    EXPECT_TRUE(json(answer).value(QLatin1String("ok")).toBool()) << answer.toStdString();
    EXPECT_EQ(json(couch.GetDocument(id)).value(QLatin1String("nome")).toString(), "Ana");
    // The ids come in sorted order, each ended by CR LF, the last one included.
    EXPECT_EQ(couch.ListDocs(), "b2\r\n" + id + "\r\n");
    EXPECT_EQ(couch.GetDocument(QStringLiteral("nada")), TCouchConnection::NotFoundAnswer);

    // The revision comes wrapped in double quotes, which must be removed before it can go into a
    // rev= parameter.
    const QString revision = couch.GetRevDocument(id);
    ASSERT_TRUE(revision.startsWith(QLatin1Char('"')) && revision.endsWith(QLatin1Char('"')))
        << revision.toStdString();
    EXPECT_EQ(couch.GetRevDocument(QStringLiteral("nada")), TCouchConnection::NotFoundAnswer);
    // A stale update is a conflict, not a failure.
    EXPECT_EQ(couch.EditDocument(id, QStringLiteral("{\"nome\":\"Outra\"}")),
              TCouchConnection::RevisionConflictAnswer);

    const QString found = couch.FindDocs(QStringLiteral("{\"selector\":{\"nome\":\"Bruno\"}}"));
    EXPECT_TRUE(found.contains(QLatin1String("b2"))) << found.toStdString();

    // Attachments: the whole file under its name without folder.
    TempDir dir;
    const QString file = dir.filePath(QStringLiteral("nota fiscal.bin"));
    QByteArray content;
    // The pattern repeats every 251 bytes, which does not divide evenly into power-of-two blocks,
    // so a lost or swapped block of such a size changes the content. It also includes zero bytes.
    for (int i = 0; i < 70000; ++i)
        content.append(char(i % 251));
    {
        // The inner block closes the file, so all bytes are on disk before the client reads it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    // Drops the first and last character: a quoted "1-ab" has 6 characters, and mid(1, 4) leaves
    // 1-ab.
    const QString bare = revision.mid(1, revision.size() - 2);
    answer = couch.AttachmentsDoc(id, QStringLiteral("application/octet-stream"),
                                  QStringLiteral("rev=") + bare, file);
    EXPECT_TRUE(json(answer).value(QLatin1String("ok")).toBool()) << answer.toStdString();
    const auto attachment = couch.GetAttachment(id, QStringLiteral("nota fiscal.bin"));
    ASSERT_TRUE(attachment.has_value());
    EXPECT_EQ(*attachment, content);
    // A missing attachment is an empty optional, not an exception.
    EXPECT_FALSE(couch.GetAttachment(id, QStringLiteral("outro.bin")).has_value());
    EXPECT_EQ(TCouchConnection::StreamToString(std::nullopt), "");

    // A copy works on a thread of its own.
    auto copy = couch.Clone(false);
    QString copied;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        // The copy connects, works and is destroyed inside the worker, so what the connect creates
        // stays on one thread.
        copy->SetConnected(true);
        copied = copy->GetDocument(QStringLiteral("b2"));
        copy.reset();
    }));
    worker->start();
    // The lambda holds references to copy and copied, so the test must not read them or leave the
    // scope before the thread ends.
    worker->wait();
    EXPECT_EQ(json(copied).value(QLatin1String("nome")).toString(), "Bruno");

    // The attachment gave the document a new revision, so the one read earlier would now be a
    // conflict.
    const QString current = couch.GetRevDocument(id);
    EXPECT_EQ(couch.DeleteDocument(id, QStringLiteral("rev=") + current.mid(1, current.size() - 2)),
              TCouchConnection::OkAnswer);
    EXPECT_EQ(couch.DeleteDocument(id, QStringLiteral("rev=1-x")),
              TCouchConnection::NotFoundAnswer);
    EXPECT_EQ(couch.ListDocs(), "b2\r\n");

    // Disconnecting forgets the server settings.
    couch.SetConnected(false);
    EXPECT_FALSE(couch.Connected());
    EXPECT_TRUE(couch.ServerAddress.isEmpty() && couch.URL().isEmpty());

    httpRequest("DELETE", url + QLatin1Char('/') + database);
}

// The settings come through two functions, one that looks up a key and one that opens the stored
// password, so the test needs no database.
TEST(CouchConnection, ProxySettingsFromTheSettingsTable)
{
    const QHash<QString, QString> values{
        {QStringLiteral("USE_PROXY_SERVER"), QStringLiteral("S")},
        {QStringLiteral("PROXY_SERVER"), QStringLiteral(" 10.0.0.1 ")},
        {QStringLiteral("PROXY_PORT"), QStringLiteral("31x")},
        {QStringLiteral("USE_AUTHENTIC_PROXY_SERVER"), QStringLiteral("S")},
        {QStringLiteral("USERNAME_PROXY_SERVER"), QStringLiteral("p")},
        {QStringLiteral("PASSWORD_PROXY_SERVER"), QStringLiteral("sealed")}};
    // Blanks around the host are trimmed. The port text 31x is not a whole number, so it gives 0
    // and not 31.
    const CouchProxySettings settings = couchProxySettingsFrom(
        [&](const QString &key) { return values.value(key); },
        [](const QString &stored) {
            // Only the exact stored text opens, so the result "clear" shows that the password went
            // through this function unchanged.
            return stored == QLatin1String("sealed") ? QStringLiteral("clear") : QString();
        });
    EXPECT_TRUE(settings.useProxy);
    EXPECT_EQ(settings.host, "10.0.0.1");
    EXPECT_EQ(settings.port, 0);
    EXPECT_TRUE(settings.useAuthentication);
    EXPECT_EQ(settings.user, "p");
    EXPECT_EQ(settings.password, "clear");
}

TEST(CouchConnection, HttpsInLowerCaseSpeaksTls)
{
    const QString url = couchDbUrl();
    TOLVAREN_REQUIRE_SERVER(!url.isEmpty(), "CouchDB-compatible server");
    const QUrl base(url);
    // The test server speaks plain HTTP: a TLS handshake with it must fail, never fall back.
    TCouchConnection couch;
    couch.Protocolo = QStringLiteral("https");
    couch.ServerAddress = base.host();
    couch.ServerPort = base.port();
    couch.DataBaseName = QStringLiteral("_users");
    couch.setTimeoutMs(5000);
    const QString error = connectError(couch);
    EXPECT_FALSE(error.isEmpty());
    // A fall back to plain HTTP would reach a real server, which would either accept the connect
    // or answer not_found. Both outcomes are ruled out here.
    EXPECT_FALSE(error.contains(QLatin1String("not_found")));
    EXPECT_FALSE(couch.Connected());
}
