// What a host needs from the language: its declarations and function headings bind, script
// routines are called by name with variants, globals are read and reset, routines are listed
// for the export check, and errors carry their positions.
#include "format/variant.h"
#include "script/evaluator.h"
#include "script/program.h"

#include <QThread>

#include <gtest/gtest.h>

// Checks the boundary between a host program and the scripts it runs. Declarations and headings go
// into a Library, Program::compile turns a source and that library into a shared, constant
// Program, and an Executor runs its routines by name or index and keeps the values of its globals
// between calls. Arguments and results cross as QVariant, so many tests compare what a value looks
// like after the crossing. The bodies made by makeHost write their calls into the Host that owns
// them, which therefore has to outlive the executors using its library.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace tolvaren;
using namespace tolvaren::script;

namespace {

// The order inside the types shows in the recorded calls. tcOrigem counts as 0 and tcDestino as 1,
// and a set is passed as a sum of bits, so rfReplaceAll with rfIgnoreCase arrives as 1 + 2 = 3.
// Scripts can use Skip without declaring it.
const char *const systemDeclarations =
    "type TDateTime = Double; TfStringArray = array of string; TfVariantArray = array of variant;"
    " TRepFlag = (rfReplaceAll, rfIgnoreCase); TReplaceFlags = set of TRepFlag;"
    " TTypeConnection = (tcOrigem, tcDestino);"
    "var Skip: Boolean;";

// The host library's headings, exactly as the host declares them.
const char *const hostHeadings[] = {
    "function fStrZeroStr(_AText: String; _AQuant: Integer): String;",
    "function fGetValueField(_AFieldName: String; _AIdCurrentConnect: Integer):Variant;",
    "function fGetValueFieldPrior(_AFieldName: String; _AIdCurrentConnect: Integer):Variant;",
    "function fOnlyNumber(_AValue: String): String;",
    "function fOnlyCharacter(_AValue: String): String;",
    "function fFormatDateTime(_AFormat: String; _ADateTime: TDateTime): String;",
    "function fReplaceWords(const _AText, _ASearchText, _AReplaceText: String; _AReplaceFlags: TReplaceFlags):String;",
    "procedure fRaiseException(_AMensage: String);",
    "procedure fResetSequence(_ANewSeq: Integer; _AIdCurrentConnect: Integer);",
    "function fStringReplace(const _AText, _AOldPattern, _ANewPattern: String; _AFlags: TReplaceFlags): String;",
    "function fiif(_ACondicao: boolean; _ARetorno_True, _ARetorno_False: Variant):Variant;",
    "function fRPad(const _AText: String; _APad: Integer; _ACaractere: String): String;",
    "function fLPad(const _AText: String; _APad: Integer; _ACaractere: String): String;",
    "function fGetCompareValue(const _ASQL, _AFieldCompare: String; _AValueCompare: Variant; _ASourceTarget: TTypeConnection; _AIdCurrentConnect: Integer):Boolean;",
    "function fLoadFileToStr(const _AFileName: String): String;",
    "function fRemoveAccents(const _AStrValue: String): String;",
    "function fFileExists(const _AFileName: String): Boolean;",
    "function fJpegToPng(_AJpeg: Variant): Variant;",
    "function fEncodeString(_AValue: Variant):Variant;",
    "function fLoadFileBinary(_AFilePath: String):Variant;",
    "function fGetValueSql(const _ASQL: String; _ASourceTarget: TTypeConnection; _AIdCurrentConnect: Integer):TfStringArray;",
    "function fGetTextBlob(Value: Variant): string;",
    "function fGetValueString(_AFieldName: String; _AIdCurrentConnect: Integer): string;",
    "function VarToStr(const V: Variant): String;",
    "function DayOfWeek(const DateTime: TDateTime): Word;",
    "function Date: TDateTime;",
    "function Time: TDateTime;",
    "function Now: TDateTime;",
    "function DateToStr(D: TDateTime): String;",
    "function StrToDate(const s: String): TDateTime;",
    "function AnsiPos(const Substr, S: string): Integer;",
    "function QuotedStr(const S: string): string;",
};

// The functions in library hold the address of this object, so it must not be moved or copied once
// they are bound. makeHost returns it in a unique_ptr, which keeps the address the same.
struct Host
{
    Library library;
    QStringList calls; // name and arguments of each host call, as text
};

// Every heading bound to a body that records its arguments and answers a fixed value.
std::unique_ptr<Host> makeHost()
{
    auto host = std::make_unique<Host>();
    host->library.addDeclarations(QLatin1String(systemDeclarations));
    for (const char *heading : hostHeadings) {
        const QString text = QLatin1String(heading);
        // The name is what follows the first space, cut at the first parenthesis, colon or
        // semicolon. "function Date: TDateTime;" has no parameters and is cut at the colon, which
        // leaves "Date".
        const QString name = text.section(QLatin1Char(' '), 1).section(QLatin1Char('('), 0, 0)
                                 .section(QLatin1Char(':'), 0, 0).section(QLatin1Char(';'), 0, 0);
        Host *h = host.get();
        host->library.addFunction(text, [h, name](const QVariantList &args) -> QVariant {
            QStringList parts;
            for (const QVariant &a : args)
                parts.append(VarToStr(a));
            // The call is recorded before the body acts, so a call that ends in an exception is
            // listed as well. Null becomes an empty text between two commas.
            h->calls.append(name + QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')'));
            // A plain Error carries no position. The script run adds that of the call, as the test
            // of host errors shows.
            if (name == QLatin1String("fRaiseException"))
                throw Error(args.value(0).toString());
            if (name == QLatin1String("fGetValueSql"))
                return QStringList{QStringLiteral("a"), QStringLiteral("b")};
            // Both answers have been evaluated before the call, as with any function argument, and
            // only the choice between them is made here.
            if (name == QLatin1String("fiif"))
                return args[0].toBool() ? args[1] : args[2];
            if (name == QLatin1String("GetIdCurrentConnection"))
                return 7;
            return QVariant();
        });
    }
    return host;
}

