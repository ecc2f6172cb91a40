#pragma once

#include "script/types.h"
#include "script/value.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tolvaren::script {

// The syntax tree. The parser fills the syntax fields; the resolver then rewrites names into
// slots, routine indexes and built-in ids, sets every expression's type and adds Convert
// nodes, so the evaluator never looks a name up.

struct TypeSyntax
{
    enum class Form { Named, Array, Set, Enum, Record };
    Form form = Form::Named;
    QString name;  // Named: the name as written
    QString text;  // the whole type as written ("array of string")
    std::unique_ptr<TypeSyntax> element;
    QStringList enumNames;
    struct Field
    {
        QStringList names;
        std::unique_ptr<TypeSyntax> type;
    };
    std::vector<Field> fields;
    int line = 0;
    int column = 0;
};

enum class ExprKind : quint8 {
    Literal,
    Name,      // unresolved identifier (syntax only)
    Call,      // unresolved call: name(args) (syntax only)
    Local,     // frame slot
    LocalRef,  // frame slot holding a var parameter's reference
    Global,    // program global slot
    Field,     // args[0].field
    Index,     // args[0][args[1]]
    UserCall,  // script routine
    HostCall,  // host function
    Builtin,   // run-time library routine
    Unary,
    Binary,
    AndThen,   // Boolean and, short-circuit
    OrElse,    // Boolean or, short-circuit
    SetLit,
    Range,     // inside a set literal
    Convert,   // args[0] converted to `type`
    NewException,
    FieldAccess, // unresolved a.b (syntax only)
    Cast,        // args[0] taken as `type`: ordinals keep their ordinal value
};

// How a typed operator reads its operands.
enum OperandMode : quint8 { ModeInt, ModeFloat, ModeString, ModeOrdinal, ModeVariant, ModeCurrency };

struct Expr
{
    ExprKind kind = ExprKind::Literal;
    Op op = Op::Add;
    bool variantOp = false; // Binary/Unary: the variant rules apply
    quint8 mode = 0;        // Binary/Unary: the operand class (see OperandMode)
    int line = 0;
    int column = 0;
    int slot = 0;           // Local/Global slot, Field index, routine/host/builtin index
    const Type *type = nullptr;
    QString name;           // Name/Call/FieldAccess: as written
    Value literal;
    std::vector<std::unique_ptr<Expr>> args;
};
using ExprPtr = std::unique_ptr<Expr>;

enum class StmtKind : quint8 {
    Empty, Assign, Call, If, Case, For, While, Repeat, Block, Exit, Break, Continue,
    TryExcept, TryFinally, Raise, With,
};

struct Stmt;
using StmtPtr = std::unique_ptr<Stmt>;

struct CaseArm
{
    std::vector<ExprPtr> labels; // constants or Range nodes
    StmtPtr body;
};

struct Stmt
{
    StmtKind kind = StmtKind::Empty;
    int line = 0;
    int column = 0;
    bool downto = false;
    bool silentBody = false; // a loop whose body runs no statement at all
    bool byRef = false;     // With: the record is a variable, reached through a reference
    int onSlot = -1;        // "on E: Exception do": E's frame slot; Exit: the Result slot;
                            // With: the slot that holds the record or a reference to it
    QString onName;
    ExprPtr target, value, limit; // With: the record in target
    std::vector<StmtPtr> body;    // Block, Repeat, try part
    std::vector<StmtPtr> handler; // except or finally part
    StmtPtr thenStmt, elseStmt;   // If; loop and With bodies in thenStmt; on-handler in thenStmt
    std::vector<CaseArm> arms;
};

enum class ParamMode : quint8 { Value, Var, Const, Out };

struct ParamSyntax
{
    QString name;
    ParamMode mode = ParamMode::Value;
    std::unique_ptr<TypeSyntax> type;
    int line = 0;
    int column = 0;
};

struct Decl;

struct RoutineSyntax
{
    QString name;
    bool isFunction = false;
    bool hasParamList = false;
    bool forward = false;
    std::vector<ParamSyntax> params;
    std::unique_ptr<TypeSyntax> result;
    std::vector<Decl> locals;
    StmtPtr body;
    int line = 0;
    int column = 0;
};

struct Decl
{
    enum class Kind { Type, Const, Var, Routine, Uses };
    Kind kind = Kind::Var;
    QStringList names; // Var: one or more; Type/Const/Uses: one
    std::vector<std::pair<int, int>> positions;
    std::unique_ptr<TypeSyntax> type;
    ExprPtr value;     // Const value, Var initial value
    std::unique_ptr<RoutineSyntax> routine;
    int line = 0;
    int column = 0;
};

struct ProgramSyntax
{
    QString programName;
    std::vector<Decl> decls;
    StmtPtr main; // null for a text of declarations only
};

} // namespace tolvaren::script
