// CouchDB connections through the proxy that the repository's settings name, against a
// small HTTP proxy of the test's own on loopback.
#include "common/error.h"
#include "datamodule/dmtolvaren.h"
#include "documents/couchconnection.h"
#include "repositoryfixture.h"
#include "settings/configtable.h"
#include "settings/secrets.h"
#include "testsupport/loopbackserver.h"
#include "testsupport/testsupport.h"

#include <QMutex>
#include <QTcpSocket>
#include <QtConcurrent/QtConcurrent>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Answers every request itself: 407 until the request carries the expected credentials,
// then a CouchDB-like database document.
class TinyProxy : public LoopbackServer
{
public:
    // Takes the credentials as plain user:password. They are turned into Base64 only when a
    // request is compared with them.
    explicit TinyProxy(QByteArray credentials) : m_credentials(std::move(credentials)) {}
    // Stops serving while the buffers and lists that serve uses still exist.
    ~TinyProxy() override { stop(); }

    // Hands out a copy taken under the lock, so a test can read it while serve is adding entries
    // on another thread.
    QStringList requests() const
    {
        QMutexLocker lock(&m_mutex);
        return m_requests;
    }
    QStringList authorizations() const
    {
        QMutexLocker lock(&m_mutex);
        return m_authorizations;
    }

protected:
    // A request may arrive in pieces or several may arrive together, so the bytes are collected
    // per socket and the loop takes out each complete header. Bodies are not read, so this suits
    // only requests without one.
    void serve(QTcpSocket *socket) override
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        int end;
        while ((end = buffer.indexOf("\r\n\r\n")) >= 0) {
            const QList<QByteArray> lines = buffer.left(end).split('\n');
            // Removes the header together with the four bytes of the blank line, so the next
            // search starts at the following request.
            buffer.remove(0, end + 4);
            QByteArray authorization;
            for (const QByteArray &line : lines) {
                // The name is matched in lower case, but the value is cut from the original line
                // because Base64 depends on case. The name with its colon is 20 characters long,
                // and trimming removes the CR left by the split.
                if (line.toLower().startsWith("proxy-authorization:"))
                    authorization = line.mid(20).trimmed();
            }
            {
                // Recorded before the credentials are checked, so refused requests count too. Both
                // lists grow together, and a request without credentials adds an empty string.
                QMutexLocker lock(&m_mutex);
                m_requests << QString::fromLatin1(lines.first().trimmed());
                m_authorizations << QString::fromLatin1(authorization);
            }
            if (authorization != "Basic " + m_credentials.toBase64()) {
                socket->write("HTTP/1.1 407 Proxy Authentication Required\r\n"
                              "Proxy-Authenticate: Basic realm=\"tolvaren\"\r\n"
                              "Content-Length: 0\r\n\r\n");
                // The connection stays open after the refusal, so the client can repeat the
                // request on it with credentials.
                continue;
            }
            const QByteArray body = R"({"db_name":"pelo_proxy","doc_count":0})";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        }
    }

private:

    QByteArray m_credentials;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    mutable QMutex m_mutex;
    QStringList m_requests;
    QStringList m_authorizations;
};

