/*
 * Builds the page where the source query of the current table row is written, run and looked back
 * on. A run takes the editor's text through PreviewRows into m_rows, which the result grid shows
 * and which becomes a JSON tree when the target is CouchDB. The row itself belongs to the frame:
 * the clear, format and drop handlers put it in edit state before they touch the text, and the
 * frame saves or cancels it. Completion keeps a cache of field lists that saving, cancelling and
 * clearing empty. A grid is detached from its table before that table is freed.
 */
#include "frames/sourcequerytab.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/dmtolvaren.h"
#include "datamodule/projecttablerules.h"
#include "datamodule/sideconnections.h"
#include "dialect/identifiers.h"
#include "frames/framegetsetseltablesconv.h"
#include "jsontreeview.h"
#include "load/jsonsource.h"
#include "mappingcommands.h"
#include "memtable/memtable.h"
#include "metadata/tablemetadata.h"
#include "querygrid.h"
#include "repository/repositoryrows.h"
#include "settings/configtable.h"
#include "sql/editorkeywords.h"
#include "sql/variables.h"
#include "tablelistbox.h"
#include "tablemap/tablenames.h"
#include "text/textutils.h"
#include "toolkit/codeeditor.h"
#include "toolkit/datagrid.h"
#include "windowhelpers.h"
#include "wizard/desktopseams.h"
#include "wizard/executionplan.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

// The column of the table rows that holds the query text. Clearing the query sets it to null, and
// a dropped table posts the whole editor text to it.
const QString kOrigem = QStringLiteral("ZARN_CONVERSAO_TABELA_ORIGEM");
// The setting that holds the address of the SQL formatting service; blank keeps it off.
const QString kFormatServiceSetting = QStringLiteral("FORMAT_SQL_SERVICE_URL");
// Pixels the editor keeps when the result panel opens. The splitter height is taken as at least
// twice this, so the result gets 240 or more.
constexpr int kEditorHeight = 240;
// Pixels. Half of it is the narrowest a result column may be, and the upper limit never falls
// below the full value.
constexpr int kResultColumnWidth = 100;

// What a run, a refresh and the JSON document read: blank space around the query is cut off. The
// text that a drop stores in the row is taken from the editor untrimmed.
QString sourceText(const TCodeEditor *editor)
{
    return editor->plainText().trimmed();
}

// The alias a dropped table gets: its first letter or digit as the user reads its name.
QString aliasOf(const QString &shownName)
{
    // Signs before the first letter or digit are passed over and the letter's case is kept:
    // "_clientes" gives "c", "2024_VENDAS" gives "2".
    for (const QChar ch : shownName) {
        if (ch.isLetterOrNumber())
            return QString(ch);
    }
    // A name without a single letter or digit still needs an alias, or the column list would begin
    // its entries with a bare dot.
    return QStringLiteral("T");
}

} // namespace

