/*
 * Starts scheduled conversions and keeps track of them until their threads end. A start first
 * connects the source and then the target of the project to prove that they open, marks the
 * schedule row as running, copies the stored settings into a run thread and starts it. Between
 * those steps events may be handled, so the start checks again that it is still wanted. Runs at
 * work are listed in s_runs under s_runsMutex, while s_stopGeneration reaches the starts that have
 * no entry there yet. To end the work early, call stopScheduledRuns() before
 * waitForScheduledRuns(), which by itself only waits.
 */
#include "schedule/scheduledrun.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "datamodule/dmtolvaren.h"
#include "db/connectionfactory.h"
#include "db/connectprobe.h"
#include "documents/couchconnection.h"
#include "documents/xmlconnection.h"
#include "log/servicelog.h"
#include "repository/repositoryrows.h"
#include "run/executarscript.h"
#include "schedule/agendamento.h"
#include "settings/settingsfile.h"
#include "sql/sqlscript.h"

#include <QCoreApplication>
#include <QMutex>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <vector>

namespace tolvaren {
namespace {

// Scheduled runs of this process: each is kept, with the link it reports to, until its
// thread has finished.
struct ScheduledRun
{
    std::shared_ptr<TExecutarScript> run;
    // Kept here because the run holds only a plain pointer to it, and the timer lets go of its own
    // reference when it is freed or makes a newer link.
    std::shared_ptr<TScheduleRunLink> link;
};

// Guards s_runs and is never held while waiting for a thread. stopScheduledRuns() takes a link's
// own lock inside this one, so code holding a link's lock must not take this one.
QMutex s_runsMutex;
// Counts the stops of the scheduled runs: a start still waiting on a server when one comes
// gives up.
std::atomic<int> s_stopGeneration{0};
// Never destroyed: runs still working when the program ends end with the process, and
// must not be waited for by the destructors that run at exit.
std::vector<ScheduledRun> &s_runs = *new std::vector<ScheduledRun>;

// Takes the run's entry out of the list and lets it go once its thread has ended. The pointer is
// only compared, so it may belong to a run that waitForScheduledRuns() has already taken; then
// nothing is found and nothing happens.
void forgetRun(const TExecutarScript *run)
{
    // Declared outside the locked block, so that both the wait and the release of the run happen
    // after the lock is given back.
    ScheduledRun gone;
    {
        QMutexLocker lock(&s_runsMutex);
        for (auto it = s_runs.begin(); it != s_runs.end(); ++it) {
            if (it->run.get() == run) {
                gone = std::move(*it);
                s_runs.erase(it);
                break;
            }
        }
    }
    // QThread emits finished() shortly before the thread is really over, and a QThread must not be
    // destroyed while it still runs.
    if (gone.run)
        gone.run->wait();
}

QSqlDatabase repositoryOrDefault(QSqlDatabase repository)
{
    return repository.isValid() ? repository : repositoryConnection();
}

// One UPDATE of the schedule row; raises tolvaren::Error when it fails.
void updateScheduleRow(QSqlDatabase repository, const QString &assignments, int scheduleId,
                       const QStringList &types = {}, const QVariantList &values = {})
{
    // The types and values pair up by position, and the id goes last as its placeholder does: a
    // start failure gives ftMemo, ftInteger with the text, then the id. The assignments go into
    // the statement as they are, so varying text belongs in the values.
    SqlScriptOptions options;
    QStringList log;
    options.log = &log;
    options.paramTypes = types + QStringList{QStringLiteral("ftInteger")};
    options.paramValues = values + QVariantList{scheduleId};
    const QString sql = QStringLiteral("UPDATE ZARN_AGENDAMENTO SET ") + assignments +
                        QStringLiteral(" WHERE ZARN_AGENDAMENTO_ID = :ZARN_AGENDAMENTO_ID");
    bool ok = false;
    // A cancelled statement leaves `ok` false and so ends as an Error like a failed one. An Error
    // raised by the script itself passes through unchanged.
    try {
        ok = ExecSQLScript(sql, repository, QStringLiteral("Firebird"), options);
    } catch (const Abort &) {
    }
    if (!ok)
        throw Error(log.join(QLatin1Char('\n')).trimmed());
}

// The row goes back to pending with the reason of a failed start.
void writeStartFailure(QSqlDatabase repository, int scheduleId, const QString &state,
                       const QString &text)
{
    // The state is put straight into the quoted literal, so callers pass a fixed letter. The text
    // is bound as a parameter because a driver's message may contain quotes.
    updateScheduleRow(repository,
                      QStringLiteral("ZARN_AGENDAMENTO_EXEC = '%1', ZARN_LOG_EXECUCAO = "
                                     ":ZARN_LOG_EXECUCAO, ZARN_DTHR_TEXECUCAO = 'NOW'")
                          .arg(state),
                      scheduleId, {QStringLiteral("ftMemo")}, {text});
}

// One side of the schedule's project, connected once on this thread to prove it opens;
// the run opens its own copy from the description.
struct ScheduleSide
{
    ConversionConnectionSettings settings;
    ConnectionDescription description;
    QString failure; // empty when it opened
};

// Errors in the settings or the connection are returned in `failure`, not raised, so that the
// caller can write them to the schedule row. `generation` is the stop count the start began with;
// a different count ends the wait for a server.
ScheduleSide connectSide(int scheduleId, int projectId, bool source, int generation)
{
    ScheduleSide side;
    ConnectionArguments arguments;
    try {
        // Without a data module a default SettingsFile is read. Side 0 is the source and side 1
        // the target.
        GetConversionConnectionSettings(DMTolvaren() ? DMTolvaren()->settings() : SettingsFile(),
                                        projectId, source ? 0 : 1, side.settings);
        const ConversionConnectionSettings &s = side.settings;
        // An unknown engine name is raised inside this try, so it comes back as the side's failure
        // like any settings error.
        const auto kind = engineKindFromName(s.engine);
        if (!kind)
            throw Error(QStringLiteral("Error Return GetTypeConnectionDB: ") + s.engine);
        arguments.kind = *kind;
        arguments.server = s.server;
        arguments.database = s.database;
        arguments.user = s.user;
        arguments.password = s.password;
        arguments.charSet = s.charSet;
        arguments.dialectOrPort = s.dialectOrPort;
        arguments.switchValue = s.switchValue;
        arguments.version = s.version;
        arguments.clientLibrary = s.clientLibrary;
        arguments.side = source ? tcOrigem : tcDestino;
        side.description = describeConnection(arguments);
    } catch (const Error &error) {
        side.failure = error.message();
        return side;
    }

    // A database server is tried on a worker: the thread of the timers and signals keeps
    // working while it answers, and a stop ends the wait.
    if (side.description.target == ConnectionTarget::SqlDriver ||
        side.description.target == ConnectionTarget::FileSource) {
        // The first callback handles waiting events for up to about 20 ms a call, which is how a
        // timer can be freed during a start. The second ends the probe once the stop count has
        // moved on.
        const QString failure = probeConnection(
            side.description,
            [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); },
            [generation] { return s_stopGeneration.load() != generation; });
        if (!failure.isEmpty()) {
            reportConnectionFailure(side.description, failure);
            side.failure = failure;
        }
        return side;
    }

