/*
 * Runs a six-step conversion wizard in one main window, with a menu built from a table and a stack
 * holding one frame for each step. The next and back buttons change FEtapaAtual, then
 * ShowWizardStep checks the step, prepares its frame and either records it in FEtapaOld or puts
 * FEtapaAtual back. Frames share the project, engine names and captions through wizardState() and
 * currentConnections(), and report back through callbacks set in the constructor. Long commands
 * pump window events, so locks keep a second click from entering them.
 */
#include "frmprincipaltolvar.h"

#include "common/childprocess.h"
#include "common/error.h"
#include "common/homefolder.h"
#include "common/messagesink.h"
#include "datamodule/dmtolvaren.h"
#include "datamodule/threadbookkeeping.h"
#include "frames/framedatabaseorigemdestino.h"
#include "frames/frameexecconversao.h"
#include "wizard/mappingstep.h"
#include "frames/framelembrete.h"
#include "frames/frameseltabelasconverte.h"
#include "frames/framesourcedatabase.h"
#include "frmmostraatualizacoes.h"
#include "frmrequisitos.h"
#include "menupermissions.h"
#include "repository/repositoryrows.h"
#include "security/permissions.h"
#include "settings/configtable.h"
#include "settings/secrets.h"
#include "startup.h"
#include "waitwindowguard.h"
#include "windowhelpers.h"
#include "wizard/accessguard.h"
#include "wizard/desktopseams.h"
#include "run/runregistry.h"
#include "wizard/wizardstate.h"
#include "wizard/wizardsteps.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QApplication>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

// The main menu: object name, caption (translated where it is shown) and parent item.
struct MenuEntry
{
    const char *name;
    const char *caption;
    const char *parent; // nullptr: top level
};

