// Tab 4 of the mapping step, the per-table scripts, driven through its tree and editor over
// an SQLite source and a PostgreSQL target in a schema of the test's own.

#include "mappingwindow.h"
#include "testsupport/printqstring.h"

#include "frames/fieldmappingtab.h"
#include "frames/frameexecconversao.h"
#include "frames/frameseltabelasconverte.h"
#include "frames/sourcequerytab.h"
#include "frames/tabletriggerstab.h"
#include "frmloteexecucao.h"
#include "testsupport/modaldialogs.h"
#include "toolkit/codeeditor.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Works the tab of per-table scripts through its tree, editor and menu, then checks the stored
// rows and, for scripts that run, their effect on the target. The order of the helpers matters:
// openTable() connects both sides and sets tableId, addScript() needs that id, and showTab() comes
// after the scripts so that the tree has them. Questions and name prompts are answered from the
// sink, so each answer is queued before the action that asks. Running scripts write to the "Log
// Gatilho" table, which the tests read over a connection of their own.
class TableTriggersTabTest : public MappingSidesTest
{
protected:
    void SetUp() override
    {
        MappingSidesTest::SetUp();
        // Without a PostgreSQL server there are no sides to build; each test then deals with the
        // missing server itself in its first line.
        if (pg)
            makeSides(QStringLiteral("gatilhos origem.db"),
                      {QStringLiteral("CREATE TABLE CLIENTES (ID INTEGER, NOME TEXT)"),
                       QStringLiteral("INSERT INTO CLIENTES VALUES (1, 'Ana'), (2, 'João')")},
                      QStringLiteral("tg_"),
                      {QStringLiteral("CREATE TABLE %1.clientes (id bigint primary key, nome text)"),
                       QStringLiteral("CREATE TABLE %1.\"Log Gatilho\" (texto text)")});
    }

