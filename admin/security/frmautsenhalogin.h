#pragma once

#include "base/frmcomum.h"

#include <QDialog>
#include <QSqlDatabase>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tolvaren {

// The password change a user passes through at login when the row asks for it. The current
// password is typed again and checked before the new one is stored.
class TfrmAutSenhaLogin : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    TfrmAutSenhaLogin(const QString &login, QSqlDatabase db, QWidget *parent = nullptr);

    QLineEdit *edtSenhaAtual = nullptr;
    QLineEdit *EdtNovaSenha = nullptr;
    QLineEdit *EdtConfirmaNovaSenha = nullptr;
    QPushButton *btnGravar = nullptr;
    QPushButton *btnFechar = nullptr;

    void btnGravarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void SetTranslateAutSenhaLogin();

    QString FUserLogin;
    QSqlDatabase m_db;
    QLabel *m_lblAtual = nullptr;
    QLabel *m_lblNova = nullptr;
    QLabel *m_lblConfirma = nullptr;
};

} // namespace tolvaren
