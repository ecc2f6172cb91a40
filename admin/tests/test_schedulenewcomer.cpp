// A newcomer schedules a project as the program offers it: from the project tree's "Agendar"
// entry an interval schedule is entered; its timer fires and the run copies the rows; the
// schedule's log view and the active schedules show it; "Logs" of the main menu lists the run
// with its table. Pictures of the schedule window and of "Logs" are left for the record when
// TOLVAREN_SCREENSHOT names a file.
#include "scheduletestbase.h"

#include "logs/frmconslog.h"
#include "schedules/frmconslogagendamento.h"
#include "schedules/frmgerenciadoragendamentos.h"
#include "toolkit/datagrid.h"

#include <QAction>
#include <QDesktopServices>
#include <QScopeGuard>
#include <QTextCursor>
#include <QTextDocument>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

void screenshot(QWidget *window, const QString &suffix)
{
    const QString shot = qEnvironmentVariable("TOLVAREN_SCREENSHOT");
    if (shot.isEmpty())
        return;
    window->activateWindow();
    window->raise();
    QTest::qWait(300);
    QDir().mkpath(QFileInfo(shot).absolutePath());
    QString path = shot;
    path.replace(QStringLiteral(".png"), suffix + QStringLiteral(".png"));
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}

using ScheduleNewcomerTest = ScheduleWindowTest;

TEST_F(ScheduleNewcomerTest, AnIntervalScheduleRunsAndItsRunShowsInTheLogs)
{
    QString logShown;
    QStringList managerRows;
    bool answered = false;
    whenModalShows([&](QWidget *modal) {
        answered = true;
        auto *w = qobject_cast<TfrmAgendarConversao *>(modal);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->gridAgendamento->view()->property("emptyText").toString(),
                  "Não há Registros de Conversões Agendadas");
        TfrmAgendarConversao *shown = w;

        whenModalShows([](QWidget *picker) {
            auto *kinds = qobject_cast<TfrmAuxTipoAgendamento *>(picker);
            ASSERT_NE(kinds, nullptr);
            kinds->rdgTipoAgendamento.at(1)->setChecked(true);
            kinds->btnOk->click();
        });
        shown->btnNovoAgend->click();
        ASSERT_EQ(shown->pnlPaginas->currentWidget(), shown->pnlHoraMinSeg);
        shown->edtSeg->setValue(3);
        shown->SpinEditNumMaxErroAg2->setValue(5);
        shown->SpinEditGravarCadaAg2->setValue(100);
        screenshot(shown, QStringLiteral("-register-entry"));
        whenModalShows([](QWidget *priority) {
            auto *picker = qobject_cast<TfrmPrioridade *>(priority);
            ASSERT_NE(picker, nullptr);
            picker->btnExecutar->click();
        });
        shown->btnOk->click();
        ASSERT_EQ(shown->cdsAgendamento().RecordCount(), 1);
        ASSERT_EQ(scheduleTimerCount(), 1);

        // The timer fires on its own; the run ends with the row marked done.
        const int id = shown->cdsAgendamento().FieldValue("ZARN_AGENDAMENTO_ID").toInt();
        ASSERT_TRUE(waitUntil([&] { return scheduleRow(project.repo, id).exec == "S"; }, 120000));
        // The timer is stopped from the active schedules before it fires again.
        whenModalShows([&](QWidget *modal) {
            auto *manager = qobject_cast<TfrmGerenciadorAgendamentos *>(modal);
            ASSERT_NE(manager, nullptr);
            manager->PararTodos1->trigger();
            TMemTable &rows = manager->cdsGerAgendamento();
            for (rows.First(); !rows.Eof(); rows.Next())
                managerRows << rows.FieldValue("ConversaoNome").toString() + "|" +
                                   rows.FieldValue("TipoAgendamento").toString() + "|" +
                                   rows.FieldValue("HoraAgendamento").toTime().toString() + "|" +
                                   rows.FieldValue("Ativo").toString();
            manager->btnOk->click();
        });
        shown->btnAgendamentosAtivos->click();
        waitForScheduledRuns();

        shown->btnReflash->click();
        EXPECT_EQ(shown->cdsAgendamento().FieldValue("ZARN_AGENDAMENTO_EXEC").toString(), "S");
        screenshot(shown, QStringLiteral("-register"));
        whenModalShows([&](QWidget *modal) {
            auto *view = qobject_cast<TfrmConsLogAgendamento *>(modal);
            ASSERT_NE(view, nullptr);
            logShown = view->memLog->toPlainText();
            view->btnFechar->click();
        });
        shown->btnLog->click();
        shown->btnOk->click();
    });
    desktopSeams().showSchedules(nullptr, project.id, QStringLiteral("Projeto"));
    ASSERT_TRUE(answered);

    EXPECT_EQ(targetRows(),
              QStringList({"1|D'Ávila \\ \"aspas\"\nlinha", "2|<null>", "3|São João"}));
    EXPECT_EQ(managerRows, QStringList{"Projeto|Por Hora, minuto ou Segundo|00:00:03|1"});
    EXPECT_TRUE(logShown.contains(QStringLiteral("TÉRMINO PROCESSO"))) << logShown.toStdString();

    QStringList runs;
    QStringList tables;
    whenModalShows([&](QWidget *modal) {
        auto *logs = qobject_cast<TfrmConsLog *>(modal);
        ASSERT_NE(logs, nullptr);
        TMemTable &h = logs->cdsLogHeader();
        for (h.First(); !h.Eof(); h.Next())
            runs << h.FieldValue("NOME").toString();
        logs->gridGerLogs->setCurrentRow(0);
        TMemTable &d = logs->cdsLogDetail();
        for (d.First(); !d.Eof(); d.Next())
            tables << d.FieldValue("TABELA").toString() + "|" + d.FieldValue("ERRO").toString() +
                          "|" + (d.IsNull("DATA_HOR_FIN") ? "open" : "ended");
        screenshot(logs, QStringLiteral("-logs"));
        logs->btnClose->click();
    });
    desktopSeams().menuWindows.value(QStringLiteral("Logs1"))(nullptr);
    EXPECT_EQ(runs, QStringList{"Projeto"});
    EXPECT_EQ(tables, QStringList{"Clientes Ativos|0|ended"});
}

} // namespace

// Receives the addresses that anything hands to the desktop services, which start the
// browser with every descriptor the program holds.
class DesktopServicesSpy : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

// A link clicked in a run's log goes to the program's clean start, never to the desktop
// services.
TEST(ScheduleLogWindow, LinksOpenThroughTheCleanStart)
{
    DesktopServicesSpy spy;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &spy, "open");
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); });
    TfrmConsLogAgendamento window(nullptr, QStringLiteral("Erro: veja https://exemplo.com.br/ajuda agora"));
    QList<QUrl> started;
    window.openUrl = [&](const QUrl &url) { started << url; };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTextCursor link = window.memLog->document()->find(QStringLiteral("exemplo"));
    ASSERT_FALSE(link.isNull());
    link.setPosition(link.selectionStart());
    const QPoint at = window.memLog->cursorRect(link).center() + QPoint(2, 0);
    QTest::mouseClick(window.memLog->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(started, QList<QUrl>{QUrl(QStringLiteral("https://exemplo.com.br/ajuda"))});
    EXPECT_TRUE(spy.opened.isEmpty());
}

#include "test_schedulenewcomer.moc"
