/*
 * Drives the project browser panel against Firebird repositories created in a temporary home
 * folder: connecting and logging in, the tree of folders and projects, the reminder note, and
 * project archives. A test fills the panel's fields or the queued answers, presses a button or
 * triggers a menu action, and then compares the tree with rows read through the same
 * repositoryConnection(). That connection, the wizard state, the current connections and the
 * desktop seams are shared by the whole process, so the fixture resets them around each test. The
 * archive tests extend this fixture with rows generated from the database catalogue, which lets
 * them compare a project before export and after import. Text search and RTF conversion are tested
 * without a repository.
 */
#include "testsupport/printqstring.h"
#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "repository/projectcopy.h"
#include "db/firebirdroot.h"
#include "frames/framelembrete.h"
#include "frames/framesourcedatabase.h"
#include "repository/projectarchive.h"
#include "repository/projectfolders.h"
#include "repository/repositorycreation.h"
#include "repository/repositoryrows.h"
#include "security/permissions.h"
#include "settings/configtable.h"
#include "settings/secrets.h"
#include "testsupport/testsupport.h"
#include "text/rtfdocument.h"
#include "wizard/desktopseams.h"
#include "wizard/wizardstate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <quazip.h>
#include <quazipfile.h>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// A project browser on a home folder of its own (with the embedded engine's root, so that
// a new repository needs no server), a settings file and recorded dialogs.
class ProjectBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("TOLVAREN_HOME", home.path().toUtf8());
        qputenv("TOLVAREN_KEY_FILE", home.filePath(QStringLiteral("Tolvaren.key")).toUtf8());
        // Dropped once the key path points into the new folder, so that a key remembered from an
        // earlier test's folder is not used with this one's settings.
        resetSecretKeyCache();
        ensureFirebirdRoot(home.path());
        wizardState() = WizardState{};
        currentConnections() = CurrentConnections{};
        desktopSeams() = DesktopSeams{};
        frame = std::make_unique<TfrmFrameSourceDatabase>();
        frame->setSettingsFile(settings());
        // Stands in for the name prompt. Answers are taken from the front of the list, one per
        // prompt, and an empty list acts as Cancel: it returns false and leaves `value` as it was.
        // The caption is recorded in both cases.
        frame->inputQuery = [this](const QString &caption, const QString &, QString &value) {
            captions << caption;
            if (answers.isEmpty())
                return false;
            value = answers.takeFirst();
            return true;
        };
        // The updates window after a first upgrade is modal: close it as a user would.
        closer.setInterval(30);
        // The timer runs for the whole test, so a modal window opened in a test of this fixture is
        // closed about 30 ms after its event loop starts. A test that needs one to stay open would
        // have to stop the timer first.
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        closer.start();
    }
    void TearDown() override
    {
        closer.stop();
        // The frame goes before the connection it works on is closed, and both before the home
        // folder with the database file is removed.
        frame.reset();
        repositoryConnection().close();
        desktopSeams() = DesktopSeams{};
        qunsetenv("TOLVAREN_HOME");
        qunsetenv("TOLVAREN_KEY_FILE");
        resetSecretKeyCache();
    }

    SettingsFile settings() const { return SettingsFile(home.filePath(QStringLiteral("Tolvaren.cfg"))); }
    QSqlDatabase db() const { return repositoryConnection(); }

    // A new repository made through the panel's Create with the path typed in.
    void createRepository(const QString &name = QStringLiteral("Repo.GDB"))
    {
        // Leaves the panel connected to the new repository. The ASSERT at the end leaves this
        // helper alone, so a test goes on after a failed creation and its later checks fail too.
        frame->edtDataBase->setText(home.filePath(name));
        frame->edtUsuario->setText(QStringLiteral("SYSDBA"));
        frame->edtSenha->setText(QStringLiteral("masterkey"));
        frame->btnCriar->click();
        ASSERT_TRUE(db().isOpen()) << guard.sink.entries().value(0).text.toStdString();
    }

    // Finds the first node with exactly this text at any depth, or nullptr. Children enter the
    // tree when a folder is expanded, so a project in a folder that was not loaded yet is not
    // found. The pointer is good until the tree is loaded again.
    QTreeWidgetItem *node(const QString &text) const
    {
        const auto found = frame->lstListaConverao->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    // Returns the first column of the first row as a number, and -1 when there is no row. A NULL,
    // such as MAX over an empty table, comes back as 0.
    int scalar(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery q = runRepositoryQuery(db(), sql, params);
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Declared first and therefore destroyed last, so the folder outlives the frame and the sink.
    TempDir home;
    ScopedRecordingSink guard;
    std::unique_ptr<TfrmFrameSourceDatabase> frame;
    QStringList answers;
    QStringList captions;
    QTimer closer;
};

TEST_F(ProjectBrowserTest, CreateWithDefaultsConnectsAndLocksThePanel)
{
    // Connect needs filled fields but Create does not: with all of them empty, the creation picks
    // the path, user and password, and the panel shows them afterwards.
    EXPECT_FALSE(frame->btnConectar->isEnabled());
    frame->btnCriar->click();
    const QString path = QDir(home.path()).filePath(QStringLiteral("Dados/Tolvaren.GDB"));
    ASSERT_TRUE(QFile::exists(path)) << guard.sink.entries().value(0).text.toStdString();
    ASSERT_TRUE(db().isOpen());
    EXPECT_EQ(frame->edtHost->text(), QString()); // our Firebird root serves the home folder
    EXPECT_EQ(frame->edtDataBase->text(), path);
    EXPECT_EQ(frame->edtUsuario->text(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(frame->edtSenha->text(), defaultAdministratorPassword(settings()));
    EXPECT_EQ(frame->btnConectar->text(), QStringLiteral("&Desconectar"));
    EXPECT_TRUE(frame->edtDataBase->isReadOnly());
    EXPECT_FALSE(frame->cbbCharSet->isEnabled());
    EXPECT_FALSE(frame->btnCriar->isEnabled());
    EXPECT_EQ(settings().readConnection(SectionBaseTolvaren).Database, path);
    EXPECT_EQ(frame->GetConfigIni(settings()), QStringLiteral("N"));
    EXPECT_EQ(wizardState().ServiceSetting, QStringLiteral("N"));
    EXPECT_EQ(wizardState().UserControlSetting, QStringLiteral("N"));
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM ZARN_CONFIGURACAO")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZARN_EMPRESA WHERE ZARN_EMPRESA_ID = 1")), 1);

    // Disconnect: closed, unlocked, no tree, no current project.
    currentConnections().CurrentProjectId = 5;
    frame->btnConectar->click();
    EXPECT_FALSE(db().isOpen());
    EXPECT_EQ(frame->btnConectar->text(), QStringLiteral("&Conectar"));
    EXPECT_FALSE(frame->edtDataBase->isReadOnly());
    EXPECT_TRUE(frame->btnTestar->isEnabled());
    EXPECT_EQ(frame->lstListaConverao->topLevelItemCount(), 0);
    EXPECT_EQ(currentConnections().CurrentProjectId, 0);
    EXPECT_FALSE(frame->ClonarConverso1->isEnabled());

    // A second Create on the same path is refused by the creation and connects nothing.
    guard.sink.clear();
    frame->btnCriar->click();
    EXPECT_FALSE(db().isOpen());
    EXPECT_FALSE(guard.sink.entries().isEmpty());
}

