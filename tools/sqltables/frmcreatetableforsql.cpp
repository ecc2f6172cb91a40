/*
 * Holds table definitions in two in-memory tables and edits them through one shared panel. Before
 * a handler reads, switches or saves definitions, postEditor copies the panel into the row named
 * by m_editing; an empty m_editing means the panel belongs to no row. The list, the panel and the
 * rows are tied together by the table name alone, which FilterDefinition turns into a cursor
 * position. Deleting only sets a row's status to "D", and saving hands both tables to the
 * repository. Creating saves first, copies the selected rows into a request and runs it on a pool
 * thread, with m_job non-null until finished runs.
 */
#include "sqltables/frmcreatetableforsql.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "common/workerlink.h"
#include "datamodule/sideconnections.h"
#include "ddl/sqltabledefinitions.h"
#include "frmauxocorrencia.h"
#include "memtable/memtable.h"
#include "querygrid.h"
#include "repository/repositoryrows.h"
#include "sqltables/frmcreatetableforsqlfields.h"
#include "toolkit/codeeditor.h"
#include "waitwindowguard.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QThreadPool>
#include <QVBoxLayout>

namespace tolvaren {

using namespace sqltables;

namespace {

// The rows keep check boxes as text. Readers compare with "S", so an empty or unknown value loads
// as unchecked.
QString flagText(bool checked)
{
    return checked ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

// Builds the widgets without captions; setTexts supplies those on each show. The worker link is a
// shared pointer because the callbacks given to the job hold it too and may outlast the window.
TfrmCreateTableForSQL::TfrmCreateTableForSQL(QWidget *owner, const QStringList &targetTables)
    : QDialog(owner), TfrmComum(this), m_targetTables(targetTables),
      m_definitions(std::make_unique<TMemTable>()), m_fields(std::make_unique<TMemTable>()),
      m_link(std::make_shared<TWorkerLink>(this))
{
    setObjectName(QStringLiteral("frmCreateTableForSQL"));
    CreateSqlTableDataSets(*m_definitions, *m_fields);

    lstTabelas = new QListWidget(this);
    lstTabelas->setObjectName(QStringLiteral("lstTabelas"));
    lstTabelas->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstTabelas->setContextMenuPolicy(Qt::CustomContextMenu);
    popupLista = new QMenu(this);
    // Every menu entry goes through the same two guards. It does nothing while a creation runs,
    // since the handlers change the rows, and an Error is shown here because an exception must not
    // escape into Qt's event loop. Handlers such as ConfigureFields therefore let their errors
    // propagate.
    const auto item = [this](const char *name, void (TfrmCreateTableForSQL::*handler)()) {
        QAction *action = popupLista->addAction(QString());
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, handler] {
            if (isCreating())
                return;
            try {
                (this->*handler)();
            } catch (const Error &error) {
                showError(error.message());
            }
        });
    };
    // The order of these four calls is fixed by setTexts, which assigns captions by position: the
    // first action gets the first caption. A new entry needs its caption at the same index.
    item("CriarConfiguracaoTabelaSQL1", &TfrmCreateTableForSQL::NewDefinition);
    item("ExcluirConfiguracaoTabelaSQL1", &TfrmCreateTableForSQL::DeleteDefinitions);
    item("ConfigurarCampos1", &TfrmCreateTableForSQL::ConfigureFields);
    item("ExcluirConfiguracaoCampos1", &TfrmCreateTableForSQL::DeleteFieldSettings);
    connect(lstTabelas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popupLista->popup(lstTabelas->mapToGlobal(at)); });
    // The editor opens on a click, not on a change of the current row. The setCurrentRow call in
    // NewDefinition therefore leaves the panel closed, and moving with the keyboard changes the
    // current item while m_editing still names the earlier one.
    connect(lstTabelas, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *) { ShowDefinitionEditor(); });

    pnCriarSQL = new QWidget(this);
    pnCriarSQL->setObjectName(QStringLiteral("pnCriarSQL"));
    memSQL = new TCodeEditor(TCompletionSource::Language::Sql, pnCriarSQL);
    memSQL->setObjectName(QStringLiteral("memSQL"));
    chkCriarETL = new QCheckBox(pnCriarSQL);
    chkRecriar = new QCheckBox(pnCriarSQL);
    lblPrimeiros = new QLabel(pnCriarSQL);
    rxFirst = new QSpinBox(pnCriarSQL);
    rxFirst->setRange(1, std::numeric_limits<int>::max());
    rxFirst->setValue(100);
    lblRegistros = new QLabel(pnCriarSQL);
    btnExecutarSQL = new QPushButton(pnCriarSQL);
    btnLimparSQL = new QPushButton(pnCriarSQL);
    pnPreview = new QWidget(pnCriarSQL);
    gridPreview = new QTableView(pnPreview);
    gridPreview->setObjectName(QStringLiteral("gridPreview"));
    MemErrosSQL = new QPlainTextEdit(pnPreview);
    MemErrosSQL->setReadOnly(true);
    auto *previewLayout = new QVBoxLayout(pnPreview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(gridPreview, 1);
    previewLayout->addWidget(MemErrosSQL);
    pnPreview->hide();
    auto *options = new QHBoxLayout;
    options->addWidget(chkCriarETL);
    options->addWidget(chkRecriar);
    options->addStretch(1);
    options->addWidget(lblPrimeiros);
    options->addWidget(rxFirst);
    options->addWidget(lblRegistros);
    options->addWidget(btnExecutarSQL);
    options->addWidget(btnLimparSQL);
    auto *split = new QSplitter(Qt::Vertical, pnCriarSQL);
    split->addWidget(memSQL);
    split->addWidget(pnPreview);
    auto *editorLayout = new QVBoxLayout(pnCriarSQL);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->addLayout(options);
    editorLayout->addWidget(split, 1);
    pnCriarSQL->hide();
    connect(btnExecutarSQL, &QPushButton::clicked, this, [this] { ExecutarSQL(); });
    connect(memSQL, &TCodeEditor::runRequested, this, [this] { ExecutarSQL(); });
    connect(btnLimparSQL, &QPushButton::clicked, this, [this] { LimparSQL(); });
    // The boxes are stored as soon as they are toggled, while the SQL text waits for the next
    // postEditor. Toggles caused by loading a definition are ignored because m_editing is empty at
    // that moment.
    connect(chkCriarETL, &QCheckBox::toggled, this, [this] { postEditor(); });
    connect(chkRecriar, &QCheckBox::toggled, this, [this] { postEditor(); });

    btnCriarTabela = new QPushButton(this);
    btnCancel = new QPushButton(this);
    btnSalvarSair = new QPushButton(this);
    connect(btnCriarTabela, &QPushButton::clicked, this, [this] { btnCreateTableClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A failed save leaves the window open, so the definitions in memory can be corrected and
    // saved again.
    connect(btnSalvarSair, &QPushButton::clicked, this, [this] {
        if (!isCreating() && SaveCreateTableDefinitions(true))
            accept();
    });

    auto *body = new QSplitter(Qt::Horizontal, this);
    body->addWidget(lstTabelas);
    body->addWidget(pnCriarSQL);
    body->setStretchFactor(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCriarTabela);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnSalvarSair);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(body, 1);
    layout->addLayout(buttons);
    resize(900, 600);
}

TfrmCreateTableForSQL::~TfrmCreateTableForSQL()
{
    // The worker's callbacks capture this window and reach it only through the link, so the link
    // is cut before the job is told to stop. The pool task holds its own reference to the job,
    // which keeps the job alive after m_job is destroyed here.
    m_link->cut();
    if (m_job)
        m_job->stop();
}

void TfrmCreateTableForSQL::setTexts()
{
    setWindowTitle(tr("Criar Tabela de SQL"));
    const QStringList captions{tr("&Criar Configuração Tabela de SQL"),
                               tr("&Excluir Configuração Tabela de SQL"), tr("Con&figurar Campos"),
                               tr("E&xcluir Configuração Campos")};
    for (int i = 0; i < captions.size(); ++i)
        popupLista->actions().at(i)->setText(captions.at(i));
    chkCriarETL->setText(tr("Criar ETL Tabela?"));
    chkRecriar->setText(tr("Recriar Tabela?"));
    lblPrimeiros->setText(tr("Primeiros:"));
    lblRegistros->setText(tr("Registros:"));
    btnExecutarSQL->setText(tr("Executar SQL"));
    btnLimparSQL->setText(tr("Limpar SQL"));
    btnCriarTabela->setText(tr("&Criar Tabela"));
    btnCancel->setText(tr("&Cancel"));
    btnSalvarSair->setText(tr("&Salvar e Sair"));
}

void TfrmCreateTableForSQL::showEvent(QShowEvent *event)
{
    setTexts();
    // Forgetting the edited name before the reload keeps text left in the panel from a previous
    // show out of a freshly loaded row of the same name.
    m_editing.clear();
    pnCriarSQL->hide();
    try {
        LoadDefinitions(currentConnections().CurrentProjectId);
    } catch (const Error &error) {
        // A failed load is reported and the window still opens.
        showError(error.message());
    }
    QDialog::showEvent(event);
}

void TfrmCreateTableForSQL::reject()
{
    // The run writes into the window's rows: it ends first.
    if (isCreating())
        return;
    QDialog::reject();
}

void TfrmCreateTableForSQL::closeEvent(QCloseEvent *event)
{
    // The window's close button arrives here and Escape arrives in reject, so both need the check
    // for a running creation.
    if (isCreating()) {
        event->ignore();
        return;
    }
    pnCriarSQL->hide();
    QDialog::closeEvent(event);
}

// List entries carry just the name, with no row number or id behind them. Their text must stay
// equal to the row's Name, or the lookups by entry text find nothing.
void TfrmCreateTableForSQL::LoadDefinitions(int projectId)
{
    lstTabelas->clear();
    LoadSqlTableDefinitions(repositoryConnection(), projectId, *m_definitions, *m_fields);
    const int name = m_definitions->FieldIndex(Name);
    for (int row = 0; row < m_definitions->RecordCount(); ++row)
        lstTabelas->addItem(m_definitions->valueAt(row, name).toString());
}

// On success the table's cursor stays on the row found, and callers rely on that for the
// FieldValue, Edit and Post calls that follow. The comparison is exact, including case. On failure
// the cursor has run past the last row, so nothing may be read from it.
bool TfrmCreateTableForSQL::FilterDefinition(const QString &name)
{
    // Deleted rows stay in memory; a new definition may reuse their name.
    TMemTable &t = *m_definitions;
    for (t.First(); !t.Eof(); t.Next())
        if (t.FieldValue(Name).toString() == name &&
            t.FieldValue(Status).toString() != QLatin1String("D"))
            return true;
    return false;
}

// Looks for the name with status "I" and then with status "U". A name whose only row is marked "D"
// counts as free: delete CLIENTES, and CLIENTES can be defined again before any save.
bool TfrmCreateTableForSQL::DefinitionExists(const QString &name)
{
    return m_definitions->Locate(QStringLiteral("%1;%2").arg(Name, Status),
                                 QVariantList{name, QStringLiteral("I")}) ||
           m_definitions->Locate(QStringLiteral("%1;%2").arg(Name, Status),
                                 QVariantList{name, QStringLiteral("U")});
}

// This moves the definitions cursor to the row of m_editing, which need not be the list's current
// item. A caller that needs another row has to call FilterDefinition again afterwards. With no
// edited name, or when its row is marked deleted, nothing is written.
void TfrmCreateTableForSQL::postEditor()
{
    if (m_editing.isEmpty() || !FilterDefinition(m_editing))
        return;
    TMemTable &t = *m_definitions;
    t.Edit();
    t.SetFieldValue(SqlText, memSQL->plainText());
    t.SetFieldValue(Etl, flagText(chkCriarETL->isChecked()));
    t.SetFieldValue(Recreate, flagText(chkRecriar->isChecked()));
    t.Post();
}

// In extended selection the current item can be unselected, for example after Ctrl+click takes it
// out of the selection. Having a current item is therefore not enough to act on it.
bool TfrmCreateTableForSQL::focusedSelected() const
{
    const QListWidgetItem *current = lstTabelas->currentItem();
    return current && current->isSelected();
}

void TfrmCreateTableForSQL::ShowDefinitionEditor()
{
    // The outgoing definition is stored first, while m_editing still names it and the widgets
    // still hold its values.
    postEditor();
    QListWidgetItem *current = lstTabelas->currentItem();
    if (!current) {
        setWindowTitle(tr("Criar Tabela de SQL"));
        return;
    }
    setWindowTitle(tr("Criar Tabela de SQL - Tabela %1").arg(current->text()));
    // While the name is empty, the toggled signals raised by the setChecked calls below cannot
    // write. Otherwise setting the first box would post a mix of new and old values. The name is
    // assigned once all three widgets hold the new definition.
    m_editing.clear();
    if (!FilterDefinition(current->text()))
        return;
    const QString sql = m_definitions->FieldValue(SqlText).toString();
    const bool etl = m_definitions->FieldValue(Etl).toString() == QLatin1String("S");
    const bool recreate = m_definitions->FieldValue(Recreate).toString() == QLatin1String("S");
    memSQL->setPlainText(sql);
    chkCriarETL->setChecked(etl);
    chkRecriar->setChecked(recreate);
    m_editing = current->text();
    pnCriarSQL->show();
    pnPreview->hide();
    // The result rows came from the SQL of the definition shown before.
    gridPreview->setModel(nullptr);
}

void TfrmCreateTableForSQL::AppendDefinition(const QString &name)
{
    // The id is drawn now and not at save time, because field rows created by ConfigureFields
    // refer to their definition by this id even while it is unsaved.
    const int id = NextGeneratorValue(0, repositoryConnection(), nullptr, QStringLiteral("S"),
                                      QStringLiteral("GEN_ZARN_CREATE_TABLE_SQL_ID"));
    // The values follow the column order of the data set: id, project, name, SQL, ETL flag,
    // recreate flag, status. A new definition starts with empty SQL, both flags on and status "I".
    m_definitions->AppendRecord({id, currentConnections().CurrentProjectId, name.trimmed(),
                                 QString(), QStringLiteral("S"), QStringLiteral("S"),
                                 QStringLiteral("I")});
}

void TfrmCreateTableForSQL::NewDefinition()
{
    QString name;
    // Asks again until the name passes both checks; cancelling or entering only blanks leaves
    // without a row. Duplicates are checked on the trimmed name, the form that gets stored, so "
    // VENDAS " collides with an existing VENDAS.
    for (;;) {
        if (!askText(tr("Informe o Nome da Tabela."), tr("Nome Tabela:"), name) ||
            name.trimmed().isEmpty())
            return;
        QString problem = SqlTableNameProblem(name);
        if (problem.isEmpty() && DefinitionExists(name.trimmed()))
            problem = tr("Já existe uma tabela com o nome informado. Verifique");
        if (problem.isEmpty())
            break;
        showWarning(problem);
    }
    postEditor();
    AppendDefinition(name);
    lstTabelas->addItem(name.trimmed());
    lstTabelas->setCurrentRow(lstTabelas->count() - 1);
    // The panel still shows the previous definition, already posted above. It is detached and
    // hidden until the new entry is clicked.
    m_editing.clear();
    pnCriarSQL->hide();
}

void TfrmCreateTableForSQL::DeleteDefinitions()
{
    // Pending text is stored before the panel is detached, so it survives when the question below
    // is answered with no.
    postEditor();
    m_editing.clear();
    pnCriarSQL->hide();
    if (!lstTabelas->currentItem()) {
        showWarning(tr("Selecione uma tabela para ser Excluída"));
        return;
    }
    if (!askQuestion(tr("Deseja realmente excluir as configurações das tabelas selecionadas?")))
        return;
    for (QListWidgetItem *selected : lstTabelas->selectedItems()) {
        // Each pass marks one row "D", and FilterDefinition skips such rows, so the loop ends once
        // no live row has the name.
        while (FilterDefinition(selected->text())) {
            m_definitions->Edit();
            m_definitions->SetFieldValue(Status, QStringLiteral("D"));
            m_definitions->Post();
        }
        // Deleting the item also takes it out of the list widget. The loop runs over the separate
        // list returned by selectedItems(), which this does not alter.
        delete selected;
    }
}

void TfrmCreateTableForSQL::ExecutarSQL()
{
    postEditor();
    pnPreview->show();
    MemErrosSQL->clear();
    // An emptied number box asks for 10 rows; otherwise its value is used, from 1 up and initially
    // 100. The text has to be tested because value() still returns a number when the box is blank.
    const int rows = rxFirst->cleanText().trimmed().isEmpty() ? 10 : rxFirst->value();
    const CurrentConnections &c = currentConnections();
    ShowQueryInGrid(memSQL->plainText().trimmed(), rows, c.TargetEngineVersion,
                    c.SourceEngineVersion, 0, gridPreview, MemErrosSQL);
}

void TfrmCreateTableForSQL::LimparSQL()
{
    memSQL->setPlainText(QString());
    pnPreview->hide();
    gridPreview->setModel(nullptr);
    // Posting comes after the editor is emptied, so the empty SQL is what gets stored in the
    // definition.
    postEditor();
}

void TfrmCreateTableForSQL::ConfigureFields()
{
    const QListWidgetItem *current = lstTabelas->currentItem();
    // The order of the tests matters: focusedSelected is false when there is no current item,
    // which keeps current->text() from being reached with a null pointer.
    if (!focusedSelected() || !FilterDefinition(current->text()) ||
        m_definitions->FieldValue(Id).toInt() == 0) {
        showWarning(tr("Selecione uma tabela para configurar os Campos."));
        lstTabelas->setFocus();
        return;
    }
    postEditor();
    // postEditor may have left the cursor on the definition in the editor, so the current one is
    // located again before its id and SQL are read. Posting first also means SQL typed a moment
    // ago is used for the columns.
    FilterDefinition(current->text());
    const int id = m_definitions->FieldValue(Id).toInt();
    const QString sql = m_definitions->FieldValue(SqlText).toString();
    if (sql.trimmed().isEmpty()) {
        showWarning(tr("Informe o SQL para a Tabela selecionada antes de configurar os campos."));
        return;
    }
    TfrmCreateTableForSQLFields window(this, *m_fields);
    // The filter has to be set before the rows are fetched, because GetFieldsTables decides by the
    // filtered view whether this definition already has rows.
    window.SetFilterTableFields(id);
    window.GetFieldsTables(id, current->text(), sql);
    if (execFields)
        execFields(window);
    else
        execModal(window);
}

void TfrmCreateTableForSQL::DeleteFieldSettings()
{
    const QListWidgetItem *current = lstTabelas->currentItem();
    if (!focusedSelected()) {
        showWarning(tr("Selecione uma tabela para excluir as configurações dos Campos."));
        lstTabelas->setFocus();
        return;
    }
    if (!askQuestion(tr("Deseja realmente apagar as configurações realizadas?")))
        return;
    postEditor();
    if (!FilterDefinition(current->text()))
        return;
    const int id = m_definitions->FieldValue(Id).toInt();
    {
        // The rows must be in memory to be marked.
        TfrmCreateTableForSQLFields window(this, *m_fields);
        // This window is never shown; it serves to load or derive the rows. The braces end its
        // life before the loop below, and its destructor removes the filter from the shared table.
        window.SetFilterTableFields(id);
        window.GetFieldsTables(id, current->text(), m_definitions->FieldValue(SqlText).toString());
    }
    TMemTable &f = *m_fields;
    for (f.First(); !f.Eof(); f.Next()) {
        // With the filter gone, the loop meets the field rows of every definition held in memory.
        // In this table Id is the definition a row belongs to; the row's own key is FieldId.
        if (f.FieldValue(Id).toInt() != id)
            continue;
        f.Edit();
        f.SetFieldValue(Status, QStringLiteral("D"));
        f.Post();
    }
    showInformation(tr("Configurações marcadas para serem excluídas com sucesso."));
}

// Repository errors become a message and a false result, which keeps the window open on save and
// exit and stops a creation before it starts. The creation passes false so that a successful save
// stays silent.
bool TfrmCreateTableForSQL::SaveCreateTableDefinitions(bool withMessage)
{
    postEditor();
    try {
        SaveSqlTableDefinitions(repositoryConnection(), currentConnections().CurrentProjectId,
                                *m_definitions, *m_fields);
    } catch (const Error &error) {
        showError(tr("Ocorreu o Seguinte erro ao Gravar Configurações: %1").arg(error.message()));
        return false;
    }
    if (withMessage)
        showInformation(tr("Configurações Salvas com Sucesso."));
    return true;
}

void TfrmCreateTableForSQL::btnCreateTableClick()
{
    if (isCreating())
        return;
    if (!focusedSelected()) {
        showWarning(tr("Selecione as Tabelas a serem Criadas."));
        lstTabelas->setFocus();
        return;
    }
    if (!askQuestion(tr("Deseja criar as tabelas selecionadas?")))
        return;
    if (!SaveCreateTableDefinitions(false))
        return;
    // The request receives copies of the texts and flags, so the entries do not depend on the
    // table's cursor. They are collected in list order, not in the order of selection: choosing
    // the third entry and then the first puts the first one ahead.
    SqlTableRequest request = currentSqlTableRequest();
    request.targetTables = m_targetTables;
    for (int row = 0; row < lstTabelas->count(); ++row) {
        const QListWidgetItem *entry = lstTabelas->item(row);
        if (!entry->isSelected() || !FilterDefinition(entry->text()))
            continue;
        request.entries.append(
            {entry->text(), m_definitions->FieldValue(SqlText).toString(),
             m_definitions->FieldValue(Etl).toString() == QLatin1String("S"),
             m_definitions->FieldValue(Recreate).toString() == QLatin1String("S")});
    }
    // The log stays open after this window closes.
    m_log = new TfrmAuxOcorrencia(parentWidget() ? parentWidget() : this);
    m_log->Tag = 1;
    m_log->show();
    // These buttons are disabled, but the list and the editor stay enabled. Menu actions and
    // closing are refused by their own isCreating checks.
    for (QPushButton *button : {btnCriarTabela, btnCancel, btnSalvarSair})
        button->setEnabled(false);
    // The callbacks get the link by shared ownership and the log by a QPointer, which turns null
    // if the log window is destroyed. That is tested when the text is delivered, since the log may
    // have gone after the text was posted.
    std::shared_ptr<TWorkerLink> link = m_link;
    QPointer<TfrmAuxOcorrencia> log = m_log;
    m_job = std::make_shared<TSqlTableJob>(request, [link, log](const QString &text) {
        link->post([log, text] {
            if (log)
                log->addLine(text);
        });
    });
    // The task keeps its own reference, so the job lives until run() returns even if the window is
    // destroyed meanwhile. The result travels back through the link, so finished is not called
    // directly from the pool thread.
    std::shared_ptr<TSqlTableJob> job = m_job;
    QThreadPool::globalInstance()->start([this, link, job] {
        const SqlTableResult result = job->run();
        link->post([this, result] { finished(result); });
    });
}

void TfrmCreateTableForSQL::finished(const SqlTableResult &result)
{
    // Clearing the job comes first: isCreating is then already false for whoever handles
    // creationFinished, and such a handler can close the window or start another creation.
    m_job.reset();
    if (m_log)
        m_log->finishProcess();
    for (QPushButton *button : {btnCriarTabela, btnCancel, btnSalvarSair})
        button->setEnabled(true);
    emit creationFinished(result);
}

// The window lives on the stack for the length of the modal loop, so definitions not saved by then
// are dropped with it.
void showCreateTableForSql(QWidget *owner, const QStringList &targetTables)
{
    TfrmCreateTableForSQL window(owner, targetTables);
    execModal(window);
}

} // namespace tolvaren
