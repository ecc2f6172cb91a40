/*
 * Tests the update check on three levels: the ordering of version texts, the fetch of the
 * published version over HTTPS, and the window that reports the outcome. A loopback TLS server
 * plays the publisher: a test stores a response for versionPath, points the check or the window at
 * base() and passes the server's own certificate as trusted. The server lives on the test's
 * thread, so it can answer only while the check under test lets events run. A response is looked
 * up once its request head is complete, so tests swap it between checks on one running server.
 */
#include "preferences/frmverificaratualizacao.h"
#include "preferences/updatecheck.h"
#include "startup.h"
#include "testsupport/printqstring.h"
#include "testsupport/testsupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QElapsedTimer>
#include <QTimer>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Reads a data file from the source tree, so TOLVAREN_SOURCE_DIR must be set. A file that does not
// open marks the test as failed but still returns an empty array; an ASSERT could not be used here
// because the function returns a value.
QByteArray fixture(const char *name)
{
    QFile file(qEnvironmentVariable("TOLVAREN_SOURCE_DIR") +
               QStringLiteral("/desktop/tests/data/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// A loopback HTTPS server with a certificate of its own for "localhost", answering each path
// with a fixed response. It counts the requests it saw.
class UpdateServer
{
public:
    // Filled by position in the test tables, as in {200, "6.9.8", {}, 0, true}. A new field
    // belongs at the end, or the existing rows change meaning.
    struct Response
    {
        // Any status but 200 and 404 gets the reason phrase "Moved".
        int status = 200;
        QByteArray body;
        QByteArray location; // a redirect target
        // Not 0: the head, then one byte of the body every so many milliseconds.
        int trickleMs = 0;
        // Tested before the head is built, so it wins over status, body and trickleMs.
        bool silent = false; // never a word back
    };

    UpdateServer()
    {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setLocalCertificate(certificate());
        ssl.setPrivateKey(QSslKey(fixture("updateserver.key"), QSsl::Rsa));
        m_server.setSslConfiguration(ssl);
        // For a TLS server this signal, unlike newConnection, comes after the handshake, so
        // serve() gets a socket ready for plain HTTP text. The loop empties the queue in case
        // several connections are waiting.
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
        // No port is given, so the system picks a free one and base() reads it back.
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
    }

    static QSslCertificate certificate() { return QSslCertificate(fixture("updateserver.crt")); }
    // Uses the name "localhost", not the numeric address, because the host name is checked against
    // the certificate.
    QString base() const
    {
        return QStringLiteral("https://localhost:%1").arg(m_server.serverPort());
    }
    // Replaces an earlier response for the same path.
    void answer(const QByteArray &path, Response response) { m_responses.insert(path, response); }
    QList<QByteArray> requested;

private:
    // Each socket carries one request: the head is collected, the path looked up and the response
    // written, with "Connection: close" announcing the end.
    void serve(QTcpSocket *socket)
    {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // A request head may arrive in pieces, so the bytes gather per socket until the blank
            // line that ends it.
            m_pending[socket] += socket->readAll();
            if (!m_pending[socket].contains("\r\n\r\n"))
                return;
            // Takes the request line up to the first CR and its second word: "GET /a HTTP/1.1"
            // gives "/a". value(1) gives an empty path for a line without a blank, where an index
            // would be out of range.
            const QList<QByteArray> line = m_pending.take(socket).split('\r').first().split(' ');
            const QByteArray path = line.value(1);
            requested << path;
            const Response r = m_responses.value(path, Response{404, "not here", {}});
            // The connection stays open with nothing written, so only the client's own limit can
            // end its wait. The request has already been counted.
            if (r.silent)
                return;
            QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) +
                              (r.status == 200   ? " OK"
                               : r.status == 404 ? " Not Found"
                                                 : " Moved") +
                              "\r\n";
            if (!r.location.isEmpty())
                head += "Location: " + r.location + "\r\n";
            // The full body size is announced even for a trickle, so the client knows that more
            // has to come.
            head += "Content-Length: " + QByteArray::number(r.body.size()) +
                    "\r\nConnection: close\r\n\r\n";
            if (r.trickleMs > 0) {
                socket->write(head);
                // Owned by the socket, so it stops when the socket is deleted. The lambda keeps
                // its own copy of the body and cuts one byte off at each tick.
                auto *drip = new QTimer(socket);
                QObject::connect(drip, &QTimer::timeout, socket, [socket, body = r.body]() mutable {
                    if (!body.isEmpty()) {
                        socket->write(body.left(1));
                        body.remove(0, 1);
                    }
                });
                drip->start(r.trickleMs);
                return;
            }
            socket->write(head + r.body);
            // Closes only after the bytes still queued have been sent.
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QSslServer m_server;
    QHash<QByteArray, Response> m_responses;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

const QByteArray versionPath = "/DownloadTolvaren/VersionInfo.txt";

} // namespace

// Parts compare as numbers, so "6.9.10" is above "6.9.8" although plain text order says otherwise.
// A missing part counts as 0 ("6.9" equals "6.9.0"), a letter suffix decides between equal
// numbers, and outer blanks do not count.
TEST(UpdateCheck, VersionsAreOrderedPartByPart)
{
    struct Case
    {
        const char *a;
        const char *b;
        int order;
    };
    const Case cases[] = {{"6.9.8", "6.9.8", 0},   {"6.9.10", "6.9.8", 1}, {"6.9.7", "6.9.8", -1},
                          {"6.10", "6.9.8", 1},    {"6.9", "6.9.0", 0},    {"7", "6.99.99", 1},
                          {"6.9.8b", "6.9.8a", 1}, {" 6.9.8 ", "6.9.8", 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(compareVersions(QLatin1String(c.a), QLatin1String(c.b)), c.order)
            << c.a << " " << c.b;
        // The swapped pair must give the opposite sign, which catches a comparison that favours
        // one side.
        EXPECT_EQ(compareVersions(QLatin1String(c.b), QLatin1String(c.a)), -c.order)
            << c.b << " " << c.a;
    }
}

TEST(UpdateCheck, PublishedVersionIsComparedOverVerifiedHttps)
{
    UpdateServer server;
    struct Case
    {
        UpdateServer::Response response;
        UpdateCheckResult::Outcome outcome;
        const char *published;
    };
    const Case cases[] = {
        {{200, "6.9.8\r\n", {}}, UpdateCheckResult::Equal, "6.9.8"},
        {{200, "6.9.10", {}}, UpdateCheckResult::Newer, "6.9.10"},
        {{200, "6.9.7", {}}, UpdateCheckResult::Older, "6.9.7"},
        {{404, "", {}}, UpdateCheckResult::Failed, ""},
        // Two lines, or a page in place of the file, are no version.
        {{200, "6.9.8\r\n6.9.9\r\n", {}}, UpdateCheckResult::Failed, ""},
        {{200, QByteArray(4000, 'x'), {}}, UpdateCheckResult::Failed, ""},
        // A redirect to plain HTTP is not followed.
        {{302, "", "http://localhost:1/DownloadTolvaren/VersionInfo.txt"},
         UpdateCheckResult::Failed,
         ""},
    };
    for (const Case &c : cases) {
        server.answer(versionPath, c.response);
        TUpdateCheck check{QUrl(server.base())};
        check.addTrustedCertificates({UpdateServer::certificate()});
        const UpdateCheckResult result = check.check(QStringLiteral("6.9.8"));
        EXPECT_EQ(result.outcome, c.outcome)
            << c.response.body.left(20).toStdString() << " " << c.response.status;
        // A failure must explain itself; a success must give the version without its line end, so
        // "6.9.8\r\n" is published as "6.9.8".
        if (c.outcome == UpdateCheckResult::Failed)
            EXPECT_FALSE(result.error.isEmpty());
        else
            EXPECT_EQ(result.published, QLatin1String(c.published));
    }
    // first() on an empty list is not allowed, hence the ASSERT.
    ASSERT_FALSE(server.requested.isEmpty());
    EXPECT_EQ(server.requested.first(), versionPath);

    // A certificate nobody vouches for, or an address that is not HTTPS, fails before any text
    // is taken for a version.
    server.answer(versionPath, {200, "9.9.9", {}});
    // The same server, but without addTrustedCertificates. Its 9.9.9 would count as newer than
    // 6.9.8 if the text were read at all.
    const UpdateCheckResult untrusted =
        TUpdateCheck(QUrl(server.base())).check(QStringLiteral("6.9.8"));
    EXPECT_EQ(untrusted.outcome, UpdateCheckResult::Failed);
    EXPECT_TRUE(untrusted.published.isEmpty());
    const qsizetype before = server.requested.size();
    const UpdateCheckResult plain =
        TUpdateCheck(QUrl(QStringLiteral("http://localhost:1"))).check(QStringLiteral("6.9.8"));
    EXPECT_EQ(plain.outcome, UpdateCheckResult::Failed);
    // The text has to name the scheme, which tells a refused address from a mere failure to
    // connect to port 1.
    EXPECT_TRUE(plain.error.contains(QStringLiteral("https://")));
    EXPECT_EQ(server.requested.size(), before);
}

// A server that says nothing, or one byte now and then, ends the check with a clear text:
// silence at the time-out, a slow trickle at the whole answer's deadline.
TEST(UpdateCheck, SilentOrTricklingServerEndsAtItsLimitWithAClearText)
{
    UpdateServer server;
    struct Case
    {
        const char *what;
        UpdateServer::Response response;
        const char *error;
    };
    // The trickle body is 45 bytes at 100 ms each, about 4.5 s in all. No gap reaches the 400 ms
    // time-out, so only the 1500 ms deadline can end it. The padding is blanks, so the body alone
    // would be no reason to fail.
    const Case cases[] = {
        {"silent", {200, "6.9.8", {}, 0, true}, "O servidor de atualização não respondeu dentro de 0.4 segundos."},
        {"trickle", {200, "6.9.8" + QByteArray(40, ' '), {}, 100, false},
         "O servidor de atualização não respondeu dentro de 1.5 segundos."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        server.answer(versionPath, c.response);
        TUpdateCheck check{QUrl(server.base())};
        check.addTrustedCertificates({UpdateServer::certificate()});
        check.setTimeoutMs(400);
        check.setDeadlineMs(1500);
        QElapsedTimer clock;
        clock.start();
        const UpdateCheckResult result = check.check(QStringLiteral("6.9.8"));
        // Below the 4.5 s of the full trickle, so a check that waited for the whole body would
        // fail here.
        EXPECT_LT(clock.elapsed(), 4000);
        EXPECT_EQ(result.outcome, UpdateCheckResult::Failed);
        EXPECT_EQ(result.error, QString::fromUtf8(c.error));
    }
}

TEST(UpdateCheck, WindowSaysWhichIsNewerAndWritesNothing)
{
    UpdateServer server;
    TempDir home;
    qputenv("TOLVAREN_HOME", home.path().toUtf8());
    const QString cfg = home.filePath(QStringLiteral("Tolvaren.cfg"));
    SettingsFile settings(cfg);
    // The address is stored before the window is built and clicked, which takes its server from
    // these settings.
    settings.writeValue(QStringLiteral("AtualizacaoTolvaren"), QStringLiteral("Endereco"),
                        server.base());
    ScopedRecordingSink guard;

    TfrmVerificarAtualizacao window(nullptr, settings);
    // The installed version shows before any check.
    EXPECT_EQ(window.lblVersaoAtual->text(), QStringLiteral("Versão Atual: ") + programVersion());
    EXPECT_FALSE(programVersion().isEmpty());
    // Fixed here so that the expected texts do not depend on the program's real version.
    window.installedVersion = QStringLiteral("6.9.8");
    window.trustedCertificates = {UpdateServer::certificate()};
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Verificar Atualização Tolvaren"));

    // The failure comes first, while the site label still has no version, so a label changed by a
    // failed check would show.
    server.answer(versionPath, {404, "", {}});
    window.btnVerificarAtualizacao->click();
    ASSERT_EQ(guard.sink.entries().size(), 1);
    EXPECT_EQ(guard.sink.entries().first().kind, MessageSink::Kind::Error);
    EXPECT_TRUE(guard.sink.entries().first().text.startsWith(
        QStringLiteral("Ocorreu o seguinte erro ao tentar realizar o download: HTTP 404")));
    EXPECT_EQ(window.lblVersaoSite->text(), QStringLiteral("Versão Site:")) << "labels unchanged";
    EXPECT_TRUE(guard.sink.questions().isEmpty());

    struct Case
    {
        const char *published;
        const char *message;
    };
    const Case cases[] = {
        {"6.9.8\n", "Você já esta com a última versão instalada."},
        {"6.10.0", "A versão 6.10.0 está disponível (instalada: 6.9.8). Atualize o Tolvaren pelo "
                   "gerenciador de pacotes do sistema."},
        {"6.9.7",
         "A versão instalada (6.9.8) é mais nova que a publicada (6.9.7). Não há atualização "
         "a fazer."},
    };
    for (const Case &c : cases) {
        // Cleared per case, so a size of 1 counts the messages of this click alone.
        guard.sink.clear();
        server.answer(versionPath, {200, c.published, {}});
        window.btnVerificarAtualizacao->click();
        ASSERT_EQ(guard.sink.entries().size(), 1) << c.published;
        EXPECT_EQ(guard.sink.entries().first().kind, MessageSink::Kind::Information);
        EXPECT_EQ(guard.sink.entries().first().text, QString::fromUtf8(c.message));
        EXPECT_EQ(window.lblVersaoAtual->text(), QStringLiteral("Versão Atual: 6.9.8"));
        EXPECT_EQ(window.lblVersaoSite->text(),
                  QStringLiteral("Versão Site: ") + QString::fromUtf8(c.published).trimmed());
    }
    // The settings file written above must remain the only file in the home folder.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList{"Tolvaren.cfg"})
        << "nothing is downloaded beside the program";
    EXPECT_TRUE(guard.sink.questions().isEmpty()) << "nothing is offered to run";
    qunsetenv("TOLVAREN_HOME");
}
