/*
 * Edits one project's list of error messages to ignore, on top of the list-and-edit form
 * TfrmPadrao. The constructor builds the editors, prepares a table model filtered to the project
 * and hands both to the base class; the model goes first, because the translation reads it back
 * through DsPadrao(). The button methods wrap the base versions: a new row gets its flag and
 * project id there, and saving a new row first looks for the same text in the repository.
 */
#include "frmcadexceptionignore.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "repository/repositoryrows.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlTableModel>
#include <QTableView>

namespace tolvaren {

TfrmCadExceptionIgnore::TfrmCadExceptionIgnore(QWidget *owner, int zarnConversaoId, QSqlDatabase repository)
    : TfrmPadrao(owner), FZarnConversaoId(zarnConversaoId),
      m_db(repository.isValid() ? repository : repositoryConnection())
{
    setObjectName(QStringLiteral("frmCadExceptionIgnore"));
    m_lblCodigo = new QLabel(pnCamposEdt());
    m_lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    DBEdit1 = new QLineEdit(pnCamposEdt());
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setEnabled(false);
    m_lblMessage = new QLabel(pnCamposEdt());
    m_lblMessage->setObjectName(QStringLiteral("lblMessageExc"));
    DBEdit2 = new QLineEdit(pnCamposEdt());
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    // The same length as the VARCHAR(500) in the duplicate query, so the typed text fits the cast.
    DBEdit2->setMaxLength(500);
    DBEdit2->setProperty("tag", 1);
    chkExcecaoAtiva = new TDBCheckFlag(pnCamposEdt());
    chkExcecaoAtiva->setObjectName(QStringLiteral("chkExcecaoAtiva"));
    auto *form = new QFormLayout(pnCamposEdt());
    form->addRow(m_lblCodigo, DBEdit1);
    form->addRow(m_lblMessage, DBEdit2);
    form->addRow(chkExcecaoAtiva);

    // FormShow: the project's rows (the id is a number, never text from a user).
    auto *model = new QSqlTableModel(this, m_db);
    // The table is set before any fieldIndex call: until then the model knows no columns and each
    // lookup would give -1.
    model->setTable(QStringLiteral("ZARN_EXCEPTION_IGNORE"));
    model->setFilter(QStringLiteral("ZARN_CONVERSAO_ID = %1").arg(FZarnConversaoId));
    model->setSort(model->fieldIndex(QStringLiteral("ZARN_EXCEPTION_IGNORE_ID")), Qt::AscendingOrder);
    setDataset(model);
    mapEditor(DBEdit1, QStringLiteral("ZARN_EXCEPTION_IGNORE_ID"));
    mapEditor(DBEdit2, QStringLiteral("ZARN_EXCEPTION_IGNORE_MESSAGE"));
    mapEditor(chkExcecaoAtiva, QStringLiteral("ZARN_EXCEPTION_IGNORE_ACTIVE"), "flag");
    cxGridPadrao()->setColumnHidden(model->fieldIndex(QStringLiteral("ZARN_EXCEPTION_IGNORE_ID")), true);
    cxGridPadrao()->setColumnHidden(model->fieldIndex(QStringLiteral("ZARN_CONVERSAO_ID")), true);
    TranslateExceptionIgnore();
    resize(560, 360);
}

void TfrmCadExceptionIgnore::TranslateExceptionIgnore()
{
    chkExcecaoAtiva->setText(tr("Exceção Ativa?"));
    m_lblMessage->setText(tr("Mensagem Exceção:"));
    m_lblCodigo->setText(tr("Código:"));
    QSqlTableModel *model = DsPadrao();
    model->setHeaderData(model->fieldIndex(QStringLiteral("ZARN_EXCEPTION_IGNORE_ACTIVE")), Qt::Horizontal,
                         tr("Ativo?"));
    model->setHeaderData(model->fieldIndex(QStringLiteral("ZARN_EXCEPTION_IGNORE_MESSAGE")), Qt::Horizontal,
                         tr("Mensagem de Exceção para Ignorar"));
    setWindowTitle(tr("Ignorar Exceções"));
}

void TfrmCadExceptionIgnore::btnNovoClick()
{
    TfrmPadrao::btnNovoClick();
    setFieldValue(QStringLiteral("ZARN_EXCEPTION_IGNORE_ACTIVE"), QStringLiteral("S"));
    // The project id has no editor and its grid column is hidden, so it is filled in here; without
    // it the new row would fall outside the model's filter.
    setFieldValue(QStringLiteral("ZARN_CONVERSAO_ID"), FZarnConversaoId);
    DBEdit2->setFocus();
}

void TfrmCadExceptionIgnore::btnAlterarClick()
{
    TfrmPadrao::btnAlterarClick();
    DBEdit2->setFocus();
}

void TfrmCadExceptionIgnore::btnGravarClick()
{
    const QString typed = DBEdit2->text();
    // Only a new row with some text is looked up; blank text and changes to a stored row go
    // straight to the base method.
    if (!isInserting() || typed.trimmed().isEmpty()) {
        TfrmPadrao::btnGravarClick();
        return;
    }
    try {
        // Both sides are upper-cased, so "Timeout" matches a stored "TIMEOUT". The text is
        // compared as typed: a leading blank makes it a different message.
        QSqlQuery query = runRepositoryQuery(
            m_db,
            QStringLiteral("SELECT COUNT(*) FROM ZARN_EXCEPTION_IGNORE WHERE ZARN_CONVERSAO_ID = ? "
                           "AND UPPER(ZARN_EXCEPTION_IGNORE_MESSAGE) = UPPER(CAST(? AS VARCHAR(500)))"),
            {FZarnConversaoId, typed});
        if (query.next() && query.value(0).toInt() > 0) {
            showWarning(tr("Atenção já existe uma exceção cadastrada com esta mesma descrição."));
            return;
        }
    } catch (const Error &error) {
        // A failed lookup ends the save as well, so no row is written without the check having
        // been made.
        showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
        return;
    }
    TfrmPadrao::btnGravarClick();
}

} // namespace tolvaren
