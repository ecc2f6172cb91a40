// "Code Implement", the function editor and the debugger, driven through their widgets on a
// repository of their own: compile and save with history, the preview over sample rows, the
// function tree's stored functions, and the debugger stepping the field's code on its worker.

#include "toolsfixture.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/printqstring.h"

#include "code/codedebugsession.h"
#include "format/formatsettings.h"
#include "memtable/memtable.h"
#include "toolkit/codeeditor.h"
#include "toolkit/datagrid.h"
#include "usercode/frmauxcodefunction.h"
#include "usercode/frmcodedebug.h"
#include "usercode/frmcodeimplement.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTreeWidget>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// A valid fMain that several tests share. The history tests add trailing spaces to it to get texts
// that differ but still compile, and the debugger test pairs it with a bad field name so that the
// compile error can't come from the code itself.
const QString kDoubling = QStringLiteral(
    "function fMain(_AValue: Variant):Variant;\n"
    "begin\n"
    "  Result := _AValue * 2;\n"
    "end;");

// Each test starts with one mapped table, one field VALOR that has no code yet, and two sample
// rows in memory. The helpers open the window on that field and read back what the repository
// holds, so results are checked in the database as well as in the widgets.
class CodeImplementTest : public ToolsTest
{
protected:
    // The order matters: the base class supplies the repository and projectId, the table row needs
    // projectId, and addField needs the tableId read here. A failed ASSERT ends this method, and
    // the test body is then skipped.
    void SetUp() override
    {
        ToolsTest::SetUp();
        {
            // The inner block ends the query's life before addField uses the same connection.
            // RETURNING hands the new key back as a result row, so next() has to succeed before
            // value(0) can be read.
            QSqlQuery q(repository);
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_ID, "
                                              "ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_TABELA_ORIGEM, "
                                              "ZARN_CONVERSAO_VERIFICADO, ZARN_CONVERSAO_ORDEM, "
                                              "ZARN_CONVERSAO_TP_EXEC) VALUES (%1, 'PEDIDOS', 'pedidos', 'N', 1, 1) "
                                              "RETURNING ZARN_CONVERSAO_TABELAS_ID")
                                   .arg(projectId)))
                << q.lastError().text().toStdString();
            ASSERT_TRUE(q.next());
            tableId = q.value(0).toInt();
        }
        fieldId = addField(QStringLiteral("VALOR"), QStringLiteral("valor"));
        // The columns are defined before the data set is created, and records come last. The
        // previews and the debugger's expected texts rest on these values: 5 with Zé, then 7 with
        // Ana.
        rows.AddFieldDef(QStringLiteral("valor"), ftInteger);
        rows.AddFieldDef(QStringLiteral("nome"), ftString, 40);
        rows.CreateDataSet();
        rows.AppendRecord({5, QStringLiteral("Zé")});
        rows.AppendRecord({7, QStringLiteral("Ana")});
    }

    // Writes no code and no active flag, so a fresh field reads back as "N|<null>" in stored().
    // The checks are EXPECT because ASSERT can't be used in a function that returns a value.
    int addField(const QString &target, const QString &source)
    {
        QSqlQuery q(repository);
        q.prepare(QStringLiteral("INSERT INTO ZARN_CONVERSAO_CAMPOS (ZARN_CONVERSAO_TABELAS_ID, "
                                 "ZARN_CONVERSAO_CAMPO_ORIGEM, ZARN_CONVERSAO_CAMPO_DESTINO, "
                                 "ZARN_CONVERSAO_CONVERTE) VALUES (?, ?, ?, 'S') RETURNING ZARN_CONVERSAO_CAMPOS_ID"));
        q.addBindValue(tableId);
        q.addBindValue(source);
        q.addBindValue(target);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        EXPECT_TRUE(q.next());
        const int id = q.value(0).toInt();
        // The id is copied out first, since finish() gives up the result row that RETURNING left
        // open.
        q.finish();
        return id;
    }

    // A field of 0 stands for the fixture's own field. The window has no parent, so the returned
    // pointer is its owner. It borrows the address of rows, which is a fixture member and
    // therefore outlives a window held by a test body.
    std::unique_ptr<TfrmCodeImplement> open(int field = 0)
    {
        auto window = std::make_unique<TfrmCodeImplement>(nullptr, projectId, field ? field : fieldId, tableId);
        window->FListFieldsSource = {QStringLiteral("valor"), QStringLiteral("nome")};
        window->FClientDataSet = &rows;
        window->FFieldName = QStringLiteral("valor");
        window->FFieldNameTarget = QStringLiteral("VALOR");
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // sqlRows gives one string per record, with the columns joined by "|" and a null shown as
    // "<null>". Active code comes back as "S|" followed by the text, line breaks included.
    QStringList stored(int field = 0)
    {
        return sqlRows(repository,
                       QStringLiteral("SELECT ZARN_CONVERSAO_CAMPOS_CODE_ATV, ZARN_CONVERSAO_CAMPOS_CODE "
                                      "FROM ZARN_CONVERSAO_CAMPOS WHERE ZARN_CONVERSAO_CAMPOS_ID = ?"),
                       {field ? field : fieldId});
    }
    // Sorted by the log's key, so entries come in the order of their keys and a test can compare
    // the whole list.
    QStringList history()
    {
        return sqlRows(repository,
                       QStringLiteral("SELECT ZARN_CONVERSAO_CAMPOS_LOG_CODE FROM ZARN_CONVERSAO_CAMPOS_LOG "
                                      "WHERE ZARN_CONVERSAO_CAMPOS_ID = ? ORDER BY ZARN_CONVERSAO_CAMPOS_LOG_ID"),
                       {fieldId});
    }
    // Empty parts are kept: a log that ends in a line break gives a last empty string, and an
    // empty log gives a list with one empty string, not an empty list.
    QStringList log(TfrmCodeImplement &window) { return window.memLog->toPlainText().split(u'\n'); }

    int tableId = 0;
    int fieldId = 0;
    TMemTable rows;
};

