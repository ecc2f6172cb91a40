#pragma once

#include <QSqlDatabase>
#include <QString>

namespace tolvaren {

// The data module's connection that serves a side (0 source, 1 target) of that engine: the
// one of the engine's connection family.
QString sideConnectionName(int side, const QString &engine, const QString &version);
QSqlDatabase sideConnection(int side, const QString &engine, const QString &version);

} // namespace tolvaren
