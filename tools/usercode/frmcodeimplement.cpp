/*
 * Edits the script stored with one field and lets it be saved, previewed or debugged. A save
 * compiles, copies the formerly stored text to the history and then updates the row; inactive code
 * may be saved with compile errors. Preview and debug use the text in the editor, so they need no
 * save, and both take their input from SampleValues, which walks FClientDataSet from its first
 * row. The function tree drives the editing of stored functions: a node's level and value decide
 * which command applies. The repository rows are loaded at the first show, after the constructor
 * has built the widgets.
 */
#include "frmcodeimplement.h"

#include "code/codefunctions.h"
#include "code/codeimplement.h"
#include "code/codepreview.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "format/variant.h"
#include "frmauxcodefunction.h"
#include "frmcodedebug.h"
#include "historyrows.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"
#include "text/textutils.h"
#include "toolkit/codeeditor.h"
#include "toolkit/datagrid.h"
#include "usercodehelpers.h"
#include "wizard/desktopseams.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTabWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

// One name ties together the history table, its grid column, the text below the grid and the
// comparison.
const QString kLogCode = QStringLiteral("ZARN_CONVERSAO_CAMPOS_LOG_CODE");

// The integers of the function tree's fixed nodes.
enum Node { NodeRoot = 0, NodeOwner = 1, NodeMine = 2, NodePublic = 3, NodePrivate = 4 };

// The table is built at the first call and kept. A key has to equal the tree's caption exactly,
// case included; a name without an entry gets the general hint of FunctionHelp.
const QHash<QString, QStringList> &helpTexts()
{
    static const QHash<QString, QStringList> texts{
        {QStringLiteral("fStrZeroStr"),
         {QStringLiteral("fStrZeroStr - Função Preenche com zeros a esquerda para campos do tipo String. "),
          QStringLiteral("Param: _AText: String = Texto de Entrada. "),
          QStringLiteral("Param: _AQuant: Integer = Quantidade que será preenchida. "),
          QStringLiteral("Return: String.")}},
        {QStringLiteral("fGetValueField"),
         {QStringLiteral("fGetValueField - Função retorna determinado valor dos dados de seu SQL/Tabela Origem."),
          QStringLiteral("Param: _AFieldName: String = Informe o campo do SQL/Tabela Origem para retornar o valor."),
          QStringLiteral("Param: _AIdCurrentConnect: Integer = Informe o Id de Conexão Corrente. Utilize a função GetIdCurrentConnection."),
          QStringLiteral("Return: Variant.")}},
        {QStringLiteral("fOnlyNumber"),
         {QStringLiteral("fOnlyNumber - Função retorna somente números de uma determinada String. Ignorando as letras."),
          QStringLiteral("Param: _AValue: String = Informe o texto que será extraído somente os números"),
          QStringLiteral("Result: String")}},
        {QStringLiteral("fOnlyCharacter"),
         {QStringLiteral("fOnlyCharacter - Função retorna somente letras de uma determinada String. Ignorando os números."),
          QStringLiteral("Param: _AValue: String = Informe o texto que será extraído somente os números"),
          QStringLiteral("Result: String")}},
        {QStringLiteral("fReplaceWords"),
         {QStringLiteral("fReplaceWords - Função substitui palavras de uma determinada String desde que a mesma seja examente igual ao informado."),
          QStringLiteral("Param: _AText: String = Informe o texto que será substituido a palavra desejada"),
          QStringLiteral("Param: _ASearchText: String = Informe a palavra a ser substituida."),
          QStringLiteral("Param: _AReplaceText: String = Informe a palavra a nova palavra para ser substiuida."),
          QStringLiteral("Param: _AReplaceFlags: TReplaceFlags = Informe rfReplaceAll para susbtituir todas as palavras."),
          QStringLiteral("Result: String")}},
        {QStringLiteral("fRaiseException"),
         {QStringLiteral("fRaiseException - Função para estourar uma erro de exceção."),
          QStringLiteral("Param: _AMensage: String = Informe a mensagem de erro que desejada retornar.")}},
        {QStringLiteral("fStringReplace"),
         {QStringLiteral("fStringReplace - Função substitui palavras de uma determinada String desde que a mesma encontre na cadeia de string."),
          QStringLiteral("Param: _AText: String = Informe o texto que será substituido a palavra desejada"),
          QStringLiteral("Param: _ASearchText: String = Informe a palavra a ser substituida."),
          QStringLiteral("Param: _AReplaceText: String = Informe a palavra a nova palavra para ser substiuida."),
          QStringLiteral("Param: _AReplaceFlags: TReplaceFlags = Informe rfReplaceAll para susbtituir todas as palavras."),
          QStringLiteral("Result: String")}},
        {QStringLiteral("fiif"),
         {QStringLiteral("fiif - Função fornece uma contraparte para um valor Verdadeiro ou Falso."),
          QStringLiteral("Param: _ACondicao: Boolean = Informe uma condição para realizar o retorno do Valor."),
          QStringLiteral("Param: _ARetorno_True: Variant = Informe o Valor de retorno caso a função seja Verdadeira."),
          QStringLiteral("Param: _ARetorno_False: Variant = Informe o Valor de retorno caso a função seja Falsa."),
          QStringLiteral("Result: Variant")}},
        {QStringLiteral("fFormatDateTime"),
         {QStringLiteral("fFormatDateTime - Função para Formatar Data e Hora."),
          QStringLiteral("Param: _AFormat: String = Informe a mascara de formatação Ex.: mm/dd/yyyy hh:mm:sss"),
          QStringLiteral("Para: _ADateTime: TDateTime = Informe a data e hora que será formatada."),
          QStringLiteral("Result: TDateTime")}},
        {QStringLiteral("fLPad"),
         {QStringLiteral("fLPad - Função Preenche com Caracteres a esquerda para campos do tipo String"),
          QStringLiteral("Param: _AText: String; Texto de entrada."),
          QStringLiteral("Param: _APad: Integer; = Quantidade que será preenchida."),
          QStringLiteral("Param: _ACaractere: String = Caracter a ser acrescentado."),
          QStringLiteral("Result: String")}},
        {QStringLiteral("fRPad"),
         {QStringLiteral("fRPad - Função Preenche com Caracteres a Direita para campos do tipo String"),
          QStringLiteral("Param: _AText: String; Texto de entrada."),
          QStringLiteral("Param: _APad: Integer; = Quantidade que será preenchida."),
          QStringLiteral("Param: _ACaractere: String = Caracter a ser acrescentado."),
          QStringLiteral("Result: String")}},
        {QStringLiteral("fGetCompareValue"),
         {QStringLiteral("fGetCompareValue - Função captura um determinado valor na base de origem/destino e compara se o valor é True ou False de acordo com parâmetros."),
          QStringLiteral("Param: _ASQL: String - Informe o SELECT a ser pesquisado em sua base de dados."),
          QStringLiteral("Param: _AFieldCompare: String - Informe o nome do campo para comparação. No caso o nome do campodo SELECT"),
          QStringLiteral("Param: _AValueCompare: Variant - Informe o valor de comparação que será comparado com sua sentença SQL"),
          QStringLiteral("Param: _ASourceTarget: TTypeConnection[tcOrigem, tcDestino] - Informe tcOrigem/tcDestino para pesquisar na base origem/destino"),
          QStringLiteral("Param: _AIdCurrentConnect: Integer = Informe o Id de Conexão Corrente. Utilize a função GetIdCurrentConnection."),
          QStringLiteral("Result: Boolean - Caso encontre o valor informado nos parâmetros acima retorna True se não False;")}},
        {QStringLiteral("GetIdCurrentConnection"),
         {QStringLiteral("GetIdCurrentConnection - Função retorna um Id de Conexão Corrente."),
          QStringLiteral("Result: Integer")}},
        {QStringLiteral("fRemoveAccents"),
         {QStringLiteral("fRemoveAccents - Função remove acentos: àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ."),
          QStringLiteral("Param: _AStrValue: Informe a String para remover os acentos."),
          QStringLiteral("Result: String - Retorna a String sem os acentos.")}},
        {QStringLiteral("fGetValueSql"),
         {QStringLiteral("fGetValueSql - Função retorna determinado valor de uma sentção SQL."),
          QStringLiteral("Param: _ASQL: String = Informe o SQL para retornar o valor."),
          QStringLiteral("Param: _ASourceTarget: TTypeConnection[tcOrigem, tcDestino] - Informe tcOrigem/tcDestino para pesquisar na base origem/destino"),
          QStringLiteral("Param: _AIdCurrentConnect: Integer = Informe o Id de Conexão Corrente. Utilize a função GetIdCurrentConnection."),
          QStringLiteral("Return: TfStringArray. Exemplo retorno VarToStr(AValueTarget[0])")}},
        {QStringLiteral("fGetValueString"),
         {QStringLiteral("fGetValueString - Função retorna determinado valor dos dados de seu SQL/Tabela Origem."),
          QStringLiteral("Param: _AFieldName: String = Informe o campo do SQL/Tabela Origem para retornar o valor."),
          QStringLiteral("Param: _AIdCurrentConnect: Integer = Informe o Id de Conexão Corrente. Utilize a função GetIdCurrentConnection."),
          QStringLiteral("Return: String.")}},
        {QStringLiteral("fGetTextBlob"),
         {QStringLiteral("fGetTextBlob - Função converte um valor do tipo blob em texto."),
          QStringLiteral("Value: Variant = Informe o valor do tipo blob"),
          QStringLiteral("Return: String.")}},
    };
    return texts;
}

