#pragma once

#include "common/error.h"
#include "script/program.h"

#include <QVarLengthArray>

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
//
// Limits that keep a script from taking the process down with it: at most 1,000 nested
// calls and no deeper than the thread's native stack allows ("Stack overflow"), and a
// memory budget for the texts and arrays the script holds ("Out of memory"). Both are
// run-time errors at the statement, which the script's try/except may catch.
class Executor
{
public:
    static constexpr qint64 DefaultMemoryBudget = qint64(512) << 20;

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

    // Ends the running call at its next statement or loop turn, from any thread.
    void requestStop();

    // Bytes of texts and arrays the script may hold at once; checked before each statement
    // makes a text or an array larger.
    void setMemoryBudget(qint64 bytes);
    qint64 memoryBudget() const { return m_budget; }
    // After this many statements and loop turns of one call the run ends as a stop ends it
    // (0, the default: no limit).
    void setStepLimit(quint64 steps);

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
    bool appendInPlace(const Stmt *s);
    void growText(const Expr *value, const Expr *target, Value &before, const Value &right,
                  bool rightIsTemporary);
    void growTextBy(const Expr *target, Value &before, const QVarLengthArray<Value, 8> &pieces);
    Flow execList(const std::vector<StmtPtr> &list);
    [[gnu::noinline]] Flow execFor(const Stmt *s);
    [[gnu::noinline]] Flow execWith(const Stmt *s);
    Value eval(const Expr *e);
    // Reads a slot or literal in place; anything else is evaluated into `scratch`.
    const Value &evalRef(const Expr *e, Value &scratch);
    Value evalChecked(const Expr *e);
    Value evalBinary(const Expr *e);
    Value evalUnary(const Expr *e);
    Value evalIndex(const Expr *e);
    [[gnu::noinline]] Value evalCast(const Expr *e);
    Value evalBuiltin(const Expr *e);
    Value evalMoreBuiltins(const Expr *e);
    Value callUser(const Expr *e);
    Value callHost(const Expr *e);
    bool setContains(const Expr *set, const Value &v);
    // The place an expression names. `owner`, when given, receives the aggregate that holds
    // the place (null for a variable), so that a reference to it can keep it alive.
    Value *lvalue(const Expr *e, std::shared_ptr<Aggregate> *owner = nullptr);
    Value *pushFrame(const Routine &r, int routineIndex);
    void popFrame();
    void statementHook(const Stmt *s);
    void loopHook(const Stmt *loop);
    void countStep();
    Value callFormat(const Expr *e, const QString &pattern);
    // Memory budget: `bytes` more are about to be held, beside `temporaries` bytes of texts
    // that no variable reaches yet (pieces of an append); raises "Out of memory" when the
    // script would then hold more than the budget. What is held is counted again every
    // m_countEvery bytes made, and whenever the last count plus what was made since could
    // pass the budget: so the script never holds more than its budget, even for a moment.
    void reserve(qint64 bytes, qint64 temporaries = 0)
    {
        m_madeSinceCount += bytes;
        if (m_madeSinceCount > m_countEvery
            || m_madeSinceCount > m_budget - m_lastHeld - temporaries) [[unlikely]]
            countHeld(bytes, temporaries);
    }
    void reserveItems(qint64 count, qint64 itemBytes);
    // A text a library routine made, counted against the budget.
    [[gnu::always_inline]] Value madeText(QString &&text)
    {
        reserve(qint64(text.size()) * 2);
        return Value::fromStr(std::move(text));
    }
    void countHeld(qint64 bytes, qint64 temporaries);
    qint64 heldBytes() const;
    [[noreturn]] void outOfMemory() const;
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
    std::atomic<bool> m_hook{false}; // debugger attached, stop requested or a step limit
    std::atomic<bool> m_stop{false};
    quint64 m_stepLimit = 0;
    quint64 m_steps = 0;
    qint64 m_budget = DefaultMemoryBudget;
    qint64 m_countEvery = DefaultMemoryBudget / 16; // bytes made between two counts
    qint64 m_madeSinceCount = 0;
    qint64 m_lastHeld = 0; // what the last count found
    const char *m_stackFloor = nullptr; // the native stack below this is kept free
    friend class Debugger;
};

} // namespace tolvaren::script
