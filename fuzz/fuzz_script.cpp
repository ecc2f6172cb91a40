// The user-code language on arbitrary text: compiling must end in a program or a diagnostic,
// and running what compiles (its main block, then each routine) must end in a result, a
// run-time error or a stop, never in a crash, a hang or memory without bound. A step limit
// and a small memory budget keep every run short.
#include "format/variant.h"
#include "script/evaluator.h"
#include "script/lexer.h"
#include "script/program.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

using namespace tolvaren;
using namespace tolvaren::script;

namespace {

const Library &library()
{
    static const Library lib = [] {
        Library l;
        l.addDeclarations(QStringLiteral(
            "type TDateTime = Double; TfStringArray = array of string; TfVariantArray = array of variant;"
            " TRepFlag = (rfReplaceAll, rfIgnoreCase); TReplaceFlags = set of TRepFlag;"
            " TTypeConnection = (tcOrigem, tcDestino); var Skip: Boolean;"));
        l.addFunction(QStringLiteral("function fOnlyNumber(_AValue: String): String;"),
                      [](const QVariantList &args) { return args.value(0); });
        l.addFunction(QStringLiteral(
                          "function fReplaceWords(const _AText, _ASearchText, _AReplaceText: String;"
                          " _AReplaceFlags: TReplaceFlags):String;"),
                      {});
        l.addFunction(QStringLiteral("function fiif(_ACondicao: boolean; _ARetorno_True, _ARetorno_False: "
                                     "Variant):Variant;"),
                      [](const QVariantList &args) { return args.value(0).toBool() ? args.value(1) : args.value(2); });
        l.addFunction(QStringLiteral("function fGetValueSql(const _ASQL: String; _ASourceTarget: TTypeConnection;"
                                     " _AIdCurrentConnect: Integer):TfStringArray;"),
                      [](const QVariantList &args) { return QStringList{args.value(0).toString(), QString()}; });
        l.addFunction(QStringLiteral("procedure fRaiseException(_AMensage: String);"),
                      [](const QVariantList &args) -> QVariant { throw Error(args.value(0).toString()); });
        return l;
    }();
    return lib;
}

constexpr quint64 StepLimit = 5000;
constexpr qint64 MemoryBudget = 256 * 1024;
constexpr int MostRoutines = 8;

void runGuarded(const std::function<void()> &work)
{
    try {
        work();
    } catch (const Error &) {
    } catch (const Abort &) {
    }
}

// Most mutated texts are no longer programs; as statements among declared variables far more
// of them still compile, which takes the fuzzer into the evaluator.
const char *const statementFrame =
    "type TRec = record x: Integer; s: String; v: Variant; end;\n"
    "var i, j: Integer; s, t: String; v, w: Variant; d: TDateTime; c: Char; b: Boolean;\n"
    "  f: Double; a: TfStringArray; va: TfVariantArray; r: TRec; rs: array of TRec; fl: TReplaceFlags;\n"
    "begin\n%1\nend.";

std::shared_ptr<const Program> compile(const QString &source)
{
    QList<Diagnostic> diagnostics;
    CompileOptions options;
    options.exportCheck = [](const RoutineInfo &r) { return r.header().isEmpty() ? QStringLiteral("x") : QString(); };
    auto program = Program::compile(source, library(), &diagnostics, options);
    // Exactly one of the two outcomes.
    if (!program == diagnostics.isEmpty())
        __builtin_trap();
    return program;
}

void run(const std::shared_ptr<const Program> &program)
{
    Executor executor(program);
    executor.setStepLimit(StepLimit);
    executor.setMemoryBudget(MemoryBudget);
    runGuarded([&] { executor.runMain(); });
    const QVariantList samples{QStringLiteral("12"), 7, VarNull()};
    const int routines = std::min(int(program->routines().size()), MostRoutines);
    for (int r = 0; r < routines; ++r) {
        QVariantList args;
        for (int i = 0; i < program->routines()[r].params.size(); ++i)
            args.append(samples[(r + i) % samples.size()]);
        runGuarded([&] { executor.call(r, args); });
    }
    (void)executor.global(QStringLiteral("Skip"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString source = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    Lexer lexer(source);
    if (lexer.tokenize().empty())
        __builtin_trap();
    if (auto program = compile(source))
        run(program);
    else if (auto statements = compile(QString::fromLatin1(statementFrame).arg(source)))
        run(statements);
    return 0;
}
