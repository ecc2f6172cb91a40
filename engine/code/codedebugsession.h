#pragma once

#include "code/codeconnection.h"
#include "script/debugger.h"
#include "script/evaluator.h"
#include "script/program.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>
#include <thread>

namespace tolvaren {

class TCodeImplement;

// One debugging of a field's code: the program that calls fMain once per sample value, its
// compilation, and its run on a worker thread under the script debugger, while the window's
// thread sends the commands and reads the variables. The library functions are served by a
// host of id 10 for the project, current on the worker while the program runs, with copies
// of the side connections opened there, as the editor's preview has them.
class TCodeDebugSession
{
public:
    // `storedFunctions`: the project's stored-function prelude (empty for none).
    TCodeDebugSession(int projectId, QSqlDatabase repository, const QString &targetField,
                      const QVariantList &samples, const QString &code,
                      const TCodeSides &sides = {});
    ~TCodeDebugSession(); // stops a run and waits for its thread

    // "program debug;", the stored functions and the code indented by two blanks, the
    // variables, one assignment per sample value and the loop over fMain; lines end with a
    // carriage return. Sample literals are written in Pascal's own form (a point for the
    // decimals), whatever the workstation's format settings.
    static QString BuildDebugProgram(const QString &storedFunctions, const QString &code,
                                     const QString &targetField, const QVariantList &samples);
    static QString sampleLiteral(const QVariant &value);

    const QString &programText() const { return m_text; }

    // Compiles the program: the compiler's messages, then "Successfully compiled" when it
    // compiled. False when it did not (or while a run is in progress).
    bool compile(QStringList &messages);
    bool isCompiled() const { return m_program != nullptr; }

    enum class Start { StepInto, Run, RunTo };
    // Starts the compiled program on the worker thread: stopping at its first statement, or
    // only at breakpoints (or `line` for RunTo). `finished` is called on the worker when the
    // run ends with "Successfully executed" or the runtime error's text (empty when stopped).
    void start(Start how, const std::function<void(const QString &)> &finished, int line = 0);
    bool isRunning() const;
    // Ends the run at once, from the window's thread; waits for the worker.
    void stop();

    script::Debugger &debugger() { return m_debugger; }

private:
    void join();

    int m_projectId;
    QSqlDatabase m_repository;
    QString m_text;
    TCodeSides m_sides;
    std::unique_ptr<TCodeImplement> m_host;
    std::shared_ptr<const script::Program> m_program;
    std::unique_ptr<script::Executor> m_executor;
    script::Debugger m_debugger;
    std::thread m_worker;
    std::atomic<bool> m_running{false};
};

} // namespace tolvaren
