/*
 * Builds the panel from which conversions are run and turns a named command, from a menu item or a
 * button, into one or more TExecutarScript objects. A command first passes through its own
 * dialogs, and a cancelled one ends it before a run exists; then the panel's options, the current
 * connections and the table list are copied into each run and it is started. Runs report back
 * through m_signals, whose slots touch the widgets, while Timer1Timer reads the shared speed
 * counters. m_runs shares ownership of each run until a later command finds it finished or the
 * frame is destroyed.
 */
#include "frameexecconversao.h"

#include "base/gauge.h"
#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/dmtolvaren.h"
#include "db/connectionfactory.h"
#include "frmcadexceptionignore.h"
#include "frmloteexecucao.h"
#include "frmzarnwizardgif.h"
#include "querygrid.h"
#include "repository/repositoryrows.h"
#include "run/executarscript.h"
#include "run/runconversion.h"
#include "run/runobserver.h"
#include "waitwindowguard.h"
#include "wizard/desktopseams.h"
#include "wizard/wizardstate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

// Lets window messages through for about `ms` milliseconds.
void pumpFor(int ms)
{
    // The deadline uses the monotonic clock, so a change of the system time can't stretch or cut
    // the wait. The short sleep keeps the loop from using a whole core. A slow event handler can
    // push the return past the deadline, so `ms` is a minimum more than an exact time.
    const qint64 end = RunMonotonicMilliseconds() + ms;
    while (RunMonotonicMilliseconds() < end) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

} // namespace