// Each test gets its own key file, repository copy and proxy, and writes the proxy's address into
// the settings that the client will read.
class CouchProxy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before ScrambleText runs below. Clearing the cache makes the next use take the
        // key from this file and not from an earlier test.
        qputenv("TOLVAREN_KEY_FILE", dir.filePath(QStringLiteral("Tolvaren.key")).toLocal8Bit());
        resetSecretKeyCache();
        ASSERT_TRUE(UpgradedRepository::instance().created);
        // The tests write settings, so they work on a copy and leave the shared repository as it
        // was.
        const QString copy = dir.filePath(QStringLiteral("repo.gdb"));
        ASSERT_TRUE(QFile::copy(UpgradedRepository::instance().path, copy));
        repository = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"),
                                               TDMTolvaren::SQLConectionBaseTolvar);
        repository.setDatabaseName(copy);
        repository.setUserName(QStringLiteral("SYSDBA"));
        ASSERT_TRUE(repository.open()) << repository.lastError().text().toStdString();

        proxy = std::make_unique<TinyProxy>("proxyuser:proxy-senha");
        ASSERT_TRUE(proxy->start());

        // Built after the proxy has started, because its port is known only then. Only the
        // password is stored scrambled.
        const QList<QPair<QString, QString>> settings = {
            {QStringLiteral("USE_PROXY_SERVER"), QStringLiteral("S")},
            {QStringLiteral("PROXY_SERVER"), QStringLiteral("127.0.0.1")},
            {QStringLiteral("PROXY_PORT"), QString::number(proxy->serverPort())},
            {QStringLiteral("USE_AUTHENTIC_PROXY_SERVER"), QStringLiteral("S")},
            {QStringLiteral("USERNAME_PROXY_SERVER"), QStringLiteral("proxyuser")},
            {QStringLiteral("PASSWORD_PROXY_SERVER"), ScrambleText(QStringLiteral("proxy-senha"))},
        };
        for (const auto &[key, value] : settings)
            SetConfigValue(key, value, repository);
        installCouchProxySettingsReader();
    }
    // The reader goes first, so no connect can look up settings in a repository that is being
    // closed.
    void TearDown() override
    {
        setCouchProxySettingsReader({});
        proxy.reset();
        repository.close();
        // Qt expects no handle to a connection to be left when it is removed, so the member is
        // replaced by an empty one first.
        repository = QSqlDatabase();
        QSqlDatabase::removeDatabase(TDMTolvaren::SQLConectionBaseTolvar);
        qunsetenv("TOLVAREN_KEY_FILE");
        resetSecretKeyCache();
    }

    // A server name that only the proxy knows: nothing leaves the machine.
    static void connectThroughProxy()
    {
        TCouchConnection couch;
        couch.Protocolo = QStringLiteral("http");
        couch.ServerAddress = QStringLiteral("couch.test");
        couch.ServerPort = 5984;
        couch.DataBaseName = QStringLiteral("pelo_proxy");
        couch.setTimeoutMs(10000);
        couch.SetConnected(true);
        // Turns a connect that returns without connecting into an Error, so callers have one kind
        // of failure to handle.
        if (!couch.Connected())
            throw Error(QStringLiteral("not connected"));
    }

    // Declared first and so destroyed last, after the members that use files inside it.
    TempDir dir;
    QSqlDatabase repository;
    std::unique_ptr<TinyProxy> proxy;
};

TEST_F(CouchProxy, ConnectsThroughTheProxyOfTheSettingsOnAnyThread)
{
    ASSERT_NO_THROW(connectThroughProxy());
    const QStringList requests = proxy->requests();
    ASSERT_FALSE(requests.isEmpty());
    // The full address in the request line is the form used towards a proxy. The last request is
    // checked because earlier ones may have been refused with 407.
    EXPECT_EQ(requests.last(), QStringLiteral("GET http://couch.test:5984/pelo_proxy HTTP/1.1"));
    EXPECT_EQ(proxy->authorizations().last(),
              QStringLiteral("Basic ") + QString::fromLatin1(QByteArray("proxyuser:proxy-senha").toBase64()));

    // A run thread reads the settings through its own connection.
    const int before = proxy->requests().size();
    // An Error is returned as its text, so a failure on the pool thread shows its message in the
    // comparison below.
    QFuture<QString> run = QtConcurrent::run([] {
        try {
            connectThroughProxy();
        } catch (const Error &e) {
            return e.message();
        }
        return QString();
    });
    EXPECT_EQ(run.result(), QString());
    // Greater, not exactly one more, because a refused first attempt also adds a request.
    EXPECT_GT(proxy->requests().size(), before);
}

TEST_F(CouchProxy, AProxyPasswordThatCannotBeOpenedStopsTheConnect)
{
    // Written directly, without ScrambleText, in place of the password that SetUp stored.
    SetConfigValue(QStringLiteral("PASSWORD_PROXY_SERVER"), QStringLiteral("bm61HXVoBMeeNU=="),
                   repository);
    try {
        connectThroughProxy();
        FAIL() << "the connect must fail";
    } catch (const Error &e) {
        // The message has to name the setting, so the user knows which value to enter again.
        EXPECT_TRUE(e.message().contains(QStringLiteral("PASSWORD_PROXY_SERVER")))
            << e.message().toStdString();
    }
    // The connect gives up before any traffic and does not try the proxy with an empty password.
    EXPECT_TRUE(proxy->requests().isEmpty());
}

} // namespace
