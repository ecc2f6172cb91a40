/*
 * Runs a resolved Program by walking its tree. A host enters through call or runMain; invoke sets
 * up a frame, exec runs statements, and eval, evalRef and lvalue give an expression's value, a
 * reference to it or its storage place. Variables are slots in m_globals or in frames cut from
 * chunks that do not move, so pointers to slots hold during nested calls. Library errors carry no
 * position until evalChecked or exec turns them into a ScriptError. The single flag m_hook guards
 * the slow work: stops, step counting and the debugger.
 */
#include "script/evaluator.h"

#include "format/datetime.h"
#include "format/formatdatetime.h"
#include "format/formatfloat.h"
#include "format/parsing.h"
#include "format/variant.h"
#include "script/builtins.h"
#include "script/debugger.h"

#include "format/formatstring.h"

#include <QDateTime>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <optional>

#include <pthread.h>

namespace tolvaren::script {

namespace {

// Deep recursion in a script must end in an error, not in a crash of the native stack.
constexpr size_t MaxCallDepth = 1000;
// Counted in values, not bytes. A routine whose frame is larger gets a chunk of its own size in
// pushFrame.
constexpr size_t ChunkSize = 4096;

inline const Value &deref(const Value &v)
{
    return v.kind == ValueKind::Ref ? *v.ref : v;
}

// A Char is held as a text, so its ordinal is the first UTF-16 unit: 'A' gives 65, and an empty
// text gives 0. The other kinds are read from the integer field.
inline qint64 ordinalOf(const Value &v)
{
    switch (v.kind) {
    case ValueKind::Bool:
        return v.b ? 1 : 0;
    case ValueKind::Str:
        return v.s.isEmpty() ? 0 : v.s.at(0).unicode();
    default:
        return v.i;
    }
}

// Trim and its kin remove blanks and control characters, as the run-time library does.
QString trimText(const QString &s, bool left, bool right)
{
    // The range [start, end) shrinks from both sides: "  ab " ends with start 2 and end 4. In a
    // text of blanks only, start reaches end first, the right loop does nothing and the result is
    // empty. An unchanged text is returned as it is, sharing its buffer.
    qsizetype start = 0, end = s.size();
    if (left) {
        while (start < end && s.at(start).unicode() <= ' ')
            ++start;
    }
    if (right) {
        while (end > start && s.at(end - 1).unicode() <= ' ')
            --end;
    }
    if (start == 0 && end == s.size())
        return s;
    return s.mid(start, end - start);
}

// UpperCase and LowerCase change only the letters a to z; the Ansi forms change every letter.
QString asciiCase(const QString &s, bool upper)
{
    // The scan first spares a copy when no letter changes; r.data() below gives r a buffer of its
    // own. Upper and lower ASCII letters lie 32 apart, 'a' being 97 and 'A' 65.
    const char16_t from = upper ? 'a' : 'A';
    const auto needsChange = [from](QChar c) { return c.unicode() >= from && c.unicode() <= from + 25; };
    if (std::none_of(s.cbegin(), s.cend(), needsChange))
        return s;
    QString r = s;
    QChar *p = r.data();
    for (qsizetype i = 0; i < r.size(); ++i) {
        const char16_t c = p[i].unicode();
        if (upper && c >= 'a' && c <= 'z')
            p[i] = QChar(char16_t(c - 32));
        else if (!upper && c >= 'A' && c <= 'Z')
            p[i] = QChar(char16_t(c + 32));
    }
    return r;
}

qint64 floatToInt(double d, bool round)
{
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4. trunc cuts toward zero.
    const double r = round ? std::nearbyint(d) : std::trunc(d);
    // The bounds are -2^63 and 2^63. The lower one is a valid qint64 and the upper one is not,
    // hence "<" on one side and ">=" on the other. Converting a double outside them, or one that
    // is not finite, is undefined in C++.
    if (!std::isfinite(r) || r < -9.2233720368547758e18 || r >= 9.2233720368547758e18)
        throw Error(QStringLiteral("Invalid floating point operation"));
    return qint64(r);
}

// A value of the ordinal type `type` with the ordinal `ordinal`: casts, Succ, Pred and the
// control variables of for loops.
Value ordinalValue(const Type *type, qint64 ordinal)
{
    // The ordinal may lie outside the type. A Char keeps the low 16 bits, so the successor of
    // 65535 is 0; a Boolean is true for anything but 0; an Integer is wrapped to its width; an
    // enumeration keeps the number as it is.
    switch (type->kind) {
    case TypeKind::Char:
        return Value::fromStr(QString(QChar(char16_t(ordinal))));
    case TypeKind::Boolean:
        return Value::fromBool(ordinal != 0);
    case TypeKind::Integer:
        return Value::fromInt(wrapInt(ordinal, type->width));
    default:
        return Value::fromInt(ordinal);
    }
}

// The lowest native stack address a script may reach on this thread. A quarter of the
// stack (at least 256 KB) stays free: enough for the deepest expression one routine may
// hold, a host function and the unwinding of the error.
const char *findStackFloor()
{
    // The stack grows downwards, so the floor is the lowest address plus the part kept free. A
    // null result, when the system cannot tell, makes the address test in callUser pass, and
    // MaxCallDepth remains the limit.
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0)
        return nullptr;
    void *low = nullptr;
    size_t size = 0;
    const bool ok = pthread_attr_getstack(&attr, &low, &size) == 0;
    pthread_attr_destroy(&attr);
    if (!ok || !low)
        return nullptr;
    // An 8 MB stack keeps 2 MB. A 512 KB stack has a quarter of 128 KB, raised to 256 KB. The cap
    // of one half matters for small stacks: 256 KB keeps 128 KB, where the minimum alone would
    // leave nothing to run on.
    const size_t keep = std::min(std::max<size_t>(size / 4, 256 * 1024), size / 2);
    return static_cast<const char *>(low) + keep;
}

const char *threadStackFloor()
{
    // Found once per thread, since each thread has its own stack; invoke drops the executor's copy
    // because the next call may come from another thread.
    thread_local const char *const floor = findStackFloor();
    return floor;
}

// Decodes a date the date routines work on; a value outside the years 1 to 9999 is an error.
DateTimeParts validDate(double value)
{
    const DateTimeParts parts = decodeDateTime(value);
    if (!parts.date.isValid())
        throw Error(QStringLiteral("Invalid date"));
    return parts;
}

// "A".."Z" and "a".."z" compared alike, as CompareText and SameText compare.
int compareTextAscii(const QString &a, const QString &b)
{
    // Letters are folded to upper case, which also settles their order against the signs between
    // 'Z' and 'a': "a" against "_" is 65 - 95, so "a" comes first. When one text begins with the
    // other, the shorter comes first: "ab" against "abc" gives -1.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
        if (x >= 'a' && x <= 'z')
            x -= 32;
        if (y >= 'a' && y <= 'z')
            y -= 32;
        if (x != y)
            return int(x) - int(y);
    }
    return int(a.size() - b.size());
}

// The six comparisons of two values of one kind.
template <typename T> bool relation(Op op, const T &x, const T &y)
{
    // Callers pass only the six comparison operators; any other would be taken for Ge.
    switch (op) {
    case Op::Eq: return x == y;
    case Op::Ne: return x != y;
    case Op::Lt: return x < y;
    case Op::Le: return x <= y;
    case Op::Gt: return x > y;
    default: return x >= y;
    }
}

} // namespace

QString ScriptError::runtimeText() const
{
    return QStringLiteral("[Runtime error] (%1:%2), bytecode(%3:%4): %5")
        .arg(m_line)
        .arg(m_column)
        .arg(m_routine)
        .arg(m_line)
        .arg(message());
}

// Undoes pushFrame on each way out of a call, errors included, so that exec can go on after a
// caught error with the frame and m_base of the routine that catches it. It must be declared after
// pushFrame has succeeded, or it would pop the caller's frame.
struct Executor::FrameGuard
{
    Executor &ex;
    Value *savedBase;
    ~FrameGuard()
    {
        ex.popFrame();
        ex.m_base = savedBase;
    }
};

Executor::Executor(std::shared_ptr<const Program> program)
    : m_program(std::move(program)), m_settings(workstationFormatSettings())
{
    // pushFrame reads the current chunk without asking whether there is one, so the first is made
    // here.
    m_chunks.push_back({std::make_unique<Value[]>(ChunkSize), ChunkSize, 0});
    m_frames.reserve(64);
    resetGlobals();
}

Executor::~Executor() = default;

// A record value points to a shared aggregate. Without the copy a script would write into the
// initial values held by the Program, which is const here and may serve other executors too.
void Executor::resetGlobals()
{
    m_globals.clear();
    m_globals.reserve(m_program->globals().size());
    for (const GlobalVar &g : m_program->globals())
        m_globals.push_back(g.initial.kind == ValueKind::Record ? copyRecord(g.initial) : g.initial);
}

void Executor::refreshFormatSettings()
{
    // The settings are otherwise read only in the constructor, so an executor keeps its formats
    // until this is called.
    m_settings = workstationFormatSettings();
}

// An unknown name gives an invalid QVariant here, whereas setGlobal raises an error for it.
QVariant Executor::global(const QString &name) const
{
    const int index = m_program->globalIndex(name);
    if (index < 0)
        return QVariant();
    return toVariant(m_globals[index]);
}

void Executor::setGlobal(const QString &name, const QVariant &value)
{
    const int index = m_program->globalIndex(name);
    if (index < 0)
        throw Error(QStringLiteral("Unknown identifier '%1'").arg(name));
    m_globals[index] = fromVariant(value, m_program->globals()[index].type);
}