// The parent owns the item. The value is one of the Node numbers, the id of a stored function, or
// 0 for a library function.
QTreeWidgetItem *treeNode(QTreeWidgetItem *parent, const QString &caption, int value)
{
    auto *item = new QTreeWidgetItem(parent, {caption});
    item->setData(0, Qt::UserRole, value);
    return item;
}

// Without an item the result is -1, which no fixed node has, so currentItem() can be passed
// without a test.
int nodeValue(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

// Counts the item itself: Function is 1, Mine 2, Private 3 and a function below it 4. No item
// gives 0.
int nodeLevel(const QTreeWidgetItem *item)
{
    int level = 0;
    for (; item; item = item->parent())
        ++level;
    return level;
}

// A stored function sits on the fourth level of the tree.
bool isStoredFunction(const QTreeWidgetItem *item)
{
    // The library functions under Owner sit on level 3 and so do not count as stored ones.
    return nodeLevel(item) == 4;
}

} // namespace

// Keeps the ids and builds the widgets. The field's code, its history and the tree are read in
// showEvent, where a repository error can be shown while the window still opens.
TfrmCodeImplement::TfrmCodeImplement(QWidget *owner, int convId, int campoId, int tableId)
    : QDialog(owner), FConvId(convId), FCampoId(campoId), FTableId(tableId)
{
    setObjectName(QStringLiteral("frmCodeImplement"));
    setWindowTitle(tr("Code Implement"));
    resize(1000, 700);
    m_preview = new TCodePreviewRunner(this);
    m_history = std::make_unique<TMemTable>();
    // The fields have to be defined before the data set is created. They are the three columns, in
    // the same order, that LoadHistory selects.
    m_history->AddFieldDef(kLogCode, ftMemo);
    m_history->AddFieldDef(QStringLiteral("ZARN_ESTACAO_ALTERACAO"), ftString, 200);
    m_history->AddFieldDef(QStringLiteral("ZARN_CONVERSAO_DATA_HORA_LOG"), ftDateTime);
    m_history->CreateDataSet();

    pgCode = new QTabWidget(this);
    pgCode->setObjectName(QStringLiteral("pgCode"));
    tbsCode = new QWidget;
    tbsCode->setObjectName(QStringLiteral("tbsCode"));
    memCode = new TCodeEditor(TCompletionSource::Language::Pascal, tbsCode);
    memCode->setObjectName(QStringLiteral("memCode"));
    memCode->addTextCommands();
    // Lets eventFilter see the editor's keys before the editor does, which the handling of Escape
    // relies on.
    memCode->installEventFilter(this);
    twFuncoes = new QTreeWidget(tbsCode);
    twFuncoes->setObjectName(QStringLiteral("twFuncoes"));
    twFuncoes->setHeaderHidden(true);
    twFuncoes->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *codeSplit = new QSplitter(Qt::Horizontal, tbsCode);
    codeSplit->addWidget(memCode);
    codeSplit->addWidget(twFuncoes);
    codeSplit->setStretchFactor(0, 4);
    codeSplit->setStretchFactor(1, 1);
    memLog = new QPlainTextEdit(tbsCode);
    memLog->setObjectName(QStringLiteral("memLog"));
    memLog->setReadOnly(true);
    auto *logSplit = new QSplitter(Qt::Vertical, tbsCode);
    logSplit->addWidget(codeSplit);
    logSplit->addWidget(memLog);
    logSplit->setStretchFactor(0, 3);
    logSplit->setStretchFactor(1, 1);
    (new QVBoxLayout(tbsCode))->addWidget(logSplit);
    pgCode->addTab(tbsCode, tr("&Code"));

    tbsHistorico = new QWidget;
    tbsHistorico->setObjectName(QStringLiteral("tbsHistorico"));
    gridHistorico = new TDataGrid(tbsHistorico);
    gridHistorico->setObjectName(QStringLiteral("gridHistorico"));
    // The grid gets a plain pointer, while m_history stays owned by this window; the destructor
    // has to undo the link.
    gridHistorico->setTable(m_history.get());
    gridHistorico->setColumns({historyColumn(kLogCode, tr("Code"), 45),
                               historyColumn(QStringLiteral("ZARN_ESTACAO_ALTERACAO"),
                                             tr("Alterado por (Estação/IP)"), 25),
                               historyColumn(QStringLiteral("ZARN_CONVERSAO_DATA_HORA_LOG"),
                                             tr("Data/Hora Histórico"), 25)});
    gridHistorico->setReadOnly(true);
    gridHistorico->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridHistorico->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *historyMenu = new QMenu(gridHistorico);
    QAction *compare = historyMenu->addAction(tr("Compare SQL"));
    compare->setObjectName(QStringLiteral("CompareSQL"));
    compare->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    // The focus lies on the view inside the grid, so the shortcut must cover child widgets; the
    // plain widget context would not react there.
    compare->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    gridHistorico->addAction(compare);
    gridHistorico->setPopupMenu(historyMenu);
    connect(compare, &QAction::triggered, this, [this] { CompareHistory(); });
    memHistorico = new QPlainTextEdit(tbsHistorico);
    memHistorico->setObjectName(QStringLiteral("memHistorico"));
    memHistorico->setReadOnly(true);
    // An empty history has no current row to read, so the text is cleared instead.
    connect(gridHistorico, &TDataGrid::currentRowChanged, this, [this] {
        memHistorico->setPlainText(m_history->IsEmpty() ? QString()
                                                        : m_history->FieldValue(kLogCode).toString());
    });
    auto *historyLayout = new QVBoxLayout(tbsHistorico);
    historyLayout->addWidget(gridHistorico, 2);
    historyLayout->addWidget(memHistorico, 1);
    pgCode->addTab(tbsHistorico, tr("Histórico"));

    const auto button = [this](QPushButton *&field, const char *name, const QString &caption,
                               const QString &hint) {
        field = new QPushButton(caption, this);
        field->setObjectName(QLatin1String(name));
        field->setToolTip(hint);
    };
    button(btnCompilarSalvar, "btnCompilarSalvar", tr("Compilar"), tr("Compila e Salva o Code"));
    button(btnExecutar, "btnExecutar", tr("Executar"),
           tr("Realiza uma prévia dos Dados vindo de sua instrução SQL informada na Aba [2 - "
              "SQL/Tabela Origem]."));
    button(btnDebug, "btnDebug", tr("Debug"), QString());
    button(btnParar, "btnParar", tr("Parar"), tr("Interrompe a prévia em execução."));
    // Nothing runs yet. From here on setPreviewRunning switches this button against Executar and
    // Debug.
    btnParar->setEnabled(false);
    button(btnOK, "btnOK", tr("OK"), QString());
    button(btnCancelar, "btnCancelar", tr("Cancelar"), QString());
    chkAtivo = new QCheckBox(tr("Ativo?"), this);
    chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    spnPrimeiros = new QSpinBox(this);
    spnPrimeiros->setObjectName(QStringLiteral("spnPrimeiros"));
    // The minimum of 1 means SampleValues is asked for at least one pass.
    spnPrimeiros->setRange(1, 1000000);
    spnPrimeiros->setValue(2);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlBotoes"));
    auto *bar = new QHBoxLayout(panel);
    bar->setContentsMargins(0, 0, 0, 0);
    // The casts give the braces a single element type, which the loop needs to mix buttons with a
    // check box.
    for (QWidget *w : {static_cast<QWidget *>(btnCompilarSalvar), static_cast<QWidget *>(btnExecutar),
                       static_cast<QWidget *>(btnParar), static_cast<QWidget *>(btnDebug),
                       static_cast<QWidget *>(chkAtivo)})
        bar->addWidget(w);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(tr("Primeiros:"), panel));
    bar->addWidget(spnPrimeiros);
    bar->addWidget(new QLabel(tr("Registros"), panel));
    bar->addStretch(1);
    bar->addWidget(btnOK);
    bar->addWidget(btnCancelar);
    // With this policy a right click on the button bar lists the panel's own actions, here the
    // clipboard switch.
    panel->setContextMenuPolicy(Qt::ActionsContextMenu);
    actCopyClipboard = new QAction(tr("Copiar Code Implement para Clipboard."), panel);
    actCopyClipboard->setObjectName(QStringLiteral("actCopyClipboard"));
    // It is a switch, not a command: CompileFieldCode reads its state after a compile and then
    // copies the compiled text.
    actCopyClipboard->setCheckable(true);
    panel->addAction(actCopyClipboard);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgCode, 1);
    layout->addWidget(panel);

    // The window's commands, on the editor's popup and under their keys.
    const auto command = [this](const QString &caption, const QString &name, const QString &key,
                                auto slot) {
        connect(addWindowCommand(this, memCode, caption, name, key), &QAction::triggered, this, slot);
    };
    // Saving and running have no key here, because the editor's own saveRequested and runRequested
    // signals, connected below, lead to the same functions.
    command(tr("Gravar Code"), QStringLiteral("GravarCode"), QString(), [this] { saveAndReport(); });
    command(tr("Executar Code"), QStringLiteral("ExecutarCode"), QString(), [this] { btnExecutarClick(); });
    command(tr("Debug"), QStringLiteral("DebugCode"), QStringLiteral("F8"), [this] { btnDebugClick(); });
    memCode->setContextMenuPolicy(Qt::DefaultContextMenu);
    connect(memCode, &TCodeEditor::saveRequested, this, [this] { saveAndReport(); });
    connect(memCode, &TCodeEditor::runRequested, this, [this] { btnExecutarClick(); });
    connect(btnCompilarSalvar, &QPushButton::clicked, this, [this] { saveAndReport(); });
    connect(btnExecutar, &QPushButton::clicked, this, [this] { btnExecutarClick(); });
    connect(btnDebug, &QPushButton::clicked, this, [this] { btnDebugClick(); });
    connect(btnParar, &QPushButton::clicked, this, [this] { StopPreview(); });
    connect(m_preview, &TCodePreviewRunner::logLines, this, [this](const QStringList &lines) {
        for (const QString &line : lines)
            memLog->appendPlainText(line);
    });
    // The runner reports both a normal end and a failure here; an empty text means there was no
    // error.
    connect(m_preview, &TCodePreviewRunner::finished, this,
            [this](const QString &error) { previewFinished(error); });
    connect(btnOK, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    popFuncoes = new QMenu(twFuncoes);
    popFuncoes->setObjectName(QStringLiteral("popFuncoes"));
    // The action goes into the popup to be seen and onto the tree to make its key work. The widget
    // context confines the keys to the tree: Ins, Ctrl+A and Ctrl+Del have meanings of their own
    // in the text editor.
    const auto treeCommand = [this](const QString &caption, const QString &name, const QString &key,
                                    auto slot) {
        QAction *action = popFuncoes->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WidgetShortcut);
        twFuncoes->addAction(action);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    actCriarFuncao = treeCommand(tr("&Criar Função"), QStringLiteral("CriarFuncao"),
                                 QStringLiteral("Ins"), [this] { CreateFunction(); });
    actAlterarFuncao = treeCommand(tr("&Alterar Função"), QStringLiteral("AlterarFuncao"),
                                   QStringLiteral("Ctrl+A"), [this] { AlterFunction(); });
    actExcluirFuncao = treeCommand(tr("&Excluir Função"), QStringLiteral("ExcluirFuncao"),
                                   QStringLiteral("Ctrl+Del"), [this] { DeleteFunction(); });
    connect(twFuncoes, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // Refreshed before the menu opens, so that its entries fit the current node.
        updateFunctionPopup();
        // The popup opens on Public and Private, whose parent Mine has value 2, and on the
        // functions below them, whose parent has 3 or 4. A library function is deep enough, but
        // its parent Owner has value 1; Owner and Mine themselves fail on the level.
        if (twFuncoes->currentItem() && nodeLevel(twFuncoes->currentItem()) >= 3 &&
            nodeValue(twFuncoes->currentItem()->parent()) >= 2)
            popFuncoes->exec(twFuncoes->viewport()->mapToGlobal(at));
    });
    connect(twFuncoes, &QTreeWidget::itemClicked, this, [this] { ShowFunctionHelp(); });
    // The keys work without the popup, so the actions' enabled state has to follow the current
    // item as well.
    connect(twFuncoes, &QTreeWidget::currentItemChanged, this, [this] { updateFunctionPopup(); });
    // AlterFunction ignores nodes that are not stored functions, so a double click on a group
    // opens no editor.
    connect(twFuncoes, &QTreeWidget::itemDoubleClicked, this, [this] { AlterFunction(); });
}

