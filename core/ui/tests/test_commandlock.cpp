/*
 * Runs one command under the lock and lets it try everything from inside: a second start, a click
 * on its own window, a click on another window and changes to its own buttons. The holders it
 * passes mix a panel with two actions, one of them disabled beforehand. After the command ends,
 * and again after one that throws, the same widgets are checked and clicked once more.
 */
#include "commandlock.h"
#include "testsupport/testsupport.h"

#include "common/error.h"

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace tolvaren;

TEST(CommandLock, RefusesANestedStartBlocksItsWindowAndGivesBackWhatItDisabled)
{
    QWidget window;
    auto *panel = new QWidget(&window);
    auto *start = new QPushButton(QStringLiteral("Iniciar"), panel);
    auto *off = new QPushButton(QStringLiteral("Desligado"), panel);
    off->setEnabled(false);
    auto *elsewhere = new QPushButton(QStringLiteral("Outro"), &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(panel);
    layout->addWidget(elsewhere);
    (new QVBoxLayout(panel))->addWidget(start);
    panel->layout()->addWidget(off);
    QAction action(QStringLiteral("Executar"));
    QAction disabledAction(QStringLiteral("Parar"));
    disabledAction.setEnabled(false);
    // Without a parent this is a top-level window of its own, outside the window being blocked.
    QWidget dialog; // a window the command opens
    auto *answer = new QPushButton(QStringLiteral("OK"), &dialog);
    window.show();
    dialog.show();
    QSignalSpy elsewhereClicks(elsewhere, &QPushButton::clicked);
    QSignalSpy answerClicks(answer, &QPushButton::clicked);

    TCommandLock lock;
    bool nestedRan = false;
    const bool ran = lock.run({panel, &action, &disabledAction}, [&] {
        EXPECT_TRUE(lock.isRunning());
        // The button is not in the list: a disabled parent panel is enough for isEnabled() to
        // answer false.
        EXPECT_FALSE(start->isEnabled());
        EXPECT_FALSE(action.isEnabled());
        // The return value shows the refusal, and the flag shows that the refused body did not
        // run.
        EXPECT_FALSE(lock.run({}, [&] { nestedRan = true; }));
        // The command sets its own buttons; that survives the lock.
        start->setEnabled(false);
        // Both buttons end opposite to how they began, so a lock that put back the state of the
        // panel's children would fail the checks below.
        off->setEnabled(true);
        QTest::mouseClick(elsewhere, Qt::LeftButton);
        QTest::mouseClick(answer, Qt::LeftButton);
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(nestedRan);
    EXPECT_EQ(elsewhereClicks.count(), 0) << "the command's window takes no clicks while it runs";
    EXPECT_EQ(answerClicks.count(), 1) << "the dialogs it opens do";
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(off->isEnabled());
    EXPECT_TRUE(action.isEnabled());
    EXPECT_FALSE(disabledAction.isEnabled()) << "only what was enabled is enabled again";
    // The click refused during the run was dropped, not queued: the count goes from 0 to 1 here,
    // not to 2.
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    EXPECT_EQ(elsewhereClicks.count(), 1);

    // A failing command leaves the lock free and the holders restored.
    EXPECT_THROW(lock.run({panel}, [] { throw Error(QStringLiteral("falhou")); }), Error);
    EXPECT_FALSE(lock.isRunning());
    EXPECT_TRUE(panel->isEnabled());
    QTest::mouseClick(elsewhere, Qt::LeftButton);
    EXPECT_EQ(elsewhereClicks.count(), 2);
}
