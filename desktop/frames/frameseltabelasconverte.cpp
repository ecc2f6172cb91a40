#include "frameseltabelasconverte.h"

#include "repository/repositoryrows.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace tolvaren {

TfrmFrameSelTabelasConverte::TfrmFrameSelTabelasConverte(QWidget *parent) : TfrmFramePrincipal(parent)
{
    setObjectName(QStringLiteral("frmFrameSelTabelasConvertePrinc"));
    lstBoxTablesConverte = new QListWidget(this);
    lstBoxTablesConverte->setObjectName(QStringLiteral("lstBoxTablesConverte"));
    lstBoxTablesNacConverte = new QListWidget(this);
    lstBoxTablesNacConverte->setObjectName(QStringLiteral("lstBoxTablesNacConverte"));
    edtLocTableConv = new QLineEdit(this);
    edtLocTableConv->setObjectName(QStringLiteral("edtLocTableConv"));
    auto *left = new QVBoxLayout;
    left->addWidget(edtLocTableConv);
    left->addWidget(lstBoxTablesConverte);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(lstBoxTablesNacConverte);
    verifiedTables = [] { return GetVerifiedTables(); };
}

bool TfrmFrameSelTabelasConverte::bothListsEmpty() const
{
    return lstBoxTablesConverte->count() == 0 && lstBoxTablesNacConverte->count() == 0;
}

void TfrmFrameSelTabelasConverte::clearLists()
{
    lstBoxTablesConverte->clear();
    lstBoxTablesNacConverte->clear();
}

void TfrmFrameSelTabelasConverte::fillConverte()
{
    const QString text = verifiedTables ? verifiedTables() : QString();
    for (const QString &line : text.split(QLatin1Char('\r'), Qt::SkipEmptyParts)) {
        if (!line.trimmed().isEmpty())
            lstBoxTablesConverte->addItem(line.trimmed());
    }
}

QStringList TfrmFrameSelTabelasConverte::converteLines() const
{
    QStringList lines;
    for (int i = 0; i < lstBoxTablesConverte->count(); ++i)
        lines << lstBoxTablesConverte->item(i)->text();
    return lines;
}

} // namespace tolvaren
