/*
 * Holds two small dialogs asked before a run: one cuts the chosen tables into numbered batches,
 * the other picks a thread priority. Both close the same way for yes and no and leave their answer
 * in the public Tag, where 1 means confirmed, so a caller must read Tag once the dialog has
 * closed. In the batch dialog the constructor puts the tables in order, btnGerarLoteClick fills
 * cdsLote and the tree together, and btnExecutarLoteClick only accepts once batches were made.
 */
#include "frmloteexecucao.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "repository/repositoryrows.h"
#include "wizard/executionplan.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tolvaren {

TfrmLoteExecucao::TfrmLoteExecucao(QWidget *owner, const QStringList &chosenTables,
                                   const QStringList &projectTables, bool readProject)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmLoteExecucao"));
    setWindowTitle(tr("Lote"));
    auto *lblQtdTablesLotes = new QLabel(tr("Informe a Quatidade de Tabelas à ser Gerado o Lote."), this);
    lblQtdTablesLotes->setObjectName(QStringLiteral("lblQtdTablesLotes"));
    spinEditQtdTablesLote = new QSpinBox(this);
    spinEditQtdTablesLote->setObjectName(QStringLiteral("spinEditQtdTablesLote"));
    spinEditQtdTablesLote->setRange(1, 999);
    spinEditQtdTablesLote->setValue(1);
    lblTotalTablesSelect = new QLabel(this);
    lblTotalTablesSelect->setObjectName(QStringLiteral("lblTotalTablesSelect"));
    btnGerarLote = new QPushButton(tr("&Gerar Lote"), this);
    btnGerarLote->setObjectName(QStringLiteral("btnGerarLote"));
    btnLimpar = new QPushButton(tr("&Limpar"), this);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    btnExecutarLote = new QPushButton(tr("&Ok"), this);
    btnExecutarLote->setObjectName(QStringLiteral("btnExecutarLote"));
    btnCancel = new QPushButton(tr("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    gridThread = new QTreeWidget(this);
    gridThread->setObjectName(QStringLiteral("gridThread"));
    gridThread->setHeaderLabels({QStringLiteral("#"), tr("Lote")});
    auto *top = new QHBoxLayout;
    top->addWidget(lblQtdTablesLotes);
    top->addWidget(spinEditQtdTablesLote);
    top->addWidget(btnGerarLote);
    top->addWidget(btnLimpar);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblTotalTablesSelect, 1);
    bottom->addWidget(btnExecutarLote);
    bottom->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(gridThread, 1);
    layout->addLayout(bottom);

    QStringList project = projectTables;
    // The stored list is read only when the caller gave none and allows it. If the reading fails
    // the reason is shown and the list stays empty, but the dialog still opens.
    if (project.isEmpty() && readProject) {
        try {
            project = GetVerifiedTables().split(QLatin1Char('\r'), Qt::SkipEmptyParts);
        } catch (const Error &error) {
            showError(error.message());
        }
    }
    // The batches are later cut from this ordered list, and the total below counts it too, not the
    // lines the caller passed in.
    FListTabelasConverter = batchTablesInProjectOrder(project, chosenTables);
    lblTotalTablesSelect->setText(tr("Total Tabelas Selecionadas:") + QStringLiteral(" ") +
                                  QString::number(FListTabelasConverter.size()));
    connect(btnGerarLote, &QPushButton::clicked, this, [this] { btnGerarLoteClick(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });
    connect(btnExecutarLote, &QPushButton::clicked, this, [this] { btnExecutarLoteClick(); });
    // Tag is reset before closing, since it may already be 2 from batches made earlier.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        Tag = 0;
        close();
    });
}

