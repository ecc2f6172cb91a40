/*
 * Exercises the theme functions and the appearance and language windows, checking both what a
 * window shows and what reaches its settings file. Each test gets a temporary home folder through
 * TOLVAREN_HOME and a recording sink in place of dialogs, so an answer has to be queued before the
 * click that asks for it, and messages are read back afterwards. The application's palette and the
 * desktop seams are shared by the whole process, which is why the fixture puts them back after
 * each test. The last two tests follow a choice further: from a menu entry to the main window's
 * close, and from a stored theme to the look of the next start.
 */
#include "datamodule/dmtolvaren.h"
#include "language/interfacelanguage.h"
#include "preferences/frmaparencia.h"
#include "preferences/frmauxsellinguagem.h"
#include "preferences/settingswindows.h"
#include "preferences/themes.h"
#include "settings/inifile.h"
#include "testsupport/printqstring.h"
#include "testsupport/testsupport.h"
#include "wizard/desktopseams.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Opens the file again on each call, so it reports what has reached the disk and not what a window
// still holds in memory.
QString storedStyle(const QString &path)
{
    return IniFile(path).readString(QStringLiteral("StyleTolvaren"), QStringLiteral("Style"));
}

void writeStyle(const QString &path, const QString &value)
{
    // Saved before returning, so that a window built right after this call finds the value in the
    // file.
    IniFile ini(path);
    ini.writeString(QStringLiteral("StyleTolvaren"), QStringLiteral("Style"), value);
    ini.save();
}

// A main window stand-in whose close asks, as the program's does while runs are working.
class AskingMainWindow : public QWidget
{
public:
    int closeAsked = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // Counted before the question is asked, so a close that is then refused counts too.
        ++closeAsked;
        if (askQuestion(QStringLiteral("runs are working; close?"), false))
            event->accept();
        else
            event->ignore();
    }
};

// Presses `button` of the modal window once it shows.
void pressInModal(const char *button)
{
    // The modal window runs its own event loop and blocks the caller, so this has to be called
    // before the window opens; the timer then fires inside that loop. The pointer is captured, not
    // the text, so `button` must outlive the call, as a string literal does. A failed ASSERT
    // leaves the lambda alone, not the test.
    QTimer::singleShot(0, [button] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        modal->findChild<QPushButton *>(QLatin1String(button))->click();
    });
}

class PreferencesTest : public ::testing::Test
{
protected:
    // The menu windows are opened without a path, so this variable is what leads them to the files
    // that cfg() and lng() name.
    void SetUp() override { qputenv("TOLVAREN_HOME", dir.path().toUtf8()); }
    void TearDown() override
    {
        qunsetenv("TOLVAREN_HOME");
        desktopSeams() = DesktopSeams{};
        // A theme belongs to the application object and would otherwise colour the next test.
        applyTheme(QStringLiteral("Default"));
    }
    QString cfg() const { return dir.filePath(QStringLiteral("Tolvaren.cfg")); }
    QString lng() const { return dir.filePath(QStringLiteral("Tolvaren.lng")); }

    TempDir dir;
    ScopedRecordingSink guard;
};

} // namespace

TEST_F(PreferencesTest, StoredThemeIsAppliedOrFallsBackToDefaultWithOneNotice)
{
    // Taken before a theme is applied: this is the colour that the fallback has to bring back.
    const QColor plainWindow = QApplication::style()->standardPalette().color(QPalette::Window);

    applyStoredTheme(QStringLiteral("cyan dusk"));
    EXPECT_TRUE(guard.sink.entries().isEmpty());
    const QColor themed = QApplication::palette().color(QPalette::Window);
    EXPECT_NE(themed, plainWindow);

    // "windows" differs from the stored name "Windows" in case alone and "Cyan  Dusk" from a
    // listed theme by one more blank, yet both count as unknown. In the first round the cyan theme
    // is still active, so the fallback really has to undo a theme.
    for (const char *unknown : {"Carbon", "windows", "Cyan  Dusk"}) {
        guard.sink.clear();
        applyStoredTheme(QString::fromUtf8(unknown));
        ASSERT_EQ(guard.sink.entries().size(), 1) << unknown;
        EXPECT_EQ(guard.sink.entries().first().kind, MessageSink::Kind::Warning);
        EXPECT_TRUE(guard.sink.entries().first().text.contains(QString::fromUtf8(unknown)));
        EXPECT_EQ(QApplication::style()->objectName().toLower(), QStringLiteral("fusion"))
            << unknown;
        EXPECT_EQ(QApplication::palette().color(QPalette::Window), plainWindow) << unknown;
        EXPECT_TRUE(qApp->styleSheet().isEmpty()) << unknown;
    }
    // Every listed theme applies, and each looks different from the others.
    QSet<QRgb> windows;
    for (const QString &name : themeNames()) {
        EXPECT_TRUE(applyTheme(name)) << name.toStdString();
        // A set drops duplicates: two themes with the same window colour would leave it smaller
        // than the list.
        windows.insert(QApplication::palette().color(QPalette::Window).rgb());
    }
    EXPECT_EQ(windows.size(), themeNames().size());
}

