#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace tolvaren {

class TCodeEditor;
class TScriptRunner;
class TfrmFrameGetSetSelTablesConv;

// Tab 4 of the mapping step: the scripts the run executes around the copy of the current
// target table (ZARN_CONVERSAO_GATILHOS), under the four moments before and after, on the
// source and on the target. The tree lists them; the panel edits one at a time and writes it
// back to its row. A script run from here runs on a worker with connections of its own.
class TTableTriggersTab : public QWidget
{
    Q_OBJECT

public:
    explicit TTableTriggersTab(TfrmFrameGetSetSelTablesConv &frame, QWidget *parent = nullptr);
    ~TTableTriggersTab() override;

    // Binds the frame's tree and editor menus to the tab's commands.
    void connectCommands();
    // Entering the tab: the tree of the current table row; leaving it: a pending edit is
    // saved (with its confirmation).
    void enter();
    void leave();
    // Whether leave() would save a script.
    bool hasPendingEdit() const;

    void LoadTriggerTree();
    void LoadTableTriggers();
    QTreeWidgetItem *FindTriggerHeaderNode(int moment) const;
    bool IsTriggerInTree(int id) const;
    void ShowSelectedTrigger();
    void SaveTrigger(bool reload);
    void NewTableTrigger();
    void DeleteTrigger(int id);
    void RemoveSelectedTrigger();
    void DuplicateSelectedTrigger();
    void ExecuteSelectedTrigger();
    void SetTriggersActive(int moment, int tableId, bool active);
    void ClearTriggerEditor();
    // "Ativar Gatilho" / "Inativar Gatilho": the box and the save button.
    void markSelected(bool active);
    // "Ativar Todos Gatilhos" / "Inativar Todos Gatilhos" on the selected header.
    void markAllOfHeader(bool active);
    // Stops a script run from the tab.
    void stopRun();
    bool isRunning() const;

    int FCabGatilho = 0;
    QTreeWidgetItem *NodeCabecalhoGatilho = nullptr;

    QTreeWidget *TreeViewGatilhos = nullptr;
    QLabel *pnlSemGatilho = nullptr;
    QWidget *pnlEditorGatilho = nullptr;
    QLabel *lblNomeGatilho = nullptr;
    QPushButton *btnCabecalho = nullptr;
    QPushButton *btnGravarGatilho = nullptr;
    QPushButton *btnExecutarGatilho = nullptr;
    QPushButton *btnPararGatilho = nullptr;
    QCheckBox *chkInativarAposExecutar = nullptr;
    QWidget *pnlCabecalhoGatilho = nullptr;
    QLineEdit *edtNomeGatilho = nullptr;
    QLineEdit *edtNomeTabela = nullptr;
    QSpinBox *spnPosicao = nullptr;
    QLineEdit *edtCodGatilho = nullptr;
    QCheckBox *chkAtivo = nullptr;
    QCheckBox *chkPorRegistro = nullptr;
    TCodeEditor *cxMemScript = nullptr;
    QPlainTextEdit *memLogGatilho = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int selectedMoment() const; // of the selected header, or of the current header node
    int loadedId() const;
    bool isScriptNode(const QTreeWidgetItem *item) const;
    void paintNode(QTreeWidgetItem *item, bool active);
    void selectionChanging(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void updateMenu();
    void completionRequested();
    void loadKeywords(int side);
    void headerEdited();
    void runFinished(bool ok);
    QStringList sideTables(int side) const;

    TfrmFrameGetSetSelTablesConv &m_frame;
    TScriptRunner *m_runner = nullptr;
    QStringList m_runLog;
    bool m_loading = false;
    bool m_headerDirty = false;
    bool m_switching = false;
    int m_editorSide = 0; // 0 source, 1 target: where the loaded script runs
};

} // namespace tolvaren