// The helper returns a value, so it can only record a failure and not leave the test. Callers have
// to assert the program themselves before they build an Executor from it.
std::shared_ptr<const Program> compileOk(const QString &source, const Library &library,
                                         const CompileOptions &options = {})
{
    QList<Diagnostic> diagnostics;
    auto program = Program::compile(source, library, &diagnostics, options);
    EXPECT_TRUE(program) << diagnostics.value(0).toString().toStdString();
    return program;
}

TEST(ScriptHost, everyHostHeadingBindsAndIsCalledWithConvertedArguments)
{
    auto host = makeHost();
    const QString source = QStringLiteral(R"(
function fMain(_AValue: Variant): Variant;
var
  parts: TfStringArray;
begin
  fStrZeroStr(_AValue, 5);
  fReplaceWords('a b', 'a', 'c', [rfReplaceAll, rfIgnoreCase]);
  fStringReplace('abc', 'b', 'x', []);
  fGetCompareValue('select 1', 'X', Null, tcDestino, 7);
  parts := fGetValueSql('select', tcOrigem, 7);
  fResetSequence(3, 7);
  Result := fiif(_AValue > 10, 'big', 'small') + parts[1] + IntToStr(Length(parts));
end;
)");
    auto program = compileOk(source, host->library);
    ASSERT_TRUE(program);
    Executor ex(program);
    // The routine is found whatever the case of its name. 42 > 10 picks 'big', parts[1] is the
    // second element 'b' because arrays count from 0, and Length(parts) adds '2'.
    EXPECT_EQ(ex.call(QStringLiteral("FMAIN"), {42}), QVariant(QStringLiteral("bigb2")));
    // The calls must come in source order, with arguments already converted to the declared types:
    // the Variant 42 reaches a String parameter, tcDestino arrives as 1 and the empty set as 0.
    EXPECT_EQ(host->calls,
              (QStringList{QStringLiteral("fStrZeroStr(42,5)"), QStringLiteral("fReplaceWords(a b,a,c,3)"),
                           QStringLiteral("fStringReplace(abc,b,x,0)"),
                           QStringLiteral("fGetCompareValue(select 1,X,,1,7)"),
                           QStringLiteral("fGetValueSql(select,0,7)"), QStringLiteral("fResetSequence(3,7)"),
                           QStringLiteral("fiif(True,big,small)")}));
}

