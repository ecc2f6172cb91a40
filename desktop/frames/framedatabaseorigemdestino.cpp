#include "framedatabaseorigemdestino.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>

namespace tolvaren {

TfrmFrameDataBaseOrigemDestino::TfrmFrameDataBaseOrigemDestino(QWidget *parent)
    : TfrmFramePrincipal(parent)
{
    setObjectName(QStringLiteral("frmDabaseOrigemDestino"));
    cbbTipoBase = new QComboBox(this);
    cbbTipoBase->setObjectName(QStringLiteral("cbbTipoBase"));
    cbbFonteBasesDest = new QComboBox(this);
    cbbFonteBasesDest->setObjectName(QStringLiteral("cbbFonteBasesDest"));
    btnConectar = new QPushButton(QStringLiteral("Conectar"), this);
    btnConectar->setObjectName(QStringLiteral("btnConectar"));
    btnConectDest = new QPushButton(QStringLiteral("Conectar"), this);
    btnConectDest->setObjectName(QStringLiteral("btnConectDest"));
    chkSuporteTransactionDest = new QCheckBox(QStringLiteral("Suporta Transação"), this);
    chkSuporteTransactionDest->setObjectName(QStringLiteral("chkSuporteTransactionDest"));
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("Origem:"), cbbTipoBase);
    form->addRow(btnConectar);
    form->addRow(QStringLiteral("Destino:"), cbbFonteBasesDest);
    form->addRow(btnConectDest);
    form->addRow(chkSuporteTransactionDest);
    connect(btnConectar, &QPushButton::clicked, this, [this] {
        if (toggleSource)
            toggleSource();
    });
    connect(btnConectDest, &QPushButton::clicked, this, [this] {
        if (toggleTarget)
            toggleTarget();
    });
}

} // namespace tolvaren
