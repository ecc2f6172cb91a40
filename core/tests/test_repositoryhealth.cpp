#include "common/childprocess.h"
#include "common/error.h"
#include "db/firebirdclient.h"
#include "repository/repositorycreation.h"
#include "repository/repositoryhealth.h"
#include "repository/repositoryupgrade.h"
#include "repository/upgradesteps.h"
#include "repositoryfixture.h"
#include "testsupport/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QThread>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

int usedStepCount()
{
    return upgradeStepsPart1().size() + upgradeStepsPart2().size();
}

QList<UpgradeStep> allSteps()
{
    return upgradeStepsPart1() + upgradeStepsPart2();
}

TEST(UpgradeStepObjects, EachKindOfStatementNamesWhatItLeaves)
{
    using Kind = UpgradeStepObject::Kind;
    struct Case
    {
        const char *statement;
        Kind kind;
        const char *table;
        const char *name;
        bool drops;
    };
    const Case cases[] = {
        {"CREATE GENERATOR GEN_X", Kind::Generator, "", "GEN_X", false},
        {"create table zarn_x (\n  A INTEGER)", Kind::Table, "", "ZARN_X", false},
        {"ALTER TABLE T\n        ADD CONSTRAINT PK_T\n PRIMARY KEY (A)", Kind::Constraint, "T",
         "PK_T", false},
        {"ALTER TABLE T DROP CONSTRAINT FK_T", Kind::Constraint, "T", "FK_T", true},
        {"ALTER TABLE T\n        ADD C_NOVO VARCHAR(1) DEFAULT 'N' NOT NULL", Kind::Column, "T",
         "C_NOVO", false},
        {"CREATE INDEX IX_T ON T (A)", Kind::Index, "", "IX_T", false},
        {"CREATE OR ALTER TRIGGER T_BI FOR T ACTIVE BEFORE INSERT POSITION 0 AS BEGIN END",
         Kind::Trigger, "", "T_BI", false},
        {"ALTER TABLE T ALTER C POSITION 4", Kind::None, "", "", false},
        {"ALTER TABLE T ALTER COLUMN C TYPE VARCHAR(500)", Kind::None, "", "", false},
        {"UPDATE T SET C = 'N' WHERE C IS NULL", Kind::None, "", "", false},
        {"EXECUTE BLOCK AS BEGIN END", Kind::None, "", "", false},
    };
    for (const Case &c : cases) {
        const UpgradeStepObject object =
            upgradeStepObject({1, QString(), QString::fromUtf8(c.statement)});
        EXPECT_EQ(object.kind, c.kind) << c.statement;
        EXPECT_EQ(object.table, QString::fromUtf8(c.table)) << c.statement;
        EXPECT_EQ(object.name, QString::fromUtf8(c.name)) << c.statement;
        EXPECT_EQ(object.drops, c.drops) << c.statement;
    }
}

// Connects as the desktop does: the upgrade with its check; the steps it recorded.
int upgradeOnce(QSqlDatabase db)
{
    TRepositoryUpgrade upgrade(db);
    QStringList statements;
    upgrade.UpgradeRepository(statements);
    return upgrade.stepsRecorded();
}

class RepositoryHealth : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UpgradedRepository::instance().created) << "repository creation failed";
        db = UpgradedRepository::instance().openCopy(dir.path());
        ASSERT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
    }
    void TearDown() override { removeConnection(db); }

    TempDir dir;
    QSqlDatabase db;
};

TEST_F(RepositoryHealth, AnUpgradedRepositoryHasNothingMissing)
{
    // Steps that drop a constraint which a later step adds again must not count either way.
    const RepositoryDamage damage = InspectRepository(db, allSteps());
    EXPECT_TRUE(damage.isEmpty());
    for (const MissingStepObject &m : damage.missingObjects)
        ADD_FAILURE() << m.step << " " << m.object.text().toStdString();
    ScopedRecordingSink guard;
    TRepositoryUpgrade upgrade(db);
    QStringList statements;
    upgrade.UpgradeRepository(statements);
    EXPECT_EQ(upgrade.stepsRecorded(), 0);
    EXPECT_TRUE(guard.sink.questions().isEmpty());
    EXPECT_TRUE(guard.sink.entries().isEmpty());
}

