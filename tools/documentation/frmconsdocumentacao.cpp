/*
 * Lists the documents of one project and lets the user add, edit or delete them.
 * LoadDocumentList() rereads the repository into a new m_rows and attaches it to the grid; it runs
 * at construction, on refresh, after the editor closes and after a successful delete. Editing and
 * deleting act on the current record of m_rows, and both check hasCurrentRow() first.
 */
#include "frmconsdocumentacao.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "frmcaddocpadrao.h"
#include "frmeditordocumentos.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"
#include "toolkit/datagrid.h"
#include "waitwindowguard.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvaren {

TfrmConsDocumentacao::TfrmConsDocumentacao(QWidget *owner, const QString &projectName, int projectId)
    : QDialog(owner), m_projectId(projectId), m_rows(std::make_unique<TMemTable>())
{
    setObjectName(QStringLiteral("frmConsDocumentacao"));
    setWindowTitle(tr("Consulta Documentação -> %1").arg(projectName.trimmed()));
    // The pointer is taken by reference, so the helper sets the dialog's own member and not a
    // copy.
    const auto button = [this](QPushButton *&b, const char *name, const QString &text, const QString &hint) {
        b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setAutoDefault(false);
    };
    button(btnNovoDoc, "btnNovoDoc", tr("&Novo Doc."), tr("Lança um novo Documento"));
    button(btnEditarDoc, "btnEditarDoc", tr("&Editar Doc."), tr("Edita um documento existente."));
    button(btnExcluirDoc, "btnExcluirDoc", tr("&Excluir Doc."), tr("Exclui um Documento Existente."));
    button(btnAtualizar, "btnAtualizar", tr("&Atualizar"), tr("Atualizar Lista de documentos lançados."));
    button(btnFechar, "btnFechar", tr("&Fechar"), QString());
    btnDocPadrao = new QToolButton(this);
    btnDocPadrao->setObjectName(QStringLiteral("btnDocPadrao"));
    btnDocPadrao->setText(tr("  Doc. Padrão"));
    // A click opens the menu straight away; the button has no action of its own.
    btnDocPadrao->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(btnDocPadrao);
    QAction *standard = menu->addAction(tr("Documentação Padrão"));
    standard->setObjectName(QStringLiteral("DocumentaoPadro1"));
    btnDocPadrao->setMenu(menu);

    cxGridDocumentos = new TDataGrid(this);
    cxGridDocumentos->setObjectName(QStringLiteral("cxGridDocumentos"));
    cxGridDocumentos->setEmptyText(tr("Não há registros de documentos lançados."));

    auto *buttons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btnNovoDoc, btnEditarDoc, btnExcluirDoc, btnDocPadrao, btnAtualizar})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(cxGridDocumentos, 1);

    connect(btnNovoDoc, &QPushButton::clicked, this, &TfrmConsDocumentacao::btnNovoDocClick);
    connect(btnEditarDoc, &QPushButton::clicked, this, &TfrmConsDocumentacao::btnEditarDocClick);
    connect(cxGridDocumentos, &TDataGrid::rowDoubleClicked, this, &TfrmConsDocumentacao::btnEditarDocClick);
    connect(btnExcluirDoc, &QPushButton::clicked, this, &TfrmConsDocumentacao::btnExcluirDocClick);
    connect(btnAtualizar, &QPushButton::clicked, this, &TfrmConsDocumentacao::LoadDocumentList);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(standard, &QAction::triggered, this, &TfrmConsDocumentacao::openStandardDocuments);
    resize(820, 480);
    // Comes last because it needs the grid to exist.
    LoadDocumentList();
}

TfrmConsDocumentacao::~TfrmConsDocumentacao()
{
    // m_rows goes away with the members, before the base class deletes the grid, so the link
    // between them is cut here.
    cxGridDocumentos->setTable(nullptr);
}

