#pragma once

#include "script/evaluator.h"

#include <QMutex>
#include <QSet>
#include <QWaitCondition>

#include <functional>

namespace tolvaren::script {

// Steps a script that an Executor runs. The executor's thread runs the script and blocks in
// the debugger while paused; any other thread (the debugger window) sends the commands,
// reads the variables while paused, and may stop the run.
//
// States: NotLoaded (no executor), Loaded (attached, not running), Running, Paused. A pause
// happens at a statement whose line differs from the previous event's (or after a loop
// jumps back): with step into at the next such statement, with step over at the next one
// not inside a deeper call, and at a breakpoint's line in every mode.
class Debugger
{
public:
    enum class State { NotLoaded, Loaded, Running, Paused };
    enum class Scope { Global, Local, Parameter };

    struct Variable
    {
        Scope scope = Scope::Global;
        QString routine; // the routine of a local or parameter
        QString name;
        QString value;   // as text: texts quoted, Null and Unassigned by name
    };
    struct StackEntry
    {
        QString routine; // "!MAIN" for the main block
        int line = 0;
    };

    Debugger();
    ~Debugger();

    void attach(Executor *executor); // null detaches
    State state() const;

    void setBreakpoint(int line, bool on);
    bool toggleBreakpoint(int line); // answers whether the line now has one
    bool hasBreakpoint(int line) const;
    void clearBreakpoints();

    // Before a run these choose how it starts; while paused they resume it.
    void stepInto();
    void stepOver();
    void resume(); // run to the next breakpoint or the end
    // While paused: run until the current routine has returned to its caller.
    void stepOut();
    // Run to the next statement on `line` (or an earlier breakpoint); before a run it sets
    // how the run starts.
    void runToLine(int line);
    // Pause at the next statement of a running script.
    void pause();
    // End the run: it raises ScriptStopped on the executor's thread.
    void stop();

    // Called on the executor's thread each time it pauses, before it blocks.
    void setPausedHandler(std::function<void(int line)> handler);
    // Blocks until the script pauses (true) or the run ends or the time passes (false); a
    // run that has not started yet is waited for.
    bool waitForPause(int timeoutMs);
    // Blocks until no run is in progress.
    bool waitForEnd(int timeoutMs);

    // While paused (from any thread): where the script stands and what it holds.
    int pausedLine() const;
    QList<StackEntry> callStack() const;
    QList<Variable> variables() const;
    // Globals, then the current routine's locals, then its parameters; empty when the
    // name is unknown or nothing is paused.
    QString valueOf(const QString &name, QString *routine = nullptr) const;

private:
    friend class Executor;
    enum class Mode { Run, StepInto, StepOver, StepOut, RunTo };
    void started();
    void finished();
    void onStatement(int line, int depth);
    void loopBack() { m_loopBack = true; }
    // A routine's first statement is a new event even on the line that paused last: a
    // statement that calls a routine twice stops at its breakpoint twice.
    void routineEntered() { m_lastLine = -1; }
    QList<Variable> variablesLocked() const;

    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    Executor *m_executor = nullptr;
    State m_state = State::NotLoaded;
    Mode m_mode = Mode::Run;
    int m_stepDepth = 0;
    int m_runToLine = 0;
    QSet<int> m_breakpoints;
    std::function<void(int)> m_pausedHandler;
    int m_pausedLine = 0;
    bool m_stopRequested = false;
    int m_runsEnded = 0;
    // Executor thread only.
    int m_lastLine = -1;
    int m_lastDepth = -1;
    bool m_loopBack = false;
};

} // namespace tolvaren::script