TEST_F(RepositoryHealth, StepsWhoseObjectsAreGoneAreNamedAndRunAgainWhenTheUserAgrees)
{
    exec(db, QStringLiteral("DROP TABLE ZARN_FUNCOES"));
    exec(db, QStringLiteral("ALTER TABLE ZARN_AGENDAMENTO DROP ZARN_SAB"));
    const QList<int> gone{153, 154, 155, 156, 157, 195};

    const RepositoryDamage damage = InspectRepository(db, allSteps());
    EXPECT_TRUE(damage.unusableTables.isEmpty());
    EXPECT_EQ(damage.missingSteps(), gone);

    ScopedRecordingSink guard;
    guard.sink.queueAnswer(false);
    EXPECT_EQ(upgradeOnce(db), 0);
    ASSERT_EQ(guard.sink.questions().size(), 1);
    const QString question = guard.sink.questions().first();
    EXPECT_TRUE(question.contains(QStringLiteral("153 - Cria Tabela Funcoes. (tabela ZARN_FUNCOES)")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("(campo ZARN_AGENDAMENTO.ZARN_SAB)")));
    EXPECT_TRUE(question.contains(QStringLiteral("Reprocessar Versão")));

    guard.sink.queueAnswer(true);
    EXPECT_EQ(upgradeOnce(db), gone.size());
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_VERSAO WHERE ZARN_ERRO = 'N'")),
              usedStepCount());
    EXPECT_TRUE(InspectRepository(db, allSteps()).isEmpty());
    // The table works again, its trigger included.
    exec(db, QStringLiteral("INSERT INTO ZARN_FUNCOES (ZARN_FUNCOES_TYPE, ZARN_FUNCOES_HEADER, "
                            "ZARN_FUNCOES_NAME, ZARN_FUNCOES_CODE) VALUES (1, 'h', 'f', 'c')"));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT ZARN_FUNCOES_ID FROM ZARN_FUNCOES")), 1);
}

TEST_F(RepositoryHealth, WithoutTheOfferTheMessageSaysHowToRepair)
{
    exec(db, QStringLiteral("DROP TRIGGER ZARN_FUNCOES_BI"));
    ScopedRecordingSink guard;
    EXPECT_TRUE(CheckRepositoryOnConnect(db, false).isEmpty());
    EXPECT_TRUE(guard.sink.questions().isEmpty());
    ASSERT_EQ(guard.sink.entries().size(), 1);
    EXPECT_EQ(guard.sink.entries().first().kind, MessageSink::Kind::Warning);
    EXPECT_TRUE(guard.sink.entries().first().text.contains(
        QStringLiteral("157 - Cria Trigger Tabela Funcoes. (trigger ZARN_FUNCOES_BI)")));
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_VERSAO WHERE ZARN_VERSAO_ID = 157")),
              1);

    // Once the user marks the step as done without running it, it is no longer reported.
    guard.sink.queueAnswer(true);
    ASSERT_TRUE(TRepositoryUpgrade(db).MarkVersionExecuted(157));
    guard.sink.clear();
    EXPECT_TRUE(InspectRepository(db, allSteps()).isEmpty());
    CheckRepositoryOnConnect(db, false);
    EXPECT_TRUE(guard.sink.entries().isEmpty());
}

