// What user code asks of the allocator, counted here rather than timed, so that the checks
// hold on a busy machine:
// - a text that a loop builds by appends grows in its own buffer: whatever the shape of the
//   append, the bytes asked while it runs stay proportional to the text's final size (a copy
//   of the whole text per append would make them grow with its square);
// - a script that makes ever longer texts stops with "Out of memory" before the memory it
//   holds at any moment passes its budget, copies made while a text grows included (the
//   process's resident peak, read from the kernel).
#include "format/variant.h"
#include "script/evaluator.h"
#include "script/program.h"

#include <QFile>

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstddef>

extern "C" void *__libc_malloc(size_t size);
extern "C" void *__libc_calloc(size_t count, size_t size);
extern "C" void *__libc_realloc(void *block, size_t size);
extern "C" void *__libc_memalign(size_t alignment, size_t size);
extern "C" void __libc_free(void *block);

namespace {

// Blocks past 128 KB are mapped on their own, whatever was freed before, so that a block
// that grows is remapped rather than copied as the realloc below assumes.
const int fixedMmapThreshold = mallopt(M_MMAP_THRESHOLD, 128 << 10);

std::atomic<long long> requestedBytes{0};
std::atomic<long long> liveBytes{0};
std::atomic<long long> peakLiveBytes{0};

void *counted(void *block, size_t requested)
{
    requestedBytes.fetch_add(static_cast<long long>(requested), std::memory_order_relaxed);
    if (block) {
        const long long live =
            liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(block)),
                                std::memory_order_relaxed) +
            static_cast<long long>(malloc_usable_size(block));
        long long peak = peakLiveBytes.load(std::memory_order_relaxed);
        while (live > peak &&
               !peakLiveBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
        }
    }
    return block;
}

void uncounted(void *block)
{
    if (block)
        liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(block)),
                            std::memory_order_relaxed);
}

} // namespace

// Every allocation of the process passes here; the counts are read around one run.
extern "C" void *malloc(size_t size)
{
    return counted(__libc_malloc(size), size);
}

extern "C" void *calloc(size_t count, size_t size)
{
    return counted(__libc_calloc(count, size), count * size);
}

extern "C" void *realloc(void *block, size_t size)
{
    // Counted as the old block freed and the new one made; a block that moves holds both for
    // a moment, which the peak cannot see here: large blocks are remapped, not copied.
    uncounted(block);
    return counted(__libc_realloc(block, size), size);
}

extern "C" void *aligned_alloc(size_t alignment, size_t size)
{
    return counted(__libc_memalign(alignment, size), size);
}

extern "C" void *memalign(size_t alignment, size_t size)
{
    return counted(__libc_memalign(alignment, size), size);
}

extern "C" int posix_memalign(void **block, size_t alignment, size_t size)
{
    *block = counted(__libc_memalign(alignment, size), size);
    return *block ? 0 : ENOMEM;
}

extern "C" void free(void *block)
{
    uncounted(block);
    __libc_free(block);
}

using namespace tolvaren;
using namespace tolvaren::script;

TEST(ScriptMemory, everyAppendChainGrowsTheTextInPlace)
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

// The resident size of the process: now, or its peak since the last reset of the peak.
long long residentBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Each script makes texts until its budget stops it; the process's resident peak while it
// runs stays within the budget and a little more for the interpreter's own small blocks.
TEST(ScriptMemory, longTextsStayInsideTheBudget)
{
    const qint64 budget = 32 << 20;
    const char *const bodies[] = {
        "s := 'abc'; while True do s := s + s;",
        "v := 'abc'; while True do v := v + v;",
        "s := '0123456789'; while True do s := s + 'x' + s;",
        "while True do s := s + StringOfChar('x', 100000);",
        "while True do s := s + StringOfChar('x', 30000) + 'y' + IntToStr(Length(s));",
        "t := StringOfChar('x', 3000000); s := t; while True do s := s + t;",
        "t := StringOfChar('x', 3000000); while True do begin s := t; s := s + t + 'x'; t := s; end;",
        "SetLength(a, 100); for i := 0 to 99 do a[i] := StringOfChar('y', 1000000);",
        "s := StringOfChar('x', 3000000); while True do s := s + Copy(s, 1, Length(s) div 2);",
        "s := StringOfChar('x', 3000000); while True do s := s + Copy(s, 1, Length(s) div 2) + '.';",
    };
    for (const char *body : bodies) {
        QList<Diagnostic> diagnostics;
        auto program = Program::compile(
            QStringLiteral("function Run: Variant;\n"
                           "var s, t: String; v: Variant; i: Integer; a: array of String;\n"
                           "begin\n  try\n    %1\n  except\n"
                           "    on E: Exception do Result := E.Message;\n  end;\nend;")
                .arg(QLatin1String(body)),
            Library(), &diagnostics);
        ASSERT_TRUE(program) << diagnostics.value(0).toString().toStdString();
        Executor ex(program);
        ex.setMemoryBudget(budget);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        ASSERT_TRUE(clear.open(QIODevice::WriteOnly) && clear.write("5") == 1); // peak := now
        clear.close();
        const long long before = residentBytes("VmRSS:");
        EXPECT_EQ(VarToStr(ex.call(0, {})), QStringLiteral("Out of memory")) << body;
        EXPECT_LE(residentBytes("VmHWM:") - before, budget + (1 << 20)) << body;
    }
}
