// Runs every script of tests/scripts: each states what it must print, or the compile or
// run-time error it must end with, in comments:
//   // expect: <a line WriteLn prints>
//   // expect error: [Error] (line:column): text
//   // expect runtime error: (line:column): text
//   // expect header: <a declared routine's header, in order>
#include "format/variant.h"
#include "script/evaluator.h"
#include "script/program.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace tolvaren;
using namespace tolvaren::script;

namespace {

// The variable must be set before the tests are registered, because the list of scripts is read
// from this folder at that moment and again from each test.
QString scriptsDir()
{
    return QString::fromLocal8Bit(qgetenv("TOLVAREN_SOURCE_DIR")) + QStringLiteral("/engine/tests/scripts");
}

// What one script states about itself. An empty compileError means that the script must compile,
// and an empty runtimeError that it must run to its end.
struct Expectations
{
    QStringList output;
    QStringList headers;
    QString compileError;
    QString runtimeError;
};

Expectations readExpectations(const QString &source)
{
    Expectations e;
    // The pattern is not tied to the start of the line, so a marker may follow code. For "x := 1;
    // // expect runtime error: (3:5): text" the first group is " runtime error" and the second is
    // "(3:5): text". A plain "expect:" leaves the first group empty.
    static const QRegularExpression re(QStringLiteral("//\\s*expect( error| runtime error| header)?: ?(.*)$"));
    for (const QString &line : source.split(QLatin1Char('\n'))) {
        const auto m = re.match(line);
        if (!m.hasMatch())
            continue;
        const QString kind = m.captured(1).trimmed();
        // Both ends are trimmed here but not in what WriteLn records, so a printed line that
        // begins or ends with a space cannot match. "// expect:" with nothing after it stands for
        // an empty printed line.
        const QString text = m.captured(2).trimmed();
        // Output lines and headers add up in the order of the script, while a second error marker
        // of the same kind replaces the first.
        if (kind.isEmpty())
            e.output.append(text);
        else if (kind == QLatin1String("error"))
            e.compileError = text;
        else if (kind == QLatin1String("runtime error"))
            e.runtimeError = text;
        else
            e.headers.append(text);
    }
    return e;
}

// The host declarations of the user-code library, and a WriteLn that the tests read.
Library testLibrary(QStringList *output)
{
    Library lib;
    lib.addDeclarations(QStringLiteral(
        "type TfStringArray = array of string; TfVariantArray = array of variant;"
        " TRepFlag = (rfReplaceAll, rfIgnoreCase); TReplaceFlags = set of TRepFlag;"
        " TTypeConnection = (tcOrigem, tcDestino);"
        "var Skip: Boolean;"));
    // The function keeps the raw pointer, so the list must outlive the library and whatever runs
    // with it. Null is written as a word because VarToStr gives an empty text for it, and the two
    // could not be told apart in the output.
    lib.addFunction(QStringLiteral("procedure WriteLn(const V: Variant);"), [output](const QVariantList &a) {
        output->append(VarIsNull(a[0]) ? QStringLiteral("Null") : VarToStr(a[0]));
        return QVariant();
    });
    return lib;
}

// The parameter is the bare file name of a script, so each script is a test of its own and fails
// on its own.
class ScriptFiles : public testing::TestWithParam<QString>
{
};

TEST_P(ScriptFiles, producesItsExpectations)
{
    QFile file(scriptsDir() + QLatin1Char('/') + GetParam());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString source = QString::fromUtf8(file.readAll());
    const Expectations expected = readExpectations(source);

    QStringList output;
    const Library lib = testLibrary(&output);
    QList<Diagnostic> diagnostics;
    auto program = Program::compile(source, lib, &diagnostics);
    // A script with a compile error is done here: it must give exactly one diagnostic, and its
    // other expectations are not looked at. The size is asserted first because first() needs a
    // list that is not empty.
    if (!expected.compileError.isEmpty()) {
        ASSERT_FALSE(program) << "compiled although an error was expected";
        ASSERT_EQ(diagnostics.size(), 1);
        EXPECT_EQ(diagnostics.first().toString(), expected.compileError);
        return;
    }
    ASSERT_TRUE(program) << diagnostics.value(0).toString().toStdString();
    // Headers are compared only when the script states some, but then the whole list of routines
    // must agree, in order.
    if (!expected.headers.isEmpty()) {
        QStringList headers;
        for (const RoutineInfo &r : program->routines())
            headers.append(r.header());
        EXPECT_EQ(headers, expected.headers);
    }
    Executor executor(program);
    QString runtimeError;
    try {
        executor.runMain();
    } catch (const ScriptError &e) {
        // The message is inserted last, so a percent sign followed by a digit inside it is not
        // taken for a place to fill.
        runtimeError = QStringLiteral("(%1:%2): %3").arg(e.line()).arg(e.column()).arg(e.message());
    }
    EXPECT_EQ(runtimeError, expected.runtimeError);
    // The output is compared after a runtime error too, so a script must also state the lines it
    // prints before it fails.
    EXPECT_EQ(output, expected.output);
}

QStringList scriptFiles()
{
    // Sorting by name keeps the order of the tests the same on every file system.
    return QDir(scriptsDir()).entryList({QStringLiteral("*.pas")}, QDir::Files, QDir::Name);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptFiles, testing::ValuesIn(scriptFiles()),
                         [](const testing::TestParamInfo<QString> &info) {
                             // Test names may hold only letters, digits and underscores. The last
                             // four characters are the ".pas" that the file filter guarantees, and
                             // "for-loop.pas" becomes "for_loop". Two scripts whose names differ
                             // only in replaced characters would collide, which the test library
                             // refuses.
                             QString name = info.param;
                             name.chop(4);
                             return name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")),
                                                 QStringLiteral("_"))
                                 .toStdString();
                         });

} // namespace