// History holds the text that a save replaced, not the text it wrote. The first save replaces null
// and the second changes nothing, so neither adds an entry; saving kDoubling third adds one entry,
// the template.
TEST_F(CodeImplementTest, ANewFieldOpensWithTheTemplateAndSavesWithHistoryOfReplacedVersionsOnly)
{
    auto window = open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Code Implementation Field [VALOR]"));
    EXPECT_EQ(window->memCode->plainText(), TfrmCodeImplement::FunctionMainTemplate().join(u'\n'));
    EXPECT_TRUE(window->chkAtivo->isChecked());

    window->btnCompilarSalvar->click();
    EXPECT_EQ(log(*window), (QStringList{QStringLiteral("Compiled Successfully."), QStringLiteral("Saved Successfully")}));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("S|") + TfrmCodeImplement::FunctionMainTemplate().join(u'\n')});
    EXPECT_TRUE(history().isEmpty()) << "nothing was replaced";
    window->btnCompilarSalvar->click();
    EXPECT_TRUE(history().isEmpty()) << "an unchanged save writes no history";

    window->memCode->setPlainText(kDoubling);
    window->btnCompilarSalvar->click();
    EXPECT_EQ(history(), QStringList{TfrmCodeImplement::FunctionMainTemplate().join(u'\n')});
    EXPECT_EQ(window->gridHistorico->view()->model()->rowCount(), 1);
    // Saving has to reset the modified flag. The Esc check below depends on it: the typed X must
    // be what makes the editor ask.
    EXPECT_FALSE(window->memCode->isModified());

    // Esc in the editor closes at once while nothing changed; after a change it asks first.
    QTest::keyClick(window->memCode, Qt::Key_X);
    sink.sink.clear();
    // The answer is queued before the key press because the question is asked while keyClick is
    // still running. Answering no must leave the window open.
    sink.sink.queueAnswer(false);
    QTest::keyClick(window->memCode, Qt::Key_Escape);
    EXPECT_EQ(sink.sink.questions(),
              QStringList{QStringLiteral("Atenção houve modificações em seu Código. Deseja realmente sair?")});
    EXPECT_TRUE(window->isVisible());
    // Clears the flag without saving, so the text still differs from the stored one. Closing is
    // decided by the flag, and no answer is queued for this second Esc.
    window->memCode->setModified(false);
    QTest::keyClick(window->memCode, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(CodeImplementTest, WhatDoesNotCompileIsKeptOutOfAnActiveSaveAndShowsWhereItFailed)
{
    auto window = open();
    struct Case
    {
        const char *code;
        QString expectedLog;
    };
    // The first text is valid but lacks the entry function, the second is empty, and the third
    // fails at a known place. Positions count from 1: "  Result := " takes 12 characters, so the
    // unknown name on the third line starts at column 13.
    const Case cases[] = {
        {"function Dobro(_AValue: Variant):Variant;\nbegin\n  Result := 1;\nend;", QStringLiteral("Function fMain not found.")},
        {"", QStringLiteral("Function fMain not found.")},
        {"function fMain(_AValue: Variant):Variant;\nbegin\n  Result := Desconhecido;\nend;",
         QStringLiteral("[Error] (3:13): Unknown identifier 'Desconhecido'")},
    };
    for (const Case &c : cases) {
        sink.sink.clear();
        window->memCode->setPlainText(QString::fromUtf8(c.code));
        // Set again in each round so that every case is an active save, whatever the round before
        // left in the box.
        window->chkAtivo->setChecked(true);
        window->btnCompilarSalvar->click();
        EXPECT_EQ(window->memLog->toPlainText(), c.expectedLog) << c.code;
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Erro ao compilar Code. Verifique os logs. Não será possível "
                                                         "Salvar as alterações até a correção do Code.")});
        // The same value as right after addField: a refused save touches neither the flag nor the
        // code.
        EXPECT_EQ(stored(), QStringList{QStringLiteral("N|<null>")}) << "nothing stored";
    }
    // Unchecked, the text is kept as it is, inactive.
    window->chkAtivo->setChecked(false);
    // The editor still holds the last case's text. With the box unchecked, code that doesn't
    // compile may be stored, and OK closes the window.
    window->btnOK->click();
    EXPECT_EQ(stored(), QStringList{QStringLiteral("N|") + QString::fromUtf8(cases[2].code)});
    EXPECT_FALSE(window->isVisible());
}

