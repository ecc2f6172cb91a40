// A newcomer's first session from an empty home folder, through the real main window: groups,
// permissions and users made in the windows, login control switched on in "Opções", the
// forced password change of the first login, a restricted user's main menu, and an option
// page that is stored when left. Pictures of the login, the permission editor and "Opções"
// are left in TOLVAREN_SCREENSHOT_DIR when the environment names it.
#include "testsupport/printqstring.h"
#include "adminmodule.h"
#include "db/firebirdroot.h"
#include "frames/framesourcedatabase.h"
#include "frmcadexceptionignore.h"
#include "frmprincipaltolvar.h"
#include "options/frmopcoes.h"
#include "repository/repositoryrows.h"
#include "run/runregistry.h"
#include "security/frmautsenhalogin.h"
#include "security/frmcadgrupousuarios.h"
#include "security/frmcadusuarios.h"
#include "security/frmlogin.h"
#include "security/frmpermissao.h"
#include "security/lookupcombo.h"
#include "securityfixture.h"
#include "wizard/desktopseams.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The picture of a window, for the record.
void picture(QWidget *window, const QString &name)
{
    // The folder is read on each call, and an unset variable and an empty one both give an empty
    // string, so an ordinary run leaves here before any folder or picture is made.
    const QString folder = qEnvironmentVariable("TOLVAREN_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // The wait runs the event loop, so a window that has just opened can lay itself out and paint
    // before it is grabbed. Runs without a picture folder do not pay for it.
    QTest::qWait(200);
    window->grab().save(QDir(folder).filePath(name));
}

// Drives one real main window over an empty temporary home. The wizard state, the connections and
// the desktop seams belong to the whole process, so they are blanked before the window is built.
// Windows opened from the menu block the code that opened them, so use() and reconnect() first
// register a callback and then click; the callback does the work and has to let the window close,
// or the click does not return.
class NewcomerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        enterTestHome(home.path());
        // The blanking comes before the module is installed and the window is built, because the
        // test later calls seams filled after this point, such as createThreadManager and
        // menuWindows. Reset afterwards, they would be gone.
        wizardState() = WizardState{};
        currentConnections() = CurrentConnections{};
        desktopSeams() = DesktopSeams{};
        installAdminModule();
        main = std::make_unique<TfrmPrincipalTolvar>(QStringList{QStringLiteral("Tolvaren")},
                                                     SettingsFile(home.filePath(QStringLiteral("Tolvaren.cfg"))));
        // The list of upgrades after the first connection is closed as a user would.
        closer.setInterval(20);
        // A timer is needed because the modal window holds up the click that opened it, and only
        // events still run then. The check of the object name leaves other modal windows to the
        // callbacks waiting for them.
        QObject::connect(&closer, &QTimer::timeout, [] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == QLatin1String("frmMostraAtualizacoes"))
                modal->close();
        });
        closer.start();
    }
    void TearDown() override
    {
        closer.stop();
        // The main window is destroyed while the repository connection and the test home are still
        // in place, so nothing it does on its way out meets a closed connection or another home.
        main.reset();
        repositoryConnection().close();
        desktopSeams() = DesktopSeams{};
        wizardState() = WizardState{};
        leaveTestHome();
    }

    TfrmFrameSourceDatabase *frame() const { return main->frmSelBaseConversor; }
    QAction *entry(const char *name) const { return main->menuItem(QLatin1String(name)); }
    // Opens a main-menu window and works in it while it shows.
    template <typename Window> void use(const char *entryName, const char *windowName,
                                        const std::function<void(Window &)> &work)
    {
        // Without this flag, an entry that opened nothing would pass unnoticed, since the checks
        // inside `work` would simply not run. The cast is unchecked, so windowName must be the
        // object name of a window of type Window.
        bool shown = false;
        whenWindowShows(QLatin1String(windowName), [&](QWidget *w) {
            shown = true;
            work(*static_cast<Window *>(w));
            // A save may already have closed the window. One that is still open is closed here, so
            // that trigger() can return.
            if (w->isVisible())
                w->close();
        });
        entry(entryName)->trigger();
        EXPECT_TRUE(shown) << windowName;
    }
    // Disconnects and connects again; `login` answers the login window.
    void reconnect(const std::function<void(TfrmLogin &)> &login)
    {
        // The same button disconnects and connects, so this helper expects an open connection on
        // entry. Its ASSERT leaves only the helper, which is why callers check the connection
        // again.
        frame()->btnConectar->click();
        ASSERT_FALSE(repositoryConnection().isOpen());
        whenWindowShows(QStringLiteral("frmLogin"), [&](QWidget *w) { login(*static_cast<TfrmLogin *>(w)); });
        frame()->btnConectar->click();
    }
    static void type(TfrmLogin &w, const QString &login, const QString &password)
    {
        w.edtLogin->setText(login);
        w.edtSenha->setText(password);
        w.btnGravar->click();
    }
    static void chooseGroup(TLookupCombo *combo, const QString &name)
    {
        // findText gives -1 for a name that is not listed, which leaves the combo without a
        // choice; the check then reports the name instead of letting the test go on with no group.
        combo->setCurrentIndex(combo->findText(name));
        ASSERT_GE(combo->currentIndex(), 0) << name.toStdString();
    }

    // Members are destroyed in reverse order, so the folder and the message sink, declared before
    // the window, outlive it.
    TempDir home;
    ScopedRecordingSink guard;
    std::unique_ptr<TfrmPrincipalTolvar> main;
    QTimer closer;
};