void TfrmLoteExecucao::btnGerarLoteClick()
{
    const int count = int(FListTabelasConverter.size());
    const int perBatch = spinEditQtdTablesLote->value();
    if (count == 0) {
        showWarning(tr("Não à tabelas para ser gerado o lote."));
        return;
    }
    if (perBatch <= 0) {
        showWarning(tr("Informe a quantidade de tabelas por lote."));
        spinEditQtdTablesLote->setFocus();
        return;
    }
    // A batch as large as the whole list is allowed: with 5 tables, 5 passes and 6 is refused.
    if (perBatch > count) {
        showWarning(tr("Atenção a quantidade de tabelas por lote não pode ser superior as "
                                   "quantidade de tabelas selecionadas."));
        spinEditQtdTablesLote->setFocus();
        return;
    }
    // Earlier batches go first, after all checks have passed: a refused number leaves the old
    // batches in place, and an accepted one starts numbering at 1 again.
    btnLimparClick();
    const QList<QStringList> batches = cutIntoBatches(FListTabelasConverter, perBatch);
    for (int i = 0; i < batches.size(); ++i) {
        // Batch numbers start at 1: index 0 becomes ID_LOTE 1 with the name "Lote 1". The list
        // entry and the tree row are made from the same Lote, which keeps the two in step.
        Lote lote{i + 1, QStringLiteral("Lote ") + QString::number(i + 1), batches.at(i)};
        cdsLote << lote;
        auto *row = new QTreeWidgetItem(gridThread, {QString::number(lote.ID_LOTE), lote.LOTE});
        for (const QString &table : lote.tables)
            new QTreeWidgetItem(row, {QString(), table});
    }
    if (!cdsLote.isEmpty()) {
        gridThread->setCurrentItem(gridThread->topLevelItem(0));
        Tag = 2;
    }
}

void TfrmLoteExecucao::btnLimparClick()
{
    cdsLote.clear();
    gridThread->clear();
}

void TfrmLoteExecucao::btnExecutarLoteClick()
{
    if (Tag == 0) {
        showWarning(tr("Não à lotes gerados."));
        return;
    }
    // Turns "batches made" (2) into "confirmed" (1), which is the only value a caller should take
    // as a yes.
    Tag = 1;
    close();
}

TfrmPrioridade::TfrmPrioridade(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPrioridade"));
    setWindowTitle(tr("Selecione a Prioridade"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *group = new QGroupBox(tr("Defina a Prioridade da Execução:"), this);
    group->setObjectName(QStringLiteral("RdGrpPriority"));
    group->setToolTip(tr("Para Selecionar a prioridade pressione \"ENTER\" ou clique em OK."));
    auto *grid = new QGridLayout(group);
    auto *buttons = new QButtonGroup(this);
    const QStringList names{"tpIdle", "tpLowest", "tpLower", "tpNormal", "tpHigher", "tpHighest", "tpTimeCritical"};
    // The position in `names` is also the button id, the index in RdGrpPriority and the number
    // itemIndex() gives back, so a change of order changes the meaning of every stored index.
    for (int i = 0; i < names.size(); ++i) {
        auto *radio = new QRadioButton(names.at(i), group);
        radio->setObjectName(names.at(i));
        buttons->addButton(radio, i);
        // Fills columns of four from top to bottom: index 3 lands in row 3, column 0, and index 5
        // in row 1, column 1.
        grid->addWidget(radio, i % 4, i / 4);
        RdGrpPriority << radio;
    }
    // Index 3 is tpNormal, the choice when the caller sets none.
    RdGrpPriority.at(3)->setChecked(true);
    btnExecutar = new QPushButton(tr("&Ok"), this);
    btnExecutar->setObjectName(QStringLiteral("btnExecutar"));
    btnCancel = new QPushButton(tr("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(btnExecutar);
    row->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(row);
    connect(btnExecutar, &QPushButton::clicked, this, [this] {
        Tag = 1;
        close();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        Tag = 0;
        close();
    });
}

int TfrmPrioridade::itemIndex() const
{
    // The button group allows one checked button at a time, so the first one found is the choice;
    // -1 means none is checked.
    for (int i = 0; i < RdGrpPriority.size(); ++i)
        if (RdGrpPriority.at(i)->isChecked())
            return i;
    return -1;
}

void TfrmPrioridade::setItemIndex(int index)
{
    // An index outside the list is ignored and the present choice stays.
    if (index >= 0 && index < RdGrpPriority.size())
        RdGrpPriority.at(index)->setChecked(true);
}

void TfrmPrioridade::showEvent(QShowEvent *event)
{
    // Cleared at each show, so a dialog used again does not carry over the confirmation of the
    // time before.
    Tag = 0;
    QDialog::showEvent(event);
}

void TfrmPrioridade::keyPressEvent(QKeyEvent *event)
{
    // Enter is taken here before QDialog could turn it into a click on its default button. Other
    // keys go on to QDialog; Escape closes the dialog there with Tag still 0.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Tag = 1;
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tolvaren
