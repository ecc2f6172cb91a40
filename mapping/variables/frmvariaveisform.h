#pragma once

#include "base/frmpadrao.h"

#include <QSqlDatabase>
#include <QStringList>

class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace tolvaren {

class TCodeEditor;
class TDBCheckFlag;

// The designer of a project's variables input form: one entry of ZARN_VARIAVEIS_FORM per
// variable, with its label, position, flags and an optional lookup on a side (query and
// return field) or the side's table list. Tries the lookup query and the finished form.
class TfrmVariaveisForm : public TfrmPadrao
{
    Q_OBJECT

public:
    TfrmVariaveisForm(QWidget *owner, const QString &sourceEngine, const QString &targetEngine,
                      const QStringList &sourceTables, const QStringList &targetTables, int projectId,
                      QSqlDatabase repository = {});

    void btnNovoClick() override;
    void btnAlterarClick() override;
    void btnGravarClick() override;
    void ExecutarSQL();
    void LimparSQL();
    void TestarForm();
    void VariaveisEntrada();
    // The side chosen in "Tipo Conexão": 0 none, 1 source, 2 target.
    int side() const;

    QComboBox *cbVariavel;
    QLineEdit *edtTitulo;
    QComboBox *cbTipoConexao;
    QSpinBox *spnOrdem;
    TDBCheckFlag *chkAtivo;
    TDBCheckFlag *chkObrigatorio;
    QLineEdit *edtHint;
    TDBCheckFlag *chkListaTabelas;
    TDBCheckFlag *chkMultiSelecao;
    QTabWidget *pgSql;
    QWidget *tsSqlValorPesquisa;
    TCodeEditor *mmSqlFind;
    QComboBox *cbCampoRetorno;
    QSpinBox *spnPrimeiros;
    QTableView *gridResultado;
    QPlainTextEdit *mmErros;
    QAction *actTestarForm;
    QAction *actVariaveis;
    QAction *actExecutarSql;

    int FZarnConversaoId;
    QString FTipoBaseOrig;
    QString FTipoBaseDest;
    QStringList FListTabelasOrg;
    QStringList FListTabelasDest;

private:
    void loadVariables();
    void fillReturnFields();
    // The completion words of the query's side: its table list, the project's variables.
    void refreshKeywords();
    void completionRequested();
    bool validate();

    QSqlDatabase m_db;
};

// Opens the designer for the project, modal, with the names of the mapping step's table lists.
void showVariablesFormDesigner(QWidget *owner, int projectId, const QListWidget *sourceTables,
                               const QListWidget *targetTables);

} // namespace tolvaren
