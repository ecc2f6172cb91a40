#pragma once

#include "base/frmcomum.h"

#include <QDialog>

class QMenu;
class QPushButton;

namespace tolvaren {

class TDataGrid;
class TMemTable;

// "Configuração Campos Tabela": which result columns of a table defined from SQL are created,
// and the type text of each. It edits the field rows that the definitions window holds in
// memory; they reach the repository when that window saves.
class TfrmCreateTableForSQLFields : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    TfrmCreateTableForSQLFields(QWidget *owner, TMemTable &fields);
    ~TfrmCreateTableForSQLFields() override;

    TDataGrid *cxGridCampos = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnFechar = nullptr;
    QPushButton *btnResetar = nullptr;
    QMenu *popupGrid = nullptr;

    // Shows only the rows of the definition that are not marked deleted.
    void SetFilterTableFields(int definitionId);
    // Fills the definition's rows when memory holds none: the stored settings, or, when none
    // are stored, the SELECT's result columns (all checked, in SELECT order, from 0).
    void GetFieldsTables(int definitionId, const QString &tableName, const QString &sql);
    void AppendFieldRow(int id, int definitionId, int order, const QString &status,
                        const QString &type, const QString &name, const QString &flag);
    // Asks, then puts back the last saved settings (or the derived ones): rows not yet saved
    // leave memory without a delete mark.
    void ResetFieldSettings();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool settingsMarkedDeleted(int definitionId);

    TMemTable &m_fields;
    int m_definitionId = 0;
    QString m_tableName;
    QString m_sql;
};

} // namespace tolvaren
