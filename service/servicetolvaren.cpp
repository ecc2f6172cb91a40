/*
 * Runs the scheduler inside the daemon: start-up connects the repository and loads the schedule
 * timers, signals steer it, and teardown stops the runs before it frees the data module. main()
 * blocks the signals first, routes them, calls ServiceCreate(), enters the event loop unless a
 * stop has already come, and then calls ServiceDestroy(). Start-up failures are logged and leave
 * the daemon running without schedules. m_stopRequested links the signal slot with a start-up that
 * is still waiting for its server.
 */
#include "servicetolvaren.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "db/connectiondescription.h"
#include "db/connectionfactory.h"
#include "db/connectprobe.h"
#include "repository/repositoryhealth.h"
#include "schedule/scheduledrun.h"
#include "settings/configtable.h"
#include "settings/secrets.h"
#include "settings/settingsfile.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <csignal>
#include <cstdio>

namespace tolvaren {
namespace {

// One setting with more than spaces in it is enough to make the section count as filled in.
bool allBlank(const IniConnection &c)
{
    for (const QString *value : {&c.DriverName, &c.Host, &c.Database, &c.User_Name, &c.Password,
                                 &c.CharSet, &c.Dialeto, &c.WindowsAuthentication,
                                 &c.DriverVersao, &c.ClientLibrary})
        if (!value->trimmed().isEmpty())
            return false;
    return true;
}

const QString NotStartedText = QStringLiteral(
    "Serviço de Agendamento Processo ETL não iniciado. Deverá Ativar parâmetro no Tolvaren no "
    "menu Ferramentas/Opções Guia Geral e Marque a Flag (Ativar Serviço "
    "Tolvaren(TolvarenService)). Após Ativar o parâmetro deverá reiniciar o TolvarenService");

} // namespace

void serviceLog(const QString &message)
{
    try {
        WriteServiceLog(message);
    } catch (const Error &error) {
        // Prints the reason first and then the message that could not be logged, so neither is
        // lost.
        std::fprintf(stderr, "%s\n%s\n", error.what(), message.toLocal8Bit().constData());
    }
}

void DaemonLogSink::show(Kind, const QString &text)
{
    serviceLog(text);
}

bool DaemonLogSink::ask(const QString &text, bool unattendedAnswer)
{
    serviceLog(text);
    // Nobody can answer a daemon, so the question is logged and the caller's own unattended answer
    // decides.
    return unattendedAnswer;
}

TServiceTolvaren::TServiceTolvaren(QObject *parent) : QObject(parent) {}

TServiceTolvaren::~TServiceTolvaren()
{
    // Does nothing after an explicit ServiceDestroy(), because the data module is null by then.
    ServiceDestroy();
}

void TServiceTolvaren::ServiceCreate()
{
    // Abort ends the start-up without a log line. When startSchedules() raises, the data module
    // has already been stored, so ServiceDestroy() still tears it down.
    try {
        m_dataModule = std::make_unique<TDMTolvaren>(TDMTolvaren::Options{});
        startSchedules();
    } catch (const Abort &) {
    } catch (const Error &error) {
        serviceLog(error.message());
    } catch (const std::exception &error) {
        serviceLog(QString::fromLocal8Bit(error.what()));
    }
}

void TServiceTolvaren::startSchedules()
{
    // With the whole section blank there is no repository to connect, and the start-up ends here
    // without a log line.
    const IniConnection ini = m_dataModule->settings().readConnection(SectionBaseTolvaren);
    if (allBlank(ini))
        return;

    bool connected = false;
    try {
        ConnectionArguments arguments;
        arguments.kind = tcFirebird;
        arguments.side = tcNone;
        arguments.server = ini.Host.trimmed();
        arguments.database = ini.Database.trimmed();
        arguments.user = UnscrambleText(ini.User_Name, QStringLiteral("[BaseTolvaren] User_Name"))
                             .trimmed();
        arguments.password =
            UnscrambleText(ini.Password, QStringLiteral("[BaseTolvaren] Password")).trimmed();
        arguments.charSet = ini.CharSet;
        arguments.dialectOrPort = ini.Dialeto;
        // All three slots name the same connection, which is looked up by that name further down.
        ConnectionComponents components;
        components.sqlConnection = TDMTolvaren::SQLConectionBaseTolvar;
        components.zConnection = TDMTolvaren::SQLConectionBaseTolvar;
        components.adoConnection = TDMTolvaren::SQLConectionBaseTolvar;
        // The repository's server is tried on a worker first, so that a stop still ends the
        // daemon while an address that never answers is waited for.
        const QString failure = probeConnection(
            describeConnection(arguments),
            [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); },
            [this] { return m_stopRequested; });
        // An empty text means that the probe succeeded; only then is the real connection opened on
        // this thread. While the probe waits, its second argument processes events, so onSignal()
        // can run and set the flag that its third argument reads.
        if (failure.isEmpty()) {
            connected = m_dataModule->ConectarBase(arguments, components, false, false);
        } else {
            reportConnectionFailure(describeConnection(arguments), failure);
            connected = false;
        }
        // The false given to database() returns the connection without trying to open it. An Error
        // from the check sets connected back to false below.
        if (connected) {
            // A repository that an interrupted upgrade left damaged is not used.
            CheckRepositoryOnConnect(
                QSqlDatabase::database(TDMTolvaren::SQLConectionBaseTolvar, false), false);
        }
    } catch (const Abort &) {
        connected = false;
    } catch (const Error &error) {
        serviceLog(error.message());
        connected = false;
    }
    // A failed probe, connection or repository check ends here, with the timers freed and the stop
    // logged.
    if (!connected) {
        FreeScheduleTimers();
        serviceLog(QStringLiteral("Serviço Parado de Agendamento Processo ETL..."));
        return;
    }