TEST(ScriptHost, aDateTimeDeclaredAsADoubleStaysADate)
{
    Library lib;
    lib.addDeclarations(QStringLiteral("type TDateTime = Double;"));
    auto program = compileOk(QStringLiteral("function fMain(_AValue: Variant): Variant;\n"
                                            "var d: TDateTime;\n"
                                            "begin d := StrToDate(_AValue) + 1; Result := d; end;"),
                             lib);
    ASSERT_TRUE(program);
    Executor ex(program);
    // The number 0 calls the first routine of the program. The text is read day first, and one day
    // after 28 February 2024 is the 29th, as it is a leap year. toDateTime() would give no valid
    // date if the result had become a bare Double on its way through d.
    EXPECT_EQ(ex.call(0, {QStringLiteral("28/02/2024")}).toDateTime().date(), QDate(2024, 2, 29));
}

TEST(ScriptHost, byteArraysTravelAsVariants)
{
    Library lib;
    auto program = compileOk(QStringLiteral(
        "function Describe(V: Variant): Variant;\n"
        "begin Result := IntToStr(Length(V)) + ':' + IntToStr(V[1]) + ':' + VarToStr(V); end;\n"
        "function Same(V: Variant): Variant; begin Result := V; end;"),
                             lib);
    ASSERT_TRUE(program);
    Executor ex(program);
    // The length is given so that the array holds exactly A, B and the byte 1, without the closing
    // zero.
    const QByteArray bytes("AB\x01", 3);
    // Bytes are indexed from 0 and read as numbers, so V[1] is B, which is 66. VarToStr makes one
    // character of each byte, even of the unprintable one.
    EXPECT_EQ(ex.call(QStringLiteral("Describe"), {bytes}), QVariant(QStringLiteral("3:66:AB\x01")));
    EXPECT_EQ(ex.call(QStringLiteral("Same"), {bytes}), QVariant(bytes));
}

TEST(ScriptHost, hostErrorsStopTheScriptWithTheirMessageAtTheCall)
{
    auto host = makeHost();
    auto program = compileOk(QStringLiteral("function fMain(_AValue: Variant): Variant;\n"
                                            "begin\n"
                                            "  if _AValue = 1 then fRaiseException('Valor inválido');\n"
                                            "  Result := _AValue;\n"
                                            "end;\n"),
                             host->library);
    ASSERT_TRUE(program);
    Executor ex(program);
    // The value 2 passes by the raising call, which shows that the error below comes from the call
    // being made and not from its presence in the text.
    EXPECT_EQ(ex.call(QStringLiteral("fMain"), {2}), QVariant(2));
    try {
        ex.call(QStringLiteral("fMain"), {1});
        // Reached only when the call returns normally, which would otherwise let the test pass
        // without any check.
        FAIL() << "no error";
    } catch (const ScriptError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Valor inválido"));
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(e.column(), 23);
        EXPECT_EQ(e.runtimeText(), QStringLiteral("[Runtime error] (3:23), bytecode(0:3): Valor inválido"));
    }
}

