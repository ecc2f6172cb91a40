/*
 * Turns the text of a table selection into ids, then into the repository's rows for those tables,
 * sorted by project order. The ids from the first step are the input of the second, which binds
 * them as values and gathers the rows of each query in one list. A final sort makes one sequence
 * of them.
 */
#include "run/runtablelist.h"

#include "common/error.h"
#include "sql/inlist.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

namespace tolvaren {

QList<int> RunTableIds(const QString &selection)
{
    QList<int> ids;
    static const QRegularExpression separator(QStringLiteral("[\r\n]+"));
    for (const QString &raw : selection.split(separator, Qt::SkipEmptyParts)) {
        const QString line = raw.trimmed();
        // The last parentheses count, so a name may hold some itself: "A(B)(12)" gives 12.
        const qsizetype open = line.lastIndexOf(u'(');
        const qsizetype close = line.lastIndexOf(u')');
        // A missing parenthesis has position -1, so this also drops lines that lack either one.
        if (open < 0 || close <= open)
            continue;
        bool ok = false;
        // Spaces around the number are accepted, as in "A( 12 )"; "A()" is dropped. Repeated ids
        // stay in the list.
        const int id = line.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

QList<TRunTableLine> ReadRunTables(QSqlDatabase repository, const QList<int> &ids)
{
    QVariantList values;
    for (int id : ids)
        values.append(id);
    QList<TRunTableLine> tables;
    ForEachInListRow(repository,
                     QStringLiteral("SELECT TRIM(FC.ZARN_CONVERSAO_TABELA_DESTINO)||'('||"
                                    "FC.ZARN_CONVERSAO_TABELAS_ID||')' TABELA,\n"
                                    "       TRIM(FC.ZARN_CONVERSAO_TABELA_DESTINO) AS TABELA2, "
                                    "FC.ZARN_CONVERSAO_ORDEM, FC.ZARN_CONVERSAO_TABELAS_ID\n"
                                    "FROM ZARN_CONVERSAO_TABELAS FC\nWHERE %IN%\n"
                                    "ORDER BY FC.ZARN_CONVERSAO_ORDEM"),
                     QStringLiteral("FC.ZARN_CONVERSAO_TABELAS_ID"), values,
                     [&tables](const QSqlQuery &q) {
                         // Columns are read by position, so these indexes must follow the SELECT
                         // list.
                         TRunTableLine t;
                         t.text = q.value(0).toString().trimmed();
                         t.name = q.value(1).toString().trimmed();
                         t.order = q.value(2).toInt();
                         t.id = q.value(3).toInt();
                         tables.append(t);
                     });
    // Each piece of the selection comes in project order; the run takes them all in it.
    std::stable_sort(tables.begin(), tables.end(),
                     [](const TRunTableLine &a, const TRunTableLine &b) { return a.order < b.order; });
    // Tables of equal order keep the order in which they were read, since the sort is stable.
    return tables;
}

} // namespace tolvaren