// The pages are created without a parent and get one when they are added to the tab control or the
// splitter. The signals are connected last, so the page changes that adding tabs causes do not
// reach the history handler while the controls are still being built.
TSourceQueryTab::TSourceQueryTab(TfrmFrameGetSetSelTablesConv &frame) : m_frame(frame)
{
    setObjectName(QStringLiteral("TbSheetSQLTabOrigem"));
    // Formatting goes through this replaceable function, so formatSelection can be run with
    // another formatter in place of the online call.
    formatSql = [](const QString &sql, const QUrl &service) { return FormatSqlOnline(sql, service, true); };

    cxPageControlSQLOrigem = new QTabWidget;
    cxPageControlSQLOrigem->setObjectName(QStringLiteral("cxPageControlSQLOrigem"));

    // The editor and its buttons.
    cxTabSheetEdit = new QWidget;
    cxTabSheetEdit->setObjectName(QStringLiteral("cxTabSheetEdit"));
    pnlBotoesSQL = new QWidget(cxTabSheetEdit);
    pnlBotoesSQL->setObjectName(QStringLiteral("pnlBotoesSQL"));
    auto *buttons = new QHBoxLayout(pnlBotoesSQL);
    buttons->setContentsMargins(0, 0, 0, 0);
    // Takes the member pointer by reference and fills it, so the field is set as the button is
    // made. The order of the calls below is the order on the bar.
    auto button = [&](QPushButton *&field, const char *name, const QString &caption, const QString &hint) {
        field = new QPushButton(caption, pnlBotoesSQL);
        field->setObjectName(QLatin1String(name));
        field->setToolTip(hint);
        buttons->addWidget(field);
    };
    button(BtnAtualizarSQL, "BtnAtualizarSQL", tr("Atualizar"), tr("Atualizar"));
    button(btnExecutar, "btnExecutar", tr("Executar SQL"), tr("Executar SQL (F9)"));
    button(btnConfirmar, "btnConfirmar", tr("Comitar SQL"), tr("Gravar SQL (Ctrl+Alt+C)"));
    button(btnCancelar, "btnCancelar", tr("Cancel. SQL"), tr("Cancelar Edição SQL"));
    button(btnLimparSQLOrigem, "btnLimparSQLOrigem", tr("Limpar SQL"), tr("Limpar SQL Abaixo"));
    buttons->addSpacing(12);
    buttons->addWidget(new QLabel(tr("Primeiros:"), pnlBotoesSQL));
    rxFirst = new QSpinBox(pnlBotoesSQL);
    rxFirst->setObjectName(QStringLiteral("rxFirst"));
    rxFirst->setRange(1, 2147483647);
    rxFirst->setValue(100);
    buttons->addWidget(rxFirst);
    buttons->addWidget(new QLabel(tr("Registro(s)"), pnlBotoesSQL));
    buttons->addStretch(1);
    cxDBMemEditorSQL = new TCodeEditor(TCompletionSource::Language::Sql, cxTabSheetEdit);
    cxDBMemEditorSQL->setObjectName(QStringLiteral("cxDBMemEditorSQL"));
    cxDBMemEditorSQL->setToolTip(tr("Pressione F9 para Executar SQL"));
    cxDBMemEditorSQL->setContextMenuPolicy(Qt::CustomContextMenu);
    // Keys arrive at the editor and mouse and drag events at its viewport, so the filter sits on
    // both. eventFilter tells them apart by the watched object.
    cxDBMemEditorSQL->installEventFilter(this);
    cxDBMemEditorSQL->viewport()->installEventFilter(this);
    cxDBMemEditorSQL->viewport()->setAcceptDrops(true);
    // Without tracking, move events come only while a button is down, and the pointer could not
    // follow the Ctrl key as the mouse passes over the text.
    cxDBMemEditorSQL->viewport()->setMouseTracking(true);
    auto *editLayout = new QVBoxLayout(cxTabSheetEdit);
    editLayout->addWidget(pnlBotoesSQL);
    editLayout->addWidget(cxDBMemEditorSQL, 1);
    cxPageControlSQLOrigem->addTab(cxTabSheetEdit, tr("&Editor SQL"));

    // The history of the row's query.
    cxTabSheetHistoric = new QWidget;
    cxTabSheetHistoric->setObjectName(QStringLiteral("cxTabSheetHistoric"));
    // Lives in memory for the life of the tab and is refilled by loadHistory. The field order here
    // must stay that of the values loadHistory appends, as they are matched by position.
    m_history = std::make_unique<TMemTable>();
    m_history->AddFieldDef(QStringLiteral("ZARN_CONVERSAO_TAB_ORIG_SQL"), ftMemo);
    m_history->AddFieldDef(QStringLiteral("ZARN_ESTACAO_ALTERACAO"), ftString, 200);
    m_history->AddFieldDef(QStringLiteral("ZARN_CONVERSAO_DATA_HORA_LOG"), ftDateTime);
    m_history->CreateDataSet();
    cxGridHistorico = new TDataGrid(cxTabSheetHistoric);
    cxGridHistorico->setObjectName(QStringLiteral("cxGridHistorico"));
    cxGridHistorico->setTable(m_history.get());
    auto historyColumn = [](const char *field, const QString &title, int pixels) {
        TDataGrid::Column c;
        c.field = QLatin1String(field);
        c.title = title;
        // Counts seven pixels to a character, rounded down: 300 pixels become 42 characters, 170
        // become 24 and 200 become 28.
        c.widthChars = pixels / 7;
        c.readOnly = true;
        return c;
    };
    cxGridHistorico->setColumns({historyColumn("ZARN_CONVERSAO_TAB_ORIG_SQL", tr("Histórico SQL"), 300),
                                 historyColumn("ZARN_ESTACAO_ALTERACAO", tr("Alterado por (Estação/IP)"), 170),
                                 historyColumn("ZARN_CONVERSAO_DATA_HORA_LOG", tr("Data/Hora Histórico"), 200)});
    cxGridHistorico->setReadOnly(true);
    cxGridHistorico->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridHistorico->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MemHistorico = new QPlainTextEdit(cxTabSheetHistoric);
    MemHistorico->setObjectName(QStringLiteral("MemHistorico"));
    MemHistorico->setReadOnly(true);
    auto *historyLayout = new QVBoxLayout(cxTabSheetHistoric);
    historyLayout->addWidget(cxGridHistorico, 2);
    historyLayout->addWidget(MemHistorico, 1);
    cxPageControlSQLOrigem->addTab(cxTabSheetHistoric, tr("&Histórico"));

    // The result of a run, below the editor, with the JSON tree at its side.
    Panel3 = new QWidget;
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *resultArea = new QWidget(Panel3);
    MemErrosSQL = new QPlainTextEdit(resultArea);
    MemErrosSQL->setObjectName(QStringLiteral("MemErrosSQL"));
    MemErrosSQL->setReadOnly(true);
    // The error text and the result grid share one place. A run shows one and hides the other.
    MemErrosSQL->hide();
    cxGridSQLTabelaOrigem = new TDataGrid(resultArea);
    cxGridSQLTabelaOrigem->setObjectName(QStringLiteral("cxGridSQLTabelaOrigem"));
    cxGridSQLTabelaOrigem->setReadOnly(true);
    cxGridSQLTabelaOrigem->setFilterRowVisible(true);
    cxGridSQLTabelaOrigem->setFooterVisible(true);
    auto *resultLayout = new QVBoxLayout(resultArea);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    resultLayout->addWidget(MemErrosSQL);
    resultLayout->addWidget(cxGridSQLTabelaOrigem);
    pnTreeViewJson = new QWidget(Panel3);
    pnTreeViewJson->setObjectName(QStringLiteral("pnTreeViewJson"));
    TreeViewJson = new QTreeWidget(pnTreeViewJson);
    TreeViewJson->setObjectName(QStringLiteral("TreeViewJson"));
    TreeViewJson->setHeaderHidden(true);
    TreeViewJson->setContextMenuPolicy(Qt::CustomContextMenu);
    (new QVBoxLayout(pnTreeViewJson))->addWidget(TreeViewJson);
    pnTreeViewJson->setMinimumWidth(260);
    pnTreeViewJson->hide();
    auto *panelLayout = new QHBoxLayout(Panel3);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(resultArea, 1);
    panelLayout->addWidget(pnTreeViewJson);
    Panel3->hide();

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->addWidget(cxPageControlSQLOrigem);
    m_splitter->addWidget(Panel3);
    // Keeps the user from dragging the editor or the result down to nothing. The result goes away
    // through closeResult, which also frees its rows.
    m_splitter->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_splitter);

    connect(btnExecutar, &QPushButton::clicked, this, [this] { ExecutarSqlGrid(); });
    connect(BtnAtualizarSQL, &QPushButton::clicked, this, [this] { refreshResult(); });
    connect(btnConfirmar, &QPushButton::clicked, this, [this] { confirmSourceText(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { cancelSourceTextEdit(); });
    connect(btnLimparSQLOrigem, &QPushButton::clicked, this, [this] { clearSourceText(); });
    connect(rxFirst, &QSpinBox::editingFinished, this, [this] {
        if (rxFirst->cleanText().trimmed().isEmpty())
            rxFirst->setValue(100);
    });
    connect(cxDBMemEditorSQL, &TCodeEditor::completionRequested, this, [this] { completionRequested(); });
    // The history is read again on every visit to its page, so it includes texts saved since the
    // last one. The result is closed first because it belongs to the editor page. Errors are shown
    // here, since an exception must not leave a Qt slot.
    connect(cxPageControlSQLOrigem, &QTabWidget::currentChanged, this, [this](int) {
        if (cxPageControlSQLOrigem->currentWidget() != cxTabSheetHistoric)
            return;
        closeResult();
        try {
            loadHistory();
        } catch (const Error &error) {
            showError(error.message());
        }
    });
    connect(cxGridHistorico, &TDataGrid::currentRowChanged, this, [this] {
        MemHistorico->setPlainText(m_history->IsEmpty() ? QString()
                                                        : m_history->FieldValue(QStringLiteral("ZARN_CONVERSAO_TAB_ORIG_SQL")).toString());
    });
    // The clicked index belongs to the view's own model, so that model is passed on with the row.
    // With the filter row in use, the row number need not be a position in m_rows.
    connect(cxGridSQLTabelaOrigem->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        QAbstractItemModel *model = cxGridSQLTabelaOrigem->view()->model();
        const QString title = model->headerData(index.column(), Qt::Horizontal).toString();
        ShowMemoForm(model, index.row(), title, title);
    });
}