// Order matters in here: the menus must exist before `item` fills them, the actions before
// addActions copies them to the frame, and the widgets before the slots that use them are
// connected.
TfrmFrameExecConversao::TfrmFrameExecConversao(QWidget *parent) : TfrmFramePrincipal(parent)
{
    setObjectName(QStringLiteral("frmFrameExecConversaoP"));
    // The object name is what control() later searches by, so it has to match the name callers
    // use. QT_TR_NOOP at the call sites only marks the caption for extraction; the translation
    // happens here in tr().
    const auto box = [this](const char *name, const char *caption, bool checked) {
        auto *b = new QCheckBox(tr(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setChecked(checked);
        return b;
    };
    chkBoxMostrarScript = box("chkBoxMostrarScript", QT_TR_NOOP("Mostrar Script´s Log´s?"), false);
    chkAbortScriptErro =
        box("chkAbortScriptErro", QT_TR_NOOP("Abortar Script em Caso de Erro?"), true);
    chboxProgresso = box("chboxProgresso", QT_TR_NOOP("Exibir Barra de Progresso?"), false);
    chkIgnoreExcecao =
        box("chkIgnoreExcecao", QT_TR_NOOP("Ignorar Exceção em Caso de Erro?"), false);
    chkIgnoreExcecao->setToolTip(tr("Ignora as exceções cadastradas na lista de exceções ignoradas (Ctrl + E)."));
    chkIgnoraCache = box("chkIgnoraCache", QT_TR_NOOP("Ignorar Cache?"), false);
    chkIgnoraCache->setToolTip(tr("Ignora a contagem de registros e a formação de cache antes da execução do processo."));
    chkLimparLogAntesExec =
        box("chkLimparLogAntesExec", QT_TR_NOOP("Limpar Log antes da execução?"), false);
    // The counts stop at the largest value a run's counters take.
    SpintNumMaxErros = new QSpinBox(this);
    SpintNumMaxErros->setObjectName(QStringLiteral("SpintNumMaxErros"));
    SpintNumMaxErros->setRange(1, 2147483647);
    SpintNumMaxErros->setValue(10);
    grpBxCommit = new QGroupBox(tr("Gravar a Cada?"), this);
    grpBxCommit->setObjectName(QStringLiteral("grpBxCommit"));
    SpindComitarReg = new QSpinBox(grpBxCommit);
    SpindComitarReg->setObjectName(QStringLiteral("SpindComitarReg"));
    // The minimum of 1 keeps a zero or negative interval from reaching CommitarCadaRegt, just as
    // the range of SpintNumMaxErros does for NumMaxErros.
    SpindComitarReg->setRange(1, 2147483647);
    SpindComitarReg->setValue(500);
    auto *commitLayout = new QHBoxLayout(grpBxCommit);
    commitLayout->addWidget(SpindComitarReg);
    commitLayout->addWidget(new QLabel(tr("Registros"), grpBxCommit));

    cxMemLogs = new QPlainTextEdit(this);
    cxMemLogs->setObjectName(QStringLiteral("cxMemLogs"));
    cxMemLogs->setReadOnly(true);
    cxMemLogs->setPlainText(tr("Log´s das Execuções"));
    cxMemLogs->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *help = new QAction(cxMemLogs);
    // WidgetShortcut limits F1 to the moments when the log itself has the focus, and the key works
    // only because the action is also added to that widget.
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WidgetShortcut);
    cxMemLogs->addAction(help);
    connect(help, &QAction::triggered, this, [this] {
        TfrmZarnWizardGif hint(this, QStringLiteral("Sexta etapa.hlp"));
        execModal(hint);
    });
    GaugeExecCv = new TGauge(this);
    GaugeExecCv->setObjectName(QStringLiteral("GaugeExecCv"));
    // The gauge and the two labels start hidden; a run shows and hides them through m_signals.
    GaugeExecCv->setVisible(false);
    GaugeExecCv->setMinimumHeight(20);
    lblTempo = new QLabel(tr("Tempo: "), this);
    lblTempo->setObjectName(QStringLiteral("lblTempo"));
    lblTempo->setVisible(false);
    lblRegistrosPorSeg = new QLabel(tr("Registros por Segundo:"), this);
    lblRegistrosPorSeg->setObjectName(QStringLiteral("lblRegistrosPorSeg"));
    lblRegistrosPorSeg->setVisible(false);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer is left stopped here. It ticks once a second from the moment a run sends
    // timerEnabledChanged(true).
    Timer1->setInterval(1000);
    btnConverter = new QPushButton(tr("&Script"), this);
    btnConverter->setObjectName(QStringLiteral("btnConverter"));
    btnExecutar = new QPushButton(tr("Executar"), this);
    btnExecutar->setObjectName(QStringLiteral("btnExecutar"));
    btnManutVarExec = new QPushButton(tr("&Manutenção Var."), this);
    btnManutVarExec->setObjectName(QStringLiteral("btnManutVarExec"));

    PopScript = new QMenu(this);
    PopScript->setObjectName(QStringLiteral("PopScript"));
    PopMemo = new QMenu(this);
    PopMemo->setObjectName(QStringLiteral("PopMemo"));
    // A second pointer to the same menu, not a second menu; the frame owns it once.
    menuScript = PopMemo;
    btnConverter->setMenu(PopScript);
    // Adds one command to a menu. The name becomes the action's object name, by which control()
    // finds it, and an empty key leaves the action without a shortcut. Connecting with `this` as
    // context drops the connection when the frame goes.
    const auto item = [this](QMenu *menu, const char *name, const char *caption, const QKeySequence &key,
                             std::function<void()> action) {
        QAction *a = menu->addAction(tr(caption));
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        connect(a, &QAction::triggered, this, std::move(action));
        return a;
    };
    // The name passed on is what startRunThreadsNow compares to choose dialogs and run kind, so
    // renaming a command here means changing those comparisons too. Capturing the bare pointer is
    // enough because each caller passes a string literal, which lives as long as the program.
    const auto run = [this](const char *name) { return [this, name] { StartRunThreads(QLatin1String(name)); }; };
    const auto bulk = [this](const char *name) { return [this, name] { bulkInsertCommand(QLatin1String(name)); }; };
    // Shared by both De/Para items. It opens the window only when the project has at least one
    // settings row; with a count of 0, or no counting function set, the user gets a warning
    // instead.
    const auto fromTo = [this] {
        const auto &window = desktopSeams().showFromTo;
        if (!window) {
            showWindowNotAvailable();
            return;
        }
        const int project = currentConnections().CurrentProjectId;
        // The count and the window are both inside the try. An Abort ends the command without a
        // message, while an Error is shown with its text.
        try {
            if (!fromToSettingsCount || fromToSettingsCount(project) == 0) {
                showWarning(tr("Atenção não existem configurações de De/Para para ser "
                                           "realizado a manutenção."));
                return;
            }
            window(this, project);
        } catch (const Abort &) {
        } catch (const Error &error) {
            showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
        }
    };
    const auto clearLog = [this] { cxMemLogs->clear(); };
    // Each key may belong to one action only: when two active actions share a shortcut, Qt treats
    // it as ambiguous and triggers neither.
    const QKeySequence f9(Qt::Key_F9), shiftCtrlF9(Qt::SHIFT | Qt::CTRL | Qt::Key_F9), ctrlF9(Qt::CTRL | Qt::Key_F9),
        shiftCtrlM(Qt::SHIFT | Qt::CTRL | Qt::Key_M), ctrlL(Qt::CTRL | Qt::Key_L);
    // The button's menu carries no shortcuts of its own: the memo's menu holds the keys.
    item(PopScript, "ExecutarScript1", QT_TR_NOOP("&Executar Script"), {}, run("ExecutarScript1"));
    item(PopScript, "SalvarparaArquivoTexto1", QT_TR_NOOP("&Executar Script para Arquivo (.TXT)"),
         {}, run("SalvarparaArquivoTexto1"));
    item(PopScript, "ExecutarScriptPorLoteScript2", QT_TR_NOOP("Executar Script Por Lote"), {},
         run("ExecutarScriptPorLoteScript2"));
    item(PopScript, "BulkInsert1", QT_TR_NOOP("Bulk Insert"), {}, bulk("BulkInsert1"));
    item(PopScript, "DePara1", QT_TR_NOOP("De/Para"), {}, fromTo);
    item(PopScript, "LimparLOGsdeExecues1", QT_TR_NOOP("Limpar LOG´s de Execuções"), {}, clearLog);
    mmExecutarScript = item(PopMemo, "mmExecutarScript", QT_TR_NOOP("&Executar Script"), f9,
                            run("mmExecutarScript"));
    item(PopMemo, "mmExecutarScriptFile", QT_TR_NOOP("&Executar Script para Arquivo (.txt)"), {},
         run("mmExecutarScriptFile"));
    item(PopMemo, "ExecutarScriptPorLote1", QT_TR_NOOP("Executar Script Por Lote"), shiftCtrlF9,
         run("ExecutarScriptPorLote1"));
    item(PopMemo, "mmBulkInsert", QT_TR_NOOP("Bulk Insert"), ctrlF9, bulk("mmBulkInsert"));
    item(PopMemo, "Depara2", QT_TR_NOOP("De/para"), shiftCtrlM, fromTo);
    item(PopMemo, "mmLimparLogs", QT_TR_NOOP("Limpar Log´s de Execuções"), ctrlL, clearLog);
    PopMemo->addSeparator();
    // The project id is read when the item is triggered, not when the menu is built, so a project
    // chosen after construction is the one that opens.
    item(PopMemo, "VariveisdeEntradaExecConv1", QT_TR_NOOP("Variáveis de Entrada"),
         QKeySequence(Qt::CTRL | Qt::Key_G), [this] {
             openSeamWindow(desktopSeams().showVariablesRegister, this,
                            currentConnections().CurrentProjectId);
         });
    item(PopMemo, "ListadeExceesIgnoradas1", QT_TR_NOOP("Lista de Exceções Ignoradas"),
         QKeySequence(Qt::CTRL | Qt::Key_E), [this] {
             TfrmCadExceptionIgnore window(this, currentConnections().CurrentProjectId);
             execModal(window);
         });
    item(PopMemo, "SalvarLogsdeExecues1",
         QT_TR_NOOP("Salvar Log´s de Execuções para Arquivo (.txt)"),
         QKeySequence(Qt::CTRL | Qt::Key_S), [this] { SalvarLogsdeExecues1Click(); });
    PopMemo->addSeparator();
    item(PopMemo, "mmRecortar", QT_TR_NOOP("Recortar"), {}, [this] { cxMemLogs->cut(); });
    item(PopMemo, "mmCopiar", QT_TR_NOOP("Copiar"), {}, [this] { cxMemLogs->copy(); });
    item(PopMemo, "mmColar", QT_TR_NOOP("Colar"), {}, [this] { cxMemLogs->paste(); });
    item(PopMemo, "mmSelectAll", QT_TR_NOOP("Selecionar Tudo"), {},
         [this] { cxMemLogs->selectAll(); });
    // A shortcut of an action that sits only in a closed menu would not fire from the panel.
    // Adding the actions to the frame, with their WidgetWithChildrenShortcut context, makes the
    // keys work while the focus is anywhere inside it.
    addActions(PopMemo->actions());
    connect(cxMemLogs, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopMemo->popup(cxMemLogs->mapToGlobal(p)); });
    connect(btnExecutar, &QPushButton::clicked, this, [this] { StartRunThreads(QStringLiteral("btnExecutar")); });
    connect(btnManutVarExec, &QPushButton::clicked, this, [this] {
        openSeamWindow(desktopSeams().showVariablesForm, this,
                       currentConnections().CurrentProjectId);
    });
    // This option and chkIgnoraCache exclude each other, though both may be off. The handlers
    // listen to clicked, which setChecked does not emit, so neither sets off the other and the
    // warning appears only on a user's click. Code that calls setChecked directly has to keep the
    // exclusion itself.
    connect(chboxProgresso, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            return;
        chkIgnoraCache->setChecked(false);
        showWarning(tr("Atenção ao selecionar esta opção o sistema irá ter uma perca na performance do processo."));
    });
    connect(chkIgnoraCache, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            chboxProgresso->setChecked(false);
    });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // Default count, replaceable through the public member. When the query yields no row it
    // returns 0, which the De/Para command treats as having no settings.
    fromToSettingsCount = [](int projectId) {
        QSqlQuery q = runRepositoryQuery(
            {},
            QStringLiteral("SELECT COUNT(*) FROM ZARN_FROMTO_SETTINGS WHERE ZARN_CONVERSAO_ID = ?"),
            {projectId});
        return q.next() ? q.value(0).toInt() : 0;
    };

    // What the runs show arrives here queued, in the order they sent it.
    m_signals = new TRunSignals(this);
    // Passing `this` as the receiver makes the lambdas run on the frame's thread, the one that may
    // touch widgets. Without that context argument a lambda would run directly on the thread that
    // emits the signal.
    connect(m_signals, &TRunSignals::memoLineAdded, this, [this](const QString &line) { appendLog(line); });
    connect(m_signals, &TRunSignals::labelsVisibilityChanged, this, [this](bool visible) {
        lblTempo->setVisible(visible);
        lblRegistrosPorSeg->setVisible(visible);
    });
    connect(m_signals, &TRunSignals::gaugeVisibilityChanged, GaugeExecCv, &QWidget::setVisible);
    // Maximum and progress arrive as 64-bit numbers but the gauge takes int, so each is capped:
    // 3,000,000,000 becomes 2147483647, where a plain cast would turn negative.
    connect(m_signals, &TRunSignals::gaugeMaximumChanged, this, [this](qint64 maximum) {
        GaugeExecCv->MaxValue = int(std::min<qint64>(maximum, 2147483647));
        GaugeExecCv->update();
    });
    // An empty text means "leave the caption as it is", so a run can move the bar without
    // resending its text.
    connect(m_signals, &TRunSignals::gaugeProgressChanged, this, [this](qint64 progress, const QString &text) {
        GaugeExecCv->setProgress(int(std::min<qint64>(progress, 2147483647)));
        if (!text.isEmpty())
            GaugeExecCv->setTexto(text);
    });
    // A QTimer can be started and stopped only from the thread it lives in, which is why runs ask
    // for it by signal instead of calling Timer1 themselves.
    connect(m_signals, &TRunSignals::timerEnabledChanged, this, [this](bool enabled) {
        if (enabled)
            Timer1->start();
        else
            Timer1->stop();
    });

    auto *options = new QGridLayout;
    options->addWidget(chkBoxMostrarScript, 0, 0);
    options->addWidget(chkAbortScriptErro, 1, 0);
    auto *errors = new QHBoxLayout;
    errors->addWidget(new QLabel(tr("Núm. Máximo de Erros"), this));
    errors->addWidget(SpintNumMaxErros);
    options->addLayout(errors, 2, 0);
    options->addWidget(chboxProgresso, 0, 1);
    options->addWidget(chkIgnoreExcecao, 1, 1);
    options->addWidget(chkIgnoraCache, 2, 1);
    options->addWidget(chkLimparLogAntesExec, 0, 2);
    // Starts at row 1, column 2 and spans two rows, filling the space below chkLimparLogAntesExec.
    options->addWidget(grpBxCommit, 1, 2, 2, 1);
    auto *status = new QHBoxLayout;
    status->addWidget(lblTempo);
    status->addWidget(lblRegistrosPorSeg);
    status->addStretch(1);
    status->addWidget(btnManutVarExec);
    status->addWidget(btnExecutar);
    status->addWidget(btnConverter);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(options);
    // The stretch of 1 gives the log all the extra height when the window grows.
    layout->addWidget(cxMemLogs, 1);
    layout->addWidget(GaugeExecCv);
    layout->addLayout(status);
}