    QSqlDatabase repository = QSqlDatabase::database(TDMTolvaren::SQLConectionBaseTolvar, false);
    const QString active =
        GetConfigValue(QStringLiteral("ATIVAR_SERVICE"), QStringLiteral("N"), repository, true)
            .trimmed();
    serviceLog(QStringLiteral("Banco de dados Tolvaren Conectado Com Sucesso..."));
    // The value must be a capital "S" once trimmed: " S " loads the schedules, "s" or "N" does
    // not.
    if (active == QLatin1String("S")) {
        LoadSchedules(repository);
        serviceLog(QStringLiteral("Iniciado Serviço de Agendamento Processo ETL..."));
    } else {
        FreeScheduleTimers();
        serviceLog(NotStartedText);
    }
}

void TServiceTolvaren::ServiceDestroy()
{
    // The data module marks a started service: it is null before ServiceCreate() and after the
    // first teardown. Below, the timers stop before the runs do, so that no tick starts a new run
    // while the others are being waited for.
    if (!m_dataModule)
        return;
    // Runs end at their next record, roll back their open batch and write their rows
    // before the connections and the data module go.
    StopScheduleTimers();
    stopScheduledRuns();
    waitForScheduledRuns();
    m_dataModule.reset();
}

void TServiceTolvaren::blockServiceSignals()
{
    // Keep this list equal to the one in routeSignals().
    blockRoutedSignals({SIGTERM, SIGINT, SIGTSTP, SIGCONT});
}

void TServiceTolvaren::routeSignals()
{
    // A second call keeps the first router, which belongs to this object as its child.
    if (m_signals)
        return;
    m_signals = new SignalRouter({SIGTERM, SIGINT, SIGTSTP, SIGCONT}, this);
    connect(m_signals, &SignalRouter::received, this, &TServiceTolvaren::onSignal);
}

void TServiceTolvaren::onSignal(int signalNumber)
{
    // This can run nested inside the probe of startSchedules(), which still uses the data module
    // afterwards, so nothing may be freed here.
    switch (signalNumber) {
    case SIGTERM:
    case SIGINT:
        // The signal may come while a schedule's start waits on a server, inside that wait:
        // the timers and runs are told to stop here, and the daemon is taken down once the
        // event loop has returned.
        m_stopRequested = true;
        StopScheduleTimers();
        stopScheduledRuns();
        // quit() has no effect before the event loop starts; in that case m_stopRequested keeps
        // main() from entering it.
        QCoreApplication::quit();
        break;
    case SIGTSTP:
        pause();
        break;
    case SIGCONT:
        resume();
        break;
    default:
        break;
    }
}

} // namespace tolvaren