void Executor::requestStop()
{
    // Statements and loops test only m_hook and look at m_stop behind it, so both must be set: in
    // a run without a debugger or step limit, m_stop alone would go unseen.
    m_stop.store(true);
    m_hook.store(true);
}

void Executor::setMemoryBudget(qint64 bytes)
{
    // Both floors keep the values above zero: a budget of 10 would give 10 / 16 = 0 for the
    // interval, which becomes 1. A budget of 0 or less turns into one byte, not into "no limit".
    m_budget = std::max<qint64>(bytes, 1);
    m_countEvery = std::max<qint64>(m_budget / 16, 1);
}

// Zero means no limit. The count starts anew with each outermost call, and steps are counted only
// in the hooks, so a limit needs m_hook set.
void Executor::setStepLimit(quint64 steps)
{
    m_stepLimit = steps;
    if (steps)
        m_hook.store(true);
}

void Executor::outOfMemory() const
{
    throw Error(QStringLiteral("Out of memory"));
}

void Executor::reserveItems(qint64 count, qint64 itemBytes)
{
    // Dividing the budget avoids the overflow that count * itemBytes could have. With a budget of
    // 1000 and items of 2 bytes, 500 pass and 501 fail. itemBytes must be above zero.
    if (count > m_budget / itemBytes)
        outOfMemory();
    reserve(count * itemBytes);
}

// Checks a coming allocation against what is really held. `temporaries` are bytes alive now that
// heldBytes cannot see, since no variable holds them. With a budget of 1000, 100 temporary bytes
// and 300 asked for, the variables may hold 600.
void Executor::countHeld(qint64 bytes, qint64 temporaries)
{
    m_madeSinceCount = 0;
    // A request too large by itself fails before the costly walk. Both tests subtract from the
    // budget instead of adding up the sizes, so a huge request cannot overflow.
    if (bytes > m_budget - temporaries)
        outOfMemory();
    m_lastHeld = heldBytes();
    if (m_lastHeld > m_budget - temporaries - bytes)
        outOfMemory();
    m_madeSinceCount = bytes; // about to be held, and not in the count yet
}

// What the script holds: the texts and arrays its globals and the frames of the running
// calls reach, each shared text or aggregate counted once.
qint64 Executor::heldBytes() const
{
    // Texts of this size and more are told apart by their buffer; smaller ones are counted
    // every time they are seen, which can only overstate.
    constexpr qsizetype SharedTextSize = 2048;
    // `seen` holds buffers and aggregates already counted. Two variables sharing a text of 3000
    // units count 6000 bytes once; two sharing one of 100 units count 200 bytes each.
    QSet<const void *> seen;
    qint64 total = 0;
    // A lambda cannot name itself, so it is handed itself as `self` to walk nested arrays and
    // records. The remaining kinds, Ref among them, add nothing.
    const auto add = [&](const auto &self, const Value &v) -> void {
        switch (v.kind) {
        case ValueKind::Str:
            if (v.s.size() >= SharedTextSize) {
                if (seen.contains(v.s.constData()))
                    return;
                seen.insert(v.s.constData());
            }
            total += qint64(v.s.size()) * 2;
            return;
        case ValueKind::Bytes:
        case ValueKind::Array:
        case ValueKind::Record:
            if (!v.agg || seen.contains(v.agg.get()))
                return;
            seen.insert(v.agg.get());
            total += v.agg->bytes.size() + qint64(v.agg->items.size() * sizeof(Value));
            for (const Value &item : v.agg->items)
                self(self, item);
            return;
        default:
            return;
        }
    };
    for (const Value &v : m_globals)
        add(add, v);
    // Walks each frame in full, parameters, locals and unnamed slots alike.
    for (const Frame &f : m_frames) {
        for (size_t i = 0; i < f.routine->frame.size(); ++i)
            add(add, f.base[i]);
    }
    return total;
}

void Executor::setDebugger(Debugger *debugger)
{
    m_debugger = debugger;
    m_hook.store(debugger != nullptr || m_stop.load());
}

// Raises in every case, which is why callers may end a branch with it and return no value. The
// routine's name is taken at the moment of the error, so this has to run before the frame is
// popped.
void Executor::fail(const Expr *e, const QString &message) const
{
    throw ScriptError(message, e->line, e->column, currentRoutine());
}

void Executor::fail(const Stmt *s, const QString &message) const
{
    throw ScriptError(message, s->line, s->column, currentRoutine());
}

// Reserves the slots of a call and returns the first. They still hold what earlier frames left
// there, so the caller must fill each one; invoke and callUser do so from the arguments and the
// routine's frame template.
Value *Executor::pushFrame(const Routine &r, int routineIndex)
{
    if (m_frames.size() >= MaxCallDepth)
        throw Error(QStringLiteral("Stack overflow"));
    const size_t n = r.frame.size();
    Chunk *c = &m_chunks[m_chunk];
    // A frame is not split. With 4090 of 4096 slots used, a frame of 10 goes to the next chunk and
    // the last 6 slots stay idle until the calls return.
    if (c->used + n > c->size) {
        ++m_chunk;
        // Chunks past the current one hold no live frame, so one that is too small may be
        // replaced. Adding to m_chunks can move the Chunk objects but not their arrays, so slot
        // pointers hold, while `c` has to be fetched again.
        if (m_chunk == int(m_chunks.size()) || m_chunks[m_chunk].size < n) {
            const size_t size = std::max(ChunkSize, n);
            Chunk fresh{std::make_unique<Value[]>(size), size, 0};
            if (m_chunk == int(m_chunks.size()))
                m_chunks.push_back(std::move(fresh));
            else
                m_chunks[m_chunk] = std::move(fresh);
        }
        c = &m_chunks[m_chunk];
        c->used = 0;
    }
    Value *base = c->data.get() + c->used;
    Frame f;
    f.routine = &r;
    f.routineIndex = routineIndex;
    f.base = base;
    f.chunk = m_chunk;
    f.offset = c->used;
    c->used += n;
    m_frames.push_back(f);
    return base;
}

void Executor::popFrame()
{
    // Putting back the saved offset frees the slots and also returns to the earlier chunk if the
    // frame had opened a new one. The chunks stay allocated, and the values in the slots stay
    // until a later frame overwrites them.
    const Frame &f = m_frames.back();
    m_chunk = f.chunk;
    m_chunks[m_chunk].used = f.offset;
    m_frames.pop_back();
}

QVariant Executor::call(const QString &name, const QVariantList &args)
{
    const int index = m_program->routineIndex(name);
    if (index < 0)
        throw Error(QStringLiteral("Unknown identifier '%1'").arg(name));
    return call(index, args);
}

QVariant Executor::call(int routineIndex, const QVariantList &args)
{
    return invoke(routineIndex, args, false);
}

void Executor::runMain()
{
    if (m_program->hasMainBlock())
        invoke(-1, {}, true);
}

// The way in for the host. A host function may come back here while a script runs; such an inner
// call gets its own frame but shares the stop flag, the step count and the debugger session of the
// outermost one.
QVariant Executor::invoke(int routineIndex, const QVariantList &args, bool main)
{
    const Routine &r = main ? m_program->mainRoutine() : m_program->resolvedRoutines().at(routineIndex);
    if (!main && args.size() != r.paramCount)
        throw Error(QStringLiteral("Invalid number of parameters"));
    const bool outermost = m_frames.empty();
    if (outermost) {
        // Clears what an earlier run left behind. A stop asked for through the debugger before the
        // run is set again by started().
        m_stop.store(false);
        m_steps = 0;
        m_hook.store(m_debugger != nullptr || m_stepLimit != 0);
        m_stackFloor = nullptr; // found at the first script call, on this call's thread
    }
    // Arguments for var parameters live here while the call runs.
    QVarLengthArray<Value, 2> byRef;
    Value *saved = m_base;
    Value *base = pushFrame(r, routineIndex);
    FrameGuard guard{*this, saved};
    // The template gives each slot its starting value. Records are copied, since otherwise all
    // calls of the routine would write into one aggregate.
    for (size_t j = 0; j < r.frame.size(); ++j) {
        const Value &t = r.frame[j];
        base[j] = t.kind == ValueKind::Record ? copyRecord(t) : t;
    }
    for (int i = 0; i < r.paramCount; ++i) {
        if (r.modes[i] == ParamMode::Var || r.modes[i] == ParamMode::Out) {
            // The array gets its full size before the first address is taken: growing it later
            // would move the values and leave the Refs dangling. What the script writes to these
            // parameters is dropped with the array; `args` stays as it was.
            if (byRef.isEmpty())
                byRef.resize(r.paramCount);
            byRef[i] = fromVariant(args[i], r.paramTypes[i]);
            base[i] = Value::fromRef(&byRef[i]);
        } else {
            base[i] = fromVariant(args[i], r.paramTypes[i]);
        }
    }
    m_base = base;
    // Arguments are converted before this point, so a bad one raises an error without a started()
    // that would lack its finished().
    if (m_debugger && outermost)
        m_debugger->started();
    try {
        exec(r.body);
    } catch (...) {
        // Needed for errors and stops alike: without it the state would stay Running and
        // waitForEnd would sleep until its time runs out.
        if (m_debugger && outermost)
            m_debugger->finished();
        throw;
    }
    if (m_debugger && outermost)
        m_debugger->finished();
    if (r.resultSlot < 0)
        return QVariant();
    // The frame is left now: a text result leaves with its only reference, so that the
    // caller may change it without a copy.
    Value &result = base[r.resultSlot];
    if (result.kind == ValueKind::Str)
        return QVariant(std::move(result.s));
    return toVariant(result);
}