    // Step 4 with one table row, and its scripts written straight to the repository.
    void openTable()
    {
        // A fatal assertion only leaves the function it stands in, so calls to helpers that
        // contain one are wrapped to stop the caller as well.
        ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));
        // The new row is made from the current entry of the target list, so the table must be
        // selected before AddTargetTableRow().
        frame->lstBoxTablesDest->setCurrentItem(itemNamed(frame->lstBoxTablesDest, schema + QStringLiteral(".clientes")));
        frame->AddTargetTableRow();
        ASSERT_EQ(tables().RecordCount(), 1);
        // Scripts belong to a table row, and this id ties those of addScript() and stored() to the
        // one just created.
        tableId = tables().FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELAS_ID")).toInt();
    }

    // Writes a script without going through the tab and returns its generated id. Moments 1 and 2
    // belong to the source and are stored with side 1, moments 3 and 4 to the target with side 2;
    // moment 4 thus gives TIPO 4 and EX_BAS 2. The checks inside are non-fatal because fatal ones
    // need a function that returns void.
    int addScript(int moment, const QString &name, int order, bool active, const QString &script,
                  bool perRecord = false)
    {
        QSqlQuery q(repository);
        EXPECT_TRUE(q.prepare(QStringLiteral(
            "INSERT INTO ZARN_CONVERSAO_GATILHOS (ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_GATILHOS_EX_BAS, "
            "ZARN_CONVERSAO_GATILHOS_TIPO, ZARN_CONVERSAO_GATILHOS_NOME, ZARN_CONVERSAO_GATILHOS_ORDEM, "
            "ZARN_CONVERSAO_GATILHOS_SCRIPT, ZARN_CONVERSAO_GATILHOS_ATIVO, ZARN_CONVERSAO_GATILHOS_REC) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING ZARN_CONVERSAO_GATILHOS_ID")));
        // The values are bound by position and must keep the order of the column list above.
        for (const QVariant &v : QVariantList{tableId, moment <= 2 ? 1 : 2, moment, name, order, script,
                                              active ? "S" : "N", perRecord ? "S" : "N"})
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        // The id returned by the insert is a result row, so the query has to step onto it before
        // value(0) can be read.
        EXPECT_TRUE(q.next());
        return q.value(0).toInt();
    }

    void showTab()
    {
        // Messages raised while the tab opens are cleared afterwards, so a test sees only those of
        // its own actions.
        frame->cxPgControl->setCurrentWidget(frame->TbSheetGatilhos);
        sink.sink.clear();
    }

    TTableTriggersTab *tab() const { return frame->TbSheetGatilhos->findChild<TTableTriggersTab *>(); }
    QTreeWidget *tree() const { return tab()->TreeViewGatilhos; }

    QTreeWidgetItem *node(const QString &caption) const
    {
        // The search covers headers and scripts of every moment and takes the first hit, so
        // captions must be unique within a test. No hit gives null, which select() turns into a
        // fatal failure.
        const auto found = tree()->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Headers and their children as the user reads them; inactive ones marked "(cinza)".
    QStringList treeTexts() const
    {
        QStringList out;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
            QTreeWidgetItem *header = tree()->topLevelItem(i);
            out << header->text(0);
            for (int j = 0; j < header->childCount(); ++j) {
                const QTreeWidgetItem *child = header->child(j);
                // Only this exact grey counts as inactive; a script drawn in another shade would
                // be reported as active.
                const bool silver = child->foreground(0).color() == QColor(0xC0, 0xC0, 0xC0);
                out << QStringLiteral("  ") + child->text(0) + (silver ? QStringLiteral(" (cinza)") : QString());
            }
        }
        return out;
    }
    // Changing the current node is also what makes the tab ask about unsaved edits, so with edits
    // pending the answer must already be queued.
    void select(QTreeWidgetItem *item)
    {
        ASSERT_NE(item, nullptr);
        tree()->setCurrentItem(item);
    }
    QStringList stored(const QString &columns)
    {
        // Rows come back with their columns joined by "|" and sorted by id. That is the order of
        // creation, not the position shown in the tree, so a copy made by the tab comes last.
        return sqlRows(repository,
                       QStringLiteral("SELECT %1 FROM ZARN_CONVERSAO_GATILHOS WHERE ZARN_CONVERSAO_TABELAS_ID = ? "
                                      "ORDER BY ZARN_CONVERSAO_GATILHOS_ID")
                           .arg(columns),
                       {tableId});
    }
    // Keeps only the entries of kind Error, which lets a test tell a reported failure from an
    // ordinary notice.
    QStringList errors() const
    {
        QStringList out;
        for (const auto &entry : sink.sink.entries())
            if (entry.kind == MessageSink::Kind::Error)
                out << entry.text;
        return out;
    }

    int tableId = 0;
};

} // namespace

