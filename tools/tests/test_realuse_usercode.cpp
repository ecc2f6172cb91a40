// The user-code windows as they are used on a real project: a preview of a code that never
// ends, stopped from the window; Escape with unsaved code; the library's database functions
// in the preview and in the debugger alike, and the debugger's line colours; stored
// functions whose names would meet in one compile.

#include "toolsfixture.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/printqstring.h"

#include "code/codepreview.h"
#include "memtable/memtable.h"
#include "toolkit/codeeditor.h"
#include "usercode/frmauxcodefunction.h"
#include "usercode/frmcodedebug.h"
#include "usercode/frmcodeimplement.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Works the field-code window, the function editor and the debugger as a user would, with keys,
// clicks and queued answers. SetUp stores a table and one of its fields in the repository and
// fills a data set with 18 and 19, which open() hands to the window as source rows. Previews and
// debug sessions go on after the call that starts them, so the tests poll their state while the
// event loop keeps turning. The window uses the fixture's data set through a pointer, so it must
// not outlive the fixture.
class RealUseCodeTest : public ToolsTest
{
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        // The field row carries the id of the table row, so the table has to be inserted first.
        tableId = insertReturning(QStringLiteral(
            "INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELA_DESTINO, "
            "ZARN_CONVERSAO_TABELA_ORIGEM, ZARN_CONVERSAO_VERIFICADO, ZARN_CONVERSAO_ORDEM, "
            "ZARN_CONVERSAO_TP_EXEC) VALUES (%1, 'PRODUTOS', 'products', 'N', 1, 1) "
            "RETURNING ZARN_CONVERSAO_TABELAS_ID").arg(projectId));
        fieldId = insertReturning(QStringLiteral(
            "INSERT INTO ZARN_CONVERSAO_CAMPOS (ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_CAMPO_ORIGEM, "
            "ZARN_CONVERSAO_CAMPO_DESTINO, ZARN_CONVERSAO_CONVERTE) VALUES (%1, 'unitprice', 'PRECO', 'S') "
            "RETURNING ZARN_CONVERSAO_CAMPOS_ID").arg(tableId));
        // Fields are defined before the data set is created, and records come last. The preview
        // results derive from these two values.
        rows.AddFieldDef(QStringLiteral("unitprice"), ftInteger);
        rows.CreateDataSet();
        rows.AppendRecord({18});
        rows.AppendRecord({19});
    }

    // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. If the
    // statement fails the result is 0, and the test is already marked as failed.
    int insertReturning(const QString &sql)
    {
        QSqlQuery q(repository);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        EXPECT_TRUE(q.next());
        return q.value(0).toInt();
    }

    // The fields are set before the window is shown. Ownership goes to the caller, which lets a
    // test destroy the window in the middle of a preview.
    std::unique_ptr<TfrmCodeImplement> open()
    {
        auto window = std::make_unique<TfrmCodeImplement>(nullptr, projectId, fieldId, tableId);
        window->FListFieldsSource = {QStringLiteral("unitprice")};
        window->FClientDataSet = &rows;
        window->FFieldName = QStringLiteral("unitprice");
        window->FFieldNameTarget = QStringLiteral("PRECO");
        window->show();
        // Keys sent through windowHandle() need a window that is really on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // A PostgreSQL table of one row as the source side, for the library's SQL functions.
    void sourceWithValue(int value)
    {
        const QString table = QStringLiteral("valor_") + uniqueSuffix().toLower();
        pgTables << table;
        QSqlDatabase source = connectPostgres(0);
        ASSERT_TRUE(source.isOpen());
        execSql(source, QStringLiteral("CREATE TABLE %1 (x INTEGER)").arg(table));
        // The first arg fills the table name and the second the value, in the order of the marker
        // numbers.
        execSql(source, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table).arg(value));
        // Set last, so a name here means that both table and row exist. An ASSERT above leaves
        // only this helper, hence the wrapper at the call.
        valueTable = table;
    }

    int tableId = 0;
    int fieldId = 0;
    TMemTable rows;
    QString valueTable;
};

// The loop has no exit and calls nothing that could end it, so only a stop from outside finishes
// this code.
const QString kEndless = QStringLiteral("function fMain(_AValue: Variant):Variant;\n"
                                        "var n: Integer;\n"
                                        "begin\n"
                                        "  while True do n := n + 1;\n"
                                        "  Result := n;\n"
                                        "end;");

