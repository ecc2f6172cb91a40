/*
 * Lets the user keep, edit and run the SQL scripts attached to the current conversion table,
 * grouped in a tree under four moments before and after the conversion of each database. The
 * scripts are rows of ZARN_CONVERSAO_GATILHOS: LoadTriggerTree rebuilds the tree from them,
 * selecting a script node loads its row into the editor, and SaveTrigger writes it back after a
 * question. The id field tells which script is loaded; the editor's modified flag and
 * m_headerDirty tell whether it has unsaved changes. m_loading and m_switching mute signals while
 * code rather than the user changes the widgets. A run hands the editor's text to TScriptRunner,
 * whose log and result return by signals.
 */
#include "frames/tabletriggerstab.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/sideconnections.h"
#include "db/connectionfactory.h"
#include "frames/framegetsetseltablesconv.h"
#include "repository/repositoryrows.h"
#include "sql/editorkeywords.h"
#include "sql/scriptrunner.h"
#include "sql/sqlscript.h"
#include "toolkit/codeeditor.h"
#include "windowhelpers.h"
#include "wizard/desktopseams.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace tolvaren {

namespace {

// Moments and script ids share this role and their numbers overlap: key 3 can be the third header
// or the script with id 3. Check kHeaderRole, or the node's level in the tree, before reading it.
constexpr int kKeyRole = Qt::UserRole;        // header: the moment; script: its id
constexpr int kHeaderRole = Qt::UserRole + 1; // true on the four headers

const char *const kNoScript =
    QT_TRANSLATE_NOOP("tolvaren::TTableTriggersTab", "Não à Script para ser Executado.");

const QColor kActive(Qt::black);
const QColor kInactive(0xC0, 0xC0, 0xC0); // silver

// Moment 4 has no case of its own and falls to the default, so any number outside 1 to 3 would
// also get its caption. The caller loops from 1 to 4.
QString headerCaption(int moment)
{
    switch (moment) {
    case 1:
        return QCoreApplication::translate("tolvaren::TTableTriggersTab", "Antes de Converter Base de Dados Origem");
    case 2:
        return QCoreApplication::translate("tolvaren::TTableTriggersTab", "Depois de Converter Base de Dados Origem");
    case 3:
        return QCoreApplication::translate("tolvaren::TTableTriggersTab", "Antes de Converter Base de Dados Destino");
    default:
        return QCoreApplication::translate("tolvaren::TTableTriggersTab", "Depois de Converter Base de Dados Destino");
    }
}

// Moments 1 and 2 run on the source (side 1 of the row), 3 and 4 on the target (side 2).
int sideOfMoment(int moment)
{
    return moment <= 2 ? 1 : 2;
}

// The repository keeps its yes/no columns as the letters S and N; reading code compares with "S",
// so any other stored value, null included, counts as off.
QString flag(bool on)
{
    return on ? QStringLiteral("S") : QStringLiteral("N");
}

// A repository statement through the script executor: values as parameters, its own
// transaction, a failure shown by the executor's error dialog.
bool execRepository(const QString &sql, const QVariantList &values, const QStringList &types)
{
    // The two lists are matched by position with the question marks of the statement, so a new
    // column needs its value and its type at the same place in both. The result is false on
    // failure, and callers use it to skip what should follow a successful write.
    SqlScriptOptions options;
    options.paramValues = values;
    options.paramTypes = types;
    return ExecSQLScript(sql, repositoryConnection(), QStringLiteral("Firebird"), options);
}

// Gives the message to show when no script may be created for an engine on this side (1 source, 2
// target), or an empty string when it may. The lists differ by side: XML is refused as a source
// but not as a target, CouchDB on both. The comparison is exact, so the caller trims the engine
// name first.
QString refusal(int side, const QString &engine)
{
    if (side == 2) {
        if (engine == QLatin1String("CSV"))
            return QCoreApplication::translate("tolvaren::TTableTriggersTab", "Não à suporte para arquivos CSV.");
        if (engine == QLatin1String("Excel"))
            return QCoreApplication::translate("tolvaren::TTableTriggersTab", "Não à suporte para arquivos EXCEL.");
        if (engine == QLatin1String("CouchDB"))
            return QCoreApplication::translate("tolvaren::TTableTriggersTab", "Não à suporte para arquivos CouchDB.");
        return {};
    }
    if (engine == QLatin1String("XML"))
        return QCoreApplication::translate("tolvaren::TTableTriggersTab", "Não à suporte para arquivos XML.");
    if (engine == QLatin1String("Paradox"))
        return QCoreApplication::translate("tolvaren::TTableTriggersTab", "Não à suporte para arquivos Paradox.");
    if (engine == QLatin1String("CouchDB"))
        return QCoreApplication::translate("tolvaren::TTableTriggersTab", "Não à suporte para arquivos CouchDB.");
    return {};
}

} // namespace

