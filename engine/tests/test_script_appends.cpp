// A text that a loop builds by appends grows in its own buffer: whatever the shape of the
// append, the bytes asked of the allocator while it runs stay proportional to the text's
// final size (a copy of the whole text per append would make them grow with its square).
// The allocator is counted here, not the clock, so the check holds on a busy machine.
#include "format/variant.h"
#include "script/evaluator.h"
#include "script/program.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>

extern "C" void *__libc_malloc(size_t size);
extern "C" void *__libc_realloc(void *block, size_t size);

namespace {
std::atomic<long long> requestedBytes{0};
}

// Every allocation of the process passes here; the counts are read around one run.
extern "C" void *malloc(size_t size)
{
    requestedBytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
    return __libc_malloc(size);
}

extern "C" void *realloc(void *block, size_t size)
{
    requestedBytes.fetch_add(static_cast<long long>(size), std::memory_order_relaxed);
    return __libc_realloc(block, size);
}

using namespace tolvaren;
using namespace tolvaren::script;

TEST(ScriptAppends, everyAppendChainGrowsTheTextInPlace)
{
    const int turns = 20000;
    // Loop bodies that append to Result (or to the local s, then copied to Result at the end).
    const char *const bodies[] = {
        "Result := Result + 'x';",
        "Result := Result + 'a' + 'b';",
        "Result := Result + IntToStr(i) + ';';",
        "Result := Result + a + Chr(65 + i mod 26) + b + ';';",
        "s := s + IntToStr(i) + ', ' + s[1 + i mod Length(s)];",
    };
    for (const char *resultType : {"String", "Variant"}) {
        for (const char *body : bodies) {
            // Build appends to its Result or a local, Global to a global text.
            const QString source =
                QStringLiteral("var g: String;\n"
                               "function Build(N: Integer): %1;\n"
                               "var i: Integer; s, a, b: String;\nbegin\n"
                               "  Result := ''; s := '-';\n  for i := 1 to N do\n    %2\n"
                               "  if Length(s) > 1 then Result := s;\nend;\n"
                               "function Global(N: Integer): Integer;\n"
                               "var i: Integer; s, a, b: String;\nbegin\n"
                               "  s := '-';\n  for i := 1 to N do\n    %3\n"
                               "  Result := Length(g) + Length(s) - 1;\nend;")
                    .arg(QLatin1String(resultType), QLatin1String(body),
                         QString::fromLatin1(body).replace(QLatin1String("Result"),
                                                           QLatin1String("g")));
            QList<Diagnostic> diagnostics;
            auto program = Program::compile(source, Library(), &diagnostics);
            ASSERT_TRUE(program) << diagnostics.value(0).toString().toStdString() << "\n"
                                 << source.toStdString();
            for (const QString routine : {QStringLiteral("Build"), QStringLiteral("Global")}) {
                Executor ex(program);
                const long long before = requestedBytes.load();
                const QVariant result = ex.call(routine, {turns});
                const long long asked = requestedBytes.load() - before;
                const long long length = routine == QLatin1String("Build")
                                             ? VarToStr(result).size()
                                             : result.toLongLong();
                ASSERT_GE(length, turns) << body;
                EXPECT_LT(asked, length * 2 * 16)
                    << routine.toStdString() << " returning " << resultType << ": " << body;
            }
        }
    }
}