TEST_F(RealUseCodeTest, AnEndlessPreviewIsStoppedByTheWindowWhichStaysUsableAndKeepsTheCode)
{
    auto window = open();
    window->memCode->setFocus();
    // Typing then replaces the text the window opened with instead of adding to it.
    window->memCode->selectAll();
    typeText(window->memCode, kEndless);
    // Read back from the editor rather than taken from kEndless, since typing may pass through the
    // editor's own indentation. The later comparison is with what the editor really held.
    const QString typed = window->memCode->plainText();
    QTest::keyClick(window->memCode, Qt::Key_F9);
    // If the code ran on the window's thread, the key press above would not return and this line
    // would not be reached.
    ASSERT_TRUE(window->isPreviewRunning());
    EXPECT_TRUE(window->btnParar->isEnabled());
    EXPECT_FALSE(window->btnExecutar->isEnabled());
    EXPECT_FALSE(window->btnDebug->isEnabled()) << "no second host of the same id";

    // The window's own thread goes on: a half-second timer fires while the code loops.
    bool fired = false;
    // The window is the timer's context, so the callback is dropped if the window goes first.
    // waitUntil gives the event loop the time to deliver it.
    QTimer::singleShot(500, window.get(), [&] { fired = true; });
    ASSERT_TRUE(waitUntil([&] { return fired; }, 3000));
    EXPECT_TRUE(window->isPreviewRunning()) << "the code never ends by itself";

    QTest::mouseClick(window->btnParar, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return !window->isPreviewRunning(); }, 2000)) << "stopped within 2 s";
    EXPECT_TRUE(window->memLog->toPlainText().endsWith(TCodePreviewRunner::stoppedText()))
        << window->memLog->toPlainText();
    // Stopping is reported in the log only and opens no message.
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n');
    EXPECT_EQ(window->memCode->plainText(), typed) << "what was typed is still there";
    EXPECT_TRUE(window->btnExecutar->isEnabled());
    EXPECT_FALSE(window->btnParar->isEnabled());

    // The same window previews again, row after row.
    window->memCode->setPlainText(QStringLiteral(
        "function fMain(_AValue: Variant):Variant;\nbegin\n  Result := _AValue * 2;\nend;"));
    window->btnExecutar->click();
    ASSERT_TRUE(waitUntil([&] { return !window->isPreviewRunning(); }, 10000));
    // The filter leaves only the result lines, one per source row: 18 * 2 = 36 and 19 * 2 = 38.
    EXPECT_EQ(window->memLog->toPlainText().split(u'\n').filter(QStringLiteral("Result:")),
              (QStringList{QStringLiteral("Result: 36"), QStringLiteral("Result: 38")}));

    // A window closed in the middle of an endless preview goes at once.
    window->memCode->setPlainText(kEndless);
    window->btnExecutar->click();
    ASSERT_TRUE(window->isPreviewRunning());
    QElapsedTimer closing;
    closing.start();
    // The destructor runs while the code still loops, so it has to end the preview itself, and the
    // elapsed time covers that.
    window.reset();
    EXPECT_LT(closing.elapsed(), 2000);
}

