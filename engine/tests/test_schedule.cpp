/*
 * Checks how schedule rows become timers, when a timer's tick starts a run, and what that run
 * leaves in its row. The first tests are pure: they give a rule and a moment to latestScheduleSlot
 * and compare the slot. The others store rows in a repository, then either load timers and call
 * their tick by hand under a fake clock, or start a run directly. Runs work in the background, so
 * a test waits for them to end before it reads the row or the target. The clock, the message sink,
 * the timer list and the current connections are shared by the whole process, which is why several
 * tests set and restore them with care.
 */
#include "engine/tests/schedulefixture.h"

#include "common/error.h"
#include "datamodule/dmtolvaren.h"
#include "db/connectionfactory.h"
#include "log/servicelog.h"
#include "schedule/agendamento.h"
#include "schedule/scheduledrun.h"
#include "schedule/scheduleslot.h"

#include <QDir>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// A wall-clock moment labelled as UTC, which has no daylight saving. In local time, an hour
// skipped by the machine's zone would be shifted or invalid and the comparisons would depend on
// where the test runs.
QDateTime wall(const QDate &date, const QTime &time)
{
    return QDateTime(date, time, Qt::UTC);
}

// The clock the timers read in the tick tests.
QDateTime s_fakeNow;
// A plain function, because its address is what setScheduleClock receives; the moment it returns
// therefore lives in a file-level variable that tests move forward.
QDateTime fakeClock()
{
    return s_fakeNow;
}

// Installs the fake clock for one scope. The destructor also runs when an ASSERT leaves the test
// early, so no later test reads a stale s_fakeNow. The variable has to be set before the first
// load or tick.
struct ClockGuard
{
    ClockGuard() { setScheduleClock(&fakeClock); }
    ~ClockGuard() { setScheduleClock(nullptr); }
};

} // namespace

TEST(ScheduleTimes, MillisecondsAndWeekdays)
{
    EXPECT_EQ(TimeToMilliseconds(QTime(0, 30, 0)), 1800000);
    // 1 h 2 min 3 s are 3723 seconds. The 999 milliseconds are dropped, not rounded up.
    EXPECT_EQ(TimeToMilliseconds(QTime(1, 2, 3, 999)), 3723000);
    EXPECT_EQ(TimeToMilliseconds(QTime(0, 0, 0)), 0);
    // 2 March 2025 was a Sunday.
    const QStringList expected = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SAB"};
    // Index 0 is Sunday, the same order as in the seven-part weekday lists below.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(WeekdayAbbreviation(QDate(2025, 3, 2).addDays(i)), expected[i]);
}

