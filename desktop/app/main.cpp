#include "common/error.h"
#include "common/homefolder.h"
#include "datamodule/dmtolvaren.h"
#include "documents/couchconnection.h"
#include "db/firebirdroot.h"
#include "dialogmessagesink.h"
#include "frmprincipaltolvar.h"
#include "setup/engineroutines.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvaren"));

    tolvaren::DialogMessageSink sink;
    tolvaren::setMessageSink(&sink);

    try {
        // Before anything loads the Firebird client: it reads its root only once.
        tolvaren::activateFirebirdRoot(tolvaren::homeFolder());
    } catch (const tolvaren::Error &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Tolvaren"), e.message());
        return 1;
    }

    // CouchDB connections read the proxy of the settings table at each connect.
    tolvaren::installCouchProxySettingsReader();
    // Document-source readers, the export run and the template document builder.
    tolvaren::installEngineRoutines();

    tolvaren::TDMTolvaren::Options options;
    options.applyStyle = [](const QString &name) {
        if (QStyleFactory::keys().contains(name, Qt::CaseInsensitive))
            QApplication::setStyle(name);
    };
    std::unique_ptr<tolvaren::TDMTolvaren> dataModule;
    try {
        dataModule = std::make_unique<tolvaren::TDMTolvaren>(std::move(options));
    } catch (const tolvaren::Error &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Tolvaren"), e.message());
        return 1;
    }

    tolvaren::TfrmPrincipalTolvar mainWindow;
    mainWindow.show();
    const int code = QApplication::exec();
    tolvaren::setMessageSink(nullptr);
    return code;
}
