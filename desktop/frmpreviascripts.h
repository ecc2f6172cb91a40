#pragma once

#include "base/frmcomum.h"
#include "commandlock.h"

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace tolvaren {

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
