#pragma once

#include <QString>

#include <vector>

namespace tolvaren::script {

enum class Tok : quint8 {
    End, Ident, Int, Float, Str,
    // symbols
    Plus, Minus, Star, Slash, Eq, Ne, Lt, Le, Gt, Ge, Assign, LParen, RParen, LBracket,
    RBracket, Comma, Semicolon, Colon, Dot, DotDot, Caret, At,
    // keywords
    KwAnd, KwArray, KwBegin, KwCase, KwConst, KwDiv, KwDo, KwDownto, KwElse, KwEnd, KwExcept,
    KwExit, KwFinally, KwFor, KwForward, KwFunction, KwIf, KwIn, KwMod, KwNot, KwOf, KwOn, KwOr,
    KwOut, KwProcedure, KwProgram, KwRaise, KwRecord, KwRepeat, KwSet, KwShl, KwShr, KwThen,
    KwTo, KwTry, KwType, KwUntil, KwUses, KwVar, KwWhile, KwXor, KwBreak, KwContinue, KwWith,
    KwPacked,
    KwReserved, // a reserved word of the language that scripts cannot use; text as written
    Invalid,
};

struct Token
{
    Tok kind = Tok::End;
    int line = 1;
    int column = 1;
    QString text;   // identifier as written, string literal's value, or the bad character
    qint64 intValue = 0;
    double floatValue = 0;
};

// Splits a script into tokens. Keywords and identifiers are case-insensitive; comments are
// { }, (* *) and //; strings may mix quoted parts and #nn character codes. Errors (an
// unterminated string or comment, a stray character) end the list with an Invalid token
// whose text is the message.
class Lexer
{
public:
    explicit Lexer(const QString &source);
    std::vector<Token> tokenize();

    static QString tokenName(Tok kind);
    // Words of the language that the interpreter does not support although they are not
    // reserved ("absolute", "inline", "Self" ...): errors at them name them.
    static bool isUnsupportedWord(const QString &word);

private:
    Token next();
    void skipBlanks();
    QChar peek(int ahead = 0) const
    {
        const int at = m_pos + ahead;
        return at < m_source.size() ? m_source.at(at) : QChar();
    }
    void advance();

    const QString &m_source;
    int m_pos = 0;
    int m_line = 1;
    int m_column = 1;
    QString m_error;
};

} // namespace tolvaren::script
