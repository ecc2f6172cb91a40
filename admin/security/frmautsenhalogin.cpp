/*
 * Lets a user replace their password in a frameless window. The fields are checked first, then the
 * current password is validated against the stored login, and only then is the new one saved; the
 * dialog is accepted after a successful save and otherwise stays open for another try. The login
 * given to the constructor is trimmed once and used for both the validation and the change.
 */
#include "frmautsenhalogin.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "dialogparts.h"
#include "security/accesscontrol.h"
#include "security/permissions.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tolvaren {
namespace {

QLineEdit *secretField(const QString &name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

} // namespace

TfrmAutSenhaLogin::TfrmAutSenhaLogin(const QString &login, QSqlDatabase db, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), TfrmComum(this),
      FUserLogin(login.trimmed()), m_db(db)
{
    setObjectName(QStringLiteral("frmAutSenhaLogin"));
    setModal(true);
    m_lblAtual = new QLabel(this);
    m_lblNova = new QLabel(this);
    m_lblConfirma = new QLabel(this);
    // The current password is typed again: it is never handed over from the login.
    edtSenhaAtual = secretField(QStringLiteral("edtSenhaAtual"), this);
    EdtNovaSenha = secretField(QStringLiteral("EdtNovaSenha"), this);
    EdtConfirmaNovaSenha = secretField(QStringLiteral("EdtConfirmaNovaSenha"), this);
    btnGravar = makeDialogButton(QStringLiteral("btnGravar"), this);
    btnFechar = makeDialogButton(QStringLiteral("btnFechar"), this);
    auto *form = new QFormLayout;
    form->addRow(m_lblAtual, edtSenhaAtual);
    form->addRow(m_lblNova, EdtNovaSenha);
    form->addRow(m_lblConfirma, EdtConfirmaNovaSenha);
    layoutLoginWindow(this, new QLabel(FUserLogin, this), form, btnGravar, btnFechar);

    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // The buttons from makeDialogButton() don't react to Enter by themselves, so Enter in the last
    // field is wired to saving here. A blank confirmation is ignored without a warning.
    connect(EdtConfirmaNovaSenha, &QLineEdit::returnPressed, this, [this] {
        if (!EdtConfirmaNovaSenha->text().trimmed().isEmpty())
            btnGravarClick();
    });
    SetTranslateAutSenhaLogin();
    resize(360, 200);
}

// Sets the visible texts. It runs in the constructor and again at each show, so a translation
// changed in between is picked up.
void TfrmAutSenhaLogin::SetTranslateAutSenhaLogin()
{
    btnFechar->setText(tr("&Fechar"));
    btnGravar->setText(tr("&Ok"));
    m_lblConfirma->setText(tr("Confirma Senha:"));
    m_lblNova->setText(tr("Nova Senha:"));
    m_lblAtual->setText(tr("Senha Atual:"));
    setWindowTitle(tr("Alterar Senha"));
}

void TfrmAutSenhaLogin::showEvent(QShowEvent *event)
{
    SetTranslateAutSenhaLogin();
    QDialog::showEvent(event);
    edtSenhaAtual->setFocus();
}

void TfrmAutSenhaLogin::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The rounded mask belongs to one size; without a new one the window would stay clipped to the
    // old outline.
    cutRoundedCorners(this);
}

// The first check that fails warns, moves the focus to the field concerned and ends the method, so
// nothing is stored until all of them pass.
void TfrmAutSenhaLogin::btnGravarClick()
{
    const auto refuse = [](const QString &text, QLineEdit *field) {
        showWarning(text);
        field->setFocus();
    };
    if (edtSenhaAtual->text().trimmed().isEmpty())
        return refuse(tr("Informe a Senha Atual."), edtSenhaAtual);
    if (EdtNovaSenha->text().trimmed().isEmpty())
        return refuse(tr("Informe a Nova Senha."), EdtNovaSenha);
    if (EdtConfirmaNovaSenha->text().trimmed().isEmpty())
        return refuse(tr("Informe a Confirmação da Senha."), EdtConfirmaNovaSenha);
    if (EdtNovaSenha->text().trimmed() != EdtConfirmaNovaSenha->text().trimmed())
        return refuse(tr("Senha não confere com a confirmação."), EdtNovaSenha);
    // Validation and change share one try, so an Error from either is shown and the window stays
    // open with the typed text.
    try {
        if (!ValidateLogin(FUserLogin, edtSenhaAtual->text(), m_db)) {
            // Only the wrong current password is cleared; the new one and its confirmation stay,
            // so the user retypes a single field.
            edtSenhaAtual->clear();
            return refuse(tr("Senha Atual não confere."), edtSenhaAtual);
        }
        ChangeUserPassword(FUserLogin, EdtNovaSenha->text(), m_db);
    } catch (const Error &error) {
        showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
        return;
    }
    // The passwords leave the fields before the success message opens, so they don't stay in the
    // window behind it.
    for (QLineEdit *field : {edtSenhaAtual, EdtNovaSenha, EdtConfirmaNovaSenha})
        field->clear();
    showInformation(tr("Senha Alterada Com Sucesso."));
    accept();
}

} // namespace tolvaren
