// The DDL commands of the mapping step driven from the window, as a newcomer would: an
// SQLite file with keys, foreign keys, composite and unique indexes and awkward names, an
// empty PostgreSQL, MariaDB or embedded Firebird target, "Criar Tabelas", then the foreign
// keys and the indexes, then the rows run over.

#include "catalog/enginecatalog.h"
#include "ddl/creationsettings.h"
#include "ddl/frmauxsubsttipocampo.h"
#include "ddl/frmconfigtabelas.h"
#include "ddl/frmselschema.h"
#include "ddl/indexes.h"
#include "ddl/targetddlcommands.h"
#include "ddl/targetddlrunner.h"
#include "dialect/identifiers.h"
#include "files/filesource.h"
#include "frmauxocorrencia.h"
#include "mappingwindow.h"
#include "memtable/memtable.h"
#include "metadata/foreignkeys.h"
#include "metadata/primarykeys.h"
#include "settings/configtable.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/printqstring.h"
#include "toolkit/datagrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>


using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// "Criar Tabelas" onto a target with schemas asks for one first: confirm the configured one.
void confirmSchemaWhenAsked(const QString &targetEngine)
{
    // Returns before arming anything, because a target without schemas opens no chooser for the
    // handler to act on. On the other targets this has to be called before the click or trigger
    // that opens the chooser: that call returns only after the modal window has closed.
    if (!TargetHasSchemas(targetEngine))
        return;
    // A modal window other than the chooser is closed, so an unexpected question ends the wait
    // instead of blocking the test.
    whenModalShows([](QWidget *modal) {
        if (auto *chooser = qobject_cast<TfrmSelSchema *>(modal))
            chooser->btnGravar->click();
        else
            modal->close();
    });
}

// Shared ground of these tests: table names unique to the run, a connection of the test's own to
// the target, and helpers to make a source file, select tables and wait for a command. The window
// works over its own connections, so what a test reads through `target` is what really reached the
// database. A test opens `target` itself, and TearDown cleans up through it.
class TargetDdlCommands : public MappingWindowTest
{
protected:
    void TearDown() override
    {
        // A test that stopped before opening its target has made nothing there, and the default
        // QSqlDatabase is not open, so the drops are skipped.
        if (target.isOpen()) {
            // No single test makes all four tables, hence IF EXISTS. CASCADE removes foreign keys
            // that still point at a table. The names go through the quoting helper because the
            // parent's holds a blank, a capital and accents.
            for (const QString &table : {child, parent, refused, QStringLiteral("empty_") + suffix})
                QSqlQuery(target).exec(QStringLiteral("DROP TABLE IF EXISTS %1 CASCADE")
                                           .arg(storedIdentifierSql("PostgreSQL", table)));
            removeConnection(target);
        }
        MappingWindowTest::TearDown();
    }

    // Looked up among the frame's children on each call, so it is usable only once the window and
    // its frame exist.
    TTargetDdlCommands *commands() const { return frame->findChild<TTargetDdlCommands *>(); }
    // An SQLite source file in the test's data folder, filled by `fill`.
    QString makeSource(const QString &name, const std::function<void(QSqlDatabase &)> &fill)
    {
        // The connection is removed before the path is returned, so the window later opens a
        // complete file that the test no longer holds. `fill` gets the connection by reference and
        // must not keep a copy of it.
        const QString file = data.filePath(name);
        QSqlDatabase source = openSqlite(file);
        fill(source);
        removeConnection(source);
        return file;
    }
    // Selects the source items of this test (and makes the first one current).
    void selectSources(const QStringList &names)
    {
        // Starts from an empty selection, so after the call exactly the given names are selected,
        // whatever an earlier step left behind.
        QListWidget *list = frame->lstBoxTablesOrigem;
        list->clearSelection();
        for (const QString &name : names) {
            QListWidgetItem *item = nullptr;
            // The test on `item` in the loop condition stops the search at the first item with
            // that name.
            for (int i = 0; i < list->count() && !item; ++i)
                if (TfrmFrameGetSetSelTablesConv::itemDisplayName(list->item(i)) == name)
                    item = list->item(i);
            // A fatal failure here leaves only this helper; the calling test goes on unless it
            // checks for the failure itself.
            ASSERT_NE(item, nullptr) << name.toStdString();
            // Setting the current item can change the selection by itself in Qt. It is therefore
            // done for the first name only, before the others are selected, so it cannot clear
            // them.
            if (name == names.first())
                list->setCurrentItem(item);
            item->setSelected(true);
        }
    }
    // A command counts as finished when the runner has stopped and its log window exists with Tag
    // back at 0. The log pointer is null until a command has opened a log, so it is tested before
    // Tag is read.
    bool finished() const
    {
        return !commands()->runner()->isRunning() && commands()->log() &&
               commands()->log()->Tag == 0;
    }
    // Needs a log window, so it is meant for use after a command has started.
    QString logText() const { return commands()->log()->MemoOcorrencia->toPlainText(); }
    QStringList pgTables() const
    {
        return sqlRows(target,
                       QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                      "table_schema = 'public' AND table_name LIKE ? ORDER BY 1"),
                       {QStringLiteral("%") + suffix});
    }

    // Lower case on purpose: several statements use the names unquoted, PostgreSQL folds those to
    // lower case, and the catalog queries then compare with the very same text. It is declared
    // ahead of the names below because members are initialised in declaration order and those
    // names are built from it.
    QString suffix = QStringLiteral("d") + uniqueSuffix().toLower();
    // Capital, blank and accented letters together, so this name survives only where every
    // statement quotes it.
    QString parent = QStringLiteral("Clientes Ação_") + suffix;
    QString child = QStringLiteral("itens_") + suffix;
    QString refused = QStringLiteral("ruim_") + suffix;
    // Stays closed until a test assigns it, which is what TearDown goes by.
    QSqlDatabase target;
};

} // namespace

// Settings of two tables are written straight to the repository and only one table is selected.
// The command is then refused once and accepted once, so the test sees both that No keeps the rows
// and that Yes touches the selected table alone.
TEST_F(TargetDdlCommands, ClearingSettingsRemovesTheSelectedTablesWholeAndSaysSoOnce)
{
    // The server may be absent, so the requirement macro has to stand before the first `*pg`.
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg.has_value(), "PostgreSQL");
    target = openPostgres(*pg);
    const QString file = makeSource(QStringLiteral("config.db"), [&](QSqlDatabase &source) {
        for (const QString &table : {child, refused})
            execSql(source, QStringLiteral("CREATE TABLE %1 (id INTEGER)").arg(table));
    });
    connectSqliteToPostgres(file, *pg);
    // An assertion failing inside a helper returns from the helper only. Without this check the
    // test would go on with a window that never connected.
    if (HasFatalFailure())
        return;
    TableCreationSettings settings;
    // One field with its flag, name and type; that is enough for the field table to hold a row
    // whose removal can be checked.
    settings.fields = {{"S", "id", "INTEGER"}};
    for (const QString &table : {child, refused})
        StoreTableCreationSettings(repository, projectId, table, settings);

    // Nothing happens on No.
    selectSources({child});
    // The answer is queued before the trigger because the command asks its question while
    // trigger() is still running.
    sink.sink.queueAnswer(false);
    frame->action("LimparConfiguraesTabela1")->trigger();
    EXPECT_TRUE(LoadTableCreationSettings(repository, projectId, child).stored);

    sink.sink.queueAnswer(true);
    frame->action("LimparConfiguraesTabela1")->trigger();
    EXPECT_EQ(lastMessage(), "Configurações Removidas Com Sucesso.");
    EXPECT_FALSE(LoadTableCreationSettings(repository, projectId, child).stored);
    // Fields are kept in a table of their own. It is queried directly, so field rows left behind
    // would show even when the table's own settings are gone.
    EXPECT_TRUE(sqlRows(repository,
                        "SELECT ZARN_TMP_CONFIG_CAMPOS_CP FROM ZARN_TMP_CONFIG_CAMPOS WHERE "
                        "ZARN_TMP_CONFIG_TABELA = ?",
                        {child})
                    .isEmpty());
    // The table that was not selected keeps its settings, which shows that the removal is not done
    // for the whole project.
    EXPECT_TRUE(LoadTableCreationSettings(repository, projectId, refused).stored);
}

