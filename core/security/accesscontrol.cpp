/*
 * Reads and writes the users, groups and permissions tables, and keeps each user's login failures
 * as text in the settings table. The checks on security groups share one subquery, securityGroups,
 * whose three placeholders are filled by securityParams; each caller must bind its own value
 * before or after them, as its SQL text runs. For failures, RecordLoginFailure raises the count
 * and stamps the time, LoginWaitSeconds turns both into a remaining wait, and ClearLoginFailures
 * sets the count back to zero.
 */
#include "security/accesscontrol.h"

#include "db/transactionguard.h"
#include "repository/repositoryrows.h"
#include "security/permissions.h"
#include "settings/configtable.h"

#include <QSqlQuery>
#include <algorithm>

namespace tolvaren {
namespace {

// Turns an omitted connection into the repository's own, so that a transaction guard and the
// statements under it share one connection.
QSqlDatabase connectionOf(QSqlDatabase db)
{
    return db.isValid() ? db : repositoryConnection();
}

int countOf(QSqlDatabase db, const QString &sql, const QVariantList &params)
{
    QSqlQuery query = runRepositoryQuery(db, sql, params);
    return query.next() ? query.value(0).toInt() : 0;
}

// The settings key that holds a user's failures ("count;time of the last one, UTC"), or empty
// when no user has that login.
QString failureKey(const QString &login, QSqlDatabase db)
{
    QSqlQuery query = runRepositoryQuery(
        db, QStringLiteral("SELECT ZARN_USUARIO_ID FROM ZARN_USUARIO WHERE ZARN_USUARIO_LOGIN = ?"),
        {login.trimmed()});
    return query.next() ? QStringLiteral("LOGIN_FALHAS_%1").arg(query.value(0).toInt()) : QString();
}

// An invalid time means that no failure is dated, and LoginWaitSeconds then asks for no wait.
struct Failures
{
    int count = 0;
    QDateTime last;
};

// A value such as "0" has no second section, so the time stays invalid; a count that is not a
// number reads as 0.
Failures readFailures(const QString &key, QSqlDatabase db)
{
    if (key.isEmpty())
        return {};
    const QString value = GetConfigValue(key, QStringLiteral("0"), connectionOf(db), true);
    Failures failures;
    failures.count = value.section(QLatin1Char(';'), 0, 0).toInt();
    failures.last = QDateTime::fromString(value.section(QLatin1Char(';'), 1), Qt::ISODate);
    return failures;
}

// DISTINCT keeps two rows of the same name from passing for two permissions. The three
// placeholders and the 3 in HAVING must both match the length of SecurityPermissionNames().
const QString securityGroups = QStringLiteral(
    "SELECT P.ZARN_GRUPO_ID FROM ZARN_PERMISSAO P "
    "WHERE P.ZARN_PERMISSAO_TIPO = 1 AND P.ZARN_PERMISSAO_ACTION = 'S' "
    "AND UPPER(TRIM(P.ZARN_PERMISSAO_NAME)) IN (?, ?, ?) "
    "GROUP BY P.ZARN_GRUPO_ID HAVING COUNT(DISTINCT UPPER(TRIM(P.ZARN_PERMISSAO_NAME))) = 3");

// Upper case here because the subquery compares with UPPER(TRIM(...)).
QVariantList securityParams()
{
    QVariantList params;
    for (const QString &name : SecurityPermissionNames())
        params << name.toUpper();
    return params;
}

} // namespace

QStringList SecurityPermissionNames()
{
    return {QStringLiteral("GrupoUsurios1"), QStringLiteral("Permisses1"), QStringLiteral("Usurios1")};
}

// Reads the allowed names once and looks for each needed one among them; a login without a user
// yields an empty list and so false.
bool HoldsSecurityPermissions(const QString &login, QSqlDatabase db)
{
    const QStringList allowed = AllowedPermissionNames(login, MenuPermission, db);
    const QStringList needed = SecurityPermissionNames();
    return std::all_of(needed.begin(), needed.end(), [&](const QString &name) {
        return allowed.contains(name, Qt::CaseInsensitive);
    });
}

// The excepted group is bound first because its placeholder stands before the subquery.
bool SecurityGroupHasUser(QSqlDatabase db, int exceptGroupId)
{
    return countOf(db,
                   QStringLiteral("SELECT COUNT(*) FROM ZARN_USUARIO U WHERE U.ZARN_GRUPO_ID <> ? "
                                  "AND U.ZARN_GRUPO_ID IN (") +
                       securityGroups + QLatin1Char(')'),
                   QVariantList{exceptGroupId} + securityParams()) > 0;
}

int SecurityUserCount(QSqlDatabase db, int exceptUserId)
{
    return countOf(db,
                   QStringLiteral("SELECT COUNT(*) FROM ZARN_USUARIO U WHERE U.ZARN_USUARIO_ID <> ? "
                                  "AND U.ZARN_GRUPO_ID IN (") +
                       securityGroups + QLatin1Char(')'),
                   QVariantList{exceptUserId} + securityParams());
}

// Here the subquery comes first, so the group id is bound last, the reverse of the two counts
// above.
bool IsSecurityGroup(int groupId, QSqlDatabase db)
{
    return countOf(db, QStringLiteral("SELECT COUNT(*) FROM (") + securityGroups +
                           QStringLiteral(") S WHERE S.ZARN_GRUPO_ID = ?"),
                   securityParams() + QVariantList{groupId}) > 0;
}

int UserCount(QSqlDatabase db)
{
    return countOf(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_USUARIO"), {});
}

bool MenuEntryAllowed(const QString &login, const QString &entry, QSqlDatabase db)
{
    return AllowedPermissionNames(login, MenuPermission, db).contains(entry, Qt::CaseInsensitive);
}

// A login that has no row gives false; next() must succeed before the value is read.
bool UserMustChangePassword(const QString &login, QSqlDatabase db)
{
    QSqlQuery query = runRepositoryQuery(
        db,
        QStringLiteral("SELECT ZARN_USUARIO_ALT_SENHA FROM ZARN_USUARIO WHERE ZARN_USUARIO_LOGIN = ?"),
        {login.trimmed()});
    return query.next() && query.value(0).toString().trimmed() == QLatin1String("S");
}

// The hash is made before the transaction starts, since it is slow by design and can raise Error.
// One UPDATE sets both columns, so the change flag cannot be cleared without the new hash being
// stored.
void ChangeUserPassword(const QString &login, const QString &newPassword, QSqlDatabase db)
{
    const QString hash = HashUserPassword(newPassword);
    TransactionGuard transaction(connectionOf(db));
    runRepositoryQuery(connectionOf(db),
                       QStringLiteral("UPDATE ZARN_USUARIO SET ZARN_USUARIO_SENHA = ?, "
                                      "ZARN_USUARIO_ALT_SENHA = 'N' WHERE ZARN_USUARIO_LOGIN = ?"),
                       {hash, login.trimmed()});
    transaction.commit();
}

// The CAST gives the parameter a type, which the server cannot infer from UPPER(?) alone. The
// count includes the user's own row, so a caller that edits a user must allow for an unchanged
// login.
bool LoginTaken(const QString &login, QSqlDatabase db)
{
    return countOf(db,
                   QStringLiteral("SELECT COUNT(*) FROM ZARN_USUARIO "
                                  "WHERE UPPER(ZARN_USUARIO_LOGIN) = UPPER(CAST(? AS VARCHAR(30)))"),
                   {login.trimmed()}) > 0;
}

// For example, 3 failures give 0, 4 give 30, 5 give 60 and 8 give 480; 9 would give 960 and is cut
// to 900. Capping the shift at 5 also keeps a large count from overflowing the int.
int LoginDelaySeconds(int failures)
{
    if (failures < 4)
        return 0;
    // 30 s after the fourth failure, doubling up to a quarter of an hour.
    return std::min(30 << std::min(failures - 4, 5), 900);
}

int LoginFailureCount(const QString &login, QSqlDatabase db)
{
    return readFailures(failureKey(login, db), db).count;
}

// With 5 failures the delay is 60 s, so 20 s after the last one 40 remain. The times are compared
// as instants, so `now` may be in local time.
int LoginWaitSeconds(const QString &login, const QDateTime &now, QSqlDatabase db)
{
    const Failures failures = readFailures(failureKey(login, db), db);
    const int delay = LoginDelaySeconds(failures.count);
    if (delay == 0 || !failures.last.isValid())
        return 0;
    const qint64 waited = failures.last.secsTo(now);
    // A clock set behind the last failure gives a negative time, which counts as 0, so the wait is
    // never longer than the delay.
    return waited >= delay ? 0 : int(delay - std::max<qint64>(waited, 0));
}

// Each failure also replaces the stored time, so the longer wait starts afresh from it. UTC lets
// stations in different time zones read the same moment.
void RecordLoginFailure(const QString &login, const QDateTime &now, QSqlDatabase db)
{
    const QString key = failureKey(login, db);
    if (key.isEmpty())
        return;
    const int count = readFailures(key, db).count + 1;
    SetConfigValue(key, QStringLiteral("%1;%2").arg(count).arg(now.toUTC().toString(Qt::ISODate)),
                   connectionOf(db));
}

// The count is read first so that a login without earlier failures writes nothing to the settings.
void ClearLoginFailures(const QString &login, QSqlDatabase db)
{
    const QString key = failureKey(login, db);
    if (!key.isEmpty() && readFailures(key, db).count != 0)
        SetConfigValue(key, QStringLiteral("0"), connectionOf(db));
}

int GroupUserCount(int groupId, QSqlDatabase db)
{
    return countOf(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_USUARIO WHERE ZARN_GRUPO_ID = ?"),
                   {groupId});
}

int GroupPermissionCount(int groupId, QSqlDatabase db)
{
    return countOf(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_PERMISSAO WHERE ZARN_GRUPO_ID = ?"),
                   {groupId});
}

// Only 'S' counts as allowed; any other action, null included, reads as not allowed.
QList<GroupPermission> LoadGroupPermissions(int groupId, QSqlDatabase db)
{
    QSqlQuery query = runRepositoryQuery(
        db,
        QStringLiteral("SELECT ZARN_PERMISSAO_TIPO, ZARN_PERMISSAO_NAME, ZARN_PERMISSAO_DESC, "
                       "ZARN_PERMISSAO_ACTION FROM ZARN_PERMISSAO WHERE ZARN_GRUPO_ID = ? "
                       "ORDER BY ZARN_PERMISSAO_ID"),
        {groupId});
    QList<GroupPermission> rows;
    while (query.next())
        rows.append({query.value(0).toInt(), query.value(1).toString().trimmed(),
                     query.value(2).toString(),
                     query.value(3).toString().trimmed() == QLatin1String("S")});
    return rows;
}

// All rows go through one transaction. Rows of the group that are not in the list stay as they
// are, and an existing row keeps its stored description, since only its action is updated. If the
// list repeats a kind and name, the later entry finds the row of the earlier one and its action
// wins.
void SaveGroupPermissions(int groupId, const QList<GroupPermission> &rows, QSqlDatabase db)
{
    QSqlDatabase conn = connectionOf(db);
    TransactionGuard transaction(conn);
    for (const GroupPermission &row : rows) {
        const QString action = row.allowed ? QStringLiteral("S") : QStringLiteral("N");
        QSqlQuery existing = runRepositoryQuery(
            conn,
            QStringLiteral("SELECT ZARN_PERMISSAO_ID FROM ZARN_PERMISSAO WHERE ZARN_GRUPO_ID = ? "
                           "AND ZARN_PERMISSAO_TIPO = ? AND TRIM(ZARN_PERMISSAO_NAME) = ?"),
            {groupId, row.kind, row.name.trimmed()});
        if (existing.next()) {
            const int id = existing.value(0).toInt();
            // The id is read before finish(), which drops the result; the select is closed before
            // the same connection writes.
            existing.finish();
            runRepositoryQuery(conn,
                               QStringLiteral("UPDATE ZARN_PERMISSAO SET ZARN_PERMISSAO_ACTION = ? "
                                              "WHERE ZARN_PERMISSAO_ID = ?"),
                               {action, id});
        } else {
            existing.finish();
            runRepositoryQuery(conn,
                               QStringLiteral("INSERT INTO ZARN_PERMISSAO (ZARN_GRUPO_ID, "
                                              "ZARN_PERMISSAO_TIPO, ZARN_PERMISSAO_NAME, "
                                              "ZARN_PERMISSAO_DESC, ZARN_PERMISSAO_ACTION) "
                                              "VALUES (?, ?, ?, ?, ?)"),
                               {groupId, row.kind, row.name.trimmed(), row.description, action});
        }
    }
    transaction.commit();
}

} // namespace tolvaren
