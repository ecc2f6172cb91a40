#pragma once

#include "base/frmpadrao.h"

class QLineEdit;

namespace tolvaren {

class TRichTextEditor;

// The register of standard documents ("Cadastro de Documento Padrão"), the templates that
// every project's documents can start from.
class TfrmCadDocPadrao : public TfrmPadrao
{
    Q_OBJECT

public:
    explicit TfrmCadDocPadrao(QWidget *owner);

    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtTitulo = nullptr;
    TRichTextEditor *WPDocPadrao = nullptr;

    void btnNovoClick() override;
    void btnAlterarClick() override;
};

} // namespace tolvaren