TEST_F(NewcomerTest, FirstAdministratorThenARestrictedUser)
{
    // A new repository through the panel; nobody logs in yet.
    frame()->edtDataBase->setText(home.filePath(QStringLiteral("Repo.GDB")));
    frame()->edtUsuario->setText(QStringLiteral("SYSDBA"));
    frame()->edtSenha->setText(QStringLiteral("masterkey"));
    frame()->btnCriar->click();
    ASSERT_TRUE(repositoryConnection().isOpen()) << guard.sink.entries().value(0).text.toStdString();

    use<TfrmCadGrupoUsuarios>("GrupoUsurios1", "frmCadGrupoUsuarios", [](TfrmCadGrupoUsuarios &w) {
        for (const QString &name : {QStringLiteral("Administração"), QStringLiteral("Só Logs")}) {
            w.btnNovo()->click();
            w.edtNomeGrupo->setText(name);
            w.btnGravar()->click();
            // Leaving the edit state is the sign that the record was accepted; a refused save
            // keeps the window editing.
            EXPECT_FALSE(w.isEditing());
        }
    });
    use<TfrmPermissao>("Permisses1", "frmPermissao", [](TfrmPermissao &w) {
        EXPECT_TRUE(w.StringListName().contains(QStringLiteral("Logs1")));
        // The group is chosen before the ticks are set, because choosing one loads the ticks
        // stored for it.
        chooseGroup(w.LookupComboGrupo, QStringLiteral("Administração"));
        w.checkAll(true);
        // checkAll covers the menu entries but not the wizard steps, so the steps are ticked one
        // by one.
        for (QCheckBox *step : w.steps)
            step->setChecked(true);
        picture(&w, QStringLiteral("permission-editor.png"));
        w.btnGravar->click();
    });
    use<TfrmPermissao>("Permisses1", "frmPermissao", [](TfrmPermissao &w) {
        chooseGroup(w.LookupComboGrupo, QStringLiteral("Só Logs"));
        // The list of names runs parallel to the rows of the check list, so the position of a name
        // is also the row of its item. The first visit to this window checked that "Logs1" is
        // listed.
        w.chkListBMenu->item(w.StringListName().indexOf(QStringLiteral("Logs1")))->setCheckState(Qt::Checked);
        w.btnGravar->click();
    });
    use<TfrmCadUsuarios>("Usurios1", "frmCadUsuarios", [](TfrmCadUsuarios &w) {
        const auto add = [&](const QString &group, const QString &login, const QString &password, bool change) {
            w.btnNovo()->click();
            chooseGroup(w.LookupComboGrupo, group);
            w.edtLogin->setText(login);
            w.edtNome->setText(login.toUpper());
            w.edtSenha->setText(password);
            w.edtConfirmaSenha->setText(password);
            w.chkAltSenha->setChecked(change);
            w.btnGravar()->click();
            EXPECT_FALSE(w.isEditing()) << login.toStdString();
        };
        // The last argument demands a new password at the first login. "admin" has it and must
        // pass through the change window below; "leitor" does not and logs in directly.
        add(QStringLiteral("Administração"), QStringLiteral("admin"), QStringLiteral("inicial"), true);
        add(QStringLiteral("Só Logs"), QStringLiteral("leitor"), QStringLiteral("leitura"), false);
    });
    use<TfrmOpcoes>("Opes1", "frmOpcoes", [](TfrmOpcoes &w) {
        w.pageButton(tbGeral)->click();
        auto *control = w.findChild<QCheckBox *>(QStringLiteral("chkControlLogin"));
        // click() toggles the box, so the check after it also shows that login control was off
        // before.
        control->click();
        EXPECT_TRUE(control->isChecked());
        picture(&w, QStringLiteral("options-general.png"));
        w.btnGravar->click();
    });
    // The value is read from the repository rather than the window, which proves that the save
    // reached it.
    EXPECT_EQ(GetConfigValue(QStringLiteral("ATIVA_CONTROLE_USUARIO"), {}, repositoryConnection()),
              QStringLiteral("S"));

    // The first login of the administrator goes through the password change.
    bool changed = false;
    reconnect([&](TfrmLogin &w) {
        picture(&w, QStringLiteral("login.png"));
        // The change window opens inside the save click of the first login, so its callback has to
        // be registered before type() is called.
        whenWindowShows(QStringLiteral("frmAutSenhaLogin"), [&](QWidget *shown) {
            auto &change = *static_cast<TfrmAutSenhaLogin *>(shown);
            change.edtSenhaAtual->setText(QStringLiteral("inicial"));
            change.EdtNovaSenha->setText(QStringLiteral("Nova#Senha 1"));
            change.EdtConfirmaNovaSenha->setText(QStringLiteral("Nova#Senha 1"));
            change.btnGravar->click();
            // An accepted change closes its window; after a refusal it would still be visible and
            // `changed` would stay false.
            changed = !change.isVisible();
        });
        type(w, QStringLiteral("admin"), QStringLiteral("inicial"));
        // Changing the password is not yet a login: the login window stays open and takes the new
        // password in a second attempt.
        EXPECT_TRUE(w.isVisible());
        type(w, QStringLiteral("admin"), QStringLiteral("Nova#Senha 1"));
    });
    EXPECT_TRUE(changed);
    ASSERT_TRUE(repositoryConnection().isOpen());
    EXPECT_EQ(wizardState().LoggedUserLogin, QStringLiteral("admin"));
    for (const char *name : {"GerenciadordeThreads1", "Logs1", "Opes1", "Segurana1", "Permisses1"})
        EXPECT_TRUE(entry(name)->isEnabled()) << name;

    // The restricted user sees only "Logs" under "Ferramentas", and the handlers refuse too.
    reconnect([&](TfrmLogin &w) { type(w, QStringLiteral("leitor"), QStringLiteral("leitura")); });
    ASSERT_TRUE(repositoryConnection().isOpen());
    EXPECT_EQ(wizardState().LoggedUserLogin, QStringLiteral("leitor"));
    // Only "Logs1" was ticked for this group, but the menu above it must be enabled too, or the
    // entry could not be reached.
    EXPECT_TRUE(entry("Ferramentas1")->isEnabled());
    EXPECT_TRUE(entry("Logs1")->isEnabled());
    for (const char *name : {"GerenciadordeThreads1", "GerenciadordeAgendamentos1", "Opes1", "Segurana1",
                             "GrupoUsurios1", "Permisses1", "Usurios1"})
        EXPECT_FALSE(entry(name)->isEnabled()) << name;
    const std::unique_ptr<QWidget> threads(desktopSeams().createThreadManager()); // made at show
    for (const char *name : {"Opes1", "Permisses1", "Usurios1", "GrupoUsurios1", "GerenciadordeThreads1"}) {
        guard.sink.clear();
        bool opened = false;
        const QPointer<QTimer> watch = whenWindowShows(QString(), [&](QWidget *w) {
            opened = true;
            w->close();
        });
        // Triggering a disabled action does nothing, so the handler is called directly to reach
        // its own permission check.
        const auto handler = desktopSeams().menuWindows.value(QLatin1String(name));
        ASSERT_TRUE(handler) << name;
        handler(main.get());
        QTest::qWait(20);
        // The watch should not have fired and is then still waiting; left alive, it could catch a
        // window of a later step. If it did fire and its timer is gone, the QPointer is null and
        // the delete does nothing.
        delete watch.data();
        EXPECT_FALSE(opened) << name;
        EXPECT_EQ(guard.sink.entries().value(0).text,
                  QStringLiteral("Usuário sem permissão de acesso a esta opção."))
            << name;
    }

    // Back as the administrator: a page changed and left is there when the window opens again.
    reconnect([&](TfrmLogin &w) { type(w, QStringLiteral("admin"), QStringLiteral("Nova#Senha 1")); });
    EXPECT_TRUE(entry("Opes1")->isEnabled());
    use<TfrmOpcoes>("Opes1", "frmOpcoes", [](TfrmOpcoes &w) {
        w.pageButton(tbCSV)->click();
        w.findChild<QLineEdit *>(QStringLiteral("edtDateCSV"))->setText(QStringLiteral("DD.MM.YYYY"));
        // Moving to another page is what stores the CSV page. The window is then left with
        // btnFechar, not btnGravar, so no save can account for the value found later.
        w.pageButton(tbExcel)->click();
        w.btnFechar->click();
    });
    use<TfrmOpcoes>("Opes1", "frmOpcoes", [](TfrmOpcoes &w) {
        w.pageButton(tbCSV)->click();
        EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("edtDateCSV"))->text(), QStringLiteral("DD.MM.YYYY"));
        picture(&w, QStringLiteral("options.png"));
    });

    // With login control off again, nothing stays restricted from the reader's login.
    reconnect([&](TfrmLogin &w) { type(w, QStringLiteral("leitor"), QStringLiteral("leitura")); });
    EXPECT_FALSE(entry("Opes1")->isEnabled());
    // The option is written straight to the repository, since the reader who is logged in cannot
    // open "Opções".
    SetConfigValue(QStringLiteral("ATIVA_CONTROLE_USUARIO"), QStringLiteral("N"), repositoryConnection());
    // One click disconnects and the next connects. No login callback is registered, because the
    // connection must open without asking for one.
    frame()->btnConectar->click();
    frame()->btnConectar->click();
    ASSERT_TRUE(repositoryConnection().isOpen());
    for (const char *name : {"GerenciadordeThreads1", "Opes1", "Segurana1", "Permisses1", "Sair1"})
        EXPECT_TRUE(entry(name)->isEnabled()) << name;
}

} // namespace