TSourceQueryTab::~TSourceQueryTab()
{
    // The grids are child widgets and are destroyed by the base class, after the members m_rows
    // and m_history have gone. Detaching them here keeps them from pointing at freed tables in
    // between.
    cxGridSQLTabelaOrigem->setTable(nullptr);
    cxGridHistorico->setTable(nullptr);
}

// --- Running the query -------------------------------------------------------------------

bool TSourceQueryTab::isResultShown() const
{
    // Asks whether the panel was hidden on purpose. isVisible would also say no while another tab
    // of the frame is in front, although the result is still open.
    return !Panel3->isHidden();
}

void TSourceQueryTab::showResultPanel()
{
    // A panel that is already open keeps the sizes the user gave it with the splitter.
    if (!Panel3->isHidden())
        return;
    Panel3->show();
    // The splitter may be very low or not laid out yet. A height of 700 is split into 240 and 460;
    // a height of 100 is taken as 480 and split into 240 and 240.
    const int total = qMax(m_splitter->height(), kEditorHeight * 2);
    m_splitter->setSizes({kEditorHeight, total - kEditorHeight});
}

void TSourceQueryTab::closeResult()
{
    // Also frees the rows, so showing a result again takes a new run. The grid lets go of the
    // table before the reset deletes it.
    Panel3->hide();
    pnTreeViewJson->hide();
    cxGridSQLTabelaOrigem->setTable(nullptr);
    m_rows.reset();
}