TEST_F(ProjectBrowserTest, ButtonsFollowTheThreeRequiredFieldsAndTestWritesTheSection)
{
    // The file does not exist, and need not: the buttons look at the text of the fields, not at
    // the disk.
    frame->edtDataBase->setText(QStringLiteral("/x.gdb"));
    frame->edtUsuario->setText(QStringLiteral("SYSDBA"));
    EXPECT_FALSE(frame->btnTestar->isEnabled());
    frame->edtSenha->setText(QStringLiteral("k"));
    EXPECT_TRUE(frame->btnTestar->isEnabled());
    EXPECT_TRUE(frame->btnConectar->isEnabled());
    // Blanks count as an empty field, so the buttons are disabled again.
    frame->edtUsuario->setText(QStringLiteral("  "));
    EXPECT_FALSE(frame->btnConectar->isEnabled());

    createRepository();
    frame->btnConectar->click(); // disconnect
    guard.sink.clear();
    // The creation has already written this section. With the file removed, what is read back at
    // the end can come from the Test button alone.
    QFile::remove(settings().path());
    frame->btnTestar->click();
    EXPECT_FALSE(db().isOpen());
    EXPECT_FALSE(frame->edtDataBase->isReadOnly());
    ASSERT_FALSE(guard.sink.entries().isEmpty());
    EXPECT_EQ(guard.sink.entries().last().text, QStringLiteral("Teste Realizado Com Sucesso."));
    EXPECT_EQ(settings().readConnection(SectionBaseTolvaren).Database, home.filePath(QStringLiteral("Repo.GDB")));
}

TEST_F(ProjectBrowserTest, ADatabaseOfAnotherProgramIsRefusedAndClosed)
{
    const QString other = createFirebirdDatabase(home.path(), QStringLiteral("other.fdb"));
    frame->edtDataBase->setText(other);
    frame->edtUsuario->setText(QStringLiteral("SYSDBA"));
    frame->edtSenha->setText(QStringLiteral("masterkey"));
    frame->btnConectar->click();
    EXPECT_FALSE(db().isOpen());
    ASSERT_EQ(guard.sink.entries().size(), 1);
    EXPECT_TRUE(guard.sink.entries().first().text.startsWith(
        QStringLiteral("Atenção a Base de dados Informada não pertence ao Tolvaren Data.")));
    EXPECT_FALSE(QFile::exists(settings().path())); // nothing written for a foreign database
    // Opened over a connection apart from the panel's, which the refusal has closed, to look into
    // the database itself.
    QSqlDatabase check = openFirebird(other);
    EXPECT_TRUE(check.tables().isEmpty()); // and nothing written into it
    removeConnection(check);
}

TEST_F(ProjectBrowserTest, UserControlAsksForALoginBeforeAnythingChanges)
{
    createRepository();
    // From the next connect on, this setting makes the panel ask for a login. The current
    // connection was made without one, so the rows for the user can still be added.
    SetConfigValue(QStringLiteral("ATIVA_CONTROLE_USUARIO"), QStringLiteral("S"), db());
    {
        // The block destroys the query before the disconnect below, so no statement is left on a
        // connection that is being closed.
        QSqlQuery q(db());
        // The group comes first because the user row refers to it by its id, 1.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ZARN_GRUPO (ZARN_GRUPO_ID, ZARN_GRUPO_NOME) VALUES (1, 'G')")));
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO ZARN_USUARIO (ZARN_USUARIO_ID, ZARN_GRUPO_ID, "
                                             "ZARN_USUARIO_LOGIN, ZARN_USUARIO_NOME, ZARN_USUARIO_SENHA, "
                                             "ZARN_USUARIO_ALT_SENHA) VALUES (1, 1, ?, ?, ?, 'N')")));
        q.addBindValue(QStringLiteral("joão"));
        q.addBindValue(QStringLiteral("João"));
        q.addBindValue(HashUserPassword(QStringLiteral("s3nh@ 'x'")));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        db().commit();
    }
    frame->btnConectar->click(); // disconnect
    // The connects made so far have written the file. Once it is gone, its existence shows whether
    // a later connect got past the login.
    QFile::remove(settings().path());

    // The login window checks what is typed; cancelling leaves the repository closed and the
    // settings file unwritten.
    QList<QPair<QString, QString>> typed;
    int asked = 0;
    // Plays the login window: it tries the typed pairs in turn until ValidateLogin() accepts one
    // and returns false when the list runs out, like a user who gives up. With the single wrong
    // password below, it is asked once and the connect is abandoned.
    desktopSeams().askLogin = [&](QWidget *, QSqlDatabase repository, QString &login) {
        ++asked;
        while (!typed.isEmpty()) {
            const auto next = typed.takeFirst();
            if (ValidateLogin(next.first, next.second, repository)) {
                login = next.first;
                return true;
            }
        }
        return false;
    };
    typed = {{QStringLiteral("joão"), QStringLiteral("errada")}};
    frame->btnConectar->click();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(db().isOpen());
    EXPECT_FALSE(QFile::exists(settings().path()));
    EXPECT_EQ(frame->btnConectar->text(), QStringLiteral("&Conectar"));

    // The seam hands the login back with its blanks, just as typed, yet the wizard state ends up
    // with "joão". So blanks around a login neither fail the check nor reach the stored name.
    typed = {{QStringLiteral(" joão "), QStringLiteral("s3nh@ 'x'")}};
    frame->btnConectar->click();
    EXPECT_TRUE(db().isOpen());
    EXPECT_EQ(wizardState().LoggedUserLogin, QStringLiteral("joão"));
    EXPECT_EQ(wizardState().UserControlSetting, QStringLiteral("S"));
    EXPECT_TRUE(QFile::exists(settings().path()));

    // With control off no login is asked.
    SetConfigValue(QStringLiteral("ATIVA_CONTROLE_USUARIO"), QStringLiteral("N"), db());
    // This click disconnects and the second one connects, so the changed setting meets a complete
    // connect. The counter is cleared in between.
    frame->btnConectar->click();
    asked = 0;
    frame->btnConectar->click();
    EXPECT_TRUE(db().isOpen());
    EXPECT_EQ(asked, 0);
}