// The project gets two rows for one and the same table, differing only in their order number.
// Commands for the whole listing must then change both rows, while the emptying command works on
// the table of the current row.
TEST_F(TargetDdlCommands, GridCommandsActOnTheProjectsRows)
{
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg.has_value(), "PostgreSQL");
    target = openPostgres(*pg);
    // Made directly on the target with two rows, so this test does not depend on table creation
    // and has a known count to compare with.
    execSql(target, QStringLiteral("CREATE TABLE %1 (id INTEGER)").arg(child));
    execSql(target, QStringLiteral("INSERT INTO %1 VALUES (1), (2)").arg(child));
    const QString file = makeSource(QStringLiteral("grid.db"), [&](QSqlDatabase &source) {
        execSql(source, QStringLiteral("CREATE TABLE %1 (id INTEGER)").arg(child));
    });
    // The table name fills both %2 markers: with the prefix "public." it is the target table,
    // without it the source table. The rows are inserted before the window connects, so the grid
    // finds them when it loads the project.
    for (int order : {1, 2})
        execSql(repository,
                QStringLiteral("INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_ID, "
                               "ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_TABELA_ORIGEM, "
                               "ZARN_CONVERSAO_VERIFICADO, ZARN_CONVERSAO_ORDEM, "
                               "ZARN_CONVERSAO_TP_EXEC) VALUES (%1, 'public.%2', '%2', 'N', %3, 1)")
                    .arg(projectId)
                    .arg(child)
                    .arg(order));
    connectSqliteToPostgres(file, *pg);
    if (HasFatalFailure())
        return;
    // Nothing below makes sense before the grid holds both rows, since the commands act on its
    // contents.
    ASSERT_TRUE(waitUntil([this] { return tables().RecordCount() == 2; }));

    // The disable-before-run flags go on every row of the project.
    frame->action("AtivarDesativarPrimaryKeyTodasTabelasListagem1")->trigger();
    frame->action("AtivarDesativarForeignKeyTodasTabelasListagem1")->trigger();
    // The two flags are read as one text, primary key first: "SN" means S for the primary key and
    // N for the foreign key. Two equal entries show that both rows were written and not just the
    // current one. A flag left NULL would make the whole joined text NULL and fail the comparison.
    EXPECT_EQ(sqlRows(repository,
                      "SELECT ZARN_CONVERSAO_TABELAS_DIS_PK || ZARN_CONVERSAO_TABELAS_DIS_FK FROM "
                      "ZARN_CONVERSAO_TABELAS WHERE ZARN_CONVERSAO_ID = ?",
                      {projectId}),
              QStringList({"SN", "SN"}));

    // Emptying the current row's table: aborted, then confirmed.
    sink.sink.queueAnswer(true);
    // The emptying command uses two answers: Yes to go ahead, then the one that decides the
    // transaction. No as the second answer rolls the deletion back, so the count below is still 2.
    sink.sink.queueAnswer(false);
    frame->action("ExcluirDadosTabelasSelecionadas1")->trigger();
    EXPECT_EQ(lastMessage(), "Transação Abortada.");
    EXPECT_EQ(sqlRows(target, QStringLiteral("SELECT COUNT(*) FROM %1").arg(child)),
              QStringList({"2"}));
    sink.sink.queueAnswer(true);
    sink.sink.queueAnswer(true);
    frame->action("ExcluirDadosTabelasSelecionadas1")->trigger();
    EXPECT_EQ(lastMessage(), "Transação Confirmada.");
    // Read over the test's own connection, where PostgreSQL shows only committed work of others.
    // The 0 therefore proves that the second Yes committed the deletion.
    EXPECT_EQ(sqlRows(target, QStringLiteral("SELECT COUNT(*) FROM %1").arg(child)),
              QStringList({"0"}));

    // Triggers are switched on SQL Server targets only: here the current table has none.
    frame->action("DesativarTrigger1")->trigger();
    // Unlike the two grid commands above, this one goes through the runner and writes to the log
    // window, so its outcome has to be waited for.
    ASSERT_TRUE(waitUntil([this] { return finished(); }));
    EXPECT_TRUE(logText().contains("Não encontrado triggers tabela: public." + child))
        << logText().toStdString();
}

// Follows a table's settings all the way round: the settings window proposes them, saves them to
// the repository, a second window reads them back, table creation obeys them, and a reset removes
// them. The final check of the columns goes to PostgreSQL's catalog and not to the window.
TEST_F(TargetDdlCommands, CreationSettingsOfATableShapeWhatTableCreationMakes)
{
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg.has_value(), "PostgreSQL");
    target = openPostgres(*pg);
    const QString file = makeSource(QStringLiteral("settings.db"), [&](QSqlDatabase &source) {
        execSql(source, QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL PRIMARY KEY, nome "
                                       "VARCHAR(40), extra TEXT)")
                            .arg(child));
    });
    connectSqliteToPostgres(file, *pg);
    if (HasFatalFailure())
        return;

    {
        // Never configured: the fields as table creation reads them, all flagged.
        TfrmConfigTabelas window(frame, child);
        TMemTable &rows = window.fields();
        ASSERT_EQ(rows.RecordCount(), 3);
        QStringList shown;
        // The field rows are walked with a cursor, and each is joined as flag, name and type for a
        // single comparison.
        for (rows.First(); !rows.Eof(); rows.Next())
            shown << rows.FieldValue("ZARN_TMP_CONFIG_FLAG").toString() + " " +
                         rows.FieldValue("ZARN_TMP_CONFIG_CAMPO").toString() + " " +
                         rows.FieldValue("ZARN_TMP_CONFIG_TPCAMPO").toString();
        // The type column already holds the target's text. An SQLite INTEGER can hold 64 bits and
        // shows as BIGINT, and NOT NULL is part of the same text.
        EXPECT_EQ(shown,
                  QStringList({"S id BIGINT NOT NULL", "S nome VARCHAR(40)", "S extra TEXT"}));
        EXPECT_TRUE(window.chkRecriarTabela->isChecked());
        // "extra" left out, "nome" wider, no key.
        rows.Last();
        // Last() stands on the third row, "extra". A change becomes part of the row only with
        // Post, so each edit is posted before the cursor moves on.
        rows.Edit();
        rows.SetFieldValue("ZARN_TMP_CONFIG_FLAG", "N");
        rows.Post();
        // First and then Next put the cursor on the second of the three rows, "nome".
        rows.First();
        rows.Next();
        rows.Edit();
        rows.SetFieldValue("ZARN_TMP_CONFIG_TPCAMPO", "VARCHAR(80)");
        rows.Post();
        window.chkCriarPK->setChecked(false);
        window.btnGravar->click();
        EXPECT_EQ(lastMessage(), "Configurações Gravadas com Sucesso.");
    }
    {
        // A new window on the same table has to read what the first one stored. It still has three
        // rows, because a field left out is kept with the flag N and not deleted.
        TfrmConfigTabelas again(frame, child);
        EXPECT_FALSE(again.chkCriarPK->isChecked());
        EXPECT_EQ(again.fields().RecordCount(), 3);
    }

    selectSources({child});
    // Armed before the click, because the click itself opens the schema chooser and does not
    // return until that is closed.
    confirmSchemaWhenAsked(currentConnections().TargetEngineName);
    frame->btnCriar->click();
    ASSERT_TRUE(waitUntil([this] { return finished(); }, 60000)) << logText().toStdString();
    // Each column becomes one text of name, type and length, with 0 where a type has no character
    // length. So id gives "id bigint0" and the widened field "nome character varying80". The
    // missing third entry shows that "extra", flagged N, was not created.
    EXPECT_EQ(
        sqlRows(target,
                "SELECT column_name || ' ' || data_type || COALESCE(character_maximum_length, "
                "0) FROM information_schema.columns WHERE table_schema = 'public' AND "
                "table_name = ? ORDER BY ordinal_position",
                {child}),
        QStringList({"id bigint0", "nome character varying80"}))
        << logText().toStdString();
    // The source declares id as primary key, so an empty key here comes from the unchecked box
    // alone.
    EXPECT_TRUE(GetPrimaryKeyFields(target, "PostgreSQL", "public." + child, {}, "12", {})
                    .fields.isEmpty());

    // Reset: the stored rows go, table row and fields, and the source's fields come back.
    ASSERT_TRUE(waitUntil([this] { return !frame->isBusy(); }));
    // Opened only once the frame is idle, because the end of the runner does not mean the frame
    // has finished its own work.
    TfrmConfigTabelas reset(frame, child);
    reset.btnResetConfig->click();
    EXPECT_FALSE(LoadTableCreationSettings(repository, projectId, child).stored);
    EXPECT_TRUE(sqlRows(repository,
                        "SELECT ZARN_TMP_CONFIG_CAMPOS_CP FROM ZARN_TMP_CONFIG_CAMPOS WHERE "
                        "ZARN_TMP_CONFIG_TABELA = ?",
                        {child})
                    .isEmpty());
    EXPECT_EQ(reset.fields().RecordCount(), 3);
    // It was saved unchecked above, so this shows that the reset also brings back the table's
    // options and not just its fields.
    EXPECT_TRUE(reset.chkCriarPK->isChecked());
}

