/*
 * Edits a project's stored SQL scripts in a dialog and runs the one on screen. LoadScripts copies
 * the rows into the in-memory table m_rows, and edits stay there until SaveScripts writes them in
 * one transaction. The tree nodes carry script ids, m_shownId names the row the editor stands for,
 * and postEditor must copy the editor back to that row before another script is shown or the rows
 * are saved. Running goes through m_runner, whose signals fill the log and restore the buttons.
 */
#include "frmexecutescript.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/sideconnections.h"
#include "db/connectionfactory.h"
#include "db/transactionguard.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"
#include "sql/editorkeywords.h"
#include "sql/scriptrunner.h"
#include "toolkit/codeeditor.h"
#include "wizard/desktopseams.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

// Field names of the in-memory table, shorter than the repository's column names. Rows are
// appended by position, so the order of the field definitions, of the SELECT in LoadScripts and of
// the values in NewScript must agree.
const QString kId = QStringLiteral("SCRIPT_ID");
const QString kProject = QStringLiteral("CONVERSAO_ID");
const QString kName = QStringLiteral("SCRIPT_NAME");
const QString kSide = QStringLiteral("TYPE_CONECT");
const QString kScript = QStringLiteral("SCRIPT");
// State of a row against the repository: "S" is stored there, "N" is new and needs an INSERT, "E"
// is marked for deletion. SaveScripts chooses its statement by it.
const QString kExist = QStringLiteral("EXIST");

// A null that keeps the integer type, for a script without a chosen side.
QVariant nullInt()
{
    return QVariant(QMetaType::fromType<int>());
}

} // namespace

