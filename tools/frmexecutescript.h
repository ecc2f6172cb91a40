#pragma once

#include <QDialog>
#include <memory>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tolvaren {

class TCodeEditor;
class TMemTable;
class TScriptRunner;

// "Executar Script": the named SQL scripts of a project (ZARN_EXEC_SCRIPT), each meant for the
// source or the target, edited in memory and written by "&Salvar e Sair" in one transaction.
// A script runs on a worker with connections of its own; its log arrives while it runs.
class TfrmExecuteScript : public QDialog
{
    Q_OBJECT

public:
    TfrmExecuteScript(QWidget *owner, const QString &targetTables, const QString &sourceTables,
                      const QString &targetEngine, const QString &sourceEngine, int projectId);
    ~TfrmExecuteScript() override;

    void LoadScripts();
    void NewScript();
    void RenameScript();
    void DeleteScript();
    void ShowSelectedScript();
    void RefreshScriptKeywords();
    void RunStoredScript();
    // Writes every change in one transaction; stops at the first failure, which is shown and
    // rolled back, and leaves the rows as they were in memory. False when nothing was written.
    bool SaveScripts();
    void ClearScript();
    bool isRunning() const;
    void stopRun();

    // In-memory rows: SCRIPT_ID, CONVERSAO_ID, SCRIPT_NAME, TYPE_CONECT, SCRIPT and EXIST ("N"
    // new, "S" stored, "E" deleted at the next save).
    TMemTable &cdsScript() const { return *m_rows; }

    QTreeWidget *twListScript = nullptr;
    QComboBox *cbbOrigemDest = nullptr;
    QWidget *pnlEditor = nullptr;
    TCodeEditor *EditorScript = nullptr;
    QWidget *pnlLog = nullptr;
    QPlainTextEdit *MemoOcorrencia = nullptr;
    QPushButton *btnExecutar = nullptr;
    QPushButton *btnParar = nullptr;
    QPushButton *btnLimpar = nullptr;
    QPushButton *btnSalvarSair = nullptr;
    QPushButton *btnCancelar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void postEditor(); // the editor and the side into the current row
    bool locate(int id);
    int chosenSide() const; // 0 none, 1 source, 2 target
    void runFinished(bool ok);

    QString m_targetTables;
    QString m_sourceTables;
    QString m_targetEngine;
    QString m_sourceEngine;
    int m_projectId = 0;
    std::unique_ptr<TMemTable> m_rows;
    TScriptRunner *m_runner = nullptr;
    bool m_loaded = false;
    bool m_showing = false; // a row is being shown: its values are not edits
    int m_shownId = 0;      // the script the editor holds
};

} // namespace tolvaren
