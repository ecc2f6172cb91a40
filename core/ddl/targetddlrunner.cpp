/*
 * Runs a DDL job on a thread of the global pool and posts its lines and result back through a
 * shared link that the destructor cuts.
 */
#include "ddl/targetddlrunner.h"

#include "common/workerlink.h"

#include <QThreadPool>

namespace tolvaren {

TTargetDdlRunner::TTargetDdlRunner(QObject *parent)
    : QObject(parent), m_link(std::make_shared<TWorkerLink>(this))
{
}

TTargetDdlRunner::~TTargetDdlRunner()
{
    m_link->cut();
    if (m_job)
        m_job->stop();
}

bool TTargetDdlRunner::start(const TargetDdlRequest &request)
{
    if (m_job)
        return false;
    std::shared_ptr<TWorkerLink> link = m_link;
    m_job = std::make_shared<TTargetDdlJob>(request, [this, link](const QString &text) {
        link->post([this, text] { emit line(text); });
    });
    std::shared_ptr<TTargetDdlJob> job = m_job;
    QThreadPool::globalInstance()->start([this, link, job] {
        const TargetDdlResult result = job->run();
        link->post([this, result] {
            // Released before the signal goes out, so a slot on finished() sees isRunning() as
            // false and can start the next command.
            m_job.reset();
            emit finished(result);
        });
    });
    return true;
}

void TTargetDdlRunner::stop()
{
    if (m_job)
        m_job->stop();
}

} // namespace tolvaren
