/*
 * Edits the entries of ZARN_VARIAVEIS_FORM on top of the grid and editing page of TfrmPadrao.
 * Plain columns are tied to their editors with mapEditor, while the variable, the side, the query
 * and the return field are carried by hand: btnAlterarClick copies them from the row into the
 * controls, and btnGravarClick writes them back after the checks and before the base save. The
 * side chosen in cbTipoConexao steers the lookup: it selects the connection that runs the query
 * and the table list that feeds completion. Commands started from the actions run through
 * runGuardedAction, so a failing query ends in a message.
 */
#include "frmvariaveisform.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/sideconnections.h"
#include "frmauxformvar.h"
#include "frmcadexceptionignore.h"
#include "frmcadvariaveis.h"
#include "guardedaction.h"
#include "metadata/tablemetadata.h"
#include "querygrid.h"
#include "repository/repositoryrows.h"
#include "sql/editorkeywords.h"
#include "toolkit/codeeditor.h"
#include "waitwindowguard.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

// Columns addressed by name in several places. All but kOrder have no mapEditor call, so a change
// to how one is stored has to be made both where a row is opened and where it is saved.
const QString kVariable = QStringLiteral("ZARN_VARIAVEIS_ID");
const QString kSide = QStringLiteral("ZARN_VARIAVEIS_FORM_TYPE_FIND");
const QString kSql = QStringLiteral("ZARN_VARIAVEIS_FORM_SQL_FIND");
const QString kReturn = QStringLiteral("ZARN_VARIAVEIS_FORM_FIELD_GET");
const QString kOrder = QStringLiteral("ZARN_VARIAVEIS_FORM_ORDEM");

// Shows a column's stored value by the text it stands for (a variable id by its name).
class ValueTextDelegate : public QStyledItemDelegate
{
public:
    // The map is keyed by the stored value as text, so id 7 is looked up as "7".
    ValueTextDelegate(QHash<QString, QString> texts, QObject *parent)
        : QStyledItemDelegate(parent), m_texts(std::move(texts))
    {
    }
    // Replaces the map as a whole, so names of variables deleted since the last load go with it.
    void setTexts(QHash<QString, QString> texts) { m_texts = std::move(texts); }
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        // Trimmed so that a padded value still finds its key. A value without an entry falls back
        // to the default display, so an unknown id appears as its number.
        const QString key = value.toString().trimmed();
        return m_texts.contains(key) ? m_texts.value(key) : QStyledItemDelegate::displayText(value, locale);
    }

private:
    QHash<QString, QString> m_texts;
};

// A text column may arrive as a byte array, depending on how the driver hands over long texts; its
// bytes are then read as UTF-8.
QString textOf(const QVariant &value)
{
    return value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray()) : value.toString();
}

TDBCheckFlag *flagBox(const QString &caption, QWidget *parent)
{
    return new TDBCheckFlag(caption, parent);
}

} // namespace

