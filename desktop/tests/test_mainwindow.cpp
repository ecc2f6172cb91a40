/*
 * Drives the main window of the program as a user would, by keys, buttons and menu items, and
 * checks what it shows, stores and refuses. The fixture builds the window on a temporary settings
 * file and swaps its links to repository, permissions and connections for lambdas that answer from
 * fixture fields and note what was asked. Wizard values, current connections and hooks are global,
 * so they are reset before each test, and a test sets them in the order the window reads them. The
 * splash screen and closing during a real background run are covered too.
 */
#include "testsupport/printqstring.h"
#include "frames/framedatabaseorigemdestino.h"
#include "frames/frameexecconversao.h"
#include "wizard/mappingstep.h"
#include "frames/framelembrete.h"
#include "frames/frameseltabelasconverte.h"
#include "frames/framesourcedatabase.h"
#include "frmprincipaltolvar.h"
#include "run/executarscript.h"
#include "settings/secrets.h"
#include "startup.h"
#include "testsupport/testsupport.h"
#include "wizard/desktopseams.h"
#include "run/runregistry.h"
#include "wizard/wizardstate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QThread>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

using namespace tolvaren;
using namespace tolvaren::test;


namespace {

// A main window on a settings file of its own, with fresh wizard values and the pieces of
// later windows replaced by recorders.
class MainWindowTest : public ::testing::Test
{
protected:
    // The key path is set before the cached key is dropped, so the next use of a secret takes its
    // key from this test's folder. The globals then go back to defaults, because the window
    // constructor and the steps read and change them.
    void SetUp() override
    {
        qputenv("TOLVAREN_KEY_FILE", dir.filePath(QStringLiteral("Tolvaren.key")).toUtf8());
        resetSecretKeyCache();
        wizardState() = WizardState{};
        currentConnections() = CurrentConnections{};
        desktopSeams() = DesktopSeams{};
    }
    void TearDown() override
    {
        // Tests store lambdas here that refer to their own local variables, so none may outlive
        // its test.
        desktopSeams() = DesktopSeams{};
        qunsetenv("TOLVAREN_KEY_FILE");
        resetSecretKeyCache();
    }

    std::unique_ptr<TfrmPrincipalTolvar> makeWindow(const QStringList &arguments = {QStringLiteral("Tolvaren")})
    {
        // The constructor runs before any replacement below is in place; these lambdas only affect
        // what the window does afterwards. They hold a pointer to the fixture and read its fields
        // when called, so a test can change an answer after the window exists.
        auto window = std::make_unique<TfrmPrincipalTolvar>(arguments, SettingsFile(settingsPath()));
        window->frmSelBaseConversor->repositoryConnected = [] { return false; };
        window->fromToSettingsCount = [this](int, bool activeOnly) { return activeOnly ? activeFromTo : allFromTo; };
        window->tableWithoutFromToFile = [this](int, const QStringList &lines) {
            // The bracket belongs to the match: "CLIENTE" finds "CLIENTE(14)" but not
            // "CLIENTES(12)". The whole line is returned, and an empty string means that no table
            // lacks its file.
            for (const QString &line : lines)
                if (line.startsWith(missingFromToTable + QLatin1Char('(')))
                    return line;
            return QString();
        };
        // Hands back the caller's default, as if nothing were configured.
        window->configValue = [](const QString &, const QString &def) { return def; };
        // Each question is noted as login/step, in the order asked, so a test can check both the
        // answer and whether the question was put at all.
        window->stepPermission = [this](const QString &login, const QString &name) {
            asked << login + QLatin1Char('/') + name;
            return allowed.contains(name);
        };
        // Each table ends with a carriage return, the last one too, so the window has to remove
        // the final one before it stores the text.
        window->frmFrameSelTabelasConvertePrinc->verifiedTables = [] {
            return QStringLiteral("CLIENTES(12)\rPEDIDOS(13)\r");
        };
        // The step switch is tested here; the connection step's own behaviour has its tests.
        window->frmDabaseOrigemDestino->loadProjectValues = [](int, TTypeConnection) {};
        window->frmDabaseOrigemDestino->toggleSource = [] {};
        window->frmDabaseOrigemDestino->toggleTarget = [] {};
        // Creation starts with no project; the project browser selects one.
        currentConnections().CurrentProjectId = projectId;
        return window;
    }
    // User control on, for a user whose group may enter the steps given, on project 3.
    void userControlOn(const QString &login, const QStringList &steps)
    {
        // Stored with blanks around the letter, so the window has to accept a padded value as on.
        // Call this before makeWindow(), which copies projectId into the current connections.
        wizardState().UserControlSetting = QStringLiteral(" S ");
        wizardState().LoggedUserLogin = login;
        allowed = steps;
        projectId = 3;
    }
    QString settingsPath() const { return dir.filePath(QStringLiteral("Tolvaren.cfg")); }

    TempDir dir;
    ScopedRecordingSink guard;
    QStringList allowed;
    QStringList asked;
    // The number of value mappings for a project, counted in full and, below, for the active ones
    // alone. The window asks for either through the activeOnly flag.
    int allFromTo = 0;
    int activeFromTo = 0;
    QString missingFromToTable;
    int projectId = 0;
};

// An empty sink gives an empty string, so a missing message shows up as a failed comparison.
QString lastMessage(const RecordingMessageSink &sink)
{
    return sink.entries().isEmpty() ? QString() : sink.entries().last().text;
}

} // namespace

