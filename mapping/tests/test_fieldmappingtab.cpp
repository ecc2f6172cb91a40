// Tab 3 of the mapping step, the field grid, driven through its widgets over an SQLite source
// and a PostgreSQL target in a schema of the test's own.

#include "mappingwindow.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/printqstring.h"

#include "frames/fieldmappingtab.h"
#include "frmauxocorrencia.h"
#include "toolkit/datagrid.h"

#include <QAction>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Drives the field grid through the widgets of the mapping step and compares it with the field
// rows stored in the repository. SetUp() creates both sides when there is a server; mapOneTable()
// then connects them, makes one table row and keeps the id that fieldRows() needs. After that a
// test enters the field tab, which fills the grid, and edits cells with setCell(), where a rule
// may refuse the value. Other engines are reached by changing currentConnections(), not by
// connecting to them. Handlers for modal windows are set before the click that opens them.
class FieldMappingTabTest : public MappingSidesTest
{
protected:
    void SetUp() override
    {
        // Has to run first, as it sets pg and prepares the data folder.
        MappingSidesTest::SetUp();
        // makeSides() connects through pg, so it is skipped without a server; the tests ask for
        // the server themselves before they touch the sides. The target differs from the source
        // where the tests look: nome holds 50 characters against 100, Cidade is written in another
        // case, and obs has no source field of its name.
        if (pg)
            makeSides(QStringLiteral("campos origem.db"),
                      {QStringLiteral("CREATE TABLE CLIENTES (ID INTEGER, NOME VARCHAR(100), cidade VARCHAR(40), foto BLOB)"),
                       QStringLiteral("INSERT INTO CLIENTES VALUES (1, 'Ana', 'Goiânia', NULL), (2, 'João', 'Belém', NULL)")},
                      QStringLiteral("fm_"),
                      {QStringLiteral("CREATE TABLE %1.clientes (id bigint primary key, nome varchar(50), "
                                      "\"Cidade\" varchar(40), obs varchar(10) not null, foto bytea)")});
    }