// The replacing window is given two tables at once and collects the types of both. Neither has
// stored settings, so the test also shows that a replacement stores a table's complete field list.
TEST_F(TargetDdlCommands, TypesReplacedInTheSelectedTablesFromTheWindow)
{
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg.has_value(), "PostgreSQL");
    target = openPostgres(*pg);
    const QString file = makeSource(QStringLiteral("types.db"), [&](QSqlDatabase &source) {
        execSql(source,
                QStringLiteral("CREATE TABLE %1 (id INTEGER, nome VARCHAR(40))").arg(child));
        // Written in lower case here and in upper case in the other table, so the list has to
        // treat the two as one type. With the type of id that makes the two entries expected
        // below.
        execSql(source,
                QStringLiteral("CREATE TABLE %1 (id INTEGER, apelido varchar(40))").arg(refused));
    });
    connectSqliteToPostgres(file, *pg);
    if (HasFatalFailure())
        return;
    TfrmAuxSubstTipoCampo window(frame, {child, refused});
    // Each type text once, whatever its case.
    EXPECT_EQ(window.cbbTipoCampoFind->count(), 2);
    // Pressed with no type to look for: the window must warn and stop before asking anything,
    // which is why no answer is queued yet.
    window.btnGravar->click();
    EXPECT_EQ(lastMessage(), "Atenção Informe o Tipo de Campo à Procurar.");
    window.cbbTipoCampoFind->setEditText("VARCHAR(40)");
    window.cbbTipoCampoSubst->setEditText("VARCHAR(90)");
    // The Yes for the confirmation that comes before the types are replaced.
    sink.sink.queueAnswer(true);
    window.btnGravar->click();
    EXPECT_EQ(lastMessage(), "Tipos de Campos Substituídos Com Sucesso.");
    for (const QString &table : {child, refused}) {
        const TableCreationSettings stored =
            LoadTableCreationSettings(repository, projectId, table);
        // Both fields are stored, not only the changed one. The size is asserted first because
        // last() must not be called on an empty list.
        ASSERT_EQ(stored.fields.size(), 2) << table.toStdString();
        EXPECT_EQ(stored.fields.last().type, "VARCHAR(90)") << table.toStdString();
    }
}

// The same click on the create button is made twice, with the chooser cancelled and then used. The
// first must leave no trace; the second must store the chosen schema and create the table there.
TEST_F(TargetDdlCommands, TablesAreCreatedInTheSchemaChosenBeforeCreation)
{
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg.has_value(), "PostgreSQL");
    target = openPostgres(*pg);
    const QString schema = QStringLiteral("Esquema Ação");
    // This schema name is fixed and carries no suffix, so one left by an interrupted run is
    // removed before it is created again.
    execSql(target, QStringLiteral("DROP SCHEMA IF EXISTS \"%1\" CASCADE").arg(schema));
    execSql(target, QStringLiteral("CREATE SCHEMA \"%1\"").arg(schema));
    const QString file = makeSource(QStringLiteral("schema.db"), [&](QSqlDatabase &source) {
        execSql(source, QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL PRIMARY KEY)")
                            .arg(child));
    });
    connectSqliteToPostgres(file, *pg);
    if (HasFatalFailure())
        return;
    selectSources({child});

    // Cancelled: nothing starts and the setting stays.
    QStringList listed;
    // The handler runs while the click below is still waiting for the modal window, so the local
    // list it captures by reference is alive. The choices are copied out here because the chooser
    // is gone once the click returns.
    whenModalShows([&](QWidget *modal) {
        auto *chooser = qobject_cast<TfrmSelSchema *>(modal);
        ASSERT_NE(chooser, nullptr);
        for (int i = 0; i < chooser->cbbSchema->count(); ++i)
            listed << chooser->cbbSchema->itemText(i);
        EXPECT_EQ(chooser->cbbSchema->currentText(), "public");
        chooser->btnFechar->click();
    });
    frame->btnCriar->click();
    // The schema with a blank and accents has to be offered as it is named, while PostgreSQL's own
    // information_schema has to be left out.
    EXPECT_TRUE(listed.contains(schema)) << listed.join(", ").toStdString();
    EXPECT_FALSE(listed.contains("information_schema"));
    // No log window means that no command was started after the cancellation.
    EXPECT_EQ(commands()->log(), nullptr);

    // Nothing chosen only warns; the schema chosen is stored and the table made in it.
    whenModalShows([&](QWidget *modal) {
        auto *chooser = qobject_cast<TfrmSelSchema *>(modal);
        ASSERT_NE(chooser, nullptr);
        // Index -1 leaves the box without a choice, so the save button has to warn and keep the
        // window open. The same handler then makes a valid choice; the click outside returns only
        // when the chooser closes.
        chooser->cbbSchema->setCurrentIndex(-1);
        chooser->btnGravar->click();
        EXPECT_EQ(lastMessage(), "Attention select a schema.");
        EXPECT_TRUE(chooser->isVisible());
        chooser->cbbSchema->setCurrentIndex(chooser->cbbSchema->findText(schema));
        chooser->btnGravar->click();
    });
    frame->btnCriar->click();
    ASSERT_TRUE(waitUntil([this] { return finished(); }, 60000)) << logText().toStdString();
    // The setting is kept in the repository under a key that ends with the engine's name, and the
    // stored value is the plain schema name without quotes.
    EXPECT_EQ(GetConfigValue("SCHEMA_CREATE_TABLE_POSTGRESQL", "public", repository), schema);
    // The query does not limit the schema, so a single entry shows both that the table is in the
    // chosen one and that no second copy was made in public.
    EXPECT_EQ(sqlRows(target,
                      "SELECT table_schema FROM information_schema.tables WHERE table_name = ?",
                      {child}),
              QStringList({schema}))
        << logText().toStdString();
    // The runner may be done while the frame is still working. Waiting here keeps the setting and
    // the schema in place until nothing uses them.
    ASSERT_TRUE(waitUntil([this] { return !frame->isBusy(); }));
    // Put back to public so the repository does not go on naming a schema that the next statement
    // drops.
    SetConfigValue("SCHEMA_CREATE_TABLE_POSTGRESQL", "public", repository);
    // CASCADE takes the table along. TearDown names its tables without a schema and would not
    // reach one in here.
    execSql(target, QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(schema));
}

