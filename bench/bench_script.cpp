// User-code speed: compiling a 200-line script (the runs compile a field's code for every
// value) and calling typical field functions a million times through the host boundary.
#include "script/evaluator.h"
#include "script/program.h"

#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <ctime>

using namespace tolvaren;
using namespace tolvaren::script;

namespace {

// Processor time of this process: the figure that holds on a machine busy with other work.
double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

QString makeScript()
{
    QStringList lines;
    lines << QStringLiteral("type TfStringArray = array of string;")
          << QStringLiteral("const Separator = '-';")
          << QStringLiteral("var Total: Integer;");
    // Stored functions ahead of the field's code, as the host puts them.
    for (int i = 0; lines.size() < 186; ++i) {
        lines << QStringLiteral("function Helper%1(const S: String; N: Integer): String;").arg(i)
              << QStringLiteral("var k: Integer;")
              << QStringLiteral("begin")
              << QStringLiteral("  Result := '';")
              << QStringLiteral("  for k := 1 to N do")
              << QStringLiteral("    if Pos(S, Result) = 0 then Result := Result + Trim(S) else Inc(Total);")
              << QStringLiteral("  Result := Copy(Result, 1, %1) + IntToStr(N * %2);").arg(i + 1).arg(i)
              << QStringLiteral("end;");
    }
    lines << QStringLiteral("{Função Ponto de Entrada e Retorno Tolvaren}")
          << QStringLiteral("function fMain(_AValue: Variant): Variant;")
          << QStringLiteral("var")
          << QStringLiteral("  Text: String;")
          << QStringLiteral("begin")
          << QStringLiteral("  Text := UpperCase(Trim(_AValue));")
          << QStringLiteral("  if Copy(Text, 1, 3) = 'ABC' then")
          << QStringLiteral("    Result := Text + Separator + 'X'")
          << QStringLiteral("  else")
          << QStringLiteral("    Result := Copy(Text, 1, 10) + Separator + Text;")
          << QStringLiteral("end;");
    return lines.join(QLatin1Char('\n'));
}

} // namespace

int main()
{
    const QString source = makeScript();
    const int lineCount = int(source.count(QLatin1Char('\n'))) + 1;
    Library library;

    QList<Diagnostic> diagnostics;
    auto program = Program::compile(source, library, &diagnostics);
    if (!program) {
        std::printf("compile failed: %s\n", qPrintable(diagnostics.value(0).toString()));
        return 1;
    }
    const int compiles = 500;
    QElapsedTimer timer;
    double cpuStart = cpuSeconds();
    timer.start();
    for (int i = 0; i < compiles; ++i)
        program = Program::compile(source, library);
    const double compileMs = double(timer.nsecsElapsed()) / 1e6 / compiles;
    const double compileCpuMs = (cpuSeconds() - cpuStart) * 1e3 / compiles;
    std::printf("compile: %d lines in %.3f ms (processor time %.3f ms; mean of %d)\n", lineCount,
                compileMs, compileCpuMs, compiles);

    const QVariantList inputs[] = {{QStringLiteral("  abcdef  ")}, {QStringLiteral(" José da Silva ")}};
    const int calls = 1000000;
    auto measure = [&](const char *label, const std::function<qint64(int)> &call) {
        qint64 checksum = 0;
        const double cpuStart = cpuSeconds();
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < calls; ++i)
            checksum += call(i);
        const double seconds = double(t.nsecsElapsed()) / 1e9;
        const double cpu = cpuSeconds() - cpuStart;
        std::printf("%s: %d calls in %.3f s = %.0f calls/s (processor time %.3f s = %.0f calls/s;"
                    " checksum %lld)\n",
                    label, calls, seconds, calls / seconds, cpu, calls / cpu,
                    static_cast<long long>(checksum));
    };

    Executor executor(program);
    const int fMain = program->routineIndex(QStringLiteral("fMain"));
    measure("fMain", [&](int i) { return executor.call(fMain, inputs[i & 1]).toString().size(); });

    // The same work written directly in C++: the floor the interpreter is measured against
    // (it moves with the machine's load as the figure above does).
    measure("same work in C++", [&](int i) {
        const QString text = inputs[i & 1].first().toString().trimmed().toUpper();
        QVariant r;
        if (text.mid(0, 3) == QLatin1String("ABC"))
            r = text + QLatin1Char('-') + QLatin1Char('X');
        else
            r = text.mid(0, 10) + QLatin1Char('-') + text;
        return qint64(r.toString().size());
    });

    // A field function with a loop: every turn passes the stop check and every append the
    // memory budget.
    auto digits = Program::compile(QStringLiteral(R"(
function fMain(_AValue: Variant): Variant;
var
  Text, Digits: String;
  i: Integer;
begin
  Text := VarToStr(_AValue);
  Digits := '';
  for i := 1 to Length(Text) do
    if Pos(Copy(Text, i, 1), '0123456789') > 0 then
      Digits := Digits + Copy(Text, i, 1);
  Result := Digits;
end;
)"),
                                   library);
    Executor digitsExecutor(digits);
    const QVariantList documents[] = {{QStringLiteral("CPF 123.456.789-00")}, {QStringLiteral("(11) 98765-4321")}};
    measure("fMain with a loop over the text",
            [&](int i) { return digitsExecutor.call(0, documents[i & 1]).toString().size(); });

    // The fixed cost of one call through the host boundary.
    auto identity = Program::compile(
        QStringLiteral("function fMain(_AValue: Variant): Variant; begin Result := _AValue; end;"),
        library);
    Executor identityExecutor(identity);
    measure("fMain returning its value",
            [&](int i) { return identityExecutor.call(0, inputs[i & 1]).toString().size(); });
    return 0;
}