TEST_F(TableTriggersTabTest, TheTreeShowsTheFourMomentsInOrderWithInactiveScriptsInSilver)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(openTable());
    // Created first but with position 2, so it must appear below "Depois A" with position 1. Its
    // surrounding blanks must be gone in the tree.
    addScript(4, QStringLiteral("  Depois B  "), 2, true, QStringLiteral("SELECT 1"));
    addScript(4, QStringLiteral("Depois A"), 1, false, QStringLiteral("SELECT 1"));
    addScript(1, QStringLiteral("Antes Origem"), 999, true, QStringLiteral("SELECT 1"));
    addScript(3, QStringLiteral("Índice \"Cliente\""), 5, false, QStringLiteral("SELECT 1"));
    showTab();

    // Moment 2 has no script, yet its header is there: all four headers stand in fixed places, and
    // the header of moment n is top-level item n - 1.
    EXPECT_EQ(treeTexts(), (QStringList{QStringLiteral("Antes de Converter Base de Dados Origem"),
                                        QStringLiteral("  Antes Origem"),
                                        QStringLiteral("Depois de Converter Base de Dados Origem"),
                                        QStringLiteral("Antes de Converter Base de Dados Destino"),
                                        QStringLiteral("  Índice \"Cliente\" (cinza)"),
                                        QStringLiteral("Depois de Converter Base de Dados Destino"),
                                        QStringLiteral("  Depois A (cinza)"), QStringLiteral("  Depois B")}));
    // No script selected: the hint, not the editor.
    EXPECT_FALSE(tab()->pnlSemGatilho->isHidden());
    // isHidden() reads the panel's own flag, while isVisible() would also depend on every parent
    // being on screen.
    EXPECT_TRUE(tab()->pnlEditorGatilho->isHidden());

    // Expanding a header reads the table's scripts again without doubling any.
    tree()->topLevelItem(3)->setExpanded(false);
    // The header is collapsed first because expanding one that is already open changes nothing and
    // would trigger no reading.
    tree()->topLevelItem(3)->setExpanded(true);
    EXPECT_EQ(tree()->topLevelItem(3)->childCount(), 2);

    // Selecting a script loads it into the editor.
    ASSERT_NO_FATAL_FAILURE(select(node(QStringLiteral("Depois B"))));
    EXPECT_FALSE(tab()->pnlEditorGatilho->isHidden());
    EXPECT_EQ(tab()->lblNomeGatilho->text(), QStringLiteral("[Depois B]"));
    // The editor shows the target table with its schema in front, as it stands in the list it was
    // chosen from.
    EXPECT_EQ(tab()->edtNomeTabela->text(), schema + QStringLiteral(".clientes"));
    EXPECT_TRUE(tab()->chkAtivo->isChecked());
    EXPECT_EQ(tab()->cxMemScript->plainText(), QStringLiteral("SELECT 1"));

    // The menu follows the selection.
    tab()->TreeViewGatilhos->customContextMenuRequested(QPoint(1, 1));
    // The menu request was emitted by hand with a script selected. Duplicating applies to a
    // script, whereas activating all applies to the header of a moment and is therefore disabled.
    EXPECT_TRUE(frame->action(QStringLiteral("DuplicarGatilho1"))->isEnabled());
    EXPECT_FALSE(frame->action(QStringLiteral("AtivarTodosGatilhos1"))->isEnabled());
    // The popup was opened by the request and is closed here so that it does not stay open past
    // the test.
    frame->PopMenuGatilhos->hide();
}

