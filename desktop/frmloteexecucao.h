#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTreeWidget;

namespace tolvaren {

// Cuts the chosen tables, in the project's stored order, into batches of about equal size.
// Tag: 0 nothing made or cancelled, 2 batches made, 1 confirmed.
class TfrmLoteExecucao : public QDialog
{
    Q_OBJECT

public:
    // `chosenTables` are "name(id)" lines; `projectTables` the project's finished tables in
    // their stored order (GetVerifiedTables when not given).
    TfrmLoteExecucao(QWidget *owner, const QStringList &chosenTables,
                     const QStringList &projectTables = QStringList(), bool readProject = true);

    struct Lote
    {
        int ID_LOTE = 0;
        QString LOTE;        // "Lote " + number
        QStringList tables;  // "name(id)" lines
    };

    int Tag = 0;
    QStringList FListTabelasConverter;
    QList<Lote> cdsLote;

    QSpinBox *spinEditQtdTablesLote = nullptr;
    QLabel *lblTotalTablesSelect = nullptr;
    QPushButton *btnGerarLote = nullptr;
    QPushButton *btnLimpar = nullptr;
    QPushButton *btnExecutarLote = nullptr;
    QPushButton *btnCancel = nullptr;
    QTreeWidget *gridThread = nullptr;

    void btnGerarLoteClick();
    void btnLimparClick();
    void btnExecutarLoteClick();
};

// The operating-system priority of the run threads: item index 0 (tpIdle) to 6
// (tpTimeCritical). Tag 1 when confirmed (Enter or "&Ok").
class TfrmPrioridade : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPrioridade(QWidget *owner);

    int Tag = 0;
    QList<QRadioButton *> RdGrpPriority;
    QPushButton *btnExecutar = nullptr;
    QPushButton *btnCancel = nullptr;

    int itemIndex() const;
    void setItemIndex(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace tolvaren