TEST_F(ProjectBrowserTest, TreeOfFoldersAndProjectsWithPositionsCloneDragAndLocate)
{
    createRepository();
    EXPECT_TRUE(frame->CriarPasta1->isEnabled()); // empty repository
    // With no current item, the next folder is created at the root.
    frame->lstListaConverao->setCurrentItem(nullptr);

    answers = {QStringLiteral("Pasta \"Á\"")};
    frame->CriarPasta1->trigger();
    QTreeWidgetItem *folder = node(QStringLiteral("Pasta \"Á\""));
    ASSERT_NE(folder, nullptr);
    const int folderId = TfrmFrameSourceDatabase::nodeId(folder);
    EXPECT_EQ(FolderOrder(folderId, db()), 1);

    // A project at the root shares the root numbering with the folder.
    frame->lstListaConverao->setCurrentItem(nullptr);
    answers = {QStringLiteral("Raiz 'um'")};
    frame->CriarUmaNovaConverso1->trigger();
    QTreeWidgetItem *root = node(QStringLiteral("Raiz 'um'"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(ProjectOrder(TfrmFrameSourceDatabase::nodeId(root), db()), 2);

    // Projects into the folder: it must be the node clicked last.
    frame->lstListaConverao->setCurrentItem(folder);
    // setCurrentItem() does not emit itemClicked, so the signal is sent by hand.
    emit frame->lstListaConverao->itemClicked(folder, 0);
    answers = {QStringLiteral("Alpha")};
    frame->CriarUmaNovaConverso1->trigger();
    answers = {QStringLiteral("Beta")};
    frame->CriarUmaNovaConverso1->trigger();
    answers = {QStringLiteral("Sub")};
    frame->CriarSubPasta1->trigger();
    ASSERT_EQ(folder->childCount(), 3);
    // Created last but listed first: the subfolder stands before the projects of the same folder.
    EXPECT_EQ(folder->child(0)->text(0), QStringLiteral("Sub"));
    const int alpha = TfrmFrameSourceDatabase::nodeId(node(QStringLiteral("Alpha")));
    const int beta = TfrmFrameSourceDatabase::nodeId(node(QStringLiteral("Beta")));
    // Numbering starts again inside a folder: Alpha is 1 here although the root already holds
    // positions 1 and 2.
    EXPECT_EQ(ProjectOrder(alpha, db()), 1);
    EXPECT_EQ(ProjectOrder(beta, db()), 2);

    // A project in the subfolder, put there by a drag.
    QTreeWidgetItem *sub = node(QStringLiteral("Sub"));
    frame->lstListaConverao->setCurrentItem(nullptr);
    answers = {QStringLiteral("Gama")};
    frame->CriarUmaNovaConverso1->trigger();
    frame->DropNode(node(QStringLiteral("Gama")), sub);
    EXPECT_EQ(node(QStringLiteral("Gama"))->parent(), sub);

    // Reload: the root level only; one expansion brings every level, twice doubles nothing.
    frame->LoadProjectTree();
    ASSERT_EQ(frame->lstListaConverao->topLevelItemCount(), 2);
    EXPECT_EQ(frame->lstListaConverao->topLevelItem(0)->text(0), QStringLiteral("Pasta \"Á\""));
    // Loading the tree destroys the old nodes, so `folder` and `sub` still point at freed items
    // until they are looked up again.
    folder = frame->lstListaConverao->topLevelItem(0);
    EXPECT_EQ(folder->childCount(), 0);
    // The first expansion fetches the children and the second must not append them again. The
    // three expected are Sub, Alpha and Beta; Gama is already below Sub although Sub itself was
    // never expanded.
    folder->setExpanded(true);
    folder->setExpanded(false);
    folder->setExpanded(true);
    ASSERT_EQ(folder->childCount(), 3);
    sub = node(QStringLiteral("Sub"));
    ASSERT_EQ(sub->childCount(), 1);
    EXPECT_EQ(sub->child(0)->text(0), QStringLiteral("Gama"));

    // Locate finds a project at every level, ignoring case.
    frame->LoadProjectTree();
    // After the reload the tree holds its root level alone, so finding Gama two levels down means
    // that the search loads the folders on the way. Part of a name is enough.
    EXPECT_TRUE(frame->LocateProject(QStringLiteral("gam")));
    EXPECT_EQ(frame->lstListaConverao->currentItem()->text(0), QStringLiteral("Gama"));
    EXPECT_TRUE(frame->LocateProject(QStringLiteral("RAIZ")));
    EXPECT_EQ(frame->lstListaConverao->currentItem()->text(0), QStringLiteral("Raiz 'um'"));
    EXPECT_FALSE(frame->LocateProject(QStringLiteral("zzz")));

    // Clone: "Copy " + name + "(" + new id + ")" beside the original.
    frame->lstListaConverao->setCurrentItem(node(QStringLiteral("Alpha")));
    frame->ClonarConverso1->trigger();
    // The clone is the newest project and so has the largest key. With a key of 7 its name would
    // be "Copy Alpha(7)".
    const int copyId = scalar(QStringLiteral("SELECT MAX(ZARN_CONVERSAO_ID) FROM ZARN_CONVERSAO"));
    const QString copyName = QStringLiteral("Copy Alpha(%1)").arg(copyId);
    ASSERT_NE(node(copyName), nullptr);
    EXPECT_EQ(node(copyName)->parent(), node(QStringLiteral("Alpha"))->parent());
    EXPECT_EQ(GetConversionName(copyId, 1, db()), copyName);

    // Reorder: Beta dropped on Alpha takes its position; those after it follow.
    frame->DropNode(node(QStringLiteral("Beta")), node(QStringLiteral("Alpha")));
    EXPECT_EQ(ProjectOrder(beta, db()), 1);
    EXPECT_EQ(ProjectOrder(alpha, db()), 2);
    EXPECT_GT(ProjectOrder(copyId, db()), 2);

    // A root project dropped onto a project of the folder goes into that folder, last.
    frame->DropNode(node(QStringLiteral("Raiz 'um'")), node(QStringLiteral("Alpha")));
    EXPECT_EQ(node(QStringLiteral("Raiz 'um'"))->parent(), node(QStringLiteral("Pasta \"Á\"")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ZARN_CONVERSAO_PASTA_ID FROM ZARN_CONVERSAO WHERE ZARN_CONVERSAO = ?"),
                     {QStringLiteral("Raiz 'um'")}),
              folderId);

    // A drag that ends without a drop does not block lazy loading.
    frame->lstListaConverao->dragStarted(node(QStringLiteral("Alpha")));
    frame->lstListaConverao->dragEnded();
    EXPECT_EQ(frame->draggedNode(), nullptr);
    frame->LoadProjectTree();
    frame->lstListaConverao->topLevelItem(0)->setExpanded(true);
    EXPECT_GT(frame->lstListaConverao->topLevelItem(0)->childCount(), 0);

    // Select and deselect.
    frame->lstListaConverao->setCurrentItem(node(QStringLiteral("Alpha")));
    frame->SelectProject();
    EXPECT_EQ(currentConnections().CurrentProjectId, alpha);
    // For a project with id 3 the caption reads "Conversão Selecionada: 3 - Alpha".
    EXPECT_EQ(wizardState().SelectedProjectCaption, QStringLiteral("Conversão Selecionada: %1 - Alpha").arg(alpha));
    EXPECT_EQ(TfrmFrameSourceDatabase::nodeImage(node(QStringLiteral("Alpha"))),
              TfrmFrameSourceDatabase::ImgCurrentProject);
    QString opened;
    desktopSeams().showSchedules = [&](QWidget *, int id, const QString &name) {
        opened = QStringLiteral("%1 %2").arg(id).arg(name);
    };
    frame->AgendarConverso1->trigger();
    EXPECT_EQ(opened, QStringLiteral("%1 Alpha").arg(alpha));
    frame->DesconectarConverso1->trigger();
    EXPECT_EQ(currentConnections().CurrentProjectId, 0);
    // Deselecting clears the current id but keeps the old one as the previous project.
    EXPECT_EQ(wizardState().PreviousProjectId, alpha);
    EXPECT_EQ(wizardState().SelectedProjectCaption, QStringLiteral("Conversão Selecionada: ???"));

    // A folder that holds projects is not removed.
    frame->lstListaConverao->setCurrentItem(node(QStringLiteral("Pasta \"Á\"")));
    guard.sink.clear();
    // Even a confirmed removal is refused, and the refusal is the one message recorded.
    guard.sink.queueAnswer(true);
    frame->RemoverPasta1->trigger();
    EXPECT_NE(node(QStringLiteral("Pasta \"Á\"")), nullptr);
    ASSERT_EQ(guard.sink.entries().size(), 1);
    EXPECT_TRUE(guard.sink.entries().first().text.contains(QStringLiteral("existem Projetos")));

    // Rename and delete a project.
    frame->lstListaConverao->setCurrentItem(node(copyName));
    answers = {QStringLiteral("  Cópia  ")};
    frame->RenomearConverso1->trigger();
    EXPECT_EQ(GetConversionName(copyId, 1, db()), QStringLiteral("Cópia"));
    guard.sink.queueAnswer(true);
    // The renamed node is still the current item, so the deletion applies to it. The row is then
    // looked up by id, which the new name does not affect.
    frame->DeletarConverso1->trigger();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO WHERE ZARN_CONVERSAO_ID = ?"), {copyId}), 0);
}

TEST_F(ProjectBrowserTest, ProjectWindowsSayWhenTheirPieceIsNotThere)
{
    createRepository();
    const int id = CreateProjectRow(QStringLiteral("Migração Vendas"), 0, db());
    frame->LoadProjectTree();
    frame->lstListaConverao->setCurrentItem(node(QStringLiteral("Migração Vendas")));
    const QList<QAction *> entries{frame->AgendarConverso1, frame->Documentao1,
                                   frame->VariveisdeEntrada1};
    // SetUp() left the seams empty, so at this point no window is installed and each entry has to
    // answer with one notice, although it is enabled.
    for (QAction *entry : entries) {
        ASSERT_TRUE(entry->isEnabled()) << entry->objectName().toStdString();
        guard.sink.clear();
        entry->trigger();
        ASSERT_EQ(guard.sink.entries().size(), 1) << entry->objectName().toStdString();
        EXPECT_EQ(guard.sink.entries().first().kind, MessageSink::Kind::Information);
        EXPECT_EQ(guard.sink.entries().first().text,
                  QStringLiteral("Esta janela ainda não está disponível neste programa."));
    }
    QStringList opened;
    desktopSeams().showSchedules = [&](QWidget *, int project, const QString &name) {
        opened << QStringLiteral("agenda %1 %2").arg(project).arg(name);
    };
    desktopSeams().showDocumentation = [&](QWidget *, int project, const QString &name) {
        opened << QStringLiteral("documentação %1 %2").arg(project).arg(name);
    };
    desktopSeams().showVariablesRegister = [&](QWidget *, int project) {
        opened << QStringLiteral("variáveis %1").arg(project);
    };
    // Recorded too, so that opening the form in place of the register would add "formulário" to
    // the list and fail the comparison.
    desktopSeams().showVariablesForm = [&](QWidget *, int) {
        opened << QStringLiteral("formulário");
    };
    guard.sink.clear();
    for (QAction *entry : entries)
        entry->trigger();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("agenda %1 Migração Vendas").arg(id),
                                   QStringLiteral("documentação %1 Migração Vendas").arg(id),
                                   QStringLiteral("variáveis %1").arg(id)}));
    EXPECT_TRUE(guard.sink.entries().isEmpty());
}