TEST(ScheduleSlots, LatestSlotOfEachKind)
{
    const QDate monday(2025, 3, 3);
    const QTime ten(10, 0, 0);
    // An empty slot means that nothing is due at that moment.
    struct Case
    {
        const char *what;
        TScheduleRule rule;
        QDateTime now;
        std::optional<QDateTime> slot;
    };
    // Kind 1 fires on one date, kind 3 daily from a date and kind 4 on the weekdays named in its
    // list. A tick at Tuesday 00:00:02 still finds Monday's 23:59:59, yet Tuesday 10:05 no longer
    // finds Monday's 10:00: a slot from the day before counts only shortly after it. Kind 2
    // repeats by interval, so it has no slot to look up.
    const Case cases[] = {
        {"kind 1 before its moment", {1, monday, ten, {}}, wall(monday, QTime(9, 59, 59)), {}},
        {"kind 1 at its moment", {1, monday, ten, {}}, wall(monday, ten), wall(monday, ten)},
        {"kind 1 tick late", {1, monday, ten, {}}, wall(monday, QTime(10, 0, 7)), wall(monday, ten)},
        {"kind 1 other day", {1, monday, ten, {}}, wall(monday.addDays(2), QTime(11, 0)), {}},
        {"kind 3 from a date", {3, monday, ten, {}}, wall(monday.addDays(5), QTime(10, 0, 1)),
         wall(monday.addDays(5), ten)},
        {"kind 3 before its date", {3, monday, ten, {}}, wall(monday.addDays(-1), QTime(12, 0)), {}},
        {"kind 4 chosen day", {4, {}, ten, "NO;SEG;NO;QUA;NO;NO;NO"}, wall(monday, QTime(10, 5)),
         wall(monday, ten)},
        {"kind 4 other day", {4, {}, ten, "NO;SEG;NO;QUA;NO;NO;NO"},
         wall(monday.addDays(1), QTime(10, 5)), {}},
        {"kind 4 late past midnight",
         {4, {}, QTime(23, 59, 59), "NO;SEG;NO;NO;NO;NO;NO"},
         wall(monday.addDays(1), QTime(0, 0, 2)), wall(monday, QTime(23, 59, 59))},
        // 4 November 2018 had no 00:00 to 00:59 in Brazil: the first tick after the gap
        // finds the slot, whatever the machine's zone.
        {"kind 3 slot inside a daylight-saving gap", {3, QDate(2018, 11, 1), QTime(0, 30), {}},
         wall(QDate(2018, 11, 4), QTime(1, 0, 0)), wall(QDate(2018, 11, 4), QTime(0, 30))},
        {"kind 2 has no slot", {2, {}, QTime(0, 0, 5), {}}, wall(monday, ten), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Compares optionals: an empty one equals only another empty one, so a slot where none is
        // expected fails too.
        EXPECT_EQ(latestScheduleSlot(c.rule, c.now), c.slot);
    }
}

class ScheduleRunTest : public ScheduledProjectTest
{
protected:
    // Runs the schedule now and waits until its run has ended.
    void runNow(int scheduleId)
    {
        // A null timer is allowed: there is then none to disable and enable again. The call
        // returns while the run still works, hence the two waits. If the ASSERT fails it leaves
        // only this helper, and the calling test goes on.
        RunScheduledConversion(scheduleId, project.id, nullptr);
        ASSERT_TRUE(waitUntil([] { return runningScheduledRuns() == 0; }));
        waitForScheduledRuns();
    }
};

TEST_F(ScheduleRunTest, LoadSchedulesMakesOneTimerPerRowThatCanRun)
{
    const QDate today = QDate::currentDate();
    const QTime ten(10, 0, 0);
    const int once = addSchedule(project.repo, project.id, 1, today.addDays(1), ten);
    // Gets no timer: a kind 1 row whose date has passed can never fire.
    addSchedule(project.repo, project.id, 1, today.addDays(-1), QTime(10, 0, 1));
    // Gets no timer either, because the row is already marked S as executed.
    addSchedule(project.repo, project.id, 1, today, QTime(10, 0, 2), 1000, "S");
    const int every = addSchedule(project.repo, project.id, 2, today, QTime(0, 30, 0));
    // An interval of zero would fire without pause. This row is refused, and the day log has to
    // name it.
    const int zero = addSchedule(project.repo, project.id, 2, today, QTime(0, 0, 0));
    const int daily = addSchedule(project.repo, project.id, 3, today, QTime(10, 0, 3));
    const int weekly =
        addSchedule(project.repo, project.id, 4, today, QTime(10, 0, 4), 1000, "N", "SEG;QUA");

    // As the daemon loads them: its lines go to the day log.
    ServiceLogSink serviceSink;
    // The previous sink is put back straight after the load and before the first ASSERT. A failed
    // ASSERT returns at once and would leave the process with a pointer to the dead local sink.
    MessageSink *previous = setMessageSink(&serviceSink);
    LoadSchedules();
    setMessageSink(previous);
    // Seven rows less the past, the executed and the zero one leave four.
    ASSERT_EQ(scheduleTimerCount(), 4);
    QFile dayLog(serviceLogFilePath(QDateTime::currentDateTime()));
    ASSERT_TRUE(dayLog.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(dayLog.readAll())
                    .contains(QStringLiteral("Agendamento(%1) não carregado").arg(zero)));
    // Timers are looked up by schedule id, so the test does not depend on the order in which they
    // were loaded.
    QHash<int, TAgendamento *> timers;
    for (int i = 0; i < scheduleTimerCount(); ++i) {
        TAgendamento *t = scheduleTimerAt(i);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isActive());
        EXPECT_EQ(t->FConversaoId, project.id);
        timers.insert(t->FId, t);
    }
    ASSERT_TRUE(timers.contains(once) && timers.contains(every) && timers.contains(daily) &&
                timers.contains(weekly));
    EXPECT_EQ(timers[once]->FDescricao, QStringLiteral("Data e hora específica"));
    EXPECT_EQ(timers[once]->FData, today.addDays(1));
    // A timer bound to a date ticks every second and compares the clock with its slot.
    EXPECT_EQ(timers[once]->interval(), 1000);
    // For kind 2 the interval is the period itself: 30 minutes are 1800000 ms.
    EXPECT_EQ(timers[every]->interval(), 1800000);
    EXPECT_EQ(timers[every]->FDescricao, QStringLiteral("Por Hora, minuto ou Segundo"));
    EXPECT_EQ(timers[daily]->FDescricao, QStringLiteral("A partir de"));
    // The row was stored with SEG;QUA. The timer holds seven places from Sunday on, with NO for
    // each day not chosen.
    EXPECT_EQ(timers[weekly]->FDiaSemana, QStringLiteral("NO;SEG;NO;QUA;NO;NO;NO"));
    EXPECT_EQ(timers[weekly]->FDescricao, QStringLiteral("Semanalmente às"));
    EXPECT_EQ(timers[weekly]->FHora, QTime(10, 0, 4));

    // Stopping leaves the timers in the list, so they can still be inspected; freeing is what
    // empties it.
    StopScheduleTimers();
    for (int i = 0; i < scheduleTimerCount(); ++i)
        EXPECT_FALSE(scheduleTimerAt(i)->isActive());
    FreeScheduleTimers();
    EXPECT_EQ(scheduleTimerCount(), 0);
}

