// A new repository's upgrade killed (SIGKILL) at random moments, round after round, as a
// power cut or an impatient user does. Not part of the normal run (it takes minutes):
// scripts/upgrade-kill-loop.sh runs it and prints its figures.
#include "common/childprocess.h"
#include "common/error.h"
#include "repository/repositorycreation.h"
#include "repository/repositoryhealth.h"
#include "repository/repositoryupgrade.h"
#include "repositoryfixture.h"
#include "testsupport/testsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSet>
#include <csignal>
#include <cstdio>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// One station: connects the repository named in the environment and upgrades it, then says
// how it ended ("done", "damaged" when the check refused the repository, or the error).
TEST(UpgradeKills, DISABLED_Station)
{
    const QString path = qEnvironmentVariable("TOLVAREN_TEST_STATION_DB");
    ASSERT_FALSE(path.isEmpty());
    QSqlDatabase db = openFirebird(path);
    ASSERT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
    ScopedRecordingSink quiet;
    const char *outcome = "done";
    try {
        TRepositoryUpgrade upgrade(db);
        QStringList statements;
        upgrade.UpgradeRepository(statements);
    } catch (const Abort &) {
        outcome = "damaged";
    } catch (const Error &error) {
        std::printf("error %s\n", error.what());
        outcome = "error";
    }
    std::printf("%s\n", outcome);
    std::fflush(stdout);
    removeConnection(db);
}

struct Round
{
    int kills = 0;
    int reportedAtRun = 0;      // the station run (1-based) whose check refused it; 0 never
    QStringList unusable;       // tables without a usable format at the end
    QList<int> orphans;         // relation ids with pages and no table at the end
    QStringList doneButDamaged; // steps recorded as done whose table is unusable
    bool complete = false;      // every step recorded as done
};

// Runs a station on the repository; kills it after `killAfterMs` unless it ends first.
// Returns its last line, or "killed".
QString runStation(const QString &path, int killAfterMs)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TOLVAREN_TEST_STATION_DB"), path);
    QProcess station;
    startsClean(station);
    station.setProcessEnvironment(env);
    station.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_also_run_disabled_tests"),
                   QStringLiteral("--gtest_filter=UpgradeKills.DISABLED_Station")});
    if (!station.waitForStarted())
        return QStringLiteral("not started");
    if (killAfterMs >= 0 && !station.waitForFinished(killAfterMs)) {
        ::kill(pid_t(station.processId()), SIGKILL);
        station.waitForFinished();
        return QStringLiteral("killed");
    }
    station.waitForFinished(600000);
    const QStringList lines = QString::fromUtf8(station.readAllStandardOutput())
                                  .split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines)
        if (line == QLatin1String("done") || line == QLatin1String("damaged") ||
            line.startsWith(QLatin1String("error")))
            return line;
    return QStringLiteral("no outcome");
}

QString newRepository(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("Tolvaren.GDB"));
    ScopedRecordingSink quiet;
    EXPECT_TRUE(CreateRepositoryDatabase(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"),
                                         QStringLiteral("8192"), QStringLiteral("ISO8859_1"),
                                         QStringLiteral("3")));
    return path;
}

