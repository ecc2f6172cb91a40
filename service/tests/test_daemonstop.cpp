#include "service/tests/daemonfixture.h"

#include "testsupport/loopbackserver.h"

#include <QElapsedTimer>
#include <atomic>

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

// A repository address whose server accepts and never answers: the start-up waits for it,
// and a stop still ends the daemon at once.
TEST(DaemonStop, WhileTheRepositoryNeverAnswersItEndsSoonAfterSigterm)
{
    struct SilentServer : LoopbackServer
    {
        ~SilentServer() override { stop(); }
        void serve(QTcpSocket *) override { asked = true; }
        std::atomic<bool> asked{false};
    } silent;
    ASSERT_TRUE(silent.start());
    ScheduleHome home;
    IniConnection repository = repositoryIni(QStringLiteral("/dados/Tolvaren.GDB"));
    repository.Host = QStringLiteral("127.0.0.1/%1").arg(silent.serverPort());
    home.settings().SetIni(SectionBaseTolvaren, repository);

    Daemon daemon(home.path());
    ASSERT_TRUE(waitUntil([&] { return silent.asked.load(); }, 30000));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(daemon.terminate(5000), 0) << dayLog(home.path()).toStdString();
    EXPECT_LT(clock.elapsed(), 5000);
}

} // namespace