TEST(ScriptHost, callsConvertArgumentsAndResultsAtTheBoundary)
{
    Library lib;
    auto program = compileOk(QStringLiteral(R"(
function Add(A: Integer; B: Double): Double; begin Result := A + B; end;
function Shout(const S: String): String; begin Result := UpperCase(S) + '!'; end;
function Nothing(V: Variant): Variant; begin end;
function Today: TDateTime; begin Result := 45000; end;
procedure Touch; begin end;
)"),
                             lib);
    ASSERT_TRUE(program);
    Executor ex(program);
    // The text '2' is converted to the Integer parameter, which gives 2 + 0.5.
    EXPECT_EQ(ex.call(QStringLiteral("Add"), {QStringLiteral("2"), 0.5}), QVariant(2.5));
    EXPECT_EQ(ex.call(QStringLiteral("shout"), {QStringLiteral("ok")}), QVariant(QStringLiteral("OK!")));
    // A function that never sets Result answers an empty Variant, which is neither an error nor
    // Null.
    EXPECT_TRUE(VarIsEmpty(ex.call(QStringLiteral("Nothing"), {1})));
    // The library is empty here, so TDateTime is known to the language itself. Its days count from
    // 30 December 1899, and day 45000 is 15 March 2023.
    EXPECT_EQ(ex.call(QStringLiteral("Today"), {}).toDateTime().date(), QDate(2023, 3, 15));
    // A procedure has nothing to answer, so the caller receives an invalid QVariant.
    EXPECT_FALSE(ex.call(QStringLiteral("Touch"), {}).isValid());
    // Calls that cannot be bound throw and run nothing: one argument where Add takes two, then a
    // name that does not exist. Null for a String parameter is refused too, although VarToStr
    // would turn it into an empty text.
    EXPECT_THROW(ex.call(QStringLiteral("Add"), {1}), Error);
    EXPECT_THROW(ex.call(QStringLiteral("Missing"), {}), Error);
    EXPECT_THROW(ex.call(QStringLiteral("Shout"), {VarNull()}), Error);
}

TEST(ScriptHost, globalsAreReadAndResetBetweenValues)
{
    auto host = makeHost();
    auto program = compileOk(QStringLiteral(R"(
var Count: Integer = 5;
function fMain(_AValue: Variant): Variant;
begin
  Inc(Count);
  if VarIsNull(_AValue) then Skip := True;
  Result := Count;
end;
)"),
                             host->library);
    ASSERT_TRUE(program);
    Executor ex(program);
    EXPECT_EQ(ex.global(QStringLiteral("SKIP")), QVariant(false));
    // Count starts at 5 and each call adds one. It keeps its value between calls, so the second
    // one answers 7, and Skip likewise stays True after the value that set it.
    EXPECT_EQ(ex.call(QStringLiteral("fMain"), {VarNull()}), QVariant(6));
    EXPECT_EQ(ex.global(QStringLiteral("Skip")), QVariant(true));
    EXPECT_EQ(ex.call(QStringLiteral("fMain"), {1}), QVariant(7));
    // The reset brings back the declared starting values, 5 for Count and False for Skip, and
    // covers globals of the library as well as those of the script. A host that wants each value
    // to start afresh has to call it between values.
    ex.resetGlobals();
    EXPECT_EQ(ex.global(QStringLiteral("Skip")), QVariant(false));
    EXPECT_EQ(ex.global(QStringLiteral("Count")), QVariant(5));
    ex.setGlobal(QStringLiteral("Count"), 100);
    EXPECT_EQ(ex.call(QStringLiteral("fMain"), {1}), QVariant(101));
    // Reading an unknown global gives an invalid QVariant, whereas calling an unknown routine
    // throws.
    EXPECT_FALSE(ex.global(QStringLiteral("Unknown")).isValid());
}