// What a race between stations once left: the generator's step recorded as failed and the
// trigger's step, which needs it, failed too. Both are named on connect and run again.
TEST_F(RepositoryHealth, FailedStepsWhoseObjectsAreMissingAreOfferedToo)
{
    exec(db, QStringLiteral("DROP TRIGGER ZARN_CONFIGURACAO_BI"));
    exec(db, QStringLiteral("DROP GENERATOR GEN_ZARN_CONFIGURACAO_ID"));
    exec(db, QStringLiteral("UPDATE ZARN_VERSAO SET ZARN_ERRO = 'S', ZARN_MSG = 'Ocorreu o "
                            "Seguinte Erro: violation of PRIMARY or UNIQUE KEY constraint' "
                            "WHERE ZARN_VERSAO_ID = 18"));
    exec(db, QStringLiteral("UPDATE ZARN_VERSAO SET ZARN_ERRO = 'S', ZARN_MSG = 'Ocorreu o "
                            "Seguinte Erro: generator GEN_ZARN_CONFIGURACAO_ID is not defined' "
                            "WHERE ZARN_VERSAO_ID = 22"));
    EXPECT_EQ(InspectRepository(db, allSteps()).missingSteps(), (QList<int>{18, 22}));

    ScopedRecordingSink guard;
    guard.sink.queueAnswer(true);
    EXPECT_EQ(upgradeOnce(db), 2);
    ASSERT_EQ(guard.sink.questions().size(), 1);
    EXPECT_TRUE(guard.sink.questions().first().contains(
        QStringLiteral("18 - Cria Generator Tabela ZARN_CONFIGURACAO (generator "
                       "GEN_ZARN_CONFIGURACAO_ID, registrada com erro)")))
        << guard.sink.questions().first().toStdString();
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_VERSAO WHERE ZARN_ERRO = 'N'")),
              usedStepCount());
    exec(db, QStringLiteral("INSERT INTO ZARN_CONFIGURACAO (ZARN_CONFIGURACAO_NOME, "
                            "ZARN_CONFIGURACAO_VALOR) VALUES ('NOVA', 'S')"));
    EXPECT_GT(scalar(db, QStringLiteral("SELECT ZARN_CONFIGURACAO_ID FROM ZARN_CONFIGURACAO "
                                        "WHERE ZARN_CONFIGURACAO_NOME = 'NOVA'")),
              0);
}

// A repository that an earlier version's first upgrade, killed in the middle of a table's
// creation, left with pages of a table that does not exist; every later connect refused it.
QString damagedRepository(const TempDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("Tolvaren.GDB"));
    QProcess gunzip;
    startsClean(gunzip);
    gunzip.setStandardOutputFile(path);
    gunzip.start(QStringLiteral("gzip"),
                 {QStringLiteral("-dc"),
                  sourceDir() + QStringLiteral("/core/tests/data/repository/orphan-pages.gdb.gz")});
    EXPECT_TRUE(gunzip.waitForFinished() && gunzip.exitCode() == 0);
    return path;
}

std::unique_ptr<QProcess> startStation(const QString &path);
bool waitForReady(QProcess &station, QByteArray &seen);

