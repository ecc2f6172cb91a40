// The guards that keep a script from hanging or taking the process down with it, and dates
// that cross the host boundary intact whatever the machine's time zone.
#include "format/datetime.h"
#include "format/variant.h"
#include "script/evaluator.h"
#include "script/program.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

// GoogleTest finds this overload through the namespace of QString, the global one, so it stays
// outside the namespaces below. A failed comparison then shows the text quoted in UTF-8 instead of
// element by element.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace tolvaren;
using namespace tolvaren::script;

namespace {

// EXPECT_TRUE records a failure but does not leave the function, so a source that does not compile
// comes back as null. Callers check with ASSERT_TRUE before they build an Executor on it.
std::shared_ptr<const Program> compileOk(const QString &source, const Library &library = Library())
{
    QList<Diagnostic> diagnostics;
    auto program = Program::compile(source, library, &diagnostics);
    // value(0) gives a default Diagnostic when the list is empty, where at(0) would be out of
    // range.
    EXPECT_TRUE(program) << diagnostics.value(0).toString().toStdString() << "\n" << source.toStdString();
    return program;
}

// Runs `work` on a thread of its own; answers whether it ended before the deadline. A run
// that never ends would leave a thread nobody can stop, so the program ends there.
bool finishesWithin(int ms, const std::function<void()> &work, const std::function<void()> &meanwhile = {},
                    uint stackSize = 0)
{
    // Destroying a QThread that still runs is fatal; the return below is reached after wait() has
    // answered true, so the thread has ended by then.
    std::unique_ptr<QThread> thread(QThread::create(work));
    // Zero keeps the platform's default stack. The size has to be set before start() to have an
    // effect.
    if (stackSize)
        thread->setStackSize(stackSize);
    thread->start();
    const QDeadlineTimer deadline(ms);
    // wait(10) answers false after 10 ms without an end, so `meanwhile` runs on the calling thread
    // about that often, and the deadline is looked at just as often.
    while (!thread->wait(10)) {
        if (meanwhile)
            meanwhile();
        if (deadline.hasExpired()) {
            ADD_FAILURE() << "the script did not end";
            // `work` refers to locals of the caller, so returning while the thread still runs
            // would leave it with dangling references.
            std::_Exit(1);
        }
    }
    return true;
}

TEST(ScriptLimits, everyLoopStopsOnRequestEvenWithAnEmptyBody)
{
    // Empty bodies offer no statement at which a stop could be noticed, so the loop itself has to
    // look. The Char loop runs up to the last code, #65535, and ends on its own; the endless loop
    // after it keeps the script running until a request lands.
    const char *const loops[] = {
        "while True do begin end;",
        "while True do begin begin end; end;",
        "repeat until False;",
        "repeat begin end until False;",
        "while True do ;",
        "for i := 0 to MaxInt do begin end;",
        "for c := #0 to #65535 do begin end; while 1 = 1 do begin end;",
    };
    for (const char *loop : loops) {
        auto program = compileOk(QStringLiteral("procedure Spin;\nvar i: Integer; c: Char;\nbegin\n  %1\nend;")
                                     .arg(QLatin1String(loop)));
        ASSERT_TRUE(program);
        // One Executor is shared by two threads: call() runs on the worker while requestStop()
        // comes from the test's thread.
        Executor ex(program);
        QString outcome;
        // A request made before the call starts is not kept, so it is repeated until it lands.
        finishesWithin(
            10000,
            [&] {
                try {
                    ex.call(0, {});
                    outcome = QStringLiteral("finished");
                } catch (const ScriptStopped &) {
                    // `outcome` is written on the worker and read after finishesWithin has waited
                    // for it, so it needs no lock.
                    outcome = QStringLiteral("stopped");
                }
            },
            [&] { ex.requestStop(); });
        EXPECT_EQ(outcome, QStringLiteral("stopped")) << loop;
    }
}

TEST(ScriptLimits, aStepLimitEndsARunAsAStopDoes)
{
    auto program = compileOk(QStringLiteral("function Count(N: Integer): Integer;\nbegin\n"
                                            "  while True do begin Result := Result + 1; if Result = N then Exit; end;\n"
                                            "end;"));
    ASSERT_TRUE(program);
    Executor ex(program);
    // A run to 100 has to fit in 1000 steps, which leaves ten for each turn; a run to 100000
    // cannot fit even at one step a turn.
    ex.setStepLimit(1000);
    EXPECT_EQ(ex.call(0, {100}), QVariant(100));
    EXPECT_THROW(ex.call(0, {100000}), ScriptStopped);
    // Each call has the whole allowance again.
    EXPECT_EQ(ex.call(0, {100}), QVariant(100));
}

// Each script answers the message its except part caught, or what it built.
TEST(ScriptLimits, beyondTheMemoryBudgetIsARuntimeErrorTheScriptCatches)
{
    struct Case
    {
        const char *body;
        const char *answer;
    } cases[] = {
        {"SetLength(a, 2000000000);", "Out of memory"},
        {"SetLength(s, 2000000000);", "Out of memory"},
        {"s := 'x'; while True do s := s + s;", "Out of memory"},
        {"v := 'x'; while True do v := v + v;", "Out of memory"},
        {"s := StringOfChar('x', 2000000000);", "Out of memory"},
        {"s := IntToHex(1, 2000000000);", "Out of memory"},
        {"s := Format('%*d', [2000000000, 1]);", "Out of memory"},
        {"s := StringReplace(StringOfChar('a', 100000), 'a', StringOfChar('b', 100), [rfReplaceAll]);",
         "Out of memory"},
        // Each text fits; together they do not.
        {"SetLength(a, 100); for i := 0 to 99 do a[i] := StringOfChar(Chr(65 + i), 1000000);",
         "Out of memory"},
        // Much more is made over time than is ever held at once: that is fine.
        {"for i := 1 to 3000 do begin s := StringOfChar('x', 100000); s := s + s; end;"
         " Result := Length(s);",
         "200000"},
        {"SetLength(a, 1000); for i := 0 to 999 do a[i] := StringOfChar('y', 1000); Result := Length(a[999]);",
         "1000"},
    };
    Library lib;
    // The StringReplace case names rfReplaceAll, which the script gets from these declarations.
    lib.addDeclarations(QStringLiteral("type TRepFlag = (rfReplaceAll, rfIgnoreCase);"
                                       " TReplaceFlags = set of TRepFlag;"));
    for (const Case &c : cases) {
        auto program = compileOk(QStringLiteral("function Run: Variant;\n"
                                                "var s: String; v: Variant; i: Integer; a: array of String;\n"
                                                "begin\n"
                                                "  try\n"
                                                "    %1\n"
                                                "  except\n"
                                                "    on E: Exception do Result := E.Message;\n"
                                                "  end;\n"
                                                "end;")
                                     .arg(QLatin1String(c.body)),
                                 lib);
        ASSERT_TRUE(program);
        Executor ex(program);
        // 8 << 20 is 8388608 bytes. The StringReplace case would make 100000 * 100 = 10000000
        // characters, too many even at one byte each, while the 3000 turns make 600 million
        // characters in total but drop each text for the next.
        ex.setMemoryBudget(8 << 20);
        EXPECT_EQ(VarToStr(ex.call(0, {})), QString::fromUtf8(c.answer)) << c.body;
    }
}

TEST(ScriptLimits, outOfMemoryCarriesTheStatementPosition)
{
    auto program = compileOk(QStringLiteral("procedure Grow;\nvar s: String;\nbegin\n  s := 'ab';\n"
                                            "  repeat\n    s := s + s;\n  until False;\nend;"));
    ASSERT_TRUE(program);
    Executor ex(program);
    EXPECT_EQ(ex.memoryBudget(), Executor::DefaultMemoryBudget);
    // A small budget ends the doubling soon: from two characters, twenty doublings already make
    // 2097152.
    ex.setMemoryBudget(1 << 20);
    try {
        ex.call(0, {});
        FAIL() << "no error";
    } catch (const ScriptError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Out of memory"));
        EXPECT_EQ(e.line(), 6);
        // Column 12 of "    s := s + s;" is the plus sign, so the error points at the operator
        // that asked for the memory, not at the start of the statement in column 5.
        EXPECT_EQ(e.column(), 12);
    }
}

// A recursion within the call limit whose every level sits inside a deep expression: the
// native stack would run out long before the thousandth call.
QString deepRecursion(int levels)
{
    // Each pass wraps the call once more: two levels give "1 + (1 + (Deep(N - 1)))". Every call
    // but the last therefore adds `levels`, and Deep(N) answers levels * N.
    QString expression = QStringLiteral("Deep(N - 1)");
    for (int i = 0; i < levels; ++i)
        expression = QStringLiteral("1 + (%1)").arg(expression);
    return QStringLiteral("function Deep(N: Integer): Integer;\nbegin\n"
                          "  if N = 0 then Result := 0 else Result := %1;\nend;")
        .arg(expression);
}

TEST(ScriptLimits, deepRecursionEndsInStackOverflowOnAnyThread)
{
    auto deep = compileOk(deepRecursion(100));
    auto plain = compileOk(deepRecursion(0));
    ASSERT_TRUE(deep && plain);
    // Answers the result as text, or the error as "(line:column) message", so that both outcomes
    // compare as one string. Each run has an Executor of its own and shares just the compiled
    // program.
    const auto run = [](const std::shared_ptr<const Program> &program, int depth) {
        Executor ex(program);
        try {
            return VarToStr(ex.call(0, {depth}));
        } catch (const ScriptError &e) {
            return QStringLiteral("(%1:%2) %3").arg(e.line()).arg(e.column()).arg(e.message());
        }
    };
    // At the innermost call: "Deep" after the hundred "1 + (".
    const QString overflow = QStringLiteral("(3:%1) Stack overflow").arg(44 + 5 * 100);
    EXPECT_EQ(run(deep, 998), overflow);
    // 991 plain calls pass, so it is the deep expression, not the number of calls, that overflows
    // above.
    EXPECT_EQ(run(plain, 990), QStringLiteral("0"));
    EXPECT_EQ(run(deep, 5), QStringLiteral("500"));
    // The default size, 1 MB and 512 KB: a guard that assumed one fixed stack size would crash on
    // the smaller ones.
    for (uint stackSize : {0u, 1u << 20, 512u << 10}) {
        QString onThread;
        finishesWithin(10000, [&] { onThread = run(deep, 998); }, {}, stackSize);
        EXPECT_EQ(onThread, overflow) << stackSize;
    }
}

// TZ=America/Sao_Paulo for the life of the object: that zone skipped the midnight that began
// 15/10/1989.
class SaoPauloTime
{
public:
    // Both members read the environment before the body overwrites it.
    SaoPauloTime() : m_saved(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", "America/Sao_Paulo");
        // The C library keeps the zone it has read; tzset() makes it read TZ again.
        tzset();
    }
    ~SaoPauloTime()
    {
        if (m_had)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_saved;
    // qgetenv answers an empty array both for an unset variable and for an empty one; this flag
    // tells them apart when TZ is restored.
    bool m_had;
};

TEST(ScriptLimits, datesCrossTheHostBoundaryOnDaysWithoutMidnight)
{
    SaoPauloTime zone;
    // Without the gap the checks below would pass without testing anything, so the test stops
    // here.
    ASSERT_FALSE(QDateTime(QDate(1989, 10, 15), QTime(0, 0), Qt::LocalTime).isValid())
        << "the zone data does not have the gap this test is about";

    // The host function below keeps a reference to this, so it has to outlive the calls.
    QDateTime received;
    Library lib;
    // Records what the host was handed and gives it back unchanged, so one call checks both
    // directions.
    lib.addFunction(QStringLiteral("function HostKeeps(D: TDateTime): TDateTime;"),
                    [&received](const QVariantList &args) -> QVariant {
                        received = args.value(0).toDateTime();
                        return args.value(0);
                    });
    lib.addFunction(QStringLiteral("function HostDay: TDateTime;"),
                    [](const QVariantList &) -> QVariant { return QDate(1989, 10, 15); });
    // A host that builds its answer in local time gets an invalid QDateTime on that day.
    lib.addFunction(QStringLiteral("function HostLocalDay: TDateTime;"), [](const QVariantList &) -> QVariant {
        return QDateTime(QDate(1989, 10, 15), QTime(0, 0), Qt::LocalTime);
    });
    // The argument picks the branch: the numbers 1 to 5 each try one crossing, and a date passed
    // in matches none of them and reaches the last else.
    auto program = compileOk(QStringLiteral(
                                 "function fMain(_AValue: Variant): Variant;\nbegin\n"
                                 "  if _AValue = 1 then Result := StrToDate('15/10/1989')\n"
                                 "  else if _AValue = 2 then Result := HostKeeps(StrToDate('15/10/1989') + 0.5)\n"
                                 "  else if _AValue = 3 then Result := DateToStr(HostDay)\n"
                                 "  else if _AValue = 4 then Result := DateToStr(HostLocalDay)\n"
                                 "  else if _AValue = 5 then Result := EncodeDate(9999, 12, 31) + 2\n"
                                 "  else Result := DateToStr(_AValue);\n"
                                 "end;"),
                             lib);
    ASSERT_TRUE(program);
    Executor ex(program);
    const QDateTime midnight = ex.call(0, {1}).toDateTime();
    EXPECT_TRUE(midnight.isValid());
    EXPECT_EQ(midnight.date(), QDate(1989, 10, 15));
    EXPECT_EQ(midnight.time(), QTime(0, 0));
    // The day number counts from 30/12/1899, and a whole number means midnight.
    EXPECT_EQ(toTDateTime(midnight), 32796.0);

    // Half a day added is noon. QDateTime compares instants, so noon in local time would not equal
    // this noon in UTC.
    EXPECT_EQ(ex.call(0, {2}).toDateTime(), QDateTime(QDate(1989, 10, 15), QTime(12, 0), Qt::UTC));
    EXPECT_EQ(received, QDateTime(QDate(1989, 10, 15), QTime(12, 0), Qt::UTC));
    EXPECT_EQ(ex.call(0, {3}), QVariant(QStringLiteral("15/10/1989")));
    EXPECT_EQ(ex.call(0, {QDateTime(QDate(1989, 10, 15), QTime(0, 0), Qt::UTC)}),
              QVariant(QStringLiteral("15/10/1989")));
    // A date before 30/12/1899 has a negative day number and still has to keep its day.
    EXPECT_EQ(ex.call(0, {QDate(1850, 1, 1)}), QVariant(QStringLiteral("01/01/1850")));
    // Never 30/12/1899 in silence: an invalid date is an error, a date past the year 9999
    // goes as its number.
    try {
        ex.call(0, {4});
        ADD_FAILURE() << "an invalid date was taken";
    } catch (const ScriptError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid date"));
        EXPECT_EQ(e.line(), 6);
    }
    // The same invalid date, this time as an argument from the host.
    EXPECT_THROW(ex.call(0, {QDateTime(QDate(1989, 10, 15), QTime(0, 0), Qt::LocalTime)}), Error);
    // 31/12/9999 is day 2958465; two days later is 2958467, which comes back as a plain double.
    EXPECT_EQ(ex.call(0, {5}), QVariant(2958467.0));
}

} // namespace