// Builds the controls, then the actions, then the model with its mappings, and loads the variables
// last, because loadVariables reaches both the model and the delegate of the variable column. An
// invalid `repository` is replaced by repositoryConnection().
TfrmVariaveisForm::TfrmVariaveisForm(QWidget *owner, const QString &sourceEngine, const QString &targetEngine,
                                     const QStringList &sourceTables, const QStringList &targetTables, int projectId,
                                     QSqlDatabase repository)
    : TfrmPadrao(owner), FZarnConversaoId(projectId), FTipoBaseOrig(sourceEngine), FTipoBaseDest(targetEngine),
      FListTabelasOrg(sourceTables), FListTabelasDest(targetTables),
      m_db(repository.isValid() ? repository : repositoryConnection())
{
    setObjectName(QStringLiteral("frmVariaveisForm"));
    setWindowTitle(tr("Configurações Form - Variáveis"));
    QWidget *page = pnCamposEdt();
    cbVariavel = new QComboBox(page);
    cbVariavel->setObjectName(QStringLiteral("cbVariavel"));
    // The box can be typed into, but NoInsert keeps typed text from becoming an item without an
    // id. Checking and saving read currentData, not the text.
    cbVariavel->setEditable(true);
    cbVariavel->setInsertPolicy(QComboBox::NoInsert);
    edtTitulo = new QLineEdit(page);
    edtTitulo->setObjectName(QStringLiteral("edtTitulo"));
    edtTitulo->setMaxLength(50);
    edtTitulo->setProperty("tag", 1);
    cbTipoConexao = new QComboBox(page);
    cbTipoConexao->setObjectName(QStringLiteral("cbTipoConexao"));
    // The item data is the number stored in the column. The empty item has none, which side()
    // turns into 0.
    cbTipoConexao->addItem(QString(), QVariant());
    cbTipoConexao->addItem(tr("Origem"), 1);
    cbTipoConexao->addItem(tr("Destino"), 2);
    spnOrdem = new QSpinBox(page);
    spnOrdem->setObjectName(QStringLiteral("spnOrdem"));
    spnOrdem->setRange(0, std::numeric_limits<int>::max());
    chkAtivo = flagBox(tr("Ativo?"), page);
    chkObrigatorio = flagBox(tr("Obrigatório?"), page);
    chkListaTabelas = flagBox(tr("Lista Tabelas -> Combo?"), page);
    chkMultiSelecao = flagBox(tr("Multi-Seleção?"), page);
    edtHint = new QLineEdit(page);
    edtHint->setObjectName(QStringLiteral("edtHint"));
    edtHint->setMaxLength(500);

    pgSql = new QTabWidget(page);
    tsSqlValorPesquisa = new QWidget(pgSql);
    pgSql->addTab(tsSqlValorPesquisa, tr("SQL Valor Pesquisa"));
    mmSqlFind = new TCodeEditor(TCompletionSource::Language::Sql, tsSqlValorPesquisa);
    mmSqlFind->setObjectName(QStringLiteral("mmSqlFind"));
    cbCampoRetorno = new QComboBox(tsSqlValorPesquisa);
    cbCampoRetorno->setObjectName(QStringLiteral("cbCampoRetorno"));
    cbCampoRetorno->setEditable(true);
    spnPrimeiros = new QSpinBox(tsSqlValorPesquisa);
    spnPrimeiros->setRange(1, std::numeric_limits<int>::max());
    spnPrimeiros->setValue(100);
    auto *btnExecutar = new QPushButton(tr("Executar SQL"), tsSqlValorPesquisa);
    btnExecutar->setObjectName(QStringLiteral("btnExecutarSQL"));
    btnExecutar->setToolTip(tr("Executar SQL (F9)"));
    // Inside a QDialog a push button can answer the Enter key; with this off, Enter in another
    // field does not run the query. The clear button is set the same way.
    btnExecutar->setAutoDefault(false);
    auto *btnLimpar = new QPushButton(tr("Limpar SQL"), tsSqlValorPesquisa);
    btnLimpar->setObjectName(QStringLiteral("btnLimparSQL"));
    btnLimpar->setToolTip(tr("Limpar SQL Abaixo"));
    btnLimpar->setAutoDefault(false);
    gridResultado = new QTableView(tsSqlValorPesquisa);
    gridResultado->setObjectName(QStringLiteral("gridResultado"));
    // Hidden until ExecutarSQL runs. The message box below it appears only if that run leaves text
    // in it.
    gridResultado->setVisible(false);
    mmErros = new QPlainTextEdit(tsSqlValorPesquisa);
    mmErros->setObjectName(QStringLiteral("mmErros"));
    mmErros->setReadOnly(true);
    mmErros->setVisible(false);
    auto *sqlTools = new QHBoxLayout;
    sqlTools->addWidget(btnExecutar);
    sqlTools->addWidget(btnLimpar);
    sqlTools->addWidget(new QLabel(tr("Primeiros:"), tsSqlValorPesquisa));
    sqlTools->addWidget(spnPrimeiros);
    sqlTools->addWidget(new QLabel(tr("Registros:"), tsSqlValorPesquisa));
    sqlTools->addStretch(1);
    // The return field on a row of its own: beside the query's buttons it made the editing
    // page wider than the window.
    auto *returnRow = new QHBoxLayout;
    returnRow->addWidget(new QLabel(tr("Campo Retorno"), tsSqlValorPesquisa));
    returnRow->addWidget(cbCampoRetorno, 1);
    // Created on the page, the box is reparented to this tab when the row joins the tab's layout,
    // so it is disabled together with the tab.
    returnRow->addWidget(chkMultiSelecao);
    auto *sqlLayout = new QVBoxLayout(tsSqlValorPesquisa);
    sqlLayout->addLayout(sqlTools);
    sqlLayout->addLayout(returnRow);
    sqlLayout->addWidget(mmSqlFind, 1);
    sqlLayout->addWidget(gridResultado, 1);
    sqlLayout->addWidget(mmErros);

    const QList<QPair<QWidget *, QString>> hints{
        {cbVariavel, tr("Informe a variável cadastrada na opção de variáveis de entrada.")},
        {edtTitulo, tr("Informe o Titulo do Label para o Form.")},
        {cbTipoConexao, tr("Informe se a consulta a ser realizada será na base de dados de orgiem ou destino. "
                           "Ao informar esse campo obrigatóriamente você deverá informar o SQL abaixo.")},
        {spnOrdem, tr("Informe a Ordem de apresentação do campo no form a ser gerado.")},
        {chkListaTabelas, tr("Irá listar as tabelas de origem ou destino em um comboBox de acordo com o "
                             "Tipo de Conexão.")},
        {chkMultiSelecao, tr("Informe se poderá selecionar mais de um valor para o campo de retorno.")},
        {cbCampoRetorno, tr("Informe qual campo irá retornar o valor para variável selecionada.")}};
    for (const auto &[widget, hint] : hints)
        widget->setToolTip(hint);

    auto *note = new QLabel(tr("\"Caso não deseje realizar uma consulta no banco para variável selecionada, "
                               "deixe em branco o campo \"Tipo Conexão\".\""),
                            page);
    note->setWordWrap(true);
    auto *form = new QFormLayout;
    form->addRow(tr("Variável: [@]"), cbVariavel);
    form->addRow(tr("Título"), edtTitulo);
    form->addRow(tr("Tipo Conexão"), cbTipoConexao);
    form->addRow(tr("Ordem"), spnOrdem);
    form->addRow(tr("Hint:"), edtHint);
    auto *flags = new QHBoxLayout;
    for (QWidget *flag : {static_cast<QWidget *>(chkAtivo), static_cast<QWidget *>(chkObrigatorio),
                          static_cast<QWidget *>(chkListaTabelas)})
        flags->addWidget(flag);
    form->addRow(flags);
    form->addRow(note);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(form);
    pageLayout->addWidget(pgSql, 1);

    // One action serves F9, the button, the editor's context menu and its runRequested signal. The
    // shortcut context limits F9 to focus inside the query tab.
    actExecutarSql = new QAction(tr("Executar SQL"), this);
    actExecutarSql->setShortcut(QKeySequence(Qt::Key_F9));
    actExecutarSql->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    tsSqlValorPesquisa->addAction(actExecutarSql);
    mmSqlFind->setContextMenuPolicy(Qt::ActionsContextMenu);
    mmSqlFind->addAction(actExecutarSql);
    actTestarForm = new QAction(tr("Testar Form - Variáveis"), this);
    actTestarForm->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    actVariaveis = new QAction(tr("Variáveis de Entrada"), this);
    actVariaveis->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    // The shortcuts are bound to the grid panel and, below, to the grid itself, so the keys answer
    // only while the focus is inside them.
    for (QAction *action : {actTestarForm, actVariaveis}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        pnlGrid()->addAction(action);
    }
    cxGridPadrao()->setContextMenuPolicy(Qt::ActionsContextMenu);
    cxGridPadrao()->addActions({actTestarForm, actVariaveis});
    connect(actExecutarSql, &QAction::triggered, this, [this] { runGuardedAction([this] { ExecutarSQL(); }); });
    connect(btnExecutar, &QPushButton::clicked, actExecutarSql, &QAction::trigger);
    connect(btnLimpar, &QPushButton::clicked, this, [this] { LimparSQL(); });
    connect(actTestarForm, &QAction::triggered, this, [this] { runGuardedAction([this] { TestarForm(); }); });
    connect(actVariaveis, &QAction::triggered, this, [this] { runGuardedAction([this] { VariaveisEntrada(); }); });
    connect(mmSqlFind, &TCodeEditor::runRequested, actExecutarSql, &QAction::trigger);
    connect(mmSqlFind, &TCodeEditor::completionRequested, this, [this] { completionRequested(); });
    // Fires for index changes made by code as well as by the user, so opening another entry can
    // set it off too, but only if the index really changes.
    connect(cbTipoConexao, &QComboBox::currentIndexChanged, this, [this] { runGuardedAction([this] { refreshKeywords(); }); });
    // Ticking the table list disables the whole query tab, in line with validate(), which then
    // asks for a side but for no query.
    connect(chkListaTabelas, &QCheckBox::toggled, this, [this](bool on) { tsSqlValorPesquisa->setEnabled(!on); });

    // The project's entries and the public ones; the id is a number, never text from a user.
    auto *model = new QSqlTableModel(this, m_db);
    // An entry belongs to a project through its variable, and a null project there means public.
    // For project 12 the filter keeps entries of variables with no project and of project 12, and
    // leaves out those of project 13.
    model->setTable(QStringLiteral("ZARN_VARIAVEIS_FORM"));
    model->setFilter(QStringLiteral("ZARN_VARIAVEIS_ID IN (SELECT V.ZARN_VARIAVEIS_ID FROM ZARN_VARIAVEIS V WHERE "
                                    "V.ZARN_CONVERSAO_ID IS NULL OR V.ZARN_CONVERSAO_ID = %1)")
                         .arg(FZarnConversaoId));
    // fieldIndex needs the columns that setTable has read, so the sort is set after it.
    model->setSort(model->fieldIndex(kOrder), Qt::AscendingOrder);
    setDataset(model);
    // These editors hold the column's value as it is. Variable, side, query and return field need
    // a translation or a null and are left to btnGravarClick.
    mapEditor(edtTitulo, QStringLiteral("ZARN_VARIAVEIS_FORM_LABEL"));
    mapEditor(spnOrdem, kOrder, "value");
    mapEditor(chkAtivo, QStringLiteral("ZARN_VARIAVEIS_FORM_ATIVO"), "flag");
    mapEditor(chkObrigatorio, QStringLiteral("ZARN_VARIAVEIS_FORM_REQUIRED"), "flag");
    mapEditor(chkListaTabelas, QStringLiteral("ZARN_VARIAVEIS_FORM_LIST_TABLES"), "flag");
    mapEditor(chkMultiSelecao, QStringLiteral("ZARN_VARIAVEIS_FORM_MULT_SELECT"), "flag");
    mapEditor(edtHint, QStringLiteral("ZARN_VARIAVEIS_FORM_HINT"));
    const QList<QPair<QString, QString>> shown{{kVariable, tr("Variável")},
                                               {QStringLiteral("ZARN_VARIAVEIS_FORM_LABEL"), tr("Label")},
                                               {kSide, tr("Tipo Conexão")},
                                               {kOrder, tr("Ordem")},
                                               {QStringLiteral("ZARN_VARIAVEIS_FORM_REQUIRED"), tr("Obrigatório")},
                                               {QStringLiteral("ZARN_VARIAVEIS_FORM_ATIVO"), tr("Ativo")}};
    // Hiding all columns first means that a column added to the table later stays out of the grid
    // until it is listed in `shown`.
    for (int column = 0; column < model->columnCount(); ++column)
        cxGridPadrao()->setColumnHidden(column, true);
    for (const auto &[column, title] : shown) {
        model->setHeaderData(model->fieldIndex(column), Qt::Horizontal, title);
        cxGridPadrao()->setColumnHidden(model->fieldIndex(column), false);
    }
    // The column holds 1 or 2. A null side has no entry in the map and takes the default display.
    cxGridPadrao()->setItemDelegateForColumn(
        model->fieldIndex(kSide),
        new ValueTextDelegate({{QStringLiteral("1"), tr("Origem")}, {QStringLiteral("2"), tr("Destino")}},
                              this));
    // Empty for now; loadVariables fills it and casts this column's delegate to ValueTextDelegate,
    // so another delegate class here would break that cast.
    cxGridPadrao()->setItemDelegateForColumn(model->fieldIndex(kVariable), new ValueTextDelegate({}, this));
    runGuardedAction([this] { loadVariables(); });
    resize(720, 520);
}