TEST(RepositoryRepair, ADamagedRepositoryIsRepairedByABackupAndARestoreWhenTheUserAgrees)
{
    TempDir dir;
    const QString path = damagedRepository(dir);
    QSqlDatabase db = openFirebird(path);
    ASSERT_TRUE(db.isOpen());
    ASSERT_TRUE(InspectRepository(db, allSteps()).isDamaged());

    // Declined, or with another station connected: refused as it is, the file untouched.
    {
        ScopedRecordingSink guard;
        guard.sink.queueAnswer(false);
        EXPECT_THROW(upgradeOnce(db), Abort);
        ASSERT_EQ(guard.sink.questions().size(), 1);
        EXPECT_TRUE(guard.sink.questions().first().contains(
            QStringLiteral("páginas da tabela nº 139, que não existe mais")));
        EXPECT_TRUE(guard.sink.questions().first().contains(QStringLiteral("Deseja repará-la agora?")));
    }
    {
        const std::unique_ptr<QProcess> other = startStation(path);
        QByteArray seen;
        ASSERT_TRUE(waitForReady(*other, seen)) << seen.toStdString();
        ScopedRecordingSink guard;
        guard.sink.queueAnswer(true);
        EXPECT_THROW(upgradeOnce(db), Abort);
        ASSERT_EQ(guard.sink.entries().size(), 1);
        EXPECT_TRUE(guard.sink.entries().first().text.contains(QStringLiteral("está em uso")))
            << guard.sink.entries().first().text.toStdString();
        other->kill();
        other->waitForFinished();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Tolvaren.GDB")});

    // Accepted: the restored file takes the name, the damaged one is kept beside it, and the
    // steps that the kill stopped run.
    ScopedRecordingSink guard;
    guard.sink.queueAnswer(true);
    EXPECT_GT(upgradeOnce(db), 0);
    ASSERT_EQ(guard.sink.entries().size(), 1);
    EXPECT_TRUE(guard.sink.entries().first().text.startsWith(
        QStringLiteral("Base de Conhecimento reparada.")));
    EXPECT_TRUE(InspectRepository(db, allSteps()).isEmpty());
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_VERSAO WHERE ZARN_ERRO = 'N'")),
              usedStepCount());
    removeConnection(db);
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();
    EXPECT_TRUE(files.at(1).startsWith(QStringLiteral("Tolvaren.GDB.danificada-")));
    QSqlDatabase kept = openFirebird(dir.filePath(files.at(1)));
    EXPECT_TRUE(InspectRepository(kept, allSteps()).isDamaged());
    removeConnection(kept);
}