TEST_F(TableTriggersTabTest, EditsAreSavedOnConfirmationWhenTheNodeChangesAndNoKeepsTheStoredText)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(openTable());
    addScript(3, QStringLiteral("Primeiro"), 1, true, QStringLiteral("SELECT 1"));
    addScript(3, QStringLiteral("Segundo"), 2, true, QStringLiteral("SELECT 2"));
    showTab();
    ASSERT_NO_FATAL_FAILURE(select(node(QStringLiteral("Primeiro"))));

    // No: the stored text stays and the next script loads.
    tab()->cxMemScript->setFocus();
    // The caret goes to the end so that the typed keys extend the script. Typing, unlike loading a
    // text, takes the same path as a user's edit.
    tab()->cxMemScript->SendScintilla(QsciScintilla::SCI_DOCUMENTEND);
    QTest::keyClicks(tab()->cxMemScript, QStringLiteral(" -- editado"));
    sink.sink.queueAnswer(false);
    ASSERT_NO_FATAL_FAILURE(select(node(QStringLiteral("Segundo"))));
    // The question names the script being left, not the one just chosen.
    EXPECT_EQ(sink.sink.questions(), QStringList{QStringLiteral("Comitar Gatilho: [Primeiro]?")});
    EXPECT_EQ(stored(QStringLiteral("ZARN_CONVERSAO_GATILHOS_SCRIPT")),
              (QStringList{QStringLiteral("SELECT 1"), QStringLiteral("SELECT 2")}));
    // The refused edit is dropped: the editor holds the stored text of the second script and
    // nothing of the typed comment.
    EXPECT_EQ(tab()->cxMemScript->plainText(), QStringLiteral("SELECT 2"));

    // Yes: text, name with an accent, position and flags are written; per record clears
    // and disables the box that inactivates after running.
    tab()->chkInativarAposExecutar->setChecked(true);
    // The other box was ticked just before, so its clearing can be seen; had it been empty, the
    // check below would prove nothing.
    tab()->chkPorRegistro->setChecked(true);
    EXPECT_FALSE(tab()->chkInativarAposExecutar->isChecked());
    EXPECT_FALSE(tab()->chkInativarAposExecutar->isEnabled());
    tab()->edtNomeGatilho->setText(QStringLiteral("Segundo ação"));
    // setText() does not emit textEdited, which Qt keeps for typing by the user, so the signal is
    // sent by hand to make the tab notice the new name.
    emit tab()->edtNomeGatilho->textEdited(tab()->edtNomeGatilho->text());
    tab()->spnPosicao->setValue(7);
    // The doubled quote must reach the column unchanged, while the line end after the statement is
    // expected to be gone from the stored text.
    tab()->cxMemScript->setText(QStringLiteral("UPDATE x SET y = 'it''s'\r\n"));
    // Clears the question of the first round, so the list below holds exactly one.
    sink.sink.clear();
    sink.sink.queueAnswer(true);
    // Moving to a header leaves the script just as moving to another script does, so the question
    // comes here too.
    ASSERT_NO_FATAL_FAILURE(select(tree()->topLevelItem(0)));
    // The question already uses the name typed in the editor, not the stored "Segundo".
    EXPECT_EQ(sink.sink.questions(), QStringList{QStringLiteral("Comitar Gatilho: [Segundo ação]?")});
    // The last column is N although its box was ticked for a moment, because the per-record flag
    // cleared it. The row of "Primeiro" shows that the save touched only the selected script.
    EXPECT_EQ(stored(QStringLiteral("ZARN_CONVERSAO_GATILHOS_NOME, ZARN_CONVERSAO_GATILHOS_ORDEM, "
                                    "ZARN_CONVERSAO_GATILHOS_SCRIPT, ZARN_CONVERSAO_GATILHOS_REC, "
                                    "ZARN_CONVERSAO_GATILHOS_INPEX")),
              (QStringList{QStringLiteral("Primeiro|1|SELECT 1|N|N"),
                           QStringLiteral("Segundo ação|7|UPDATE x SET y = 'it''s'|S|N")}));
    EXPECT_TRUE(tab()->pnlEditorGatilho->isHidden());
}

