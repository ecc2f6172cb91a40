#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace tolvaren {

// The most that one answer of a CouchDB server may hold unless the settings say otherwise.
inline constexpr qint64 DefaultCouchResponseLimit = 128 * 1024 * 1024;

// The proxy that CouchDB requests go through, as the settings table describes it, and the
// largest answer the client takes (read with them at each connect).
struct CouchProxySettings
{
    bool useProxy = false;
    QString host;
    int port = 0;
    bool useAuthentication = false;
    QString user;
    QString password; // clear text
    qint64 responseLimit = DefaultCouchResponseLimit;
};

// Reads the proxy keys (USE_PROXY_SERVER, PROXY_SERVER, PROXY_PORT,
// USE_AUTHENTIC_PROXY_SERVER, USERNAME_PROXY_SERVER, PASSWORD_PROXY_SERVER) and the answer
// limit COUCHDB_TAMANHO_MAXIMO_MB through `configValue(key)`; texts are trimmed, a port that
// is no whole number counts as 0, a limit that is no positive whole number keeps the default.
// The stored proxy password is opened with `unscramble` when it is not blank and the proxy
// and its authentication are switched on (a password that is not used cannot stop a connect).
CouchProxySettings
couchProxySettingsFrom(const std::function<QString(const QString &)> &configValue,
                       const std::function<QString(const QString &)> &unscramble);

// Where connections read the proxy settings at each connect; without a reader no proxy is used.
void setCouchProxySettingsReader(std::function<CouchProxySettings()> reader);

// The proxy settings of the repository's settings table, read on the calling thread through
// a copy of the data module's repository connection (so run threads may call it too), with
// the stored password opened. No proxy when no repository connection is defined; Error
// when the repository cannot be read or the password cannot be opened.
CouchProxySettings readCouchProxySettingsFromRepository();

// Installs readCouchProxySettingsFromRepository() as the reader; both programs call it at
// start.
void installCouchProxySettingsReader();

// The connection to one CouchDB database over HTTP or HTTPS. Requests are synchronous (a
// local event loop), so an object works on whichever thread uses it; one thread at a time.
// Certificates and host names are always checked. Every path segment (database, document
// id, attachment name) is percent-encoded on its own, so no id can change the request.
class TCouchConnection
{
public:
    enum RequestKind { rkGet = 0, rkPost = 1, rkDelete = 2, rkPut = 3 };

    static inline const QString NotFoundAnswer = QStringLiteral("{ \"error\": \"not_found\" }");
    static inline const QString RevisionConflictAnswer =
        QStringLiteral("{ \"error\": \"revision_conflict\" }");
    static inline const QString OkAnswer = QStringLiteral("{\"ok\":true}");

    TCouchConnection();
    ~TCouchConnection();
    TCouchConnection(const TCouchConnection &) = delete;
    TCouchConnection &operator=(const TCouchConnection &) = delete;

    QString Protocolo;
    QString ServerAddress;
    int ServerPort = 0;
    QString DataBaseName;
    bool BasicAuthentication = false;
    QString UserName;
    QString Password;
    QString DocumentId;
    QString DocumentJSON;

    bool Connected() const { return m_connected; }
    // true checks the settings, builds the address and probes the database (the answer must
    // be a database's description), raising tolvaren::Error on any failure (the state is
    // then unchanged); false disconnects and forgets the server settings.
    void SetConnected(bool connected);

    // The base address built at connect ("http://host:5984/db").
    const QString &URL() const { return m_url; }

    // The "key" of every row of _all_docs, each followed by CR LF; empty when the answer is
    // not a JSON object with rows.
    QString ListDocs();

    QString GetDocument(const QString &documentId);
    QString GetRevDocument(const QString &documentId);
    QString FindDocs(const QString &expression);
    QString GetAllDocs();
    QString SaveDocument(const QString &documentJson);
    QString EditDocument(const QString &documentId, const QString &documentJson);
    // `revision` is the query text after "?" ("rev=" and the revision).
    QString DeleteDocument(const QString &documentId, const QString &revision);
    // The attachment's bytes; nothing when the server answers 404.
    std::optional<QByteArray> GetAttachment(const QString &documentId, const QString &name);
    // Stores the whole file as an attachment named after the file (without its folder).
    QString AttachmentsDoc(const QString &documentId, const QString &contentType,
                           const QString &revision, const QString &fileName);
    static QString StreamToString(const std::optional<QByteArray> &stream);

    // A new connection with the same settings (not the proxy, read at each connect),
    // connected when asked; owned by the caller.
    std::unique_ptr<TCouchConnection> Clone(bool connect) const;

    // The request primitive: the path segments below the database and an optional query.
    QString SendRequest(RequestKind kind, const QStringList &segments, const QString &query,
                        const QString &contentType, const QByteArray &body = {});

    // Milliseconds a request may stay silent before it fails, and the whole time the probe
    // of a connect may take.
    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int milliseconds) { m_timeoutMs = milliseconds; }
    // Milliseconds any other request may take from start to end, however steadily the
    // server trickles its answer.
    int deadlineMs() const { return m_deadlineMs; }
    void setDeadlineMs(int milliseconds) { m_deadlineMs = milliseconds; }
    // Bytes one answer may hold (the settings' limit at each connect): more fails the
    // request, whatever the server declared.
    qint64 responseLimit() const { return m_proxy.responseLimit; }
    void setResponseLimit(qint64 bytes) { m_proxy.responseLimit = bytes; }

    // The address of a request, each segment percent-encoded on its own.
    QString requestUrl(const QStringList &segments, const QString &query) const;

private:
    struct Reply
    {
        int status = 0;
        QByteArray body;
    };
    Reply send(RequestKind kind, const QStringList &segments, const QString &query,
               const QString &contentType, const QByteArray &body,
               const QList<int> &answeredStatuses);
    QNetworkAccessManager &manager();

    bool m_connected = false;
    bool m_plainAuthWarned = false;
    QString m_url;
    QString m_scheme;
    QString m_host;
    int m_port = 0;
    QString m_database;
    bool m_authenticate = false;
    QString m_user;
    QString m_password;
    CouchProxySettings m_proxy;
    int m_timeoutMs = 60000;
    int m_deadlineMs = 600000;
    // The connect's probe runs under the shorter deadline.
    bool m_probing = false;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

} // namespace tolvaren
