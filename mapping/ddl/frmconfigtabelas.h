#pragma once

#include "base/frmcomum.h"
#include "ddl/createtable.h"
#include "ddl/creationsettings.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;

namespace tolvaren {

class TDataGrid;
class TMemTable;

// "Configurações Tabela": how table creation builds one source table on the target: whether
// it drops and recreates it, whether it adds the primary key, and per field whether it is
// created and with which column type. A table never configured shows what table creation
// would write; "&Ok" stores the whole configuration at once.
class TfrmConfigTabelas : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    TfrmConfigTabelas(QWidget *owner, const QString &table);
    ~TfrmConfigTabelas() override;

    QLabel *lblConfigTab = nullptr;
    QCheckBox *chkRecriarTabela = nullptr;
    QCheckBox *chkCriarPK = nullptr;
    TDataGrid *cxGridCampos = nullptr;
    QPushButton *btnGravar = nullptr;
    QPushButton *btnFechar = nullptr;
    QPushButton *btnResetConfig = nullptr;
    QMenu *popupGrid = nullptr;

    // The stored configuration of the table, or its fields as table creation reads them.
    void GetFieldsTables(const QString &table);
    void btnGravarClick();
    void btnResetConfigClick();
    void SetAllFieldFlags(bool checked);
    // Ctrl+R: the type replacement for this table alone, then the table loaded again.
    void replaceTypesOfThisTable();
    TMemTable &fields() const { return *m_fields; }

private:
    QString m_table;
    std::unique_ptr<TMemTable> m_fields;
};

// The fields of a source table of the connected sides as table creation reads them: flag
// "S", name and type text.
QList<CreationFieldSetting> sourceFieldSettings(const QString &table);
// The same with the creation settings read once by the caller (many tables in a row).
QList<CreationFieldSetting> sourceFieldSettings(const QString &table, const CreateTableSettings &settings);

// "Configurar Campos Tabela Selecionada" for a source table.
void configureTableCreation(QWidget *owner, const QString &table);

} // namespace tolvaren
