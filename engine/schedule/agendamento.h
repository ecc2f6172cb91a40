#pragma once

#include "datamodule/scheduletimers.h"
#include "db/connectiondescription.h"
#include "run/executarscript.h"
#include "schedule/scheduleslot.h"

#include <QDateTime>
#include <QMutex>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>

namespace tolvaren {

class TAgendamento;

// What a scheduled run holds of its schedule: it outlives the timer (schedules may be
// reloaded or freed while their run works), learns which run works for it, records the
// run's end in the schedule row and enables the timer again. Its methods are called by the
// run on the run's thread and by the stop routines on the main thread, under one lock.
class TScheduleRunLink : public TRunScheduleTimer
{
public:
    TScheduleRunLink(int scheduleId, ConnectionDescription repository, TAgendamento *timer);

    void setRunThread(TExecutarScript *thread) override;
    // Writes the schedule row's end on a repository connection of the calling thread.
    void finishScheduleLog(const QStringList &log) override;
    // Also records the end of a run that wrote no schedule log, so no row stays "E".
    void enableAgain() override;

    // Asks the run, while it is still running, to stop at its next record.
    void stopRun();
    void detachTimer();
    bool hasRun() const;

private:
    const int m_scheduleId;
    const ConnectionDescription m_repository;
    mutable QMutex m_mutex;
    TAgendamento *m_timer;
    TExecutarScript *m_thread = nullptr;
    bool m_logWritten = false;
    bool m_stopRequested = false;
};

// One loaded schedule row: a timer on the main thread whose tick starts the schedule's run
// when it is due. Kinds 1, 3 and 4 tick every second and are due once per slot: when the
// clock is at or past the slot's moment, the slot came after the timer was loaded, and it
// has not fired yet (a tick that comes late still starts the run). Kind 2 is due at every
// tick of its interval.
class TAgendamento : public QTimer, public ScheduleTimer
{
    Q_OBJECT
public:
    // A disabled timer with that interval whose tick is TimerAgendamento.
    explicit TAgendamento(int interval, QObject *parent = nullptr);
    ~TAgendamento() override;

    int FId = 0;
    int FConversaoId = 0;
    int FTipo = 0;
    QDate FData;
    QTime FHora;
    QString FDiaSemana;
    QString FDescricao;

    // The run working for this schedule, or none.
    bool FThreadData() const;

    void disable() override { stop(); }
    void stopRun() override;

    // The tick: starts the run when the schedule is due. Failures of the start are
    // reported and never leave the timer.
    void TimerAgendamento();

    // Slots before this moment never fire (set when the timer is enabled by a load).
    void setArmedAt(const QDateTime &moment) { m_armedAt = moment; }
    const std::optional<QDateTime> &lastSlot() const { return m_lastSlot; }

    // A link for a new run of this timer; the timer keeps the latest for its stop routine.
    std::shared_ptr<TScheduleRunLink> newRunLink(const ConnectionDescription &repository);

private:
    bool due();

    QDateTime m_armedAt;
    std::optional<QDateTime> m_lastSlot;
    std::shared_ptr<TScheduleRunLink> m_link;
};

} // namespace tolvaren