TEST(ScriptHost, routinesAreListedInOrderOfFirstDeclarationWithModesAndTypesAsWritten)
{
    Library lib;
    auto program = compileOk(QStringLiteral(R"(
function Second(var A: integer; const B, C: string; out D: array of string): variant; forward;
procedure First(V: Variant);
begin
end;
function Second(var A: integer; const B, C: string; out D: array of string): variant;
begin
end;
)"),
                             lib);
    ASSERT_TRUE(program);
    const QList<RoutineInfo> routines = program->routines();
    ASSERT_EQ(routines.size(), 2);
    EXPECT_EQ(routines[0].name, QStringLiteral("Second"));
    EXPECT_EQ(routines[0].line, 2);
    // "const B, C: string" counts as two parameters, each with the mode and type written once for
    // both.
    ASSERT_EQ(routines[0].params.size(), 4);
    EXPECT_EQ(routines[0].params[0].mode, ParamMode::Var);
    EXPECT_EQ(routines[0].params[1].mode, ParamMode::Const);
    EXPECT_EQ(routines[0].params[2].name, QStringLiteral("C"));
    EXPECT_EQ(routines[0].params[3].mode, ParamMode::Out);
    // The header leaves out var, const and out and keeps the types as the source spells them. A
    // procedure has an empty result type, which is why the next header ends in a colon, a space
    // and a semicolon.
    EXPECT_EQ(routines[0].header(),
              QStringLiteral("Second(A: integer;B: string;C: string;D: array of string): variant;"));
    EXPECT_EQ(routines[1].header(), QStringLiteral("First(V: Variant): ;"));
    EXPECT_FALSE(routines[1].isFunction);
}

// The host's export check: fMain must take one Variant by value and answer a Variant; other
// names starting with F are reserved.
QString exportCheck(const RoutineInfo &r)
{
    if (r.name.toUpper() == QLatin1String("FMAIN")) {
        // fMain is tested before the rule on the letter F, which would otherwise refuse it. Types
        // are compared by their written name, so another name declared for Variant would not pass.
        const bool ok = r.isFunction && r.params.size() == 1 && r.params[0].mode == ParamMode::Value
            && r.params[0].typeName.toUpper() == QLatin1String("VARIANT")
            && r.resultType.toUpper() == QLatin1String("VARIANT");
        return ok ? QString() : QStringLiteral("Invalid number of parameters");
    }
    if (r.name != QLatin1String("!MAIN") && r.name.startsWith(QLatin1Char('f'), Qt::CaseInsensitive))
        return QStringLiteral("Function Initiated with letter \"F\" reserved. Function Error: ") + r.name;
    // An empty text accepts the routine. Any other text becomes the message of a compile error at
    // the routine's name.
    return QString();
}

TEST(ScriptHost, exportCheckRefusesRoutinesAtTheirPosition)
{
    Library lib;
    CompileOptions options;
    // The check runs as part of the compile, so a refused routine gives no program at all, even
    // when the text is otherwise correct.
    options.exportCheck = exportCheck;
    struct Case
    {
        const char *source;
        const char *diagnostic; // empty when the text compiles
    } cases[] = {
        {"function fMain(_AValue: Variant): Variant; begin Result := _AValue; end;", ""},
        {"function fMain(var _AValue: Variant): Variant; begin end;",
         "[Error] (1:10): Invalid number of parameters"},
        {"function fMain(_AValue, B: Variant): Variant; begin end;",
         "[Error] (1:10): Invalid number of parameters"},
        {"procedure fMain(_AValue: Variant); begin end;", "[Error] (1:11): Invalid number of parameters"},
        {"\nfunction Fixa(A: Integer): Integer; begin Result := A; end;",
         "[Error] (2:10): Function Initiated with letter \"F\" reserved. Function Error: Fixa"},
        {"function Other: Integer; begin Result := 1; end; begin end.", ""},
    };
    for (const Case &c : cases) {
        QList<Diagnostic> diagnostics;
        auto program = Program::compile(QLatin1String(c.source), lib, &diagnostics, options);
        // An empty diagnostic marks the texts that must compile. In the others the column is that
        // of the name: 10 after "function " and 11 after "procedure ".
        if (!*c.diagnostic) {
            EXPECT_TRUE(program) << c.source;
        } else {
            EXPECT_FALSE(program) << c.source;
            EXPECT_EQ(diagnostics.value(0).toString(), QString::fromUtf8(c.diagnostic)) << c.source;
        }
    }
}