TEST_F(ScheduleRunTest, ScheduledRunCopiesTheRowsAndMarksTheRowDone)
{
    // The hour is of no account here, since runNow starts the run without a tick.
    const int id = addSchedule(project.repo, project.id, 3, QDate::currentDate(), QTime(3, 0));
    runNow(id);
    const ScheduleRowState done = scheduleRow(project.repo, id);
    // The values carry an apostrophe, a backslash, double quotes, a line break, a null and
    // accents, and all must arrive unchanged.
    EXPECT_EQ(targetRows(), QStringList({"1|D'Ávila \\ \"aspas\"\nlinha", "2|<null>", "3|São João"}))
        << done.log.toStdString();
    const ScheduleRowState row = scheduleRow(project.repo, id);
    EXPECT_EQ(row.exec, "S");
    EXPECT_TRUE(row.started && row.finished);
    EXPECT_TRUE(row.log.contains(QStringLiteral("Log´s das Execuções Agendamento(%1)").arg(id)))
        << row.log.toStdString();
    EXPECT_TRUE(row.log.contains(QStringLiteral("TÉRMINO PROCESSO"))) << row.log.toStdString();
}

TEST_F(ScheduleRunTest, ALateTickStillFiresItsSlotOnce)
{
    ClockGuard clock;
    const QDate today = QDate::currentDate();
    // Starting yesterday makes today's 10:00 an ordinary daily slot of kind 3.
    const int id = addSchedule(project.repo, project.id, 3, today.addDays(-1), QTime(10, 0, 0));
    // The load must come before the slot, as slots older than the load are left alone.
    s_fakeNow = wall(today, QTime(9, 59, 50));
    LoadSchedules();
    ASSERT_EQ(scheduleTimerCount(), 1);
    TAgendamento *timer = scheduleTimerAt(0);

    s_fakeNow = wall(today, QTime(9, 59, 59));
    timer->TimerAgendamento();
    EXPECT_EQ(scheduleRow(project.repo, id).exec, "N");

    // The main thread was busy across the moment: the tick comes seven seconds late.
    s_fakeNow = wall(today, QTime(10, 0, 7));
    timer->TimerAgendamento();
    EXPECT_FALSE(timer->isActive()); // disabled while its run works
    // Both conditions are needed: the run must have ended and the timer must be enabled again
    // before the next tick is tried.
    ASSERT_TRUE(waitUntil([&] { return runningScheduledRuns() == 0 && timer->isActive(); }));
    EXPECT_EQ(scheduleRow(project.repo, id).exec, "S");
    EXPECT_EQ(targetRows().size(), 3);

    // The same slot never fires twice.
    run(project.repo, {QStringLiteral("UPDATE ZARN_AGENDAMENTO SET ZARN_AGENDAMENTO_EXEC = 'N' "
                                      "WHERE ZARN_AGENDAMENTO_ID = %1")
                           .arg(id)});
    // The flag is N again and the slot is only eight seconds old, so neither of them stops the
    // run. What holds it back is that this timer has already fired the 10:00 slot.
    s_fakeNow = wall(today, QTime(10, 0, 8));
    timer->TimerAgendamento();
    EXPECT_EQ(runningScheduledRuns(), 0);
    EXPECT_EQ(scheduleRow(project.repo, id).exec, "N");
}

TEST_F(ScheduleRunTest, ASlotBeforeTheLoadDoesNotFire)
{
    ClockGuard clock;
    const QDate today = QDate::currentDate();
    const int id = addSchedule(project.repo, project.id, 3, today, QTime(10, 0, 0));
    // The tick below is six seconds late, less than the seven that still fired in the test before.
    // The difference is that the load itself came after the slot.
    s_fakeNow = wall(today, QTime(10, 0, 5));
    LoadSchedules();
    ASSERT_EQ(scheduleTimerCount(), 1);
    s_fakeNow = wall(today, QTime(10, 0, 6));
    scheduleTimerAt(0)->TimerAgendamento();
    EXPECT_EQ(runningScheduledRuns(), 0);
    EXPECT_EQ(scheduleRow(project.repo, id).exec, "N");
}