TEST_F(TableTriggersTabTest, DuplicatingCopiesEveryFlagAndMarkAllTouchesOnlyItsMoment)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(openTable());
    // A per-record script shows whether the copy carries that flag too, as the others leave it at
    // N.
    addScript(2, QStringLiteral("Por Registro"), 1, true, QStringLiteral("SELECT 1"), true);
    addScript(3, QStringLiteral("Destino Antes"), 1, true, QStringLiteral("SELECT 2"));
    addScript(4, QStringLiteral("Destino Depois"), 1, true, QStringLiteral("SELECT 3"));
    showTab();

    ASSERT_NO_FATAL_FAILURE(select(node(QStringLiteral("Por Registro"))));
    frame->action(QStringLiteral("DuplicarGatilho1"))->trigger();
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    // The copy has the highest id and is therefore the last row. It keeps moment 2 and the
    // per-record flag, but gets position 999 instead of the original's 1.
    EXPECT_EQ(stored(QStringLiteral("ZARN_CONVERSAO_GATILHOS_NOME, ZARN_CONVERSAO_GATILHOS_TIPO, "
                                    "ZARN_CONVERSAO_GATILHOS_ORDEM, ZARN_CONVERSAO_GATILHOS_REC"))
                  .last(),
              QStringLiteral("Copy Por Registro|2|999|S"));
    ASSERT_NE(node(QStringLiteral("Copy Por Registro")), nullptr);

    // Only moment 3 of this table goes inactive, drawn silver at once.
    ASSERT_NO_FATAL_FAILURE(select(tree()->topLevelItem(2)));
    // Item 2 is the header of moment 3, so the command applies to the scripts before the copy on
    // the target.
    frame->action(QStringLiteral("InativarTodosGatilhos1"))->trigger();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Gatilhos Inativados com sucesso.")});
    // "Destino Depois" runs on the same side but at another moment and stays active, as do both
    // scripts of moment 2.
    EXPECT_EQ(stored(QStringLiteral("ZARN_CONVERSAO_GATILHOS_NOME, ZARN_CONVERSAO_GATILHOS_ATIVO")),
              (QStringList{QStringLiteral("Por Registro|S"), QStringLiteral("Destino Antes|N"),
                           QStringLiteral("Destino Depois|S"), QStringLiteral("Copy Por Registro|S")}));
    EXPECT_TRUE(treeTexts().contains(QStringLiteral("  Destino Antes (cinza)")));

    // A statement that fails is reported as such, never as a success.
    execSql(repository, QStringLiteral("CREATE EXCEPTION E_GATILHO_BLOQ 'gatilhos bloqueados'"));
    // This trigger refuses every update of a script. It comes after the inactivation above, which
    // had to succeed and leaves a script that is still to be activated.
    execSql(repository, QStringLiteral("CREATE TRIGGER T_GATILHO_BLOQ FOR ZARN_CONVERSAO_GATILHOS BEFORE UPDATE AS "
                                       "BEGIN EXCEPTION E_GATILHO_BLOQ; END"));
    sink.sink.clear();
    ASSERT_NO_FATAL_FAILURE(select(tree()->topLevelItem(2)));
    frame->action(QStringLiteral("AtivarTodosGatilhos1"))->trigger();
    EXPECT_FALSE(messages().contains(QStringLiteral("Gatilhos Ativados com sucesso."))) << messages().join(u'\n').toStdString();
    ASSERT_EQ(errors().size(), 1) << messages().join(u'\n').toStdString();
    EXPECT_TRUE(errors().first().contains(QStringLiteral("gatilhos bloqueados"))) << errors().first().toStdString();
    // Index 1 is "Destino Antes", the second script created. It must still be inactive, since its
    // update was refused.
    EXPECT_EQ(stored(QStringLiteral("ZARN_CONVERSAO_GATILHOS_ATIVO")).value(1), QStringLiteral("N"));
}

