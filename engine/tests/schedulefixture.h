/*
 * Builds a throwaway home folder, points TOLVAREN_HOME at it, and prepares a repository project
 * that copies one table between two SQLite files in that folder. The connection builders produce
 * the sections that storeSides files under the project's id, next to the open connections a test
 * uses itself. A test inserts a schedule row, keeps the event loop turning with waitUntil while
 * timers and threads work, then reads how the row ended. The home must exist before the data
 * module, which takes its settings from it, and timers and runs must end before the module and the
 * connections go.
 */
#pragma once

// Schedules of a stored project for the schedule and daemon tests: the home folder with its
// settings file, the project's stored sides, and the schedule rows.

#include "datamodule/dmtolvaren.h"
#include "db/connectionfactory.h"
#include "engine/tests/runfixture.h"
#include "schedule/scheduledrun.h"
#include "settings/secrets.h"
#include "settings/settingsfile.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

namespace tolvaren::test {

// A home folder (TOLVAREN_HOME of this process while it lives) with a machine key.
class ScheduleHome
{
public:
    // The old value is saved before it is overwritten. m_dir is declared before m_previous and
    // built before this body runs, so the folder exists when its path enters the environment.
    ScheduleHome()
    {
        m_previous = qgetenv("TOLVAREN_HOME");
        qputenv("TOLVAREN_HOME", m_dir.path().toLocal8Bit());
        // Comes after the variable has changed, so that a key cached under the previous home does
        // not carry over into this one.
        resetSecretKeyCache();
    }
    ~ScheduleHome()
    {
        // Runs while the folder still exists: members are destroyed after the destructor's body,
        // so the variable stops naming the folder before it is deleted.
        qputenv("TOLVAREN_HOME", m_previous);
        resetSecretKeyCache();
    }
    QString path() const { return m_dir.path(); }
    QString cfgPath() const { return m_dir.filePath(QStringLiteral("Tolvaren.cfg")); }
    SettingsFile settings() const { return SettingsFile(cfgPath()); }

    // Each write goes through its own SettingsFile object on the same path, so what links the two
    // is the file and not an object. The project id picks the section names; two projects in one
    // home need different ids.
    void storeSides(int projectId, const IniConnection &source, const IniConnection &target) const
    {
        settings().SetIni(sourceSection(projectId), source);
        settings().SetIni(targetSection(projectId), target);
    }

private:
    TempDir m_dir;
    QByteArray m_previous;
};

// The repository section of Tolvaren.cfg for an embedded repository file.
inline IniConnection repositoryIni(const QString &path)
{
    IniConnection c;
    c.DriverName = QStringLiteral("Firebird");
    c.Database = path;
    c.User_Name = QStringLiteral("SYSDBA");
    c.Password = QStringLiteral("masterkey");
    c.Dialeto = QStringLiteral("3");
    c.DriverVersao = QStringLiteral("3.0");
    return c;
}

inline IniConnection sqliteIni(const QString &path)
{
    IniConnection c;
    c.DriverName = QStringLiteral("SQLite");
    c.Database = path;
    return c;
}

inline IniConnection postgresIni(const ServerInfo &s, const QString &password = {})
{
    IniConnection c;
    c.DriverName = QStringLiteral("PostgreSQL");
    c.Host = s.host;
    c.Database = s.database;
    c.User_Name = s.user;
    // Tests for null, not for empty: the default argument is a null string and takes the server's
    // own password, while a non-null empty string is passed on as an empty password.
    c.Password = password.isNull() ? s.password : password;
    // The port travels in Dialeto for PostgreSQL; repositoryIni puts "3" in the same field for
    // Firebird.
    c.Dialeto = QString::number(s.port);
    c.DriverVersao = QStringLiteral("12");
    return c;
}

// A schedule row; returns its id.
inline int addSchedule(QSqlDatabase repo, int projectId, int kind, const QDate &date,
                       const QTime &time, int commitEvery = 1000, const QString &state = "N",
                       const QString &weekdays = QString())
{
    // Failures are reported with EXPECT because ASSERT cannot be used in a function that returns a
    // value. A failed insert therefore runs on to the end and gives id 0.
    repo.transaction();
    QSqlQuery q(repo);
    EXPECT_TRUE(q.prepare(QStringLiteral(
        "INSERT INTO ZARN_AGENDAMENTO (ZARN_CONVERSAO_ID, ZARN_DATA_AGENDAMENTO, "
        "ZARN_HORA_AGENDAMENTO, ZARN_AGENDAMENTO_EXEC, ZARN_NUM_MAX_ERRO, ZARN_GRAVAR_REGISTRO, "
        "ZARN_PRIORIDADE, ZARN_TIPO_AGENDAMENTO, ZARN_DOM, ZARN_SEG, ZARN_TER, ZARN_QUA, "
        "ZARN_QUI, ZARN_SEX, ZARN_SAB) VALUES (?, ?, ?, ?, 100, ?, 3, ?, ?, ?, ?, ?, ?, ?, ?) "
        "RETURNING ZARN_AGENDAMENTO_ID")));
    // Thirteen values are bound by position: these six, then the seven weekdays. The maximum of
    // errors (100) and the priority (3) are literals in the statement and take no binding.
    q.addBindValue(projectId);
    q.addBindValue(date);
    q.addBindValue(time);
    q.addBindValue(state);
    q.addBindValue(commitEvery);
    q.addBindValue(kind);
    // Must keep the order of the columns ZARN_DOM to ZARN_SAB in the statement. The codes are
    // searched as substrings, so weekdays "SEG,QUA" binds N, S, N, S, N, N, N, and an empty text
    // binds seven times N.
    const QStringList days = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SAB"};
    for (const QString &day : days)
        q.addBindValue(weekdays.contains(day) ? QStringLiteral("S") : QStringLiteral("N"));
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    EXPECT_TRUE(q.next());
    const int id = q.value(0).toInt();
    // The id is already copied out; closing the cursor first leaves no open result on the
    // statement when the transaction commits.
    q.finish();
    repo.commit();
    return id;
}

struct ScheduleRowState
{
    QString exec;
    QString log;
    bool started = false;  // ZARN_DTHR_INEXECUCAO set
    bool finished = false; // ZARN_DTHR_TEXECUCAO set
};

inline ScheduleRowState scheduleRow(QSqlDatabase repo, int scheduleId)
{
    QSqlQuery q(repo);
    q.setForwardOnly(true);
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT ZARN_AGENDAMENTO_EXEC, ZARN_LOG_EXECUCAO, "
                                      "ZARN_DTHR_INEXECUCAO, ZARN_DTHR_TEXECUCAO FROM "
                                      "ZARN_AGENDAMENTO WHERE ZARN_AGENDAMENTO_ID = %1")
                           .arg(scheduleId)))
        << q.lastError().text().toStdString();
    // A row that does not exist is not reported as a failure: the caller gets empty texts and both
    // flags false.
    ScheduleRowState s;
    if (q.next()) {
        s.exec = q.value(0).toString().trimmed();
        s.log = cellText(q.value(1));
        s.started = !q.value(2).isNull();
        s.finished = !q.value(3).isNull();
    }
    return s;
}