// The engine refuses writes to its catalogue, and the damage that makes a table unusable
// (a relation whose current format was never stored) comes from a process killed in the
// middle of a metadata change. The catalogue query is therefore run, word for word, against
// look-alike tables that hold such rows.
TEST(RepositoryHealthCatalogue, TablesWithoutTheirCurrentFormatAreFlagged)
{
    TempDir dir;
    QSqlDatabase db = openFirebird(createFirebirdDatabase(dir.path()));
    ASSERT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
    exec(db, QStringLiteral("CREATE TABLE SIM_RELATIONS (RDB$RELATION_NAME CHAR(31), "
                            "RDB$RELATION_ID SMALLINT, RDB$FORMAT SMALLINT, "
                            "RDB$SYSTEM_FLAG SMALLINT)"));
    exec(db, QStringLiteral("CREATE TABLE SIM_FORMATS (RDB$RELATION_ID SMALLINT, "
                            "RDB$FORMAT SMALLINT)"));
    exec(db, QStringLiteral("CREATE TABLE SIM_PAGES (RDB$PAGE_NUMBER INTEGER, "
                            "RDB$RELATION_ID SMALLINT, RDB$PAGE_TYPE SMALLINT)"));
    exec(db, QStringLiteral(
                 "EXECUTE BLOCK AS BEGIN "
                 "INSERT INTO SIM_RELATIONS VALUES ('SAUDAVEL', 200, 2, 0); "
                 "INSERT INTO SIM_FORMATS VALUES (200, 1); INSERT INTO SIM_FORMATS VALUES (200, 2); "
                 "INSERT INTO SIM_RELATIONS VALUES ('FORMATO_ZERO', 201, 0, 0); "
                 "INSERT INTO SIM_FORMATS VALUES (201, 0); "
                 "INSERT INTO SIM_RELATIONS VALUES ('SEM_FORMATO', 202, NULL, NULL); "
                 "INSERT INTO SIM_RELATIONS VALUES ('FORMATO_PERDIDO', 203, 3, 0); "
                 "INSERT INTO SIM_FORMATS VALUES (203, 2); "
                 "INSERT INTO SIM_RELATIONS VALUES ('RDB$SISTEMA', 5, 1, 1); "
                 // Pages of existing relations, and of relation 150 that has no table (two).
                 "INSERT INTO SIM_PAGES VALUES (300, 200, 4); "
                 "INSERT INTO SIM_PAGES VALUES (301, 5, 4); "
                 "INSERT INTO SIM_PAGES VALUES (302, 150, 4); "
                 "INSERT INTO SIM_PAGES VALUES (303, 150, 6); "
                 "END"));
    QString sql = repositoryCatalogueSql();
    sql.replace(QStringLiteral("FROM RDB$RELATIONS R"), QStringLiteral("FROM SIM_RELATIONS R"));
    sql.replace(QStringLiteral("FROM RDB$FORMATS F"), QStringLiteral("FROM SIM_FORMATS F"));
    sql.replace(QStringLiteral("FROM RDB$PAGES P"), QStringLiteral("FROM SIM_PAGES P"));
    ASSERT_NE(sql, repositoryCatalogueSql());
    QMap<QString, int> flags;
    QStringList orphans;
    for (const auto &r : rows(db, sql)) {
        if (r[0].toString() == u"T"_qs)
            flags.insert(r[1].toString(), r[3].toInt());
        else if (r[0].toString() == u"P"_qs)
            orphans << r[1].toString().trimmed();
    }
    EXPECT_EQ(orphans, QStringList{QStringLiteral("150")});
    const QMap<QString, int> expected{{QStringLiteral("SAUDAVEL"), 0},
                                      {QStringLiteral("FORMATO_ZERO"), 1},
                                      {QStringLiteral("SEM_FORMATO"), 1},
                                      {QStringLiteral("FORMATO_PERDIDO"), 1}};
    EXPECT_EQ(flags, expected);
    // On the real catalogue of a fresh database nothing is flagged, nor any page orphaned.
    for (const auto &r : rows(db, repositoryCatalogueSql())) {
        EXPECT_NE(r[0].toString(), u"P"_qs) << r[1].toString().toStdString();
        if (r[0].toString() == u"T"_qs)
            EXPECT_EQ(r[3].toInt(), 0) << r[1].toString().toStdString();
    }
    EXPECT_TRUE(tableHasUsableFormat(db, QStringLiteral("SIM_PAGES")));
    EXPECT_FALSE(tableHasUsableFormat(db, QStringLiteral("NAO_EXISTE")));
    removeConnection(db);

    RepositoryDamage damage;
    damage.unusableTables << QStringLiteral("ZARN_LOG");
    damage.orphanPageRelations << 150;
    EXPECT_TRUE(damage.isDamaged());
    const QString message = unusableTablesMessage(damage.damagedObjects());
    EXPECT_TRUE(message.contains(QStringLiteral("\r\nZARN_LOG\r\n")));
    EXPECT_TRUE(message.contains(QStringLiteral("páginas da tabela nº 150, que não existe mais")));
    EXPECT_TRUE(message.contains(QStringLiteral("cópia de segurança")));
}

// Run by the test below in several processes at once: upgrades the repository named in the
// environment, answering Yes to any question (the worst a user can do), and prints every
// question, message and failure row.
TEST(RepositoryUpgradeStations, DISABLED_Station)
{
    const QString path = qEnvironmentVariable("TOLVAREN_TEST_STATION_DB");
    ASSERT_FALSE(path.isEmpty());
    QSqlDatabase db = openFirebird(path);
    ASSERT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
    ScopedRecordingSink answers;
    for (int i = 0; i < 10; ++i)
        answers.sink.queueAnswer(true);
    // The stations start their upgrade at the same moment.
    std::printf("ready\n");
    std::fflush(stdout);
    char go[16];
    ASSERT_TRUE(std::fgets(go, sizeof go, stdin));
    TRepositoryUpgrade upgrade(db);
    QStringList statements;
    try {
        upgrade.UpgradeRepository(statements);
    } catch (const Error &error) {
        ADD_FAILURE() << "error: " << error.what();
    } catch (const Abort &) {
        ADD_FAILURE() << "aborted";
    }
    std::printf("recorded %d\n", upgrade.stepsRecorded());
    std::fflush(stdout);
    for (const QString &question : answers.sink.questions())
        ADD_FAILURE() << "question: " << question.toStdString();
    for (const auto &entry : answers.sink.entries())
        ADD_FAILURE() << "message: " << entry.text.toStdString();
    for (const auto &r : rows(db, QStringLiteral("SELECT ZARN_VERSAO_ID, ZARN_MSG FROM "
                                                 "ZARN_VERSAO WHERE ZARN_ERRO <> 'N'")))
        ADD_FAILURE() << r[0].toInt() << ": " << text(r[1]).toStdString();
    removeConnection(db);
}

