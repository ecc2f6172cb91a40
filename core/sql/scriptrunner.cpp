/*
 * Runs a script on a thread-pool worker and brings its log lines, the commit question and the
 * result back to the runner's own thread. start() copies the request into the worker, which opens
 * its own connections, calls RunScriptWithLog and posts everything through the worker link. The
 * stop flag and the link are shared pointers, so a worker can outlive its runner; the runner's
 * members are used only inside posted closures.
 */
#include "sql/scriptrunner.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "db/connectionfactory.h"
#include "sql/sqlscript.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <future>

namespace tolvaren {

namespace {

struct ScriptRunnerText
{
    Q_DECLARE_TR_FUNCTIONS(ScriptRunnerText)
};

// The answer to the commit question, given once: by the asker, or "no" when the question
// went nowhere (the window had gone), so that the worker never waits for ever.
struct CommitAnswer
{
    std::promise<bool> promise;
    bool given = false;
    void give(bool yes)
    {
        if (!given) {
            given = true;
            promise.set_value(yes);
        }
    }
    ~CommitAnswer() { give(false); }
};

} // namespace

TScriptRunner::TScriptRunner(QObject *parent)
    : QObject(parent), m_link(std::make_shared<TWorkerLink>(this))
{
    commitQuestion = [] {
        const bool yes = askQuestion(ScriptRunnerText::tr("Confirma Transação?"), true);
        showInformation(yes ? ScriptRunnerText::tr("Transação Confirmada.")
                            : ScriptRunnerText::tr("Transação Abortada."));
        return yes;
    };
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
    // Each run gets a new flag, so a stop asked of an earlier run cannot end this one.
    m_stop = std::make_shared<std::atomic_bool>(false);
    QThreadPool::globalInstance()->start([link = m_link, stopFlag = m_stop, request, this] {
        QStringList log;
        qsizetype sent = 0;
        // Lines go out as they come; `this` is only touched on the runner's thread.
        auto flush = [&] {
            // `sent` counts the lines already posted: with 5 lines in the log and 3 of them sent,
            // mid(3) posts the last two.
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
            // Makes even a script of one statement go through runStatements, which calls
            // beforeStatement. A text that runs whole does not call it, so stop() would have no
            // effect.
            options.splitStatements = true;
            options.noTransactions = target->noTransactions();
            if (request.confirmCommit && !target->noTransactions()) {
                options.showWait = true;
                options.confirmCommit = [&] {
                    flush();
                    auto answer = std::make_shared<CommitAnswer>();
                    std::future<bool> reply = answer->promise.get_future();
                    link->post([this, answer] { answer->give(commitQuestion ? commitQuestion() : false); });
                    // If the closure is destroyed without having run, ~CommitAnswer answers "no"
                    // and get() returns. A reference kept here would leave the worker blocked.
                    answer.reset(); // the question holds the only reference now
                    const bool yes = reply.get();
                    log.append(yes ? QStringLiteral("-- Transação Confirmada.")
                                   : QStringLiteral("-- Transação Abortada."));
                    return yes;
                };
            }
            options.beforeStatement = [&] {
                flush();
                // This is also read once after the last statement, so a stop can still prevent the
                // commit.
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
        // The connection objects of the try block are destroyed by now. The remaining lines go out
        // before finished(), however the run ended.
        flush();
        link->post([this, ok] {
            // Cleared before the signal, so that a slot of finished() can call start() again.
            m_running = false;
            emit finished(ok);
        });
    });
    return true;
}

} // namespace tolvaren
