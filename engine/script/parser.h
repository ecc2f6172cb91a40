#pragma once

#include "script/ast.h"
#include "script/lexer.h"

namespace tolvaren::script {

// A syntax error: where and what. The parser stops at the first one.
struct SyntaxError
{
    int line = 0;
    int column = 0;
    QString text;
};

// Builds the syntax tree of a script: an optional "program" heading, an optional "uses",
// declarations, and an optional main block ending in "end.". A text of declarations only
// is a complete script.
class Parser
{
public:
    explicit Parser(std::vector<Token> tokens);
    // Raises SyntaxError.
    ProgramSyntax parseProgram();
    // A library's declarations: types, constants and variables only.
    std::vector<Decl> parseDeclarations();
    // One routine heading without body ("function X(a: Integer): String;").
    std::unique_ptr<RoutineSyntax> parseHeading();

private:
    const Token &cur() const { return m_tokens[m_pos]; }
    const Token &peekTok(int ahead = 1) const
    {
        const size_t at = std::min(m_pos + size_t(ahead), m_tokens.size() - 1);
        return m_tokens[at];
    }
    bool at(Tok kind) const { return cur().kind == kind; }
    bool accept(Tok kind);
    const Token &expect(Tok kind);
    QString expectIdent();
    [[noreturn]] void fail(const QString &text) const;
    [[noreturn]] void failAt(const Token &t, const QString &text) const;

    void parseDeclSection(std::vector<Decl> &out, bool topLevel);
    void parseTypeSection(std::vector<Decl> &out);
    void parseConstSection(std::vector<Decl> &out);
    void parseVarSection(std::vector<Decl> &out, bool topLevel);
    std::unique_ptr<RoutineSyntax> parseRoutine(bool headingOnly);
    void parseParams(RoutineSyntax &r);
    std::unique_ptr<TypeSyntax> parseType();

    StmtPtr parseBlock();       // begin ... end
    StmtPtr parseStatement();
    void parseStatementList(std::vector<StmtPtr> &out, Tok end1, Tok end2 = Tok::End);
    StmtPtr parseTry(const Token &start);
    StmtPtr parseCase(const Token &start);

    ExprPtr parseExpr();
    ExprPtr parseSimple();
    ExprPtr binary(ExprPtr left, Op op, ExprPtr (Parser::*operand)());
    ExprPtr parseTerm();
    ExprPtr parseFactor();
    ExprPtr parseDesignator();
    ExprPtr parseSetLiteral();
    void parseArgs(Expr &call, Tok close);

    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace tolvaren::script