void Executor::countStep()
{
    // A limit of 100 lets 100 steps pass and ends the run at the 101st. It raises ScriptStopped,
    // which the try..except of exec passes on instead of handling.
    if (m_stepLimit && ++m_steps > m_stepLimit)
        throw ScriptStopped();
}

// Runs between two turns of a loop. loopBack makes the next statement a new event even if its line
// is the same, so a loop written on one line pauses once per turn.
void Executor::loopHook(const Stmt *loop)
{
    countStep();
    if (m_stop.load())
        throw ScriptStopped();
    if (m_debugger) {
        m_debugger->loopBack();
        // A body of empty blocks reports nothing: the loop's own line is where it pauses.
        if (loop->silentBody)
            statementHook(loop);
    }
}

void Executor::statementHook(const Stmt *s)
{
    countStep();
    // Tested before the debugger hears of the statement, so a stopped run does not pause again,
    // and once more after it, because stop() may have come while onStatement was blocking.
    if (m_stop.load())
        throw ScriptStopped();
    if (!m_frames.empty()) {
        // Set before the debugger may block: its call stack reads the line from the frame while
        // the script is paused.
        m_frames.back().line = s->line;
        m_frames.back().column = s->column;
    }
    if (m_debugger)
        m_debugger->onStatement(s->line, int(m_frames.size()));
    if (m_stop.load())
        throw ScriptStopped();
}

Executor::Flow Executor::execList(const std::vector<StmtPtr> &list)
{
    for (const StmtPtr &s : list) {
        // Break, Continue or Exit skips the rest of the list and goes up to the enclosing loop or
        // call.
        const Flow f = exec(s.get());
        if (f != Flow::Normal)
            return f;
    }
    return Flow::Normal;
}

// "s := s + x", "s := s + a + b + ...": the text grows in its own buffer instead of being
// copied into a new one for every piece, so a loop that builds a text is linear. The pieces
// are read first, in Pascal's order; a piece that changed the variable, or one that is not a
// text under the variant rules, takes the plain path.
bool Executor::appendInPlace(const Stmt *s)
{
    // Answers false only before any piece has been evaluated. The plain path then evaluates the
    // whole statement itself, so a function called in a piece does not run twice.
    const Expr *target = s->target.get();
    if (target->kind != ExprKind::Local && target->kind != ExprKind::LocalRef
        && target->kind != ExprKind::Global)
        return false;
    // The chain's operators from the outermost in: ((target + p1) + p2) + ... + pn.
    QVarLengthArray<const Expr *, 8> chain;
    // For "s := s + a + b" the chain holds (s + a) + b and then s + a, and the walk ends at s.
    // Reading the chain from its end gives a before b. If the leftmost operand is not the target,
    // as in "s := x + s", nothing can grow in place.
    const Expr *left = s->value.get();
    while (left->kind == ExprKind::Binary && left->op == Op::Add
           && (left->mode == ModeString || left->variantOp)) {
        chain.append(left);
        left = left->args[0].get();
    }
    if (chain.isEmpty() || left->kind != target->kind || left->slot != target->slot)
        return false;
    Value *place = lvalue(target);
    if (place->kind != ValueKind::Str)
        return false;
    // Besides keeping the text as it was read, this second reference makes any write to the
    // variable go to another buffer, which is how growText and growTextBy notice a change.
    Value before = *place; // Pascal reads the left side first
    try {
        // A single piece needs no list and no copy. evalRef fills scratch only for a computed
        // value, so comparing the addresses tells whether the piece is a temporary.
        if (chain.size() == 1) {
            Value scratch;
            const Value &right = evalRef(chain[0]->args[1].get(), scratch);
            growText(chain[0], target, before, right, &right == &scratch);
            return true;
        }
        QVarLengthArray<Value, 8> pieces;
        for (qsizetype i = chain.size() - 1; i >= 0; --i)
            pieces.append(eval(chain[i]->args[1].get()));
        growTextBy(target, before, pieces);
    } catch (const ScriptError &) {
        throw;
    } catch (const Error &err) {
        fail(chain[0], err.message()); // "Out of memory" at the operator, as the plain path says it
    }
    return true;
}

void Executor::growText(const Expr *value, const Expr *target, Value &before, const Value &right,
                        bool rightIsTemporary)
{
    Value *place = lvalue(target);
    // A different buffer or size means that evaluating the piece changed the variable. The sum is
    // then built from `before`, the text as it was read, and replaces what the piece wrote.
    if (right.kind != ValueKind::Str || place->kind != ValueKind::Str
        || place->s.constData() != before.s.constData() || place->s.size() != before.s.size()) {
        if (right.kind == ValueKind::Str)
            reserve((qint64(before.s.size()) + right.s.size()) * 2);
        Value sum = value->variantOp ? variantBinary(Op::Add, before, right, m_settings)
                                     : Value::fromStr(before.s + right.s);
        place = lvalue(target);
        *place = std::move(sum);
        return;
    }
    // Drops the second reference; with it in place the text would count as shared, and append
    // would copy it whole.
    before = Value();
    // A text that another value shares, itself included, is copied whole into a new buffer
    // while the old one is still held.
    const bool copied = &right == place || !place->s.isDetached();
    // A text of 1000 units with 10 added asks for 20 bytes if its buffer is its own, and for 2020
    // if it is shared. The second argument names the piece's own buffer, which is alive but which
    // heldBytes cannot find in any variable.
    reserve((copied ? qint64(place->s.size()) + right.s.size() : qint64(right.s.size())) * 2,
            rightIsTemporary && right.s.isDetached() ? qint64(right.s.size()) * 2 : 0);
    // In "s := s + s" the source is the target itself. The extra QString holds the old buffer
    // while the target moves to a new one.
    if (&right == place)
        place->s.append(QString(right.s));
    else
        place->s.append(right.s);
}

// The form for two pieces or more. The pieces are values of their own, so one that shares the
// target's buffer makes the target count as shared, and the first append moves the target to a new
// buffer while the piece keeps the old one.
void Executor::growTextBy(const Expr *target, Value &before, const QVarLengthArray<Value, 8> &pieces)
{
    Value *place = lvalue(target);
    // The same test as in growText: the variable must still hold the very buffer that was read.
    // One piece that is not a text also rules out growing in place.
    bool inPlace = place->kind == ValueKind::Str && place->s.constData() == before.s.constData()
                   && place->s.size() == before.s.size();
    qint64 added = 0;
    qint64 temporaries = 0; // pieces that no variable holds, made for this statement
    for (const Value &piece : pieces) {
        inPlace = inPlace && piece.kind == ValueKind::Str;
        added += piece.kind == ValueKind::Str ? piece.s.size() : 0;
        // A detached text has no other owner, so no variable holds it and heldBytes will miss it.
        temporaries += piece.kind == ValueKind::Str && piece.s.isDetached() ? piece.s.size() : 0;
    }
    if (!inPlace) {
        // Operator by operator, from the text as it was read: two texts join under either
        // rule, anything else follows the variant rules.
        Value sum = std::move(before);
        for (const Value &piece : pieces) {
            if (sum.kind == ValueKind::Str && piece.kind == ValueKind::Str) {
                reserve((qint64(sum.s.size()) + piece.s.size()) * 2);
                sum.s.append(piece.s);
            } else {
                sum = variantBinary(Op::Add, sum, piece, m_settings);
            }
        }
        *lvalue(target) = std::move(sum);
        return;
    }
    before = Value();
    // A text of 1000 units with pieces of 3 and 4 asks for 14 bytes when it grows in its own
    // buffer, and for 2014 when a shared one has to be copied.
    reserve((place->s.isDetached() ? added : place->s.size() + added) * 2, temporaries * 2);
    for (const Value &piece : pieces)
        place->s.append(piece.s);
}