void TSourceQueryTab::ExecutarSqlGrid()
{
    m_runLock.run({pnlBotoesSQL}, [this] {
        // The earlier result goes before the new query runs, so a failed run cannot leave old rows
        // that look like its answer.
        cxGridSQLTabelaOrigem->setTable(nullptr);
        m_rows.reset();
        showResultPanel();
        pnTreeViewJson->hide();
        const int rows = int(rowCountFromText(rxFirst->text(), 10));
        const CurrentConnections &c = currentConnections();
        PreviewContext context;
        context.SourceEngine = c.SourceEngineName;
        context.TargetEngine = c.TargetEngineName;
        context.SourceVersion = c.SourceEngineVersion;
        context.TargetVersion = c.TargetEngineVersion;
        QSqlDatabase repository = repositoryConnection();
        const int project = c.CurrentProjectId;
        const QString folder = c.SourceFileFolder;
        // Variables as the run replaces them, so the filter shown is the one that will run.
        QStringList errors;
        const QString engine = c.SourceEngineName;
        // Project, repository, folder and engine are captured by value, but the error list by
        // reference. The filter must therefore not outlive this call. Messages about variables and
        // messages about the query end up in the same list.
        context.Filter = [project, repository, folder, engine, &errors](const QString &sql) {
            return ReplaceAtVariables(sql, project, repository, folder, nullptr, 0, 0, &errors,
                                      SqlTextTarget{engine});
        };
        m_rows = PreviewRows(sourceText(cxDBMemEditorSQL), rows, 0,
                             sideConnection(0, c.SourceEngineName, c.SourceEngineVersion), context, errors);
        // A null table is what marks a failed run, not the presence of messages. The return leaves
        // the lambda, so the run lock still ends in its usual way.
        if (!m_rows) {
            cxGridSQLTabelaOrigem->hide();
            MemErrosSQL->setPlainText(errors.join(QLatin1Char('\n')));
            MemErrosSQL->show();
            return;
        }
        MemErrosSQL->hide();
        // The table is set before the columns are fitted, because the widths are measured on the
        // model the grid then shows.
        cxGridSQLTabelaOrigem->setTable(m_rows.get());
        cxGridSQLTabelaOrigem->show();
        fitResultColumns();
        if (c.TargetEngineName.trimmed() == QLatin1String("CouchDB"))
            buildJsonDocument();
    });
}

void TSourceQueryTab::fitResultColumns()
{
    // The query's own column names, whole, and its first values; a long text does not take the
    // whole grid.
    QTableView *view = cxGridSQLTabelaOrigem->view();
    view->resizeColumnsToContents();
    // The limit is a third of the visible width, but at least 100. In a view 900 pixels wide a
    // column of 500 is cut to 300 and one of 20 is widened to 50; in a view of 200 the limit is
    // 100, not 66.
    const int widest = qMax(kResultColumnWidth, view->viewport()->width() / 3);
    for (int column = 0; column < view->model()->columnCount(); ++column)
        view->setColumnWidth(column, qBound(kResultColumnWidth / 2, view->columnWidth(column), widest));
}

void TSourceQueryTab::buildJsonDocument()
{
    pnTreeViewJson->show();
    ShowWaitMessage(tr("Generating JSON Document..."), QStringLiteral("A"));
    // Both widgets are locked while the document is built from the rows the grid shows. They are
    // released below the try block, together with the wait message, so a failed build frees them
    // as well.
    cxGridSQLTabelaOrigem->setEnabled(false);
    TreeViewJson->setEnabled(false);
    try {
        const TJsonValue document = BuildCouchDocument(
            *m_rows, sourceText(cxDBMemEditorSQL), m_frame.currentTargetName(), nullptr,
            DMTolvaren() ? DMTolvaren()->CouchConnectionDestino() : nullptr, [](int, int, TMemTable &) {},
            readCouchDocumentFormats(repositoryConnection()));
        // The tree is filled from the same text that copyJson later puts on the clipboard, so what
        // is copied matches what is shown.
        FLastJsonMem = document.toJson();
        SetJSONTreeView(TreeViewJson, FLastJsonMem);
        m_rows->First();
    } catch (const Error &error) {
        cxGridSQLTabelaOrigem->hide();
        MemErrosSQL->setPlainText(error.message());
        MemErrosSQL->show();
        pnTreeViewJson->hide();
    }
    cxGridSQLTabelaOrigem->setEnabled(true);
    TreeViewJson->setEnabled(true);
    ShowWaitMessage(QString(), QStringLiteral("F"));
}

void TSourceQueryTab::refreshResult()
{
    const QString engine = currentConnections().SourceEngineName.trimmed();
    const QString upper = sourceText(cxDBMemEditorSQL).toUpper();
    // Text with neither word is taken as a plain table name. With the result closed, "CLIENTES" on
    // a Firebird source runs at once, while "select * from CLIENTES" waits for the run button.
    // With the result open, both run again.
    const bool bareName = !upper.contains(QLatin1String("SELECT")) && !upper.contains(QLatin1String("EXECUTE"));
    if (isResultShown() || ((engine == QLatin1String("Firebird") || engine == QLatin1String("CSV")) && bareName))
        ExecutarSqlGrid();
}

