/*
 * Builds the register of one project's validation queries on a table model filtered by project id,
 * and lets the user try or run them. The base class supplies the new, change, save and cancel
 * actions; the overrides here add default values, checks and the state of the run button. While a
 * row is edited, the chosen side decides which keywords and tables the shared SQL completion
 * offers. Trying a query uses the text in the editor, saved or not, whereas a validation run
 * passes only an id to the report and is refused during an edit.
 */
#include "validations/frmcadvalidacoes.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/sideconnections.h"
#include "querygrid.h"
#include "repository/repositoryrows.h"
#include "sql/editorkeywords.h"
#include "toolkit/codeeditor.h"
#include "validations/validationsreport.h"
#include "waitwindowguard.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvaren {

namespace {
// Columns are found by name at run time, so their order in the table does not matter.
const QString kId = QStringLiteral("ZARN_VALIDACOES_ID");
const QString kProject = QStringLiteral("ZARN_CONVERSAO_ID");
const QString kDescription = QStringLiteral("ZARN_VALIDACOES_DESC");
const QString kSql = QStringLiteral("ZARN_VALIDACOES_SQL");
const QString kKind = QStringLiteral("ZARN_VALIDACOES_TYPE_FIND");
} // namespace

TValidationSideCombo::TValidationSideCombo(QWidget *parent) : QComboBox(parent)
{
    addItems({QStringLiteral("Origem"), QStringLiteral("Destino")});
    // Adding items to an empty combo box selects the first one; this puts it back to blank, which
    // stands for NULL.
    setCurrentIndex(-1);
}

// The stored value is the index plus one: index 0 gives 1, index 1 gives 2, and a blank combo
// gives a null value instead of 0.
QVariant TValidationSideCombo::kind() const
{
    return currentIndex() < 0 ? QVariant() : QVariant(currentIndex() + 1);
}

// Reverses kind(): 2 selects index 1, while NULL and numbers other than 1 and 2 leave the combo
// blank.
void TValidationSideCombo::setKind(const QVariant &value)
{
    const int kind = value.isNull() ? 0 : value.toInt();
    setCurrentIndex(kind == 1 || kind == 2 ? kind - 1 : -1);
}