// Both tables have a field of the same type, so a replacement that reached beyond the window's own
// table would show in the second one.
TEST_F(TargetDdlCommands, CtrlRInTheSettingsWindowReplacesTypesOfThatTableOnly)
{
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg.has_value(), "PostgreSQL");
    target = openPostgres(*pg);
    const QString file = makeSource(QStringLiteral("ctrlr.db"), [&](QSqlDatabase &source) {
        execSql(source,
                QStringLiteral("CREATE TABLE %1 (id INTEGER, nome VARCHAR(40))").arg(child));
        execSql(source,
                QStringLiteral("CREATE TABLE %1 (id INTEGER, apelido VARCHAR(40))").arg(refused));
    });
    connectSqliteToPostgres(file, *pg);
    if (HasFatalFailure())
        return;
    TfrmConfigTabelas window(frame, child);
    window.show();
    window.activateWindow();
    // The key press below depends on the window being active, and activation is granted by the
    // window system some time after it is requested.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QStringList offered;
    // Armed before the key press that opens the replacing window. If something else opens, it is
    // closed and `offered` stays empty, which fails the comparison below.
    whenModalShows([&](QWidget *modal) {
        auto *replace = qobject_cast<TfrmAuxSubstTipoCampo *>(modal);
        if (!replace) {
            modal->close();
            return;
        }
        for (int i = 0; i < replace->cbbTipoCampoFind->count(); ++i)
            offered << replace->cbbTipoCampoFind->itemText(i);
        // Typed in lower case although the stored type is in upper case: the search must not
        // depend on case.
        replace->cbbTipoCampoFind->setEditText("varchar(40)");
        replace->cbbTipoCampoSubst->setEditText("VARCHAR(120)");
        sink.sink.queueAnswer(true);
        replace->btnGravar->click();
    });
    // Sent to the grid's view, where the shortcut is expected to work while the user is on the
    // field list.
    QTest::keyClick(window.cxGridCampos->view(), Qt::Key_R, Qt::ControlModifier);
    // Only this table's types are offered and changed; the grid shows what was stored.
    EXPECT_EQ(offered, QStringList({"BIGINT", "VARCHAR(40)"}));
    EXPECT_EQ(lastMessage(), "Tipos de Campos Substituídos Com Sucesso.");
    // Read from the window that stayed open, so the new type appears only if the grid was loaded
    // again after the replacement. The check after it reads the repository instead.
    TMemTable &rows = window.fields();
    rows.Last();
    EXPECT_EQ(rows.FieldValue("ZARN_TMP_CONFIG_TPCAMPO").toString(), "VARCHAR(120)");
    EXPECT_EQ(LoadTableCreationSettings(repository, projectId, child).fields.last().type,
              "VARCHAR(120)");
    // The other table must have no settings at all, not merely unchanged ones, because a
    // replacement would have stored its field list.
    EXPECT_FALSE(LoadTableCreationSettings(repository, projectId, refused).stored);
    // The same entry is in the grid's menu.
    EXPECT_TRUE(rightClickMenu(window.cxGridCampos->view()->viewport())
                    .contains("Substituir Tipos de Campos"));
}

namespace {

// A target of the newcomer run: the kind chosen in step 2, the engine name of the readers and
// the version they are given.
struct DdlTarget
{
    const char *kind;
    const char *engine;
    // A fixed text handed to the metadata readers; it is not asked of the server.
    const char *version;
};

// Runs the same tests once for each target kind. openTarget has to come before connectSqliteTo,
// since it checks that the server is there and, for Firebird, creates the file whose path is typed
// into the window.
class TargetDdlCommandsOn : public TargetDdlCommands,
                            public ::testing::WithParamInterface<DdlTarget>
{
protected:
    // Compares the characters, because == on two C strings would compare their addresses.
    bool isKind(const char *kind) const { return qstrcmp(GetParam().kind, kind) == 0; }
    void TearDown() override
    {
        // Children first; PostgreSQL's are dropped again with CASCADE by the base fixture.
        if (target.isOpen()) {
            // The child goes before the parent because its foreign key would otherwise block the
            // drop. The statement has no IF EXISTS, which Firebird 3 does not know; dropping a
            // table that was never made simply fails, and the result is not looked at.
            for (const QString &table :
                 {child, parent, refused, accents, QStringLiteral("empty_") + suffix})
                QSqlQuery(target).exec(QStringLiteral("DROP TABLE %1").arg(
                    storedIdentifierSql(GetParam().engine, table)));
            // PostgreSQL's connection is left open for the base TearDown. The others are closed
            // here, so that one finds the target closed and does not send its PostgreSQL
            // statements to another engine.
            if (!isKind("PostgreSQL"))
                removeConnection(target);
        }
        TargetDdlCommands::TearDown();
    }

    // The target of this run opened for the test's own reading.
    void openTarget()
    {
        // A requirement or assertion that fails in here returns from this helper only, which is
        // why the tests call it inside ASSERT_NO_FATAL_FAILURE.
        if (isKind("PostgreSQL")) {
            const auto pg = server();
            TOLVAREN_REQUIRE_SERVER(pg.has_value(), "PostgreSQL");
            target = openPostgres(*pg);
        } else if (isKind("MySQL")) {
            const auto my = server();
            TOLVAREN_REQUIRE_SERVER(my.has_value(), "MariaDB");
            target = openMariaDb(*my);
        } else {
            // Firebird needs no server: the database is a new file in the test's data folder, and
            // its path is kept for the connection step.
            firebirdFile = createFirebirdDatabase(data.path(), QStringLiteral("alvo.fdb"));
            target = openFirebird(firebirdFile);
        }
        ASSERT_TRUE(target.isOpen());
    }

    // Step 2 typed for an SQLite or Access source file and the target, then on to step 4
    // with the lists loaded.
    void connectSqliteTo(const QString &sqlitePath, const QString &sourceKind = "SQLite")
    {
        WizardSteps steps{window.get()};
        window->btnNext->click();
        ASSERT_EQ(window->FEtapaAtual, 2);
        steps.chooseKind(steps.connections()->cbbTipoBase, sourceKind);
        // SQLite and Access files have separate fields in the window, so the kind decides where
        // the path is typed.
        steps.type(sourceKind == "SQLite" ? QStringLiteral("edtSQLiteFileOrg")
                                          : QStringLiteral("edtDataBaseAccess"),
                   sqlitePath);
        steps.chooseKind(steps.connections()->cbbFonteBasesDest, GetParam().kind);
        if (isKind("PostgreSQL")) {
            // Used without a test for a value because openTarget has already required the server.
            // It also carries the private database name, if there is one, so the window and the
            // test work in the same database.
            const auto pg = server();
            steps.type(QStringLiteral("edtServerPostgreDest"), pg->host);
            steps.connections()->field<QSpinBox>(QStringLiteral("RxPortPostgreDest"))->setValue(pg->port);
            steps.type(QStringLiteral("edtBasePostgreDest"), pg->database);
            steps.type(QStringLiteral("edtUserPostgreDest"), pg->user);
            steps.type(QStringLiteral("edtSenhaPostgreDest"), pg->password);
        } else if (isKind("MySQL")) {
            const auto my = server();
            steps.type(QStringLiteral("EdServMySQLDs"), my->host);
            steps.connections()->field<QSpinBox>(QStringLiteral("rxPortMySQLDs"))->setValue(my->port);
            steps.type(QStringLiteral("EdtBaseMySQLDs"), my->database);
            steps.type(QStringLiteral("EdtUserMySQLDs"), my->user);
            steps.type(QStringLiteral("EdtSenhaMySQLDs"), my->password);
        } else {
            // No server name: the embedded engine opens the file itself.
            steps.connections()->field<QLineEdit>(QStringLiteral("edtServDest"))->clear();
            // The very file that openTarget created, so the window and the test's own connection
            // meet in one database.
            steps.type(QStringLiteral("edtDataBaseDest"), firebirdFile);
            steps.type(QStringLiteral("edtUserDest"), QStringLiteral("SYSDBA"));
        }
        steps.connections()->btnConectar->click();
        steps.connections()->btnConectDest->click();
        // Both sides are checked before moving on, so a refused connection is reported here with
        // its message and not as an empty list later.
        ASSERT_TRUE(steps.connections()->isSourceConnected());
        ASSERT_TRUE(steps.connections()->isTargetConnected()) << lastMessage();
        // Two steps forward, from 2 by way of 3 to 4, as the assertion below confirms.
        window->btnNext->click();
        window->btnNext->click();
        ASSERT_EQ(window->FEtapaAtual, 4);
        // The lists fill in the background; a selection made before they are loaded would not find
        // its tables.
        ASSERT_TRUE(waitUntil([this] { return !frame->isLoadingLists(); }));
    }
    // The target list's names of this test's tables, as the window shows them.
    QStringList targetTables()
    {
        // Loaded anew on each call, so the result shows the target's present state and can be
        // compared before and after a command. The reload also means that a selection has to be
        // made again afterwards.
        frame->RefreshTableLists();
        EXPECT_TRUE(waitUntil([this] { return !frame->isLoadingLists() && !frame->isBusy(); }));
        QStringList out;
        for (int i = 0; i < frame->lstBoxTablesDest->count(); ++i) {
            const QString name =
                TfrmFrameGetSetSelTablesConv::itemDisplayName(frame->lstBoxTablesDest->item(i));
            // The suffix keeps out tables of anyone else on a shared server. Case is ignored
            // because a target may list names in another case than they were written.
            if (name.contains(suffix, Qt::CaseInsensitive))
                out << name;
        }
        out.sort(Qt::CaseInsensitive);
        return out;
    }

    // The server of this run's target, in the test's own database when it made one.
    std::optional<ServerInfo> server() const
    {
        // Every kind but PostgreSQL gets the MariaDB server here, so callers must deal with
        // Firebird before asking.
        auto found = isKind("PostgreSQL") ? postgresServer() : mariadbServer();
        // Only the returned copy is changed. With an empty privateDatabase the server's usual
        // database stays in it.
        if (found && !privateDatabase.isEmpty())
            found->database = privateDatabase;
        return found;
    }

    QString firebirdFile;
    // Empty means that the server's usual database is used. Once set, server() answers with this
    // name, and so everything that connects through it follows.
    QString privateDatabase;
    // The table name itself is plain; the difficult part is its two fields, which differ only in
    // case.
    QString accents = QStringLiteral("precos_") + suffix;
};

} // namespace

