/*
 * Runs the preview's passes on a worker thread and sends each log line and the final result back
 * through the worker link. start() makes the host and the thread, the worker does one Clear(),
 * Run() and GetValueMain() per value, and ended() joins the thread and drops the host before it
 * emits finished(). The host must outlive the worker, so only ended(), the destructor and the next
 * start() release it, each after a join.
 */
#include "code/codepreview.h"

#include "code/codeimplement.h"
#include "code/coderecord.h"
#include "common/error.h"
#include "common/workerlink.h"
#include "script/evaluator.h"

#include <QTimer>

namespace tolvaren {

namespace {

// Serves as the registry id and as the answer of GetIdCurrentConnection in previewed code.
constexpr int PreviewConnectionId = 10;

} // namespace

TCodePreviewRunner::TCodePreviewRunner(QObject *parent)
    : QObject(parent), m_link(std::make_shared<TWorkerLink>(this))
{
    // A stop that lands just as a call begins is cleared by that call: it is asked again
    // until the worker has ended.
    m_stopAgain = new QTimer(this);
    m_stopAgain->setInterval(100);
    connect(m_stopAgain, &QTimer::timeout, this, [this] {
        if (m_host)
            m_host->requestStop();
    });
}

TCodePreviewRunner::~TCodePreviewRunner()
{
    m_link->cut();
    // Both stops come before the join: without them a looping code would block the destructor for
    // good.
    m_stop.store(true);
    if (m_host)
        m_host->requestStop();
    if (m_worker.joinable())
        m_worker.join();
}

QString TCodePreviewRunner::stoppedText()
{
    return tr("Execução interrompida pelo usuário.");
}

bool TCodePreviewRunner::start(int projectId, QSqlDatabase repository,
                               const CodePreviewRequest &request)
{
    if (m_running)
        return false;
    // Assigning to a std::thread that is still joinable would terminate the program.
    if (m_worker.joinable())
        m_worker.join();
    // A host of this id lives only while its preview runs.
    m_host.reset();
    m_host = std::make_unique<TCodeImplement>(
        [link = m_link, this](const QString &line) {
            link->post([this, line] { emit logLines({line}); });
        },
        projectId, 0, repository, PreviewConnectionId, false);
    m_stop.store(false);
    m_running = true;
    TCodeImplement *host = m_host.get();
    m_worker = std::thread([this, link = m_link, host, request] {
        QString failure;
        QStringList problems;
        {
            // The inner block ends the side connections and the record while the host still
            // exists, as ended() destroys it.
            TCodeSideConnections sides;
            sides.open(host->codeConnection(), request.sides, &problems);
            if (!problems.isEmpty())
                link->post([this, problems] { emit logLines(problems); });
            TVariantRecord record(request.fieldNames, request.fieldTypes);
            try {
                for (int i = 0; i < request.values.size(); ++i) {
                    if (m_stop.load())
                        throw script::ScriptStopped();
                    host->Clear();
                    if (!request.rows.isEmpty()) {
                        // value(i) gives an empty row when there are fewer rows than values.
                        record.setValues(request.rows.value(i));
                        host->FDataSet = &record;
                    }
                    // The result is not checked: after a failed compilation this host has nothing
                    // loaded, so the pass still writes its bar and an empty result.
                    host->Run(request.code, true);
                    link->post([this, i] {
                        emit logLines({QStringLiteral("--------------------------------Resultado(%1)"
                                                      "--------------------------------")
                                           .arg(i + 1)});
                    });
                    host->GetValueMain(request.values.at(i), true);
                    link->post([this] { emit logLines({QString()}); });
                }
            } catch (const script::ScriptStopped &) {
                link->post([this] { emit logLines({stoppedText()}); });
            } catch (const Abort &) {
            } catch (const Error &error) {
                // Includes TUserCodeError, so the text already names the line and column. A stop
                // or an Abort leaves it empty.
                failure = error.message();
            } catch (const std::exception &error) {
                failure = QString::fromLocal8Bit(error.what());
            }
            host->FDataSet = nullptr;
        }
        link->post([this, failure] { ended(failure); });
    });
    return true;
}

void TCodePreviewRunner::ended(const QString &error)
{
    // Must not run on the worker itself, which cannot join its own thread.
    if (m_worker.joinable())
        m_worker.join();
    m_stopAgain->stop();
    m_host.reset();
    m_running = false;
    emit finished(error);
}

void TCodePreviewRunner::stop()
{
    if (!m_running)
        return;
    m_stop.store(true);
    if (m_host)
        m_host->requestStop();
    m_stopAgain->start();
}

} // namespace tolvaren
