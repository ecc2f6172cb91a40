// "Criar Tabela de SQL" and its field settings, driven through their widgets over a real
// repository, an SQLite source and an SQLite target.

#include "toolsfixture.h"

#include "ddl/sqltabledefinitions.h"
#include "frmauxocorrencia.h"
#include "memtable/memtable.h"
#include "sqltables/frmcreatetableforsql.h"
#include "sqltables/frmcreatetableforsqlfields.h"
#include "toolkit/codeeditor.h"
#include "toolkit/datagrid.h"
#include "testsupport/printqstring.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Gives a test two SQLite files, one per side, connected under the names the data module uses for
// source and target. The repository, the project and the recording message sink come from
// ToolsTest, so a test queues its replies in the sink and reads the outcome from the repository or
// from the target file.
class SqlTablesTest : public ToolsTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it replaces the current connections with a blank
        // set; run afterwards, it would wipe the engine names that connectSqlite stores there.
        ToolsTest::SetUp();
        source = connectSqlite(0, data.filePath(QStringLiteral("origem.db")));
        target = connectSqlite(1, data.filePath(QStringLiteral("destino.db")));
        ASSERT_TRUE(source.isOpen() && target.isOpen());
        // The four declared types feed the derivation checked later: INTEGER is expected as BIGINT
        // and NUMERIC(12,2) as DECIMAL(12, 2), while VARCHAR(30) and TEXT keep their form.
        execSql(source, QStringLiteral("CREATE TABLE itens (id INTEGER NOT NULL, nome VARCHAR(30), "
                                       "valor NUMERIC(12,2), obs TEXT)"));
        execSql(source, QStringLiteral("INSERT INTO itens VALUES (1, 'Café', 10.5, 'a'), "
                                       "(2, 'Chá', NULL, NULL)"));
    }

    // Side 0 is the source and any other value the target. The engine name is stored in the
    // current connections as well as used to build the connection name, so both places must carry
    // the same text.
    QSqlDatabase connectSqlite(int side, const QString &path)
    {
        QSqlDatabase created = openSqlite(path); // the file the user picks exists
        removeConnection(created);
        ConnectionArguments arguments;
        arguments.kind = tcSQLite;
        arguments.database = path;
        (side == 0 ? currentConnections().SourceEngineName : currentConnections().TargetEngineName) =
            QStringLiteral("SQLite");
        return openDescribedConnection(describeConnection(arguments),
                                       sideConnectionName(side, QStringLiteral("SQLite"), QString()));
    }

    // Looks the action up by its object name among the popup's children. An unknown name gives
    // null and the callers trigger the result at once, so the text must match exactly.
    QAction *command(TfrmCreateTableForSQL &window, const char *name)
    {
        return window.popupLista->findChild<QAction *>(QLatin1String(name));
    }

    // A new definition through the popup, given its name, then opened in the editor with
    // its SQL typed.
    void addDefinition(TfrmCreateTableForSQL &window, const QString &name, const QString &sql)
    {
        // The reply has to be queued before the trigger, because the name is asked for while the
        // action runs.
        sink.sink.queueInput(name);
        command(window, "CriarConfiguracaoTabelaSQL1")->trigger();
        // value(0) turns an empty match list into a null pointer, so a refused name stops at the
        // assertion below, which prints the recorded messages. That assertion leaves this helper
        // alone, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        QListWidgetItem *item = window.lstTabelas->findItems(name, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr) << messages().join(u'\n').toStdString();
        window.lstTabelas->setCurrentItem(item);
        window.ShowDefinitionEditor();
        ASSERT_TRUE(window.pnCriarSQL->isVisibleTo(&window));
        window.memSQL->setPlainText(sql);
    }

    TempDir data;
    QSqlDatabase source;
    QSqlDatabase target;
};

} // namespace

