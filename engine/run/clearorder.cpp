/*
 * Works out in which order the emptied tables of a run must go, and builds the delete for a table
 * whose rows point at each other. PlanClearOrder narrows the run to its emptying tables, turns the
 * target's foreign keys into a parent-to-children graph over positions in `clearing`, and walks
 * that graph once per referenced table. Keys of a table onto itself stay out of the graph; their
 * columns are kept apart and supply what LeavesFirstDelete needs.
 */
#include "run/clearorder.h"

#include "common/error.h"
#include "dialect/identifiers.h"
#include "metadata/tablereferences.h"
#include "sql/inlist.h"

#include <QSet>

namespace tolvaren {

QString LeavesFirstDelete(const QString &engine, const QString &sqlTable, const TClearTable &table)
{
    const QString column = quoteIdentifierAlways(engine, table.selfColumn);
    const QString referenced = quoteIdentifierAlways(engine, table.selfReferenced);
    // Without the IS NOT NULL, one root row with an empty pointer would put a NULL in the list,
    // and NOT IN would then match no row. The text must keep starting with "SELECT ", since the
    // MySQL branch cuts those 7 characters off.
    QString pointedAt = QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + sqlTable +
                        QStringLiteral(" WHERE ") + column + QStringLiteral(" IS NOT NULL");
    // MySQL reads the table it deletes from only through a table of its own making.
    if (engine == QLatin1String("MySQL"))
        pointedAt = QStringLiteral("SELECT ") + column + QStringLiteral(" FROM (SELECT DISTINCT ") +
                    pointedAt.mid(7) + QStringLiteral(") AS POINTED");
    // With rows 1, 2 pointing at 1 and 3 pointing at 2, the list is {1, 2}, so the first pass
    // deletes 3, the second 2, the third 1.
    return QStringLiteral("DELETE FROM ") + sqlTable + QStringLiteral(" WHERE ") + referenced +
           QStringLiteral(" NOT IN (") + pointedAt + u')';
}

TClearPlan PlanClearOrder(const QList<TRunTableLine> &tables, QSqlDatabase repository,
                          QSqlDatabase target, const QString &engine)
{
    if (tables.isEmpty())
        return {};
    QVariantList ids;
    for (const TRunTableLine &table : tables)
        ids << table.id;
    QHash<int, QString> emptying; // id -> condition
    ForEachInListRow(repository,
                     QStringLiteral("SELECT ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_TP_EXEC, "
                                    "ZARN_CONVERSAO_TP_EXEC_CONDICA FROM ZARN_CONVERSAO_TABELAS "
                                    "WHERE %IN%"),
                     QStringLiteral("ZARN_CONVERSAO_TABELAS_ID"), ids, [&](const QSqlQuery &q) {
                         if (q.value(1).toInt() == 1)
                             emptying.insert(q.value(0).toInt(), q.value(2).toString().trimmed());
                     });
    QList<TClearTable> clearing;
    // Walks the run's list, not the hash, so `clearing` keeps the run's order; the graph below
    // refers to tables by their position here.
    for (const TRunTableLine &table : tables)
        if (emptying.contains(table.id))
            clearing.append({table.id, table.name, emptying.value(table.id)});
    if (clearing.isEmpty())
        return {};
    QList<TableReference> references;
    try {
        references = GetTableReferences(target, engine);
    } catch (const Error &) {
        return {};
    }
    const auto key = [&engine](const QString &name) {
        return catalogTableName(engine, name).table.toUpper();
    };
    QHash<QString, QList<int>> byName; // one target table may be fed by several rows
    for (int i = 0; i < clearing.size(); ++i)
        byName[key(clearing.at(i).name)].append(i);
    TClearPlan plan;
    QHash<int, QList<int>> referencing; // parent index -> child indexes
    for (const TableReference &reference : std::as_const(references)) {
        const QList<int> children = byName.value(reference.table.toUpper());
        const QList<int> parents = byName.value(reference.referencedTable.toUpper());
        // Only a one-column key fits LeavesFirstDelete, which compares a single pair of columns.
        if (reference.table.toUpper() == reference.referencedTable.toUpper() &&
            reference.schema.toUpper() == reference.referencedSchema.toUpper() &&
            reference.columns.size() == 1 && reference.referencedColumns.size() == 1) {
            for (int i : children) {
                TClearTable self = clearing.at(i);
                self.selfColumn = reference.columns.first();
                self.selfReferenced = reference.referencedColumns.first();
                plan.selfReferencing.insert(self.id, self);
            }
        }
        // Several keys between the same two tables yield one edge.
        for (int parent : parents)
            for (int child : children)
                if (child != parent && !referencing[parent].contains(child))
                    referencing[parent].append(child);
    }
    for (int i = 0; i < clearing.size(); ++i) {
        if (!referencing.contains(i))
            continue;
        // Depth first, every table after the tables that reference it.
        QList<TClearTable> order;
        // Seeding with the start table keeps it out of its own list and ends a cycle that leads
        // back to it.
        QSet<int> seen{i};
        std::function<void(int)> visit = [&](int at) {
            for (int child : referencing.value(at)) {
                if (seen.contains(child))
                    continue;
                seen.insert(child);
                visit(child);
                // Appended after the descent: if B references A and C references B, the list for A
                // is C, B.
                order.append(clearing.at(child));
            }
        };
        visit(i);
        if (!order.isEmpty())
            plan.first.insert(clearing.at(i).id, order);
    }
    return plan;
}

} // namespace tolvaren