Executor::Flow Executor::exec(const Stmt *s)
{
    // A block is no stopping place: the statements in it report themselves. The relaxed load is
    // enough here because a flag seen one statement late does no harm.
    if (s->kind != StmtKind::Block && m_hook.load(std::memory_order_relaxed)) [[unlikely]]
        statementHook(s);
    switch (s->kind) {
    case StmtKind::Empty:
        return Flow::Normal;
    case StmtKind::Assign: {
        const Expr *target = s->target.get();
        // Writing one character of a text. Value and index are evaluated before the place is
        // taken, as either may run code that moves it. Positions count from 1, so 0 and size + 1
        // are out of range; an empty value stores the null character.
        if (target->kind == ExprKind::Index && target->args[0]->type->kind == TypeKind::String) {
            Value v = eval(s->value.get());
            const qint64 index = eval(target->args[1].get()).i;
            Value *str = lvalue(target->args[0].get());
            if (index < 1 || index > str->s.size())
                fail(target, QStringLiteral("Out of range"));
            str->s[index - 1] = v.s.isEmpty() ? QChar() : v.s.at(0);
            return Flow::Normal;
        }
        if (appendInPlace(s))
            return Flow::Normal;
        // The value comes before the place: evaluating it may resize an array that holds the
        // target, and a pointer taken earlier would dangle.
        Value v = eval(s->value.get());
        *lvalue(target) = std::move(v);
        return Flow::Normal;
    }
    case StmtKind::Call:
        eval(s->value.get());
        return Flow::Normal;
    case StmtKind::If:
        if (eval(s->value.get()).b)
            return exec(s->thenStmt.get());
        if (s->elseStmt)
            return exec(s->elseStmt.get());
        return Flow::Normal;
    case StmtKind::Block:
        return execList(s->body);
    // Every loop turn passes the hook, so that even a loop with an empty body can be stopped
    // or paused.
    case StmtKind::While:
        while (eval(s->value.get()).b) {
            // Normal and Continue both go on to the hook and the next test; only Break and Exit
            // leave the loop.
            const Flow f = exec(s->thenStmt.get());
            if (f == Flow::Break)
                break;
            if (f == Flow::Exit)
                return f;
            if (m_hook.load(std::memory_order_relaxed)) [[unlikely]]
                loopHook(s);
        }
        return Flow::Normal;
    case StmtKind::Repeat:
        for (;;) {
            // Continue leaves the body but still reaches the condition below, and a true condition
            // ends the loop.
            const Flow f = execList(s->body);
            if (f == Flow::Break)
                break;
            if (f == Flow::Exit)
                return f;
            if (eval(s->value.get()).b)
                break;
            if (m_hook.load(std::memory_order_relaxed)) [[unlikely]]
                loopHook(s);
        }
        return Flow::Normal;
    case StmtKind::For:
        return execFor(s);
    case StmtKind::With:
        return execWith(s);
    case StmtKind::Case: {
        // The value is evaluated once and the first matching label wins. Labels are read from
        // their literal fields without being evaluated, so they must be constants. A range
        // includes both ends: 3..5 matches 3, 4 and 5.
        const Value v = eval(s->value.get());
        for (const CaseArm &arm : s->arms) {
            for (const ExprPtr &label : arm.labels) {
                bool match;
                try {
                    if (label->kind == ExprKind::Range) {
                        match = variantBinary(Op::Ge, v, label->args[0]->literal, m_settings).b
                            && variantBinary(Op::Le, v, label->args[1]->literal, m_settings).b;
                    } else if (v.kind == ValueKind::Int && label->literal.kind == ValueKind::Int) {
                        match = v.i == label->literal.i;
                    } else {
                        match = variantEquals(v, label->literal, m_settings);
                    }
                } catch (const ScriptError &) {
                    throw;
                } catch (const Error &err) {
                    // Comparing a variant with a label may raise a library error, which has no
                    // position; it gets that of the case value.
                    fail(s->value.get(), err.message());
                }
                if (match)
                    return exec(arm.body.get());
            }
        }
        if (s->elseStmt)
            return exec(s->elseStmt.get());
        return Flow::Normal;
    }
    case StmtKind::Exit:
        if (s->value)
            m_base[s->onSlot] = eval(s->value.get());
        return Flow::Exit;
    case StmtKind::Break:
        return Flow::Break;
    case StmtKind::Continue:
        return Flow::Continue;
    case StmtKind::TryFinally: {
        Flow f;
        try {
            f = execList(s->body);
        } catch (...) {
            // While a stop is pending, statementHook raises again at the handler's first
            // statement, so a finally block cannot hold up the stop. Otherwise the handler runs,
            // its flow is ignored and the error goes on.
            execList(s->handler);
            throw;
        }
        const Flow after = execList(s->handler);
        // A Break, Continue or Exit in the finally part replaces the flow of the body: after an
        // Exit in the body, a Break in the handler gives Break.
        return after != Flow::Normal ? after : f;
    }
    case StmtKind::TryExcept: {
        const size_t depth = m_frames.size();
        // The error is only stored in the catch clauses, and the handler runs after them, outside
        // C++ exception handling. ScriptError is caught ahead of Error because it has its own
        // position; a plain Error gets that of the try statement.
        std::optional<ScriptError> caught;
        try {
            return execList(s->body);
        } catch (const ScriptError &err) {
            caught = err;
        } catch (const ScriptStopped &) {
            throw;
        } catch (const Error &err) {
            caught = ScriptError(err.message(), s->line, s->column, currentRoutine());
        }
        Q_ASSERT(m_frames.size() == depth);
        Q_UNUSED(depth);
        // A list, because handlers nest: a bare raise takes the innermost error. Pop removes the
        // entry on each way out, also when the handler itself raises.
        m_handling.push_back(*caught);
        struct Pop
        {
            std::vector<ScriptError> &list;
            ~Pop() { list.pop_back(); }
        } pop{m_handling};
        // The form with a statement of its own may name a variable for the error: onSlot is then 0
        // or more, and the slot gets an exception record whose first field is the message. A
        // negative slot means that no name was given.
        if (s->thenStmt) {
            if (s->onSlot >= 0) {
                Value e = defaultValue(&BuiltinTypes::get().exceptionType);
                e.agg->items[0] = Value::fromStr(caught->message());
                m_base[s->onSlot] = std::move(e);
            }
            return exec(s->thenStmt.get());
        }
        return execList(s->handler);
    }
    case StmtKind::Raise: {
        if (!s->value) {
            if (m_handling.empty())
                fail(s, QStringLiteral("Re-raising an exception only allowed in exception handler"));
            // Throws the stored error itself, so its first line, column and routine are kept.
            throw m_handling.back();
        }
        const Value v = eval(s->value.get());
        // Either an exception record, whose first item is the message, or a plain text can be
        // raised.
        const QString message = v.kind == ValueKind::Record ? v.agg->items[0].s : v.s;
        throw ScriptError(message, s->line, s->column, currentRoutine());
    }
    }
    return Flow::Normal;
}

// Kept out of exec(), whose size decides how well the common statements are compiled.
Executor::Flow Executor::execFor(const Stmt *s)
{
    Value first, last;
    // Both limits are read once, the start before the end. Changing a variable used in them does
    // not alter the number of turns.
    const qint64 from = ordinalOf(evalRef(s->value.get(), first));
    const qint64 to = ordinalOf(evalRef(s->limit.get(), last));
    Value *var = lvalue(s->target.get());
    // A loop that makes no turn leaves its control variable as it was.
    if (s->downto ? from < to : from > to)
        return Flow::Normal;
    const Type *type = s->target->type;
    const bool integral = type->kind == TypeKind::Integer || type->kind == TypeKind::Enum;
    // The counter lives apart from the variable, so a body that writes the variable does not
    // change the turns. The end is tested after the body: 1 to 3 runs 1, 2, 3 and leaves 3, and
    // with a limit at the top of qint64 the counter is not stepped past it.
    for (qint64 i = from;; s->downto ? --i : ++i) {
        // Setting two fields spares building and assigning a whole Value on each turn.
        if (integral) {
            var->kind = ValueKind::Int;
            var->i = i;
        } else {
            *var = ordinalValue(type, i);
        }
        const Flow f = exec(s->thenStmt.get());
        if (f == Flow::Break)
            break;
        if (f == Flow::Exit)
            return f;
        // Leaves before the hook, so the last turn is not reported as a jump back.
        if (i == to)
            break;
        if (m_hook.load(std::memory_order_relaxed)) [[unlikely]]
            loopHook(s);
    }
    return Flow::Normal;
}

Executor::Flow Executor::execWith(const Stmt *s)
{
    // A record that has a place is used through a Ref, so that writes in the body reach it. The
    // owner held in the Ref keeps its aggregate alive even if the body gives the variable or the
    // array around it a new one. Any other expression is evaluated into the slot.
    if (s->byRef) {
        std::shared_ptr<Aggregate> owner;
        Value *record = lvalue(s->target.get(), &owner);
        m_base[s->onSlot] = Value::fromRef(record, std::move(owner));
    } else {
        m_base[s->onSlot] = eval(s->target.get());
    }
    return exec(s->thenStmt.get());
}

// Gives the storage behind an expression. The pointer holds only until code runs that may replace
// the aggregate around it, so callers evaluate values and indexes first. `owner`, if given,
// receives the innermost aggregate containing the place; a plain local or global leaves it alone,
// as no aggregate holds the slot itself.
Value *Executor::lvalue(const Expr *e, std::shared_ptr<Aggregate> *owner)
{
    switch (e->kind) {
    case ExprKind::Local:
        return &m_base[e->slot];
    case ExprKind::LocalRef:
        // The Ref already carries the owner of its target, which is handed on when the reference
        // is passed to a further call.
        if (owner)
            *owner = m_base[e->slot].agg;
        return m_base[e->slot].ref;
    case ExprKind::Global:
        return &m_globals[e->slot];
    case ExprKind::Field: {
        Value *record = lvalue(e->args[0].get(), owner);
        // The place may itself hold a Ref, as the slot that execWith fills does, so one more step
        // leads to the record.
        if (record->kind == ValueKind::Ref)
            record = record->ref;
        if (owner)
            *owner = record->agg;
        return &record->agg->items[e->slot];
    }
    case ExprKind::Index: {
        // The index first: evaluating it may run code that gives the array a new size.
        const qint64 index = eval(e->args[1].get()).i;
        Value *base = lvalue(e->args[0].get(), owner);
        if (base->kind == ValueKind::Ref)
            base = base->ref;
        if (base->kind != ValueKind::Array)
            fail(e, QStringLiteral("Variant is not an array"));
        // An array without an aggregate has no items, so any index is out of range. Arrays count
        // from 0.
        if (!base->agg || index < 0 || index >= qint64(base->agg->items.size()))
            fail(e, QStringLiteral("Out of range"));
        if (owner)
            *owner = base->agg;
        return &base->agg->items[size_t(index)];
    }
    default:
        fail(e, QStringLiteral("Variable expected"));
    }
}

