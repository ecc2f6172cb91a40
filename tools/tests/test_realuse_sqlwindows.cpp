// The SQL editor and the stored scripts on PostgreSQL as users type into them: several
// statements in one editor, statements that return no rows or fail, a script whose commit
// waits for the user, and a project with hundreds of saved queries.

#include "toolsfixture.h"
#include "testsupport/printqstring.h"

#include "frmauxeditorsql.h"
#include "frmeditorsql.h"
#include "frmexecutescript.h"
#include "toolkit/codeeditor.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Runs statements, scripts and saved queries through their windows and compares the messages with
// what the database then holds. SetUp leaves an empty table with id and cliente on the target
// side; the windows write to it and rows() reads it back through the fixture's connection.
// Execution continues after the click on the button returns, so each run waits until isRunning
// turns false before anything is read. The test with hundreds of queries works on the repository
// alone and needs no PostgreSQL server.
class RealUseSqlWindowsTest : public ToolsTest
{
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        // Returns without failing, so the test that uses only the repository still runs where no
        // server is set up.
        if (!postgresServer())
            return;
        table = QStringLiteral("pedidos_") + uniqueSuffix().toLower();
        pgTables << table;
        target = connectPostgres(1);
        ASSERT_TRUE(target.isOpen());
        execSql(target, QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, cliente VARCHAR(40))").arg(table));
    }

    // Gives one text per row, such as 1|Ana. Without ORDER BY the server may return the rows in
    // any order, and the list comparisons depend on it.
    QStringList rows() { return sqlRows(target, QStringLiteral("SELECT id, cliente FROM %1 ORDER BY id").arg(table)); }

    QString table;
    QSqlDatabase target;
};

