/*
 * Drives three small windows through their buttons and fields and checks the result on screen or
 * in the database. The ignore-list tests work on a fresh copy of an upgraded repository, filled
 * with two projects and two messages of the first, and judge a save by counting rows in the table
 * itself. The hint and wait windows look for their pictures under the folder named by
 * TOLVAREN_HOME, which that test points at a temporary folder and unsets when done.
 */
#include "testsupport/printqstring.h"
#include "core/tests/repositoryfixture.h"
#include "frmaguarde.h"
#include "frmcadexceptionignore.h"
#include "frmzarnwizardgif.h"
#include "windowhelpers.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>

using namespace tolvaren;
using namespace tolvaren::test;


namespace {

// Gives each test its own database copy, so rows saved by one test cannot turn up as duplicates in
// another. SetUp opens the copy and fills it, TearDown drops the connection.
class IgnoreListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UpgradedRepository::instance().created);
        db = UpgradedRepository::instance().openCopy(dir.path());
        ASSERT_TRUE(db.isOpen());
        exec(db, "INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO_ID, ZARN_CONVERSAO, ZARN_BLOQUEADO) "
                 "VALUES (1, 'Projeto Um', 'N')");
        exec(db, "INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO_ID, ZARN_CONVERSAO, ZARN_BLOQUEADO) "
                 "VALUES (2, 'Projeto Dois', 'N')");
        // The doubled quotes are SQL escapes: the stored text is Violação de chave primária em
        // 'PK_CLIENTE', with one quote on each side of the name.
        exec(db, "INSERT INTO ZARN_EXCEPTION_IGNORE (ZARN_CONVERSAO_ID, ZARN_EXCEPTION_IGNORE_MESSAGE) "
                 "VALUES (1, 'Violação de chave primária em ''PK_CLIENTE''')");
        exec(db, "INSERT INTO ZARN_EXCEPTION_IGNORE (ZARN_CONVERSAO_ID, ZARN_EXCEPTION_IGNORE_MESSAGE) "
                 "VALUES (1, 'Outra mensagem')");
    }
    // Runs before the members are destroyed, so the connection is gone by the time the temporary
    // folder with the database file is removed.
    void TearDown() override { removeConnection(db); }

    // Types a new message and saves it; true when a row was added to the project.
    bool addMessage(TfrmCadExceptionIgnore &window, int project, const QString &message)
    {
        // Counting in the database, not in the window's model, shows whether the row was really
        // stored. A refused save leaves the count at `before` and gives false, with the window
        // still inserting, so callers press cancel before the next try.
        const int before = count(project);
        window.btnNovo()->click();
        window.DBEdit2->setText(message);
        window.btnGravar()->click();
        return count(project) == before + 1;
    }
    int count(int project)
    {
        return scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_EXCEPTION_IGNORE WHERE ZARN_CONVERSAO_ID = %1")
                              .arg(project));
    }

    // Declared before `db`, so it is destroyed after it and the folder outlasts the database
    // handle.
    TempDir dir;
    QSqlDatabase db;
    ScopedRecordingSink guard;
};

} // namespace

TEST_F(IgnoreListTest, NewRowsAreComparedWithoutLetterCaseWithinTheProject)
{
    TfrmCadExceptionIgnore window(nullptr, 1, db);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Ignorar Exceções"));
    // The two messages of project 1; project 2 starts with none, as checked further down.
    EXPECT_EQ(window.DsPadrao()->rowCount(), 2);
    EXPECT_EQ(window.DsPadrao()->headerData(window.DsPadrao()->fieldIndex("ZARN_EXCEPTION_IGNORE_MESSAGE"),
                                            Qt::Horizontal).toString(),
              QStringLiteral("Mensagem de Exceção para Ignorar"));

    // The same text in other letter case is a duplicate, also with a quote in it.
    EXPECT_FALSE(addMessage(window, 1, QStringLiteral("VIOLAÇÃO DE CHAVE PRIMÁRIA EM 'pk_cliente'")));
    // Leaves the insert that the refused save kept open, so the next addMessage starts from a new
    // row.
    window.btnCancelar()->click();
    EXPECT_FALSE(addMessage(window, 1, QStringLiteral("outra MENSAGEM")));
    EXPECT_EQ(guard.sink.entries().last().text,
              QStringLiteral("Atenção já existe uma exceção cadastrada com esta mesma descrição."));
    EXPECT_TRUE(window.isInserting()) << "nothing saved, the typed text stays";
    window.btnCancelar()->click();

    // Blanks only: the required-field warning.
    EXPECT_FALSE(addMessage(window, 1, QStringLiteral("   ")));
    EXPECT_EQ(guard.sink.entries().last().text, QStringLiteral("O campo em foco não pode ser nulo!"));
    window.btnCancelar()->click();

    // Quotes, semicolons and comment marks in a message are stored as plain text, not run as SQL.
    EXPECT_TRUE(addMessage(window, 1, QStringLiteral("deadlock; DROP TABLE ZARN_CONVERSAO; --")));
    const auto saved = rows(db, QStringLiteral("SELECT ZARN_EXCEPTION_IGNORE_ACTIVE, ZARN_EXCEPTION_IGNORE_ID "
                                               "FROM ZARN_EXCEPTION_IGNORE WHERE ZARN_EXCEPTION_IGNORE_MESSAGE "
                                               "STARTING WITH 'deadlock'"));
    ASSERT_EQ(saved.size(), 1);
    // The test did not touch the check box, so this is the value a new row starts with.
    EXPECT_EQ(text(saved.first().at(0)), QStringLiteral("S"));
    EXPECT_GT(saved.first().at(1).toInt(), 0) << "the trigger gave the id";

    // Another project may hold the same text.
    TfrmCadExceptionIgnore other(nullptr, 2, db);
    other.show();
    EXPECT_EQ(other.DsPadrao()->rowCount(), 0);
    // The same text is already stored for project 1, yet the count for project 2 goes from 0 to 1:
    // the comparison stays within one project.
    EXPECT_TRUE(addMessage(other, 2, QStringLiteral("Outra mensagem")));
}

