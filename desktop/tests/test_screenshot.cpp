#include "frames/framesourcedatabase.h"
#include "frmprincipaltolvar.h"
#include "testsupport/testsupport.h"
#include "wizard/desktopseams.h"
#include "wizard/wizardstate.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

using namespace tolvaren;
using namespace tolvaren::test;

// The main window as it stands after start-up, written as a picture for people to look at
// (under Xvfb the whole screen, elsewhere the window alone). TOLVAREN_SCREENSHOT names the
// file; without it the picture goes to the temporary folder.
TEST(Screenshot, MainWindowAfterStartupShowsTheFirstStep)
{
    TempDir dir;
    wizardState() = WizardState{};
    desktopSeams() = DesktopSeams{};
    RecordingMessageSink sink;
    MessageSink *previous = setMessageSink(&sink);
    {
        TfrmPrincipalTolvar window({QStringLiteral("Tolvaren")},
                                   SettingsFile(dir.filePath(QStringLiteral("Tolvaren.cfg"))));
        window.frmSelBaseConversor->repositoryConnected = [] { return false; };
        window.resize(900, 600);
        window.show();
        QTest::qWait(300);
        EXPECT_EQ(window.lblEtapa->text(), QStringLiteral("Etapa 1 de 6 - Selecione Base de Dados do Tolvaren"));
        EXPECT_EQ(window.currentFrame(), window.frmSelBaseConversor);

        const QString path = qEnvironmentVariableIsSet("TOLVAREN_SCREENSHOT")
                                 ? qEnvironmentVariable("TOLVAREN_SCREENSHOT")
                                 : QDir::temp().filePath(QStringLiteral("tolvaren-mainwindow.png"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QPixmap picture = QGuiApplication::platformName() == QLatin1String("xcb")
                              ? QGuiApplication::primaryScreen()->grabWindow(0)
                              : window.grab();
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
    }
    setMessageSink(previous);
}