void TfrmConsDocumentacao::LoadDocumentList()
{
    // Assigning a new table destroys the old one, and the grid would be left pointing at it if it
    // were not detached first.
    cxGridDocumentos->setTable(nullptr);
    m_rows = std::make_unique<TMemTable>();
    try {
        // The left join keeps a document in the list even if its conversion row is gone; the name
        // is then null. The document id is fetched but not given a column, since only the edit and
        // delete handlers need it.
        QSqlQuery query = runRepositoryQuery(
            {},
            QStringLiteral("SELECT D.ZARN_TITULO, C.ZARN_CONVERSAO, D.ZARN_DATA_DOCUMENTO, D.ZARN_DOCUMENTACAO_ID "
                           "FROM ZARN_DOCUMENTACAO D LEFT JOIN ZARN_CONVERSAO C "
                           "ON C.ZARN_CONVERSAO_ID = D.ZARN_CONVERSAO_ID "
                           "WHERE D.ZARN_CONVERSAO_ID = ? ORDER BY D.ZARN_DOCUMENTACAO_ID"),
            {m_projectId});
        m_rows->LoadFromQuery(query);
    } catch (const Error &error) {
        showError(error.message());
    }
    // Runs after a failed query as well, so the grid is again attached to a live table once the
    // error has been shown.
    cxGridDocumentos->setTable(m_rows.get());
    cxGridDocumentos->setColumns({{QStringLiteral("ZARN_TITULO"), tr("Nome Documento"), 40},
                                  {QStringLiteral("ZARN_CONVERSAO"), tr("Conversão Selecionada"), 30},
                                  {QStringLiteral("ZARN_DATA_DOCUMENTO"), tr("Data/Hora Documento"), 20}});
    cxGridDocumentos->setReadOnly(true);
}

// Guards each read of the current record. The table may be inactive after a failed load, have no
// rows, or have rows with none selected.
bool TfrmConsDocumentacao::hasCurrentRow() const
{
    return m_rows->Active() && !m_rows->IsEmpty() && cxGridDocumentos->currentRow() >= 0;
}

void TfrmConsDocumentacao::btnNovoDocClick()
{
    // The suggested name ends in the project id, not a counter: project 12 gives "Novo Documento
    // 12" each time.
    QString title = tr("Novo Documento") + QLatin1Char(' ') + QString::number(m_projectId);
    // Cancelling and leaving the name blank both stop here, before an editor is opened.
    if (!askText(tr("Informe o Nome do Novo Documento."), tr("Documento:"), title) || title.trimmed().isEmpty())
        return;
    {
        // A new document is opened with document id 0 and the project id; btnEditarDocClick()
        // passes the document's id and 0 for the project. The inner block destroys the editor
        // before the list is read again.
        TfrmEditorDocumentos editor(this, title, 0, m_projectId);
        execModal(editor);
    }
    LoadDocumentList();
}

void TfrmConsDocumentacao::btnEditarDocClick()
{
    if (!hasCurrentRow()) {
        showWarning(tr("Não há Documento para ser Editado."));
        return;
    }
    // Title and id are copied out before the editor runs, because the reload afterwards replaces
    // m_rows.
    const QString title = m_rows->FieldValue(QStringLiteral("ZARN_TITULO")).toString();
    const int id = m_rows->FieldValue(QStringLiteral("ZARN_DOCUMENTACAO_ID")).toInt();
    {
        TfrmEditorDocumentos editor(this, title, id, 0);
        execModal(editor);
    }
    // The list is reread however the editor was closed, as its result is not checked.
    LoadDocumentList();
}

void TfrmConsDocumentacao::btnExcluirDocClick()
{
    if (!hasCurrentRow()) {
        showWarning(tr("Não há Documento para ser Excluido."));
        return;
    }
    if (!askQuestion(tr("Deseja Realmente Excluir o Documento Selecionado?")))
        return;
    // The id is read only after the user has confirmed, and it is bound as a parameter, so one
    // document at most is addressed by its id.
    const int id = m_rows->FieldValue(QStringLiteral("ZARN_DOCUMENTACAO_ID")).toInt();
    try {
        runRepositoryQuery({}, QStringLiteral("DELETE FROM ZARN_DOCUMENTACAO WHERE ZARN_DOCUMENTACAO_ID = ?"), {id});
    } catch (const Error &error) {
        showError(error.message());
        // On failure the list stays as it was and the success message is skipped.
        return;
    }
    // Reloaded before the message, so the deleted document has already left the list while the
    // message is up.
    LoadDocumentList();
    showInformation(tr("Documento Excluido com Sucesso."));
}

// No reload follows, because that window edits the table of standard documents, which this list
// does not read.
void TfrmConsDocumentacao::openStandardDocuments()
{
    TfrmCadDocPadrao window(this);
    execModal(window);
}

} // namespace tolvaren