    // Step 4 with one table row: the target table, fed by the source table CLIENTES.
    void mapOneTable()
    {
        // A failed ASSERT in a called function returns from that function only; the wrapper makes
        // this one stop as well.
        ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));
        // Target tables are listed with their schema in front, while the SQLite table below is
        // found by its bare name.
        QListWidgetItem *target = itemNamed(frame->lstBoxTablesDest, schema + QStringLiteral(".clientes"));
        ASSERT_NE(target, nullptr);
        frame->lstBoxTablesDest->setCurrentItem(target);
        frame->AddTargetTableRow();
        // With a single record the table's current record must be the new row, which the field
        // reads below rely on.
        ASSERT_EQ(tables().RecordCount(), 1);
        QListWidgetItem *source = itemNamed(frame->lstBoxTablesOrigem, QStringLiteral("CLIENTES"));
        ASSERT_NE(source, nullptr);
        // visualItemRect() gives viewport coordinates, and an item view takes its mouse events on
        // the viewport, so both clicks are sent there.
        const QPoint at = frame->lstBoxTablesOrigem->visualItemRect(source).center();
        QTest::mouseClick(frame->lstBoxTablesOrigem->viewport(), Qt::LeftButton, {}, at);
        // The double click is what enters CLIENTES as the source of the current table row; the
        // assertion after it makes sure of that before the id is kept.
        QTest::mouseDClick(frame->lstBoxTablesOrigem->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(tables().FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_ORIGEM")).toString(), QStringLiteral("CLIENTES"));
        tableId = tables().FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELAS_ID")).toInt();
    }

    // The cast is unchecked and holds only as long as the sheet really is a TFieldMappingTab.
    TFieldMappingTab *tab() const { return static_cast<TFieldMappingTab *>(frame->TbSheetMapCampos); }
    TDataGrid *grid() const { return frame->cxGridConfigCampos; }

    // Target field, source field and convert flag of every field row, by position.
    QStringList fieldRows(const QString &extra = QStringLiteral("ZARN_CONVERSAO_CONVERTE"))
    {
        // Each row comes back as one text with its columns joined by "|", for example
        // "nome|NOME|S"; a field without source shows "-". `extra` goes into the SQL as it is, so
        // it may be an expression over several columns. The order by position lets the tests pick
        // rows by index: value(3) is obs as long as the target has that column.
        return sqlRows(repository,
                       QStringLiteral("SELECT ZARN_CONVERSAO_CAMPO_DESTINO, COALESCE(ZARN_CONVERSAO_CAMPO_ORIGEM, '-'), %1 "
                                      "FROM ZARN_CONVERSAO_CAMPOS WHERE ZARN_CONVERSAO_TABELAS_ID = ? "
                                      "ORDER BY ZARN_CONVERSAO_CAMPO_DEST_POSI")
                           .arg(extra),
                       {tableId});
    }

    // The cell of a target field's row in a column, as the view shows it.
    QModelIndex cell(const QString &targetField, const QString &field) const
    {
        // Searches the model behind the view, so the row found is the one on display. Names are
        // compared with their case: "Cidade" is found, "cidade" is not. An unknown field gives an
        // invalid index, which setCell() turns into false.
        QAbstractItemModel *model = grid()->view()->model();
        const int name = grid()->columnOf(QStringLiteral("ZARN_CONVERSAO_CAMPO_DESTINO"));
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, name).data(Qt::EditRole).toString() == targetField)
                return model->index(row, grid()->columnOf(field));
        }
        return {};
    }
    // True means that the cell was editable and the model took the call, not that the value was
    // kept: a refused "S" on obs returns true too, with a message and the stored flag still "N".
    // The outcome has to be read from fieldRows() or messages().
    bool setCell(const QString &targetField, const QString &field, const QVariant &value)
    {
        const QModelIndex index = cell(targetField, field);
        // The view is what denies an editor to a read-only cell; a direct setData() call goes past
        // it, so the flag is checked here.
        return index.isValid() && (index.flags() & Qt::ItemIsEditable) &&
               grid()->view()->model()->setData(index, value, Qt::EditRole);
    }
    // Lists the titles from left to right as the user sees them. Hidden state and header text go
    // by logical index, so each visual position is translated first.
    QStringList visibleTitles() const
    {
        QStringList titles;
        QHeaderView *header = grid()->view()->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!header->isSectionHidden(logical))
                titles << grid()->view()->model()->headerData(logical, Qt::Horizontal).toString();
        }
        return titles;
    }
    // Writes the mode into the current table row and leaves the table tab open. The test enters
    // the field tab again afterwards to see the columns of the new mode.
    void setExecutionMode(int mode)
    {
        frame->cxPgControl->setCurrentWidget(frame->TbSheetDestino);
        tables().Edit();
        tables().SetFieldValue(QStringLiteral("ZARN_CONVERSAO_TP_EXEC"), mode);
        tables().Post();
    }

    // 0 until mapOneTable() has stored the id of its table row.
    int tableId = 0;
};

// Complete text for obs; for another field the bracketed name is replaced, as done for foto.
const QString kRefused = QStringLiteral(
    "Campo: [obs]. Não pode Ser Marcado para ser Convertido. Pois não há campo de origem selecionado ou Valor Default.");

} // namespace

