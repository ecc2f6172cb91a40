#pragma once

#include "common/workerlink.h"
#include "db/connectiondescription.h"

#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace tolvaren {

// What a script run on a worker is given: the text, where it runs (a description, never a
// connection of the window's thread) and how its variables are replaced.
struct ScriptRunRequest
{
    QString sql;
    QString engineName;
    std::optional<ConnectionDescription> connection; // none: the side is not connected
    // Where the variables live; without it the text runs as it is.
    std::optional<ConnectionDescription> repository;
    bool substituteVariables = true;
    int projectId = 0;
    QString sourcePath;
    QString objectName;
    // Ask "Confirma Transação?" before the commit: the runner asks its own thread (see
    // commitQuestion) while the worker waits with the transaction open.
    bool confirmCommit = false;
};

// Runs a user's script with RunScriptWithLog on a worker thread that opens its own
// connections, so that the window keeps painting. The log lines reach the window in the
// order they were written, while the script runs.
//
// Contract: start() returns at once, and refuses (false) while a run is under way. logLines()
// follows any number of times, then finished() exactly once. stop() ends the run before its
// next statement; what it had done is rolled back. Destroying the runner never waits: a run
// still going ends on its own and its lines go nowhere.
class TScriptRunner : public QObject
{
    Q_OBJECT

public:
    explicit TScriptRunner(QObject *parent = nullptr);
    ~TScriptRunner() override;

    bool start(const ScriptRunRequest &request);
    bool isRunning() const { return m_running; }
    void stop();

    // Asked on the runner's thread when a run with confirmCommit has done its statements:
    // true commits, false rolls back. The default asks through the message service and
    // shows "Transação Confirmada." or "Transação Abortada.".
    std::function<bool()> commitQuestion;

    // The text of the failure a stop gives.
    static QString stoppedText();

signals:
    void logLines(const QStringList &lines);
    void finished(bool ok);

private:
    std::shared_ptr<TWorkerLink> m_link;
    std::shared_ptr<std::atomic_bool> m_stop;
    bool m_running = false;
};

} // namespace tolvaren