TEST(Startup, SplashStepsInOrderAndNoneUnderADebugger)
{
    QStringList trace;
    StartupHooks hooks;
    // The sleep is only noted, so the seven seconds of waiting asked for below cost the test no
    // time.
    hooks.sleep = [&](int ms) { trace << QStringLiteral("sleep %1").arg(ms); };
    hooks.processEvents = [&] { trace << QStringLiteral("events"); };
    QString name, welcome, version;
    hooks.progressed = [&](TSplashZarn &splash, int position) {
        EXPECT_TRUE(splash.isVisible());
        EXPECT_EQ(splash.progressBar()->value(), position);
        name = splash.programName()->text();
        welcome = splash.welcome()->text();
        version = splash.versionText()->text();
        trace << QStringLiteral("bar %1").arg(position);
    };
    // The first flag selects the client texts, the second says that a debugger is attached.
    runSplash(false, false, hooks);
    QStringList expected{QStringLiteral("sleep 5000"), QStringLiteral("events")};
    // The bar goes from 0 to 100 in steps of 5, which makes 21 positions, each followed by one
    // round of events. With the two entries before and the one after, the trace has 45 entries.
    for (int i = 0; i <= 100; i += 5)
        expected << QStringLiteral("bar %1").arg(i) << QStringLiteral("events");
    expected << QStringLiteral("sleep 2000");
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(name, QStringLiteral("Tolvaren Data"));
    EXPECT_TRUE(welcome.startsWith(QStringLiteral("<B>Bem-Vindo ao Tolvaren Data</B><br><P align=\"center\">")));
    EXPECT_EQ(version, QStringLiteral("6.9.8"));

    runSplash(true, false, hooks);
    EXPECT_EQ(name, QStringLiteral("Tolvaren Client"));
    EXPECT_TRUE(welcome.startsWith(QStringLiteral("<B>Bem-Vindo ao Tolvaren Client</B>")));

    // The client run above added to the trace as well, so it is emptied before checking that a
    // debugger suppresses the whole splash.
    trace.clear();
    runSplash(false, true, hooks);
    EXPECT_TRUE(trace.isEmpty());

    // The text has the form of the Linux process status: a TracerPid of 0 means nobody traces the
    // process, and another number is the process that does.
    EXPECT_FALSE(debuggerAttached(QStringLiteral("Name:\tTolvaren\nTracerPid:\t0\nUid:\t1000\n")));
    EXPECT_TRUE(debuggerAttached(QStringLiteral("Name:\tTolvaren\nTracerPid:\t4242\n")));
}