TEST_F(ProjectBrowserTest, TreeImagesMarkFoldersProjectsAndTheCurrentProject)
{
    createRepository();
    const int folder = CreateFolderRow(QStringLiteral("Clientes"), 0, db());
    CreateProjectRow(QStringLiteral("Dentro"), folder, db());
    CreateProjectRow(QStringLiteral("Raiz"), 0, db());
    // Row rectangles and grabbed images need a tree that is laid out and visible, so the frame is
    // given a size and shown before it is loaded.
    frame->resize(400, 400);
    frame->show();
    frame->LoadProjectTree();
    // QIcon has no comparison for looks, so the icon is drawn at a fixed 16 by 16 and the pixels
    // are compared.
    const auto picture = [](QTreeWidgetItem *item) {
        return item->data(0, Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
    };
    QTreeWidgetItem *folderNode = node(QStringLiteral("Clientes"));
    QTreeWidgetItem *root = node(QStringLiteral("Raiz"));
    ASSERT_TRUE(folderNode && root);
    const QImage closed = picture(folderNode);
    const QImage project = picture(root);
    // Besides changing the folder's picture, this loads its child "Dentro", which is looked up
    // further down.
    folderNode->setExpanded(true);
    const QImage open = picture(folderNode);
    frame->lstListaConverao->setCurrentItem(root);
    frame->SelectProject();
    const QImage current = picture(root);
    const QList<QImage> kinds{closed, open, project, current};
    for (int i = 0; i < kinds.size(); ++i) {
        EXPECT_FALSE(kinds[i].isNull()) << i;
        // Starting at i + 1 compares each pair once: four pictures give six pairs.
        for (int j = i + 1; j < kinds.size(); ++j)
            EXPECT_NE(kinds[i], kinds[j]) << i << " and " << j << " look alike";
    }
    EXPECT_EQ(picture(node(QStringLiteral("Dentro"))), project);

    // The tree draws them: the current project's row shows its mark.
    const auto iconArea = [this](QTreeWidgetItem *item) {
        QTreeWidget *tree = frame->lstListaConverao;
        const QRect row = tree->visualItemRect(item);
        return tree->viewport()
            ->grab(QRect(row.topLeft(), QSize(row.height() + 24, row.height())))
            .toImage();
    };
    const QImage markedRow = iconArea(root);
    frame->DesconectarConverso1->trigger();
    EXPECT_EQ(picture(root), project);
    EXPECT_NE(iconArea(root), markedRow);
    folderNode->setExpanded(false);
    EXPECT_EQ(picture(folderNode), closed);
}

TEST(FindTextPosition, TokensAndSubstrings)
{
    // Positions count from 1, and 0 means not found. With 3 as the last argument part of a word
    // matches whatever its case: "ab" starts at the third character of "xxAB". With 0 the "b"
    // standing alone in "a b" is found at 3, but the "a" in "abc" is not, as it is just part of a
    // word.
    EXPECT_EQ(FindTextPosition(QStringLiteral("ab"), QStringLiteral("xxAB"), 3), 3);
    EXPECT_EQ(FindTextPosition(QStringLiteral("b"), QStringLiteral("a b"), 0), 3);
    EXPECT_EQ(FindTextPosition(QStringLiteral("a"), QStringLiteral("abc"), 0), 0);
    EXPECT_EQ(FindTextPosition(QStringLiteral("alp"), QStringLiteral("Alpha"), 3), 1);
}

} // namespace

