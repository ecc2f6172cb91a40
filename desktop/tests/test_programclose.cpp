#include "engine/tests/schedulefixture.h"
#include "testsupport/homeprogram.h"

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The program connects the repository of its settings file when its window shows; nothing
// else has that repository open when the session ends it.
TEST(ProgramClose, AloneOnItsRepositoryItEndsSoonAfterSigterm)
{
    ScheduleHome home;
    Project project;
    home.settings().SetIni(SectionBaseTolvaren, repositoryIni(project.repoPath));
    const QString repository = project.repoPath;
    removeConnection(project.repo);

    HomeProgram desktop(QStringLiteral("Tolvaren"), home.path());
    ASSERT_TRUE(waitUntil([&] { return processHoldsFile(desktop.pid(), repository); }, 60000));
    EXPECT_EQ(desktop.terminate(5000), 0);
}

} // namespace