// Order matters: a parent stands before its children, because buildMenu looks up the parent's menu
// while it walks the table. A top-level entry needs at least one child, since an entry without
// children is added to its parent's menu. QT_TRANSLATE_NOOP only marks the caption for translation
// under this window's class; tr() fetches the text later.
const MenuEntry menuEntries[] = {
    {"Arquivo1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "&Arquivo"), nullptr},
    {"Sair1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "&Sair"), "Arquivo1"},
    {"Ferramentas1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "&Ferramentas"), nullptr},
    {"GerenciadordeThreads1",
     QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "&Gerenciador de Threads"), "Ferramentas1"},
    {"GerenciadordeAgendamentos1",
     QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "Gerenciador de &Agendamentos"),
     "Ferramentas1"},
    {"Logs1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "Logs"), "Ferramentas1"},
    {"Opes1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "Opções"), "Ferramentas1"},
    {"Viso1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "&Visão"), nullptr},
    {"MostrarConfiguraes1",
     QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "Mostrar Config. Base Conversor"), "Viso1"},
    {"CriarAplicaoMaximizada1",
     QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "Criar Aplicação Maximizada"), "Viso1"},
    {"Aparncia1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "&Mudar Aparência"), "Viso1"},
    {"Ajuda1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "&Ajuda"), nullptr},
    {"Idiomas1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "&Idiomas"), "Ajuda1"},
    {"Segurana1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "&Segurança"), "Ajuda1"},
    {"GrupoUsurios1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "Grupo &Usuários"),
     "Segurana1"},
    {"Permisses1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "&Permissões"), "Segurana1"},
    {"Usurios1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "&Usuários"), "Segurana1"},
    {"QuemSomos1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "&Contato"), "Ajuda1"},
    {"ClientesExistetntes1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "C&lientes"),
     "Ajuda1"},
    {"RequisitosdoSistema1",
     QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "&Requisitos do Sistema"), "Ajuda1"},
    {"Novidades1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "&Novidades"), "Ajuda1"},
    {"ForumdeDiscues1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "&Fórum de Discussões"),
     "Ajuda1"},
    {"VideoTutorial1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "Videos &Tutoriais"),
     "Ajuda1"},
    {"Verses1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "&Versões"), "Ajuda1"},
    {"Manuais1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "&Manuais"), "Ajuda1"},
    {"DownloadFirebird1", QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "Download &Firebird"),
     "Ajuda1"},
    {"VerificarVersoDisponvel1",
     QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "Verificar Versão &Disponível"), "Ajuda1"},
};

// Pages of the program's site opened by the help menu.
const QHash<QString, QString> &webPages()
{
    // The keys are object names from menuEntries. openMenuWindow looks here before it tries the
    // other windows, so a new page needs a row in both tables and no further code.
    static const QHash<QString, QString> pages{
        {QStringLiteral("ClientesExistetntes1"), QStringLiteral("https://tolvaren.example/clientes")},
        {QStringLiteral("Novidades1"), QStringLiteral("https://tolvaren.example/novidades")},
        {QStringLiteral("ForumdeDiscues1"), QStringLiteral("https://tolvaren.example/forum")},
        {QStringLiteral("VideoTutorial1"), QStringLiteral("https://tolvaren.example/videos")},
        {QStringLiteral("Manuais1"), QStringLiteral("https://tolvaren.example/manuais")},
        {QStringLiteral("DownloadFirebird1"), QStringLiteral("https://firebirdsql.org")},
    };
    return pages;
}

QString firstLine(const QString &text)
{
    // Cuts at the first line feed and then at a carriage return: "M\n" gives "M", "S\r\nrest"
    // gives "S", and empty text stays empty.
    return text.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char('\r'), 0, 0);
}

} // namespace

TfrmPrincipalTolvar::TfrmPrincipalTolvar(const QStringList &arguments, SettingsFile settings,
                                         QWidget *parent)
    : QMainWindow(parent), TfrmComum(this), m_settings(std::move(settings))
{
    setObjectName(QStringLiteral("frmPrincipalTolvar"));
    setHelperMainWindow(this);
    watchModalWindows();
    WizardState &state = wizardState();

    // FormCreate, in its order.
    state.ClientMode = arguments.size() > 1 && arguments.at(1).toUpper() == QLatin1String("RUN");
    currentConnections().SourceEngineVersion.clear();
    // Old and current step start out equal, so the first move finds no mapping step to leave.
    FEtapaAtual = 1;
    FEtaFinal = 6;
    FEtapaOld = 1;

    auto *central = new QWidget(this);
    auto *pnlEtapa = new QWidget(central);
    pnlEtapa->setObjectName(QStringLiteral("pnlEtapa"));
    lblEtapa = new QLabel(pnlEtapa);
    lblEtapa->setObjectName(QStringLiteral("lblEtapa"));
    QFont bold = lblEtapa->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    lblEtapa->setFont(bold);
    lblObservacao = new QLabel(pnlEtapa);
    lblObservacao->setObjectName(QStringLiteral("lblObservacao"));
    auto *top = new QVBoxLayout(pnlEtapa);
    top->addWidget(lblEtapa);
    top->addWidget(lblObservacao);

    frames = new QStackedWidget(central);
    frames->setObjectName(QStringLiteral("frames"));
    frmSelBaseConversor = new TfrmFrameSourceDatabase(frames);
    frmSelBaseConversor->setSettingsFile(m_settings);
    // Uses the label and the mapping frame, which are created further down, so it must not be
    // called before the constructor has made them. Clearing OpenFormVar lets the variables form
    // open once more for the newly chosen project.
    frmSelBaseConversor->projectSelectionChanged = [this] {
        lblConversaoSelect->setText(wizardState().SelectedProjectCaption);
        frmFrameGetSetSelTables->projectSelected();
        DestroyTabSheetDepara();
        OpenFormVar = false;
    };
    // A new repository stores "M", so the next read of the saved size maximizes the window.
    frmSelBaseConversor->repositoryCreated = [this] { SetConfigAplicMaxNorm(QStringLiteral("M")); };
    frmSelBaseConversor->repositoryStateChanged = [this](bool connected) {
        repositoryStateChanged(connected);
    };
    frmDabaseOrigemDestino = new TfrmFrameDataBaseOrigemDestino(frames);
    frmLembrete = new TfrmFrameLembrete(frames);
    frmFrameGetSetSelTables = desktopSeams().createMappingStep
                                  ? desktopSeams().createMappingStep(frames)
                                  : new TMappingStepUnavailable(frames);
    frmFrameGetSetSelTables->showProjectCaption = [this](const QString &caption) {
        lblConversaoSelect->setText(caption);
    };
    // The frame named here is created on the next line. The lambda captures the window and reads
    // the member when called, so the order does no harm.
    frmFrameGetSetSelTables->clearExecutionLists = [this] { frmFrameSelTabelasConvertePrinc->clearLists(); };
    frmFrameSelTabelasConvertePrinc = new TfrmFrameSelTabelasConverte(frames);
    frmFrameExecConversaoP = new TfrmFrameExecConversao(frames);
    frmDabaseOrigemDestino->settingsFile = m_settings;
    // A newly connected side empties the mapping step's table list of that side.
    frmDabaseOrigemDestino->sideConnectedChanged = [this](TTypeConnection side) {
        frmFrameGetSetSelTables->sideConnected(side);
    };
    // Handed over as a function because btnNext does not exist yet; the frame gets the button at
    // the moment it asks.
    frmFrameSelTabelasConvertePrinc->nextButton = [this] { return btnNext; };
    for (QWidget *frame : {static_cast<QWidget *>(frmSelBaseConversor),
                           static_cast<QWidget *>(frmDabaseOrigemDestino), static_cast<QWidget *>(frmLembrete),
                           static_cast<QWidget *>(frmFrameGetSetSelTables),
                           static_cast<QWidget *>(frmFrameSelTabelasConvertePrinc),
                           static_cast<QWidget *>(frmFrameExecConversaoP)})
        frames->addWidget(frame);
    frames->setCurrentWidget(frmSelBaseConversor);

    auto *pnlNextBack = new QWidget(central);
    pnlNextBack->setObjectName(QStringLiteral("PnlNextBack"));
    m_pnlNextBack = pnlNextBack;
    lblConversaoSelect = new QLabel(tr("Conversão Selecionada: ???"), pnlNextBack);
    lblConversaoSelect->setObjectName(QStringLiteral("lblConversaoSelect"));
    btnBack = new QPushButton(tr("Retornar(F6)"), pnlNextBack);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnNext = new QPushButton(tr("Avançar(F7)"), pnlNextBack);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnFechar = new QPushButton(tr("Fechar"), pnlNextBack);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto *bottom = new QHBoxLayout(pnlNextBack);
    bottom->addWidget(lblConversaoSelect, 1);
    bottom->addWidget(btnBack);
    bottom->addWidget(btnNext);
    bottom->addWidget(btnFechar);

    auto *layout = new QVBoxLayout(central);
    layout->addWidget(pnlEtapa);
    layout->addWidget(frames, 1);
    layout->addWidget(pnlNextBack);
    setCentralWidget(central);
    resize(600, 432);

    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    // The window sees its keys before the focused control.
    qApp->installEventFilter(this);

    // btnNextClick calls this without testing whether it is set, so it must hold a function while
    // user control is on.
    stepPermission = [](const QString &login, const QString &permission) {
        return ApplyUserPermissions(login, StepPermission, nullptr, permission);
    };
    // Step 6 asks for the active settings only, while the De/Para tab counts them all, since it
    // has a page for inactive ones too.
    fromToSettingsCount = [](int projectId, bool activeOnly) {
        QSqlQuery q = runRepositoryQuery(
            {}, QStringLiteral("SELECT COUNT(*) FROM ZARN_FROMTO_SETTINGS WHERE ZARN_CONVERSAO_ID = ?") +
                    (activeOnly ? QStringLiteral(" AND ZARN_FROMTO_SETTINGS_ACTIVE = 'S'") : QString()),
            {projectId});
        return q.next() ? q.value(0).toInt() : 0;
    };
    // Gives back the first chosen line with an active setting that names no file, or an empty
    // string when there is none. A NULL path and a path of blanks both count as no file. It sends
    // one query per line and stops at the first hit.
    tableWithoutFromToFile = [](int projectId, const QStringList &lines) {
        for (const QString &line : lines) {
            QSqlQuery q = runRepositoryQuery(
                {}, QStringLiteral("SELECT COUNT(*) FROM ZARN_FROMTO_SETTINGS WHERE ZARN_CONVERSAO_ID = ? "
                                   "AND ZARN_CONVERSAO_TABELAS_ID = ? AND ZARN_FROMTO_SETTINGS_ACTIVE = 'S' "
                                   "AND (ZARN_FROMTO_SETTINGS_PATHFILE IS NULL OR "
                                   "TRIM(ZARN_FROMTO_SETTINGS_PATHFILE) = '')"),
                {projectId, tableLineId(line)});
            if (q.next() && q.value(0).toInt() > 0)
                return line;
        }
        return QString();
    };
    configValue = [](const QString &key, const QString &defaultValue) {
        return GetConfigValue(key, defaultValue, repositoryConnection());
    };

    // The menu comes first: the lines below change captions through menuItem(), which finds
    // nothing until the entries are made.
    buildMenu();
    // Fills in the fields that FormShow tests later to decide whether to connect by itself.
    LoadRepositoryConnectionFields();
    // 0 stands for no project chosen, and step 2 is refused while it lasts.
    currentConnections().CurrentProjectId = 0;
    state.SelectedProjectCaption = tr("Conversão Selecionada: ???");
    const QString version = programVersion();
    setWindowTitle(state.ClientMode ? QStringLiteral("Tolvaren Client ") + version
                                    : QStringLiteral("Tolvaren ") + version);
    // The window owns the list and the mapping frame holds a plain pointer to it; closeEvent takes
    // the pointer away before the list is freed.
    m_listTabelasSel = std::make_unique<QStringList>();
    frmFrameGetSetSelTables->ListTabelasSel = m_listTabelasSel.get();

    const QString panel = frmSelBaseConversor->GetConfigIni(m_settings);
    // With nothing saved the panel is shown; otherwise it shows only when the first saved line is
    // "S".
    frmSelBaseConversor->AdvPanel3->setVisible(panel.isEmpty() || firstLine(panel) == QLatin1String("S"));
    // isHidden() tells what was set on the panel itself. isVisible() would be false here in any
    // case, because the window is not on screen yet.
    const bool panelShown = !frmSelBaseConversor->AdvPanel3->isHidden();
    lblEtapa->setText(wizardStepCaption(1, state.ClientMode, panelShown));
    menuItem(QStringLiteral("MostrarConfiguraes1"))
        ->setText(panelShown ? tr("Ocultar Config. Base Conversor")
                             : tr("Mostrar Config. Base Conversor"));
    lblObservacao->setText(wizardStepInstruction(1));

    const QString size = GetConfigAplicMaxNorm();
    // With nothing saved, both the window state and the menu caption stay as they are. Otherwise
    // the caption names the state the entry would switch to, not the present one.
    if (!size.isEmpty()) {
        const bool maximized = firstLine(size) == QLatin1String("M");
        setWindowState(maximized ? Qt::WindowMaximized : Qt::WindowNoState);
        menuItem(QStringLiteral("CriarAplicaoMaximizada1"))
            ->setText(maximized ? tr("Criar Aplicação Tela Normal")
                                : tr("Criar Aplicação Maximizada"));
    }
    lblConversaoSelect->setText(state.SelectedProjectCaption);
    TranslateMainMenu();
    frmSelBaseConversor->SetTranslateSourceDataBase();
    frmDabaseOrigemDestino->SetTranslateDataBaseOrigemDestino();
    frmFrameGetSetSelTables->SetTranslateGetSetTablesConv();
    frmFrameSelTabelasConvertePrinc->SetTranslateSelTabelasConvert();
    frmFrameExecConversaoP->SetTranslateExecConversao();
    if (state.ClientMode)
        HideClientModeMenus();
}

TfrmPrincipalTolvar::~TfrmPrincipalTolvar()
{
    // The pointer is cleared only while it still names this window, so one registered later is
    // left alone.
    if (helperMainWindow() == this)
        setHelperMainWindow(nullptr);
}

bool TfrmPrincipalTolvar::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the application and so sees the events of all its objects; false passes
    // an event on untouched.
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Keys pressed in another window, such as a dialog on top of this one, stay with that window.
    if (!widget || widget->window() != this)
        return false;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_F7:
        // click() does nothing on a disabled button, so F7 and F6 can go no further than the
        // mouse. The key is used up even then and does not reach the focused control.
        btnNext->click();
        return true;
    case Qt::Key_F6:
        btnBack->click();
        return true;
    case Qt::Key_F11:
        toggleMappingPanels();
        return true;
    default:
        return false;
    }
}

QAction *TfrmPrincipalTolvar::menuItem(const QString &name) const
{
    // Gives null for a name that is not in menuEntries. Callers in this class use the result
    // without a test, so they must pass a listed name.
    return m_menu.value(name);
}

QWidget *TfrmPrincipalTolvar::currentFrame() const
{
    return frames->currentWidget();
}

void TfrmPrincipalTolvar::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenuPrincipal"));
    QHash<QString, QMenu *> menus;
    for (const MenuEntry &entry : menuEntries) {
        const QString name = QLatin1String(entry.name);
        const QString caption = tr(entry.caption);
        // Whether an entry is a submenu follows from the table: "Segurana1" is the parent of
        // "Usurios1" and becomes a menu, while "Logs1" has no children and becomes a command.
        const bool hasChildren = std::any_of(std::begin(menuEntries), std::end(menuEntries),
                                             [&](const MenuEntry &e) { return e.parent && name == QLatin1String(e.parent); });
        QAction *action = nullptr;
        if (hasChildren) {
            QMenu *menu = entry.parent ? menus.value(QLatin1String(entry.parent))->addMenu(caption)
                                       : bar->addMenu(caption);
            menu->setObjectName(name + QStringLiteral("Menu"));
            menus.insert(name, menu);
            // A submenu is stored by its menu action, so m_menu holds one kind of object and
            // captions and visibility are set alike for both.
            action = menu->menuAction();
        } else {
            action = menus.value(QLatin1String(entry.parent))->addAction(caption);
            // The name is captured by value, because the loop variable is gone by the time the
            // entry is chosen.
            connect(action, &QAction::triggered, this, [this, name] { openMenuWindow(name); });
        }
        action->setObjectName(name);
        m_menu.insert(name, action);
    }
}

void TfrmPrincipalTolvar::TranslateMainMenu()
{
    for (const MenuEntry &entry : menuEntries) {
        // These two captions depend on the present state of the panel and the window, so the fixed
        // text of the table must not overwrite them.
        if (QLatin1String(entry.name) != QLatin1String("MostrarConfiguraes1") &&
            QLatin1String(entry.name) != QLatin1String("CriarAplicaoMaximizada1"))
            m_menu.value(QLatin1String(entry.name))->setText(tr(entry.caption));
    }
    lblConversaoSelect->setText(wizardState().SelectedProjectCaption);
    btnFechar->setText(tr("Fechar"));
    btnBack->setText(tr("Retornar(F6)"));
    btnNext->setText(tr("Avançar(F7)"));
}

void TfrmPrincipalTolvar::HideClientModeMenus()
{
    // Hiding "Segurana1" takes its three entries out of view with it, as it is the action of their
    // submenu.
    for (const char *name : {"GerenciadordeAgendamentos1", "Segurana1", "VerificarVersoDisponvel1",
                             "ForumdeDiscues1", "DownloadFirebird1"})
        menuItem(QLatin1String(name))->setVisible(false);
    for (QAction *action : frmSelBaseConversor->editingActions())
        action->setVisible(false);
    frmSelBaseConversor->btnCriar->hide();
    frmSelBaseConversor->btnDuvidas->hide();
}

void TfrmPrincipalTolvar::LoadRepositoryConnectionFields()
{
    // With no saved section the fields keep what they show, and FormShow then finds nothing to
    // connect with unless they were filled elsewhere.
    const QString text = m_settings.GetIni(SectionBaseTolvaren);
    if (text.trimmed().isEmpty())
        return;
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    frmSelBaseConversor->edtHost->setText(lines.value(1).trimmed());
    frmSelBaseConversor->edtDataBase->setText(lines.value(2).trimmed());
    // The user field may already be filled when reading the password fails, so the handler empties
    // both.
    try {
        frmSelBaseConversor->edtUsuario->setText(
            UnscrambleText(lines.value(3).trimmed(), QStringLiteral("BaseTolvaren/User_Name")));
        frmSelBaseConversor->edtSenha->setText(
            UnscrambleText(lines.value(4).trimmed(), QStringLiteral("BaseTolvaren/Password")));
    } catch (const Error &error) {
        // Without the clear values no automatic connection is tried; the user sees why.
        frmSelBaseConversor->edtUsuario->clear();
        frmSelBaseConversor->edtSenha->clear();
        showError(error.message());
    }
    auto select = [](QComboBox *box, const QString &value) {
        // A value that is not in the list gives -1, which leaves the box with nothing selected.
        box->setCurrentIndex(box->findText(value.trimmed()));
    };
    select(frmSelBaseConversor->cbbCharSet, lines.value(5));
    select(frmSelBaseConversor->cbbDialeto, lines.value(6));
}

void TfrmPrincipalTolvar::SetConfigAplicMaxNorm(const QString &value)
{
    m_settings.writeValue(QStringLiteral("ConfigTolvarenMaxNorm"), QStringLiteral("AplicacaoMaxiNorm"),
                          value.trimmed());
}

QString TfrmPrincipalTolvar::GetConfigAplicMaxNorm() const
{
    const QString value =
        m_settings.readValue(QStringLiteral("ConfigTolvarenMaxNorm"), QStringLiteral("AplicacaoMaxiNorm"));
    // The line feed is added to a stored value only, so an empty result still means nothing was
    // saved. Callers cut it off again with firstLine().
    return value.isEmpty() ? QString() : value + QLatin1Char('\n');
}

void TfrmPrincipalTolvar::CarregaValoresOrigDestDataBase(int projectId, TTypeConnection side)
{
    if (frmDabaseOrigemDestino->loadProjectValues)
        frmDabaseOrigemDestino->loadProjectValues(projectId, side);
}

void TfrmPrincipalTolvar::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimized window is restored,
    // and must not connect or ask again. The zero timer lets the show finish first, since FormShow
    // may open a question or wait on a connection.
    if (!event->spontaneous())
        QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TfrmPrincipalTolvar::repositoryStateChanged(bool connected)
{
    // While FormShow itself makes the first connection m_formShown is still false, so the
    // schedules are started once, by FormShow, and not here as well.
    if (connected) {
        // A reconnection starts the schedules again, as the first show does.
        if (m_formShown)
            startSchedules();
        return;
    }
    // Nothing of the repository that is gone stays at work or on show: its timers would fire
    // in silence, and the next project must find the sides as a new start does.
    FreeScheduleTimers(ScheduleTimers());
    // The same button connects and disconnects, so it is clicked only while the side is connected;
    // otherwise the click would open a connection.
    if (frmDabaseOrigemDestino->isTargetConnected())
        frmDabaseOrigemDestino->btnConectDest->click();
    if (frmDabaseOrigemDestino->isSourceConnected())
        frmDabaseOrigemDestino->btnConectar->click();
    frmFrameSelTabelasConvertePrinc->clearLists();
    // No chosen project has the number 0, so step 2 treats the next one as new even when it is the
    // same project as before.
    wizardState().PreviousProjectId = 0;
    // Runs the project-change callback by hand, so the caption, the mapping step and the De/Para
    // tab follow the lost repository.
    if (frmSelBaseConversor->projectSelectionChanged)
        frmSelBaseConversor->projectSelectionChanged();
}

void TfrmPrincipalTolvar::startSchedules()
{
    const WizardState &state = wizardState();
    // Schedules start here only when the service setting is "N", outside client mode, with a
    // connected repository and a registered loader; if one of these is missing nothing happens.
    if (state.ServiceSetting == QLatin1String("N") && !state.ClientMode &&
        frmSelBaseConversor->isRepositoryConnected() && desktopSeams().LoadSchedules)
        desktopSeams().LoadSchedules();
}

void TfrmPrincipalTolvar::FormShow()
{
    OpenFormVar = false;
    TfrmFrameSourceDatabase *browser = frmSelBaseConversor;
    // All three fields are needed before a connection is tried, because an empty one would only
    // lead to a failure message at each start.
    if (!browser->edtDataBase->text().trimmed().isEmpty() && !browser->edtSenha->text().trimmed().isEmpty() &&
        !browser->edtUsuario->text().trimmed().isEmpty()) {
        browser->btnConectar->click();
        browser->btnDuvidas->hide();
    } else if (!QFile::exists(m_settings.path())) {
        // Asked only when there is no settings file at all. A file with incomplete fields leads
        // neither to the question nor to a connection.
        if (askQuestion(tr("Deseja Iniciar a Base de Conhecimento do Tolvaren?"), false))
            browser->btnCriar->click();
    }
    startSchedules();
    // Set last, so that repositoryStateChanged can tell the connection made above from a later
    // reconnection.
    m_formShown = true;
}

bool TfrmPrincipalTolvar::runsWorking() const
{
    // Two separate records are asked, the thread bookkeeping and the run registry, and a run in
    // either is enough.
    return AnyThreadRunning() || anyRunWorking();
}

bool TfrmPrincipalTolvar::confirmCloseWithRunsWorking()
{
    return askQuestion(tr("Atenção Existem Threads em Execução. Verifique em "
                                      "\"Ferramentas/Gerenciador de Threads\". Deseja Realmente "
                                      "Finalizar a Aplicação?"),
                       false);
}

void TfrmPrincipalTolvar::btnFecharClick()
{
    // The reminder of step 3 is stored before the question, so it is kept even when the user
    // decides to stay.
    if (FEtapaAtual == 3)
        frmLembrete->SetLembrete(currentConnections().CurrentProjectId);
    if (runsWorking()) {
        if (!confirmCloseWithRunsWorking())
            return;
    } else if (!askQuestion(tr("Deseja realmente fechar o Tolvaren?"), false)) {
        return;
    }
    // Closing by the window frame does not pass through this method, so whatever has to happen at
    // each close belongs in closeEvent.
    close();
}

void TfrmPrincipalTolvar::closeOnTerminationSignal()
{
    // Makes closeEvent skip its questions, as nobody may be there to answer them.
    m_terminating = true;
    // A dialog waiting for an answer runs an event loop of its own: it goes first, and the
    // window closes once that loop has returned.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this) {
        // reject() gives the dialog's waiting code the answer of a cancel, so that code can finish
        // in its normal way.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        // Once the dialog has gone the method starts over in a later turn of the event loop. That
        // lets the inner loop return and deals with stacked dialogs one at a time. A dialog that
        // stays open is not retried, which avoids looping for ever.
        if (QApplication::activeModalWidget() != modal) {
            QTimer::singleShot(0, this, [this] { closeOnTerminationSignal(); });
            return;
        }
    }
    close();
    // The window is hidden once its close has been accepted; when closeEvent refused, it is still
    // visible and the program goes on.
    if (!isVisible())
        QCoreApplication::quit();
}

void TfrmPrincipalTolvar::closeEvent(QCloseEvent *event)
{
    // A second close while the runs are being stopped waits for the first.
    const bool ran = m_closeLock.run({m_pnlNextBack}, [this, event] {
        // Pending edits are dealt with before any run is stopped, so a cancel at this point leaves
        // the runs working.
        if (!m_terminating && frmFrameGetSetSelTables->hasPendingEdits()) {
            const int answer = askChoice(
                windowTitle(),
                tr("Há alterações não gravadas nas ligações das tabelas. Deseja gravá-las antes "
                   "de sair?"),
                {tr("Sim"), tr("Não"), tr("Cancelar")}, 1);
            // The answer is the position of the button: 0 saves, 1 drops the edits, 2 cancels. A
            // save that fails counts as a cancel, so the edits are still there to correct.
            if (answer == 2 || (answer == 0 && !frmFrameGetSetSelTables->leaveStep())) {
                event->ignore();
                return;
            }
        }
        if (runsWorking()) {
            if (!m_terminating && !confirmCloseWithRunsWorking()) {
                event->ignore();
                return;
            }
            // Runs are never cut off by the end of the process: each is asked to stop, rolls
            // back its open batch and ends its logs, and the program waits for it.
            ShowWaitMessage(tr("Aguarde Finalizando..."), QStringLiteral("A"));
            // Each wait handles window events for up to 50 milliseconds, so the window keeps
            // painting and the runs can still report to it while they stop.
            stopWorkingRuns([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); });
        }
        // No schedule may start a run while the program ends.
        StopScheduleTimers(ScheduleTimers());
        // The frame's pointer is cleared before the list is freed, so the frame never holds the
        // address of a deleted list.
        frmFrameGetSetSelTables->ListTabelasSel = nullptr;
        m_listTabelasSel.reset();
        FreeWaitWindow();
        QMainWindow::closeEvent(event);
    });
    // A close that the lock turned away must be ignored here, because Qt hands over close events
    // already accepted and would hide the window.
    if (!ran)
        event->ignore();
}

void TfrmPrincipalTolvar::openWebPage(const QString &address)
{
    openUrlExternally(QUrl(address));
}

void TfrmPrincipalTolvar::openMenuWindow(const QString &name)
{
    // Leaving is never refused: the close button does it as well.
    if (name == QLatin1String("Sair1")) {
        // Goes through the button, so the reminder is stored and the same question is asked.
        btnFechar->click();
        return;
    }
    // A disabled entry reached another way refuses as well.
    if (!requireCommand(name))
        return;
    try {
        // Names are tried from special to general: own commands, web pages, the two windows made
        // here, and at the end the registered menu windows. An entry with a method of its own
        // therefore needs a branch above the last one.
        if (name == QLatin1String("MostrarConfiguraes1")) {
            MostrarConfiguraes1Click();
        } else if (name == QLatin1String("CriarAplicaoMaximizada1")) {
            CriarAplicaoMaximizada1Click();
        } else if (name == QLatin1String("Verses1")) {
            Verses1Click();
        } else if (webPages().contains(name)) {
            openWebPage(webPages().value(name));
        } else if (name == QLatin1String("QuemSomos1")) {
            // Made at the first use and shown again afterwards, so the window is not built a
            // second time.
            if (!m_contato)
                m_contato = createContatoWindow(this);
            m_contato->show();
        } else if (name == QLatin1String("RequisitosdoSistema1")) {
            if (!m_requisitos)
                m_requisitos = createRequisitosWindow(this);
            m_requisitos->show();
        } else {
            // An Abort thrown while a window opens ends the command without a message, while an
            // Error is shown to the user.
            openSeamWindow(desktopSeams().menuWindows.value(name), this);
        }
    } catch (const Abort &) {
    } catch (const Error &error) {
        showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
    }
}

void TfrmPrincipalTolvar::MostrarConfiguraes1Click()
{
    QGroupBox *panel = frmSelBaseConversor->AdvPanel3;
    const bool show = panel->isHidden();
    panel->setVisible(show);
    // Writes the same "S" or "N" that the constructor reads, so the panel comes back as it was
    // left.
    frmSelBaseConversor->SetConfig(m_settings, show ? QStringLiteral("S") : QStringLiteral("N"));
    menuItem(QStringLiteral("MostrarConfiguraes1"))
        ->setText(show ? tr("Ocultar Config. Base Conversor")
                       : tr("Mostrar Config. Base Conversor"));
}

void TfrmPrincipalTolvar::CriarAplicaoMaximizada1Click()
{
    QAction *item = menuItem(QStringLiteral("CriarAplicaoMaximizada1"));
    // A minimized or full-screen window counts as not normal too, so the first use brings it back
    // to normal size and stores "N"; only a normal window is maximized.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) {
        SetConfigAplicMaxNorm(QStringLiteral("N"));
        setWindowState(Qt::WindowNoState);
        item->setText(tr("Criar Aplicação Maximizada"));
    } else {
        SetConfigAplicMaxNorm(QStringLiteral("M"));
        setWindowState(Qt::WindowMaximized);
        item->setText(tr("Criar Aplicação Tela Normal"));
    }
}

void TfrmPrincipalTolvar::Verses1Click()
{
    // The wait window is closed by the destructor, so it also goes away when connecting or loading
    // throws.
    struct Wait
    {
        Wait() { ShowWaitMessage(tr("Aguarde Consultando Atualizações..."), QStringLiteral("A")); }
        ~Wait() { ShowWaitMessage(QString(), QStringLiteral("F")); }
    };
    TfrmMostraAtualizacoes *window = nullptr;
    // Loading runs inside the lock and the dialog opens after it, so the wait window is gone and
    // the menu entry is free again while the user reads. `loaded` is false when another load
    // already held the lock, and then no dialog opens.
    const bool loaded = m_versionsLock.run({menuItem(QStringLiteral("Verses1"))}, [this, &window] {
        Wait wait;
        // A connection is tried once; its result is not tested here.
        if (!frmSelBaseConversor->isRepositoryConnected())
            frmSelBaseConversor->btnConectar->click();
        window = TfrmMostraAtualizacoes::instance(repositoryConnection());
        window->clearList();
        window->LoadVersionHistory();
    });
    if (loaded && window)
        execModal(*window);
}

void TfrmPrincipalTolvar::toggleMappingPanels()
{
    // F11 arrives at every step, but the panels belong to step 4, so it has no effect elsewhere.
    if (FEtapaAtual == 4)
        frmFrameGetSetSelTables->toggleListPanels();
}

void TfrmPrincipalTolvar::CreateTabSheetDepara(bool rebuild)
{
    const int projectId = currentConnections().CurrentProjectId;
    // Counts inactive settings as well. Without a count function the result is 0, which removes
    // the tab.
    const int count = fromToSettingsCount ? fromToSettingsCount(projectId, false) : 0;
    QTabWidget *tabs = frmFrameGetSetSelTables->pageControl();
    QWidget *existing = tabs->findChild<QWidget *>(QStringLiteral("frmFromToAllTab"));
    if (existing) {
        auto *pages = existing->findChild<QTabWidget *>(QStringLiteral("pgControlFromToAll"));
        // The embedded form has one page per setting, so a different number means it is out of
        // date: with 3 pages and 4 settings the tab is removed and built again below.
        if (pages && pages->count() != count)
            DestroyTabSheetDepara();
    }
    if (rebuild)
        DestroyTabSheetDepara();
    if (count <= 0) {
        DestroyTabSheetDepara();
        return;
    }
    EmbedFormInTab(
        [this] {
            // An empty widget fills the tab when no form was registered.
            QWidget *form = desktopSeams().createFromToAll ? desktopSeams().createFromToAll(this) : new QWidget;
            form->setWindowTitle(tr("&6 - De/Para"));
            return form;
        },
        QStringLiteral("TfrmFromToAll"), tabs, tr("&6 - De/Para"), QStringLiteral("frmFromToAllTab"),
        false, false);
    // Brings the first tab to the front, so that adding De/Para does not change where the user
    // starts.
    tabs->setCurrentIndex(0);
}

void TfrmPrincipalTolvar::DestroyTabSheetDepara()
{
    QTabWidget *tabs = frmFrameGetSetSelTables->pageControl();
    // When there is no such sheet nothing happens, so callers need not test first.
    if (QWidget *sheet = tabs->findChild<QWidget *>(QStringLiteral("TabSheet_frmFromToAllTab"))) {
        // removeTab only takes the page out of the tab bar and does not delete it, so the delete
        // has to follow.
        tabs->removeTab(tabs->indexOf(sheet));
        delete sheet;
    }
}

// --- The wizard -------------------------------------------------------------------------

void TfrmPrincipalTolvar::setCaption(int step)
{
    lblEtapa->setText(wizardStepCaption(step, wizardState().ClientMode,
                                        !frmSelBaseConversor->AdvPanel3->isHidden()));
    lblObservacao->setText(wizardStepInstruction(step));
}

void TfrmPrincipalTolvar::showFrame(QWidget *frame)
{
    frames->setCurrentWidget(frame);
}

void TfrmPrincipalTolvar::applySavedSize(int normalWidth)
{
    // With nothing saved the first line is empty, not "M", and the window goes to normal size.
    const bool maximized = firstLine(GetConfigAplicMaxNorm()) == QLatin1String("M");
    setWindowState(maximized ? Qt::WindowMaximized : Qt::WindowNoState);
    // Only the width changes: step 2 asks for 448 and step 5 for 795, and the height stays as the
    // user left it. A width of 0 keeps the size, and a maximized window is not resized.
    if (!maximized && normalWidth > 0)
        resize(normalWidth, height());
}

void TfrmPrincipalTolvar::btnNextClick()
{
    m_stepLock.run({m_pnlNextBack}, [this] {
        const WizardState &state = wizardState();
        // Remembered so that a refusal or an exception can put the wizard back where it was.
        const int from = FEtapaAtual;
        try {
            FEtapaAtual = nextWizardStep(FEtapaAtual, FEtaFinal, state.ClientMode);
            // Client mode only hides parts of the window: the permission of the step entered is
            // asked in both modes.
            if (state.UserControlSetting.trimmed() == QLatin1String("S") && FEtapaAtual != from &&
                !stepPermission(state.LoggedUserLogin, StepPermissionName(FEtapaAtual))) {
                const int refused = FEtapaAtual;
                FEtapaAtual = from;
                showWarning(stepPermissionWarning(refused));
                return;
            }
            // May set FEtapaAtual back by itself when the step's conditions are not met, so the
            // number must not be changed after this call.
            ShowWizardStep(FEtapaAtual);
        } catch (const Abort &) {
            FEtapaAtual = from;
        } catch (const Error &error) {
            FEtapaAtual = from;
            showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
        }
    });
}

void TfrmPrincipalTolvar::btnBackClick()
{
    m_stepLock.run({m_pnlNextBack}, [this] {
        FEtapaAtual = previousWizardStep(FEtapaAtual, wizardState().ClientMode);
        try {
            ShowWizardStep(FEtapaAtual);
        } catch (const Error &error) {
            showError(error.message());
        }
    });
}

// A step that can be shown ends with break and reaches the last line, which records it in
// FEtapaOld. One that is refused sets FEtapaAtual back and returns early, so FEtapaOld keeps
// naming the last step really shown. The cases rely on this to know where the user came from.
void TfrmPrincipalTolvar::ShowWizardStep(int step)
{
    WizardState &state = wizardState();
    CurrentConnections &current = currentConnections();
    TfrmFrameDataBaseOrigemDestino *connections = frmDabaseOrigemDestino;
    // What was typed on the mapping step is written before another step shows; when it
    // cannot be, the user stays there with the reason.
    if (FEtapaOld == 4 && step != 4 && !frmFrameGetSetSelTables->leaveStep()) {
        FEtapaAtual = 4;
        return;
    }
    switch (step) {
    case 1:
        applySavedSize();
        showFrame(frmSelBaseConversor);
        setCaption(1);
        break;
    case 2:
        applySavedSize(448);
        // Connecting comes before the project test, because a project can only be picked from a
        // connected repository.
        if (!frmSelBaseConversor->isRepositoryConnected())
            frmSelBaseConversor->btnConectar->click();
        if (current.CurrentProjectId == 0) {
            showWarning(tr("Selecione Uma Conversão Antes de Prosseguir! Duplo Clique para "
                                       "Selecionar a Conversão."));
            frmSelBaseConversor->lstListaConverao->setFocus();
            FEtapaAtual = 1;
            return;
        }
        // Another project must not inherit connections or chosen tables. Going from project 5 to 7
        // disconnects both sides and empties the lists; coming back from step 3 with project 5
        // unchanged keeps them.
        if (current.CurrentProjectId != state.PreviousProjectId) {
            if (connections->isTargetConnected())
                connections->btnConectDest->click();
            if (connections->isSourceConnected())
                connections->btnConectar->click();
            frmFrameSelTabelasConvertePrinc->clearLists();
            state.PreviousProjectId = current.CurrentProjectId;
        }
        showFrame(connections);
        setCaption(2);
        // Loaded last, after the sides of an earlier project were disconnected, so the project's
        // values are not filled in over an open connection to another one.
        CarregaValoresOrigDestDataBase(current.CurrentProjectId, tcAll);
        break;
    case 3:
        // Engine names already set are kept, and an empty one is taken from its combo box before
        // connecting.
        if (current.SourceEngineName.trimmed().isEmpty())
            current.SourceEngineName = connections->cbbTipoBase->currentText().trimmed();
        if (current.TargetEngineName.trimmed().isEmpty())
            current.TargetEngineName = connections->cbbFonteBasesDest->currentText().trimmed();
        // A failed connection is reported by its button and leaves that side disconnected.
        if (!connections->isSourceConnected())
            connections->btnConectar->click();
        if (!connections->isTargetConnected())
            connections->btnConectDest->click();
        setWindowState(Qt::WindowMaximized);
        showFrame(frmLembrete);
        setCaption(3);
        frmLembrete->GetLembrete(current.CurrentProjectId);
        lblConversaoSelect->setText(state.SelectedProjectCaption);
        btnNext->setEnabled(true);
        break;
    case 4: {
        TMappingStep *mapping = frmFrameGetSetSelTables;
        // The destructor runs on each way out of this case, also when enterStep throws, so the
        // wait window always closes. It runs at the break, before FEtapaOld is changed, and
        // afterMappingStep needs that old value. Errors are caught inside because an exception
        // leaving a destructor would end the program.
        struct Closing
        {
            TfrmPrincipalTolvar *w;
            ~Closing()
            {
                ShowWaitMessage(QString(), QStringLiteral("F"));
                try {
                    w->afterMappingStep();
                } catch (const Error &error) {
                    showError(error.message());
                }
            }
        } closing{this};
        ShowWaitMessage(tr("Aguarde Consultando Tabelas..."), QStringLiteral("A"));
        setWindowState(Qt::WindowMaximized);
        showFrame(mapping);
        setCaption(4);
        const QString target = current.TargetEngineName.trimmed();
        // The De/Para tab is left alone for these three targets; for others it is made or brought
        // up to date before the step is entered.
        if (target != QLatin1String("CSV") && target != QLatin1String("Excel") && target != QLatin1String("CouchDB"))
            CreateTabSheetDepara(false);
        // Tells the frame whether the project changed and whether the user came from an earlier
        // step: true from step 3, false when going back from step 5. PreviousProjectId is updated
        // only afterwards, or the first test could never be true.
        mapping->enterStep(current.CurrentProjectId != state.PreviousProjectId, FEtapaOld < 4);
        state.PreviousProjectId = current.CurrentProjectId;
        btnNext->setEnabled(true);
        break;
    }
    case 5:
        applySavedSize(795);
        showFrame(frmFrameSelTabelasConvertePrinc);
        setCaption(5);
        lblConversaoSelect->setText(state.SelectedProjectCaption);
        // Filled only when both lists are empty, so a choice made earlier survives going back and
        // returning.
        if (frmFrameSelTabelasConvertePrinc->bothListsEmpty())
            frmFrameSelTabelasConvertePrinc->fillConverte();
        break;
    case 6: {
        const QStringList lines = frmFrameSelTabelasConvertePrinc->converteLines();
        // Joining the lines first makes a list of blank lines count as empty.
        if (lines.join(QString()).trimmed().isEmpty()) {
            showWarning(tr("Selecione Uma Tabela para Ser Convertida/Migrada Antes de Prosseguir!"));
            FEtapaAtual = 5;
            return;
        }
        // A project without active settings skips the check, which would send one query for each
        // chosen table.
        if (fromToSettingsCount && fromToSettingsCount(current.CurrentProjectId, true) > 0) {
            const QString missing = tableWithoutFromToFile(current.CurrentProjectId, lines);
            if (!missing.isEmpty()) {
                showWarning(tr("Atenção não existe arquivo vinculado a um do(s) De/Para(s) para a "
                                           "Tabela [NomeTabela] Não será possível Converte-la. Se não deseja "
                                           "utilizar De/Para para esta tabela desative o mesmo nas configurações.")
                                .replace(QStringLiteral("[NomeTabela]"), tableLineName(missing)));
                // The frame of step 5 is normally still showing, so it is enough to set the number
                // back and put the focus where the table can be found.
                FEtapaAtual = 5;
                frmFrameSelTabelasConvertePrinc->edtLocTableConverte->setFocus();
                return;
            }
        }
        setWindowState(Qt::WindowMaximized);
        showFrame(frmFrameExecConversaoP);
        setCaption(6);
        frmFrameExecConversaoP->cxMemLogs->setFocus();
        // One "name(id)" line per table, separated by carriage returns; the text is built anew
        // each time the step is entered.
        state.SelectedTablesText = lines.join(QLatin1Char('\r'));
        // Which controls show, whether the commit group is enabled and how the run entry is named
        // all depend on the target engine and on its transaction check box, so they are set at
        // each entry.
        const ExecutionMenu menu = executionMenuFor(current.TargetEngineName,
                                                    connections->chkSuporteTransactionDest->isChecked());
        for (const auto &[name, visible] : menu.visibility)
            frmFrameExecConversaoP->setControlVisible(name, visible);
        frmFrameExecConversaoP->grpBxCommit->setEnabled(menu.commitEnabled);
        frmFrameExecConversaoP->mmExecutarScript->setText(menu.runCaption);
        break;
    }
    default:
        return;
    }
    FEtapaOld = step;
}

void TfrmPrincipalTolvar::afterMappingStep()
{
    // Without a settings function, or without a stored value, the variables form counts as
    // switched off.
    const QString formVariables = configValue ? configValue(QStringLiteral("ATIVAR_FORM_VARIAVEIS"),
                                                            QStringLiteral("N"))
                                              : QStringLiteral("N");
    const bool enabled = formVariables.trimmed() == QLatin1String("S");
    frmFrameGetSetSelTables->setVariablesButtonVisible(enabled);
    frmFrameExecConversaoP->btnManutVarExec->setVisible(enabled);
    const int projectId = currentConnections().CurrentProjectId;
    const DesktopSeams &seams = desktopSeams();
    // Opens the form by itself only on the way forward, when it is enabled and the project has
    // variables. OpenFormVar then holds it back until another project is selected, so going to
    // step 3 and returning does not open it again.
    if (FEtapaOld < 4 && !OpenFormVar && enabled && seams.hasVariablesForm && seams.showVariablesForm &&
        seams.hasVariablesForm(projectId)) {
        seams.showVariablesForm(this, projectId);
        OpenFormVar = true;
    }
}

} // namespace tolvaren