// One long run in the order a user has to follow: tables, then foreign keys, then indexes, a
// script that must change nothing, and finally the rows. Each phase needs the results of the one
// before, since a foreign key can only be added once both tables exist, so assertions stop the run
// where later steps would have nothing to work on.
TEST_P(TargetDdlCommandsOn, ANewcomerCreatesTablesKeysForeignKeysAndIndexesFromTheWindow)
{
    const DdlTarget on = GetParam();
    ASSERT_NO_FATAL_FAILURE(openTarget());
    const QString file = makeSource(QStringLiteral("origem.db"), [&](QSqlDatabase &source) {
        // The statements run in this order, tables before their indexes and rows. The parent has a
        // field with a blank and one named "order", a reserved word, so both need quoting. Its
        // second row holds an apostrophe, accents, a line break and two NULLs. The child's second
        // row has a NULL cliente, which a foreign key allows, and a negative amount.
        for (const QString &sql :
             {QStringLiteral("CREATE TABLE \"%1\" (id INTEGER NOT NULL PRIMARY KEY, \"Nome "
                             "Completo\" VARCHAR(60) NOT NULL, email VARCHAR(80) UNIQUE, "
                             "\"order\" INTEGER)")
                  .arg(parent),
              QStringLiteral("CREATE TABLE %1 (pedido INTEGER NOT NULL, linha INTEGER NOT NULL, "
                             "cliente INTEGER REFERENCES \"%2\" (id) ON DELETE CASCADE, "
                             "\"preço\" NUMERIC(12,2), PRIMARY KEY (pedido, linha))")
                  .arg(child, parent),
              QStringLiteral("CREATE INDEX ix_%1 ON %1 (cliente, pedido)").arg(child),
              QStringLiteral("CREATE UNIQUE INDEX ux_%1 ON %1 (\"preço\", linha)").arg(child),
              // Apart in SQLite, one column name for MariaDB.
              QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, \"Preço\" NUMERIC(10,2), "
                             "\"PREÇO\" NUMERIC(10,2))")
                  .arg(accents),
              QStringLiteral("INSERT INTO %1 VALUES (1, 1.5, -2.25)").arg(accents),
              QStringLiteral("INSERT INTO %1 VALUES (2, NULL, 0)").arg(accents),
              // A trailing blank in a field name: no target takes it as it is.
              QStringLiteral("CREATE TABLE %1 (id INTEGER, \"cod \" TEXT)").arg(refused),
              QStringLiteral("INSERT INTO \"%1\" VALUES (1, 'Ana', 'a@x', 1)").arg(parent),
              QStringLiteral("INSERT INTO \"%1\" VALUES (2, 'Zé d''Ávila' || char(10) || 'fim', "
                             "NULL, NULL)")
                  .arg(parent),
              QStringLiteral("INSERT INTO %1 VALUES (1, 1, 1, 9.99)").arg(child),
              QStringLiteral("INSERT INTO %1 VALUES (1, 2, NULL, -0.01)").arg(child)})
            execSql(source, sql);
    });
    ASSERT_NO_FATAL_FAILURE(connectSqliteTo(file));
    ASSERT_NE(commands(), nullptr);

    // "Criar Tabelas" with nothing selected only warns.
    frame->lstBoxTablesOrigem->clearSelection();
    // Neither a schema question nor a command may follow, so no handler is armed and the log
    // pointer must still be null.
    frame->btnCriar->click();
    EXPECT_EQ(lastMessage(),
              "Selecione uma Tabela para ser Criada. Selecione em (Tabelas Base de Origem).");
    EXPECT_EQ(commands()->log(), nullptr);

    // The four tables go into one command, among them one that no target accepts, to show that a
    // refusal does not stop the others.
    selectSources({parent, child, refused, accents});
    confirmSchemaWhenAsked(currentConnections().TargetEngineName);
    frame->btnCriar->click();
    // A second click while it runs starts nothing more.
    frame->btnCriar->click();
    ASSERT_TRUE(waitUntil([this] { return finished(); }, 60000)) << logText().toStdString();
    const QString created = logText();
    // The refused table must be named in the log, while the log still ends with its closing line
    // and holds no cancellation: the command skipped that table and went on to the end.
    EXPECT_TRUE(created.contains(refused)) << created.toStdString();
    EXPECT_TRUE(created.endsWith("PROCESSO FINALIZADO...")) << created.toStdString();
    EXPECT_FALSE(created.contains("Operação Cancelada")) << created.toStdString();
    ASSERT_TRUE(waitUntil([this] { return !frame->isLoadingLists() && !frame->isBusy(); }));
    const QStringList tables = targetTables();
    // MariaDB compares column names without regard to case, so "Preço" and "PREÇO" collide there.
    // The table is then not made, and the log must name both fields.
    const bool oneColumnForBoth = isKind("MySQL");
    if (oneColumnForBoth)
        EXPECT_TRUE(created.contains("[Preço] e [PREÇO]")) << created.toStdString();
    // Of the four selected tables the one with the trailing blank is never made, which leaves 3.
    // MariaDB also loses the one with the colliding fields, which leaves 2. This is an assertion
    // because the names are taken by position right after it.
    ASSERT_EQ(tables.size(), oneColumnForBoth ? 2 : 3)
        << tables.join(u',').toStdString() << "\n" << created.toStdString();
    // "Clientes ..." sorts before "itens_..." and "precos_...".
    const QString parentName = tables.at(0);
    const QString childName = tables.at(1);
    // Only the end of the name is compared because the list may put a schema in front, as in
    // "public.itens_...".
    EXPECT_TRUE(childName.endsWith(child, Qt::CaseInsensitive)) << childName.toStdString();
    EXPECT_TRUE(parentName.endsWith(parent, Qt::CaseInsensitive)) << parentName.toStdString();
    MetadataSettings metadata;
    // The order of the fields matters: the composite key has to keep pedido before linha. Case is
    // evened out because targets store names differently.
    EXPECT_EQ(GetPrimaryKeyFields(target, on.engine, childName, {}, on.version, metadata)
                  .fields.toLower(),
              "pedido, linha");
    EXPECT_EQ(GetPrimaryKeyFields(target, on.engine, parentName, {}, on.version, metadata)
                  .fields.toLower(),
              "id");

    // Then the foreign keys and the indexes of the same tables.
    selectSources({child, parent});
    // Adding the foreign keys is a separate command, run when both tables are there, so the order
    // in which they are selected does not matter.
    frame->action("CriarForeignKeyTabelasSelecionadas1")->trigger();
    ASSERT_TRUE(waitUntil([this] { return finished(); }, 60000)) << logText().toStdString();
    EXPECT_FALSE(logText().contains("Operação Cancelada")) << logText().toStdString();
    // The source declares one foreign key with one field, so one record is expected: cliente
    // pointing at the parent's id, with deletion cascading. The count is asserted before the
    // record is read.
    auto keys = GetForeignKeys(target, childName, on.engine, on.version, target.databaseName(), {});
    ASSERT_EQ(keys->RecordCount(), 1) << logText().toStdString();
    keys->First();
    EXPECT_EQ(keys->FieldValue("CAMPOATUAL").toString().toLower(), "cliente");
    EXPECT_EQ(keys->FieldValue("NOMETABORGFK").toString().toLower(), parent.toLower());
    EXPECT_EQ(keys->FieldValue("NOMECAMPORGFK").toString().toLower(), "id");
    EXPECT_EQ(keys->FieldValue("CASCADEDELETE").toString(), "CASCADE");

    selectSources({child, parent});
    frame->action("CriarIndicesUniquesTabelasSelecionadasDestino1")->trigger();
    ASSERT_TRUE(waitUntil([this] { return finished(); }, 60000)) << logText().toStdString();
    EXPECT_FALSE(logText().contains("Operação Cancelada")) << logText().toStdString();
    QStringList childIndexes;
    // Kind "I" is a plain index and gets "I:"; everything else counts as unique and gets "U:". So
    // the index ix_ becomes "I:cliente,pedido" and ux_ becomes "U:preço,linha", with the columns
    // in their index order. The list is sorted because engines return indexes in different orders,
    // and it must have no entry for the primary key.
    for (const auto &index : GetTableIndexes(target, on.engine, childName, {}))
        childIndexes << (index.kind == "I" ? "I:" : "U:") + index.columns.join(u',').toLower();
    childIndexes.sort();
    EXPECT_EQ(childIndexes, QStringList({"I:cliente,pedido", "U:preço,linha"}))
        << logText().toStdString();
    const IndexInfos parentIndexes = GetTableIndexes(target, on.engine, parentName, {});
    // The parent has no index of its own by CREATE INDEX; this one comes from the UNIQUE on email.
    ASSERT_EQ(parentIndexes.size(), 1) << logText().toStdString();
    EXPECT_EQ(parentIndexes.first().columns.join(u',').toLower(), "email");
    // Only "not a plain index" is required, which leaves room for targets that report a unique
    // constraint under another kind.
    EXPECT_NE(parentIndexes.first().kind, "I");

    // The copy form writes the statements and changes nothing on the target.
    QSqlDatabase source = openSqlite(file);
    // Added to the source behind the window's back, so the lists have to be loaded again before
    // the table can be selected.
    execSql(source, QStringLiteral("CREATE TABLE empty_%1 (id INTEGER)").arg(suffix));
    removeConnection(source);
    frame->RefreshTableLists();
    ASSERT_TRUE(waitUntil([this] { return !frame->isLoadingLists() && !frame->isBusy(); }));
    selectSources({QStringLiteral("empty_") + suffix});
    confirmSchemaWhenAsked(currentConnections().TargetEngineName);
    frame->action("CopiarDDL1")->trigger();
    ASSERT_TRUE(waitUntil([this] { return finished(); }, 60000)) << logText().toStdString();
    EXPECT_EQ(commands()->log()->windowTitle(), "Scripts");
    EXPECT_TRUE(logText().contains("CREATE TABLE")) << logText().toStdString();
    EXPECT_TRUE(logText().contains("empty_" + suffix, Qt::CaseInsensitive)) << logText().toStdString();
    // The new table's name contains the suffix, so it would appear in this list had the command
    // really created it.
    EXPECT_EQ(targetTables(), tables);

    // Related by name and run: every row arrives as it was.
    QTest::mouseClick(frame->btnDataPump, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !frame->isBusy(); }, 60000));
    // Marks every row of the grid, so that the run covers all related tables and not just the
    // current one.
    frame->action(QStringLiteral("SelecionarTodasGridPrinc"))->trigger();
    ASSERT_NO_FATAL_FAILURE(WizardSteps{window.get()}.runFinishedTables()) << lastMessage();
    TfrmFrameExecConversao *execution = window->frmFrameExecConversaoP;
    source = openSqlite(file);
    // Pairs each source table with the name the target shows for it. The third pair exists only
    // where the table with the two price fields was made.
    QList<std::pair<QString, QString>> runs{{parent, parentName}, {child, childName}};
    if (!oneColumnForBoth)
        runs.append({accents, tables.at(2)});
    for (const auto &[from, to] : runs) {
        // Takes the part after the last dot: "public.itens_x" gives "itens_x", and a name without
        // a dot stays whole.
        const QString stored = to.section(u'.', -1);
        QString name = storedIdentifierSql(on.engine, stored);
        if (isKind("PostgreSQL"))
            name = "public." + name;
        // Sorted by the first two columns on both sides, so the comparison does not depend on the
        // order in which an engine returns rows. The size is asserted because two empty results
        // would also be equal.
        const QStringList expected =
            sqlRows(source, QStringLiteral("SELECT * FROM \"%1\" ORDER BY 1, 2").arg(from));
        ASSERT_EQ(expected.size(), 2);
        EXPECT_EQ(sqlRows(target, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(name)),
                  expected)
            << execution->cxMemLogs->toPlainText().toStdString();
    }
    removeConnection(source);
}

