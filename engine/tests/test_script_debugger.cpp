// Stepping a script the way the code debugger does: the script runs on a worker thread, the
// test thread sets breakpoints, steps, reads variables while paused and stops the run.
#include "script/debugger.h"
#include "script/evaluator.h"
#include "script/program.h"

#include <QThread>

#include <gtest/gtest.h>

// Checks the debugger by running compiled scripts on a worker thread and comparing where they
// pause and what can be read there. A Session compiles the source, attaches its executor to the
// debugger and runs the main body in a QThread. The tests give the first resume or step before
// start(), so the mode is set when the first statement runs. They then alternate waitForPause with
// the next command, and read variables and the stack only while the script stands still. At the
// end they call waitForEnd and then join the thread, because outcome is a plain string that the
// worker writes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace tolvaren;
using namespace tolvaren::script;

namespace {

const char *const debugProgram = R"(program debug;
  function fMain(_AValue: Variant): Variant;
  var
    Text: String;
  begin
    Text := VarToStr(_AValue);
    Result := UpperCase(Text) + '!';
  end;
var
  AValues: TfVariantArray;
  AValue: Variant;
  x: Integer;
  Campo: Variant;
begin
  SetLength(AValues, 3);
  AValues[0] := 5;
  AValues[1] := 'abc';
  AValues[2] := null;
  for x := 0 to Length(AValues) - 1 do
  begin
    AValue := AValues[x];
    Campo := fMain(AValue);
  end;
end.
)";

constexpr int LineText = 6;
constexpr int LineResult = 7;
constexpr int LineLoopStart = 21;
constexpr int LineCall = 22;
// Upper limit given to each waitForPause and waitForEnd, so that a pause that never comes fails an
// assertion instead of hanging the test.
constexpr int Wait = 5000;

// Members are destroyed in reverse order, so the debugger goes before the executor it was given by
// raw pointer. The destructor body joins the worker before that, while outcome and the executor
// still exist.
struct Session
{
    explicit Session(const char *source)
    {
        // debugProgram uses this type without declaring it, so the library must know it before the
        // compile.
        library.addDeclarations(QStringLiteral("type TfVariantArray = array of variant;"));
        QList<Diagnostic> diagnostics;
        program = Program::compile(QLatin1String(source), library, &diagnostics);
        if (!program)
            ADD_FAILURE() << diagnostics.value(0).toString().toStdString();
        executor = std::make_unique<Executor>(program);
        debugger.attach(executor.get());
    }
    void start()
    {
        // A second start() replaces the earlier QThread, which must have been joined by then, as
        // destroying a QThread that still runs aborts the process.
        thread.reset(QThread::create([this] {
            // The exceptions are turned into text here because one that left the thread's function
            // would end the process. A stop gets its own word, which lets the tests tell it from a
            // script error.
            try {
                executor->runMain();
                outcome = QStringLiteral("finished");
            } catch (const ScriptStopped &) {
                outcome = QStringLiteral("stopped");
            } catch (const Error &e) {
                outcome = e.message();
            }
        }));
        thread->start();
    }
    ~Session()
    {
        // A failed ASSERT leaves a test while the script may be paused or looping. stop() makes
        // the run end, and without it wait() would block for good.
        if (thread) {
            debugger.stop();
            thread->wait();
        }
    }

    Library library;
    std::shared_ptr<const Program> program;
    std::unique_ptr<Executor> executor;
    Debugger debugger;
    std::unique_ptr<QThread> thread;
    QString outcome;
};

