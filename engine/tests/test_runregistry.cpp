#include "run/executarscript.h"
#include "run/runregistry.h"

#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

using namespace tolvaren;

namespace {

std::atomic<int> g_stoppedCleanly{0};

// Works until asked to stop, then ends as a run ends its batch.
void untilStopped(TExecutarScript &run)
{
    while (!run.control().checkpoint())
        QThread::msleep(5);
    ++g_stoppedCleanly;
}

} // namespace

TEST(RunRegistry, StopsEveryWorkingRunAndWaitsForIt)
{
    // The export kind stands in for any run; this program runs no real export.
    TExecutarScript::setRunRoutine(3, untilStopped);
    EXPECT_FALSE(anyRunWorking());
    auto first = std::make_unique<TExecutarScript>();
    auto second = std::make_unique<TExecutarScript>();
    for (auto *run : {first.get(), second.get()}) {
        run->TipoExecucao = 3;
        run->start();
    }
    EXPECT_TRUE(anyRunWorking());
    int pumped = 0;
    stopWorkingRuns([&] { ++pumped; });
    EXPECT_TRUE(first->isFinished());
    EXPECT_TRUE(second->isFinished());
    EXPECT_EQ(g_stoppedCleanly.load(), 2);
    EXPECT_FALSE(anyRunWorking());

    // A run that is gone is no longer looked at.
    first.reset();
    second.reset();
    stopWorkingRuns({});
    EXPECT_FALSE(anyRunWorking());
}
