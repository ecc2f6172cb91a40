#pragma once

#include "db/connectiondescription.h"
#include "run/runcontrol.h"
#include "run/runobserver.h"
#include "run/runparams.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace tolvaren {

class TExecutarScript;

// The schedule timer side of a scheduled run: the timer learns which run it started, gets
// the run's schedule log, and is enabled again when the run ends (whatever happened).
class TRunScheduleTimer
{
public:
    virtual ~TRunScheduleTimer() = default;
    virtual void setRunThread(TExecutarScript *thread) = 0;
    virtual void finishScheduleLog(const QStringList &log) = 0;
    virtual void enableAgain() = 0;
};

// One run of a project (conversion, bulk insert or export) on a thread of its own. The
// creator makes it with std::make_shared, fills the public fields, sets CurrentRunThread
// and starts it with its priority; it keeps the object until the run has finished (the
// destructor of a running object asks it to stop and waits). The run opens its own
// connections from the descriptions it is given, registers in the data module's thread
// list (unscheduled runs), runs the routine of its kind and always ends with its final
// steps. It never touches a window: everything it shows goes to `MemLogs`.
class TExecutarScript : public QThread
{
    Q_OBJECT
public:
    TExecutarScript();
    ~TExecutarScript() override;

    // The run kinds other than the conversion, filled in by the modules that build them.
    using RunRoutine = std::function<void(TExecutarScript &)>;
    static void setRunRoutine(int kind, RunRoutine routine);

    bool ProgressBar = false;
    bool MostrarScript = false;
    bool Previa = false;
    bool AbortScriptErros = false;
    bool ExportFieldsDest = false;
    bool IgnoreExceptions = false;
    std::atomic<bool> StartConversion{false};
    bool ExecPorLote = false;
    bool IgnoraCache = false;
    bool ExecGatilhoPreviaOrigem = false;
    TRunObserver *MemLogs = nullptr; // memo, labels, gauge and timer of the creating window
    int NumMaxErros = 0;
    int CommitarCadaRegt = 0;
    int TipoExecucao = 0;
    QString ExportaArqText;
    QString TpBaseDest;
    QString TpBaseOrg;
    QString CaminhoArqDest;
    QString CaminhoArqOrig;
    QString DelimitadorDest;
    QString ListTabelasConverter;
    QString LoteDescricao;
    QString DriverVersaoDest;
    QString DriverVersaoOrig;
    // What the run opens its own copies from.
    std::optional<ConnectionDescription> CustomConectOrg;
    std::optional<ConnectionDescription> CustomConectDest;
    std::optional<ConnectionDescription> CustomConectZarn;
    int ConversaoId = 0;
    int AgendamentoId = 0;
    TRunScheduleTimer *TimerAgendamento = nullptr;

    // The cooperative state: the thread manager suspends, resumes and stops through it.
    TRunControl &control() { return m_control; }
    TThreadStatusExec ThreadStatusExec() const { return m_control.status(); }
    void setThreadStatusExec(TThreadStatusExec status) { m_control.setStatus(status); }

    // The run's id (its thread's id in the system) once it runs; 0 before.
    qint64 threadId() const { return m_threadId.load(); }

    // What a run of any kind is given: this thread's fields, its state and its schedule.
    TRunParams runParams();

protected:
    void run() override;

private:
    void finalSteps(QSqlDatabase clock);

    TRunControl m_control;
    std::atomic<qint64> m_threadId{0};
};

// The run most recently started by either creator (empty when it has ended).
std::shared_ptr<TExecutarScript> CurrentRunThread();
void setCurrentRunThread(const std::shared_ptr<TExecutarScript> &thread);

} // namespace tolvaren
