#pragma once

#include <QString>
#include <functional>

class QSqlDatabase;
class QWidget;

namespace tolvaren {

// How work on a side's database ended when run by runSideWork.
enum class SideWork { NotOnWorker, Done, Cancelled, PastDeadline };

// Runs `work` on a private connection of a side's database (0 source, 1 target, with the
// engine and version given) on a worker while the window keeps turning, so that a table
// another connection holds never freezes it; after a moment a wait over `owner` shows
// `waitText` with "Cancelar". NotOnWorker when the side is no database server (files,
// documents) or has no described connection: the caller works on the window's connection
// then. `deadlineMs` 0 waits until the work ends or the user cancels. Failures of the connect
// or of the work raise Error. Whatever `work` hands back must live in what it captures by
// value: a work given up on still runs to its end on the worker.
SideWork runSideWork(QWidget *owner, int side, const QString &engine, const QString &version,
                     const QString &waitText, int deadlineMs,
                     std::function<void(QSqlDatabase &db)> work);

} // namespace tolvaren
