#include "script/evaluator.h"

#include "format/datetime.h"
#include "format/formatdatetime.h"
#include "format/formatfloat.h"
#include "format/parsing.h"
#include "format/variant.h"
#include "script/builtins.h"
#include "script/debugger.h"

#include <QDateTime>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tolvaren::script {

namespace {

// Deep recursion in a script must end in an error, not in a crash of the native stack.
constexpr size_t MaxCallDepth = 1000;
constexpr size_t ChunkSize = 4096;

inline const Value &deref(const Value &v)
{
    return v.kind == ValueKind::Ref ? *v.ref : v;
}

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
    const double r = round ? std::nearbyint(d) : std::trunc(d);
    if (!std::isfinite(r) || r < -9.2233720368547758e18 || r >= 9.2233720368547758e18)
        throw Error(QStringLiteral("Invalid floating point operation"));
    return qint64(r);
}

// The six comparisons of two values of one kind.
template <typename T> bool relation(Op op, const T &x, const T &y)
{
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
    m_chunks.push_back({std::make_unique<Value[]>(ChunkSize), ChunkSize, 0});
    m_frames.reserve(64);
    resetGlobals();
}

Executor::~Executor() = default;

void Executor::resetGlobals()
{
    m_globals.clear();
    m_globals.reserve(m_program->globals().size());
    for (const GlobalVar &g : m_program->globals())
        m_globals.push_back(g.initial.kind == ValueKind::Record ? copyRecord(g.initial) : g.initial);
}

void Executor::refreshFormatSettings()
{
    m_settings = workstationFormatSettings();
}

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
    m_stop.store(true);
    m_hook.store(true);
}

void Executor::setDebugger(Debugger *debugger)
{
    m_debugger = debugger;
    m_hook.store(debugger != nullptr || m_stop.load());
}

void Executor::fail(const Expr *e, const QString &message) const
{
    throw ScriptError(message, e->line, e->column, currentRoutine());
}

void Executor::fail(const Stmt *s, const QString &message) const
{
    throw ScriptError(message, s->line, s->column, currentRoutine());
}

