// Under login control, a user whose group lacks a right tries every command of the program
// through each path that reaches it: the main menu, a menu window called directly, the project
// tree's popup and shortcuts, a drop onto the tree and the schedule window's buttons. Each is
// refused before it opens or changes anything; a group that holds the right gets through.
#include "guardfixture.h"
#include "menupermissions.h"
#include "schedules/frmagendarconversao.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

const QString refusal = QStringLiteral("Usuário sem permissão de acesso a esta opção.");

class GuardPathsTest : public GuardTest
{
protected:
    void SetUp() override
    {
        GuardTest::SetUp();
        SetConfigValue(QStringLiteral("ATIVA_CONTROLE_USUARIO"), QStringLiteral("S"), prep);
    }
    // Tries a command: it must show no window, change no row and say that it is refused.
    void expectRefused(const QString &what, const std::function<void()> &call)
    {
        GuardTest::expectRefused(what, refusal, call);
    }
};

TEST_F(GuardPathsTest, LimitedUserIsRefusedOnEveryPath)
{
    connectAs(QStringLiteral("operador"));

    // The main menu: every entry the group lacks is disabled, and refuses when reached anyway.
    QMenuBar *bar = main->menuBar();
    QStringList names;
    ListMenuItems(bar, names, 1);
    int tried = 0;
    for (const QString &name : names) {
        QAction *entry = main->menuItem(name);
        ASSERT_NE(entry, nullptr) << name.toStdString();
        if (entry->menu() || entry->parent() == bar || name == QLatin1String("Logs1") ||
            name == QLatin1String("Sair1") || !entry->isVisible())
            continue;
        EXPECT_FALSE(entry->isEnabled()) << name.toStdString();
        entry->setEnabled(true);
        expectRefused(QStringLiteral("menu ") + name, [entry] { entry->trigger(); });
        ++tried;
    }
    EXPECT_GE(tried, 15);
    for (auto it = desktopSeams().menuWindows.begin(); it != desktopSeams().menuWindows.end(); ++it) {
        if (it.key() == QLatin1String("Logs1"))
            continue;
        const auto open = it.value();
        expectRefused(QStringLiteral("direct ") + it.key(), [this, open] { open(main.get()); });
    }

    // The project tree: the popup shows the commands disabled, their shortcuts do nothing,
    // and a handler reached anyway refuses.
    TfrmFrameSourceDatabase *tree = browser();
    tree->UpdateMenuStates();
    main->activateWindow();
    tree->lstListaConverao->setFocus();
    QTest::qWait(20);
    ASSERT_EQ(QApplication::focusWidget(), tree->lstListaConverao);
    for (QAction *entry : {tree->CriarPasta1, tree->CriarUmaNovaConverso1, tree->DeletarConverso1,
                           tree->RenomearConverso1, tree->ClonarConverso1, tree->RemoverConversoPasta1,
                           tree->AgendarConverso1, tree->Documentao1, tree->VariveisdeEntrada1,
                           tree->AtivarTodosGatilhos2, tree->InativarTodosGatilhos1}) {
        const QString name = entry->objectName();
        EXPECT_FALSE(entry->isEnabled()) << name.toStdString();
        if (!entry->shortcut().isEmpty()) {
            const QStringList before = repositoryState();
            guard.sink.clear();
            const QKeySequence keys = entry->shortcut();
            main->activateWindow();
            tree->lstListaConverao->setFocus();
            QTest::qWait(10);
            EXPECT_EQ(windowsOpenedBy([&] { QTest::keySequence(tree->lstListaConverao, keys); }),
                      QStringList())
                << name.toStdString();
            EXPECT_EQ(repositoryState(), before) << name.toStdString();
            EXPECT_TRUE(guard.sink.questions().isEmpty()) << name.toStdString();
        }
        entry->setEnabled(true);
        expectRefused(QStringLiteral("tree ") + name, [entry] { entry->trigger(); });
    }
    // A drop of the project onto the folder would move it.
    QTreeWidgetItem *project = tree->lstListaConverao->currentItem();
    QTreeWidgetItem *folder = tree->lstListaConverao->findItems(QStringLiteral("Pasta"), Qt::MatchExactly).value(0);
    ASSERT_NE(folder, nullptr);
    expectRefused(QStringLiteral("drop"), [&] {
        tree->lstListaConverao->dragStarted(project);
        tree->lstListaConverao->dropped(folder);
    });

    // The schedule window reached directly: its commands are disabled and refuse.
    TfrmAgendarConversao schedules(main.get(), QStringLiteral("Projeto Ação"), projectId);
    schedules.show();
    for (QPushButton *button : {schedules.btnNovoAgend, schedules.btnRemoverAgend,
                                schedules.btnExecutarAgend, schedules.btnAgendamentosAtivos}) {
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        button->setEnabled(true);
        expectRefused(QStringLiteral("schedule ") + button->objectName(), [button] { button->click(); });
    }
    EXPECT_TRUE(schedules.btnLog->isEnabled());
    schedules.close();

    // Leaving is never refused.
    EXPECT_TRUE(main->btnFechar->isEnabled());
}

TEST_F(GuardPathsTest, GroupWithTheRunStepsSchedulesButNotTheManager)
{
    connectAs(QStringLiteral("executor"));
    TfrmFrameSourceDatabase *tree = browser();
    tree->UpdateMenuStates();
    EXPECT_TRUE(tree->AgendarConverso1->isEnabled());
    EXPECT_TRUE(tree->DeletarConverso1->isEnabled()); // the group holds the mapping step

    // The shortcut reaches the schedule window; there the manager stays refused.
    bool managerDisabled = false;
    QString managerAnswer;
    whenWindowShows(QStringLiteral("frmAgendarConversao"), [&](QWidget *w) {
        auto &window = *static_cast<TfrmAgendarConversao *>(w);
        EXPECT_TRUE(window.btnExecutarAgend->isEnabled());
        managerDisabled = !window.btnAgendamentosAtivos->isEnabled();
        window.btnAgendamentosAtivos->setEnabled(true);
        guard.sink.clear();
        QStringList opened = windowsOpenedBy([&] { window.btnAgendamentosAtivos->click(); }, &window);
        EXPECT_EQ(opened, QStringList());
        managerAnswer = guard.sink.entries().value(0).text;
        window.close();
    });
    QTest::keySequence(tree->lstListaConverao, tree->AgendarConverso1->shortcut());
    QTest::qWait(50);
    EXPECT_TRUE(managerDisabled);
    EXPECT_EQ(managerAnswer, refusal);
}

} // namespace
