#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace tolvaren {

// The lexical habits of one SQL dialect that decide where quoted texts and comments end.
// Every routine that splits, strips or scans SQL takes an engine's rules from
// sqlLexicalRules(), so that all of them agree on what is code.
struct SqlLexicalRules
{
    bool backslashEscapes = false;    // "\'" inside a quoted text (MySQL)
    bool backtickQuotes = false;      // `name` identifiers
    bool bracketQuotes = false;       // [name] identifiers
    bool dollarQuotes = false;        // $$ ... $$ and $tag$ ... $tag$ bodies
    bool hashComments = false;        // "#" comments to the line end
    bool executableComments = false;  // "/*! ... */" is code, not a comment (MySQL)
    bool nestedBlockComments = false; // "/* /* */ */" nests (PostgreSQL)
    bool escapeStringPrefix = false;  // E'...' takes "\'" (PostgreSQL)
    bool braceComments = false;       // "{ ... }" comments of file sources; never set by engine
};

// The rules of an engine name; a name that is no engine gets the generic ones.
SqlLexicalRules sqlLexicalRules(const QString &engineName);

enum class SqlTokenKind {
    Word,             // letters, digits, "_", "$", "#", "@" (and any other letter)
    Symbol,           // one other character
    Whitespace,       // blanks, tabs and line breaks
    LineComment,      // "--" (or "#") to the line end, the line break excluded
    BlockComment,     // "/* */" or "{ }"
    String,           // '...' with '' inside (E'...' and N'...' prefixes are words)
    QuotedIdentifier, // "...", `...` or [...]
    DollarBody        // $tag$ ... $tag$
};

struct SqlToken
{
    SqlTokenKind kind = SqlTokenKind::Symbol;
    qsizetype start = 0;
    qsizetype length = 0;
    bool closed = true; // false for a quote or comment that runs to the end of the text

    qsizetype end() const { return start + length; }
    bool isCode() const
    {
        return kind != SqlTokenKind::Whitespace && kind != SqlTokenKind::LineComment &&
               kind != SqlTokenKind::BlockComment;
    }
};

// Reads a text token by token. Every character belongs to exactly one token, so the
// tokens put back together give the text unchanged. The text must outlive the tokenizer.
class SqlTokenizer
{
public:
    SqlTokenizer(const QString &text, const SqlLexicalRules &rules);

    bool atEnd() const { return m_pos >= m_text.size(); }
    SqlToken next();

    qsizetype position() const { return m_pos; }
    // Continues reading at `position` (a splitter skips a terminator of several characters).
    void setPosition(qsizetype position) { m_pos = position; }

private:
    qsizetype quotedEnd(qsizetype from, QChar close, bool doubledCloseEscapes, bool &closed) const;
    qsizetype dollarTagLength(qsizetype from) const;

    const QString &m_text;
    SqlLexicalRules m_rules;
    qsizetype m_pos = 0;
};

QList<SqlToken> tokenizeSql(const QString &text, const SqlLexicalRules &rules);

// The text with every comment outside quotes removed (line comments keep their line break).
// Used by the scanners that look for keywords.
QString removeSqlComments(const QString &text, const SqlLexicalRules &rules);

// The text with every ";" outside quoted texts and comments removed.
QString removeSqlTerminators(const QString &text, const SqlLexicalRules &rules);

} // namespace tolvaren
