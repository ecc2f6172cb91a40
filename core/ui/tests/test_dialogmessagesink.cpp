/*
 * Drives real modal dialogs through the desktop sink. Each test first arms whenModalShows with a
 * handler, then makes the blocking call; the handler runs inside that call, records what the user
 * would see and closes the dialog, and the test then compares the answer. The fixture swaps the
 * sink in and out around each test. The last test adds the wait window, whose visibility is read
 * before, during and after each dialog.
 */
#include "dialogmessagesink.h"
#include "frmaguarde.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/testsupport.h"
#include "waitwindowguard.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The desktop sink installed for one test.
class DialogSinkTest : public ::testing::Test
{
protected:
    // Keeps the sink that was installed before, so that TearDown can put it back.
    void SetUp() override { m_previous = setMessageSink(&sink); }
    void TearDown() override
    {
        // The sink is a member and dies with the fixture, so it must be uninstalled here. Freeing
        // the wait window keeps its state from reaching the next test.
        setMessageSink(m_previous);
        FreeWaitWindow();
    }

    DialogMessageSink sink;

private:
    MessageSink *m_previous = nullptr;
};

// Compares the whole text, mnemonic included: "&Sim" matches but "Sim" does not. Null when no
// button has the caption.
QPushButton *buttonCaptioned(QMessageBox *box, const QString &caption)
{
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == caption)
            return qobject_cast<QPushButton *>(button);
    }
    return nullptr;
}

} // namespace

// Leaving the box by Escape or by closing it counts as the last caption (2), and Enter as the
// first (0), just as if those buttons had been clicked.
TEST_F(DialogSinkTest, ThreeWayChoiceAnswersThePositionOfTheButtonPressed)
{
    const QStringList captions{QStringLiteral("&Sim"), QStringLiteral("Não"),
                               QStringLiteral("Cancelar Importação")};
    struct Case
    {
        const char *how;
        std::function<void(QMessageBox *)> answer;
        int expected;
    };
    const QList<Case> cases{
        {"first", [&](QMessageBox *box) { buttonCaptioned(box, captions[0])->click(); }, 0},
        {"second", [&](QMessageBox *box) { buttonCaptioned(box, captions[1])->click(); }, 1},
        {"third", [&](QMessageBox *box) { buttonCaptioned(box, captions[2])->click(); }, 2},
        {"Escape", [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); }, 2},
        {"closed", [](QMessageBox *box) { box->close(); }, 2},
        {"Enter", [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); }, 0},
    };
    for (const Case &c : cases) {
        QStringList shown;
        QString title;
        QString defaultCaption;
        // Must be armed before askChoice, which does not return until the box closes. The locals
        // captured by reference are still alive then, because the handler runs inside that call.
        whenModalShows([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton *button : box->buttons())
                shown << button->text();
            title = box->windowTitle();
            defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
            // Comes last because it closes the box; captions, title and default button are read
            // while it is still open.
            c.answer(box);
        });
        const int answer =
            askChoice(QStringLiteral("Importar"),
                      QStringLiteral("A tabela \"Cliente Ação\" já existe."), captions, 7);
        EXPECT_EQ(answer, c.expected) << c.how;
        // The box may order its buttons by role and platform, so both lists are sorted and only
        // the set of captions is compared.
        shown.sort();
        QStringList sorted = captions;
        sorted.sort();
        EXPECT_EQ(shown, sorted) << c.how;
        EXPECT_EQ(title, QStringLiteral("Importar"));
        EXPECT_EQ(defaultCaption, captions.first()) << c.how;
    }
}