TEST(ScriptHost, libraryRefusesInvalidDeclarations)
{
    Library lib;
    // Mistakes of form are refused at once: a parameter without its type, a function without a
    // result type, a variable without its colon. The same library is used again below, so a
    // refused declaration must leave no trace in it.
    EXPECT_THROW(lib.addFunction(QStringLiteral("function Broken(A: ): String;"), {}), Error);
    EXPECT_THROW(lib.addFunction(QStringLiteral("function NoResult(A: Integer);"), {}), Error);
    EXPECT_THROW(lib.addDeclarations(QStringLiteral("var X Integer;")), Error);
    // The heading is well formed, so it is accepted. The unknown type comes to light in the
    // compile, and there it fails every script, even one that never calls the function.
    lib.addFunction(QStringLiteral("function UsesUnknown(A: TNoSuchType): String;"), {});
    QList<Diagnostic> diagnostics;
    EXPECT_FALSE(Program::compile(QStringLiteral("begin end."), lib, &diagnostics));
    EXPECT_EQ(diagnostics.value(0).text, QStringLiteral("Unknown type 'TNoSuchType'"));
}

TEST(ScriptHost, compiledProgramIsSharedByExecutorsOnSeveralThreads)
{
    Library lib;
    auto program = compileOk(QStringLiteral(
        "function fMain(_AValue: Variant): Variant;\n"
        "begin Result := UpperCase(Trim(_AValue)) + '-' + IntToStr(Length(_AValue)); end;"),
                             lib);
    ASSERT_TRUE(program);
    // Counted by four threads at once, hence atomic. It is read after all of them have been
    // joined.
    std::atomic<int> wrong{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 4; ++t) {
        // Each thread makes its own Executor, which holds the state of a run, and shares only the
        // constant program. t is captured by value because the loop goes on changing it, while
        // program and wrong are references that stay alive until the joins below.
        threads.emplace_back(QThread::create([&program, &wrong, t] {
            Executor ex(program);
            for (int i = 0; i < 2000; ++i) {
                const QString in = QStringLiteral(" v%1 ").arg(t);
                // For t = 2 the argument is " v2 ": trimmed and in capitals it gives V2, and the
                // length of the untrimmed text gives 4, so "V2-4". An answer mixed up between
                // threads would carry another number.
                if (ex.call(0, {in}).toString() != QStringLiteral("V%1-4").arg(t))
                    ++wrong;
            }
        }));
        threads.back()->start();
    }
    for (auto &t : threads)
        t->wait();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(ScriptHost, requestStopEndsARunningLoopFromAnotherThread)
{
    Library lib;
    auto program = compileOk(QStringLiteral("procedure Spin; var i: Integer; begin\n"
                                            "  while True do Inc(i);\nend;"),
                             lib);
    ASSERT_TRUE(program);
    Executor ex(program);
    std::unique_ptr<QThread> stopper(QThread::create([&ex] {
        // The delay lets the call below begin first. A request made before a call starts is
        // dropped, as the end of this test shows, and the loop would then never stop.
        QThread::msleep(50);
        ex.requestStop();
    }));
    stopper->start();
    EXPECT_THROW(ex.call(QStringLiteral("Spin"), {}), ScriptStopped);
    // The thread uses ex by reference, so it is joined while ex still exists.
    stopper->wait();
    // The next call runs normally again.
    auto quick = compileOk(QStringLiteral("function One: Integer; begin Result := 1; end;"), lib);
    Executor ex2(quick);
    // Nothing is running, so this request has no call to end, and the next call answers normally
    // instead of throwing ScriptStopped.
    ex2.requestStop();
    EXPECT_EQ(ex2.call(0, {}), QVariant(1));
}

} // namespace