// The grid is a child widget, deleted by the base class after the members are gone, so it would
// outlive m_history. Detaching it first keeps it from holding a dangling table.
TfrmCodeImplement::~TfrmCodeImplement()
{
    gridHistorico->setTable(nullptr);
}

// The start text for a field without code. It returns the value unchanged and contains the name
// fMain, without which CompileFieldCode refuses a text.
QStringList TfrmCodeImplement::FunctionMainTemplate()
{
    return {QStringLiteral("{Função Ponto de Entrada e Retorno Tolvaren}"),
            QStringLiteral("function fMain(_AValue: Variant):Variant;"), QStringLiteral("begin"),
            QStringLiteral("  {Implemente seu código aqui}"), QStringLiteral("  Result := _AValue;"),
            QStringLiteral("end;")};
}

// Blanks around the caption are ignored. An empty caption, which ShowFunctionHelp passes when no
// item is current, ends in the general hint.
QString TfrmCodeImplement::FunctionHelp(const QString &caption)
{
    const auto it = helpTexts().constFind(caption.trimmed());
    if (it == helpTexts().constEnd())
        return tr("Selecione a Função e Pressione F1 para Help.");
    return it->join(u'\n');
}

void TfrmCodeImplement::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loading a second time would replace text typed since then with the stored code.
    if (m_shown)
        return;
    m_shown = true;
    pgCode->setCurrentWidget(tbsCode);
    // The first error ends the loading at that step and is shown; what was loaded before it stays.
    // As m_shown is already set, a later show does not try again.
    try {
        LoadFieldCode(FCampoId);
        LoadHistory();
        BuildFunctionTree();
        RefreshCompletion();
    } catch (const Error &error) {
        showError(error.message());
    }
    memCode->setFocus();
}

