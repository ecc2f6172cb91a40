/*
 * Checks and makes password hashes with libsodium, and reads which permissions a login's group
 * allows. HashUserPassword and ValidateLogin must prepare the typed text in the same way, trimmed
 * and then in UTF-8, or stored hashes stop matching. Both permission queries start from
 * permissionRows, which binds the login and then the kind; HasStepPermission appends a third
 * condition, so its value comes last.
 */
#include "security/permissions.h"

#include "common/error.h"
#include "db/sqlerrortext.h"
#include "repository/repositoryrows.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <sodium.h>

namespace tolvaren {
namespace {

// Shown when a password cannot be protected.
struct Permissions
{
    Q_DECLARE_TR_FUNCTIONS(Permissions)
};

QSqlQuery runBound(QSqlDatabase db, const QString &sql, const QVariantList &params)
{
    return runRepositoryQuery(db, sql, params);
}

QString textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

// sodium_init() returns 1 when the library is already set up, so calling this before every use is
// fine and only a negative result is an error.
void initSodium()
{
    if (sodium_init() < 0)
        throw Error(Permissions::tr("Não foi possível iniciar a biblioteca de criptografia."));
}

const QString permissionRows = QStringLiteral(
    "SELECT P.ZARN_PERMISSAO_NAME FROM ZARN_USUARIO U "
    "JOIN ZARN_PERMISSAO P ON P.ZARN_GRUPO_ID = U.ZARN_GRUPO_ID "
    "WHERE U.ZARN_USUARIO_LOGIN = ? AND P.ZARN_PERMISSAO_TIPO = ? "
    "AND P.ZARN_PERMISSAO_ACTION = 'S'");

} // namespace

bool ValidateLogin(const QString &login, const QString &password, QSqlDatabase db)
{
    QSqlQuery query = runBound(db,
                               QStringLiteral("SELECT ZARN_USUARIO_SENHA FROM ZARN_USUARIO "
                                              "WHERE ZARN_USUARIO_LOGIN = ?"),
                               {login.trimmed()});
    QByteArray stored = query.next() ? textOf(query.value(0)).trimmed().toUtf8() : QByteArray();
    // STRBYTES counts the closing zero byte, so a usable hash must be shorter than it.
    const bool usable = !stored.isEmpty() && stored.size() < crypto_pwhash_STRBYTES;
    initSodium();
    // A login that does not exist, or has no usable hash, costs a whole check too: the time
    // of the answer must not tell which logins exist.
    static const QByteArray standIn = HashUserPassword(QStringLiteral("\x01")).toLatin1();
    if (!usable)
        stored = standIn;
    const QByteArray typed = password.trimmed().toUtf8();
    const bool matches = crypto_pwhash_str_verify(stored.constData(), typed.constData(),
                                                  static_cast<unsigned long long>(typed.size())) == 0;
    return usable && matches;
}

// The text holds its own random salt and limits, so hashing one password twice gives different
// texts; compare through ValidateLogin, never by equality.
QString HashUserPassword(const QString &password)
{
    initSodium();
    const QByteArray typed = password.trimmed().toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits keep the stored text within the 100 characters of the column.
    if (crypto_pwhash_str(out, typed.constData(), static_cast<unsigned long long>(typed.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Error(Permissions::tr("Memória insuficiente para proteger a senha."));
    return QString::fromLatin1(out);
}

// An unknown login gives an empty list, the same as a group with nothing allowed.
QStringList AllowedPermissionNames(const QString &login, int kind, QSqlDatabase db)
{
    QSqlQuery query = runBound(db, permissionRows, {login.trimmed(), kind});
    QStringList names;
    while (query.next())
        names << textOf(query.value(0)).trimmed();
    return names;
}

bool HasStepPermission(const QString &login, const QString &name, QSqlDatabase db)
{
    QSqlQuery query = runBound(db, permissionRows + QStringLiteral(" AND P.ZARN_PERMISSAO_NAME = ?"),
                               {login.trimmed(), int(StepPermission), name.trimmed()});
    return query.next();
}

// Step 3 gives "Etapa3de6"; the number is not checked against a range.
QString StepPermissionName(int step)
{
    return QStringLiteral("Etapa%1de6").arg(step);
}

} // namespace tolvaren