TEST(UpgradeKills, DISABLED_KillLoop)
{
    const int rounds = qEnvironmentVariableIsSet("TOLVAREN_KILL_ROUNDS")
                           ? qEnvironmentVariableIntValue("TOLVAREN_KILL_ROUNDS")
                           : 20;
    const quint32 seed = qEnvironmentVariableIsSet("TOLVAREN_KILL_SEED")
                             ? quint32(qEnvironmentVariableIntValue("TOLVAREN_KILL_SEED"))
                             : QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    std::printf("seed %u\n", seed);

    // How long an upgrade takes here, so that the kills fall anywhere inside one.
    qint64 fullMs = 0;
    {
        TempDir dir;
        const QString path = newRepository(dir.path());
        QElapsedTimer clock;
        clock.start();
        ASSERT_EQ(runStation(path, -1), QStringLiteral("done"));
        fullMs = clock.elapsed();
    }
    std::printf("one whole upgrade: %lld ms\n", fullMs);

    QList<Round> results;
    const int maxKills = 6;
    for (int r = 0; r < rounds; ++r) {
        TempDir dir;
        const QString path = newRepository(dir.path());
        Round round;
        // Several kills at random moments, then a station that may finish.
        for (int run = 1;; ++run) {
            const bool kill = round.kills < maxKills && random.bounded(8) != 0;
            const QString outcome =
                runStation(path, kill ? int(random.bounded(quint32(fullMs))) : -1);
            if (outcome == QLatin1String("killed")) {
                ++round.kills;
                continue;
            }
            if (outcome == QLatin1String("damaged") && !round.reportedAtRun)
                round.reportedAtRun = run;
            if (outcome != QLatin1String("done") || round.kills >= maxKills)
                break;
            // A finished upgrade: the next start must find nothing to do.
            EXPECT_EQ(runStation(path, -1), QStringLiteral("done"));
            break;
        }
        QSqlDatabase db = openFirebird(path);
        const RepositoryDamage damage =
            InspectRepository(db, upgradeStepsPart1() + upgradeStepsPart2());
        round.unusable = damage.unusableTables;
        round.orphans = damage.orphanPageRelations;
        QSet<QString> unusable(damage.unusableTables.cbegin(), damage.unusableTables.cend());
        for (const UpgradeStep &step : upgradeStepsPart1() + upgradeStepsPart2()) {
            const UpgradeStepObject object = upgradeStepObject(step);
            if (object.kind != UpgradeStepObject::Kind::Table || !unusable.contains(object.name))
                continue;
            if (scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_VERSAO WHERE "
                                          "ZARN_VERSAO_ID = %1 AND ZARN_ERRO = 'N'")
                               .arg(step.number)) > 0)
                round.doneButDamaged << QStringLiteral("%1 %2").arg(step.number).arg(object.name);
        }
        if (!damage.isDamaged())
            round.complete = scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_VERSAO WHERE "
                                                       "ZARN_ERRO = 'N'")) ==
                             upgradeStepsPart1().size() + upgradeStepsPart2().size();
        removeConnection(db);
        std::printf("round %2d: %d kills; damage %s; reported at run %d; recorded as done while "
                    "damaged: %s; complete %s\n",
                    r + 1, round.kills,
                    damage.isDamaged() ? qPrintable(damage.damagedObjects().join(u',')) : "none",
                    round.reportedAtRun,
                    round.doneButDamaged.isEmpty() ? "none"
                                                   : qPrintable(round.doneButDamaged.join(u',')),
                    round.complete ? "yes" : "no");
        std::fflush(stdout);
        results << round;
    }

    int kills = 0, damaged = 0, reported = 0, doneButDamaged = 0, complete = 0;
    for (const Round &round : results) {
        kills += round.kills;
        damaged += !round.unusable.isEmpty() || !round.orphans.isEmpty();
        reported += round.reportedAtRun > 0;
        doneButDamaged += !round.doneButDamaged.isEmpty();
        complete += round.complete;
        // A damaged step is never recorded as done, and damage is reported on connect.
        EXPECT_TRUE(round.doneButDamaged.isEmpty()) << round.doneButDamaged.join(u',').toStdString();
        if (!round.unusable.isEmpty() || !round.orphans.isEmpty())
            EXPECT_GT(round.reportedAtRun, 0);
        else
            EXPECT_TRUE(round.complete);
    }
    std::printf("%d rounds, %d kills: %d damaged, %d reported on connect, %d with a damaged step "
                "recorded as done, %d complete\n",
                int(results.size()), kills, damaged, reported, doneButDamaged, complete);
}

} // namespace
