// The CouchDB client against a hostile server of the test's own on loopback: garbage for a
// database, an answer trickled a byte at a time, an answer without end.
#include "common/error.h"
#include "documents/couchconnection.h"
#include "testsupport/loopbackserver.h"
#include "testsupport/testsupport.h"

#include <QTcpSocket>
#include <QTimer>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Answers by the first segment of the path. What it sends is bounded (a few hundred MB, a
// minute of trickling) so that a client without limits fails the test instead of hanging it.
class HostileServer : public LoopbackServer
{
public:
    ~HostileServer() override { stop(); }

protected:
    void serve(QTcpSocket *socket) override
    {
        m_requests[socket] += socket->readAll();
        const qsizetype end = m_requests[socket].indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> line = m_requests[socket].left(end).split(' ');
        m_requests.remove(socket);
        const QList<QByteArray> path = line.value(1).split('/');
        const QByteArray database = path.value(1);
        const bool probe = path.size() == 2;
        if (database == "mudo")
            return; // accepts and never answers
        if (database == "lixo") {
            send(socket, "200 OK", QByteArray(10 * 1024 * 1024, 'x'));
        } else if (database == "binario") {
            // Control bytes, a terminal escape and bytes that are no UTF-8.
            send(socket, "200 OK", QByteArray("\x00\x1b[2J\x1b]0;x\x07\xff\xfe\r\nfim", 19).repeated(50));
        } else if (database == "gotejando" || (database == "lento" && !probe)) {
            trickle(socket);
        } else if (probe) {
            send(socket, "200 OK", "{\"db_name\":\"" + database + "\",\"doc_count\":1}");
        } else if (database == "declarado") {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Content-Length: 2147483648\r\n\r\n{\"_id\":\"");
        } else {
            endless(socket);
        }
    }

    static void send(QTcpSocket *socket, const QByteArray &status, const QByteArray &body)
    {
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\n"
                      "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }

    static void trickle(QTcpSocket *socket)
    {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                      "Content-Length: 1000\r\n\r\n");
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket, timer, sent = 0]() mutable {
            socket->write(" ");
            if (++sent >= 600) {
                timer->stop();
                socket->disconnectFromHost();
            }
        });
        timer->start(100);
    }

public:
    // What the endless answers have handed to the network so far.
    std::atomic<qint64> endlessSent{0};

private:
    // No length, no end: as much as the client takes, up to 512 MB.
    void endless(QTcpSocket *socket)
    {
        // Little in flight on this side: what the client took shows in what was sent.
        socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 64 * 1024);
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                      "Connection: close\r\n\r\n{\"_id\":\"");
        const QByteArray chunk(256 * 1024, 'a');
        const auto pump = [this, socket, chunk] {
            qint64 sent = socket->property("sent").toLongLong();
            for (; socket->bytesToWrite() < 1024 * 1024 && sent < 512LL * 1024 * 1024;
                 sent += chunk.size()) {
                socket->write(chunk);
                endlessSent += chunk.size();
            }
            socket->setProperty("sent", sent);
            if (sent >= 512LL * 1024 * 1024)
                socket->disconnectFromHost();
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        pump();
    }

    QHash<QTcpSocket *, QByteArray> m_requests;
};

class CouchLimits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        // The limit comes from the settings at each connect.
        setCouchProxySettingsReader([] {
            CouchProxySettings settings;
            settings.responseLimit = 1024 * 1024;
            return settings;
        });
    }
    void TearDown() override
    {
        setCouchProxySettingsReader({});
        server.stop();
    }

    void point(TCouchConnection &couch, const QString &database)
    {
        couch.Protocolo = QStringLiteral("http");
        couch.ServerAddress = QStringLiteral("127.0.0.1");
        couch.ServerPort = server.serverPort();
        couch.DataBaseName = database;
        couch.setTimeoutMs(3000);
        couch.setDeadlineMs(3000);
    }

    template <typename F>
    static QString failure(F call)
    {
        try {
            call();
        } catch (const Error &error) {
            return error.message();
        }
        return {};
    }

    HostileServer server;
};

