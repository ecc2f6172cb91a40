#pragma once

#include "script/ast.h"
#include "script/types.h"
#include "script/value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace tolvaren::script {

// A compiler message: "[Error] (3:5): Unknown identifier 'x'".
struct Diagnostic
{
    enum class Kind { Error, Warning, Hint };
    Kind kind = Kind::Error;
    int line = 0;
    int column = 0;
    QString text;
    QString toString() const;
};

struct ParamInfo
{
    QString name;     // as written
    ParamMode mode = ParamMode::Value;
    QString typeName; // as written
};

// A routine declared by the script, as an export check and the editors see it.
struct RoutineInfo
{
    QString name; // as written at its first declaration
    bool isFunction = false;
    QList<ParamInfo> params;
    QString resultType; // as written; empty for a procedure
    int line = 0;
    int column = 0;
    // name + "(" + "p: T" joined by ";" + "): " + result + ";"
    QString header() const;
};

// A host function's body: receives the arguments converted to its parameter types (an
// enumeration as its ordinal, a set as a bit mask with bit n for the n-th member, a TDateTime
// as a wall-clock QDateTime marked Qt::UTC, an array as a list) and answers its result
// (ignored for a procedure; a TDateTime result may be a QDateTime, a QDate or a number).
// Raising tolvaren::Error stops the script with that message at the call. Parameters are
// passed by value whatever their mode.
using HostFunction = std::function<QVariant(const QVariantList &args)>;

// What the host offers to every script it compiles: types, constants and variables declared
// in Pascal, and functions bound by their Pascal headings. Build it once and share it: it is
// read-only while programs compile.
class Library
{
public:
    Library();
    ~Library();
    Library(Library &&) noexcept;
    Library &operator=(Library &&) noexcept;

    // "type TRepFlag = (rfReplaceAll, rfIgnoreCase); var Skip: Boolean;". Raises Error with
    // the diagnostic when the text is not valid.
    void addDeclarations(const QString &text);
    // "function fOnlyNumber(_AValue: String): String;". A later function of the same name
    // replaces an earlier one; run-time library routines of that name are hidden by it.
    void addFunction(const QString &header, HostFunction body);

    struct Function
    {
        std::unique_ptr<RoutineSyntax> heading;
        HostFunction body;
    };
    const std::vector<Decl> &declarations() const { return m_decls; }
    const std::vector<Function> &functions() const { return m_functions; }

private:
    std::vector<Decl> m_decls;
    std::vector<Function> m_functions;
};

struct CompileOptions
{
    // Called once per script routine in the order of first declaration, then for the main
    // block under the name "!MAIN"; a non-empty answer fails the compilation with that text
    // at the routine.
    std::function<QString(const RoutineInfo &)> exportCheck;
};

// A routine after resolution: its frame layout and its body.
struct Routine
{
    RoutineInfo info;
    const Type *result = nullptr; // null for a procedure
    std::vector<const Type *> paramTypes;
    std::vector<ParamMode> modes;
    int resultSlot = -1;
    std::vector<Value> frame;       // the initial frame: params, Result, locals
    QStringList slotNames;          // name of each frame slot, for the debugger
    int paramCount = 0;
    const Stmt *body = nullptr;
    bool defined = false;
};

struct HostBinding
{
    QString name;
    std::vector<const Type *> paramTypes;
    std::vector<ParamMode> modes;
    const Type *result = nullptr;
    HostFunction body;
};

struct GlobalVar
{
    QString name;
    const Type *type = nullptr;
    Value initial;
};

// A compiled script: immutable and shareable between threads; each thread runs it in an
// Executor of its own.
class Program
{
public:
    // Compiles `source` against `library`. On failure answers null and adds the messages
    // to `diagnostics` (when given); the first error stops the compilation.
    static std::shared_ptr<const Program> compile(const QString &source, const Library &library,
                                                  QList<Diagnostic> *diagnostics = nullptr,
                                                  const CompileOptions &options = {});

    // The script's own routines in the order of first declaration.
    const QList<RoutineInfo> &routines() const { return m_routineInfos; }
    // Index of a script routine (any case), or -1. Library functions are not routines.
    int routineIndex(const QString &name) const;
    int globalIndex(const QString &name) const;
    bool hasMainBlock() const { return m_main != nullptr; }
    const std::vector<GlobalVar> &globals() const { return m_globals; }

    // Resolved parts, for the executor.
    const std::vector<Routine> &resolvedRoutines() const { return m_routines; }
    const std::vector<HostBinding> &hostBindings() const { return m_hosts; }
    const Stmt *mainBlock() const { return m_main; }
    const Routine &mainRoutine() const { return m_mainRoutine; }

private:
    friend class Resolver;

    ProgramSyntax m_syntax;
    std::deque<std::unique_ptr<Type>> m_types;
    std::vector<Routine> m_routines;
    QList<RoutineInfo> m_routineInfos;
    std::vector<HostBinding> m_hosts;
    std::vector<GlobalVar> m_globals;
    QHash<QString, int> m_routineByName; // lower-case name
    QHash<QString, int> m_globalByName;
    const Stmt *m_main = nullptr;
    Routine m_mainRoutine;
};

} // namespace tolvaren::script