// One long walk in which each part starts from the rows the part before it left: rows made, a flag
// refused, a source chosen, automatic mapping, the selection menu, and a changed target table. A
// step that is moved or dropped changes the lists expected later.
TEST_F(FieldMappingTabTest, RowsFollowTheTargetAndAutoMapMatchesNamesCaseAside)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(mapOneTable());

    // Entering the tab the first time makes one unmapped row per target field.
    sink.sink.clear();
    frame->cxPgControl->setCurrentWidget(frame->TbSheetMapCampos);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    EXPECT_EQ(fieldRows(), (QStringList{QStringLiteral("id|-|N"), QStringLiteral("nome|-|N"), QStringLiteral("Cidade|-|N"),
                                        QStringLiteral("obs|-|N"), QStringLiteral("foto|-|N")}));
    EXPECT_EQ(grid()->view()->model()->rowCount(), 5);
    EXPECT_EQ(visibleTitles(),
              (QStringList{QStringLiteral("#"), QStringLiteral("PK"), QStringLiteral("Converte?"),
                           QStringLiteral("Campos de Destino"), QStringLiteral("Tipo de Dados Destino"),
                           QStringLiteral("Requerido?"), QStringLiteral("Code?"), QStringLiteral("Campos de Origem"),
                           QStringLiteral("Valor Default/Increment."), QStringLiteral("Auto Incremento?"),
                           QStringLiteral("Converte Registro?")}));
    EXPECT_FALSE(cell(QStringLiteral("id"), QStringLiteral("ZARN_CONVERSAO_CAMPO_DEST_TPCP")).flags() & Qt::ItemIsEditable);
    // The source's names in the case and order of its table, joined by line feeds.
    EXPECT_EQ(tab()->FListFieldSoutce, QStringLiteral("ID\nNOME\ncidade\nfoto"));
    // The "S" comes from the target, where id is declared as the primary key.
    EXPECT_EQ(cell(QStringLiteral("id"), QStringLiteral("ZARN_CONVERSAO_CAMPO_PK")).data(Qt::EditRole).toString(),
              QStringLiteral("S"));

    // A field without source and default is refused, and allowed once it has a default.
    EXPECT_TRUE(setCell(QStringLiteral("obs"), QStringLiteral("ZARN_CONVERSAO_CONVERTE"), QStringLiteral("S")));
    EXPECT_EQ(messages(), QStringList{kRefused});
    EXPECT_EQ(fieldRows().value(3), QStringLiteral("obs|-|N"));
    // The default has to be stored before the flag is tried again, as the rule looks at what the
    // row holds at that moment.
    EXPECT_TRUE(setCell(QStringLiteral("obs"), QStringLiteral("ZARN_CONVERSAO_CAMPO_DEFAULT"), QStringLiteral("sem obs")));
    EXPECT_TRUE(setCell(QStringLiteral("obs"), QStringLiteral("ZARN_CONVERSAO_CONVERTE"), QStringLiteral("S")));
    EXPECT_EQ(fieldRows().value(3), QStringLiteral("obs|-|S"));
    // Still only the message of the refusal, so the accepted edit raised none.
    EXPECT_EQ(messages().size(), 1);

    // The source field list offers the source's names; a choice is stored at once.
    EXPECT_TRUE(setCell(QStringLiteral("nome"), QStringLiteral("ZARN_CONVERSAO_CAMPO_ORIGEM"), QStringLiteral("NOME")));
    // Choosing a source does not turn on conversion: the flag stays "N" until something sets it.
    EXPECT_EQ(fieldRows().value(1), QStringLiteral("nome|NOME|N"));

    // Automatic mapping: equal names whatever their case; the default keeps obs converted.
    // The link check follows it and lists what it finds.
    QStringList report;
    // The report window is modal and keeps the click from returning until it is closed, so the
    // handler is set first. It copies the lines before closing, as the checks run after the window
    // is gone.
    whenModalShows([&](QWidget *modal) {
        auto *log = qobject_cast<TfrmAuxOcorrencia *>(modal);
        ASSERT_NE(log, nullptr);
        report = log->lines();
        log->close();
    });
    sink.sink.queueAnswer(true);
    tab()->btnAutoMapear->click();
    EXPECT_EQ(sink.sink.questions().last(), QStringLiteral("Deseja Realmente Reconfigurar os Campos?"));
    EXPECT_EQ(fieldRows(), (QStringList{QStringLiteral("id|ID|S"), QStringLiteral("nome|NOME|S"), QStringLiteral("Cidade|cidade|S"),
                                        QStringLiteral("obs|-|S"), QStringLiteral("foto|foto|S")}));
    EXPECT_EQ(report.value(0), QStringLiteral("Alertas Gerados...")) << report.join(u'\n').toStdString();
    // The source's NOME allows 100 characters and the target's nome 50, so this link must be among
    // the findings.
    EXPECT_TRUE(report.contains(QStringLiteral(
        "Tamanho do Campo Destino.: nome(STRING(50)) menor que o Campo Origem.: NOME(STRING(100))")))
        << report.join(u'\n').toStdString();
    EXPECT_EQ(report.last(), QStringLiteral("Por Favor sempre analisar as ocorrências antes da execução dos script´s."));

    // The selection menu: none, then the fed ones again, each row through the edit rule.
    frame->action(QStringLiteral("SelecionarNenhumMap"))->trigger();
    // Only the flags change. The sources stay, and the next menu entry needs them to tell which
    // rows are fed.
    EXPECT_EQ(fieldRows().join(u','), QStringLiteral("id|ID|N,nome|NOME|N,Cidade|cidade|N,obs|-|N,foto|foto|N"));
    execSql(repository, QStringLiteral("UPDATE ZARN_CONVERSAO_CAMPOS SET ZARN_CONVERSAO_CAMPO_ORIGEM = NULL, "
                                       "ZARN_CONVERSAO_CAMPO_DEFAULT = NULL WHERE ZARN_CONVERSAO_CAMPO_DESTINO = 'foto'"));
    // The statement above changed foto in the repository without the grid knowing, so the rows are
    // read again before the menu works on them.
    tab()->btnAtualizarCampos->click();
    frame->action(QStringLiteral("SelecionarSomenteMapeados"))->trigger();
    // A default counts as being fed, so obs is selected without a source; foto now has neither and
    // is left out.
    EXPECT_EQ(fieldRows().join(u','), QStringLiteral("id|ID|S,nome|NOME|S,Cidade|cidade|S,obs|-|S,foto|-|N"));
    sink.sink.clear();
    // Selecting all puts each row through the same rule as a single edit, so foto alone is refused
    // and named in the one message.
    frame->action(QStringLiteral("SelecionarTodosMap"))->trigger();
    EXPECT_EQ(messages(), QStringList{QString(kRefused).replace(QStringLiteral("[obs]"), QStringLiteral("[foto]"))});
    EXPECT_EQ(fieldRows().value(4), QStringLiteral("foto|-|N"));

    // A target field that went away loses its row; a new one gets an unmapped row.
    QSqlDatabase t = openPostgres(*pg);
    execSql(t, QStringLiteral("ALTER TABLE %1.clientes DROP COLUMN obs, ADD COLUMN \"Novo\" integer").arg(schema));
    removeConnection(t);
    tab()->btnAtualizarCampos->click();
    // The row of obs is gone although it had a default and was flagged. The rows that remain keep
    // their source and flag, and Novo comes last, as it does in the target.
    EXPECT_EQ(fieldRows().join(u','), QStringLiteral("id|ID|S,nome|NOME|S,Cidade|cidade|S,foto|-|N,Novo|-|N"));
}