TEST_F(IgnoreListTest, EditedRowsAreNotComparedAndTheFlagFollowsTheBox)
{
    TfrmCadExceptionIgnore window(nullptr, 1, db);
    window.show();
    // Row 1 is the second message, as the text check below confirms.
    window.cxGridPadrao()->setCurrentIndex(window.DsPadrao()->index(1, 2));
    window.btnAlterar()->click();
    ASSERT_TRUE(window.isEditing());
    EXPECT_EQ(window.DBEdit2->text(), QStringLiteral("Outra mensagem"));
    EXPECT_FALSE(window.DBEdit1->text().isEmpty()) << "the code shows, read-only";
    // Apart from letter case this equals the first row's message. As a new row it would be refused
    // as a duplicate; as an edit it is saved.
    window.DBEdit2->setText(QStringLiteral("VIOLAÇÃO DE CHAVE PRIMÁRIA EM 'PK_CLIENTE'"));
    window.chkExcecaoAtiva->setChecked(false);
    window.btnGravar()->click();
    EXPECT_FALSE(window.isEditing());
    // The text is bound as a parameter because it holds quotes. One hit means the first row, in
    // mixed case, does not match.
    const auto saved = rows(db, QStringLiteral("SELECT ZARN_EXCEPTION_IGNORE_ACTIVE FROM ZARN_EXCEPTION_IGNORE "
                                               "WHERE ZARN_EXCEPTION_IGNORE_MESSAGE = ?"),
                            {QStringLiteral("VIOLAÇÃO DE CHAVE PRIMÁRIA EM 'PK_CLIENTE'")});
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(text(saved.first().first()), QStringLiteral("N"));
}

TEST(HintWindow, PlaysTheNamedAnimationOrShowsWithout)
{
    TempDir home;
    qputenv("TOLVAREN_HOME", home.path().toUtf8());
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("help")));
    {
        // An indexed image with a two-colour table, since GIF stores palette images; fill(1)
        // paints it with the second colour.
        QImage frame(8, 8, QImage::Format_Indexed8);
        frame.setColorCount(2);
        frame.setColor(0, qRgb(255, 255, 255));
        frame.setColor(1, qRgb(48, 144, 207));
        frame.fill(1);
        QImageWriter writer(QDir(home.path()).filePath(QStringLiteral("help/Quinta Etapa.hlp")), "gif");
        // Qt can lack a GIF writer; then a PNG is stored under the same name, so that the file
        // exists either way.
        if (!writer.canWrite())
            frame.save(QDir(home.path()).filePath(QStringLiteral("help/Quinta Etapa.hlp")), "png");
        else
            writer.write(frame);
    }
    {
        TfrmZarnWizardGif hint(nullptr, QStringLiteral("Quinta Etapa.hlp"));
        EXPECT_EQ(hint.btnOk()->text(), QStringLiteral("Ok Entendi"));
        hint.show();
        hint.btnOk()->click();
        EXPECT_FALSE(hint.isVisible());
    }
    {
        // No file of this name was written, so the window must open, and close on its button,
        // without an animation.
        TfrmZarnWizardGif missing(nullptr, QStringLiteral("Sexta etapa.hlp"));
        EXPECT_FALSE(missing.hasAnimation());
        missing.show();
        EXPECT_TRUE(missing.isVisible());
        missing.btnOk()->click();
        EXPECT_FALSE(missing.isVisible());
    }
    // The wait window shows without its picture when "Aguarde.gif" is missing.
    ShowWaitMessage(QStringLiteral("Aguarde Consultando Tabelas..."), QStringLiteral("A"));
    ASSERT_NE(waitWindow(), nullptr);
    EXPECT_FALSE(waitWindow()->hasAnimation());
    EXPECT_TRUE(waitWindow()->isVisible());
    ShowWaitMessage({}, QStringLiteral("F"));
    FreeWaitWindow();
    // The variable belongs to the whole process, and the folder it names is removed when the test
    // ends.
    qunsetenv("TOLVAREN_HOME");
}