TEST_F(PreferencesTest, AppearanceWindowShowsAndStoresTheListedName)
{
    struct Case
    {
        const char *stored;
        int selected; // -1: nothing
    };
    // An empty value and the exact "Windows" both select entry 0, the default look. "cyan dusk"
    // finds entry 1 whatever its case, while "windows" gets no such tolerance and selects nothing,
    // like the unknown "Dark".
    const Case cases[] = {{"", 0}, {"Windows", 0}, {"cyan dusk", 1}, {"windows", -1}, {"Dark", -1}};
    for (const Case &c : cases) {
        writeStyle(cfg(), QString::fromUtf8(c.stored));
        TfrmAparencia window(nullptr, SettingsFile(cfg()));
        EXPECT_EQ(window.cbbTema->currentIndex(), c.selected) << c.stored;
    }

    writeStyle(cfg(), QStringLiteral("cyan dusk"));
    TfrmAparencia window(nullptr, SettingsFile(cfg()));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Aparência"));
    guard.sink.queueAnswer(false);
    window.btnGravar->click();
    EXPECT_EQ(storedStyle(cfg()), QStringLiteral("cyan dusk")) << "No stores nothing";
    EXPECT_FALSE(window.endRequested());
    EXPECT_EQ(guard.sink.questions(),
              QStringList{"Para a aplicação do tema selecionado o sistema precisa ser fechado. "
                          "Deseja continuar?"});

    guard.sink.queueAnswer(true);
    window.btnGravar->click();
    EXPECT_EQ(storedStyle(cfg()), QStringLiteral("Cyan Dusk")) << "stored as the list spells it";
    EXPECT_TRUE(window.endRequested());

    TfrmAparencia reset(nullptr, SettingsFile(cfg()));
    EXPECT_EQ(reset.cbbTema->currentText(), QStringLiteral("Cyan Dusk"));
    // Reset moves the selection to "Default" even when the answer is No, but the file keeps "Cyan
    // Dusk". After a Yes the file holds "Windows", which is how the default look is spelled on
    // disk.
    guard.sink.queueAnswer(false);
    reset.btnResetaArq->click();
    EXPECT_EQ(reset.cbbTema->currentText(), QStringLiteral("Default"));
    EXPECT_EQ(storedStyle(cfg()), QStringLiteral("Cyan Dusk"));
    guard.sink.queueAnswer(true);
    reset.btnResetaArq->click();
    EXPECT_EQ(storedStyle(cfg()), QStringLiteral("Windows"));

    // A stored name that is no theme leaves no selection; Ok then stores the empty value.
    writeStyle(cfg(), QStringLiteral("Dark"));
    TfrmAparencia unknown(nullptr, SettingsFile(cfg()));
    guard.sink.queueAnswer(true);
    unknown.btnGravar->click();
    EXPECT_EQ(storedStyle(cfg()), QString());
}

TEST_F(PreferencesTest, UnwritableSettingsKeepTheWindowsOpen)
{
    // A folder that does not exist cannot take the file (permissions would not stop root).
    const QString blocked = dir.filePath(QStringLiteral("missing/Tolvaren.cfg"));
    TfrmAparencia appearance(nullptr, SettingsFile(blocked));
    guard.sink.queueAnswer(true);
    appearance.btnGravar->click();
    EXPECT_FALSE(appearance.endRequested());
    ASSERT_FALSE(guard.sink.entries().isEmpty());
    EXPECT_EQ(guard.sink.entries().last().kind, MessageSink::Kind::Error);

    // Cleared so that the language window's error can be counted alone. No answer is queued here,
    // because this window stores its choice without asking.
    guard.sink.clear();
    TfrmAuxSelLinguagem language(nullptr, blocked);
    language.rbInglesEUA->setChecked(true);
    language.btnGravar->click();
    EXPECT_FALSE(language.endRequested());
    ASSERT_EQ(guard.sink.entries().size(), 1);
    EXPECT_EQ(guard.sink.entries().first().kind, MessageSink::Kind::Error);
}