// Only the engine name and version in currentConnections() change; the connected target stays the
// same PostgreSQL server. The test therefore shows the rules that go by those two values, not the
// behavior of other servers.
TEST_F(FieldMappingTabTest, MatchColumnsFollowTheModeAndTheTargetsPostRules)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(mapOneTable());
    frame->cxPgControl->setCurrentWidget(frame->TbSheetMapCampos);
    sink.sink.queueAnswer(true);
    // The findings do not matter here, but the click below would not return while their window is
    // open.
    whenModalShows([](QWidget *modal) { modal->close(); });
    // Gives id, nome, Cidade and foto a source and the convert flag, from which the match edits
    // below start.
    tab()->btnAutoMapear->click();

    // Mode 3 shows "Macth" and "Condição Update"; a PostgreSQL before 9.5 cannot match on a BLOB.
    currentConnections().TargetEngineVersion = QStringLiteral("9.4");
    setExecutionMode(3);
    frame->cxPgControl->setCurrentWidget(frame->TbSheetMapCampos);
    EXPECT_TRUE(visibleTitles().contains(QStringLiteral("Macth")));
    EXPECT_TRUE(visibleTitles().contains(QStringLiteral("Condição Update")));
    sink.sink.clear();
    // The edit reaches the model, so setCell() is true; the objection shows up only as a message.
    EXPECT_TRUE(setCell(QStringLiteral("foto"), QStringLiteral("ZARN_CONVERSAO_CAMPOS_MATCH"), QStringLiteral("S")));
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "Atenção o campo do tipo BLOG não possui suporte para versão 9.4 do Postgres, para ser "
                              "realizado o script de INSERT OR UPDATE. Versão compatível somente para versão >= 9.5. "
                              "Verifique.")});
    sink.sink.clear();
    // The same edit on a varchar brings no message under the same version 9.4, so the rule hangs
    // on the type of the field: foto is a bytea.
    EXPECT_TRUE(setCell(QStringLiteral("nome"), QStringLiteral("ZARN_CONVERSAO_CAMPOS_MATCH"), QStringLiteral("S")));
    EXPECT_TRUE(messages().isEmpty());

    // SQL Server in mode 3: a match field is converted, a converted field is a match field.
    currentConnections().TargetEngineName = QStringLiteral("SQLServer");
    // Conversion is turned off first, so the "S" it has at the end can only come from the match
    // edit.
    EXPECT_TRUE(setCell(QStringLiteral("Cidade"), QStringLiteral("ZARN_CONVERSAO_CONVERTE"), QStringLiteral("N")));
    EXPECT_TRUE(setCell(QStringLiteral("Cidade"), QStringLiteral("ZARN_CONVERSAO_CAMPOS_MATCH"), QStringLiteral("S")));
    // Joins both flags in one column, convert before match, so "SS" means that both are set.
    EXPECT_EQ(fieldRows(QStringLiteral("ZARN_CONVERSAO_CONVERTE || ZARN_CONVERSAO_CAMPOS_MATCH")).value(2),
              QStringLiteral("Cidade|cidade|SS"));
    // The opposite direction: the match flag is taken off first, so that its final "S" comes from
    // the convert edit.
    EXPECT_TRUE(setCell(QStringLiteral("id"), QStringLiteral("ZARN_CONVERSAO_CAMPOS_MATCH"), QStringLiteral("N")));
    EXPECT_TRUE(setCell(QStringLiteral("id"), QStringLiteral("ZARN_CONVERSAO_CONVERTE"), QStringLiteral("S")));
    EXPECT_EQ(fieldRows(QStringLiteral("ZARN_CONVERSAO_CONVERTE || ZARN_CONVERSAO_CAMPOS_MATCH")).value(0),
              QStringLiteral("id|ID|SS"));

    // Mode 3 on SQLite hides "Macth"; Firebird shows "Condição Update" only in mode 4.
    // (Over tab 2, so that the rows are not read again from a target that is not there.)
    currentConnections().TargetEngineName = QStringLiteral("SQLite");
    // The columns are chosen when the field tab is entered, so after each change of the engine
    // name the tab is left and entered again.
    frame->cxPgControl->setCurrentWidget(frame->TbSheetSQLTabOrigem);
    frame->cxPgControl->setCurrentWidget(frame->TbSheetMapCampos);
    EXPECT_FALSE(visibleTitles().contains(QStringLiteral("Macth")));
    currentConnections().TargetEngineName = QStringLiteral("Firebird");
    frame->cxPgControl->setCurrentWidget(frame->TbSheetSQLTabOrigem);
    frame->cxPgControl->setCurrentWidget(frame->TbSheetMapCampos);
    EXPECT_TRUE(visibleTitles().contains(QStringLiteral("Macth")));
    EXPECT_FALSE(visibleTitles().contains(QStringLiteral("Condição Update")));
    // Names the engine that is really connected again before the window is torn down.
    currentConnections().TargetEngineName = QStringLiteral("PostgreSQL");
}

