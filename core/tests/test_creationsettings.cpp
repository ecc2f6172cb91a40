// Stored creation settings of a project's tables: replaced and cleared whole or not at all.

#include "common/error.h"
#include "ddl/createtable.h"
#include "ddl/creationsettings.h"

#include "repositoryfixture.h"
#include "testsupport/sqlhelpers.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Gives each test its own copy of the upgraded repository with two projects in it, so that a test
// can store, clear and provoke failures without leaving rows for the next.
class CreationSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // with a repository that was not created or opened.
        ASSERT_TRUE(UpgradedRepository::instance().created);
        repo = UpgradedRepository::instance().openCopy(dir.path());
        ASSERT_TRUE(repo.isOpen());
        // Two projects are needed to show that settings belong to one of them. Each %1 is
        // replaced, so project 2 becomes the row 2, 'P2', 'N'.
        for (int project : {1, 2})
            QSqlQuery(repo).exec(QStringLiteral("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO_ID, "
                                                "ZARN_CONVERSAO, ZARN_BLOQUEADO) VALUES (%1, "
                                                "'P%1', 'N')")
                                     .arg(project));
    }
    void TearDown() override { removeConnection(repo); }

    // One flagged and one unflagged field, the second with an apostrophe in its name that would
    // break a statement built without quoting. The type goes to the last field, so a text that is
    // too long fails only after the first field has been written.
    TableCreationSettings sample(const QString &type = QStringLiteral("VARCHAR(40)")) const
    {
        TableCreationSettings s;
        s.recreate = false;
        s.fields = {{"S", "ID", "INTEGER NOT NULL"}, {"N", "Nome d'Ana", type}};
        return s;
    }

    // Declared before repo and therefore destroyed after it: the folder outlives the handle of the
    // database inside it.
    TempDir dir;
    QSqlDatabase repo;
};

} // namespace

TEST_F(CreationSettings, StoredWholeReplacedWholeAndKeptWhenAStoreFails)
{
    // The blanks around the name are not part of it: everything below finds the settings under
    // PEDIDOS.
    StoreTableCreationSettings(repo, 1, " PEDIDOS ", sample());
    TableCreationSettings read = LoadTableCreationSettings(repo, 1, "PEDIDOS");
    EXPECT_TRUE(read.stored);
    EXPECT_FALSE(read.recreate);
    EXPECT_TRUE(read.primaryKey);
    EXPECT_EQ(read.fields, sample().fields);
    EXPECT_EQ(GetTableCreationFlag(repo, 1, 1, "PEDIDOS"), "N");
    // The same table name in another project has no settings, since they are kept by project and
    // table together.
    EXPECT_FALSE(LoadTableCreationSettings(repo, 2, "PEDIDOS").stored);

    // A second store replaces: the same fields once, not twice.
    StoreTableCreationSettings(repo, 1, "PEDIDOS", sample("VARCHAR(80)"));
    // Only ID carries the flag S, so Nome d'Ana is left out. Had the second store added to the
    // first, ID would be listed twice.
    EXPECT_EQ(BuildConfiguredColumns(repo, 1, "PEDIDOS", 1, "Normal", "PostgreSQL"),
              "ID INTEGER NOT NULL");
    // Loading returns unflagged fields too, so two is the full set and four would mean that the
    // old rows had stayed.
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
    // The rows are counted in their own table, because field rows left behind without a table row
    // need not show when the settings are loaded.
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
    // Field rows that survived the clearing would come back here beside the new ones and double
    // the column list.
    StoreTableCreationSettings(repo, 1, "PEDIDOS", again);
    // With 3 the list holds names only, separated by a comma and a carriage return; the 1 used in
    // the test above gives each name with its type.
    EXPECT_EQ(BuildConfiguredColumns(repo, 1, "PEDIDOS", 3, "Normal"), "ID,\rNome d'Ana");
}

