#pragma once

#include <QDialog>
#include <memory>

class QAction;
class QMenu;
class QPushButton;

namespace tolvaren {

class TDataGrid;
class TMemTable;

// "Gerenciador de Agendamentos": the schedule timers loaded in this program, one row each,
// with their project, kind, moment, whether they are enabled and the last run's log. Its
// popup stops or restarts one timer or all of them.
class TfrmGerenciadorAgendamentos : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmGerenciadorAgendamentos(QWidget *owner = nullptr);
    ~TfrmGerenciadorAgendamentos() override;

    TDataGrid *gridGerAgendamento = nullptr;
    QMenu *popupAgendamentos = nullptr;
    QAction *PararAgendamento1 = nullptr;
    QAction *ReiniciarAgendamento1 = nullptr;
    QAction *PararTodos1 = nullptr;
    QAction *ReiniciarTodos1 = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnReflash = nullptr;

    TMemTable &cdsGerAgendamento() const { return *m_timers; }

    // Reads the timer list again into the grid.
    void LoadRunningSchedules();

    void PararAgendamentoClick();
    void ReiniciarAgendamentoClick();
    void PararTodosClick();
    void ReiniciarTodosClick();

private:
    int currentIndex() const;
    void reloadAt(int index);

    std::unique_ptr<TMemTable> m_timers;
};

} // namespace tolvaren