std::unique_ptr<QProcess> startStation(const QString &path)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TOLVAREN_TEST_STATION_DB"), path);
    auto station = std::make_unique<QProcess>();
    startsClean(*station);
    station->setProcessEnvironment(env);
    station->setProcessChannelMode(QProcess::MergedChannels);
    station->start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_also_run_disabled_tests"),
                    QStringLiteral("--gtest_filter=RepositoryUpgradeStations.DISABLED_Station")});
    return station;
}

bool waitForReady(QProcess &station, QByteArray &seen)
{
    if (!station.waitForStarted())
        return false;
    while (!seen.contains("ready\n") && station.waitForReadyRead(60000))
        seen += station.readAll();
    return seen.contains("ready\n");
}

// A repository in `dir` with the base schema alone, which a new version of the program
// upgrades on every station that connects; empty when it could not be made.
QString newRepository(const TempDir &dir)
{
    FirebirdCreateOptions options;
    options.database = dir.filePath(QStringLiteral("Tolvaren.GDB"));
    options.password = QStringLiteral("masterkey");
    try {
        createBaseRepository(options);
    } catch (const Error &error) {
        ADD_FAILURE() << error.what();
        return {};
    }
    return options.database;
}

// `count` stations waiting for "go"; fewer when one did not get ready.
std::vector<std::unique_ptr<QProcess>> readyStations(const QString &path, int count)
{
    std::vector<std::unique_ptr<QProcess>> stations;
    for (int i = 0; i < count; ++i)
        stations.push_back(startStation(path));
    for (auto &station : stations) {
        QByteArray seen;
        if (!waitForReady(*station, seen)) {
            ADD_FAILURE() << seen.toStdString();
            return {};
        }
    }
    return stations;
}

// Pauses the upgrade once, after a given step is recorded.
class PausingView : public RepositoryUpgradeView
{
public:
    int afterStep = 0;
    std::function<void()> pause;
    void AddVersionListItem(const VersionListItem &item) override
    {
        if (item.step == afterStep && pause)
            std::exchange(pause, {})();
    }
};

// A station that connects while another is in the middle of the upgrade (between two steps,
// with no transaction open) waits until that one is done and then runs no step itself.
TEST(RepositoryUpgradeStations, AStationThatConnectsDuringAnUpgradeWaitsForIt)
{
    TempDir dir;
    const QString path = newRepository(dir);
    ASSERT_FALSE(path.isEmpty());
    QSqlDatabase db = openFirebird(path);
    ASSERT_TRUE(db.isOpen());
    std::unique_ptr<QProcess> second;
    QByteArray output;
    PausingView view;
    view.afterStep = 10;
    view.pause = [&] {
        second = startStation(path);
        ASSERT_TRUE(waitForReady(*second, output)) << output.toStdString();
        second->write("go\n");
        second->waitForBytesWritten();
        // Time enough for the second station to run many steps, were it let through.
        QThread::msleep(4000);
    };
    {
        ScopedRecordingSink quiet;
        TRepositoryUpgrade upgrade(db, &view);
        QStringList statements;
        upgrade.UpgradeRepository(statements);
        EXPECT_EQ(upgrade.stepsRecorded(), usedStepCount());
    }
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->waitForFinished(300000));
    output += second->readAll();
    EXPECT_EQ(second->exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("recorded 0\n")) << output.toStdString();
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_VERSAO WHERE ZARN_ERRO = 'N'")),
              usedStepCount());
    removeConnection(db);
}