TEST_F(CodeImplementTest, ThePreviewPrintsEachRowOnceAndStopsAtTheLastRow)
{
    auto window = open();
    // The code joins the field's own value with another column of the same row, so the expected
    // "5-Zé" and "7-Ana" also show that the current row moves along with the value.
    window->memCode->setPlainText(QStringLiteral(
        "function fMain(_AValue: Variant):Variant;\nbegin\n"
        "  Result := VarToStr(_AValue) + '-' + fGetValueString('nome', GetIdCurrentConnection);\nend;"));
    // Five rows are asked for but the data has two, so it is the end of the data that stops the
    // preview, not this limit.
    window->spnPrimeiros->setValue(5);
    QTest::keyClick(window->memCode, Qt::Key_F9);
    // The preview goes on after the key press returns, so the log is complete only once
    // isPreviewRunning() is false.
    ASSERT_TRUE(waitUntil([&] { return !window->isPreviewRunning(); }, 20000));
    const QString bar = QStringLiteral("--------------------------------");
    // The whole log is compared: each pass writes its own compile line, a numbered header, the
    // value, the result and an empty line.
    EXPECT_EQ(log(*window),
              (QStringList{QStringLiteral("Compiled Successfully."), bar + QStringLiteral("Resultado(1)") + bar,
                           QStringLiteral("Value: 5"), QStringLiteral("Result: 5-Zé"), QString(),
                           QStringLiteral("Compiled Successfully."), bar + QStringLiteral("Resultado(2)") + bar,
                           QStringLiteral("Value: 7"), QStringLiteral("Result: 7-Ana"), QString()}));

    // A default value replaces the source value in every pass.
    execSql(repository, QStringLiteral("UPDATE ZARN_CONVERSAO_CAMPOS SET ZARN_CONVERSAO_CAMPO_DEFAULT = 'X' "
                                       "WHERE ZARN_CONVERSAO_CAMPOS_ID = %1").arg(fieldId));
    // The window stayed open during the update, so the default must be read afresh for this run.
    // Exactly two "Value:" lines also show that the log was emptied first; otherwise the 5 and 7
    // of the earlier run would still be there.
    window->btnExecutar->click();
    ASSERT_TRUE(waitUntil([&] { return !window->isPreviewRunning(); }, 20000));
    EXPECT_EQ(log(*window).filter(QStringLiteral("Value:")),
              (QStringList{QStringLiteral("Value: X"), QStringLiteral("Value: X")}));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("N|<null>")}) << "a preview stores nothing";
}

