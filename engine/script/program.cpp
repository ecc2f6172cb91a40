/*
 * Turns script text into a compiled program and collects what the host offers to scripts. Both
 * paths run the text through Lexer and Parser, but they report a SyntaxError differently: the
 * Library methods rethrow it as an Error, while compile appends a diagnostic and answers null. A
 * Library is filled first, then handed to compile, whose Resolver works on the parsed tree.
 */
#include "script/program.h"

#include "common/error.h"
#include "script/lexer.h"
#include "script/parser.h"
#include "script/resolver.h"

namespace tolvaren::script {

QString Diagnostic::toString() const
{
    const char *name = kind == Kind::Error ? "Error" : kind == Kind::Warning ? "Warning" : "Hint";
    return QStringLiteral("[%1] (%2:%3): %4").arg(QLatin1String(name)).arg(line).arg(column).arg(text);
}

// Parameter modes are left out and the separator has no space, so two parameters give "F(a:
// Integer;b: String): String;".
QString RoutineInfo::header() const
{
    QStringList parts;
    for (const ParamInfo &p : params)
        parts.append(p.name + QLatin1String(": ") + p.typeName);
    return name + QLatin1Char('(') + parts.join(QLatin1Char(';')) + QLatin1String("): ") + resultType
        + QLatin1Char(';');
}

Library::Library() = default;
Library::~Library() = default;
Library::Library(Library &&) noexcept = default;
Library &Library::operator=(Library &&) noexcept = default;

namespace {

[[noreturn]] void raiseSyntax(const SyntaxError &e)
{
    throw Error(Diagnostic{Diagnostic::Kind::Error, e.line, e.column, e.text}.toString());
}

} // namespace

void Library::addDeclarations(const QString &text)
{
    try {
        Lexer lexer(text);
        Parser parser(lexer.tokenize());
        // The whole text is parsed before anything is appended, so a syntax error leaves m_decls
        // as it was.
        std::vector<Decl> decls = parser.parseDeclarations();
        for (Decl &d : decls)
            m_decls.push_back(std::move(d));
    } catch (const SyntaxError &e) {
        raiseSyntax(e);
    }
}

void Library::addFunction(const QString &header, HostFunction body)
{
    try {
        Lexer lexer(header);
        Parser parser(lexer.tokenize());
        Function f;
        f.heading = parser.parseHeading();
        if (f.heading->isFunction && !f.heading->result)
            throw SyntaxError{f.heading->line, f.heading->column, QStringLiteral("':' expected")};
        f.body = std::move(body);
        // Names are unique ignoring case, so one match is enough. The replacement goes to the end
        // instead of taking the old position.
        for (auto it = m_functions.begin(); it != m_functions.end(); ++it) {
            if (it->heading->name.compare(f.heading->name, Qt::CaseInsensitive) == 0) {
                m_functions.erase(it);
                break;
            }
        }
        m_functions.push_back(std::move(f));
    } catch (const SyntaxError &e) {
        raiseSyntax(e);
    }
}

std::shared_ptr<const Program> Program::compile(const QString &source, const Library &library,
                                                QList<Diagnostic> *diagnostics,
                                                const CompileOptions &options)
{
    auto program = std::make_shared<Program>();
    try {
        Lexer lexer(source);
        Parser parser(lexer.tokenize());
        // The tree must be stored before the Resolver runs, since it receives only the program,
        // not the parser.
        program->m_syntax = parser.parseProgram();
        Resolver resolver(*program, library, options);
        resolver.run();
    } catch (const SyntaxError &e) {
        if (diagnostics)
            diagnostics->append({Diagnostic::Kind::Error, e.line, e.column, e.text});
        return nullptr;
    }
    return program;
}

int Program::routineIndex(const QString &name) const
{
    // Keys are lower-case, so "Foo" and "FOO" find the same entry.
    return m_routineByName.value(name.toLower(), -1);
}

int Program::globalIndex(const QString &name) const
{
    return m_globalByName.value(name.toLower(), -1);
}

} // namespace tolvaren::script
