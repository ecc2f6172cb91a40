/*
 * Drives the window helpers and the menu permission functions against real Qt widgets. The wait
 * window and the registered main window outlive a single call, so the tests that use them free the
 * one and reset the other before they end. Where a call would block in a modal dialog, the test
 * queues the answer beforehand or builds the dialog without running it. Notices are checked
 * relative to a main window that is never shown.
 */
#include "frmaguarde.h"
#include "menupermissions.h"
#include "testsupport/testsupport.h"
#include "windowhelpers.h"

#include "common/error.h"

#include <QAction>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace tolvaren;
using namespace tolvaren::test;

TEST(WaitMessage, OneWindowKeepsTheLastNonBlankMessageAndHidesOnF)
{
    // Starts from no wait window, whatever ran earlier in the process; otherwise the null check
    // after the first "F" would depend on the order of the tests.
    FreeWaitWindow();
    ShowWaitMessage(QStringLiteral("ignored"), QStringLiteral("F"));
    EXPECT_EQ(waitWindow(), nullptr) << "\"F\" before any \"A\" makes nothing";

    ShowWaitMessage(QStringLiteral("Aguarde Consultando Tabelas..."), QStringLiteral("A"));
    TfrmAguarde *first = waitWindow();
    ASSERT_NE(first, nullptr);
    ShowWaitMessage(QStringLiteral("Aguarde Consultando Campos..."), QStringLiteral("A"));
    EXPECT_EQ(waitWindow(), first);
    EXPECT_EQ(first->Label1()->text(), QStringLiteral("Aguarde Consultando Campos..."));
    // Blanks trim to an empty text, so the label keeps the previous message while the window is
    // still centred and shown again.
    ShowWaitMessage(QStringLiteral("   "), QStringLiteral("A"));
    EXPECT_EQ(first->Label1()->text(), QStringLiteral("Aguarde Consultando Campos..."));
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(first->windowFlags() & Qt::FramelessWindowHint);
    ShowWaitMessage(QString(), QStringLiteral("X"));
    EXPECT_TRUE(first->isVisible()) << "other kinds do nothing";
    ShowWaitMessage(QString(), QStringLiteral("F"));
    EXPECT_FALSE(first->isVisible());
    FreeWaitWindow();
}

