// "Criar Tabela de SQL" on PostgreSQL as a user drives it: a product table whose required
// columns stay required, a selection with a SELECT that fails in the middle, the same table
// created again, and field settings edited after they were deleted.

#include "toolsfixture.h"
#include "testsupport/printqstring.h"

#include "ddl/sqltabledefinitions.h"
#include "frmauxocorrencia.h"
#include "memtable/memtable.h"
#include "sqltables/frmcreatetableforsql.h"
#include "sqltables/frmcreatetableforsqlfields.h"
#include "toolkit/codeeditor.h"
#include "toolkit/datagrid.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Drives the table-creation window against two PostgreSQL connections and checks the outcome in
// the target's catalogue and in the project repository. SetUp leaves one product table on the
// source side, and the SELECTs of the good definitions read it. A definition has to be stored, in
// this window or an earlier one, before create can pick its entry by name. Answers and inputs go
// into the sink ahead of the action that asks for them, and creation ends by a signal, so create
// waits for that before anything is compared.
class RealUseSqlTablesTest : public ToolsTest
{
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        // Without a server the names stay empty and the connections closed; each test asks for the
        // server again before it touches them.
        if (!postgresServer())
            return;
        // PostgreSQL folds unquoted identifiers to lower case, so a mixed-case suffix such as AB12
        // would be stored as ab12 and the exact lookup in information_schema would miss the table.
        suffix = uniqueSuffix().toLower();
        products = QStringLiteral("products_") + suffix;
        // Listed before the table exists, so the name is on record even when a later step of SetUp
        // fails.
        pgTables << products;
        source = connectPostgres(0);
        target = connectPostgres(1);
        ASSERT_TRUE(source.isOpen() && target.isOpen());
        // Three columns are required, through PRIMARY KEY or NOT NULL, and unitprice alone is
        // optional. The expected nullability in the tests follows from this statement.
        execSql(source, QStringLiteral("CREATE TABLE %1 (productid INTEGER PRIMARY KEY, "
                                       "productname VARCHAR(40) NOT NULL, discontinued INTEGER NOT NULL, "
                                       "unitprice NUMERIC(10,2))").arg(products));
        execSql(source, QStringLiteral("INSERT INTO %1 VALUES (1, 'Chai', 0, 18), (2, 'Guaraná Fantástica', 1, NULL)")
                            .arg(products));
    }

    // The name must belong to an existing action: findChild gives null otherwise, and callers
    // trigger the result directly.
    QAction *command(TfrmCreateTableForSQL &window, const char *name)
    {
        return window.popupLista->findChild<QAction *>(QLatin1String(name));
    }

    void addDefinition(TfrmCreateTableForSQL &window, const QString &name, const QString &sql)
    {
        // The window creates the target table under the definition's own name, so that name is
        // listed here as well.
        pgTables << name;
        sink.sink.queueInput(name);
        command(window, "CriarConfiguracaoTabelaSQL1")->trigger();
        // value(0) turns an empty match into null. The ASSERT leaves only this helper, which is
        // why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        QListWidgetItem *item = window.lstTabelas->findItems(name, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr) << messages().join(u'\n');
        // ShowDefinitionEditor is given no name, so the entry has to be current before the editor
        // opens and receives the SELECT.
        window.lstTabelas->setCurrentItem(item);
        window.ShowDefinitionEditor();
        window.memSQL->setPlainText(sql);
    }

    SqlTableResult create(TfrmCreateTableForSQL &window, const QStringList &names)
    {
        // An entry left selected by addDefinition would otherwise join the run. The list of names
        // must not be empty, since its first one becomes current.
        window.lstTabelas->clearSelection();
        for (const QString &name : names)
            window.lstTabelas->findItems(name, Qt::MatchExactly).value(0)->setSelected(true);
        // NoUpdate moves the current entry without touching the selection just built; a plain call
        // could reduce it to one entry.
        window.lstTabelas->setCurrentItem(window.lstTabelas->findItems(names.first(), Qt::MatchExactly).value(0),
                                          QItemSelectionModel::NoUpdate);
        // The spy records only what is emitted after it is built, and wait succeeds only for a
        // signal that arrives while it waits.
        QSignalSpy done(&window, &TfrmCreateTableForSQL::creationFinished);
        sink.sink.queueAnswer(true); // "Deseja criar as tabelas selecionadas?"
        window.btnCriarTabela->click();
        EXPECT_TRUE(done.wait(60000)) << messages().join(u'\n');
        // Copied before the log closes, because the tests search these lines and print them on
        // failure.
        lines = window.log()->lines();
        window.log()->close();
        // After a timeout the spy is empty, so a default result goes back and the caller's
        // comparisons fail instead of reading a missing signal.
        return done.isEmpty() ? SqlTableResult{} : done.first().first().value<SqlTableResult>();
    }

    QStringList projectTables()
    {
        // The LEFT JOIN keeps a table without fields, with count 0. Rows are grouped by name, so a
        // table registered twice with 4 fields each would show as one row with 8.
        return sqlRows(repository,
                       QStringLiteral("SELECT T.ZARN_CONVERSAO_TABELA_DESTINO, COUNT(C.ZARN_CONVERSAO_CAMPOS_ID) "
                                      "FROM ZARN_CONVERSAO_TABELAS T LEFT JOIN ZARN_CONVERSAO_CAMPOS C "
                                      "ON C.ZARN_CONVERSAO_TABELAS_ID = T.ZARN_CONVERSAO_TABELAS_ID "
                                      "WHERE T.ZARN_CONVERSAO_ID = ? GROUP BY 1 ORDER BY 1"),
                       {projectId});
    }

    QString suffix;
    QString products;
    QSqlDatabase source;
    QSqlDatabase target;
    QStringList lines;
};

