#pragma once

#include "base/frmpadrao.h"

#include <QComboBox>
#include <QSqlDatabase>
#include <QVariant>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSpinBox;
class QSplitter;
class QTableView;
class QToolButton;

namespace tolvaren {

class TCodeEditor;

// The side a validation runs on as its column stores it: 1 "Origem", 2 "Destino", NULL blank.
class TValidationSideCombo : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QVariant kind READ kind WRITE setKind USER true)

public:
    explicit TValidationSideCombo(QWidget *parent = nullptr);
    QVariant kind() const;
    void setKind(const QVariant &value);
};

// "Validações": the project's validation queries (ZARN_VALIDACOES), each a description, the
// side it runs on and its SQL; a query can be tried on its side, and "&Validação" runs all of
// them ("Geral") or the current one ("Atual") into a report.
class TfrmCadValidacoes : public TfrmPadrao
{
    Q_OBJECT

public:
    // The table lists are one name per line (completion words of the editor).
    TfrmCadValidacoes(QWidget *owner, const QString &sourceTables, const QString &targetTables,
                      int projectId, QSqlDatabase repository = {});

    QLineEdit *DBEdit1 = nullptr;
    TValidationSideCombo *cbbTipoConexao = nullptr;
    TCodeEditor *cxDBMemEditorSQLValid = nullptr;
    QPushButton *btnExecutar = nullptr;
    QSpinBox *rxFirst = nullptr;
    QPushButton *RxSpeedButton1 = nullptr;
    QWidget *pnResultado = nullptr;
    QTableView *cxGridSQLTabelaOrigem = nullptr;
    QPlainTextEdit *MemErrosSQL = nullptr;
    QToolButton *btnValidacao = nullptr;
    QAction *Geral1 = nullptr;
    QAction *Atual1 = nullptr;

    void btnNovoClick() override;
    void btnAlterarClick() override;
    void btnGravarClick() override;
    void btnCancelarClick() override;
    void ExecutarSQL();
    void LimparSQL();
    // Runs every validation of the project (0) or the current row's.
    void RunValidation(bool current);
    void LoadValidationKeywords();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setTexts();
    void followState();

    QString FListTabelasOrg;
    QString FListTabelasDest;
    int FZarnConversaoId;
    QSqlDatabase m_db;
    QLabel *m_lblDescricao = nullptr;
    QLabel *m_lblTipo = nullptr;
    QLabel *m_lblPrimeiros = nullptr;
    QLabel *m_lblRegistros = nullptr;
};

// "Criar Validações Geral": the register of the open project, modal.
void showValidationsRegister(QWidget *owner, const QString &sourceTables,
                             const QString &targetTables);

} // namespace tolvaren
