/*
 * Builds one SQL editor tab and carries its query between the repository, the editor, a background
 * runner and a history list. Execute saves an edited text, logging its predecessor, and hands over
 * to run, which packs text, side, row limit and connection descriptions into a request; the
 * runner's finished signal leads to runFinished, which fills the grid or the count caption. Saving
 * depends on two marks, the editor's modified flag and m_sideChanged. The public ids must be set
 * before RefreshEditor or Save can reach a row. Keyword and completion lists come from shared
 * accessors, so an editor refills them when it becomes active.
 */
#include "frmeditorsql.h"

#include "base/frmcomum.h"
#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/sideconnections.h"
#include "db/connectionfactory.h"
#include "historyrows.h"
#include "memtable/memtable.h"
#include "metadata/queryrunner.h"
#include "repository/repositoryrows.h"
#include "sql/editorkeywords.h"
#include "text/textutils.h"
#include "toolkit/codeeditor.h"
#include "toolkit/datagrid.h"
#include "windowhelpers.h"
#include "wizard/desktopseams.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

// The history table, its grid column, the memo and CompareHistory look up the logged text by this
// one name.
const QString kLogSql = QStringLiteral("ZARN_SQL_EDITOR_LOG_SQL");
// Kept untranslated because the constructor, stop and runFinished all put it through tr. The
// context in the macro has to match the class, or tr finds no translation.
const char *const kCountCaption = QT_TRANSLATE_NOOP("tolvaren::TfrmEditorSQL", "Get Count Records");

} // namespace