TEST_F(RealUseSqlTablesTest, EveryEntryIsTriedRequiredColumnsStayRequiredAndATableIsRegisteredOnce)
{
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    const QString clientes = QStringLiteral("clientes_br_") + suffix;
    const QString broken = QStringLiteral("quebrada_") + suffix;
    const QString after = QStringLiteral("depois_") + suffix;
    TfrmCreateTableForSQL window(nullptr, {});
    window.show();
    ASSERT_NO_FATAL_FAILURE(addDefinition(
        window, clientes,
        QStringLiteral("SELECT p.productid, p.productname, p.discontinued, p.unitprice FROM %1 p").arg(products)));
    // Sits between two good definitions, so the table after it shows that the run goes on past a
    // failure.
    ASSERT_NO_FATAL_FAILURE(addDefinition(window, broken, QStringLiteral("SELECT nada FROM tabela_que_nao_existe")));
    // One arg fills both %1 markers. The column comes from c, where it is NOT NULL, and still nome
    // is expected to be nullable in this outer join.
    ASSERT_NO_FATAL_FAILURE(addDefinition(
        window, after, QStringLiteral("SELECT c.productname AS nome FROM %1 c LEFT JOIN %1 d ON d.productid = c.productid + 1")
                           .arg(products)));

    const SqlTableResult first = create(window, {clientes, broken, after});
    const QString log = lines.join(u'\n');
    // Created tables are reported with their schema, failed ones by the bare definition name.
    EXPECT_EQ(first.created, (QStringList{QStringLiteral("public.") + clientes, QStringLiteral("public.") + after}))
        << log;
    EXPECT_EQ(first.failed, QStringList{broken}) << log;
    EXPECT_TRUE(lines.contains(QStringLiteral("Tabelas não criadas: ") + broken)) << log;
    EXPECT_TRUE(log.contains(QStringLiteral("tabela_que_nao_existe"))) << "the server's own message";

    // NOT NULL where the source column is required, and only there: a column an outer join
    // may leave empty stays optional.
    EXPECT_EQ(sqlRows(target, QStringLiteral("SELECT column_name, is_nullable FROM information_schema.columns "
                                             "WHERE table_name IN (?, ?) ORDER BY table_name, ordinal_position"),
                      {clientes, after}),
              (QStringList{QStringLiteral("productid|NO"), QStringLiteral("productname|NO"),
                           QStringLiteral("discontinued|NO"), QStringLiteral("unitprice|YES"),
                           QStringLiteral("nome|YES")}))
        << log;

    // Only the two created tables are registered. The list is kept to compare with the state after
    // the second creation.
    const QStringList registered = projectTables();
    ASSERT_EQ(registered.size(), 2) << registered.join(u'\n');

    // Again, as step 4 opens the window now, with the table in its target list: recreated,
    // and the project keeps one registration with one field map.
    window.close();
    TfrmCreateTableForSQL again(nullptr, {QStringLiteral("public.") + clientes});
    again.show();
    const SqlTableResult second = create(again, {clientes});
    EXPECT_EQ(second.created, QStringList{QStringLiteral("public.") + clientes}) << lines.join(u'\n');
    EXPECT_TRUE(second.registered.isEmpty());
    EXPECT_EQ(second.kept, QStringList{QStringLiteral("public.") + clientes});
    EXPECT_EQ(projectTables(), registered) << "no second row, no second field map";
    // Zero rows although the source holds two products: creation makes the structure and copies no
    // data.
    EXPECT_EQ(sqlRows(target, QStringLiteral("SELECT COUNT(*) FROM public.") + clientes), QStringList{QStringLiteral("0")});
}