namespace {

// Columns of a repository table as the catalogue describes them.
struct ColumnInfo
{
    QString name;
    // The catalogue's RDB$FIELD_TYPE code, on which sampleValue() chooses.
    int type = 0;
    int subType = 0;
    // In characters, not bytes, and 0 for a type that has no length.
    int length = 0;
    // Zero or negative, as Firebird stores it: -2 means two decimal places.
    int scale = 0;
    bool notNull = false;
    QString references; // the table a foreign key points at
};

// Reads the columns in table order and then marks those that belong to a foreign key. The name
// must be spelled as the catalogue stores it, which is upper case for a name created without
// quotes; an unknown table gives an empty list.
QList<ColumnInfo> columnsOf(QSqlDatabase db, const QString &table)
{
    QList<ColumnInfo> out;
    // TRIM is needed because the catalogue pads names with blanks, which would spoil the
    // comparisons by name. A column can be NOT NULL by its own flag or through its domain, so both
    // are looked at before falling back to 0.
    QSqlQuery q = runRepositoryQuery(
        db,
        QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), "
                       "COALESCE(F.RDB$CHARACTER_LENGTH, 0), COALESCE(F.RDB$FIELD_SCALE, 0), "
                       "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                       "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = ? "
                       "ORDER BY RF.RDB$FIELD_POSITION"),
        {table});
    while (q.next())
        out << ColumnInfo{q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                          q.value(4).toInt(), q.value(5).toInt() == 1, {}};
    // A foreign key leads to its columns through its index, and to its parent through the unique
    // constraint it refers to, whose table is the one wanted. The result is merged into the
    // columns by name; those not met here keep an empty `references`.
    QSqlQuery fk = runRepositoryQuery(
        db,
        QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME), TRIM(PK.RDB$RELATION_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                       "JOIN RDB$REF_CONSTRAINTS REF ON REF.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
                       "JOIN RDB$RELATION_CONSTRAINTS PK ON PK.RDB$CONSTRAINT_NAME = REF.RDB$CONST_NAME_UQ "
                       "WHERE RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' AND RC.RDB$RELATION_NAME = ?"),
        {table});
    while (fk.next())
        for (ColumnInfo &c : out)
            if (c.name == fk.value(0).toString())
                c.references = fk.value(1).toString();
    return out;
}

QString primaryKeyOf(QSqlDatabase db, const QString &table)
{
    // A table without a primary key gives an empty string. The first row alone is read, so a key
    // of several columns is represented by one of them.
    QSqlQuery q = runRepositoryQuery(
        db,
        QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$INDEX_SEGMENTS S "
                       "ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                       "AND RC.RDB$RELATION_NAME = ?"),
        {table});
    return q.next() ? q.value(0).toString() : QString();
}

// A value of the column's type that users bring: quotes, accents, backslashes, line breaks,
// blanks at the ends, exact decimals, dates before 1900; `variant` changes it per row.
QVariant sampleValue(const ColumnInfo &c, int variant)
{
    // The cases are Firebird's field type codes. A type that is not listed ends in an invalid
    // QVariant, which is bound as NULL.
    switch (c.type) {
    case 7:
    case 8:
    case 16:
        // Exact decimals share the integer codes and are told apart by their scale. They are built
        // as text to avoid the rounding of a double: scale -2 and variant 0 give "1234.77".
        if (c.scale < 0)
            return QStringLiteral("%1.%2").arg(1234 + variant).arg(QString(-c.scale, QLatin1Char('7')));
        return 2 + variant;
    case 10:
    case 27:
        return 1.5 + variant;
    case 12:
        return QDate(1899, 12, 31).addDays(variant);
    case 13:
        return QTime(13, 14, 15, 160);
    // In UTC each of these times exists as written. In a local zone that skips the half hour after
    // midnight on that day, 00:30 would be moved to another time before it reached the database.
    case 35:
        // Row 0 stands in São Paulo's daylight-saving gap of 2018; row 1 before 1900.
        if (variant == 0)
            return QDateTime(QDate(2018, 11, 4), QTime(0, 30, 5, 60), Qt::UTC);
        return QDateTime(QDate(1850, 1, 2), QTime(3, 4, 5, 60), Qt::UTC);
    case 261:
        if (c.subType == 1)
            return QStringLiteral(" Lembrete 'ação' \\ {x}\r\nlinha 2\n\tfim ") + QString::number(variant);
        // The explicit length keeps the leading zero byte, at which a plain C string would end.
        // The number behind it makes the rows differ.
        return QByteArray("\x00\x01\xff\xfe binário", 14) + QByteArray::number(variant);
    case 14:
    case 37: {
        if (c.length <= 1)
            return QStringLiteral("S");
        const QString text = QStringLiteral(" Ção \"q\" 'x' \\ %1 ").arg(variant);
        // Cut so that the insert does not overflow the column. The number stands near the end, so
        // in a column of 10 characters both variants are left with the same text.
        return text.left(c.length);
    }
    default:
        return QVariant();
    }
}

// Every column but keys and references, as exact text, one line per row, sorted.
QStringList comparableRows(QSqlDatabase db, const QString &table, const QString &where, const QVariantList &params,
                           const QStringList &skip)
{
    QSqlQuery q(db);
    // Asks the driver for decimals as strings, so that a digit lost between export and import is
    // not hidden by rounding in a double.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // `where` follows the alias X directly and may begin with a JOIN. Selecting X.* keeps the
    // joined table's columns out of the comparison.
    EXPECT_TRUE(q.prepare(QStringLiteral("SELECT X.* FROM %1 X %2").arg(table, where)));
    for (const QVariant &p : params)
        q.addBindValue(p);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i) {
            const QString name = q.record().fieldName(i);
            // Columns to skip are those whose values an import has to change, the key and the
            // references.
            if (skip.contains(name))
                continue;
            const QVariant v = q.value(i);
            QString text;
            // NULL gets a mark of its own and ordinary values stand in brackets, so an empty
            // string shows as [] and differs from NULL, and blanks at the ends stay visible.
            // Binary data is written as hex, and timestamps keep their milliseconds.
            if (v.isNull())
                text = QStringLiteral("<NULL>");
            else if (v.typeId() == QMetaType::QByteArray)
                text = QString::fromLatin1(v.toByteArray().toHex());
            else if (v.typeId() == QMetaType::QDateTime)
                text = v.toDateTime().date().toString(Qt::ISODate) + QLatin1Char(' ') +
                       v.toDateTime().time().toString(QStringLiteral("HH:mm:ss.zzz"));
            else
                text = QLatin1Char('[') + v.toString() + QLatin1Char(']');
            values << name + QLatin1Char('=') + text;
        }
        rows << values.join(QLatin1Char('|'));
    }
    // The query sets no order and the keys are left out, so the rows are sorted by their text.
    // Equal rows stay in the list, which means that a lost or doubled row is noticed.
    rows.sort();
    return rows;
}

