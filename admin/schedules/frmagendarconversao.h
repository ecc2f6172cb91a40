#pragma once

#include <QDialog>
#include <QList>
#include <memory>

class QCalendarWidget;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QWidget;

namespace tolvaren {

class TDataGrid;
class TMemTable;
class TTimeMaskEdit;
struct TScheduleRequest;

// "Agendar Conversão": the schedules of one project. It lists them, enters new ones of the
// four kinds (one panel per kind in place of the list), removes one, runs one at once and
// shows a row's run log. Saving loads timers only for the rows it inserted, and only when
// this program runs the schedules; no other timer or run is touched.
class TfrmAgendarConversao : public QDialog
{
    Q_OBJECT

public:
    TfrmAgendarConversao(QWidget *owner, const QString &projectName, int projectId);
    ~TfrmAgendarConversao() override;

    int FZarnConvIdAgend = 0;
    int FTipoAgendamento = 0; // 0 while the list shows, else the kind being entered

    QPushButton *btnNovoAgend = nullptr;
    QPushButton *btnRemoverAgend = nullptr;
    QPushButton *btnExecutarAgend = nullptr;
    QPushButton *btnLog = nullptr;
    QPushButton *btnAgendamentosAtivos = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnReflash = nullptr;
    TDataGrid *gridAgendamento = nullptr;
    QStackedWidget *pnlPaginas = nullptr;
    QWidget *pnlLista = nullptr;
    // One read-only "Conversão ETL:" field per kind panel.
    QList<QLineEdit *> edtConversao;

    // Kind 1.
    QWidget *PnlDataHoraEspecifc = nullptr;
    QCalendarWidget *Calendar971 = nullptr;
    QCalendarWidget *Calendar972 = nullptr;
    TTimeMaskEdit *MaskEdit1 = nullptr;
    QSpinBox *SpintNumMaxErros = nullptr;
    QSpinBox *SpindComitarReg = nullptr;
    // Kind 2.
    QWidget *pnlHoraMinSeg = nullptr;
    QSpinBox *edtHora = nullptr;
    QSpinBox *edtMin = nullptr;
    QSpinBox *edtSeg = nullptr;
    QSpinBox *SpinEditNumMaxErroAg2 = nullptr;
    QSpinBox *SpinEditGravarCadaAg2 = nullptr;
    // Kind 3.
    QWidget *pnlAPartirDe = nullptr;
    QCalendarWidget *CalendarDateAPartirDe = nullptr;
    TTimeMaskEdit *HoraExecAPartirDe = nullptr;
    QSpinBox *SpinEditNumMaxErrAPartir = nullptr;
    QSpinBox *SpinEditGravarCadaAPartir = nullptr;
    // Kind 4 (days Sunday to Saturday).
    QWidget *pnlSemanalmente = nullptr;
    QList<QCheckBox *> chkDias;
    TTimeMaskEdit *edtTimeSemana = nullptr;
    QSpinBox *SpinEditNumMaxErroSemana = nullptr;
    QSpinBox *SpinEdiGravarCadaSemana = nullptr;

    // The project's schedule rows, as the grid shows them.
    TMemTable &cdsAgendamento() const { return *m_rows; }

    void btnNovoAgendClick();
    void btnOkClick();
    void btnCancelClick();
    void btnRemoverAgendClick();
    void btnExecutarAgendClick();
    void btnLogClick();
    void btnAgendamentosAtivosClick();
    void EnableScheduleButtons(bool enabled);
    // Reads the project's rows again.
    void reopenSchedules();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *kindPanel(int kind) const;
    TScheduleRequest readPanel() const;
    void focusField(int field);
    void showList();
    int currentScheduleId() const;

    std::unique_ptr<TMemTable> m_rows;
};

} // namespace tolvaren
