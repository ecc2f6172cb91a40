#pragma once

#include "base/frmcomum.h"

#include "ddl/creationsettings.h"

#include <QDialog>
#include <QHash>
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
    // `fields`: each table's fields as the creation settings take them, read beforehand
    // (sourceFieldSettings); a table missing there is read when needed.
    TfrmAuxSubstTipoCampo(QWidget *owner, const QStringList &tables,
                          const QHash<QString, QList<CreationFieldSetting>> &fields = {});

    QComboBox *cbbTipoCampoFind = nullptr;
    QComboBox *cbbTipoCampoSubst = nullptr;
    QCheckBox *chkCaseSensitive = nullptr;
    QPushButton *btnGravar = nullptr;
    QPushButton *btnCancelar = nullptr;

    void btnGravarClick();

private:
    QList<CreationFieldSetting> fieldsOf(const QString &table);

    QStringList m_tables;
    QHash<QString, QList<CreationFieldSetting>> m_fields;
};

// The replacement for the tables selected in the source list (the command checks the list).
// The tables' fields are read first under a progress window that can be cancelled, and read
// once: the window and the replacement share them.
void replaceFieldTypesOf(QWidget *owner, const QStringList &tables);

} // namespace tolvaren