TfrmFrameExecConversao::~TfrmFrameExecConversao()
{
    // A run still working is asked to stop and waited for by its own destructor, while its
    // observer (m_signals, a child of this frame) still exists.
    m_runs.clear();
}

// Searches the menu actions first and then all descendants of the frame. The match is exact and
// case-sensitive, and an unknown name gives null, which isControlVisible and setControlVisible
// pass on to their helpers as it is.
QObject *TfrmFrameExecConversao::control(const QString &name) const
{
    for (QMenu *menu : {PopMemo, PopScript})
        for (QAction *a : menu->actions())
            if (a->objectName() == name)
                return a;
    return findChild<QObject *>(name);
}

bool TfrmFrameExecConversao::isControlVisible(const QString &name) const
{
    return isObjectVisible(control(name));
}

void TfrmFrameExecConversao::setControlVisible(const QString &name, bool visible)
{
    setObjectVisible(control(name), visible);
}

// Takes lines queued by the runs as well as lines the start code writes directly. The direct ones
// appear at once, so they can come ahead of a run's line that was sent earlier but still waits in
// the event queue.
void TfrmFrameExecConversao::appendLog(const QString &line)
{
    cxMemLogs->appendPlainText(line);
}

// Tells the state at the moment of the call only; a run may end right after. runsKept can stay
// above zero while this returns false, since finished runs remain in the list until the next
// command.
bool TfrmFrameExecConversao::runsWorking() const
{
    for (const auto &run : m_runs)
        if (run && run->isRunning())
            return true;
    return false;
}