TEST_F(SqlTablesTest, NewNamesAreCheckedAndDefinitionsSurviveSaveAndDelete)
{
    TfrmCreateTableForSQL window(nullptr, {});
    window.show();
    ASSERT_NO_FATAL_FAILURE(addDefinition(window, QStringLiteral("resumo"),
                                          QStringLiteral("SELECT id FROM itens")));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Criar Tabela de SQL - Tabela resumo"));

    // Each refused name asks again; cancel ends it.
    sink.sink.clear();
    // The first name also contains a ç, yet the spaces message is expected for it, so the check
    // for spaces has to come before the one for special characters. The second fails on accents,
    // the third on the dot, and the last repeats the definition already in the list.
    for (const char *name : {"com espaço", "Ação", "a.b", "resumo"})
        sink.sink.queueInput(QString::fromUtf8(name));
    sink.sink.queueInput(QString());
    // One trigger consumes the five queued replies: four refused names, then the null string that
    // cancels.
    command(window, "CriarConfiguracaoTabelaSQL1")->trigger();
    // Four messages for five replies: cancelling adds none.
    EXPECT_EQ(messages(),
              (QStringList{QStringLiteral("Nome Tabela Inválida. Não pode conter espaços."),
                           QStringLiteral("Atenção Nome Tabela Inválida. Não é Permitido "
                                          "Acentuação ou Caracter especial."),
                           QStringLiteral("Atenção Nome Tabela Inválida. Não é Permitido "
                                          "Acentuação ou Caracter especial."),
                           QStringLiteral("Já existe uma tabela com o nome informado. Verifique")}));
    EXPECT_EQ(window.lstTabelas->count(), 1);

    // Unchecking this is what puts N in the last column of the row read below; the S before it
    // comes from a setting the test leaves alone.
    window.chkRecriar->setChecked(false);
    ASSERT_TRUE(window.SaveCreateTableDefinitions(false));
    EXPECT_EQ(sqlRows(repository,
                      QStringLiteral("SELECT ZARN_CREATE_TABLE_NAME, ZARN_CREATE_TABLE_SQLTEXT, "
                                     "ZARN_CREATE_TABLE_ETL, ZARN_CREATE_TABLE_RECREATE FROM "
                                     "ZARN_CREATE_TABLE_SQL WHERE ZARN_CONVERSAO_ID = ?"),
                      {projectId}),
              QStringList{QStringLiteral("resumo|SELECT id FROM itens|S|N")});

    // A second show reloads from the repository; deleting and saving removes the row, and the
    // name may be used again.
    window.hide();
    window.show();
    ASSERT_EQ(window.lstTabelas->count(), 1);
    window.lstTabelas->setCurrentRow(0);
    // Qt keeps the current item and the selection apart, and what setCurrentRow selects depends on
    // the selection mode, so the row is selected explicitly before the delete.
    window.lstTabelas->item(0)->setSelected(true);
    sink.sink.queueAnswer(true);
    command(window, "ExcluirConfiguracaoTabelaSQL1")->trigger();
    EXPECT_EQ(window.lstTabelas->count(), 0);
    // The name is reused before anything is saved, so the duplicate check must not count a
    // definition that is deleted but still stored.
    sink.sink.queueInput(QStringLiteral("resumo"));
    command(window, "CriarConfiguracaoTabelaSQL1")->trigger();
    EXPECT_EQ(window.lstTabelas->count(), 1);
    ASSERT_TRUE(window.SaveCreateTableDefinitions(false));
    // A single row with empty SQL text shows that the old definition went and the new one did not
    // inherit its SELECT.
    EXPECT_EQ(sqlRows(repository,
                      QStringLiteral("SELECT ZARN_CREATE_TABLE_NAME, ZARN_CREATE_TABLE_SQLTEXT FROM "
                                     "ZARN_CREATE_TABLE_SQL WHERE ZARN_CONVERSAO_ID = ?"),
                      {projectId}),
              QStringList{QStringLiteral("resumo|")});
}

