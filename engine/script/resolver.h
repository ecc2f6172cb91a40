#pragma once

#include "script/parser.h"
#include "script/program.h"

#include <QHash>

namespace tolvaren::script {

// Binds every name of a parsed script to what it means: frame and global slots, routine,
// host and run-time library indexes, constants folded into literals. It types every
// expression, adds the conversions that assignments and calls need and reports the first
// error as a SyntaxError (unknown identifier, type mismatch, wrong parameter count ...).
class Resolver
{
public:
    Resolver(Program &program, const Library &library, const CompileOptions &options);
    void run();

private:
    struct Symbol
    {
        enum class Kind { Type, Const, Global, Local, Routine, Host };
        Kind kind = Kind::Const;
        const Type *type = nullptr;
        int index = 0;
        bool byRef = false;
        Value value;
    };
    using Scope = QHash<QString, Symbol>;

    [[noreturn]] void error(int line, int column, const QString &text) const;
    [[noreturn]] void error(const Expr &at, const QString &text) const
    {
        error(at.line, at.column, text);
    }
    [[noreturn]] void mismatch(const Expr &at) const;
    [[noreturn]] void unknownIdentifier(const Expr &at) const;

    const Symbol *lookup(const QString &name) const;
    void declare(Scope &scope, const QString &name, Symbol symbol, int line, int column);
    const Type *newType(Type type);
    const Type *resolveType(const TypeSyntax &syntax, const QString &name = QString());
    const Type *builtinLetterType(char letter) const;

    void declareLibrary();
    void declareDecl(Decl &decl, Scope &scope, bool global);
    void declareRoutine(RoutineSyntax &syntax);
    void resolveBody(int routineIndex, RoutineSyntax &syntax);
    int addLocal(const QString &name, const Type *type);

    void resolveStmt(StmtPtr &stmt);
    void resolveStmts(std::vector<StmtPtr> &stmts);
    const Type *resolveExpr(ExprPtr &expr);
    void resolveCall(ExprPtr &expr);
    void resolveCast(ExprPtr &expr, const Type *to);
    bool resolveWithField(ExprPtr &expr);
    const Type *resolveWritable(ExprPtr &expr);
    void checkNotLoopVariable(const Expr &expr) const;
    void checkCaseLabels(const Stmt &caseStmt) const;
    void resolveBuiltin(ExprPtr &expr, const struct BuiltinInfo &info);
    void resolveBinary(Expr &expr);
    void resolveUnary(Expr &expr);
    void resolveSetLiteral(Expr &expr, const Type *elementHint);
    void coerce(ExprPtr &expr, const Type *to);
    void resolveAs(ExprPtr &expr, const Type *type); // resolve, then coerce
    void checkArgs(Expr &call, const std::vector<const Type *> &types,
                   const std::vector<ParamMode> &modes);
    bool isLvalue(const Expr &expr) const;
    void requireLvalue(const Expr &expr) const;
    // Whether a binary operation runs on exact Currency values.
    bool currencyOperands(const Expr &e, const Type *lt, const Type *rt) const;
    bool foldConst(const Expr &expr, Value &out) const;
    Value constantOf(ExprPtr &expr, const Type *type);

    Program &m_program;
    const Library &m_library;
    const CompileOptions &m_options;
    const BuiltinTypes &m_builtin;
    Scope m_libraryScope;
    Scope m_globalScope;
    Scope *m_localScope = nullptr;
    Routine *m_routine = nullptr; // the routine whose body is being resolved
    int m_loopDepth = 0;
    int m_exceptDepth = 0;
    // Open "with" statements, innermost last: their record's type and the slot that holds it.
    struct WithScope
    {
        const Type *type = nullptr;
        int slot = 0;
        bool byRef = false;
    };
    std::vector<WithScope> m_withs;
    // Control variables of the enclosing for loops, which nothing may change.
    struct LoopVariable
    {
        bool global = false;
        int slot = 0;
    };
    std::vector<LoopVariable> m_loopVariables;
};

} // namespace tolvaren::script
