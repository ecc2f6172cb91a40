/*
 * Runs the real daemon as a child process against a home folder of its own, and judges it by what
 * it leaves outside itself: the schedule rows of the repository, the rows of the PostgreSQL
 * target, the day log and the exit code. The fixture creates the databases and writes the settings
 * first, and each test adds its schedules before it starts a Daemon. From then on the test polls
 * the repository and the log while the daemon works, so the waits, not fixed delays, carry most of
 * the order between the two processes.
 */
#include "service/tests/daemonfixture.h"

#include "repository/projectfolders.h"
#include "testsupport/loopbackserver.h"

#include <QDateTime>
#include <QElapsedTimer>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The tests look for these texts inside the day log, so they must match the daemon's messages
// letter for letter, accents included. Started also serves as the sign that start-up is over.
const QString Connected = QStringLiteral("Banco de dados Tolvaren Conectado Com Sucesso...");
const QString Started = QStringLiteral("Iniciado Serviço de Agendamento Processo ETL...");
const QString Stopped = QStringLiteral("Serviço Parado de Agendamento Processo ETL...");
const QString NotStarted = QStringLiteral(
    "Serviço de Agendamento Processo ETL não iniciado. Deverá Ativar parâmetro no Tolvaren no "
    "menu Ferramentas/Opções Guia Geral e Marque a Flag (Ativar Serviço "
    "Tolvaren(TolvarenService)). Após Ativar o parâmetro deverá reiniciar o TolvarenService");

// A project SQLite → PostgreSQL in a home folder that the daemon is started on.
class DaemonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a server the fixture stays half empty: source and target keep their defaults and
        // no table exists. A test must therefore call TOLVAREN_REQUIRE_SERVER before it touches
        // either side.
        server = postgresServer();
        if (!server)
            return;
        sourcePath = QDir(home.path()).filePath(QStringLiteral("pedidos.db"));
        source = {QStringLiteral("SQLite"), QString(), sqliteDescription(sourcePath),
                  openSqlite(sourcePath)};
        target = {QStringLiteral("PostgreSQL"), QStringLiteral("12"), postgresDescription(*server),
                  openPostgres(*server)};
        // The target table lives on a server outside the home folder, so it gets a name of its own
        // and TearDown has to drop it.
        targetTable = uniqueTable(QStringLiteral("pedidos"));
        run(source.db, {"CREATE TABLE pedidos (id INTEGER PRIMARY KEY, cliente TEXT)"});
        run(target.db, {QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, cliente TEXT)")
                            .arg(targetTable)});
        tableId = project.addTable(targetTable, QStringLiteral("pedidos"), 1, source, target);
        project.setTable(tableId, "ZARN_CONVERSAO_VERIFICADO", "S");
        home.storeSides(project.id, sqliteIni(sourcePath), postgresIni(*server));
        // This is how the daemon finds the repository that project.repo already has open in this
        // process; both then work on the same database.
        home.settings().SetIni(SectionBaseTolvaren, repositoryIni(project.repoPath));
        // Schedules run only with this value; DayLogTextsAndTheDaemonKeepsRunning shows what
        // happens with others.
        project.setConfig(QStringLiteral("ATIVAR_SERVICE"), QStringLiteral("S"));
    }

    void TearDown() override
    {
        // TearDown also runs when SetUp returned early, and then there is no open connection to
        // drop a table through. The drop must come before the connections are removed.
        if (target.db.isOpen())
            run(target.db, {QStringLiteral("DROP TABLE IF EXISTS %1").arg(targetTable)});
        removeConnection(source.db);
        removeConnection(target.db);
    }

    // A daily schedule whose moment is `seconds` from now (after the daemon has loaded it,
    // even on a busy machine).
    int scheduleIn(int seconds, int commitEvery = 1000)
    {
        // Adding to a full date and time carries over midnight: at 23:59:55, 8 seconds give
        // 00:00:03 of the next day, and the start date, one day before that, is today. The start
        // date thus lies before the day of the due moment.
        const QDateTime at = QDateTime::currentDateTime().addSecs(seconds);
        return addSchedule(project.repo, project.id, 3, at.date().addDays(-1), at.time(),
                           commitEvery);
    }

    // Changes only the time of day and keeps the start date, so the schedule falls due again at
    // the next occurrence of that time. The text drops the milliseconds, so 8 seconds can turn out
    // to be just over 7.
    void moveSchedule(int id, int seconds)
    {
        const QTime at = QDateTime::currentDateTime().addSecs(seconds).time();
        run(project.repo, {QStringLiteral("UPDATE ZARN_AGENDAMENTO SET ZARN_HORA_AGENDAMENTO = "
                                          "'%1' WHERE ZARN_AGENDAMENTO_ID = %2")
                               .arg(at.toString(QStringLiteral("HH:mm:ss")))
                               .arg(id)});
    }

    // Counts over the fixture's own connection, so rows that the daemon has written but not yet
    // committed are not included.
    qint64 targetCount()
    {
        return queryValue(target.db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(targetTable))
            .toLongLong();
    }

    ScheduleHome home;
    Project project;
    std::optional<ServerInfo> server;
    QString sourcePath;
    Side source;
    Side target;
    QString targetTable;
    int tableId = 0;
};