// Fills the combo and the grid's names from two queries over the same scope, the second without
// the type condition. It runs at opening, before each new entry and after the register of
// variables closes, and keeps the current choice where it still exists.
void TfrmVariaveisForm::loadVariables()
{
    // Variables of type S are texts of statements, never asked in a form.
    QSqlQuery q = runRepositoryQuery(m_db,
                                     QStringLiteral("SELECT ZARN_VARIAVEIS_ID, ZARN_VARIAVEIS_VAR FROM ZARN_VARIAVEIS WHERE "
                                                    "(ZARN_CONVERSAO_ID IS NULL OR ZARN_CONVERSAO_ID = ?) AND "
                                                    "ZARN_VARIAVEIS_TYPE <> 'S' ORDER BY ZARN_VARIAVEIS_VAR"),
                                     {FZarnConversaoId});
    // The id is remembered, not the index, because the new list may have the same variable at
    // another place.
    const QVariant chosen = cbVariavel->currentData();
    cbVariavel->clear();
    // Index 0 carries no id. It stands for no choice, which validate() refuses, and is the
    // fallback wherever an id is not found.
    cbVariavel->addItem(QString(), QVariant());
    QHash<QString, QString> names;
    while (q.next()) {
        const QString name = q.value(1).toString().trimmed();
        cbVariavel->addItem(name, q.value(0).toInt());
        // Keys are text because the delegate looks up the cell's value as text.
        names.insert(QString::number(q.value(0).toInt()), name);
    }
    // The grid names the variables of public entries too, whatever their type.
    QSqlQuery all = runRepositoryQuery(
        m_db, QStringLiteral("SELECT ZARN_VARIAVEIS_ID, ZARN_VARIAVEIS_VAR FROM ZARN_VARIAVEIS WHERE "
                             "ZARN_CONVERSAO_ID IS NULL OR ZARN_CONVERSAO_ID = ?"),
        {FZarnConversaoId});
    while (all.next())
        names.insert(QString::number(all.value(0).toInt()), all.value(1).toString().trimmed());
    static_cast<ValueTextDelegate *>(cxGridPadrao()->itemDelegateForColumn(DsPadrao()->fieldIndex(kVariable)))
        ->setTexts(names);
    // findData gives -1 when the earlier variable has been deleted or is now of type S; max turns
    // that into 0, the empty item, while a match at index 3 stays 3.
    cbVariavel->setCurrentIndex(std::max(0, cbVariavel->findData(chosen)));
}

