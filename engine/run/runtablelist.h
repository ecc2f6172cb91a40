#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace tolvaren {

// One table of a run, as the repository lists it.
struct TRunTableLine
{
    QString name;
    int id = 0;
    int order = 0;
    QString text; // "NAME(id)"
};

// The ids of a run's table selection ("NAME(id)" per line), in selection order; lines
// without a number between their last parentheses are left out.
QList<int> RunTableIds(const QString &selection);

// The selected tables of a run in project order. The ids are asked for in IN lists short
// enough for the repository (Firebird takes at most 1,500 members in one), so any number of
// tables is read. Raises Error with the repository's message.
QList<TRunTableLine> ReadRunTables(QSqlDatabase repository, const QList<int> &ids);

} // namespace tolvaren
