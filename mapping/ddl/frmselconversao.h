#pragma once

#include "base/frmcomum.h"

#include <QDialog>
#include <memory>

class QMenu;
class QPushButton;

namespace tolvaren {

class TDataGrid;
class TMemTable;

// "Selecione a Conversão": copies the mapped table that is current on the mapping step, with
// its fields, scripts and value-mapping settings, into the projects the user marks. Every
// project of the repository is listed, the open one too.
class TfrmSelConversao : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    TfrmSelConversao(QWidget *owner, int tableId, const QString &targetTable);
    ~TfrmSelConversao() override;

    TDataGrid *cxGridConversao = nullptr;
    QPushButton *btnAtualizar = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;
    QMenu *popupGrid = nullptr;

    // The project list read again; marks are lost.
    void btnAtualizarClick();
    void btnOkClick();
    // Every mark "S" (true) or "N".
    void SetAllProjectChecks(bool checked);
    TMemTable &projects() const { return *m_projects; }

private:
    void unmarkProject(int projectId);

    int m_tableId;
    QString m_targetTable;
    std::unique_ptr<TMemTable> m_projects;
};

// "Copiar Tabela para Conversão...": the window above for the current mapped table.
void copyTableToProjects(QWidget *owner, int tableId, const QString &targetTable);

} // namespace tolvaren
