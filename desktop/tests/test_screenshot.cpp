/*
 * Builds the main wizard window against a temporary settings folder, checks its step caption and
 * writes pictures of it as PNG. Both tests first reset the global wizard state and seams and put a
 * recording message sink in place of the current one, which they put back at the end. The second
 * test runs through language and theme pairs before each window is built, and leaves the pictures
 * to savePicture, which gets its target from picturePath. Language and theme are global too, so
 * that test takes them back to the defaults.
 */
#include "frames/framesourcedatabase.h"
#include "frmprincipaltolvar.h"
#include "language/interfacelanguage.h"
#include "preferences/frmaparencia.h"
#include "preferences/themes.h"
#include "settings/inifile.h"
#include "testsupport/testsupport.h"
#include "wizard/desktopseams.h"
#include "wizard/wizardstate.h"

#include <QDir>
#include <QGuiApplication>
#include <QComboBox>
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
    // The sink lives on this test's stack, so the previous one is kept and put back before the
    // function returns; otherwise later tests would write to a destroyed object.
    MessageSink *previous = setMessageSink(&sink);
    {
        TfrmPrincipalTolvar window({QStringLiteral("Tolvaren")},
                                   SettingsFile(dir.filePath(QStringLiteral("Tolvaren.cfg"))));
        // Answering no here keeps the wizard on its first step, which the caption and currentFrame
        // checks below rely on.
        window.frmSelBaseConversor->repositoryConnected = [] { return false; };
        window.resize(900, 600);
        window.show();
        // Runs the event loop so that the window is laid out and painted before it is captured.
        QTest::qWait(300);
        EXPECT_EQ(window.lblEtapa->text(), QStringLiteral("Etapa 1 de 6 - Selecione Base de Dados do Tolvaren"));
        EXPECT_EQ(window.currentFrame(), window.frmSelBaseConversor);

        const QString path = qEnvironmentVariableIsSet("TOLVAREN_SCREENSHOT")
                                 ? qEnvironmentVariable("TOLVAREN_SCREENSHOT")
                                 : QDir::temp().filePath(QStringLiteral("tolvaren-mainwindow.png"));
        // QPixmap::save does not create folders, so the target's folder has to exist first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QPixmap picture = QGuiApplication::platformName() == QLatin1String("xcb")
                              ? QGuiApplication::primaryScreen()->grabWindow(0)
                              : window.grab();
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
    }
    // Runs after the inner block, so the window is already destroyed while the recording sink was
    // still installed.
    setMessageSink(previous);
}

namespace {

// Where a picture named `name` goes: beside TOLVAREN_SCREENSHOT, else the temporary folder.
QString picturePath(const QString &name)
{
    // With TOLVAREN_SCREENSHOT=/tmp/out/a.png and the name mainwindow_en.png the result is
    // /tmp/out/mainwindow_en.png: the folder is taken from the variable, its file name is dropped.
    const QString folder = qEnvironmentVariableIsSet("TOLVAREN_SCREENSHOT")
                               ? QFileInfo(qEnvironmentVariable("TOLVAREN_SCREENSHOT")).absolutePath()
                               : QDir::tempPath();
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

void savePicture(QWidget &window, const QString &name)
{
    window.show();
    // On xcb the whole screen is captured, so the window must lie on top of others to be seen in
    // the picture.
    window.raise();
    QTest::qWait(300);
    QPixmap picture = QGuiApplication::platformName() == QLatin1String("xcb")
                          ? QGuiApplication::primaryScreen()->grabWindow(0)
                          : window.grab();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(picturePath(name), "PNG")) << name.toStdString();
}

} // namespace

// The main window in each language and theme, and the appearance window, as pictures for
// people to look at.
TEST(Screenshot, MainWindowInEachLanguageAndTheAppearanceWindow)
{
    TempDir dir;
    wizardState() = WizardState{};
    desktopSeams() = DesktopSeams{};
    RecordingMessageSink sink;
    MessageSink *previous = setMessageSink(&sink);
    const QString lng = dir.filePath(QStringLiteral("Tolvaren.lng"));
    struct Shot
    {
        const char *language;
        const char *theme;
        const char *file;
        const char *caption;
    };
    // The order counts: the last entry leaves English and its theme in force for the appearance
    // window after the loop.
    const Shot shots[] = {
        {"English EUA", "Default", "mainwindow_en.png", "Step 1 of 6 - Select the Database Tolvaren"},
        {"Spanish Esp", "Default", "mainwindow_es.png", "Paso 1 de 6 - Seleccionar datos Base Tolvaren"},
        {"Português(Brasil)", "Cyan Night", "mainwindow_pt_cyannight.png",
         "Etapa 1 de 6 - Selecione Base de Dados do Tolvaren"},
        {"English EUA", "Iceberg Classico", "mainwindow_en_iceberg.png",
         "Step 1 of 6 - Select the Database Tolvaren"},
    };
    for (const Shot &shot : shots) {
        IniFile ini(lng);
        ini.writeString(QStringLiteral("LinguagemTolvaren"), QStringLiteral("Linguagem"),
                        QString::fromUtf8(shot.language));
        // ApplyLanguage gets just the path of the file, so the choice must be on disk before the
        // call.
        ini.save();
        ApplyLanguage(lng);
        ASSERT_TRUE(applyTheme(QLatin1String(shot.theme)));
        // Built after language and theme are applied; the caption is checked before the window is
        // even shown.
        TfrmPrincipalTolvar window({QStringLiteral("Tolvaren")},
                                   SettingsFile(dir.filePath(QStringLiteral("Tolvaren.cfg"))));
        window.frmSelBaseConversor->repositoryConnected = [] { return false; };
        window.resize(900, 600);
        EXPECT_EQ(window.lblEtapa->text(), QString::fromUtf8(shot.caption));
        savePicture(window, QLatin1String(shot.file));
    }
    {
        // The appearance window over the main window, in English, with a theme chosen.
        TfrmPrincipalTolvar window({QStringLiteral("Tolvaren")},
                                   SettingsFile(dir.filePath(QStringLiteral("Tolvaren.cfg"))));
        window.frmSelBaseConversor->repositoryConnected = [] { return false; };
        window.resize(900, 600);
        window.show();
        TfrmAparencia appearance(&window, SettingsFile(dir.filePath(QStringLiteral("Tolvaren.cfg"))));
        appearance.cbbTema->setCurrentText(QStringLiteral("Iceberg Classico"));
        EXPECT_EQ(appearance.windowTitle(), QStringLiteral("Appearance"));
        appearance.show();
        savePicture(appearance, QStringLiteral("appearance_en.png"));
    }
    // Language and theme outlive the windows, so they are reset here for the tests that follow in
    // the same process.
    removeInstalledLanguage();
    applyTheme(QStringLiteral("Default"));
    setMessageSink(previous);
}