TEST_F(TableTriggersTabTest, RunNowRefusesPerRecordScriptsAndRunsOnAWorkerOnTheScriptsSide)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(openTable());
    addScript(4, QStringLiteral("Por Registro"), 1, true, QStringLiteral("SELECT 1"), true);
    addScript(4, QStringLiteral("Inativo"), 2, false, QStringLiteral("SELECT 1"));
    // The first literal contains a semicolon, so the script must be split into statements only
    // outside quotes. A split inside it would leave two broken statements instead of one insert.
    const QString insert = QStringLiteral("INSERT INTO %1.\"Log Gatilho\" VALUES ('um; dois');\n"
                                          "INSERT INTO %1.\"Log Gatilho\" VALUES ('Zoë')")
                               .arg(schema);
    addScript(4, QStringLiteral("Registra"), 3, true, insert);
    // The first statement is valid and the second fails, so a row left behind by the first would
    // reveal a partial commit.
    addScript(3, QStringLiteral("Falha"), 1, true,
              QStringLiteral("INSERT INTO %1.\"Log Gatilho\" VALUES ('antes');\nSELECT * FROM tabela_que_nao_existe")
                  .arg(schema));
    showTab();

    ASSERT_NO_FATAL_FAILURE(select(node(QStringLiteral("Por Registro"))));
    tab()->btnExecutarGatilho->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Não é possivel executar gatilhos por registro.")});
    // The refusal comes before the confirmation: the user is not asked about a script that cannot
    // run.
    EXPECT_TRUE(sink.sink.questions().isEmpty());

    sink.sink.clear();
    ASSERT_NO_FATAL_FAILURE(select(node(QStringLiteral("Inativo"))));
    tab()->btnExecutarGatilho->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Atenção Gatilho Inativo. Não é possivel executa-lo.")});

    // The editor's text runs on the target, on a worker; a second click meanwhile does nothing.
    sink.sink.clear();
    ASSERT_NO_FATAL_FAILURE(select(node(QStringLiteral("Registra"))));
    sink.sink.queueAnswer(true);
    tab()->btnExecutarGatilho->click();
    EXPECT_EQ(sink.sink.questions(), QStringList{QStringLiteral("Confirma a Execução do Gatilho?")});
    // The button is disabled as soon as click() returns, while the script is left to the worker.
    EXPECT_FALSE(tab()->btnExecutarGatilho->isEnabled());
    // Clicking a disabled button has no effect. A second run would have added its rows again, and
    // the check of the log table expects exactly two.
    tab()->btnExecutarGatilho->click();
    // The outcome is reported only once the worker is done, so log, errors and target rows are
    // read after this wait.
    ASSERT_TRUE(waitUntil([&] { return !tab()->isRunning(); }));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'\n').toStdString();
    EXPECT_TRUE(tab()->memLogGatilho->toPlainText().contains(QStringLiteral("Script Executado com Sucesso... Registra")))
        << tab()->memLogGatilho->toPlainText().toStdString();
    // A separate connection sees only committed rows, so finding the two texts proves that the run
    // committed.
    QSqlDatabase t = openPostgres(*pg);
    EXPECT_EQ(sqlRows(t, QStringLiteral("SELECT texto FROM %1.\"Log Gatilho\" ORDER BY texto").arg(schema)),
              (QStringList{QStringLiteral("Zoë"), QStringLiteral("um; dois")}));

    // A failing script is reported and rolled back whole.
    sink.sink.clear();
    ASSERT_NO_FATAL_FAILURE(select(node(QStringLiteral("Falha"))));
    sink.sink.queueAnswer(true);
    tab()->btnExecutarGatilho->click();
    ASSERT_TRUE(waitUntil([&] { return !tab()->isRunning(); }));
    ASSERT_EQ(errors().size(), 1) << messages().join(u'\n').toStdString();
    EXPECT_TRUE(errors().first().contains(QStringLiteral("tabela_que_nao_existe"))) << errors().first().toStdString();
    // The insert of 'antes' worked on its own, so a count of zero means it was undone together
    // with the failing statement.
    EXPECT_EQ(sqlRows(t, QStringLiteral("SELECT count(*) FROM %1.\"Log Gatilho\" WHERE texto = 'antes'").arg(schema)),
              QStringList{QStringLiteral("0")});
    removeConnection(t);
}