// 10 MB that are no database's description, under the default limit.
TEST_F(CouchLimits, GarbageIsNoDatabase)
{
    setCouchProxySettingsReader([] { return CouchProxySettings{}; });
    TCouchConnection couch;
    point(couch, QStringLiteral("lixo"));
    const QString message = failure([&] { couch.SetConnected(true); });
    EXPECT_TRUE(message.contains(QStringLiteral("não respondeu como um banco de dados CouchDB")))
        << message.left(400).toStdString();
    EXPECT_LT(message.size(), 1000);
    EXPECT_FALSE(couch.Connected());

    // Bytes that are no text reach the message as their codes, never as they came.
    point(couch, QStringLiteral("binario"));
    const QString binary = failure([&] { couch.SetConnected(true); });
    EXPECT_TRUE(binary.contains(QStringLiteral("\\x1b[2J"))) << binary.toStdString();
    for (const QChar c : binary)
        EXPECT_TRUE(c.isPrint() || c == u' ') << int(c.unicode());
}

// One byte every 100 ms never leaves the connection silent for the 3 s timeout: the connect
// and the requests after it end at their deadlines.
TEST_F(CouchLimits, ATrickledAnswerEndsAtTheDeadline)
{
    TCouchConnection couch;
    point(couch, QStringLiteral("gotejando"));
    QString message = failure([&] { couch.SetConnected(true); });
    EXPECT_TRUE(message.contains(QStringLiteral("não concluiu a resposta em 3 s")))
        << message.toStdString();
    EXPECT_FALSE(couch.Connected());

    TCouchConnection slow;
    point(slow, QStringLiteral("lento"));
    ASSERT_NO_THROW(slow.SetConnected(true));
    slow.setDeadlineMs(2000);
    message = failure([&] { slow.GetDocument(QStringLiteral("doc")); });
    EXPECT_TRUE(message.contains(QStringLiteral("não concluiu a resposta em 2 s")))
        << message.toStdString();
}

// A server that says nothing is named, in the program's words, once the silence lasts.
TEST_F(CouchLimits, ASilentServerIsNamedInOurWords)
{
    TCouchConnection couch;
    point(couch, QStringLiteral("mudo"));
    couch.setTimeoutMs(1000);
    const QString message = failure([&] { couch.SetConnected(true); });
    EXPECT_TRUE(message.contains(QStringLiteral("ficou 1 s sem responder"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("/mudo"))) << message.toStdString();
}

TEST_F(CouchLimits, AnswersPastTheLimitFail)
{
    TCouchConnection couch;
    point(couch, QStringLiteral("infinito"));
    ASSERT_NO_THROW(couch.SetConnected(true));
    EXPECT_EQ(couch.responseLimit(), 1024 * 1024);
    for (const auto &[what, call] :
         std::initializer_list<std::pair<const char *, std::function<void()>>>{
             {"document", [&] { couch.GetDocument(QStringLiteral("doc")); }},
             {"attachment", [&] { couch.GetAttachment(QStringLiteral("doc"), QStringLiteral("a.bin")); }},
             {"list", [&] { couch.ListDocs(); }}}) {
        SCOPED_TRACE(what);
        server.endlessSent = 0;
        const QString message = failure(call);
        EXPECT_TRUE(message.contains(QStringLiteral("passa de 1 MB"))) << message.toStdString();
        // The client takes no more than it keeps: past the limit the server can only fill the
        // client's socket (a few MB here; tens of MB when the client reads on).
        EXPECT_LT(server.endlessSent.load(), 10 * 1024 * 1024);
    }
    // A length declared past the limit fails before the body comes.
    TCouchConnection declared;
    point(declared, QStringLiteral("declarado"));
    ASSERT_NO_THROW(declared.SetConnected(true));
    EXPECT_TRUE(failure([&] { declared.GetDocument(QStringLiteral("doc")); })
                    .contains(QStringLiteral("passa de 1 MB")));
}

TEST(CouchSettings, TheAnswerLimitComesFromTheSettingsTable)
{
    const auto limitFor = [](const QString &value) {
        return couchProxySettingsFrom(
                   [&](const QString &key) {
                       return key == QLatin1String("COUCHDB_TAMANHO_MAXIMO_MB") ? value : QString();
                   },
                   [](const QString &text) { return text; })
            .responseLimit;
    };
    EXPECT_EQ(limitFor(QStringLiteral(" 16 ")), 16LL * 1024 * 1024);
    for (const char *invalid : {"", "0", "-3", "muito"})
        EXPECT_EQ(limitFor(QString::fromLatin1(invalid)), DefaultCouchResponseLimit) << invalid;
}

} // namespace