// Drops finished runs only. Letting go of the last share of a working run would make its
// destructor stop it and wait, freezing the window.
void TfrmFrameExecConversao::releaseFinishedRuns()
{
    std::erase_if(m_runs, [](const std::shared_ptr<TExecutarScript> &run) { return !run || run->isFinished(); });
}

// Both bulk insert items enter here because the engine check is made in this method and not in
// startRunThreadsNow. An engine that is not supported costs two log lines and starts nothing.
void TfrmFrameExecConversao::bulkInsertCommand(const QString &name)
{
    if (!bulkInsertAvailable(currentConnections().TargetEngineName)) {
        appendLog(QStringLiteral("ATENÇÃO"));
        appendLog(QStringLiteral("Rotina Bulk Insert Disponível Somente para a Base de Destino "
                                 "Firebird/SQLServer/PostgreSQL/MySql/Oracle..."));
        return; // the silent end of the command
    }
    StartRunThreads(name);
}

// The batch path handles events while it waits, so a second command could arrive while the first
// is still on the stack. The lock wraps the whole start for that reason. F9 and the other keys
// lead here too, so guarding the two buttons alone would leave a way in.
void TfrmFrameExecConversao::StartRunThreads(const QString &commandName)
{
    // Starting batches waits for each one while the window keeps painting.
    m_startLock.run({btnExecutar, btnConverter},
                    [this, &commandName] { startRunThreadsNow(commandName); });
}

