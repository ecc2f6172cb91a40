// User-code speed: compiling a 200-line script (the runs compile a field's code for every
// value), calling typical field functions a million times through the host boundary, and
// texts built by 100,000 and 800,000 appends of one and of several pieces, beside the same
// loops compiled by Free Pascal when fpc is on the PATH.
#include "script/evaluator.h"
#include "script/program.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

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

// The append loops: the same statement in the script and in the compiled program.
struct AppendForm
{
    const char *statement;
    int number; // the compiled program's form argument
};
const AppendForm appendForms[] = {
    {"s := s + 'x';", 1},
    {"s := s + 'a' + 'b';", 2},
    {"s := s + IntToStr(i) + ';';", 3},
};

// The compiled program: its form and count on the command line, it prints its own loop time
// in milliseconds and the length it built. Empty when fpc is not found or fails.
QString compileAppendProgram(const QTemporaryDir &dir)
{
    const QString fpc = QStandardPaths::findExecutable(QStringLiteral("fpc"));
    if (fpc.isEmpty() || !dir.isValid())
        return {};
    QString source = QStringLiteral("program appends;\n{$mode delphi}\nuses SysUtils;\n"
                                    "var s: String; i, n: Integer; t: QWord;\nbegin\n"
                                    "  n := StrToInt(ParamStr(2)); s := ''; t := GetTickCount64;\n"
                                    "  case StrToInt(ParamStr(1)) of\n");
    for (const AppendForm &f : appendForms)
        source += QStringLiteral("    %1: for i := 1 to n do %2\n")
                      .arg(f.number)
                      .arg(QLatin1String(f.statement));
    source += QStringLiteral("  end;\n  WriteLn(GetTickCount64 - t, ' ', Length(s));\nend.\n");
    QFile file(dir.filePath(QStringLiteral("appends.pas")));
    if (!file.open(QIODevice::WriteOnly) || file.write(source.toUtf8()) < 0)
        return {};
    file.close();
    QProcess compiler;
    compiler.setWorkingDirectory(dir.path());
    compiler.start(fpc, {QStringLiteral("-O2"), QStringLiteral("appends.pas")});
    if (!compiler.waitForFinished(120000) || compiler.exitCode() != 0)
        return {};
    return dir.filePath(QStringLiteral("appends"));
}

// Seconds of the compiled loop, or a negative number when it could not run.
double compiledAppendSeconds(const QString &program, int form, int count)
{
    if (program.isEmpty())
        return -1;
    QProcess process;
    process.start(program, {QString::number(form), QString::number(count)});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return -1;
    return QString::fromLatin1(process.readAllStandardOutput()).section(u' ', 0, 0).toDouble() /
           1000;
}

void measureAppends(const Library &library)
{
    QTemporaryDir dir;
    const QString compiled = compileAppendProgram(dir);
    if (compiled.isEmpty())
        std::printf("appends: fpc not found or failed, the script's figures alone\n");
    for (const AppendForm &form : appendForms) {
        for (int count : {100000, 800000}) {
            const auto program = Program::compile(
                QStringLiteral("function Build(N: Integer): Integer;\nvar s: String; i: Integer;\n"
                               "begin\n  for i := 1 to N do\n    %1\n  Result := Length(s);\nend;")
                    .arg(QLatin1String(form.statement)),
                library);
            Executor executor(program);
            const double start = cpuSeconds();
            const int length = executor.call(0, {count}).toInt();
            const double script = cpuSeconds() - start;
            const double native = compiledAppendSeconds(compiled, form.number, count);
            if (native > 0)
                std::printf("appends %-30s x %6d: script %7.3f s, fpc %7.3f s (%.1fx), length %d\n",
                            form.statement, count, script, native, script / native, length);
            else
                std::printf("appends %-30s x %6d: script %7.3f s, fpc (below 1 ms or not run), "
                            "length %d\n",
                            form.statement, count, script, length);
        }
    }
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

    measureAppends(library);
    return 0;
}