// Builds the widgets first and connects the signals last, so that filling the combo box and adding
// the tabs run no handler. Widgets belong to their Qt parents; m_history, m_comum and m_result
// belong to smart pointers, which release them before the child widgets are deleted.
TfrmEditorSQL::TfrmEditorSQL(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(tr("Editor SQL"));
    m_runner = new TQueryRunner(this);
    m_history = std::make_unique<TMemTable>();
    m_history->AddFieldDef(kLogSql, ftMemo);
    m_history->AddFieldDef(QStringLiteral("ZARN_SQL_EDITOR_LOG_ESTACAO"), ftString, 200);
    m_history->AddFieldDef(QStringLiteral("ZARN_SQL_EDITOR_LOG_DATA_HORA"), ftDateTime);
    m_history->CreateDataSet();

    cbbTipo = new QComboBox(this);
    cbbTipo->setObjectName(QStringLiteral("cbbTipo"));
    // The item data, not the index, is the side number stored in the repository: 1 for source, 2
    // for target.
    cbbTipo->addItem(tr("Origem"), 1);
    cbbTipo->addItem(tr("Destino"), 2);
    const auto button = [this](QPushButton *&field, const char *name, const QString &caption) {
        field = new QPushButton(caption, this);
        field->setObjectName(QLatin1String(name));
    };
    button(btnExecutar, "btnExecutar", tr("Executar SQL (F9)"));
    button(btnLimpar, "btnLimpar", tr("Limpar SQL Abaixo"));
    button(btnCount, "btnCount", tr(kCountCaption));
    button(btnParar, "btnParar", tr("Parar"));
    // Nothing runs yet, so there is nothing to stop; setBusy switches this button opposite to the
    // others.
    btnParar->setEnabled(false);
    spnPrimeiros = new QSpinBox(this);
    spnPrimeiros->setObjectName(QStringLiteral("spnPrimeiros"));
    // At least one row is asked for, and the upper end is the largest 32-bit signed int. The value
    // goes unchanged into the request's maxRows.
    spnPrimeiros->setRange(1, 2147483647);
    spnPrimeiros->setValue(1000);
    auto *bar = new QHBoxLayout;
    bar->addWidget(cbbTipo);
    bar->addWidget(btnExecutar);
    bar->addWidget(btnLimpar);
    bar->addWidget(btnCount);
    bar->addWidget(btnParar);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(tr("Primeiros:"), this));
    bar->addWidget(spnPrimeiros);
    bar->addWidget(new QLabel(tr("Registro(s)"), this));
    bar->addStretch(1);

    pgEditor = new QTabWidget(this);
    pgEditor->setObjectName(QStringLiteral("pgEditor"));
    tbsEditor = new QWidget;
    tbsEditor->setObjectName(QStringLiteral("tbsEditor"));
    memSQL = new TCodeEditor(TCompletionSource::Language::Sql, tbsEditor);
    memSQL->setObjectName(QStringLiteral("memSQL"));
    (new QVBoxLayout(tbsEditor))->addWidget(memSQL);
    pgEditor->addTab(tbsEditor, tr("Editor"));
    tbsResult = new QWidget;
    tbsResult->setObjectName(QStringLiteral("tbsResult"));
    btnAtualizar = new QPushButton(tr("Atualizar"), tbsResult);
    btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
    gridResult = new TDataGrid(tbsResult);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->setReadOnly(true);
    auto *resultLayout = new QVBoxLayout(tbsResult);
    resultLayout->addWidget(btnAtualizar, 0, Qt::AlignLeft);
    resultLayout->addWidget(gridResult, 1);
    pgEditor->addTab(tbsResult, tr("Result"));
    tbsHistorico = new QWidget;
    tbsHistorico->setObjectName(QStringLiteral("tbsHistorico"));
    gridHistorico = new TDataGrid(tbsHistorico);
    gridHistorico->setObjectName(QStringLiteral("gridHistorico"));
    gridHistorico->setTable(m_history.get());
    // The divisions are integer ones, so the three columns receive 42, 24 and 28.
    gridHistorico->setColumns({historyColumn(kLogSql, tr("Histórico SQL"), 300 / 7),
                               historyColumn(QStringLiteral("ZARN_SQL_EDITOR_LOG_ESTACAO"), tr("Alterado por (Estação/IP)"), 170 / 7),
                               historyColumn(QStringLiteral("ZARN_SQL_EDITOR_LOG_DATA_HORA"), tr("Data/Hora Histórico"), 200 / 7)});
    gridHistorico->setReadOnly(true);
    gridHistorico->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected at once, which the Compare SQL command needs to have two texts
    // to work with.
    gridHistorico->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_comum = std::make_unique<TfrmComum>(this);
    PopMenuGrid = new QMenu(gridResult);
    PopMenuGrid->setObjectName(QStringLiteral("PopMenuGrid"));
    gridResult->setPopupMenu(PopMenuGrid);
    connect(PopMenuGrid, &QMenu::aboutToShow, this, [this] {
        m_comum->SetConfigPopMenuGrid(PopMenuGrid, gridResult->view(), side() == 2 ? tcDestino : tcOrigem,
                                      gridResult->view()->model(), gridResult->view(), memSQL->text().trimmed());
    });
    auto *historyMenu = new QMenu(gridHistorico);
    QAction *compare = historyMenu->addAction(tr("Compare SQL"));
    compare->setObjectName(QStringLiteral("CompareSQL"));
    gridHistorico->setPopupMenu(historyMenu);
    connect(compare, &QAction::triggered, this, [this] { CompareHistory(); });
    memHistorico = new QPlainTextEdit(tbsHistorico);
    memHistorico->setObjectName(QStringLiteral("memHistorico"));
    memHistorico->setReadOnly(true);
    auto *historyLayout = new QVBoxLayout(tbsHistorico);
    historyLayout->addWidget(gridHistorico, 2);
    historyLayout->addWidget(memHistorico, 1);
    pgEditor->addTab(tbsHistorico, tr("Histórico"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(pgEditor, 1);

    // Adds a command to the SQL memo. The widget context limits its shortcut to the time the memo
    // has the focus, so several open editors can carry the same key without ambiguity. An empty
    // key makes a command without a shortcut.
    const auto memoCommand = [this](const QString &caption, const QKeySequence &key, std::function<void()> slot) {
        auto *action = new QAction(caption, memSQL);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        memSQL->addAction(action);
        connect(action, &QAction::triggered, this, slot);
    };
    memoCommand(tr("Executar Script"), {}, [this] { Execute(); });
    memoCommand(tr("Gravar SQL"), {}, [this] { Save(); });
    memSQL->addTextCommands();
    memoCommand(tr("Variáveis de Entrada"), QKeySequence(QStringLiteral("Ctrl+G")), [this] {
        // The keyword lists are loaded again after this call, for the same project id, so that
        // they take in changed variables.
        openSeamWindow(desktopSeams().showVariablesRegister, window(), FZarnConversaoId);
        GetCarregaCodeSql();
    });

    connect(btnExecutar, &QPushButton::clicked, this, [this] { Execute(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { ClearBelow(); });
    connect(btnCount, &QPushButton::clicked, this, [this] { Count(); });
    connect(btnParar, &QPushButton::clicked, this, [this] { stop(); });
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(memSQL, &TCodeEditor::runRequested, this, [this] { Execute(); });
    connect(memSQL, &TCodeEditor::saveRequested, this, [this] { Save(); });
    // Derives completion words from the tables named in the current text. The engine name and
    // version must belong to the same side as the index passed, 0 for source and 1 for target. The
    // words are replaced only when ExtractSqlTables returns true.
    connect(memSQL, &TCodeEditor::completionRequested, this, [this] {
        const CurrentConnections &c = currentConnections();
        const bool target = side() == 2;
        try {
            if (ExtractSqlTables(sqlStyler(), memSQL->plainText(), target ? 1 : 0,
                                 target ? c.TargetEngineName : c.SourceEngineName, false,
                                 target ? c.TargetEngineVersion : c.SourceEngineVersion))
                TCompletionSource::sql().setWords(sqlStyler().completion);
        } catch (const Error &) {
            // Completion goes on with the words it has.
        }
    });
    // A change by the user marks the side as unsaved and loads the other side's keywords. While
    // RefreshEditor sets the box from the stored row, m_loading keeps that from counting as an
    // edit.
    connect(cbbTipo, &QComboBox::currentIndexChanged, this, [this] {
        if (m_loading)
            return;
        m_sideChanged = true;
        GetCarregaCodeSql();
    });
    connect(spnPrimeiros, &QSpinBox::editingFinished, this, [this] {
        if (spnPrimeiros->cleanText().trimmed().isEmpty())
            spnPrimeiros->setValue(10);
    });
    // The history is read each time its page is opened, not when the editor is created, so entries
    // logged since the last visit appear.
    connect(pgEditor, &QTabWidget::currentChanged, this, [this] {
        if (pgEditor->currentWidget() != tbsHistorico)
            return;
        try {
            LoadHistory();
        } catch (const Error &error) {
            showError(error.message());
        }
    });
    // The memo reads the table's current row, so it depends on the grid and m_history moving
    // together. An empty table gives an empty memo.
    connect(gridHistorico, &TDataGrid::currentRowChanged, this, [this] {
        memHistorico->setPlainText(m_history->IsEmpty() ? QString() : m_history->FieldValue(kLogSql).toString());
    });
    // The column header serves as both titles of the memo window.
    connect(gridResult->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        QAbstractItemModel *model = gridResult->view()->model();
        const QString title = model->headerData(index.column(), Qt::Horizontal).toString();
        ShowMemoForm(model, index.row(), title, title);
    });
    // The runner's result does not tell a count from a row run here, so m_counting, set by run,
    // decides how it is handled.
    connect(m_runner, &TQueryRunner::finished, this,
            [this](const QueryRunResult &result) { runFinished(m_counting, result); });
}

// Detaches the grids while their tables still exist: the members m_result and m_history are
// destroyed before the base class deletes the child grids, which would otherwise be left pointing
// at freed tables.
TfrmEditorSQL::~TfrmEditorSQL()
{
    gridResult->setTable(nullptr);
    gridHistorico->setTable(nullptr);
    // A pending change of the text or side is kept when the window goes.
    try {
        // An Error must be caught here, because an exception leaving a destructor ends the
        // program.
        Save();
    } catch (const Error &error) {
        showError(error.message());
    }
}

// Anything other than 2, an empty selection included, counts as source, so callers can rely on
// getting 1 or 2.
int TfrmEditorSQL::side() const
{
    return cbbTipo->currentData().toInt() == 2 ? 2 : 1;
}

// Loads side and text under m_loading, then clears the side mark and refreshes the keywords once
// for the side just loaded. If the row is not found, the editor keeps its present text and side.
void TfrmEditorSQL::RefreshEditor()
{
    QSqlQuery query = runRepositoryQuery({},
                                         QStringLiteral("SELECT ZARN_SQL_EDITOR_TYPE_FIND, ZARN_SQL_EDITOR_SQL FROM "
                                                        "ZARN_SQL_EDITOR WHERE ZARN_SQL_EDITOR_ID = ?"),
                                         {FSQLEditorId});
    m_loading = true;
    if (query.next()) {
        // The stored number becomes a list index: 2 selects index 1, while 1, null or any other
        // value selects index 0.
        cbbTipo->setCurrentIndex(query.value(0).toInt() == 2 ? 1 : 0);
        memSQL->setPlainText(blobText(query.value(1)));
    }
    m_sideChanged = false;
    m_loading = false;
    GetCarregaCodeSql();
}

// Fills the shared styler for the chosen side and copies its lists into the completion source. The
// table list, engine version and index all have to come from the same side. The list is copied
// before its line feeds become carriage returns, so the field itself stays unchanged.
void TfrmEditorSQL::GetCarregaCodeSql()
{
    const CurrentConnections &c = currentConnections();
    const bool target = side() == 2;
    TSqlStyler &styler = sqlStyler();
    try {
        SetHighlighterKeywords(styler, target ? 1 : 0, QString(),
                               QString(target ? FListTabelasDest : FListTabelasOrg).replace(QLatin1Char('\n'), QLatin1Char('\r')),
                               FZarnConversaoId, true, false, true, target ? c.TargetEngineVersion : c.SourceEngineVersion);
    } catch (const Error &) {
        // On failure the completion source is not touched and keeps its former lists.
        return;
    }
    TCompletionSource::sql().setLists(styler.completion, styler.keywords, styler.tables);
}

// Another editor may have filled the shared completion lists meanwhile, so they are loaded again
// for this one.
void TfrmEditorSQL::activated()
{
    GetCarregaCodeSql();
    pgEditor->setCurrentWidget(tbsEditor);
}

// Errors pass to the caller: Execute and the destructor show them. An editor with id 0 has no row
// and writes nothing.
void TfrmEditorSQL::Save()
{
    if (FSQLEditorId == 0 || (!memSQL->isModified() && !m_sideChanged))
        return;
    const QString text = memSQL->plainText();
    // An empty text is stored as a string-typed null instead of an empty string; RefreshEditor
    // reads the value back through blobText.
    runRepositoryQuery({},
                       QStringLiteral("UPDATE ZARN_SQL_EDITOR SET ZARN_SQL_EDITOR_TYPE_FIND = ?, ZARN_SQL_EDITOR_SQL = ? "
                                      "WHERE ZARN_SQL_EDITOR_ID = ?"),
                       {side(), text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text), FSQLEditorId});
    // Reached only when the update did not throw, so after a failure both marks stay set and the
    // next Save tries again.
    memSQL->setModified(false);
    m_sideChanged = false;
}

// Switches between the idle and running state. The editor and side box stay usable during a run,
// since the request carries its own copy of the text and side.
void TfrmEditorSQL::setBusy(bool busy)
{
    for (QWidget *w : std::initializer_list<QWidget *>{btnExecutar, btnCount, btnAtualizar, btnLimpar})
        w->setEnabled(!busy);
    btnParar->setEnabled(busy);
}

bool TfrmEditorSQL::isRunning() const
{
    return m_runner->isRunning();
}

// Returns the buttons to idle at once instead of waiting for the finished signal, and takes back
// the counting caption that Count may have set.
void TfrmEditorSQL::stop()
{
    if (!m_runner->isRunning())
        return;
    m_runner->stop();
    setBusy(false);
    btnCount->setText(tr(kCountCaption));
}

// Drops the old result before anything else, so even an empty text leaves the grid empty. A
// failure while logging or saving is shown, but the query still runs, because run takes its text
// from the editor and not from the repository.
void TfrmEditorSQL::Execute()
{
    if (m_runner->isRunning())
        return;
    // The grid lets go of the table first; resetting the pointer may free it.
    gridResult->setTable(nullptr);
    m_result.reset();
    if (FMemoLogErros)
        FMemoLogErros->clear();
    const QString text = memSQL->plainText().trimmed();
    if (text.isEmpty()) {
        showWarning(tr("Não há SQL a ser executado."));
        return;
    }
    try {
        // The text stored before this edit goes to the history once, then the new text is
        // stored.
        if (memSQL->isModified()) {
            // Row 0 is the newest entry because LoadHistory sorts downwards by time. Until the
            // history has been opened in this editor, newest stays empty, so an edited text always
            // differs and is logged. Once it is loaded, a text equal to row 0 apart from outer
            // blanks makes no new entry.
            const QString newest = m_history->IsEmpty() || !m_historyOpened
                                       ? QString()
                                       : m_history->valueAt(0, m_history->FieldIndex(kLogSql)).toString();
            if (text != newest.trimmed())
                LogSqlEditorChange(FSQLEditorId);
        }
        Save();
    } catch (const Error &error) {
        showError(error.message());
    }
    run(false);
}

// Counts the text as it stands in the editor, without saving or logging it. The caption stays on
// the waiting text until runFinished or stop replaces it.
void TfrmEditorSQL::Count()
{
    if (m_runner->isRunning() || memSQL->plainText().trimmed().isEmpty())
        return;
    btnCount->setText(tr("Contando..."));
    run(true);
}

// Repeats the query with the current text, side and row limit, without saving. It needs an earlier
// result: after an Execute that brought no rows table, m_result is null and this does nothing.
void TfrmEditorSQL::Refresh()
{
    if (!m_result || m_runner->isRunning())
        return;
    run(false);
}

// Gathers what the worker needs while still on this thread. Qt allows a database connection to be
// used only in the thread that created it, so the request holds descriptions instead of the open
// connections.
void TfrmEditorSQL::run(bool count)
{
    const CurrentConnections &c = currentConnections();
    // The saved side 1 or 2 becomes the index 0 or 1 that the connection and request use.
    const int s = side() - 1;
    QueryRunRequest request;
    request.mode = count ? QueryRunRequest::Mode::Count : QueryRunRequest::Mode::Rows;
    request.text = memSQL->plainText().trimmed();
    request.maxRows = spnPrimeiros->value();
    request.side = s;
    request.context.SourceEngine = c.SourceEngineName.trimmed();
    request.context.TargetEngine = c.TargetEngineName.trimmed();
    request.context.SourceVersion = c.SourceEngineVersion;
    request.context.TargetVersion = c.TargetEngineVersion;
    const QString engine = s == 0 ? request.context.SourceEngine : request.context.TargetEngine;
    const QSqlDatabase db = sideConnection(s, engine, s == 0 ? c.SourceEngineVersion : c.TargetEngineVersion);
    // Without an open connection the request keeps its default description, and the run is still
    // started.
    if (db.isValid() && db.isOpen())
        request.connection = connectionDescription(db.connectionName());
    request.repository = connectionDescription(repositoryConnection().connectionName());
    request.projectId = FZarnConversaoId;
    request.sourcePath = c.SourceFileFolder;
    try {
        request.metadata = MetadataSettings::readFrom(repositoryConnection());
    } catch (const Error &) {
        // The defaults serve the column list.
    }
    // Set before start, so that a finished signal, however early, finds the right kind of run.
    m_counting = count;
    setBusy(true);
    m_runner->start(request);
}

// Ends either kind of run. Error lines are appended for both, and since only Execute clears that
// memo, those of repeated counts and refreshes add up. A count leaves the result grid as it was.
void TfrmEditorSQL::runFinished(bool count, const QueryRunResult &result)
{
    setBusy(false);
    if (FMemoLogErros && !result.errorLines.isEmpty())
        FMemoLogErros->appendPlainText(result.errorLines.join(QLatin1Char('\n')));
    if (count) {
        // A negative count means there is no number to show, so the normal caption returns. Zero
        // is a valid count and reads "0 Records".
        btnCount->setText(result.count < 0 ? tr(kCountCaption) : tr("%1 Records").arg(result.count));
        return;
    }
    m_result = result.rows;
    gridResult->setTable(m_result.get());
    // The page changes only when there is a table; a run without one leaves the user where they
    // were.
    if (m_result)
        pgEditor->setCurrentWidget(tbsResult);
    if (FMemoTipoCampo && m_result)
        FMemoTipoCampo->setPlainText(result.columnLines.join(QLatin1Char('\n')));
}

// The history entry comes before the clearing; if it fails, the text stays in the editor.
void TfrmEditorSQL::ClearBelow()
{
    try {
        LogSqlEditorChange(FSQLEditorId);
    } catch (const Error &error) {
        showError(error.message());
        return;
    }
    memSQL->clear();
}

// Rebuilds the in-memory history from the log. Entries with the same time are ordered by id, the
// higher first, so that row 0 is the latest entry, which Execute relies on.
void TfrmEditorSQL::LoadHistory()
{
    // From here on Execute may compare with row 0.
    m_historyOpened = true;
    m_history->EmptyDataSet();
    memHistorico->clear();
    QSqlQuery query = runRepositoryQuery(
        {},
        QStringLiteral("SELECT ZARN_SQL_EDITOR_LOG_SQL, ZARN_SQL_EDITOR_LOG_ESTACAO, ZARN_SQL_EDITOR_LOG_DATA_HORA "
                       "FROM ZARN_SQL_EDITOR_LOG WHERE ZARN_SQL_EDITOR_ID = ? "
                       "ORDER BY ZARN_SQL_EDITOR_LOG_DATA_HORA DESC, ZARN_SQL_EDITOR_LOG_ID DESC"),
        {FSQLEditorId});
    loadHistoryRows(*m_history, query);
    // Fills the memo directly, so that it shows the current row even if loading raises no row
    // change in the grid.
    if (!m_history->IsEmpty())
        memHistorico->setPlainText(m_history->FieldValue(kLogSql).toString());
}

void TfrmEditorSQL::CompareHistory()
{
    compareHistoryRows(gridHistorico, *m_history, kLogSql, window());
}

} // namespace tolvaren
