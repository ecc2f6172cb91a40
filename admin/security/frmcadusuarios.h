#pragma once

#include "base/frmpadrao.h"

#include <QSqlDatabase>

class QLabel;
class QLineEdit;

namespace tolvaren {

class TDBCheckFlag;
class TLookupCombo;

// The register of users. Passwords are typed twice for a new user and stored only as one-way
// hashes; a stored password is never shown back, and a change without a typed password
// keeps it. Logins are unique without regard to letter case and never change.
class TfrmCadUsuarios : public TfrmPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadUsuarios(QWidget *owner, QSqlDatabase repository = {});

    QLineEdit *edtCodigo = nullptr;
    TLookupCombo *LookupComboGrupo = nullptr;
    QLineEdit *edtLogin = nullptr;
    QLineEdit *edtNome = nullptr;
    QLineEdit *edtSenha = nullptr;
    QLineEdit *edtConfirmaSenha = nullptr;
    TDBCheckFlag *chkAltSenha = nullptr;

    void btnNovoClick() override;
    void btnAlterarClick() override;
    void btnGravarClick() override;
    void btnExcluirClick() override;

private:
    // While login control is on, whether the change keeps someone who may change security:
    // the user row leaving security (deleted, or moved to `newGroup`) must not be the last.
    bool keepsSecurityUser(const QVariant &newGroup);
    void SetTranslateCadUsuarios();

    QSqlDatabase m_db;
    QLabel *m_lblCodigo = nullptr;
    QLabel *m_lblGrupo = nullptr;
    QLabel *m_lblLogin = nullptr;
    QLabel *m_lblNome = nullptr;
    QLabel *m_lblSenha = nullptr;
    QLabel *m_lblConfirma = nullptr;
};

} // namespace tolvaren