// --- Saving, cancelling, clearing --------------------------------------------------------

void TSourceQueryTab::clearCollectedTables()
{
    // The cached field lists and the known aliases come from the text as it was edited. They are
    // dropped together, so the next completion looks its tables up anew.
    m_collected.clear();
    sqlStyler().knownAliases.clear();
}

void TSourceQueryTab::confirmSourceText()
{
    // Saving needs a row that is not finished and has a target name. Otherwise the command ends
    // before the question is asked.
    if (!m_frame.hasRows() || m_frame.currentRowFinished() || m_frame.currentTargetName().isEmpty())
        return;
    if (!askQuestion(tr("Confirma Gravar o SQL/Tabela Abaixo?")))
        return;
    m_frame.saveSourceText();
    clearCollectedTables();
}

void TSourceQueryTab::cancelSourceTextEdit()
{
    // The question is asked only when the row is being edited. What follows this block runs
    // whatever the answer: the result closes, the field map is marked stale and the collected
    // tables are dropped.
    if (m_frame.rowEditing() && askQuestion(tr("Confirma Cancelar o SQL Abaixo?"))) {
        m_frame.cancelSourceText();
        // An empty list makes completionRequested load the keywords again, so the words that the
        // cancelled text brought in do not come back.
        sqlStyler().completion.clear();
        TCompletionSource::sql().clearWords();
    }
    closeResult();
    TfrmFrameGetSetSelTablesConv::FieldMapStale = true;
    clearCollectedTables();
}

void TSourceQueryTab::clearSourceText()
{
    if (!m_frame.hasRows() || m_frame.currentRowFinished())
        return;
    TMemTable &rows = m_frame.tables();
    // The field can be set only while the row is in edit state. Nothing here posts the row, so the
    // user can still confirm or cancel the clearing.
    if (!m_frame.rowEditing())
        rows.Edit();
    cxDBMemEditorSQL->clear();
    rows.SetFieldValue(kOrigem, QVariant());
    sqlStyler().completion.clear();
    TCompletionSource::sql().clearWords();
    clearCollectedTables();
}

// --- Formatting and letter case ----------------------------------------------------------

void TSourceQueryTab::formatSelection()
{
    // Each check ends the command before anything is sent: a read-only editor, an empty selection,
    // no address, an address that is not HTTPS, and the user's refusal.
    if (cxDBMemEditorSQL->isReadOnly())
        return;
    const QString selected = cxDBMemEditorSQL->selectedText();
    if (selected.trimmed().isEmpty()) {
        showWarning(tr("Selecione o SQL a ser formatado"));
        return;
    }
    // The text leaves the machine and the answer becomes the query that runs: only to a
    // service the user named, over HTTPS, and only what the user accepts.
    const QString address =
        GetConfigValue(kFormatServiceSetting, QString(), repositoryConnection()).trimmed();
    if (address.isEmpty()) {
        showInformation(tr("A formatação de SQL pelo serviço online está desligada. Para usá-la, "
                           "informe o endereço HTTPS do serviço na configuração %1.")
                            .arg(kFormatServiceSetting));
        return;
    }
    const QUrl service(address);
    if (!service.isValid() || service.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        service.host().isEmpty()) {
        showWarning(tr("O endereço do serviço de formatação de SQL deve começar por https://: ") + address);
        return;
    }
    if (!askQuestion(tr("O SQL selecionado será enviado para formatação ao serviço %1. Deseja "
                        "continuar?")
                         .arg(service.host())))
        return;
    m_formatLock.run({pnlBotoesSQL}, [&] {
        QString formatted;
        try {
            formatted = formatSql(selected, service);
        } catch (const Error &error) {
            showError(error.message());
            return;
        }
        if (!askQuestion(tr("SQL formatado pelo serviço:\n\n%1\n\nSubstituir o SQL selecionado por este?")
                             .arg(formatted)))
            return;
        // The row goes into edit state only after the answer is accepted, so a failed call or a
        // refusal leaves both the row and the text as they were.
        if (!m_frame.rowEditing())
            m_frame.tables().Edit();
        cxDBMemEditorSQL->replaceSelectedText(formatted);
        m_frame.m_sourceFormatted = true;
    });
}

// 0 makes the selection upper case, 1 lower case, and other values name case. A finished row gets
// the warning instead, and the keyboard handler below relies on that.
void TSourceQueryTab::convertCase(int how)
{
    if (m_frame.currentRowFinished()) {
        showWarning(tr("Só é possivel utilizar as opções de conversão de texto com o Status Não "
                       "Finalizado. Caso queira utilizar essa opção Desmarque o Campo Finalizado na Aba "
                       "[Tabelas Destino]."));
        return;
    }
    if (how == 0)
        cxDBMemEditorSQL->upperCaseSelection();
    else if (how == 1)
        cxDBMemEditorSQL->lowerCaseSelection();
    else
        cxDBMemEditorSQL->nameCaseSelection();
}

