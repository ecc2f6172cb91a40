// Stored creation settings of a project's tables: replaced and cleared whole or not at all.

#include "common/error.h"
#include "ddl/createtable.h"
#include "ddl/creationsettings.h"

#include "repositoryfixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

class CreationSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UpgradedRepository::instance().created);
        repo = UpgradedRepository::instance().openCopy(dir.path());
        ASSERT_TRUE(repo.isOpen());
        for (int project : {1, 2})
            QSqlQuery(repo).exec(QStringLiteral("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO_ID, "
                                                "ZARN_CONVERSAO, ZARN_BLOQUEADO) VALUES (%1, "
                                                "'P%1', 'N')")
                                     .arg(project));
    }
    void TearDown() override { removeConnection(repo); }

    TableCreationSettings sample(const QString &type = QStringLiteral("VARCHAR(40)")) const
    {
        TableCreationSettings s;
        s.recreate = false;
        s.fields = {{"S", "ID", "INTEGER NOT NULL"}, {"N", "Nome d'Ana", type}};
        return s;
    }

    TempDir dir;
    QSqlDatabase repo;
};

} // namespace

TEST_F(CreationSettings, StoredWholeReplacedWholeAndKeptWhenAStoreFails)
{
    StoreTableCreationSettings(repo, 1, " PEDIDOS ", sample());
    TableCreationSettings read = LoadTableCreationSettings(repo, 1, "PEDIDOS");
    EXPECT_TRUE(read.stored);
    EXPECT_FALSE(read.recreate);
    EXPECT_TRUE(read.primaryKey);
    EXPECT_EQ(read.fields, sample().fields);
    EXPECT_EQ(GetTableCreationFlag(repo, 1, 1, "PEDIDOS"), "N");
    EXPECT_FALSE(LoadTableCreationSettings(repo, 2, "PEDIDOS").stored);

    // A second store replaces: the same fields once, not twice.
    StoreTableCreationSettings(repo, 1, "PEDIDOS", sample("VARCHAR(80)"));
    EXPECT_EQ(BuildConfiguredColumns(repo, 1, "PEDIDOS", 1, "Normal", "PostgreSQL"),
              "ID INTEGER NOT NULL");
    EXPECT_EQ(LoadTableCreationSettings(repo, 1, "PEDIDOS").fields.size(), 2);

    // A type text the repository cannot hold fails the store at its last insert: what was
    // stored before is still there, whole.
    EXPECT_THROW(StoreTableCreationSettings(repo, 1, "PEDIDOS", sample(QString(400, 'X'))), Error);
    EXPECT_EQ(LoadTableCreationSettings(repo, 1, "PEDIDOS").fields, sample("VARCHAR(80)").fields);
}

TEST_F(CreationSettings, ClearingTakesTheFieldRowsWithTheTableRow)
{
    StoreTableCreationSettings(repo, 1, "PEDIDOS", sample());
    StoreTableCreationSettings(repo, 1, "CLIENTES", sample());
    StoreTableCreationSettings(repo, 2, "PEDIDOS", sample());
    ClearTableCreationSettings(repo, 1, {"PEDIDOS"});
    EXPECT_FALSE(LoadTableCreationSettings(repo, 1, "PEDIDOS").stored);
    EXPECT_EQ(queryRows(repo, "SELECT COUNT(*) FROM ZARN_TMP_CONFIG_CAMPOS WHERE "
                              "ZARN_CONVERSAO_ID = 1 AND ZARN_TMP_CONFIG_TABELA = 'PEDIDOS'")[0][0]
                  .toInt(),
              0);
    // Other tables and other projects keep theirs.
    EXPECT_TRUE(LoadTableCreationSettings(repo, 1, "CLIENTES").stored);
    EXPECT_TRUE(LoadTableCreationSettings(repo, 2, "PEDIDOS").stored);

    // Configured again, the table gets each column once.
    TableCreationSettings again = sample();
    again.fields.first().flag = "S";
    again.fields.last().flag = "S";
    StoreTableCreationSettings(repo, 1, "PEDIDOS", again);
    EXPECT_EQ(BuildConfiguredColumns(repo, 1, "PEDIDOS", 3, "Normal"), "ID,\rNome d'Ana");
}
