// The login, the forced password change, the user and group registers and the permission
// editor over a real repository.
#include "testsupport/printqstring.h"
#include "securityfixture.h"

#include "security/accesscontrol.h"
#include "security/frmautsenhalogin.h"
#include "security/frmcadgrupousuarios.h"
#include "security/frmcadusuarios.h"
#include "security/frmlogin.h"
#include "security/frmpermissao.h"
#include "security/lookupcombo.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Tests of the security windows over the fixture's repository `db`, checking both the recorded
// messages and the stored rows. The messages pile up in guard.sink, so a test clears it before the
// action whose message it wants to read. Login windows made here count a program end instead of
// performing it and take the time from `clock`, which makes lockouts and waits testable without
// quitting or sleeping.
class SecurityWindowsTest : public SecurityFixture
{
protected:
    // A login window whose program end and clock the test holds.
    std::unique_ptr<TfrmLogin> loginWindow()
    {
        auto window = std::make_unique<TfrmLogin>(db);
        // Both callbacks hold the fixture, so a login window must not outlive it; the tests keep
        // theirs in local pointers. `ended` adds up over all the login windows of one test.
        window->endProgram = [this] { ++ended; };
        // The clock is read at each call, so moving it also reaches a window that is already open.
        window->now = [this] { return clock; };
        window->show();
        return window;
    }
    void attempt(TfrmLogin &window, const QString &login, const QString &password)
    {
        window.edtLogin->setText(login);
        window.edtSenha->setText(password);
        window.btnGravar->click();
    }

    int ended = 0;
    QDateTime clock = QDateTime(QDate(2026, 3, 8), QTime(10, 0), Qt::UTC);
};

TEST_F(SecurityWindowsTest, LoginChecksTrimmedFieldsAndExactLogin)
{
    // The password holds a space, an at sign and quotes, so the login also shows that such
    // characters survive storing and comparing.
    addUser(QStringLiteral("maria"), addGroup(QStringLiteral("Operação")), QStringLiteral("s3nh@ 'x'"));
    auto window = loginWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Login"));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);

    struct Case
    {
        const char *login;
        const char *password;
        const char *warning;
    };
    // The first two cases stop at a blank field, the second of them after trimming three spaces.
    // The last two reach the password check with a wrong letter case, once in the login and once
    // in the password, and get the same message, which does not tell which of the two was wrong.
    const Case refused[] = {
        {"  ", "x", "Informe o Usuário."},
        {"maria", "   ", "Informe a Senha."},
        {"Maria", "s3nh@ 'x'", "Usuário ou Senha Inválidos."}, // letter case counts
        {"maria", "s3nh@ 'X'", "Usuário ou Senha Inválidos."},
    };
    for (const Case &c : refused) {
        guard.sink.clear();
        attempt(*window, QString::fromUtf8(c.login), QString::fromUtf8(c.password));
        EXPECT_EQ(texts(), QStringList{QString::fromUtf8(c.warning)}) << c.login;
        // Rejected is also the result of a dialog that has not finished, so the visibility check
        // is what shows that the window stayed open for another try.
        EXPECT_EQ(window->result(), QDialog::Rejected);
        EXPECT_TRUE(window->isVisible());
    }
    // Four cases ran, two of them with a blank field, which leaves 4 - 2 = 2 counted attempts.
    EXPECT_EQ(window->FTentativa, 2); // blank fields are not attempts

    // Outer spaces are dropped from both fields, while the space inside the password still counts.
    attempt(*window, QStringLiteral("  maria "), QStringLiteral(" s3nh@ 'x' "));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(window->loggedLogin(), QStringLiteral("maria"));
    EXPECT_EQ(wizardState().LoggedUserLogin, QStringLiteral("maria"));
    EXPECT_TRUE(window->edtSenha->text().isEmpty()); // the password is not kept
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(LoginFailureCount(QStringLiteral("maria"), db), 0); // a success clears the count

    // "&Fechar" ends the program without a login.
    auto closed = loginWindow();
    closed->btnFechar->click();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(closed->endedProgram());
    EXPECT_TRUE(closed->loggedLogin().isEmpty());
}