TEST_F(RealUseSqlWindowsTest, TheSqlEditorSendsOneStatementAndReportsWhatTheServerDidOrSaid)
{
    TOLVAREN_REQUIRE_SERVER(postgresServer(), "PostgreSQL");
    TfrmAuxEditorSQL window(nullptr, table, QString(), QStringLiteral("PostgreSQL"), QString(), projectId);
    window.GetOpenAllSqlEditor(QStringLiteral("Sql_"));
    window.show();
    // The project has no saved query yet, so this button makes the first tab and editor(0) exists
    // only afterwards.
    window.btnNovo->click();
    TfrmEditorSQL *editor = window.editor(0);
    ASSERT_NE(editor, nullptr);
    // The table was created on the target side, so the statements have to go there too. A missing
    // entry would give index -1 and leave nothing chosen.
    editor->cbbTipo->setCurrentIndex(editor->cbbTipo->findText(QStringLiteral("Destino")));
    const auto execute = [&](const QString &text) {
        editor->memSQL->setText(text);
        editor->btnExecutar->click();
        EXPECT_TRUE(waitUntil([&] { return !editor->isRunning(); }, 60000));
        return window.MemoLogErros->toPlainText();
    };
    // The cases share one table that is not emptied between them, so the rows of each case include
    // what earlier ones left.
    struct Case
    {
        QString text;
        QString message; // what "Mensagens" holds
        QStringList rows; // the table afterwards
    };
    const QString t = table;
    // The first two texts count as 3 statements, and the semicolon that ends the second does not
    // make a fourth. In the last text one semicolon stands inside the quotes and one at the end,
    // so it is a single statement and is sent.
    const Case cases[] = {
        {QStringLiteral("INSERT INTO %1 VALUES (1, 'Ana');\nSELECT * FROM %1;\nINSERT INTO %1 VALUES (2, 'Bia')").arg(t),
         QStringLiteral("O texto contém 3 instruções SQL e aqui se executa uma por vez: nada foi enviado ao servidor. "
                        "Para executar várias instruções use Executar Scripts."),
         {}},
        {QStringLiteral("INSERT INTO %1 VALUES (1, 'Ana'); INSERT INTO nao_existe VALUES (1); "
                        "INSERT INTO %1 VALUES (2, 'Bia');").arg(t),
         QStringLiteral("O texto contém 3 instruções SQL e aqui se executa uma por vez: nada foi enviado ao servidor. "
                        "Para executar várias instruções use Executar Scripts."),
         {}},
        {QStringLiteral("INSERT INTO %1 SELECT 1, 'Ana; e Bia';").arg(t),
         QStringLiteral("Instrução executada com sucesso. Registros afetados: 1."), {QStringLiteral("1|Ana; e Bia")}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(execute(c.text), c.message) << c.text;
        // For the refused texts the table must still be empty: not even the valid first INSERT was
        // sent.
        EXPECT_EQ(rows(), c.rows) << c.text;
        // An INSERT gives no rows and a refused text is not run, so there is no result set in
        // either case.
        EXPECT_EQ(editor->result(), nullptr);
    }
    // A failure shows the server's own text.
    const QString failed = execute(QStringLiteral("INSERT INTO nao_existe VALUES (1)"));
    EXPECT_TRUE(failed.contains(QStringLiteral("nao_existe"))) << failed;
    EXPECT_FALSE(failed.contains(QStringLiteral("No fields defined"))) << failed;
    // And a SELECT still shows its rows.
    execute(QStringLiteral("SELECT cliente FROM %1").arg(t));
    ASSERT_NE(editor->result(), nullptr) << window.MemoLogErros->toPlainText();
    // Only the last case stored anything, hence one row.
    EXPECT_EQ(editor->result()->RecordCount(), 1);
}

TEST_F(RealUseSqlWindowsTest, AStoredScriptCommitsOnlyWhenTheUserConfirms)
{
    TOLVAREN_REQUIRE_SERVER(postgresServer(), "PostgreSQL");
    TfrmExecuteScript window(nullptr, table, QString(), QStringLiteral("PostgreSQL"), QString(), projectId);
    window.show();
    // NewScript asks for a name, so the answer has to be waiting before the call.
    sink.sink.queueInput(QStringLiteral("Carga"));
    window.NewScript();
    window.cbbOrigemDest->setCurrentIndex(window.cbbOrigemDest->findText(QStringLiteral("Destino")));
    window.EditorScript->setText(
        QStringLiteral("INSERT INTO %1 VALUES (1, 'Ana');\nINSERT INTO %1 VALUES (2, 'Bia');").arg(table));
    // Clearing first limits questions() and messages() to this run. The answers are taken in the
    // order of the questions, so the one that starts the script is queued before the one that
    // decides the commit.
    const auto run = [&](bool commit) {
        sink.sink.clear();
        sink.sink.queueAnswer(true);   // "Confirma a Execução do Script?"
        sink.sink.queueAnswer(commit); // "Confirma Transação?"
        window.btnExecutar->click();
        EXPECT_TRUE(waitUntil([&] { return !window.isRunning(); }, 60000));
        // Gives events still queued when the run ends a moment to be handled, so that the closing
        // message is there to read.
        QTest::qWait(20);
    };

    // The aborted run comes first: had it left rows 1 and 2 behind, the check below would find
    // them and the second run would hit the primary key.
    run(false);
    EXPECT_EQ(sink.sink.questions(), (QStringList{QStringLiteral("Confirma a Execução do Script?"),
                                                  QStringLiteral("Confirma Transação?")}));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Transação Abortada.")});
    EXPECT_TRUE(rows().isEmpty()) << window.MemoOcorrencia->toPlainText();

    run(true);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Transação Confirmada.")});
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1|Ana"), QStringLiteral("2|Bia")}))
        << window.MemoOcorrencia->toPlainText();
    EXPECT_TRUE(window.MemoOcorrencia->toPlainText().contains(QStringLiteral("-- Transação Confirmada.")));
}

TEST_F(RealUseSqlWindowsTest, HundredsOfSavedQueriesOpenWithOnlyTheShownEditorBuilt)
{
    QSqlQuery insert(repository);
    insert.prepare(QStringLiteral("INSERT INTO ZARN_SQL_EDITOR (ZARN_SQL_EDITOR_ID, ZARN_CONVERSAO_ID, "
                                  "ZARN_SQL_EDITOR_TYPE_FIND, ZARN_SQL_EDITOR_NAME, ZARN_SQL_EDITOR_SQL) "
                                  "VALUES (GEN_ID(GEN_ZARN_SQL_EDITOR_ID, 1), ?, 1, ?, ?)"));
    // The 300 rows go in as one transaction, and the commit comes before the window reads them.
    repository.transaction();
    for (int i = 1; i <= 300; ++i) {
        // Values are bound by position, so they follow the order of the question marks; the count
        // starts again after each exec.
        insert.addBindValue(projectId);
        insert.addBindValue(QStringLiteral("Consulta %1").arg(i));
        insert.addBindValue(QStringLiteral("SELECT %1 AS n").arg(i));
        ASSERT_TRUE(insert.exec()) << insert.lastError().text();
    }
    repository.commit();

    TfrmAuxEditorSQL window(nullptr, QString(), QString(), QString(), QString(), projectId);
    window.GetOpenAllSqlEditor(QStringLiteral("Sql_"));
    window.show();
    // Stops the test here if tabs are missing, since the steps below use fixed indexes.
    ASSERT_EQ(window.pgEditores->count(), 300);
    EXPECT_EQ(window.pgEditores->tabText(299), QStringLiteral("Consulta 300"));
    EXPECT_EQ(window.findChildren<TfrmEditorSQL *>().size(), 1) << "only the tab on show";

    // Indexes start at 0, so tab 149 is Consulta 150. Showing it builds a second editor, and the
    // first one stays.
    window.pgEditores->setCurrentIndex(149);
    EXPECT_EQ(window.findChildren<TfrmEditorSQL *>().size(), 2);
    EXPECT_EQ(window.currentEditor()->memSQL->plainText(), QStringLiteral("SELECT 150 AS n"));
    // The name ends in the query's id, not the tab's index, with the prefix given to
    // GetOpenAllSqlEditor before it.
    EXPECT_EQ(window.currentEditor()->objectName(),
              QStringLiteral("frmSQLEditorToUser_Sql_%1").arg(window.queryId(149)));

    // Renaming and deleting a tab never opened acts on its own query.
    window.pgEditores->setCurrentIndex(200);
    sink.sink.queueAnswer(true);
    // Read before the deletion, because afterwards index 200 belongs to the query that followed.
    const int deleted = window.queryId(200);
    window.DeleteQuery();
    EXPECT_EQ(window.pgEditores->count(), 299);
    EXPECT_EQ(sqlRows(repository, QStringLiteral("SELECT COUNT(*) FROM ZARN_SQL_EDITOR WHERE ZARN_SQL_EDITOR_ID = ?"),
                      {deleted}),
              QStringList{QStringLiteral("0")});
}

} // namespace
