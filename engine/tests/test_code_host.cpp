// The user-code host: the stored-functions prelude, the export check, fMain's answers, Skip,
// compiling once per code text, runtime errors placed in the user's code, the stop request
// and the host registry.
#include "code/codefunctions.h"
#include "code/codeimplement.h"
#include "code/coderecord.h"
#include "format/variant.h"
#include "usercodefixture.h"

#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <thread>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

const QString fMainEcho = QStringLiteral(
    "function fMain(_AValue: Variant): Variant;\nbegin\n  Result := _AValue;\nend;");

// Gathers the host's messages, one list entry a message. The sink captures `this`, so a Memo must
// stay at its address and outlive the host that writes to it; that is why the tests declare it
// before the host.
struct Memo
{
    QStringList lines;
    TCodeImplement::Memo sink() { return [this](const QString &l) { lines.append(l); }; }
};

TEST(CodeHost, storedFunctionsArePutAheadWithForwardDeclarationsAndTheHostId)
{
    TempDir dir;
    QSqlDatabase repo = openUserCodeRepository(dir.path());
    // The two numbers are the function's id and its project. Function 1 belongs to project 5 and
    // function 2 to project 0, which makes it global.
    addStoredFunction(repo, 1, 5, QStringLiteral("Dobra"), QStringLiteral("Dobra(X: Integer): Integer;"),
                      QStringLiteral("function Dobra(X: Integer): Integer;\nbegin\n  Result := Triplo(X) - X;\nend;"));
    // A global function that the project's one calls before its body appears.
    addStoredFunction(repo, 2, 0, QStringLiteral("Triplo"), QStringLiteral("Triplo(X: Integer): Integer;"),
                      QStringLiteral("function Triplo(X: Integer): Integer;\nbegin\n  Result := 3 * X;\nend;"));
    // Project 9's function shows that another project's code stays out of project 5's prelude.
    addStoredFunction(repo, 3, 9, QStringLiteral("Outro"), QStringLiteral("Outro: Integer;"),
                      QStringLiteral("function Outro: Integer; begin Result := 1; end;"));

    // The forward declarations come first because Dobra calls Triplo, whose body follows later.
    // The separators are part of the expected text: a carriage return after each declaration and
    // between stored bodies, but nothing between the last stored body and GetIdCurrentConnection.
    const QString prelude = TCodeImplement::LoadStoredFunctions(5, 1, 0, 77, repo);
    EXPECT_EQ(prelude, QStringLiteral(
        "function Dobra(X: Integer): Integer; Forward;\r"
        "function Triplo(X: Integer): Integer; Forward;\r"
        "function GetIdCurrentConnection: Integer; Forward;\r"
        "function Dobra(X: Integer): Integer;\nbegin\n  Result := Triplo(X) - X;\nend;\r"
        "function Triplo(X: Integer): Integer;\nbegin\n  Result := 3 * X;\nend;"
        "function GetIdCurrentConnection: Integer;\rbegin\r  Result := 77;\rend;"));
    // With 2 as the second argument the result is a tagged list of names instead of code. The
    // third argument leaves out function 1, so Triplo is the one name left.
    EXPECT_EQ(TCodeImplement::LoadStoredFunctions(5, 2, 1, 77, repo),
              QStringLiteral("<F>Triplo</F>"));

    // Two fields share the stored function; each sees the host id.
    TCodeImplement host({}, 5, 0, repo, 77, true);
    ASSERT_TRUE(host.Run(QStringLiteral(
        "function fMain(_AValue: Variant): Variant;\nbegin\n  Result := Dobra(_AValue) + GetIdCurrentConnection;\nend;")));
    // Dobra(4) is Triplo(4) - 4 = 12 - 4 = 8, and the host id 77 brings it to 85.
    EXPECT_EQ(host.GetValueMain(4), QVariant(85));
    ASSERT_TRUE(host.Run(QStringLiteral(
        "function fMain(_AValue: Variant): Variant;\nbegin\n  Result := IntToStr(Dobra(1));\nend;")));
    // Dobra(1) is 3 - 1 = 2, but IntToStr makes it text, so the answer has to be the string "2"
    // and not a number. The code ignores its argument, so a null one will do.
    EXPECT_EQ(host.GetValueMain(QVariant()), QVariant(QStringLiteral("2")));

    // Editing function 1: its stored body is left out, the editor's text supplies it.
    TCodeImplement editor({}, 5, 1, repo, 3, false, false);
    // If the stored Dobra were still in the prelude, this text would declare it a second time. The
    // count of 1 below also shows that Triplo, which comes from the prelude, is not taken for a
    // new function.
    EXPECT_TRUE(editor.Compile(QStringLiteral(
        "function Dobra(X: Integer): Integer;\nbegin\n  Result := X * 2;\nend;")));
    EXPECT_EQ(editor.CountFunction(), 1);
    EXPECT_EQ(editor.LastFunctionName(), QStringLiteral("Dobra"));
    EXPECT_EQ(editor.LastFunctionParams(), QStringLiteral("Dobra(X: Integer): Integer;"));
    removeConnection(repo);
}