TEST_F(CodeImplementTest, StoredFunctionsAreMadeInTheFunctionEditorListedInTheTreeAndCalledByTheCode)
{
    auto window = open();
    QTreeWidget *tree = window->twFuncoes;
    QTreeWidgetItem *mine = tree->topLevelItem(0)->child(1);
    QTreeWidgetItem *owner = tree->topLevelItem(0)->child(0);
    EXPECT_EQ(owner->child(0)->text(0), QStringLiteral("fStrZeroStr"));
    tree->setCurrentItem(owner->child(0));
    window->ShowFunctionHelp();
    EXPECT_TRUE(tree->toolTip().startsWith(QStringLiteral("fStrZeroStr - Função Preenche com zeros")));

    // A new private function: its template, then a text the editor refuses, then the one it keeps.
    tree->setCurrentItem(mine->child(1));
    QStringList seen;
    // Must be set up before the action is triggered, because the trigger returns only after the
    // dialog has closed. The steps in between run from inside the dialog.
    whenModalShows([&](QWidget *modal) {
        auto *editor = qobject_cast<TfrmAuxCodeFunction *>(modal);
        ASSERT_NE(editor, nullptr);
        seen << editor->windowTitle() << editor->memCode->plainText().section(u'\n', 0, 0);
        // The template's name contains the function's id, so the editor has an id before anything
        // is saved.
        const QString id = QString::number(editor->functionId());
        EXPECT_EQ(seen.last(), QStringLiteral("function NewFunction_%1(_AValue: Variant):Variant;").arg(id));
        // Two declarations in one text are refused, and so is a text with none. The editor stays
        // open after each refusal, which lets the same dialog go on to the next text.
        editor->memCode->setPlainText(QStringLiteral("function Um: Integer; begin Result := 1; end;\n"
                                                     "function Dois: Integer; begin Result := 2; end;"));
        editor->btnOK->click();
        seen << editor->memLog->toPlainText();
        editor->memCode->setPlainText(QStringLiteral("var Contador: Integer;"));
        editor->btnOK->click();
        seen << editor->memLog->toPlainText();
        editor->memCode->setPlainText(QStringLiteral("function Triplo(_AValue: Variant): Variant;\nbegin\n"
                                                     "  Result := _AValue * 3;\nend;"));
        // Testing also saves the function, which is why the editor is in edit mode afterwards. OK
        // then updates that row, and the query after the dialog finds a single record.
        editor->btnTestar->click();
        EXPECT_EQ(editor->action(), TTypeActionFunc::taEdit) << "a second save updates the same row";
        editor->btnOK->click();
        EXPECT_FALSE(editor->isVisible());
    });
    window->actCriarFuncao->trigger();
    // A failed ASSERT inside the callback leaves just the callback. This check stops the test
    // before at(3) could read past the end: the entries are title, first line, then the two
    // refusal logs.
    ASSERT_GE(seen.size(), 4);
    EXPECT_EQ(seen.at(0), QStringLiteral("Function Private"));
    EXPECT_TRUE(seen.at(2).contains(QStringLiteral("Error: Is only allowed a function declaration at a time."))) << seen.at(2).toStdString();
    EXPECT_TRUE(seen.at(3).contains(QStringLiteral("Error: No function declared."))) << seen.at(3).toStdString();
    EXPECT_EQ(sqlRows(repository, QStringLiteral("SELECT ZARN_FUNCOES_TYPE, ZARN_FUNCOES_NAME, ZARN_FUNCOES_HEADER, "
                                                 "ZARN_CONVERSAO_ID FROM ZARN_FUNCOES")),
              QStringList{QStringLiteral("2|Triplo|Triplo(_AValue: Variant): Variant;|%1").arg(projectId)});
    // Item pointers taken before the dialog, owner included, must not be used from here on.
    mine = tree->topLevelItem(0)->child(1); // the tree was built again
    ASSERT_EQ(mine->child(1)->childCount(), 1);
    EXPECT_EQ(mine->child(1)->child(0)->text(0), QStringLiteral("Triplo"));

    // The field's code calls it.
    window->memCode->setPlainText(QStringLiteral("function fMain(_AValue: Variant):Variant;\nbegin\n"
                                                 "  Result := Triplo(_AValue);\nend;"));
    // One row is enough: the first value is 5, and Triplo makes 15 of it. The editor's text has no
    // body for Triplo, so it has to come from the stored function.
    window->spnPrimeiros->setValue(1);
    window->btnExecutar->click();
    ASSERT_TRUE(waitUntil([&] { return !window->isPreviewRunning(); }, 20000));
    EXPECT_TRUE(log(*window).contains(QStringLiteral("Result: 15"))) << window->memLog->toPlainText().toStdString();

    // Deleting asks first.
    tree->setCurrentItem(mine->child(1)->child(0));
    sink.sink.queueAnswer(true);
    window->actExcluirFuncao->trigger();
    EXPECT_EQ(sink.sink.questions().value(0),
              QStringLiteral("Atenção a exclusão da Função poderá gerar erros em seu code. Deseja Realmente Excluir a "
                             "Função (Triplo)?"));
    EXPECT_TRUE(sqlRows(repository, QStringLiteral("SELECT ZARN_FUNCOES_ID FROM ZARN_FUNCOES")).isEmpty());
    // mine is used again without being fetched anew, so deleting has to take the entry out of the
    // existing tree instead of rebuilding it as creating does.
    EXPECT_EQ(mine->child(1)->childCount(), 0);
}

