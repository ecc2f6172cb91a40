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
};

// A run that empties tables must empty a table that references another before that other:
// the rows pointing at a parent hold it. For every emptying table of `tables` this gives the
// other emptying tables of the run that reference it, directly or through others, each listed
// after the tables that reference it in turn, so that emptying them in that order and the
// table last never meets a key. The keys are the target's own (GetTableReferences); a target
// whose keys cannot be read gives none, and the run empties table by table as before.
QHash<int, QList<TClearTable>> PlanClearOrder(const QList<TRunTableLine> &tables,
                                              QSqlDatabase repository, QSqlDatabase target,
                                              const QString &engine);

} // namespace tolvaren