TEST(CodeHost, withoutAProjectThereIsNoPreludeAndNoGetIdCurrentConnection)
{
    Memo memo;
    TCodeImplement host(memo.sink(), 0, 0, {}, 1, true);
    EXPECT_TRUE(host.CodeFunctionsIndexes().isEmpty());
    EXPECT_FALSE(host.Run(QStringLiteral(
        "function fMain(_AValue: Variant): Variant;\nbegin\n  Result := GetIdCurrentConnection;\nend;")));
    ASSERT_EQ(memo.lines.size(), 1);
    EXPECT_TRUE(memo.lines.first().startsWith(QStringLiteral("[Error] (3:")));
    EXPECT_TRUE(memo.lines.first().contains(QStringLiteral("GetIdCurrentConnection")));
}

TEST(CodeHost, theExportCheckHoldsTheFMainContractAndTheReservedLetter)
{
    struct Case
    {
        const char *code;
        const char *message; // empty: compiles
    };
    // The cases vary one thing at a time: letter case is ignored, a var parameter, a second
    // parameter, another type or a procedure breaks the fMain contract, and the reserved first
    // letter holds for functions and procedures alike. The unit name System is also accepted in
    // any case, while Classes is unknown.
    const Case cases[] = {
        {"function fMain(_AValue: Variant): Variant; begin end;", ""},
        {"function FMAIN(V: variant): VARIANT; begin end;", ""},
        {"function fMain(var _AValue: Variant): Variant; begin end;", "Invalid number of parameters"},
        {"function fMain(A, B: Variant): Variant; begin end;", "Invalid number of parameters"},
        {"function fMain(_AValue: String): Variant; begin end;", "Invalid number of parameters"},
        {"function fMain(_AValue: Variant): String; begin end;", "Invalid number of parameters"},
        {"procedure fMain(_AValue: Variant); begin end;", "Invalid number of parameters"},
        {"function fTrim(S: String): String; begin Result := S; end;",
         "Function Initiated with letter \"F\" reserved. Function Error: fTrim"},
        {"procedure Faz; begin end;",
         "Function Initiated with letter \"F\" reserved. Function Error: Faz"},
        {"uses SYSTEM; function fMain(_AValue: Variant): Variant; begin end;", ""},
        {"uses Classes; function fMain(_AValue: Variant): Variant; begin end;", "Unknown unit 'Classes'"},
    };
    for (const Case &c : cases) {
        // A new memo and host for each case keep the count of exactly one message from including
        // those of earlier cases.
        Memo memo;
        TCodeImplement host(memo.sink(), 0, 0, {}, 1, true, false);
        const bool ok = host.Compile(QString::fromUtf8(c.code));
        const QString expected = QString::fromUtf8(c.message);
        EXPECT_EQ(ok, expected.isEmpty()) << c.code;
        if (!expected.isEmpty()) {
            ASSERT_EQ(memo.lines.size(), 1) << c.code;
            // The message is compared by its ending because text, such as the error's position,
            // may stand before it.
            EXPECT_TRUE(memo.lines.first().endsWith(expected)) << memo.lines.first().toStdString();
        }
    }
}

