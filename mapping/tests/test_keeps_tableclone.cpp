// "Clonar Tabela" and "Copiar Tabela para Conversão..." copy a mapped table with every
// column of its row, its fields, scripts and value mappings: an update-or-insert table with
// its sequences and foreign keys switched off, matched fields and a row filter.
#include "ddl/frmselconversao.h"
#include "frames/framegetsetseltablesconv.h"
#include "mappingwindow.h"
#include "testsupport/printqstring.h"

#include <QAction>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

class KeepsTableClone : public MappingWindowTest
{
protected:
    // Project table 9001 as a user leaves it after a day of work: mode 3, keys and
    // sequences off, a note, a condition; a key field matched, a field that filters rows.
    void addMappedTable()
    {
        execSql(repository,
                QStringLiteral("INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_ID, "
                               "ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_TABELA_ORIGEM, ZARN_CONVERSAO_VERIFICADO, "
                               "ZARN_CONVERSAO_ORDEM, ZARN_CONVERSAO_TP_EXEC, ZARN_CONVERSAO_TP_EXEC_CONDICA, "
                               "ZARN_CONVERSAO_TABELAS_ANOT, ZARN_CONVERSAO_TABELAS_DIS_PK, "
                               "ZARN_CONVERSAO_TABELAS_DIS_FK) VALUES (9001, %1, 'Pedidos Ação', "
                               "'SELECT * FROM pedidos', 'N', 4, 3, 'T.id > 0', 'revisar', 'S', 'S')")
                    .arg(projectId));
        execSql(repository,
                QStringLiteral("INSERT INTO ZARN_CONVERSAO_CAMPOS (ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_CAMPO_ORIGEM, "
                               "ZARN_CONVERSAO_CAMPO_DESTINO, ZARN_CONVERSAO_CONVERTE, ZARN_CONVERSAO_CAMPO_DEST_POSI, "
                               "ZARN_CONVERSAO_CAMPO_PK, ZARN_CONVERSAO_CAMPOS_MATCH, ZARN_CONVERSAO_CAMPOS_MANTER, "
                               "ZARN_CONVERSAO_CAMPOS_CONDIUP, ZARN_CONVERSAO_CAMPOS_MANTER_C) VALUES (9001, 'id', 'ID', 'S', 1, "
                               "'S', 'S', 2, 'T.ID = S.ID', 'Is Not Null')"));
        execSql(repository,
                QStringLiteral("INSERT INTO ZARN_CONVERSAO_CAMPOS (ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_CAMPO_ORIGEM, "
                               "ZARN_CONVERSAO_CAMPO_DESTINO, ZARN_CONVERSAO_CONVERTE, ZARN_CONVERSAO_CAMPO_DEST_POSI, "
                               "ZARN_CONVERSAO_CAMPO_PK, ZARN_CONVERSAO_CAMPOS_MATCH, ZARN_CONVERSAO_CAMPOS_MANTER) "
                               "VALUES (9001, 'cliente', 'Cliente ID', 'S', 2, 'N', 'S', 1)"));
    }

    // Every column of the rows hanging on a project table, keys and parents left out, as
    // "column=value" lines in a stable order.
    QStringList everyColumn(const QString &table, int tableId, const QStringList &skipped)
    {
        QSqlQuery q(repository);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM %1 WHERE ZARN_CONVERSAO_TABELAS_ID = %2")
                               .arg(table)
                               .arg(tableId)));
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i) {
                const QString name = q.record().fieldName(i).trimmed();
                if (skipped.contains(name) || name == QLatin1String("ZARN_CONVERSAO_TABELAS_ID"))
                    continue;
                cells << name + u'=' + (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            }
            rows << cells.join(u';');
        }
        rows.sort();
        return rows;
    }

    // The clone holds what the original holds, column by column.
    void expectSameAsOriginal(int cloneId)
    {
        ASSERT_NE(cloneId, 0);
        const QStringList tableSkip{QStringLiteral("ZARN_CONVERSAO_ID"), QStringLiteral("ZARN_CONVERSAO_ORDEM")};
        EXPECT_EQ(everyColumn(QStringLiteral("ZARN_CONVERSAO_TABELAS"), cloneId, tableSkip),
                  everyColumn(QStringLiteral("ZARN_CONVERSAO_TABELAS"), 9001, tableSkip));
        const QStringList fieldSkip{QStringLiteral("ZARN_CONVERSAO_CAMPOS_ID")};
        const QStringList fields = everyColumn(QStringLiteral("ZARN_CONVERSAO_CAMPOS"), 9001, fieldSkip);
        EXPECT_EQ(fields.size(), 2);
        EXPECT_EQ(everyColumn(QStringLiteral("ZARN_CONVERSAO_CAMPOS"), cloneId, fieldSkip), fields);
        EXPECT_EQ(sqlRows(repository,
                          QStringLiteral("SELECT ZARN_CONVERSAO_ORDEM FROM ZARN_CONVERSAO_TABELAS WHERE "
                                         "ZARN_CONVERSAO_TABELAS_ID = ?"),
                          {cloneId}),
                  QStringList{QStringLiteral("5")});
    }

    int newestTable(int project)
    {
        return sqlRows(repository,
                       QStringLiteral("SELECT MAX(ZARN_CONVERSAO_TABELAS_ID) FROM ZARN_CONVERSAO_TABELAS WHERE "
                                      "ZARN_CONVERSAO_ID = ? AND ZARN_CONVERSAO_TABELAS_ID <> 9001"),
                       {project})
            .value(0)
            .toInt();
    }
};

TEST_F(KeepsTableClone, aCloneAndACopyKeepEveryFlagOfTheTableAndItsFields)
{
    addMappedTable();
    // "Clonar Tabela" on the current row of the step.
    dm->ProjectTables().openTables(projectId);
    auto *mapping = static_cast<TfrmFrameGetSetSelTablesConv *>(frame);
    ASSERT_EQ(tables().FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELAS_ID")).toInt(), 9001);
    sink.sink.clear();
    mapping->action(QStringLiteral("ClonarTabela1"))->trigger();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    const int clone = newestTable(projectId);
    ASSERT_NE(clone, 9001);
    expectSameAsOriginal(clone);

    // "Copiar Tabela para Conversão..." into another project.
    execSql(repository, QStringLiteral("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO, ZARN_BLOQUEADO) VALUES "
                                       "('Outro', 'N')"));
    const int other =
        sqlRows(repository, QStringLiteral("SELECT MAX(ZARN_CONVERSAO_ID) FROM ZARN_CONVERSAO")).value(0).toInt();
    TfrmSelConversao window(frame, 9001, QStringLiteral("Pedidos Ação"));
    window.show();
    TMemTable &rows = window.projects();
    for (rows.First(); !rows.Eof(); rows.Next())
        if (rows.FieldValue(QStringLiteral("ZARN_CONVERSAO_ID")).toInt() == other) {
            rows.Edit();
            rows.SetFieldValue(QStringLiteral("CHEC"), QStringLiteral("S"));
            rows.Post();
        }
    sink.sink.queueAnswer(true);
    window.btnOk->click();
    EXPECT_EQ(lastMessage(), "Processo Efetuado com Sucesso.");
    expectSameAsOriginal(newestTable(other));
}

} // namespace
