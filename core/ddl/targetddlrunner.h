#pragma once

#include "ddl/targetddljob.h"

#include <QObject>
#include <memory>

namespace tolvaren {

class TWorkerLink;

// Runs a DDL command on a worker thread for a window: its lines and its end arrive as
// signals on the runner's thread, in the order the job wrote them. start() refuses (false)
// while a command runs, so a second click cannot start a second one; stop() asks the job to
// stop before its next table; destroying the runner never waits.
class TTargetDdlRunner : public QObject
{
    Q_OBJECT

public:
    explicit TTargetDdlRunner(QObject *parent = nullptr);
    ~TTargetDdlRunner() override;

    bool start(const TargetDdlRequest &request);
    void stop();
    bool isRunning() const { return m_job != nullptr; }

signals:
    void line(const QString &text);
    void finished(const tolvaren::TargetDdlResult &result);

private:
    std::shared_ptr<TWorkerLink> m_link;
    std::shared_ptr<TTargetDdlJob> m_job;
};

} // namespace tolvaren
