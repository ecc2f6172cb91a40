#include "service/tests/daemonfixture.h"

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The unattended case: nothing but the daemon has the repository open when it is stopped.
TEST(DaemonStop, AloneOnItsRepositoryItEndsSoonAfterSigterm)
{
    for (const bool active : {false, true}) {
        SCOPED_TRACE(active ? "schedules loaded" : "service not active");
        ScheduleHome home;
        Project project;
        home.settings().SetIni(SectionBaseTolvaren, repositoryIni(project.repoPath));
        project.setConfig(QStringLiteral("ATIVAR_SERVICE"),
                          active ? QStringLiteral("S") : QStringLiteral("N"));
        if (active) {
            // A schedule that falls due long after the test.
            addSchedule(project.repo, project.id, 3, QDate::currentDate(),
                        QTime::currentTime().addSecs(7200));
        }
        removeConnection(project.repo);

        Daemon daemon(home.path());
        const QString last = active ? QStringLiteral("Iniciado Serviço de Agendamento")
                                    : QStringLiteral("não iniciado");
        ASSERT_TRUE(waitUntil([&] { return dayLog(home.path()).contains(last); }, 60000))
            << dayLog(home.path()).toStdString();
        EXPECT_EQ(daemon.terminate(5000), 0) << dayLog(home.path()).toStdString();
    }
}

} // namespace