TEST_F(DaemonTest, RunsADueScheduleWhileTheDesktopReadsTheSameRepository)
{
    TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
    // The three rows carry what a copy can easily spoil: quotes of both kinds, a backslash, a line
    // break, a NULL and letters outside ASCII.
    insertRows(source.db, "INSERT INTO pedidos VALUES (?, ?)",
               {{1, "O'Neil \\ \"Ltda\"\r\nfilial"}, {2, QVariant()}, {3, "Çedilha Ñandú"}});
    const int id = scheduleIn(8);

    Daemon daemon(home.path());
    // Paused, the daemon still starts the schedules that fall due.
    ASSERT_TRUE(waitUntil([&] { return dayLog(home.path()).contains(Started); }, 30000))
        << dayLog(home.path()).toStdString();
    // Sent only after Started has appeared. The default action of SIGTSTP suspends a process, so
    // the daemon must have its own handling in place before the signal arrives.
    daemon.signal(SIGTSTP);
    // The desktop side: this process reads the schedule row while the daemon works on it.
    QStringList seen;
    // Each poll records the state only when it differs from the last one. A state shorter than the
    // polling interval can be missed, so the test asserts the first state and the final one, not
    // the whole sequence.
    ASSERT_TRUE(waitUntil(
        [&] {
            const QString state = scheduleRow(project.repo, id).exec;
            if (seen.isEmpty() || seen.last() != state)
                seen.append(state);
            // "S" means that the run has ended, not that it succeeded: an aborted run ends with it
            // too. The rows and the log checked below tell the two apart.
            return state == QLatin1String("S");
        },
        90000))
        << dayLog(home.path()).toStdString();
    EXPECT_EQ(seen.first(), "N");
    EXPECT_EQ(queryRowTexts(target.db,
                            QStringLiteral("SELECT id, cliente FROM %1 ORDER BY id").arg(targetTable)),
              QStringList({"1|O'Neil \\ \"Ltda\"\r\nfilial", "2|<null>", "3|Çedilha Ñandú"}));
    const ScheduleRowState row = scheduleRow(project.repo, id);
    EXPECT_TRUE(row.started && row.finished);
    EXPECT_TRUE(row.log.contains(QStringLiteral("TÉRMINO PROCESSO"))) << row.log.toStdString();

    const QString log = dayLog(home.path());
    for (const QString &line :
         {Connected, Started, QStringLiteral("Base de Dados Origem Conectada com Sucesso..."),
          QStringLiteral("Base de Dados Destino Conectada com Sucesso...")})
        EXPECT_TRUE(log.contains(line)) << line.toStdString() << "\n" << log.toStdString();
    // Each line: "dd/mm/yyyy hh:nn:ss - " and the message.
    for (const QString &line : log.split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(QDateTime::fromString(line.left(19), QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                        .isValid() &&
                    line.mid(19, 3) == QLatin1String(" - "))
            << line.toStdString();

    EXPECT_TRUE(daemon.running());
    daemon.signal(SIGCONT);
    EXPECT_EQ(daemon.terminate(), 0);
}

TEST_F(DaemonTest, SigtermDuringARunRollsItBackAndANewStartRunsTheNextSlot)
{
    TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
    // Enough rows to keep the copy busy when the stop arrives. SQLite generates them itself in one
    // statement, which spares binding two million rows from here.
    const int rows = 2000000;
    run(source.db, {QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                                   "FROM c WHERE x < %1) INSERT INTO pedidos SELECT x, "
                                   "'cliente ' || x FROM c")
                        .arg(rows)});
    // One batch for the whole table: a stop must leave nothing of it behind.
    const int id = scheduleIn(8, 10000000);
    {
        Daemon daemon(home.path());
        // "E" is the state while the run is in progress. The extra second after it gives the copy
        // time to write rows, so that the stop has something to roll back.
        ASSERT_TRUE(waitUntil([&] { return scheduleRow(project.repo, id).exec == "E"; }, 60000))
            << dayLog(home.path()).toStdString();
        QThread::msleep(1000);
        EXPECT_EQ(daemon.terminate(), 0);
    }
    const ScheduleRowState stopped = scheduleRow(project.repo, id);
    EXPECT_EQ(stopped.exec, "S") << stopped.log.toStdString();
    EXPECT_TRUE(stopped.log.contains(QStringLiteral("Processo Abortado Conversão Tabela")))
        << stopped.log.toStdString();
    EXPECT_TRUE(stopped.finished);
    // The batch size of 10000000 exceeds the 2000000 rows, so no commit falls due before the end
    // of the table and an aborted run must leave zero rows. With smaller batches, those already
    // committed would remain.
    EXPECT_EQ(targetCount(), 0);

    // The next slot runs on a new start.
    moveSchedule(id, 8);
    Daemon daemon(home.path());
    // The row still says "S" from the aborted run, so the state alone would end this wait at once.
    // A log that differs from the earlier one shows that the new run has finished.
    ASSERT_TRUE(waitUntil(
        [&] {
            const ScheduleRowState r = scheduleRow(project.repo, id);
            return r.exec == "S" && r.log != stopped.log;
        },
        300000))
        << dayLog(home.path()).toStdString();
    EXPECT_EQ(targetCount(), rows);
    EXPECT_EQ(daemon.terminate(), 0);
}

// A database server that accepts connections and never says a word.
class SilentServer : public LoopbackServer
{
public:
    // Stops while the object is still a SilentServer: once the base destructor runs, virtual calls
    // no longer reach this serve.
    ~SilentServer() override { stop(); }

protected:
    void serve(QTcpSocket *) override {}
};

TEST_F(DaemonTest, AServerThatNeverAnswersHoldsNeitherTheOtherSchedulesNorTheStop)
{
    TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
    insertRows(source.db, "INSERT INTO pedidos VALUES (?, ?)", {{1, "um"}, {2, "dois"}});
    SilentServer silent;
    ASSERT_TRUE(silent.start());
    // A second project reads a "PostgreSQL" server that never answers; its schedule falls
    // due first.
    const int mute = CreateProjectRow(QStringLiteral("Servidor mudo"), 0, project.repo);
    // Keeps the real server's details and changes only host and port, so the daemon treats it as
    // an ordinary PostgreSQL source.
    ServerInfo silentInfo = *server;
    silentInfo.host = QStringLiteral("127.0.0.1");
    silentInfo.port = silent.serverPort();
    home.storeSides(mute, postgresIni(silentInfo), postgresIni(*server));
    const QDateTime at = QDateTime::currentDateTime().addSecs(8);
    const int waiting = addSchedule(project.repo, mute, 3, at.date().addDays(-1), at.time());
    const int id = scheduleIn(12);

    Daemon daemon(home.path());
    ASSERT_TRUE(waitUntil([&] { return scheduleRow(project.repo, id).exec == "S"; }, 90000))
        << dayLog(home.path()).toStdString();
    EXPECT_EQ(targetCount(), 2);
    // The mute schedule was due 4 seconds before the other one, so by now its turn has come. It
    // still reads "N" because its run is held up before the row is marked.
    EXPECT_EQ(scheduleRow(project.repo, waiting).exec, "N");

    // The stop must also get past the connection that is still waiting; measuring it shows that it
    // ended within the limit.
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(daemon.terminate(5000), 0);
    EXPECT_LT(clock.elapsed(), 5000);
}

// What the start-up writes for the settings it finds; the daemon keeps running each time.
TEST(DaemonStartUp, DayLogTextsAndTheDaemonKeepsRunning)
{
    // `settings` tells whether the repository is written to the settings at all, `reachable`
    // whether its path leads to a database, and an empty `active` leaves the ATIVAR_SERVICE row
    // out. `expected` lists the texts in log order; an empty list means that the log must stay
    // empty.
    struct Case
    {
        const char *what;
        bool settings;
        bool reachable;
        std::optional<QString> active;
        QStringList expected;
    };
    const Case cases[] = {
        {"blank settings", false, true, QStringLiteral("S"), {}},
        {"repository not reachable", true, false, QStringLiteral("S"), {Stopped}},
        {"ATIVAR_SERVICE trimmed", true, true, QStringLiteral(" S "), {Connected, Started}},
        {"lower case", true, true, QStringLiteral("s"), {Connected, NotStarted}},
        {"missing key", true, true, std::nullopt, {Connected, NotStarted}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScheduleHome home;
        Project project;
        if (c.settings) {
            const QString path = c.reachable
                                     ? project.repoPath
                                     : QDir(home.path()).filePath(QStringLiteral("não existe.GDB"));
            home.settings().SetIni(SectionBaseTolvaren, repositoryIni(path));
        }
        // Clears the row first, so that "missing key" really starts without one and the other
        // cases hold just the value set next.
        run(project.repo, {QStringLiteral("DELETE FROM ZARN_CONFIGURACAO WHERE "
                                          "ZARN_CONFIGURACAO_NOME = 'ATIVAR_SERVICE'")});
        if (c.active)
            project.setConfig(QStringLiteral("ATIVAR_SERVICE"), *c.active);

        Daemon daemon(home.path());
        // Waiting for the last text covers the earlier ones as well. With no text to wait for, a
        // fixed pause gives an unwanted message time to appear.
        const QString last = c.expected.isEmpty() ? QString() : c.expected.last();
        if (last.isEmpty())
            QThread::msleep(3000);
        else
            EXPECT_TRUE(waitUntil([&] { return dayLog(home.path()).contains(last); }, 30000))
                << dayLog(home.path()).toStdString();
        const QString log = dayLog(home.path());
        if (c.expected.isEmpty())
            EXPECT_TRUE(log.isEmpty()) << log.toStdString();
        // Each search starts where the previous text was found, which checks the order as well as
        // the presence. A missing text gives -1, which fails the check, and qMax keeps the
        // position for the next search.
        qsizetype at = 0;
        for (const QString &line : c.expected) {
            const qsizetype found = log.indexOf(line, at);
            EXPECT_GE(found, at) << line.toStdString() << "\n" << log.toStdString();
            at = qMax(at, found);
        }
        // A log line opens with 19 characters of date and time and 3 of separator, so the first
        // message begins at index 22. A greater index for Stopped proves that another text stands
        // before it.
        if (!c.reachable) {
            // The connection routine's failure text comes first.
            EXPECT_GT(log.indexOf(Stopped), 22) << log.toStdString();
            EXPECT_FALSE(log.contains(QStringLiteral("masterkey")));
        }
        // The test removed the row and wrote none, so the "N" found here was stored by the daemon
        // itself.
        if (!c.active) {
            EXPECT_EQ(queryValue(project.repo,
                                 "SELECT ZARN_CONFIGURACAO_VALOR FROM ZARN_CONFIGURACAO WHERE "
                                 "ZARN_CONFIGURACAO_NOME = 'ATIVAR_SERVICE'")
                          .toString()
                          .trimmed(),
                      "N");
        }
        EXPECT_TRUE(daemon.running());
        EXPECT_EQ(daemon.terminate(), 0);
    }
}

} // namespace
