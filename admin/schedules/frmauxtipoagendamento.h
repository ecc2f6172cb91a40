#pragma once

#include <QDialog>
#include <QList>

class QPushButton;
class QRadioButton;

namespace tolvaren {

// "Tipo Agendamento": picks the kind of a new schedule. Tag is the kind chosen (1 to 4) after
// "&Ok", 0 after "&Cancelar" or when the window is closed otherwise.
class TfrmAuxTipoAgendamento : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAuxTipoAgendamento(QWidget *owner = nullptr);

    int Tag = 0;
    QList<QRadioButton *> rdgTipoAgendamento;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;

    // The picker texts, "1 - Data e hora específica" to "4 - Semanalmente às".
    static QStringList kindTexts();
};

} // namespace tolvaren
