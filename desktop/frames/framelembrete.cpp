#include "framelembrete.h"

#include <QTextEdit>
#include <QVBoxLayout>

namespace tolvaren {

TfrmFrameLembrete::TfrmFrameLembrete(QWidget *parent) : TfrmFramePrincipal(parent)
{
    setObjectName(QStringLiteral("frmLembrete"));
    memLembrete = new QTextEdit(this);
    memLembrete->setObjectName(QStringLiteral("memLembrete"));
    (new QVBoxLayout(this))->addWidget(memLembrete);
}

} // namespace tolvaren
