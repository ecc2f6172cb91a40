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

QString scriptsDir()
{
    return QString::fromLocal8Bit(qgetenv("TOLVAREN_SOURCE_DIR")) + QStringLiteral("/engine/tests/scripts");
}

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
    static const QRegularExpression re(QStringLiteral("//\\s*expect( error| runtime error| header)?: ?(.*)$"));
    for (const QString &line : source.split(QLatin1Char('\n'))) {
        const auto m = re.match(line);
        if (!m.hasMatch())
            continue;
        const QString kind = m.captured(1).trimmed();
        const QString text = m.captured(2).trimmed();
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
    lib.addFunction(QStringLiteral("procedure WriteLn(const V: Variant);"), [output](const QVariantList &a) {
        output->append(VarIsNull(a[0]) ? QStringLiteral("Null") : VarToStr(a[0]));
        return QVariant();
    });
    return lib;
}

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
    if (!expected.compileError.isEmpty()) {
        ASSERT_FALSE(program) << "compiled although an error was expected";
        ASSERT_EQ(diagnostics.size(), 1);
        EXPECT_EQ(diagnostics.first().toString(), expected.compileError);
        return;
    }
    ASSERT_TRUE(program) << diagnostics.value(0).toString().toStdString();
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
        runtimeError = QStringLiteral("(%1:%2): %3").arg(e.line()).arg(e.column()).arg(e.message());
    }
    EXPECT_EQ(runtimeError, expected.runtimeError);
    EXPECT_EQ(output, expected.output);
}

QStringList scriptFiles()
{
    return QDir(scriptsDir()).entryList({QStringLiteral("*.pas")}, QDir::Files, QDir::Name);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptFiles, testing::ValuesIn(scriptFiles()),
                         [](const testing::TestParamInfo<QString> &info) {
                             QString name = info.param;
                             name.chop(4);
                             return name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")),
                                                 QStringLiteral("_"))
                                 .toStdString();
                         });

} // namespace