Value *Executor::pushFrame(const Routine &r, int routineIndex)
{
    if (m_frames.size() >= MaxCallDepth)
        throw Error(QStringLiteral("Stack overflow"));
    const size_t n = r.frame.size();
    Chunk *c = &m_chunks[m_chunk];
    if (c->used + n > c->size) {
        ++m_chunk;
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

QVariant Executor::invoke(int routineIndex, const QVariantList &args, bool main)
{
    const Routine &r = main ? m_program->mainRoutine() : m_program->resolvedRoutines().at(routineIndex);
    if (!main && args.size() != r.paramCount)
        throw Error(QStringLiteral("Invalid number of parameters"));
    const bool outermost = m_frames.empty();
    if (outermost) {
        m_stop.store(false);
        m_hook.store(m_debugger != nullptr);
    }
    // Arguments for var parameters live here while the call runs.
    QVarLengthArray<Value, 2> byRef;
    Value *saved = m_base;
    Value *base = pushFrame(r, routineIndex);
    FrameGuard guard{*this, saved};
    for (size_t j = 0; j < r.frame.size(); ++j) {
        const Value &t = r.frame[j];
        base[j] = t.kind == ValueKind::Record ? copyRecord(t) : t;
    }
    for (int i = 0; i < r.paramCount; ++i) {
        if (r.modes[i] == ParamMode::Var || r.modes[i] == ParamMode::Out) {
            if (byRef.isEmpty())
                byRef.resize(r.paramCount);
            byRef[i] = fromVariant(args[i], r.paramTypes[i]);
            base[i] = Value::fromRef(&byRef[i]);
        } else {
            base[i] = fromVariant(args[i], r.paramTypes[i]);
        }
    }
    m_base = base;
    if (m_debugger && outermost)
        m_debugger->started();
    try {
        exec(r.body);
    } catch (...) {
        if (m_debugger && outermost)
            m_debugger->finished();
        throw;
    }
    if (m_debugger && outermost)
        m_debugger->finished();
    if (r.resultSlot < 0)
        return QVariant();
    return toVariant(base[r.resultSlot]);
}

void Executor::statementHook(const Stmt *s)
{
    if (m_stop.load())
        throw ScriptStopped();
    if (!m_frames.empty()) {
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
        const Flow f = exec(s.get());
        if (f != Flow::Normal)
            return f;
    }
    return Flow::Normal;
}

Executor::Flow Executor::exec(const Stmt *s)
{
    if (s->kind != StmtKind::Block && m_hook.load(std::memory_order_relaxed)) [[unlikely]]
        statementHook(s);
    switch (s->kind) {
    case StmtKind::Empty:
        return Flow::Normal;
    case StmtKind::Assign: {
        const Expr *target = s->target.get();
        if (target->kind == ExprKind::Index && target->args[0]->type->kind == TypeKind::String) {
            Value v = eval(s->value.get());
            const qint64 index = eval(target->args[1].get()).i;
            Value *str = lvalue(target->args[0].get());
            if (index < 1 || index > str->s.size())
                fail(target, QStringLiteral("Out of range"));
            str->s[index - 1] = v.s.isEmpty() ? QChar() : v.s.at(0);
            return Flow::Normal;
        }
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
    case StmtKind::While:
        while (eval(s->value.get()).b) {
            const Flow f = exec(s->thenStmt.get());
            if (f == Flow::Break)
                break;
            if (f == Flow::Exit)
                return f;
            if (m_debugger)
                m_debugger->loopBack();
        }
        return Flow::Normal;
    case StmtKind::Repeat:
        for (;;) {
            const Flow f = execList(s->body);
            if (f == Flow::Break)
                break;
            if (f == Flow::Exit)
                return f;
            if (eval(s->value.get()).b)
                break;
            if (m_debugger)
                m_debugger->loopBack();
        }
        return Flow::Normal;
    case StmtKind::For: {
        const qint64 from = eval(s->value.get()).i;
        const qint64 to = eval(s->limit.get()).i;
        Value *var = lvalue(s->target.get());
        if (s->downto ? from < to : from > to)
            return Flow::Normal;
        for (qint64 i = from;; s->downto ? --i : ++i) {
            var->kind = ValueKind::Int;
            var->i = i;
            const Flow f = exec(s->thenStmt.get());
            if (f == Flow::Break)
                break;
            if (f == Flow::Exit)
                return f;
            if (i == to)
                break;
            if (m_debugger)
                m_debugger->loopBack();
        }
        return Flow::Normal;
    }
    case StmtKind::Case: {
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
            execList(s->handler);
            throw;
        }
        const Flow after = execList(s->handler);
        return after != Flow::Normal ? after : f;
    }
    case StmtKind::TryExcept: {
        const size_t depth = m_frames.size();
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
        m_handling.push_back(*caught);
        struct Pop
        {
            std::vector<ScriptError> &list;
            ~Pop() { list.pop_back(); }
        } pop{m_handling};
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
            throw m_handling.back();
        }
        const Value v = eval(s->value.get());
        const QString message = v.kind == ValueKind::Record ? v.agg->items[0].s : v.s;
        throw ScriptError(message, s->line, s->column, currentRoutine());
    }
    }
    return Flow::Normal;
}

Value *Executor::lvalue(const Expr *e)
{
    switch (e->kind) {
    case ExprKind::Local:
        return &m_base[e->slot];
    case ExprKind::LocalRef:
        return m_base[e->slot].ref;
    case ExprKind::Global:
        return &m_globals[e->slot];
    case ExprKind::Field: {
        Value *record = lvalue(e->args[0].get());
        if (record->kind == ValueKind::Ref)
            record = record->ref;
        return &record->agg->items[e->slot];
    }
    case ExprKind::Index: {
        Value *base = lvalue(e->args[0].get());
        if (base->kind == ValueKind::Ref)
            base = base->ref;
        const qint64 index = eval(e->args[1].get()).i;
        if (base->kind != ValueKind::Array)
            fail(e, QStringLiteral("Variant is not an array"));
        if (!base->agg || index < 0 || index >= qint64(base->agg->items.size()))
            fail(e, QStringLiteral("Out of range"));
        return &base->agg->items[size_t(index)];
    }
    default:
        fail(e, QStringLiteral("Variable expected"));
    }
}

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
        const Value record = eval(e->args[0].get());
        return record.agg->items[e->slot];
    }
    case ExprKind::AndThen:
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
        throw;
    } catch (const Error &err) {
        fail(e, err.message());
    }
}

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