TEST_F(TableTriggersTabTest, AnAfterScriptWrittenInTheTabRunsInARealRunOnTheTarget)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(openTable());

    // Tab 2: the source table; tab 3: its fields by name.
    frame->cxPgControl->setCurrentWidget(frame->TbSheetSQLTabOrigem);
    // Here the tab sheet itself is the tab object, so a cast is enough; tab() has to look for its
    // object among the children of the sheet.
    auto *queryTab = static_cast<TSourceQueryTab *>(frame->TbSheetSQLTabOrigem);
    // A bare table name is accepted in place of a SELECT, and it names the source of the copy.
    frame->cxDBMemEditorSQL->setText(QStringLiteral("CLIENTES"));
    sink.sink.queueAnswer(true); // "Confirma Gravar o SQL/Tabela Abaixo?"
    queryTab->btnConfirmar->click();
    frame->cxPgControl->setCurrentWidget(frame->TbSheetMapCampos);
    auto *fieldTab = static_cast<TFieldMappingTab *>(frame->TbSheetMapCampos);
    sink.sink.queueAnswer(true); // "Deseja Realmente Reconfigurar os Campos?"
    // Fields are paired by name regardless of case, ID with id and NOME with nome, as the rows
    // checked in step 5 confirm.
    fieldTab->btnAutoMapear->click();

    // Tab 4: a script after the copy, on the target, typed and saved.
    showTab();
    ASSERT_NO_FATAL_FAILURE(select(tree()->topLevelItem(3)));
    // The name is queued because the new-script command prompts for it while it is being
    // triggered.
    sink.sink.queueInput(QStringLiteral("Conta Clientes"));
    frame->action(QStringLiteral("NovoGatilho1"))->trigger();
    ASSERT_NO_FATAL_FAILURE(select(node(QStringLiteral("Conta Clientes"))));
    // Counting the rows makes the result depend on when the script runs: it writes "depois: 2"
    // after both clients are copied, but would write "depois: 0" before.
    tab()->cxMemScript->setText(
        QStringLiteral("INSERT INTO %1.\"Log Gatilho\" SELECT 'depois: ' || count(*) FROM %1.clientes").arg(schema));
    sink.sink.queueAnswer(true); // "Comitar Gatilho: [Conta Clientes]?"
    tab()->btnGravarGatilho->click();
    // Choosing the header of moment 4 was enough to store moment 4, side 2 and the active flag.
    EXPECT_EQ(stored(QStringLiteral("ZARN_CONVERSAO_GATILHOS_TIPO, ZARN_CONVERSAO_GATILHOS_EX_BAS, "
                                    "ZARN_CONVERSAO_GATILHOS_ATIVO")),
              QStringList{QStringLiteral("4|2|S")});
    frame->cxPgControl->setCurrentWidget(frame->TbSheetDestino);

    // Steps 5 and 6: the table marked finished and run.
    sink.sink.clear();
    frame->action(QStringLiteral("SelecionarTodasGridPrinc"))->trigger();
    window->btnNext->click();
    // Each step needs the one before, so a refused step stops the test here and prints the
    // messages that explain it.
    ASSERT_EQ(window->FEtapaAtual, 5) << messages().join(u'\n').toStdString();
    EXPECT_EQ(window->frmFrameSelTabelasConvertePrinc->converteLines().size(), 1)
        << messages().join(u'\n').toStdString();
    // ORDER BY 2 sorts by the target field, which fixes the order of the pairs. Both are marked S
    // and so take part in the copy.
    EXPECT_EQ(sqlRows(repository, QStringLiteral("SELECT ZARN_CONVERSAO_CAMPO_ORIGEM, ZARN_CONVERSAO_CAMPO_DESTINO, "
                                                 "ZARN_CONVERSAO_CONVERTE FROM ZARN_CONVERSAO_CAMPOS WHERE "
                                                 "ZARN_CONVERSAO_TABELAS_ID = ? ORDER BY 2"),
                      {tableId}),
              (QStringList{QStringLiteral("ID|id|S"), QStringLiteral("NOME|nome|S")}));
    window->btnNext->click();
    ASSERT_EQ(window->FEtapaAtual, 6) << messages().join(u'\n').toStdString();
    TfrmFrameExecConversao *execution = window->frmFrameExecConversaoP;
    // The priority dialog opens modally while the run command is being triggered, so the handler
    // that accepts it has to be armed first.
    whenModalShows([](QWidget *modal) {
        auto *priority = qobject_cast<TfrmPrioridade *>(modal);
        ASSERT_NE(priority, nullptr);
        priority->btnExecutar->click();
    });
    execution->mmExecutarScript->trigger();
    QSqlDatabase t = openPostgres(*pg);
    // The run goes on after the command returns. The wait ends as soon as no run is working and
    // gives up after 120000 ms, two minutes.
    ASSERT_TRUE(waitUntil([&] { return !execution->runsWorking(); }, 120000));
    // Gives the event loop a short turn so that notices still queued at the end of the run arrive
    // before messages() is checked.
    QTest::qWait(50);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();

    // Both source rows have arrived with their accents. The execution log is printed on failure
    // because it tells where the run stopped.
    EXPECT_EQ(sqlRows(t, QStringLiteral("SELECT id, nome FROM %1.clientes ORDER BY id").arg(schema)),
              (QStringList{QStringLiteral("1|Ana"), QStringLiteral("2|João")}))
        << execution->cxMemLogs->toPlainText().toStdString();
    // The script ran after the rows were in.
    EXPECT_EQ(sqlRows(t, QStringLiteral("SELECT texto FROM %1.\"Log Gatilho\"").arg(schema)),
              QStringList{QStringLiteral("depois: 2")})
        << execution->cxMemLogs->toPlainText().toStdString();
    removeConnection(t);
}

