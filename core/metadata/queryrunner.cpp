/*
 * Runs a query, or its row count, on a pool thread over connections opened there from copied
 * descriptions, and reports through one signal. start() copies the request into the worker, which
 * builds a variable filter, takes the count or rows branch and gathers any error as text. The
 * result comes back through the shared link, and the token decides whether it still belongs to the
 * current run. stop() and a new start() both raise the token, so a late result no longer matches.
 */
#include "metadata/queryrunner.h"

#include "common/error.h"
#include "db/connectionfactory.h"
#include "db/queryhelpers.h"
#include "sql/loadondemand.h"
#include "sql/variables.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace tolvaren {

namespace {

// Shown by the query windows.
struct QueryRunner
{
    Q_DECLARE_TR_FUNCTIONS(QueryRunner)
};

} // namespace

TQueryRunner::TQueryRunner(QObject *parent)
    : QObject(parent), m_link(std::make_shared<TWorkerLink>(this))
{
}

TQueryRunner::~TQueryRunner()
{
    // The worker's closure shares the link and holds a bare `this`, so the link has to be cut
    // before the object's memory goes.
    m_link->cut();
}

void TQueryRunner::stop()
{
    if (!m_running)
        return;
    ++m_token; // its result goes nowhere
    m_running = false;
}

bool TQueryRunner::start(const QueryRunRequest &request)
{
    if (m_running)
        return false;
    m_running = true;
    // If run 1 is stopped, the token goes from 1 to 2 and the next start makes it 3; run 1 still
    // carries 1 and is dropped.
    const quint64 token = ++m_token;
    QThreadPool::globalInstance()->start([link = m_link, request, token, this] {
        QueryRunResult result;
        try {
            if (!request.connection)
                throw Error(QueryRunner::tr("Conexão não informada ou fechada."));
            std::unique_ptr<TConnection> repository;
            if (request.repository)
                repository = TConnection::open(*request.repository, QStringLiteral("QueryRunRepository"), true);
            std::unique_ptr<TConnection> side =
                TConnection::open(*request.connection, QStringLiteral("QueryRun"), true);
            QSqlDatabase db = side->database();
            const QString engine =
                request.side == 0 ? request.context.SourceEngine : request.context.TargetEngine;
            const QString version =
                request.side == 0 ? request.context.SourceVersion : request.context.TargetVersion;
            QueryTextFilter filter;
            if (repository) {
                QSqlDatabase variables = repository->database();
                filter = [variables, request](const QString &sql) {
                    return ReplaceVariables(sql, request.projectId, variables, request.sourcePath);
                };
            }
            if (request.mode == QueryRunRequest::Mode::Count) {
                QString sql = filter ? filter(request.text) : request.text;
                LoadOnDemandPlan plan;
                sql = ExpandLoadOnDemand(sql, engine, version, db, plan, false);
                result.count = ExecQueryCount(sql, db, db, request.side, QString(), 1);
            } else {
                PreviewContext context = request.context;
                context.Filter = filter;
                QueryPreview preview = PreviewQuery(request.text, request.maxRows, request.side, db, context);
                result.errorLines = preview.errorLines;
                // QueryRunResult is copied into the posted closure, which a unique_ptr member
                // would forbid, so ownership moves to a shared_ptr.
                result.rows = std::shared_ptr<TMemTable>(preview.rows.release());
                if (result.rows) {
                    // The columns the result gave, as the column list writes them; a failure
                    // here only leaves that list empty.
                    try {
                        result.columnLines = ListQueryColumns(request.text, request.side, engine, db,
                                                              version, request.metadata, filter);
                    } catch (const Error &) {
                    }
                }
            }
        } catch (const Abort &) {
        } catch (const Error &error) {
            result.errorLines << error.message();
        } catch (const std::exception &error) {
            result.errorLines << QString::fromLocal8Bit(error.what());
        }
        // The token is compared inside the posted closure, not in the worker's body, because
        // m_token and m_running are plain members without a lock.
        link->post([this, token, result] {
            if (token != m_token)
                return;
            m_running = false;
            emit finished(result);
        });
    });
    return true;
}

} // namespace tolvaren
