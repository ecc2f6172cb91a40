#pragma once

#include "base/frmcomum.h"

#include <QDateTime>
#include <QDialog>
#include <QSqlDatabase>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tolvaren {

// The login asked after the repository connects while login control is on. It checks the
// password itself, sends a user whose row asks for it through the password change first, and
// ends the program at the fourth failure. Failures also count per user in the repository and
// make that user wait longer and longer, whichever station or session tries. The typed
// password is emptied after every attempt; only the login that passed is kept.
class TfrmLogin : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    explicit TfrmLogin(QSqlDatabase db, QWidget *parent = nullptr);

    QLabel *lblTitulo = nullptr;
    QLineEdit *edtLogin = nullptr;
    QLineEdit *edtSenha = nullptr;
    QPushButton *btnGravar = nullptr;
    QPushButton *btnFechar = nullptr;

    int FTentativa = 0;
    // The login that passed (trimmed), empty before.
    QString loggedLogin() const { return m_login; }
    // Whether the window ended the program ("&Fechar" or the fourth failure).
    bool endedProgram() const { return m_ended; }

    // What ends the program (tests record it instead) and the clock of the waits.
    std::function<void()> endProgram;
    std::function<QDateTime()> now;

    void btnGravarClick();
    void btnFecharClick();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void SetTranslateLogin();
    void refuse(const QString &login);
    void finishProgram();

    QSqlDatabase m_db;
    QLabel *m_lblLogin = nullptr;
    QLabel *m_lblSenha = nullptr;
    QString m_login;
    bool m_ended = false;
};

} // namespace tolvaren