TEST(ScriptDebugger, stepsThroughValuesWithABreakpointAndReadsVariables)
{
    Session s(debugProgram);
    EXPECT_EQ(s.debugger.state(), Debugger::State::Loaded);
    QList<int> pausedLines;
    s.debugger.setPausedHandler([&pausedLines](int line) { pausedLines.append(line); });
    s.debugger.setBreakpoint(LineResult, true);
    s.debugger.resume();
    s.start();

    // First value: stopped at the breakpoint inside fMain.
    ASSERT_TRUE(s.debugger.waitForPause(Wait));
    EXPECT_EQ(s.debugger.state(), Debugger::State::Paused);
    EXPECT_EQ(s.debugger.pausedLine(), LineResult);
    QString routine;
    // The name is found although it has spaces around it, and the second argument receives the
    // routine that owns the variable. The lookup also reaches the globals x and Campo from inside
    // fMain.
    EXPECT_EQ(s.debugger.valueOf(QStringLiteral(" _AValue "), &routine), QStringLiteral("5"));
    EXPECT_EQ(routine, QStringLiteral("fMain"));
    // Texts are shown in quotes and numbers without them: VarToStr turned the Variant 5 into '5'.
    EXPECT_EQ(s.debugger.valueOf(QStringLiteral("Text")), QStringLiteral("'5'"));
    EXPECT_EQ(s.debugger.valueOf(QStringLiteral("x")), QStringLiteral("0"));
    // The first call of fMain has not returned yet, so Campo was never assigned. This reads
    // differently from a Variant that holds null, which shows as Null at the third value.
    EXPECT_EQ(s.debugger.valueOf(QStringLiteral("Campo")), QStringLiteral("Unassigned"));
    EXPECT_EQ(s.debugger.valueOf(QStringLiteral("nothing")), QString());
    // The innermost routine comes first. The main body is listed as !MAIN, at the line of the call
    // it is waiting for.
    const auto stack = s.debugger.callStack();
    ASSERT_EQ(stack.size(), 2);
    EXPECT_EQ(stack[0].routine, QStringLiteral("fMain"));
    EXPECT_EQ(stack[0].line, LineResult);
    EXPECT_EQ(stack[1].routine, QStringLiteral("!MAIN"));
    EXPECT_EQ(stack[1].line, LineCall);
    bool sawParameter = false;
    for (const Debugger::Variable &v : s.debugger.variables()) {
        if (v.name == QLatin1String("_AValue"))
            sawParameter = v.scope == Debugger::Scope::Parameter && v.routine == QLatin1String("fMain");
    }
    EXPECT_TRUE(sawParameter);

    // Step over leaves fMain and stops where the loop starts again.
    s.debugger.stepOver();
    ASSERT_TRUE(s.debugger.waitForPause(Wait));
    EXPECT_EQ(s.debugger.pausedLine(), LineLoopStart);
    EXPECT_EQ(s.debugger.valueOf(QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_EQ(s.debugger.valueOf(QStringLiteral("Campo")), QStringLiteral("'5!'"));

    // Step into goes to the call, then into fMain.
    s.debugger.stepInto();
    ASSERT_TRUE(s.debugger.waitForPause(Wait));
    EXPECT_EQ(s.debugger.pausedLine(), LineCall);
    s.debugger.stepInto();
    ASSERT_TRUE(s.debugger.waitForPause(Wait));
    EXPECT_EQ(s.debugger.pausedLine(), LineText);
    EXPECT_EQ(s.debugger.valueOf(QStringLiteral("_AValue")), QStringLiteral("'abc'"));

    // Run: the breakpoint stops the second and the third value.
    s.debugger.resume();
    ASSERT_TRUE(s.debugger.waitForPause(Wait));
    EXPECT_EQ(s.debugger.pausedLine(), LineResult);
    EXPECT_EQ(s.debugger.valueOf(QStringLiteral("Text")), QStringLiteral("'abc'"));
    s.debugger.resume();
    ASSERT_TRUE(s.debugger.waitForPause(Wait));
    EXPECT_EQ(s.debugger.valueOf(QStringLiteral("_AValue")), QStringLiteral("Null"));
    EXPECT_EQ(s.debugger.valueOf(QStringLiteral("x")), QStringLiteral("2"));

    // The breakpoint is cleared while the script is paused on it. The third value was the last
    // one, so the resume runs to the end.
    s.debugger.setBreakpoint(LineResult, false);
    s.debugger.resume();
    ASSERT_TRUE(s.debugger.waitForEnd(Wait));
    // waitForEnd reports the debugger's view of the run, while outcome is set after runMain has
    // returned. Only the join makes it ready to read.
    s.thread->wait();
    EXPECT_EQ(s.outcome, QStringLiteral("finished"));
    EXPECT_EQ(s.debugger.state(), Debugger::State::Loaded);
    // The last value was null, VarToStr gave an empty text for it, and fMain added the exclamation
    // mark.
    EXPECT_EQ(s.executor->global(QStringLiteral("Campo")), QVariant(QStringLiteral("!")));
    // The handler ran once per pause: breakpoint 7, step over to 21, steps into 22 and 6, then
    // breakpoint 7 for the second and third values.
    EXPECT_EQ(pausedLines, (QList<int>{LineResult, LineLoopStart, LineCall, LineText, LineResult, LineResult}));
}

TEST(ScriptDebugger, stepOverBeforeTheRunStopsAtTheFirstStatement)
{
    Session s(debugProgram);
    s.debugger.stepOver();
    s.start();
    ASSERT_TRUE(s.debugger.waitForPause(Wait));
    EXPECT_EQ(s.debugger.pausedLine(), 15);
    // Stepping over the loop's call never stops inside fMain.
    for (int line : {16, 17, 18, 19, LineLoopStart, LineCall, LineLoopStart}) {
        s.debugger.stepOver();
        ASSERT_TRUE(s.debugger.waitForPause(Wait));
        EXPECT_EQ(s.debugger.pausedLine(), line);
    }
    s.debugger.resume();
    ASSERT_TRUE(s.debugger.waitForEnd(Wait));
    s.thread->wait();
    EXPECT_EQ(s.outcome, QStringLiteral("finished"));
}

TEST(ScriptDebugger, pauseAndStopFromAnotherThreadEndARunningLoop)
{
    Session s(R"(var
  Counter: Integer;
begin
  while True do
  begin
    Inc(Counter);
  end;
end.
)");
    s.debugger.resume();
    s.start();
    QThread::msleep(30);
    EXPECT_EQ(s.debugger.state(), Debugger::State::Running);
    s.debugger.pause();
    ASSERT_TRUE(s.debugger.waitForPause(Wait));
    EXPECT_TRUE(s.debugger.pausedLine() == 4 || s.debugger.pausedLine() == 6);
    EXPECT_GT(s.debugger.valueOf(QStringLiteral("Counter")).toInt(), 0);
    s.debugger.stop();
    ASSERT_TRUE(s.debugger.waitForEnd(Wait));
    s.thread->wait();
    EXPECT_EQ(s.outcome, QStringLiteral("stopped"));
    EXPECT_EQ(s.debugger.state(), Debugger::State::Loaded);

    // A stop while running (not paused) ends the run as well.
    s.debugger.resume();
    s.start();
    QThread::msleep(30);
    s.debugger.stop();
    ASSERT_TRUE(s.debugger.waitForEnd(Wait));
    s.thread->wait();
    EXPECT_EQ(s.outcome, QStringLiteral("stopped"));
}

TEST(ScriptDebugger, aBreakpointInARoutineStopsAtEachCallOfOneStatement)
{
    Session s(R"(function Dobra(N: Integer): Integer;
begin
  Result := N * 2;
end;
var
  T: Integer;
begin
  T := Dobra(3) + Dobra(1);
  T := T + Dobra(T);
end.
)");
    QList<int> pausedLines;
    s.debugger.setPausedHandler([&pausedLines](int line) { pausedLines.append(line); });
    s.debugger.setBreakpoint(3, true);
    s.debugger.resume();
    s.start();
    QStringList arguments;
    // The breakpoint is met once per call, twice within one statement. The arguments are 3 and 1,
    // which make T 6 + 2 = 8, then 8, which makes it 8 + 16 = 24.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(s.debugger.waitForPause(Wait)) << i;
        arguments.append(s.debugger.valueOf(QStringLiteral("N")));
        s.debugger.resume();
    }
    ASSERT_TRUE(s.debugger.waitForEnd(Wait));
    s.thread->wait();
    EXPECT_EQ(s.outcome, QStringLiteral("finished"));
    EXPECT_EQ(pausedLines, (QList<int>{3, 3, 3}));
    EXPECT_EQ(arguments, (QStringList{QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("8")}));
    EXPECT_EQ(s.executor->global(QStringLiteral("T")), QVariant(24));
}

TEST(ScriptDebugger, aLoopWithAnEmptyBodyPausesAtItsOwnLine)
{
    // These loops contain no statement that could notice a pause, so the loop itself has to. The
    // for loop counts to MaxInt to be still running when pause() comes.
    for (const char *loop : {"while True do begin end;", "repeat until False;",
                             "for Counter := 1 to MaxInt do begin end;"}) {
        const QByteArray source = QStringLiteral("var\n  Counter: Integer;\nbegin\n  %1\nend.\n")
                                      .arg(QLatin1String(loop))
                                      .toUtf8();
        Session s(source.constData());
        s.debugger.resume();
        s.start();
        QThread::msleep(20);
        s.debugger.pause();
        ASSERT_TRUE(s.debugger.waitForPause(Wait)) << loop;
        EXPECT_EQ(s.debugger.pausedLine(), 4) << loop;
        EXPECT_EQ(s.debugger.callStack().value(0).line, 4) << loop;
        // A step from an empty loop makes another turn and pauses at the same line, instead of
        // running on without end.
        s.debugger.stepInto();
        ASSERT_TRUE(s.debugger.waitForPause(Wait)) << loop;
        EXPECT_EQ(s.debugger.pausedLine(), 4) << loop;
        s.debugger.stop();
        ASSERT_TRUE(s.debugger.waitForEnd(Wait)) << loop;
        s.thread->wait();
        EXPECT_EQ(s.outcome, QStringLiteral("stopped")) << loop;
    }
}

TEST(ScriptDebugger, runtimeErrorEndsTheDebuggedRunWithItsPosition)
{
    Session s("var a, b: Integer;\nbegin\n  a := 1;\n  a := a div b;\nend.\n");
    s.debugger.resume();
    s.start();
    ASSERT_TRUE(s.debugger.waitForEnd(Wait));
    s.thread->wait();
    EXPECT_EQ(s.outcome, QStringLiteral("Division by zero"));
    EXPECT_EQ(s.debugger.state(), Debugger::State::Loaded);
    s.debugger.attach(nullptr);
    EXPECT_EQ(s.debugger.state(), Debugger::State::NotLoaded);
    // Without the thread object the destructor skips stop() and wait(), which have nothing to act
    // on once the executor is detached and the worker joined.
    s.thread.reset();
}

} // namespace
