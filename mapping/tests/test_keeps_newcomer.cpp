// A newcomer's orders migrated through the mapping step: the source query filtered by a date
// variable (checked in the preview of tab 2), the ship country mapped for two of its values,
// the delete condition of tab 5 typed just before F7; then steps 5 and 6 run the table, and
// every target row is what the user asked for.
#include "mappingwindow.h"
#include "testsupport/printqstring.h"

#include "frames/fieldmappingtab.h"
#include "frames/frameexecconversao.h"
#include "frames/sourcequerytab.h"
#include "fromto/fromtosettingchecks.h"
#include "fromto/frmfromtouser.h"
#include "toolkit/codeeditor.h"
#include "toolkit/datagrid.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Builds a small orders table in SQLite and a PostgreSQL schema with its own orders and a country
// lookup, then drives the real wizard over them. SetUp fills both sides, points table creation at
// the schema and stores the date variable. The test then walks the tabs in order, because each
// step reads what the one before wrote to the repository: query, field map, value mapping, delete
// condition, run. Questions and dialogs are answered from a queue, so an answer has to be queued
// before the click that asks for it. The last checks read the target database itself.
class KeepsNewcomer : public MappingSidesTest
{
protected:
    // Without a server the setup stops early and the sides stay unbuilt, so the test body has to
    // check pg before it uses either of them.
    void SetUp() override
    {
        MappingSidesTest::SetUp();
        if (!pg)
            return;
        // The dates sit around the limit of 2 January 1998: order 10250 is one day too early and
        // 10251 falls on it. The target starts with two rows of its own, 900 to be kept and 901 to
        // be deleted. In the target statements %1 takes the schema name, which keeps these tables
        // apart from others on the server.
        makeSides(QStringLiteral("northwind.db"),
                  {QStringLiteral("CREATE TABLE orders (orderid INTEGER PRIMARY KEY, shipcountry TEXT, orderdate DATE)"),
                   QStringLiteral("INSERT INTO orders VALUES (10248, 'France', '1996-07-04'), (10249, 'Germany', "
                                  "'1997-12-31'), (10250, 'Brazil', '1998-01-01'), (10251, 'France', '1998-01-02'), "
                                  "(10252, 'Germany', '1998-03-15'), (10253, 'Brazil', '1998-04-01'), "
                                  "(10254, 'Switzerland', '1998-05-06'), (10255, NULL, '1998-05-07')")},
                  QStringLiteral("nw_"),
                  {QStringLiteral("CREATE TABLE %1.orders (orderid integer PRIMARY KEY, shipcountry text, orderdate date)"),
                   QStringLiteral("INSERT INTO %1.orders VALUES (900, 'Mantido', '2000-01-01'), (901, 'Removido', "
                                  "'2000-01-01')"),
                   QStringLiteral("CREATE TABLE %1.paises (nome text, en text, shipcountry text)"),
                   QStringLiteral("INSERT INTO %1.paises VALUES ('Deutschland', 'Germany', 'Deutschland'), "
                                  "('Frankreich', 'France', 'Frankreich')")});
        // MATCHING on the name overwrites a setting that is already there instead of adding a
        // second row with the same name.
        execSql(repository, QStringLiteral("UPDATE OR INSERT INTO ZARN_CONFIGURACAO (ZARN_CONFIGURACAO_NOME, "
                                           "ZARN_CONFIGURACAO_VALOR) VALUES ('SCHEMA_CREATE_TABLE_POSTGRESQL', '%1') "
                                           "MATCHING (ZARN_CONFIGURACAO_NOME)")
                                .arg(schema));
        // 02/01/1998 as the workstation writes a date: the second of January.
        execSql(repository, QStringLiteral("INSERT INTO ZARN_VARIAVEIS (ZARN_VARIAVEIS_TIPO, ZARN_CONVERSAO_ID, "
                                           "ZARN_VARIAVEIS_VAR, ZARN_VARIAVEIS_TYPE, ZARN_VARIAVEIS_VALOR) VALUES "
                                           "(2, %1, 'DATA_INI', 'D', '02/01/1998')")
                                .arg(projectId));
    }
};

