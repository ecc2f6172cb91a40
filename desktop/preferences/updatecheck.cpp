/*
 * Fetches a short version text over HTTPS, checks its form and orders it against the installed
 * version. TUpdateCheck keeps the address, extra certificates and two time limits, which must be
 * set before check() runs; the exchange itself uses objects local to that call and holds the
 * caller in a nested event loop. The reply's end, an answer that is too long or the deadline stops
 * the wait, each by way of the finished signal. Early returns leave the outcome at Failed with a
 * reason in the error text, and only a well-formed answer reaches compareVersions.
 */
#include "updatecheck.h"

#include "language/interfacelanguage.h"
#include "settings/settingsfile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTimer>

namespace tolvaren {
namespace {

// A version file is a short line; anything longer is not one.
constexpr qint64 maxVersionBytes = 256;

} // namespace

int compareVersions(const QString &a, const QString &b)
{
    const QStringList left = a.trimmed().split(QLatin1Char('.'));
    const QStringList right = b.trimmed().split(QLatin1Char('.'));
    // Walks to the longer length, so "6.9" against "6.9.0" compares 0 with 0 at the end and counts
    // as equal.
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const QString l = left.value(i, QStringLiteral("0"));
        const QString r = right.value(i, QStringLiteral("0"));
        bool lNumber = false;
        bool rNumber = false;
        const qulonglong ln = l.toULongLong(&lNumber);
        const qulonglong rn = r.toULongLong(&rNumber);
        // Numbers put "6.10" after "6.9", which text order would reverse. A part with a letter, or
        // one too large for 64 bits, falls to the text comparison: "9b" comes after "9".
        if (lNumber && rNumber) {
            if (ln != rn)
                return ln < rn ? -1 : 1;
        } else if (const int c = l.compare(r); c != 0) {
            return c < 0 ? -1 : 1;
        }
    }
    return 0;
}

TUpdateCheck::TUpdateCheck(QUrl base) : m_base(std::move(base)) {}

void TUpdateCheck::addTrustedCertificates(const QList<QSslCertificate> &certificates)
{
    m_trusted += certificates;
}

UpdateCheckResult TUpdateCheck::check(const QString &installedVersion) const
{
    UpdateCheckResult result;
    // Refused before any request goes out.
    if (m_base.scheme() != QLatin1String("https") || m_base.host().isEmpty()) {
        result.error = QCoreApplication::translate(
                           "tolvaren::TfrmVerificarAtualizacao",
                           "O endereço do servidor de atualização precisa começar com https://: %1")
                           .arg(m_base.toString());
        return result;
    }
    QUrl url = m_base;
    QString path = url.path();
    // versionPath() starts with a slash, so trailing ones go first: "/a/" becomes "/a" and the
    // joined path has no double slash.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + versionPath());

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(m_timeoutMs);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // These are added to the default authorities and do not replace them.
    if (!m_trusted.isEmpty())
        ssl.addCaCertificates(m_trusted);
    request.setSslConfiguration(ssl);

    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.get(request);
    QByteArray body;
    bool tooLong = false;
    // readAll() empties the reply's buffer, so the pieces are collected in body; byte 257 ends the
    // transfer instead of letting a long answer fill memory.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        body += reply->readAll();
        if (body.size() > maxVersionBytes) {
            tooLong = true;
            reply->abort();
        }
    });
    bool overDeadline = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
        // Set before abort(), which emits finished; after the loop this flag tells the deadline
        // from the silence time-out, as both report a cancelled operation.
        overDeadline = true;
        reply->abort();
    });
    deadline.start(m_deadlineMs);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished sends no further signal, and the loop would then never
    // quit.
    if (!reply->isFinished())
        loop.exec();
    deadline.stop();
    body += reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Tested first, because the abort for length also shows up as a cancelled operation and would
    // be reported as a time-out.
    if (tooLong) {
        result.error =
            QCoreApplication::translate("tolvaren::TfrmVerificarAtualizacao",
                                        "A resposta do servidor não é um número de versão.");
    } else if (overDeadline || reply->error() == QNetworkReply::OperationCanceledError) {
        // Only the deadline and the silence time-out cancel the request.
        result.error = QCoreApplication::translate("tolvaren::TfrmVerificarAtualizacao",
                                                   "O servidor de atualização não respondeu "
                                                   "dentro de %1 segundos.")
                           .arg((overDeadline ? m_deadlineMs : m_timeoutMs) / 1000.0);
    } else if (reply->error() != QNetworkReply::NoError) {
        // A status of 0 means that no HTTP answer arrived, as when the host is not found, so Qt's
        // own text is shown.
        result.error =
            status > 0
                ? QStringLiteral("HTTP %1 %2")
                      .arg(status)
                      .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                : reply->errorString();
    }
    reply->deleteLater();
    if (!result.error.isEmpty())
        return result;

    result.published = trimmedSetting(QString::fromUtf8(body));
    // Turns down an empty body and, by its angle brackets, an HTML page sent with a success
    // status.
    static const QRegularExpression versionForm(QStringLiteral("^[0-9A-Za-z]+(\\.[0-9A-Za-z]+)*$"));
    if (!versionForm.match(result.published).hasMatch()) {
        result.error =
            QCoreApplication::translate("tolvaren::TfrmVerificarAtualizacao",
                                        "A resposta do servidor não é um número de versão.");
        return result;
    }
    // The published version comes first, so 1 means the server is ahead: "6.10" against an
    // installed "6.9" gives Newer.
    const int order = compareVersions(result.published, installedVersion);
    result.outcome = order == 0  ? UpdateCheckResult::Equal
                     : order > 0 ? UpdateCheckResult::Newer
                                 : UpdateCheckResult::Older;
    return result;
}

QString updateServerSetting(const SettingsFile &settings)
{
    const QString stored =
        settings.readValue(QStringLiteral("AtualizacaoTolvaren"), QStringLiteral("Endereco"))
            .trimmed();
    // A value of blanks counts as missing too; the scheme is judged later, in check().
    return stored.isEmpty() ? QStringLiteral("https://tolvaren.example") : stored;
}

} // namespace tolvaren