// --- History -----------------------------------------------------------------------------

void TSourceQueryTab::loadHistory()
{
    // Emptied before the table id is checked, so a row with id 0 shows an empty history and not
    // that of the row before it.
    m_history->EmptyDataSet();
    MemHistorico->clear();
    const int table = m_frame.currentTableId();
    if (table == 0)
        return;
    // Newest first. The log id breaks the tie between entries that carry the same time.
    QSqlQuery query = runRepositoryQuery(
        {}, QStringLiteral("SELECT ZARN_CONVERSAO_TAB_ORIG_SQL, ZARN_ESTACAO_ALTERACAO, ZARN_CONVERSAO_DATA_HORA_LOG "
                           "FROM ZARN_CONVERSAO_TABELA_LOG_SQL WHERE ZARN_CONVERSAO_TABELAS_ID = ? "
                           "ORDER BY ZARN_CONVERSAO_DATA_HORA_LOG DESC, ZARN_CONVERSAO_TAB_LOG_SQL_ID DESC"),
        {table});
    m_history->DisableControls();
    while (query.next()) {
        QVariant text = query.value(0);
        // Some drivers hand a text blob over as bytes. It is read as UTF-8 here so that the grid,
        // the memo and the comparison all get text.
        if (text.typeId() == QMetaType::QByteArray)
            text = QString::fromUtf8(text.toByteArray());
        m_history->AppendRecord({text, query.value(1).toString().trimmed(), query.value(2)});
    }
    m_history->EnableControls();
    m_history->First();
    // The memo is filled directly, so the first entry shows without waiting for the grid to report
    // a change of row.
    if (!m_history->IsEmpty())
        MemHistorico->setPlainText(m_history->FieldValue(QStringLiteral("ZARN_CONVERSAO_TAB_ORIG_SQL")).toString());
}

void TSourceQueryTab::compareHistory()
{
    const QList<int> rows = cxGridHistorico->selectedRows();
    // The comparison takes exactly two texts; none, one or three selected rows give the warning.
    // The first row in the selection list becomes "SQL 1".
    if (rows.size() != 2) {
        showWarning(tr("Selecione somente 2 Registros para fazer o Compare"));
        return;
    }
    const int field = m_history->FieldIndex(QStringLiteral("ZARN_CONVERSAO_TAB_ORIG_SQL"));
    const QString first = m_history->valueAt(rows.at(0), field).toString();
    const QString second = m_history->valueAt(rows.at(1), field).toString();
    openSeamWindow(desktopSeams().showTextCompare, window(), first, second, QStringLiteral("SQL 1"),
                   QStringLiteral("SQL 2"));
}

void TSourceQueryTab::copyJson()
{
    // The text of the last document built. closeResult does not clear it, so it can still be
    // copied after the result is closed, and it is empty until a first document exists.
    QApplication::clipboard()->setText(FLastJsonMem);
}

// --- Drops -------------------------------------------------------------------------------

int TSourceQueryTab::positionAt(const QPoint &at) const
{
    // Turns a point in viewport pixels into the nearest position in the text. Scintilla counts
    // positions in bytes, not in characters, so the value must be converted before it serves as a
    // line and column.
    return int(cxDBMemEditorSQL->SendScintilla(QsciScintilla::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(at.x()),
                                               static_cast<long>(at.y())));
}

bool TSourceQueryTab::dropOnEditor(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    // The drop is accepted, and true returned, on every path, even when nothing is inserted.
    // Otherwise the editor would go on to handle the same drop itself.
    event->acceptProposedAction();
    if (!m_frame.hasRows() || m_frame.currentRowFinished())
        return true;
    const int position = positionAt(event->position().toPoint());
    int side = -1;
    QStringList names;
    if (data->hasFormat(TfrmFrameGetSetSelTablesConv::FieldNamesMimeType)) {
        // Several dropped names arrive as lines of one text and are inserted together as they are.
        // Trimming takes blanks and line ends off the two ends only.
        const QString name = QString::fromUtf8(data->data(TfrmFrameGetSetSelTablesConv::FieldNamesMimeType)).trimmed();
        if (name.isEmpty())
            return true;
        if (!m_frame.rowEditing())
            m_frame.tables().Edit();
        int line = 0;
        int index = 0;
        cxDBMemEditorSQL->lineIndexFromPosition(position, &line, &index);
        cxDBMemEditorSQL->insertAt(name, line, index);
        m_frame.fieldNameUsed(name);
        return true;
    }
    // Only tables of side 0, the source, have a place in this query, and only the first dropped
    // name is used. Others are accepted and ignored.
    if (TTableListBox::decodeTables(data, side, names) && side == 0 && !names.isEmpty()) {
        const QString engine = currentConnections().SourceEngineName;
        m_frame.guardedCommand([&] { dropSourceTable(names.first().trimmed(), displayTableName(engine, names.first()).trimmed(), position); });
    }
    return true;
}

