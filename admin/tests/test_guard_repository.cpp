// Without a connected repository the windows that read it refuse and say why; disconnecting
// drops the schedule timers, the selected project and step 2's open sides, so that the next
// connection and project start as a new program would.
#include "guardfixture.h"

#include "frames/framedatabaseorigemdestino.h"
#include "schedule/agendamento.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

const QString connectFirst =
    QStringLiteral("Atenção conecte-se à Base de Conhecimento do Tolvaren antes de usar esta opção.");
// Object names of main menu entries, looked up with menuItem(). Logs1 belongs here although the
// permission tests skip it: a missing repository stops it, a missing right does not.
const char *const repositoryWindows[] = {"Opes1", "Logs1", "Usurios1", "GrupoUsurios1", "Permisses1",
                                         "GerenciadordeAgendamentos1"};

class GuardRepositoryTest : public GuardTest
{
protected:
    // `when` only prefixes the label of each attempt, so a failure tells which disconnected state
    // and which entry it came from, such as "disconnected: Logs1".
    void expectWindowsRefused(const char *when)
    {
        for (const char *name : repositoryWindows) {
            QAction *entry = main->menuItem(QLatin1String(name));
            expectRefused(QStringLiteral("%1 %2").arg(QLatin1String(when), QLatin1String(name)), connectFirst,
                          [entry] { entry->trigger(); });
        }
    }
    // The same button connects and disconnects, so the repository must be open on entry; otherwise
    // the click would start a connection instead of ending one.
    void disconnect()
    {
        ASSERT_TRUE(repositoryConnection().isOpen());
        browser()->btnConectar->click();
        ASSERT_FALSE(repositoryConnection().isOpen());
    }
    // Searches folders as well as the top level and needs exactly one match, so a project name
    // must be unique in the tree. The final check ties the selection to the id held by the tree
    // node.
    void selectProject(const QString &name)
    {
        const auto found = browser()->lstListaConverao->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        browser()->lstListaConverao->setCurrentItem(found.first());
        browser()->SelectProject();
        ASSERT_EQ(currentConnections().CurrentProjectId, TfrmFrameSourceDatabase::nodeId(found.first()));
    }
};

TEST_F(GuardRepositoryTest, WindowsRefuseAndTimersStopWithoutARepository)
{
    // Login control on and Escape in the login window: nothing is connected.
    SetConfigValue(QStringLiteral("ATIVA_CONTROLE_USUARIO"), QStringLiteral("S"), prep);
    browser()->edtDataBase->setText(path);
    browser()->edtUsuario->setText(QStringLiteral("SYSDBA"));
    browser()->edtSenha->setText(QStringLiteral("masterkey"));
    // Armed before the click because a modal login window keeps click() from returning until it is
    // answered.
    whenWindowShows(QStringLiteral("frmLogin"), [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    browser()->btnConectar->click();
    ASSERT_FALSE(repositoryConnection().isOpen());
    expectWindowsRefused("login escaped:");

    SetConfigValue(QStringLiteral("ATIVA_CONTROLE_USUARIO"), QStringLiteral("N"), prep);
    connectAs();
    // The count goes 1, 0, 1 over connect, disconnect and reconnect. A timer that outlived the
    // disconnect would show as 1 in the middle or as 2 at the end.
    EXPECT_EQ(scheduleTimerCount(), 1);
    selectProject(QStringLiteral("Projeto Ação"));
    EXPECT_EQ(main->lblConversaoSelect->text(),
              QStringLiteral("Conversão Selecionada: %1 - Projeto Ação").arg(projectId));

    disconnect();
    EXPECT_EQ(scheduleTimerCount(), 0);
    EXPECT_EQ(currentConnections().CurrentProjectId, 0);
    EXPECT_EQ(main->lblConversaoSelect->text(), QStringLiteral("Conversão Selecionada: ???"));
    expectWindowsRefused("disconnected:");

    connectAs();
    EXPECT_EQ(scheduleTimerCount(), 1);
}

// The two projects use different drivers so that anything left over from the first shows in the
// second: a locked type box, SQLite still chosen or a hidden port field.
TEST_F(GuardRepositoryTest, NextProjectAfterADisconnectFindsStepTwoAsAtStart)
{
    // Project A reads an SQLite file; project B a PostgreSQL server.
    const QString file = home.filePath(QStringLiteral("origem.db"));
    {
        // The inner block destroys the database handle before removeDatabase(), which Qt requires:
        // a connection still referenced there is reported as in use. Creating a table makes SQLite
        // really write the file.
        QSqlDatabase sqlite = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("guard-origem"));
        sqlite.setDatabaseName(file);
        ASSERT_TRUE(sqlite.open());
        QSqlQuery(sqlite).exec(QStringLiteral("CREATE TABLE T (ID INTEGER)"));
        sqlite.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("guard-origem"));
    const int second = CreateProjectRow(QStringLiteral("Projeto B"), 0, prep);
    const SettingsFile settings = main->settings();
    IniConnection a;
    a.DriverName = QStringLiteral("SQLite");
    a.Database = file;
    settings.SetIni(sourceSection(projectId), a);
    // No server has to listen here, since the test shows this project's settings in step 2 but
    // never connects its source.
    IniConnection b;
    b.DriverName = QStringLiteral("PostgreSQL");
    b.Host = QStringLiteral("127.0.0.1");
    b.Database = QStringLiteral("origem");
    b.Dialeto = QStringLiteral("6543");
    settings.SetIni(sourceSection(second), b);

    connectAs();
    selectProject(QStringLiteral("Projeto Ação"));
    main->btnNext->click();
    ASSERT_EQ(main->FEtapaAtual, 2);
    TfrmFrameDataBaseOrigemDestino *sides = main->frmDabaseOrigemDestino;
    ASSERT_EQ(sides->cbbTipoBase->currentText(), QStringLiteral("SQLite"));
    sides->btnConectar->click();
    ASSERT_TRUE(sides->isSourceConnected()) << guard.sink.entries().value(0).text.toStdString();
    EXPECT_FALSE(sides->cbbTipoBase->isEnabled()); // locked while connected
    main->btnBack->click();
    ASSERT_EQ(main->FEtapaAtual, 1);

    disconnect();
    // Checked before Projeto B is selected, so loading its settings cannot be what closed the
    // source or unlocked the type box.
    EXPECT_FALSE(sides->isSourceConnected());
    EXPECT_TRUE(sides->cbbTipoBase->isEnabled());

    connectAs();
    selectProject(QStringLiteral("Projeto B"));
    main->btnNext->click();
    ASSERT_EQ(main->FEtapaAtual, 2);
    EXPECT_EQ(sides->cbbTipoBase->currentText(), QStringLiteral("PostgreSQL"));
    EXPECT_TRUE(sides->cbbTipoBase->isEnabled());
    auto *port = sides->findChild<QWidget *>(QStringLiteral("RxPortPostgreOrig"));
    ASSERT_NE(port, nullptr);
    EXPECT_TRUE(port->isEnabled());
    // isVisibleTo() asks whether the field would show if `sides` did, so the result does not
    // depend on the window itself being on screen.
    EXPECT_TRUE(port->isVisibleTo(sides));
}

} // namespace