TEST_F(TableTriggersTabTest, NewScriptsGoUnderTheChosenMomentAndAreRefusedWhereTheSideCannotRunThem)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(openTable());
    showTab();
    const QString target = currentConnections().TargetEngineName;
    // Only the engine name is changed and the real connection stays open, which is enough to reach
    // the refusal. The name is saved first and put back once both commands have run.
    currentConnections().TargetEngineName = QStringLiteral("CSV");
    ASSERT_NO_FATAL_FAILURE(select(tree()->topLevelItem(2)));
    frame->action(QStringLiteral("NovoGatilho1"))->trigger();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Não à suporte para arquivos CSV.")});
    // The refusal comes before the prompt, so no name is asked for a script that could not be
    // stored.
    EXPECT_TRUE(sink.sink.questions().isEmpty());

    // The source side of the same table takes one; a cancelled name creates nothing.
    sink.sink.clear();
    ASSERT_NO_FATAL_FAILURE(select(tree()->topLevelItem(0)));
    // An empty answer stands for a cancelled prompt. The command is triggered twice, yet only the
    // second leaves a row.
    sink.sink.queueInput(QString());
    frame->action(QStringLiteral("NovoGatilho1"))->trigger();
    sink.sink.queueInput(QStringLiteral("  Limpeza Ação  "));
    frame->action(QStringLiteral("NovoGatilho1"))->trigger();
    currentConnections().TargetEngineName = target;
    // Prompts are listed among the questions, so two entries prove that the cancelled command did
    // get as far as asking.
    EXPECT_EQ(sink.sink.questions(), (QStringList{QStringLiteral("Gatilho:"), QStringLiteral("Gatilho:")}));
    // The blanks around the typed name are cut off. A new script starts active at position 999,
    // and the first header gives it moment 1 and side 1.
    EXPECT_EQ(stored(QStringLiteral("ZARN_CONVERSAO_GATILHOS_NOME, ZARN_CONVERSAO_GATILHOS_TIPO, "
                                    "ZARN_CONVERSAO_GATILHOS_EX_BAS, ZARN_CONVERSAO_GATILHOS_ORDEM, "
                                    "ZARN_CONVERSAO_GATILHOS_ATIVO")),
              QStringList{QStringLiteral("Limpeza Ação|1|1|999|S")});
    // Only the first header and its child are compared: the new script must appear there without
    // reopening the tab.
    EXPECT_EQ(treeTexts().mid(0, 2), (QStringList{QStringLiteral("Antes de Converter Base de Dados Origem"),
                                                  QStringLiteral("  Limpeza Ação")}));
}

TEST_F(TableTriggersTabTest, TheScriptEditorsPopupGetsTheStandardEditEntriesOnce)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(openTable());
    addScript(4, QStringLiteral("Depois"), 1, true, QStringLiteral("UPDATE clientes SET nome = 'Ação'"));
    showTab();
    ASSERT_NO_FATAL_FAILURE(select(node(QStringLiteral("Depois"))));
    // Starting from an empty clipboard means that the text found at the end can only come from the
    // Copy entry.
    QGuiApplication::clipboard()->clear();
    // The empty string stands for the separator. The first three entries are the tab's own and the
    // others are the standard edit entries.
    const QStringList expected{"Executar Gatilho", "Compilar Gatilho", "Variáveis de Entrada",
                               "Recortar", "Copiar", "Colar", "", "Selecionar Tudo"};
    // The menu is opened twice and must be the same both times, since entries added at each
    // opening would pile up. The order also matters: Select All comes first so that Copy has a
    // selection to take.
    EXPECT_EQ(rightClickMenu(tab()->cxMemScript->viewport(), clickEntry(QStringLiteral("Selecionar Tudo"))), expected);
    EXPECT_EQ(rightClickMenu(tab()->cxMemScript->viewport(), clickEntry(QStringLiteral("Copiar"))), expected);
    // The whole script, accents included, was selected by the first menu and copied by the second.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("UPDATE clientes SET nome = 'Ação'"));
}