// Avoids copying literals and variables. The result may be the variable itself, so it must be read
// before anything writes that variable; only a computed value sits in scratch, which must outlive
// the reference. Callers compare addresses with scratch to learn which case they have.
const Value &Executor::evalRef(const Expr *e, Value &scratch)
{
    switch (e->kind) {
    case ExprKind::Literal:
        return e->literal;
    case ExprKind::Local:
        return m_base[e->slot];
    case ExprKind::LocalRef:
        return *m_base[e->slot].ref;
    case ExprKind::Global:
        return m_globals[e->slot];
    default:
        scratch = eval(e);
        return scratch;
    }
}

// The common kinds are handled here without a try block; those that may raise a library error go
// to evalChecked.
Value Executor::eval(const Expr *e)
{
    switch (e->kind) {
    case ExprKind::Literal:
        return e->literal;
    case ExprKind::Local:
        return m_base[e->slot];
    case ExprKind::LocalRef:
        return *m_base[e->slot].ref;
    case ExprKind::Global:
        return m_globals[e->slot];
    case ExprKind::Field: {
        // Holding the record in a local keeps its aggregate alive while the field is copied out.
        const Value record = eval(e->args[0].get());
        return record.agg->items[e->slot];
    }
    case ExprKind::AndThen:
        // The C++ && evaluates the right side only when the left is true, which is what the script
        // relies on. For operators that read both sides see ModeOrdinal in evalBinary.
        return Value::fromBool(eval(e->args[0].get()).b && eval(e->args[1].get()).b);
    case ExprKind::OrElse:
        return Value::fromBool(eval(e->args[0].get()).b || eval(e->args[1].get()).b);
    case ExprKind::UserCall:
        return callUser(e);
    case ExprKind::NewException: {
        Value ex = defaultValue(&BuiltinTypes::get().exceptionType);
        ex.agg->items[0] = eval(e->args[0].get());
        return ex;
    }
    case ExprKind::SetLit: {
        qint64 mask = 0;
        // One bit per member: [1, 3] gives 2 + 8 = 10. The mask with 63 keeps the shift within the
        // width of qint64.
        for (const ExprPtr &item : e->args)
            mask |= qint64(1) << (eval(item.get()).i & 63);
        return Value::fromInt(mask);
    }
    default:
        return evalChecked(e);
    }
}

// The node kinds whose work may raise a conversion or library error: the error gets the
// node's position.
Value Executor::evalChecked(const Expr *e)
{
    try {
        switch (e->kind) {
        case ExprKind::Binary:
            return evalBinary(e);
        case ExprKind::Unary:
            return evalUnary(e);
        case ExprKind::Convert: {
            Value scratch;
            return convertTo(evalRef(e->args[0].get(), scratch), e->type, m_settings);
        }
        case ExprKind::Cast:
            return evalCast(e);
        case ExprKind::Index:
            return evalIndex(e);
        case ExprKind::Builtin:
            return evalBuiltin(e);
        case ExprKind::HostCall:
            return callHost(e);
        default:
            fail(e, QStringLiteral("Invalid expression"));
        }
    } catch (const ScriptError &) {
        // Raised by a node further in, which has set its own, more exact position.
        throw;
    } catch (const Error &err) {
        fail(e, err.message());
    }
}

// Serves a set tested under the variant rules, which cannot become a bit mask. Items are evaluated
// only until one matches; ranges include both ends, so 5 is in [1, 3..7] by 5 >= 3 and 5 <= 7. An
// empty set contains nothing.
bool Executor::setContains(const Expr *set, const Value &v)
{
    for (const ExprPtr &item : set->args) {
        if (item->kind == ExprKind::Range) {
            const Value lo = eval(item->args[0].get());
            const Value hi = eval(item->args[1].get());
            if (variantBinary(Op::Ge, v, lo, m_settings).b && variantBinary(Op::Le, v, hi, m_settings).b)
                return true;
        } else if (variantEquals(v, eval(item.get()), m_settings)) {
            return true;
        }
    }
    return false;
}

// Shifts of a 32-bit operand stay in 32 bits (the count modulo 32), as Delphi's do.
static qint64 shift(Op op, qint64 x, qint64 count, IntWidth width)
{
    // Shifts work on unsigned numbers, so zeros come in from the left: a 32-bit -1 shr 28 gives
    // 15. 1 shl 33 takes the count modulo 32 and gives 2. The top bit is read by width: 1 shl 31
    // is 2147483648 as U32 and negative as a signed 32-bit number.
    if (width == IntWidth::I64)
        return qint64(op == Op::Shl ? quint64(x) << (count & 63) : quint64(x) >> (count & 63));
    const quint32 bits = op == Op::Shl ? quint32(x) << (count & 31) : quint32(x) >> (count & 31);
    return width == IntWidth::U32 ? qint64(bits) : qint64(qint32(bits));
}

Value Executor::evalBinary(const Expr *e)
{
    if (e->op == Op::In) {
        const Value v = eval(e->args[0].get());
        if (e->mode == ModeVariant)
            return Value::fromBool(setContains(e->args[1].get(), v));
        const qint64 mask = eval(e->args[1].get()).i;
        const qint64 bit = ordinalOf(v);
        // With mask 10, bit 3 gives 10 >> 3 = 1, a member. An ordinal outside 0 to 63 cannot be in
        // the mask and is sorted out before the shift, which C++ leaves undefined for such counts.
        return Value::fromBool(bit >= 0 && bit < 64 && (mask >> bit) & 1);
    }
    Value sa, sb;
    const Value &a = evalRef(e->args[0].get(), sa);
    const Value &b = evalRef(e->args[1].get(), sb);
    switch (e->mode) {
    case ModeInt: {
        // Sums, differences and products go through quint64, where overflow wraps modulo 2^64; on
        // qint64 it would be undefined.
        const qint64 x = a.i, y = b.i;
        switch (e->op) {
        case Op::Add: return Value::fromInt(qint64(quint64(x) + quint64(y)));
        case Op::Sub: return Value::fromInt(qint64(quint64(x) - quint64(y)));
        case Op::Mul: return Value::fromInt(qint64(quint64(x) * quint64(y)));
        case Op::IntDiv:
        case Op::Mod:
            if (y == 0)
                fail(e, QStringLiteral("Division by zero"));
            // The lowest qint64 divided by -1 does not fit, and the machine instruction may trap.
            // Negating through quint64 wraps to the same lowest number instead, and the remainder
            // is 0.
            if (y == -1)
                return Value::fromInt(e->op == Op::Mod ? 0 : qint64(0 - quint64(x)));
            // C++ cuts toward zero: -7 div 2 is -3 and -7 mod 2 is -1.
            return Value::fromInt(e->op == Op::Mod ? x % y : x / y);
        case Op::Shl:
        case Op::Shr:
            return Value::fromInt(shift(e->op, x, y, e->type->width));
        case Op::And: return Value::fromInt(x & y);
        case Op::Or: return Value::fromInt(x | y);
        case Op::Xor: return Value::fromInt(x ^ y);
        case Op::Eq:
        case Op::Ne:
        case Op::Lt:
        case Op::Le:
        case Op::Gt:
        case Op::Ge:
            return Value::fromBool(relation(e->op, x, y));
        default: break;
        }
        break;
    }
    case ModeFloat: {
        const double x = a.number(), y = b.number();
        switch (e->op) {
        case Op::Add: return Value::fromFloat(x + y);
        case Op::Sub: return Value::fromFloat(x - y);
        case Op::Mul: return Value::fromFloat(x * y);
        case Op::Div:
            // Also true for negative zero, so a zero divisor raises an error instead of giving an
            // infinity.
            if (y == 0)
                fail(e, QStringLiteral("Division by zero"));
            return Value::fromFloat(x / y);
        case Op::Eq:
        case Op::Ne:
        case Op::Lt:
        case Op::Le:
        case Op::Gt:
        case Op::Ge:
            return Value::fromBool(relation(e->op, x, y));
        default: break;
        }
        break;
    }
    case ModeCurrency: {
        // Currency values are scaled integers, so they compare directly, while arithmetic goes
        // through helpers that know the scale.
        const qint64 x = a.i, y = b.i;
        switch (e->op) {
        case Op::Add: return Value::fromCurr(currencyAdd(x, y));
        case Op::Sub: return Value::fromCurr(currencySub(x, y));
        case Op::Mul: return Value::fromCurr(currencyMul(x, y));
        case Op::Div: return Value::fromCurr(currencyDiv(x, y));
        case Op::Eq:
        case Op::Ne:
        case Op::Lt:
        case Op::Le:
        case Op::Gt:
        case Op::Ge:
            return Value::fromBool(relation(e->op, x, y));
        default: break;
        }
        break;
    }
    case ModeString: {
        if (e->op == Op::Add) {
            // Asked for before the text is built, so a sum beyond the budget fails without being
            // allocated.
            reserve((qint64(a.s.size()) + b.s.size()) * 2);
            // A chain of concatenations grows its own temporary in place.
            if (&a == &sa && !sa.s.isNull()) {
                sa.s.append(b.s);
                Value grown = std::move(sa);
                return grown;
            }
            return Value::fromStr(a.s + b.s);
        }
        // Compares UTF-16 units without regard to the locale, so "Z" comes before "a". The sign of
        // the result is then set against 0 by the asked-for operator.
        const int c = QString::compare(a.s, b.s, Qt::CaseSensitive);
        switch (e->op) {
        case Op::Eq:
        case Op::Ne:
        case Op::Lt:
        case Op::Le:
        case Op::Gt:
        case Op::Ge:
            return Value::fromBool(relation(e->op, c, 0));
        default: break;
        }
        break;
    }
    case ModeOrdinal: {
        // Booleans, characters and enumerations all compare by ordinal: 'A' < 'B' is 65 < 66. And
        // and Or arrive here with both sides already evaluated; the short-circuit forms are the
        // AndThen and OrElse nodes in eval.
        const qint64 x = ordinalOf(a), y = ordinalOf(b);
        switch (e->op) {
        case Op::Xor: return Value::fromBool(x != y);
        case Op::And: return Value::fromBool(x && y);
        case Op::Or: return Value::fromBool(x || y);
        case Op::Eq:
        case Op::Ne:
        case Op::Lt:
        case Op::Le:
        case Op::Gt:
        case Op::Ge:
            return Value::fromBool(relation(e->op, x, y));
        default: break;
        }
        break;
    }
    default:
        // Two texts or byte strings are joined by the variant rules, so the room is asked for
        // beforehand, two bytes per unit: lengths 10 and 5 ask for 30.
        if (e->op == Op::Add && (a.kind == ValueKind::Str || a.kind == ValueKind::Bytes)
            && (b.kind == ValueKind::Str || b.kind == ValueKind::Bytes)) {
            const auto length = [](const Value &v) {
                return qint64(v.kind == ValueKind::Str ? v.s.size() : v.agg->bytes.size());
            };
            reserve((length(a) + length(b)) * 2);
        }
        return variantBinary(e->op, a, b, m_settings);
    }
    // Reached when an operator has no meaning in its mode; the breaks above lead here.
    fail(e, QStringLiteral("Invalid operation"));
}