// Waits, letting events through, until `done` answers true or the time runs out.
template <typename F>
bool waitUntil(F done, int milliseconds = 60000)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so it is asked at least once and a condition that
    // is already true succeeds even with a tiny limit. The limit can be overrun by one round of
    // events and sleep.
    while (!done()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // processEvents returns at once when nothing is pending, so without this pause the loop
        // would keep a processor busy while other threads do the work.
        QThread::msleep(20);
    }
    return true;
}

// A stored project in a home folder of its own whose one finished table, "Clientes Ativos",
// is copied between two SQLite files of that folder, with the data module on its repository.
class ScheduledProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TDMTolvaren::Options options;
        options.settings = home.settings();
        dataModule = std::make_unique<TDMTolvaren>(std::move(options));
        openDescribedConnection(firebirdDescription(project.repoPath),
                                TDMTolvaren::SQLConectionBaseTolvar);

        sourcePath = QDir(home.path()).filePath(QStringLiteral("origem.db"));
        source = {QStringLiteral("SQLite"), QString(), sqliteDescription(sourcePath),
                  openSqlite(sourcePath)};
        targetPath = QDir(home.path()).filePath(QStringLiteral("destino.db"));
        target = {QStringLiteral("SQLite"), QString(), sqliteDescription(targetPath),
                  openSqlite(targetPath)};
        run(source.db, {"CREATE TABLE \"Clientes Ativos\" (ID INTEGER PRIMARY KEY, NOME TEXT)"});
        // The values test the copy: quotes, a backslash and a line break in one text, a null, and
        // accented letters.
        insertRows(source.db, "INSERT INTO \"Clientes Ativos\" VALUES (?, ?)",
                   {{1, "D'Ávila \\ \"aspas\"\nlinha"}, {2, QVariant()}, {3, "São João"}});
        run(target.db, {"CREATE TABLE \"Clientes Ativos\" (ID INTEGER PRIMARY KEY, NOME TEXT)"});
        tableId = project.addTable("Clientes Ativos", "\"Clientes Ativos\"", 2, source, target);
        project.setTable(tableId, "ZARN_CONVERSAO_VERIFICADO", "S");
        home.storeSides(project.id, sqliteIni(sourcePath), sqliteIni(targetPath));
    }

    void TearDown() override
    {
        // The order matters: with the timers stopped first, no new run can start from them while
        // the current ones are told to stop and waited for. The data module goes next, and the
        // connection it used is removed after it.
        StopScheduleTimers();
        stopScheduledRuns();
        waitForScheduledRuns();
        FreeScheduleTimers();
        dataModule.reset();
        QSqlDatabase::removeDatabase(TDMTolvaren::SQLConectionBaseTolvar);
        removeConnection(source.db);
        removeConnection(target.db);
    }

    QStringList targetRows()
    {
        return queryRowTexts(target.db, "SELECT ID, NOME FROM \"Clientes Ativos\" ORDER BY ID");
    }

    // Members are destroyed in reverse order, so the home folder outlives the project, the data
    // module and the sides whose files lie in it.
    ScheduleHome home;
    Project project;
    std::unique_ptr<TDMTolvaren> dataModule;
    QString sourcePath;
    QString targetPath;
    Side source;
    Side target;
    int tableId = 0;
};

} // namespace tolvaren::test