TEST(CodeHost, theInteractiveCheckCountsNewFunctionsAndRecordsTheLastHeader)
{
    TempDir dir;
    QSqlDatabase repo = openUserCodeRepository(dir.path());
    // Guardada reaches the compiler through the prelude, so a count of 2 below means that just the
    // two functions typed in the editor were counted.
    addStoredFunction(repo, 1, 5, QStringLiteral("Guardada"), QStringLiteral("Guardada: Integer;"),
                      QStringLiteral("function Guardada: Integer; begin Result := 1; end;"));
    TCodeImplement editor({}, 5, 0, repo, 3, false, false);
    ASSERT_TRUE(editor.Compile(QStringLiteral(
        "function Soma(A: Integer; B: Double): Double; begin Result := A + B; end;\n"
        "function Nome(const S: String): String; begin Result := S; end;")));
    EXPECT_EQ(editor.CountFunction(), 2);
    EXPECT_EQ(editor.LastFunctionName(), QStringLiteral("Nome"));
    // The header is rebuilt from the parsed declaration and not copied: the `const` before S is
    // gone.
    EXPECT_EQ(editor.LastFunctionParams(), QStringLiteral("Nome(S: String): String;"));

    // Names that lie within GetIdCurrentConnection are neither counted nor recorded.
    ASSERT_TRUE(editor.Compile(QStringLiteral(
        "function Soma: Integer; begin Result := 1; end;\n"
        "function Connection: Integer; begin Result := 1; end;\n"
        "function GetId: Integer; begin Result := 2; end;")));
    // The count starts again with each compile, giving 1 here and not 3. Soma stays the recorded
    // name although two other functions are declared after it.
    EXPECT_EQ(editor.CountFunction(), 1);
    EXPECT_EQ(editor.LastFunctionName(), QStringLiteral("Soma"));

    // A run's host keeps no such bookkeeping.
    TCodeImplement run({}, 5, 0, repo, 4, true, false);
    ASSERT_TRUE(run.Compile(QStringLiteral("function Soma: Integer; begin Result := 1; end;")));
    EXPECT_EQ(run.CountFunction(), 0);
    removeConnection(repo);
}

TEST(CodeHost, fMainAnswersItsValueAndOnlyNullOrUnassignedBecomeNull)
{
    TCodeImplement host({}, 0, 0, {}, 2, true, false);
    struct Case
    {
        const char *expr;
        QVariant expected;
    };
    // Zero, the empty string and False are real answers. Code that tested for an empty value
    // instead of Null or Unassigned would lose them.
    const Case cases[] = {
        {"0", QVariant(0)},
        {"0.0", QVariant(0.0)},
        {"''", QVariant(QString())},
        {"False", QVariant(false)},
        {"'Ana'", QVariant(QStringLiteral("Ana"))},
        {"Null", VarNull()},
        {"Unassigned", VarNull()},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(host.Run(QStringLiteral("function fMain(_AValue: Variant): Variant;\nbegin\n  Result := %1;\nend;")
                                 .arg(QLatin1String(c.expr))));
        const QVariant answer = host.GetValueMain(QStringLiteral("x"));
        EXPECT_EQ(VarIsNull(answer), VarIsNull(c.expected)) << c.expr;
        if (!VarIsNull(c.expected)) {
            // The type is checked separately because QVariant compares numbers of different types
            // by value, so an integer 0 would pass for 0.0.
            EXPECT_EQ(answer.typeId(), c.expected.typeId()) << c.expr;
            EXPECT_EQ(answer, c.expected) << c.expr;
        }
    }
    // A function that never sets Result answers Null; a text without fMain, Unassigned.
    ASSERT_TRUE(host.Run(QStringLiteral("function fMain(_AValue: Variant): Variant; begin end;")));
    EXPECT_TRUE(VarIsNull(host.GetValueMain(1)));
    ASSERT_TRUE(host.Run(QStringLiteral("function Outra: Integer; begin Result := 1; end;")));
    EXPECT_TRUE(VarIsEmpty(host.GetValueMain(1)));
}

TEST(CodeHost, skipStartsFalseForEveryValueAndTheOutputShowsValueAndResult)
{
    Memo memo;
    TCodeImplement host(memo.sink(), 0, 0, {}, 2, true, false);
    // Calls is a global that counts the calls since the program was started, and Skip is set to
    // True for 'pular' alone.
    const QString code = QStringLiteral(
        "var Calls: Integer;\n"
        "function fMain(_AValue: Variant): Variant;\n"
        "begin\n  Calls := Calls + 1;\n  if _AValue = 'pular' then Skip := True;\n  Result := Calls;\nend;");
    ASSERT_TRUE(host.Run(code));
    EXPECT_EQ(host.GetValueMain(QStringLiteral("pular")), QVariant(1));
    EXPECT_TRUE(host.GetValueVarSkip());
    host.Clear();
    ASSERT_TRUE(host.Run(code));
    // Both answers are 1: after Clear and a new Run the counter starts from zero, otherwise this
    // would be 2. The second argument asks for the output lines; the first call left it out, so
    // the memo holds just this call's two lines.
    EXPECT_EQ(host.GetValueMain(QStringLiteral("manter"), true), QVariant(1));
    EXPECT_FALSE(host.GetValueVarSkip());
    EXPECT_EQ(memo.lines, (QStringList{QStringLiteral("Value: manter"), QStringLiteral("Result: 1")}));
}