// The kind ends up in the test's name, where googletest accepts only letters, digits and
// underscores. The instantiation covers each TEST_P of this fixture, including the one at the end
// of the file.
INSTANTIATE_TEST_SUITE_P(Targets, TargetDdlCommandsOn,
                         ::testing::Values(DdlTarget{"PostgreSQL", "PostgreSQL", "12"},
                                           DdlTarget{"MySQL", "MySQL", "5"},
                                           DdlTarget{"Firebird", "Firebird", "3"}),
                         [](const auto &info) { return std::string(info.param.kind); });

// The Access sample on every target, in a database of the test's own (a file, or one made on
// the server for the run) so that the sample's fixed table names meet nobody else's: every
// table made, the keys, foreign keys and indexes after it as the source has them, and the rows
// run over.
class AccessSampleOn : public TargetDdlCommandsOn
{
protected:
    // Firebird needs nothing here, since its file already belongs to this test alone. For the
    // servers a database is created over a connection to the usual one.
    void SetUp() override
    {
        TargetDdlCommandsOn::SetUp();
        if (isKind("Firebird"))
            return;
        const auto shared = server();
        if (!shared)
            return; // openTarget says why
        QSqlDatabase admin = isKind("PostgreSQL") ? openPostgres(*shared) : openMariaDb(*shared);
        // From here on server() answers with this name, so the administrative connection has to be
        // opened before it is set. The suffix is in lower case, so the unquoted name is stored
        // just as it is written.
        privateDatabase = QStringLiteral("acc_") + suffix;
        execSql(admin, QStringLiteral("CREATE DATABASE %1").arg(privateDatabase));
        removeConnection(admin);
    }
    void TearDown() override
    {
        TargetDdlCommandsOn::TearDown(); // the window and its connections go first
        if (privateDatabase.isEmpty())
            return;
        // The member is cleared before server() is asked again, so the connection goes to the
        // usual database. With the name still set it would enter the very database it has to drop,
        // which PostgreSQL refuses.
        const QString name = privateDatabase;
        privateDatabase.clear();
        QSqlDatabase admin = isKind("PostgreSQL") ? openPostgres(*server()) : openMariaDb(*server());
        // WITH (FORCE) is PostgreSQL's way to end sessions still open in the database; MariaDB
        // does not have the clause, so it gets an empty text instead.
        QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE %1%2").arg(
            name, isKind("PostgreSQL") ? QStringLiteral(" WITH (FORCE)") : QString()));
        removeConnection(admin);
    }
};