TEST_F(ScheduleRunTest, AFailedStartIsWrittenIntoTheRowAndReenablesTheTimer)
{
    // SQLite creates a missing file but not missing folders, so opening this path fails.
    const QString missing = QDir(home.path()).filePath(QStringLiteral("não existe/o'brien/x.db"));
    // A failed start with its expected flag and the text its log must begin with. Connection
    // failures leave N, while a project without a finished table gets E.
    struct Case
    {
        const char *what;
        IniConnection source;
        IniConnection target;
        bool finishedTables;
        QString exec;
        QString logStart;
    };
    const Case cases[] = {
        {"source fails", sqliteIni(missing), sqliteIni(targetPath), true, "N",
         "Ocorreu o Seguinte Erro ao Conectar Base de Origem: "},
        {"target fails", sqliteIni(sourcePath), sqliteIni(missing), true, "N",
         "Ocorreu o Seguinte Erro ao Conectar Base de Destino: "},
        {"no finished table", sqliteIni(sourcePath), sqliteIni(targetPath), false, "E",
         "Conversão Não Executada pelo motivo de não à tabelas com o Status Finalizada para "
         "Converter\rOperação Cancelada."},
    };
    ScopedRecordingSink quiet;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        home.storeSides(project.id, c.source, c.target);
        project.setTable(tableId, "ZARN_CONVERSAO_VERIFICADO", c.finishedTables ? "S" : "N");
        // The position in the array is added to the time, giving intervals of 30, 31 and 32
        // seconds.
        const int id = addSchedule(project.repo, project.id, 2, QDate::currentDate(),
                                   QTime(0, 0, 30).addSecs(int(&c - cases)));
        // Messages of an earlier case must not satisfy the check for this one.
        quiet.sink.clear();
        TAgendamento timer(30000);
        timer.FId = id;
        timer.FConversaoId = project.id;
        timer.FTipo = 2;
        // The timer is running before the call, and it must be running again after the exception,
        // or the schedule would stay dead after one failed start.
        timer.start();
        EXPECT_THROW(RunScheduledConversion(id, project.id, &timer), Abort);
        EXPECT_TRUE(timer.isActive());
        EXPECT_EQ(runningScheduledRuns(), 0);
        const ScheduleRowState row = scheduleRow(project.repo, id);
        EXPECT_EQ(row.exec, c.exec);
        EXPECT_TRUE(row.log.startsWith(c.logStart)) << row.log.toStdString();
        // In the last case the expected start already contains this ending, so both checks match
        // the same text.
        EXPECT_TRUE(row.log.endsWith(QStringLiteral("\rOperação Cancelada."))) << row.log.toStdString();
        EXPECT_TRUE(row.finished);
        EXPECT_TRUE(targetRows().isEmpty());
        // The ending, with its carriage return, is 20 characters long. A log longer than the
        // prefix plus 22 therefore has at least three characters of reason between the two.
        if (c.exec == QLatin1String("N")) {
            // The reason stands between the prefix and the end, and the user was told.
            EXPECT_GT(row.log.size(), c.logStart.size() + 22) << row.log.toStdString();
            EXPECT_FALSE(quiet.sink.entries().isEmpty());
        }
    }
}

