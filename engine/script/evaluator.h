#pragma once

#include "common/error.h"
#include "script/program.h"

#include <atomic>
#include <memory>
#include <vector>

namespace tolvaren::script {

class Debugger;

// A run-time error of a script: the message, where it happened and in which routine.
class ScriptError : public Error
{
public:
    ScriptError(const QString &message, int line, int column, int routine = -1)
        : Error(message), m_line(line), m_column(column), m_routine(routine)
    {
    }
    int line() const { return m_line; }
    int column() const { return m_column; }
    // Index of the script routine that failed; -1 for the main block.
    int routine() const { return m_routine; }
    // "[Runtime error] (line:column), bytecode(routine:line): message", the debugger's form.
    QString runtimeText() const;

private:
    int m_line;
    int m_column;
    int m_routine;
};

// The run was stopped on request (Executor::requestStop or the debugger): nothing to show.
class ScriptStopped : public Abort
{
};

// Runs a compiled program: owns its globals and its value stack. One executor serves one
// thread; requestStop() alone may be called from another thread.
class Executor
{
public:
    explicit Executor(std::shared_ptr<const Program> program);
    ~Executor();
    Executor(const Executor &) = delete;
    Executor &operator=(const Executor &) = delete;

    const Program &program() const { return *m_program; }

    // Calls a script routine with arguments converted to its parameter types; answers its
    // result (Unassigned for a procedure). Raises ScriptError for run-time errors, Error for
    // an unknown routine or a wrong argument count, ScriptStopped when stopped.
    QVariant call(int routineIndex, const QVariantList &args);
    QVariant call(const QString &name, const QVariantList &args);
    // Runs the main block, if any.
    void runMain();

    // Globals by name (any case); Unassigned for an unknown name.
    QVariant global(const QString &name) const;
    void setGlobal(const QString &name, const QVariant &value);
    // Every global back to its initial value ("Skip" starts False again).
    void resetGlobals();
    // Reads the workstation's format settings again (they are copied at creation).
    void refreshFormatSettings();

    // Ends the running call at its next statement, from any thread.
    void requestStop();

    // Debugger support: the debugger attaches itself.
    void setDebugger(Debugger *debugger);

    struct Frame
    {
        const Routine *routine = nullptr;
        int routineIndex = -1;
        Value *base = nullptr;
        int line = 0;
        int column = 0;
        int chunk = 0;
        size_t offset = 0;
    };
    const std::vector<Frame> &frames() const { return m_frames; }
    const std::vector<Value> &globalValues() const { return m_globals; }
    const TFormatSettings &settings() const { return m_settings; }

private:
    enum class Flow { Normal, Break, Continue, Exit };
    struct FrameGuard;

    QVariant invoke(int routineIndex, const QVariantList &args, bool main);
    Flow exec(const Stmt *s);
    Flow execList(const std::vector<StmtPtr> &list);
    Value eval(const Expr *e);
    // Reads a slot or literal in place; anything else is evaluated into `scratch`.
    const Value &evalRef(const Expr *e, Value &scratch);
    Value evalChecked(const Expr *e);
    Value evalBinary(const Expr *e);
    Value evalUnary(const Expr *e);
    Value evalIndex(const Expr *e);
    Value evalBuiltin(const Expr *e);
    Value callUser(const Expr *e);
    Value callHost(const Expr *e);
    bool setContains(const Expr *set, const Value &v);
    Value *lvalue(const Expr *e);
    Value *pushFrame(const Routine &r, int routineIndex);
    void popFrame();
    void statementHook(const Stmt *s);
    [[noreturn]] void fail(const Expr *e, const QString &message) const;
    [[noreturn]] void fail(const Stmt *s, const QString &message) const;
    int currentRoutine() const { return m_frames.empty() ? -1 : m_frames.back().routineIndex; }

    std::shared_ptr<const Program> m_program;
    std::vector<Value> m_globals;
    TFormatSettings m_settings;
    struct Chunk
    {
        std::unique_ptr<Value[]> data;
        size_t size = 0;
        size_t used = 0;
    };
    std::vector<Chunk> m_chunks;
    int m_chunk = 0;
    std::vector<Frame> m_frames;
    Value *m_base = nullptr;
    std::vector<ScriptError> m_handling; // errors whose handlers run, for a bare "raise"
    Debugger *m_debugger = nullptr;
    std::atomic<bool> m_hook{false}; // debugger attached or stop requested
    std::atomic<bool> m_stop{false};
    friend class Debugger;
};

} // namespace tolvaren::script
