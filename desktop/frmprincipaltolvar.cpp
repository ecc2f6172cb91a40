#include "frmprincipaltolvar.h"

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

namespace tolvaren {

TfrmPrincipalTolvar::TfrmPrincipalTolvar(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmPrincipalTolvar"));
    setWindowTitle(QStringLiteral("Tolvaren"));
    resize(1024, 700);
    QMenu *arquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    arquivo->addAction(QStringLiteral("Sair"), this, &QWidget::close);
    auto *welcome = new QLabel(QStringLiteral("Projeto de Conversão/Migração"), this);
    welcome->setAlignment(Qt::AlignCenter);
    setCentralWidget(welcome);
    statusBar()->showMessage(QStringLiteral("Pronto"));
}

} // namespace tolvaren
