// A new repository's creation and first upgrade killed (SIGKILL) at random moments, as a
// power cut or an impatient user does. The loop (DISABLED_KillLoop) takes minutes and is not
// part of the normal run: scripts/upgrade-kill-loop.sh runs it and prints its figures.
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

// One station as a user meets it: creates the repository named in the environment when it
// is not there (the create button), then connects, which upgrades it; then says how it
// ended ("done", "damaged" when the check refused the repository, or the error).
TEST(UpgradeKills, DISABLED_Station)
{
    const QString path = qEnvironmentVariable("TOLVAREN_TEST_STATION_DB");
    ASSERT_FALSE(path.isEmpty());
    ScopedRecordingSink quiet;
    if (!QFileInfo::exists(path)) {
        if (!CreateRepositoryDatabase(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"),
                                      QStringLiteral("8192"), QStringLiteral("ISO8859_1"),
                                      QStringLiteral("3"))) {
            std::printf("error creating: %s\n",
                        quiet.sink.entries().isEmpty()
                            ? ""
                            : qPrintable(quiet.sink.entries().first().text));
            return;
        }
    }
    QSqlDatabase db = openFirebird(path);
    ASSERT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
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

// What a kill left under the repository's name.
enum class Left { Nothing, Whole, Partial };

Left whatIsLeft(const QString &path, QString *detail = nullptr)
{
    if (!QFileInfo::exists(path))
        return Left::Nothing;
    QSqlDatabase db = openFirebird(path);
    const RepositoryDamage damage =
        InspectRepository(db, upgradeStepsPart1() + upgradeStepsPart2());
    const int done = scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_VERSAO WHERE "
                                               "ZARN_ERRO = 'N'"));
    removeConnection(db);
    const int all = upgradeStepsPart1().size() + upgradeStepsPart2().size();
    if (detail)
        *detail = QStringLiteral("%1 of %2 steps done; damage: %3")
                      .arg(done)
                      .arg(all)
                      .arg(damage.isDamaged() ? damage.damagedObjects().join(u',')
                                              : QStringLiteral("none"));
    return damage.isEmpty() && done == all ? Left::Whole : Left::Partial;
}

qint64 wholeStationMs()
{
    TempDir dir;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(runStation(dir.filePath(QStringLiteral("Tolvaren.GDB")), -1), QStringLiteral("done"));
    return clock.elapsed();
}

// Killed while it creates a repository, a station leaves nothing under the repository's name,
// or a whole repository; the next one makes it and leaves no trace of the killed ones.
TEST(UpgradeKills, ACreationKilledLeavesNoHalfMadeRepository)
{
    const qint64 fullMs = wholeStationMs();
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("Tolvaren.GDB"));
    for (const double at : {0.2, 0.5, 0.8}) {
        SCOPED_TRACE(at);
        runStation(path, int(double(fullMs) * at));
        QString detail;
        EXPECT_NE(whatIsLeft(path, &detail), Left::Partial) << detail.toStdString();
    }
    EXPECT_EQ(runStation(path, -1), QStringLiteral("done"));
    EXPECT_EQ(whatIsLeft(path), Left::Whole);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Tolvaren.GDB")});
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

    // How long a creation and its connection take here, so that the kills fall anywhere.
    const qint64 fullMs = wholeStationMs();
    std::printf("one whole creation and connection: %lld ms\n", fullMs);

    const int maxKills = 6;
    int kills = 0, partial = 0, refused = 0, whole = 0;
    for (int r = 0; r < rounds; ++r) {
        TempDir dir;
        const QString path = dir.filePath(QStringLiteral("Tolvaren.GDB"));
        int roundKills = 0, partialAfterKill = 0;
        bool roundRefused = false;
        // Several kills at random moments, then a station that finishes.
        for (;;) {
            const bool kill = roundKills < maxKills && random.bounded(8) != 0;
            const QString outcome =
                runStation(path, kill ? int(random.bounded(quint32(fullMs))) : -1);
            if (outcome == QLatin1String("killed")) {
                ++roundKills;
                partialAfterKill += whatIsLeft(path) == Left::Partial;
                continue;
            }
            roundRefused = outcome != QLatin1String("done");
            break;
        }
        QString detail;
        const bool roundWhole = whatIsLeft(path, &detail) == Left::Whole;
        kills += roundKills;
        partial += partialAfterKill > 0;
        refused += roundRefused;
        whole += roundWhole;
        EXPECT_FALSE(roundRefused);
        EXPECT_TRUE(roundWhole) << detail.toStdString();
        std::printf("round %2d: %d kills, %d left a half-made repository; last station %s; %s\n",
                    r + 1, roundKills, partialAfterKill, roundRefused ? "refused" : "done",
                    qPrintable(detail));
        std::fflush(stdout);
    }
    std::printf("%d rounds, %d kills: %d with a half-made repository after a kill, %d refused, "
                "%d whole at the end\n",
                rounds, kills, partial, refused, whole);
}

} // namespace