// No expected names or counts are written down here. Every table of the sample is taken, and keys,
// foreign keys, indexes and rows are compared with what the same readers find in the source file.
TEST_P(AccessSampleOn, TheAccessSampleCreatedAndRunOnTheTarget)
{
    const DdlTarget on = GetParam();
    ASSERT_NO_FATAL_FAILURE(openTarget());
    const QString mdb = copyFixture(QStringLiteral("access/ASampleDatabase.accdb"), data.path());
    ASSERT_TRUE(QFileInfo::exists(mdb));
    ASSERT_NO_FATAL_FAILURE(connectSqliteTo(mdb, QStringLiteral("Access")));
    QStringList sources;
    for (int i = 0; i < frame->lstBoxTablesOrigem->count(); ++i)
        sources << TfrmFrameGetSetSelTablesConv::itemDisplayName(frame->lstBoxTablesOrigem->item(i));
    // With no tables every comparison below would pass without having compared anything.
    ASSERT_FALSE(sources.isEmpty());
    selectSources(sources);
    confirmSchemaWhenAsked(currentConnections().TargetEngineName);
    frame->btnCriar->click();
    ASSERT_TRUE(waitUntil([this] { return finished(); }, 120000)) << logText().toStdString();
    const QString created = logText();
    EXPECT_TRUE(created.endsWith("PROCESSO FINALIZADO...")) << created.toStdString();
    EXPECT_FALSE(created.contains("Operação Cancelada")) << created.toStdString();
    ASSERT_TRUE(waitUntil([this] { return !frame->isLoadingLists() && !frame->isBusy(); }));
    frame->RefreshTableLists();
    ASSERT_TRUE(waitUntil([this] { return !frame->isLoadingLists() && !frame->isBusy(); }));
    QStringList made;
    // The schema prefix is cut off, so "public.X" on the target compares equal to X in the source.
    for (int i = 0; i < frame->lstBoxTablesDest->count(); ++i)
        made << TfrmFrameGetSetSelTablesConv::itemDisplayName(frame->lstBoxTablesDest->item(i))
                    .section(u'.', -1);
    // Only this side is sorted. The comparison therefore relies on the source list showing its
    // tables in the same case-sensitive order.
    made.sort();
    EXPECT_EQ(made, sources) << created.toStdString();

    // The lists were loaded again in between, so the selection is made anew before each command.
    selectSources(sources);
    frame->action("CriarForeignKeyTabelasSelecionadas1")->trigger();
    ASSERT_TRUE(waitUntil([this] { return finished(); }, 120000)) << logText().toStdString();
    EXPECT_FALSE(logText().contains("Operação Cancelada")) << logText().toStdString();
    selectSources(sources);
    frame->action("CriarIndicesUniquesTabelasSelecionadasDestino1")->trigger();
    ASSERT_TRUE(waitUntil([this] { return finished(); }, 120000)) << logText().toStdString();
    EXPECT_FALSE(logText().contains("Operação Cancelada")) << logText().toStdString();

    // Keys, foreign keys and indexes as the source has them, and as many rows.
    QTest::mouseClick(frame->btnDataPump, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !frame->isBusy(); }, 60000));
    frame->action(QStringLiteral("SelecionarTodasGridPrinc"))->trigger();
    ASSERT_NO_FATAL_FAILURE(WizardSteps{window.get()}.runFinishedTables()) << lastMessage();
    // A connection of the test's own to the sample, with the suffix in its name to keep it apart
    // from the window's.
    QSqlDatabase access = openFileSource(tcAccess, mdb, {QStringLiteral("ACCDB")},
                                         QStringLiteral("AccessSample_") + suffix);
    for (const QString &table : sources) {
        // Adds the table's name to each failure message inside the loop.
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(GetPrimaryKeyFields(target, on.engine, table, {}, on.version, {}).fields,
                  GetPrimaryKeyFields(access, "Access", table, {}, "ACCDB", {}).fields);
        // Only the number of records is compared here, and likewise for the indexes below, so a
        // difference in their fields would not show.
        EXPECT_EQ(GetForeignKeys(target, table, on.engine, on.version, target.databaseName(), {})
                      ->RecordCount(),
                  GetForeignKeys(access, table, "Access", "ACCDB", {}, {})->RecordCount());
        EXPECT_EQ(GetTableIndexes(target, on.engine, table, {}).size(),
                  GetTableIndexes(access, "Access", table, {}).size());
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1");
        // Access quotes names with square brackets, while the target's quoting comes from the
        // helper.
        const QStringList rows = sqlRows(access, count.arg("[" + table + "]"));
        // A table without rows would make the count comparison pass even if nothing had been
        // copied, so each sample table must have some.
        EXPECT_NE(rows, QStringList({"0"}));
        EXPECT_EQ(sqlRows(target, count.arg(storedIdentifierSql(on.engine, table))), rows)
            << window->frmFrameExecConversaoP->cxMemLogs->toPlainText().toStdString();
    }
    // The name is kept first because it is lost with the handle. Qt wants no QSqlDatabase object
    // left on a connection when it is removed, so the variable is emptied before removeDatabase.
    const QString accessName = access.connectionName();
    access.close();
    access = QSqlDatabase();
    QSqlDatabase::removeDatabase(accessName);
}

// A derived fixture does not inherit its base's instantiation, so it needs one of its own. The
// tests of the base fixture are not run again through it.
INSTANTIATE_TEST_SUITE_P(PrivateDatabase, AccessSampleOn,
                         ::testing::Values(DdlTarget{"PostgreSQL", "PostgreSQL", "12"},
                                           DdlTarget{"MySQL", "MySQL", "5"},
                                           DdlTarget{"Firebird", "Firebird", "3"}),
                         [](const auto &info) { return std::string(info.param.kind); });

