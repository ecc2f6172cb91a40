#pragma once

#include "base/frmcomum.h"
#include "commandlock.h"

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace tolvaren {

// Runs the conversion of one table ("name(id)") in preview mode on this thread and writes the
// statements of its first rows (the number in `rowsText`, 10 when it is none) into the memo,
// emptied first; a failure ends up as the memo's last line. With `runSourceTriggers` the
// table's source-side scripts run first.
void RunTablePreview(QPlainTextEdit *memo, const QString &tableLine, int projectId,
                     const QString &rowsText, bool runSourceTriggers);

// The statements a conversion would write for the first rows of one target table, made by
// the conversion run itself in preview mode on this thread, without writing to the target.
class TfrmPreviaScripts : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    // `tableLine` is "name(id)"; `projectId` the project.
    TfrmPreviaScripts(QWidget *owner, const QString &tableLine, int projectId);

    int FConvId = 0;
    QString FTabelaIdSel;
    QPushButton *btnPrevia = nullptr;
    QPushButton *btnLimparPrevia = nullptr;
    QSpinBox *SpEditFisrtPrevia = nullptr;
    QCheckBox *chkExecutarGatilho = nullptr;
    QPlainTextEdit *cxMPreviaScript = nullptr;

    void btnPreviaClick();
    void btnLimparPreviaClick();

private:
    // The preview lets window events through while it works: no second one inside it.
    TCommandLock m_previewLock;
};

} // namespace tolvaren
