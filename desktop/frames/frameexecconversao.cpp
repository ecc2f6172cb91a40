#include "frameexecconversao.h"
#include "catalog/enginecatalog.h"
#include "frmcadexceptionignore.h"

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
    const struct
    {
        const char *name;
        const char *caption;
    } items[] = {{"mmExecutarScriptFile", "&Executar Script para Arquivo (.txt)"},
                 {"mmBulkInsert", "Bulk Insert"},
                 {"SalvarparaArquivoTexto1", "&Executar Script para Arquivo (.TXT)"},
                 {"BulkInsert1", "Bulk Insert"},
                 {"ListadeExceesIgnoradas1", "Lista de Exceções Ignoradas"}};
    for (const auto &item : items)
        menuScript->addAction(QString::fromUtf8(item.caption))->setObjectName(QLatin1String(item.name));
    qobject_cast<QAction *>(control(QStringLiteral("ListadeExceesIgnoradas1")))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    chkIgnoreExcecao = new QCheckBox(QStringLiteral("Ignorar Exceções"), this);
    chkIgnoreExcecao->setObjectName(QStringLiteral("chkIgnoreExcecao"));
    grpBxCommit = new QGroupBox(QStringLiteral("Commit"), this);
    grpBxCommit->setObjectName(QStringLiteral("grpBxCommit"));
    btnManutVarExec = new QPushButton(QStringLiteral("Variáveis"), this);
    btnManutVarExec->setObjectName(QStringLiteral("btnManutVarExec"));
    // The project's ignore list, kept in the repository.
    connect(qobject_cast<QAction *>(control(QStringLiteral("ListadeExceesIgnoradas1"))), &QAction::triggered,
            this, [this] {
                TfrmCadExceptionIgnore window(this, currentConnections().CurrentProjectId);
                window.exec();
            });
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
