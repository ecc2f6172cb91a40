/*
 * Runs each load on a global pool thread with its own repository connection and posts the rows, or
 * the error text, back to the loader's thread. A counter ties results to requests: load() and
 * drop() both raise it, and a result whose number is no longer current is discarded.
 */
#include "datamodule/projecttablesloader.h"

#include "common/error.h"
#include "datamodule/projecttablerules.h"
#include "db/connectionfactory.h"

#include <QThreadPool>

namespace tolvaren {

TProjectTablesLoader::TProjectTablesLoader(QObject *parent)
    : QObject(parent), m_link(std::make_shared<TWorkerLink>(this))
{
}

TProjectTablesLoader::~TProjectTablesLoader()
{
    m_link->cut();
}

void TProjectTablesLoader::load(const ConnectionDescription &repository, int projectId)
{
    const quint64 token = ++m_token;
    m_loading = true;
    QThreadPool::globalInstance()->start([link = m_link, repository, projectId, token, this] {
        std::shared_ptr<TMemTable> rows;
        QString error;
        try {
            // Opened inside the worker because a QSqlDatabase may only be used by the thread that
            // created it.
            const auto connection =
                TConnection::open(repository, QStringLiteral("ProjectTables"), true);
            rows = TProjectTableRules::readTables(connection->database(), projectId);
        } catch (const Error &e) {
            error = e.message();
        } catch (const std::exception &e) {
            error = QString::fromLocal8Bit(e.what());
        }
        // `this` is only used on the loader's thread, which the call never reaches once the
        // loader is gone.
        link->post([this, token, projectId, rows, error] {
            // With requests 1 and 2 started in turn, m_token is 2, so result 1 returns here and
            // leaves m_loading true for request 2.
            if (token != m_token)
                return; // dropped, or a newer request is under way
            m_loading = false;
            if (rows)
                emit loaded(projectId, rows);
            else
                emit failed(error);
        });
    });
}

void TProjectTablesLoader::drop()
{
    ++m_token;
    m_loading = false;
}

} // namespace tolvaren
