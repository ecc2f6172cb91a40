/*
 * Offers four kinds of schedule and gives the choice back as a number in Tag. The constructor
 * makes one radio button per text of kindTexts() and uses the text's position plus one as its
 * button id. Ok copies the checked id into Tag before it closes the window, and Cancelar sets Tag
 * back to 0, so a caller reads Tag once the dialog has finished.
 */
#include "schedules/frmauxtipoagendamento.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolvaren {

QStringList TfrmAuxTipoAgendamento::kindTexts()
{
    return {tr("1 - Data e hora específica"), tr("2 - Por Hora, minuto ou Segundo"),
            tr("3 - A partir de"), tr("4 - Semanalmente às")};
}

TfrmAuxTipoAgendamento::TfrmAuxTipoAgendamento(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAuxTipoAgendamento"));
    setWindowTitle(tr("Tipo Agendamento"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *group = new QGroupBox(tr("Escolha o tipo de agendamento:"), this);
    group->setObjectName(QStringLiteral("rdgTipoAgendamento"));
    auto *column = new QVBoxLayout(group);
    auto *buttons = new QButtonGroup(this);
    const QStringList texts = kindTexts();
    for (int i = 0; i < texts.size(); ++i) {
        auto *radio = new QRadioButton(texts.at(i), group);
        radio->setObjectName(QStringLiteral("rdbTipo%1").arg(i + 1));
        // Ids start at 1 because 0 in Tag means no choice. The third text has i = 2 and gets id 3,
        // so the order of kindTexts() must agree with the number each text begins with.
        buttons->addButton(radio, i + 1);
        column->addWidget(radio);
        rdgTipoAgendamento << radio;
    }
    rdgTipoAgendamento.first()->setChecked(true);
    btnOk = new QPushButton(tr("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(tr("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(btnOk);
    row->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(row);
    connect(btnOk, &QPushButton::clicked, this, [this, buttons] {
        // checkedId() is -1 when no button is checked, which becomes 0 here.
        Tag = buttons->checkedId() > 0 ? buttons->checkedId() : 0;
        accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
}

} // namespace tolvaren