TEST_F(RealUseCodeTest, EscapeWithUnsavedCodeAsksAndKeepsTheWindowAndItsFocus)
{
    auto window = open();
    window->memCode->setFocus();
    // Puts the caret at the very end, so the typed comment becomes the end of the text that
    // endsWith checks below.
    QTest::keyClick(window->memCode, Qt::Key_End, Qt::ControlModifier);
    typeText(window->memCode, QStringLiteral("\n{ revisto }"));
    // The question on Escape depends on unsaved changes, so this is checked before the key is
    // sent.
    ASSERT_TRUE(window->memCode->isModified());

    // Escape as the keyboard sends it, through the window, with its shortcuts.
    sink.sink.queueAnswer(false);
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(sink.sink.questions(),
              QStringList{QStringLiteral("Atenção houve modificações em seu Código. Deseja realmente sair?")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->memCode->plainText().endsWith(QStringLiteral("{ revisto }")));
    // The next keys still go into the code.
    QTest::keyClick(window->windowHandle(), Qt::Key_X);
    EXPECT_TRUE(window->memCode->plainText().endsWith(QStringLiteral("{ revisto }x")));

    // A completion list open: Escape closes the list only.
    typeText(window->memCode, QStringLiteral("\n  fGe"));
    // The list may open a little after the typing, so its state is polled. Without an open list,
    // Escape would go to the window and ask.
    ASSERT_TRUE(waitUntil([&] { return window->memCode->isListActive(); }, 3000));
    // Drops the question recorded earlier, so the empty list below speaks for this key press
    // alone.
    sink.sink.clear();
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(window->memCode->isListActive());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(sink.sink.questions().isEmpty());

    // The function editor keeps a function typed and not stored: Escape leaves it be, and
    // closing the window asks.
    {
        // Lives in its own block, so it is destroyed before the main window, its parent, is used
        // again.
        TfrmAuxCodeFunction function(window.get(), projectId, 2, 0, TTypeActionFunc::taCreate);
        function.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&function));
        QApplication::setActiveWindow(&function);
        function.memCode->setFocus();
        typeText(function.memCode, QStringLiteral("{ rascunho }"));
        // One answer is queued for two actions. The count of 1 after close() covers both, so
        // Escape asked nothing and only closing did.
        sink.sink.clear();
        sink.sink.queueAnswer(false);
        QTest::keyClick(function.windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(function.isVisible());
        EXPECT_TRUE(function.memCode->plainText().contains(QStringLiteral("{ rascunho }")));
        function.close();
        EXPECT_EQ(sink.sink.questions().size(), 1);
        EXPECT_TRUE(function.isVisible());
        sink.sink.clear();
        // The text is still unsaved at this point, and yet the window closes without a question.
        function.btnCancelar->click();
        EXPECT_TRUE(sink.sink.questions().isEmpty()) << "Cancelar never asks";
        EXPECT_FALSE(function.isVisible());
    }

    // Escape with the focus in the function tree asks the same.
    QApplication::setActiveWindow(window.get());
    // With the focus outside the code editor, the key has to reach the window's own handling. The
    // answer true lets it close this time.
    window->twFuncoes->setFocus();
    sink.sink.clear();
    sink.sink.queueAnswer(true);
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(sink.sink.questions().size(), 1);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(RealUseCodeTest, DatabaseFunctionsAnswerAlikeInThePreviewAndInTheDebugger)
{
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(sourceWithValue(42));
    // The code checks the value itself and raises an error unless it is 42. The debugger is judged
    // only by its last message, so this check is what ties success there to the value read.
    const QString code = QStringLiteral(
        "function fMain(_AValue: Variant):Variant;\n"
        "var v: TfStringArray;\n"
        "begin\n"
        "  v := fGetValueSql('SELECT x FROM %1', tcOrigem, GetIdCurrentConnection);\n"
        "  if VarToStr(v[0]) <> '42' then fRaiseException('lido: ' + VarToStr(v[0]));\n"
        "  Result := v[0];\n"
        "end;").arg(valueTable);

    auto window = open();
    window->memCode->setPlainText(code);
    window->spnPrimeiros->setValue(1);
    window->btnExecutar->click();
    ASSERT_TRUE(waitUntil([&] { return !window->isPreviewRunning(); }, 20000));
    EXPECT_TRUE(window->memLog->toPlainText().contains(QStringLiteral("Result: 42")))
        << window->memLog->toPlainText();

    // Gets the same code text as the preview, with its input value passed as a list instead of a
    // data set.
    TfrmCodeDebug debug(window.get(), QStringLiteral("PRECO"), {18}, code, projectId);
    debug.show();
    // The session comes up paused before the program starts, and Run carries it on from there.
    ASSERT_TRUE(waitUntil([&] { return debug.isPaused(); }, 20000));
    debug.Run();
    ASSERT_TRUE(waitUntil([&] { return !debug.isRunning(); }, 20000));
    // Lets the closing message reach the list after the session has ended.
    QTest::qWait(50);
    QStringList shown;
    for (int i = 0; i < debug.lstMessages->count(); ++i)
        shown << debug.lstMessages->item(i)->text();
    // Success as the last message means the code did not raise, so the debugger read 42 as the
    // preview did.
    EXPECT_EQ(shown.last(), QStringLiteral("Successfully executed")) << shown.join(u'\n');
}

// The colour at the middle of a line's text area, and whether any of its pixels is `ink`.
struct LinePixels
{
    QColor background;
    bool hasInk = false;
};

// Takes a line number that starts at 1, as the debugger does, and subtracts 1 for the editor,
// which counts from 0. The line has to be scrolled into view, since the pixels come from a picture
// of the viewport.
LinePixels linePixels(TfrmCodeDebug &debug, int line, const QColor &ink)
{
    TCodeEditor *editor = debug.memDebug;
    const QImage image = editor->viewport()->grab().toImage();
    const long position = editor->positionFromLineIndex(line - 1, 0);
    const int y = int(editor->SendScintilla(QsciScintilla::SCI_POINTYFROMPOSITION, 0L, position));
    const int height = int(editor->SendScintilla(QsciScintilla::SCI_TEXTHEIGHT, long(line - 1)));
    const int x0 = int(editor->SendScintilla(QsciScintilla::SCI_POINTXFROMPOSITION, 0L, position));
    LinePixels pixels;
    // Sampled 400 pixels right of the line's start, beyond the short lines used here, so that no
    // letter is hit. The minimum keeps the point inside the picture.
    pixels.background = image.pixelColor(std::min(image.width() - 2, x0 + 400), y + height / 2);
    const qreal scale = image.devicePixelRatio();
    for (int yy = y; yy < y + height; ++yy)
        for (int xx = x0; xx < std::min(image.width(), x0 + 300); ++xx) {
            const QColor c = image.pixelColor(int(xx * scale), int(yy * scale));
            // Letters have softened edges, so each channel may differ by up to 59. White ink needs
            // all three at 196 or more; red ink needs red at 196 or more with green and blue at 59
            // or less, so a plain blue or red background is not taken for white.
            if (qAbs(c.red() - ink.red()) < 60 && qAbs(c.green() - ink.green()) < 60 &&
                qAbs(c.blue() - ink.blue()) < 60)
                pixels.hasInk = true;
        }
    return pixels;
}

TEST_F(RealUseCodeTest, TheDebuggerPaintsBreakpointAndActiveLinesReadably)
{
    // The two assignments stand on neighbouring lines, so one step leads from the first to the
    // second.
    const QString code = QStringLiteral("function fMain(_AValue: Variant):Variant;\n"
                                        "begin\n"
                                        "  Result := _AValue;\n"
                                        "  Result := Result + 1;\n"
                                        "end;");
    TfrmCodeDebug debug(nullptr, QStringLiteral("PRECO"), {1}, code, projectId);
    debug.resize(900, 600);
    debug.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&debug));
    ASSERT_TRUE(waitUntil([&] { return debug.isPaused(); }, 10000));
    // The debugger shows a larger program with the field code indented two spaces further and
    // lines parted by carriage returns, so the line number is looked up there and not in the code
    // above.
    const QStringList lines = debug.programText().split(u'\r');
    const int first = int(lines.indexOf(QStringLiteral("    Result := _AValue;"))) + 1;
    const int second = first + 1;
    debug.ToggleBreakpoint(first);
    debug.ToggleBreakpoint(second);
    debug.Run();
    // The session was already paused before Run, so isPaused alone could be true too early; the
    // active line tells the new stop apart.
    ASSERT_TRUE(waitUntil([&] { return debug.isPaused() && debug.activeLine() == first; }, 10000));
    QTest::qWait(50);

    // A breakpoint line: white text on red.
    const LinePixels breakpoint = linePixels(debug, second, Qt::white);
    EXPECT_EQ(breakpoint.background, QColor(Qt::red));
    EXPECT_TRUE(breakpoint.hasInk) << "white text";
    // The paused line that holds a breakpoint: red text, set apart from the other lines.
    const LinePixels both = linePixels(debug, first, Qt::red);
    EXPECT_TRUE(both.hasInk) << "red text";
    // The line above serves as the control: red found there would mean that the check for red text
    // proves nothing.
    const LinePixels plain = linePixels(debug, first - 1, Qt::red);
    EXPECT_FALSE(plain.hasInk);
    // Past it, the active line alone: white text on blue.
    debug.ToggleBreakpoint(second);
    // The breakpoint on the second line has just been removed, so the step lands on a line that is
    // only active and shows that colour alone.
    debug.StepOver();
    ASSERT_TRUE(waitUntil([&] { return debug.isPaused() && debug.activeLine() == second; }, 10000));
    QTest::qWait(50);
    const LinePixels active = linePixels(debug, second, Qt::white);
    EXPECT_EQ(active.background, QColor(Qt::blue));
    EXPECT_TRUE(active.hasInk);
    // Pictures are written only when the variable is set, under its path with -debug put before
    // .png.
    if (const QString path = qEnvironmentVariable("TOLVAREN_SCREENSHOT"); !path.isEmpty())
        debug.grab().save(QString(path).replace(QStringLiteral(".png"), QStringLiteral("-debug.png")));
    // Ends the paused session before the window is destroyed.
    debug.Stop();
}

