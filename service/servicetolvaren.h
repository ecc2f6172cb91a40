#pragma once

#include "common/signalrouter.h"
#include "datamodule/dmtolvaren.h"
#include "log/servicelog.h"

#include <QObject>
#include <memory>


namespace tolvaren {

// The daemon's sink: every dialog becomes a day-log line; a line that cannot be written
// goes to the standard error (the journal under systemd) instead of ending the daemon.
class DaemonLogSink : public ServiceLogSink
{
public:
    void show(Kind kind, const QString &text) override;
    bool ask(const QString &text, bool unattendedAnswer) override;
};

// Writes one day-log line; an input/output failure is written to the standard error.
void serviceLog(const QString &message);

// The service object of TolvarenService: its start-up connects the repository named in
// Tolvaren.cfg of the home folder and, when ATIVAR_SERVICE is "S", loads the schedule
// timers, which tick on the main thread. A stop asks the scheduled runs to stop, waits
// until they have rolled back and written their rows, and frees the data module.
class TServiceTolvaren : public QObject
{
    Q_OBJECT
public:
    static inline const QString Name = QStringLiteral("ServiceTolvaren");
    static inline const QString DisplayName = QStringLiteral("Tolvaren Service Windows");

    explicit TServiceTolvaren(QObject *parent = nullptr);
    ~TServiceTolvaren() override;

    // The start-up; never raises: every failure ends in the day log.
    void ServiceCreate();
    // Stops the timers and the runs, then frees the data module. Safe to call twice.
    void ServiceDestroy();

    bool paused() const { return m_paused; }
    // SIGTERM or SIGINT came: the event loop must not start, or ends.
    bool stopRequested() const { return m_stopRequested; }
    // Pause and continue: the schedule timers keep ticking either way (due schedules still
    // start while paused); only the state changes.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }

    // Blocks the signals that the service reads; main() calls it before anything starts a
    // thread.
    static void blockServiceSignals();
    // Routes SIGTERM and SIGINT (stop, then the event loop ends), SIGTSTP (pause) and SIGCONT
    // (continue) to this object on the main thread. Raises tolvaren::Error.
    void routeSignals();

private:
    void startSchedules();
    void onSignal(int signalNumber);

    std::unique_ptr<TDMTolvaren> m_dataModule;
    SignalRouter *m_signals = nullptr;
    bool m_paused = false;
    bool m_stopRequested = false;
};

} // namespace tolvaren