TEST_F(SecurityWindowsTest, FourthFailureEndsTheProgramAndTheCountOutlivesIt)
{
    addUser(QStringLiteral("joão"), addGroup(QStringLiteral("G")), QStringLiteral("certa"));
    {
        // The inner block destroys this window at its end, so the one made after it stands for a
        // new session over the same repository.
        auto window = loginWindow();
        for (int i = 1; i <= 3; ++i) {
            attempt(*window, QStringLiteral("joão"), QStringLiteral("errada"));
            EXPECT_TRUE(window->isVisible()) << i;
        }
        EXPECT_EQ(ended, 0);
        // A name left from an earlier login is planted here, so the check below proves that ending
        // the program clears it rather than finding it empty from the start.
        wizardState().LoggedUserLogin = QStringLiteral("antes");
        attempt(*window, QStringLiteral("joão"), QStringLiteral("errada"));
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(window->endedProgram());
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(wizardState().LoggedUserLogin.isEmpty());
        EXPECT_EQ(texts().last(), QStringLiteral("Usuário ou Senha Inválidos."));
    }
    // Two counts are kept: FTentativa belongs to one window and starts again at 0, while this one
    // is stored per login in the repository and is still 4 in the next session.
    EXPECT_EQ(LoginFailureCount(QStringLiteral("joão"), db), 4);

    // The next session waits: even the right password is not checked until the delay passed.
    guard.sink.clear();
    auto window = loginWindow();
    EXPECT_EQ(window->FTentativa, 0);
    attempt(*window, QStringLiteral("joão"), QStringLiteral("certa"));
    EXPECT_EQ(window->result(), QDialog::Rejected);
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts().first().startsWith(QStringLiteral("Muitas tentativas sem sucesso"))) << texts().first().toStdString();
    // An attempt refused because of the wait is not added to the count, so trying too early does
    // not make the wait longer.
    EXPECT_EQ(LoginFailureCount(QStringLiteral("joão"), db), 4);
    // Four failures mean 30 seconds, so the clock goes from 10:00:00 to 10:00:30. That is the very
    // end of the wait, and the login is already accepted there.
    clock = clock.addSecs(LoginDelaySeconds(4));
    attempt(*window, QStringLiteral("joão"), QStringLiteral("certa"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(LoginFailureCount(QStringLiteral("joão"), db), 0);

    // The wait doubles from the fourth failure on, up to a limit.
    const QPair<int, int> delays[] = {{1, 0}, {3, 0}, {4, 30}, {5, 60}, {6, 120}, {40, 900}};
    for (const auto &[failures, seconds] : delays)
        EXPECT_EQ(LoginDelaySeconds(failures), seconds) << failures;
}

TEST_F(SecurityWindowsTest, ForcedPasswordChangeNeedsTheCurrentPassword)
{
    // The last argument marks the password as one to be changed at the next login.
    addUser(QStringLiteral("ana"), addGroup(QStringLiteral("G")), QStringLiteral("inicial"), true);
    auto window = loginWindow();
    // Collects seven texts: the content of the current password field when the window opens, then
    // the first message of each of the six saves.
    QStringList seen;
    whenWindowShows(QStringLiteral("frmAutSenhaLogin"), [&](QWidget *shown) {
        auto *change = static_cast<TfrmAutSenhaLogin *>(shown);
        seen << change->edtSenhaAtual->text(); // never pre-filled
        const auto fill = [&](const QString &current, const QString &fresh, const QString &confirm) {
            guard.sink.clear();
            change->edtSenhaAtual->setText(current);
            change->EdtNovaSenha->setText(fresh);
            change->EdtConfirmaNovaSenha->setText(confirm);
            change->btnGravar->click();
            // value(0) gives an empty string when a save left no message, so a missing warning
            // shows up as a difference in the list instead of a crash.
            seen << texts().value(0);
        };
        // The warnings come in a fixed order: current password, new one, confirmation, then
        // whether the two agree. The next three calls pass "x", which is not the current password,
        // and still get the later warnings, so the current password is compared only after the
        // other checks.
        fill({}, QStringLiteral("nova"), QStringLiteral("nova"));
        fill(QStringLiteral("x"), {}, QStringLiteral("nova"));
        fill(QStringLiteral("x"), QStringLiteral("nova"), {});
        fill(QStringLiteral("x"), QStringLiteral("nova"), QStringLiteral("outra"));
        fill(QStringLiteral("errada"), QStringLiteral("nova"), QStringLiteral("nova"));
        // The new password is typed with outer spaces and confirmed without them. Both are trimmed
        // before they are compared and stored, which the last login of this test confirms.
        fill(QStringLiteral("inicial"), QStringLiteral(" Nova 'Senha' "), QStringLiteral("Nova 'Senha'"));
    });
    attempt(*window, QStringLiteral("ana"), QStringLiteral("inicial"));
    EXPECT_EQ(seen, (QStringList{QString(), QStringLiteral("Informe a Senha Atual."),
                                 QStringLiteral("Informe a Nova Senha."),
                                 QStringLiteral("Informe a Confirmação da Senha."),
                                 QStringLiteral("Senha não confere com a confirmação."),
                                 QStringLiteral("Senha Atual não confere."),
                                 QStringLiteral("Senha Alterada Com Sucesso.")}));
    // The login window stays for a login with the new password.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    // The mark is cleared with the change, so the next login does not ask again. The query needs
    // no condition because this test has a single user.
    EXPECT_EQ(stored(QStringLiteral("SELECT ZARN_USUARIO_ALT_SENHA FROM ZARN_USUARIO")), QStringLiteral("N"));
    // The old password must fail now, or the change would have added nothing but a message.
    attempt(*window, QStringLiteral("ana"), QStringLiteral("inicial"));
    EXPECT_EQ(window->result(), QDialog::Rejected);
    attempt(*window, QStringLiteral("ana"), QStringLiteral("Nova 'Senha'"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(SecurityWindowsTest, UserRegisterKeepsLoginsUniqueAndPasswordsHashed)
{
    const int group = addGroup(QStringLiteral("Operação"));
    addUser(QStringLiteral("maria"), group, QStringLiteral("antiga"));
    TfrmCadUsuarios window(nullptr, db);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Cadastro de Usuários"));
    QSqlTableModel *model = window.DsPadrao();
    // The model carries the password column because the register edits it, so the grid has to hide
    // it.
    EXPECT_TRUE(window.cxGridPadrao()->isColumnHidden(model->fieldIndex(QStringLiteral("ZARN_USUARIO_SENHA"))));

    // Fills a new record and returns the first message of the save, or an empty string if there
    // was none. A refused save leaves the window editing, so the caller cancels before the next
    // call. The messages are cleared after filling, so only those of the save are returned.
    const auto fill = [&](const QString &login, const QString &password, const QString &confirm) {
        window.btnNovo()->click();
        window.LookupComboGrupo->setKey(group);
        window.edtLogin->setText(login);
        window.edtNome->setText(QStringLiteral("Nome de ") + login);
        window.edtSenha->setText(password);
        window.edtConfirmaSenha->setText(confirm);
        guard.sink.clear();
        window.btnGravar()->click();
        return texts().value(0);
    };
    // Logging in tells "Maria" from "maria", but the register does not: a name that differs only
    // in letter case is taken as already used.
    EXPECT_EQ(fill(QStringLiteral("Maria"), QStringLiteral("a"), QStringLiteral("a")),
              QStringLiteral("Atenção já existe o usuário cadastro com este nome: [Maria]. Verifique."));
    window.btnCancelar()->click();
    // A new user needs a password. The same empty field is accepted when an existing user is
    // changed, as tested below.
    EXPECT_EQ(fill(QStringLiteral("pedro"), {}, {}), QStringLiteral("Informe a Senha."));
    window.btnCancelar()->click();
    EXPECT_EQ(fill(QStringLiteral("pedro"), QStringLiteral("um"), QStringLiteral("dois")),
              QStringLiteral("Senha não confere com a confirmação da Senha. Verifique."));
    window.btnCancelar()->click();
    EXPECT_EQ(fill(QStringLiteral("pedro"), QStringLiteral(" sua vez "), QStringLiteral("sua vez")), QString());
    EXPECT_FALSE(window.isEditing());
    const QString hash = stored(QStringLiteral("SELECT ZARN_USUARIO_SENHA FROM ZARN_USUARIO "
                                               "WHERE ZARN_USUARIO_LOGIN = 'pedro'"));
    // The prefix shows that a hash is stored and not the text typed; the login check after it
    // shows that the hash belongs to the trimmed password.
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$"))) << hash.toStdString();
    EXPECT_TRUE(ValidateLogin(QStringLiteral("pedro"), QStringLiteral("sua vez"), db));

    // Changing without a password keeps it; a typed one replaces it. The login stays.
    const auto change = [&](const QString &login, const QString &password) {
        // The row is looked up by login each time instead of being remembered, because saving can
        // reload the model and make old indexes invalid.
        const auto found = model->match(model->index(0, model->fieldIndex(QStringLiteral("ZARN_USUARIO_LOGIN"))),
                                        Qt::DisplayRole, login, 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        window.cxGridPadrao()->setCurrentIndex(found.first());
        window.btnAlterar()->click();
        // The stored hash is not put into the field. An empty field therefore means that nothing
        // was typed and the old password stays.
        EXPECT_TRUE(window.edtSenha->text().isEmpty());
        EXPECT_FALSE(window.edtLogin->isEnabled());
        EXPECT_FALSE(window.edtConfirmaSenha->isVisible());
        window.edtNome->setText(QStringLiteral("Maria Souza"));
        window.edtSenha->setText(password);
        window.btnGravar()->click();
        EXPECT_FALSE(window.isEditing());
    };
    change(QStringLiteral("maria"), {});
    EXPECT_TRUE(ValidateLogin(QStringLiteral("maria"), QStringLiteral("antiga"), db));
    change(QStringLiteral("maria"), QStringLiteral("nova"));
    // Both checks are needed: the old password must stop working and the new one must start to.
    EXPECT_FALSE(ValidateLogin(QStringLiteral("maria"), QStringLiteral("antiga"), db));
    EXPECT_TRUE(ValidateLogin(QStringLiteral("maria"), QStringLiteral("nova"), db));
}

TEST_F(SecurityWindowsTest, GroupsInUseAreKept)
{
    // One group has only a user and the other only a permission, so each refusal below has a
    // single possible cause.
    const int withUser = addGroup(QStringLiteral("Com usuário"));
    const int withPermission = addGroup(QStringLiteral("Com permissão"));
    addGroup(QStringLiteral("Vazio"));
    addUser(QStringLiteral("u"), withUser, QStringLiteral("p"));
    // The permission is stored with "N", so even a row that grants nothing keeps its group from
    // being deleted.
    allow(withPermission, {QStringLiteral("Logs1")}, QStringLiteral("N"));
    TfrmCadGrupoUsuarios window(nullptr, db);
    window.show();
    QSqlTableModel *model = window.DsPadrao();
    const auto remove = [&](int row) {
        // The rows stand in the order in which the groups were added, not by name: sorted by name,
        // "Com permissão" would come before "Com usuário" and the expected messages would be
        // swapped.
        window.cxGridPadrao()->setCurrentIndex(model->index(row, 0));
        guard.sink.clear();
        // The answer to the confirmation is queued beforehand, since the question is asked and
        // answered inside the click.
        guard.sink.queueAnswer(true);
        window.btnExcluir()->click();
        return texts().value(0);
    };
    EXPECT_EQ(remove(0), QStringLiteral("Grupo não pode ser excluído pois à usuários vinculados ao mesmo."));
    EXPECT_EQ(remove(1),
              QStringLiteral("Grupo não pode ser excluído pois já existem permissões vinculados ao mesmo."));
    EXPECT_EQ(remove(2), QString());
    // Three groups were added and only the empty one could go, which leaves two.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_GRUPO")), 2);
}

// A main menu with two entries of the same caption, as the editor lists it.
struct MenuFixture
{
    MenuFixture()
    {
        QMenu *tools = bar.addMenu(QStringLiteral("&Ferramentas"));
        // A submenu is known by the object name of its menu action, and permissions are stored
        // under object names. It therefore needs a name of its own like the entries in it.
        tools->menuAction()->setObjectName(QStringLiteral("Ferramentas1"));
        add(tools, "Logs1", "Logs");
        add(tools, "Opes1", "Opções");
        QMenu *help = bar.addMenu(QStringLiteral("&Ajuda"));
        help->menuAction()->setObjectName(QStringLiteral("Ajuda1"));
        add(help, "LogsAjuda1", "Logs");
    }
    void add(QMenu *menu, const char *name, const char *caption)
    {
        menu->addAction(QString::fromUtf8(caption))->setObjectName(QLatin1String(name));
    }
    // The editor is given a pointer to this bar, so the fixture has to outlive the windows made
    // over it.
    QMenuBar bar;
};

TEST_F(SecurityWindowsTest, PermissionsLandOnTheirOwnEntryAndAreUpdatedInPlace)
{
    const int group = addGroup(QStringLiteral("Leitura"));
    MenuFixture menu;
    // Each call opens a new editor, so what the second one shows comes from the repository and not
    // from boxes ticked earlier.
    const auto save = [&](const std::function<void(TfrmPermissao &)> &tick) {
        TfrmPermissao window(&menu.bar, nullptr, db);
        window.show();
        window.LookupComboGrupo->setKey(group);
        tick(window);
        guard.sink.clear();
        window.btnGravar->click();
        EXPECT_EQ(texts(), QStringList{QStringLiteral("Permissões Gravadas com Sucesso.")});
    };
    save([](TfrmPermissao &w) {
        EXPECT_EQ(w.StringListCaption(), (QStringList{QStringLiteral("Ferramentas"), QStringLiteral("   Logs"),
                                                      QStringLiteral("   Opções"), QStringLiteral("Ajuda"),
                                                      QStringLiteral("   Logs")}));
        // Rows count from 0 and include the menu titles: Ferramentas, Logs, Opções, Ajuda, Logs.
        // Row 4 is thus the entry under "Ajuda", and a save that went by caption could give the
        // permission to row 1 instead.
        w.chkListBMenu->item(4)->setCheckState(Qt::Checked); // the second "Logs"
        // The steps count from 0 but their stored names from 1, so index 3 is saved as
        // "Etapa4de6".
        w.steps[3]->setChecked(true);
    });
    // The inner query sorts the names so that LIST joins them in a fixed order, and TRIM removes
    // padding that would break the comparison.
    const QString allowedSql = QStringLiteral(
        "SELECT LIST(TRIM(ZARN_PERMISSAO_NAME), ',') FROM (SELECT ZARN_PERMISSAO_NAME FROM ZARN_PERMISSAO "
        "WHERE ZARN_PERMISSAO_ACTION = 'S' ORDER BY ZARN_PERMISSAO_NAME)");
    EXPECT_EQ(stored(allowedSql), QStringLiteral("Etapa4de6,LogsAjuda1"));
    const int rowsAfterFirst = scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_PERMISSAO"));
    // Each of the five menu rows and six steps gets a row of its own, ticked or not. Only two of
    // the eleven are allowed at this point.
    EXPECT_EQ(rowsAfterFirst, 5 + 6);

    // Loading shows the ticks; "Permitir Todas" ticks every entry but no step; saving again
    // updates the same rows.
    save([](TfrmPermissao &w) {
        EXPECT_EQ(w.chkListBMenu->item(1)->checkState(), Qt::Unchecked);
        EXPECT_EQ(w.chkListBMenu->item(4)->checkState(), Qt::Checked);
        EXPECT_TRUE(w.steps[3]->isChecked());
        w.checkAll(true);
        EXPECT_FALSE(w.steps[0]->isChecked());
    });
    // Still eleven rows: a second save that inserted again would have made twenty-two.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_PERMISSAO")), rowsAfterFirst);
    // All five menu entries are now allowed, together with the one step ticked in the first save.
    EXPECT_EQ(stored(allowedSql),
              QStringLiteral("Ajuda1,Etapa4de6,Ferramentas1,Logs1,LogsAjuda1,Opes1"));

    // No group chosen: nothing is written.
    TfrmPermissao window(&menu.bar, nullptr, db);
    guard.sink.clear();
    window.btnGravar->click();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Atenção selecione um grupo antes de gravar as permissões")});
}

TEST_F(SecurityWindowsTest, TheLastSecurityGroupKeepsItsSecurityWhileLoginControlIsOn)
{
    QMenuBar bar;
    QMenu *help = bar.addMenu(QStringLiteral("Segurança"));
    help->menuAction()->setObjectName(QStringLiteral("Segurana1"));
    // The menu offers an entry for each security permission, so clearing all the ticks below takes
    // every one of them from the group.
    for (const QString &name : SecurityPermissionNames())
        help->addAction(name)->setObjectName(name);
    const int admins = addGroup(QStringLiteral("Administração"));
    // The group needs a user as well as the permissions, because a security group that nobody
    // belongs to could not be used to change anything.
    addUser(QStringLiteral("admin"), admins, QStringLiteral("p"));
    allow(admins, SecurityPermissionNames());
    // Checked before login control is switched on, so that the refusal below can only come from
    // the change and not from a bad starting state.
    EXPECT_TRUE(SecurityGroupHasUser(db));
    SetConfigValue(QStringLiteral("ATIVA_CONTROLE_USUARIO"), QStringLiteral("S"), db);

    TfrmPermissao window(&bar, nullptr, db);
    window.LookupComboGrupo->setKey(admins);
    window.checkAll(false);
    window.btnGravar->click();
    EXPECT_TRUE(texts().value(0).startsWith(QStringLiteral("Atenção nenhum outro grupo com usuários")));
    // The refusal has to come before anything is written: the stored permissions still give the
    // group its security.
    EXPECT_TRUE(SecurityGroupHasUser(db));

    // With login control off the same change is saved.
    SetConfigValue(QStringLiteral("ATIVA_CONTROLE_USUARIO"), QStringLiteral("N"), db);
    // The same window is saved again with its ticks still cleared, so the option is all that
    // differs from the refused save.
    window.btnGravar->click();
    EXPECT_FALSE(SecurityGroupHasUser(db));
}

TEST_F(SecurityWindowsTest, TheLastSecurityUserStaysWhileLoginControlIsOn)
{
    const int admins = addGroup(QStringLiteral("Administração"));
    const int readers = addGroup(QStringLiteral("Leitura"));
    allow(admins, SecurityPermissionNames());
    // "admin" is added before "leitor", which puts them at rows 0 and 1; the test picks its rows
    // by these numbers.
    addUser(QStringLiteral("admin"), admins, QStringLiteral("p"));
    addUser(QStringLiteral("leitor"), readers, QStringLiteral("p"));
    SetConfigValue(QStringLiteral("ATIVA_CONTROLE_USUARIO"), QStringLiteral("S"), db);
    TfrmCadUsuarios window(nullptr, db);
    window.show();
    const QString refusal = QStringLiteral("Atenção este é o último usuário com as permissões de Segurança: "
                                           "com o Controle de Acesso ativo ninguém mais poderia alterar a "
                                           "segurança.");
    window.cxGridPadrao()->setCurrentIndex(window.DsPadrao()->index(0, 0)); // admin
    guard.sink.queueAnswer(true);
    window.btnExcluir()->click();
    EXPECT_EQ(texts(), QStringList{refusal});
    // Moving the user to a group without security permissions would lose the last administrator
    // just as deleting does, so it meets the same refusal.
    window.btnAlterar()->click();
    window.LookupComboGrupo->setKey(readers);
    guard.sink.clear();
    window.btnGravar()->click();
    EXPECT_EQ(texts(), QStringList{refusal});
    // A refused save keeps the record open for correction. It is cancelled before another row is
    // chosen and deleted.
    EXPECT_TRUE(window.isEditing());
    window.btnCancelar()->click();
    EXPECT_TRUE(SecurityGroupHasUser(db));

    // The reader may go; with a second administrator the first may too.
    window.cxGridPadrao()->setCurrentIndex(window.DsPadrao()->index(1, 0));
    guard.sink.clear();
    guard.sink.queueAnswer(true);
    window.btnExcluir()->click();
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_USUARIO")), 1);
    addUser(QStringLiteral("segundo"), admins, QStringLiteral("p"));
    // addUser writes to the repository past the window's model, so the model is read again. That
    // also drops the current row, which is why it is set anew: "admin" at row 0, with "segundo"
    // after it.
    window.DsPadrao()->select();
    window.cxGridPadrao()->setCurrentIndex(window.DsPadrao()->index(0, 0));
    guard.sink.queueAnswer(true);
    window.btnExcluir()->click();
    // The messages were last cleared before the reader was deleted, so this covers both deletions:
    // neither brought a warning.
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(stored(QStringLiteral("SELECT ZARN_USUARIO_LOGIN FROM ZARN_USUARIO")), QStringLiteral("segundo"));
}

} // namespace
