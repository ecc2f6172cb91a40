// The schedule window: entering schedules of the four kinds, the checks of an entry, and
// what saving and removing do to the loaded timers and to a run that works meanwhile.
#include "scheduletestbase.h"

#include "schedule/scheduleregister.h"
#include "schedules/timemaskedit.h"
#include "toolkit/datagrid.h"

#include <gmock/gmock.h>

#include <QCheckBox>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

QString iso(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

QString lastWarning(const RecordingMessageSink &sink)
{
    return sink.entries().isEmpty() ? QString() : sink.entries().last().text;
}

TEST(ScheduleChecks, IntervalsOutsideAClockOrZeroAreRefused)
{
    struct Case
    {
        int h, m, s;
        QTime stored; // invalid: refused
    };
    const Case cases[] = {
        {1, 30, 0, QTime(1, 30, 0)}, {0, 0, 1, QTime(0, 0, 1)}, {23, 59, 59, QTime(23, 59, 59)},
        {0, 0, 0, QTime()},          {24, 0, 0, QTime()},       {99, 0, 0, QTime()},
        {0, 60, 0, QTime()},         {0, 0, 60, QTime()},       {-1, 30, 0, QTime()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << ":" << c.m << ":" << c.s);
        TScheduleRequest r;
        r.kind = 2;
        r.startDate = r.endDate = QDate(2030, 5, 1);
        r.hours = c.h;
        r.minutes = c.m;
        r.seconds = c.s;
        r.maxErrors = 1;
        r.commitEvery = 1;
        EXPECT_EQ(scheduleStoredTime(r), c.stored);
        const auto refusal = checkScheduleRequest(r);
        EXPECT_EQ(refusal.has_value(), !c.stored.isValid());
        if (refusal)
            EXPECT_EQ(refusal->field, TScheduleField::Interval);
    }
}

using ScheduleRegisterTest = ScheduleWindowTest;

// A range of three days gives one row per day at the typed time with the panel's values; a
// day the project already holds at that time is skipped and named.
TEST_F(ScheduleRegisterTest, KindOneGivesOneRowPerDayAndNamesTheDaysItSkips)
{
    const QDate first = QDate::currentDate().addDays(20);
    for (bool holdsSecondDay : {false, true}) {
        SCOPED_TRACE(holdsSecondDay ? "second day held" : "free range");
        const QDate start = first.addDays(holdsSecondDay ? 10 : 0);
        if (holdsSecondDay)
            addSchedule(project.repo, project.id, 3, start.addDays(1), QTime(10, 0));
        sink.sink.clear();
        openWindow();
        newSchedule(1);
        ASSERT_EQ(window->pnlPaginas->currentWidget(), window->PnlDataHoraEspecifc);
        EXPECT_FALSE(window->btnNovoAgend->isEnabled());
        window->Calendar971->setSelectedDate(start);
        window->Calendar972->setSelectedDate(start.addDays(2));
        window->MaskEdit1->setTime(QTime(10, 0));
        window->SpintNumMaxErros->setValue(7);
        window->SpindComitarReg->setValue(250);
        saveWithPriority(4);

        const QString where = QStringLiteral("ZARN_TIPO_AGENDAMENTO = 1 AND "
                                             "ZARN_DATA_AGENDAMENTO BETWEEN '%1' AND '%2'")
                                  .arg(iso(start), iso(start.addDays(2)));
        QStringList expected;
        for (int day = 0; day < 3; ++day)
            if (!(holdsSecondDay && day == 1))
                expected << QStringLiteral("1|%1|10:00:00|N|7|250|4|NNNNNNN")
                                .arg(iso(start.addDays(day)));
        EXPECT_EQ(scheduleRows(where), expected);
        if (holdsSecondDay) {
            EXPECT_THAT(lastWarning(sink.sink).toStdString(),
                        testing::HasSubstr(QStringLiteral("Data: %1 Hora: 10:00:00")
                                               .arg(start.addDays(1).toString("dd/MM/yyyy"))
                                               .toStdString()));
        } else {
            EXPECT_TRUE(sink.sink.entries().isEmpty()) << lastWarning(sink.sink).toStdString();
        }
        EXPECT_EQ(window->FTipoAgendamento, 0);
        EXPECT_EQ(window->pnlPaginas->currentWidget(), window->pnlLista);
        EXPECT_TRUE(window->btnNovoAgend->isEnabled());
        EXPECT_EQ(window->cdsAgendamento().RecordCount(), scheduleRows().size());
    }
}

TEST_F(ScheduleRegisterTest, KindTwoStoresItsIntervalRefusesABadOneAndASecondOne)
{
    openWindow();
    newSchedule(2);
    struct Case
    {
        int h, m, s;
        const char *warning;
    };
    const Case refused[] = {{0, 0, 0, "Horário Inválido Verifique."},
                            {24, 0, 0, "Intervalo Inválido"},
                            {1, 75, 0, "Intervalo Inválido"}};
    for (const Case &c : refused) {
        window->edtHora->setValue(c.h);
        window->edtMin->setValue(c.m);
        window->edtSeg->setValue(c.s);
        clickRefused(window->btnOk); // refused before the priority is asked for
        EXPECT_THAT(lastWarning(sink.sink).toStdString(), testing::HasSubstr(c.warning));
        EXPECT_EQ(window->pnlPaginas->currentWidget(), window->pnlHoraMinSeg);
        EXPECT_EQ(window->edtHora->value(), c.h); // what was typed stays
    }
    EXPECT_TRUE(scheduleRows().isEmpty());

    window->edtHora->setValue(1);
    window->edtMin->setValue(30);
    window->edtSeg->setValue(0);
    saveWithPriority();
    EXPECT_EQ(
        scheduleRows(),
        QStringList{
            QStringLiteral("2|%1|01:30:00|N|10|500|3|NNNNNNN").arg(iso(QDate::currentDate()))});

    // A project holds one interval schedule: the picker's choice is refused, and "&OK" then
    // closes the window without inserting anything.
    newSchedule(2);
    EXPECT_EQ(lastWarning(sink.sink),
              "Atenção já existe um agendamento com o tipo de agendamento (2) selecionado.");
    EXPECT_EQ(window->FTipoAgendamento, 0);
    window->btnOk->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(scheduleRows().size(), 1);
}

// The warning promises five minutes between schedules: a moment closer than that to a
// schedule of any project on that day is refused, five minutes apart is accepted, and an
// interval schedule (no moment of the day) is never in the way.
TEST_F(ScheduleRegisterTest, SchedulesCloserThanFiveMinutesAreRefused)
{
    int otherProject = 0;
    {
        QSqlQuery q(project.repo);
        ASSERT_TRUE(q.exec("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO, ZARN_BLOQUEADO) VALUES "
                           "('Outro', 'N') RETURNING ZARN_CONVERSAO_ID"));
        ASSERT_TRUE(q.next());
        otherProject = q.value(0).toInt();
    }
    const QDate day = QDate::currentDate().addDays(40);
    addSchedule(project.repo, otherProject, 1, day, QTime(10, 3));
    addSchedule(project.repo, otherProject, 2, day, QTime(14, 0));
    openWindow();
    newSchedule(3);
    struct Case
    {
        QTime time;
        bool accepted;
    };
    const Case cases[] = {
        {QTime(10, 0), false}, {QTime(10, 7), false}, {QTime(9, 59), false}, {QTime(14, 0), true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time.toString().toStdString());
        if (!c.accepted)
            sink.sink.clear();
        window->CalendarDateAPartirDe->setSelectedDate(day);
        window->HoraExecAPartirDe->setTime(c.time);
        saveWithPriority();
        if (c.accepted) {
            EXPECT_EQ(
                scheduleRows(),
                QStringList{QStringLiteral("3|%1|14:00:00|N|10|500|3|NNNNNNN").arg(iso(day))});
        } else {
            EXPECT_THAT(lastWarning(sink.sink).toStdString(),
                        testing::HasSubstr("no minimo 5 minutos de diferença"));
            EXPECT_EQ(window->pnlPaginas->currentWidget(), window->pnlAPartirDe);
            EXPECT_TRUE(scheduleRows().isEmpty());
        }
    }
    // Five minutes apart is enough.
    newSchedule(1);
    window->Calendar971->setSelectedDate(day);
    window->Calendar972->setSelectedDate(day);
    window->MaskEdit1->setTime(QTime(10, 8));
    saveWithPriority();
    EXPECT_EQ(scheduleRows("ZARN_TIPO_AGENDAMENTO = 1").size(), 1);
}

// "Horário Execução" takes what is typed over it: every hour of the day, on each kind's
// field, after Ctrl+A; a text that is no time of day is refused on save.
TEST_F(ScheduleRegisterTest, TypedTimesReplaceTheOldOneForEveryHour)
{
    openWindow();
    const auto typeOver = [](QLineEdit *field, const QString &text) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    };
    for (TTimeMaskEdit *field : {window->MaskEdit1, window->HoraExecAPartirDe, window->edtTimeSemana}) {
        field->setTime(QTime(6, 30));
        for (int hour = 0; hour < 24; ++hour) {
            typeOver(field, QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(59 - hour));
            EXPECT_EQ(field->time(), QTime(hour, 59 - hour)) << field->objectName().toStdString() << " " << hour;
        }
    }

    const QDate day = QDate::currentDate().addDays(50);
    newSchedule(3);
    window->CalendarDateAPartirDe->setSelectedDate(day);
    typeOver(window->HoraExecAPartirDe, QStringLiteral("25:00"));
    sink.sink.clear();
    clickRefused(window->btnOk);
    EXPECT_EQ(lastWarning(sink.sink), QStringLiteral("Horário Inválido Verifique."));
    typeOver(window->HoraExecAPartirDe, QStringLiteral("23:30"));
    saveWithPriority();
    EXPECT_EQ(scheduleRows(), QStringList{QStringLiteral("3|%1|23:30:00|N|10|500|3|NNNNNNN").arg(iso(day))});
}