// Each stage is checked before the next one starts, so a wrong target row at the end can be traced
// to the run and not to a step that was never stored.
TEST_F(KeepsNewcomer, dateFilterValueMappingAndConditionReachEveryTargetRow)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    // A fatal assertion inside a helper only leaves the helper; the wrapper makes the test stop
    // here as well.
    ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));
    QTest::mouseClick(frame->btnDataPump, Qt::LeftButton);
    // The work started by the click goes on after it returns, so the table list is read only once
    // the frame is idle, with a minute as the limit.
    ASSERT_TRUE(waitUntil([this] { return !frame->isBusy(); }, 60000));
    TMemTable &rows = tables();
    ASSERT_EQ(rows.RecordCount(), 1);
    frame->gridTabSelect->setCurrentRow(0);
    // The id is read from the current row, so the row has to be chosen first. The mapping setting
    // and the repository checks below hang on it.
    const int tableId = rows.FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELAS_ID")).toInt();

    // Tab 2: the query with the date variable; its preview shows the rows the run will read.
    frame->cxPgControl->setCurrentWidget(frame->TbSheetSQLTabOrigem);
    auto *queryTab = static_cast<TSourceQueryTab *>(frame->TbSheetSQLTabOrigem);
    frame->cxDBMemEditorSQL->setFocus();
    frame->cxDBMemEditorSQL->selectAll();
    // The whole text is selected first, so the new query replaces the generated one instead of
    // being added to it.
    frame->cxDBMemEditorSQL->replaceSelectedText(
        QStringLiteral("SELECT orderid, shipcountry, orderdate FROM orders WHERE orderdate >= @DATA_INI"));
    QTest::keyClick(frame->cxDBMemEditorSQL, Qt::Key_F9);
    ASSERT_TRUE(queryTab->isResultShown()) << queryTab->MemErrosSQL->toPlainText().toStdString();
    // Five rows, 10251 to 10255, are on or after 2 January. Read as 1 February, the variable would
    // also drop 10251 and leave four.
    EXPECT_EQ(queryTab->cxGridSQLTabelaOrigem->view()->model()->rowCount(), 5)
        << queryTab->MemErrosSQL->toPlainText().toStdString();
    sink.sink.queueAnswer(true); // "Confirma Gravar o SQL/Tabela Abaixo?"
    queryTab->btnConfirmar->click();

    // Tab 3: the fields by name.
    frame->cxPgControl->setCurrentWidget(frame->TbSheetMapCampos);
    auto *fieldTab = static_cast<TFieldMappingTab *>(frame->TbSheetMapCampos);
    // Set up before the click, since a modal window holds the click until something closes it.
    whenModalShows([](QWidget *modal) { modal->close(); }); // the link check's findings
    sink.sink.queueAnswer(true); // "Deseja Realmente Reconfigurar os Campos?"
    fieldTab->btnAutoMapear->click();
    // One row for each column of the query: orderid, shipcountry and orderdate.
    ASSERT_EQ(frame->cxGridConfigCampos->view()->model()->rowCount(), 3);
    frame->cxPgControl->setCurrentWidget(frame->TbSheetDestino);

    // The value mapping of the ship country: the automatic match links two of its values.
    {
        QSqlQuery q(repository);
        // A source value is looked up in the field "en" and replaced by "shipcountry" of the same
        // lookup row: Germany is found in 'Germany' and becomes 'Deutschland'. The three
        // placeholders are bound by position: project, table, lookup query.
        ASSERT_TRUE(q.prepare(QStringLiteral(
            "INSERT INTO ZARN_FROMTO_SETTINGS (ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELAS_ID, ZARN_FROMTO_SETTINGS_ALIAS, "
            "ZARN_FROMTO_SETTINGS_TABLE_T, ZARN_FROMTO_SETTINGS_FIELD_T_GT, ZARN_FROMTO_SETTINGS_TP_T_ST, "
            "ZARN_FROMTO_SETTINGS_FIELD_T_DP, ZARN_FROMTO_SETTINGS_TP_S_FIND, ZARN_FROMTO_SETTINGS_SQLFD_S, "
            "ZARN_FROMTO_SETTINGS_FIELD_S_DP, ZARN_FROMTO_SETTINGS_FIELD_S_GT, ZARN_FROMTO_SETTINGS_ACTIVE) VALUES "
            "(?, ?, 'País', 'orders', 'shipcountry', 1, 'shipcountry', 2, ?, 'en', 'shipcountry', 'S')")));
        q.addBindValue(projectId);
        q.addBindValue(tableId);
        // The lookup table is named with its schema because it lives in the schema of this test.
        q.addBindValue(QStringLiteral("SELECT nome, en, shipcountry FROM %1.paises").arg(schema));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // The insert returns no id, so the newest setting is taken as the one with the highest id.
    const int settingId =
        sqlRows(repository, QStringLiteral("SELECT MAX(ZARN_FROMTO_SETTINGS_ID) FROM ZARN_FROMTO_SETTINGS")).value(0).toInt();
    WriteFromToDefaults(tableId, QStringLiteral("shipcountry"), QStringLiteral("shipcountry"), true, repository);
    {
        // The target engine comes before the source engine. Both are plain strings, so swapping
        // them would still compile.
        TfrmFromToUser mapping(window.get(), settingId, projectId, currentConnections().TargetEngineName,
                               currentConnections().SourceEngineName);
        mapping.show();
        sink.sink.queueAnswer(true);
        mapping.btnAutomatico->click();
        // France, Germany, Brazil and Switzerland make four rows; the order without a country adds
        // none.
        ASSERT_EQ(mapping.AdFromTo()->RecordCount(), 4) << messages().join(u'\n').toStdString();
        // Saving asks for a confirmation and then for a file name, so both are queued before the
        // click.
        sink.sink.queueAnswer(true);
        sink.sink.queueSaveFile(QStringLiteral("paises"));
        mapping.btnSalvar->click();
        // The count covers the two unlinked countries as well as the two linked ones.
        ASSERT_EQ(lastMessage(), "Salvo com Sucesso. Total de Registros Salvos (4)");
    }

    // Tab 5: the condition that keeps the target's own row, typed, then F7 at once.
    frame->cxPgControl->setCurrentWidget(frame->tbSheetCondicaoLimpar);
    frame->cxDBMemoCondDel->setFocus();
    // Typed key by key and followed by no save, so the text is still only in the editor when F7
    // arrives.
    QTest::keyClicks(frame->cxDBMemoCondDel, QStringLiteral("T.orderid <> 900"));
    QTest::keyClick(window.get(), Qt::Key_F7);
    ASSERT_EQ(window->FEtapaAtual, 5);
    // Read from the repository and not from the window, which shows that leaving the step wrote
    // the text. The condition selects the rows to delete: 901 matches it and goes, 900 does not
    // and stays.
    EXPECT_EQ(sqlRows(repository, QStringLiteral("SELECT ZARN_CONVERSAO_TP_EXEC_CONDICA FROM ZARN_CONVERSAO_TABELAS WHERE "
                                                 "ZARN_CONVERSAO_TABELAS_ID = ?"),
                      {tableId}),
              QStringList{QStringLiteral("T.orderid <> 900")});

    // Back on step 4 the table is marked finished, then steps 5 and 6 run it.
    window->btnBack->click();
    ASSERT_EQ(window->FEtapaAtual, 4);
    // Drops what earlier steps recorded, so the messages printed on a failure below belong to the
    // run.
    sink.sink.clear();
    frame->action(QStringLiteral("SelecionarTodasGridPrinc"))->trigger();
    WizardSteps steps{window.get()};
    qsizetype chosen = 0;
    ASSERT_NO_FATAL_FAILURE(steps.runFinishedTables(&chosen)) << messages().join(u'\n').toStdString();
    EXPECT_EQ(chosen, 1);
    const QString log = window->frmFrameExecConversaoP->cxMemLogs->toPlainText();

    QSqlDatabase t = openPostgres(*pg);
    // Row 900 survives the delete and 901 is gone. France and Germany arrive translated, Brazil
    // and Switzerland have no link and arrive unchanged, and the missing country stays NULL, which
    // the last argument makes visible as <null>.
    EXPECT_EQ(sqlRows(t, QStringLiteral("SELECT orderid, shipcountry, orderdate FROM %1.orders ORDER BY orderid").arg(schema),
                      {}, true),
              (QStringList{QStringLiteral("900|Mantido|2000-01-01"), QStringLiteral("10251|Frankreich|1998-01-02"),
                           QStringLiteral("10252|Deutschland|1998-03-15"), QStringLiteral("10253|Brazil|1998-04-01"),
                           QStringLiteral("10254|Switzerland|1998-05-06"), QStringLiteral("10255|<null>|1998-05-07")}))
        << log.toStdString();
    removeConnection(t);
    // One French and one German order pass the date filter, so two values change.
    EXPECT_TRUE(log.contains(QStringLiteral("Total de Valores Alterados pelo De/Para Campo shipcountry: 2 Para Tabela")))
        << log.toStdString();
}

} // namespace
