/*
 * Builds a CREATE DATABASE statement from the options and runs it through the loaded client
 * library, outside Qt's SQL layer. Quoting protects the text options, while the character set goes
 * in bare and is checked before the library is touched. A successful run leaves an attachment
 * open, which is detached at once; any failure becomes an Error.
 */
#include "db/firebirdclient.h"

#include "common/error.h"
#include "db/firebirdapi.h"

#include <ibase.h>

#include <QCoreApplication>

namespace tolvaren {
namespace {

// Shown by the repository creation.
struct FirebirdClient
{
    Q_DECLARE_TR_FUNCTIONS(FirebirdClient)
};

QString quoted(const QString &text)
{
    // Doubling inner quotes keeps the literal closed where it should: O'Neil becomes 'O''Neil'.
    QString out = text;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}


bool isIdentifier(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        // isLetterOrNumber() also accepts accented letters, so the code limit narrows the set to
        // ASCII.
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'))
            || c.unicode() > 127)
            return false;
    }
    return true;
}

} // namespace

QString firebirdCreateStatement(const FirebirdCreateOptions &options, bool withPassword)
{
    // The two-argument arg() substitutes in one pass, so a "%2" inside the database path stays as
    // typed.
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
        throw Error(
            FirebirdClient::tr("Conjunto de caracteres inválido: %1").arg(options.characterSet));
    const FirebirdApi &api = firebirdApi();
    const QByteArray sql = firebirdCreateStatement(options, true).toUtf8();
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    // Both handles start at zero because the statement itself creates the attachment.
    isc_tr_handle tr = 0;
    if (api.executeImmediate(status, &db, &tr, 0, sql.constData(),
                             static_cast<unsigned short>(options.dialect), nullptr)) {
        throw Error(firebirdStatusText(status));
    }
    ISC_STATUS_ARRAY detachStatus = {};
    if (db && api.detachDatabase(detachStatus, &db))
        throw Error(firebirdStatusText(detachStatus));
}

} // namespace tolvaren