// Builds the widgets and their starting values first and connects the signals last, so that
// setting the position to 999 here does not count as an edit. Widgets made without a parent get
// one when they are put into a splitter or layout further down.
TTableTriggersTab::TTableTriggersTab(TfrmFrameGetSetSelTablesConv &frame, QWidget *parent)
    : QWidget(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("pnlGatilhos"));
    m_runner = new TScriptRunner(this);

    TreeViewGatilhos = new QTreeWidget;
    TreeViewGatilhos->setObjectName(QStringLiteral("TreeViewGatilhos"));
    TreeViewGatilhos->setHeaderHidden(true);
    TreeViewGatilhos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeViewGatilhos->setDragEnabled(true);
    TreeViewGatilhos->setContextMenuPolicy(Qt::CustomContextMenu);
    // Both filters are needed: eventFilter looks for key presses on the tree itself, but mouse
    // presses on an item view are delivered to its viewport.
    TreeViewGatilhos->installEventFilter(this);
    TreeViewGatilhos->viewport()->installEventFilter(this);

    pnlSemGatilho = new QLabel(tr("Selecione ou Crie Um Gatilho."));
    pnlSemGatilho->setObjectName(QStringLiteral("pnlSemGatilho"));
    pnlSemGatilho->setAlignment(Qt::AlignCenter);

    pnlEditorGatilho = new QWidget;
    pnlEditorGatilho->setObjectName(QStringLiteral("pnlEditorGatilho"));
    lblNomeGatilho = new QLabel(tr("[Nome Gatilho]"), pnlEditorGatilho);
    lblNomeGatilho->setObjectName(QStringLiteral("lblNomeGatilho"));
    // The button is stored through a reference to the member, so each call below both creates a
    // button and fills the matching field.
    auto button = [this](QPushButton *&field, const char *name, const QString &caption, const QString &hint) {
        field = new QPushButton(caption, pnlEditorGatilho);
        field->setObjectName(QLatin1String(name));
        field->setToolTip(hint);
    };
    button(btnCabecalho, "btnCabecalho", tr("Cabeçalho"), tr("Esconder/Mostrar Cabeçalho Gatilho"));
    button(btnGravarGatilho, "btnGravarGatilho", tr("Gravar"), tr("Gravar Gatilho (Ctrl+Alt+C)"));
    button(btnExecutarGatilho, "btnExecutarGatilho", tr("Executar"), tr("Executar Gatilho (F9)"));
    button(btnPararGatilho, "btnPararGatilho", tr("Parar"), tr("Parar Execução"));
    btnPararGatilho->setEnabled(false);
    chkInativarAposExecutar = new QCheckBox(tr("Inativar Gatilho Após Executa-lo?"), pnlEditorGatilho);
    chkInativarAposExecutar->setObjectName(QStringLiteral("chkInativarAposExecutar"));
    chkInativarAposExecutar->setToolTip(
        tr("Após executar o gatilho o sistema irá desativa-lo automáticamente. Para que o \n"
           "mesmo fique inativo e não seja executado em uma segunda execução."));
    auto *bar = new QHBoxLayout;
    bar->addWidget(lblNomeGatilho, 1);
    bar->addWidget(chkInativarAposExecutar);
    bar->addWidget(btnCabecalho);
    bar->addWidget(btnGravarGatilho);
    bar->addWidget(btnExecutarGatilho);
    bar->addWidget(btnPararGatilho);

    pnlCabecalhoGatilho = new QWidget(pnlEditorGatilho);
    pnlCabecalhoGatilho->setObjectName(QStringLiteral("pnlCabecalhoGatilho"));
    edtNomeGatilho = new QLineEdit(pnlCabecalhoGatilho);
    edtNomeGatilho->setObjectName(QStringLiteral("edtNomeGatilho"));
    edtNomeGatilho->setMaxLength(200);
    edtNomeTabela = new QLineEdit(pnlCabecalhoGatilho);
    edtNomeTabela->setObjectName(QStringLiteral("edtNomeTabela"));
    edtNomeTabela->setReadOnly(true);
    spnPosicao = new QSpinBox(pnlCabecalhoGatilho);
    spnPosicao->setObjectName(QStringLiteral("spnPosicao"));
    spnPosicao->setRange(0, 2147483647);
    spnPosicao->setValue(999);
    edtCodGatilho = new QLineEdit(pnlCabecalhoGatilho);
    edtCodGatilho->setObjectName(QStringLiteral("edtCodGatilho"));
    // Disabled because this field is more than a display: loadedId() reads the id of the loaded
    // script back from its text, and the save uses that id in its WHERE.
    edtCodGatilho->setEnabled(false);
    chkAtivo = new QCheckBox(tr("Ativo"), pnlCabecalhoGatilho);
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    chkPorRegistro = new QCheckBox(tr("Executar Gatilho por Registro?"), pnlCabecalhoGatilho);
    chkPorRegistro->setObjectName(QStringLiteral("chkPorRegistro"));
    auto *header = new QFormLayout(pnlCabecalhoGatilho);
    header->setContentsMargins(0, 0, 0, 0);
    header->addRow(tr("Nome Gatilho"), edtNomeGatilho);
    header->addRow(tr("Nome Tabela"), edtNomeTabela);
    header->addRow(tr("Posição"), spnPosicao);
    header->addRow(tr("Cód. Gatilho"), edtCodGatilho);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(chkAtivo);
    boxes->addWidget(chkPorRegistro);
    boxes->addStretch(1);
    header->addRow(boxes);

    cxMemScript = new TCodeEditor(TCompletionSource::Language::Sql, pnlEditorGatilho);
    cxMemScript->setObjectName(QStringLiteral("cxMemScript"));
    cxMemScript->setToolTip(tr("Pressione F9 para Executar Script"));
    cxMemScript->setContextMenuPolicy(Qt::CustomContextMenu);
    memLogGatilho = new QPlainTextEdit(pnlEditorGatilho);
    memLogGatilho->setObjectName(QStringLiteral("memLogGatilho"));
    memLogGatilho->setReadOnly(true);
    memLogGatilho->hide();
    auto *editorSplit = new QSplitter(Qt::Vertical, pnlEditorGatilho);
    editorSplit->addWidget(cxMemScript);
    editorSplit->addWidget(memLogGatilho);
    editorSplit->setChildrenCollapsible(false);
    auto *editorLayout = new QVBoxLayout(pnlEditorGatilho);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->addLayout(bar);
    editorLayout->addWidget(pnlCabecalhoGatilho);
    editorLayout->addWidget(editorSplit, 1);
    // The tab starts with the hint label visible and the editor hidden; selectionChanging and
    // LoadTriggerTree swap the two, so that just one of them is meant to show at a time.
    pnlEditorGatilho->hide();

    auto *right = new QWidget;
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(pnlSemGatilho, 1);
    rightLayout->addWidget(pnlEditorGatilho, 1);
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(TreeViewGatilhos);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 600});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    connect(TreeViewGatilhos, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *previous) { selectionChanging(current, previous); });
    // Opening a header queries again, which picks up scripts stored since the last load. Nodes
    // already in the tree are skipped, so opening it repeatedly adds no duplicates.
    connect(TreeViewGatilhos, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        NodeCabecalhoGatilho = item;
        LoadTableTriggers();
    });
    connect(TreeViewGatilhos, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem *item) { NodeCabecalhoGatilho = item; });
    // No menu opens on a finished row. The entries are enabled just before the popup because they
    // depend on which node is current at that moment.
    connect(TreeViewGatilhos, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (m_frame.currentRowFinished() || !m_frame.PopMenuGatilhos)
            return;
        updateMenu();
        m_frame.PopMenuGatilhos->popup(TreeViewGatilhos->viewport()->mapToGlobal(at));
    });
    connect(cxMemScript, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (!m_frame.pmOpcoesGatilhos)
            return;
        cxMemScript->addEditEntries(m_frame.pmOpcoesGatilhos);
        m_frame.pmOpcoesGatilhos->popup(cxMemScript->mapToGlobal(at));
    });
    // isHidden() is tested rather than isVisible(), because it reflects the panel's own state even
    // when a parent is not on screen.
    connect(btnCabecalho, &QPushButton::clicked, this,
            [this] { pnlCabecalhoGatilho->setVisible(pnlCabecalhoGatilho->isHidden()); });
    connect(btnGravarGatilho, &QPushButton::clicked, this, [this] { SaveTrigger(true); });
    connect(btnExecutarGatilho, &QPushButton::clicked, this, [this] { ExecuteSelectedTrigger(); });
    connect(btnPararGatilho, &QPushButton::clicked, this, [this] { stopRun(); });
    connect(cxMemScript, &TCodeEditor::runRequested, this, [this] { ExecuteSelectedTrigger(); });
    connect(cxMemScript, &TCodeEditor::saveRequested, this, [this] { SaveTrigger(true); });
    connect(cxMemScript, &TCodeEditor::completionRequested, this, [this] { completionRequested(); });
    // A per-record script cannot also be deactivated after it ran: ticking this box clears the
    // other one and locks it until the tick is removed.
    connect(chkPorRegistro, &QCheckBox::toggled, this, [this](bool perRecord) {
        if (perRecord)
            chkInativarAposExecutar->setChecked(false);
        chkInativarAposExecutar->setEnabled(!perRecord);
        headerEdited();
    });
    connect(spnPosicao, &QSpinBox::editingFinished, this, [this] {
        if (spnPosicao->cleanText().trimmed().isEmpty())
            spnPosicao->setValue(0);
    });
    // textEdited fires for typing alone, but valueChanged and toggled below also fire when code
    // sets the values. That is why headerEdited has to test m_loading.
    connect(edtNomeGatilho, &QLineEdit::textEdited, this, [this] { headerEdited(); });
    connect(spnPosicao, &QSpinBox::valueChanged, this, [this] { headerEdited(); });
    for (QCheckBox *box : {chkAtivo, chkInativarAposExecutar})
        connect(box, &QCheckBox::toggled, this, [this] { headerEdited(); });

    // The lines are kept in m_runLog as well as shown, because runFinished searches them for the
    // error to report.
    connect(m_runner, &TScriptRunner::logLines, this,
            [this](const QStringList &lines) {
                m_runLog += lines;
                memLogGatilho->appendPlainText(lines.join(QLatin1Char('\n')));
            });
    connect(m_runner, &TScriptRunner::finished, this, [this](bool ok) { runFinished(ok); });
}

