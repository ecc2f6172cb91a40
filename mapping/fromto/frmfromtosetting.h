#pragma once

#include "base/frmpadrao.h"
#include "fromto/fromtosettingchecks.h"

#include <QHash>
#include <QSqlDatabase>

#include <functional>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QTableView;
class QTabWidget;

namespace tolvaren {

class TCodeEditor;
class TDBCheckFlag;

// The register of the value-mapping settings of one project table ("Configuração De/Para"):
// which fields are mapped, the lookup SQL and its side, the fields that receive the values,
// an optional condition. Saving runs the checks and marks the target fields' defaults; a
// deleted setting takes its marks with it. `ReconstroiTabSheet` tells the caller that the
// value-mapping tab must be built again.
class TfrmFromToSetting : public TfrmPadrao
{
    Q_OBJECT

public:
    TfrmFromToSetting(QWidget *owner, int projectId, const QStringList &targetTables,
                      const QStringList &sourceTables, const QString &targetEngine,
                      const QString &sourceEngine, const QString &targetTable,
                      const QString &sourceSql, int tableId);

    bool ReconstroiTabSheet = false;

    void btnNovoClick() override;
    void btnAlterarClick() override;
    void btnGravarClick() override;
    void btnExcluirClick() override;
    // "Testar Depara": the value mapping window of the current setting, modal.
    void TestarDepara();
    // "Executar SQL" of the lookup tab and of the condition tab.
    void RunLookupSql();
    void RunConditionSql();
    // The SQL editors' highlighted words and completion entries: those of the lookup side's
    // engine, the project's variables and the side's table list.
    void SetLookupKeywords();
    // Captions, hints and combo items in the program's language.
    void SetTranslateFromToSetting();

    QLineEdit *edAlias = nullptr;
    QPlainTextEdit *memoNote = nullptr;
    TDBCheckFlag *chkAtivo = nullptr;
    TDBCheckFlag *chkLimparCaminho = nullptr;
    QTabWidget *pages = nullptr;       // "&1 - Destino", "&2 - Origem", "&3 - De/Para"
    QTabWidget *pagesOrigem = nullptr; // "&SQL"
    QTabWidget *pagesDePara = nullptr; // "De/Para", "Condição De/Para"
    QComboBox *cbTabelaInsert = nullptr;
    QListWidget *lstCamposInsert = nullptr;
    QComboBox *cbTipoConexao = nullptr;
    TCodeEditor *memoSql = nullptr;
    QListWidget *lstCamposDePara = nullptr;
    QListWidget *lstCamposRetorno = nullptr;
    QComboBox *cbTipoDePara = nullptr;
    QListWidget *lstCamposMapeados = nullptr;
    QLineEdit *edCampoCalculado = nullptr;
    QComboBox *cbTipoConexaoCond = nullptr;
    QComboBox *cbTipoCondicional = nullptr;
    TCodeEditor *memoSqlCond = nullptr;
    QListWidget *lstCamposCond = nullptr;

    // "Executar SQL" of each tab: rows to show, the result grid and its error memo.
    struct TSqlRunner
    {
        QSpinBox *primeiros = nullptr;
        QWidget *panel = nullptr;
        QTableView *grid = nullptr;
        QPlainTextEdit *erros = nullptr;
    };
    TSqlRunner runnerLookup;
    TSqlRunner runnerCondition;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void listFields(QListWidget *list, const QString &text, int side, const QString &stored);
    QStringList fieldsOf(const QString &text, int side) const; // raises Error
    void completeLookup();
    void listAll();
    TFromToSettingForm form() const;
    void focusOn(TFromToFocus focus);
    void showFirstTabs();
    int sideOf(const QComboBox *box) const; // 1 source, 2 target, 0 none
    bool requireSide(QComboBox *box);
    TSqlRunner makeRunner(QWidget *page, QGridLayout *layout, int row, TCodeEditor *editor,
                          const std::function<void()> &run);
    void showResult(const TSqlRunner &runner, const QString &text, int side);

    int m_projectId;
    QStringList m_targetTables;
    QStringList m_sourceTables;
    QString m_targetEngine;
    QString m_sourceEngine;
    QString m_targetTable;
    QString m_sourceSql;
    int m_tableId;
    QSqlDatabase m_db;
    QHash<QString, QStringList> m_collected; // fields of the tables the lookup SQL named, per side
    int m_keywordSide = -1;                  // the side whose words the editors have
};

// Opens the register modally for a project table (the mapping step's "Configuração") with the
// source side's table names and, when it reports a change of structure, has the main window
// build its value-mapping tab again.
void OpenFromToSettings(QWidget *owner, int projectId, int tableId, const QString &targetTable,
                        const QString &sourceSql, const QStringList &sourceTables);

} // namespace tolvaren