// Gives the text that ties a table's rows to one project, for use behind the alias X. Tables below
// another table have no project id of their own here and reach it through a join with their
// parent. Each text holds exactly one placeholder, to which the caller binds the project id.
QString whereOfProject(const QString &table)
{
    if (table == QLatin1String("ZARN_CONVERSAO_CAMPOS") || table == QLatin1String("ZARN_CONVERSAO_GATILHOS"))
        return QStringLiteral("JOIN ZARN_CONVERSAO_TABELAS Y ON Y.ZARN_CONVERSAO_TABELAS_ID = "
                              "X.ZARN_CONVERSAO_TABELAS_ID WHERE Y.ZARN_CONVERSAO_ID = ?");
    if (table == QLatin1String("ZARN_CREATE_TABLE_CAMPOS"))
        return QStringLiteral("JOIN ZARN_CREATE_TABLE_SQL Y ON Y.ZARN_CREATE_TABLE_SQL_ID = "
                              "X.ZARN_CREATE_TABLE_SQL_ID WHERE Y.ZARN_CONVERSAO_ID = ?");
    if (table == QLatin1String("ZARN_VARIAVEIS_FORM"))
        return QStringLiteral("JOIN ZARN_VARIAVEIS Y ON Y.ZARN_VARIAVEIS_ID = X.ZARN_VARIAVEIS_ID "
                              "WHERE Y.ZARN_CONVERSAO_ID = ?"); // form rows of private variables only
    // Public variables belong to no project and have NULL here. They are included because the
    // archive carries them as well.
    if (table == QLatin1String("ZARN_VARIAVEIS"))
        return QStringLiteral("WHERE X.ZARN_CONVERSAO_ID = ? OR X.ZARN_CONVERSAO_ID IS NULL");
    return QStringLiteral("WHERE X.ZARN_CONVERSAO_ID = ?");
}

} // namespace

// Fills a project from what the catalogue says about each table, so a table that joins
// GetFirebirdTableOrder() is covered without a new insert statement here.
class ProjectArchiveTest : public ProjectBrowserTest
{
protected:
    // A project with two rows in every table that the archive carries: one full, one with
    // NULL wherever the column allows it. Returns the tables filled.
    QStringList fillProject(int projectId)
    {
        // Collects the keys inserted so far for each table. It starts with the project itself, so
        // that references to ZARN_CONVERSAO find a parent.
        QHash<QString, QList<qlonglong>> keys{{QStringLiteral("ZARN_CONVERSAO"), {projectId}}};
        QStringList filled;
        // Relies on parents coming before their children. A child met too early finds no parent
        // keys: its reference stays NULL or, if it is required, the table is left out.
        for (const QString &table : GetFirebirdTableOrder(db())) {
            // The project row was made by the caller. Nothing is recorded for ZARN_EMPRESA, so a
            // reference to it is handled like one without a parent.
            if (table == QLatin1String("ZARN_CONVERSAO") || table == QLatin1String("ZARN_EMPRESA"))
                continue;
            const QList<ColumnInfo> columns = columnsOf(db(), table);
            const QString key = primaryKeyOf(db(), table);
            bool usable = true;
            for (int variant = 0; variant < 2 && usable; ++variant) {
                QStringList names;
                QVariantList values;
                for (const ColumnInfo &c : columns) {
                    QVariant v;
                    if (c.name == key) {
                        v = GetNewId(QStringLiteral("GEN_%1_ID").arg(table), db());
                    } else if (!c.references.isEmpty()) {
                        if (!keys.contains(c.references)) {
                            // A required reference with no parent row makes the insert impossible.
                            // The table is dropped before the insert is tried, and without a
                            // failure; the test checks by name the tables it cannot do without.
                            if (c.notNull)
                                usable = false;
                        } else if (!(variant == 1 && table == QLatin1String("ZARN_VARIAVEIS"))) {
                            // Row 0 hangs on the parent's first row, row 1 on its second.
                            const QList<qlonglong> parents = keys.value(c.references);
                            // With parents 10 and 11, row 0 gets 10 and row 1 gets 11. A parent
                            // with a single row, such as the project, serves both through the
                            // fallback to the last key.
                            v = parents.value(variant, parents.last()); // the second variable is public
                        }
                    } else if (variant == 0 || c.notNull) {
                        // Row 1 fills just the columns that refuse NULL. The others keep the
                        // invalid QVariant, which is bound as NULL.
                        v = sampleValue(c, variant);
                    }
                    names << c.name;
                    values << v;
                }
                if (!usable)
                    break;
                QSqlQuery q(db());
                q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(table, names.join(QLatin1Char(',')),
                                   QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))));
                for (const QVariant &v : values)
                    q.addBindValue(v);
                if (!q.exec()) {
                    // Ends the failed transaction, so that the next table starts with a new one.
                    // The failure is recorded, but the filling goes on, and one run can report
                    // several tables.
                    db().rollback();
                    ADD_FAILURE() << table.toStdString() << ": " << q.lastError().text().toStdString();
                    usable = false;
                    break;
                }
                db().commit();
                // `names` and `values` grow together, so the position of the key's name is also
                // that of its value. Tables filled later take their references from here.
                if (!key.isEmpty())
                    keys[table] << values.at(names.indexOf(key)).toLongLong();
            }
            if (usable)
                filled << table;
        }
        return filled;
    }
};