TEST(Notices, ShowPerKindOverTheMainWindowAndHideByThemselves)
{
    QMainWindow window;
    window.resize(600, 400);
    setHelperMainWindow(&window);
    // Kind 3 is refused although a main window is set; the last check of this test is the opposite
    // case, a valid kind with no main window.
    EXPECT_EQ(ShowNotice(QStringLiteral("x"), 3), nullptr);
    QLabel *source = ShowNotice(QStringLiteral("  <b>Conectado</b> à Origem  "), 1);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->objectName(), QStringLiteral("AdvAlertWinOrig"));
    EXPECT_EQ(source->text(), QStringLiteral("<b>Conectado</b> à Origem"));
    // isVisibleTo asks whether the notice would show if its window did. The window is never shown
    // here, so isVisible would be false even for a notice that works.
    EXPECT_TRUE(source->isVisibleTo(&window));
    EXPECT_EQ(ShowNotice(QStringLiteral("again"), 1), source) << "one notice per kind";
    EXPECT_NE(ShowNotice(QStringLiteral("destino"), 2), source);
    auto *timer = source->findChild<QTimer *>(QStringLiteral("hideTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    // Restarting with a zero interval replaces the usual five seconds. The loop then lets events
    // run in 10 ms steps and stops as soon as the notice hides, giving up after 100 steps, about a
    // second.
    timer->setInterval(0);
    timer->start();
    for (int i = 0; i < 100 && source->isVisibleTo(&window); ++i)
        QTest::qWait(10);
    EXPECT_FALSE(source->isVisibleTo(&window));
    setHelperMainWindow(nullptr);
    EXPECT_EQ(ShowNotice(QStringLiteral("x"), 0), nullptr);
}

TEST(MemoForm, ShowsTheFieldReadOnlyAndClosesOnEscape)
{
    // A header but no rows: ShowMemoForm returns before it runs a dialog, so this call cannot
    // block the test.
    QStandardItemModel empty(0, 1);
    empty.setHorizontalHeaderLabels({QStringLiteral("OBS")});
    EXPECT_FALSE(ShowMemoForm(&empty, 0, QStringLiteral("OBS"), QStringLiteral("Obs")));

    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("OBS")});
    // The value sits in row 1, column 1, and the call below asks for "obs" in lower case, so both
    // the row and the case-blind header search are covered. The line break, quotes, backslash and
    // accents must arrive unchanged.
    model.setData(model.index(1, 1), QStringLiteral("linha 1\nlinha 2 \"aspas\" \\ çã"));
    std::unique_ptr<QDialog> dialog(createMemoForm(&model, 1, QStringLiteral("obs"), QStringLiteral("Observação")));
    ASSERT_TRUE(dialog);
    auto *memo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("Memo"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("linha 1\nlinha 2 \"aspas\" \\ çã"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Observação"));
    dialog->show();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    // Lengths are compared because selectedText gives a paragraph separator character where
    // toPlainText gives a line break; the texts differ but their sizes match.
    EXPECT_EQ(memo->textCursor().selectedText().size(), memo->toPlainText().size());
    // The key goes to the memo, not the dialog, so this passes only while the key filter is
    // installed on the memo too.
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

TEST(Helpers, HexColoursAndGridCells)
{
    EXPECT_EQ(HexToColor(QStringLiteral("FFFFE0")), QColor(255, 255, 224));
    EXPECT_EQ(HexToColor(QStringLiteral("3090cf")), QColor(48, 144, 207));
    EXPECT_THROW(HexToColor(QStringLiteral("GG0000")), Error);
    // Three valid hex digits still fail, because the length is checked as well as the digits.
    EXPECT_THROW(HexToColor(QStringLiteral("FFF")), Error);

    QWidget panel;
    auto *grid = new QGridLayout(&panel);
    grid->setObjectName(QStringLiteral("GridPanelVar"));
    auto *a = new QLabel(QStringLiteral("a"), &panel);
    auto *b = new QLabel(QStringLiteral("b"), &panel);
    // The helper takes column before row, here column 1 and row 2 of a grid of 2 columns by 3
    // rows, while itemAtPosition takes the row first.
    PlaceControlInGridPanel(grid, 2, 3, a, 1, 2, 1, 1, false);
    EXPECT_EQ(grid->itemAtPosition(2, 1)->widget(), a);
    PlaceControlInGridPanel(grid, 2, 3, b, 1, 2, 1, 1, true);
    EXPECT_EQ(grid->itemAtPosition(2, 1)->widget(), b);
    EXPECT_EQ(grid->indexOf(a), -1);
    try {
        // With 3 rows the valid ones are 0 to 2, so row 3 is the first refused. The message gives
        // the column first, hence [0,3].
        PlaceControlInGridPanel(grid, 2, 3, a, 0, 3, 1, 1, false);
        FAIL() << "row equal to the row count must be refused";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Valor [0,3] Fora da Faixa 'GridPanelVar'."));
    }
}

TEST(Helpers, EmbeddingTheSameFormTwiceMakesOneTab)
{
    QTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("first"));
    int made = 0;
    // Counts its calls, which shows that the second embedding never builds a form.
    auto make = [&] {
        ++made;
        auto *w = new QWidget;
        w->setWindowTitle(QStringLiteral("&6 - De/Para"));
        return w;
    };
    // The empty caption keeps the title set in make, and the final false leaves the first tab
    // current.
    EXPECT_TRUE(EmbedFormInTab(make, QStringLiteral("TfrmFromToAll"), &tabs, {},
                               QStringLiteral("frmFromToAllTab"), false));
    EXPECT_FALSE(EmbedFormInTab(make, QStringLiteral("TfrmFromToAll"), &tabs, {},
                                QStringLiteral("frmFromToAllTab"), false, false));
    EXPECT_EQ(made, 1);
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.tabText(1), QStringLiteral("&6 - De/Para     "));
    EXPECT_EQ(tabs.widget(1)->objectName(), QStringLiteral("TabSheet_frmFromToAllTab"));
    EXPECT_EQ(tabs.currentIndex(), 0);
    // With no name given, the name comes from the class name without its first letter:
    // "TfrmSqlEditor" gives "frmSqlEditor".
    EXPECT_TRUE(EmbedFormInTab(make, QStringLiteral("TfrmSqlEditor"), &tabs, QStringLiteral("SQL"), {}));
    EXPECT_EQ(tabs.widget(2)->objectName(), QStringLiteral("TabSheet_frmSqlEditor"));
    EXPECT_EQ(tabs.currentIndex(), 2);
}