TEST_F(ScheduleRegisterTest, KindFourMarksExactlyTheTickedDaysAndNeedsOne)
{
    openWindow();
    newSchedule(4);
    window->edtTimeSemana->setTime(QTime(6, 15));
    clickRefused(window->btnOk);
    EXPECT_EQ(lastWarning(sink.sink), "Selecione pelo menos um dia da semana para agendar");
    for (int day : {1, 3, 6}) // Monday, Wednesday, Saturday
        window->chkDias.at(day)->setChecked(true);
    saveWithPriority();
    EXPECT_EQ(
        scheduleRows(),
        QStringList{
            QStringLiteral("4|%1|06:15:00|N|10|500|3|NSNSNNS").arg(iso(QDate::currentDate()))});
}

// Saving loads the new rows' timers only, and only where this program runs the schedules:
// with the daemon in charge (or in client mode) loading them too would run them twice.
TEST_F(ScheduleRegisterTest, SavingLoadsTheNewTimerOnlyWhereTheDesktopRunsSchedules)
{
    struct Case
    {
        const char *service;
        bool clientMode;
        bool loaded;
    };
    const Case cases[] = {{"S", false, false}, {"N", true, false}, {"N", false, true}};
    int hour = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.service << " client " << c.clientMode);
        FreeScheduleTimers();
        project.setConfig(QStringLiteral("ATIVAR_SERVICE"), QLatin1String(c.service));
        wizardState().ClientMode = c.clientMode;
        openWindow();
        newSchedule(4);
        window->chkDias.at(0)->setChecked(true);
        window->edtTimeSemana->setTime(QTime(hour++, 0));
        saveWithPriority();
        EXPECT_EQ(scheduleTimerCount(), c.loaded ? 1 : 0);
    }
}

