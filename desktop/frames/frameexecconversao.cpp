#include "frameexecconversao.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvaren {

TfrmFrameExecConversao::TfrmFrameExecConversao(QWidget *parent) : TfrmFramePrincipal(parent)
{
    setObjectName(QStringLiteral("frmFrameExecConversaoP"));
    cxMemLogs = new QPlainTextEdit(this);
    cxMemLogs->setObjectName(QStringLiteral("cxMemLogs"));
    cxMemLogs->setReadOnly(true);
    menuScript = new QMenu(QStringLiteral("Script"), this);
    menuScript->setObjectName(QStringLiteral("PopupMenuScript"));
    mmExecutarScript = menuScript->addAction(QStringLiteral("&Executar Script"));
    mmExecutarScript->setObjectName(QStringLiteral("mmExecutarScript"));
    for (const char *name : {"mmExecutarScriptFile", "mmBulkInsert", "SalvarparaArquivoTexto1",
                             "BulkInsert1", "ListadeExceesIgnoradas1"})
        menuScript->addAction(QLatin1String(name))->setObjectName(QLatin1String(name));
    chkIgnoreExcecao = new QCheckBox(QStringLiteral("Ignorar Exceções"), this);
    chkIgnoreExcecao->setObjectName(QStringLiteral("chkIgnoreExcecao"));
    grpBxCommit = new QGroupBox(QStringLiteral("Commit"), this);
    grpBxCommit->setObjectName(QStringLiteral("grpBxCommit"));
    btnManutVarExec = new QPushButton(QStringLiteral("Variáveis"), this);
    btnManutVarExec->setObjectName(QStringLiteral("btnManutVarExec"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxMemLogs, 1);
    layout->addWidget(chkIgnoreExcecao);
    layout->addWidget(grpBxCommit);
    layout->addWidget(btnManutVarExec);
}

QObject *TfrmFrameExecConversao::control(const QString &name) const
{
    for (QAction *a : menuScript->actions()) {
        if (a->objectName() == name)
            return a;
    }
    return findChild<QObject *>(name);
}

bool TfrmFrameExecConversao::isControlVisible(const QString &name) const
{
    return isObjectVisible(control(name));
}

void TfrmFrameExecConversao::setControlVisible(const QString &name, bool visible)
{
    setObjectVisible(control(name), visible);
}

} // namespace tolvaren
