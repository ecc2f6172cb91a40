/*
 * Shows the statements a conversion of one table would produce by running the conversion itself
 * with its preview switch on. A click takes the lock, RunTablePreview fills the run's parameters
 * from the dialog and the current connections, and the run reports each line to a MemoObserver,
 * which appends it to the memo. It all happens on the window's thread, so the call returns only
 * when the preview has ended.
 */
#include "frmpreviascripts.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "run/runconversion.h"
#include "run/runobserver.h"
#include "wizard/executionplan.h"
#include "wizard/wizardsteps.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

// The preview runs on this thread: its lines go straight into the memo.
class MemoObserver : public TRunObserver
{
public:
    // The memo is borrowed, not owned, and has to outlive the observer.
    explicit MemoObserver(QPlainTextEdit *memo) : m_memo(memo) {}
    void memoLine(const QString &line) override { m_memo->appendPlainText(line); }

private:
    QPlainTextEdit *m_memo;
};

} // namespace

TfrmPreviaScripts::TfrmPreviaScripts(QWidget *owner, const QString &tableLine, int projectId)
    : QDialog(owner), TfrmComum(this), FConvId(projectId), FTabelaIdSel(tableLine)
{
    setObjectName(QStringLiteral("frmPreviaScripts"));
    // The title shows just the name, while FTabelaIdSel keeps the whole "name(id)" line that the
    // run is given.
    setWindowTitle(tr("Preview Scripts Table ") + tableLineName(tableLine));
    btnPrevia = new QPushButton(tr("Gerar Prévia"), this);
    btnPrevia->setObjectName(QStringLiteral("btnPrevia"));
    btnLimparPrevia = new QPushButton(tr("Limpar Prévia"), this);
    btnLimparPrevia->setObjectName(QStringLiteral("btnLimparPrevia"));
    SpEditFisrtPrevia = new QSpinBox(this);
    SpEditFisrtPrevia->setObjectName(QStringLiteral("SpEditFisrtPrevia"));
    // The upper limit is the largest 32-bit int, so a number taken from this box fits the int in
    // previewRowLimit.
    SpEditFisrtPrevia->setRange(1, 2147483647);
    SpEditFisrtPrevia->setValue(10);
    chkExecutarGatilho = new QCheckBox(tr("Executar Gatilho Base Dados Origem?"), this);
    chkExecutarGatilho->setObjectName(QStringLiteral("chkExecutarGatilho"));
    cxMPreviaScript = new QPlainTextEdit(this);
    cxMPreviaScript->setObjectName(QStringLiteral("cxMPreviaScript"));
    cxMPreviaScript->setReadOnly(true);
    cxMPreviaScript->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *top = new QHBoxLayout;
    top->addWidget(btnPrevia);
    top->addWidget(btnLimparPrevia);
    top->addWidget(new QLabel(tr("Primeiros:"), this));
    top->addWidget(SpEditFisrtPrevia);
    top->addWidget(new QLabel(tr("Registros"), this));
    top->addWidget(chkExecutarGatilho);
    top->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(cxMPreviaScript, 1);
    connect(btnPrevia, &QPushButton::clicked, this, [this] { btnPreviaClick(); });
    connect(btnLimparPrevia, &QPushButton::clicked, this, [this] { btnLimparPreviaClick(); });
    resize(800, 500);
}

void RunTablePreview(QPlainTextEdit *memo, const QString &tableLine, int projectId,
                     const QString &rowsText, bool runSourceTriggers)
{
    memo->clear();
    const CurrentConnections &current = currentConnections();
    MemoObserver observer(memo);
    TRunConversionParams p;
    p.Previa = true;
    p.ProgressBar = false;
    p.MostrarScript = true;
    p.ListTabelasConverter = tableLine.trimmed();
    // Works on text, so a caller without a spin box can use it too: "25" gives 25, and text that
    // holds no number gives 10.
    p.previewRowLimit = int(rowCountFromText(rowsText, 10));
    p.ConversaoId = projectId;
    p.ExecGatilhoPreviaOrigem = runSourceTriggers;
    p.AbortScriptErros = true;
    p.TpBaseOrg = current.SourceEngineName;
    p.TpBaseDest = current.TargetEngineName;
    p.DriverVersaoOrig = current.SourceEngineVersion;
    p.DriverVersaoDest = current.TargetEngineVersion;
    p.CaminhoArqOrig = current.SourceFileFolder;
    // The observer lives on this function's stack. That holds because RunConversion has finished
    // with it before the function returns.
    p.observer = &observer;
    // Keeps the window painting during the run, but also lets clicks through, so callers have to
    // lock their buttons around this call.
    p.processEvents = [] { QApplication::processEvents(); };
    try {
        // An Abort ends the preview without a message, and the lines written so far stay in the
        // memo; an Error adds its text after them.
        RunConversion(p);
    } catch (const Abort &) {
    } catch (const Error &error) {
        memo->appendPlainText(error.message());
    }
}

void TfrmPreviaScripts::btnPreviaClick()
{
    // Clearing is locked together with the preview, since either one would empty the memo in the
    // middle of the running preview's output.
    m_previewLock.run({btnPrevia, btnLimparPrevia}, [this] {
        RunTablePreview(cxMPreviaScript, FTabelaIdSel, FConvId, SpEditFisrtPrevia->text(),
                        chkExecutarGatilho->isChecked());
    });
}

void TfrmPreviaScripts::btnLimparPreviaClick()
{
    cxMPreviaScript->clear();
}

} // namespace tolvaren
