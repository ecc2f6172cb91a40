#include "sql/scriptrunner.h"

#include "common/error.h"
#include "db/connectionfactory.h"
#include "sql/sqlscript.h"

#include <QThreadPool>

namespace tolvaren {

TScriptRunner::TScriptRunner(QObject *parent)
    : QObject(parent), m_link(std::make_shared<TWorkerLink>(this))
{
}

TScriptRunner::~TScriptRunner()
{
    if (m_stop)
        *m_stop = true;
    m_link->cut();
}

QString TScriptRunner::stoppedText()
{
    return QStringLiteral("Execução interrompida pelo usuário.");
}

void TScriptRunner::stop()
{
    if (m_running && m_stop)
        *m_stop = true;
}

bool TScriptRunner::start(const ScriptRunRequest &request)
{
    if (m_running)
        return false;
    m_running = true;
    m_stop = std::make_shared<std::atomic_bool>(false);
    QThreadPool::globalInstance()->start([link = m_link, stopFlag = m_stop, request, this] {
        QStringList log;
        qsizetype sent = 0;
        // Lines go out as they come; `this` is only touched on the runner's thread.
        auto flush = [&] {
            if (log.size() == sent)
                return;
            const QStringList lines = log.mid(sent);
            sent = log.size();
            link->post([this, lines] { emit logLines(lines); });
        };
        bool ok = false;
        try {
            if (!request.connection)
                throw Error(QStringLiteral("Conexão não informada ou fechada."));
            std::unique_ptr<TConnection> repository;
            SqlScriptOptions options;
            if (request.substituteVariables && request.repository) {
                repository = TConnection::open(*request.repository, QStringLiteral("ScriptRunRepository"), true);
                options.repository = repository->database();
                options.substituteVariables = true;
                options.projectId = request.projectId;
                options.sourcePath = request.sourcePath;
            }
            std::unique_ptr<TConnection> target =
                TConnection::open(*request.connection, QStringLiteral("ScriptRun"), true);
            options.log = &log;
            options.objectName = request.objectName;
            options.splitStatements = true;
            options.noTransactions = target->noTransactions();
            options.beforeStatement = [&] {
                flush();
                if (*stopFlag)
                    throw Error(stoppedText());
            };
            ok = RunScriptWithLog(request.sql, target->database(), request.engineName, options);
        } catch (const Abort &) {
        } catch (const Error &error) {
            log.append(error.message());
        } catch (const std::exception &error) {
            log.append(QString::fromLocal8Bit(error.what()));
        }
        flush();
        link->post([this, ok] {
            m_running = false;
            emit finished(ok);
        });
    });
    return true;
}

} // namespace tolvaren
