/*
 * Turns a failed reply into a Portuguese sentence picked by its error code. The address and host
 * are taken from the reply once and shared by the cases, and a code without a case falls back to
 * Qt's own error text.
 */
#include "common/networktext.h"

#include <QCoreApplication>
#include <QNetworkReply>

namespace tolvaren {
namespace {

// The texts of failed requests.
struct NetworkText
{
    // Gives a plain struct a tr() with its own translation context, without making it a QObject.
    Q_DECLARE_TR_FUNCTIONS(NetworkText)
};

} // namespace

QString networkErrorText(const QNetworkReply &reply, int silentMs)
{
    const QUrl url = reply.url();
    // A user name or password written into the URL is kept out of `where`.
    const QString where = url.toDisplayString(QUrl::RemoveUserInfo);
    const QString host = url.host();
    switch (reply.error()) {
    case QNetworkReply::OperationCanceledError:
        // Cancellation counts as silence only when the caller gives a time: 1500 reads as "1.5 s",
        // while 0 selects the plain text. The address goes in last, so that an escape in it such
        // as "%2F" is not taken for a placeholder.
        return silentMs > 0 ? NetworkText::tr("O servidor %1 ficou %2 s sem responder (%3).")
                                  .arg(host)
                                  .arg(silentMs / 1000.0)
                                  .arg(where)
                            : NetworkText::tr("A requisição a %1 foi cancelada.").arg(where);
    case QNetworkReply::TimeoutError:
        return NetworkText::tr("O servidor %1 não respondeu a tempo (%2).").arg(host, where);
    case QNetworkReply::ConnectionRefusedError:
        return NetworkText::tr("O servidor %1 recusou a conexão (%2).").arg(host, where);
    case QNetworkReply::RemoteHostClosedError:
        return NetworkText::tr("O servidor %1 fechou a conexão antes de responder (%2).")
            .arg(host, where);
    case QNetworkReply::HostNotFoundError:
        return NetworkText::tr("O servidor %1 não foi encontrado (%2).").arg(host, where);
    case QNetworkReply::SslHandshakeFailedError:
        return NetworkText::tr("A conexão segura com %1 falhou: o certificado não foi aceito "
                               "(%2).")
            .arg(host, where);
    // `host` is the requested server, not the proxy, so the proxy texts leave it out.
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return NetworkText::tr("O proxy não atendeu a requisição a %1.").arg(where);
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return NetworkText::tr("O proxy recusou o usuário ou a senha (%1).").arg(where);
    case QNetworkReply::AuthenticationRequiredError:
        return NetworkText::tr("O servidor %1 recusou o usuário ou a senha (%2).").arg(host, where);
    default:
        // Passing both texts to one arg() call fills them in a single pass, which keeps "%2F" in
        // an address intact.
        return NetworkText::tr("A requisição a %1 falhou: %2").arg(where, reply.errorString());
    }
}

} // namespace tolvaren
