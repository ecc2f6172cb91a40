#pragma once

#include "run/runtablelist.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace tolvaren {

// A table of a run that empties its target before it copies (execution mode 1).
struct TClearTable
{
    int id = 0;
    QString name;      // the target table, as the row names it
    QString condition; // the row's delete condition; empty for all rows
    // A one-column key of the table onto itself (who reports to whom): the column, and the
    // column it points at. Engines that check such a key row by row refuse to delete a row
    // that another row still points at, so the rows go leaves first.
    QString selfColumn;
    QString selfReferenced;
};

// The statements that empty a table whose rows point at each other through
// `table.selfColumn`: rows no other row points at go first, again and again while any go
// (`sqlTable` is the table as SQL of `engine`). Run each until it removes no row; a plain
// DELETE then removes what a cycle left (and fails as it would have).
QString LeavesFirstDelete(const QString &engine, const QString &sqlTable, const TClearTable &table);

// A run that empties tables must empty a table that references another before that other:
// the rows pointing at a parent hold it. For every emptying table of `tables` this gives the
// other emptying tables of the run that reference it, directly or through others, each listed
// after the tables that reference it in turn, so that emptying them in that order and the
// table last never meets a key. The keys are the target's own (GetTableReferences); a target
// whose keys cannot be read gives none, and the run empties table by table as before.
struct TClearPlan
{
    QHash<int, QList<TClearTable>> first; // by table id: who goes before it, in order
    QHash<int, TClearTable> selfReferencing; // by table id: emptying tables keyed onto themselves
};
TClearPlan PlanClearOrder(const QList<TRunTableLine> &tables, QSqlDatabase repository,
                          QSqlDatabase target, const QString &engine);

} // namespace tolvaren