// Collects the table lists and answers first, then creates the runs. Each dialog can return early,
// and up to that point nothing has changed except that finished runs were released.
void TfrmFrameExecConversao::startRunThreadsNow(const QString &commandName)
{
    releaseFinishedRuns();
    const CurrentConnections &current = currentConnections();
    const WizardState &state = wizardState();
    QString fileName;
    bool previa = false;
    bool batches = false;
    bool sourceScripts = false;
    QList<TPTablesSel> entries;
    // Ordinary commands make one entry with the whole table list and no batch description. The
    // substring test covers both batch items, ExecutarScriptPorLote1 and
    // ExecutarScriptPorLoteScript2, whose entries come from the batch window further down.
    if (!commandName.contains(QLatin1String("ExecutarScriptPorLote")))
        entries << TPTablesSel{QString(), state.SelectedTablesText};

    // Only the two file commands set a file name and `previa` and ask about the source-side
    // scripts; for all others these stay empty and false.
    if (commandName == QLatin1String("SalvarparaArquivoTexto1") || commandName == QLatin1String("mmExecutarScriptFile")) {
        previa = true;
        {
            // The inner block ends the guard's life as soon as the file dialog closes, before the
            // question below is asked.
            TWaitWindowGuard guard;
            fileName = chooseSaveFile ? chooseSaveFile()
                                      : QFileDialog::getSaveFileName(this, QString(), QString(),
                                                                     tr("Arquito Texto(*.txt)"));
        }
        if (fileName.trimmed().isEmpty())
            return;
        fileName = withTxtExtension(fileName);
        sourceScripts = askQuestion(tr("Deseja Executar Gatilho Base de dados Origem?"));
    }
    const QString target = current.TargetEngineName.trimmed();
    // Oracle and Firebird get the longer text, which also announces a temporary table; PostgreSQL,
    // for example, gets the shorter one. The engine comparison is case-sensitive but ignores
    // blanks around the name.
    if (commandName == QLatin1String("mmBulkInsert") || commandName == QLatin1String("BulkInsert1")) {
        const bool temporary = target == QLatin1String("Oracle") || target == QLatin1String("Firebird");
        const QString question =
            temporary ? tr("Atenção ao selecionar a opção Bulk Insert o Tolvaren irá realizar um Insert dos "
                                       "dados. Caso em algumas das tabelas esteja utilizando a opção de atualização "
                                       "esta rotina não irá levar isso em consideração, iremos criar uma tabela "
                                       "temporária com T(Nome de sua tabela) e depois iremos excluí-la. Deseja "
                                       "Continuar?")
                      : tr("Atenção ao selecionar a opção Bulk Insert o Tolvaren irá realizar um Insert dos "
                                       "dados. Caso em algumas das tabelas esteja utilizando a opção de atualização "
                                       "esta rotina não irá levar isso em consideração. Deseja Continuar?");
        if (!askQuestion(question))
            return;
    }
    if (commandName.contains(QLatin1String("ExecutarScriptPorLote"))) {
        // Table names are separated by a single carriage return, and empty pieces are dropped:
        // "A\rB\r" gives A and B. The batches below are joined with the same separator, so a run
        // receives the same list format either way.
        TfrmLoteExecucao window(this, state.SelectedTablesText.split(QLatin1Char('\r'), Qt::SkipEmptyParts));
        execModal(window);
        // Tag 1 is the accepted case; closing the window any other way ends the command. Accepting
        // with no batches leaves `entries` empty, so the priority is still asked but the loop
        // starts nothing.
        if (window.Tag != 1)
            return;
        for (const TfrmLoteExecucao::Lote &lote : window.cdsLote) {
            QStringList lines;
            for (const QString &line : lote.tables)
                lines << line.trimmed();
            entries << TPTablesSel{lote.LOTE, lines.join(QLatin1Char('\r'))};
        }
        batches = true;
    }
    const int kind = runKindFor(commandName, target);
    // The chosen index is cast straight to QThread::Priority when the run starts, so the window's
    // list must follow that enum from IdlePriority at 0; 3 is NormalPriority. The initial value is
    // replaced before use, because a window not accepted returns first.
    int priority = 3;
    {
        TfrmPrioridade window(this);
        window.setWindowTitle(priorityCaptionFor(kind));
        execModal(window);
        if (window.Tag != 1)
            return;
        priority = window.itemIndex();
    }
    // Done after the last dialog, so a cancelled command leaves the old log in place.
    if (chkLimparLogAntesExec->isChecked())
        cxMemLogs->clear();

    // Side 0 is the source and side 1 the target. The side, engine and version select the
    // connection's name, and its description is built from that.
    const auto descriptionOf = [](int side, const QString &engine, const QString &version) {
        return connectionDescription(sideConnectionName(side, engine, version));
    };
    // Each entry gets a run of its own. If one can't be set up or started, the error goes to the
    // log and the next entry is still tried.
    for (const TPTablesSel &entry : entries) {
        std::shared_ptr<TExecutarScript> run;
        try {
            run = std::make_shared<TExecutarScript>();
            setCurrentRunThread(run);
            // All settings are copied before start(), since the run works on another thread from
            // then on. Changing a check box later affects the next command, not a run already
            // going.
            run->TipoExecucao = kind;
            run->ProgressBar = chboxProgresso->isChecked();
            run->MostrarScript = chkBoxMostrarScript->isChecked();
            run->AbortScriptErros = chkAbortScriptErro->isChecked();
            run->IgnoreExceptions = chkIgnoreExcecao->isChecked();
            run->IgnoraCache = chkIgnoraCache->isChecked();
            run->NumMaxErros = SpintNumMaxErros->value();
            run->CommitarCadaRegt = SpindComitarReg->value();
            // A borrowed pointer: the frame owns m_signals, so it must outlive the run. The
            // destructor keeps to this by clearing m_runs while the frame's children still exist.
            run->MemLogs = m_signals;
            run->ExportaArqText = fileName;
            run->Previa = previa;
            run->ExecGatilhoPreviaOrigem = sourceScripts;
            run->ConversaoId = current.CurrentProjectId;
            run->AgendamentoId = 0;
            run->TpBaseOrg = current.SourceEngineName;
            run->TpBaseDest = current.TargetEngineName;
            run->DriverVersaoOrig = current.SourceEngineVersion;
            run->DriverVersaoDest = current.TargetEngineVersion;
            run->CaminhoArqOrig = current.SourceFileFolder;
            run->CaminhoArqDest = current.TargetFileFolder;
            run->DelimitadorDest = current.TargetCsvDelimiter;
            run->ExportFieldsDest = current.TargetExportFieldNames;
            run->ListTabelasConverter = entry.ListTables;
            run->LoteDescricao = entry.LoteDesc;
            run->ExecPorLote = batches;
            // The run opens its own copies of the connections from their descriptions.
            run->CustomConectOrg = descriptionOf(0, current.SourceEngineName, current.SourceEngineVersion);
            run->CustomConectDest = descriptionOf(1, current.TargetEngineName, current.TargetEngineVersion);
            run->CustomConectZarn = connectionDescription(TDMTolvaren::SQLConectionBaseTolvar);
            // Stored before start(), so the frame already holds a share when the thread begins and
            // the run outlives this loop's local pointer.
            m_runs.push_back(run);
            run->start(static_cast<QThread::Priority>(priority));
        } catch (const Error &error) {
            // The `continue` is needed for batches: a run that never started would neither set
            // StartConversion nor finish, and the wait below would not end.
            appendLog(QStringLiteral("Erro ao Inicar Thread: ") + error.message());
            continue;
        } catch (const std::exception &error) {
            appendLog(QStringLiteral("Erro ao Inicar Thread: ") + QString::fromLocal8Bit(error.what()));
            continue;
        }
        // Batches start one after another, but the wait is for the start of the conversion, not
        // its end, so they can overlap. isFinished covers a run that stops before it ever reaches
        // the conversion.
        if (batches) {
            appendLog(QStringLiteral("Aguarde Iniciando Processo Lote: ") + entry.LoteDesc);
            // The run is shared with this wait, so it is never read after it has gone.
            while (!run->StartConversion.load() && !run->isFinished())
                pumpFor(20);
            appendLog(QStringLiteral("Iniciado Processo Lote: ") + entry.LoteDesc);
            // Keeps at least six seconds between one batch's start and the next, in steps that let
            // the window repaint. With three batches the third starts no sooner than 12 seconds
            // after the first, and the command itself returns after at least 18.
            for (int i = 0; i < 6; ++i)
                pumpFor(1000);
        }
    }
}