// The empty item's null data converts to 0, so callers can test for "no side" without looking at
// the variant.
int TfrmVariaveisForm::side() const
{
    return cbTipoConexao->currentData().toInt();
}

// Defaults are set after the base call, so nothing that call puts into the editors can replace
// them.
void TfrmVariaveisForm::btnNovoClick()
{
    runGuardedAction([this] { loadVariables(); });
    TfrmPadrao::btnNovoClick();
    // Stays 1 when there is no entry in scope or when the query fails and the guard shows its
    // message.
    int next = 1;
    runGuardedAction([this, &next] {
        QSqlQuery q = runRepositoryQuery(
            m_db,
            QStringLiteral("SELECT MAX(F.ZARN_VARIAVEIS_FORM_ORDEM) FROM ZARN_VARIAVEIS_FORM F JOIN ZARN_VARIAVEIS V ON "
                           "V.ZARN_VARIAVEIS_ID = F.ZARN_VARIAVEIS_ID WHERE V.ZARN_CONVERSAO_ID IS NULL OR "
                           "V.ZARN_CONVERSAO_ID = ?"),
            {FZarnConversaoId});
        // MAX over no rows still returns one row, holding a null, so the null test is needed
        // beside next(). Orders 1, 2 and 7 give 8; gaps are not filled.
        if (q.next() && !q.value(0).isNull())
            next = q.value(0).toInt() + 1;
    });
    spnOrdem->setValue(next);
    chkMultiSelecao->setFlag(QStringLiteral("N"));
    chkAtivo->setFlag(QStringLiteral("S"));
    chkObrigatorio->setFlag(QStringLiteral("N"));
    chkListaTabelas->setFlag(QStringLiteral("N"));
    // From here on the controls are not mapped to columns, and without this they would keep the
    // contents of the entry edited before.
    cbVariavel->setCurrentIndex(0);
    cbTipoConexao->setCurrentIndex(0);
    cbCampoRetorno->clear();
    LimparSQL();
    cbVariavel->setFocus();
}