Value Executor::evalUnary(const Expr *e)
{
    const Value v = eval(e->args[0].get());
    if (e->variantOp)
        return e->op == Op::Plus ? v : variantUnary(e->op, v, m_settings);
    switch (e->op) {
    case Op::Not:
        // Bitwise on integers, where not 5 is -6, and logical on Booleans.
        return e->mode == ModeInt ? Value::fromInt(~v.i) : Value::fromBool(!v.b);
    case Op::Neg:
        if (e->mode == ModeCurrency)
            return Value::fromCurr(currencyNeg(v.i));
        // Negating through quint64 lets the lowest integer wrap to itself instead of overflowing.
        return e->mode == ModeInt ? Value::fromInt(qint64(0 - quint64(v.i))) : Value::fromFloat(-v.number());
    default:
        return v;
    }
}

Value Executor::evalCast(const Expr *e)
{
    // Casts go by way of the ordinal, whatever the source kind: a cast of 66 to Char gives 'B',
    // and one of 'A' to Integer gives 65.
    return ordinalValue(e->type, ordinalOf(eval(e->args[0].get())));
}

Value Executor::evalIndex(const Expr *e)
{
    // The base is held before the index is evaluated, so code run by the index cannot take its
    // aggregate away. Texts count from 1, arrays and bytes from 0.
    const Value base = eval(e->args[0].get());
    const qint64 index = eval(e->args[1].get()).i;
    switch (base.kind) {
    case ValueKind::Str:
        if (index < 1 || index > base.s.size())
            fail(e, QStringLiteral("Out of range"));
        return Value::fromStr(QString(base.s.at(index - 1)));
    case ValueKind::Array:
        if (!base.agg || index < 0 || index >= qint64(base.agg->items.size()))
            fail(e, QStringLiteral("Out of range"));
        return base.agg->items[size_t(index)];
    case ValueKind::Bytes:
        if (index < 0 || index >= base.agg->bytes.size())
            fail(e, QStringLiteral("Out of range"));
        // Through quint8, so that a byte of 0xFF reads as 255 and not as -1.
        return Value::fromInt(quint8(base.agg->bytes.at(index)));
    default:
        fail(e, QStringLiteral("Variant is not an array"));
    }
}

Value Executor::callUser(const Expr *e)
{
    const int index = e->slot;
    const Routine &r = m_program->resolvedRoutines()[size_t(index)];
    // The call count alone does not bound the native stack: each call may sit inside a
    // deep expression of its caller.
    if (!m_stackFloor) [[unlikely]]
        m_stackFloor = threadStackFloor();
    // Checked here as well as in pushFrame, because here the error can carry the position of the
    // call. A frame address below the floor means that the native stack is nearly used up.
    if (m_frames.size() >= MaxCallDepth || static_cast<const char *>(__builtin_frame_address(0)) < m_stackFloor)
        fail(e, QStringLiteral("Stack overflow"));
    Value *saved = m_base;
    // The frame is reserved before the arguments are evaluated. In f(g(x)) the frame of g then
    // lies above the slots of f and cannot overwrite arguments already stored there.
    Value *base = pushFrame(r, index);
    FrameGuard guard{*this, saved};
    // Arguments are read in the caller's frame.
    for (int i = 0; i < r.paramCount; ++i) {
        const Expr *arg = e->args[size_t(i)].get();
        if (r.modes[size_t(i)] == ParamMode::Var || r.modes[size_t(i)] == ParamMode::Out) {
            std::shared_ptr<Aggregate> owner;
            // A var parameter refers to the caller's place. The owner keeps the aggregate around
            // it alive if the callee resizes the array that the element came from.
            Value *place = lvalue(arg, &owner);
            base[i] = Value::fromRef(place, std::move(owner));
        } else {
            base[i] = eval(arg);
        }
    }
    const size_t n = r.frame.size();
    // The remaining slots, locals and result, start from the template, with a fresh aggregate for
    // each record.
    for (size_t j = size_t(r.paramCount); j < n; ++j) {
        const Value &t = r.frame[j];
        base[j] = t.kind == ValueKind::Record ? copyRecord(t) : t;
    }
    // Switched only now: until here lvalue and eval had to find the caller's variables through
    // m_base.
    m_base = base;
    if (m_hook.load(std::memory_order_relaxed) && m_debugger) [[unlikely]]
        m_debugger->routineEntered();
    exec(r.body);
    if (r.resultSlot < 0)
        return Value();
    // The result is moved out before the guard pops the frame. The emptied slot is filled again by
    // the next frame that uses it.
    return std::move(base[r.resultSlot]);
}

// Arguments are converted to QVariant one by one, left to right, and nothing is written back to
// the script's variables. Without a body the result is that of an invalid QVariant, converted to
// the declared type.
Value Executor::callHost(const Expr *e)
{
    const HostBinding &h = m_program->hostBindings()[size_t(e->slot)];
    QVariantList args;
    args.reserve(qsizetype(e->args.size()));
    for (const ExprPtr &arg : e->args)
        args.append(toVariant(eval(arg.get())));
    const QVariant result = h.body ? h.body(args) : QVariant();
    if (!h.result)
        return Value();
    Value v = fromVariant(result, h.result);
    // The size is known only once the host has answered, so this room is asked for afterwards; a
    // result beyond the budget still ends in "Out of memory".
    switch (v.kind) {
    case ValueKind::Str:
        reserve(qint64(v.s.size()) * 2);
        break;
    case ValueKind::Bytes:
    case ValueKind::Array:
        reserve(v.agg->bytes.size() + qint64(v.agg->items.size() * sizeof(Value)));
        break;
    default:
        break;
    }
    return v;
}

// Format's open array: each argument as its static type gives it; variants convert by the
// directive that reads them.
Value Executor::callFormat(const Expr *e, const QString &pattern)
{
    QList<FormatArg> args;
    // The second argument is the open array itself, and its children are the items. An integer is
    // passed as int when it fits and as qlonglong otherwise.
    for (const ExprPtr &item : e->args[1]->args) {
        const Value v = eval(item.get());
        FormatArg a;
        switch (item->type->kind) {
        case TypeKind::Integer:
            if (v.i >= std::numeric_limits<int>::min() && v.i <= std::numeric_limits<int>::max())
                a.value = int(v.i);
            else
                a.value = qlonglong(v.i);
            break;
        case TypeKind::Float:
            a.value = v.number();
            break;
        case TypeKind::Boolean:
            a.value = v.b;
            break;
        case TypeKind::Variant:
            a.value = toVariant(v);
            a.isVariant = true;
            break;
        default:
            a.value = v.s;
            break;
        }
        args.append(a);
    }
    // The budget is in bytes and a character takes two, so half of it is the largest length in
    // characters.
    return Value::fromStr(Format(pattern, args, m_settings, qsizetype(m_budget / 2)));
}