// Only builds and connects; the rows are read at the first show. The engine names are trimmed here
// because RunStoredScript compares them exactly with fixed names.
TfrmExecuteScript::TfrmExecuteScript(QWidget *owner, const QString &targetTables,
                                     const QString &sourceTables, const QString &targetEngine,
                                     const QString &sourceEngine, int projectId)
    : QDialog(owner), m_targetTables(targetTables), m_sourceTables(sourceTables),
      m_targetEngine(targetEngine.trimmed()), m_sourceEngine(sourceEngine.trimmed()),
      m_projectId(projectId), m_rows(std::make_unique<TMemTable>())
{
    setObjectName(QStringLiteral("frmExecuteScript"));
    setWindowTitle(tr("Executar Script"));
    resize(900, 600);
    m_rows->AddFieldDef(kId, ftInteger);
    m_rows->AddFieldDef(kProject, ftInteger);
    m_rows->AddFieldDef(kName, ftString, 100);
    m_rows->AddFieldDef(kSide, ftInteger);
    m_rows->AddFieldDef(kScript, ftMemo);
    m_rows->AddFieldDef(kExist, ftString, 1);
    m_rows->CreateDataSet();
    m_runner = new TScriptRunner(this);

    twListScript = new QTreeWidget;
    twListScript->setObjectName(QStringLiteral("twListScript"));
    twListScript->setHeaderHidden(true);
    twListScript->setRootIsDecorated(false);
    twListScript->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The widget context limits Insert, F2 and Delete to the tree. With a wider one, pressing
    // Delete while typing in the editor could ask to remove the script.
    const auto treeCommand = [this](const QString &caption, const QKeySequence &key, void (TfrmExecuteScript::*slot)()) {
        auto *action = new QAction(caption, twListScript);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        twListScript->addAction(action);
        connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    };
    treeCommand(tr("&Criar Script"), QKeySequence(Qt::Key_Insert), &TfrmExecuteScript::NewScript);
    treeCommand(tr("&Alterar Nome Script"), QKeySequence(Qt::Key_F2), &TfrmExecuteScript::RenameScript);
    treeCommand(tr("&Excluir Script"), QKeySequence(Qt::Key_Delete), &TfrmExecuteScript::DeleteScript);

    pnlEditor = new QWidget;
    pnlEditor->setObjectName(QStringLiteral("pnlEditor"));
    cbbOrigemDest = new QComboBox(pnlEditor);
    cbbOrigemDest->setObjectName(QStringLiteral("cbbOrigemDest"));
    cbbOrigemDest->addItem(tr("Origem"), 1);
    cbbOrigemDest->addItem(tr("Destino"), 2);
    // Adding the first item selects it, so the selection is taken back: a script has no side until
    // one is stored or chosen.
    cbbOrigemDest->setCurrentIndex(-1);
    btnExecutar = new QPushButton(tr("&Executar Script"), pnlEditor);
    btnExecutar->setObjectName(QStringLiteral("btnExecutar"));
    btnParar = new QPushButton(tr("&Parar"), pnlEditor);
    btnParar->setObjectName(QStringLiteral("btnParar"));
    btnParar->setEnabled(false);
    btnLimpar = new QPushButton(tr("&Limpar Script"), pnlEditor);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(tr("Base:"), pnlEditor));
    bar->addWidget(cbbOrigemDest);
    bar->addWidget(btnExecutar);
    bar->addWidget(btnParar);
    bar->addWidget(btnLimpar);
    bar->addStretch(1);
    EditorScript = new TCodeEditor(TCompletionSource::Language::Sql, pnlEditor);
    EditorScript->setObjectName(QStringLiteral("EditorScript"));
    auto *editorMenu = new QAction(tr("Executar Script"), EditorScript);
    EditorScript->addAction(editorMenu);
    connect(editorMenu, &QAction::triggered, this, [this] { RunStoredScript(); });
    EditorScript->addTextCommands();
    auto *variables = new QAction(tr("Variáveis de Entrada"), EditorScript);
    variables->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    variables->setShortcutContext(Qt::WidgetShortcut);
    EditorScript->addAction(variables);
    connect(variables, &QAction::triggered, this, [this] {
        // The keywords are loaded again after this call for the same project, to take in changed
        // variables.
        openSeamWindow(desktopSeams().showVariablesRegister, this, m_projectId);
        RefreshScriptKeywords();
    });
    pnlLog = new QWidget;
    pnlLog->setObjectName(QStringLiteral("pnlLog"));
    MemoOcorrencia = new QPlainTextEdit(pnlLog);
    MemoOcorrencia->setObjectName(QStringLiteral("MemoOcorrencia"));
    MemoOcorrencia->setReadOnly(true);
    MemoOcorrencia->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(pnlLog))->addWidget(MemoOcorrencia);
    // The log stays hidden until a run starts; showing another script or clearing the text hides
    // it again.
    pnlLog->hide();
    auto *editorSplit = new QSplitter(Qt::Vertical);
    editorSplit->addWidget(EditorScript);
    editorSplit->addWidget(pnlLog);
    auto *editorLayout = new QVBoxLayout(pnlEditor);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->addLayout(bar);
    editorLayout->addWidget(editorSplit, 1);
    pnlEditor->hide();

    auto *split = new QSplitter(Qt::Horizontal);
    split->addWidget(twListScript);
    split->addWidget(pnlEditor);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 680});
    btnSalvarSair = new QPushButton(tr("&Salvar e Sair"), this);
    btnSalvarSair->setObjectName(QStringLiteral("btnSalvarSair"));
    btnCancelar = new QPushButton(tr("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnSalvarSair);
    bottom->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);

    // Clearing the tree reports a null item, which needs no action.
    connect(twListScript, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (current)
            ShowSelectedScript();
    });
    connect(twListScript, &QTreeWidget::itemDoubleClicked, this, [this] { EditorScript->setFocus(); });
    // A side chosen by the user is posted to the row at once. Changes made by ShowSelectedScript
    // are ignored through m_showing.
    connect(cbbOrigemDest, &QComboBox::currentIndexChanged, this, [this] {
        if (m_showing)
            return;
        postEditor();
        RefreshScriptKeywords();
    });
    connect(EditorScript, &TCodeEditor::runRequested, this, [this] { RunStoredScript(); });
    // Completion needs a side to know whose tables to look up. The index passed is the side less
    // one, and engine and version follow the same side.
    connect(EditorScript, &TCodeEditor::completionRequested, this, [this] {
        const int side = chosenSide();
        if (side == 0)
            return;
        const CurrentConnections &c = currentConnections();
        try {
            if (ExtractSqlTables(sqlStyler(), EditorScript->plainText(), side - 1,
                                 side == 1 ? m_sourceEngine : m_targetEngine, false,
                                 side == 1 ? c.SourceEngineVersion : c.TargetEngineVersion))
                TCompletionSource::sql().setWords(sqlStyler().completion);
        } catch (const Error &) {
            // Completion goes on with the words it has.
        }
    });
    connect(btnExecutar, &QPushButton::clicked, this, [this] { RunStoredScript(); });
    connect(btnParar, &QPushButton::clicked, this, [this] { stopRun(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { ClearScript(); });
    // The dialog closes only after a successful save, so a failed one leaves the texts on screen.
    connect(btnSalvarSair, &QPushButton::clicked, this, [this] {
        if (SaveScripts())
            accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_runner, &TScriptRunner::logLines, this,
            [this](const QStringList &lines) { MemoOcorrencia->appendPlainText(lines.join(QLatin1Char('\n'))); });
    // The outcome is passed on, though runFinished treats both outcomes alike.
    connect(m_runner, &TScriptRunner::finished, this, [this](bool ok) { runFinished(ok); });
}

TfrmExecuteScript::~TfrmExecuteScript() = default;

// Loads once, at the first show. The flag is set before the attempt, so a failed load is reported
// and not repeated when the dialog is shown again.
void TfrmExecuteScript::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    try {
        LoadScripts();
    } catch (const Error &error) {
        showError(error.message());
    }
}

// Escape and the window's close button also end up here in a QDialog, so they ask the same
// question as the cancel button. Nothing has to be undone: unsaved edits exist only in m_rows and
// the editor.
void TfrmExecuteScript::reject()
{
    if (!askQuestion(tr("Deseja realmente cancelar?")))
        return;
    QDialog::reject();
}

// Makes the row with this id the current one, which the field calls after it work on. False means
// there is no such row.
bool TfrmExecuteScript::locate(int id)
{
    return m_rows->Locate(kId, id);
}

// Gives 1 for source, 2 for target and 0 for no choice. The calls that want an index take this
// value less one, so 0 has to be ruled out first.
int TfrmExecuteScript::chosenSide() const
{
    return cbbOrigemDest->currentIndex() < 0 ? 0 : cbbOrigemDest->currentData().toInt();
}

// Copies text and side from the editor to the row in m_shownId, in memory only. It moves the
// table's current row, so callers have to locate their own row afterwards. With no script shown,
// or its row gone, it does nothing.
void TfrmExecuteScript::postEditor()
{
    if (m_shownId == 0 || !locate(m_shownId))
        return;
    const int side = chosenSide();
    const QVariant sideValue = side == 0 ? nullInt() : QVariant(side);
    // An unchanged row is not put into edit mode.
    if (m_rows->FieldValue(kScript).toString() == EditorScript->plainText() && m_rows->FieldValue(kSide) == sideValue)
        return;
    m_rows->Edit();
    m_rows->SetFieldValue(kScript, EditorScript->plainText());
    m_rows->SetFieldValue(kSide, sideValue);
    m_rows->Post();
}

// Replaces rows and tree with what the repository holds, dropping unsaved edits.
void TfrmExecuteScript::LoadScripts()
{
    // Reset first: selecting the first node below calls ShowSelectedScript, whose postEditor would
    // otherwise write the old editor text over a freshly loaded row with the same id.
    m_shownId = 0;
    m_rows->EmptyDataSet();
    twListScript->clear();
    QSqlQuery query = runRepositoryQuery(
        {},
        QStringLiteral("SELECT ZARN_EXEC_SCRIPT_ID, ZARN_CONVERSAO_ID, ZARN_EXEC_SCRIPT_NAME, "
                       "ZARN_EXEC_SCRIPT_TYPE_CONECT, ZARN_EXEC_SCRIPT_SQL FROM ZARN_EXEC_SCRIPT WHERE "
                       "ZARN_CONVERSAO_ID = ? ORDER BY ZARN_EXEC_SCRIPT_NAME"),
        {m_projectId});
    while (query.next()) {
        // The last value marks the row as already stored, so a later save updates it.
        m_rows->AppendRecord({query.value(0), query.value(1), query.value(2), query.value(3), query.value(4),
                              QStringLiteral("S")});
        auto *node = new QTreeWidgetItem(twListScript, {query.value(2).toString()});
        node->setData(0, Qt::UserRole, query.value(0));
    }
    pnlEditor->setVisible(!m_rows->IsEmpty());
    m_rows->First();
    // Selecting the node shows its script through the currentItemChanged handler.
    if (twListScript->topLevelItemCount() > 0)
        twListScript->setCurrentItem(twListScript->topLevelItem(0));
    RefreshScriptKeywords();
}

// Adds a script in memory; the INSERT waits for SaveScripts. The id is fetched before the name is
// asked for because the suggested name contains it: id 57 suggests "Novo Script 57".
void TfrmExecuteScript::NewScript()
{
    int id = 0;
    try {
        id = GetNewId(QStringLiteral("GEN_ZARN_EXEC_SCRIPT_ID"), repositoryConnection());
    } catch (const Error &error) {
        showError(error.message());
        return;
    }
    QString name = tr("Novo Script") + QLatin1Char(' ') + QString::number(id);
    if (!askText(tr("Informe o Nome do Novo Script."), tr("Nome Script:"), name) ||
        name.trimmed().isEmpty())
        return;
    postEditor();
    // The name field is defined with 100 characters, so a longer name is cut to its first 100.
    name = name.left(100);
    // The row must exist and the node must carry its id before the node is selected, because the
    // selection makes ShowSelectedScript look the row up by that id.
    m_rows->AppendRecord({id, m_projectId, name, nullInt(), QVariant(), QStringLiteral("N")});
    pnlEditor->show();
    auto *node = new QTreeWidgetItem(twListScript, {name});
    node->setData(0, Qt::UserRole, id);
    twListScript->setCurrentItem(node);
}

// Changes the node and the row in memory; the repository gets the new name with the next save. A
// blank name or a cancelled question changes nothing.
void TfrmExecuteScript::RenameScript()
{
    QTreeWidgetItem *node = twListScript->currentItem();
    if (!node)
        return;
    QString name = node->text(0);
    if (!askText(tr("Informe o Novo Nome do Script."), tr("Nome Script:"), name) ||
        name.trimmed().isEmpty())
        return;
    name = name.left(100);
    node->setText(0, name);
    if (locate(node->data(0, Qt::UserRole).toInt())) {
        m_rows->Edit();
        m_rows->SetFieldValue(kName, name);
        m_rows->Post();
    }
}

// Marks the row for deletion and takes its node away, while the repository row stays until
// SaveScripts. A script that was never stored is marked the same way, and its DELETE then matches
// no row.
void TfrmExecuteScript::DeleteScript()
{
    QTreeWidgetItem *node = twListScript->currentItem();
    if (!node) {
        showWarning(tr("Selecione um item para excluí-lo."));
        return;
    }
    if (!askQuestion(tr("Confirma a exclusão do Script selecionado?")))
        return;
    postEditor();
    // The row is looked up after postEditor, since that call may have moved the current row.
    if (locate(node->data(0, Qt::UserRole).toInt())) {
        m_rows->Edit();
        m_rows->SetFieldValue(kExist, QStringLiteral("E"));
        m_rows->Post();
    }
    // These steps come before the node is deleted because Qt may then make a neighbouring node
    // current, which runs ShowSelectedScript. With m_shownId at 0 the deleted script's text is not
    // posted again, and the panel hidden here reappears for the neighbour. If no node is left, it
    // stays hidden.
    m_shownId = 0;
    pnlEditor->hide();
    delete node;
}

// Moves the editor from one script to another: the old text is posted first, while m_shownId still
// names the old row, and only then are the new row's values read.
void TfrmExecuteScript::ShowSelectedScript()
{
    QTreeWidgetItem *node = twListScript->currentItem();
    if (!node)
        return;
    postEditor();
    if (!locate(node->data(0, Qt::UserRole).toInt()))
        return;
    m_shownId = node->data(0, Qt::UserRole).toInt();
    // Stops the side box handler from posting halfway. Going from script 4 to script 7, m_shownId
    // is already 7 when the side changes, but the editor still holds the text of 4; a post at that
    // moment would write it into row 7.
    m_showing = true;
    const int side = m_rows->FieldValue(kSide).toInt();
    // Side 1 selects index 0 and side 2 index 1. A null side reads as 0 and selects nothing.
    cbbOrigemDest->setCurrentIndex(side == 1 ? 0 : side == 2 ? 1 : -1);
    EditorScript->setPlainText(m_rows->FieldValue(kScript).toString());
    m_showing = false;
    pnlEditor->show();
    pnlLog->hide();
    RefreshScriptKeywords();
}

// Loads the keywords of the chosen side into the shared styler and from there into the completion
// source. With no side chosen, or when loading fails, the former lists stay in use. Table list and
// version must come from the same side as the index.
void TfrmExecuteScript::RefreshScriptKeywords()
{
    const int side = chosenSide();
    if (side == 0)
        return;
    const CurrentConnections &c = currentConnections();
    TSqlStyler &styler = sqlStyler();
    try {
        SetHighlighterKeywords(styler, side - 1, QString(),
                               QString(side == 1 ? m_sourceTables : m_targetTables).replace(QLatin1Char('\n'), QLatin1Char('\r')),
                               m_projectId, true, false, true, side == 1 ? c.SourceEngineVersion : c.TargetEngineVersion);
    } catch (const Error &) {
        return;
    }
    TCompletionSource::sql().setLists(styler.completion, styler.keywords, styler.tables);
}

// Empties only the editor. The row in m_rows keeps its text until the next postEditor, so
// cancelling the dialog still leaves the stored script untouched.
void TfrmExecuteScript::ClearScript()
{
    EditorScript->clear();
    pnlLog->hide();
}

bool TfrmExecuteScript::isRunning() const
{
    return m_runner->isRunning();
}

// Only asks the runner to stop. The buttons change back in runFinished, once the runner reports
// its end.
void TfrmExecuteScript::stopRun()
{
    m_runner->stop();
}

// Runs the text in the editor as it stands, saved or not. The side is checked first because engine
// and connection depend on it, and the user is asked last, when nothing else prevents the start.
void TfrmExecuteScript::RunStoredScript()
{
    if (m_runner->isRunning())
        return;
    const int side = chosenSide();
    if (side == 0) {
        showWarning(tr("Selecione o tipo base [Origem/Destino] para executar o Script."));
        cbbOrigemDest->setFocus();
        return;
    }
    const QString text = EditorScript->plainText();
    if (text.trimmed().isEmpty()) {
        showWarning(tr("Não à Script para ser Executado."));
        return;
    }
    const QString engine = side == 1 ? m_sourceEngine : m_targetEngine;
    // XML is refused only as a source, while CouchDB below is refused on either side.
    if ((side == 1 && engine == QLatin1String("XML"))) {
        showWarning(tr("Não à suporte para arquivos XML."));
        return;
    }
    if (engine == QLatin1String("CouchDB")) {
        showWarning(tr("Não à suporte para arquivos CouchDB."));
        return;
    }
    if (!askQuestion(tr("Confirma a Execução do Script?")))
        return;
    const CurrentConnections &c = currentConnections();
    const QSqlDatabase db = sideConnection(side - 1, engine, side == 1 ? c.SourceEngineVersion : c.TargetEngineVersion);
    ScriptRunRequest request;
    request.sql = text;
    request.engineName = engine;
    // An open connection is passed on as a description, not as the connection object; without one
    // the field keeps its default and the run still starts.
    if (db.isValid() && db.isOpen())
        request.connection = connectionDescription(db.connectionName());
    request.repository = connectionDescription(repositoryConnection().connectionName());
    request.projectId = m_projectId;
    request.sourcePath = c.SourceFileFolder;
    // What the script did stays open until the user confirms it.
    request.confirmCommit = true;
    // The name comes from the tree's current node; without a node it stays empty.
    if (QTreeWidgetItem *node = twListScript->currentItem())
        request.objectName = node->text(0);
    pnlLog->show();
    MemoOcorrencia->clear();
    // Starting again and saving are blocked until runFinished, which sets these three buttons
    // back. The log is cleared beforehand, so it holds the lines of one run.
    btnExecutar->setEnabled(false);
    btnParar->setEnabled(true);
    btnSalvarSair->setEnabled(false);
    m_runner->start(request);
}

void TfrmExecuteScript::runFinished(bool)
{
    // The log shows how the run ended, errors included.
    btnExecutar->setEnabled(true);
    btnParar->setEnabled(false);
    btnSalvarSair->setEnabled(true);
}

// Writes the rows according to their state and returns true only after the commit. The editor is
// posted first, or the latest typing in the script on screen would be left out.
bool TfrmExecuteScript::SaveScripts()
{
    postEditor();
    if (m_rows->IsEmpty())
        return false;
    QSqlDatabase repository = repositoryConnection();
    try {
        // All or nothing: a failing row leaves every stored row as it was, and the window
        // open with the texts typed.
        TransactionGuard transaction(repository);
        // The repository connection is passed to each statement so that it runs inside the guarded
        // transaction.
        for (m_rows->First(); !m_rows->Eof(); m_rows->Next()) {
            const QString exist = m_rows->FieldValue(kExist).toString();
            const int side = m_rows->FieldValue(kSide).toInt();
            // A missing side and an empty script are written as typed nulls, not as 0 or an empty
            // string.
            const QVariant sideValue = side == 0 ? nullInt() : QVariant(side);
            const QString script = m_rows->FieldValue(kScript).toString();
            const QVariant scriptValue = script.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(script);
            const QVariant id = m_rows->FieldValue(kId);
            if (exist == QLatin1String("N"))
                runRepositoryQuery(repository,
                                   QStringLiteral("INSERT INTO ZARN_EXEC_SCRIPT (ZARN_EXEC_SCRIPT_ID, ZARN_CONVERSAO_ID, "
                                                  "ZARN_EXEC_SCRIPT_NAME, ZARN_EXEC_SCRIPT_TYPE_CONECT, ZARN_EXEC_SCRIPT_SQL) "
                                                  "VALUES (?, ?, ?, ?, ?)"),
                                   {id, m_projectId, m_rows->FieldValue(kName), sideValue, scriptValue});
            else if (exist == QLatin1String("S"))
                runRepositoryQuery(repository,
                                   QStringLiteral("UPDATE ZARN_EXEC_SCRIPT SET ZARN_EXEC_SCRIPT_NAME = ?, "
                                                  "ZARN_EXEC_SCRIPT_TYPE_CONECT = ?, ZARN_EXEC_SCRIPT_SQL = ? "
                                                  "WHERE ZARN_EXEC_SCRIPT_ID = ?"),
                                   {m_rows->FieldValue(kName), sideValue, scriptValue, id});
            else if (exist == QLatin1String("E"))
                runRepositoryQuery(repository, QStringLiteral("DELETE FROM ZARN_EXEC_SCRIPT WHERE ZARN_EXEC_SCRIPT_ID = ?"),
                                   {id});
        }
        // Inside the try block, so that a failing commit is reported like a failing row and the
        // states below stay unchanged.
        transaction.commit();
    } catch (const Error &error) {
        showError(tr("Ocorreu o Seguinte erro ao Gravar Script: %1").arg(error.message()));
        return false;
    }
    // Only now are the rows what the repository holds.
    for (m_rows->First(); !m_rows->Eof();) {
        const QString exist = m_rows->FieldValue(kExist).toString();
        if (exist == QLatin1String("E")) {
            m_rows->Delete();
            // Deleting brings the following row into place, so moving on here would skip it.
            continue;
        }
        if (exist == QLatin1String("N")) {
            m_rows->Edit();
            m_rows->SetFieldValue(kExist, QStringLiteral("S"));
            m_rows->Post();
        }
        m_rows->Next();
    }
    return true;
}

} // namespace tolvaren