// The clock the schedule timers read in the test below.
QDateTime s_now;
QDateTime fakeClock()
{
    return s_now;
}

// A run that a timer started and that works while a schedule is saved keeps working to its
// end, and the timers loaded before stay as they were.
TEST_F(ScheduleRegisterTest, SavingWhileAScheduledRunWorksLeavesThatRunRunning)
{
    QList<QVariantList> rows;
    for (int i = 10; i < 150000; ++i)
        rows.append({i, QStringLiteral("nome %1").arg(i)});
    insertRows(source.db, "INSERT INTO \"Clientes Ativos\" VALUES (?, ?)", rows);
    const QDate today = QDate::currentDate();
    const int running = addSchedule(project.repo, project.id, 3, today, QTime(4, 0), 1000000);
    const int other = addSchedule(project.repo, project.id, 4, today, QTime(5, 0), 1000, "N",
                                  "DOM;SEG");
    setScheduleClock(&fakeClock);
    const auto restoreClock = qScopeGuard([] { setScheduleClock(nullptr); });
    s_now = QDateTime(today, QTime(3, 59, 59), Qt::UTC);
    LoadSchedules();
    ASSERT_EQ(loadedScheduleIds(), (QList<int>{running, other}));
    TAgendamento *otherTimer = scheduleTimerAt(1);
    // The slot comes: the timer starts the run at its next tick.
    s_now = QDateTime(today, QTime(4, 0, 1), Qt::UTC);
    ASSERT_TRUE(waitUntil([] { return runningScheduledRuns() == 1; }));

    openWindow();
    newSchedule(1);
    const QDate day = today.addDays(3);
    window->Calendar971->setSelectedDate(day);
    window->Calendar972->setSelectedDate(day);
    window->MaskEdit1->setTime(QTime(22, 0));
    saveWithPriority();
    ASSERT_EQ(runningScheduledRuns(), 1) << "the run ended before the save: make it longer";
    ASSERT_EQ(scheduleRows("ZARN_TIPO_AGENDAMENTO = 1").size(), 1);

    ASSERT_TRUE(waitUntil([] { return runningScheduledRuns() == 0; }, 300000));
    waitForScheduledRuns();
    // One batch: a stopped run would have rolled it all back.
    EXPECT_EQ(queryValue(target.db, "SELECT COUNT(*) FROM \"Clientes Ativos\"").toInt(),
              150000 - 10 + 3);
    EXPECT_EQ(scheduleRow(project.repo, running).exec, "S");
    ASSERT_EQ(loadedScheduleIds().size(), 3);
    EXPECT_EQ(scheduleTimerAt(1), otherTimer);
    EXPECT_TRUE(otherTimer->isActive());
}

