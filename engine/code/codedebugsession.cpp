/*
 * Wraps a field's code in a small Pascal program, compiles it and runs it on a worker thread that
 * the script debugger controls. The constructor fixes the program text; compile() must then
 * succeed before start() does anything, since only it creates the executor that the debugger and
 * the worker use. The atomic m_running flag is how the two threads agree on whether a run is in
 * progress: compile() and start() turn back while it is set. Each run ends in a join, made by
 * stop(), by the next start() or by the destructor.
 */
#include "code/codedebugsession.h"

#include "code/codefunctions.h"
#include "code/codeimplement.h"
#include "common/error.h"
#include "common/fieldtype.h"
#include "format/formatfloat.h"
#include "format/formatsettings.h"
#include "format/variant.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace tolvaren {

namespace {

constexpr int DebugConnectionId = 10;

QStringList indented(const QString &text)
{
    // The pair is tried before the single characters, so "a\r\nb" gives two lines and not an empty
    // third one between them.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    for (const QString &line : text.split(breaks))
        lines.append(QStringLiteral("  ") + line);
    return lines;
}

} // namespace

QString TCodeDebugSession::sampleLiteral(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("''");
    if (VarIsNull(value))
        return QStringLiteral("null");
    const auto quoted = [](const QString &text) {
        // O'Brien becomes 'O''Brien', so the apostrophe does not end the literal.
        return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
    };
    if (isIntegerMetaType(value.typeId()))
        return value.toString();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: {
        // A literal the compiler reads, never the workstation's "1,5".
        TFormatSettings pascal = workstationFormatSettings();
        pascal.DecimalSeparator = u'.';
        pascal.ThousandSeparator = QChar();
        return FloatToStr(value.toDouble(), pascal);
    }
    case QMetaType::QByteArray:
        return quoted(QString::fromUtf8(value.toByteArray()));
    default:
        // Dates also end up here, so fMain receives them as text.
        return quoted(VarToStr(value));
    }
}

QString TCodeDebugSession::BuildDebugProgram(const QString &storedFunctions, const QString &code,
                                             const QString &targetField,
                                             const QVariantList &samples)
{
    QStringList lines{QStringLiteral("program debug;")};
    if (!storedFunctions.isEmpty())
        lines += indented(storedFunctions);
    lines += indented(code);
    lines << QStringLiteral("var") << QStringLiteral("  AValues: TfVariantArray;")
          << QStringLiteral("  AValue: Variant;") << QStringLiteral("  x: Integer;")
          << QStringLiteral("  ") + targetField + QStringLiteral(": Variant;")
          << QStringLiteral("begin")
          << QStringLiteral("  SetLength(AValues, %1);").arg(samples.size());
    // The literal goes in with the last arg(), so a "%1" inside a sample stays as it is. Samples 5
    // and null give "AValues[0] := 5;" and "AValues[1] := null;".
    for (int i = 0; i < samples.size(); ++i)
        lines << QStringLiteral("  AValues[%1] := %2;").arg(i).arg(sampleLiteral(samples.at(i)));
    lines << QStringLiteral("  for x := 0 to Length(AValues) - 1 do ") << QStringLiteral("  begin")
          << QStringLiteral("    AValue := AValues[x];")
          << QStringLiteral("    ") + targetField + QStringLiteral(" := fMain(AValue);")
          << QStringLiteral("  end;") << QStringLiteral("end.");
    return lines.join(u'\r');
}

TCodeDebugSession::TCodeDebugSession(int projectId, QSqlDatabase repository,
                                     const QString &targetField, const QVariantList &samples,
                                     const QString &code, const TCodeSides &sides)
    : m_projectId(projectId), m_repository(repository), m_sides(sides)
{
    m_host = std::make_unique<TCodeImplement>(TCodeImplement::Memo{}, projectId, 0, repository,
                                              DebugConnectionId, false);
    // The host must exist by now, because the stored functions are read through it.
    m_text = BuildDebugProgram(m_host->CodeFunctionsIndexes(), code, targetField, samples);
}

TCodeDebugSession::~TCodeDebugSession()
{
    // The worker uses the members through `this`, and destroying a thread that is still joinable
    // would end the process.
    stop();
    m_debugger.attach(nullptr);
}

bool TCodeDebugSession::compile(QStringList &messages)
{
    if (isRunning())
        return false;
    QList<script::Diagnostic> diagnostics;
    // The debugger holds a bare pointer to the executor, so it lets go before the executor is
    // destroyed.
    m_debugger.attach(nullptr);
    m_executor.reset();
    m_program = script::Program::compile(m_text, codeLibrary(), &diagnostics);
    for (const script::Diagnostic &d : std::as_const(diagnostics))
        messages.append(d.toString());
    if (!m_program)
        return false;
    messages.append(QStringLiteral("Successfully compiled"));
    m_executor = std::make_unique<script::Executor>(m_program);
    m_debugger.attach(m_executor.get());
    return true;
}

bool TCodeDebugSession::isRunning() const
{
    return m_running.load();
}

void TCodeDebugSession::join()
{
    if (m_worker.joinable())
        m_worker.join();
}

void TCodeDebugSession::start(Start how, const std::function<void(const QString &)> &finished,
                              int line)
{
    if (!m_executor || isRunning())
        return;
    // A finished worker still has to be joined, since assigning over a joinable thread ends the
    // process. For the same reason `finished`, which runs on the worker, must not call start() or
    // stop() itself.
    join();
    // The command is given before the thread exists, so it already holds at the first statement.
    switch (how) {
    case Start::StepInto: m_debugger.stepInto(); break;
    case Start::Run: m_debugger.resume(); break;
    case Start::RunTo: m_debugger.runToLine(line); break;
    }
    // Set here and not in the worker, so a stop() right after start() cannot miss the run.
    m_running.store(true);
    m_worker = std::thread([this, finished] {
        QString outcome;
        // Local to the worker, so the copies are opened and closed on the one thread that uses
        // them.
        TCodeSideConnections sides;
        try {
            QStringList problems;
            sides.open(m_host->codeConnection(), m_sides, &problems);
            m_host->Clear();
            // Library functions look for the host that is current on their thread.
            m_host->runAsCurrent([this] { m_executor->runMain(); });
            outcome = QStringLiteral("Successfully executed");
        } catch (const script::ScriptStopped &) {
        } catch (const script::ScriptError &e) {
            outcome = e.runtimeText();
        } catch (const Abort &) {
        } catch (const Error &e) {
            outcome = QStringLiteral("[Runtime error] (0:0), bytecode(0:0): ") + e.message();
        }
        m_running.store(false);
        if (finished)
            finished(outcome);
    });
}

void TCodeDebugSession::stop()
{
    if (isRunning())
        m_debugger.stop();
    // Joined even when no run is in progress, as a worker that ended by itself still needs it.
    join();
}

} // namespace tolvaren