bool TfrmCodeImplement::eventFilter(QObject *watched, QEvent *event)
{
    // The window sees Esc before its editor does (an open completion list keeps it).
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
        !(watched == memCode && memCode->isListActive())) {
        closeByEscape();
        // Returning true ends the event here. Passed on, the key could reach QDialog's own
        // handling, which rejects without asking.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Asks just when the text was modified. The Cancelar button is connected straight to reject() and
// so closes without this question.
void TfrmCodeImplement::closeByEscape()
{
    if (!memCode->isModified() ||
        askQuestion(tr("Atenção houve modificações em seu Código. Deseja realmente sair?")))
        reject();
}

// Escape arrives here when the focus is on a widget without the event filter, and gets the same
// question. F1 is taken when the tree has the focus; other keys go to the dialog.
void TfrmCodeImplement::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        closeByEscape();
        return;
    }
    if (event->key() == Qt::Key_F1 && twFuncoes->hasFocus()) {
        ShowFunctionHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Called at the first show and again after a function was edited, so that the editor can offer the
// changed set of names.
void TfrmCodeImplement::RefreshCompletion()
{
    fillPascalCompletion(FConvId, &FListFieldsSource);
}

void TfrmCodeImplement::LoadFieldCode(int campoId)
{
    memCode->clear();
    QSqlQuery query = runRepositoryQuery(
        {},
        QStringLiteral("SELECT ZARN_CONVERSAO_CAMPOS_ID, ZARN_CONVERSAO_CAMPOS_CODE_ATV, "
                       "ZARN_CONVERSAO_CAMPOS_CODE, ZARN_CONVERSAO_CAMPO_DESTINO FROM "
                       "ZARN_CONVERSAO_CAMPOS WHERE ZARN_CONVERSAO_CAMPOS_ID = ?"),
        {campoId});
    // next() moves to the row and must be called once; the reads below depend on that position.
    // Without a row the title has empty brackets and the template is shown.
    const bool found = query.next();
    setWindowTitle(tr("Code Implementation Field [%1]")
                       .arg(found ? query.value(3).toString().trimmed() : QString()));
    const QString code = found ? blobText(query.value(2)) : QString();
    // Empty code counts as no code: the template appears and the box is ticked, whatever the
    // stored flag says.
    if (!code.isEmpty()) {
        memCode->setPlainText(code);
        // Just `N` means inactive. NULL, a blank or `S` leaves the code active, and the trim
        // removes padding that would spoil the comparison.
        chkAtivo->setChecked(query.value(1).toString().trimmed() != QLatin1String("N"));
    } else {
        memCode->setPlainText(FunctionMainTemplate().join(u'\n'));
        chkAtivo->setChecked(true);
    }
}

// Leaves the messages of this attempt in memLog. The field's row is not touched, so the caller
// decides what a failure means.
bool TfrmCodeImplement::CompileFieldCode()
{
    memLog->clear();
    const QString code = memCode->plainText();
    // The search ignores case, as Pascal does: `FMain` passes. It runs before the compile, so a
    // text without the entry point gets a plain message.
    if (!code.toUpper().contains(QLatin1String("FMAIN"))) {
        memLog->appendPlainText(tr("Function fMain not found."));
        return false;
    }
    TCodeImplement host(logTo(memLog), FConvId, 0, repositoryConnection(), 2, false, false);
    prepareEditorHost(host);
    const bool compiled = host.Compile(code, true);
    // The text is copied after a failed compile too, when seeing what was really compiled helps
    // most. It has to be read before the local host goes.
    if (actCopyClipboard->isChecked())
        QApplication::clipboard()->setText(host.compiledText());
    return compiled;
}

// Stores the code in three steps, compile, history and update, and returns false at the first one
// that stops it. The caller reports success and clears the editor's modified flag.
bool TfrmCodeImplement::SaveFieldCode(int campoId, bool active)
{
    // The compile comes first in the condition so that it runs for inactive code too and fills the
    // log. Its failure stops active code alone: a draft with a syntax error and the box unticked
    // is stored with `N`.
    if (!CompileFieldCode() && active) {
        showWarning(tr("Erro ao compilar Code. Verifique os logs. Não será possível Salvar as "
                       "alterações até a correção do Code."));
        return false;
    }
    const QString code = memCode->plainText();
    if (code.trimmed().isEmpty())
        active = false;
    // This must come before the UPDATE, because it reads the old text from the row about to be
    // overwritten. An Error raised here ends the save, so the stored text remains.
    try {
        LogFieldCodeHistory(campoId, code);
    } catch (const Error &error) {
        showError(error.message());
        return false;
    }
    return execRepository(
        QStringLiteral("UPDATE ZARN_CONVERSAO_CAMPOS SET ZARN_CONVERSAO_CAMPOS_CODE_ATV = ?, "
                       "ZARN_CONVERSAO_CAMPOS_CODE = ? WHERE ZARN_CONVERSAO_CAMPOS_ID = ?"),
        {active ? QStringLiteral("S") : QStringLiteral("N"), code, campoId},
        {QStringLiteral("ftString"), QStringLiteral("ftMemo"), QStringLiteral("ftInteger")});
}

// `code` is the new text, used for comparison; what goes into the log is the text still stored.
void TfrmCodeImplement::LogFieldCodeHistory(int campoId, const QString &code)
{
    QSqlQuery query = runRepositoryQuery(
        {},
        QStringLiteral("SELECT ZARN_CONVERSAO_CAMPOS_CODE FROM ZARN_CONVERSAO_CAMPOS WHERE "
                       "ZARN_CONVERSAO_CAMPOS_ID = ?"),
        {campoId});
    const QString stored = query.next() ? blobText(query.value(0)) : QString();
    // A first save has nothing to keep, and an unchanged text makes no entry. With A stored,
    // saving B logs A; saving B once more logs nothing.
    if (stored.isEmpty() || stored == code)
        return;
    // The station text is cut to 200 characters, the size its field also has in m_history. The
    // time comes from the database, so entries from different stations share one clock. After the
    // insert the list is reloaded to show the new entry.
    if (execRepository(QStringLiteral("INSERT INTO ZARN_CONVERSAO_CAMPOS_LOG (ZARN_CONVERSAO_CAMPOS_ID, "
                                      "ZARN_CONVERSAO_CAMPOS_LOG_CODE, ZARN_CONVERSAO_DATA_HORA_LOG, "
                                      "ZARN_ESTACAO_ALTERACAO) VALUES (?, ?, CURRENT_TIMESTAMP, ?)"),
                       {campoId, stored, GetStationIdentity().left(200)},
                       {QStringLiteral("ftInteger"), QStringLiteral("ftMemo"), QStringLiteral("ftString")}))
        LoadHistory();
}

void TfrmCodeImplement::LoadHistory()
{
    memHistorico->clear();
    // Newest first; the log's id decides between entries with the same time, so their order is
    // stable.
    QSqlQuery query = runRepositoryQuery(
        {},
        QStringLiteral("SELECT ZARN_CONVERSAO_CAMPOS_LOG_CODE, ZARN_ESTACAO_ALTERACAO, "
                       "ZARN_CONVERSAO_DATA_HORA_LOG FROM ZARN_CONVERSAO_CAMPOS_LOG WHERE "
                       "ZARN_CONVERSAO_CAMPOS_ID = ? ORDER BY ZARN_CONVERSAO_DATA_HORA_LOG DESC, "
                       "ZARN_CONVERSAO_CAMPOS_LOG_ID DESC"),
        {FCampoId});
    loadHistoryRows(*m_history, query);
    // Sets the text directly, so that it fits the reloaded list without relying on a row change
    // signal from the grid.
    if (!m_history->IsEmpty())
        memHistorico->setPlainText(m_history->FieldValue(kLogCode).toString());
}

void TfrmCodeImplement::CompareHistory()
{
    compareHistoryRows(gridHistorico, *m_history, kLogCode, this);
}

// Clearing deletes the items, so a pointer to a node from before this call must not be used
// afterwards. The order of the children matters too: LoadUserFunctions finds Mine, Public and
// Private by position.
void TfrmCodeImplement::BuildFunctionTree()
{
    twFuncoes->clear();
    auto *root = new QTreeWidgetItem(twFuncoes, {tr("Function")});
    root->setData(0, Qt::UserRole, int(NodeRoot));
    QTreeWidgetItem *owner = treeNode(root, tr("Owner"), NodeOwner);
    QTreeWidgetItem *mine = treeNode(root, tr("Mine"), NodeMine);
    treeNode(mine, tr("Public"), NodePublic);
    treeNode(mine, tr("Private"), NodePrivate);
    // The 0 keeps a library function from being taken for the Public or Private group when
    // CreateFunction reads its value.
    for (const QString &name : codeFunctionNames())
        treeNode(owner, name, 0);
    LoadUserFunctions(FConvId);
    // Comes last, when the functions hang in the tree; expanding works on the items present at the
    // time.
    twFuncoes->expandAll();
}

// Needs the fixed nodes of BuildFunctionTree: Mine is the second child of the root, and Public and
// Private are its first and second.
void TfrmCodeImplement::LoadUserFunctions(int convId)
{
    QTreeWidgetItem *mine = twFuncoes->topLevelItem(0)->child(1);
    QTreeWidgetItem *groups[2] = {mine->child(0), mine->child(1)};
    // The first half brings the project's functions, the second those without a project. `ORDER BY
    // 4` sorts the joined result by its fourth column, the name.
    QSqlQuery query = runRepositoryQuery(
        {},
        QStringLiteral("SELECT ZARN_FUNCOES_ID, ZARN_FUNCOES_TYPE, ZARN_FUNCOES_HEADER, ZARN_FUNCOES_NAME "
                       "FROM ZARN_FUNCOES WHERE ZARN_CONVERSAO_ID = ? UNION "
                       "SELECT ZARN_FUNCOES_ID, ZARN_FUNCOES_TYPE, ZARN_FUNCOES_HEADER, ZARN_FUNCOES_NAME "
                       "FROM ZARN_FUNCOES WHERE ZARN_CONVERSAO_ID IS NULL ORDER BY 4"),
        {convId});
    QSet<int> shown;
    while (query.next()) {
        const int id = query.value(0).toInt();
        const int type = query.value(1).toInt();
        // The type is used as an index below: 1 goes to groups[0], Public, and 2 to groups[1],
        // Private. Another number would reach outside the array, so such a row is skipped, as is
        // an id already shown.
        if ((type != 1 && type != 2) || shown.contains(id))
            continue;
        shown.insert(id);
        treeNode(groups[type - 1], query.value(3).toString().trimmed(), id);
    }
}

// Null stands for no selection and for a node that is not a stored function, so callers need a
// single test before using the node's value as an id.
QTreeWidgetItem *TfrmCodeImplement::selectedFunction() const
{
    QTreeWidgetItem *item = twFuncoes->currentItem();
    return isStoredFunction(item) ? item : nullptr;
}

// Create stays enabled, because CreateFunction itself checks the group and explains a wrong
// choice.
void TfrmCodeImplement::updateFunctionPopup()
{
    const bool stored = selectedFunction() != nullptr;
    actAlterarFuncao->setEnabled(stored);
    actExcluirFuncao->setEnabled(stored);
}

// The text is set as the tree's hint and, when an item is current, also shown at once below it.
// visualItemRect counts from the viewport, so the position is mapped from there to the screen.
void TfrmCodeImplement::ShowFunctionHelp()
{
    QTreeWidgetItem *item = twFuncoes->currentItem();
    const QString text = FunctionHelp(item ? item->text(0) : QString());
    twFuncoes->setToolTip(text);
    if (item)
        QToolTip::showText(twFuncoes->viewport()->mapToGlobal(twFuncoes->visualItemRect(item).bottomLeft()),
                           text, twFuncoes);
}

// Runs the function editor and waits for it. Its constructor already reads the repository, so the
// try block covers the construction as well as the dialog.
void TfrmCodeImplement::openFunctionEditor(int convId, int kind, int functionId, bool create)
{
    try {
        TfrmAuxCodeFunction editor(this, convId, kind, functionId,
                                   create ? TTypeActionFunc::taCreate : TTypeActionFunc::taEdit);
        editor.exec();
    } catch (const Error &error) {
        showError(error.message());
    }
    // Refreshed whatever the dialog returned: its Testar button stores the function too, so even a
    // cancelled dialog may have changed the list.
    BuildFunctionTree();
    RefreshCompletion();
}

void TfrmCodeImplement::CreateFunction()
{
    QTreeWidgetItem *item = twFuncoes->currentItem();
    // On a stored function its parent gives the group. The level is tested first because the
    // function's own value is an id: function 3 under Private has to give 4, the private group,
    // and not 3, which would mean Public.
    const int group = isStoredFunction(item) ? nodeValue(item->parent()) : nodeValue(item);
    // Public passes project 0, which is stored as NULL, with kind 1; Private passes this project
    // with kind 2. The function id is 0 in both cases, because a new function draws its own.
    if (group == NodePublic)
        openFunctionEditor(0, 1, 0, true);
    else if (group == NodePrivate)
        openFunctionEditor(FConvId, 2, 0, true);
    else
        // Elsewhere it would be stored without a project and so compiled into every project.
        showWarning(tr("Selecione o grupo Public ou Private para criar a Função."));
}

// The node's value is the id of the stored row. Without a stored function selected nothing
// happens, so a double click or the key may call this anywhere in the tree.
void TfrmCodeImplement::AlterFunction()
{
    if (QTreeWidgetItem *item = selectedFunction())
        openFunctionEditor(FConvId, 0, nodeValue(item), false);
}

// Asks first, since code that calls the function may stop compiling once it is gone.
void TfrmCodeImplement::DeleteFunction()
{
    QTreeWidgetItem *item = selectedFunction();
    if (!item)
        return;
    if (!askQuestion(tr("Atenção a exclusão da Função poderá gerar erros em seu code.") + u' ' +
                     tr("Deseja Realmente Excluir a Função (%1)?").arg(item->text(0).trimmed())))
        return;
    // The node goes after the row was deleted, so a failed statement leaves it in the tree.
    // Deleting an item also takes it out of its parent.
    if (execRepository(QStringLiteral("DELETE FROM ZARN_FUNCOES WHERE ZARN_FUNCOES_ID = ?"),
                       {nodeValue(item)}, {QStringLiteral("ftInteger")}))
        delete item;
}

// Shared by the button, the popup and the editor's save signal. The modified flag is cleared on
// success alone, so after a refused save Escape still asks.
void TfrmCodeImplement::saveAndReport()
{
    if (SaveFieldCode(FCampoId, chkAtivo->isChecked())) {
        memLog->appendPlainText(tr("Saved Successfully"));
        memCode->setModified(false);
    }
}

// A refused save keeps the window open with the log in view. accept() does not pass through
// closeByEscape, so no question follows a successful save.
void TfrmCodeImplement::okClicked()
{
    if (SaveFieldCode(FCampoId, chkAtivo->isChecked()))
        accept();
}

// The field must belong to the given table; if no row matches, the result is empty, which
// SampleValues reads as no default.
QString TfrmCodeImplement::fieldDefault() const
{
    QSqlQuery query = runRepositoryQuery(
        {},
        QStringLiteral("SELECT ZARN_CONVERSAO_CAMPO_DEFAULT FROM ZARN_CONVERSAO_CAMPOS WHERE "
                       "ZARN_CONVERSAO_TABELAS_ID = ? AND ZARN_CONVERSAO_CAMPOS_ID = ?"),
        {FTableId, FCampoId});
    return query.next() ? query.value(0).toString() : QString();
}

// Builds the input of a preview or debug run, one value per pass. Asked for 5 passes with 3 rows
// it gives 3 values, and without rows a single one. The walk moves the current row of
// FClientDataSet, so a caller that needs the rows afterwards has to go back to the first.
QVariantList TfrmCodeImplement::SampleValues(int count)
{
    const QString fallback = fieldDefault();
    QVariantList values;
    // A missing data set, a closed one and an empty one are treated alike, and the tests run in
    // this order because the later ones need the earlier.
    const bool rows = FClientDataSet && FClientDataSet->Active() && !FClientDataSet->IsEmpty();
    // One pass per row, and no more passes than rows (a single one without rows).
    const int passes = rows ? std::min(count, FClientDataSet->RecordCount()) : std::min(count, 1);
    if (rows)
        FClientDataSet->First();
    for (int i = 0; i < passes; ++i) {
        // NULL remains when there are no rows or no field name to read.
        QVariant value = VarNull();
        // An empty cell of the rows is NULL, as the run reads it.
        if (rows && !FFieldName.trimmed().isEmpty() && !FClientDataSet->IsNull(FFieldName.trimmed()))
            value = FClientDataSet->FieldValue(FFieldName.trimmed());
        if (!fallback.trimmed().isEmpty())
            value = fallback;
        values.append(value);
        if (rows)
            FClientDataSet->Next();
    }
    return values;
}

void TfrmCodeImplement::btnExecutarClick()
{
    // The popup command and the editor's run key do not pass through the disabled button, so a
    // second start has to be refused here.
    if (m_preview->isRunning())
        return;
    memLog->clear();
    CodePreviewRequest request;
    request.code = memCode->plainText();
    // Taken before the rows are collected: both walk the same data set, and the number of values
    // sets how many rows are needed.
    request.values = SampleValues(spnPrimeiros->value());
    // The library functions read the row of each pass.
    if (FClientDataSet && FClientDataSet->Active()) {
        // Names and types are listed in the order of the field definitions, and the row values
        // below are read by field index.
        for (const TFieldDef &def : FClientDataSet->FieldDefs()) {
            request.fieldNames.append(def.name);
            request.fieldTypes.append(def.dataType);
        }
        if (!FClientDataSet->IsEmpty()) {
            // SampleValues has moved the current row, so the walk begins again. values[i] and
            // rows[i] then come from the same record. In a data set with rows there are no more
            // values than records, so the loop stays within them.
            FClientDataSet->First();
            for (int i = 0; i < request.values.size(); ++i) {
                QVariantList current;
                for (int f = 0; f < FClientDataSet->FieldCount(); ++f)
                    current.append(FClientDataSet->Value(f));
                request.rows.append(current);
                FClientDataSet->Next();
            }
        }
    }
    // A failure to start is shown and returns before the buttons change, so the window is not left
    // waiting for an end that will not come.
    try {
        request.sides = currentCodeSides();
        m_preview->start(FConvId, repositoryConnection(), request);
    } catch (const Error &error) {
        showError(error.message());
        return;
    }
    setPreviewRunning(true);
}

// The buttons are not touched here; previewFinished restores them when the runner reports the end.
void TfrmCodeImplement::StopPreview()
{
    m_preview->stop();
}

bool TfrmCodeImplement::isPreviewRunning() const
{
    return m_preview->isRunning();
}

// The focus moves to Parar because the button just used may have been disabled, and so the preview
// can be stopped from the keyboard at once.
void TfrmCodeImplement::setPreviewRunning(bool running)
{
    btnExecutar->setEnabled(!running);
    btnDebug->setEnabled(!running);
    btnParar->setEnabled(running);
    if (running)
        btnParar->setFocus();
}

// Restores the buttons first, for a normal end as well as a failure. An error goes to the log,
// where it can be read later, and to a message.
void TfrmCodeImplement::previewFinished(const QString &error)
{
    setPreviewRunning(false);
    if (error.isEmpty())
        return;
    memLog->appendPlainText(error);
    showError(error);
}

// F8 and the popup reach this too, so a running preview is tested here and not left to the
// disabled button. The preview and the debugger therefore do not run at the same time from this
// window.
void TfrmCodeImplement::btnDebugClick()
{
    if (m_preview->isRunning())
        return;
    try {
        // The debug window receives the sample values and the text as they are in the editor,
        // saved or not. It is a local object, so leaving the block destroys it and its destructor
        // stops a program still running.
        TfrmCodeDebug debug(this, FFieldNameTarget, SampleValues(spnPrimeiros->value()),
                            memCode->plainText(), FConvId);
        debug.exec();
    } catch (const Error &error) {
        showError(error.message());
    }
}

} // namespace tolvaren
