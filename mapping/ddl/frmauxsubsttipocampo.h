#pragma once

#include "base/frmcomum.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace tolvaren {

// "Substituir Tipos de Campos Tabelas Selecionadas": one column type text replaced by another
// in the creation settings of the given source tables. The boxes list every distinct type
// text of those tables once.
class TfrmAuxSubstTipoCampo : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    TfrmAuxSubstTipoCampo(QWidget *owner, const QStringList &tables);

    QComboBox *cbbTipoCampoFind = nullptr;
    QComboBox *cbbTipoCampoSubst = nullptr;
    QCheckBox *chkCaseSensitive = nullptr;
    QPushButton *btnGravar = nullptr;
    QPushButton *btnCancelar = nullptr;

    void btnGravarClick();

private:
    QStringList m_tables;
};

// The replacement for the tables selected in the source list (the command checks the list).
void replaceFieldTypesOf(QWidget *owner, const QStringList &tables);

} // namespace tolvaren
