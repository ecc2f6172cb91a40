#include "code/codeconnection.h"

#include "common/error.h"
#include "db/sqlerrortext.h"
#include "files/filesql.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace tolvaren {

void TCodeConnection::ClearConnections()
{
    ConnectionOr = QSqlDatabase();
    ConnectionDs = QSqlDatabase();
}

ConnectionClass TCodeConnection::family(TTypeConnection side) const
{
    return side == tcOrigem ? GetConnectionClass(FTypeConnectionOr, FDriverVersionOr)
                            : GetConnectionClass(FTypeConnectionDs, FDriverVersionDs);
}

TCodeConnection::FirstRow TCodeConnection::firstRow(const QString &sql, TTypeConnection side) const
{
    const ConnectionClass f = family(side);
    const QSqlDatabase &db = side == tcOrigem ? ConnectionOr : ConnectionDs;
    const QString sideName = side == tcOrigem ? QStringLiteral("origem") : QStringLiteral("destino");
    if (f != ConnectionClass::SQLConnection && f != ConnectionClass::ZConnection &&
        f != ConnectionClass::ADOConnection)
        throw Error(QStringLiteral("A conexão de %1 (%2) não executa sentenças SQL.")
                        .arg(sideName, side == tcOrigem ? FTypeConnectionOr : FTypeConnectionDs));
    if (!db.isValid() || !db.isOpen())
        throw Error(QStringLiteral("Não há conexão de %1 aberta.").arg(sideName));

    QSqlQuery query(db);
    query.setForwardOnly(true);
    // exec(text) never parses placeholders, so a colon stays part of the statement.
    // A file source is queried through SQLite: the TOP form users write there is translated.
    const QString engine = side == tcOrigem ? FTypeConnectionOr : FTypeConnectionDs;
    if (!query.exec(sourceQuerySql(engine, sql)))
        throw TSqlOpenError(sqlErrorText(query.lastError()));
    FirstRow row;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        row.names.append(record.fieldName(i));
    if (query.next()) {
        row.found = true;
        for (int i = 0; i < record.count(); ++i)
            row.values.append(query.value(i));
    }
    query.finish();
    return row;
}

} // namespace tolvaren