// Stations started one shortly after another on a repository to upgrade: none is asked anything
// while another upgrades, and every step ends recorded once, as done.
TEST(RepositoryUpgradeStations, TwoAndFourFinishWithEveryStepRecordedOnce)
{
    for (const int count : {2, 4, 2, 4}) {
        SCOPED_TRACE(count);
        TempDir dir;
        const QString path = newRepository(dir);
        ASSERT_FALSE(path.isEmpty());
        auto stations = readyStations(path, count);
        ASSERT_EQ(int(stations.size()), count);
        // The first starts at once, the others while it upgrades.
        for (auto &station : stations) {
            station->write("go\n");
            station->waitForBytesWritten();
            QThread::msleep(QRandomGenerator::global()->bounded(600));
        }
        for (auto &station : stations) {
            EXPECT_TRUE(station->waitForFinished(300000));
            const QString output = QString::fromUtf8(station->readAll());
            EXPECT_EQ(station->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(station->exitCode(), 0) << output.toStdString();
        }
        QSqlDatabase db = openFirebird(path);
        EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_VERSAO")), usedStepCount());
        EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_VERSAO WHERE ZARN_ERRO = 'N'")),
                  usedStepCount());
        EXPECT_TRUE(InspectRepository(db, allSteps()).isEmpty());
        removeConnection(db);
    }
}

// Four stations that start their upgrade of a repository at the same moment, round after
// round. Not part of the normal run (it takes long): scripts/upgrade-stations.sh runs it and
// prints its figures. A round is damaged when a station failed, asked or reported anything,
// or the repository does not end with every step recorded once, as done, with its objects.
TEST(RepositoryUpgradeStations, DISABLED_FourStationsLoop)
{
    const int rounds = qEnvironmentVariableIsSet("TOLVAREN_STATION_ROUNDS")
                           ? qEnvironmentVariableIntValue("TOLVAREN_STATION_ROUNDS")
                           : 50;
    int damaged = 0;
    for (int round = 1; round <= rounds; ++round) {
        TempDir dir;
        const QString path = newRepository(dir);
        ASSERT_FALSE(path.isEmpty());
        auto stations = readyStations(path, 4);
        ASSERT_EQ(stations.size(), 4u);
        for (auto &station : stations)
            station->write("go\n");
        QStringList problems;
        for (auto &station : stations) {
            station->waitForBytesWritten();
            const bool finished = station->waitForFinished(600000);
            const QString output = QString::fromUtf8(station->readAll());
            if (!finished || station->exitStatus() != QProcess::NormalExit ||
                station->exitCode() != 0) {
                for (const QString &line : output.split(u'\n'))
                    if (line.contains(QLatin1String("Failure")) || line.contains(QLatin1String(": ")))
                        problems << line.trimmed();
                if (problems.isEmpty())
                    problems << QStringLiteral("station ended badly");
            }
        }
        QSqlDatabase db = openFirebird(path);
        const int done = scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_VERSAO WHERE "
                                                   "ZARN_ERRO = 'N'"));
        if (done != usedStepCount())
            problems << QStringLiteral("%1 of %2 steps done").arg(done).arg(usedStepCount());
        if (!InspectRepository(db, allSteps()).isEmpty())
            problems << QStringLiteral("objects missing or damaged");
        removeConnection(db);
        damaged += !problems.isEmpty();
        std::printf("round %2d: %s\n", round,
                    problems.isEmpty() ? "ok" : qPrintable(problems.join(QStringLiteral("; "))));
        std::fflush(stdout);
    }
    std::printf("%d rounds of four stations: %d damaged\n", rounds, damaged);
    EXPECT_EQ(damaged, 0);
}

} // namespace