// An invalid repository argument falls back to the program's own repository connection. The table
// lists are only kept here, for the completion words. The model has to be set before the editors
// are mapped and before setTexts(), which writes the column headings into it.
TfrmCadValidacoes::TfrmCadValidacoes(QWidget *owner, const QString &sourceTables,
                                     const QString &targetTables, int projectId,
                                     QSqlDatabase repository)
    : TfrmPadrao(owner), FListTabelasOrg(sourceTables), FListTabelasDest(targetTables),
      FZarnConversaoId(projectId),
      m_db(repository.isValid() ? repository : repositoryConnection())
{
    setObjectName(QStringLiteral("frmCadValidacoes"));
    QWidget *page = pnCamposEdt();
    m_lblDescricao = new QLabel(page);
    DBEdit1 = new QLineEdit(page);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMaxLength(1000);
    m_lblTipo = new QLabel(page);
    cbbTipoConexao = new TValidationSideCombo(page);
    cbbTipoConexao->setObjectName(QStringLiteral("cbbTipoConexao"));
    cbbTipoConexao->setProperty("tag", 1);
    cxDBMemEditorSQLValid = new TCodeEditor(TCompletionSource::Language::Sql, page);
    cxDBMemEditorSQLValid->setObjectName(QStringLiteral("cxDBMemEditorSQLValid"));
    btnExecutar = new QPushButton(page);
    m_lblPrimeiros = new QLabel(page);
    rxFirst = new QSpinBox(page);
    // At least one row is asked for; without a range of its own a spin box would stop at 99.
    rxFirst->setRange(1, std::numeric_limits<int>::max());
    rxFirst->setValue(100);
    m_lblRegistros = new QLabel(page);
    RxSpeedButton1 = new QPushButton(page);
    pnResultado = new QWidget(page);
    cxGridSQLTabelaOrigem = new QTableView(pnResultado);
    cxGridSQLTabelaOrigem->setObjectName(QStringLiteral("cxGridSQLTabelaOrigem"));
    MemErrosSQL = new QPlainTextEdit(pnResultado);
    MemErrosSQL->setReadOnly(true);
    auto *result = new QVBoxLayout(pnResultado);
    result->setContentsMargins(0, 0, 0, 0);
    result->addWidget(cxGridSQLTabelaOrigem, 1);
    result->addWidget(MemErrosSQL);
    pnResultado->hide();
    auto *form = new QFormLayout;
    form->addRow(m_lblDescricao, DBEdit1);
    form->addRow(m_lblTipo, cbbTipoConexao);
    auto *tryBar = new QHBoxLayout;
    tryBar->addWidget(btnExecutar);
    tryBar->addWidget(m_lblPrimeiros);
    tryBar->addWidget(rxFirst);
    tryBar->addWidget(m_lblRegistros);
    tryBar->addWidget(RxSpeedButton1);
    tryBar->addStretch(1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addLayout(tryBar);
    layout->addWidget(cxDBMemEditorSQLValid, 1);
    layout->addWidget(pnResultado, 1);

    btnValidacao = new QToolButton(this);
    btnValidacao->setObjectName(QStringLiteral("btnValidacao"));
    // The button has no action of its own: a click opens the menu, and its two entries start the
    // run.
    btnValidacao->setPopupMode(QToolButton::InstantPopup);
    auto *runMenu = new QMenu(btnValidacao);
    Geral1 = runMenu->addAction(QString());
    Geral1->setObjectName(QStringLiteral("Geral1"));
    Atual1 = runMenu->addAction(QString());
    Atual1->setObjectName(QStringLiteral("Atual1"));
    btnValidacao->setMenu(runMenu);
    // The run button stands beside the register's own buttons.
    if (auto *bar = qobject_cast<QBoxLayout *>(btnFechar()->parentWidget()->layout()))
        bar->insertWidget(bar->indexOf(btnFechar()), btnValidacao);
    connect(Geral1, &QAction::triggered, this, [this] { RunValidation(false); });
    connect(Atual1, &QAction::triggered, this, [this] { RunValidation(true); });
    connect(btnExecutar, &QPushButton::clicked, this, [this] { ExecutarSQL(); });
    connect(cxDBMemEditorSQLValid, &TCodeEditor::runRequested, this, [this] { ExecutarSQL(); });
    connect(RxSpeedButton1, &QPushButton::clicked, this, [this] { LimparSQL(); });
    // The signal also comes when code changes the combo, for example through setKind(). Outside an
    // edit the completion lists are left alone.
    connect(cbbTipoConexao, &QComboBox::currentIndexChanged, this, [this] {
        if (isEditing())
            LoadValidationKeywords();
    });

    // The project's rows (the id is a number, never text from a user).
    auto *model = new QSqlTableModel(this, m_db);
    model->setTable(QStringLiteral("ZARN_VALIDACOES"));
    model->setFilter(QStringLiteral("ZARN_CONVERSAO_ID = %1").arg(FZarnConversaoId));
    // setTable() has to come first, since fieldIndex() looks the name up in the record it loads.
    model->setSort(model->fieldIndex(kId), Qt::AscendingOrder);
    setDataset(model);
    mapEditor(DBEdit1, kDescription);
    // Mapped through the "kind" property, so the column receives 1, 2 or NULL and not the caption,
    // which changes with the language.
    mapEditor(cbbTipoConexao, kKind, "kind");
    mapEditor(cxDBMemEditorSQLValid, kSql, "plainText");
    // The columns are hidden only in the grid. They stay in the model, where the editors and the
    // project id of a new row need them.
    for (const QString &hidden : {kProject, kSql, QStringLiteral("ZARN_VALIDACOES_OCORR"), kKind})
        cxGridPadrao()->setColumnHidden(model->fieldIndex(hidden), true);
    setTexts();
    followState();
    resize(820, 560);
}

// Called by the constructor and again at each showing, so a window kept across a language change
// shows the new texts. The combo entries are renamed in place, because refilling the list would
// lose the selected side.
void TfrmCadValidacoes::setTexts()
{
    setWindowTitle(tr("Validações"));
    QSqlTableModel *model = DsPadrao();
    model->setHeaderData(model->fieldIndex(kId), Qt::Horizontal, tr("Código"));
    model->setHeaderData(model->fieldIndex(kDescription), Qt::Horizontal, tr("Validação"));
    m_lblDescricao->setText(tr("Descrição Ocorrência:"));
    m_lblTipo->setText(tr("Tipo Conexão:"));
    cbbTipoConexao->setItemText(0, tr("Origem"));
    cbbTipoConexao->setItemText(1, tr("Destino"));
    cbbTipoConexao->setToolTip(tr("Informe em qual base de dados será realizado a consulta. ") +
                               u'\n' + tr("Poderá ser na base de dados de origem ou destino."));
    btnExecutar->setText(tr("Executar SQL"));
    m_lblPrimeiros->setText(tr("Primeiros:"));
    m_lblRegistros->setText(tr("Registros:"));
    RxSpeedButton1->setText(tr("Limpar SQL"));
    btnValidacao->setText(tr("&Validação"));
    Geral1->setText(tr("Geral"));
    Atual1->setText(tr("Atual"));
}

void TfrmCadValidacoes::showEvent(QShowEvent *event)
{
    setTexts();
    TfrmPadrao::showEvent(event);
}

// Has to be called after each step that may start or end an edit; the four button handlers do so
// last or nearly last.
void TfrmCadValidacoes::followState()
{
    // A run reads the stored rules: not while one is being typed.
    btnValidacao->setEnabled(!isEditing());
}

// Fills the shared SQL completion for the side in the combo. The stored kind counts from 1 and the
// side from 0: kind 2 gives side 1, with the target's table list and version. A blank side changes
// nothing.
void TfrmCadValidacoes::LoadValidationKeywords()
{
    const int kind = cbbTipoConexao->kind().toInt();
    if (kind != 1 && kind != 2)
        return;
    const CurrentConnections &c = currentConnections();
    TSqlStyler &styler = sqlStyler();
    try {
        SetHighlighterKeywords(styler, kind - 1, QString(),
                               kind == 1 ? FListTabelasOrg : FListTabelasDest, FZarnConversaoId,
                               true, false, true,
                               kind == 1 ? c.SourceEngineVersion : c.TargetEngineVersion);
    } catch (const Error &) {
        return; // completion stays as it was
    }
    TCompletionSource::sql().setLists(styler.completion, styler.keywords, styler.tables);
}

// The base class opens the new row first, so that there is a row to take the defaults. The project
// id is set here because no editor is mapped to it, and the model's filter shows only rows that
// carry it.
void TfrmCadValidacoes::btnNovoClick()
{
    TfrmPadrao::btnNovoClick();
    setFieldValue(kProject, FZarnConversaoId);
    setFieldValue(kKind, 1);
    cbbTipoConexao->setKind(1);
    // Called directly because setKind() sends no signal when the combo already stands on the first
    // side.
    LoadValidationKeywords();
    followState();
    DBEdit1->setFocus();
}

// Opening a row for change does not alter the combo, so the words for its side are loaded here.
void TfrmCadValidacoes::btnAlterarClick()
{
    TfrmPadrao::btnAlterarClick();
    LoadValidationKeywords();
    followState();
}

// Checks the description first and then the SQL; text made only of spaces counts as blank. A
// refusal returns before the base class saves, so the edit stays open with the focus on the field
// to fill.
void TfrmCadValidacoes::btnGravarClick()
{
    if (!isEditing())
        return;
    if (DBEdit1->text().trimmed().isEmpty()) {
        showWarning(tr("Informe a Descrição da Ocorrência."));
        DBEdit1->setFocus();
        return;
    }
    if (cxDBMemEditorSQLValid->plainText().trimmed().isEmpty()) {
        showWarning(tr("Informe o SQL para ser Gerado a Ocorrência."));
        cxDBMemEditorSQLValid->setFocus();
        return;
    }
    TfrmPadrao::btnGravarClick();
    // If the row is still being edited after the base class's turn, the trial result stays in view
    // beside it.
    if (!isEditing())
        pnResultado->hide();
    followState();
}

void TfrmCadValidacoes::btnCancelarClick()
{
    TfrmPadrao::btnCancelarClick();
    pnResultado->hide();
    followState();
}

// Tries the text as it stands in the editor, without saving it. The panel is shown and old
// messages are cleared before the query runs.
void TfrmCadValidacoes::ExecutarSQL()
{
    pnResultado->show();
    MemErrosSQL->clear();
    // An emptied row count gives 10; otherwise the number in the box is used, 100 at first.
    const int rows = rxFirst->cleanText().trimmed().isEmpty() ? 10 : rxFirst->value();
    const CurrentConnections &c = currentConnections();
    // Side 0 is the source and 1 the target. A blank combo therefore tries the query on the
    // target. Note that the target version is passed before the source version.
    ShowQueryInGrid(cxDBMemEditorSQLValid->plainText().trimmed(), rows, c.TargetEngineVersion,
                    c.SourceEngineVersion, cbbTipoConexao->kind().toInt() == 1 ? 0 : 1,
                    cxGridSQLTabelaOrigem, MemErrosSQL);
}

void TfrmCadValidacoes::LimparSQL()
{
    cxDBMemEditorSQLValid->setPlainText(QString());
    pnResultado->hide();
    // Detaches the old result, so its rows do not come back when the panel is next shown.
    cxGridSQLTabelaOrigem->setModel(nullptr);
}

// An id of 0 asks for all rules. For the current row the id is read from the model's record, not
// from the editors.
void TfrmCadValidacoes::RunValidation(bool current)
{
    if (isEditing())
        return;
    int id = 0;
    if (current) {
        const QModelIndex index = cxGridPadrao()->currentIndex();
        if (!index.isValid()) {
            // Nothing to run: the report shows empty.
            showValidationsReport(this, currentConnections().CurrentProjectId, -1);
            return;
        }
        id = DsPadrao()->record(index.row()).value(kId).toInt();
    }
    showValidationsReport(this, currentConnections().CurrentProjectId, id);
}

// The window lives on the stack, so execModal() must not return before it is closed. No repository
// is passed, which makes the constructor use the program's own.
void showValidationsRegister(QWidget *owner, const QString &sourceTables,
                             const QString &targetTables)
{
    TfrmCadValidacoes window(owner, sourceTables, targetTables,
                             currentConnections().CurrentProjectId);
    execModal(window);
}

} // namespace tolvaren