TEST_F(MainWindowTest, CreationSetsTitleCaptionsAndEveryMenuItem)
{
    auto window = makeWindow();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tolvaren 6.9.8"));
    EXPECT_EQ(window->lblEtapa->text(), QStringLiteral("Etapa 1 de 6 - Selecione Base de Dados do Tolvaren"));
    EXPECT_EQ(window->lblObservacao->text(),
              QStringLiteral("Selecione um Projeto de Conversão/Migração que Deseja Trabalhar e Clique em Avançar"));
    EXPECT_EQ(window->lblConversaoSelect->text(), QStringLiteral("Conversão Selecionada: ???"));
    EXPECT_EQ(window->btnNext->text(), QStringLiteral("Avançar(F7)"));
    EXPECT_EQ(window->btnBack->text(), QStringLiteral("Retornar(F6)"));
    EXPECT_EQ(window->btnFechar->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(window->currentFrame(), window->frmSelBaseConversor);

    // Every item with its caption (the "&" marks its keyboard accelerator) and its place.
    const struct
    {
        const char *name, *caption, *parent;
    } items[] = {
        {"Sair1", "&Sair", "&Arquivo"},
        {"GerenciadordeThreads1", "&Gerenciador de Threads", "&Ferramentas"},
        {"GerenciadordeAgendamentos1", "Gerenciador de &Agendamentos", "&Ferramentas"},
        {"Logs1", "Logs", "&Ferramentas"},
        {"Opes1", "Opções", "&Ferramentas"},
        {"MostrarConfiguraes1", "Ocultar Config. Base Conversor", "&Visão"},
        {"CriarAplicaoMaximizada1", "Criar Aplicação Maximizada", "&Visão"},
        {"Aparncia1", "&Mudar Aparência", "&Visão"},
        {"Idiomas1", "&Idiomas", "&Ajuda"},
        {"Segurana1", "&Segurança", "&Ajuda"},
        {"GrupoUsurios1", "Grupo &Usuários", "&Segurança"},
        {"Permisses1", "&Permissões", "&Segurança"},
        {"Usurios1", "&Usuários", "&Segurança"},
        {"QuemSomos1", "&Contato", "&Ajuda"},
        {"ClientesExistetntes1", "C&lientes", "&Ajuda"},
        {"RequisitosdoSistema1", "&Requisitos do Sistema", "&Ajuda"},
        {"Novidades1", "&Novidades", "&Ajuda"},
        {"ForumdeDiscues1", "&Fórum de Discussões", "&Ajuda"},
        {"VideoTutorial1", "Videos &Tutoriais", "&Ajuda"},
        {"Verses1", "&Versões", "&Ajuda"},
        {"Manuais1", "&Manuais", "&Ajuda"},
        {"DownloadFirebird1", "Download &Firebird", "&Ajuda"},
        {"VerificarVersoDisponvel1", "Verificar Versão &Disponível", "&Ajuda"},
    };
    for (const auto &item : items) {
        QAction *action = window->menuItem(QLatin1String(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption)) << item.name;
        EXPECT_TRUE(action->isVisible()) << item.name;
        // A plain item is owned by the menu it stands in. An item that opens a submenu is owned by
        // that submenu, so its place is found one level up: for Segurana1 the owner is
        // "&Segurança" itself and the parent of that is "&Ajuda".
        const auto *menu = qobject_cast<QMenu *>(action->parent());
        if (action->menu())
            menu = qobject_cast<QMenu *>(action->menu()->parent());
        ASSERT_NE(menu, nullptr) << item.name;
        EXPECT_EQ(menu->title(), QString::fromUtf8(item.parent)) << item.name;
    }
    QStringList top;
    for (QAction *a : window->menuBar()->actions())
        top << a->text();
    // Compared as a list, so the order of the menus counts and an extra one fails.
    EXPECT_EQ(top, (QStringList{"&Arquivo", "&Ferramentas", "&Visão", "&Ajuda"}));

    // A window whose piece is not there yet says so, as information, instead of doing nothing;
    // one that reads the repository first asks for a connected one.
    for (const char *name : {"GerenciadordeThreads1", "Aparncia1", "Idiomas1", "VerificarVersoDisponvel1"}) {
        // Emptied for each item, so the count of one belongs to this click.
        guard.sink.clear();
        window->menuItem(QLatin1String(name))->trigger();
        ASSERT_EQ(guard.sink.entries().size(), 1) << name;
        EXPECT_EQ(guard.sink.entries().first().kind, MessageSink::Kind::Information) << name;
        EXPECT_EQ(guard.sink.entries().first().text,
                  QStringLiteral("Esta janela ainda não está disponível neste programa."))
            << name;
    }
    for (const char *name : {"GerenciadordeAgendamentos1", "Logs1", "Opes1", "GrupoUsurios1",
                             "Permisses1", "Usurios1"}) {
        guard.sink.clear();
        window->menuItem(QLatin1String(name))->trigger();
        ASSERT_EQ(guard.sink.entries().size(), 1) << name;
        EXPECT_EQ(guard.sink.entries().first().text,
                  QStringLiteral("Atenção conecte-se à Base de Conhecimento do Tolvaren antes de "
                                 "usar esta opção."))
            << name;
    }
    int opened = 0;
    // Registered after the window was built, so the window has to look its entry up at the click
    // and not at creation.
    desktopSeams().menuWindows.insert(QStringLiteral("Aparncia1"), [&](QWidget *owner) {
        EXPECT_EQ(owner, window.get());
        ++opened;
    });
    window->menuItem(QStringLiteral("Aparncia1"))->trigger();
    EXPECT_EQ(opened, 1);
}

TEST_F(MainWindowTest, ClientModeHidesItsEntriesAndCountsFiveSteps)
{
    // Written before the window exists, because creation reads it. With the settings panel stored
    // as hidden, the menu offers to show it.
    SettingsFile(settingsPath()).writeValue(QStringLiteral("ConfigTolvaren"), QStringLiteral("MostraConfig"), QStringLiteral("N"));
    auto window = makeWindow({QStringLiteral("Tolvaren"), QStringLiteral("run")});
    EXPECT_TRUE(wizardState().ClientMode);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tolvaren Client 6.9.8"));
    EXPECT_EQ(window->lblEtapa->text(), QStringLiteral("Etapa 1 de 5 - Selecione um Projeto de Conversão/Migração"));
    EXPECT_EQ(window->menuItem(QStringLiteral("MostrarConfiguraes1"))->text(),
              QStringLiteral("Mostrar Config. Base Conversor"));
    for (const char *name : {"GerenciadordeAgendamentos1", "Segurana1", "VerificarVersoDisponvel1",
                             "ForumdeDiscues1", "DownloadFirebird1"})
        EXPECT_FALSE(window->menuItem(QLatin1String(name))->isVisible()) << name;
    EXPECT_TRUE(window->menuItem(QStringLiteral("Logs1"))->isVisible());
    // An action keeps its visible flag whether or not the window is on screen, so this works
    // before show().
    for (QAction *a : window->frmSelBaseConversor->editingActions())
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    // The window is never shown here, so isVisible() would be false for any child. isHidden()
    // tells whether the button itself was hidden.
    EXPECT_TRUE(window->frmSelBaseConversor->btnCriar->isHidden());

    // The argument has to match as a whole: "RUNX" is no client, while other tests use "Run" and
    // "RUN" with success. Creating this second window also has to switch the global flag back off.
    auto other = makeWindow({QStringLiteral("Tolvaren"), QStringLiteral("RUNX")});
    EXPECT_FALSE(wizardState().ClientMode);
}

TEST_F(MainWindowTest, WizardWalksEveryStepWithItsCaptionsAndKeys)
{
    auto window = makeWindow();
    window->show();
    // No project is selected yet, so the key brings a message and the step stays at 1.
    QTest::keyClick(window.get(), Qt::Key_F7);
    EXPECT_EQ(lastMessage(guard.sink), QStringLiteral("Selecione Uma Conversão Antes de Prosseguir! Duplo Clique "
                                                      "para Selecionar a Conversão."));
    EXPECT_EQ(window->FEtapaAtual, 1);
    EXPECT_EQ(window->currentFrame(), window->frmSelBaseConversor);

    // Set between two key presses, in place of a double click in the project browser.
    currentConnections().CurrentProjectId = 7;
    currentConnections().SourceEngineName = QStringLiteral("PostgreSQL");
    currentConnections().TargetEngineName = QStringLiteral("SQLite");
    wizardState().SelectedProjectCaption = QStringLiteral("Conversão Selecionada: Clientes Ação");
    const struct
    {
        int step;
        QWidget *frame;
        const char *caption;
    } walk[] = {
        {2, window->frmDabaseOrigemDestino, "Etapa 2 de 6 - Selecione Banco de Dados de Origem e Destino"},
        {3, window->frmLembrete, "Etapa 3 de 6 - Lembrete"},
        {4, window->frmFrameGetSetSelTables, "Etapa 4 de 6 - Ligações Tabelas de Destino e Origem/SQL"},
        {5, window->frmFrameSelTabelasConvertePrinc, "Etapa 5 de 6 - Selecione as Tabelas a Serem Convertidas"},
        {6, window->frmFrameExecConversaoP, "Etapa 6 de 6 - Migração/ETL"},
    };
    for (const auto &w : walk) {
        QTest::keyClick(window.get(), Qt::Key_F7);
        EXPECT_EQ(window->FEtapaAtual, w.step);
        // Both step fields have to agree after a successful move; the old one is the step to fall
        // back to when the next one is refused.
        EXPECT_EQ(window->FEtapaOld, w.step);
        EXPECT_EQ(window->currentFrame(), w.frame) << w.step;
        EXPECT_EQ(window->lblEtapa->text(), QString::fromUtf8(w.caption));
    }
    EXPECT_TRUE(asked.isEmpty()) << "user control is off";
    EXPECT_EQ(window->lblConversaoSelect->text(), QStringLiteral("Conversão Selecionada: Clientes Ação"));
    EXPECT_EQ(wizardState().PreviousProjectId, 7);
    // The hook ended its text with a carriage return, and it has to be gone here.
    EXPECT_EQ(wizardState().SelectedTablesText, QStringLiteral("CLIENTES(12)\rPEDIDOS(13)"));
    EXPECT_EQ(window->frmFrameExecConversaoP->mmExecutarScript->text(), QStringLiteral("&Executar Script"));

    // Next on the last step enters it again; Back walks down to step 1.
    window->btnNext->click();
    EXPECT_EQ(window->FEtapaAtual, 6);
    // Six presses for five moves: the last one is made on step 1 and has to leave the window
    // there.
    for (int expected : {5, 4, 3, 2, 1, 1}) {
        QTest::keyClick(window.get(), Qt::Key_F6);
        EXPECT_EQ(window->FEtapaAtual, expected);
    }
    EXPECT_EQ(window->currentFrame(), window->frmSelBaseConversor);
}

TEST_F(MainWindowTest, StepPermissionsAreAskedGoingForwardOnly)
{
    userControlOn(QStringLiteral("joão"), {QStringLiteral("Etapa2de6"), QStringLiteral("Etapa3de6")});
    auto window = makeWindow();
    // The two clicks lead to steps 2 and 3, both allowed. The third asks for step 4, is refused,
    // and has to restore step number, old step and frame together.
    window->btnNext->click();
    window->btnNext->click();
    EXPECT_EQ(window->FEtapaAtual, 3);
    window->btnNext->click();
    EXPECT_EQ(lastMessage(guard.sink), QStringLiteral("Usuário Sem Permissão de Acesso a Etapa 4"));
    EXPECT_EQ(window->FEtapaAtual, 3);
    EXPECT_EQ(window->FEtapaOld, 3);
    EXPECT_EQ(window->currentFrame(), window->frmLembrete);
    // The refused step was asked for as well, so the list holds three entries although only two
    // steps were entered.
    EXPECT_EQ(asked, (QStringList{"joão/Etapa2de6", "joão/Etapa3de6", "joão/Etapa4de6"}));
    window->btnBack->click();
    EXPECT_EQ(window->FEtapaAtual, 2);
    EXPECT_EQ(asked.size(), 3) << "going back asks nothing";

    // On the last step a refusal leaves the step where the user is.
    allowed << QStringLiteral("Etapa4de6") << QStringLiteral("Etapa5de6") << QStringLiteral("Etapa6de6");
    // Starts from step 2, so four clicks pass 3, 4 and 5 and arrive at 6.
    for (int i = 0; i < 4; ++i)
        window->btnNext->click();
    ASSERT_EQ(window->FEtapaAtual, 6);
    allowed.removeAll(QStringLiteral("Etapa6de6"));
    // Next on step 6 enters it again and so asks for its permission again, which has just been
    // withdrawn.
    window->btnNext->click();
    EXPECT_EQ(window->FEtapaAtual, 6) << "the refused re-entry keeps the step shown";
    EXPECT_EQ(window->currentFrame(), window->frmFrameExecConversaoP);
}

TEST_F(MainWindowTest, ClientModeSkipsTheMappingStepAndStillChecksPermissions)
{
    userControlOn(QStringLiteral("operador"), {QStringLiteral("Etapa2de6"), QStringLiteral("Etapa3de6")});
    auto window = makeWindow({QStringLiteral("Tolvaren"), QStringLiteral("Run")});
    window->btnNext->click();
    window->btnNext->click();
    EXPECT_EQ(window->lblEtapa->text(), QStringLiteral("Etapa 3 de 5 - Lembrete"));
    // From step 3 the client goes straight to step 5. The permission name and the message use that
    // inner number, while the caption counts what the user sees and says 4 of 5.
    window->btnNext->click();
    EXPECT_EQ(lastMessage(guard.sink), QStringLiteral("Usuário Sem Permissão de Acesso a Etapa 5"));
    EXPECT_EQ(window->FEtapaAtual, 3);
    EXPECT_FALSE(asked.contains(QStringLiteral("operador/Etapa4de6")));

    allowed << QStringLiteral("Etapa5de6");
    window->btnNext->click();
    EXPECT_EQ(window->FEtapaAtual, 5);
    EXPECT_EQ(window->lblEtapa->text(), QStringLiteral("Etapa 4 de 5 - Selecione as Tabelas a Serem Convertidas"));
    // Going back has to skip step 4 too, or the user would land on a step the client does not
    // have.
    window->btnBack->click();
    EXPECT_EQ(window->FEtapaAtual, 3);
    EXPECT_EQ(window->currentFrame(), window->frmLembrete);
}

TEST_F(MainWindowTest, StepSixChecksTablesValueMappingFilesAndTheTarget)
{
    projectId = 9;
    currentConnections().TargetEngineName = QStringLiteral("Excel");
    auto window = makeWindow();
    // Steps 2 to 5 are entered without user control, so nothing is asked on the way.
    for (int i = 0; i < 4; ++i)
        window->btnNext->click();
    ASSERT_EQ(window->FEtapaAtual, 5);

    // A table now stands only in the list of those not to be converted, which has to count as no
    // selection.
    window->frmFrameSelTabelasConvertePrinc->lstBoxTablesConverte->clear();
    window->frmFrameSelTabelasConvertePrinc->lstBoxTablesNacConverte->addItem(QStringLiteral("PEDIDOS(13)"));
    window->btnNext->click();
    EXPECT_EQ(lastMessage(guard.sink),
              QStringLiteral("Selecione Uma Tabela para Ser Convertida/Migrada Antes de Prosseguir!"));
    EXPECT_EQ(window->FEtapaAtual, 5);

    window->frmFrameSelTabelasConvertePrinc->lstBoxTablesConverte->addItems(
        {QStringLiteral("CLIENTES(12)"), QStringLiteral("CLIENTE(14)")});
    // With no active mapping there would be no reason to look for files, so one is reported. The
    // hook then passes over "CLIENTES(12)" and returns "CLIENTE(14)", and the message has to show
    // that name without its number.
    activeFromTo = 1;
    missingFromToTable = QStringLiteral("CLIENTE");
    window->btnNext->click();
    EXPECT_EQ(lastMessage(guard.sink),
              QStringLiteral("Atenção não existe arquivo vinculado a um do(s) De/Para(s) para a Tabela CLIENTE Não "
                             "será possível Converte-la. Se não deseja utilizar De/Para para esta tabela desative o "
                             "mesmo nas configurações."));
    EXPECT_EQ(window->FEtapaAtual, 5);
    EXPECT_EQ(window->currentFrame(), window->frmFrameSelTabelasConvertePrinc);

    // With no table to look for, the hook finds nothing and the same click now gets through.
    missingFromToTable.clear();
    window->btnNext->click();
    ASSERT_EQ(window->FEtapaAtual, 6);
    TfrmFrameExecConversao *exec = window->frmFrameExecConversaoP;
    // The caption of the run command depends on the target: a file export for Excel, a document
    // for CouchDB, a script for ODBC.
    EXPECT_EQ(exec->mmExecutarScript->text(), QStringLiteral("&Exportar para Arquivo"));
    for (const char *name : {"mmExecutarScriptFile", "mmBulkInsert", "SalvarparaArquivoTexto1", "BulkInsert1",
                             "chkIgnoreExcecao", "ListadeExceesIgnoradas1"})
        EXPECT_FALSE(exec->isControlVisible(QLatin1String(name))) << name;

    // The target changes while step 6 is open. Only entering the step adapts its controls, which
    // is why Next is clicked again after each change.
    currentConnections().TargetEngineName = QStringLiteral("CouchDB");
    window->btnNext->click();
    EXPECT_EQ(exec->mmExecutarScript->text(), QStringLiteral("&Enviar Documento"));
    currentConnections().TargetEngineName = QStringLiteral("ODBC");
    window->frmDabaseOrigemDestino->chkSuporteTransactionDest->setChecked(false);
    window->btnNext->click();
    EXPECT_EQ(exec->mmExecutarScript->text(), QStringLiteral("&Executar Script"));
    EXPECT_TRUE(exec->isControlVisible(QStringLiteral("mmBulkInsert")));
    EXPECT_FALSE(exec->grpBxCommit->isEnabled()) << "an ODBC target without transactions";
}

TEST_F(MainWindowTest, AnotherProjectDisconnectsBothSidesAndEmptiesTheTableLists)
{
    bool sourceUp = true, targetUp = true;
    QStringList presses;
    auto window = makeWindow();
    auto *c = window->frmDabaseOrigemDestino;
    // The two flags stand for the connections. A toggle notes its side and flips the flag, so a
    // press on a side that is already down would connect it again and show up as an extra entry.
    c->sourceConnected = [&] { return sourceUp; };
    c->targetConnected = [&] { return targetUp; };
    c->toggleSource = [&] { presses << "source"; sourceUp = !sourceUp; };
    c->toggleTarget = [&] { presses << "target"; targetUp = !targetUp; };
    QList<int> loaded;
    c->loadProjectValues = [&](int id, TTypeConnection side) {
        EXPECT_EQ(side, tcAll);
        loaded << id;
    };
    window->frmFrameSelTabelasConvertePrinc->lstBoxTablesConverte->addItem(QStringLiteral("X(1)"));
    // The window recognises another project by comparing these two ids; equal ids leave the
    // connections and the table lists alone.
    wizardState().PreviousProjectId = 4;
    currentConnections().CurrentProjectId = 4;
    window->btnNext->click();
    EXPECT_TRUE(presses.isEmpty()) << "the same project keeps its connections";
    EXPECT_EQ(window->frmFrameSelTabelasConvertePrinc->lstBoxTablesConverte->count(), 1);
    window->btnBack->click();
    // Changed on step 1, so the next entry into step 2 sees 5 against the remembered 4.
    currentConnections().CurrentProjectId = 5;
    window->btnNext->click();
    // The order counts: the target is disconnected before the source.
    EXPECT_EQ(presses, (QStringList{"target", "source"}));
    EXPECT_TRUE(window->frmFrameSelTabelasConvertePrinc->bothListsEmpty());
    // The values are loaded on each entry into step 2, also for the unchanged project; only
    // disconnecting and emptying depend on a change.
    EXPECT_EQ(loaded, (QList<int>{4, 5}));
    EXPECT_EQ(wizardState().PreviousProjectId, 5);
}

// A step-4 frame that records what the main window asks of it.
class RecordingMappingStep : public TMappingStep
{
public:
    // Starts with one tab, so a test can see whether a tab added later takes the focus from it.
    explicit RecordingMappingStep(QWidget *parent) : TMappingStep(parent), tabs(new QTabWidget(this))
    {
        tabs->addTab(new QWidget, QStringLiteral("&1 - Tabelas Destino"));
    }
    void SetTranslateGetSetTablesConv() override { calls << QStringLiteral("translate"); }
    QTabWidget *pageControl() const override { return tabs; }
    // Keeps both flags of each entry: whether the project changed, and whether an earlier step
    // already dealt with it.
    void enterStep(bool changed, bool earlier) override { entered << qMakePair(changed, earlier); }
    void projectSelected() override { calls << QStringLiteral("project"); }
    void sideConnected(TTypeConnection side) override { calls << QStringLiteral("side %1").arg(side); }
    void toggleListPanels() override { calls << QStringLiteral("F11"); }
    void setVariablesButtonVisible(bool visible) override { variablesButton = visible; }
    bool isControlVisible(const QString &) const override { return false; }

    QTabWidget *tabs;
    QStringList calls;
    QList<QPair<bool, bool>> entered;
    // Starts as true, so a false value proves that the window called the setter.
    bool variablesButton = true;
};

TEST_F(MainWindowTest, MappingStepIsEnteredWithItsValueMappingTab)
{
    projectId = 2;
    // The connections and the mapping count are set before the first click, because the steps read
    // them as they are entered.
    currentConnections().SourceEngineName = QStringLiteral("CSV");
    currentConnections().TargetEngineName = QStringLiteral("PostgreSQL");
    allFromTo = 2;
    RecordingMappingStep *m = nullptr;
    // The window creates its step 4 frame through this hook in its constructor, so it has to be in
    // place first. The frame belongs to its parent widget; the test keeps a plain pointer that is
    // good only while the window lives.
    desktopSeams().createMappingStep = [&m](QWidget *parent) { return m = new RecordingMappingStep(parent); };
    auto window = makeWindow();
    // Taken away at once, since the lambda refers to a local variable and has done its work.
    desktopSeams().createMappingStep = nullptr;
    ASSERT_EQ(window->frmFrameGetSetSelTables, m);
    EXPECT_EQ(m->calls, QStringList{QStringLiteral("translate")});
    for (int i = 0; i < 3; ++i)
        window->btnNext->click();
    ASSERT_EQ(window->FEtapaAtual, 4);
    EXPECT_FALSE(m->variablesButton);
    // One pair, so the step was entered once: the project did not change here, and step 2 had
    // handled it before.
    EXPECT_EQ(m->entered, (QList<QPair<bool, bool>>{{false, true}})) << "step 2 already loaded this project";
    int tabs = 0;
    // Counts matching tabs to catch a second one as well as a missing one. The trailing blanks
    // belong to the caption, and the comparison is exact.
    for (int i = 0; i < m->tabs->count(); ++i)
        tabs += m->tabs->tabText(i) == QStringLiteral("&6 - De/Para     ");
    EXPECT_EQ(tabs, 1);
    // The mapping tab is added without taking the place of the first tab as the current one.
    EXPECT_EQ(m->tabs->currentIndex(), 0);

    // F11 folds the table panels on this step only.
    QTest::keyClick(window.get(), Qt::Key_F11);
    EXPECT_EQ(m->calls.count(QStringLiteral("F11")), 1);

    // With no mappings left, the same method has to take the tab away again.
    allFromTo = 0;
    window->CreateTabSheetDepara(true);
    for (int i = 0; i < m->tabs->count(); ++i)
        EXPECT_NE(m->tabs->tabText(i), QStringLiteral("&6 - De/Para     "));

    // Back on step 3 the key is the window's no more.
    window->btnBack->click();
    // The count stays at one, so the key press on step 3 did not reach the frame.
    QTest::keyClick(window.get(), Qt::Key_F11);
    EXPECT_EQ(m->calls.count(QStringLiteral("F11")), 1);
}

TEST_F(MainWindowTest, WithoutTheMappingModuleStepFourSaysItIsNotAvailable)
{
    projectId = 2;
    // No hook creates a mapping step here, so the window has to supply a replacement of its own,
    // which still can be entered and left like the real one.
    auto window = makeWindow();
    for (int i = 0; i < 3; ++i)
        window->btnNext->click();
    ASSERT_EQ(window->FEtapaAtual, 4);
    // The replacement has a label as its first page, so the page itself is cast and no child is
    // searched.
    auto *page = window->frmFrameGetSetSelTables->pageControl()->widget(0);
    auto *label = qobject_cast<QLabel *>(page);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Esta janela ainda não está disponível neste programa."));
}

TEST_F(MainWindowTest, ShowConnectsOrOffersARepositoryAndStartsSchedules)
{
    int schedules = 0;
    desktopSeams().LoadSchedules = [&] { ++schedules; };
    {
        // Queued before show(), because the question comes up while the window opens and the
        // answer has to be waiting.
        guard.sink.queueAnswer(false);
        auto window = makeWindow();
        int created = 0;
        window->frmSelBaseConversor->createRepository = [&] { ++created; };
        window->show();
        // Gives the event loop time to run the work that follows the show; the checks below depend
        // on it.
        QTest::qWait(20);
        // No repository is stored yet, so the window offers to create one. The refusal creates
        // nothing and, without a connection, no schedule starts.
        EXPECT_EQ(guard.sink.questions(), QStringList{"Deseja Iniciar a Base de Conhecimento do Tolvaren?"});
        EXPECT_EQ(created, 0);
        EXPECT_EQ(schedules, 0);
    }
    IniConnection ini;
    ini.Host = QStringLiteral("localhost");
    ini.Database = QStringLiteral("/dados/Tolvaren.GDB");
    ini.User_Name = QStringLiteral("SYSDBA");
    // Holds a blank, quotes and a sign, so storing and reading back has to keep such characters
    // unchanged.
    ini.Password = QStringLiteral("s3nh@ 'x'");
    ini.CharSet = QStringLiteral("ISO8859_1");
    ini.Dialeto = QStringLiteral("3");
    // Stored before the second window is made, because its constructor fills the connection fields
    // from this file.
    SettingsFile(settingsPath()).SetIni(SectionBaseTolvaren, ini);
    guard.sink.clear();
    auto window = makeWindow();
    TfrmFrameSourceDatabase *b = window->frmSelBaseConversor;
    EXPECT_EQ(b->edtSenha->text(), QStringLiteral("s3nh@ 'x'"));
    EXPECT_EQ(b->cbbDialeto->currentText(), QStringLiteral("3"));
    bool connected = false;
    // Plays a successful connection: it sets the flag that repositoryConnected reports and, as
    // reading the repository would, the setting that leaves the schedules to this program.
    b->connectRepository = [&] {
        connected = true;
        wizardState().ServiceSetting = QStringLiteral("N");
    };
    b->repositoryConnected = [&] { return connected; };
    window->show();
    QTest::qWait(20);
    EXPECT_TRUE(connected);
    EXPECT_TRUE(b->btnDuvidas->isHidden());
    EXPECT_TRUE(guard.sink.questions().isEmpty());
    EXPECT_EQ(schedules, 1);

    // The daemon runs the schedules ("S"), and client mode runs none.
    window->hide();
    wizardState().ServiceSetting = QStringLiteral("S");
    // Does nothing now, so the "S" set above is still there when the window decides about the
    // schedules. Hiding and showing makes it go through its opening work again.
    b->connectRepository = [] {};
    window->show();
    QTest::qWait(20);
    EXPECT_EQ(schedules, 1);
    auto client = makeWindow({QStringLiteral("Tolvaren"), QStringLiteral("RUN")});
    // Sets the service value to "N" again, so client mode is the only reason left for the count to
    // stay at one.
    client->frmSelBaseConversor->connectRepository = [&] { connected = true; wizardState().ServiceSetting = QStringLiteral("N"); };
    client->frmSelBaseConversor->repositoryConnected = [&] { return connected; };
    client->show();
    QTest::qWait(20);
    EXPECT_EQ(schedules, 1);
}

TEST_F(MainWindowTest, ViewTogglesAreStoredInTheSettingsFile)
{
    auto window = makeWindow();
    window->menuItem(QStringLiteral("MostrarConfiguraes1"))->trigger();
    EXPECT_TRUE(window->frmSelBaseConversor->AdvPanel3->isHidden());
    EXPECT_EQ(window->menuItem(QStringLiteral("MostrarConfiguraes1"))->text(), QStringLiteral("Mostrar Config. Base Conversor"));
    EXPECT_EQ(SettingsFile(settingsPath()).readValue(QStringLiteral("ConfigTolvaren"), QStringLiteral("MostraConfig")),
              QStringLiteral("N"));
    window->menuItem(QStringLiteral("CriarAplicaoMaximizada1"))->trigger();
    // The stored letter comes back with a line feed, which is part of the value a caller has to
    // expect.
    EXPECT_EQ(window->GetConfigAplicMaxNorm(), QStringLiteral("M\n"));
    EXPECT_EQ(window->menuItem(QStringLiteral("CriarAplicaoMaximizada1"))->text(), QStringLiteral("Criar Aplicação Tela Normal"));

    // A second window on the same file shows that both choices were really saved. It opens
    // maximised, and with the settings panel hidden its first step asks for a project instead of
    // the database.
    auto again = makeWindow();
    EXPECT_TRUE(again->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(again->menuItem(QStringLiteral("CriarAplicaoMaximizada1"))->text(), QStringLiteral("Criar Aplicação Tela Normal"));
    EXPECT_EQ(again->lblEtapa->text(), QStringLiteral("Etapa 1 de 6 - Selecione um Projeto de Conversão/Migração"));
}

namespace {

// A run that keeps a transaction open on a SQLite file until it is asked to stop, then
// rolls it back, as the runs do with their open batch. It stands in for the export kind,
// which this test program does not otherwise run.
constexpr int kHoldingRun = 3;

// The routine of the run. It opens its own named connection, because Qt allows a database
// connection to be used only in the thread that created it.
void holdingRun(TExecutarScript &run)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holding_run"));
    db.setDatabaseName(run.CaminhoArqDest);
    db.open();
    db.transaction();
    // Inserts a row about every 5 ms inside the open transaction. The checkpoint ends the loop
    // once it returns true, which is how a request to stop reaches the routine.
    for (int i = 0; !run.control().checkpoint(); ++i) {
        QSqlQuery(db).exec(QStringLiteral("INSERT INTO lote VALUES (%1)").arg(i));
        QThread::msleep(5);
    }
    db.rollback();
    db.close();
    // The handle has to let go of the connection before its name is removed; otherwise Qt warns
    // that it is still in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("holding_run"));
}

} // namespace

TEST_F(MainWindowTest, ClosingWithAWorkingRunStopsItCleanlyOrStaysOpen)
{
    const QString file = dir.filePath(QStringLiteral("lote.db"));
    {
        // The table is made and the connection closed before the run starts, so the run finds the
        // table and no other connection holds the file.
        QSqlDatabase db = openSqlite(file);
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE lote (n INTEGER)"));
        removeConnection(db);
    }
    // Ties the routine to its kind of run. This has to happen before start(), which looks for work
    // by TipoExecucao.
    TExecutarScript::setRunRoutine(kHoldingRun, holdingRun);
    auto run = std::make_shared<TExecutarScript>();
    run->TipoExecucao = kHoldingRun;
    run->CaminhoArqDest = file;
    run->start();
    // Waits up to a second, in 100 rounds of 10 ms, for the run to report itself as working. The
    // window would otherwise see no run and ask its ordinary question.
    for (int i = 0; i < 100 && !anyRunWorking(); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(anyRunWorking());

    auto window = makeWindow();
    window->show();
    QTest::qWait(20);
    guard.sink.clear();
    // The first attempt is refused: the window has to stay open and the run must not be disturbed.
    guard.sink.queueAnswer(false);
    window->btnFechar->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(run->isRunning());
    ASSERT_EQ(guard.sink.questions().size(), 1);
    EXPECT_EQ(guard.sink.questions().first(),
              QStringLiteral("Atenção Existem Threads em Execução. Verifique em \"Ferramentas/Gerenciador de "
                             "Threads\". Deseja Realmente Finalizar a Aplicação?"));

    // Two answers are needed, one for the button and one for the close event it leads to. With the
    // question refused before, that makes three in all.
    guard.sink.queueAnswer(true);
    guard.sink.queueAnswer(true);
    window->btnFechar->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(guard.sink.questions().size(), 3) << "asked by the button and by the close";
    EXPECT_TRUE(run->isFinished()) << "the window waits for the run before it lets the program end";
    QSqlDatabase db = openSqlite(file);
    // Zero rows means that nothing of the transaction was committed. Had the run ended by a
    // commit, the rows written while the window was open would be here.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT COUNT(*) FROM lote")).first().first().toInt(), 0)
        << "the open batch was rolled back";
    removeConnection(db);
}

TEST_F(MainWindowTest, ExitWithoutRunsAsksOnce)
{
    auto window = makeWindow();
    window->show();
    QTest::qWait(20);
    // Opening the window may have asked about a repository, so the sink is emptied to count only
    // the questions about closing.
    guard.sink.clear();
    guard.sink.queueAnswer(false);
    window->btnFechar->click();
    EXPECT_EQ(guard.sink.questions(), QStringList{"Deseja realmente fechar o Tolvaren?"});
    EXPECT_TRUE(window->isVisible());
    // A single answer is enough when no run is working. The menu item has to end the program in
    // the same way as the button does.
    guard.sink.queueAnswer(true);
    window->menuItem(QStringLiteral("Sair1"))->trigger();
    EXPECT_FALSE(window->isVisible());
}