TEST_F(PreferencesTest, LanguageWindowShowsTheStoredChoiceAndStoresANewOne)
{
    IniFile ini(lng());
    ini.writeString(QStringLiteral("LinguagemTolvaren"), QStringLiteral("Linguagem"),
                    QStringLiteral("english eua"));
    ini.save();
    TfrmAuxSelLinguagem window(nullptr, lng());
    // Shown first, because a window that was never shown is invisible anyway and the check after
    // the click would prove nothing.
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Selecione o Idioma"));
    EXPECT_TRUE(window.rbPortuguesBrasil->isChecked()) << "only the exact text means English";
    window.rbEspanholEspanha->setChecked(true);
    window.btnGravar->click();
    EXPECT_EQ(ReadLanguage(lng()), lgEspanhol);
    EXPECT_TRUE(window.endRequested());
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(guard.sink.entries().size(), 1);
    EXPECT_EQ(guard.sink.entries().first().text,
              QStringLiteral("Idioma selecionado com sucesso. Para o Idioma entrar em vigor o "
                             "aplicativo será fechado."));
}

TEST_F(PreferencesTest, MenuWindowsEndTheProgramThroughTheMainWindowsClose)
{
    installSettingsWindows();
    AskingMainWindow main;
    main.show();

    // The close is refused (runs are working): the choice is stored, the program goes on.
    pressInModal("btnGravar");
    // This answer goes to the main window's question, since the language window asks none.
    guard.sink.queueAnswer(false);
    desktopSeams().menuWindows.value(QStringLiteral("Idiomas1"))(&main);
    EXPECT_EQ(main.closeAsked, 1);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(
        IniFile(lng()).readString(QStringLiteral("LinguagemTolvaren"), QStringLiteral("Linguagem")),
        QStringLiteral("Português(Brasil)"));

    // Cancel ends nothing.
    pressInModal("btnFechar");
    desktopSeams().menuWindows.value(QStringLiteral("Aparncia1"))(&main);
    EXPECT_EQ(main.closeAsked, 1);

    pressInModal("btnGravar");
    guard.sink.queueAnswer(true); // the appearance window's question
    guard.sink.queueAnswer(true); // the main window's close
    desktopSeams().menuWindows.value(QStringLiteral("Aparncia1"))(&main);
    EXPECT_EQ(main.closeAsked, 2);
    EXPECT_FALSE(main.isVisible());
    // No style was stored before, so the window opened on its first entry, and that entry is
    // written as "Windows".
    EXPECT_EQ(storedStyle(cfg()), QStringLiteral("Windows"));
}

TEST_F(PreferencesTest, ChosenThemeIsTheLookOfTheNextStart)
{
    TfrmAparencia window(nullptr, SettingsFile(cfg()));
    window.cbbTema->setCurrentText(QStringLiteral("Sapphire Kamri"));
    guard.sink.queueAnswer(true);
    window.btnGravar->click();
    ASSERT_TRUE(window.endRequested());

    // The start: the plain look first, then the data module applies what is stored.
    applyTheme(QStringLiteral("Default"));
    const QColor plain = QApplication::palette().color(QPalette::Window);
    TDMTolvaren::Options options;
    options.settings = SettingsFile(cfg());
    options.applyStyle = [](const QString &name) { applyStoredTheme(name); };
    {
        // The data module is gone before the colour is compared, so the look has to outlast the
        // object that applied it.
        TDMTolvaren dataModule(std::move(options));
        EXPECT_EQ(dataModule.appliedStyle(), QStringLiteral("Sapphire Kamri"));
    }
    EXPECT_NE(QApplication::palette().color(QPalette::Window), plain);
    EXPECT_TRUE(guard.sink.entries().isEmpty());
}
