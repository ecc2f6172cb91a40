/*
 * Builds the syntax tree of a script from the lexer's tokens by recursive descent. parseProgram(),
 * parseDeclarations() and parseHeading() are the entries; the methods below them share the cursor
 * m_pos and leave it behind what they consumed. Expressions go down through parseExpr(),
 * parseSimple(), parseTerm() and parseFactor(), from the loosest operators to the tightest. The
 * first error throws a SyntaxError and ends the parse. Names are not resolved here, so the tree
 * says how the text is built, not whether its names and types make sense. m_depth bounds how deep
 * the tree may become.
 */
#include "script/parser.h"

namespace tolvaren::script {

namespace {

// Deeply nested input would exhaust the native stack: refuse it with a message instead.
// Operator chains count too: each operator makes the tree one level deeper.
constexpr int MaxNesting = 500;

// Undoes the depth that an operator chain added.
struct ChainDepth
{
    // Refers to the parser's own m_depth, so the destructor gives the levels back on a return and
    // on a thrown error alike.
    int &depth;
    int added = 0;
    ~ChainDepth() { depth -= added; }
};

// Counts one level of recursion for as long as the calling method runs. The callers compare after
// the guard has counted, so level 500 is still accepted and level 501 refused.
struct DepthGuard
{
    explicit DepthGuard(int &depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    int &m_depth;
};

// The token given decides where later errors about the node are shown: the operator for a binary
// node, the bracket for an index, the name for a field.
ExprPtr makeExpr(ExprKind kind, const Token &at)
{
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->line = at.line;
    e->column = at.column;
    return e;
}

StmtPtr makeStmt(StmtKind kind, const Token &at)
{
    auto s = std::make_unique<Stmt>();
    s->kind = kind;
    s->line = at.line;
    s->column = at.column;
    return s;
}

} // namespace

Parser::Parser(std::vector<Token> tokens) : m_tokens(std::move(tokens))
{
    // Gives the list an end token if it lacks one. The methods look at the current token without a
    // bounds check, so they need a last token that no rule accepts and steps over.
    if (m_tokens.empty() || (m_tokens.back().kind != Tok::End && m_tokens.back().kind != Tok::Invalid))
        m_tokens.push_back(Token());
}

void Parser::failAt(const Token &t, const QString &text) const
{
    throw SyntaxError{t.line, t.column, text};
}

// Reports at the current token. After "procedure P;" the word "inline" gives "'inline' is not
// supported" although parseBlock() asked for BEGIN. Code after a call of this method relies on it
// not returning.
void Parser::fail(const QString &text) const
{
    // Whatever was expected, a word the interpreter does not support is what the user must
    // hear about.
    const Token &t = cur();
    if (t.kind == Tok::KwReserved || (t.kind == Tok::Ident && Lexer::isUnsupportedWord(t.text)))
        failAt(t, QStringLiteral("'%1' is not supported").arg(t.text));
    failAt(t, text);
}

// Moves the cursor only on a match, so callers can try one kind after another; the token it took
// is then at m_pos - 1.
bool Parser::accept(Tok kind)
{
    if (cur().kind != kind)
        return false;
    ++m_pos;
    return true;
}

const Token &Parser::expect(Tok kind)
{
    // Comes first so that the lexer's own message, such as "Unterminated string", wins over a "';'
    // expected" that would hide the cause.
    if (cur().kind == Tok::Invalid)
        fail(cur().text);
    if (cur().kind != kind) {
        if (kind == Tok::Ident)
            fail(QStringLiteral("Identifier expected"));
        fail(QStringLiteral("'%1' expected").arg(Lexer::tokenName(kind)));
    }
    // The reference stays good after the cursor moves on, because the token list is not changed
    // after construction; callers use it later for positions.
    return m_tokens[m_pos++];
}

QString Parser::expectIdent()
{
    return expect(Tok::Ident).text;
}

ProgramSyntax Parser::parseProgram()
{
    ProgramSyntax p;
    if (accept(Tok::KwProgram)) {
        p.programName = expectIdent();
        expect(Tok::Semicolon);
    }
    parseDeclSection(p.decls, true);
    // The main block is optional: without one p.main stays null and a text of declarations alone
    // is accepted.
    if (at(Tok::KwBegin)) {
        p.main = parseBlock();
        expect(Tok::Dot);
    } else if (at(Tok::KwEnd) && peekTok().kind == Tok::Dot) {
        // A closing "end." without a main block is accepted as the end of the text.
        m_pos += 2;
    }
    // Text after the final "end." is refused, not ignored.
    if (!at(Tok::End)) {
        if (at(Tok::Invalid))
            fail(cur().text);
        // Symbols and whole numbers carry no text, so they are shown by the name of their kind;
        // words appear as the script spells them.
        fail(QStringLiteral("Unexpected '%1'").arg(cur().text.isEmpty() ? Lexer::tokenName(cur().kind)
                                                                         : cur().text));
    }
    return p;
}

// Takes type, const and var sections in any order and number, but no uses clauses or routines.
// Variables count as top level here, so they may have an initial value.
std::vector<Decl> Parser::parseDeclarations()
{
    std::vector<Decl> decls;
    for (;;) {
        if (at(Tok::KwType))
            parseTypeSection(decls);
        else if (at(Tok::KwConst))
            parseConstSection(decls);
        else if (at(Tok::KwVar))
            parseVarSection(decls, true);
        else
            break;
    }
    if (!at(Tok::End))
        fail(QStringLiteral("Declaration expected"));
    return decls;
}

// Parses a single heading without a body, such as "function F(x: Integer): Integer;". The closing
// semicolon is required and nothing may follow it.
std::unique_ptr<RoutineSyntax> Parser::parseHeading()
{
    auto r = parseRoutine(true);
    if (!at(Tok::End))
        fail(QStringLiteral("Unexpected '%1'").arg(Lexer::tokenName(cur().kind)));
    return r;
}

// Sections may come in any order and repeat. It returns at the first token that starts none of
// them and leaves it to the caller to accept or refuse that token. With topLevel false, for the
// locals of a routine, uses clauses, nested routines and initial values are refused.
void Parser::parseDeclSection(std::vector<Decl> &out, bool topLevel)
{
    for (;;) {
        switch (cur().kind) {
        case Tok::KwUses: {
            if (!topLevel)
                fail(QStringLiteral("'BEGIN' expected"));
            ++m_pos;
            // Gives one declaration per unit, so each name has its own position.
            do {
                Decl d;
                d.kind = Decl::Kind::Uses;
                d.line = cur().line;
                d.column = cur().column;
                d.names.append(expectIdent());
                out.push_back(std::move(d));
            } while (accept(Tok::Comma));
            expect(Tok::Semicolon);
            break;
        }
        case Tok::KwType:
            parseTypeSection(out);
            break;
        case Tok::KwConst:
            parseConstSection(out);
            break;
        case Tok::KwVar:
            parseVarSection(out, topLevel);
            break;
        case Tok::KwFunction:
        case Tok::KwProcedure: {
            if (!topLevel)
                fail(QStringLiteral("Nested routines are not supported"));
            Decl d;
            d.kind = Decl::Kind::Routine;
            // This is the place of the keyword; the position of the name is kept in the routine
            // itself by parseRoutine().
            d.line = cur().line;
            d.column = cur().column;
            d.routine = parseRoutine(false);
            out.push_back(std::move(d));
            break;
        }
        default:
            return;
        }
    }
}

void Parser::parseTypeSection(std::vector<Decl> &out)
{
    expect(Tok::KwType);
    // One declaration must follow the keyword. More are taken as long as an identifier comes next,
    // since the words that open another section or a block have kinds of their own.
    do {
        Decl d;
        d.kind = Decl::Kind::Type;
        d.line = cur().line;
        d.column = cur().column;
        d.names.append(expectIdent());
        expect(Tok::Eq);
        d.type = parseType();
        expect(Tok::Semicolon);
        out.push_back(std::move(d));
    } while (at(Tok::Ident));
}

void Parser::parseConstSection(std::vector<Decl> &out)
{
    expect(Tok::KwConst);
    do {
        Decl d;
        d.kind = Decl::Kind::Const;
        d.line = cur().line;
        d.column = cur().column;
        d.names.append(expectIdent());
        // Without a type, as in "N = 5", d.type stays null; "N: Integer = 5" sets it.
        if (accept(Tok::Colon))
            d.type = parseType();
        expect(Tok::Eq);
        d.value = parseExpr();
        expect(Tok::Semicolon);
        out.push_back(std::move(d));
    } while (at(Tok::Ident));
}

void Parser::parseVarSection(std::vector<Decl> &out, bool topLevel)
{
    expect(Tok::KwVar);
    do {
        Decl d;
        d.kind = Decl::Kind::Var;
        d.line = cur().line;
        d.column = cur().column;
        do {
            // Taken before expectIdent() moves on, and once per name, so positions and names match
            // index by index: "a, b: Integer" gives one declaration with two of each.
            d.positions.emplace_back(cur().line, cur().column);
            d.names.append(expectIdent());
        } while (accept(Tok::Comma));
        expect(Tok::Colon);
        d.type = parseType();
        if (at(Tok::Eq)) {
            // An initial value is for a single global. In "a, b: Integer = 1", or on a local
            // variable, the error stands at the equals sign as if the declaration should have
            // ended there.
            if (d.names.size() != 1 || !topLevel)
                fail(QStringLiteral("';' expected"));
            ++m_pos;
            d.value = parseExpr();
        }
        expect(Tok::Semicolon);
        out.push_back(std::move(d));
    } while (at(Tok::Ident));
}

// Calls itself for the element of an array or a set. The printable text is built on the way back:
// "array of set of (a, b)" starts from "(a, b)", then gains "set of " and "array of " in front.
std::unique_ptr<TypeSyntax> Parser::parseType()
{
    DepthGuard guard(m_depth);
    if (m_depth > MaxNesting)
        fail(QStringLiteral("Nesting too deep"));
    auto t = std::make_unique<TypeSyntax>();
    t->line = cur().line;
    t->column = cur().column;
    accept(Tok::KwPacked); // packing changes nothing here
    // Any identifier will do here; whether it names a known type is not checked.
    if (at(Tok::Ident)) {
        t->form = TypeSyntax::Form::Named;
        t->name = cur().text;
        t->text = t->name;
        ++m_pos;
        return t;
    }
    if (accept(Tok::KwArray)) {
        if (at(Tok::LBracket))
            fail(QStringLiteral("Only dynamic arrays are supported"));
        expect(Tok::KwOf);
        t->form = TypeSyntax::Form::Array;
        t->element = parseType();
        t->text = QStringLiteral("array of ") + t->element->text;
        return t;
    }
    if (accept(Tok::KwSet)) {
        expect(Tok::KwOf);
        t->form = TypeSyntax::Form::Set;
        t->element = parseType();
        t->text = QStringLiteral("set of ") + t->element->text;
        return t;
    }
    if (accept(Tok::LParen)) {
        t->form = TypeSyntax::Form::Enum;
        do {
            t->enumNames.append(expectIdent());
        } while (accept(Tok::Comma));
        expect(Tok::RParen);
        t->text = QLatin1Char('(') + t->enumNames.join(QLatin1String(", ")) + QLatin1Char(')');
        return t;
    }
    if (accept(Tok::KwRecord)) {
        t->form = TypeSyntax::Form::Record;
        t->text = QStringLiteral("record");
        // The semicolon after the last field is optional, and "record end" gives a record without
        // fields. The names of one group share a single field entry and its type.
        while (!at(Tok::KwEnd)) {
            TypeSyntax::Field f;
            do {
                f.names.append(expectIdent());
            } while (accept(Tok::Comma));
            expect(Tok::Colon);
            f.type = parseType();
            t->fields.push_back(std::move(f));
            if (!accept(Tok::Semicolon))
                break;
        }
        expect(Tok::KwEnd);
        return t;
    }
    if (at(Tok::Invalid))
        fail(cur().text);
    fail(QStringLiteral("Type expected"));
}

void Parser::parseParams(RoutineSyntax &r)
{
    if (!accept(Tok::LParen))
        return;
    // Set for "()" as well, so that parseRoutine() can tell an empty list from a missing one.
    r.hasParamList = true;
    if (accept(Tok::RParen))
        return;
    do {
        // The mode starts afresh for each group and covers its names: in "var a, b: Integer; c:
        // String" a and b are Var and c is Value.
        ParamMode mode = ParamMode::Value;
        if (accept(Tok::KwVar))
            mode = ParamMode::Var;
        else if (accept(Tok::KwConst))
            mode = ParamMode::Const;
        else if (accept(Tok::KwOut))
            mode = ParamMode::Out;
        std::vector<ParamSyntax> group;
        do {
            ParamSyntax p;
            p.line = cur().line;
            p.column = cur().column;
            p.name = expectIdent();
            p.mode = mode;
            group.push_back(std::move(p));
        } while (accept(Tok::Comma));
        expect(Tok::Colon);
        // Each parameter needs a type tree of its own, so the cursor goes back and the type is
        // parsed again for each name. The group has at least one name, so the last pass leaves the
        // cursor behind the type.
        const size_t typeAt = m_pos;
        for (ParamSyntax &p : group) {
            m_pos = typeAt;
            p.type = parseType();
        }
        for (ParamSyntax &p : group)
            r.params.push_back(std::move(p));
    } while (accept(Tok::Semicolon));
    expect(Tok::RParen);
}

// Parses a heading and, unless it stands alone or is marked forward, the locals and the body. For
// those two cases body stays null.
std::unique_ptr<RoutineSyntax> Parser::parseRoutine(bool headingOnly)
{
    auto r = std::make_unique<RoutineSyntax>();
    // Must be read before accept() steps over the keyword.
    r->isFunction = at(Tok::KwFunction);
    if (!accept(Tok::KwFunction))
        expect(Tok::KwProcedure);
    r->line = cur().line;
    r->column = cur().column;
    r->name = expectIdent();
    parseParams(*r);
    // A colon after a procedure's heading is not taken here, so it fails at the semicolon expected
    // next.
    if (r->isFunction && accept(Tok::Colon))
        r->result = parseType();
    expect(Tok::Semicolon);
    if (headingOnly)
        return r;
    if (accept(Tok::KwForward)) {
        r->forward = true;
        expect(Tok::Semicolon);
        return r;
    }
    // "function F;" passes with a null result, to be matched with its forward heading elsewhere.
    // "function F(x: Integer);" repeats the parameters without the result and is refused.
    if (r->isFunction && !r->result && !r->hasParamList) {
        // The defining declaration of a forward function may leave its heading out.
    } else if (r->isFunction && !r->result) {
        fail(QStringLiteral("':' expected"));
    }
    parseDeclSection(r->locals, false);
    r->body = parseBlock();
    expect(Tok::Semicolon);
    return r;
}

StmtPtr Parser::parseBlock()
{
    const Token &start = expect(Tok::KwBegin);
    auto s = makeStmt(StmtKind::Block, start);
    parseStatementList(s->body, Tok::KwEnd);
    expect(Tok::KwEnd);
    return s;
}

// Stops in front of end1 or end2 without consuming it, so that parseTry() can see which of the two
// ended the list.
void Parser::parseStatementList(std::vector<StmtPtr> &out, Tok end1, Tok end2)
{
    for (;;) {
        if (at(end1) || at(end2))
            return;
        StmtPtr s = parseStatement();
        // Empty statements are dropped from lists; elsewhere, as in "while a do ;", the Empty node
        // stays as the body.
        if (s->kind != StmtKind::Empty)
            out.push_back(std::move(s));
        // Also what keeps the loop finite: a stray "until" yields an Empty statement that consumes
        // nothing, so without a semicolon the parse must fail here or it would go round forever.
        if (!accept(Tok::Semicolon)) {
            if (at(end1) || at(end2))
                return;
            if (at(Tok::Invalid))
                fail(cur().text);
            fail(QStringLiteral("';' expected"));
        }
    }
}

// Dispatches on the first token. Statements inside statements come back through here, so the guard
// covers nested blocks, loops and branches, and its depth adds to that of expressions.
StmtPtr Parser::parseStatement()
{
    DepthGuard guard(m_depth);
    if (m_depth > MaxNesting)
        fail(QStringLiteral("Nesting too deep"));
    const Token start = cur();
    switch (start.kind) {
    case Tok::KwBegin:
        return parseBlock();
    case Tok::KwIf: {
        ++m_pos;
        auto s = makeStmt(StmtKind::If, start);
        s->value = parseExpr();
        expect(Tok::KwThen);
        s->thenStmt = parseStatement();
        // The inner statement has already taken an "else" that it could use, so in "if a then if b
        // then X else Y" the "else" belongs to "if b".
        if (accept(Tok::KwElse))
            s->elseStmt = parseStatement();
        return s;
    }
    case Tok::KwWhile: {
        ++m_pos;
        auto s = makeStmt(StmtKind::While, start);
        s->value = parseExpr();
        expect(Tok::KwDo);
        s->thenStmt = parseStatement();
        return s;
    }
    case Tok::KwRepeat: {
        ++m_pos;
        auto s = makeStmt(StmtKind::Repeat, start);
        parseStatementList(s->body, Tok::KwUntil);
        expect(Tok::KwUntil);
        s->value = parseExpr();
        return s;
    }
    case Tok::KwFor: {
        ++m_pos;
        auto s = makeStmt(StmtKind::For, start);
        // The loop variable must be a plain name; "for a[0] := 1" fails at the bracket, where ":="
        // is expected.
        const Token &v = expect(Tok::Ident);
        s->target = makeExpr(ExprKind::Name, v);
        s->target->name = v.text;
        expect(Tok::Assign);
        s->value = parseExpr();
        if (accept(Tok::KwDownto))
            s->downto = true;
        else
            expect(Tok::KwTo);
        s->limit = parseExpr();
        expect(Tok::KwDo);
        s->thenStmt = parseStatement();
        return s;
    }
    case Tok::KwCase:
        ++m_pos;
        return parseCase(start);
    case Tok::KwWith: {
        // "with a, b do S" is "with a do with b do S".
        ++m_pos;
        std::vector<ExprPtr> records;
        do {
            records.push_back(parseExpr());
        } while (accept(Tok::Comma));
        expect(Tok::KwDo);
        StmtPtr body = parseStatement();
        // Wraps from the last record to the first, so that the first ends up outermost: for "with
        // a, b do S" the first turn makes "with b do S" and the second puts "with a" around it.
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            auto s = makeStmt(StmtKind::With, start);
            s->target = std::move(*it);
            s->thenStmt = std::move(body);
            body = std::move(s);
        }
        return body;
    }
    case Tok::KwTry:
        ++m_pos;
        return parseTry(start);
    case Tok::KwExit: {
        ++m_pos;
        auto s = makeStmt(StmtKind::Exit, start);
        // "exit" and "exit()" give the same node with a null value.
        if (accept(Tok::LParen)) {
            if (!at(Tok::RParen))
                s->value = parseExpr();
            expect(Tok::RParen);
        }
        return s;
    }
    case Tok::KwBreak:
        ++m_pos;
        return makeStmt(StmtKind::Break, start);
    case Tok::KwContinue:
        ++m_pos;
        return makeStmt(StmtKind::Continue, start);
    case Tok::KwRaise: {
        ++m_pos;
        auto s = makeStmt(StmtKind::Raise, start);
        // These tokens can follow a complete statement, so "raise" before one of them is the bare
        // form with a null value. "else" is among them for "if a then raise else ...".
        if (!at(Tok::Semicolon) && !at(Tok::KwEnd) && !at(Tok::KwElse) && !at(Tok::KwUntil)
            && !at(Tok::KwExcept) && !at(Tok::KwFinally)) {
            s->value = parseExpr();
        }
        return s;
    }
    // Whether this is an assignment or a call shows only after the whole designator, so that is
    // parsed first. A bare "P" becomes a Call statement holding a Name node, not a Call
    // expression.
    case Tok::Ident: {
        ExprPtr target = parseDesignator();
        if (accept(Tok::Assign)) {
            auto s = makeStmt(StmtKind::Assign, start);
            s->target = std::move(target);
            s->value = parseExpr();
            return s;
        }
        auto s = makeStmt(StmtKind::Call, start);
        s->value = std::move(target);
        return s;
    }
    // Leaves the token where it is: it belongs to the enclosing list or statement, which accepts
    // or refuses it.
    case Tok::Semicolon:
    case Tok::KwEnd:
    case Tok::KwUntil:
    case Tok::KwElse:
    case Tok::KwExcept:
    case Tok::KwFinally:
        return makeStmt(StmtKind::Empty, start);
    case Tok::Invalid:
        fail(start.text);
    case Tok::End:
        fail(QStringLiteral("Unexpected end of file"));
    default:
        fail(QStringLiteral("Statement expected"));
    }
}

// The caller has passed "case" and hands it over for the position. The labels of an arm are kept
// in order: "1, 3..5: S" gives the literal 1 and a Range node with 3 and 5 as its arguments.
StmtPtr Parser::parseCase(const Token &start)
{
    auto s = makeStmt(StmtKind::Case, start);
    s->value = parseExpr();
    expect(Tok::KwOf);
    while (!at(Tok::KwElse) && !at(Tok::KwEnd)) {
        CaseArm arm;
        do {
            ExprPtr label = parseExpr();
            if (at(Tok::DotDot)) {
                const Token &dots = cur();
                ++m_pos;
                auto range = makeExpr(ExprKind::Range, dots);
                range->args.push_back(std::move(label));
                range->args.push_back(parseExpr());
                label = std::move(range);
            }
            arm.labels.push_back(std::move(label));
        } while (accept(Tok::Comma));
        expect(Tok::Colon);
        arm.body = parseStatement();
        s->arms.push_back(std::move(arm));
        // Without a semicolon no further arm can follow; "else" or "end" must come next.
        if (!accept(Tok::Semicolon))
            break;
    }
    if (accept(Tok::KwElse)) {
        const Token &elseAt = m_tokens[m_pos - 1];
        // The else part is a statement list up to "end", put into a Block because elseStmt holds a
        // single statement. Without "else" it stays null.
        auto block = makeStmt(StmtKind::Block, elseAt);
        parseStatementList(block->body, Tok::KwEnd);
        s->elseStmt = std::move(block);
    }
    expect(Tok::KwEnd);
    return s;
}

StmtPtr Parser::parseTry(const Token &start)
{
    // Collected before the node exists, because only the word after the statements tells a
    // try/finally from a try/except.
    std::vector<StmtPtr> body;
    parseStatementList(body, Tok::KwExcept, Tok::KwFinally);
    if (accept(Tok::KwFinally)) {
        auto s = makeStmt(StmtKind::TryFinally, start);
        s->body = std::move(body);
        parseStatementList(s->handler, Tok::KwEnd);
        expect(Tok::KwEnd);
        return s;
    }
    expect(Tok::KwExcept);
    auto s = makeStmt(StmtKind::TryExcept, start);
    s->body = std::move(body);
    if (at(Tok::KwOn)) {
        // One handler for every error: "on E: Exception do ..." with an optional "else".
        const Token &on = cur();
        ++m_pos;
        QString name = expectIdent();
        QString typeName;
        // In "on E: Exception do" the first word is the variable; in "on Exception do" it is the
        // type, so it moves to typeName and no variable is bound.
        if (accept(Tok::Colon)) {
            typeName = expectIdent();
        } else {
            typeName = name;
            name.clear();
        }
        if (typeName.compare(QLatin1String("Exception"), Qt::CaseInsensitive) != 0)
            failAt(on, QStringLiteral("Unknown type '%1'").arg(typeName));
        expect(Tok::KwDo);
        s->onName = name;
        // With "on", thenStmt holds the handler and s->handler the statements of the optional
        // "else". Without "on", thenStmt stays null and s->handler holds the handler itself.
        s->thenStmt = parseStatement();
        accept(Tok::Semicolon);
        if (accept(Tok::KwElse))
            parseStatementList(s->handler, Tok::KwEnd);
    } else {
        parseStatementList(s->handler, Tok::KwEnd);
    }
    expect(Tok::KwEnd);
    return s;
}

// Takes at most one comparison. "a = b = c" leaves the second "=" to the caller, which refuses it.
// In "a > 0 and b > 0" the "and" binds first, giving "a > (0 and b)" with "> 0" left over, so
// scripts must bracket the comparisons.
ExprPtr Parser::parseExpr()
{
    DepthGuard guard(m_depth);
    if (m_depth > MaxNesting)
        fail(QStringLiteral("Nesting too deep"));
    ExprPtr left = parseSimple();
    Op op;
    switch (cur().kind) {
    case Tok::Eq: op = Op::Eq; break;
    case Tok::Ne: op = Op::Ne; break;
    case Tok::Lt: op = Op::Lt; break;
    case Tok::Le: op = Op::Le; break;
    case Tok::Gt: op = Op::Gt; break;
    case Tok::Ge: op = Op::Ge; break;
    case Tok::KwIn: op = Op::In; break;
    default:
        return left;
    }
    return binary(std::move(left), op, &Parser::parseSimple);
}

// The operator token under the cursor joins `left` with the operand parsed after it.
ExprPtr Parser::binary(ExprPtr left, Op op, ExprPtr (Parser::*operand)())
{
    // Made while the operator is still the current token, so an error in the operation points at
    // the operator and not at its left operand.
    auto e = makeExpr(ExprKind::Binary, cur());
    ++m_pos;
    e->op = op;
    e->args.push_back(std::move(left));
    // The callers pass the next tighter level as the operand, which makes chains group to the
    // left: "a - b - c" is "(a - b) - c".
    e->args.push_back((this->*operand)());
    return e;
}

ExprPtr Parser::parseSimple()
{
    ExprPtr left;
    // A leading sign takes in the whole first term: "-a * b" is "-(a * b)", while "-a + b" is
    // "(-a) + b".
    if (at(Tok::Minus) || at(Tok::Plus)) {
        auto e = makeExpr(ExprKind::Unary, cur());
        e->op = at(Tok::Minus) ? Op::Neg : Op::Plus;
        ++m_pos;
        e->args.push_back(parseTerm());
        left = std::move(e);
    } else {
        left = parseTerm();
    }
    ChainDepth chain{m_depth};
    for (;;) {
        Op op;
        switch (cur().kind) {
        case Tok::Plus: op = Op::Add; break;
        case Tok::Minus: op = Op::Sub; break;
        case Tok::KwOr: op = Op::Or; break;
        case Tok::KwXor: op = Op::Xor; break;
        default:
            return left;
        }
        // Both counters go up together, before a possible failure, so the destructor of chain
        // takes off exactly what was added. The loop does not recurse, but each turn puts the tree
        // so far under a new node.
        if (++chain.added, ++m_depth > MaxNesting)
            fail(QStringLiteral("Expression too complex"));
        left = binary(std::move(left), op, &Parser::parseTerm);
    }
}

// "and", "shl" and "shr" rank with "*", as "or" and "xor" rank with "+" one level up: "a or b and
// c" is "a or (b and c)".
ExprPtr Parser::parseTerm()
{
    ExprPtr left = parseFactor();
    ChainDepth chain{m_depth};
    for (;;) {
        Op op;
        switch (cur().kind) {
        case Tok::Star: op = Op::Mul; break;
        case Tok::Slash: op = Op::Div; break;
        case Tok::KwDiv: op = Op::IntDiv; break;
        case Tok::KwMod: op = Op::Mod; break;
        case Tok::KwAnd: op = Op::And; break;
        case Tok::KwShl: op = Op::Shl; break;
        case Tok::KwShr: op = Op::Shr; break;
        default:
            return left;
        }
        if (++chain.added, ++m_depth > MaxNesting)
            fail(QStringLiteral("Expression too complex"));
        left = binary(std::move(left), op, &Parser::parseFactor);
    }
}

ExprPtr Parser::parseFactor()
{
    // Needed besides the guard in parseExpr(), because "not not a" and "- - a" recurse straight
    // back into this method.
    DepthGuard guard(m_depth);
    if (m_depth > MaxNesting)
        fail(QStringLiteral("Nesting too deep"));
    const Token &t = cur();
    switch (t.kind) {
    case Tok::Int: {
        auto e = makeExpr(ExprKind::Literal, t);
        e->literal = Value::fromInt(t.intValue);
        ++m_pos;
        return e;
    }
    case Tok::Float: {
        auto e = makeExpr(ExprKind::Literal, t);
        e->literal = Value::fromFloat(t.floatValue);
        // The digits as written, for types that must not go through a double: 0.1 has no exact
        // double.
        e->name = t.text;
        ++m_pos;
        return e;
    }
    case Tok::Str: {
        auto e = makeExpr(ExprKind::Literal, t);
        e->literal = Value::fromStr(t.text);
        ++m_pos;
        return e;
    }
    // Brackets leave no node of their own; they show only in the shape of the tree, and the result
    // keeps the position of the inner expression.
    case Tok::LParen: {
        ++m_pos;
        ExprPtr e = parseExpr();
        expect(Tok::RParen);
        return e;
    }
    case Tok::KwNot: {
        auto e = makeExpr(ExprKind::Unary, t);
        e->op = Op::Not;
        ++m_pos;
        // Applies to the next factor alone: "not a and b" is "(not a) and b", and "not a = b" is
        // "(not a) = b".
        e->args.push_back(parseFactor());
        return e;
    }
    case Tok::Minus:
    case Tok::Plus: {
        auto e = makeExpr(ExprKind::Unary, t);
        e->op = t.kind == Tok::Minus ? Op::Neg : Op::Plus;
        ++m_pos;
        e->args.push_back(parseFactor());
        return e;
    }
    case Tok::LBracket:
        return parseSetLiteral();
    case Tok::Ident:
        return parseDesignator();
    case Tok::Invalid:
        fail(t.text);
    case Tok::End:
        fail(QStringLiteral("Unexpected end of file"));
    default:
        fail(QStringLiteral("Expression expected"));
    }
}

// "[1, 3..5]" gives two arguments, the literal 1 and a Range node holding 3 and 5; "[]" gives
// none.
ExprPtr Parser::parseSetLiteral()
{
    auto e = makeExpr(ExprKind::SetLit, cur());
    expect(Tok::LBracket);
    if (accept(Tok::RBracket))
        return e;
    do {
        ExprPtr item = parseExpr();
        if (at(Tok::DotDot)) {
            auto range = makeExpr(ExprKind::Range, cur());
            ++m_pos;
            range->args.push_back(std::move(item));
            range->args.push_back(parseExpr());
            item = std::move(range);
        }
        e->args.push_back(std::move(item));
    } while (accept(Tok::Comma));
    expect(Tok::RBracket);
    return e;
}

// The caller has already passed the opening bracket; the closing one is consumed here, also when
// there are no arguments.
void Parser::parseArgs(Expr &call, Tok close)
{
    if (accept(close))
        return;
    do {
        call.args.push_back(parseExpr());
    } while (accept(Tok::Comma));
    expect(close);
}

ExprPtr Parser::parseDesignator()
{
    const Token &t = expect(Tok::Ident);
    ExprPtr e;
    // Three tokens are matched before the cursor moves past the dot, so "Exception" in other
    // places remains an ordinary name. The node is returned at once, without the suffixes that the
    // loop below allows.
    if (t.text.compare(QLatin1String("Exception"), Qt::CaseInsensitive) == 0 && at(Tok::Dot)
        && peekTok().kind == Tok::Ident
        && peekTok().text.compare(QLatin1String("Create"), Qt::CaseInsensitive) == 0) {
        m_pos += 2;
        e = makeExpr(ExprKind::NewException, t);
        expect(Tok::LParen);
        parseArgs(*e, Tok::RParen);
        return e;
    }
    if (at(Tok::LParen)) {
        ++m_pos;
        e = makeExpr(ExprKind::Call, t);
        e->name = t.text;
        parseArgs(*e, Tok::RParen);
    } else {
        // A name without brackets may be a variable or a routine called without arguments; the
        // tree leaves that open.
        e = makeExpr(ExprKind::Name, t);
        e->name = t.text;
    }
    ChainDepth chain{m_depth};
    // Each suffix wraps what stands to its left, so "a.b[1]" is an Index over a FieldAccess over
    // the name a. A call result can take suffixes too, as in "F(x).y".
    for (;;) {
        if (++chain.added, ++m_depth > MaxNesting)
            fail(QStringLiteral("Expression too complex"));
        if (at(Tok::LBracket)) {
            const Token &b = cur();
            ++m_pos;
            do {
                // "a[1, 2]" builds the same two nested Index nodes as "a[1][2]", so the indexes
                // inside one pair of brackets have to count towards the depth as well.
                if (++chain.added, ++m_depth > MaxNesting)
                    fail(QStringLiteral("Expression too complex"));
                auto idx = makeExpr(ExprKind::Index, b);
                idx->args.push_back(std::move(e));
                idx->args.push_back(parseExpr());
                e = std::move(idx);
            } while (accept(Tok::Comma));
            expect(Tok::RBracket);
        } else if (at(Tok::Dot)) {
            ++m_pos;
            const Token &f = expect(Tok::Ident);
            auto fa = makeExpr(ExprKind::FieldAccess, f);
            fa->name = f.text;
            fa->args.push_back(std::move(e));
            e = std::move(fa);
        } else {
            return e;
        }
    }
}

} // namespace tolvaren::script