// Lets the base class open the row, then fills the unmapped controls. Side and query must be in
// place before fillReturnFields, which reads both, and the stored return field is set after it.
void TfrmVariaveisForm::btnAlterarClick()
{
    TfrmPadrao::btnAlterarClick();
    // The base call may end without edit mode; the controls are then left as they are.
    if (!isEditing())
        return;
    // A variable missing from the combo, such as one of type S, falls back to the empty item, and
    // saving then demands a new choice.
    cbVariavel->setCurrentIndex(std::max(0, cbVariavel->findData(fieldValue(kVariable).toInt())));
    const QVariant chosenSide = fieldValue(kSide);
    // Null means no lookup and selects the empty item. A stored 2 finds "Destino" at index 2, and
    // a number not in the list gives -1, raised to 0.
    cbTipoConexao->setCurrentIndex(chosenSide.isNull() ? 0 : std::max(0, cbTipoConexao->findData(chosenSide.toInt())));
    mmSqlFind->setPlainText(textOf(fieldValue(kSql)));
    cbCampoRetorno->clear();
    // If the side cannot be reached the list stays empty, yet the stored name still shows through
    // the next line, because the box is editable.
    runGuardedAction([this] { fillReturnFields(); });
    cbCampoRetorno->setCurrentText(fieldValue(kReturn).toString().trimmed());
    // toggled comes only when the check mark changes, so the tab's state is set outright here.
    tsSqlValorPesquisa->setEnabled(!chkListaTabelas->isChecked());
    // When two entries with the same side are opened in turn, the index does not change and no
    // signal comes, hence the direct call.
    runGuardedAction([this] { refreshKeywords(); });
    cbVariavel->setFocus();
}