// Relating tables and mapping their fields on targets whose names the repository cannot keep:
// a table named beyond Latin-1 (or, where the target holds it, beyond U+FFFF) and a field so
// named are refused before any statement, naming the name and its character; the other
// tables are related and mapped as always.
TEST_P(TargetDdlCommandsOn, RelatingRefusesNamesTheRepositoryCannotKeep)
{
    const DdlTarget on = GetParam();
    ASSERT_NO_FATAL_FAILURE(openTarget());
    // MariaDB and Firebird names stop at U+FFFF; PostgreSQL takes the emoji.
    const QString odd = isKind("PostgreSQL") ? QStringLiteral("festa\U0001F600") : QStringLiteral("\u0141\u00f3d\u017a");
    // The message names the first character that cannot be kept. In the name for MariaDB and
    // Firebird that is U+0141; the U+00F3 after it is part of Latin-1, and U+017A comes later.
    const QString character = isKind("PostgreSQL") ? QStringLiteral("\U0001F600 (U+1F600)") : QStringLiteral("\u0141 (U+0141)");
    const QString oddTable = odd + QLatin1Char('_') + suffix;
    const QString costs = QStringLiteral("custos_") + suffix;
    // The euro sign has no place in ISO 8859-1, yet all three targets can hold it in a field name.
    const QString oddField = QStringLiteral("valor\u20ac");
    const QString plain = QStringLiteral("plano_") + suffix;
    const auto sql = [&](const QString &name) { return storedIdentifierSql(on.engine, name); };
    const QStringList made{oddTable, costs, plain};
    for (const QString &table : made)
        QSqlQuery(target).exec(QStringLiteral("DROP TABLE %1").arg(sql(table)));
    // The tables are made with plain statements on the target, so that relating is tested apart
    // from table creation. One has an unusual table name, one an unusual field, and one is
    // ordinary.
    execSql(target, QStringLiteral("CREATE TABLE %1 (id INTEGER)").arg(sql(oddTable)));
    execSql(target, QStringLiteral("CREATE TABLE %1 (id INTEGER, %2 INTEGER)").arg(sql(costs), sql(oddField)));
    execSql(target, QStringLiteral("CREATE TABLE %1 (id INTEGER, nome VARCHAR(20))").arg(sql(plain)));
    // Firebird shows a new table to other connections only after a commit, and the window connects
    // over its own.
    if (target.driverName() == QLatin1String("QIBASE"))
        target.commit();
    // TearDown does not know these names. The guard drops them on every way out, a failed
    // assertion included, and it runs before TearDown, while the target is still open.
    const auto dropMade = qScopeGuard([&] {
        for (const QString &table : made)
            QSqlQuery(target).exec(QStringLiteral("DROP TABLE %1").arg(sql(table)));
    });
    const QString file = makeSource(QStringLiteral("nomes.db"), [&](QSqlDatabase &source) {
        // The source tables carry the same names as the target's, so they can be related by name.
        // The ordinary one has an extra field with an emoji in the source only; it plays no part
        // in the mapping and is chosen by hand at the end.
        execSql(source, QStringLiteral("CREATE TABLE \"%1\" (id INTEGER)").arg(oddTable));
        execSql(source, QStringLiteral("CREATE TABLE \"%1\" (id INTEGER, \"%2\" INTEGER)").arg(costs, oddField));
        execSql(source, QStringLiteral("CREATE TABLE \"%1\" (id INTEGER, nome TEXT, \"nome\U0001F600\" TEXT)").arg(plain));
    });
    ASSERT_NO_FATAL_FAILURE(connectSqliteTo(file));

    QTest::mouseClick(frame->btnDataPump, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !frame->isBusy(); }, 60000));
    // Relating writes to a log window of its own under the frame. Qt keeps children in the order
    // they were added, so the last one is taken as the newest.
    const auto logs = frame->findChildren<TfrmAuxOcorrencia *>();
    ASSERT_FALSE(logs.isEmpty());
    const QString log = logs.last()->MemoOcorrencia->toPlainText();
    const QStringList lines = log.split(u'\n');
    // Gives the first log line that contains the text, or an empty string. Looking for the table's
    // name within that line ties the reason to the right table, which a search of the whole log
    // would not do.
    const auto lineWith = [&lines](const QString &text) {
        for (const QString &line : lines)
            if (line.contains(text))
                return line;
        return QString();
    };
    EXPECT_TRUE(lineWith(QStringLiteral("não foi relacionada: o nome tem o caractere %1, que o repositório "
                                        "(ISO8859_1) não guarda.")
                             .arg(character))
                    .contains(oddTable))
        << log.toStdString();
    EXPECT_TRUE(lineWith(QStringLiteral("não foram mapeados: o nome do campo [%1] tem o caractere \u20ac (U+20AC), "
                                        "que o repositório (ISO8859_1) não guarda.")
                             .arg(oddField))
                    .contains(costs))
        << log.toStdString();
    // That word belongs to Firebird's own error for a character a column cannot store. Its absence
    // shows that the names were refused before a statement was sent.
    EXPECT_FALSE(log.contains(QStringLiteral("transliterate"), Qt::CaseInsensitive)) << log.toStdString();

    // What could be kept is: the other two tables, and the fields of the plain one.
    QStringList related;
    // The stored names may have a schema and quotes; both are removed, so public."plano_x" becomes
    // plano_x.
    for (const QString &row : sqlRows(repository, QStringLiteral("SELECT ZARN_CONVERSAO_TABELA_DESTINO FROM "
                                                                 "ZARN_CONVERSAO_TABELAS WHERE ZARN_CONVERSAO_ID = ?"),
                                      {projectId}))
        related << row.section(u'.', -1).remove(u'"').toLower();
    related.sort();
    // The table with the euro field is still related, because its own name can be kept; only its
    // fields are left unmapped.
    EXPECT_EQ(related, (QStringList{costs, plain})) << log.toStdString();
    // Just id and nome, both from the ordinary table. The other related table also has an id, so a
    // second "id" here would mean that its fields had been mapped in part.
    EXPECT_EQ(sqlRows(repository, QStringLiteral("SELECT LOWER(C.ZARN_CONVERSAO_CAMPO_DESTINO) FROM ZARN_CONVERSAO_CAMPOS C "
                                                 "JOIN ZARN_CONVERSAO_TABELAS T ON T.ZARN_CONVERSAO_TABELAS_ID = "
                                                 "C.ZARN_CONVERSAO_TABELAS_ID WHERE T.ZARN_CONVERSAO_ID = ? "
                                                 "ORDER BY 1"),
                      {projectId}),
              (QStringList{QStringLiteral("id"), QStringLiteral("nome")}))
        << log.toStdString();

    // A table so named added by hand, and a source field so named chosen in the field map,
    // are refused the same way and change nothing.
    sink.sink.clear();
    // Found by part of the name because the list may show a schema in front; the pointer stays
    // null if the table is missing, and the assertion then stops the test.
    QListWidgetItem *oddItem = nullptr;
    for (int i = 0; i < frame->lstBoxTablesDest->count(); ++i)
        if (TfrmFrameGetSetSelTablesConv::itemDisplayName(frame->lstBoxTablesDest->item(i)).contains(oddTable))
            oddItem = frame->lstBoxTablesDest->item(i);
    ASSERT_NE(oddItem, nullptr);
    // The item is made current before the signal is sent, as a real double click would leave it.
    // Emitting the signal directly avoids having to work out the item's place on screen.
    frame->lstBoxTablesDest->setCurrentItem(oddItem);
    emit frame->lstBoxTablesDest->itemDoubleClicked(oddItem);
    // The messages were cleared just before, so exactly one must come from this action.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains(oddTable)) << messages().first().toStdString();
    EXPECT_TRUE(messages().first().endsWith(QStringLiteral("não foi gravada no projeto: o nome tem o caractere %1, que "
                                                           "o repositório (ISO8859_1) não guarda.")
                                                .arg(character)))
        << messages().first().toStdString();
    // Still the two rows from relating: the refused table was not added to the grid.
    EXPECT_EQ(tables().RecordCount(), 2);

    TMemTable &rows = tables();
    // Moves the grid's own cursor to the ordinary table, so that the field map shows that table's
    // fields. The end is tested before the value is read.
    rows.First();
    while (!rows.Eof() && !rows.FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO")).toString().contains(plain))
        rows.Next();
    ASSERT_FALSE(rows.Eof());
    frame->cxPgControl->setCurrentWidget(frame->TbSheetMapCampos);
    TDataGrid *fields = frame->cxGridConfigCampos;
    QAbstractItemModel *model = fields->view()->model();
    QModelIndex origin;
    // Searches for the row by its target field and then takes the source column of that same row.
    // The index stays invalid when no row matches.
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, fields->columnOf(QStringLiteral("ZARN_CONVERSAO_CAMPO_DESTINO"))).data(Qt::EditRole).toString().toLower() == "nome")
            origin = model->index(row, fields->columnOf(QStringLiteral("ZARN_CONVERSAO_CAMPO_ORIGEM")));
    ASSERT_TRUE(origin.isValid());
    sink.sink.clear();
    // Sets the value with the edit role, the way a cell editor hands over what was typed.
    model->setData(origin, QStringLiteral("nome\U0001F600"), Qt::EditRole);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().endsWith(QStringLiteral("não foi ligado: o nome do campo de origem [nome\U0001F600] tem "
                                                           "o caractere \U0001F600 (U+1F600), que o repositório "
                                                           "(ISO8859_1) não guarda.")))
        << messages().first().toStdString();
    // The refused choice must not have replaced the stored source field, so the mapping made by
    // name is still there.
    EXPECT_EQ(sqlRows(repository, QStringLiteral("SELECT LOWER(ZARN_CONVERSAO_CAMPO_ORIGEM) FROM ZARN_CONVERSAO_CAMPOS "
                                                 "WHERE LOWER(ZARN_CONVERSAO_CAMPO_DESTINO) = 'nome'")),
              QStringList{QStringLiteral("nome")});
}
