#include "common/messagesink.h"
#include "db/firebirdclient.h"
#include "frmmostraatualizacoes.h"
#include "repository/repositorycreation.h"
#include "repository/upgradesteps.h"
#include "testsupport/testsupport.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace tolvaren;
using namespace tolvaren::test;

TEST(VersionWindow, ListsTheStepsThatRanAndActsOnTheSelectedOne)
{
    TempDir dir;
    ScopedRecordingSink guard;
    RecordingMessageSink &sink = guard.sink;
    const QString path = dir.filePath(QStringLiteral("Tolvaren.GDB"));
    // The base schema alone, as an earlier version left it: a new local repository arrives
    // with every step already run.
    FirebirdCreateOptions options;
    options.database = path;
    options.password = QStringLiteral("k");
    createBaseRepository(options);
    QSqlDatabase db = openFirebird(path);
    const int used = upgradeStepsPart1().size() + upgradeStepsPart2().size();
    {
        TfrmMostraAtualizacoes window(db);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Atualizações"));
        EXPECT_TRUE(window.runUpgrade());
        EXPECT_TRUE(window.btnFechar()->isEnabled());
        ASSERT_EQ(window.AdvListView1()->topLevelItemCount(), used);
        QTreeWidgetItem *first = window.AdvListView1()->topLevelItem(0);
        EXPECT_EQ(first->text(0), QStringLiteral("1"));
        EXPECT_EQ(first->text(1), QStringLiteral("Inicio Versões"));
        EXPECT_EQ(first->text(3), QStringLiteral("MASTER"));
        EXPECT_EQ(first->child(0)->text(0), QStringLiteral("Atualização Executada Com Sucesso."));
        EXPECT_EQ(window.pnCheckVersao()->text(), QStringLiteral("Atualizando Versão: 218"));
    }
    {
        // Up to date: nothing runs and the window has nothing to show.
        TfrmMostraAtualizacoes window(db);
        EXPECT_FALSE(window.runUpgrade());
        window.show();
        EXPECT_EQ(window.pnCheckVersao()->text(), QStringLiteral("Checando Versão: "));

        QSqlQuery(db).exec(QStringLiteral("UPDATE ZARN_VERSAO SET ZARN_ERRO = 'S' WHERE "
                                          "ZARN_VERSAO_ID = 217"));
        window.LoadVersionHistory();
        ASSERT_EQ(window.AdvListView1()->topLevelItemCount(), used);
        QTreeWidgetItem *failed = window.AdvListView1()->topLevelItem(1);
        EXPECT_EQ(failed->text(0), QStringLiteral("217"));
        EXPECT_TRUE(failed->text(1).startsWith(QStringLiteral("(Erro)")));

        // Mark as executed: the list is reloaded without the error mark.
        window.AdvListView1()->setCurrentItem(failed->child(0));
        sink.queueAnswer(true);
        window.actMarcarExecutada()->trigger();
        ASSERT_EQ(window.AdvListView1()->topLevelItemCount(), used);
        EXPECT_EQ(window.AdvListView1()->topLevelItem(1)->text(1),
                  QStringLiteral("Cria Primary Key Tabela Teste Integração"));

        // Reprocess: the row leaves the list and the step runs again at the next upgrade.
        window.AdvListView1()->setCurrentItem(window.AdvListView1()->topLevelItem(0));
        sink.queueAnswer(false);
        window.actReprocessar()->trigger();
        EXPECT_EQ(window.AdvListView1()->topLevelItemCount(), used);
        sink.queueAnswer(true);
        window.actReprocessar()->trigger();
        EXPECT_EQ(window.AdvListView1()->topLevelItemCount(), used - 1);
        EXPECT_EQ(sink.entries().last().text,
                  QStringLiteral("Versão Removida Com Sucesso. Para reprocessar a Versão "
                                 "excluída, feche o Sistema e Abra-o Novamente."));
        window.close();
    }
    {
        // Step 218's column exists, so running it again is recorded as a failure.
        TfrmMostraAtualizacoes window(db);
        EXPECT_TRUE(window.runUpgrade());
        ASSERT_EQ(window.AdvListView1()->topLevelItemCount(), 1);
        EXPECT_EQ(window.AdvListView1()->topLevelItem(0)->text(0), QStringLiteral("218"));
    }
    removeConnection(db);
}
