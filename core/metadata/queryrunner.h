#pragma once

#include "common/workerlink.h"
#include "db/connectiondescription.h"
#include "metadata/querypreview.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

namespace tolvaren {

// What a query run on a worker is given: the text, the side's connection as a description
// (the worker opens its own copies) and what its variables are read from.
struct QueryRunRequest
{
    enum class Mode { Rows, Count };
    Mode mode = Mode::Rows;
    QString text;
    int maxRows = 1000;
    int side = 0; // 0 source, 1 target
    std::optional<ConnectionDescription> connection; // none: the side is not connected
    std::optional<ConnectionDescription> repository; // none: no variables are replaced
    PreviewContext context;                          // engines and versions; no filter
    int projectId = 0;
    QString sourcePath;
    MetadataSettings metadata;
};

// How a query run ended: the first rows (null when it failed), the lines that say why, the
// column lines of the result, or the count.
struct QueryRunResult
{
    std::shared_ptr<TMemTable> rows;
    QStringList errorLines;
    QStringList columnLines;
    qint64 count = -1;
};

// Runs a query's first rows, or its count, on a worker thread with connections of its own,
// so that a window keeps painting. Only the first rows are read, never the whole result.
//
// Contract: start() returns at once and refuses (false) while a run is under way.
// finished() follows exactly once per start, unless stop() came first: then the result is
// dropped and the runner is free at once (the worker ends on its own). Destroying the
// runner never waits.
class TQueryRunner : public QObject
{
    Q_OBJECT

public:
    explicit TQueryRunner(QObject *parent = nullptr);
    ~TQueryRunner() override;

    bool start(const QueryRunRequest &request);
    bool isRunning() const { return m_running; }
    void stop();

signals:
    void finished(const tolvaren::QueryRunResult &result);

private:
    std::shared_ptr<TWorkerLink> m_link;
    quint64 m_token = 0;
    bool m_running = false;
};

} // namespace tolvaren