TEST_F(ProjectArchiveTest, ExportAndImportKeepEveryRowAndRemapKeys)
{
    createRepository(QStringLiteral("Origem.GDB"));
    const int projectId = CreateProjectRow(QStringLiteral("Projeto 'Ação'"), 0, db());
    const QStringList filled = fillProject(projectId);
    // fillProject() leaves out a table it cannot fill, and such a table would then go uncompared.
    // These are checked by name so that the test cannot pass without them.
    for (const char *needed : {"ZARN_CONVERSAO_TABELAS", "ZARN_CONVERSAO_CAMPOS", "ZARN_CONVERSAO_GATILHOS",
                               "ZARN_VARIAVEIS", "ZARN_VARIAVEIS_FORM", "ZARN_CREATE_TABLE_SQL",
                               "ZARN_CREATE_TABLE_CAMPOS"})
        EXPECT_TRUE(filled.contains(QLatin1String(needed))) << needed;
    WriteProjectNote(projectId, QStringLiteral("{\\rtf1 nota}"), db());

    // Export through the menu, over an existing file only after confirmation.
    const QString archive = home.filePath(QStringLiteral("projeto.zarn"));
    // Gives the export a file with known content to meet, so that a refused overwrite can be told
    // from one that was carried out.
    QFile old(archive);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antigo");
    old.close();
    frame->LoadProjectTree();
    frame->lstListaConverao->setCurrentItem(node(QStringLiteral("Projeto 'Ação'")));
    // The chooser also checks the name it is offered, which is the project's name, quotes
    // included, with ".zarn" behind it.
    frame->chooseExportFile = [&](const QString &suggested) {
        EXPECT_EQ(suggested, QStringLiteral("Projeto 'Ação'.zarn"));
        return archive;
    };
    guard.sink.clear();
    guard.sink.queueAnswer(false);
    ASSERT_TRUE(frame->ExportarProjeto1->isEnabled());
    frame->ExportarProjeto1->trigger();
    EXPECT_EQ(guard.sink.questions().size(), 1);
    QFile check(archive);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("antigo"));
    check.close();
    guard.sink.queueAnswer(true);
    frame->ExportarProjeto1->trigger();
    ASSERT_FALSE(guard.sink.entries().isEmpty());
    EXPECT_EQ(guard.sink.entries().last().text, QStringLiteral("Projeto \"Projeto 'Ação'\". Exportado Com Sucesso."));
    // The old content had six bytes, so this size means that the file was replaced.
    EXPECT_GT(QFileInfo(archive).size(), 100);
    // No intermediate file may stay beside the archive once the export has ended.
    EXPECT_EQ(QDir(home.path()).entryList({QStringLiteral("*.xml"), QStringLiteral("*.part")}), QStringList());

    QMap<QString, QStringList> before;
    QStringList tables = filled;
    tables.prepend(QStringLiteral("ZARN_CONVERSAO"));
    // Lists what an import has to number anew: the primary key and the columns with a foreign key.
    // The database is a parameter because the same list is built for the source and for the
    // destination.
    auto skipped = [&](QSqlDatabase d, const QString &table) {
        QStringList skip{primaryKeyOf(d, table)};
        for (const ColumnInfo &c : columnsOf(d, table))
            if (!c.references.isEmpty())
                skip << c.name;
        return skip;
    };
    // Read now, because the disconnect below takes the source repository out of reach.
    for (const QString &table : tables) {
        const QString where = table == QLatin1String("ZARN_CONVERSAO") ? QStringLiteral("WHERE X.ZARN_CONVERSAO_ID = ?")
                                                                       : whereOfProject(table);
        before.insert(table, comparableRows(db(), table, where, {projectId}, skipped(db(), table)));
    }

    // Import into a second repository, made and connected through the panel.
    frame->btnConectar->click();
    createRepository(QStringLiteral("Destino.GDB"));
    answers = {QStringLiteral("Importados")};
    frame->CriarPasta1->trigger();
    QTreeWidgetItem *folder = node(QStringLiteral("Importados"));
    ASSERT_NE(folder, nullptr);
    frame->lstListaConverao->setCurrentItem(folder);
    // As with new projects, the folder clicked last is the one that receives the import, and
    // setting the current item does not count as a click.
    emit frame->lstListaConverao->itemClicked(folder, 0);
    frame->chooseImportFile = [&] { return archive; };
    guard.sink.clear();
    guard.sink.queueAnswer(true);
    ASSERT_TRUE(frame->ImportarProjeto1->isEnabled());
    frame->ImportarProjeto1->trigger();
    ASSERT_FALSE(guard.sink.entries().isEmpty());
    EXPECT_EQ(guard.sink.entries().last().text, QStringLiteral("Importação Realizada com Sucesso."));
    ASSERT_TRUE(frame->LocateProject(QStringLiteral("Projeto 'Ação'")));
    QTreeWidgetItem *imported = frame->lstListaConverao->currentItem();
    EXPECT_EQ(imported->parent()->text(0), QStringLiteral("Importados"));
    const int newId = TfrmFrameSourceDatabase::nodeId(imported);
    EXPECT_EQ(ReadProjectNote(newId, db()), QStringLiteral("{\\rtf1 nota}"));
    for (const QString &table : tables) {
        const QString where = table == QLatin1String("ZARN_CONVERSAO") ? QStringLiteral("WHERE X.ZARN_CONVERSAO_ID = ?")
                                                                       : whereOfProject(table);
        const QStringList after = comparableRows(db(), table, where, {newId}, skipped(db(), table));
        // The two sides were read from different databases under different keys, so equality means
        // that each remaining column came through unchanged. The destination was new, so its
        // public variable can only come from the archive.
        EXPECT_EQ(after, before.value(table)) << table.toStdString();
    }
    // The references follow the new keys.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO_CAMPOS C JOIN ZARN_CONVERSAO_TABELAS T ON "
                                    "T.ZARN_CONVERSAO_TABELAS_ID = C.ZARN_CONVERSAO_TABELAS_ID WHERE "
                                    "T.ZARN_CONVERSAO_ID = ?"),
                     {newId}),
              2);

    // A second import gives a second project; the public variable that exists is renamed
    // with its new key.
    EXPECT_EQ(ImportProjectArchive(archive, 0, db()) > newId, true);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO")), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZARN_VARIAVEIS WHERE ZARN_CONVERSAO_ID IS NULL AND "
                                    "ZARN_VARIAVEIS_VAR = TRIM(?) || ZARN_VARIAVEIS_ID"),
                     {sampleValue(ColumnInfo{QString(), 37, 0, 100}, 1)}),
              1);
}

TEST_F(ProjectArchiveTest, CraftedArchivesAreRefusedWithNothingWritten)
{
    createRepository();
    const int projectId = CreateProjectRow(QStringLiteral("P"), 0, db());
    const QString archive = home.filePath(QStringLiteral("p.zarn"));
    ASSERT_TRUE(ExportProjectArchive(projectId, archive, db()));
    QByteArray projectXml;
    {
        QuaZip zip(archive);
        // Takes the project entry from a valid export, so that the crafted archives carry a proper
        // project and a refusal comes from the one thing that was changed.
        ASSERT_TRUE(zip.open(QuaZip::mdUnzip));
        ASSERT_TRUE(zip.setCurrentFile(QStringLiteral("ZARN_CONVERSAO.xml")));
        QuaZipFile entry(&zip);
        ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
        projectXml = entry.readAll();
    }
    auto craft = [&](const QString &name, const QList<QPair<QString, QByteArray>> &entries) {
        const QString path = home.filePath(name);
        QuaZip zip(path);
        EXPECT_TRUE(zip.open(QuaZip::mdCreate));
        for (const auto &e : entries) {
            QuaZipFile out(&zip);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly, QuaZipNewInfo(e.first)));
            out.write(e.second);
            // A zip file is written one entry at a time, so each must be closed before the next is
            // opened. Closing the zip then writes its directory, without which the archive could
            // not be read.
            out.close();
        }
        zip.close();
        return path;
    };
    QByteArray unknownColumn = projectXml;
    // After XML decoding the name holds a quote and SQL text, and so matches no column of the
    // table. The ASSERT makes sure that the replacement found its place; otherwise the archive
    // would be a valid one.
    unknownColumn.replace("NOME=\"ZARN_BLOQUEADO\"", "NOME=\"ZARN_BLOQUEADO&quot;) VALUES (1); --\"");
    ASSERT_NE(unknownColumn, projectXml);
    // The odd entry follows the project in the first archive and comes before it in the second, so
    // the refusal does not hang on the order of entries.
    const struct
    {
        const char *name;
        QList<QPair<QString, QByteArray>> entries;
    } cases[] = {
        {"dotdot.zarn", {{QStringLiteral("ZARN_CONVERSAO.xml"), projectXml}, {QStringLiteral("../evil.xml"), "x"}}},
        {"absolute.zarn", {{QStringLiteral("/tmp/evil-tolvaren.xml"), "x"}, {QStringLiteral("ZARN_CONVERSAO.xml"), projectXml}}},
        {"column.zarn", {{QStringLiteral("ZARN_CONVERSAO.xml"), unknownColumn}}},
    };
    for (const auto &c : cases) {
        const QString path = craft(QLatin1String(c.name), c.entries);
        EXPECT_THROW(ImportProjectArchive(path, 0, db()), Error) << c.name;
        // The project made at the start stays the only one, so a refused import leaves no row
        // behind in this table.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO")), 1) << c.name;
    }
    // These are the places the two entry names point at, the first one above the home folder and
    // the second an absolute path.
    EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("../evil.xml"))));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/evil-tolvaren.xml")));

    // Through the menu the refusal is reported and the tree reloaded.
    frame->chooseImportFile = [&] { return home.filePath(QStringLiteral("dotdot.zarn")); };
    guard.sink.clear();
    guard.sink.queueAnswer(true);
    frame->ImportarProjeto1->trigger();
    ASSERT_FALSE(guard.sink.entries().isEmpty());
    EXPECT_EQ(guard.sink.entries().last().kind, MessageSink::Kind::Error);
}