TEST_F(CreationSettings, TypesReplacedAcrossTablesStoredOrNotAllOrNothing)
{
    TableCreationSettings pedidos;
    // A and B have the same type in different case and with different flags, which lets the calls
    // below tell apart a match by case and a match by flag.
    pedidos.fields = {{"S", "A", "VARCHAR(100)"}, {"N", "B", "varchar(100)"}, {"S", "C", "INT"}};
    StoreTableCreationSettings(repo, 1, "PEDIDOS", pedidos);
    // Stands in for reading the fields of a source table. It ignores the name it gets, so any
    // table without stored settings appears to have these two fields.
    const SourceFieldSettings source = [](const QString &) {
        return QList<CreationFieldSetting>{{"S", "ID", "INTEGER"}, {"S", "NOME", "Varchar(100)"}};
    };
    // Loads from the repository on each call, so the checks see what was stored and not a value
    // kept in memory.
    const auto types = [&](const QString &table) {
        QStringList out;
        for (const CreationFieldSetting &f : LoadTableCreationSettings(repo, 1, table).fields)
            out << f.type;
        return out;
    };

    // The searched type is trimmed, and with true its case counts: A changes and B, in lower case,
    // stays.
    ReplaceFieldTypes(repo, 1, {"PEDIDOS"}, " VARCHAR(100) ", "VARCHAR(200)", true, source);
    EXPECT_EQ(types("PEDIDOS"), QStringList({"VARCHAR(200)", "varchar(100)", "INT"}));

    // Without regard to case, flagged and unflagged fields alike; a table never configured
    // gets its configuration from the source with the replacement in it.
    ReplaceFieldTypes(repo, 1, {"PEDIDOS", "CLIENTES"}, "varchar(100)", "TEXT", false, source);
    // Only B still matches. A became VARCHAR(200) in the first call, and its type is compared as
    // it is now.
    EXPECT_EQ(types("PEDIDOS"), QStringList({"VARCHAR(200)", "TEXT", "INT"}));
    const TableCreationSettings clientes = LoadTableCreationSettings(repo, 1, "CLIENTES");
    EXPECT_TRUE(clientes.stored && clientes.recreate && clientes.primaryKey);
    EXPECT_EQ(types("CLIENTES"), QStringList({"INTEGER", "TEXT"}));

    // A replacement the repository cannot hold changes nothing anywhere.
    EXPECT_THROW(
        ReplaceFieldTypes(repo, 1, {"ITENS", "PEDIDOS"}, "INT", QString(400, 'X'), true, source),
        Error);
    EXPECT_FALSE(LoadTableCreationSettings(repo, 1, "ITENS").stored);
    EXPECT_EQ(types("PEDIDOS"), QStringList({"VARCHAR(200)", "TEXT", "INT"}));
}

TEST_F(CreationSettings, TheKeyFlagOfASqliteTargetIsTheListedTablesWhateverTheCaseMode)
{
    const QString file = dir.filePath(QStringLiteral("fonte.db"));
    QSqlDatabase source = openSqlite(file);
    // Upper and lower case change the accented letters of this name too, so a flag looked up under
    // the converted name could miss the settings stored under the source's spelling.
    execSql(source, QStringLiteral("CREATE TABLE \"Itens Ação\" (id INTEGER PRIMARY KEY, nome TEXT)"));
    TableCreationSettings keyless;
    keyless.primaryKey = false;
    keyless.fields = {{"S", "id", "INTEGER"}, {"S", "nome", "TEXT"}};
    StoreTableCreationSettings(repo, 1, QStringLiteral("Itens Ação"), keyless);
    for (const char *mode : {"Normal", "UpperCase", "LowerCase"}) {
        SCOPED_TRACE(mode);
        CreateTableRequest request;
        request.sourceEngine = request.targetEngine = QStringLiteral("SQLite");
        request.targetTable = request.sourceText = QStringLiteral("Itens Ação");
        request.caseOption = QLatin1String(mode);
        request.projectId = 1;
        // On SQLite the key has to be part of the CREATE TABLE statement, as it cannot be added
        // later, so the stored flag must already count while this script is built.
        const CreateTableResult keyOff =
            BuildCreateTableScript(request, source, &repo, CreateTableSettings{});
        ASSERT_TRUE(keyOff.ok()) << keyOff.error.toStdString();
        EXPECT_FALSE(keyOff.script.contains("PRIMARY KEY")) << keyOff.script.toStdString();
        request.projectId = 2; // nothing stored: the key is made
        const CreateTableResult keyOn =
            BuildCreateTableScript(request, source, &repo, CreateTableSettings{});
        // Shows that the key was missing above because of the stored flag: the same request for a
        // project without settings does create it.
        EXPECT_TRUE(keyOn.script.contains("PRIMARY KEY")) << keyOn.script.toStdString();
    }
    removeConnection(source);
}
