#pragma once

#include "bulk/bulkcontext.h"
#include "bulk/bulkloaders.h"
#include "db/connectiondescription.h"

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace tolvaren {

// Whether the target server reads the working folder through this machine's own file system
// (a loopback or local-socket server, one folder for both views), so that the table's file
// can be a pipe that the server loads while the rows are extracted into it. Only COPY and
// LOAD DATA read a file front to back.
bool BulkCanPipe(const TBulkSettings &settings, const ConnectionDescription &target);

// A load that reads the table's rows as they are extracted: the file is a named pipe, and the
// emptying and the load statement run on a connection of their own in a worker thread, in
// one transaction that is committed only when the extraction ended normally.
class TBulkPipeLoad
{
public:
    TBulkPipeLoad(const ConnectionDescription &target, const QString &path,
                  const QString &emptyStatement, const QString &statement);
    ~TBulkPipeLoad(); // a load still open is rolled back
    TBulkPipeLoad(const TBulkPipeLoad &) = delete;
    TBulkPipeLoad &operator=(const TBulkPipeLoad &) = delete;

    // Makes the pipe and starts the load; raises Error when the pipe cannot be made.
    void start();
    bool readerAlive() const;
    // Ends the load: commits when `commit` and the statement succeeded, else rolls back.
    TBulkLoadOutcome finish(bool commit);

private:
    class Worker;
    QString m_path;
    std::unique_ptr<Worker> m_worker;
};

} // namespace tolvaren
