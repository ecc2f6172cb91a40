#include "bulk/bulkpipe.h"

#include "common/error.h"
#include "db/connectionfactory.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvaren {

bool BulkCanPipe(const TBulkSettings &s, const ConnectionDescription &target)
{
    if (s.targetEngine != QLatin1String("PostgreSQL") && s.targetEngine != QLatin1String("MySQL"))
        return false;
    if (s.physicalFolder != s.mappedFolder)
        return false;
    const QString host = target.hostName.trimmed().toLower();
    return host.isEmpty() || host == QLatin1String("localhost") ||
           host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") ||
           host.startsWith(u'/');
}

class TBulkPipeLoad::Worker : public QThread
{
public:
    Worker(ConnectionDescription target, QString emptyStatement, QString statement)
        : m_target(std::move(target)), m_empty(std::move(emptyStatement)),
          m_statement(std::move(statement))
    {
    }
    void decide(bool commit)
    {
        std::lock_guard lock(m_mutex);
        m_verdict = commit ? 1 : 2;
        m_changed.notify_all();
    }
    TBulkLoadOutcome outcome;
    std::atomic<bool> statementDone{false}; // the server has read the whole pipe

protected:
    void run() override
    {
        try {
            static std::atomic<int> counter{0};
            std::unique_ptr<TConnection> connection = TConnection::open(
                m_target, QStringLiteral("BulkPipe%1_").arg(++counter), true);
            outcome = BulkLoadExecute(connection->database(), m_empty, m_statement, [this] {
                statementDone = true;
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_verdict != 0; });
                return m_verdict == 1;
            });
        } catch (const Error &error) {
            outcome.ok = false;
            outcome.error = error.message();
        }
    }

private:
    ConnectionDescription m_target;
    QString m_empty;
    QString m_statement;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_verdict = 0; // 1 commit, 2 roll back
};

TBulkPipeLoad::TBulkPipeLoad(const ConnectionDescription &target, const QString &path,
                             const QString &emptyStatement, const QString &statement)
    : m_path(path), m_worker(std::make_unique<Worker>(target, emptyStatement, statement))
{
}

TBulkPipeLoad::~TBulkPipeLoad()
{
    if (m_worker->isRunning())
        finish(false);
    QFile::remove(m_path);
}

bool TBulkPipeLoad::readerAlive() const
{
    return !m_worker->isFinished();
}

void TBulkPipeLoad::start()
{
    // A server that stops reading makes writes fail with EPIPE instead of ending the process.
    static std::once_flag ignorePipeSignal;
    std::call_once(ignorePipeSignal, [] { std::signal(SIGPIPE, SIG_IGN); });
    QFile::remove(m_path);
    const QByteArray path = QFile::encodeName(m_path);
    // The server reads it as its own user.
    if (::mkfifo(path.constData(), 0644) != 0)
        throw Error(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                        .arg(m_path, QString::fromLocal8Bit(strerror(errno))));
    ::chmod(path.constData(), 0644);
    m_worker->start();
}

TBulkLoadOutcome TBulkPipeLoad::finish(bool commit)
{
    // A reader still waiting for a writer (no rows, or the extraction ended before its file)
    // is given an end of file.
    const QByteArray path = QFile::encodeName(m_path);
    while (m_worker->isRunning() && !m_worker->statementDone) {
        const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            break;
        }
        if (errno != ENXIO)
            break;
        if (m_worker->wait(5))
            break;
    }
    m_worker->decide(commit);
    m_worker->wait();
    TBulkLoadOutcome outcome = m_worker->outcome;
    if (!commit && outcome.ok)
        outcome.ok = false;
    return outcome;
}

} // namespace tolvaren