TEST_F(RealUseCodeTest, StoredFunctionsThatWouldMeetInOneCompileAreRefusedAtSave)
{
    // Each call uses a new editor, and the sink is cleared just before saving, so messages()
    // afterwards belongs to that save. The result tells whether the function was stored.
    const auto save = [&](int convId, int kind, const QString &text) {
        TfrmAuxCodeFunction editor(nullptr, convId, kind, 0, TTypeActionFunc::taCreate);
        editor.memCode->setPlainText(text);
        sink.sink.clear();
        return editor.SaveCodeFunction(editor.functionId());
    };
    const QString triplo = QStringLiteral("function Triplo(_AValue: Variant):Variant;\nbegin\n"
                                          "  Result := _AValue * 3;\nend;");
    // Kind 2 with a project id is the private function here, and kind 1 with id 0 the public one
    // tried next. The rest of the test builds on this save, hence the ASSERT.
    ASSERT_TRUE(save(projectId, 2, triplo)) << messages().join(u'\n');
    // Public, the same name in other letter case: it would be compiled beside the private one.
    EXPECT_FALSE(save(0, 1, QString(triplo).replace(QStringLiteral("Triplo"), QStringLiteral("TRIPLO"))));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains(QStringLiteral("Função Privada Triplo do Projeto Projeto Ferramentas")))
        << messages().first();
    // Still one row, so the refused function was not stored.
    EXPECT_EQ(sqlRows(repository, QStringLiteral("SELECT COUNT(*) FROM ZARN_FUNCOES")), QStringList{QStringLiteral("1")});

    // Another project's private function of that name meets neither.
    int other = 0;
    {
        QSqlQuery q(repository);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO, ZARN_BLOQUEADO) "
                                          "VALUES ('Outro', 'N') RETURNING ZARN_CONVERSAO_ID")) && q.next());
        other = q.value(0).toInt();
    }
    // Functions of different projects are not compiled together, so the same name is accepted.
    EXPECT_TRUE(save(other, 2, triplo)) << messages().join(u'\n');

    // The field code of the project still compiles and calls its own function.
    auto window = open();
    window->memCode->setPlainText(QStringLiteral(
        "function fMain(_AValue: Variant):Variant;\nbegin\n  Result := Triplo(_AValue);\nend;"));
    window->btnCompilarSalvar->click();
    // Success also shows that the other project's Triplo stays out of this compile, where a second
    // one of that name would clash.
    EXPECT_EQ(window->memLog->toPlainText().split(u'\n').first(), QStringLiteral("Compiled Successfully."));

    // Insert outside the Public and Private groups creates nothing.
    QTreeWidgetItem *owner = window->twFuncoes->topLevelItem(0)->child(0);
    // Picks an entry of the tree that is neither of the two groups, so the command has nowhere to
    // put a new function.
    window->twFuncoes->setCurrentItem(owner);
    sink.sink.clear();
    window->CreateFunction();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Selecione o grupo Public ou Private para criar a Função.")});
    // Counts functions without a project. Zero covers both this attempt and the public one refused
    // earlier.
    EXPECT_EQ(sqlRows(repository, QStringLiteral("SELECT COUNT(*) FROM ZARN_FUNCOES WHERE ZARN_CONVERSAO_ID IS NULL")),
              QStringList{QStringLiteral("0")});
}

} // namespace