TEST_F(CodeImplementTest, CompareNeedsExactlyTwoHistoryRows)
{
    QString compared;
    // Takes the place of the compare view and records the two texts it is given. An empty string
    // afterwards means that no comparison was started.
    desktopSeams().showTextCompare = [&](QWidget *, const QString &a, const QString &b, const QString &, const QString &) {
        compared = a + u'|' + b;
    };
    auto window = open();
    // Three saves leave two history rows: the first replaces null, the second replaces kDoubling,
    // and the third replaces kDoubling with one space. A trailing space is enough to count as a
    // change.
    for (const QString &code : {kDoubling, kDoubling + u' ', kDoubling + QStringLiteral("  ")}) {
        window->memCode->setPlainText(code);
        window->btnCompilarSalvar->click();
    }
    ASSERT_EQ(window->gridHistorico->view()->model()->rowCount(), 2);
    window->gridHistorico->view()->selectRow(0);
    window->CompareHistory();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Selecione somente 2 Registros para fazer o Compare")});
    EXPECT_TRUE(compared.isEmpty());
    window->gridHistorico->view()->selectAll();
    window->CompareHistory();
    // The later version is passed first and the earlier one second.
    EXPECT_EQ(compared, kDoubling + u' ' + u'|' + kDoubling);
}

// The debugger: the window's thread waits for the worker through the window's own signals.
class CodeDebugTest : public CodeImplementTest
{
protected:
    // Being paused isn't enough: activeLine() is 0 when no line is current, so the wait also asks
    // for a real line. A timeout gives false and leaves the failure to the caller.
    bool waitPaused(TfrmCodeDebug &debug)
    {
        return waitUntil([&] { return debug.isPaused() && debug.activeLine() > 0; }, 10000);
    }
    // The program text separates its lines with a carriage return alone. The result counts from 1
    // like activeLine(), is the first match, and is -1 when no line matches; indentation is
    // ignored because the builder indents the field's code.
    int lineOf(TfrmCodeDebug &debug, const QString &text)
    {
        const QStringList lines = debug.programText().split(u'\r');
        for (int i = 0; i < lines.size(); ++i)
            if (lines.at(i).trimmed() == text)
                return i + 1;
        return -1;
    }
};

