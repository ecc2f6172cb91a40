/*
 * Gives a test a CouchDB database that lasts as long as one object, and turns tables and errors
 * into text that a test can compare. The database itself is created and dropped by plain HTTP
 * requests, while documents and attachments go through a TCouchConnection opened on it. With no
 * server address both the name and the connection stay empty, so a test has to ask available()
 * before it stores something. A document must be stored before a file is attached to it, because
 * the attachment request carries the document's revision.
 */
#pragma once

// A private database on the CouchDB-compatible test server for the document-source tests.

#include "common/error.h"
#include "documents/couchconnection.h"
#include "memtable/memtable.h"
#include "testsupport/testsupport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <functional>
#include <memory>

namespace tolvaren::test {

// Waits in a local event loop, so the caller sees a synchronous call. An HTTP refusal is not told
// apart here: its body comes back like that of a success.
inline QByteArray couchHttp(const QByteArray &verb, const QString &url, const QByteArray &body = {})
{
    QNetworkAccessManager nam;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // Declared after the manager and so destroyed before it. The manager is the reply's parent and
    // would otherwise delete it a second time.
    std::unique_ptr<QNetworkReply> reply(nam.sendCustomRequest(request, verb, body));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return reply->readAll();
}

class CouchDatabase
{
public:
    // A new empty database; `available` is false when the server is not running.
    explicit CouchDatabase(const QString &stem)
    {
        m_base = couchDbUrl();
        if (m_base.isEmpty())
            return;
        // CouchDB accepts no capitals in a database name, and a '#' would start a fragment in the
        // URL. The process id keeps test programs that run side by side apart: stem "Load-A" in
        // process 812 gives a name that begins with "load_a_812_".
        name = (stem + QLatin1Char('_') + QString::number(QCoreApplication::applicationPid()) +
                QLatin1Char('_') + uniqueConnectionName(QStringLiteral("d")))
                   .toLower()
                   .replace(QLatin1Char('#'), QLatin1Char('_'))
                   .replace(QLatin1Char('-'), QLatin1Char('_'));
        couchHttp("PUT", m_base + QLatin1Char('/') + name);
        const QUrl url(m_base);
        couch = std::make_unique<TCouchConnection>();
        couch->Protocolo = url.scheme();
        couch->ServerAddress = url.host();
        // An address without an explicit port gives 0 here.
        couch->ServerPort = url.port(0);
        couch->DataBaseName = name;
        couch->SetConnected(true);
    }
    ~CouchDatabase()
    {
        // The name is empty only when there was no server address, and then there is nothing to
        // drop.
        if (!name.isEmpty())
            couchHttp("DELETE", m_base + QLatin1Char('/') + name);
    }
    bool available() const { return couch != nullptr; }

    // Stores a document under its id (the text is sent as written).
    void put(const QString &id, const QByteArray &json)
    {
        const QString answer = couch->SendRequest(TCouchConnection::rkPut, {id}, {},
                                                  QStringLiteral("application/json"), json);
        EXPECT_TRUE(answer.contains(QLatin1String("\"ok\""))) << answer.toStdString();
    }
    // Many documents in one request: `docs` is a JSON array text.
    void bulk(const QByteArray &docs)
    {
        // Ten minutes, for large arrays. The limit stays on the connection for the requests that
        // follow.
        couch->setTimeoutMs(600000);
        const QString answer = couch->SendRequest(TCouchConnection::rkPost, {QStringLiteral("_bulk_docs")},
                                                  {}, QStringLiteral("application/json"),
                                                  "{\"docs\":" + docs + "}");
        // _bulk_docs answers with one entry per document, so a single refused document shows up as
        // an "error" member somewhere in the text.
        EXPECT_FALSE(answer.contains(QLatin1String("\"error\""))) << answer.left(500).toStdString();
    }
    void attach(const QString &id, const QString &attachment, const QByteArray &bytes,
                const QString &contentType)
    {
        // CouchDB wants the current revision before it changes an existing document. Quotes around
        // it must go, as it is placed bare in the query.
        const QString rev = couch->GetRevDocument(id).remove(QLatin1Char('"'));
        const QString answer =
            couch->SendRequest(TCouchConnection::rkPut, {id, attachment},
                               QStringLiteral("rev=") + rev, contentType, bytes);
        EXPECT_TRUE(answer.contains(QLatin1String("\"ok\""))) << answer.toStdString();
    }

    QString name;
    std::unique_ptr<TCouchConnection> couch;

private:
    QString m_base;
};

// Walks the table with its own cursor, which is left at the end. A row of 1, null and "a" gives
// "1|<null>|a", so a null differs from an empty text.
inline QStringList tableRows(TMemTable &t)
{
    QStringList rows;
    for (t.First(); !t.Eof(); t.Next()) {
        QStringList cells;
        for (int i = 0; i < t.FieldCount(); ++i) {
            const QVariant v = t.Value(i);
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        rows << cells.join(u'|');
    }
    return rows;
}

// Gives an empty text when f returns normally. Only Error is caught; another exception type passes
// on to the test.
inline QString errorText(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Error &e) {
        return e.message();
    }
    return {};
}

} // namespace tolvaren::test
