// What the user types on the mapping step is written when the step is left, by F7 or by
// going back, and closing the program with something unsaved asks first.
#include "mappingwindow.h"
#include "testsupport/printqstring.h"

#include "toolkit/codeeditor.h"
#include "toolkit/datagrid.h"

#include <QPlainTextEdit>
#include <QTabWidget>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Types into the editors of the mapping step and leaves it by each way out, comparing what the
// repository holds with what was typed. SetUp builds one table on each side, so the project has a
// single row to look at. The helper stored reads that row from the database, rowEditing tells
// whether the grid's row is still open, and typeCondition types without saving. The test goes
// forward, back and then closes the window, each stage building on the condition stored by the
// first.
class KeepsStepEdits : public MappingSidesTest
{
protected:
    void SetUp() override
    {
        MappingSidesTest::SetUp();
        if (!pg)
            return;
        // The table name has a space and accented letters, so it works only where the name is
        // quoted.
        makeSides(QStringLiteral("origem etapa.db"),
                  {QStringLiteral("CREATE TABLE \"Clientes Ação\" (id INTEGER PRIMARY KEY, nome TEXT)"),
                   QStringLiteral("INSERT INTO \"Clientes Ação\" VALUES (1, 'Ana'), (2, 'João'), (3, 'Zoë')")},
                  QStringLiteral("se_"),
                  {QStringLiteral("CREATE TABLE %1.\"Clientes Ação\" (id int primary key, nome text)")});
        execSql(repository, QStringLiteral("UPDATE OR INSERT INTO ZARN_CONFIGURACAO (ZARN_CONFIGURACAO_NOME, "
                                           "ZARN_CONFIGURACAO_VALOR) VALUES ('SCHEMA_CREATE_TABLE_POSTGRESQL', '%1') "
                                           "MATCHING (ZARN_CONFIGURACAO_NOME)")
                                .arg(schema));
    }

    // The column name is put into the text because a placeholder can stand for a value but not for
    // a name. With no row the answer is an empty string, and the query relies on the project
    // having one table.
    QString stored(const QString &column)
    {
        const QStringList rows = sqlRows(repository,
                                         QStringLiteral("SELECT %1 FROM ZARN_CONVERSAO_TABELAS WHERE "
                                                        "ZARN_CONVERSAO_ID = ?")
                                             .arg(column),
                                         {projectId});
        return rows.value(0);
    }
    // An open edit or insert means values that have not been posted yet.
    bool rowEditing() const
    {
        const TMemTable::State state = tables().GetState();
        return state == TMemTable::State::Edit || state == TMemTable::State::Insert;
    }
    // Nothing is selected first, so a second call adds to the text already there: "T.id > 1"
    // followed by " AND T.id < 9" gives one joined condition.
    void typeCondition(const QString &text)
    {
        // The page comes to the front first, since an editor on a hidden page cannot take the
        // keyboard focus.
        frame->cxPgControl->setCurrentWidget(frame->tbSheetCondicaoLimpar);
        frame->cxDBMemoCondDel->setFocus();
        QTest::keyClicks(frame->cxDBMemoCondDel, text);
    }
};

// The three ways out share one window and run in sequence, so the values expected later include
// what the earlier stages wrote.
TEST_F(KeepsStepEdits, leavingTheStepWritesWhatWasTypedAndClosingAsksFirst)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));
    QTest::mouseClick(frame->btnDataPump, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !frame->isBusy(); }, 60000));
    frame->gridTabSelect->setCurrentRow(0);
    // Makes sure the click has stored a mapped table; otherwise the later checks would read a row
    // that does not exist.
    ASSERT_FALSE(stored(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO")).isEmpty());

    // A condition typed on tab 5, then F7 at once.
    typeCondition(QStringLiteral("T.id > 1"));
    // The key is sent to the window while the condition editor was the last place typed in, with
    // no save in between.
    QTest::keyClick(window.get(), Qt::Key_F7);
    ASSERT_EQ(window->FEtapaAtual, 5);
    EXPECT_EQ(stored(QStringLiteral("ZARN_CONVERSAO_TP_EXEC_CONDICA")), QStringLiteral("T.id > 1"));
    EXPECT_FALSE(rowEditing());

    // The query changed on tab 2, then back to step 3: written as the save of tab 2 writes it,
    // the text it replaced kept in the history.
    window->btnBack->click();
    ASSERT_EQ(window->FEtapaAtual, 4);
    frame->cxPgControl->setCurrentWidget(frame->TbSheetSQLTabOrigem);
    frame->cxDBMemEditorSQL->setFocus();
    frame->cxDBMemEditorSQL->selectAll();
    frame->cxDBMemEditorSQL->replaceSelectedText(QStringLiteral("SELECT id, nome FROM \"Clientes Ação\" WHERE id < 3"));
    // Emptied just before leaving, so the check for questions below sees only what going back
    // asks.
    sink.sink.clear();
    window->btnBack->click();
    ASSERT_EQ(window->FEtapaAtual, 3);
    EXPECT_EQ(stored(QStringLiteral("ZARN_CONVERSAO_TABELA_ORIGEM")),
              QStringLiteral("SELECT id, nome FROM \"Clientes Ação\" WHERE id < 3"));
    // Exactly one entry: the changed query made it, and the earlier F7 with only a condition typed
    // made none.
    EXPECT_EQ(sqlRows(repository, QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO_TABELA_LOG_SQL")),
              QStringList{QStringLiteral("1")});
    EXPECT_FALSE(rowEditing());
    EXPECT_TRUE(sink.sink.questions().isEmpty()) << sink.sink.questions().join(u'\n').toStdString();

    // Closing with a condition not yet written asks; "Cancelar" keeps the program open, "Sim"
    // writes it and closes.
    window->btnNext->click();
    ASSERT_EQ(window->FEtapaAtual, 4);
    typeCondition(QStringLiteral(" AND T.id < 9"));
    // The choices count from zero, so 2 is "Cancelar" and 0, used further down, is "Sim".
    sink.sink.queueChoice(2);
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(sink.sink.questions().last(),
              QStringLiteral("Há alterações não gravadas nas ligações das tabelas. Deseja gravá-las antes de sair?"));
    // Cancelling leaves the stored condition as it was; the typed addition is still waiting in the
    // editor.
    EXPECT_EQ(stored(QStringLiteral("ZARN_CONVERSAO_TP_EXEC_CONDICA")), QStringLiteral("T.id > 1"));
    sink.sink.queueChoice(0);
    window->close();
    EXPECT_FALSE(window->isVisible());
    // The second close writes the full text, which shows that the cancelled one did not lose what
    // was typed.
    EXPECT_EQ(stored(QStringLiteral("ZARN_CONVERSAO_TP_EXEC_CONDICA")), QStringLiteral("T.id > 1 AND T.id < 9"));
}

} // namespace