Value Executor::evalBuiltin(const Expr *e)
{
    Value scratch[3];
    // arg(i) evaluates its expression when it is called, so the order of the calls in a case is
    // the order in which the script's arguments run. Results are references to variables or to
    // scratch[i], which limits this method to indexes 0 to 2.
    const auto arg = [&](size_t i) -> const Value & { return evalRef(e->args[i].get(), scratch[i]); };
    switch (Builtin(e->slot)) {
    case Builtin::Inc:
    case Builtin::Dec: {
        // The step is read before the variable's place is taken, since evaluating it may run
        // script code. Integers are added as quint64 and then wrapped to the variable's width;
        // other types follow the variant rules.
        const qint64 step = e->args.size() > 1 ? arg(1).i : 1;
        Value *v = lvalue(e->args[0].get());
        if (v->kind == ValueKind::Ref)
            v = v->ref;
        const bool inc = Builtin(e->slot) == Builtin::Inc;
        if (e->args[0]->type->kind == TypeKind::Integer) {
            const qint64 r = qint64(inc ? quint64(v->i) + quint64(step) : quint64(v->i) - quint64(step));
            v->i = wrapInt(r, e->args[0]->type->width);
        } else {
            *v = variantBinary(inc ? Op::Add : Op::Sub, *v, Value::fromInt(step), m_settings);
        }
        return Value();
    }
    case Builtin::IntToStr:
        return madeText(QString::number(arg(0).i));
    case Builtin::StrToInt:
        return Value::fromInt(StrToInt(arg(0).s));
    case Builtin::StrToIntDef:
        return Value::fromInt(StrToIntDef(arg(0).s, int(arg(1).i)));
    case Builtin::FloatToStr:
        if (arg(0).kind == ValueKind::Curr)
            return madeText(currencyToString(arg(0).i, m_settings.DecimalSeparator));
        return madeText(FloatToStr(arg(0).number(), m_settings));
    case Builtin::StrToFloat:
        return Value::fromFloat(StrToFloat(arg(0).s, m_settings));
    case Builtin::VarToStr: {
        const Value &v = arg(0);
        if (v.kind == ValueKind::Str)
            return v;
        if (v.kind == ValueKind::Curr)
            return madeText(currencyToString(v.i, m_settings.DecimalSeparator));
        return madeText(VarToStr(toVariant(v), m_settings));
    }
    case Builtin::Copy: {
        const Value &s = arg(0);
        qint64 index = arg(1).i;
        const qint64 count = arg(2).i;
        // A start below 1 is raised to 1 without shortening the count: Copy('hello', 0, 2) gives
        // 'he'. A start past the end gives an empty text, and a count past the end is cut by mid.
        if (index < 1)
            index = 1;
        if (index > s.s.size() || count <= 0)
            return madeText(QString());
        return madeText(s.s.mid(index - 1, count));
    }
    case Builtin::Pos:
    case Builtin::AnsiPos: {
        const Value &sub = arg(0);
        const Value &s = arg(1);
        // indexOf finds an empty text at 0, which would give 1, so that case is settled first. A
        // miss is -1 and becomes 0.
        if (sub.s.isEmpty())
            return Value::fromInt(0);
        return Value::fromInt(s.s.indexOf(sub.s) + 1);
    }
    case Builtin::Delete: {
        const qint64 index = arg(1).i;
        const qint64 count = arg(2).i;
        Value *v = lvalue(e->args[0].get());
        if (v->kind == ValueKind::Ref)
            v = v->ref;
        // A start outside the text changes nothing; a count past the end removes what is there.
        // From 'abcdef', 2 and 3 leave 'aef'.
        if (index >= 1 && index <= v->s.size() && count > 0)
            v->s.remove(index - 1, count);
        return Value();
    }
    case Builtin::Insert: {
        // Copied, because source and target may be the same variable.
        const QString src = arg(0).s;
        qint64 index = arg(2).i;
        Value *v = lvalue(e->args[1].get());
        if (v->kind == ValueKind::Ref)
            v = v->ref;
        // Out-of-range positions go to the nearest end: in a text of 3 characters, 0 becomes 1,
        // the front, and 9 becomes 4, the end.
        index = std::clamp<qint64>(index, 1, v->s.size() + 1);
        v->s.insert(index - 1, src);
        return Value();
    }
    case Builtin::Trim:
        return madeText(trimText(arg(0).s, true, true));
    case Builtin::TrimLeft:
        return madeText(trimText(arg(0).s, true, false));
    case Builtin::TrimRight:
        return madeText(trimText(arg(0).s, false, true));
    case Builtin::UpperCase:
        return madeText(asciiCase(arg(0).s, true));
    case Builtin::LowerCase:
        return madeText(asciiCase(arg(0).s, false));
    case Builtin::AnsiUpperCase:
        return madeText(arg(0).s.toUpper());
    case Builtin::AnsiLowerCase:
        return madeText(arg(0).s.toLower());
    case Builtin::Length:
    case Builtin::High:
    case Builtin::Low: {
        const Value &v = arg(0);
        qint64 length;
        bool text = false;
        if (v.kind == ValueKind::Array) {
            length = v.agg ? qint64(v.agg->items.size()) : 0;
        } else if (v.kind == ValueKind::Bytes) {
            length = v.agg->bytes.size();
        } else if (v.kind == ValueKind::Str) {
            length = v.s.size();
            text = true;
        } else {
            length = valueToString(v, m_settings).size();
            text = true;
        }
        // Texts run from 1 to their length, arrays and bytes from 0 to length - 1. For three
        // elements High is 3 in a text and 2 in an array; an empty array has High -1. Any other
        // variant is measured by its text form.
        switch (Builtin(e->slot)) {
        case Builtin::Length:
            return Value::fromInt(length);
        case Builtin::High:
            return Value::fromInt(text ? length : length - 1);
        default:
            return Value::fromInt(text ? 1 : 0);
        }
    }
    case Builtin::SetLength: {
        const qint64 n = arg(1).i;
        if (n < 0)
            fail(e, QStringLiteral("Out of range"));
        // Looked at only in the branches for arrays; a text needs no element type.
        const Type *elem = e->args[0]->type->element;
        if (e->args[0]->type->kind == TypeKind::String) {
            reserveItems(n, 2);
        } else {
            qint64 itemBytes = sizeof(Value);
            // Each record item has an aggregate of its own, so its fields and that object count on
            // top of the item.
            if (elem->kind == TypeKind::Record)
                itemBytes += qint64(sizeof(Aggregate) + 32 + elem->fields.size() * sizeof(Value));
            reserveItems(n, itemBytes);
        }
        Value *v = lvalue(e->args[0].get());
        if (v->kind == ValueKind::Ref)
            v = v->ref;
        if (e->args[0]->type->kind == TypeKind::String) {
            // New positions are filled with blanks; a smaller length cuts the text.
            v->s.resize(n, QLatin1Char(' '));
            return Value();
        }
        // The array becomes this variable's own, as the run-time library does.
        auto fresh = std::make_shared<Aggregate>();
        if (v->agg)
            fresh->items = v->agg->items;
        fresh->items.resize(size_t(n), defaultValue(elem));
        // resize fills the new items with copies of one default value, which for records all point
        // to one aggregate. Copying each record separates them, and also separates the kept items
        // from the old array.
        if (elem->kind == TypeKind::Record) {
            for (Value &item : fresh->items)
                item = copyRecord(item);
        }
        v->kind = ValueKind::Array;
        v->agg = std::move(fresh);
        return Value();
    }
    case Builtin::Chr: {
        // A character is one UTF-16 unit, hence the bound of 0xFFFF.
        const qint64 code = arg(0).i;
        if (code < 0 || code > 0xFFFF)
            fail(e, QStringLiteral("Out of range"));
        return madeText(QString(QChar(char16_t(code))));
    }
    case Builtin::Ord:
        return Value::fromInt(ordinalOf(arg(0)));
    case Builtin::Round:
        return Value::fromInt(floatToInt(arg(0).number(), true));
    case Builtin::Trunc:
        return Value::fromInt(floatToInt(arg(0).number(), false));
    case Builtin::Null:
        return Value::null();
    case Builtin::Unassigned:
        return Value();
    case Builtin::VarIsNull:
        return Value::fromBool(arg(0).kind == ValueKind::Null);
    case Builtin::VarIsEmpty:
        return Value::fromBool(arg(0).kind == ValueKind::Empty);
    case Builtin::Date:
        return Value::fromDate(toTDateTime(QDate::currentDate()));
    case Builtin::Time:
        return Value::fromDate(toTDateTime(QTime::currentTime()));
    case Builtin::Now:
        return Value::fromDate(toTDateTime(QDateTime::currentDateTime()));
    case Builtin::DateToStr:
        return madeText(DateToStr(arg(0).d, m_settings));
    case Builtin::TimeToStr:
        return madeText(TimeToStr(arg(0).d, m_settings));
    case Builtin::DateTimeToStr:
        return madeText(DateTimeToStr(arg(0).d, m_settings));
    case Builtin::StrToDate:
        return Value::fromDate(StrToDate(arg(0).s, m_settings));
    case Builtin::StrToDateTime:
        return Value::fromDate(StrToDateTime(arg(0).s, m_settings));
    case Builtin::DayOfWeek:
        return Value::fromInt(tolvaren::DayOfWeek(arg(0).d));
    case Builtin::FormatDateTime:
        return madeText(tolvaren::FormatDateTime(arg(0).s, arg(1).d, m_settings));
    case Builtin::FormatFloat:
        return madeText(tolvaren::FormatFloat(arg(0).s, arg(1).number(), m_settings));
    case Builtin::QuotedStr:
        // Quotes inside are doubled, so that it's becomes 'it''s'.
        return madeText(
            QString(QLatin1Char('\'') + QString(arg(0).s).replace(QLatin1Char('\''), QLatin1String("''"))
                    + QLatin1Char('\'')));
    case Builtin::Abs: {
        const Value &v = arg(0);
        // The lowest integer has no positive counterpart; negating it through quint64 gives itself
        // back. Kinds other than Int come out as a Float.
        if (v.kind == ValueKind::Int)
            return Value::fromInt(v.i < 0 ? qint64(0 - quint64(v.i)) : v.i);
        return Value::fromFloat(std::fabs(v.number()));
    }
    case Builtin::Frac: {
        const double d = arg(0).number();
        // The sign stays with the fraction: -2.5 gives -0.5.
        return Value::fromFloat(d - std::trunc(d));
    }
    case Builtin::Int:
        return Value::fromFloat(std::trunc(arg(0).number()));
    default:
        // The routines added later live apart, so that the common ones above stay compact.
        return evalMoreBuiltins(e);
    case Builtin::Count_:
        break;
    }
    fail(e, QStringLiteral("Invalid expression"));
}

