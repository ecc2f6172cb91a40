#include "adminmodule.h"
#include "base/gridexport.h"
#include "common/error.h"
#include "common/homefolder.h"
#include "common/messagesink.h"
#include "common/signalrouter.h"
#include "datamodule/dmtolvaren.h"
#include "db/firebirdroot.h"
#include "dialogmessagesink.h"
#include "documents/couchconnection.h"
#include "frmprincipaltolvar.h"
#include "language/interfacelanguage.h"
#include "load/documentsource.h"
#include "mappingmodule.h"
#include "memtable/memtable.h"
#include "querygrid.h"
#include "run/runregistry.h"
#include "schedule/scheduledrun.h"
#include "preferences/settingswindows.h"
#include "preferences/themes.h"
#include "setup/engineroutines.h"
#include "startup.h"
#include "toolsmodule.h"
#include "wizard/desktopseams.h"
#include "wizard/wizardstate.h"

#include <QApplication>
#include <csignal>
#include <memory>

namespace {

// Connects the shell to the pieces other modules provide, where the program has them.
void connectDesktopSeams()
{
    tolvaren::installWorkbookGridWriter();
    tolvaren::desktopSeams().LoadSchedules = [] { tolvaren::LoadSchedules(); };
    tolvaren::installMappingModule();
    tolvaren::installAdminModule();
    tolvaren::installToolsModule();
    tolvaren::installSettingsWindows();
    tolvaren::setDocumentPreviewReader([](const QString &statement,
                                          tolvaren::ConnectionClass family, int side,
                                          int maxRows) {
        auto table = std::make_unique<tolvaren::TMemTable>();
        tolvaren::loadDocumentQuery(statement, family, side, *table, maxRows);
        return table;
    });
}

} // namespace

int main(int argc, char **argv)
{
    // Before the application object starts any thread: every thread inherits the mask.
    tolvaren::blockRoutedSignals({SIGTERM, SIGINT, SIGHUP});
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvaren"));
    QApplication::setApplicationVersion(tolvaren::programVersion());

    tolvaren::DialogMessageSink sink;
    tolvaren::setMessageSink(&sink);
    // The interface texts are chosen before any window reads its captions.
    tolvaren::ApplyLanguage();

    try {
        // Before anything loads the Firebird client: it reads its root only once.
        tolvaren::activateFirebirdRoot(tolvaren::homeFolder());
    } catch (const tolvaren::Error &e) {
        tolvaren::showError(e.message());
        return 1;
    }

    // CouchDB connections read the proxy of the settings table at each connect.
    tolvaren::installCouchProxySettingsReader();
    // Document-source readers, the export run and the template document builder.
    tolvaren::installEngineRoutines();
    connectDesktopSeams();

    // The plain look unless the settings file names one of the program's themes.
    tolvaren::applyTheme(QStringLiteral("Default"));
    tolvaren::TDMTolvaren::Options options;
    options.applyStyle = [](const QString &name) { tolvaren::applyStoredTheme(name); };
    std::unique_ptr<tolvaren::TDMTolvaren> dataModule;
    try {
        dataModule = std::make_unique<tolvaren::TDMTolvaren>(std::move(options));
    } catch (const tolvaren::Error &e) {
        tolvaren::showError(e.message());
        return 1;
    }

    // Drag operations that copy show the program's own pointer.
    tolvaren::dragCopyCursor();

    auto mainWindow = std::make_unique<tolvaren::TfrmPrincipalTolvar>(QApplication::arguments(),
                                                                      dataModule->settings());
    tolvaren::runSplash(tolvaren::wizardState().ClientMode, tolvaren::debuggerAttached(), {});
    std::unique_ptr<QWidget> threadManager;
    // The module that makes it also connects its menu entry.
    if (tolvaren::desktopSeams().createThreadManager)
        threadManager.reset(tolvaren::desktopSeams().createThreadManager());
    mainWindow->show();
    // The end of the session closes the window as a confirmed close does. A signal that came
    // during the start waits in its queue until here.
    std::unique_ptr<tolvaren::SignalRouter> terminationSignals;
    try {
        terminationSignals = std::make_unique<tolvaren::SignalRouter>(
            std::initializer_list<int>{SIGTERM, SIGINT, SIGHUP});
        QObject::connect(terminationSignals.get(), &tolvaren::SignalRouter::received,
                         mainWindow.get(), &tolvaren::TfrmPrincipalTolvar::closeOnTerminationSignal);
    } catch (const tolvaren::Error &e) {
        tolvaren::showError(e.message());
    }
    const int code = QApplication::exec();
    terminationSignals.reset();

    // The window has already stopped any working run; this only makes sure nothing is
    // left behind before the connections and the data module go.
    tolvaren::stopWorkingRuns({});
    threadManager.reset();
    mainWindow.reset();
    dataModule.reset();
    tolvaren::setMessageSink(nullptr);
    return code;
}
