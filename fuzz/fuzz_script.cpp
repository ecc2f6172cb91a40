// Lexer, parser and resolver of the user-code language on arbitrary text: any input must end
// in a program or a diagnostic, never in a crash or a hang.
#include "script/lexer.h"
#include "script/program.h"

#include <QString>

#include <cstddef>
#include <cstdint>

using namespace tolvaren::script;

namespace {

const Library &library()
{
    static const Library lib = [] {
        Library l;
        l.addDeclarations(QStringLiteral(
            "type TfStringArray = array of string; TfVariantArray = array of variant;"
            " TRepFlag = (rfReplaceAll, rfIgnoreCase); TReplaceFlags = set of TRepFlag;"
            " TTypeConnection = (tcOrigem, tcDestino); var Skip: Boolean;"));
        l.addFunction(QStringLiteral("function fOnlyNumber(_AValue: String): String;"), {});
        l.addFunction(QStringLiteral(
            "function fReplaceWords(const _AText, _ASearchText, _AReplaceText: String;"
            " _AReplaceFlags: TReplaceFlags):String;"), {});
        return l;
    }();
    return lib;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString source = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    Lexer lexer(source);
    const auto tokens = lexer.tokenize();
    if (tokens.empty())
        __builtin_trap();
    QList<Diagnostic> diagnostics;
    CompileOptions options;
    options.exportCheck = [](const RoutineInfo &r) { return r.header().isEmpty() ? QStringLiteral("x") : QString(); };
    auto program = Program::compile(source, library(), &diagnostics, options);
    // Exactly one of the two outcomes.
    if (!program == diagnostics.isEmpty())
        __builtin_trap();
    return 0;
}