// The field settings start from the SELECT's result columns, edit in memory, reset to the
// saved state, and decide what the create builds.
TEST_F(SqlTablesTest, FieldSettingsChooseTheColumnsAndTypesCreated)
{
    TfrmCreateTableForSQL window(nullptr, {});
    window.show();
    ASSERT_NO_FATAL_FAILURE(addDefinition(window, QStringLiteral("itens_copia"),
                                          QStringLiteral("SELECT id, nome AS descricao, valor, obs "
                                                         "FROM itens")));
    window.lstTabelas->currentItem()->setSelected(true);
    // Renders the grid's table as order|flag|field|type. Rows are counted from 0 here, whereas
    // SetRecNo below counts from 1, so record 4 is the row whose order is 3.
    const auto rowsShown = [](TfrmCreateTableForSQLFields &fields) {
        QStringList out;
        TMemTable &t = *fields.cxGridCampos->table();
        for (int row = 0; row < t.RecordCount(); ++row)
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(t.valueAt(row, t.FieldIndex(sqltables::Order)).toString(),
                            t.valueAt(row, t.FieldIndex(sqltables::Flag)).toString(),
                            t.valueAt(row, t.FieldIndex(sqltables::Field)).toString(),
                            t.valueAt(row, t.FieldIndex(sqltables::Type)).toString());
        return out;
    };
    // The second column appears under its alias, descricao, since the settings follow the result
    // columns of the SELECT and not the columns of the table.
    const QStringList derived{QStringLiteral("0|S|id|BIGINT"),
                              QStringLiteral("1|S|descricao|VARCHAR(30)"),
                              QStringLiteral("2|S|valor|DECIMAL(12, 2)"),
                              QStringLiteral("3|S|obs|TEXT")};
    // Stands in for the user's work in the fields window, so it must be assigned before the
    // command that opens that window.
    window.execFields = [&](TfrmCreateTableForSQLFields &fields) {
        EXPECT_EQ(fields.windowTitle(), QStringLiteral("Configuração Campos Tabela itens_copia"));
        EXPECT_EQ(rowsShown(fields), derived);
        // obs left out, descricao widened.
        TMemTable &t = *fields.cxGridCampos->table();
        t.SetRecNo(4);
        t.Edit();
        t.SetFieldValue(sqltables::Flag, QStringLiteral("N"));
        t.Post();
        t.SetRecNo(2);
        t.Edit();
        t.SetFieldValue(sqltables::Type, QStringLiteral("VARCHAR(80)"));
        t.Post();
    };
    command(window, "ConfigurarCampos1")->trigger();
    // Saving here fixes the state that the later reset has to return to.
    ASSERT_TRUE(window.SaveCreateTableDefinitions(false));

    // Unsaved edits go with a reset; the saved settings come back.
    window.execFields = [&](TfrmCreateTableForSQLFields &fields) {
        TMemTable &t = *fields.cxGridCampos->table();
        t.First();
        t.Edit();
        t.SetFieldValue(sqltables::Flag, QStringLiteral("N"));
        t.Post();
        sink.sink.queueAnswer(true);
        fields.btnResetar->click();
        // The id flag is back to S, but descricao keeps VARCHAR(80) and obs keeps N: the reset
        // goes to the saved settings, not to those derived from the SELECT.
        EXPECT_EQ(rowsShown(fields), (QStringList{QStringLiteral("0|S|id|BIGINT"),
                                                  QStringLiteral("1|S|descricao|VARCHAR(80)"),
                                                  QStringLiteral("2|S|valor|DECIMAL(12, 2)"),
                                                  QStringLiteral("3|N|obs|TEXT")}));
    };
    command(window, "ConfigurarCampos1")->trigger();

    // The spy is attached before the click so that the signal cannot be missed. Its wait counts
    // signals that arrive while it waits, so the creation has to finish after the click returns.
    QSignalSpy done(&window, &TfrmCreateTableForSQL::creationFinished);
    sink.sink.queueAnswer(true); // "Deseja criar as tabelas selecionadas?"
    window.btnCriarTabela->click();
    ASSERT_TRUE(done.wait(30000)) << messages().join(u'\n').toStdString();
    // SQLite keeps the text of the CREATE statement in sqlite_master, so this one value proves
    // that obs was left out and that descricao was widened from 30 to 80.
    EXPECT_EQ(sqlRows(target, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'itens_copia'")),
              QStringList{QStringLiteral("CREATE TABLE itens_copia ( \rid BIGINT,\r"
                                         "descricao VARCHAR(80),\rvalor DECIMAL(12, 2)\r)")})
        << window.log()->lines().join(u'\n').toStdString();

    // Deleting the settings hides them and, once saved, removes them: the next configuration
    // derives them again.
    sink.sink.clear();
    sink.sink.queueAnswer(true);
    command(window, "ExcluirConfiguracaoCampos1")->trigger();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Configurações marcadas para serem "
                                                     "excluídas com sucesso.")});
    ASSERT_TRUE(window.SaveCreateTableDefinitions(false));
    // The count needs no project filter because the fixture's repository is new and holds a single
    // project.
    EXPECT_EQ(sqlRows(repository, QStringLiteral("SELECT COUNT(*) FROM ZARN_CREATE_TABLE_CAMPOS")),
              QStringList{QStringLiteral("0")});
    window.execFields = [&](TfrmCreateTableForSQLFields &fields) {
        EXPECT_EQ(rowsShown(fields), derived);
    };
    command(window, "ConfigurarCampos1")->trigger();
}