void TSourceQueryTab::dropSourceTable(const QString &sqlName, const QString &shownName, int position)
{
    TMemTable &rows = m_frame.tables();
    if (!m_frame.rowEditing())
        rows.Edit();
    int line = 0;
    int index = 0;
    cxDBMemEditorSQL->lineIndexFromPosition(position, &line, &index);
    cxDBMemEditorSQL->setCursorPosition(line, index);
    QString text = sqlName;
    // Read before the insertion, as it decides what is inserted: an empty editor gets a whole
    // query, any other text just the name. A single blank already counts as text here.
    const bool empty = cxDBMemEditorSQL->plainText().isEmpty();
    if (empty)
        text = selectTemplate(sqlName, shownName);
    // The insertion takes a line and column, but the caret move after it takes bytes. "AÇÃO"
    // dropped at position 10 has 4 characters and 6 bytes, so the caret goes to 16.
    cxDBMemEditorSQL->insertAt(text, line, index);
    // The caret goes after what was dropped, where the user goes on typing.
    cxDBMemEditorSQL->SendScintilla(QsciScintilla::SCI_GOTOPOS,
                                    static_cast<unsigned long>(position + text.toUtf8().size()));
    if (empty) {
        cxDBMemEditorSQL->setModified(true);
        cxDBMemEditorSQL->setFocus();
        TfrmFrameGetSetSelTablesConv::FieldMapStale = true;
    }
    // The dropped text is kept at once.
    if (!m_frame.rowEditing())
        rows.Edit();
    // The whole editor text is stored, not just the dropped piece. The edit state is checked again
    // just before, because the steps since the first check, a question box among them, may have
    // ended it.
    rows.SetFieldValue(kOrigem, cxDBMemEditorSQL->plainText());
    try {
        rows.Post();
    } catch (...) {
        // A refused post must not leave the row in edit state. The error then goes on to
        // guardedCommand, which dropOnEditor wraps around this call.
        if (m_frame.rowEditing())
            rows.Cancel();
        throw;
    }
}

QString TSourceQueryTab::selectTemplate(const QString &sqlName, const QString &shownName)
{
    const CurrentConnections &c = currentConnections();
    const QString engine = c.SourceEngineName.trimmed();
    if (engine == QLatin1String("XML"))
        return xmlLoadTemplate(shownName);
    if (engine == QLatin1String("CouchDB"))
        return jsonLoadTemplate(shownName);
    // The answer both when the user wants no field list and when no fields could be read, so a
    // drop on an empty editor still gives a query.
    const QString plain = QStringLiteral("SELECT * ") + QLatin1Char('\n') + QStringLiteral("FROM ") + sqlName;
    if (!askQuestion(tr("Deseja incluir os campos da tabela selecionada?")))
        return plain;
    QSqlDatabase source = sideConnection(0, c.SourceEngineName, c.SourceEngineVersion);
    const QStringList fields = GetFieldList(sqlName, c.SourceEngineName, source, 1, c.SourceEngineVersion,
                                            MetadataSettings::readFrom(repositoryConnection()));
    if (fields.isEmpty())
        return plain;
    const QString alias = aliasOf(shownName);
    // The table CLIENTES with the fields ID and NOME gives "SELECT C.ID," then "C.NOME" and "FROM
    // CLIENTES C", each on its own line, apart from what sqlIdentifier does to the names. Seven
    // spaces line the later columns up under the first.
    QStringList columns;
    for (const QString &field : fields)
        columns << alias + QLatin1Char('.') + sqlIdentifier(c.SourceEngineName, field.trimmed());
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(",\n       ")) + QLatin1Char('\n') +
           QStringLiteral("FROM ") + sqlName + QLatin1Char(' ') + alias;
}

// --- Ctrl and the mouse ------------------------------------------------------------------