TEST_F(CodeDebugTest, ABreakpointInFMainIsHitItsParameterIsWatchedAndSteppingGoesOverAndInto)
{
    const QString code = QStringLiteral("function fMain(_AValue: Variant):Variant;\n"
                                        "var\n  Texto: String;\n"
                                        "begin\n"
                                        "  Texto := VarToStr(_AValue);\n"
                                        "  Result := Texto + '!';\n"
                                        "end;");
    // Two sample values make the program call fMain twice, which the second half of the test
    // needs. The apostrophe in the second one must be doubled to stay inside its Pascal literal.
    TfrmCodeDebug debug(nullptr, QStringLiteral("VALOR"), {5, QStringLiteral("a'b")}, code, projectId);
    EXPECT_TRUE(debug.programText().contains(QStringLiteral("\r  AValues[1] := 'a''b';\r")));
    debug.show();
    ASSERT_TRUE(waitPaused(debug)) << "showing starts in single steps";
    EXPECT_EQ(debug.activeLine(), lineOf(debug, QStringLiteral("SetLength(AValues, 2);")));
    const int inside = lineOf(debug, QStringLiteral("Texto := VarToStr(_AValue);"));
    debug.ToggleBreakpoint(inside);
    debug.Run();
    // The line is part of the condition so that the earlier pause at SetLength can't be taken for
    // the stop at the breakpoint.
    ASSERT_TRUE(waitUntil([&] { return debug.isPaused() && debug.activeLine() == inside; }, 10000));
    EXPECT_EQ(debug.lstCallStack->item(0)->text().section(u' ', 0, 0).toLower(), QStringLiteral("fmain"));
    debug.AddWatch(QStringLiteral("_AValue"));
    // One watch gives two rows: a heading with the routine's name, then the watch. Texto added
    // next therefore becomes item 2.
    ASSERT_EQ(debug.lstWatches->count(), 2);
    EXPECT_EQ(debug.lstWatches->item(0)->text().toLower(), QStringLiteral("fmain"));
    EXPECT_EQ(debug.lstWatches->item(1)->text(), QStringLiteral("_AValue := 5"));
    debug.AddWatch(QStringLiteral("Texto"));
    // The value under the mouse is the editor's hint.
    const int at = int(debug.memDebug->text(inside - 1).indexOf(QStringLiteral("_AValue"))) + 2;
    // Editor lines count from 0, hence inside - 1. Scintilla turns the text position into pixels,
    // and the 3 added to y moves the point below the line's top edge, onto the text.
    const QPoint point(int(debug.memDebug->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0L,
                                                         debug.memDebug->positionFromLineIndex(inside - 1, at))),
                       int(debug.memDebug->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0L,
                                                         debug.memDebug->positionFromLineIndex(inside - 1, at))) + 3);
    QTest::mouseMove(debug.memDebug->viewport(), point);
    EXPECT_EQ(debug.memDebug->viewport()->toolTip(), QStringLiteral("5"));

    // Step over: the next line of fMain, with the watch refreshed.
    debug.StepOver();
    ASSERT_TRUE(waitUntil([&] { return debug.isPaused() && debug.activeLine() == inside + 1; }, 10000));
    // The assignment on the breakpoint line has now run. The quotes show that Texto holds a
    // string, while _AValue was shown as a plain 5.
    EXPECT_EQ(debug.lstWatches->item(2)->text(), QStringLiteral("Texto := '5'"));
    // Out to the loop, and into fMain again for the second value.
    debug.StepOut();
    // Line inside + 1 is the Result line and inside + 2 is the function's end, so a larger number
    // means that execution is back in the main program below fMain.
    ASSERT_TRUE(waitUntil([&] { return debug.isPaused() && debug.activeLine() > inside + 2; }, 10000));
    // Turns the breakpoint off, so that reaching the line again is the work of StepInto.
    debug.ToggleBreakpoint(inside);
    // The limit of 20 steps keeps a stepping error from looping forever. Each round waits for a
    // line other than the one it left, so a step is not sent while the last one is still under
    // way.
    for (int i = 0; i < 20 && debug.activeLine() != inside; ++i) {
        const int before = debug.activeLine();
        debug.StepInto();
        waitUntil([&] { return debug.isPaused() && debug.activeLine() != before; }, 10000);
    }
    EXPECT_EQ(debug.activeLine(), inside);
    EXPECT_EQ(debug.lstWatches->item(1)->text(), QStringLiteral("_AValue := 'a''b'"));

    debug.Run();
    ASSERT_TRUE(waitUntil([&] { return !debug.isRunning(); }, 10000));
    // Gives the window's event loop time to handle what the worker sent at its end; the last
    // message is read after that.
    QTest::qWait(50);
    EXPECT_EQ(debug.lstMessages->item(debug.lstMessages->count() - 1)->text(), QStringLiteral("Successfully executed"));
    EXPECT_EQ(debug.activeLine(), 0);
}

