#pragma once

#include "base/frameprincipal.h"
#include "commandlock.h"
#include "wizard/executionplan.h"

#include <QList>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;

namespace tolvaren {

class TExecutarScript;
class TGauge;
class TRunSignals;

// Step 6: starts the runs of the tables chosen on step 5 (once, in batches, to a script
// file, as a bulk insert or an export) and shows their progress. The runs work on threads
// of their own; their lines, labels, gauge and timer arrive here as queued signals.
class TfrmFrameExecConversao : public TfrmFramePrincipal
{
    Q_OBJECT

public:
    explicit TfrmFrameExecConversao(QWidget *parent = nullptr);
    ~TfrmFrameExecConversao() override;

    QCheckBox *chkBoxMostrarScript = nullptr;
    QCheckBox *chkAbortScriptErro = nullptr;
    QSpinBox *SpintNumMaxErros = nullptr;
    QCheckBox *chboxProgresso = nullptr;
    QCheckBox *chkIgnoreExcecao = nullptr;
    QCheckBox *chkIgnoraCache = nullptr;
    QCheckBox *chkLimparLogAntesExec = nullptr;
    QGroupBox *grpBxCommit = nullptr;
    QSpinBox *SpindComitarReg = nullptr;
    QPlainTextEdit *cxMemLogs = nullptr;
    TGauge *GaugeExecCv = nullptr;
    QLabel *lblTempo = nullptr;
    QLabel *lblRegistrosPorSeg = nullptr;
    QTimer *Timer1 = nullptr;
    QPushButton *btnConverter = nullptr;
    QPushButton *btnExecutar = nullptr;
    QPushButton *btnManutVarExec = nullptr;
    QMenu *PopScript = nullptr;
    QMenu *PopMemo = nullptr;
    // The menu the wizard renames its run command in (the memo's menu).
    QMenu *menuScript = nullptr;
    QAction *mmExecutarScript = nullptr;

    // The command or control of that name.
    QObject *control(const QString &name) const;
    bool isControlVisible(const QString &name) const;
    void setControlVisible(const QString &name, bool visible);

    // Starts the runs for the command of that name (a menu item or button).
    void StartRunThreads(const QString &commandName);
    void Timer1Timer();
    void SalvarLogsdeExecues1Click();

    // Dialog seams: the file chosen in the save dialog (empty when cancelled).
    std::function<QString()> chooseSaveFile;
    // Rows of ZARN_FROMTO_SETTINGS of the project (read on the repository by default).
    std::function<int(int projectId)> fromToSettingsCount;

    // The runs this step started that have not yet been released.
    int runsKept() const { return int(m_runs.size()); }
    // Whether a run started here is still working.
    bool runsWorking() const;

    void SetTranslateExecConversao() {}

private:
    void bulkInsertCommand(const QString &name);
    void startRunThreadsNow(const QString &commandName);
    void appendLog(const QString &line);
    void releaseFinishedRuns();

    TRunSignals *m_signals = nullptr;
    std::vector<std::shared_ptr<TExecutarScript>> m_runs;
    TCommandLock m_startLock;
};

} // namespace tolvaren
