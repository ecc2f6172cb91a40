/*
 * Gives each test a fresh main window and repository, and helpers to try commands on them. SetUp
 * writes the data through `prep`, resets the global state, installs the modules and only then
 * builds the window; TearDown undoes this starting from the window. A test connects with
 * connectAs, which works the panel and the login window as a user would, and then hands its
 * commands to expectRefused. That compares the repository before and after and reads the recorded
 * messages.
 */
#pragma once

// A main window over a private copy of an upgraded repository that holds two groups
// ("Consulta": steps 1 to 3 and "Logs"; "Execução": every step and "Logs") with a user each,
// a folder, a project and a pending schedule of that project; the access-guard tests drive it.
#include "testsupport/printqstring.h"
#include "adminmodule.h"
#include "db/firebirdroot.h"
#include "frames/framesourcedatabase.h"
#include "frmprincipaltolvar.h"
#include "preferences/settingswindows.h"
#include "repository/projectfolders.h"
#include "schedule/scheduledrun.h"
#include "schedule/scheduleregister.h"
#include "security/frmlogin.h"
#include "securityfixture.h"
#include "wizard/desktopseams.h"

#include <QTest>

namespace tolvaren::test {

class GuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        enterTestHome(home.path());
        ASSERT_TRUE(UpgradedRepository::instance().created);
        path = home.filePath(QStringLiteral("Repo.GDB"));
        // Each test works on its own copy, so its changes never reach the repository file shared
        // by the tests.
        ASSERT_TRUE(QFile::copy(UpgradedRepository::instance().path, path));
        prep = openFirebird(path);
        ASSERT_TRUE(prep.isOpen());

        // "Consulta" may walk steps 1 to 3 and read the logs; "Execução" may also run.
        const int consulta = addGroup(QStringLiteral("Consulta"));
        const int execucao = addGroup(QStringLiteral("Execução"));
        for (int step = 1; step <= 6; ++step) {
            if (step <= 3)
                allow(consulta, 2, StepPermissionName(step));
            allow(execucao, 2, StepPermissionName(step));
        }
        allow(consulta, 1, QStringLiteral("Logs1"));
        allow(execucao, 1, QStringLiteral("Logs1"));
        addUser(QStringLiteral("operador"), consulta);
        addUser(QStringLiteral("executor"), execucao);
        // Login control starts off; a test that wants the login window must turn it on before
        // connectAs.
        SetConfigValue(QStringLiteral("ATIVA_CONTROLE_USUARIO"), QStringLiteral("N"), prep);
        SetConfigValue(QStringLiteral("ATIVAR_SERVICE"), QStringLiteral("N"), prep);
        folderId = CreateFolderRow(QStringLiteral("Pasta"), 0, prep);
        projectId = CreateProjectRow(QStringLiteral("Projeto Ação"), 0, prep);
        TScheduleRequest request;
        request.projectId = projectId;
        request.kind = 3;
        // Thirty days ahead keeps the schedule pending, so it can't come due while a test runs.
        request.startDate = request.endDate = QDate::currentDate().addDays(30);
        request.time = QTime(23, 30);
        request.maxErrors = 10;
        request.commitEvery = 500;
        ASSERT_EQ(SaveSchedule(prep, request).insertedIds.size(), 1);

