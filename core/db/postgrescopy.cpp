#include "db/postgrescopy.h"

#include "common/error.h"
#include "db/nativehandle.h"

#include <QSqlDriver>

#include <algorithm>
#include <libpq-fe.h>
#include <memory>

namespace tolvaren {

namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

QString serverText(PGconn *conn, const PGresult *result)
{
    const char *text = result ? PQresultErrorMessage(result) : PQerrorMessage(conn);
    return QString::fromUtf8(text).trimmed();
}

// Takes every result the server still has, so that the connection is ready for the next
// statement; the first error wins.
QString drainResults(PGconn *conn)
{
    QString error;
    while (PGresult *raw = PQgetResult(conn)) {
        const Result result(raw, &PQclear);
        if (error.isEmpty() && PQresultStatus(raw) != PGRES_COMMAND_OK)
            error = serverText(conn, raw);
    }
    return error;
}

} // namespace

void postgresCopyIn(QSqlDatabase db, const QString &statement, const QString &data)
{
    PGconn *conn = db.isOpen() && db.driver()
                       ? nativeHandle<PGconn *>(db.driver()->handle(), "pg_conn*", "PGconn*")
                       : nullptr;
    if (!conn) {
        throw Error(QStringLiteral("COPY ... FROM stdin só pode ser executado numa conexão "
                                   "PostgreSQL nativa: %1")
                        .arg(statement.left(100)));
    }
    const Result started(PQexec(conn, statement.toUtf8().constData()), &PQclear);
    if (PQresultStatus(started.get()) != PGRES_COPY_IN) {
        const QString error = serverText(conn, started.get());
        drainResults(conn);
        throw Error(error.isEmpty() ? QStringLiteral("O comando não é um COPY ... FROM stdin: ") +
                                          statement.left(100)
                                    : error);
    }
    // Large data in pieces, so that the client never holds a second copy of all of it.
    constexpr qsizetype chunk = 1 << 20;
    QString failure;
    for (qsizetype at = 0; at < data.size() && failure.isEmpty();) {
        qsizetype end = std::min(at + chunk, data.size());
        if (end < data.size() && data.at(end - 1).isHighSurrogate())
            --end; // never cut a character in two
        const QByteArray bytes = QStringView(data).mid(at, end - at).toUtf8();
        if (PQputCopyData(conn, bytes.constData(), int(bytes.size())) != 1)
            failure = serverText(conn, nullptr);
        at = end;
    }
    // A broken send ends the copy with an error of our own so that the server discards it.
    if (PQputCopyEnd(conn, failure.isEmpty() ? nullptr : "falha ao enviar os dados") != 1 &&
        failure.isEmpty())
        failure = serverText(conn, nullptr);
    const QString error = drainResults(conn);
    if (!error.isEmpty())
        throw Error(error);
    if (!failure.isEmpty())
        throw Error(failure);
}

} // namespace tolvaren
