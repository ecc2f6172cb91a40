#include "printqstring.h"
#include "catalog/enginecatalog.h"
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
#include <QTimer>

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
        resetSecretKeyCache();
        ensureFirebirdRoot(home.path());
        wizardState() = WizardState{};
        currentConnections() = CurrentConnections{};
        desktopSeams() = DesktopSeams{};
        frame = std::make_unique<TfrmFrameSourceDatabase>();
        frame->setSettingsFile(settings());
        frame->inputQuery = [this](const QString &caption, const QString &, QString &value) {
            captions << caption;
            if (answers.isEmpty())
                return false;
            value = answers.takeFirst();
            return true;
        };
        // The updates window after a first upgrade is modal: close it as a user would.
        closer.setInterval(30);
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        closer.start();
    }
    void TearDown() override
    {
        closer.stop();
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
        frame->edtDataBase->setText(home.filePath(name));
        frame->edtUsuario->setText(QStringLiteral("SYSDBA"));
        frame->edtSenha->setText(QStringLiteral("masterkey"));
        frame->btnCriar->click();
        ASSERT_TRUE(db().isOpen()) << guard.sink.entries().value(0).text.toStdString();
    }

    QTreeWidgetItem *node(const QString &text) const
    {
        const auto found = frame->lstListaConverao->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    int scalar(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery q = runRepositoryQuery(db(), sql, params);
        return q.next() ? q.value(0).toInt() : -1;
    }

    TempDir home;
    ScopedRecordingSink guard;
    std::unique_ptr<TfrmFrameSourceDatabase> frame;
    QStringList answers;
    QStringList captions;
    QTimer closer;
};

TEST_F(ProjectBrowserTest, CreateWithDefaultsConnectsAndLocksThePanel)
{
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
    frame->edtDataBase->setText(QStringLiteral("/x.gdb"));
    frame->edtUsuario->setText(QStringLiteral("SYSDBA"));
    EXPECT_FALSE(frame->btnTestar->isEnabled());
    frame->edtSenha->setText(QStringLiteral("k"));
    EXPECT_TRUE(frame->btnTestar->isEnabled());
    EXPECT_TRUE(frame->btnConectar->isEnabled());
    frame->edtUsuario->setText(QStringLiteral("  "));
    EXPECT_FALSE(frame->btnConectar->isEnabled());

    createRepository();
    frame->btnConectar->click(); // disconnect
    guard.sink.clear();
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
    QSqlDatabase check = openFirebird(other);
    EXPECT_TRUE(check.tables().isEmpty()); // and nothing written into it
    removeConnection(check);
}

