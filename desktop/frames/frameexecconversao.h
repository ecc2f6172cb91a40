#pragma once

#include "base/frameprincipal.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace tolvaren {

// Step 6: running the chosen tables.
class TfrmFrameExecConversao : public TfrmFramePrincipal
{
    Q_OBJECT

public:
    explicit TfrmFrameExecConversao(QWidget *parent = nullptr);

    QPlainTextEdit *cxMemLogs = nullptr;
    QMenu *menuScript = nullptr;
    QAction *mmExecutarScript = nullptr;
    QCheckBox *chkIgnoreExcecao = nullptr;
    QGroupBox *grpBxCommit = nullptr;
    QPushButton *btnManutVarExec = nullptr;

    // The command or control of that name.
    QObject *control(const QString &name) const;
    bool isControlVisible(const QString &name) const;
    void setControlVisible(const QString &name, bool visible);

    void SetTranslateExecConversao() {}
};

} // namespace tolvaren