TEST_F(ScheduleRunTest, AnExportTakesTheProjectsOwnFileSettingsAndARunWithoutLogEndsTheRow)
{
    const QString folder = QDir(home.path()).filePath(QStringLiteral("saída csv"));
    QDir().mkpath(folder);
    // A file target reuses connection fields: Database is the folder, Dialeto the delimiter and
    // WindowsAuthentication the switch for field names, as the checks on seen show.
    IniConnection csv;
    csv.DriverName = QStringLiteral("CSV");
    csv.Database = folder;
    csv.Dialeto = QStringLiteral("|");
    csv.WindowsAuthentication = QStringLiteral("True");
    home.storeSides(project.id, sqliteIni(sourcePath), csv);

    struct Seen
    {
        int kind = 0;
        QString folder, delimiter, tables;
        bool names = false;
    };
    // Static, so the lambda can fill it without a capture. The run writes it from its own thread,
    // and runNow waits for the end before the test reads it.
    static Seen seen;
    TExecutarScript::setRunRoutine(3, [](TExecutarScript &run) {
        seen = {run.TipoExecucao, run.CaminhoArqDest, run.DelimitadorDest,
                run.ListTabelasConverter, run.ExportFieldsDest};
    });
    // Both values differ from those of the project, so a mix-up in either direction shows.
    currentConnections().TargetCsvDelimiter = QStringLiteral(";");
    currentConnections().TargetFileFolder = QStringLiteral("/pasta/do/usuario");

    const int id = addSchedule(project.repo, project.id, 2, QDate::currentDate(), QTime(0, 1));
    runNow(id);
    EXPECT_EQ(seen.kind, 3);
    EXPECT_EQ(seen.folder, folder);
    EXPECT_EQ(seen.delimiter, "|");
    EXPECT_TRUE(seen.names);
    // Tables are passed as name and id, with the id in parentheses.
    EXPECT_EQ(seen.tables, QStringLiteral("Clientes Ativos(%1)").arg(tableId));
    // The desktop's open project keeps its own target settings.
    EXPECT_EQ(currentConnections().TargetCsvDelimiter, ";");
    EXPECT_EQ(currentConnections().TargetFileFolder, "/pasta/do/usuario");
    // The routine wrote no schedule log: the row is still marked done.
    const ScheduleRowState row = scheduleRow(project.repo, id);
    EXPECT_EQ(row.exec, "S");
    EXPECT_TRUE(row.finished);
}

TEST_F(ScheduleRunTest, AStoppedRunRollsBackItsBatchAndEndsTheRow)
{
    QList<QVariantList> rows;
    for (int i = 10; i < 5000; ++i)
        rows.append({i, QStringLiteral("nome %1").arg(i)});
    insertRows(source.db, "INSERT INTO \"Clientes Ativos\" VALUES (?, ?)", rows);
    // The last argument is far above the 4990 rows added, so no commit falls due during the copy
    // and one rollback clears everything.
    const int id = addSchedule(project.repo, project.id, 3, QDate::currentDate(), QTime(4, 0),
                               1000000);
    RunScheduledConversion(id, project.id, nullptr);
    // Asks the run to stop straight after its start; the waits below let it finish its rollback.
    stopScheduledRuns();
    ASSERT_TRUE(waitUntil([] { return runningScheduledRuns() == 0; }));
    waitForScheduledRuns();
    EXPECT_TRUE(targetRows().isEmpty());
    const ScheduleRowState row = scheduleRow(project.repo, id);
    // A stopped run counts as executed, so its row is marked and closed like that of a complete
    // one.
    EXPECT_EQ(row.exec, "S");
    EXPECT_TRUE(row.finished);
}

TEST_F(ScheduleRunTest, FinishScheduleLogBindsTheLogAndMarksEvenAnEmptyOneDone)
{
    const int first = addSchedule(project.repo, project.id, 2, QDate::currentDate(), QTime(0, 2));
    const int second = addSchedule(project.repo, project.id, 2, QDate::currentDate(), QTime(0, 3));
    // Quotes, a backslash and an SQL comment mark would break or change a statement built by
    // joining text.
    const QStringList lines = {"linha com 'aspas' e \\ barra", "São Paulo; -- não é SQL"};
    EXPECT_TRUE(FinishScheduleLog(lines, first, project.repo));
    // An empty log still has to set the flag and the end time, or the row would look as if its run
    // had never ended.
    EXPECT_TRUE(FinishScheduleLog({}, second, project.repo));
    EXPECT_EQ(scheduleRow(project.repo, first).log, lines.join("\r\n"));
    EXPECT_EQ(scheduleRow(project.repo, first).exec, "S");
    EXPECT_EQ(scheduleRow(project.repo, second).exec, "S");
    EXPECT_TRUE(scheduleRow(project.repo, second).finished);
}

TEST_F(ScheduleRunTest, TheNextRunOfTheSameTablesIsNotRefusedAsBusy)
{
    const int id = addSchedule(project.repo, project.id, 2, QDate::currentDate(), QTime(0, 4));
    runNow(id);
    // Emptying the target means that the three rows counted at the end can only come from the
    // second run. That run starts only if the first has given up its hold on the tables.
    run(target.db, {"DELETE FROM \"Clientes Ativos\""});
    runNow(id);
    const ScheduleRowState row = scheduleRow(project.repo, id);
    EXPECT_FALSE(row.log.contains(QStringLiteral("já estão sendo executadas"))) << row.log.toStdString();
    EXPECT_EQ(targetRows().size(), 3);
}