TEST_F(RealUseSqlTablesTest, FieldSettingsEditedAfterTheirDeletionAreTheOnesSaved)
{
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    const QString name = QStringLiteral("resumo_") + suffix;
    TfrmCreateTableForSQL window(nullptr, {});
    window.show();
    ASSERT_NO_FATAL_FAILURE(addDefinition(
        window, name, QStringLiteral("SELECT productid, productname FROM %1").arg(products)));
    window.lstTabelas->currentItem()->setSelected(true);
    // Record numbers start at 1 here, so 2 means productname, while valueAt below counts rows from
    // 0. Edit has to come before the change and Post after it.
    const auto setType = [](TfrmCreateTableForSQLFields &fields, int recNo, const QString &type) {
        TMemTable &t = *fields.cxGridCampos->table();
        t.SetRecNo(recNo);
        t.Edit();
        t.SetFieldValue(sqltables::Type, type);
        t.Post();
    };
    // The hook receives the fields window while the command runs, so the edit is done by the time
    // trigger returns.
    window.execFields = [&](TfrmCreateTableForSQLFields &fields) { setType(fields, 2, QStringLiteral("VARCHAR(50)")); };
    command(window, "ConfigurarCampos1")->trigger();
    // Stores VARCHAR(50), so settings that survived the deletion would show up below in place of
    // the source's VARCHAR(40) NOT NULL.
    ASSERT_TRUE(window.SaveCreateTableDefinitions(false));

    sink.sink.queueAnswer(true);
    command(window, "ExcluirConfiguracaoCampos1")->trigger();
    // Configured again before saving: the columns come from the SELECT, and the edit stays.
    QStringList shown;
    window.execFields = [&](TfrmCreateTableForSQLFields &fields) {
        TMemTable &t = *fields.cxGridCampos->table();
        for (int row = 0; row < t.RecordCount(); ++row)
            shown << t.valueAt(row, t.FieldIndex(sqltables::Type)).toString();
        setType(fields, 2, QStringLiteral("VARCHAR(80) NOT NULL"));
    };
    command(window, "ConfigurarCampos1")->trigger();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("INTEGER NOT NULL"), QStringLiteral("VARCHAR(40) NOT NULL")}));
    ASSERT_TRUE(window.SaveCreateTableDefinitions(false));
    // The query has no filter, so exactly two rows also means that nothing of the deleted settings
    // was left beside the new ones.
    EXPECT_EQ(sqlRows(repository, QStringLiteral("SELECT ZARN_CREATE_TABLE_CAMPO, ZARN_CREATE_TABLE_TIPO FROM "
                                                 "ZARN_CREATE_TABLE_CAMPOS ORDER BY ZARN_CREATE_TABLE_ORDEM")),
              (QStringList{QStringLiteral("productid|INTEGER NOT NULL"),
                           QStringLiteral("productname|VARCHAR(80) NOT NULL")}));
}

} // namespace