// Entered from evalBuiltin, itself under evalChecked, so the plain Errors raised here still get a
// position. A routine handled in neither switch ends in "Invalid expression".
Value Executor::evalMoreBuiltins(const Expr *e)
{
    Value scratch[4];
    const auto arg = [&](size_t i) -> const Value & { return evalRef(e->args[i].get(), scratch[i]); };
    switch (Builtin(e->slot)) {
    case Builtin::StringReplace: {
        const QString &text = arg(0).s;
        const QString &pattern = arg(1).s;
        const QString &replacement = arg(2).s;
        const qint64 flags = arg(3).i;
        // e->literal holds 1 + the bit of each flag (0: the flag type has no such member).
        const auto isSet = [flags](qint64 bitPlusOne) {
            return bitPlusOne > 0 && bitPlusOne <= 64 && ((flags >> (bitPlusOne - 1)) & 1);
        };
        // The low byte of the literal stands for replacing all occurrences, the next one for
        // ignoring case. If these flags were bits 0 and 1, the literal would be 1 + 2 * 256 = 513.
        const bool all = isSet(e->literal.i & 0xFF);
        const Qt::CaseSensitivity cs = isSet((e->literal.i >> 8) & 0xFF) ? Qt::CaseInsensitive
                                                                          : Qt::CaseSensitive;
        if (pattern.isEmpty())
            return Value::fromStr(text);
        // Room for every occurrence (counted with overlaps: never fewer) before building.
        const qint64 found = all ? text.count(pattern, cs) : (text.contains(pattern, cs) ? 1 : 0);
        if (found == 0)
            return Value::fromStr(text);
        // In 'banana', putting 'bbb' for 'a' finds 3 places that grow by 2 each: 6 + 3 * 2 = 12
        // units. A replacement no longer than the pattern cannot make the text larger, so nothing
        // is asked for.
        const qint64 growth = std::max<qint64>(0, replacement.size() - pattern.size());
        if (growth > 0)
            reserveItems(text.size() + found * growth, 2);
        if (all)
            return madeText(std::move(QString(text).replace(pattern, replacement, cs)));
        // Cannot be -1, because a text without the pattern has already been returned.
        const qsizetype at = text.indexOf(pattern, 0, cs);
        return madeText(QString(text.left(at) + replacement + text.mid(at + pattern.size())));
    }
    case Builtin::Format:
        return callFormat(e, arg(0).s);
    case Builtin::StringOfChar: {
        const qint64 count = arg(1).i;
        if (count <= 0)
            return madeText(QString());
        reserveItems(count, 2);
        const QString &c = arg(0).s;
        return madeText(QString(qsizetype(count), c.isEmpty() ? QChar() : c.at(0)));
    }
    case Builtin::UpCase: {
        const Value &c = arg(0);
        if (c.s.size() == 1 && c.s.at(0) >= QLatin1Char('a') && c.s.at(0) <= QLatin1Char('z'))
            return madeText(QString(QChar(char16_t(c.s.at(0).unicode() - 32))));
        return c;
    }
    case Builtin::Succ:
    case Builtin::Pred: {
        // Unsigned, so that stepping past either end of qint64 wraps. ordinalValue then fits the
        // number to the type: the successor of False is True, and that of 'a' is 'b'.
        const quint64 o = quint64(ordinalOf(arg(0)));
        return ordinalValue(e->type, qint64(Builtin(e->slot) == Builtin::Succ ? o + 1 : o - 1));
    }
    case Builtin::Odd:
        return Value::fromBool(arg(0).i & 1);
    case Builtin::Sqrt: {
        const double d = arg(0).number();
        // std::sqrt would give a NaN for a negative number; the script gets an error instead.
        if (d < 0)
            throw Error(QStringLiteral("Invalid floating point operation"));
        return Value::fromFloat(std::sqrt(d));
    }
    case Builtin::IntToHex: {
        // Values that fit in 32 bits are written as 32-bit numbers: IntToHex(-1, 2) is
        // FFFFFFFF.
        const qint64 v = arg(0).i;
        const qint64 digits = arg(1).i;
        const bool narrow = v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
        QString hex = QString::number(narrow ? quint64(quint32(v)) : quint64(v), 16).toUpper();
        // The count is a minimum: 10 with 4 digits gives 000A, and a longer number is not cut.
        if (digits > hex.size()) {
            reserveItems(digits, 2);
            hex.prepend(QString(qsizetype(digits - hex.size()), QLatin1Char('0')));
        }
        return madeText(std::move(hex));
    }
    case Builtin::StrToInt64:
        return Value::fromInt(tolvaren::StrToInt64(arg(0).s));
    case Builtin::StrToInt64Def: {
        qint64 v = 0;
        return Value::fromInt(TryStrToInt64(arg(0).s, v) ? v : arg(1).i);
    }
    case Builtin::StrToFloatDef: {
        double v = 0;
        return Value::fromFloat(TryStrToFloat(arg(0).s, v, m_settings) ? v : arg(1).number());
    }
    case Builtin::TryStrToInt: {
        int v = 0;
        // The text is read before the variable is written. On failure the variable becomes 0
        // instead of keeping its old value.
        const bool ok = tolvaren::TryStrToInt(arg(0).s, v);
        Value *place = lvalue(e->args[1].get());
        *place = Value::fromInt(wrapInt(ok ? v : 0, e->args[1]->type->width));
        return Value::fromBool(ok);
    }
    case Builtin::SameText:
        // Texts of different length cannot be equal, so only equal lengths are compared letter by
        // letter.
        return Value::fromBool(arg(0).s.size() == arg(1).s.size() && compareTextAscii(arg(0).s, arg(1).s) == 0);
    case Builtin::CompareText:
        return Value::fromInt(compareTextAscii(arg(0).s, arg(1).s));
    case Builtin::EncodeDate: {
        // The ranges are tested on the 64-bit numbers: the casts to int would otherwise cut a huge
        // value down to one that looks valid. QDate then turns down days the month lacks, such as
        // 30 February.
        const qint64 y = arg(0).i, m = arg(1).i, d = arg(2).i;
        const QDate date = y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= 31
            ? QDate(int(y), int(m), int(d))
            : QDate();
        if (!date.isValid())
            throw Error(QStringLiteral("Invalid argument to date encode"));
        return Value::fromDate(toTDateTime(date));
    }
    case Builtin::EncodeTime: {
        const qint64 h = arg(0).i, m = arg(1).i, sec = arg(2).i, ms = arg(3).i;
        if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59 || ms < 0 || ms > 999)
            throw Error(QStringLiteral("Invalid argument to time encode"));
        // A time is a fraction of a day: 12:00 is 43200000 of 86400000 milliseconds, or 0.5.
        return Value::fromDate(double(((h * 60 + m) * 60 + sec) * 1000 + ms) / double(MSecsPerDay));
    }
    case Builtin::DecodeDate:
    case Builtin::DecodeTime: {
        const DateTimeParts parts = validDate(arg(0).d);
        const int ms = parts.msecOfDay;
        const bool date = Builtin(e->slot) == Builtin::DecodeDate;
        // 45296789 milliseconds give 12 hours, 754 % 60 = 34 minutes, 45296 % 60 = 56 seconds and
        // 789 milliseconds. Everything is worked out before the first variable is written, and
        // there is room for four results.
        const qint64 values[4] = {date ? parts.date.year() : ms / 3600000,
                                  date ? parts.date.month() : ms / 60000 % 60,
                                  date ? parts.date.day() : ms / 1000 % 60, ms % 1000};
        for (size_t i = 1; i < e->args.size(); ++i) {
            const Expr *target = e->args[i].get();
            *lvalue(target) = Value::fromInt(wrapInt(values[i - 1], target->type->width));
        }
        return Value();
    }
    case Builtin::IncDay: {
        const DateTimeParts parts = validDate(arg(0).d);
        const qint64 days = e->args.size() > 1 ? arg(1).i : 1;
        // The years 1 to 9999 span fewer than 4000000 days, so a larger step leaves them from any
        // starting date and need not reach addDays.
        const QDate date = std::abs(days) < 4000000 ? parts.date.addDays(days) : QDate();
        if (!date.isValid() || date.year() < 1 || date.year() > 9999)
            throw Error(QStringLiteral("Invalid date"));
        // Date and time of day are put together again separately, so the step in days leaves the
        // time as it was.
        return Value::fromDate(ComposeDateTime(toTDateTime(date), double(parts.msecOfDay) / double(MSecsPerDay)));
    }
    case Builtin::StrToCurr:
    case Builtin::StrToCurrDef: {
        // Read exactly, never through a Double: digits past the fourth decimal round half to
        // even, and a value beyond the Currency range is no valid number.
        const QString &text = arg(0).s;
        std::optional<qint64> scaled;
        QByteArray plain;
        // The text is first brought from the user's format to a plain one with a point, then read
        // as an exact scaled integer. The empty catch leaves `scaled` unset, so a number out of
        // range ends like an unreadable text: in the default or in the error below.
        if (FloatTextToC(text, m_settings, plain)) {
            try {
                scaled = currencyFromText(QString::fromLatin1(plain), QLatin1Char('.'));
            } catch (const Error &) {
            }
        }
        if (scaled)
            return Value::fromCurr(*scaled);
        if (Builtin(e->slot) == Builtin::StrToCurrDef)
            return Value::fromCurr(arg(1).i);
        throw Error(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    }
    default:
        break;
    }
    fail(e, QStringLiteral("Invalid expression"));
}

} // namespace tolvaren::script