TEST_F(FieldMappingTabTest, DictionaryHintsRecordConditionAndPreview)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(mapOneTable());
    const QString target = schema + QStringLiteral(".clientes");
    // The dictionary is filled before the field tab is entered, under the table's name with its
    // schema. It describes only nome, which leaves Cidade as the field without an entry.
    execSql(repository, QStringLiteral("INSERT INTO ZARN_DICIONARIO (ZARN_DICIONARIO_ID, ZARN_DICIONARIO_TABELA) "
                                       "VALUES (7001, '%1')").arg(target));
    execSql(repository, QStringLiteral("INSERT INTO ZARN_DICIONARIO_ITEM (ZARN_DICIONARIO_ITEM_ID, ZARN_DICIONARIO_ID, "
                                       "ZARN_DICIONARIO_ITEM_POS, ZARN_DICIONARIO_ITEM_CAMPO, ZARN_DICIONARIO_ITEM_TPCP, "
                                       "ZARN_DICIONARIO_ITEM_OBRIG, ZARN_DICIONARIO_ITEM_DESCRICAO) VALUES "
                                       "(7002, 7001, 1, 'nome', 'STRING(50)', 'N', 'Nome do cliente, com acentuação')"));
    frame->cxPgControl->setCurrentWidget(frame->TbSheetMapCampos);
    sink.sink.queueAnswer(true);
    whenModalShows([](QWidget *modal) { modal->close(); });
    tab()->btnAutoMapear->click();

    // A map without findings opens no window, and says so.
    execSql(repository, QStringLiteral("UPDATE OR INSERT INTO ZARN_CONFIGURACAO (ZARN_CONFIGURACAO_NOME, "
                                       "ZARN_CONFIGURACAO_VALOR) VALUES ('TRUNCATE_FIELD_STRING', 'S') "
                                       "MATCHING (ZARN_CONFIGURACAO_NOME)"));
    // obs has no source, so the default has to come before the flag; in the other order the edit
    // would be refused, as the first test shows.
    EXPECT_TRUE(setCell(QStringLiteral("obs"), QStringLiteral("ZARN_CONVERSAO_CAMPO_DEFAULT"), QStringLiteral("-")));
    EXPECT_TRUE(setCell(QStringLiteral("obs"), QStringLiteral("ZARN_CONVERSAO_CONVERTE"), QStringLiteral("S")));
    sink.sink.clear();
    QStringList shown;
    // No window is expected. If one opens all the same, this closes it so that the click can
    // return, and keeps its lines for the failure text.
    whenModalShows([&](QWidget *modal) {
        if (auto *log = qobject_cast<TfrmAuxOcorrencia *>(modal))
            shown = log->lines();
        modal->close();
    });
    tab()->btnValidarLig1->click();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Nenhuma ocorrência encontrada nas ligações dos campos.")});

    // F2, then the mouse over a row: the description of the field under the mouse.
    QTableView *view = grid()->view();
    grid()->setCurrentRow(0);
    QTest::keyClick(view, Qt::Key_F2);
    // Moves the mouse to the middle of the field's name cell and returns the tooltip the view has
    // afterwards.
    auto hover = [&](const QString &field) {
        const QPoint at = view->visualRect(view->model()->index(cell(field, QStringLiteral("ZARN_CONVERSAO_CAMPO_DESTINO")).row(),
                                                                 grid()->columnOf(QStringLiteral("ZARN_CONVERSAO_CAMPO_DESTINO"))))
                              .center();
        // The event is built by hand, so the real pointer does not matter. sendEvent() delivers it
        // before returning, which is why the tooltip can be read at once.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        return view->toolTip();
    };
    EXPECT_EQ(hover(QStringLiteral("nome")), QStringLiteral("Dicionário Campo: (nome): \rNome do cliente, com acentuação"));
    EXPECT_EQ(hover(QStringLiteral("Cidade")), QStringLiteral("Não há informações Disponíveis no Dicionário de Dados."));
    // A move by key ends the hints: the tooltip turns into the F2 prompt at once, and hovering
    // over nome no longer brings its description.
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->toolTip(), QStringLiteral("Pressione F2 para Retornar a Informações do Dicionário de Dados."));
    EXPECT_EQ(hover(QStringLiteral("nome")), QStringLiteral("Pressione F2 para Retornar a Informações do Dicionário de Dados."));

    // The record condition is a choice of two, and Del clears it.
    EXPECT_TRUE(setCell(QStringLiteral("nome"), QStringLiteral("ZARN_CONVERSAO_CAMPOS_MANTER"), 2));
    // COALESCE turns a null into 0, so the condition reads as 0 once Del has cleared it.
    EXPECT_EQ(fieldRows(QStringLiteral("COALESCE(ZARN_CONVERSAO_CAMPOS_MANTER, 0)")).value(1), QStringLiteral("nome|NOME|2"));
    // Del acts on the current cell, so the cell of the condition is made current first.
    view->setCurrentIndex(cell(QStringLiteral("nome"), QStringLiteral("ZARN_CONVERSAO_CAMPOS_MANTER")));
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(fieldRows(QStringLiteral("COALESCE(ZARN_CONVERSAO_CAMPOS_MANTER, 0)")).value(1), QStringLiteral("nome|NOME|0"));

    // The preview writes the statements of the first rows; an emptied count means 10.
    tab()->cxPgCSubMapCampos->setCurrentWidget(tab()->cxTabSheetPreviaScript);
    // setValue() cannot leave a spin box without text, so its inner line edit is cleared instead.
    tab()->SpEditFisrtPrevia->findChild<QLineEdit *>()->clear();
    tab()->btnGerarPrevia->click();
    const QString preview = tab()->cxMPreviaScript->toPlainText();
    // The source table has two rows, so two statements come out although the limit is 10.
    EXPECT_EQ(preview.count(QStringLiteral("INSERT INTO")), 2) << preview.toStdString();
    // Text with accents has to pass from the source into the statement unchanged and quoted.
    EXPECT_TRUE(preview.contains(QStringLiteral("'Goiânia'"))) << preview.toStdString();
    QTest::keyClick(tab()->cxMPreviaScript, Qt::Key_F1);
    // The fixture's showHelp hook records the file name in place of opening the help.
    EXPECT_EQ(helpShown.last(), QStringLiteral("Previa script.hlp"));
    tab()->btnLimparPrevia->click();
    EXPECT_TRUE(tab()->cxMPreviaScript->toPlainText().isEmpty());
}