TEST(RtfDocument, WritesAndReadsBackFormattingAndAccents)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    plain.setFontPointSize(10);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italicRed = plain;
    italicRed.setFontItalic(true);
    italicRed.setForeground(QColor(200, 10, 20));
    QTextCharFormat underlined = plain;
    underlined.setFontUnderline(true);
    underlined.setFontPointSize(14);
    cursor.insertText(QStringLiteral("Atenção: "), plain);
    cursor.insertText(QStringLiteral("não"), bold);
    // Braces and backslash have a meaning in RTF and must be escaped, and the euro sign and the
    // Omega are not both found in a single Latin code page.
    cursor.insertText(QStringLiteral(" apague {x} \\ € Ω"), italicRed);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("segunda linha"), underlined);

    const QString rtf = documentToRtf(document);
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    // The "ç" of "Atenção" is written as an escaped byte, which keeps the file plain ASCII at this
    // point.
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\'e7")));
    QTextDocument back;
    rtfToDocument(rtf, back);
    EXPECT_EQ(back.toPlainText(), document.toPlainText());
    EXPECT_EQ(documentToRtf(back), rtf); // stable round trip
    // find() returns a cursor behind the match, and charFormat() describes the character before
    // it, the last one found. A text that is missing gives a null cursor with a default format,
    // and the checks on it fail.
    auto formatAt = [&back](const QString &text) {
        QTextCursor c = back.find(text);
        return c.charFormat();
    };
    EXPECT_EQ(formatAt(QStringLiteral("não")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(QStringLiteral("apague")).fontItalic());
    EXPECT_EQ(formatAt(QStringLiteral("apague")).foreground().color(), QColor(200, 10, 20));
    EXPECT_TRUE(formatAt(QStringLiteral("segunda")).fontUnderline());
    EXPECT_EQ(formatAt(QStringLiteral("segunda")).fontPointSize(), 14);

    // What a word processor writes: tables, skipped destinations, \u with its fallback.
    QTextDocument common;
    rtfToDocument(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier New;}}"
                                 "{\\colortbl ;\\red0\\green0\\blue255;}{\\*\\generator Writer 1.0;}"
                                 "{\\info{\\title T}}\\viewkind4\\uc1\\pard\\f0\\fs20 Ol\\'e1 \\b negrito\\b0  "
                                 "\\cf1 azul\\cf0\\par \\i it\\u225?lico\\i0\\line fim\\par}"),
                  common);
    EXPECT_EQ(common.toPlainText(), QStringLiteral("Olá negrito azul\nitálico\nfim\n"));
    QTextCursor blue = common.find(QStringLiteral("azul"));
    EXPECT_EQ(blue.charFormat().foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(common.find(QStringLiteral("negrito")).charFormat().fontWeight(), QFont::Bold);

    QTextDocument text;
    // A text without an RTF header is taken as it is, with no markup expected.
    rtfToDocument(QStringLiteral("texto simples"), text);
    EXPECT_EQ(text.toPlainText(), QStringLiteral("texto simples"));
}

TEST_F(ProjectBrowserTest, ReminderNoteIsStoredAsRtfAndNothingTypedOrStoredIsLost)
{
    createRepository();
    const int projectId = CreateProjectRow(QStringLiteral("Nota"), 0, db());
    currentConnections().CurrentProjectId = projectId;
    TfrmFrameLembrete note;
    note.show();
    QTextEdit *editor = note.memLembrete;
    // Leaving the editor is what stores the note. The event is sent straight to it, so the test
    // does not depend on the window system giving the window the focus.
    const auto leaveEditor = [&] {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(editor, &out);
    };
    const auto typeAtEnd = [&](const QString &text) {
        editor->moveCursor(QTextCursor::End);
        for (const QChar c : text) // keyClicks knows ASCII only
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    };
    note.GetLembrete(projectId);
    EXPECT_TRUE(editor->toPlainText().isEmpty());
    // An edit through a cursor changes the document as typing would, so leaving the editor finds
    // something to store.
    QTextCursor(editor->document())
        .insertHtml(QStringLiteral("<p>Conexão <b>lenta</b> à noite</p>"));
    leaveEditor();
    EXPECT_TRUE(ReadProjectNote(projectId, db()).startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Conexão lenta à noite"))
        << "the text stays in the editor";

    // Leaving again (a refused step moves the focus to the Next button) keeps the text, and
    // the next edit goes on from it.
    leaveEditor();
    typeAtEnd(QStringLiteral(" e de madrugada"));
    leaveEditor();
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Conexão lenta à noite e de madrugada"));
    // Loaded from the repository again, so from here on the text and its bold word come from the
    // stored RTF and not from what was typed.
    note.GetLembrete(projectId);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Conexão lenta à noite e de madrugada"));
    EXPECT_EQ(editor->document()->find(QStringLiteral("lenta")).charFormat().fontWeight(),
              QFont::Bold);

    // A note that could not be loaded is not overwritten by the empty editor.
    db().close();
    // The connection is closed, so this load cannot succeed. Once the connection is open again,
    // leaving the editor and SetLembrete() must both spare the stored note. SetLembrete() still
    // returns true, since having nothing to store is no failure.
    note.GetLembrete(projectId);
    ASSERT_TRUE(db().open());
    leaveEditor();
    EXPECT_TRUE(note.SetLembrete(projectId));
    note.GetLembrete(projectId);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Conexão lenta à noite e de madrugada"));

    // A store that the repository refuses is reported and leaves the text to store again.
    {
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE EXCEPTION E_NOTA_BLOQUEADA 'bloqueada'")));
        // The exception is committed before the trigger that names it is created. From the second
        // commit on, each update of ZARN_CONVERSAO fails, so no step after this one can store a
        // note.
        db().commit();
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER T_NOTA_BLOQUEADA FOR ZARN_CONVERSAO BEFORE UPDATE AS "
                                          "BEGIN EXCEPTION E_NOTA_BLOQUEADA; END")));
        db().commit();
    }
    // Cleared so that the failed store can be counted as the single message.
    guard.sink.clear();
    typeAtEnd(QStringLiteral(" não perder"));
    EXPECT_FALSE(note.SetLembrete(projectId));
    EXPECT_TRUE(editor->toPlainText().endsWith(QStringLiteral("madrugada não perder")));
    // The document stays marked as changed, so the text still counts as unsaved after the refusal.
    EXPECT_TRUE(editor->document()->isModified());
    ASSERT_EQ(guard.sink.entries().size(), 1);
    EXPECT_TRUE(guard.sink.entries().first().text.startsWith(QStringLiteral("Ocorreu o Seguinte erro ao salvar Lembrete: ")));
}
