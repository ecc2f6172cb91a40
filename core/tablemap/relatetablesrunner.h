#pragma once

#include "tablemap/relatetablesjob.h"

#include <QObject>
#include <memory>

namespace tolvaren {

// Runs a relating job on a worker thread for a window: its progress lines and its end
// arrive as signals on the thread the runner lives in, in the order the job wrote them.
//
// Contract: start() returns at once and refuses (false) while a run is under way, so a
// second click cannot start a second run. stop() asks the job to stop before its next
// table. Destroying the runner never waits: the job is asked to stop and its signals go
// nowhere.
class TRelateTablesRunner : public QObject
{
    Q_OBJECT

public:
    explicit TRelateTablesRunner(QObject *parent = nullptr);
    ~TRelateTablesRunner() override;

    bool start(const RelateTablesRequest &request);
    void stop();
    bool isRunning() const { return m_running; }

signals:
    void line(const QString &text);
    void finished(const tolvaren::RelateTablesResult &result);

private:
    struct Shared;
    void done(const RelateTablesResult &result);

    std::shared_ptr<Shared> m_shared;
    bool m_running = false;
};

} // namespace tolvaren
