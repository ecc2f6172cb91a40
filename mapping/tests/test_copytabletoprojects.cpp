// "Copiar Tabela para Conversão...": the current mapped table copied into marked projects.

#include "ddl/frmselconversao.h"
#include "mappingwindow.h"
#include "toolkit/datagrid.h"

#include <QMenu>

#include <gtest/gtest.h>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Drives the project selection window over a repository of the test's own and judges it by the
// rows found there as well as by the messages shown. Each test seeds one mapped table, adds its
// projects, builds the window on the table's id, marks rows in the window's in-memory list and
// clicks OK. The projects are added before the window is built, so that mark() finds them listed.
// An answer to the confirmation question is queued in the sink ahead of the click that asks it.
class CopyTableToProjects : public MappingWindowTest
{
protected:
    // Returns the id the repository generated, or 0 when the insert gave no row; EXPECT only
    // records the failure, so the test goes on with that 0. The name goes into the SQL text as it
    // is and must hold no apostrophe.
    int addProject(const QString &name)
    {
        QSqlQuery q(repository);
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO, "
                                          "ZARN_BLOQUEADO) VALUES ('%1', 'N') RETURNING "
                                          "ZARN_CONVERSAO_ID")
                               .arg(name)));
        return q.next() ? q.value(0).toInt() : 0;
    }
    // The open project's mapped table 9001 (PEDIDOS, order 4) with one field.
    void addMappedTable()
    {
    // The id is fixed so that the field row below and the windows under test can name the table
    // without reading it back. Order 4 gives a copy inside the same project a known place: 5.
    execSql(repository,
            QStringLiteral("INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_TABELAS_ID, "
                           "ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELA_DESTINO, "
                           "ZARN_CONVERSAO_TABELA_ORIGEM, ZARN_CONVERSAO_VERIFICADO, "
                           "ZARN_CONVERSAO_ORDEM, ZARN_CONVERSAO_TP_EXEC) VALUES "
                           "(9001, %1, 'PEDIDOS', 'pedidos', 'N', 4, 1)")
                .arg(projectId));
    // Exactly one field row, so each copied table adds one row to ZARN_CONVERSAO_CAMPOS; the retry
    // test counts on that.
    execSql(repository, "INSERT INTO ZARN_CONVERSAO_CAMPOS (ZARN_CONVERSAO_TABELAS_ID, "
                        "ZARN_CONVERSAO_CAMPO_ORIGEM, ZARN_CONVERSAO_CAMPO_DESTINO, "
                        "ZARN_CONVERSAO_CONVERTE) VALUES (9001, 'id', 'ID', 'S')");
    }
    // Counts how often a project holds PEDIDOS: 0 is not copied, 1 is copied once, 2 would be a
    // double copy. For the open project the original counts too.
    int tableRows(int project)
    {
        return sqlRows(repository,
                       "SELECT ZARN_CONVERSAO_ORDEM FROM ZARN_CONVERSAO_TABELAS WHERE "
                       "ZARN_CONVERSAO_ID = ? AND ZARN_CONVERSAO_TABELA_DESTINO = 'PEDIDOS'",
                       {project})
            .size();
    }
    // Sets the mark through the memory table instead of the grid, and leaves the table's cursor on
    // the marked row. A project that is not listed fails the test without ending it.
    void mark(TfrmSelConversao &window, int project)
    {
        TMemTable &rows = window.projects();
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.FieldValue("ZARN_CONVERSAO_ID").toInt() == project) {
                rows.Edit();
                rows.SetFieldValue("CHEC", "S");
                rows.Post();
                return;
            }
        ADD_FAILURE() << "project " << project << " not listed";
    }
};

} // namespace

