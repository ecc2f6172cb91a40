#include "db/firebirdclient.h"

#include "common/error.h"

#include <QLibrary>
#include <QMutex>
#include <ibase.h>

namespace tolvaren {
namespace {

using ExecuteImmediate = ISC_STATUS (*)(ISC_STATUS *, isc_db_handle *, isc_tr_handle *,
                                        unsigned short, const ISC_SCHAR *, unsigned short,
                                        const XSQLDA *);
using DetachDatabase = ISC_STATUS (*)(ISC_STATUS *, isc_db_handle *);
using Interpret = ISC_LONG (*)(ISC_SCHAR *, unsigned int, const ISC_STATUS **);

struct ClientApi
{
    ExecuteImmediate executeImmediate = nullptr;
    DetachDatabase detachDatabase = nullptr;
    Interpret interpret = nullptr;
};

const ClientApi &clientApi()
{
    static QMutex mutex;
    static ClientApi api;
    static QLibrary library;
    QMutexLocker lock(&mutex);
    if (api.executeImmediate)
        return api;
    library.setFileNameAndVersion(QStringLiteral("fbclient"), 2);
    if (!library.load())
        throw Error(QStringLiteral("Biblioteca cliente do Firebird não encontrada (instale o "
                                   "pacote Debian libfbclient2): %1")
                        .arg(library.errorString()));
    api.executeImmediate =
        reinterpret_cast<ExecuteImmediate>(library.resolve("isc_dsql_execute_immediate"));
    api.detachDatabase = reinterpret_cast<DetachDatabase>(library.resolve("isc_detach_database"));
    api.interpret = reinterpret_cast<Interpret>(library.resolve("fb_interpret"));
    if (!api.executeImmediate || !api.detachDatabase || !api.interpret) {
        api = {};
        throw Error(QStringLiteral("Biblioteca cliente do Firebird incompleta: %1")
                        .arg(library.fileName()));
    }
    return api;
}

QString quoted(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString statusText(const ClientApi &api, const ISC_STATUS *status)
{
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS *cursor = status;
    while (api.interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << QString::fromLocal8Bit(buffer);
    return lines.join(QLatin1Char('\n'));
}

bool isIdentifier(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'))
            || c.unicode() > 127)
            return false;
    }
    return true;
}

} // namespace

QString firebirdCreateStatement(const FirebirdCreateOptions &options, bool withPassword)
{
    QString sql = QStringLiteral("CREATE DATABASE %1 USER %2").arg(quoted(options.database),
                                                                   quoted(options.user));
    if (withPassword)
        sql += QStringLiteral(" PASSWORD %1").arg(quoted(options.password));
    sql += QStringLiteral(" PAGE_SIZE %1").arg(options.pageSize);
    if (!options.characterSet.isEmpty())
        sql += QStringLiteral(" DEFAULT CHARACTER SET %1").arg(options.characterSet);
    return sql;
}

void createFirebirdDatabase(const FirebirdCreateOptions &options)
{
    // A character set is a bare name in this statement, so only plain names pass.
    if (!options.characterSet.isEmpty() && !isIdentifier(options.characterSet))
        throw Error(QStringLiteral("Conjunto de caracteres inválido: %1").arg(options.characterSet));
    const ClientApi &api = clientApi();
    const QByteArray sql = firebirdCreateStatement(options, true).toUtf8();
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    if (api.executeImmediate(status, &db, &tr, 0, sql.constData(),
                             static_cast<unsigned short>(options.dialect), nullptr)) {
        throw Error(statusText(api, status));
    }
    ISC_STATUS_ARRAY detachStatus = {};
    if (db && api.detachDatabase(detachStatus, &db))
        throw Error(statusText(api, detachStatus));
}

} // namespace tolvaren