TEST_F(DialogSinkTest, InputTextProposesTheValueAndKeepsItWhenCancelled)
{
    // The same variable carries the proposal in and the typed text out.
    QString value = QStringLiteral("Tabela Antiga");
    QString proposed;
    QString label;
    whenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        // Read before setTextValue below replaces the proposal. The new text has spaces at both
        // ends, so trimming anywhere on the way back would show.
        proposed = dialog->textValue();
        label = dialog->labelText();
        dialog->setTextValue(QStringLiteral("  Situação do Cliente  "));
        dialog->accept();
    });
    EXPECT_TRUE(askText(QStringLiteral("Localizar"), QStringLiteral("Tabela:"), value));
    EXPECT_EQ(proposed, QStringLiteral("Tabela Antiga"));
    EXPECT_EQ(label, QStringLiteral("Tabela:"));
    EXPECT_EQ(value, QStringLiteral("  Situação do Cliente  ")) << "typed text comes back as typed";

    whenModalShows([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    EXPECT_FALSE(askText(QStringLiteral("Localizar"), QStringLiteral("Tabela:"), value));
    // The refused call leaves the variable as the first call set it, so a caller can keep using it
    // without checking the result.
    EXPECT_EQ(value, QStringLiteral("  Situação do Cliente  "));
}

TEST_F(DialogSinkTest, SaveFileNameIsTheFileChosen)
{
    TempDir dir;
    // The file does not exist, as is usual for a save, and its name has accents that must survive
    // the round trip.
    const QString path = dir.filePath(QStringLiteral("exportação.txt"));
    QString title;
    whenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        dialog->selectFile(path);
        // QFileDialog::accept is protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(askSaveFileName(QStringLiteral("Salvar Log"), QStringLiteral("Texto (*.txt)")), path);
    EXPECT_EQ(title, QStringLiteral("Salvar Log"));

    // A cancelled dialog has no separate result flag: the empty path is the only sign of it.
    whenModalShows([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    EXPECT_TRUE(
        askSaveFileName(QStringLiteral("Salvar Log"), QStringLiteral("Texto (*.txt)")).isEmpty());
}

// The always-on-top wait window once hid the lines of a connection error and the OK button
// of "Importação Realizada com Sucesso.": every dialog now shows with the wait window out of
// the way, and the wait window comes back afterwards.
TEST_F(DialogSinkTest, NoDialogShowsUnderTheWaitWindow)
{
    QMainWindow main;
    main.resize(500, 400);
    main.show();
    // The helpers keep a pointer to this local window, so it is set back to null at the end of the
    // test.
    setHelperMainWindow(&main);
    ShowWaitMessage(QStringLiteral("Aguarde Importando Projeto..."), QStringLiteral("A"));
    TfrmAguarde *wait = waitWindow();
    ASSERT_TRUE(wait && wait->isVisible());
    // Makes the wait window the likely parent for a dialog that picks the active window, which the
    // parent check below must rule out.
    wait->activateWindow();

    // The two flags start at the values that fail, so a handler that never ran cannot pass for a
    // good result.
    struct Seen
    {
        bool dialogShown = false;
        bool waitVisible = true;
        QWidget *parent = nullptr;
    };
    // Only arms the handler; the dialog is opened afterwards. `close` is copied because the
    // handler runs after watch has returned, while `seen` is a reference and must outlive the
    // dialog.
    auto watch = [&](Seen &seen, const std::function<void(QWidget *)> &close) {
        whenModalShows([&seen, wait, close](QWidget *modal) {
            seen.dialogShown = modal->isVisible();
            seen.waitVisible = wait->isVisible();
            seen.parent = modal->parentWidget();
            close(modal);
        });
    };
    // A message box is left through one of its buttons, so that it knows which was clicked;
    // accept() alone would not tell it.
    auto accept = [](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            box->buttons().first()->click();
        else
            static_cast<QDialog *>(modal)->accept();
    };
    struct Case
    {
        const char *what;
        std::function<void()> open;
    };
    const QList<Case> cases{
        {"information",
         [] { showInformation(QStringLiteral("Importação Realizada com Sucesso.")); }},
        {"error",
         [] { showError(QStringLiteral("Possíveis causas:\n1 - servidor parado\n2 - senha")); }},
        {"question", [] { askQuestion(QStringLiteral("Deseja Continuar?")); }},
        {"choice",
         [] {
             askChoice({}, QStringLiteral("?"), {QStringLiteral("A"), QStringLiteral("B")}, 1);
         }},
        {"input",
         [] {
             QString value;
             askText(QStringLiteral("Pasta"), QStringLiteral("Pasta:"), value);
         }},
        {"captions",
         [] {
             MessageDlgCaptions(QStringLiteral("Tabela já relacionada"), QStringLiteral("Atenção"),
                                QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"));
         }},
        {"execModal",
         [&main] {
             QDialog dialog(&main);
             execModal(dialog);
         }},
        // A dialog that nobody routed through the guard: the wait window's watcher steps in.
        {"unguarded",
         [&main] {
             QDialog dialog(&main);
             dialog.exec();
         }},
    };
    // A fresh record for each case keeps one dialog's readings out of the next. The wait window
    // must be back as soon as the opening call returns, as no events are processed in between.
    for (const Case &c : cases) {
        Seen seen;
        watch(seen, accept);
        c.open();
        EXPECT_TRUE(seen.dialogShown) << c.what;
        EXPECT_FALSE(seen.waitVisible) << c.what << ": the dialog showed under the wait window";
        EXPECT_NE(seen.parent, wait) << c.what << ": a dialog must not belong to the wait window";
        EXPECT_TRUE(wait->isVisible()) << c.what << ": the wait window comes back";
    }

    // A dialog inside a dialog: the wait window stays away until the outer one closes.
    {
        Seen inner;
        bool waitDuringOuter = true;
        whenModalShows([&](QWidget *outer) {
            waitDuringOuter = wait->isVisible();
            // Armed again from inside the outer handler, because the next modal to show is the
            // warning. That call blocks, so the check after it sees the state with the inner
            // dialog closed and the outer still open.
            watch(inner, accept);
            showWarning(QStringLiteral("Atenção"));
            EXPECT_FALSE(wait->isVisible()) << "back only when the outer dialog closes";
            static_cast<QDialog *>(outer)->accept();
        });
        QDialog outer(&main);
        execModal(outer);
        EXPECT_FALSE(waitDuringOuter);
        EXPECT_TRUE(inner.dialogShown);
        EXPECT_FALSE(inner.waitVisible);
        EXPECT_TRUE(wait->isVisible());
    }

    // Work finished while the dialog showed ("F"): the wait window stays closed.
    Seen seen;
    // "F" arrives while the wait window is hidden and before the dialog closes, so closing must
    // not bring back a window whose work has ended.
    watch(seen, [&](QWidget *modal) {
        ShowWaitMessage({}, QStringLiteral("F"));
        accept(modal);
    });
    showInformation(QStringLiteral("Fim"));
    EXPECT_FALSE(seen.waitVisible);
    EXPECT_FALSE(wait->isVisible());

    // No wait window showing: a dialog leaves it hidden.
    watch(seen, accept);
    showInformation(QStringLiteral("Nada"));
    EXPECT_FALSE(wait->isVisible());
    setHelperMainWindow(nullptr);
}