    // The name is distinct per schedule and side: schedule 7 gives Agendamento7Origem for its
    // source and Agendamento7Destino for its target.
    const QString name = QStringLiteral("Agendamento%1%2")
                             .arg(scheduleId)
                             .arg(source ? QStringLiteral("Origem") : QStringLiteral("Destino"));
    TXmlConnection xml;
    TCouchConnection couch;
    ConnectionComponents components;
    components.sqlConnection = name;
    components.zConnection = name;
    components.adoConnection = name;
    components.xmlConnection = &xml;
    components.couchConnection = &couch;
    QString failure;
    bool opened = false;
    try {
        opened = ConectarBase(arguments, components, true, false, &failure);
    } catch (const Error &error) {
        failure = error.message();
    } catch (const Abort &) {
        // A reason already given for the cancelled connection is kept; this text only fills in
        // when there is none.
        if (failure.isEmpty())
            failure = QStringLiteral("Conexão cancelada.");
    }
    // Removed after a success too: the connection was only a trial, and the schedule's next start
    // uses the same name.
    removeNamedConnection(name);
    // A failure must never be returned without a text, because the caller takes an empty one to
    // mean that the side opened.
    if (!opened)
        side.failure = failure.isEmpty() ? QStringLiteral("Não foi possível conectar.") : failure;
    return side;
}

// A forward-only select with one id bound; raises tolvaren::Error when it fails.
QSqlQuery selectById(QSqlDatabase repository, const QString &sql, int id)
{
    // The query comes back executed but before its first row, so the caller must call next(). The
    // statement needs exactly one positional placeholder.
    QSqlQuery q(repository);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw Error(q.lastError().text());
    q.addBindValue(id);
    if (!q.exec())
        throw Error(q.lastError().text());
    return q;
}

// Lists the project's tables whose verified flag is 'S', one per line as target name and id:
// CLIENTES with id 12 gives CLIENTES(12). The result is empty when there are none, and the start
// is then refused.
QString finishedTables(QSqlDatabase repository, int projectId)
{
    QSqlQuery q = selectById(
        repository,
        QStringLiteral(
            "SELECT TRIM(CT.ZARN_CONVERSAO_TABELA_DESTINO)||'('||CT.ZARN_CONVERSAO_TABELAS_ID||')' "
            "TABELA_CONV_AGEND FROM ZARN_CONVERSAO_TABELAS CT WHERE CT.ZARN_CONVERSAO_ID = ? "
            "AND CT.ZARN_CONVERSAO_VERIFICADO = 'S'"),
        projectId);
    QStringList lines;
    while (q.next()) {
        const QString line = q.value(0).toString().trimmed();
        // In Firebird a null table name makes the whole concatenation null, which reads as empty
        // text and is left out.
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.join(QLatin1Char('\r'));
}

// The defaults hold when the schedule row is not found.
struct ScheduleRunSettings
{
    int maxErrors = 0;
    int commitEvery = 0;
    int priority = QThread::NormalPriority;
};

ScheduleRunSettings runSettings(QSqlDatabase repository, int scheduleId)
{
    QSqlQuery q = selectById(repository,
                             QStringLiteral("SELECT ZARN_NUM_MAX_ERRO, ZARN_GRAVAR_REGISTRO, "
                                            "ZARN_PRIORIDADE FROM ZARN_AGENDAMENTO WHERE "
                                            "ZARN_AGENDAMENTO_ID = ?"),
                             scheduleId);
    ScheduleRunSettings s;
    if (q.next()) {
        s.maxErrors = q.value(0).toInt();
        s.commitEvery = q.value(1).toInt();
        // Keeps the value within QThread's priorities from IdlePriority (0) to
        // TimeCriticalPriority (6): a stored 9 becomes 6, and a null reads as 0.
        s.priority = qBound(0, q.value(2).toInt(), 6);
    }
    return s;
}

// The names are compared exactly, case included. The answer selects the run's TipoExecucao, 3 for
// these targets and 1 for the others.
bool exportTarget(const QString &engine)
{
    return engine == QLatin1String("CSV") || engine == QLatin1String("Excel") ||
           engine == QLatin1String("CouchDB");
}

// The shared state of the interactive sides, which reading a project's stored target
// changes: a schedule must not change what the user's open project works with.
class CurrentConnectionsKeeper
{
public:
    CurrentConnectionsKeeper() : m_saved(currentConnections()) {}
    // Restoring in the destructor covers the starts that leave by Abort or Error as well.
    ~CurrentConnectionsKeeper() { currentConnections() = m_saved; }

private:
    CurrentConnections m_saved;
};

} // namespace

// In a service process the line goes to the service log. If that raises an Error, both the reason
// and the line go to stderr, so the line is not lost.
void writeScheduleLog(const QString &line)
{
    if (isServiceProcess()) {
        try {
            WriteServiceLog(line);
            return;
        } catch (const Error &error) {
            std::fprintf(stderr, "%s\n", error.what());
        }
    }
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

// Returns false when the statement fails or is cancelled, with its messages in `errors`; an Error
// it raises goes on to the caller. An invalid repository handle stands for the process's own
// repository connection.
bool FinishScheduleLog(const QStringList &lines, int scheduleId, QSqlDatabase repository,
                       QStringList *errors)
{
    // Every end is recorded, an empty log too: the row must never stay "E" after its run.
    SqlScriptOptions options;
    options.log = errors;
    options.paramTypes = {QStringLiteral("ftMemo"), QStringLiteral("ftInteger")};
    options.paramValues = {lines.join(QLatin1String("\r\n")), scheduleId};
    try {
        return ExecSQLScript(QStringLiteral("UPDATE ZARN_AGENDAMENTO SET ZARN_AGENDAMENTO_EXEC = "
                                            "'S', ZARN_LOG_EXECUCAO = :ZARN_LOG_EXECUCAO, "
                                            "ZARN_DTHR_TEXECUCAO = 'NOW' WHERE "
                                            "ZARN_AGENDAMENTO_ID = :ZARN_AGENDAMENTO_ID"),
                             repositoryOrDefault(repository), QStringLiteral("Firebird"), options);
    } catch (const Abort &) {
        return false;
    }
}

// Returns normally once the run thread is started, or at once when an id is zero. Abort means that
// the failure is already in the schedule row or that the start is no longer wanted; Error means
// that the repository could not be used. TimerAgendamento() relies on the difference: it starts
// the timer again after an Error but touches nothing after an Abort, when the timer may be gone.
void RunScheduledConversion(int scheduleId, int projectId, TAgendamento *timer)
{
    // Stopped before anything else, so that no tick begins a second start while events are handled
    // below.
    if (timer)
        timer->disable();
    if (scheduleId == 0 || projectId == 0)
        return;
    QSqlDatabase repository = repositoryConnection();
    // The link opens its own connection from this description when the run ends, because a Qt SQL
    // connection may only be used on the thread that created it.
    const auto repositoryDescription = connectionDescription(repository.connectionName());
    if (!repository.isOpen() || !repositoryDescription)
        throw Error(QStringLiteral("Conexão com a base do repositório não informada."));
    const bool service = isServiceProcess();
    // Always leaves by an exception. The row is written before the timer starts; if that write
    // fails, its Error leaves from here and the timer's tick handler does the restart. After a
    // connection attempt, stillWanted() must come first, as it proves that the timer still exists
    // and the repository is open.
    const auto failStart = [&](const QString &state, const QString &text) {
        writeStartFailure(repository, scheduleId, state, text);
        if (timer)
            timer->start();
        throw Abort();
    };

    CurrentConnectionsKeeper keepCurrent;
    // Events are let through while a side's server answers: the timer may be freed by a
    // reload meanwhile, and then this start is no longer wanted.
    const QPointer<TAgendamento> timerAlive(timer);
    // Each start compares with its own copy: one begun at 4 gives up when a stop makes it 5, while
    // a start begun afterwards copies 5 and goes on.
    const int generation = s_stopGeneration.load();
    const auto stillWanted = [&] {
        if (s_stopGeneration.load() != generation || (timer && !timerAlive) || !repository.isOpen())
            throw Abort();
    };
    const ScheduleSide source = connectSide(scheduleId, projectId, true, generation);
    // Checked before the failure is looked at, since a probe ended by a stop must not be recorded
    // as a connection error.
    stillWanted();
    if (!source.failure.isEmpty())
        failStart(QStringLiteral("N"),
                  QStringLiteral("Ocorreu o Seguinte Erro ao Conectar Base de Origem: ") +
                      source.failure + QStringLiteral("\rOperação Cancelada."));
    if (service)
        writeScheduleLog(QStringLiteral("Base de Dados Origem Conectada com Sucesso..."));
    const ScheduleSide target = connectSide(scheduleId, projectId, false, generation);
    stillWanted();
    if (!target.failure.isEmpty())
        failStart(QStringLiteral("N"),
                  QStringLiteral("Ocorreu o Seguinte Erro ao Conectar Base de Destino: ") +
                      target.failure + QStringLiteral("\rOperação Cancelada."));
    if (service)
        writeScheduleLog(QStringLiteral("Base de Dados Destino Conectada com Sucesso..."));

    // Done only after both sides have opened, so a schedule that cannot connect is never shown as
    // running.
    updateScheduleRow(repository,
                      QStringLiteral("ZARN_AGENDAMENTO_EXEC = 'E', ZARN_DTHR_INEXECUCAO = 'NOW', "
                                     "ZARN_LOG_EXECUCAO = :ZARN_LOG_EXECUCAO"),
                      scheduleId, {QStringLiteral("ftMemo")},
                      {QStringLiteral("Aguarde Iniciado Conversão...")});

    const QString tables = finishedTables(repository, projectId);
    if (tables.trimmed().isEmpty())
        failStart(QStringLiteral("E"),
                  QStringLiteral("Conversão Não Executada pelo motivo de não à tabelas com o "
                                 "Status Finalizada para Converter\rOperação Cancelada."));
    const ScheduleRunSettings settings = runSettings(repository, scheduleId);

    const QString sourceEngine = source.settings.engine;
    const QString targetEngine = target.settings.engine;
    auto run = std::make_shared<TExecutarScript>();
    run->TipoExecucao = exportTarget(targetEngine) ? 3 : 1;
    run->NumMaxErros = settings.maxErrors;
    run->CommitarCadaRegt = settings.commitEvery;
    run->AbortScriptErros = true;
    run->TpBaseOrg = sourceEngine;
    run->TpBaseDest = targetEngine;
    run->DriverVersaoOrig = source.settings.version;
    run->DriverVersaoDest = target.settings.version;
    run->AgendamentoId = scheduleId;
    run->ConversaoId = projectId;
    run->CustomConectOrg = source.description;
    run->CustomConectDest = target.description;
    run->CustomConectZarn = *repositoryDescription;
    if (sourceEngine == QLatin1String("CSV") || sourceEngine == QLatin1String("XML"))
        run->CaminhoArqOrig = source.settings.database;
    // A file target's folder, delimiter and header choice are the project's own stored
    // ones, whatever project the desktop has open.
    if (targetEngine == QLatin1String("Excel") || targetEngine == QLatin1String("CSV")) {
        run->CaminhoArqDest = target.settings.database;
        run->ExportFieldsDest = target.settings.switchValue;
    }
    // For a CSV target the delimiter is stored in the setting that otherwise holds the dialect or
    // port.
    if (targetEngine == QLatin1String("CSV"))
        run->DelimitadorDest = target.settings.dialectOrPort;
    run->ListTabelasConverter = tables;

    // A new link detaches the timer's previous one, so the end of an older run no longer starts
    // this timer. Without a timer the link still records the run's end and passes on stops.
    auto link = timer ? timer->newRunLink(*repositoryDescription)
                      : std::make_shared<TScheduleRunLink>(scheduleId, *repositoryDescription,
                                                           nullptr);
    run->TimerAgendamento = link.get();
    {
        // Listed before the thread starts, so that a stop can reach the run from its first moment;
        // the link remembers a stop that comes before the run reports its thread.
        QMutexLocker lock(&s_runsMutex);
        s_runs.push_back({run, link});
    }
    // A shared pointer captured by the connection would make the run keep itself alive.
    const TExecutarScript *raw = run.get();
    // Queued to the application object so that forgetRun() works on the main thread; on the ending
    // thread it would wait for itself. Connected before the start so that the end of a very short
    // run is not missed.
    QObject::connect(run.get(), &QThread::finished, QCoreApplication::instance(),
                     [raw] { forgetRun(raw); }, Qt::QueuedConnection);
    setCurrentRunThread(run);
    run->start(QThread::Priority(settings.priority));
}

// A finished run may stay listed until its queued forgetRun() is handled, so the threads are asked
// instead of counting the entries.
int runningScheduledRuns()
{
    QMutexLocker lock(&s_runsMutex);
    int count = 0;
    for (const ScheduledRun &r : s_runs)
        if (!r.run->isFinished())
            ++count;
    return count;
}

void stopScheduledRuns()
{
    // Raised before the list is walked, for the starts still connecting that have no entry yet.
    // The runs are only asked to stop; this does not wait for them.
    ++s_stopGeneration;
    QMutexLocker lock(&s_runsMutex);
    for (const ScheduledRun &r : s_runs)
        r.link->stopRun();
}

void waitForScheduledRuns()
{
    // The list is emptied under the lock and waited on outside it, so other calls are not held up
    // meanwhile. The runs no longer count as running from here on, and their queued forgetRun()
    // finds nothing.
    std::vector<ScheduledRun> runs;
    {
        QMutexLocker lock(&s_runsMutex);
        runs.swap(s_runs);
    }
    for (ScheduledRun &r : runs)
        r.run->wait();
}

} // namespace tolvaren
