// The code editor's work and the interpreter under it: compiling a 200-line field code behind
// 20 stored functions (what the editor's compile and save does), the preview of 1,000 rows
// (a compile-or-cached load, fMain and the two output lines per row), a text built by
// 100,000 appends beside the same loop in C++, and the debugger's cost per line event when
// no breakpoint is set (the same loop with and without the debugger attached). Processor
// time; figures only, nothing is asserted.
//
// Data lives in $TOLVAREN_BENCH_DIR (default /tmp/tolvaren-bench); the repository is made once
// and reused, its stored functions written again on every run.

#include "benchrepository.h"
#include "benchtables.h"
#include "code/coderecord.h"
#include "code/codeimplement.h"
#include "common/error.h"
#include "db/connectionfactory.h"
#include "db/firebirdroot.h"
#include "script/debugger.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>
#include <ctime>
#include <string>

using namespace tolvaren;

namespace {

double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

ConnectionDescription describeRepository()
{
    ConnectionArguments a;
    a.kind = tcFirebird;
    a.database = QDir(bench::benchDataDir()).filePath("codeeditor-repository.gdb");
    a.user = "SYSDBA";
    a.charSet = "UTF8";
    a.version = "3.0";
    return describeConnection(a);
}

// Project 1 with 20 private stored functions.
void storeFunctions(QSqlDatabase db)
{
    db.transaction();
    bench::benchExec(db, "DELETE FROM ZARN_FUNCOES");
    QSqlQuery project(db);
    project.exec("SELECT COUNT(*) FROM ZARN_CONVERSAO WHERE ZARN_CONVERSAO_ID = 1");
    if (project.next() && project.value(0).toInt() == 0)
        bench::benchExec(db, "INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO_ID, ZARN_CONVERSAO, "
                             "ZARN_BLOQUEADO) VALUES (1, 'bench', 'N')");
    project.finish();
    for (int i = 0; i < 20; ++i) {
        const QString name = QStringLiteral("Ajuda%1").arg(i);
        const QString header = name + QStringLiteral("(const S: String; N: Integer): String;");
        const QString code = QStringLiteral("function %1\nvar k: Integer;\nbegin\n  Result := '';\n"
                                            "  for k := 1 to N do\n    Result := Result + Trim(S);\n"
                                            "  Result := Copy(Result, 1, %2);\nend;")
                                 .arg(header)
                                 .arg(i + 5);
        QSqlQuery q(db);
        q.prepare("INSERT INTO ZARN_FUNCOES (ZARN_FUNCOES_ID, ZARN_FUNCOES_TYPE, ZARN_FUNCOES_HEADER, "
                  "ZARN_FUNCOES_NAME, ZARN_FUNCOES_CODE, ZARN_CONVERSAO_ID) VALUES (?, 2, ?, ?, ?, 1)");
        q.addBindValue(1000 + i);
        q.addBindValue(header);
        q.addBindValue(name);
        q.addBindValue(code);
        if (!q.exec())
            bench::dieWith("cannot store the functions");
    }
    db.commit();
}

// A field code of 200 lines: fMain and helper routines that call the stored functions.
QString fieldCode()
{
    QStringList lines{QStringLiteral("{Função Ponto de Entrada e Retorno Tolvaren}")};
    for (int i = 0; lines.size() < 188; ++i) {
        lines << QStringLiteral("function Passo%1(const S: String): String;").arg(i)
              << QStringLiteral("var t: String;") << QStringLiteral("begin")
              << QStringLiteral("  t := Ajuda%1(S, 2);").arg(i % 20)
              << QStringLiteral("  if Length(t) > %1 then t := Copy(t, 1, %1);").arg(i + 3)
              << QStringLiteral("  Result := UpperCase(t) + IntToStr(%1);").arg(i)
              << QStringLiteral("end;");
    }
    lines << QStringLiteral("function fMain(_AValue: Variant):Variant;") << QStringLiteral("var")
          << QStringLiteral("  s: String;") << QStringLiteral("begin")
          << QStringLiteral("  s := VarToStr(_AValue);") << QStringLiteral("  if s = '' then")
          << QStringLiteral("    Result := Null") << QStringLiteral("  else")
          << QStringLiteral("    Result := Passo0(s) + '-' + Passo1(s) + '-' + s;")
          << QStringLiteral("end;");
    return lines.join(u'\n');
}

QString appendProgram(int count)
{
    return QStringLiteral("var s: String; i: Integer;\nbegin\n  for i := 1 to %1 do\n"
                          "    s := s + 'x';\n  Total := Length(s);\nend.")
        .arg(count);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    activateFirebirdRoot(QDir(bench::benchDataDir()).filePath("firebird-root"));
    try {
        const ConnectionDescription description = describeRepository();
        const QString failure = bench::prepareBenchRepository(description);
        if (!failure.isEmpty())
            bench::dieWith(failure);
        const auto connection = TConnection::open(description, "codeeditor", true);
        QSqlDatabase db = connection->database();
        storeFunctions(db);
        const QString code = fieldCode();
        printf("field code: %lld lines, 20 stored functions\n",
               static_cast<long long>(code.count(u'\n') + 1));

        // The editor's compile: a new host (it reads the stored functions) and a compile.
        const int compiles = 50;
        double start = cpuSeconds();
        for (int i = 0; i < compiles; ++i) {
            TCodeImplement host({}, 1, 0, db, 2, false, false);
            if (!host.Compile(code, true))
                bench::dieWith("the field code does not compile");
        }
        printf("compile (host + compile)      %8.2f ms each\n", (cpuSeconds() - start) * 1000 / compiles);

        // The preview of 1,000 rows.
        QStringList memo;
        TCodeImplement host([&memo](const QString &line) { memo.append(line); }, 1, 0, db, 10, false);
        TVariantRecord record({QStringLiteral("valor")}, {ftString});
        start = cpuSeconds();
        for (int i = 0; i < 1000; ++i) {
            const QVariant value = QStringLiteral("valor %1").arg(i);
            record.setValues({value});
            host.Clear();
            host.FDataSet = &record;
            host.Run(code, true);
            host.GetValueMain(value, true);
        }
        printf("preview of 1,000 rows          %8.3f s (%lld memo lines)\n", cpuSeconds() - start,
               static_cast<long long>(memo.size()));

        // 100,000 appends in a script and in C++.
        script::Library library;
        library.addDeclarations(QStringLiteral("var Total: Integer;"));
        const auto program = script::Program::compile(appendProgram(100000), library);
        script::Executor appends(program);
        start = cpuSeconds();
        appends.runMain();
        const double scriptSeconds = cpuSeconds() - start;
        start = cpuSeconds();
        QString text;
        for (int i = 0; i < 100000; ++i) {
            text += u'x';
            asm volatile("" : : "r"(text.constData()) : "memory");
        }
        const double cppSeconds = cpuSeconds() - start;
        printf("100,000 appends: script %8.4f s, C++ %8.4f s (%.1fx), length %d\n", scriptSeconds,
               cppSeconds, scriptSeconds / cppSeconds, appends.global(QStringLiteral("Total")).toInt());

        // The debugger attached without breakpoints against the plain run.
        const auto loop = script::Program::compile(
            QStringLiteral("var i, n: Integer;\nbegin\n  for i := 1 to 2000000 do\n  begin\n"
                           "    n := n + i mod 7;\n    if n > 1000000 then n := 0;\n  end;\n  Total := n;\nend."),
            library);
        script::Executor plain(loop);
        start = cpuSeconds();
        plain.runMain();
        const double plainSeconds = cpuSeconds() - start;
        script::Executor debugged(loop);
        script::Debugger debugger;
        debugger.attach(&debugged);
        debugger.resume();
        start = cpuSeconds();
        debugged.runMain();
        const double debugSeconds = cpuSeconds() - start;
        printf("2,000,000 turns: plain %8.3f s, debugger %8.3f s (%.2fx, %.0f ns per line event)\n",
               plainSeconds, debugSeconds, debugSeconds / plainSeconds,
               (debugSeconds - plainSeconds) / 6e6 * 1e9);
    } catch (const Error &error) {
        bench::dieWith(error.message());
    }
    return 0;
}
