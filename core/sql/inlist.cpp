/*
 * Splits a long value list into pieces and runs one IN statement per piece, handing the rows to a
 * callback as they arrive.
 */
#include "sql/inlist.h"

#include "repository/repositoryrows.h"

#include <QStringList>

namespace tolvaren {

QList<QVariantList> SplitInList(const QVariantList &values, int limit)
{
    QList<QVariantList> pieces;
    // A limit of 0 or less becomes 1; with a step of 0 the loop would not end.
    const int size = qMax(1, limit);
    for (qsizetype from = 0; from < values.size(); from += size)
        pieces.append(values.mid(from, size));
    return pieces;
}

QString InListCondition(const QString &column, qsizetype count, const QString &mark)
{
    return column + QStringLiteral(" IN (") + QStringList(count, mark).join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

void ForEachInListRow(QSqlDatabase db, const QString &select, const QString &column,
                      const QVariantList &values, const std::function<void(const QSqlQuery &)> &row,
                      const QString &mark, const QVariantList &leading)
{
    for (const QVariantList &piece : SplitInList(values)) {
        QString sql = select;
        sql.replace(QStringLiteral("%IN%"), InListCondition(column, piece.size(), mark));
        // Binding is by position, so marks for leading have to stand before %IN% in select.
        QSqlQuery query = runRepositoryQuery(db, sql, leading + piece);
        while (query.next())
            row(query);
    }
}

} // namespace tolvaren
