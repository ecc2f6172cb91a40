#pragma once

#include "base/frmpadrao.h"

#include <QSqlDatabase>

class QLabel;
class QLineEdit;

namespace tolvaren {

// The register of user groups. A group that users or saved permissions refer to is kept.
class TfrmCadGrupoUsuarios : public TfrmPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadGrupoUsuarios(QWidget *owner, QSqlDatabase repository = {});

    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtNomeGrupo = nullptr;

    void btnNovoClick() override;
    void btnAlterarClick() override;
    void btnExcluirClick() override;

private:
    void SetTranslateCadGrupoUsuarios();

    QSqlDatabase m_db;
    QLabel *m_lblCodigo = nullptr;
    QLabel *m_lblNome = nullptr;
};

} // namespace tolvaren
