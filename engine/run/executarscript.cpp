/*
 * Carries out one run on its own thread and announces its start and end. An unscheduled run is
 * entered in the data module's thread list; a scheduled one is handed to its timer. `run()` then
 * picks the work by `TipoExecucao`, turns errors into memo lines and ends in `finalSteps()`, which
 * undoes the announcement. The current run and the table of routines are shared between threads,
 * each behind its own mutex.
 */
#include "run/executarscript.h"
#include "run/runregistry.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "datamodule/dmtolvaren.h"
#include "db/connectionfactory.h"
#include "run/runconversion.h"
#include "run/threadlistupdate.h"

#include <QHash>
#include <QMutex>
#include <QSqlDatabase>

#include <sys/syscall.h>
#include <unistd.h>

namespace tolvaren {

namespace {

QMutex currentMutex;
// Weak, so being the current run does not keep the object alive; its creator's pointer does.
std::weak_ptr<TExecutarScript> currentRun;
// Only compared, never dereferenced. It lets an ending run recognise itself without taking a
// `shared_ptr`, which could make the run's own thread the last owner, and the destructor would
// then wait for itself.
const TExecutarScript *currentRaw = nullptr;

QMutex routinesMutex;
// The map is built on the first call; hold `routinesMutex` while using the returned reference.
QHash<int, TExecutarScript::RunRoutine> &routines()
{
    static QHash<int, TExecutarScript::RunRoutine> map;
    return map;
}

} // namespace

// Empty when no run is set or the object is already gone; otherwise the result keeps the run alive
// while the caller holds it.
std::shared_ptr<TExecutarScript> CurrentRunThread()
{
    QMutexLocker lock(&currentMutex);
    return currentRun.lock();
}

void setCurrentRunThread(const std::shared_ptr<TExecutarScript> &thread)
{
    QMutexLocker lock(&currentMutex);
    // Both change under one lock so that they name the same run; a null `thread` clears both.
    currentRun = thread;
    currentRaw = thread.get();
}

TExecutarScript::TExecutarScript()
{
    addLiveRun(this);
}

TExecutarScript::~TExecutarScript()
{
    removeLiveRun(this);
    // Qt does not allow a running QThread to be destroyed, and `run()` still uses the members, so
    // the stop request is followed by a wait without a time limit.
    if (isRunning()) {
        m_control.requestStop();
        wait();
    }
}

void TExecutarScript::setRunRoutine(int kind, RunRoutine routine)
{
    QMutexLocker lock(&routinesMutex);
    // A second routine for the same kind replaces the first. `run()` looks up only kinds 2 and 3.
    routines().insert(kind, std::move(routine));
}

TRunParams TExecutarScript::runParams()
{
    TRunParams p;
    p.Previa = Previa;
    p.ProgressBar = ProgressBar;
    p.MostrarScript = MostrarScript;
    p.AbortScriptErros = AbortScriptErros;
    p.IgnoreExceptions = IgnoreExceptions;
    p.ExecPorLote = ExecPorLote;
    p.IgnoraCache = IgnoraCache;
    p.ExecGatilhoPreviaOrigem = ExecGatilhoPreviaOrigem;
    p.ExportFieldsDest = ExportFieldsDest;
    p.ListTabelasConverter = ListTabelasConverter;
    p.NumMaxErros = NumMaxErros;
    p.CommitarCadaRegt = CommitarCadaRegt;
    p.ExportaArqText = ExportaArqText;
    p.AgendamentoId = AgendamentoId;
    p.TpBaseDest = TpBaseDest;
    p.TpBaseOrg = TpBaseOrg;
    p.DriverVersaoDest = DriverVersaoDest;
    p.DriverVersaoOrig = DriverVersaoOrig;
    p.CaminhoArqDest = CaminhoArqDest;
    p.CaminhoArqOrig = CaminhoArqOrig;
    p.DelimitadorDest = DelimitadorDest;
    p.ConversaoId = ConversaoId;
    p.threadId = threadId();
    p.source = CustomConectOrg;
    p.target = CustomConectDest;
    p.repository = CustomConectZarn;
    p.observer = MemLogs;
    // These point into this object, so the parameters must not outlive it.
    p.control = &m_control;
    p.startConversion = &StartConversion;
    if (AgendamentoId != 0 && TimerAgendamento) {
        // The lambda captures the timer's pointer, not `this`, so the timer must still exist when
        // the log is delivered.
        TRunScheduleTimer *timer = TimerAgendamento;
        p.finishScheduleLog = [timer](const QStringList &log) { timer->finishScheduleLog(log); };
    }
    return p;
}

void TExecutarScript::run()
{
    // Stored first because `runParams()` and `finalSteps()` read it.
    m_threadId = qint64(::syscall(SYS_gettid));
    const qint64 id = m_threadId.load();
    const QString suffix = QStringLiteral(" Thread(") + QString::number(id) + u')';

    // The thread list's stamps come from the repository server's clock.
    std::unique_ptr<TConnection> repository;
    if (AgendamentoId == 0 && DMTolvaren() && CustomConectZarn) {
        try {
            // Opened here because a Qt connection belongs to the thread that creates it; the id in
            // the name, as in `Run4711_Lista`, keeps simultaneous runs apart.
            repository =
                TConnection::open(*CustomConectZarn, QStringLiteral("Run%1_Lista").arg(id), true);
        } catch (const Error &) {
            repository.reset(); // the local clock stands in
        }
    }
    const auto clock = [&] { return repository ? repository->database() : QSqlDatabase(); };
    if (AgendamentoId == 0) {
        if (TDMTolvaren *dm = DMTolvaren()) {
            const QString priorityName = threadPriorityName(priority());
            const QString description = LoteDescricao.isEmpty()
                                            ? QStringLiteral("Thread Executar Script Conversão")
                                            : LoteDescricao;
            // A failed list update is only reported; the run goes on.
            const QString error = RetryThreadListUpdate([&] {
                dm->SetThreads(int(id), qint64(quintptr(this)), description,
                               QStringLiteral("Running"), QStringLiteral("TExecutarScript"),
                               clock(), priorityName);
            });
            if (!error.isEmpty() && MemLogs)
                MemLogs->memoLine(
                    QStringLiteral("Não foi possível atualizar a lista de threads: ") + error +
                    suffix);
        }
    } else if (TimerAgendamento) {
        TimerAgendamento->setRunThread(this);
    }

    // An exception leaving a QThread's `run()` would end the program and skip the final steps.
    // `Abort` ends the run without a message.
    try {
        if (TipoExecucao == 1) {
            RunConversion(runParams());
        } else if (TipoExecucao == 2 || TipoExecucao == 3) {
            RunRoutine routine;
            {
                // The routine is copied under the lock and called after it is released, so a long
                // run does not block registrations or other runs. An unregistered kind yields an
                // empty function.
                QMutexLocker lock(&routinesMutex);
                routine = routines().value(TipoExecucao);
            }
            if (routine)
                routine(*this);
            else if (MemLogs)
                MemLogs->memoLine(QStringLiteral("Tipo de execução %1 não disponível nesta versão.")
                                      .arg(TipoExecucao) +
                                  suffix);
        }
    } catch (const Abort &) {
    } catch (const Error &error) {
        // The run cannot say it anywhere else: its memo gets the reason it ended.
        if (MemLogs)
            MemLogs->memoLine(QStringLiteral("Ocorreu o Seguinte Erro: ") + error.message() +
                              suffix);
    } catch (const std::exception &error) {
        if (MemLogs)
            MemLogs->memoLine(QStringLiteral("Ocorreu o Seguinte Erro: ") +
                              QString::fromLocal8Bit(error.what()) + suffix);
    }
    // `repository` is still open here, so the closing stamps can use the same clock as the opening
    // ones.
    finalSteps(clock());
}

void TExecutarScript::finalSteps(QSqlDatabase clock)
{
    const qint64 id = m_threadId.load();
    if (AgendamentoId == 0) {
        if (TDMTolvaren *dm = DMTolvaren()) {
            const QString error = RetryThreadListUpdate([&] {
                dm->SetThreads(int(id), qint64(quintptr(this)), QString(),
                               QStringLiteral("Terminated"), QStringLiteral("TExecutarScript"),
                               clock, QString());
                // Shares one step with the update above, so a retry repeats both.
                dm->SetFinTabelasThreads(int(id), QStringLiteral("Terminated"), clock);
            });
            if (!error.isEmpty() && MemLogs)
                MemLogs->memoLine(
                    QStringLiteral("Não foi possível atualizar a lista de threads: ") + error +
                    QStringLiteral(" Thread(") + QString::number(id) + u')');
        }
    }
    if (AgendamentoId != 0 && TimerAgendamento) {
        // Cleared before the timer is enabled, so it does not start again still holding the ended
        // run.
        TimerAgendamento->setRunThread(nullptr);
        TimerAgendamento->enableAgain();
    } else {
        QMutexLocker lock(&currentMutex);
        // A newer run may have taken the place: if B was set while A was finishing, A finds B's
        // address here and leaves it registered.
        if (currentRaw == this) {
            currentRun.reset();
            currentRaw = nullptr;
        }
    }
}

} // namespace tolvaren