// Shows a message and moves the focus at the first problem. Three shapes pass: no side and no
// table list, a table list with a side, and a side with both query and return field. The table
// list is judged first, since with it the query is not asked for.
bool TfrmVariaveisForm::validate()
{
    if (cbVariavel->currentData().isNull()) {
        showWarning(tr("O campo em foco não pode ser nulo!"));
        cbVariavel->setFocus();
        return false;
    }
    if (chkListaTabelas->isChecked()) {
        if (side() == 0) {
            showWarning(tr("Campo Tipo Conexão Obrigatório o preenchimento."));
            cbTipoConexao->setFocus();
            return false;
        }
        return true;
    }
    // Without a side there is no lookup, so query and return field may be empty; text left in them
    // is still stored.
    if (side() == 0)
        return true;
    if (mmSqlFind->plainText().trimmed().isEmpty()) {
        showWarning(tr("Campo SQL Obrigatório o preenchimento."));
        mmSqlFind->setFocus();
        return false;
    }
    if (cbCampoRetorno->currentText().trimmed().isEmpty()) {
        showWarning(tr("Favor informe o Campo de retorno para a variável."));
        cbCampoRetorno->setFocus();
        return false;
    }
    return true;
}

// The unmapped controls are written into the row before the base save is called; values set after
// it would miss that save.
void TfrmVariaveisForm::btnGravarClick()
{
    if (!isEditing() || !validate())
        return;
    // One entry per variable: the form asks each variable once.
    bool taken = false;
    runGuardedAction([this, &taken] {
        // A new entry has no id yet. In SQL a comparison with null is never true, so `<> NULL`
        // would count nothing; -1 lets the stored entries be counted. When entry 4 is edited, its
        // own row is left out and does not count as a duplicate.
        const QVariant ownId = fieldValue(QStringLiteral("ZARN_VARIAVEIS_FORM_ID"));
        QSqlQuery q = runRepositoryQuery(m_db,
                                         QStringLiteral("SELECT COUNT(*) FROM ZARN_VARIAVEIS_FORM WHERE ZARN_VARIAVEIS_ID = ? "
                                                        "AND ZARN_VARIAVEIS_FORM_ID <> ?"),
                                         {cbVariavel->currentData(), ownId.isNull() ? -1 : ownId.toInt()});
        taken = q.next() && q.value(0).toInt() > 0;
    });
    if (taken) {
        showWarning(tr("Atenção a variável informa já esta sendo utilizada."));
        return;
    }
    setFieldValue(kVariable, cbVariavel->currentData());
    // "No side" is written as a null of integer type, which is what btnAlterarClick tests for, and
    // not as 0.
    setFieldValue(kSide, side() == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(side()));
    const QString sql = mmSqlFind->plainText();
    // Trimming only decides whether the query is empty; the text itself is stored with its line
    // breaks and indentation.
    setFieldValue(kSql, sql.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(sql));
    const QString returned = cbCampoRetorno->currentText().trimmed();
    setFieldValue(kReturn, returned.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(returned));
    TfrmPadrao::btnGravarClick();
}

