#pragma once

#include "base/frmcomum.h"
#include "ddl/sqltablejob.h"
#include "frmauxocorrencia.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QWidget;

namespace tolvaren {

class TCodeEditor;
class TMemTable;
class TWorkerLink;

// "Criar Tabela de SQL": the project's tables defined from a SELECT on the source. Each
// definition is a name and its SQL; "&Criar Tabela" creates the chosen ones on the target from
// the SELECT's result columns (or their field settings), registers them with the project and
// maps their fields, on a worker, writing to an occurrences window. Definitions and field
// settings live in memory until "&Salvar e Sair" or a create saves them.
class TfrmCreateTableForSQL : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    // `targetTables`: the mapping step's target list (a table is dropped first only when the
    // list holds it).
    TfrmCreateTableForSQL(QWidget *owner, const QStringList &targetTables);
    ~TfrmCreateTableForSQL() override;

    QListWidget *lstTabelas = nullptr;
    QMenu *popupLista = nullptr;
    QWidget *pnCriarSQL = nullptr;
    TCodeEditor *memSQL = nullptr;
    QCheckBox *chkCriarETL = nullptr;
    QCheckBox *chkRecriar = nullptr;
    QLabel *lblPrimeiros = nullptr;
    QSpinBox *rxFirst = nullptr;
    QLabel *lblRegistros = nullptr;
    QPushButton *btnExecutarSQL = nullptr;
    QPushButton *btnLimparSQL = nullptr;
    QWidget *pnPreview = nullptr;
    QTableView *gridPreview = nullptr;
    QPlainTextEdit *MemErrosSQL = nullptr;
    QPushButton *btnCriarTabela = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnSalvarSair = nullptr;

    TMemTable &cdsTabela() const { return *m_definitions; }
    TMemTable &cdsFields() const { return *m_fields; }

    void LoadDefinitions(int projectId);
    void ShowDefinitionEditor();
    void NewDefinition();
    void DeleteDefinitions();
    void ExecutarSQL();
    void LimparSQL();
    void ConfigureFields();
    void DeleteFieldSettings();
    // Writes the in-memory changes; false when the repository refused them (shown).
    bool SaveCreateTableDefinitions(bool withMessage);
    void btnCreateTableClick();
    bool isCreating() const { return m_job != nullptr; }
    TfrmAuxOcorrencia *log() const { return m_log; }

    // Opens the field settings of the current definition; tests replace it to drive the
    // window they open.
    std::function<void(class TfrmCreateTableForSQLFields &)> execFields;

signals:
    void creationFinished(const tolvaren::SqlTableResult &result);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

public slots:
    void reject() override;

private:
    void setTexts();
    bool FilterDefinition(const QString &name);
    bool DefinitionExists(const QString &name);
    void AppendDefinition(const QString &name);
    // The editor's text and check boxes into the current definition.
    void postEditor();
    bool focusedSelected() const;
    void finished(const SqlTableResult &result);

    QStringList m_targetTables;
    std::unique_ptr<TMemTable> m_definitions;
    std::unique_ptr<TMemTable> m_fields;
    QString m_editing; // the definition the editor shows
    std::shared_ptr<TWorkerLink> m_link;
    std::shared_ptr<TSqlTableJob> m_job;
    QPointer<TfrmAuxOcorrencia> m_log;
};

// "Criar Tabela de SQL" for the open project, modal.
void showCreateTableForSql(QWidget *owner, const QStringList &targetTables);

} // namespace tolvaren