TEST_F(CodeDebugTest, StopEndsALoopAtOnceAndMessagesLeadToTheirLine)
{
    // The loop has no exit, so the Result line is not reached and Stop is the way to end the run.
    const QString loop = QStringLiteral("function fMain(_AValue: Variant):Variant;\nvar n: Integer;\nbegin\n"
                                        "  while True do n := n + 1;\n  Result := n;\nend;");
    TfrmCodeDebug debug(nullptr, QStringLiteral("VALOR"), {1}, loop, projectId);
    debug.show();
    ASSERT_TRUE(waitPaused(debug));
    debug.Run();
    QTest::qWait(100);
    EXPECT_TRUE(debug.isRunning()) << "the loop runs on";
    EXPECT_TRUE(debug.btnStop->isEnabled());
    debug.btnStop->click();
    // Checked straight after the click with no wait, so stopping has to be complete by the time
    // the click returns.
    EXPECT_FALSE(debug.isRunning());
    // A stopped run can start again.
    debug.StepOver();
    // Stepping with no run under way starts a new one, which pauses at a line just as the first
    // showing did.
    EXPECT_TRUE(waitPaused(debug));
    debug.Stop();

    // A target field name that is no identifier fails the compile; the message leads to it.
    TfrmCodeDebug broken(nullptr, QStringLiteral("Meu Campo"), {1}, kDoubling, projectId);
    broken.show();
    // No wait is needed here: the compile takes place while the window is being shown, and its
    // error is already listed. The field name is written into the program as a variable, where a
    // name with a space is a syntax error.
    ASSERT_GE(broken.lstMessages->count(), 1);
    const QString message = broken.lstMessages->item(0)->text();
    EXPECT_TRUE(message.startsWith(QStringLiteral("[Error] ("))) << message.toStdString();
    emit broken.lstMessages->itemDoubleClicked(broken.lstMessages->item(0));
    int line = 0, column = 0;
    broken.memDebug->getCursorPosition(&line, &column);
    // "[Error] " takes 8 characters, so the position starts at index 8. With "(3:4)" the closing
    // bracket is at index 12, and 12 - 7 gives the 5 characters to compare. The cursor counts from
    // 0, hence the + 1 on both parts.
    EXPECT_EQ(QStringLiteral("(%1:%2)").arg(line + 1).arg(column + 1), message.mid(8, message.indexOf(u')') - 7));
}

TEST(CodeDebugProgram, SampleLiteralsAreWrittenAsTheCompilerReadsThemWhateverTheWorkstation)
{
    const TFormatSettings saved = workstationFormatSettings();
    // Brazilian settings use a decimal comma. If literals followed the workstation, 1.5 would be
    // written as 1,5, which is not a Pascal number.
    setWorkstationFormatSettings(brazilianFormatSettings());
    const QString program = TCodeDebugSession::BuildDebugProgram(
        {}, QStringLiteral("function fMain(_AValue: Variant):Variant;\nbegin\n  Result := _AValue;\nend;"),
        QStringLiteral("VALOR"), {5, QStringLiteral("abc"), QVariant::fromValue(nullptr), 1.5, QVariant(), true});
    // Put back before the checks, since the settings are shared by the process and would affect
    // tests that run later.
    setWorkstationFormatSettings(saved);
    const QStringList lines = program.split(u'\r');
    EXPECT_EQ(lines.first(), QStringLiteral("program debug;"));
    EXPECT_EQ(lines.at(1), QStringLiteral("  function fMain(_AValue: Variant):Variant;"));
    // A null pointer value becomes null, but an empty QVariant becomes an empty string. Six values
    // give SetLength 6 with indexes 0 to 5, and the field's name serves as the variable that
    // receives the result.
    for (const char *expected : {"  AValues[0] := 5;", "  AValues[1] := 'abc';", "  AValues[2] := null;",
                                 "  AValues[3] := 1.5;", "  AValues[4] := '';", "  AValues[5] := True;",
                                 "  SetLength(AValues, 6);", "  VALOR: Variant;", "    VALOR := fMain(AValue);"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(lines.last(), QStringLiteral("end."));
}

} // namespace