void TSourceQueryTab::setControlHeld(bool held)
{
    // The flag and the pointer shape change together. The mouse handler compares against the flag,
    // so the cursor is not set again at every move.
    FControl = held;
    cxDBMemEditorSQL->viewport()->setCursor(held ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void TSourceQueryTab::ctrlClick(const QPoint &at)
{
    // The word under the pointer is looked up in the source table list by shown name and by SQL
    // name, ignoring case. The first match is opened and ends the search; a word that is no table
    // does nothing.
    const QString word = cxDBMemEditorSQL->wordAtPoint(at).trimmed();
    if (word.isEmpty())
        return;
    QListWidget *list = m_frame.lstBoxTablesOrigem;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        const QString sqlName = TfrmFrameGetSetSelTablesConv::itemTableName(item);
        if (word.compare(TfrmFrameGetSetSelTablesConv::itemDisplayName(item), Qt::CaseInsensitive) != 0 &&
            word.compare(sqlName, Qt::CaseInsensitive) != 0)
            continue;
        try {
            // A CouchDB document is asked for by the name the user sees, a table by its SQL name.
            if (currentConnections().SourceEngineName.trimmed() == QLatin1String("CouchDB"))
                m_frame.showCouchDocument(tcOrigem, TfrmFrameGetSetSelTablesConv::itemDisplayName(item));
            else
                m_frame.showTableData(tcOrigem, sqlName);
        } catch (const Error &error) {
            showError(error.message());
        }
        return;
    }
}

// --- Completion --------------------------------------------------------------------------

QStringList TSourceQueryTab::collectedFields(int side, const QString &table)
{
    // The side is part of the key, so tables of the same name on the two sides stay apart:
    // "0:CLIENTES" and "1:CLIENTES".
    const QString key = QString::number(side) + QLatin1Char(':') + table;
    const auto found = m_collected.constFind(key);
    if (found != m_collected.cend())
        return *found;
    QStringList fields;
    if (side == 0) {
        const CurrentConnections &c = currentConnections();
        try {
            QSqlDatabase db = sideConnection(0, c.SourceEngineName, c.SourceEngineVersion);
            fields = GetFieldListByKind(c.SourceEngineName, table, 1, db, c.SourceEngineVersion,
                                        MetadataSettings::readFrom(repositoryConnection()));
        } catch (const Error &) {
            // No table by that name: it is not asked again while the text is edited.
        }
    }
    // Empty lists are stored too, and the lookup above counts them as found. Sides other than 0
    // are not read here and give an empty list.
    m_collected.insert(key, fields);
    return fields;
}

void TSourceQueryTab::completionRequested()
{
    TSqlStyler &styler = sqlStyler();
    try {
        // The keywords are loaded when the list is empty, as it is after cancelling or clearing.
        // Later requests only add what the query text brings.
        if (styler.completion.isEmpty())
            m_frame.RefreshEditorKeywords();
    } catch (const Error &) {
        // The words that could be read stay; completion goes on without the rest.
    }
    const CurrentConnections &c = currentConnections();
    // The lists go to the editors only when the text brought new words: sorting every table
    // name of a large source at every key would stall typing.
    if (ExtractSqlTables(styler, cxDBMemEditorSQL->plainText(), 0, c.SourceEngineName, false,
                         c.SourceEngineVersion, [this](int side, const QString &table) { return collectedFields(side, table); }))
        TCompletionSource::sql().setWords(styler.completion);
}

// --- Events ------------------------------------------------------------------------------

bool TSourceQueryTab::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *viewport = cxDBMemEditorSQL->viewport();
    const QEvent::Type type = event->type();
    if (watched == viewport) {
        // Both events derive from QDropEvent, so one cast serves. They must be accepted here, or
        // Qt would refuse the drop and the Drop branch would not be reached.
        if (type == QEvent::DragEnter || type == QEvent::DragMove) {
            auto *drag = static_cast<QDropEvent *>(event);
            const QMimeData *data = drag->mimeData();
            if (data->hasFormat(TTableListBox::MimeType) ||
                data->hasFormat(TfrmFrameGetSetSelTablesConv::FieldNamesMimeType) ||
                qobject_cast<QListWidget *>(drag->source())) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (type == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            const QMimeData *data = drop->mimeData();
            if (data->hasFormat(TTableListBox::MimeType) ||
                data->hasFormat(TfrmFrameGetSetSelTablesConv::FieldNamesMimeType))
                return dropOnEditor(drop);
        } else if (type == QEvent::MouseMove) {
            // Ctrl may be pressed or released while another control has the focus and the editor
            // gets no key event. The modifiers of the mouse event put the flag right.
            const bool held = static_cast<QMouseEvent *>(event)->modifiers() & Qt::ControlModifier;
            if (held != FControl)
                setControlHeld(held);
        } else if (type == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // The click is consumed, so the caret and the selection stay where they were while the
            // table opens.
            if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier)) {
                m_frame.guardedCommand([&] { ctrlClick(mouse->position().toPoint()); });
                return true;
            }
        } else if (type == QEvent::Leave && FControl) {
            setControlHeld(false);
        }
    } else if (watched == cxDBMemEditorSQL && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only the pointer changes. Returning false lets the editor see the key as well, so its
        // own Ctrl shortcuts keep working.
        if (key->key() == Qt::Key_Control) {
            setControlHeld(type == QEvent::KeyPress);
            return false;
        }
        if (type != QEvent::KeyPress)
            return false;
        // Escape is taken only while there is a result to close. Otherwise it goes on to the
        // editor.
        if (key->key() == Qt::Key_Escape && isResultShown()) {
            closeResult();
            return true;
        }
        // Ctrl+Shift+U and Ctrl+Alt+U do not count as Ctrl+U. Modifiers outside the mask, such as
        // the keypad's, are ignored.
        const bool ctrlOnly = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) ==
                              Qt::ControlModifier;
        // On a finished row the keys go to convertCase, which explains why the text cannot be
        // changed. On an open row they pass through to the editor.
        if (ctrlOnly && (key->key() == Qt::Key_U || key->key() == Qt::Key_L) && m_frame.currentRowFinished()) {
            convertCase(key->key() == Qt::Key_U ? 0 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tolvaren
