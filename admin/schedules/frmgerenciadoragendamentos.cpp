/*
 * Shows the schedule timers of this process as grid rows and lets the user stop or restart them.
 * LoadRunningSchedules() copies the timer list into a memory table, adds the project name and log
 * from the repository, and stores the timer's place in the list as Index. The popup handlers for
 * one timer use Index to get from the current row back to it. The rows are a snapshot, so the
 * handlers load the table again after acting.
 */
#include "schedules/frmgerenciadoragendamentos.h"

#include "common/error.h"
#include "gridcolumns.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"
#include "schedule/agendamento.h"
#include "schedule/scheduledrun.h"
#include "schedules/schedulereload.h"
#include "statusicondelegate.h"
#include "toolkit/datagrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace tolvaren {
namespace {

// Runs sql with id as its one bound value and gives the first column of the first row. A missing
// row and a NULL column both come back as a null variant, so callers can't tell them apart.
QVariant firstValue(const QString &sql, int id)
{
    QSqlQuery q = runRepositoryQuery({}, sql, {id});
    return q.next() ? q.value(0) : QVariant();
}

} // namespace

TfrmGerenciadorAgendamentos::TfrmGerenciadorAgendamentos(QWidget *owner)
    : QDialog(owner), m_timers(std::make_unique<TMemTable>())
{
    setObjectName(QStringLiteral("frmGerenciadorAgendamentos"));
    setWindowTitle(tr("Gerenciador de Agendamentos"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(900, 420);

    TMemTable &t = *m_timers;
    // The order of these definitions is the order in which LoadRunningSchedules() passes its
    // values to AppendRecord(); a field added or moved here must be added or moved there too.
    t.AddFieldDef(QStringLiteral("IdAgendamento"), ftInteger);
    t.AddFieldDef(QStringLiteral("IdConversao"), ftInteger);
    t.AddFieldDef(QStringLiteral("ConversaoNome"), ftString, 100);
    t.AddFieldDef(QStringLiteral("TipoAgendamento"), ftString, 100);
    t.AddFieldDef(QStringLiteral("DataAgendamento"), ftDate);
    t.AddFieldDef(QStringLiteral("HoraAgendamento"), ftTime);
    t.AddFieldDef(QStringLiteral("DiaSemana"), ftString, 60);
    t.AddFieldDef(QStringLiteral("ThreadData"), ftInteger);
    t.AddFieldDef(QStringLiteral("Index"), ftInteger);
    t.AddFieldDef(QStringLiteral("Ativo"), ftInteger);
    t.AddFieldDef(QStringLiteral("Log"), ftMemo);
    t.CreateDataSet();

    gridGerAgendamento = new TDataGrid(this);
    gridGerAgendamento->setObjectName(QStringLiteral("gridGerAgendamento"));
    gridGerAgendamento->setTable(&t);
    // IdAgendamento, ThreadData and Index stay out of the grid, but currentIndex() still reads
    // Index from the table.
    gridGerAgendamento->setColumns(
        {readOnlyColumn(QStringLiteral("IdConversao"), tr("Cód. Projeto"), 10),
         readOnlyColumn(QStringLiteral("ConversaoNome"), tr("Projeto"), 30),
         readOnlyColumn(QStringLiteral("TipoAgendamento"), tr("Tipo Agendamento"), 26),
         readOnlyColumn(QStringLiteral("DataAgendamento"), tr("Data"), 11),
         readOnlyColumn(QStringLiteral("HoraAgendamento"), tr("Hora"), 9),
         readOnlyColumn(QStringLiteral("DiaSemana"), tr("DiaSemana"), 20),
         readOnlyColumn(QStringLiteral("Ativo"), tr("Ativo"), 6),
         readOnlyColumn(QStringLiteral("Log"), tr("Log"), 10, TDataGrid::Editor::Memo)});
    gridGerAgendamento->setReadOnly(true);
    // The column is looked up by field name, so this has to follow setColumns().
    gridGerAgendamento->view()->setItemDelegateForColumn(
        gridGerAgendamento->columnOf(QStringLiteral("Ativo")), new TStatusIconDelegate(this));

    popupAgendamentos = new QMenu(this);
    PararAgendamento1 = popupAgendamentos->addAction(tr("Parar agendamento"));
    ReiniciarAgendamento1 = popupAgendamentos->addAction(tr("Reiniciar agendamento"));
    PararTodos1 = popupAgendamentos->addAction(tr("Parar todos os agendamentos"));
    ReiniciarTodos1 = popupAgendamentos->addAction(tr("Reiniciar todos agendamentos"));
    gridGerAgendamento->setPopupMenu(popupAgendamentos);
    connect(PararAgendamento1, &QAction::triggered, this, [this] { PararAgendamentoClick(); });
    connect(ReiniciarAgendamento1, &QAction::triggered, this,
            [this] { ReiniciarAgendamentoClick(); });
    connect(PararTodos1, &QAction::triggered, this, [this] { PararTodosClick(); });
    connect(ReiniciarTodos1, &QAction::triggered, this, [this] { ReiniciarTodosClick(); });

    btnOk = new QPushButton(tr("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnReflash = new QPushButton(tr("&Reflash"), this);
    btnReflash->setObjectName(QStringLiteral("btnReflash"));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnReflash, &QPushButton::clicked, this, [this] { LoadRunningSchedules(); });
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(btnReflash);
    row->addWidget(btnOk);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gridGerAgendamento);
    layout->addLayout(row);

    LoadRunningSchedules();
}

TfrmGerenciadorAgendamentos::~TfrmGerenciadorAgendamentos()
{
    // m_timers is destroyed before the QDialog base deletes its child widgets, so the grid must
    // let go of the table here or it would outlive it with a dangling pointer.
    gridGerAgendamento->setTable(nullptr);
}

// Rebuilds the rows from the timer list and leaves the cursor on the first one. Callers that want
// to stay on a timer go through reloadAt().
void TfrmGerenciadorAgendamentos::LoadRunningSchedules()
{
    TMemTable &t = *m_timers;
    t.DisableControls();
    t.EmptyDataSet();
    // An exception in the loop goes on to the caller with the rows appended so far left in the
    // table, but controls are enabled again first, as on the normal way out.
    try {
        for (int i = 0; i < scheduleTimerCount(); ++i) {
            TAgendamento *timer = scheduleTimerAt(i);
            // An empty place is skipped but still counted by i, so Index can differ from the row
            // number: with place 1 empty, the second row has Index 2.
            if (!timer)
                continue;
            // Name and log are looked up per timer, two queries a row. A project with no row gives
            // an empty name.
            const QString name =
                firstValue(QStringLiteral("SELECT ZARN_CONVERSAO FROM ZARN_CONVERSAO WHERE "
                                          "ZARN_CONVERSAO_ID = ?"),
                           timer->FConversaoId)
                    .toString()
                    .trimmed();
            const QVariant log = firstValue(QStringLiteral("SELECT ZARN_LOG_EXECUCAO FROM "
                                                           "ZARN_AGENDAMENTO WHERE "
                                                           "ZARN_AGENDAMENTO_ID = ?"),
                                            timer->FId);
            QStringList days;
            // Blank entries and "NO" are dropped and the rest joined with hyphens: "A;NO; B;"
            // becomes "A-B".
            for (const QString &day : timer->FDiaSemana.split(QLatin1Char(';')))
                if (!day.trimmed().isEmpty() && day.trimmed() != QLatin1String("NO"))
                    days.append(day.trimmed());
            // Ativo gets 0 while the timer is active and 1 when it is stopped. An invalid date is
            // stored as null, and so is a missing log.
            t.AppendRecord({timer->FId, timer->FConversaoId, name, timer->FDescricao,
                            timer->FData.isValid() ? QVariant(timer->FData) : QVariant(),
                            timer->FHora, days.join(QLatin1Char('-')), timer->FThreadData() ? 1 : 0,
                            i, timer->isActive() ? 0 : 1,
                            log.isNull() ? QVariant() : QVariant(log.toString())});
        }
    } catch (...) {
        t.First();
        t.EnableControls();
        throw;
    }
    t.First();
    t.EnableControls();
}

// Place of the current row's timer in the timer list, or -1 when the table is empty and has no
// record to read.
int TfrmGerenciadorAgendamentos::currentIndex() const
{
    if (m_timers->IsEmpty())
        return -1;
    return m_timers->FieldValue(QStringLiteral("Index")).toInt();
}

// Puts the cursor back on the timer just acted on, which works because Index is the place in the
// list and not the row number. A negative index leaves the cursor on the first row.
void TfrmGerenciadorAgendamentos::reloadAt(int index)
{
    LoadRunningSchedules();
    if (index >= 0)
        m_timers->Locate(QStringLiteral("Index"), index);
}

void TfrmGerenciadorAgendamentos::PararAgendamentoClick()
{
    const int index = currentIndex();
    if (index < 0)
        return;
    StopScheduleTimer(index);
    reloadAt(index);
}

void TfrmGerenciadorAgendamentos::ReiniciarAgendamentoClick()
{
    const int index = currentIndex();
    if (index < 0)
        return;
    // The list may have no timer at this place any more; the start is then skipped, and the reload
    // still brings the grid up to date.
    if (TAgendamento *timer = scheduleTimerAt(index))
        timer->start();
    reloadAt(index);
}

void TfrmGerenciadorAgendamentos::PararTodosClick()
{
    StopScheduleTimers();
    LoadRunningSchedules();
}

// Replaces the timers instead of starting the existing ones as ReiniciarAgendamentoClick() does:
// they are stopped, then freed, and loaded anew where this program runs them.
void TfrmGerenciadorAgendamentos::ReiniciarTodosClick()
{
    StopScheduleTimers();
    FreeScheduleTimers();
    // The daemon runs the schedules when the settings say so: loading them here as well
    // would run each of them twice.
    if (desktopRunsSchedules())
        LoadSchedules();
    LoadRunningSchedules();
}

} // namespace tolvaren