namespace {

// Texts that must not compile, each with the diagnostic that says why: changes to a for
// loop's variable, case labels that overlap, and words of the language the interpreter does
// not support, which are named rather than reported as something else.
TEST(ScriptRefusals, eachWithADiagnosticThatNamesTheCause)
{
    // Positions count from 1 and point at the offending word: in the second case column 32 is the
    // i inside Inc(i), not the call. A label overlaps when it lies inside an earlier range, as 3
    // does in 1..5. Text labels are compared with their case, so 'Sim' is accepted beside 'sim'
    // and only the repeated 'sim' at column 33 is refused.
    struct Case
    {
        const char *source;
        const char *diagnostic;
    } cases[] = {
        {"var i: Integer;\nbegin\n  for i := 1 to 3 do\n    i := 5;\nend.",
         "[Error] (4:5): Assignment to FOR-Loop variable 'i'"},
        {"var i: Integer;\nbegin\n  for i := 1 to 3 do begin Inc(i); end;\nend.",
         "[Error] (3:32): Assignment to FOR-Loop variable 'i'"},
        {"procedure P(var x: Integer); begin end;\nvar i: Integer;\nbegin for i := 1 to 3 do P(i); end.",
         "[Error] (3:28): Assignment to FOR-Loop variable 'i'"},
        {"var i: Integer;\nbegin for i := 1 to 3 do TryStrToInt('1', i); end.",
         "[Error] (2:43): Assignment to FOR-Loop variable 'i'"},
        {"var i: Integer;\nbegin for i := 1 to 3 do for i := 1 to 2 do ; end.",
         "[Error] (2:30): Assignment to FOR-Loop variable 'i'"},
        {"var i: Integer;\nbegin\n  case i of\n    1: ;\n    2, 1: ;\n  end;\nend.",
         "[Error] (5:8): Duplicate case label"},
        {"var i: Integer;\nbegin case i of 1..5: ; 3: ; end; end.", "[Error] (2:25): Duplicate case label"},
        {"var c: Char;\nbegin case c of 'a'..'c': ; 'x', 'c'..'d': ; end; end.",
         "[Error] (2:37): Duplicate case label"},
        {"var s: String;\nbegin case s of 'sim': ; 'Sim', 'sim': ; end; end.",
         "[Error] (2:33): Duplicate case label"},
        {"begin\n  goto Fim;\nend.", "[Error] (2:3): 'goto' is not supported"},
        {"label Fim;\nbegin end.", "[Error] (1:1): 'label' is not supported"},
        {"var v: Variant;\nbegin v := nil; end.", "[Error] (2:12): 'nil' is not supported"},
        {"begin\n  try except on E: Exception do if E is Exception then ; end;\nend.",
         "[Error] (2:38): 'is' is not supported"},
        {"type T = class end;\nbegin end.", "[Error] (1:10): 'class' is not supported"},
        {"var f: file of Byte;\nbegin end.", "[Error] (1:8): 'file' is not supported"},
        {"var a: Integer;\n    b: Integer absolute a;\nbegin end.", "[Error] (2:16): 'absolute' is not supported"},
        {"begin\n  Self.Free;\nend.", "[Error] (2:3): 'Self' is not supported"},
        {"var v: Variant;\nbegin New(v); end.", "[Error] (2:7): 'New' is not supported"},
        {"var d: Double;\nbegin d := Integer(3.5); end.", "[Error] (2:12): Invalid typecast"},
        {"var i: Integer;\nbegin with i do ; end.", "[Error] (2:12): Record type required"},
    };
    QStringList output;
    const Library lib = testLibrary(&output);
    for (const Case &c : cases) {
        QList<Diagnostic> diagnostics;
        EXPECT_FALSE(Program::compile(QString::fromUtf8(c.source), lib, &diagnostics)) << c.source;
        // value(0) gives a default diagnostic when the list is empty, so a text that compiles by
        // mistake is reported and the remaining cases still run.
        EXPECT_EQ(diagnostics.value(0).toString(), QString::fromUtf8(c.diagnostic)) << c.source;
    }
}

} // namespace
