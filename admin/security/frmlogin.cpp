/*
 * Takes a login attempt through a fixed chain: empty boxes, the wait earned by earlier failures,
 * the password check, a forced password change, and only then acceptance. FTentativa counts the
 * failures since the window was shown, while the repository keeps those of each user. The fourth
 * failure and the close button both end in finishProgram, which rejects the dialog and calls the
 * replaceable endProgram.
 */
#include "frmlogin.h"

#include "common/error.h"
#include "dialogparts.h"
#include "common/messagesink.h"
#include "frmautsenhalogin.h"
#include "security/accesscontrol.h"
#include "security/permissions.h"
#include "waitwindowguard.h"
#include "wizard/wizardstate.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tolvaren {

TfrmLogin::TfrmLogin(QSqlDatabase db, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), TfrmComum(this), m_db(db)
{
    setObjectName(QStringLiteral("frmLogin"));
    setModal(true);
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    m_lblLogin = new QLabel(this);
    m_lblSenha = new QLabel(this);
    edtLogin = new QLineEdit(this);
    edtLogin->setObjectName(QStringLiteral("edtLogin"));
    edtLogin->setMaxLength(30);
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    btnGravar = makeDialogButton(QStringLiteral("btnGravar"), this);
    btnFechar = makeDialogButton(QStringLiteral("btnFechar"), this);
    auto *form = new QFormLayout;
    form->addRow(m_lblLogin, edtLogin);
    form->addRow(m_lblSenha, edtSenha);
    layoutLoginWindow(this, lblTitulo, form, btnGravar, btnFechar);
    setStyleSheet(QStringLiteral("TfrmLogin { background:#f4f6f9; }"));

    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    connect(edtSenha, &QLineEdit::returnPressed, this, [this] {
        if (!edtSenha->text().trimmed().isEmpty())
            btnGravarClick();
    });
    endProgram = [] {
        // Queued, so that it also ends a program whose main loop has not started yet.
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    };
    // UTC keeps the waits right between stations in different time zones and across a
    // daylight-saving change.
    now = [] { return QDateTime::currentDateTimeUtc(); };
    SetTranslateLogin();
    resize(340, 170);
}

void TfrmLogin::SetTranslateLogin()
{
    m_lblSenha->setText(tr("Senha:"));
    m_lblLogin->setText(tr("Usuário:"));
    btnFechar->setText(tr("&Fechar"));
    btnGravar->setText(tr("&Ok"));
    lblTitulo->setText(tr("Tolvaren - Login"));
    setWindowTitle(tr("Login"));
}

void TfrmLogin::showEvent(QShowEvent *event)
{
    // The count starts again with each show event; the failures recorded in the repository are not
    // touched.
    FTentativa = 0;
    SetTranslateLogin();
    QDialog::showEvent(event);
    edtLogin->setFocus();
}

void TfrmLogin::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    cutRoundedCorners(this);
}

void TfrmLogin::btnGravarClick()
{
    const QString login = edtLogin->text().trimmed();
    if (login.isEmpty()) {
        showWarning(tr("Informe o Usuário."));
        edtLogin->setFocus();
        return;
    }
    if (edtSenha->text().trimmed().isEmpty()) {
        showWarning(tr("Informe a Senha."));
        edtSenha->setFocus();
        return;
    }
    try {
        // Asked before the password is checked, so during the wait even the right password is not
        // tried. Such an attempt adds to FTentativa but is not recorded as a new failure of the
        // user.
        const int wait = LoginWaitSeconds(login, now(), m_db);
        if (wait > 0) {
            edtSenha->clear();
            ++FTentativa;
            showWarning(tr("Muitas tentativas sem sucesso para este usuário. Aguarde %1 segundos e "
                           "tente novamente.")
                            .arg(wait));
            // Attempts 1 to 3 leave the window open; the fourth makes the count 4 and ends the
            // program.
            if (FTentativa > 3)
                finishProgram();
            return;
        }
        const bool accepted = ValidateLogin(login, edtSenha->text(), m_db);
        // Emptied before the result is looked at, so that no branch below leaves the password in
        // the box.
        edtSenha->clear();
        if (!accepted) {
            refuse(login);
            return;
        }
        ClearLoginFailures(login, m_db);
        wizardState().LoggedUserLogin = login;
        if (UserMustChangePassword(login, m_db)) {
            // The user logs in again with the new password, which passes through here again.
            TfrmAutSenhaLogin change(login, m_db, this);
            execModal(change);
            edtSenha->setFocus();
            return;
        }
        // Kept before accept(), because the caller reads loggedLogin() once the dialog has closed.
        // Until then it stays empty, also after a forced password change.
        m_login = login;
        accept();
    } catch (const Error &error) {
        edtSenha->clear();
        showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
    }
}

void TfrmLogin::refuse(const QString &login)
{
    ++FTentativa;
    // An earlier pass that led to the password change may have left a login here; a failure now
    // must not leave it standing.
    wizardState().LoggedUserLogin.clear();
    RecordLoginFailure(login, now(), m_db);
    showWarning(tr("Usuário ou Senha Inválidos."));
    if (FTentativa > 3)
        finishProgram();
    else
        edtSenha->setFocus();
}

void TfrmLogin::finishProgram()
{
    // Set before reject(), so that code reacting to the rejection already sees that the program is
    // ending.
    m_ended = true;
    reject();
    // Calling an empty std::function would throw, so a cleared endProgram is skipped.
    if (endProgram)
        endProgram();
}

void TfrmLogin::btnFecharClick()
{
    finishProgram();
}

} // namespace tolvaren
