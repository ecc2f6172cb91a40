/*
 * Edits one project document in a maximised dialog and keeps it in the ZARN_DOCUMENTACAO table.
 * m_documentId steers the storage: while it is 0, SaveDocument inserts a row and takes over the
 * returned id, and from then on it updates that row. The text lives in the rich-text widget, whose
 * modified flag decides whether an update is due, so code that fills the widget has to leave that
 * flag right. Closing goes through SaveDocument, and its result decides whether the window may go.
 */
#include "frmeditordocumentos.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "frmconsdocpadrao.h"
#include "repository/repositoryrows.h"
#include "richtexteditor.h"
#include "waitwindowguard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

constexpr int kTitleLength = 100;

} // namespace

// The title is trimmed before it is cut to 100 characters, so leading blanks do not use up the
// length. The caption and the INSERT both take the shortened text.
TfrmEditorDocumentos::TfrmEditorDocumentos(QWidget *owner, const QString &title, int documentId, int projectId)
    : QDialog(owner), m_title(title.trimmed().left(kTitleLength)), m_projectId(projectId)
{
    setObjectName(QStringLiteral("frmEditorDocumentos"));
    setWindowTitle(tr("Editando Documento: %1").arg(m_title));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    WPRichText = new TRichTextEditor(this);
    btnSalvar = new QPushButton(tr("Salvar Documento"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnCarregarPadrao = new QPushButton(tr("Carregar Documento Padrão."), this);
    btnCarregarPadrao->setObjectName(QStringLiteral("btnCarregarPadrao"));
    btnFechar = new QPushButton(tr("Fechar Documento."), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    // QDialog makes its push buttons auto-default, which would let Enter press one of them.
    for (QPushButton *button : {btnSalvar, btnCarregarPadrao, btnFechar})
        button->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSalvar);
    buttons->addWidget(btnCarregarPadrao);
    buttons->addStretch(1);
    buttons->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(WPRichText, 1);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { SaveDocument(); });
    connect(btnCarregarPadrao, &QPushButton::clicked, this, &TfrmEditorDocumentos::LoadStandardDocument);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    resize(900, 650);
    setWindowState(windowState() | Qt::WindowMaximized);
    LoadDocument(documentId);
}

// m_documentId is set once the row has been found, and the project id then comes from the row
// instead of the constructor argument. An id of 0 or less leaves an empty editor, which
// SaveDocument will insert as a new row.
void TfrmEditorDocumentos::LoadDocument(int documentId)
{
    WPRichText->clear();
    if (documentId <= 0)
        return;
    try {
        QSqlQuery query = runRepositoryQuery(
            {},
            QStringLiteral("SELECT ZARN_DOCUMENTACAO_ID, ZARN_CONVERSAO_ID, ZARN_TITULO, ZARN_DOCUMENTO "
                           "FROM ZARN_DOCUMENTACAO WHERE ZARN_DOCUMENTACAO_ID = ?"),
            {documentId});
        if (!query.next())
            return;
        m_documentId = query.value(0).toInt();
        m_projectId = query.value(1).toInt();
        WPRichText->setContent(query.value(3).toString());
    } catch (const Error &error) {
        showError(error.message());
    }
}

// True means that the caller may go on, not that something was written: an unchanged document and
// a refused question return true as well. After a refusal the editor stays marked as modified.
bool TfrmEditorDocumentos::SaveDocument()
{
    try {
        if (m_documentId > 0) {
            if (!WPRichText->isModified())
                return true;
            if (!askQuestion(tr("Deseja Salvar as Modificações Efetuadas no Documento?")))
                return true;
            runRepositoryQuery({},
                               QStringLiteral("UPDATE ZARN_DOCUMENTACAO SET ZARN_DOCUMENTO = ? "
                                              "WHERE ZARN_DOCUMENTACAO_ID = ?"),
                               {WPRichText->content(), m_documentId});
        } else {
            QSqlQuery query = runRepositoryQuery(
                {},
                QStringLiteral("INSERT INTO ZARN_DOCUMENTACAO (ZARN_CONVERSAO_ID, ZARN_TITULO, ZARN_DOCUMENTO) "
                               "VALUES (?, ?, ?) RETURNING ZARN_DOCUMENTACAO_ID"),
                {m_projectId, m_title, WPRichText->content()});
            // Keeping the returned id turns the next save into an UPDATE; without it a second save
            // would insert another row.
            if (query.next())
                m_documentId = query.value(0).toInt();
        }
    } catch (const Error &error) {
        showError(error.message());
        return false;
    }
    WPRichText->setModified(false);
    showInformation(tr("Documento Salvo Com Sucesso."));
    return true;
}

void TfrmEditorDocumentos::LoadStandardDocument()
{
    if (WPRichText->hasText() &&
        !askQuestion(tr("Atenção ao Carregar Documento Padrão o Documento Abaixo será perdido.") +
                     QLatin1Char('\n') + tr("Deseja Continuar?")))
        return;
    int chosen = 0;
    {
        // The inner block destroys the picker before the template is fetched, so its choice is
        // copied out first. A choice of 0 loads nothing.
        TfrmConsDocPadrao picker(this);
        execModal(picker);
        chosen = picker.FCodDocPadrao;
    }
    if (chosen == 0)
        return;
    try {
        QSqlQuery query = runRepositoryQuery(
            {},
            QStringLiteral("SELECT ZARN_DOCUMENTO_PADRAO FROM ZARN_DOCUMENTACAO_PAD "
                           "WHERE ZARN_DOCUMENTACAO_PAD_ID = ?"),
            {chosen});
        WPRichText->clear();
        if (query.next()) {
            WPRichText->setContent(query.value(0).toString());
            // setContent ends by clearing the modified flag. Without setting it again,
            // SaveDocument would take an already stored document as unchanged and skip the UPDATE.
            WPRichText->setModified(true);
        }
    } catch (const Error &error) {
        showError(error.message());
    }
}

// Every way of closing (the button, Escape, the title bar) comes here. A document that could
// not be written keeps its window, so that nothing typed is lost.
void TfrmEditorDocumentos::reject()
{
    if (SaveDocument())
        QDialog::reject();
}

} // namespace tolvaren