Value Executor::evalBinary(const Expr *e)
{
    if (e->op == Op::In) {
        const Value v = eval(e->args[0].get());
        if (e->mode == ModeVariant)
            return Value::fromBool(setContains(e->args[1].get(), v));
        const qint64 mask = eval(e->args[1].get()).i;
        const qint64 bit = ordinalOf(v);
        return Value::fromBool(bit >= 0 && bit < 64 && (mask >> bit) & 1);
    }
    Value sa, sb;
    const Value &a = evalRef(e->args[0].get(), sa);
    const Value &b = evalRef(e->args[1].get(), sb);
    switch (e->mode) {
    case ModeInt: {
        const qint64 x = a.i, y = b.i;
        switch (e->op) {
        case Op::Add: return Value::fromInt(qint64(quint64(x) + quint64(y)));
        case Op::Sub: return Value::fromInt(qint64(quint64(x) - quint64(y)));
        case Op::Mul: return Value::fromInt(qint64(quint64(x) * quint64(y)));
        case Op::IntDiv:
        case Op::Mod:
            if (y == 0)
                fail(e, QStringLiteral("Division by zero"));
            if (y == -1)
                return Value::fromInt(e->op == Op::Mod ? 0 : qint64(0 - quint64(x)));
            return Value::fromInt(e->op == Op::Mod ? x % y : x / y);
        case Op::Shl: return Value::fromInt(qint64(quint64(x) << (y & 63)));
        case Op::Shr: return Value::fromInt(qint64(quint64(x) >> (y & 63)));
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
    case ModeString: {
        if (e->op == Op::Add) {
            // A chain of concatenations grows its own temporary in place.
            if (&a == &sa && !sa.s.isNull()) {
                sa.s.append(b.s);
                Value grown = std::move(sa);
                return grown;
            }
            return Value::fromStr(a.s + b.s);
        }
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
        return variantBinary(e->op, a, b, m_settings);
    }
    fail(e, QStringLiteral("Invalid operation"));
}

Value Executor::evalUnary(const Expr *e)
{
    const Value v = eval(e->args[0].get());
    if (e->variantOp)
        return e->op == Op::Plus ? v : variantUnary(e->op, v, m_settings);
    switch (e->op) {
    case Op::Not:
        return e->mode == ModeInt ? Value::fromInt(~v.i) : Value::fromBool(!v.b);
    case Op::Neg:
        return e->mode == ModeInt ? Value::fromInt(qint64(0 - quint64(v.i))) : Value::fromFloat(-v.number());
    default:
        return v;
    }
}

Value Executor::evalIndex(const Expr *e)
{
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
        return Value::fromInt(quint8(base.agg->bytes.at(index)));
    default:
        fail(e, QStringLiteral("Variant is not an array"));
    }
}

Value Executor::callUser(const Expr *e)
{
    const int index = e->slot;
    const Routine &r = m_program->resolvedRoutines()[size_t(index)];
    if (m_frames.size() >= MaxCallDepth)
        fail(e, QStringLiteral("Stack overflow"));
    Value *saved = m_base;
    Value *base = pushFrame(r, index);
    FrameGuard guard{*this, saved};
    // Arguments are read in the caller's frame.
    for (int i = 0; i < r.paramCount; ++i) {
        const Expr *arg = e->args[size_t(i)].get();
        if (r.modes[size_t(i)] == ParamMode::Var || r.modes[size_t(i)] == ParamMode::Out)
            base[i] = Value::fromRef(lvalue(arg));
        else
            base[i] = eval(arg);
    }
    const size_t n = r.frame.size();
    for (size_t j = size_t(r.paramCount); j < n; ++j) {
        const Value &t = r.frame[j];
        base[j] = t.kind == ValueKind::Record ? copyRecord(t) : t;
    }
    m_base = base;
    exec(r.body);
    if (r.resultSlot < 0)
        return Value();
    return std::move(base[r.resultSlot]);
}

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
    return fromVariant(result, h.result);
}

Value Executor::evalBuiltin(const Expr *e)
{
    Value scratch[3];
    const auto arg = [&](size_t i) -> const Value & { return evalRef(e->args[i].get(), scratch[i]); };
    switch (Builtin(e->slot)) {
    case Builtin::Inc:
    case Builtin::Dec: {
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
        return Value::fromStr(QString::number(arg(0).i));
    case Builtin::StrToInt:
        return Value::fromInt(StrToInt(arg(0).s));
    case Builtin::StrToIntDef:
        return Value::fromInt(StrToIntDef(arg(0).s, int(arg(1).i)));
    case Builtin::FloatToStr:
        return Value::fromStr(FloatToStr(arg(0).number(), m_settings));
    case Builtin::StrToFloat:
        return Value::fromFloat(StrToFloat(arg(0).s, m_settings));
    case Builtin::VarToStr: {
        const Value &v = arg(0);
        if (v.kind == ValueKind::Str)
            return v;
        return Value::fromStr(VarToStr(toVariant(v), m_settings));
    }
    case Builtin::Copy: {
        const Value &s = arg(0);
        qint64 index = arg(1).i;
        const qint64 count = arg(2).i;
        if (index < 1)
            index = 1;
        if (index > s.s.size() || count <= 0)
            return Value::fromStr(QString());
        return Value::fromStr(s.s.mid(index - 1, count));
    }
    case Builtin::Pos:
    case Builtin::AnsiPos: {
        const Value &sub = arg(0);
        const Value &s = arg(1);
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
        if (index >= 1 && index <= v->s.size() && count > 0)
            v->s.remove(index - 1, count);
        return Value();
    }
    case Builtin::Insert: {
        const QString src = arg(0).s;
        qint64 index = arg(2).i;
        Value *v = lvalue(e->args[1].get());
        if (v->kind == ValueKind::Ref)
            v = v->ref;
        index = std::clamp<qint64>(index, 1, v->s.size() + 1);
        v->s.insert(index - 1, src);
        return Value();
    }
    case Builtin::Trim:
        return Value::fromStr(trimText(arg(0).s, true, true));
    case Builtin::TrimLeft:
        return Value::fromStr(trimText(arg(0).s, true, false));
    case Builtin::TrimRight:
        return Value::fromStr(trimText(arg(0).s, false, true));
    case Builtin::UpperCase:
        return Value::fromStr(asciiCase(arg(0).s, true));
    case Builtin::LowerCase:
        return Value::fromStr(asciiCase(arg(0).s, false));
    case Builtin::AnsiUpperCase:
        return Value::fromStr(arg(0).s.toUpper());
    case Builtin::AnsiLowerCase:
        return Value::fromStr(arg(0).s.toLower());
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
        Value *v = lvalue(e->args[0].get());
        if (v->kind == ValueKind::Ref)
            v = v->ref;
        if (e->args[0]->type->kind == TypeKind::String) {
            v->s.resize(n, QLatin1Char(' '));
            return Value();
        }
        // The array becomes this variable's own, as the run-time library does.
        auto fresh = std::make_shared<Aggregate>();
        if (v->agg)
            fresh->items = v->agg->items;
        const Type *elem = e->args[0]->type->element;
        fresh->items.resize(size_t(n), defaultValue(elem));
        if (elem->kind == TypeKind::Record) {
            for (Value &item : fresh->items)
                item = copyRecord(item);
        }
        v->kind = ValueKind::Array;
        v->agg = std::move(fresh);
        return Value();
    }
    case Builtin::Chr: {
        const qint64 code = arg(0).i;
        if (code < 0 || code > 0xFFFF)
            fail(e, QStringLiteral("Out of range"));
        return Value::fromStr(QString(QChar(char16_t(code))));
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
        return Value::fromStr(DateToStr(arg(0).d, m_settings));
    case Builtin::TimeToStr:
        return Value::fromStr(TimeToStr(arg(0).d, m_settings));
    case Builtin::DateTimeToStr:
        return Value::fromStr(DateTimeToStr(arg(0).d, m_settings));
    case Builtin::StrToDate:
        return Value::fromDate(StrToDate(arg(0).s, m_settings));
    case Builtin::StrToDateTime:
        return Value::fromDate(StrToDateTime(arg(0).s, m_settings));
    case Builtin::DayOfWeek:
        return Value::fromInt(tolvaren::DayOfWeek(arg(0).d));
    case Builtin::FormatDateTime:
        return Value::fromStr(tolvaren::FormatDateTime(arg(0).s, arg(1).d, m_settings));
    case Builtin::FormatFloat:
        return Value::fromStr(tolvaren::FormatFloat(arg(0).s, arg(1).number(), m_settings));
    case Builtin::QuotedStr:
        return Value::fromStr(QLatin1Char('\'') + QString(arg(0).s).replace(QLatin1Char('\''), QLatin1String("''"))
                              + QLatin1Char('\''));
    case Builtin::Abs: {
        const Value &v = arg(0);
        if (v.kind == ValueKind::Int)
            return Value::fromInt(v.i < 0 ? qint64(0 - quint64(v.i)) : v.i);
        return Value::fromFloat(std::fabs(v.number()));
    }
    case Builtin::Frac: {
        const double d = arg(0).number();
        return Value::fromFloat(d - std::trunc(d));
    }
    case Builtin::Int:
        return Value::fromFloat(std::trunc(arg(0).number()));
    case Builtin::Count_:
        break;
    }
    fail(e, QStringLiteral("Invalid expression"));
}

} // namespace tolvaren::script