TTableTriggersTab::~TTableTriggersTab() = default;

// Routes the frame's menu actions to this tab. The frame must already have created them, since a
// name without an action is skipped silently. Call it once: the disconnect below removes
// connections to the frame but not those made here, so a second call would run each command twice
// per click.
void TTableTriggersTab::connectCommands()
{
    // The frame made the items without a handler of its own: the tab takes them over.
    const auto bind = [this](const char *name, std::function<void()> slot) {
        QAction *action = m_frame.action(QLatin1String(name));
        if (!action)
            return;
        disconnect(action, &QAction::triggered, &m_frame, nullptr);
        // Every command passes the same gate: mayStart can refuse it by its object name, an Abort
        // ends it without a message, and an Error is shown here instead of escaping into Qt's
        // event loop.
        connect(action, &QAction::triggered, this, [this, slot, action] {
            if (!m_frame.mayStart(action->objectName()))
                return;
            try {
                slot();
            } catch (const Abort &) {
            } catch (const Error &error) {
                showError(error.message());
            }
        });
    };
    bind("NovoGatilho1", [this] { NewTableTrigger(); });
    bind("RemoverGatilho1", [this] { RemoveSelectedTrigger(); });
    bind("AtivarGatilho1", [this] { markSelected(true); });
    bind("InativarGatilho1", [this] { markSelected(false); });
    bind("AtivarTodosGatilhos1", [this] { markAllOfHeader(true); });
    bind("InativarTodosGatilhos1", [this] { markAllOfHeader(false); });
    bind("DuplicarGatilho1", [this] { DuplicateSelectedTrigger(); });
    bind("ExecutarGatilho2", [this] { ExecuteSelectedTrigger(); });
    bind("ExecutarGatilho1", [this] { ExecuteSelectedTrigger(); });
    bind("CompilarGatilho1", [this] { SaveTrigger(true); });
    // The window may have changed the project's variables, so the editor keywords are refreshed
    // after it returns.
    bind("VariveisdeEntrada1", [this] {
        openSeamWindow(desktopSeams().showVariablesRegister, window(), currentConnections().CurrentProjectId);
        m_frame.RefreshEditorKeywords();
    });
    // Adding the action to the editor lets a shortcut set on it work while the editor has the
    // focus. It does not appear in the editor's context menu by this, as that menu is a custom
    // one.
    if (QAction *variables = m_frame.action(QStringLiteral("VariveisdeEntrada1")))
        cxMemScript->addAction(variables);
}

// --- The tree ----------------------------------------------------------------------------

bool TTableTriggersTab::isScriptNode(const QTreeWidgetItem *item) const
{
    // A null item is no script node, so callers can pass currentItem() untested. A node without
    // the header role also counts as a script, which is why headers must have it set as soon as
    // they are created.
    return item && !item->data(0, kHeaderRole).toBool();
}

// 0 means that no script is loaded: an empty id field converts to 0. Saving, running and the check
// for pending edits all depend on this.
int TTableTriggersTab::loadedId() const
{
    return edtCodGatilho->text().trimmed().toInt();
}

