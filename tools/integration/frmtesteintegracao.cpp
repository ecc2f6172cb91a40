/*
 * Builds a dialog for integration tests of one table field, with a tree of tests, a tree of field
 * parameters and an editing pane. The constructor only creates widgets; the first show fills both
 * trees, reading the table's field names from the target database. New tests start from the
 * context menu: a name is asked for and checked, its id is found or created in the repository, and
 * an item is added under a root. Both trees keep a number in Qt::UserRole, whose meaning depends
 * on the item's level.
 */
#include "frmtesteintegracao.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/sideconnections.h"
#include "metadata/tablemetadata.h"
#include "repository/repositoryrows.h"
#include "text/textutils.h"
#include "toolkit/codeeditor.h"
#include "toolkit/datagrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

constexpr int kNameLength = 200;

} // namespace

TfrmTesteIntegracao::TfrmTesteIntegracao(QWidget *owner, int projectId, const QString &fieldType,
                                         const QString &field, const QString &table)
    : QDialog(owner), m_projectId(projectId), m_fieldType(fieldType), m_field(field), m_table(table.trimmed())
{
    setObjectName(QStringLiteral("frmTesteIntegracao"));
    // Closing destroys the dialog, so it must be created with new, and a caller must not use its
    // pointer after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Teste Integração [%1 -> %2]").arg(table, field));
    buildWindow();
}

void TfrmTesteIntegracao::buildWindow()
{
    ListTest = new QTreeWidget(this);
    ListTest->setObjectName(QStringLiteral("ListTest"));
    ListTest->setHeaderHidden(true);
    ListTest->setContextMenuPolicy(Qt::CustomContextMenu);
    lstParmetros = new QTreeWidget(this);
    lstParmetros->setObjectName(QStringLiteral("lstParmetros"));
    lstParmetros->setHeaderHidden(true);
    lstParmetros->setToolTip(tr("Para Inserir uma Nova Variável Você poderá Pressionar a Tecla (Insert)"));

    popTestes = new QMenu(this);
    popTestes->setObjectName(QStringLiteral("popTestes"));
    QAction *create = popTestes->addAction(tr("Criar Novo Teste de Integração"));
    create->setObjectName(QStringLiteral("CriarNovoTestedeIntegrao1"));
    QAction *remove = popTestes->addAction(tr("Remover Teste de Integração"));
    remove->setObjectName(QStringLiteral("RemoverTestedeIntegrao1"));
    connect(create, &QAction::triggered, this, &TfrmTesteIntegracao::CriarNovoTesteIntegracao);
    // The requested position is relative to the viewport, not to the tree widget, so it is mapped
    // through the viewport; otherwise the menu would open shifted by the frame.
    connect(ListTest, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { popTestes->popup(ListTest->viewport()->mapToGlobal(pos)); });
    // Keeps the root last expanded or collapsed for CriarNovoTesteIntegracao. Items with a parent
    // are ignored, so m_lastRoot is either null or a top-level item.
    const auto remember = [this](QTreeWidgetItem *item) {
        if (item && !item->parent())
            m_lastRoot = item;
    };
    connect(ListTest, &QTreeWidget::itemExpanded, this, remember);
    connect(ListTest, &QTreeWidget::itemCollapsed, this, remember);

    lblTituloTeste = new QLabel(tr("[Nome do Teste de Integração]"), this);
    lblTituloTeste->setObjectName(QStringLiteral("lblTituloTeste"));
    QFont title = lblTituloTeste->font();
    title.setBold(true);
    lblTituloTeste->setFont(title);
    edtNomeTeste = new QLineEdit(this);
    edtNomeTeste->setMaxLength(kNameLength);
    edtTabela = new QLineEdit(m_table, this);
    edtCampo = new QLineEdit(m_field, this);
    for (QLineEdit *readOnly : {edtTabela, edtCampo})
        readOnly->setReadOnly(true);
    spnPosicao = new QSpinBox(this);
    chkAtivo = new QCheckBox(tr("Ativo"), this);
    edtMensagemRetorno = new QLineEdit(this);
    edtMensagemRetorno->setMaxLength(kNameLength);
    cbbValidacao = new QComboBox(this);
    cbbValidacao->addItems({QStringLiteral("="), QStringLiteral(">="), QStringLiteral("<="), QStringLiteral("<>"),
                            QStringLiteral(">"), QStringLiteral("<")});
    cbbValidacao->setCurrentIndex(0);
    memScript = new TCodeEditor(TCompletionSource::Language::Sql, this);
    memScript->setObjectName(QStringLiteral("memScript"));
    memScript->setToolTip(tr("Pressione F9 para Executar Script"));
    btnExecutarGatilho = new QPushButton(tr("Executar Gatilho (F9)"), this);
    btnOk = new QPushButton(tr("OK"), this);
    btnCancelar = new QPushButton(tr("Cancelar"), this);
    // Push buttons in a QDialog are auto-default, so Enter in a line edit would click one of them.
    // Turning this off keeps Enter from closing the dialog while a field is being typed.
    for (QPushButton *b : {btnExecutarGatilho, btnOk, btnCancelar})
        b->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::close);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::close);

    auto *form = new QFormLayout;
    form->addRow(tr("Nome Teste Integração"), edtNomeTeste);
    form->addRow(tr("Tabela"), edtTabela);
    form->addRow(tr("Campo"), edtCampo);
    form->addRow(tr("Posição"), spnPosicao);
    form->addRow(QString(), chkAtivo);
    form->addRow(tr("Mensagem Retorno"), edtMensagemRetorno);
    form->addRow(tr("Validação:"), cbbValidacao);
    auto *editorPane = new QWidget(this);
    auto *editorLayout = new QVBoxLayout(editorPane);
    editorLayout->addWidget(lblTituloTeste);
    editorLayout->addLayout(form);
    editorLayout->addWidget(memScript, 1);
    auto *run = new QHBoxLayout;
    run->addWidget(btnExecutarGatilho);
    run->addStretch(1);
    editorLayout->addLayout(run);

    auto *trees = new QSplitter(Qt::Vertical, this);
    trees->addWidget(ListTest);
    trees->addWidget(lstParmetros);
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(trees);
    split->addWidget(editorPane);
    // The editing pane, at index 1, takes the extra width when the dialog grows; the trees keep
    // theirs.
    split->setStretchFactor(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    resize(900, 600);
}