// Offers the fields of the query in the return box. It returns quietly without query text, side or
// open connection, so callers need no checks of their own. Errors are not caught here: both
// callers run under runGuardedAction.
void TfrmVariaveisForm::fillReturnFields()
{
    const QString sql = mmSqlFind->plainText().trimmed();
    if (sql.isEmpty() || side() == 0)
        return;
    const CurrentConnections &current = currentConnections();
    // side() counts from 1 and the connections from 0: source 1 becomes 0, target 2 becomes 1.
    const int which = side() == 1 ? 0 : 1;
    const QString engine = which == 0 ? current.SourceEngineName : current.TargetEngineName;
    const QString version = which == 0 ? current.SourceEngineVersion : current.TargetEngineVersion;
    QSqlDatabase db = sideConnection(which, engine, version);
    if (!db.isValid() || !db.isOpen())
        return;
    // clear() would lose what was typed or chosen, so the text is put back after the refill, even
    // if the query does not yield that field.
    const QString kept = cbCampoRetorno->currentText();
    cbCampoRetorno->clear();
    cbCampoRetorno->addItems(GetFieldList(sql, engine, db, 1, version, MetadataSettings{}));
    cbCampoRetorno->setCurrentText(kept);
}

// Without a side it changes nothing, so the words of the last side stay in place.
void TfrmVariaveisForm::refreshKeywords()
{
    if (side() == 0)
        return;
    const CurrentConnections &current = currentConnections();
    TSqlStyler &styler = sqlStyler();
    const QStringList &tables = side() == 1 ? FListTabelasOrg : FListTabelasDest;
    // The tables travel as one string with a carriage return between the names, and side() - 1
    // gives the zero-based side.
    SetHighlighterKeywords(styler, side() - 1, QString(), tables.join(u'\r'), FZarnConversaoId, true, false, true,
                           side() == 1 ? current.SourceEngineVersion : current.TargetEngineVersion);
    // Must follow the call above: handing the styler's lists over earlier would pass on the words
    // from before the side changed.
    TCompletionSource::sql().setLists(styler.completion, styler.keywords, styler.tables);
}

