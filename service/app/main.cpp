#include "common/error.h"
#include "common/homefolder.h"
#include "common/messagesink.h"
#include "db/connectprobe.h"
#include "db/firebirdroot.h"
#include "documents/couchconnection.h"
#include "servicetolvaren.h"
#include "serviceunit.h"
#include "setup/engineroutines.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace {

int report(const tolvaren::ServiceCommandResult &result, bool silent)
{
    if (!silent)
        for (const QString &line : result.messages)
            std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
    for (const QString &line : result.errors)
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    return result.exitCode;
}

} // namespace

int main(int argc, char **argv)
{
    // Before the application object or a library starts a thread: every thread inherits it.
    tolvaren::TServiceTolvaren::blockServiceSignals();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TolvarenService"));

    const tolvaren::ServiceCommandLine command =
        tolvaren::parseServiceCommandLine(QCoreApplication::arguments().mid(1));
    if (command.action != tolvaren::ServiceCommandLine::Action::Run) {
        tolvaren::ServiceUnitSettings unit;
        unit.executable = QCoreApplication::applicationFilePath();
        unit.home = qEnvironmentVariable("TOLVAREN_HOME");
        const auto result = command.action == tolvaren::ServiceCommandLine::Action::Install
                                ? tolvaren::installService(command, unit)
                                : tolvaren::uninstallService(command);
        return report(result, command.silent);
    }

    // Every message the desktop would show in a dialog goes to the day log.
    tolvaren::DaemonLogSink sink;
    tolvaren::setMessageSink(&sink);
    try {
        // Before anything loads the Firebird client: it reads its root only once. The same
        // root as the desktop's lets both open the embedded repository at once.
        tolvaren::activateFirebirdRoot(tolvaren::homeFolder());
    } catch (const tolvaren::Error &e) {
        tolvaren::serviceLog(e.message());
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // CouchDB connections read the proxy of the settings table at each connect.
    tolvaren::installCouchProxySettingsReader();
    // Document-source readers, the export run and the template document builder.
    tolvaren::installEngineRoutines();

    int code = 0;
    {
        tolvaren::TServiceTolvaren service;
        try {
            service.routeSignals();
        } catch (const tolvaren::Error &e) {
            tolvaren::serviceLog(e.message());
            return 1;
        }
        service.ServiceCreate();
        if (!service.stopRequested())
            code = QCoreApplication::exec();
        service.ServiceDestroy();
    }
    tolvaren::setMessageSink(nullptr);
    // A connect abandoned by the stop still waits on its server in a worker: the process
    // ends without unloading the driver under it (everything of ours is closed by now).
    if (tolvaren::pendingConnectionProbes() > 0) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