TEST_F(ProjectBrowserTest, UserControlAsksForALoginBeforeAnythingChanges)
{
    createRepository();
    SetConfigValue(QStringLiteral("ATIVA_CONTROLE_USUARIO"), QStringLiteral("S"), db());
    {
        QSqlQuery q(db());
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
    QFile::remove(settings().path());

    // A wrong password is refused and asked again; cancelling leaves the repository closed
    // and the settings file unwritten.
    QList<QPair<QString, QString>> typed = {{QStringLiteral("joão"), QStringLiteral("errada")}};
    int asked = 0;
    desktopSeams().askLogin = [&](QWidget *, QString &login, QString &password) {
        ++asked;
        if (typed.isEmpty())
            return false;
        const auto next = typed.takeFirst();
        login = next.first;
        password = next.second;
        return true;
    };
    frame->btnConectar->click();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(db().isOpen());
    EXPECT_FALSE(QFile::exists(settings().path()));
    EXPECT_EQ(frame->btnConectar->text(), QStringLiteral("&Conectar"));

    typed = {{QStringLiteral(" joão "), QStringLiteral("s3nh@ 'x'")}};
    frame->btnConectar->click();
    EXPECT_TRUE(db().isOpen());
    EXPECT_EQ(wizardState().LoggedUserLogin, QStringLiteral("joão"));
    EXPECT_EQ(wizardState().UserControlSetting, QStringLiteral("S"));
    EXPECT_TRUE(QFile::exists(settings().path()));

    // With control off no login is asked.
    SetConfigValue(QStringLiteral("ATIVA_CONTROLE_USUARIO"), QStringLiteral("N"), db());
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
    emit frame->lstListaConverao->itemClicked(folder, 0);
    answers = {QStringLiteral("Alpha")};
    frame->CriarUmaNovaConverso1->trigger();
    answers = {QStringLiteral("Beta")};
    frame->CriarUmaNovaConverso1->trigger();
    answers = {QStringLiteral("Sub")};
    frame->CriarSubPasta1->trigger();
    ASSERT_EQ(folder->childCount(), 3);
    EXPECT_EQ(folder->child(0)->text(0), QStringLiteral("Sub"));
    const int alpha = TfrmFrameSourceDatabase::nodeId(node(QStringLiteral("Alpha")));
    const int beta = TfrmFrameSourceDatabase::nodeId(node(QStringLiteral("Beta")));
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
    folder = frame->lstListaConverao->topLevelItem(0);
    EXPECT_EQ(folder->childCount(), 0);
    folder->setExpanded(true);
    folder->setExpanded(false);
    folder->setExpanded(true);
    ASSERT_EQ(folder->childCount(), 3);
    sub = node(QStringLiteral("Sub"));
    ASSERT_EQ(sub->childCount(), 1);
    EXPECT_EQ(sub->child(0)->text(0), QStringLiteral("Gama"));

    // Locate finds a project at every level, ignoring case.
    frame->LoadProjectTree();
    EXPECT_TRUE(frame->LocateProject(QStringLiteral("gam")));
    EXPECT_EQ(frame->lstListaConverao->currentItem()->text(0), QStringLiteral("Gama"));
    EXPECT_TRUE(frame->LocateProject(QStringLiteral("RAIZ")));
    EXPECT_EQ(frame->lstListaConverao->currentItem()->text(0), QStringLiteral("Raiz 'um'"));
    EXPECT_FALSE(frame->LocateProject(QStringLiteral("zzz")));

    // Clone: "Copy " + name + "(" + new id + ")" beside the original.
    frame->lstListaConverao->setCurrentItem(node(QStringLiteral("Alpha")));
    frame->ClonarConverso1->trigger();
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
    EXPECT_EQ(wizardState().SelectedProjectCaption, QStringLiteral("Conversão Selecionada: %1 - Alpha").arg(alpha));
    EXPECT_EQ(TfrmFrameSourceDatabase::nodeImage(node(QStringLiteral("Alpha"))),
              TfrmFrameSourceDatabase::ImgCurrentProject);
    frame->DesconectarConverso1->trigger();
    EXPECT_EQ(currentConnections().CurrentProjectId, 0);
    EXPECT_EQ(wizardState().PreviousProjectId, alpha);
    EXPECT_EQ(wizardState().SelectedProjectCaption, QStringLiteral("Conversão Selecionada: ???"));

    // A folder that holds projects is not removed.
    frame->lstListaConverao->setCurrentItem(node(QStringLiteral("Pasta \"Á\"")));
    guard.sink.clear();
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
    frame->DeletarConverso1->trigger();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO WHERE ZARN_CONVERSAO_ID = ?"), {copyId}), 0);
}

TEST(FindTextPosition, TokensAndSubstrings)
{
    EXPECT_EQ(FindTextPosition(QStringLiteral("ab"), QStringLiteral("xxAB"), 3), 3);
    EXPECT_EQ(FindTextPosition(QStringLiteral("b"), QStringLiteral("a b"), 0), 3);
    EXPECT_EQ(FindTextPosition(QStringLiteral("a"), QStringLiteral("abc"), 0), 0);
    EXPECT_EQ(FindTextPosition(QStringLiteral("alp"), QStringLiteral("Alpha"), 3), 1);
}

} // namespace
