#pragma once

#include "db/connectiondescription.h"
#include "tablemap/countcontrol.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace tolvaren {

// What counting one side's tables needs, copied on the main thread so that the worker opens
// connections of its own.
struct RowCountRequest
{
    int side = 0; // 0 source, 1 target
    QString engine;
    QString version;
    // The side's connection; nullopt for document sides (which count 0) and for a side
    // that is not connected (every table fails).
    std::optional<ConnectionDescription> connection;
    std::optional<ConnectionDescription> repository; // for the thread list's stamps
    bool brackets = false; // source names in brackets ("DEFAULT_COLCHET_ODBC_ORG")
    QStringList tables;    // SQL names, in list order
};

// The request for a side of the connected source or target with the data module's
// connections and the settings table. Main thread only.
RowCountRequest currentRowCountRequest(int side, const QStringList &tables);

// Counts the rows of every table of a side, in order, on the calling thread (a worker), on a
// connection of its own that is closed before run() returns; registered in the thread list
// meanwhile ("TContTabOrigem" or "TContTabDest"). Each table's outcome goes to the callback
// on the worker's thread: its count, or -1 and the error. Between tables the worker pauses
// while suspended and ends when asked to stop (the table under way is finished first).
class TRowCountJob
{
public:
    using Counted =
        std::function<void(int index, const QString &table, qint64 count, const QString &error)>;

    TRowCountJob(RowCountRequest request, Counted counted);

    void run();
    const std::shared_ptr<TCountControl> &control() const { return m_control; }

    static QString className(int side);
    static QString description(int side);

private:
    RowCountRequest m_request;
    Counted m_counted;
    std::shared_ptr<TCountControl> m_control = std::make_shared<TCountControl>();
};

} // namespace tolvaren