// Qt sends a show event on each show, so m_shown limits the loading to the first one and a later
// show keeps the trees as they are. LoadParameterTree must run before AddTableFieldParameters,
// which looks up root 0 and returns silently when it is absent.
void TfrmTesteIntegracao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    for (QLineEdit *readOnly : {edtTabela, edtCampo}) {
        QPalette palette = readOnly->palette();
        palette.setColor(QPalette::Base, readOnlyColor());
        readOnly->setPalette(palette);
    }
    LoadParameterTree();
    AddTableFieldParameters(0, m_table);
    LoadTestTree(0);
}

// A root stores its kind in Qt::UserRole, the same role in which a test stores its id, so code
// reading it must first check parent() to tell them apart. ShowIndicator draws the expander even
// while the root has no children.
QTreeWidgetItem *TfrmTesteIntegracao::addRoot(const QString &text, int kind)
{
    auto *root = new QTreeWidgetItem(ListTest, {text});
    root->setData(0, Qt::UserRole, kind);
    root->setIcon(0, style()->standardIcon(kind == 1 ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
    root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return root;
}

// Kind 0 gives both roots, 1 only the public one and 2 only the private one; another value leaves
// the tree empty with no current item.
void TfrmTesteIntegracao::LoadTestTree(int kind)
{
    ListTest->clear();
    // clear() has deleted the items, so the remembered root would otherwise be a dangling pointer.
    m_lastRoot = nullptr;
    if (kind == 0 || kind == 1)
        addRoot(tr("Métodos Públicos"), 1);
    if (kind == 0 || kind == 2)
        addRoot(tr("Métodos Privados"), 2);
    if (ListTest->topLevelItemCount() > 0)
        ListTest->setCurrentItem(ListTest->topLevelItem(0));
}

void TfrmTesteIntegracao::LoadParameterTree()
{
    lstParmetros->clear();
    auto *root = new QTreeWidgetItem(lstParmetros, {tr("Parâmetros")});
    root->setData(0, Qt::UserRole, 1);
    root->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    lstParmetros->setCurrentItem(root);
}

// Appends one child per field and removes nothing, so a second call on the same root repeats the
// fields unless LoadParameterTree has cleared the tree first. An Error is shown and leaves the
// list empty, so the root is still expanded but gains no children.
void TfrmTesteIntegracao::AddTableFieldParameters(int rootIndex, const QString &table)
{
    QTreeWidgetItem *root = lstParmetros->topLevelItem(rootIndex);
    if (!root)
        return;
    const CurrentConnections &c = currentConnections();
    QStringList fields;
    try {
        // Fields are read just for these three connection classes; with another class the list
        // stays empty and no connection is requested.
        switch (GetConnectionClass(c.TargetEngineName, c.TargetEngineVersion)) {
        case ConnectionClass::SQLConnection:
        case ConnectionClass::ZConnection:
        case ConnectionClass::ADOConnection: {
            QSqlDatabase db = sideConnection(1, c.TargetEngineName, c.TargetEngineVersion);
            fields = GetFieldList(table, c.TargetEngineName, db, 1, c.TargetEngineVersion,
                                  MetadataSettings::readFrom(repositoryConnection()));
            break;
        }
        default:
            break;
        }
    } catch (const Error &error) {
        showError(error.message());
    }
    for (int i = 0; i < fields.size(); ++i) {
        // The colon gives the item the form of a named SQL parameter, and the role keeps the
        // field's position: fields ID and NOME become ":ID" with 0 and ":NOME" with 1.
        auto *item = new QTreeWidgetItem(root, {QLatin1Char(':') + fields[i].trimmed()});
        item->setData(0, Qt::UserRole, i);
    }
    root->setExpanded(true);
}

void TfrmTesteIntegracao::CriarNovoTesteIntegracao()
{
    QString name = QStringLiteral("NomeTesteIntegracao");
    // Repeats until the name is accepted, or returns without changes on cancel or a blank name.
    // Trimming comes before the space check, so " Soma1 " passes as "Soma1" while "Soma 1" is
    // refused. The refused text stays in name and is handed to askText again.
    for (;;) {
        if (!askText(tr("Informe o Nome do Novo Teste de Integração."), tr("Teste Integração:"), name) ||
            name.trimmed().isEmpty())
            return;
        name = name.trimmed();
        if (name.contains(QLatin1Char(' '))) {
            showWarning(tr("Atenção Nome do Método Inválido. Não pode conter espaços."));
            continue;
        }
        if (HasAccentOrSymbol(name)) {
            showWarning(tr("Atenção Nome do Método Inválido. Não é Permitido Acentuação ou Caracter Especial."));
            continue;
        }
        break;
    }
    // The id is obtained before the tree is touched, so a repository error leaves the tree
    // unchanged.
    int id = 0;
    try {
        id = GetOrCreateTestId(name);
    } catch (const Error &error) {
        showError(error.message());
        return;
    }
    QTreeWidgetItem *selected = ListTest->currentItem();
    QTreeWidgetItem *root = nullptr;
    // A selected root is used directly. With a test selected, the last expanded or collapsed root
    // is preferred, and the test's own parent serves when there is none.
    if (selected && !selected->parent())
        root = selected;
    else if (selected)
        root = m_lastRoot ? m_lastRoot : selected->parent();
    if (!root)
        return;
    auto *test = new QTreeWidgetItem(root, {name});
    test->setData(0, Qt::UserRole, id);
    test->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    // Expanding a collapsed root emits itemExpanded, so this also makes it the remembered root.
    root->setExpanded(true);
    test->setExpanded(true);
}

// Looks the name up and inserts it only when no row matches. If "Soma1" is new and receives id 12,
// a later call with "Soma1" or " Soma1 " returns 12 without inserting, because search and insert
// use the same trimmed text and column. Errors are not handled here; CriarNovoTesteIntegracao
// catches them.
int TfrmTesteIntegracao::GetOrCreateTestId(const QString &name)
{
    const QString trimmed = name.trimmed();
    QSqlDatabase db = repositoryConnection();
    QSqlQuery found = runRepositoryQuery(
        db,
        QStringLiteral("SELECT ZARN_TESTE_INTEGRACAO_ID FROM ZARN_TESTE_INTEGRACAO "
                       "WHERE ZARN_TESTE_INTEGRACAO_TABELA = ?"),
        {trimmed});
    if (found.next())
        return found.value(0).toInt();
    // The id is drawn before the insert because it is both a bound value of the new row and the
    // result, which saves reading the row back.
    const int id = GetNewId(QStringLiteral("GEN_ZARN_TESTE_INTEGRACAO_ID"), db);
    runRepositoryQuery(db,
                       QStringLiteral("INSERT INTO ZARN_TESTE_INTEGRACAO (ZARN_TESTE_INTEGRACAO_ID, "
                                      "ZARN_TESTE_INTEGRACAO_TABELA) VALUES (?, ?)"),
                       {id, trimmed});
    return id;
}

} // namespace tolvaren