        // The globals outlive a single test, so they are reset first. This must come before the
        // install calls, which fill desktopSeams; a later reset would wipe their hooks.
        wizardState() = WizardState{};
        currentConnections() = CurrentConnections{};
        desktopSeams() = DesktopSeams{};
        installAdminModule();
        installSettingsWindows();
        // Assigned after the installs, so that neither of them can replace it.
        desktopSeams().LoadSchedules = [] { LoadSchedules(); };
        main = std::make_unique<TfrmPrincipalTolvar>(
            QStringList{QStringLiteral("Tolvaren")},
            SettingsFile(home.filePath(QStringLiteral("Tolvaren.cfg"))));
        main->show();
        QTest::qWait(50);
    }
    // The window goes first, while the connections and hooks it may use still exist. The timers
    // and both connections follow, and the test home, which holds the database file, is left last.
    void TearDown() override
    {
        main.reset();
        FreeScheduleTimers();
        repositoryConnection().close();
        removeConnection(prep);
        desktopSeams() = DesktopSeams{};
        wizardState() = WizardState{};
        leaveTestHome();
    }

    // The new id is read back as the highest one, which holds because nothing else adds groups to
    // this private copy.
    int addGroup(const QString &name)
    {
        runRepositoryQuery(prep, QStringLiteral("INSERT INTO ZARN_GRUPO (ZARN_GRUPO_NOME) VALUES (?)"), {name});
        return scalar(prep, QStringLiteral("SELECT MAX(ZARN_GRUPO_ID) FROM ZARN_GRUPO"));
    }
    // SetUp passes kind 2 for a wizard step and 1 for a menu entry. The name also serves as the
    // description, and the permission is always granted.
    void allow(int group, int kind, const QString &name)
    {
        runRepositoryQuery(prep,
                           QStringLiteral("INSERT INTO ZARN_PERMISSAO (ZARN_GRUPO_ID, ZARN_PERMISSAO_TIPO, "
                                          "ZARN_PERMISSAO_NAME, ZARN_PERMISSAO_DESC, ZARN_PERMISSAO_ACTION) "
                                          "VALUES (?, ?, ?, ?, 'S')"),
                           {group, kind, name, name});
    }
    // All users get the password that connectAs types. The change flag is N, so the login is
    // accepted directly, without a detour through the password change.
    void addUser(const QString &login, int group)
    {
        runRepositoryQuery(prep,
                           QStringLiteral("INSERT INTO ZARN_USUARIO (ZARN_GRUPO_ID, ZARN_USUARIO_LOGIN, "
                                          "ZARN_USUARIO_NOME, ZARN_USUARIO_SENHA, ZARN_USUARIO_ALT_SENHA) "
                                          "VALUES (?, ?, ?, ?, 'N')"),
                           {group, login, login, HashUserPassword(QStringLiteral("senha"))});
    }

    TfrmFrameSourceDatabase *browser() const { return main->frmSelBaseConversor; }

    // Connects through the panel, logging in as `login` when login control asks for it; the
    // project node becomes the current one.
    void connectAs(const QString &login = {})
    {
        browser()->edtDataBase->setText(path);
        browser()->edtUsuario->setText(QStringLiteral("SYSDBA"));
        browser()->edtSenha->setText(QStringLiteral("masterkey"));
        // Must be registered before the click below: the login window is modal and holds that
        // click until it closes, so nothing after the click could fill it in.
        if (!login.isEmpty())
            whenWindowShows(QStringLiteral("frmLogin"), [login](QWidget *w) {
                auto &window = *static_cast<TfrmLogin *>(w);
                window.edtLogin->setText(login);
                window.edtSenha->setText(QStringLiteral("senha"));
                window.btnGravar->click();
            });
        browser()->btnConectar->click();
        // If connecting fails, the first recorded message is printed as the reason.
        ASSERT_TRUE(repositoryConnection().isOpen()) << guard.sink.entries().value(0).text.toStdString();
        if (!login.isEmpty())
            ASSERT_EQ(wizardState().LoggedUserLogin, login);
        const auto found = browser()->lstListaConverao->findItems(QStringLiteral("Projeto Ação"),
                                                                  Qt::MatchExactly | Qt::MatchRecursive);
        // Exactly one match is required, so that first() is valid and the current node is surely
        // the project.
        ASSERT_EQ(found.size(), 1);
        browser()->lstListaConverao->setCurrentItem(found.first());
        browser()->lstListaConverao->setFocus();
        main->activateWindow();
        QTest::qWait(20);
    }

    // Runs `call` and gives the object names of the modal windows other than `alreadyShown`
    // that showed meanwhile (each closed at once, so that a command that gets through never
    // holds the test).
    QStringList windowsOpenedBy(const std::function<void()> &call, QWidget *alreadyShown = nullptr)
    {
        QStringList opened;
        QTimer watch;
        // A modal window keeps `call` from returning, but its own event loop still runs this
        // timer, which finds the window within about 5 ms and closes it.
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&opened, alreadyShown] {
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != alreadyShown) {
                opened << modal->objectName();
                modal->close();
            }
        });
        watch.start();
        call();
        // Leaves time for a few more ticks, so that a window opened just after `call` returns is
        // caught too.
        QTest::qWait(20);
        return opened;
    }

    // What the repository holds that a command slipping through would change.
    QStringList repositoryState()
    {
        // The rows are sorted by id, so two snapshots of the same data compare equal. Folders
        // enter only as a count, which shows one added or removed.
        QStringList state;
        for (const auto &row : rows(prep, QStringLiteral("SELECT ZARN_CONVERSAO_ID, ZARN_CONVERSAO, "
                                                         "ZARN_CONVERSAO_PASTA_ID FROM ZARN_CONVERSAO "
                                                         "ORDER BY 1")))
            state << text(row.value(0)) + QLatin1Char(' ') + text(row.value(1)) + QLatin1Char(' ') +
                         text(row.value(2));
        for (const auto &row : rows(prep, QStringLiteral("SELECT ZARN_AGENDAMENTO_ID, ZARN_AGENDAMENTO_EXEC "
                                                         "FROM ZARN_AGENDAMENTO ORDER BY 1")))
            state << text(row.value(0)) + QLatin1Char(' ') + text(row.value(1));
        state << QString::number(scalar(prep, QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO_PASTA")));
        return state;
    }

    // Tries a command: it must show no window, change no row and say `refusal`.
    void expectRefused(const QString &what, const QString &refusal, const std::function<void()> &call)
    {
        // Puts the command's name into the output of any check that fails below.
        SCOPED_TRACE(what.toStdString());
        const QStringList before = repositoryState();
        // Earlier messages are dropped, so that entry 0 is the first one this command causes.
        guard.sink.clear();
        EXPECT_EQ(windowsOpenedBy(call), QStringList());
        EXPECT_EQ(repositoryState(), before);
        // value(0) gives a default entry when nothing was recorded, so a missing message fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(guard.sink.entries().value(0).text, refusal);
        // A refusal must come before any confirmation, so even one question counts as a failure.
        EXPECT_TRUE(guard.sink.questions().isEmpty()) << guard.sink.questions().join(QLatin1Char(0x7c)).toStdString();
    }

    // Declared first and so destroyed last, after the members that work with files inside it.
    TempDir home;
    QString path;
    // A second connection to the same file, apart from the repositoryConnection() that the program
    // opens, so tests can prepare and inspect data without going through the program.
    QSqlDatabase prep;
    int folderId = 0;
    int projectId = 0;
    ScopedRecordingSink guard;
    // Held by pointer so that SetUp can build the window late and TearDown can destroy it early.
    std::unique_ptr<TfrmPrincipalTolvar> main;
};

} // namespace tolvaren::test