TEST(CodeHost, aCodeTextIsCompiledOnceAndItsRuntimeErrorsPointIntoTheUsersCode)
{
    TempDir dir;
    QSqlDatabase repo = openUserCodeRepository(dir.path());
    // This function puts extra lines ahead of the user's text, which an error position must not
    // count.
    addStoredFunction(repo, 1, 5, QStringLiteral("Um"), QStringLiteral("Um: Integer;"),
                      QStringLiteral("function Um: Integer;\nbegin\n  Result := 1;\nend;"));
    TCodeImplement host({}, 5, 0, repo, 8, true, false);
    const QString code = QStringLiteral(
        "function fMain(_AValue: Variant): Variant;\nbegin\n  if _AValue = 0 then\n"
        "    fRaiseException('Valor zero não é aceito');\n  Result := Um div _AValue;\nend;");
    ASSERT_TRUE(host.Run(code));
    const auto first = host.program();
    ASSERT_TRUE(host.Run(code));
    // The same program object after the second Run proves that the unchanged text was not compiled
    // again.
    EXPECT_EQ(host.program(), first);
    try {
        host.GetValueMain(0);
        FAIL() << "no error";
    } catch (const TUserCodeError &e) {
        EXPECT_EQ(e.scriptMessage(), QStringLiteral("Valor zero não é aceito"));
        EXPECT_EQ(e.line(), 4);
        EXPECT_EQ(e.column(), 5);
    }
    // The host stays usable for the next row.
    EXPECT_EQ(host.GetValueMain(1), QVariant(1));
    removeConnection(repo);
}

TEST(CodeHost, aStopRequestEndsARunningFMain)
{
    TCodeImplement host({}, 0, 0, {}, 9, true, false);
    ASSERT_TRUE(host.Run(QStringLiteral(
        "function fMain(_AValue: Variant): Variant;\nvar n: Integer;\nbegin\n"
        "  while True do n := n + 1;\nend;")));
    std::atomic<bool> stopped{false};
    // Abort is caught inside the thread because an exception that escapes a std::thread ends the
    // whole process.
    std::thread runner([&] {
        try {
            host.GetValueMain(1);
        } catch (const Abort &) {
            stopped = true;
        }
    });
    // The pause lets the runner enter the loop, so the stop reaches code that is already running.
    // If the stop were ignored, the join below would not return.
    QThread::msleep(100);
    host.requestStop();
    runner.join();
    EXPECT_TRUE(stopped);
    // A stopped host refuses further values at once.
    EXPECT_THROW(host.GetValueMain(1), Abort);
}

TEST(CodeHost, theRegistryFindsRunHostsByIdUnderConcurrentUse)
{
    TCodeImplement editor({}, 0, 0, {}, 501, false, false);
    // With false as the sixth argument the host is not entered in the registry, so its id finds
    // nothing.
    EXPECT_EQ(TCodeImplement::find(501), nullptr);
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 200; ++i) {
                // The id ranges don't overlap: thread 0 uses 10000 to 10199 and thread 7 uses
                // 17000 to 17199. A wrong host found under an id is therefore a registry error and
                // not a shared id.
                const int id = 10000 + t * 1000 + i;
                // The host lives for one turn of the loop, and its destruction has to take it out
                // of the registry. The lookup of 10001 after the joins relies on that.
                TCodeImplement host({}, 0, 0, {}, id, true);
                if (TCodeImplement::find(id) != &host || host.name() != QStringLiteral("CodeImplement%1").arg(id))
                    ++failures;
            }
        });
    }
    for (auto &th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(TCodeImplement::find(10001), nullptr);
}

} // namespace

TEST(CodeHost, aStoppedHostServesAgainAfterClear)
{
    TCodeImplement host({}, 0, 0, {}, 9, false, false);
    // The value 0 loops until it is stopped and other values are doubled, so one program serves
    // both the stopped call and the normal ones.
    const QString loop = QStringLiteral(
        "function fMain(_AValue: Variant): Variant;\nvar n: Integer;\nbegin\n"
        "  if _AValue = 0 then while True do n := n + 1;\n  Result := _AValue * 2;\nend;");
    ASSERT_TRUE(host.Run(loop));
    std::thread stopper([&] {
        QThread::msleep(50);
        host.requestStop();
    });
    EXPECT_THROW(host.GetValueMain(0), Abort);
    stopper.join();
    // The editor clears its host before each value: the stop is spent.
    host.Clear();
    ASSERT_TRUE(host.Run(loop));
    EXPECT_EQ(host.GetValueMain(21), QVariant(42));

    // A stop asked between calls still ends the next one, and only that one.
    host.requestStop();
    host.Clear();
    EXPECT_THROW(host.GetValueMain(1), Abort);
    host.Clear();
    EXPECT_EQ(host.GetValueMain(4), QVariant(8));
}