void TTableTriggersTab::paintNode(QTreeWidgetItem *item, bool active)
{
    item->setForeground(0, active ? kActive : kInactive);
}

// Returns null for a number that no header carries. Callers rely on it: 0 stands for "no header
// remembered", and a stored row with an unknown moment is left out of the tree.
QTreeWidgetItem *TTableTriggersTab::FindTriggerHeaderNode(int moment) const
{
    for (int i = 0; i < TreeViewGatilhos->topLevelItemCount(); ++i) {
        QTreeWidgetItem *header = TreeViewGatilhos->topLevelItem(i);
        if (header->data(0, kKeyRole).toInt() == moment)
            return header;
    }
    return nullptr;
}

// Searches the children of all headers, not just one, since a script id is unique across the
// moments. Headers themselves are not compared, so a script with id 2 is not mistaken for the
// second header.
bool TTableTriggersTab::IsTriggerInTree(int id) const
{
    for (int i = 0; i < TreeViewGatilhos->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *header = TreeViewGatilhos->topLevelItem(i);
        for (int j = 0; j < header->childCount(); ++j) {
            if (header->child(j)->data(0, kKeyRole).toInt() == id)
                return true;
        }
    }
    return false;
}

// Brings the editor to the state "no script loaded". With the id field empty loadedId() is 0, so
// nothing counts as pending afterwards. m_loading covers the whole reset, as the spin box and
// check boxes would otherwise mark the header as edited. Which panel is visible is left to the
// caller.
void TTableTriggersTab::ClearTriggerEditor()
{
    m_loading = true;
    edtCodGatilho->clear();
    edtNomeGatilho->clear();
    edtNomeTabela->clear();
    spnPosicao->setValue(999);
    chkAtivo->setChecked(false);
    chkPorRegistro->setChecked(false);
    chkInativarAposExecutar->setChecked(false);
    lblNomeGatilho->setText(tr("[Nome Gatilho]"));
    cxMemScript->setPlainText(QString());
    memLogGatilho->clear();
    memLogGatilho->hide();
    m_headerDirty = false;
    m_loading = false;
}