TEST_F(ScheduleRegisterTest, RemovingAsksFirstThenDropsTheRowAndItsTimer)
{
    const int first = addSchedule(project.repo, project.id, 3, QDate::currentDate(), QTime(4, 0));
    const int second = addSchedule(project.repo, project.id, 4, QDate::currentDate(), QTime(5, 0),
                                   1000, "N", "SAB");
    LoadSchedules();
    openWindow();
    ASSERT_EQ(window->cdsAgendamento().RecordCount(), 2);
    window->gridAgendamento->setCurrentRow(0);

    sink.sink.queueAnswer(false);
    window->btnRemoverAgend->click();
    EXPECT_EQ(sink.sink.questions().size(), 1);
    EXPECT_EQ(scheduleRows().size(), 2);
    EXPECT_EQ(loadedScheduleIds(), (QList<int>{first, second}));

    sink.sink.queueAnswer(true);
    window->btnRemoverAgend->click();
    EXPECT_EQ(scheduleRows().size(), 1);
    EXPECT_EQ(loadedScheduleIds(), QList<int>{second});
    EXPECT_TRUE(scheduleTimerAt(0)->isActive());

    // The last row: an empty list that says so, and nothing to run.
    sink.sink.queueAnswer(true);
    window->btnRemoverAgend->click();
    EXPECT_TRUE(window->cdsAgendamento().IsEmpty());
    EXPECT_EQ(scheduleTimerCount(), 0);
    window->btnExecutarAgend->click();
    EXPECT_EQ(runningScheduledRuns(), 0);
}

} // namespace