TEST(Helpers, CustomCaptionsAndGridMenuTexts)
{
    QStringList captions;
    const auto answer = MessageDlgCaptions(
        QStringLiteral("Tabela já relacionada"), QStringLiteral("Atenção"), QStringLiteral("1-Refazer"),
        QStringLiteral("2-Não Relac."), QStringLiteral("3-Cancelar"), [&](QMessageBox &box) {
            for (auto *button : box.buttons())
                captions << button->text();
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Atenção"));
            // Clicking here directly would come before the box runs. The zero timer fires once the
            // box's own event loop has started, and the click then ends it with No.
            QTimer::singleShot(0, &box, [&box] { box.button(QMessageBox::No)->click(); });
        });
    EXPECT_EQ(answer, QMessageBox::No);
    // Sorted so that the check does not depend on the order in which buttons() lists them.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"1-Refazer", "2-Não Relac.", "3-Cancelar"}));

    QMenu menu;
    menu.addAction(QStringLiteral("Sort Ascending"));
    menu.addMenu(QStringLiteral("More"))->addAction(QStringLiteral("Best Fit (all columns)"));
    LocalizeGridPopup(&menu);
    EXPECT_EQ(menu.actions().at(0)->text(), QStringLiteral("O&rdenar Ascendente"));
    EXPECT_EQ(menu.actions().at(1)->menu()->actions().at(0)->text(), QStringLiteral("Melhor t&amanho(Todos)"));
}

namespace {

// Adds an action whose object name, the key that permissions are matched on, differs from the
// caption the user reads.
QAction *item(QMenu *menu, const char *name, const char *caption)
{
    QAction *a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromUtf8(name));
    return a;
}

} // namespace

TEST(MenuPermissions, SubItemsFollowTheAllowedNamesAndListsRunInParallel)
{
    QMenuBar bar;
    QMenu *tools = bar.addMenu(QStringLiteral("&Ferramentas"));
    tools->menuAction()->setObjectName(QStringLiteral("Ferramentas1"));
    item(tools, "GerenciadordeThreads1", "&Gerenciador de Threads");
    item(tools, "Logs1", "Logs");
    tools->addSeparator();
    QMenu *security = tools->addMenu(QStringLiteral("&Segurança"));
    security->menuAction()->setObjectName(QStringLiteral("Segurana1"));
    item(security, "Usurios1", "&Usuários");
    QMenu *unnamed = bar.addMenu(QStringLiteral("Sem nome"));
    QAction *free = item(unnamed, "Livre1", "Livre");

    ApplyMenuPermissions(&bar, {QStringLiteral("logs1"), QStringLiteral("Segurana1")});
    EXPECT_TRUE(tools->menuAction()->isEnabled()) << "top-level items keep their state";
    EXPECT_FALSE(tools->actions().at(0)->isEnabled());
    EXPECT_TRUE(tools->actions().at(1)->isEnabled()) << "names compare in any case";
    EXPECT_TRUE(security->menuAction()->isEnabled());
    // Permission for the parent "Segurana1" does not reach down: "Usurios1" is not in the list
    // itself, so it is disabled.
    EXPECT_FALSE(security->actions().at(0)->isEnabled());
    EXPECT_TRUE(free->isEnabled()) << "sub-items of an unnamed item keep their state";

    QStringList captions, names;
    ListMenuItems(&bar, captions, 0);
    ListMenuItems(&bar, names, 1);
    // Captions lose their ampersand and get three blanks per level. The separator and the unnamed
    // top-level item give no entry, yet "Livre" below the latter is listed, so both lists hold six
    // entries and equal indexes mean the same item.
    EXPECT_EQ(captions, (QStringList{"Ferramentas", "   Gerenciador de Threads", "   Logs",
                                     "   Segurança", "      Usuários", "   Livre"}));
    EXPECT_EQ(names, (QStringList{"Ferramentas1", "GerenciadordeThreads1", "Logs1", "Segurana1",
                                  "Usurios1", "Livre1"}));
}