// Renews the words from the tables named in the query text, and only if ExtractSqlTables reports
// success. It is connected without the guard and catches Error itself, because half-typed SQL is
// normal here and a message at each request would interrupt typing.
void TfrmVariaveisForm::completionRequested()
{
    if (side() == 0)
        return;
    const CurrentConnections &current = currentConnections();
    const bool source = side() == 1;
    try {
        if (ExtractSqlTables(sqlStyler(), mmSqlFind->plainText(), side() - 1,
                             source ? current.SourceEngineName : current.TargetEngineName, false,
                             source ? current.SourceEngineVersion : current.TargetEngineVersion))
            TCompletionSource::sql().setWords(sqlStyler().completion);
    } catch (const Error &) {
        // Completion goes on with the words it has.
    }
}

// Needs a side, since that decides the connection. The rows go to the grid, the messages to
// mmErros, and the return box is then refilled from the same query text.
void TfrmVariaveisForm::ExecutarSQL()
{
    if (side() == 0) {
        showWarning(tr("Informe o Tipo de Conexão antes de executar o SQL abaixo."));
        cbTipoConexao->setFocus();
        return;
    }
    const CurrentConnections &current = currentConnections();
    gridResultado->setVisible(true);
    mmErros->clear();
    // Mind the order of the versions: the target's comes before the source's, and the zero-based
    // side follows them.
    ShowQueryInGrid(mmSqlFind->plainText().trimmed(), spnPrimeiros->value(), current.TargetEngineVersion,
                    current.SourceEngineVersion, side() == 1 ? 0 : 1, gridResultado, mmErros);
    mmErros->setVisible(!mmErros->toPlainText().isEmpty());
    fillReturnFields();
}

// Also used by btnNovoClick to start with an empty query. The return field is not touched here.
void TfrmVariaveisForm::LimparSQL()
{
    mmSqlFind->clear();
    gridResultado->setVisible(false);
    // A view does not own its model, so this only detaches the result and deletes nothing.
    gridResultado->setModel(nullptr);
    mmErros->clear();
    mmErros->setVisible(false);
}

// Passes the engines and the project id but none of the values being edited. The form is a local
// object, so it is destroyed on return, before its owner.
void TfrmVariaveisForm::TestarForm()
{
    TfrmAuxFormVar form(this, FTipoBaseOrig, FTipoBaseDest, FZarnConversaoId);
    execModal(form);
}

// Opens the register with both groups. Variables may have been created, renamed or deleted there,
// so the combo and the grid's names are read again afterwards.
void TfrmVariaveisForm::VariaveisEntrada()
{
    TfrmCadVariaveis variables(this, FZarnConversaoId, 0);
    execModal(variables);
    loadVariables();
}

// A null list gives no names, as the loop tests the pointer before count(). No repository is
// passed, so the constructor falls back to repositoryConnection().
void showVariablesFormDesigner(QWidget *owner, int projectId, const QListWidget *sourceTables,
                               const QListWidget *targetTables)
{
    const auto names = [](const QListWidget *list) {
        QStringList out;
        for (int i = 0; list && i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    };
    const CurrentConnections &current = currentConnections();
    TfrmVariaveisForm window(owner, current.SourceEngineName, current.TargetEngineName, names(sourceTables),
                             names(targetTables), projectId);
    execModal(window);
}

} // namespace tolvaren