// Rebuilds the tree from the repository and opens the header that was in use before. The selection
// and whatever the editor holds are dropped without a question, so pending edits have to be saved
// or given up beforehand.
void TTableTriggersTab::LoadTriggerTree()
{
    // The moment number is kept instead of the pointer, because clear() below deletes the node.
    const int remembered = NodeCabecalhoGatilho ? NodeCabecalhoGatilho->data(0, kKeyRole).toInt() : 0;
    // While this is set selectionChanging returns at once. Without it, clearing the tree could
    // move the current item and ask to save a script in the middle of the rebuild.
    m_switching = true;
    NodeCabecalhoGatilho = nullptr;
    TreeViewGatilhos->clear();
    for (int moment = 1; moment <= 4; ++moment) {
        auto *header = new QTreeWidgetItem(TreeViewGatilhos, {headerCaption(moment)});
        header->setData(0, kKeyRole, moment);
        header->setData(0, kHeaderRole, true);
        // The arrow is shown even on a header without children, so that the user can open it and
        // so trigger the query for new scripts.
        header->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    m_switching = false;
    ClearTriggerEditor();
    pnlEditorGatilho->hide();
    pnlSemGatilho->show();
    LoadTableTriggers();
    // A remembered 0 finds no header and leaves all of them closed. The header is assigned again
    // after opening it, because loading scripts moves NodeCabecalhoGatilho along with the rows it
    // adds.
    if (QTreeWidgetItem *header = FindTriggerHeaderNode(remembered)) {
        header->setExpanded(true);
        NodeCabecalhoGatilho = header;
    }
}

// Adds the stored scripts of the current table that the tree does not have yet; it neither removes
// nor updates existing nodes, which takes LoadTriggerTree. Rows come by position and then by id,
// so two scripts at position 999 with ids 12 and 15 appear in that order. With no table selected
// it does nothing.
void TTableTriggersTab::LoadTableTriggers()
{
    const int tableId = m_frame.currentTableId();
    if (tableId == 0)
        return;
    QSqlQuery query = runRepositoryQuery(
        {},
        QStringLiteral("SELECT ZARN_CONVERSAO_GATILHOS_ID, ZARN_CONVERSAO_GATILHOS_TIPO, ZARN_CONVERSAO_GATILHOS_NOME, "
                       "ZARN_CONVERSAO_GATILHOS_ATIVO FROM ZARN_CONVERSAO_GATILHOS WHERE ZARN_CONVERSAO_TABELAS_ID = ? "
                       "ORDER BY ZARN_CONVERSAO_GATILHOS_ORDEM, ZARN_CONVERSAO_GATILHOS_ID"),
        {tableId});
    while (query.next()) {
        const int id = query.value(0).toInt();
        QTreeWidgetItem *header = FindTriggerHeaderNode(query.value(1).toInt());
        if (!header || IsTriggerInTree(id))
            continue;
        auto *node = new QTreeWidgetItem(header, {query.value(2).toString().trimmed()});
        node->setData(0, kKeyRole, id);
        node->setData(0, kHeaderRole, false);
        paintNode(node, query.value(3).toString().trimmed() == QLatin1String("S"));
        // After the loop this points to the header of the last row added, or is unchanged when
        // nothing was added. selectedMoment falls back on it when no node is current.
        NodeCabecalhoGatilho = header;
    }
}

// A selected header gives its own moment, a selected script that of its parent. With nothing
// selected the last header opened, closed or filled decides, and 0 means there is none; callers
// reject values outside 1 to 4.
int TTableTriggersTab::selectedMoment() const
{
    const QTreeWidgetItem *item = TreeViewGatilhos->currentItem();
    if (item && !isScriptNode(item))
        return item->data(0, kKeyRole).toInt();
    if (item && item->parent())
        return item->parent()->data(0, kKeyRole).toInt();
    return NodeCabecalhoGatilho ? NodeCabecalhoGatilho->data(0, kKeyRole).toInt() : 0;
}

// Saves the script being left, then loads the new one or clears the editor for a header. The order
// matters: both steps use the same widgets, so loading first would overwrite the text still to be
// saved.
void TTableTriggersTab::selectionChanging(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    if (m_switching)
        return;
    // What was typed for the script being left is written back (after its confirmation)
    // before the next one loads; a No keeps the stored text.
    if (previous != current && loadedId() != 0 && (cxMemScript->isModified() || m_headerDirty)) {
        // The save runs without a reload, because LoadTriggerTree would delete the nodes and leave
        // the pointer "current", used below, dangling.
        try {
            SaveTrigger(false);
        } catch (const Error &error) {
            showError(error.message());
        }
        // Cleared whatever the outcome of the save, so the edit that was declined is not asked
        // about again.
        cxMemScript->setModified(false);
        m_headerDirty = false;
    }
    if (isScriptNode(current)) {
        try {
            ShowSelectedTrigger();
        } catch (const Error &error) {
            showError(error.message());
        }
        pnlSemGatilho->hide();
        pnlEditorGatilho->show();
    } else {
        ClearTriggerEditor();
        pnlEditorGatilho->hide();
        pnlSemGatilho->show();
    }
}

// Single-script commands need a script node and the "all" commands need a header; with nothing
// current both groups are disabled. Creating stays enabled, since NewTableTrigger can take its
// moment from the last used header and tells the user when no table is selected.
void TTableTriggersTab::updateMenu()
{
    const QTreeWidgetItem *item = TreeViewGatilhos->currentItem();
    const bool script = item && isScriptNode(item);
    const bool header = item && !script;
    for (const char *name : {"RemoverGatilho1", "AtivarGatilho1", "InativarGatilho1", "DuplicarGatilho1",
                             "ExecutarGatilho2"}) {
        if (QAction *action = m_frame.action(QLatin1String(name)))
            action->setEnabled(script);
    }
    for (const char *name : {"AtivarTodosGatilhos1", "InativarTodosGatilhos1"}) {
        if (QAction *action = m_frame.action(QLatin1String(name)))
            action->setEnabled(header);
    }
    if (QAction *action = m_frame.action(QStringLiteral("NovoGatilho1")))
        action->setEnabled(true);
}

// On a finished row a click in the tree brings a warning, but the press is still passed on, so
// scripts can be selected and read. F1 is consumed here even when the frame has no help handler.
bool TTableTriggersTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TreeViewGatilhos->viewport() && event->type() == QEvent::MouseButtonPress &&
        m_frame.currentRowFinished()) {
        showWarning(tr("Só é possivel Criar Gatilhos com Status de Não Finalizado. Caso queira criar "
                       "um gatilho. Desmarque o Campo Finalizado na Aba [Tabelas Destino]."));
    } else if (watched == TreeViewGatilhos && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        if (m_frame.showHelp)
            m_frame.showHelp(QStringLiteral("Criar gatilho.hlp"));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- One script --------------------------------------------------------------------------

void TTableTriggersTab::ShowSelectedTrigger()
{
    // Loads the row of the current node into the editor. Nothing happens for a header; if the row
    // no longer exists, for instance because another user deleted it, the editor is emptied
    // instead.
    const QTreeWidgetItem *item = TreeViewGatilhos->currentItem();
    if (!isScriptNode(item))
        return;
    ShowWaitMessage(tr("Aguarde Carregando Dados Gatilho..."), QStringLiteral("A"));
    // The destructor takes the wait message down on every way out, including the early return
    // below and an exception from the query.
    struct Close
    {
        ~Close() { ShowWaitMessage(QString(), QStringLiteral("F")); }
    } close;
    QSqlQuery query = runRepositoryQuery(
        {},
        QStringLiteral("SELECT G.ZARN_CONVERSAO_GATILHOS_ID, G.ZARN_CONVERSAO_GATILHOS_NOME, T.ZARN_CONVERSAO_TABELA_DESTINO, "
                       "G.ZARN_CONVERSAO_GATILHOS_ORDEM, G.ZARN_CONVERSAO_GATILHOS_ATIVO, G.ZARN_CONVERSAO_GATILHOS_REC, "
                       "G.ZARN_CONVERSAO_GATILHOS_INPEX, G.ZARN_CONVERSAO_GATILHOS_SCRIPT, G.ZARN_CONVERSAO_GATILHOS_EX_BAS "
                       "FROM ZARN_CONVERSAO_GATILHOS G JOIN ZARN_CONVERSAO_TABELAS T ON "
                       "T.ZARN_CONVERSAO_TABELAS_ID = G.ZARN_CONVERSAO_TABELAS_ID WHERE G.ZARN_CONVERSAO_GATILHOS_ID = ?"),
        {item->data(0, kKeyRole)});
    if (!query.next()) {
        ClearTriggerEditor();
        return;
    }
    // From here until it is reset, setting the fields must not mark the header as edited, or
    // merely viewing a script would lead to a save question on leaving it.
    m_loading = true;
    const bool finished = m_frame.currentRowFinished();
    edtCodGatilho->setText(query.value(0).toString());
    const QString name = query.value(1).toString().trimmed();
    edtNomeGatilho->setText(name);
    edtNomeTabela->setText(query.value(2).toString().trimmed());
    spnPosicao->setValue(query.value(3).toInt());
    chkAtivo->setChecked(query.value(4).toString().trimmed() == QLatin1String("S"));
    chkPorRegistro->setChecked(query.value(5).toString().trimmed() == QLatin1String("S"));
    chkInativarAposExecutar->setChecked(query.value(6).toString().trimmed() == QLatin1String("S"));
    lblNomeGatilho->setText(QLatin1Char('[') + name + QLatin1Char(']'));
    cxMemScript->setPlainText(query.value(7).toString().trimmed());
    // A finished row can be read but not changed: the text, its save key, the header fields and
    // the save button are all locked together. They are set on each load, so they also unlock when
    // the row is reopened.
    cxMemScript->setReadOnlyPainted(finished);
    cxMemScript->setSaveKeyEnabled(!finished);
    pnlCabecalhoGatilho->setEnabled(!finished);
    btnGravarGatilho->setEnabled(!finished);
    memLogGatilho->clear();
    memLogGatilho->hide();
    // The table stores the side as 1 or 2, while the editor's completion counts from 0. So 2
    // becomes 1 (target), and 1, like any other value, becomes 0 (source).
    m_editorSide = query.value(8).toInt() == 2 ? 1 : 0;
    m_headerDirty = false;
    m_loading = false;
    loadKeywords(m_editorSide);
}

// Table names from the frame's list for side 0 (source) or 1 (target). A list that does not exist
// gives an empty result, as the loop condition tests the pointer first.
QStringList TTableTriggersTab::sideTables(int side) const
{
    QListWidget *list = side == 0 ? m_frame.lstBoxTablesOrigem : m_frame.lstBoxTablesDest;
    QStringList names;
    for (int row = 0; list && row < list->count(); ++row)
        names << TfrmFrameGetSetSelTablesConv::itemTableName(list->item(row));
    return names;
}

// Run after each script load, because two scripts may belong to different sides and so need other
// words. The styler and the completion source are shared objects, so this replaces the lists
// completionRequested works with.
void TTableTriggersTab::loadKeywords(int side)
{
    // The reserved words of the side's engine, the project's variables and the side's table
    // names; a side whose words cannot be read leaves completion as it was.
    const CurrentConnections &c = currentConnections();
    TSqlStyler &styler = sqlStyler();
    // Aliases learned from the text of the previous script must not be offered in this one.
    styler.knownAliases.clear();
    try {
        SetHighlighterKeywords(styler, side, QString(), sideTables(side).join(QLatin1Char('\r')), c.CurrentProjectId,
                               true, false, true, side == 0 ? c.SourceEngineVersion : c.TargetEngineVersion);
    } catch (const Error &) {
        return;
    }
    TCompletionSource::sql().setLists(styler.completion, styler.keywords, styler.tables);
}

// Reads the tables named in the current text just before completion is shown, so that words follow
// what was typed since the last load. When nothing is extracted the existing words stay in place.
void TTableTriggersTab::completionRequested()
{
    const CurrentConnections &c = currentConnections();
    const bool target = m_editorSide == 1;
    try {
        if (ExtractSqlTables(sqlStyler(), cxMemScript->plainText(), m_editorSide,
                             target ? c.TargetEngineName : c.SourceEngineName, false,
                             target ? c.TargetEngineVersion : c.SourceEngineVersion))
            TCompletionSource::sql().setWords(sqlStyler().completion);
    } catch (const Error &) {
        // Completion goes on with the words it has.
    }
}

// Signals arrive here from user edits and from code filling the fields; only the former make the
// header dirty.
void TTableTriggersTab::headerEdited()
{
    if (!m_loading)
        m_headerDirty = true;
}

// Writes the loaded script back after a question. It does nothing when no script is loaded or the
// row is finished, and an empty name is refused with a warning. Returning early skips the reload
// too, so the user's text stays in the editor after a No. Pass false for "reload" when tree nodes
// are still needed afterwards.
void TTableTriggersTab::SaveTrigger(bool reload)
{
    const int id = loadedId();
    if (id == 0 || m_frame.currentRowFinished())
        return;
    const QString name = edtNomeGatilho->text().trimmed();
    if (name.isEmpty()) {
        showWarning(tr("Atenção Informe o Nome do Gatilho."));
        return;
    }
    if (!askQuestion(tr("Comitar Gatilho: [%1]?").arg(name)))
        return;
    // Position, text, flags and name go in one statement, so a change to any of them rewrites them
    // all from the widgets. The id comes last, in both lists, for the WHERE.
    const bool written = execRepository(
        QStringLiteral("UPDATE ZARN_CONVERSAO_GATILHOS SET ZARN_CONVERSAO_GATILHOS_ORDEM = ?, "
                       "ZARN_CONVERSAO_GATILHOS_SCRIPT = ?, ZARN_CONVERSAO_GATILHOS_ATIVO = ?, "
                       "ZARN_CONVERSAO_GATILHOS_NOME = ?, ZARN_CONVERSAO_GATILHOS_INPEX = ?, "
                       "ZARN_CONVERSAO_GATILHOS_REC = ? WHERE ZARN_CONVERSAO_GATILHOS_ID = ?"),
        {spnPosicao->value(), cxMemScript->plainText(), flag(chkAtivo->isChecked()), name,
         flag(chkInativarAposExecutar->isChecked()), flag(chkPorRegistro->isChecked()), id},
        {QStringLiteral("ftInteger"), QStringLiteral("ftMemo"), QStringLiteral("ftString"), QStringLiteral("ftString"),
         QStringLiteral("ftString"), QStringLiteral("ftString"), QStringLiteral("ftInteger")});
    if (written) {
        cxMemScript->setModified(false);
        m_headerDirty = false;
        // The node follows the stored name and state at once, also without a reload.
        if (QTreeWidgetItem *item = TreeViewGatilhos->currentItem(); isScriptNode(item) &&
                                                                     item->data(0, kKeyRole).toInt() == id) {
            item->setText(0, name);
            paintNode(item, chkAtivo->isChecked());
        }
        lblNomeGatilho->setText(QLatin1Char('[') + name + QLatin1Char(']'));
    }
    if (reload)
        LoadTriggerTree();
}

// Creates an active script at position 999 under the selected moment. Refusals come first, before
// the user is asked for a name: no table selected, no moment, or an engine without support on that
// side.
void TTableTriggersTab::NewTableTrigger()
{
    const int tableId = m_frame.currentTableId();
    if (tableId == 0) {
        showWarning(tr("Atenção Selecione uma Tabela para Inserir um novo Gatilho."));
        m_frame.cxPgControl->setCurrentWidget(m_frame.TbSheetDestino);
        return;
    }
    const int moment = selectedMoment();
    if (moment < 1 || moment > 4)
        return;
    FCabGatilho = moment;
    const int side = sideOfMoment(moment);
    const CurrentConnections &c = currentConnections();
    // Moment 3, for example, gives side 2, so the target engine is the one checked.
    const QString refused = refusal(side, (side == 2 ? c.TargetEngineName : c.SourceEngineName).trimmed());
    if (!refused.isEmpty()) {
        showWarning(refused);
        return;
    }
    QString name = tr("Novo Gatilho");
    if (!askText(tr("Informe o Nome do Novo Gatilho."), tr("Gatilho:"), name) ||
        name.trimmed().isEmpty())
        return;
    // Cut to the same 200 characters that the name field of the editor accepts.
    name = name.trimmed().left(200);
    int id = 0;
    try {
        // The id is fetched before the insert, because the new node needs it as its key and the
        // insert returns only success or failure.
        id = NextGeneratorValue(0, repositoryConnection(), nullptr, QStringLiteral("S"),
                                QStringLiteral("GEN_ZARN_CONVERSAO_GATILHOS_ID"));
    } catch (const Error &error) {
        showError(error.message());
        return;
    }
    if (!execRepository(QStringLiteral("INSERT INTO ZARN_CONVERSAO_GATILHOS (ZARN_CONVERSAO_GATILHOS_ID, "
                                       "ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_GATILHOS_EX_BAS, "
                                       "ZARN_CONVERSAO_GATILHOS_NOME, ZARN_CONVERSAO_GATILHOS_TIPO, "
                                       "ZARN_CONVERSAO_GATILHOS_ORDEM, ZARN_CONVERSAO_GATILHOS_ATIVO) "
                                       "VALUES (?, ?, ?, ?, ?, 999, 'S')"),
                        {id, tableId, side, name, moment},
                        {QStringLiteral("ftInteger"), QStringLiteral("ftInteger"), QStringLiteral("ftInteger"),
                         QStringLiteral("ftString"), QStringLiteral("ftInteger")}))
        return;
    QTreeWidgetItem *header = FindTriggerHeaderNode(moment);
    auto *node = new QTreeWidgetItem(header, {name});
    // The key must be set before the header is opened below: opening it runs LoadTableTriggers,
    // which finds the new row in the table and would add a second node if IsTriggerInTree did not
    // recognise this one.
    node->setData(0, kKeyRole, id);
    node->setData(0, kHeaderRole, false);
    paintNode(node, true);
    header->setExpanded(true);
    NodeCabecalhoGatilho = header;
}

// Removes just the stored row. The tree still shows its node until the caller reloads, and a
// failure is reported by the executor, not returned.
void TTableTriggersTab::DeleteTrigger(int id)
{
    execRepository(QStringLiteral("DELETE FROM ZARN_CONVERSAO_GATILHOS WHERE ZARN_CONVERSAO_GATILHOS_ID = ?"), {id},
                   {QStringLiteral("ftInteger")});
}

// Asks first, then deletes the row and rebuilds the tree, which also brings the node back if the
// delete failed.
void TTableTriggersTab::RemoveSelectedTrigger()
{
    QTreeWidgetItem *item = TreeViewGatilhos->currentItem();
    if (!item)
        return;
    if (!askQuestion(tr("Deseja Realmente Excluir o Gatilho: (%1)?").arg(item->text(0).trimmed())))
        return;
    if (isScriptNode(item)) {
        // The editor's pending text goes with the script: nothing is asked for it.
        cxMemScript->setModified(false);
        m_headerDirty = false;
        DeleteTrigger(item->data(0, kKeyRole).toInt());
    }
    // With the remembered header reset, LoadTriggerTree opens no header again and the tree comes
    // back closed.
    NodeCabecalhoGatilho = nullptr;
    LoadTriggerTree();
    ClearTriggerEditor();
}

// Copies inside the database, so text typed but not yet saved is not in the copy. "Limpar" becomes
// "Copy Limpar", and the position is set to 999 rather than copied. The insert names no id column,
// so the database has to supply the id.
void TTableTriggersTab::DuplicateSelectedTrigger()
{
    const QTreeWidgetItem *item = TreeViewGatilhos->currentItem();
    if (!isScriptNode(item))
        return;
    // The copy is the stored row with every flag, the per-record one included: a copy that
    // ran otherwise than its original would surprise no one until a run.
    execRepository(
        QStringLiteral("INSERT INTO ZARN_CONVERSAO_GATILHOS (ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_GATILHOS_NOME, "
                       "ZARN_CONVERSAO_GATILHOS_EX_BAS, ZARN_CONVERSAO_GATILHOS_TIPO, ZARN_CONVERSAO_GATILHOS_ORDEM, "
                       "ZARN_CONVERSAO_GATILHOS_SCRIPT, ZARN_CONVERSAO_GATILHOS_ATIVO, ZARN_CONVERSAO_GATILHOS_INPEX, "
                       "ZARN_CONVERSAO_GATILHOS_REC) SELECT ZARN_CONVERSAO_TABELAS_ID, "
                       "'Copy ' || TRIM(ZARN_CONVERSAO_GATILHOS_NOME), ZARN_CONVERSAO_GATILHOS_EX_BAS, "
                       "ZARN_CONVERSAO_GATILHOS_TIPO, 999, ZARN_CONVERSAO_GATILHOS_SCRIPT, ZARN_CONVERSAO_GATILHOS_ATIVO, "
                       "ZARN_CONVERSAO_GATILHOS_INPEX, ZARN_CONVERSAO_GATILHOS_REC FROM ZARN_CONVERSAO_GATILHOS "
                       "WHERE ZARN_CONVERSAO_GATILHOS_ID = ?"),
        {item->data(0, kKeyRole)}, {QStringLiteral("ftInteger")});
    LoadTriggerTree();
}

// Works through the editor, where the current script is already loaded: it sets the box and
// presses the save button. The usual question therefore appears and other pending edits are saved
// along with the state. On a finished row the button is disabled, and click() on a disabled button
// does nothing.
void TTableTriggersTab::markSelected(bool active)
{
    if (!isScriptNode(TreeViewGatilhos->currentItem()))
        return;
    chkAtivo->setChecked(active);
    btnGravarGatilho->click();
}

// For a header the key is its moment, which is passed on together with the current table; a script
// node or an empty selection is ignored.
void TTableTriggersTab::markAllOfHeader(bool active)
{
    const QTreeWidgetItem *item = TreeViewGatilhos->currentItem();
    if (!item || isScriptNode(item))
        return;
    SetTriggersActive(item->data(0, kKeyRole).toInt(), m_frame.currentTableId(), active);
}

// Changes all scripts of one table and moment in a single statement, without a question. The side
// is derived from the moment, so moment 4 updates rows with side 2. The tree is reloaded either
// way, so its colours show what is stored.
void TTableTriggersTab::SetTriggersActive(int moment, int tableId, bool active)
{
    const bool written = execRepository(
        QStringLiteral("UPDATE ZARN_CONVERSAO_GATILHOS SET ZARN_CONVERSAO_GATILHOS_ATIVO = ? WHERE "
                       "ZARN_CONVERSAO_TABELAS_ID = ? AND ZARN_CONVERSAO_GATILHOS_EX_BAS = ? AND "
                       "ZARN_CONVERSAO_GATILHOS_TIPO = ?"),
        {flag(active), tableId, sideOfMoment(moment), moment},
        {QStringLiteral("ftString"), QStringLiteral("ftInteger"), QStringLiteral("ftInteger"),
         QStringLiteral("ftInteger")});
    LoadTriggerTree();
    // The executor has shown a failure already; success is told only when it was one.
    if (written)
        showInformation(active ? tr("Gatilhos Ativados com sucesso.")
                               : tr("Gatilhos Inativados com sucesso."));
}

// --- Running now -------------------------------------------------------------------------

bool TTableTriggersTab::isRunning() const
{
    return m_runner->isRunning();
}

// Just asks the runner to stop; the buttons change back in runFinished, when its finished signal
// arrives.
void TTableTriggersTab::stopRun()
{
    m_runner->stop();
}

// Runs the text as it stands in the editor, saved or not, and the active and per-record checks
// likewise read the boxes rather than the stored row. A second start is refused while a run is
// going on, which also covers F9, as the key does not depend on the disabled button.
void TTableTriggersTab::ExecuteSelectedTrigger()
{
    if (loadedId() == 0 || m_runner->isRunning())
        return;
    if (!chkAtivo->isChecked()) {
        showWarning(tr("Atenção Gatilho Inativo. Não é possivel executa-lo."));
        return;
    }
    if (chkPorRegistro->isChecked()) {
        showWarning(tr("Não é possivel executar gatilhos por registro."));
        return;
    }
    const int moment = selectedMoment();
    if (moment < 1 || moment > 4)
        return;
    FCabGatilho = moment;
    if (!askQuestion(tr("Confirma a Execução do Gatilho?")))
        return;
    const QString text = cxMemScript->plainText();
    if (text.trimmed().isEmpty()) {
        showWarning(tr(kNoScript));
        return;
    }
    const CurrentConnections &c = currentConnections();
    // Here sides count from 0: moment 2 gives side 1 and so 0, the source; moment 3 gives side 2
    // and so 1, the target.
    const int side = sideOfMoment(moment) - 1;
    const QString engine = (side == 0 ? c.SourceEngineName : c.TargetEngineName).trimmed();
    ScriptRunRequest request;
    request.sql = text;
    request.engineName = engine;
    const QSqlDatabase db = sideConnection(side, engine, side == 0 ? c.SourceEngineVersion : c.TargetEngineVersion);
    // When the side has no open connection the field keeps its default and the run is still
    // started, so the runner has to cope with a request without a connection.
    if (db.isValid() && db.isOpen())
        request.connection = connectionDescription(db.connectionName());
    request.repository = connectionDescription(repositoryConnection().connectionName());
    request.projectId = c.CurrentProjectId;
    request.sourcePath = c.SourceFileFolder;
    request.objectName = edtNomeGatilho->text().trimmed();
    // Emptied before each run, since runFinished takes the first error line it finds and would
    // otherwise report one from an earlier run.
    m_runLog.clear();
    memLogGatilho->clear();
    memLogGatilho->show();
    // The buttons change before start(), so that a run which ends at once cannot have its reset in
    // runFinished overwritten afterwards.
    btnExecutarGatilho->setEnabled(false);
    btnPararGatilho->setEnabled(true);
    m_runner->start(request);
}

// Restores the buttons and, after a failure, shows the log from the first line that begins with
// the error text. With ten lines and the error at index 7, the last three are shown; if no line
// matches, "from" stays 0 and the whole log is shown.
void TTableTriggersTab::runFinished(bool ok)
{
    btnExecutarGatilho->setEnabled(true);
    btnPararGatilho->setEnabled(false);
    if (!ok) {
        // The runner's report: from its error line on.
        qsizetype from = 0;
        for (qsizetype i = 0; i < m_runLog.size(); ++i) {
            if (m_runLog.at(i).startsWith(QLatin1String("Ocorreu o Seguinte erro"))) {
                from = i;
                break;
            }
        }
        showError(m_runLog.mid(from).join(QLatin1Char('\n')).trimmed());
    }
}

// --- Entering and leaving ----------------------------------------------------------------

void TTableTriggersTab::enter()
{
    // Called when the tab is opened: the table or its finished state may have changed meanwhile,
    // so the lock and the tree are both taken anew. A failed load is shown here and does not reach
    // the caller.
    const bool finished = m_frame.currentRowFinished();
    cxMemScript->setReadOnlyPainted(finished);
    try {
        LoadTriggerTree();
    } catch (const Error &error) {
        showError(error.message());
    }
}

// Says whether leaving now would ask to save; the same condition is used in leave() and in
// selectionChanging, so keep the three in step.
bool TTableTriggersTab::hasPendingEdit() const
{
    return loadedId() != 0 && (cxMemScript->isModified() || m_headerDirty);
}

// Offers to save pending edits and then drops the marks, so a No is final and is not asked again.
// There is no catch here, unlike in selectionChanging: an Error from the save goes to the caller,
// and the edit remains marked as pending.
void TTableTriggersTab::leave()
{
    if (loadedId() != 0 && (cxMemScript->isModified() || m_headerDirty)) {
        SaveTrigger(false);
        cxMemScript->setModified(false);
        m_headerDirty = false;
    }
}

} // namespace tolvaren
