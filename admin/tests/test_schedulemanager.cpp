// The active schedules: the loaded timers as rows, and stopping and restarting them one by
// one or all at once.
#include "scheduletestbase.h"

#include "schedules/frmgerenciadoragendamentos.h"
#include "toolkit/datagrid.h"

#include <QAction>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Compares the window of active schedules with the timers it controls. Schedules are stored,
// loaded as timers by LoadSchedules, and only then is the window created and its rows read as text
// joined by "|". After each stop or restart both sides are checked, the timer itself and the row's
// Ativo field, which is 0 while the timer is active and 1 once it is stopped. The second test
// covers the ways into the window and the refusal of a user without permission.
class ScheduleManagerTest : public ScheduleWindowTest
{
protected:
    QStringList rows()
    {
        QStringList texts;
        TMemTable &t = manager->cdsGerAgendamento();
        for (int row = 0; row < t.RecordCount(); ++row) {
            QStringList cells;
            for (const char *field :
                 {"IdAgendamento", "ConversaoNome", "TipoAgendamento", "DataAgendamento",
                  "HoraAgendamento", "DiaSemana", "Ativo", "Log"}) {
                // Reading by row index leaves the current row alone, which matters because the
                // single stop and restart act on it.
                const QVariant value = t.valueAt(row, t.FieldIndex(QLatin1String(field)));
                // Times are written out as "10:00:00". For the rest a null becomes "<null>" while
                // an empty text stays blank, so the two can be told apart in the expected rows.
                cells << (value.typeId() == QMetaType::QTime ? value.toTime().toString()
                                                             : cellText(value));
            }
            texts << cells.join(u'|');
        }
        return texts;
    }

    std::unique_ptr<TfrmGerenciadorAgendamentos> manager;
};

TEST_F(ScheduleManagerTest, ListsTheLoadedTimersAndStopsAndRestartsThem)
{
    // Five days ahead keeps the one-time schedule from falling due during the test. The other two
    // kinds store the same day but are expected to show "<null>" for it.
    const QDate day = QDate::currentDate().addDays(5);
    const int once = addSchedule(project.repo, project.id, 1, day, QTime(10, 0));
    const int every = addSchedule(project.repo, project.id, 2, day, QTime(1, 0));
    // The days are stored with semicolons and listed with hyphens, as "SEG-QUA-SEX".
    const int weekly =
        addSchedule(project.repo, project.id, 4, day, QTime(7, 30), 1000, "N", "SEG;QUA;SEX");
    run(project.repo, {QStringLiteral("UPDATE ZARN_AGENDAMENTO SET ZARN_LOG_EXECUCAO = "
                                      "'última execução' WHERE ZARN_AGENDAMENTO_ID = %1")
                           .arg(every)});
    // The list shows loaded timers, so loading has to precede the window.
    LoadSchedules();
    manager = std::make_unique<TfrmGerenciadorAgendamentos>();
    const QString d = day.toString(Qt::ISODate);
    EXPECT_EQ(rows(),
              QStringList(
                  {QStringLiteral("%1|Projeto|Data e hora específica|%2|10:00:00||0|<null>")
                       .arg(once)
                       .arg(d),
                   QStringLiteral("%1|Projeto|Por Hora, minuto ou Segundo|<null>|01:00:00||0|"
                                  "última execução")
                       .arg(every),
                   QStringLiteral("%1|Projeto|Semanalmente às|<null>|07:30:00|SEG-QUA-SEX|0|<null>")
                       .arg(weekly)}));

    // One timer: the current row stays current after the list is read again.
    manager->gridGerAgendamento->setCurrentRow(1);
    // Row 1 and timer 1 are both the interval schedule. Timer 0 must keep running.
    manager->PararAgendamento1->trigger();
    EXPECT_FALSE(scheduleTimerAt(1)->isActive());
    EXPECT_TRUE(scheduleTimerAt(0)->isActive());
    EXPECT_EQ(manager->cdsGerAgendamento().FieldValue("IdAgendamento").toInt(), every);
    EXPECT_EQ(manager->cdsGerAgendamento().FieldValue("Ativo").toInt(), 1);
    manager->ReiniciarAgendamento1->trigger();
    EXPECT_TRUE(scheduleTimerAt(1)->isActive());
    EXPECT_EQ(manager->cdsGerAgendamento().FieldValue("Ativo").toInt(), 0);

    manager->PararTodos1->trigger();
    // The id opens a row with no bar before it, so "|1|" cannot match an id of 1, only the Ativo
    // cell.
    for (const QString &row : rows())
        EXPECT_TRUE(row.contains(QStringLiteral("|1|"))) << row.toStdString();
    manager->ReiniciarTodos1->trigger();
    // Still three: restarting replaces or resumes the timers and must not add a second set.
    EXPECT_EQ(scheduleTimerCount(), 3);
    for (const QString &row : rows())
        EXPECT_TRUE(row.contains(QStringLiteral("|0|"))) << row.toStdString();

    // With the daemon in charge, restarting all leaves this program without timers.
    project.setConfig(QStringLiteral("ATIVAR_SERVICE"), QStringLiteral("S"));
    manager->ReiniciarTodos1->trigger();
    EXPECT_EQ(scheduleTimerCount(), 0);
    EXPECT_TRUE(manager->cdsGerAgendamento().IsEmpty());
}

TEST_F(ScheduleManagerTest, TheMenuEntryAndTheScheduleWindowOpenIt)
{
    int opened = 0;
    // Closing the window with its own button lets the call that opened it return. The counter
    // proves that each route really showed it.
    const auto answer = [&](QWidget *modal) {
        auto *shown = qobject_cast<TfrmGerenciadorAgendamentos *>(modal);
        ASSERT_NE(shown, nullptr);
        ++opened;
        shown->btnOk->click();
    };
    // Registered ahead of the call, which does not return until the modal window is closed, and
    // again before the second opening.
    whenModalShows(answer);
    desktopSeams().menuWindows.value(QStringLiteral("GerenciadordeAgendamentos1"))(nullptr);
    openWindow();
    whenModalShows(answer);
    window->btnAgendamentosAtivos->click();
    EXPECT_EQ(opened, 2);

    // Under login control a user without the entry's permission is refused by the handler
    // itself, as a disabled entry would refuse.
    wizardState().UserControlSetting = QStringLiteral("S");
    wizardState().LoggedUserLogin = QStringLiteral("sem grupo");
    for (const char *entry : {"GerenciadordeAgendamentos1", "Logs1"}) {
        // Emptied for each entry, so that entry 0 is this pass's refusal. If nothing was reported,
        // value(0) gives a default entry and the comparison fails without reading past the end.
        sink.sink.clear();
        clickRefusedCall(
            [entry] { desktopSeams().menuWindows.value(QLatin1String(entry))(nullptr); });
        EXPECT_EQ(sink.sink.entries().value(0).text,
                  "Usuário sem permissão de acesso a esta opção.")
            << entry;
    }
}

} // namespace