// Computes the elapsed time from the start tick of the current table and hands it over with the
// row count. The counters are shared rather than held per run, so with overlapping batches the
// labels do not describe one particular run. The two loads are separate and may come from slightly
// different moments.
void TfrmFrameExecConversao::Timer1Timer()
{
    const RunSpeedDisplay display =
        runSpeedDisplay(RunMonotonicMilliseconds() - RunTableStartTick.load(), RunRowsProcessed.load());
    lblTempo->setText(display.tempo);
    lblRegistrosPorSeg->setText(display.registros);
}

// Writes the log as it stands on screen; a cancelled dialog gives an empty name and ends here
// without a message.
void TfrmFrameExecConversao::SalvarLogsdeExecues1Click()
{
    QString name;
    {
        TWaitWindowGuard guard;
        name = chooseSaveFile ? chooseSaveFile()
                              : QFileDialog::getSaveFileName(this, QString(), QString(),
                                                             tr("Arquito Texto(*.txt)"));
    }
    if (name.trimmed().isEmpty())
        return;
    name = withTxtExtension(name);
    QFile file(name);
    // Truncate replaces an existing file's content, and the Text flag turns each '\n' into the
    // platform's line ending.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        showError(tr("Não foi possível gravar o arquivo %1: %2").arg(name, file.errorString()));
        return;
    }
    QTextStream out(&file);
    // toPlainText separates lines with '\n' but does not end the last one, so the closing newline
    // is added here.
    out << cxMemLogs->toPlainText() << '\n';
    // QTextStream flushes its buffer when its device is about to close, so the text is handed to
    // the file here even though `out` is still alive.
    file.close();
    showInformation(tr("Salvo com sucesso."));
}

} // namespace tolvaren