TEST_F(CopyTableToProjects, MarkedProjectsGetTheTableWithItsFields)
{
    addMappedTable();
    const int second = addProject("Segundo");
    const int third = addProject("Terceiro");

    // The name is given with blanks at both ends, yet the copies are looked up below under exactly
    // 'PEDIDOS'.
    TfrmSelConversao window(frame, 9001, " PEDIDOS ");
    window.show();
    // Every project is listed, the open one too, none marked.
    EXPECT_EQ(window.projects().RecordCount(), 3);

    window.btnOk->click();
    EXPECT_EQ(lastMessage(),
              "Atenção Selecione pelo menos uma conversão para copiar a Tabela Selecionada.");

    // "&Atualizar" drops the marks.
    mark(window, second);
    window.btnAtualizar->click();
    window.btnOk->click();
    EXPECT_EQ(lastMessage(),
              "Atenção Selecione pelo menos uma conversão para copiar a Tabela Selecionada.");

    // No to the question copies nothing and keeps the window.
    mark(window, second);
    // click() runs the whole copy before it returns, so the answer has to be waiting in the queue
    // beforehand.
    sink.sink.queueAnswer(false);
    window.btnOk->click();
    EXPECT_EQ(tableRows(second), 0);
    EXPECT_TRUE(window.isVisible());

    // The refused run left the second project marked, so this makes two marked projects; the third
    // stays unmarked and must stay without a copy.
    mark(window, projectId);
    sink.sink.queueAnswer(true);
    window.btnOk->click();
    EXPECT_EQ(lastMessage(), "Processo Efetuado com Sucesso.");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(tableRows(second), 1);
    EXPECT_EQ(tableRows(third), 0);
    // Into its own project as a second table, one order higher.
    EXPECT_EQ(sqlRows(repository,
                      "SELECT ZARN_CONVERSAO_ORDEM FROM ZARN_CONVERSAO_TABELAS WHERE "
                      "ZARN_CONVERSAO_ID = ? ORDER BY 1",
                      {projectId}),
              QStringList({"4", "5"}));
    // The copy has a table id of its own that the test does not know, so its fields are reached by
    // a join over the project.
    EXPECT_EQ(sqlRows(repository,
                      "SELECT C.ZARN_CONVERSAO_CAMPO_DESTINO FROM ZARN_CONVERSAO_CAMPOS C JOIN "
                      "ZARN_CONVERSAO_TABELAS T ON T.ZARN_CONVERSAO_TABELAS_ID = "
                      "C.ZARN_CONVERSAO_TABELAS_ID WHERE T.ZARN_CONVERSAO_ID = ?",
                      {second}),
              QStringList({"ID"}));

    // The popup marks every project.
    TfrmSelConversao again(frame, 9001, "PEDIDOS");
    // Triggers the popup's action directly, so neither the menu nor the window has to be shown.
    again.popupGrid->actions().first()->trigger();
    // Makes sure the list holds every project, three here; otherwise the loop below could pass
    // over a shorter or empty list.
    EXPECT_EQ(sqlRows(repository, "SELECT COUNT(*) FROM ZARN_CONVERSAO").first().toInt(),
              again.projects().RecordCount());
    TMemTable &rows = again.projects();
    for (rows.First(); !rows.Eof(); rows.Next())
        EXPECT_EQ(rows.FieldValue("CHEC").toString(), "S");
}

// The marked projects are expected to be copied in the order they were added: the first succeeds,
// the second fails and the third is not reached. The retry then has to finish the work without
// repeating the first.
TEST_F(CopyTableToProjects, AFailedCopyStopsThereAndARetryCopiesOnlyWhatIsMissing)
{
    addMappedTable();
    const int first = addProject("Primeiro");
    const int second = addProject("Segundo");
    const int third = addProject("Terceiro");
    // Counts the field rows of all projects together, so a row left behind under any table id
    // shows up.
    const auto fieldRows = [this] {
        return sqlRows(repository, "SELECT COUNT(*) FROM ZARN_CONVERSAO_CAMPOS").first().toInt();
    };
    // Taken after addMappedTable(), so the original's field is included and only copies can raise
    // the number.
    const int fieldsBefore = fieldRows();

    TfrmSelConversao window(frame, 9001, "PEDIDOS");
    window.show();
    for (int project : {first, second, third})
        mark(window, project);
    // Someone else removes the second project while the window lists it.
    execSql(repository,
            QStringLiteral("DELETE FROM ZARN_CONVERSAO WHERE ZARN_CONVERSAO_ID = %1").arg(second));
    sink.sink.queueAnswer(true);
    window.btnOk->click();
    EXPECT_EQ(tableRows(first), 1);
    EXPECT_EQ(tableRows(second), 0);
    EXPECT_EQ(tableRows(third), 0);
    // The failed copy left none of its field rows behind; no success was claimed.
    EXPECT_EQ(fieldRows(), fieldsBefore + 1);
    // Searches every message and not just the last, as a success text could otherwise hide before
    // the failure.
    EXPECT_FALSE(messages().contains("Processo Efetuado com Sucesso.")) << lastMessage();
    EXPECT_FALSE(messages().isEmpty()); // the failure itself was shown
    EXPECT_TRUE(window.isVisible());

    // Trying again with the removed project unmarked copies the third only, not the first twice.
    TMemTable &rows = window.projects();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // A project that was copied loses its mark by itself; this is what keeps the retry from
        // copying it twice.
        if (rows.FieldValue("ZARN_CONVERSAO_ID").toInt() == first)
            EXPECT_EQ(rows.FieldValue("CHEC").toString(), "N");
        if (rows.FieldValue("ZARN_CONVERSAO_ID").toInt() == second) {
            rows.Edit();
            // The removed project is still in the list with its mark and has to be unmarked by
            // hand. The third keeps its mark from the first run and is then the only one left.
            rows.SetFieldValue("CHEC", "N");
            rows.Post();
        }
    }
    sink.sink.queueAnswer(true);
    window.btnOk->click();
    EXPECT_EQ(lastMessage(), "Processo Efetuado com Sucesso.");
    EXPECT_EQ(tableRows(first), 1);
    EXPECT_EQ(tableRows(third), 1);
}
