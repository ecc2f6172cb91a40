/*
 * Turns the parsed tree of a script into a typed one that can be run: names become slots and
 * indexes, and the conversions a value needs become nodes of their own. run() fills the library
 * scope first, then takes the script's declarations in source order, resolving routine bodies as
 * it meets them, and last the main block. Expressions are rewritten in place: resolveExpr settles
 * a node's type, and coerce, which reads that type, may then wrap the node, so the two must run in
 * that order. The walk shares the scopes, the current routine with its growing frame, and the
 * stacks of open with blocks and for loops. The first problem found ends the work with a thrown
 * SyntaxError.
 */
#include "script/resolver.h"

#include "common/error.h"
#include "format/exactdecimal.h"
#include "format/formatsettings.h"
#include "script/builtins.h"

#include <algorithm>

namespace tolvaren::script {

namespace {

// Makes identifiers case-insensitive: "TotalSum" and "TOTALSUM" both become "totalsum". Scopes are
// keyed by this form, so a name inserted without lowering it would not be found by lookup.
QString key(const QString &name)
{
    return name.toLower();
}

// Applies to a node after resolveExpr has run. By then a plain Call has become one of these three
// kinds, or a cast, so the unresolved kind is not listed.
bool isCallKind(ExprKind k)
{
    return k == ExprKind::UserCall || k == ExprKind::HostCall || k == ExprKind::Builtin;
}

// A loop body of empty blocks: no statement of it reports to the debugger.
bool runsNoStatement(const Stmt &s)
{
    // An empty block passes because all_of holds for an empty list, and nested blocks are followed
    // down: a block holding just another empty block is silent too. A statement of kind Empty is
    // not a Block, so a body containing one is not silent.
    return s.kind == StmtKind::Block
        && std::all_of(s.body.cbegin(), s.body.cend(), [](const StmtPtr &b) { return runsNoStatement(*b); });
}

} // namespace

Resolver::Resolver(Program &program, const Library &library, const CompileOptions &options)
    : m_program(program), m_library(library), m_options(options), m_builtin(BuiltinTypes::get())
{
}

// Does not return. Callers depend on that: they go on to dereference a symbol or use a field index
// right after the check that would have called this.
void Resolver::error(int line, int column, const QString &text) const
{
    throw SyntaxError{line, column, text};
}

void Resolver::mismatch(const Expr &at) const
{
    error(at, QStringLiteral("Type mismatch"));
}

void Resolver::unknownIdentifier(const Expr &at) const
{
    // Words the lexer lists as unsupported get their own message, so that the script's writer can
    // tell a language feature that is missing here from a misspelt name.
    if (Lexer::isUnsupportedWord(at.name))
        error(at, QStringLiteral("'%1' is not supported").arg(at.name));
    error(at, QStringLiteral("Unknown identifier '%1'").arg(at.name));
}

// Turns a bare name into a field of an open with record. The node becomes a Field whose single
// argument is a new node reading the record from its hidden frame slot. Returns false and leaves
// the node untouched when no open record has such a field, so the caller can go on with the
// ordinary scopes.
bool Resolver::resolveWithField(ExprPtr &exprPtr)
{
    Expr &e = *exprPtr;
    // Searched from the innermost with outwards: if both records of two nested with blocks have a
    // field Name, the inner one is meant.
    for (auto it = m_withs.rbegin(); it != m_withs.rend(); ++it) {
        const int field = it->type->fieldIndex(e.name);
        if (field < 0)
            continue;
        auto record = std::make_unique<Expr>();
        // The slot holds either a reference to the record or the record itself, as the With
        // statement decided; reading it the wrong way would reach the slot and not the record.
        record->kind = it->byRef ? ExprKind::LocalRef : ExprKind::Local;
        record->slot = it->slot;
        record->type = it->type;
        record->line = e.line;
        record->column = e.column;
        e.kind = ExprKind::Field;
        e.slot = field;
        e.type = it->type->fields[size_t(field)].type;
        e.args.clear();
        e.args.push_back(std::move(record));
        return true;
    }
    return false;
}

// A place the statement writes to: a variable, and not the control variable of a for loop.
const Type *Resolver::resolveWritable(ExprPtr &exprPtr)
{
    // The name must be resolved first: both checks look at the resolved kind and slot, and a bare
    // name has neither yet.
    const Type *t = resolveExpr(exprPtr);
    requireLvalue(*exprPtr);
    checkNotLoopVariable(*exprPtr);
    return t;
}

void Resolver::checkNotLoopVariable(const Expr &e) const
{
    // Fields and indexed elements pass without a check, since a control variable has an ordinal
    // type and so has no parts.
    if (e.kind != ExprKind::Local && e.kind != ExprKind::LocalRef && e.kind != ExprKind::Global)
        return;
    const bool global = e.kind == ExprKind::Global;
    for (const LoopVariable &v : m_loopVariables) {
        // Globals and frame slots are numbered separately, so both the flag and the number must
        // agree: global 2 and local 2 are different variables. Local and LocalRef share the
        // frame's numbering and are treated alike.
        if (v.global == global && v.slot == e.slot)
            error(e, QStringLiteral("Assignment to FOR-Loop variable '%1'").arg(e.name));
    }
}

// Compares each label with the ones before it. The labels must already be folded to literals,
// because this reads their literal values and the bounds of a Range directly.
void Resolver::checkCaseLabels(const Stmt &s) const
{
    // Two labels that can match one value: a typing slip that would hide the second arm.
    struct Label
    {
        const Value *low;
        const Value *high;
    };
    std::vector<Label> seen;
    const TFormatSettings settings = workstationFormatSettings();
    auto lessOrEqual = [&settings](const Value &a, const Value &b) {
        try {
            return variantBinary(Op::Le, a, b, settings).b;
        } catch (const Error &) {
            // Labels of a Variant selector may be of kinds that cannot be compared. Such a pair
            // counts as not overlapping and is not reported as a duplicate.
            return false;
        }
    };
    for (const CaseArm &arm : s.arms) {
        for (const ExprPtr &label : arm.labels) {
            // A single value is treated as a range whose two ends are the same, so one overlap
            // test serves both forms.
            Label l{&label->literal, &label->literal};
            if (label->kind == ExprKind::Range) {
                l.low = &label->args[0]->literal;
                l.high = &label->args[1]->literal;
            }
            for (const Label &other : seen) {
                // Two ranges overlap when each starts no later than the other ends. With 1..5
                // seen, label 5 is refused (5 <= 5 and 1 <= 5), while 6 is accepted because 6 <= 5
                // fails.
                if (lessOrEqual(*l.low, *other.high) && lessOrEqual(*other.low, *l.high))
                    error(*label, QStringLiteral("Duplicate case label"));
            }
            seen.push_back(l);
        }
    }
}

// Searches the routine's scope, then the script's globals, then the library, so a script may
// redeclare a library name and a local may hide both. Returns null for an unknown name; callers
// then try the builtins. The pointer leads into the scope's own storage, so use it before
// something is declared there.
const Resolver::Symbol *Resolver::lookup(const QString &name) const
{
    const QString k = key(name);
    if (m_localScope) {
        auto it = m_localScope->constFind(k);
        if (it != m_localScope->cend())
            return &it.value();
    }
    auto it = m_globalScope.constFind(k);
    if (it != m_globalScope.cend())
        return &it.value();
    it = m_libraryScope.constFind(k);
    if (it != m_libraryScope.cend())
        return &it.value();
    return nullptr;
}

void Resolver::declare(Scope &scope, const QString &name, Symbol symbol, int line, int column)
{
    const QString k = key(name);
    // Looks in the given scope alone. Repeating a name inside one scope is an error, while hiding
    // a name of an outer scope is allowed.
    if (scope.contains(k))
        error(line, column, QStringLiteral("Duplicate identifier '%1'").arg(name));
    scope.insert(k, std::move(symbol));
}

const Type *Resolver::newType(Type type)
{
    // The program owns the type through a pointer of its own, so its address stays the same while
    // the list grows. That matters because expressions, symbols and other types keep plain
    // pointers to it.
    m_program.m_types.push_back(std::make_unique<Type>(std::move(type)));
    return m_program.m_types.back().get();
}

// Maps one letter of a builtin's signature to a type. A letter without a case here yields the void
// type and no error, so a new letter in the signatures needs a case.
const Type *Resolver::builtinLetterType(char letter) const
{
    switch (letter) {
    case 'S': return &m_builtin.string;
    case 'I': return &m_builtin.int64;
    case 'F': return &m_builtin.real;
    case 'M': return &m_builtin.currency;
    case 'D': return &m_builtin.dateTime;
    case 'V': return &m_builtin.variant;
    case 'B': return &m_builtin.boolean;
    case 'C': return &m_builtin.charType;
    default: return &m_builtin.voidType;
    }
}

// The name is the one being declared, or empty for a type written in place, which is then called
// by its source text. Arrays, sets, enumerations and records get a new Type at each mention, so
// two places that both say "array of Integer" hold different pointers; that is why parameters are
// compared with sameType and not by address.
const Type *Resolver::resolveType(const TypeSyntax &syntax, const QString &name)
{
    // "type TDateTime = Double;" keeps the date meaning: variants carry such values as dates.
    if (name.compare(QLatin1String("TDateTime"), Qt::CaseInsensitive) == 0
        && syntax.form == TypeSyntax::Form::Named) {
        const Type *aliased = resolveType(syntax);
        return aliased->kind == TypeKind::Float ? &m_builtin.dateTime : aliased;
    }
    switch (syntax.form) {
    case TypeSyntax::Form::Named: {
        // A declared type wins over a builtin one of the same name. A symbol that is not a type
        // does not get in the way: the search goes on to the builtins.
        if (const Symbol *s = lookup(syntax.name); s && s->kind == Symbol::Kind::Type)
            return s->type;
        if (const Type *t = m_builtin.find(syntax.name))
            return t;
        error(syntax.line, syntax.column, QStringLiteral("Unknown type '%1'").arg(syntax.name));
    }
    case TypeSyntax::Form::Array: {
        Type t;
        t.kind = TypeKind::Array;
        t.name = name.isEmpty() ? syntax.text : name;
        t.element = resolveType(*syntax.element);
        return newType(std::move(t));
    }
    case TypeSyntax::Form::Set: {
        Type t;
        t.kind = TypeKind::Set;
        t.name = name.isEmpty() ? syntax.text : name;
        t.element = resolveType(*syntax.element);
        // A set value is a bit mask with a bit for each member, which limits the element type to
        // an enumeration of at most 64 names.
        if (t.element->kind != TypeKind::Enum || t.element->enumNames.size() > 64)
            error(syntax.line, syntax.column, QStringLiteral("Sets of this type are not supported"));
        return newType(std::move(t));
    }
    case TypeSyntax::Form::Enum: {
        Type t;
        t.kind = TypeKind::Enum;
        t.name = name.isEmpty() ? syntax.text : name;
        t.enumNames = syntax.enumNames;
        const Type *type = newType(std::move(t));
        // Members become constants of the scope around the type, not of the type itself, numbered
        // from zero: (Red, Green, Blue) gives Blue the value 2. A member whose name is taken in
        // that scope is therefore a duplicate identifier. declareLibrary relies on this choice of
        // scope when it swaps in a scope of its own.
        Scope &scope = m_localScope ? *m_localScope : m_globalScope;
        for (int i = 0; i < syntax.enumNames.size(); ++i) {
            Symbol s;
            s.kind = Symbol::Kind::Const;
            s.type = type;
            s.value = Value::fromInt(i);
            declare(scope, syntax.enumNames[i], s, syntax.line, syntax.column);
        }
        return type;
    }
    case TypeSyntax::Form::Record: {
        Type t;
        t.kind = TypeKind::Record;
        t.name = name.isEmpty() ? syntax.text : name;
        for (const TypeSyntax::Field &f : syntax.fields) {
            // Resolved once for the whole group, so in "X, Y: Double" both fields share one type
            // pointer.
            const Type *ft = resolveType(*f.type);
            for (const QString &n : f.names) {
                if (t.fieldIndex(n) >= 0)
                    error(f.type->line, f.type->column, QStringLiteral("Duplicate identifier '%1'").arg(n));
                t.fields.push_back({n, ft});
            }
        }
        return newType(std::move(t));
    }
    }
    return &m_builtin.voidType;
}

void Resolver::run()
{
    // Names every script knows without declaring them.
    auto addConst = [this](const char *name, const Type *type, Value v) {
        Symbol s;
        s.kind = Symbol::Kind::Const;
        s.type = type;
        s.value = std::move(v);
        // Library names are inserted without a check for duplicates. Scripts may redeclare them,
        // because script names go into a scope that lookup searches earlier.
        m_libraryScope.insert(QString::fromLatin1(name).toLower(), s);
    };
    addConst("True", &m_builtin.boolean, Value::fromBool(true));
    addConst("False", &m_builtin.boolean, Value::fromBool(false));
    addConst("MaxInt", &m_builtin.integer, Value::fromInt(2147483647));
    declareLibrary();

    ProgramSyntax &syntax = m_program.m_syntax;
    // Source order decides what is visible: a routine's body is resolved as soon as it is met and
    // sees only the globals and routines declared above it. A forward declaration is the way to
    // call a later one.
    for (Decl &decl : syntax.decls) {
        switch (decl.kind) {
        case Decl::Kind::Uses:
            if (decl.names.first().compare(QLatin1String("SYSTEM"), Qt::CaseInsensitive) != 0)
                error(decl.line, decl.column, QStringLiteral("Unknown unit '%1'").arg(decl.names.first()));
            break;
        case Decl::Kind::Routine: {
            declareRoutine(*decl.routine);
            break;
        }
        default:
            declareDecl(decl, m_globalScope, true);
            break;
        }
    }
    // This has to wait until the declarations have all been read, since the body may follow its
    // forward heading at any distance.
    for (Routine &r : m_program.m_routines) {
        if (!r.defined)
            error(r.info.line, r.info.column,
                  QStringLiteral("Unsatisfied forward declaration '%1'").arg(r.info.name));
    }

    // The main block runs in a frame of its own (exception variables live there).
    Scope mainScope;
    // Handlers and with blocks in the main block need a current scope and frame just as they do in
    // a routine: addLocal writes to m_routine, and the handler code uses m_localScope without
    // testing it for null.
    m_localScope = &mainScope;
    m_routine = &m_program.m_mainRoutine;
    m_routine->info.name = QStringLiteral("!MAIN");
    if (syntax.main) {
        resolveStmt(syntax.main);
        // A plain pointer into the syntax tree, which the program itself keeps. A script without a
        // main block leaves it unset.
        m_program.m_main = syntax.main.get();
        m_routine->body = m_program.m_main;
        m_routine->defined = true;
    }
    m_localScope = nullptr;
    m_routine = nullptr;

    // Gives the caller a say over the finished routines: a non-empty text refuses the script at
    // that routine's heading. It runs after the whole script has been resolved, so errors in the
    // source are reported first.
    if (m_options.exportCheck) {
        for (const Routine &r : m_program.m_routines) {
            const QString text = m_options.exportCheck(r.info);
            if (!text.isEmpty())
                error(r.info.line, r.info.column, text);
        }
        if (syntax.main) {
            // A separate record is filled because the main routine's own info has been given a
            // name but no position, and a refusal must point at the main block.
            RoutineInfo info;
            info.name = QStringLiteral("!MAIN");
            info.line = syntax.main->line;
            info.column = syntax.main->column;
            const QString text = m_options.exportCheck(info);
            if (!text.isEmpty())
                error(info.line, info.column, text);
        }
    }
    for (int i = 0; i < int(m_program.m_routines.size()); ++i) {
        m_program.m_routineInfos.append(m_program.m_routines[i].info);
        m_program.m_routineByName.insert(key(m_program.m_routines[i].info.name), i);
    }
    // Library variables were added first and hold the lower indexes. If a script redeclares one,
    // its own variable is entered later under the same key, so a search by name finds the
    // script's.
    for (int i = 0; i < int(m_program.m_globals.size()); ++i)
        m_program.m_globalByName.insert(key(m_program.m_globals[i].name), i);
}

void Resolver::declareLibrary()
{
    // Library declarations are shared and read-only: they are typed here, never rewritten.
    for (const Decl &decl : m_library.declarations()) {
        switch (decl.kind) {
        case Decl::Kind::Type: {
            Scope *saved = m_localScope;
            m_localScope = nullptr;
            // Enumeration members of library types belong to the library scope.
            Scope globals;
            // resolveType puts enumeration members into the global scope when there is no local
            // one. An empty scope stands in for it during the call, so the members can be
            // collected and moved to the library scope; left among the globals, they would clash
            // with script names.
            std::swap(globals, m_globalScope);
            const Type *t = resolveType(*decl.type, decl.names.first());
            std::swap(globals, m_globalScope);
            for (auto it = globals.cbegin(); it != globals.cend(); ++it)
                m_libraryScope.insert(it.key(), it.value());
            m_localScope = saved;
            Symbol s;
            s.kind = Symbol::Kind::Type;
            s.type = t;
            m_libraryScope.insert(key(decl.names.first()), s);
            break;
        }
        case Decl::Kind::Var: {
            const Type *t = resolveType(*decl.type);
            for (const QString &n : decl.names) {
                Symbol s;
                s.kind = Symbol::Kind::Global;
                s.type = t;
                s.index = int(m_program.m_globals.size());
                m_program.m_globals.push_back({n, t, defaultValue(t)});
                m_libraryScope.insert(key(n), s);
            }
            break;
        }
        case Decl::Kind::Const: {
            Value v;
            // Folded directly from the parsed tree, without resolveExpr, because resolving would
            // rewrite nodes that other programs share. foldConst can look up names itself for this
            // reason.
            if (!foldConst(*decl.value, v))
                error(decl.line, decl.column, QStringLiteral("Constant expression expected"));
            Symbol s;
            s.kind = Symbol::Kind::Const;
            s.value = v;
            // The unresolved tree carries no type, so the type follows from the kind of value: 10
            // becomes an Integer, True a Boolean, and a kind not listed here a real.
            s.type = v.kind == ValueKind::Int ? &m_builtin.integer
                : v.kind == ValueKind::Str    ? &m_builtin.string
                : v.kind == ValueKind::Bool   ? &m_builtin.boolean
                                              : &m_builtin.real;
            m_libraryScope.insert(key(decl.names.first()), s);
            break;
        }
        default:
            break;
        }
    }
    // Comes after the library's declarations, because the headings may use types declared there.
    for (const Library::Function &f : m_library.functions()) {
        const RoutineSyntax &h = *f.heading;
        HostBinding b;
        b.name = h.name;
        for (const ParamSyntax &p : h.params) {
            b.paramTypes.push_back(resolveType(*p.type));
            b.modes.push_back(p.mode);
        }
        // A null result marks a procedure; resolveCall gives its calls the void type.
        b.result = h.result ? resolveType(*h.result) : nullptr;
        b.body = f.body;
        Symbol s;
        s.kind = Symbol::Kind::Host;
        s.index = int(m_program.m_hosts.size());
        s.type = b.result;
        m_program.m_hosts.push_back(std::move(b));
        m_libraryScope.insert(key(h.name), s);
    }
}

void Resolver::resolveAs(ExprPtr &expr, const Type *type)
{
    resolveExpr(expr);
    coerce(expr, type);
}

// Returns the value of a constant expression and raises an error for anything else. With a type,
// the expression is converted first, so "const X: Double = 2" yields the real 2.0 and not the
// integer 2. A null type keeps the type the expression has by itself.
Value Resolver::constantOf(ExprPtr &expr, const Type *type)
{
    resolveExpr(expr);
    if (type)
        coerce(expr, type);
    Value v;
    if (!foldConst(*expr, v))
        error(*expr, QStringLiteral("Constant expression expected"));
    return v;
}

// The type and the initial value are resolved before the name is declared, so neither can refer to
// the name being introduced. Kinds without a case, routines among them, are passed over.
void Resolver::declareDecl(Decl &decl, Scope &scope, bool global)
{
    switch (decl.kind) {
    case Decl::Kind::Type: {
        const Type *t = resolveType(*decl.type, decl.names.first());
        Symbol s;
        s.kind = Symbol::Kind::Type;
        s.type = t;
        declare(scope, decl.names.first(), s, decl.line, decl.column);
        break;
    }
    case Decl::Kind::Const: {
        if (decl.type) {
            // A typed constant is an initialised variable.
            const Type *t = resolveType(*decl.type);
            const Value v = constantOf(decl.value, t);
            Symbol s;
            s.type = t;
            if (global) {
                s.kind = Symbol::Kind::Global;
                s.index = int(m_program.m_globals.size());
                m_program.m_globals.push_back({decl.names.first(), t, v});
            } else {
                s.kind = Symbol::Kind::Local;
                s.index = addLocal(decl.names.first(), t);
                // addLocal has just filled this slot with the type's default; the constant's value
                // takes its place as the slot's starting value.
                m_routine->frame[s.index] = v;
            }
            declare(scope, decl.names.first(), s, decl.line, decl.column);
            break;
        }
        Symbol s;
        s.kind = Symbol::Kind::Const;
        s.value = constantOf(decl.value, nullptr);
        s.type = decl.value->type;
        declare(scope, decl.names.first(), s, decl.line, decl.column);
        break;
    }
    case Decl::Kind::Var: {
        const Type *t = resolveType(*decl.type);
        // One type and one default serve the whole list of names, but each name gets an entry and
        // an index of its own.
        Value initial = defaultValue(t);
        if (decl.value)
            initial = constantOf(decl.value, t);
        for (int i = 0; i < decl.names.size(); ++i) {
            Symbol s;
            s.type = t;
            if (global) {
                s.kind = Symbol::Kind::Global;
                s.index = int(m_program.m_globals.size());
                m_program.m_globals.push_back({decl.names[i], t, initial});
            } else {
                s.kind = Symbol::Kind::Local;
                s.index = addLocal(decl.names[i], t);
            }
            // A duplicate is reported at the name itself when the parser kept its position,
            // otherwise at the start of the declaration.
            const auto pos = i < int(decl.positions.size()) ? decl.positions[i]
                                                            : std::make_pair(decl.line, decl.column);
            declare(scope, decl.names[i], s, pos.first, pos.second);
        }
        break;
    }
    default:
        break;
    }
}

// Slots are handed out in order and not reused, and the name list grows with the frame so that one
// index fits both. For a function with two parameters, these take slots 0 and 1, Result takes 2
// and the first local 3. Hidden slots, such as the one for a with record, pass an empty name to
// keep the lists in step.
int Resolver::addLocal(const QString &name, const Type *type)
{
    m_routine->frame.push_back(defaultValue(type));
    m_routine->slotNames.append(name);
    return int(m_routine->frame.size()) - 1;
}

// Handles a forward heading, the definition that completes one, and a plain definition. A repeated
// name is accepted only when the earlier routine has no body yet and this declaration brings one.
void Resolver::declareRoutine(RoutineSyntax &syntax)
{
    const QString k = key(syntax.name);
    std::vector<const Type *> types;
    std::vector<ParamMode> modes;
    for (const ParamSyntax &p : syntax.params) {
        types.push_back(resolveType(*p.type));
        modes.push_back(p.mode);
    }
    const Type *result = syntax.result ? resolveType(*syntax.result) : nullptr;

    int index = -1;
    // Only the script's own globals are searched, so a routine may take the name of a library
    // function and hide it.
    auto it = m_globalScope.find(k);
    if (it != m_globalScope.end()) {
        const Symbol &s = it.value();
        if (s.kind != Symbol::Kind::Routine || m_program.m_routines[s.index].defined
            || syntax.forward) {
            error(syntax.line, syntax.column, QStringLiteral("Duplicate identifier '%1'").arg(syntax.name));
        }
        index = s.index;
        Routine &r = m_program.m_routines[index];
        // The definition of a forward routine may leave out the parameters and the result
        // altogether; then there is nothing to compare and the first heading stands.
        const bool headingGiven = syntax.hasParamList || syntax.result;
        if (headingGiven) {
            bool same = types.size() == r.paramTypes.size() && modes == r.modes
                && (result == nullptr) == (r.result == nullptr)
                && (!result || sameType(result, r.result))
                && syntax.isFunction == r.info.isFunction;
            // Count, modes, result and kind are compared before the types one by one; the flag
            // stops the loop, which also keeps the index within both lists when the counts differ.
            // Parameter names may differ.
            for (size_t i = 0; same && i < types.size(); ++i)
                same = sameType(types[i], r.paramTypes[i]);
            if (!same) {
                error(syntax.line, syntax.column,
                      QStringLiteral("Declaration of '%1' differs from previous declaration").arg(syntax.name));
            }
        }
    } else {
        // Checked for a first heading alone, because a definition that follows a forward heading
        // may leave the result out.
        if (syntax.isFunction && !result)
            error(syntax.line, syntax.column, QStringLiteral("':' expected"));
        Routine r;
        r.info.name = syntax.name;
        r.info.isFunction = syntax.isFunction;
        r.info.line = syntax.line;
        r.info.column = syntax.column;
        for (const ParamSyntax &p : syntax.params)
            r.info.params.append({p.name, p.mode, p.type->text});
        r.info.resultType = syntax.result ? syntax.result->text : QString();
        r.paramTypes = types;
        r.modes = modes;
        r.result = result;
        r.paramCount = int(types.size());
        index = int(m_program.m_routines.size());
        // The routine and its symbol are stored before the body is resolved, so that the body can
        // call the routine itself.
        m_program.m_routines.push_back(std::move(r));
        Symbol s;
        s.kind = Symbol::Kind::Routine;
        s.index = index;
        s.type = result;
        m_globalScope.insert(k, s);
    }
    if (!syntax.forward)
        resolveBody(index, syntax);
}

// Builds the frame of a routine and resolves its body. The parameters must be added first, in
// heading order, so that parameter i has slot i; the result and the locals follow.
void Resolver::resolveBody(int routineIndex, RoutineSyntax &syntax)
{
    Routine &r = m_program.m_routines[routineIndex];
    r.defined = true;
    r.frame.clear();
    r.slotNames.clear();
    Scope scope;
    m_localScope = &scope;
    m_routine = &r;
    // The parameter names of the defining declaration win when it repeats the heading.
    QStringList names;
    if (syntax.hasParamList) {
        for (const ParamSyntax &p : syntax.params)
            names.append(p.name);
    } else {
        for (const ParamInfo &p : r.info.params)
            names.append(p.name);
    }
    // paramCount comes from the stored heading. declareRoutine has made sure that a repeated
    // parameter list has the same length, so both name lists can be indexed by it.
    for (int i = 0; i < r.paramCount; ++i) {
        Symbol s;
        s.kind = Symbol::Kind::Local;
        s.type = r.paramTypes[i];
        // Var and Out parameters hold a reference to the caller's variable, and names that refer
        // to them become LocalRef nodes. In the other modes the slot holds the value.
        s.byRef = r.modes[i] == ParamMode::Var || r.modes[i] == ParamMode::Out;
        s.index = addLocal(names[i], r.paramTypes[i]);
        const int line = syntax.hasParamList ? syntax.params[i].line : syntax.line;
        const int column = syntax.hasParamList ? syntax.params[i].column : syntax.column;
        declare(scope, names[i], s, line, column);
    }
    if (r.result) {
        Symbol s;
        s.kind = Symbol::Kind::Local;
        s.type = r.result;
        s.index = addLocal(QStringLiteral("Result"), r.result);
        r.resultSlot = s.index;
        // Entered before the locals, so a local variable called Result is refused as a duplicate.
        scope.insert(QStringLiteral("result"), s);
    }
    for (Decl &d : syntax.locals)
        declareDecl(d, scope, false);
    resolveStmt(syntax.body);
    r.body = syntax.body.get();
    // The scope lives on this call's stack, so the pointer to it must not outlast the call.
    // Clearing it also makes later declarations go to the global scope again.
    m_localScope = nullptr;
    m_routine = nullptr;
}

void Resolver::resolveStmts(std::vector<StmtPtr> &stmts)
{
    for (StmtPtr &s : stmts)
        resolveStmt(s);
}

// Tells whether an expression names a place that can be written. A field is one if its record is.
// An element of an array counts whatever the array expression is, even the result of a call; a
// character of a string, or an element inside a Variant, counts only if the value it belongs to
// does.
bool Resolver::isLvalue(const Expr &e) const
{
    switch (e.kind) {
    case ExprKind::Local:
    case ExprKind::LocalRef:
    case ExprKind::Global:
        return true;
    case ExprKind::Field:
        return isLvalue(*e.args[0]);
    case ExprKind::Index:
        return e.args[0]->type->kind == TypeKind::Array || isLvalue(*e.args[0]);
    default:
        return false;
    }
}

void Resolver::requireLvalue(const Expr &e) const
{
    if (!isLvalue(e))
        error(e, QStringLiteral("Variable expected"));
}

// Checks a statement and those inside it, rewriting their expressions. Slots, flags and constant
// labels found on the way are stored in the statement, so they need not be worked out again when
// it runs.
void Resolver::resolveStmt(StmtPtr &stmtPtr)
{
    Stmt &s = *stmtPtr;
    switch (s.kind) {
    case StmtKind::Empty:
    case StmtKind::Break:
    case StmtKind::Continue:
        if (s.kind != StmtKind::Empty && m_loopDepth == 0)
            error(s.line, s.column, QStringLiteral("'%1' outside a loop")
                                        .arg(s.kind == StmtKind::Break ? QLatin1String("Break")
                                                                       : QLatin1String("Continue")));
        return;
    case StmtKind::Assign: {
        // Assigning to the function's own name sets its result.
        if (s.target->kind == ExprKind::Name && m_routine && m_routine->resultSlot >= 0
            && s.target->name.compare(m_routine->info.name, Qt::CaseInsensitive) == 0
            && !(m_localScope && m_localScope->contains(key(s.target->name)))
            && !resolveWithField(s.target)) {
            s.target->kind = ExprKind::Local;
            s.target->slot = m_routine->resultSlot;
            s.target->type = m_routine->result;
        } else {
            resolveExpr(s.target);
        }
        requireLvalue(*s.target);
        checkNotLoopVariable(*s.target);
        if (s.target->kind == ExprKind::Index && s.target->args[0]->type->kind == TypeKind::String)
            s.target->type = &m_builtin.charType;
        resolveAs(s.value, s.target->type);
        return;
    }
    case StmtKind::Call: {
        resolveExpr(s.value);
        // Tested after resolving, because a call without parentheses arrives as a bare name and
        // becomes a call only in resolveExpr.
        if (!isCallKind(s.value->kind) && s.value->kind != ExprKind::Convert)
            error(s.line, s.column, QStringLiteral("Statement expected"));
        return;
    }
    case StmtKind::If:
        resolveAs(s.value, &m_builtin.boolean);
        resolveStmt(s.thenStmt);
        if (s.elseStmt)
            resolveStmt(s.elseStmt);
        return;
    case StmtKind::While:
        resolveAs(s.value, &m_builtin.boolean);
        ++m_loopDepth;
        resolveStmt(s.thenStmt);
        --m_loopDepth;
        // Tells the running code that this body gives the debugger no statement to stop at, so the
        // loop itself can take care of that.
        s.silentBody = runsNoStatement(*s.thenStmt);
        return;
    case StmtKind::Repeat:
        ++m_loopDepth;
        resolveStmts(s.body);
        --m_loopDepth;
        resolveAs(s.value, &m_builtin.boolean);
        s.silentBody = std::all_of(s.body.cbegin(), s.body.cend(),
                                   [](const StmtPtr &b) { return runsNoStatement(*b); });
        return;
    case StmtKind::For: {
        const Type *t = resolveExpr(s.target);
        // The control variable must be a whole variable, since the stack below knows it by slot
        // number; a record field or an array element has none.
        if (s.target->kind != ExprKind::Local && s.target->kind != ExprKind::Global
            && s.target->kind != ExprKind::LocalRef) {
            error(*s.target, QStringLiteral("Variable expected"));
        }
        if (!t->isOrdinal())
            error(*s.target, QStringLiteral("Ordinal variable expected"));
        // Refuses an inner loop that would reuse the control variable of a loop around it.
        checkNotLoopVariable(*s.target);
        resolveAs(s.value, t);
        resolveAs(s.limit, t);
        ++m_loopDepth;
        // Pushed after both bounds are resolved and removed after the body, so the variable is
        // protected exactly while the body is resolved and may be assigned again after the loop.
        m_loopVariables.push_back({s.target->kind == ExprKind::Global, s.target->slot});
        resolveStmt(s.thenStmt);
        m_loopVariables.pop_back();
        --m_loopDepth;
        s.silentBody = runsNoStatement(*s.thenStmt);
        return;
    }
    case StmtKind::With: {
        const Type *t = resolveExpr(s.target);
        if (t->kind != TypeKind::Record)
            error(*s.target, QStringLiteral("Record type required"));
        // The record is reached once; its fields then name parts of it.
        s.byRef = isLvalue(*s.target);
        // The slot's declared type does not matter for the fields: they are found through the
        // record type kept on the with stack.
        s.onSlot = addLocal(QString(), &m_builtin.variant);
        m_withs.push_back({t, s.onSlot, s.byRef});
        resolveStmt(s.thenStmt);
        m_withs.pop_back();
        return;
    }
    case StmtKind::Block:
        resolveStmts(s.body);
        return;
    case StmtKind::Case: {
        const Type *t = resolveExpr(s.value);
        if (!t->isOrdinal() && !t->isText() && t->kind != TypeKind::Variant)
            error(*s.value, QStringLiteral("Ordinal type required"));
        // A Char selector takes text labels, the same rule that resolveBinary applies to the items
        // of an "in" test.
        const Type *labelType = t->kind == TypeKind::Char ? &m_builtin.string : t;
        for (CaseArm &arm : s.arms) {
            for (ExprPtr &label : arm.labels) {
                if (label->kind == ExprKind::Range) {
                    for (ExprPtr &bound : label->args) {
                        // The bounds are replaced by their values while the label stays a Range
                        // with two literal arguments, the form checkCaseLabels reads.
                        bound->literal = constantOf(bound, labelType);
                        bound->kind = ExprKind::Literal;
                    }
                    label->type = labelType;
                } else {
                    label->literal = constantOf(label, labelType);
                    label->kind = ExprKind::Literal;
                    label->args.clear();
                }
            }
            resolveStmt(arm.body);
        }
        checkCaseLabels(s);
        if (s.elseStmt)
            resolveStmt(s.elseStmt);
        return;
    }
    case StmtKind::Exit:
        if (s.value) {
            // Exit with a value needs a result slot to put it in, which procedures and the main
            // block do not have. Without a value the result slot is left as it is.
            if (!m_routine || m_routine->resultSlot < 0)
                error(*s.value, QStringLiteral("Invalid number of parameters"));
            resolveAs(s.value, m_routine->result);
            s.onSlot = m_routine->resultSlot;
        }
        return;
    case StmtKind::TryFinally:
        resolveStmts(s.body);
        resolveStmts(s.handler);
        return;
    case StmtKind::TryExcept: {
        resolveStmts(s.body);
        // Raised after the guarded body and lowered after the handlers, so a bare Raise is
        // accepted inside the handlers, nested statements included, but not in the body being
        // guarded.
        ++m_exceptDepth;
        if (s.thenStmt) {
            if (!s.onName.isEmpty()) {
                // "on E: Exception do": E lives in a frame slot while the handler runs.
                const QString k = key(s.onName);
                const bool had = m_localScope->contains(k);
                // The handler's name may hide a local for the length of the handler. The old
                // symbol is kept and put back, or the name removed, so later statements see the
                // scope as it was; the frame slot stays reserved.
                const Symbol saved = m_localScope->value(k);
                Symbol sym;
                sym.kind = Symbol::Kind::Local;
                sym.type = &m_builtin.exceptionType;
                sym.index = addLocal(s.onName, &m_builtin.exceptionType);
                s.onSlot = sym.index;
                m_localScope->insert(k, sym);
                resolveStmt(s.thenStmt);
                if (had)
                    m_localScope->insert(k, saved);
                else
                    m_localScope->remove(k);
            } else {
                resolveStmt(s.thenStmt);
            }
        }
        resolveStmts(s.handler);
        --m_exceptDepth;
        return;
    }
    case StmtKind::Raise:
        if (!s.value) {
            if (m_exceptDepth == 0)
                error(s.line, s.column, QStringLiteral("'RAISE' without an exception outside a handler"));
            return;
        }
        // Anything but an exception object is taken as the message and converted to text, so a
        // Raise with just a string is accepted.
        if (resolveExpr(s.value) != &m_builtin.exceptionType)
            coerce(s.value, &m_builtin.string);
        return;
    }
}

// Gives a node its type and turns its kind into one that can be run. Visiting a node again is
// allowed, and set literals need it: kinds that are already resolved, such as Local, Field or
// UserCall, reach the default branch and return the stored type.
const Type *Resolver::resolveExpr(ExprPtr &exprPtr)
{
    Expr &e = *exprPtr;
    switch (e.kind) {
    case ExprKind::Literal:
        // A literal that already has a type keeps it. Named constants depend on this: an
        // enumeration member is an integer literal whose type is the enumeration.
        if (!e.type) {
            switch (e.literal.kind) {
            case ValueKind::Int:
                // The smallest fitting type is chosen: 2147483647 is an Integer, 2147483648 an
                // Int64.
                e.type = (e.literal.i >= -2147483648LL && e.literal.i <= 2147483647LL)
                    ? &m_builtin.integer : &m_builtin.int64;
                break;
            case ValueKind::Float:
                e.type = &m_builtin.real;
                break;
            case ValueKind::Str:
                e.type = e.literal.s.size() == 1 ? &m_builtin.charType : &m_builtin.string;
                break;
            case ValueKind::Bool:
                e.type = &m_builtin.boolean;
                break;
            default:
                e.type = &m_builtin.variant;
                break;
            }
        }
        return e.type;
    case ExprKind::Name: {
        // Fields of open with records come before locals and globals of the same name. A name
        // followed by arguments takes another path, through resolveCall, and is not looked up
        // among the fields.
        if (resolveWithField(exprPtr))
            return exprPtr->type;
        const Symbol *s = lookup(e.name);
        if (!s) {
            if (const BuiltinInfo *b = findBuiltin(e.name)) {
                e.kind = ExprKind::Call;
                resolveBuiltin(exprPtr, *b);
                return exprPtr->type;
            }
            unknownIdentifier(e);
        }
        switch (s->kind) {
        case Symbol::Kind::Const:
            // The constant's value is copied into the node, so nothing refers to the symbol once
            // the script is resolved.
            e.kind = ExprKind::Literal;
            e.literal = s->value;
            e.type = s->type;
            return e.type;
        case Symbol::Kind::Global:
            e.kind = ExprKind::Global;
            e.slot = s->index;
            e.type = s->type;
            return e.type;
        case Symbol::Kind::Local:
            e.kind = s->byRef ? ExprKind::LocalRef : ExprKind::Local;
            e.slot = s->index;
            e.type = s->type;
            return e.type;
        case Symbol::Kind::Routine:
        case Symbol::Kind::Host:
            e.kind = ExprKind::Call;
            resolveCall(exprPtr);
            return exprPtr->type;
        case Symbol::Kind::Type:
            error(e, QStringLiteral("Type mismatch"));
        }
        break;
    }
    case ExprKind::Call:
        resolveCall(exprPtr);
        return exprPtr->type;
    case ExprKind::FieldAccess: {
        const Type *base = resolveExpr(e.args[0]);
        if (base->kind != TypeKind::Record)
            error(e, QStringLiteral("Record type required"));
        const int idx = base->fieldIndex(e.name);
        if (idx < 0)
            error(e, QStringLiteral("Unknown identifier '%1'").arg(e.name));
        e.kind = ExprKind::Field;
        e.slot = idx;
        e.type = base->fields[idx].type;
        return e.type;
    }
    case ExprKind::Index: {
        const Type *base = resolveExpr(e.args[0]);
        // The index is converted whatever the base turns out to be; the base decides the element
        // type afterwards.
        resolveAs(e.args[1], &m_builtin.int64);
        switch (base->kind) {
        case TypeKind::String:
            e.type = &m_builtin.charType;
            break;
        case TypeKind::Array:
            e.type = base->element;
            break;
        case TypeKind::Variant:
            e.type = &m_builtin.variant;
            break;
        default:
            error(e, QStringLiteral("Array type required"));
        }
        return e.type;
    }
    case ExprKind::Unary:
        resolveUnary(e);
        return e.type;
    case ExprKind::Binary:
        resolveBinary(e);
        return exprPtr->type;
    case ExprKind::SetLit:
        resolveSetLiteral(e, nullptr);
        return e.type;
    case ExprKind::NewException:
        if (e.args.size() != 1)
            error(e, QStringLiteral("Invalid number of parameters"));
        resolveAs(e.args[0], &m_builtin.string);
        e.type = &m_builtin.exceptionType;
        return e.type;
    // Ranges have a meaning in case labels and set literals alone, and those handle them before
    // their bounds come here.
    case ExprKind::Range:
        error(e, QStringLiteral("Expression expected"));
    default:
        return e.type;
    }
    return e.type;
}

// Checks the arguments against a signature and resolves them. Both lists have one entry per
// parameter. Arguments passed by value are converted, which for a record also means a copy.
void Resolver::checkArgs(Expr &call, const std::vector<const Type *> &types,
                         const std::vector<ParamMode> &modes)
{
    if (call.args.size() != types.size())
        error(call, QStringLiteral("Invalid number of parameters"));
    for (size_t i = 0; i < types.size(); ++i) {
        const Type *t = resolveExpr(call.args[i]);
        // The routine writes through the reference, so no converted copy may stand between it and
        // the variable: the types must be the same, not just assignable. A character of a string
        // is refused even for a Char parameter, because it is a part of the text and not a
        // variable of its own.
        if (modes[i] == ParamMode::Var || modes[i] == ParamMode::Out) {
            requireLvalue(*call.args[i]);
            checkNotLoopVariable(*call.args[i]);
            const bool stringChar = call.args[i]->kind == ExprKind::Index
                && call.args[i]->args[0]->type->kind == TypeKind::String;
            if (!sameType(t, types[i]) || stringChar) {
                mismatch(*call.args[i]);
            }
        } else {
            coerce(call.args[i], types[i]);
        }
    }
}

// Decides what "name(arguments)" means. A declared name goes first, then a builtin function, then
// a cast to a builtin type. Since a declared name ends the search, a script's own function hides a
// builtin one.
void Resolver::resolveCall(ExprPtr &exprPtr)
{
    Expr &e = *exprPtr;
    const Symbol *s = lookup(e.name);
    if (!s) {
        if (const BuiltinInfo *b = findBuiltin(e.name)) {
            resolveBuiltin(exprPtr, *b);
            return;
        }
        if (const Type *t = m_builtin.find(e.name); t && e.args.size() == 1) {
            resolveCast(exprPtr, t);
            return;
        }
        unknownIdentifier(e);
    }
    if (s->kind == Symbol::Kind::Routine) {
        const Routine &r = m_program.m_routines[s->index];
        checkArgs(e, r.paramTypes, r.modes);
        e.kind = ExprKind::UserCall;
        e.slot = s->index;
        e.type = r.result ? r.result : &m_builtin.voidType;
        return;
    }
    if (s->kind == Symbol::Kind::Host) {
        const HostBinding &h = m_program.m_hosts[s->index];
        checkArgs(e, h.paramTypes, h.modes);
        e.kind = ExprKind::HostCall;
        e.slot = s->index;
        e.type = h.result ? h.result : &m_builtin.voidType;
        return;
    }
    if (s->kind == Symbol::Kind::Type && e.args.size() == 1) {
        resolveCast(exprPtr, s->type);
        return;
    }
    // Reached when the name is a constant or a variable, or a type given some other number of
    // arguments than one.
    error(e, QStringLiteral("Invalid number of parameters"));
}

// A type cast: Integer(x), Char(65), TRepFlag(1), String(v) ... Between ordinal types the
// ordinal value is kept (Char(65) is 'A', Byte(300) is 44); otherwise the value is converted
// as an assignment would convert it.
void Resolver::resolveCast(ExprPtr &exprPtr, const Type *to)
{
    const Type *from = resolveExpr(exprPtr->args[0]);
    // The argument is taken out and the position copied before exprPtr is replaced, because
    // replacing it destroys the old call node.
    ExprPtr inner = std::move(exprPtr->args[0]);
    const int line = exprPtr->line;
    const int column = exprPtr->column;
    if (to->isOrdinal() && from->isOrdinal()) {
        exprPtr = std::make_unique<Expr>();
        exprPtr->kind = ExprKind::Cast;
    } else if (assignable(to, from)) {
        coerce(inner, to);
        // coerce may already have produced a node of the target type, which then replaces the
        // cast. When it finds no conversion necessary it leaves the node its own type, so a
        // Convert is added to give the expression the type the cast asks for.
        if (inner->type == to) {
            exprPtr = std::move(inner);
            return;
        }
        exprPtr = std::make_unique<Expr>();
        exprPtr->kind = ExprKind::Convert;
    } else {
        error(line, column, QStringLiteral("Invalid typecast"));
    }
    exprPtr->line = line;
    exprPtr->column = column;
    exprPtr->type = to;
    exprPtr->args.push_back(std::move(inner));
}

void Resolver::resolveBuiltin(ExprPtr &exprPtr, const BuiltinInfo &info)
{
    Expr &e = *exprPtr;
    e.kind = ExprKind::Builtin;
    e.slot = int(info.id);
    const QByteArray params(info.params);
    // The signature has one letter per parameter and describes parameters passed by value. A star
    // marks the builtins it cannot describe, those with optional arguments, arguments they write
    // to, or a result that depends on the argument; they are checked one by one below.
    if (params != "*") {
        std::vector<const Type *> types;
        std::vector<ParamMode> modes;
        for (char c : params) {
            types.push_back(builtinLetterType(c));
            modes.push_back(ParamMode::Value);
        }
        checkArgs(e, types, modes);
        e.type = info.result == '-' ? &m_builtin.voidType : builtinLetterType(info.result);
        // FloatToStr writes a Currency exactly, as CurrToStr does: no Double in between.
        if (info.id == Builtin::FloatToStr && e.args[0]->kind == ExprKind::Convert
            && e.args[0]->args[0]->type->isCurrency) {
            e.args[0] = std::move(e.args[0]->args[0]);
        }
        // The signature letters know just one integer type, Int64. These functions give an
        // Integer, and the width matters later: "StrToInt(s) shl 1" is shifted in 32 bits.
        if (info.id == Builtin::StrToInt || info.id == Builtin::StrToIntDef
            || info.id == Builtin::CompareText) {
            e.type = &m_builtin.integer;
        }
        return;
    }
    // Both limits are included, so argCount(1, 2) allows one optional argument.
    auto argCount = [&](size_t lo, size_t hi) {
        if (e.args.size() < lo || e.args.size() > hi)
            error(e, QStringLiteral("Invalid number of parameters"));
    };
    switch (info.id) {
    case Builtin::Inc:
    case Builtin::Dec: {
        argCount(1, 2);
        const Type *t = resolveWritable(e.args[0]);
        if (t->kind != TypeKind::Integer && t->kind != TypeKind::Variant)
            mismatch(*e.args[0]);
        if (e.args.size() == 2) {
            resolveAs(e.args[1], &m_builtin.int64);
        }
        e.type = &m_builtin.voidType;
        return;
    }
    case Builtin::Length:
    case Builtin::High:
    case Builtin::Low: {
        argCount(1, 1);
        const Type *t = resolveExpr(e.args[0]);
        if (!t->isText() && t->kind != TypeKind::Array && t->kind != TypeKind::Variant)
            mismatch(*e.args[0]);
        e.type = &m_builtin.integer;
        return;
    }
    case Builtin::SetLength: {
        argCount(2, 2);
        const Type *t = resolveWritable(e.args[0]);
        if (t->kind != TypeKind::String && t->kind != TypeKind::Array)
            mismatch(*e.args[0]);
        resolveAs(e.args[1], &m_builtin.int64);
        e.type = &m_builtin.voidType;
        return;
    }
    case Builtin::Ord: {
        argCount(1, 1);
        const Type *t = resolveExpr(e.args[0]);
        if (!t->isOrdinal() && t->kind != TypeKind::Variant)
            mismatch(*e.args[0]);
        // A Variant shows its content only at run time, so it is converted to an integer; an
        // ordinal value needs no conversion.
        if (t->kind == TypeKind::Variant)
            coerce(e.args[0], &m_builtin.int64);
        e.type = &m_builtin.int64;
        return;
    }
    case Builtin::Delete: {
        argCount(3, 3);
        const Type *t = resolveWritable(e.args[0]);
        if (t->kind != TypeKind::String)
            mismatch(*e.args[0]);
        for (int i = 1; i < 3; ++i) {
            resolveAs(e.args[i], &m_builtin.int64);
        }
        e.type = &m_builtin.voidType;
        return;
    }
    case Builtin::Insert: {
        argCount(3, 3);
        resolveAs(e.args[0], &m_builtin.string);
        // The text comes first and the string that receives it second, so here it is the second
        // argument that must be a variable.
        const Type *t = resolveWritable(e.args[1]);
        if (t->kind != TypeKind::String)
            mismatch(*e.args[1]);
        resolveAs(e.args[2], &m_builtin.int64);
        e.type = &m_builtin.voidType;
        return;
    }
    case Builtin::Abs: {
        argCount(1, 1);
        const Type *t = resolveExpr(e.args[0]);
        if (t->kind == TypeKind::Integer) {
            e.type = &m_builtin.int64;
        } else {
            coerce(e.args[0], &m_builtin.real);
            e.type = &m_builtin.real;
        }
        return;
    }
    case Builtin::Succ:
    case Builtin::Pred: {
        argCount(1, 1);
        const Type *t = resolveExpr(e.args[0]);
        if (!t->isOrdinal())
            mismatch(*e.args[0]);
        // Characters, Booleans and enumeration values keep their type. Integers widen to Int64, so
        // the successor of 2147483647 still fits.
        e.type = t->kind == TypeKind::Integer ? &m_builtin.int64 : t;
        return;
    }
    case Builtin::StringReplace: {
        argCount(4, 4);
        for (int i = 0; i < 3; ++i) {
            resolveAs(e.args[i], &m_builtin.string);
        }
        // The flags are the host's TReplaceFlags; their bits are found by member name.
        const Symbol *flags = lookup(QStringLiteral("TReplaceFlags"));
        if (!flags || flags->kind != Symbol::Kind::Type || flags->type->kind != TypeKind::Set)
            error(*e.args[3], QStringLiteral("Unknown type 'TReplaceFlags'"));
        resolveAs(e.args[3], flags->type);
        const QStringList &members = flags->type->element->enumNames;
        auto bit = [&members](const char *name) {
            // The result is counted from one, so that zero can mean that the set has no such
            // member. A set has at most 64 members, so the number fits in one byte.
            for (int i = 0; i < members.size(); ++i) {
                if (members[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                    return i + 1;
            }
            return 0;
        };
        // 1 + the bit of rfReplaceAll, and in the next byte 1 + the bit of rfIgnoreCase.
        e.literal = Value::fromInt(bit("rfReplaceAll") | (bit("rfIgnoreCase") << 8));
        e.type = &m_builtin.string;
        return;
    }
    case Builtin::Format: {
        argCount(2, 2);
        resolveAs(e.args[0], &m_builtin.string);
        // The arguments are an open array: "[a, b, c]" of simple values of any type.
        Expr &list = *e.args[1];
        if (list.kind != ExprKind::SetLit)
            mismatch(list);
        for (ExprPtr &item : list.args) {
            if (item->kind == ExprKind::Range)
                mismatch(*item);
            const Type *t = resolveExpr(item);
            if (t->kind != TypeKind::Integer && t->kind != TypeKind::Float && !t->isText()
                && t->kind != TypeKind::Boolean && t->kind != TypeKind::Variant) {
                mismatch(*item);
            }
        }
        list.type = &m_builtin.voidType;
        e.type = &m_builtin.string;
        return;
    }
    case Builtin::TryStrToInt: {
        argCount(2, 2);
        resolveAs(e.args[0], &m_builtin.string);
        if (resolveWritable(e.args[1])->kind != TypeKind::Integer)
            mismatch(*e.args[1]);
        e.type = &m_builtin.boolean;
        return;
    }
    case Builtin::DecodeDate:
    case Builtin::DecodeTime: {
        // DecodeDate fills three variables and DecodeTime four, after the date that is their first
        // argument.
        const size_t parts = info.id == Builtin::DecodeDate ? 3 : 4;
        argCount(parts + 1, parts + 1);
        resolveAs(e.args[0], &m_builtin.dateTime);
        for (size_t i = 1; i <= parts; ++i) {
            if (resolveWritable(e.args[i])->kind != TypeKind::Integer)
                mismatch(*e.args[i]);
        }
        e.type = &m_builtin.voidType;
        return;
    }
    case Builtin::IncDay: {
        argCount(1, 2);
        resolveAs(e.args[0], &m_builtin.dateTime);
        if (e.args.size() == 2) {
            resolveAs(e.args[1], &m_builtin.int64);
        }
        e.type = &m_builtin.dateTime;
        return;
    }
    default:
        error(e, QStringLiteral("Invalid number of parameters"));
    }
}

// Makes a resolved expression fit a target type, or reports a mismatch. A literal is converted on
// the spot; other values get a Convert node around them. When no conversion is needed the node
// keeps its own type, so after this call expr->type may still differ from the target.
void Resolver::coerce(ExprPtr &expr, const Type *to)
{
    const Type *from = expr->type;
    // Records are values: every store takes a copy, except of a value nobody else holds.
    const bool freshRecord = to->kind == TypeKind::Record
        && (expr->kind == ExprKind::UserCall || expr->kind == ExprKind::HostCall
            || expr->kind == ExprKind::NewException);
    if (from == to && (to->kind != TypeKind::Record || freshRecord))
        return;
    if (expr->kind == ExprKind::SetLit && to->kind == TypeKind::Set) {
        // The literal is resolved again, now with the element type of the target. An empty "[]"
        // depends on this: by itself it has no element to take a type from.
        resolveSetLiteral(*expr, to->element);
        if (!sameType(expr->type, to))
            mismatch(*expr);
        expr->type = to;
        return;
    }
    if (!assignable(to, from)) {
        // A one-character text constant may stand for a Char.
        mismatch(*expr);
    }
    bool needed = true;
    switch (to->kind) {
    case TypeKind::Integer:
        // An integer going into an Int64 needs no step, while a narrower target gets one even from
        // another integer. In "i := a + b" the sum is an Int64, so storing it in an Integer adds a
        // Convert.
        needed = from->kind != TypeKind::Integer || to->width != IntWidth::I64;
        break;
    case TypeKind::Float:
        // Dates, Currency and plain reals share one type kind, so the two flags decide whether the
        // value has to change its form.
        needed = from->kind != TypeKind::Float || from->isDate != to->isDate
            || from->isCurrency != to->isCurrency;
        break;
    case TypeKind::String:
        needed = !from->isText();
        break;
    case TypeKind::Char:
    case TypeKind::Boolean:
        needed = from->kind != to->kind;
        break;
    case TypeKind::Variant:
    case TypeKind::Array:
    case TypeKind::Set:
    case TypeKind::Enum:
        needed = false;
        break;
    case TypeKind::Record:
        needed = true;
        break;
    case TypeKind::Void:
        break;
    }
    if (!needed)
        return;
    if (expr->kind == ExprKind::Literal && to->isCurrency && expr->literal.kind == ValueKind::Float
        && !expr->name.isEmpty()) {
        // A real literal becomes a Currency from its text, never through a Double.
        try {
            expr->literal = Value::fromCurr(currencyFromText(expr->name, QLatin1Char('.')).value());
            expr->type = to;
            return;
        } catch (const Error &e) {
            error(*expr, e.message());
        }
    }
    // Converted now, so a constant that does not fit its target is an error in the script and not
    // a failure at run time. Records are left out because their copy is made by the Convert node.
    if (expr->kind == ExprKind::Literal && to->kind != TypeKind::Record) {
        try {
            expr->literal = convertTo(expr->literal, to, workstationFormatSettings());
            expr->type = to;
            return;
        } catch (const Error &) {
            mismatch(*expr);
        }
    }
    auto conv = std::make_unique<Expr>();
    conv->kind = ExprKind::Convert;
    conv->line = expr->line;
    conv->column = expr->column;
    conv->type = to;
    // The old node moves into the new one and keeps its address, but expr now points at the
    // wrapper. Code that needs the converted value must go through the pointer again.
    conv->args.push_back(std::move(expr));
    expr = std::move(conv);
}

// The element type is the hint, or else the type of the first item. The mode left in the node
// tells the callers which form it took: ModeOrdinal for an enumeration set, ModeVariant for a
// plain list of values.
void Resolver::resolveSetLiteral(Expr &e, const Type *elementHint)
{
    const Type *elem = elementHint;
    for (ExprPtr &item : e.args) {
        if (item->kind == ExprKind::Range) {
            for (ExprPtr &bound : item->args) {
                const Type *t = resolveExpr(bound);
                if (!elem)
                    elem = t;
            }
            item->type = elem;
        } else {
            const Type *t = resolveExpr(item);
            if (!elem)
                elem = t;
        }
    }
    if (elem && elem->kind == TypeKind::Enum) {
        Type t;
        t.kind = TypeKind::Set;
        t.name = QStringLiteral("set of ") + elem->name;
        t.element = elem;
        // This type is made anew at each visit, so it matches a declared set type by sameType and
        // not by address; coerce then puts the declared one in its place.
        e.type = newType(std::move(t));
        for (ExprPtr &item : e.args) {
            if (item->kind == ExprKind::Range)
                error(*item, QStringLiteral("Type mismatch"));
            if (!sameType(item->type, elem))
                mismatch(*item);
        }
        e.mode = ModeOrdinal; // a bit mask
    } else {
        // Sets of numbers, characters or texts exist only for "in" tests.
        e.type = &m_builtin.voidType;
        e.mode = ModeVariant;
    }
}

void Resolver::resolveUnary(Expr &e)
{
    const Type *t = resolveExpr(e.args[0]);
    // What a Variant holds is known only at run time, so the operation is left open and the result
    // is a Variant again.
    if (t->kind == TypeKind::Variant) {
        e.variantOp = true;
        e.mode = ModeVariant;
        e.type = &m_builtin.variant;
        return;
    }
    switch (e.op) {
    case Op::Not:
        if (t->kind == TypeKind::Boolean) {
            e.mode = ModeOrdinal;
            e.type = t;
        } else if (t->kind == TypeKind::Integer) {
            e.mode = ModeInt;
            // Not on an integer works on its bits; on a Boolean it is the logical one, and the
            // operand's type tells them apart.
            e.type = &m_builtin.int64;
        } else {
            mismatch(*e.args[0]);
        }
        return;
    default:
        if (e.op == Op::Neg && e.args[0]->kind == ExprKind::Literal
            && e.args[0]->literal.kind == ValueKind::Float && !e.args[0]->name.isEmpty()) {
            // A negative real literal stays a literal, with its text for Currency.
            ExprPtr literal = std::move(e.args[0]);
            literal->literal.d = -literal->literal.d;
            literal->name.prepend(QLatin1Char('-'));
            literal->line = e.line;
            literal->column = e.column;
            e = std::move(*literal);
            return;
        }
        if (t->kind == TypeKind::Integer) {
            e.mode = ModeInt;
            // Negation widens to Int64, because the opposite of -2147483648 is 2147483648, which
            // an Integer cannot hold.
            e.type = &m_builtin.int64;
        } else if (t->isCurrency) {
            e.mode = ModeCurrency;
            e.type = t;
        } else if (t->kind == TypeKind::Float) {
            e.mode = ModeFloat;
            e.type = &m_builtin.real;
        } else {
            mismatch(*e.args[0]);
        }
        // A plus sign changes nothing, so the operand's type is kept instead of the widened one
        // chosen above.
        if (e.op == Op::Plus)
            e.type = t;
        return;
    }
}

// Chooses the mode of arithmetic and the result type from both operand types. The order of the
// tests matters: "in" reads its right side differently, a Variant on either side leaves the
// operation to run time, and Currency must be tried before the general numeric rules, which would
// make it a real operation.
void Resolver::resolveBinary(Expr &e)
{
    if (e.op == Op::In) {
        const Type *lt = resolveExpr(e.args[0]);
        if (e.args[1]->kind == ExprKind::SetLit) {
            // The left side is resolved first so that its enumeration can serve as the hint, which
            // gives even an empty literal a type.
            resolveSetLiteral(*e.args[1], lt->kind == TypeKind::Enum ? lt : nullptr);
            if (e.args[1]->mode == ModeVariant) {
                if (lt->kind == TypeKind::Variant || lt->isOrdinal() || lt->isText()) {
                    // A plain list is compared item by item with the left value, so its items and
                    // range bounds are converted to that value's type.
                    for (ExprPtr &item : e.args[1]->args) {
                        if (item->kind == ExprKind::Range) {
                            for (ExprPtr &b : item->args)
                                coerce(b, lt->kind == TypeKind::Char ? &m_builtin.string : lt);
                        } else {
                            coerce(item, lt->kind == TypeKind::Char ? &m_builtin.string : lt);
                        }
                    }
                } else {
                    mismatch(*e.args[0]);
                }
                e.mode = ModeVariant;
                e.type = &m_builtin.boolean;
                return;
            }
        } else {
            resolveExpr(e.args[1]);
        }
        const Type *st = e.args[1]->type;
        if (st->kind != TypeKind::Set || !sameType(st->element, lt))
            mismatch(e);
        e.mode = ModeOrdinal;
        e.type = &m_builtin.boolean;
        return;
    }
    const Type *lt = resolveExpr(e.args[0]);
    const Type *rt = resolveExpr(e.args[1]);
    const bool comparison = e.op == Op::Eq || e.op == Op::Ne || e.op == Op::Lt || e.op == Op::Le
        || e.op == Op::Gt || e.op == Op::Ge;
    auto scalar = [](const Type *t) {
        return t->kind != TypeKind::Array && t->kind != TypeKind::Record
            && t->kind != TypeKind::Void && t->kind != TypeKind::Set && t->kind != TypeKind::Enum;
    };
    // Arrays, records, sets and enumerations cannot be mixed with a Variant. A comparison still
    // has a known type, Boolean, so it can serve as a condition without conversion.
    if (lt->kind == TypeKind::Variant || rt->kind == TypeKind::Variant) {
        if (!scalar(lt) || !scalar(rt))
            mismatch(e);
        e.variantOp = true;
        e.mode = ModeVariant;
        e.type = comparison ? &m_builtin.boolean : &m_builtin.variant;
        return;
    }
    if (currencyOperands(e, lt, rt)) {
        coerce(e.args[0], &m_builtin.currency);
        coerce(e.args[1], &m_builtin.currency);
        e.mode = ModeCurrency;
        e.type = comparison ? &m_builtin.boolean : &m_builtin.currency;
        return;
    }
    if (comparison) {
        e.type = &m_builtin.boolean;
        if (lt->isNumeric() && rt->isNumeric()) {
            // An integer compared with a real is not wrapped in a conversion; the mode alone says
            // that both are to be read as reals.
            e.mode = lt->kind == TypeKind::Integer && rt->kind == TypeKind::Integer ? ModeInt : ModeFloat;
        } else if (lt->isText() && rt->isText()) {
            e.mode = ModeString;
        } else if ((lt->kind == TypeKind::Boolean && rt->kind == TypeKind::Boolean)
                   || (lt->kind == TypeKind::Enum && lt == rt)
                   || (lt->kind == TypeKind::Set && sameType(lt, rt)
                       && (e.op == Op::Eq || e.op == Op::Ne))) {
            e.mode = ModeOrdinal;
        } else {
            mismatch(e);
        }
        return;
    }
    switch (e.op) {
    case Op::Add:
        if (lt->isText() && rt->isText()) {
            e.mode = ModeString;
            e.type = &m_builtin.string;
            return;
        }
        [[fallthrough]];
    case Op::Sub:
    case Op::Mul:
        if (lt->kind == TypeKind::Integer && rt->kind == TypeKind::Integer) {
            e.mode = ModeInt;
            // Sums, differences and products of integers are Int64 whatever the operands' width:
            // 2147483647 + 1 gives 2147483648. Storing it in a narrower variable is left to
            // coerce.
            e.type = &m_builtin.int64;
        } else if (lt->isNumeric() && rt->isNumeric()) {
            e.mode = ModeFloat;
            e.type = &m_builtin.real;
        } else {
            mismatch(e);
        }
        return;
    case Op::Div:
        if (!lt->isNumeric() || !rt->isNumeric())
            mismatch(e);
        // The slash gives a real even for two integers, so 6 / 3 is 2.0; div is the operator that
        // stays with integers.
        e.mode = ModeFloat;
        e.type = &m_builtin.real;
        return;
    case Op::IntDiv:
    case Op::Mod:
        if (lt->kind != TypeKind::Integer || rt->kind != TypeKind::Integer)
            mismatch(e);
        e.mode = ModeInt;
        e.type = &m_builtin.int64;
        return;
    case Op::Shl:
    case Op::Shr:
        if (lt->kind != TypeKind::Integer || rt->kind != TypeKind::Integer)
            mismatch(e);
        e.mode = ModeInt;
        // As Delphi: a left side narrower than Int64 shifts in 32 bits, as an Integer (a
        // Cardinal stays unsigned), with the count taken modulo 32.
        e.type = lt->width == IntWidth::I64   ? &m_builtin.int64
                 : lt->width == IntWidth::U32 ? &m_builtin.cardinal
                                              : &m_builtin.integer;
        return;
    case Op::And:
    case Op::Or:
    case Op::Xor:
        if (lt->kind == TypeKind::Boolean && rt->kind == TypeKind::Boolean) {
            e.mode = ModeOrdinal;
            e.type = &m_builtin.boolean;
            // On Booleans these become kinds of their own, in which the right side can be skipped
            // once the left one settles the answer. Xor needs both sides and stays a Binary node.
            if (e.op == Op::And)
                e.kind = ExprKind::AndThen;
            else if (e.op == Op::Or)
                e.kind = ExprKind::OrElse;
        } else if (lt->kind == TypeKind::Integer && rt->kind == TypeKind::Integer) {
            e.mode = ModeInt;
            e.type = &m_builtin.int64;
        } else {
            mismatch(e);
        }
        return;
    default:
        mismatch(e);
    }
}

// Tells whether an operation is carried out in Currency, with its four decimals, and not in
// Double. At least one side must be a Currency; two integers are left to the integer rules.
bool Resolver::currencyOperands(const Expr &e, const Type *lt, const Type *rt) const
{
    switch (e.op) {
    case Op::Add: case Op::Sub: case Op::Mul: case Op::Div:
    case Op::Eq: case Op::Ne: case Op::Lt: case Op::Le: case Op::Gt: case Op::Ge:
        break;
    default:
        return false;
    }
    if (!lt->isCurrency && !rt->isCurrency)
        return false;
    // The other side joins exactly when it is an integer or a real literal that is a
    // Currency value as written; any other real makes the operation a Double one.
    const auto exact = [](const Expr &operand, const Type *t) {
        if (t->isCurrency || t->kind == TypeKind::Integer)
            return true;
        if (operand.kind != ExprKind::Literal || operand.literal.kind != ValueKind::Float
            || operand.name.isEmpty()) {
            return false;
        }
        // The literal's text is examined, not its Double, which may already be rounded. For a
        // Currency c, "c * 0.0125" has four decimals and stays in Currency, while "c * 0.00125"
        // has five and is computed as Double.
        const std::optional<ExactDecimal> d = parseExactDecimal(operand.name);
        try {
            return d && d->scale() <= 4 && currencyFromText(operand.name, QLatin1Char('.'));
        } catch (const Error &) {
            return false; // out of range: left to the Double operation
        }
    };
    return exact(*e.args[0], lt) && exact(*e.args[1], rt);
}

// Computes a constant expression, or returns false and leaves the output as it was. It works on
// resolved trees and on the library's unresolved ones, so it must not count on a node having a
// type. An operation that throws an Error counts as not constant, and the caller reports it at its
// own position.
bool Resolver::foldConst(const Expr &e, Value &out) const
{
    switch (e.kind) {
    case ExprKind::Literal:
        out = e.literal;
        return true;
    case ExprKind::Convert: {
        Value inner;
        if (!foldConst(*e.args[0], inner))
            return false;
        try {
            out = convertTo(inner, e.type, workstationFormatSettings());
        } catch (const Error &) {
            return false;
        }
        return true;
    }
    case ExprKind::Unary: {
        Value v;
        if (!foldConst(*e.args[0], v))
            return false;
        try {
            out = variantUnary(e.op, v, workstationFormatSettings());
        } catch (const Error &) {
            return false;
        }
        return true;
    }
    case ExprKind::Binary: {
        Value a, b;
        if (!foldConst(*e.args[0], a) || !foldConst(*e.args[1], b) || e.op == Op::In)
            return false;
        try {
            out = variantBinary(e.op, a, b, workstationFormatSettings());
        } catch (const Error &) {
            return false;
        }
        // Two integers may fold to an integer although the expression is a real, as 6 / 3 does.
        // The value is made a real to agree with its type; an unresolved node has no type and is
        // left alone.
        if (e.type && e.type->kind == TypeKind::Float && out.kind == ValueKind::Int)
            out = Value::fromFloat(double(out.i));
        return true;
    }
    // Resolved trees have no such nodes left, as constants were replaced by literals. This serves
    // library constants defined through earlier ones.
    case ExprKind::Name: {
        const Symbol *s = lookup(e.name);
        if (!s || s->kind != Symbol::Kind::Const)
            return false;
        out = s->value;
        return true;
    }
    default:
        return false;
    }
}

} // namespace tolvaren::script
