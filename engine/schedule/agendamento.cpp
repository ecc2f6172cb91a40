#include "schedule/agendamento.h"

#include "common/error.h"
#include "db/connectionfactory.h"
#include "schedule/scheduledrun.h"

#include <QMetaObject>

namespace tolvaren {

TScheduleRunLink::TScheduleRunLink(int scheduleId, ConnectionDescription repository,
                                   TAgendamento *timer)
    : m_scheduleId(scheduleId), m_repository(std::move(repository)), m_timer(timer)
{
}

void TScheduleRunLink::setRunThread(TExecutarScript *thread)
{
    QMutexLocker lock(&m_mutex);
    m_thread = thread;
    // A stop asked for before the run began to work still stops it.
    if (thread && m_stopRequested)
        thread->setThreadStatusExec(TThreadStatusExec::tsTerminatedExec);
}

void TScheduleRunLink::finishScheduleLog(const QStringList &log)
{
    QStringList errors;
    bool written = false;
    try {
        auto repository = TConnection::open(m_repository, QStringLiteral("AgendamentoFim"), true);
        written = FinishScheduleLog(log, m_scheduleId, repository->database(), &errors);
    } catch (const Error &error) {
        errors.append(error.message());
    } catch (const Abort &) {
    }
    if (!written)
        for (const QString &e : std::as_const(errors))
            writeScheduleLog(QStringLiteral("Agendamento(%1): ").arg(m_scheduleId) + e);
    QMutexLocker lock(&m_mutex);
    m_logWritten = m_logWritten || written;
}

void TScheduleRunLink::enableAgain()
{
    bool logWritten;
    {
        QMutexLocker lock(&m_mutex);
        logWritten = m_logWritten;
    }
    // A run kind that ended without a schedule log (or failed before writing it) must not
    // leave the row marked as running.
    if (!logWritten)
        finishScheduleLog({});
    QMutexLocker lock(&m_mutex);
    if (m_timer) {
        // The timer belongs to the main thread: it is started there. A timer freed before
        // the event arrives drops it (its destructor detaches under this lock first).
        TAgendamento *timer = m_timer;
        QMetaObject::invokeMethod(timer, [timer] { timer->start(); }, Qt::QueuedConnection);
    }
}

void TScheduleRunLink::stopRun()
{
    QMutexLocker lock(&m_mutex);
    m_stopRequested = true;
    if (m_thread && m_thread->ThreadStatusExec() == TThreadStatusExec::tsRunningExec)
        m_thread->setThreadStatusExec(TThreadStatusExec::tsTerminatedExec);
}

void TScheduleRunLink::detachTimer()
{
    QMutexLocker lock(&m_mutex);
    m_timer = nullptr;
}

bool TScheduleRunLink::hasRun() const
{
    QMutexLocker lock(&m_mutex);
    return m_thread != nullptr;
}

TAgendamento::TAgendamento(int interval, QObject *parent) : QTimer(parent)
{
    // A coarse timer may drift by 5% of its interval: minutes for a long interval.
    setTimerType(Qt::PreciseTimer);
    setInterval(interval);
    connect(this, &QTimer::timeout, this, &TAgendamento::TimerAgendamento);
}

TAgendamento::~TAgendamento()
{
    stop();
    if (m_link)
        m_link->detachTimer();
}

bool TAgendamento::FThreadData() const
{
    return m_link && m_link->hasRun();
}

void TAgendamento::stopRun()
{
    if (m_link)
        m_link->stopRun();
}

std::shared_ptr<TScheduleRunLink> TAgendamento::newRunLink(const ConnectionDescription &repository)
{
    if (m_link)
        m_link->detachTimer();
    m_link = std::make_shared<TScheduleRunLink>(FId, repository, this);
    return m_link;
}

bool TAgendamento::due()
{
    if (FTipo == skInterval)
        return true;
    const auto slot = latestScheduleSlot({FTipo, FData, FHora, FDiaSemana}, scheduleClockNow());
    if (!slot || (m_armedAt.isValid() && *slot < m_armedAt))
        return false;
    if (m_lastSlot && *slot <= *m_lastSlot)
        return false;
    m_lastSlot = slot;
    return true;
}

void TAgendamento::TimerAgendamento()
{
    if (!due())
        return;
    try {
        RunScheduledConversion(FId, FConversaoId, this);
    } catch (const Abort &) {
    } catch (const Error &error) {
        writeScheduleLog(QStringLiteral("Agendamento(%1): ").arg(FId) + error.message());
        start();
    } catch (const std::exception &error) {
        writeScheduleLog(QStringLiteral("Agendamento(%1): ").arg(FId) +
                         QString::fromLocal8Bit(error.what()));
        start();
    }
}

} // namespace tolvaren
