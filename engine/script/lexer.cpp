/*
 * Turns the text of a script into a list of tokens, ending at the end of the text or at the first
 * error. tokenize() calls next() repeatedly; next() has skipBlanks() pass over white space and
 * comments, notes the position and then picks a branch by the first character. Both move through
 * the text with advance(), which keeps line and column in step with the position. An unclosed
 * comment travels from skipBlanks() to next() in m_error, while other errors are put straight into
 * the token. The keyword table also serves tokenName(), which words the parser's messages.
 */
#include "script/lexer.h"

#include <QHash>
#include <QStringList>

#include <cmath>
#include <limits>

namespace tolvaren::script {

namespace {

struct Keyword
{
    // Must be in lower case, because next() lowers a word before it looks it up; tokenName()
    // raises it again for messages.
    const char *text;
    Tok kind;
};

// Read in two directions: next() builds a hash from it, text to kind, and tokenName() searches it
// from kind to text. A new word longer than "initialization" (14 letters) also needs the length
// test in next() raised, or it would stay an identifier.
const Keyword keywords[] = {
    {"and", Tok::KwAnd},         {"array", Tok::KwArray},       {"begin", Tok::KwBegin},
    {"case", Tok::KwCase},       {"const", Tok::KwConst},       {"div", Tok::KwDiv},
    {"do", Tok::KwDo},           {"downto", Tok::KwDownto},     {"else", Tok::KwElse},
    {"end", Tok::KwEnd},         {"except", Tok::KwExcept},     {"exit", Tok::KwExit},
    {"finally", Tok::KwFinally}, {"for", Tok::KwFor},           {"forward", Tok::KwForward},
    {"function", Tok::KwFunction}, {"if", Tok::KwIf},           {"in", Tok::KwIn},
    {"mod", Tok::KwMod},         {"not", Tok::KwNot},           {"of", Tok::KwOf},
    {"on", Tok::KwOn},           {"or", Tok::KwOr},             {"out", Tok::KwOut},
    {"procedure", Tok::KwProcedure}, {"program", Tok::KwProgram}, {"raise", Tok::KwRaise},
    {"record", Tok::KwRecord},   {"repeat", Tok::KwRepeat},     {"set", Tok::KwSet},
    {"shl", Tok::KwShl},         {"shr", Tok::KwShr},           {"then", Tok::KwThen},
    {"to", Tok::KwTo},           {"try", Tok::KwTry},           {"type", Tok::KwType},
    {"until", Tok::KwUntil},     {"uses", Tok::KwUses},         {"var", Tok::KwVar},
    {"while", Tok::KwWhile},     {"xor", Tok::KwXor},           {"break", Tok::KwBreak},
    {"continue", Tok::KwContinue}, {"with", Tok::KwWith},       {"packed", Tok::KwPacked},
    // Reserved, but nothing a script can use: a script that writes them is refused with a
    // message that names them.
    {"file", Tok::KwReserved},   {"goto", Tok::KwReserved},     {"label", Tok::KwReserved},
    {"nil", Tok::KwReserved},    {"as", Tok::KwReserved},       {"class", Tok::KwReserved},
    {"is", Tok::KwReserved},     {"exports", Tok::KwReserved},  {"library", Tok::KwReserved},
    {"property", Tok::KwReserved}, {"finalization", Tok::KwReserved},
    {"initialization", Tok::KwReserved},
};

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

// Digits may continue a name but not start one, so "x1" is one identifier while "1x" gives the
// number 1 and then the identifier "x". Letters are judged by Unicode, not just ASCII.
bool isIdentPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

// m_source is a reference, so the caller's string must outlive the lexer; a temporary passed here
// would be gone before tokenize() reads it.
Lexer::Lexer(const QString &source) : m_source(source) {}

// next() still delivers these words as plain identifiers, so a script may use them as names. The
// parser asks here once it has already failed at such a word, to give a clearer message.
bool Lexer::isUnsupportedWord(const QString &word)
{
    static const QStringList words{QStringLiteral("absolute"), QStringLiteral("inline"),
                                   QStringLiteral("self"),     QStringLiteral("new"),
                                   QStringLiteral("dispose"),  QStringLiteral("object"),
                                   QStringLiteral("inherited")};
    return words.contains(word.toLower());
}

QString Lexer::tokenName(Tok kind)
{
    switch (kind) {
    case Tok::End: return QStringLiteral("end of file");
    case Tok::Ident: return QStringLiteral("identifier");
    case Tok::Int:
    case Tok::Float: return QStringLiteral("number");
    case Tok::Str: return QStringLiteral("string");
    case Tok::Plus: return QStringLiteral("+");
    case Tok::Minus: return QStringLiteral("-");
    case Tok::Star: return QStringLiteral("*");
    case Tok::Slash: return QStringLiteral("/");
    case Tok::Eq: return QStringLiteral("=");
    case Tok::Ne: return QStringLiteral("<>");
    case Tok::Lt: return QStringLiteral("<");
    case Tok::Le: return QStringLiteral("<=");
    case Tok::Gt: return QStringLiteral(">");
    case Tok::Ge: return QStringLiteral(">=");
    case Tok::Assign: return QStringLiteral(":=");
    case Tok::LParen: return QStringLiteral("(");
    case Tok::RParen: return QStringLiteral(")");
    case Tok::LBracket: return QStringLiteral("[");
    case Tok::RBracket: return QStringLiteral("]");
    case Tok::Comma: return QStringLiteral(",");
    case Tok::Semicolon: return QStringLiteral(";");
    case Tok::Colon: return QStringLiteral(":");
    case Tok::Dot: return QStringLiteral(".");
    case Tok::DotDot: return QStringLiteral("..");
    case Tok::Caret: return QStringLiteral("^");
    case Tok::At: return QStringLiteral("@");
    case Tok::Invalid: return QStringLiteral("invalid character");
    // Several words share this kind, so it is answered here; the table search below would name the
    // first of them, "FILE", whatever the script contained.
    case Tok::KwReserved: return QStringLiteral("reserved word");
    default:
        break;
    }
    for (const Keyword &k : keywords) {
        if (k.kind == kind)
            return QString::fromLatin1(k.text).toUpper();
    }
    return QString();
}

void Lexer::advance()
{
    if (m_pos < m_source.size()) {
        // A carriage return alone, a line feed, or the pair count as one line break.
        const QChar c = m_source.at(m_pos);
        // Moved before the test below, so that peek() sees the character after a carriage return.
        // In a CR LF pair the CR changes neither line nor column and the LF then counts the line;
        // a CR alone counts it itself.
        ++m_pos;
        if (c == QLatin1Char('\n')
            || (c == QLatin1Char('\r') && peek() != QLatin1Char('\n'))) {
            ++m_line;
            m_column = 1;
        } else if (c != QLatin1Char('\r')) {
            ++m_column;
        }
    }
}

// Loops because blanks and comments may follow one another in any mix. Returns at the first
// character of a token, at the end of the text, or with m_error set. peek() answers a null
// character past the end, so a null character inside the text reads as the end too.
void Lexer::skipBlanks()
{
    for (;;) {
        const QChar c = peek();
        if (c.isNull())
            return;
        if (c.isSpace()) {
            advance();
        } else if (c == QLatin1Char('/') && peek(1) == QLatin1Char('/')) {
            // Stops before the line break and leaves it to the white space branch, where advance()
            // counts the line.
            while (!peek().isNull() && peek() != QLatin1Char('\n') && peek() != QLatin1Char('\r'))
                advance();
        } else if (c == QLatin1Char('{')) {
            // Comments do not nest: the first closing brace ends the comment, however many opening
            // ones came before it.
            while (!peek().isNull() && peek() != QLatin1Char('}'))
                advance();
            if (peek().isNull()) {
                m_error = QStringLiteral("Unterminated comment");
                return;
            }
            advance();
        } else if (c == QLatin1Char('(') && peek(1) == QLatin1Char('*')) {
            // Both opening characters are passed before the search starts, so the star in "(*)"
            // cannot serve as the start of the closing "*)" as well.
            advance();
            advance();
            while (!peek().isNull() && !(peek() == QLatin1Char('*') && peek(1) == QLatin1Char(')')))
                advance();
            if (peek().isNull()) {
                m_error = QStringLiteral("Unterminated comment");
                return;
            }
            advance();
            advance();
        } else {
            return;
        }
    }
}

std::vector<Token> Lexer::tokenize()
{
    std::vector<Token> tokens;
    // A rough guess of one token per three characters, to save reallocations; the list still grows
    // when a text has more.
    tokens.reserve(m_source.size() / 3 + 8);
    for (;;) {
        tokens.push_back(next());
        const Tok k = tokens.back().kind;
        // The list therefore holds exactly one End or Invalid token, as its last element, which
        // the parser relies on as its stop. The position is not set back, so one lexer serves one
        // pass.
        if (k == Tok::End || k == Tok::Invalid)
            break;
    }
    return tokens;
}

Token Lexer::next()
{
    skipBlanks();
    Token t;
    // Taken after the blanks, so a token is placed at its own first character; an unclosed comment
    // is reported where the text ends.
    t.line = m_line;
    t.column = m_column;
    if (!m_error.isEmpty()) {
        t.kind = Tok::Invalid;
        t.text = m_error;
        return t;
    }
    const QChar c = peek();
    if (c.isNull()) {
        t.kind = Tok::End;
        return t;
    }
    if (isIdentStart(c)) {
        const int start = m_pos;
        while (isIdentPart(peek()))
            advance();
        // Keeps the spelling of the script for messages; only the lookup below uses lower case.
        t.text = m_source.mid(start, m_pos - start);
        t.kind = Tok::Ident;
        // No keyword is shorter than 2 or longer than 14 letters, so other words skip the lowering
        // and the lookup.
        if (t.text.size() >= 2 && t.text.size() <= 14) {
            static const QHash<QString, Tok> table = [] {
                QHash<QString, Tok> h;
                for (const Keyword &k : keywords)
                    h.insert(QString::fromLatin1(k.text), k.kind);
                return h;
            }();
            const auto it = table.constFind(t.text.toLower());
            if (it != table.cend())
                t.kind = it.value();
        }
        return t;
    }
    if (c.isDigit() || c == QLatin1Char('$')) {
        if (c == QLatin1Char('$')) {
            advance();
            quint64 v = 0;
            int digits = 0;
            while (isxdigit(peek().toLatin1()) && peek().unicode() < 128) {
                const int d = QString(peek()).toInt(nullptr, 16);
                // Tested before the shift: once the top four bits are in use, another digit would
                // push them out. $FFFFFFFFFFFFFFFF passes with its 16 digits, a 17th digit is an
                // overflow, and leading zeros do no harm.
                if (v > (std::numeric_limits<quint64>::max() >> 4)) {
                    t.kind = Tok::Invalid;
                    t.text = QStringLiteral("Integer overflow");
                    return t;
                }
                v = (v << 4) | quint64(d);
                advance();
                ++digits;
            }
            if (digits == 0) {
                t.kind = Tok::Invalid;
                t.text = QStringLiteral("Invalid number");
                return t;
            }
            t.kind = Tok::Int;
            // Keeps the bit pattern, so hexadecimal literals reach the negative numbers:
            // $FFFFFFFFFFFFFFFF is -1.
            t.intValue = qint64(v);
            return t;
        }
        const int start = m_pos;
        while (peek().isDigit() && peek().unicode() < 128)
            advance();
        bool isFloat = false;
        // The dot belongs to the number only when a digit follows. "1..5" thus becomes 1, ".." and
        // 5, as case labels and sets need it.
        if (peek() == QLatin1Char('.') && peek(1).isDigit()) {
            isFloat = true;
            advance();
            while (peek().isDigit() && peek().unicode() < 128)
                advance();
        }
        // Looks ahead up to two characters before it takes the "e": "1e5" and "1e-5" are floats,
        // while in "2e" the number ends at 2 and "e" starts an identifier.
        if ((peek() == QLatin1Char('e') || peek() == QLatin1Char('E'))
            && (peek(1).isDigit()
                || ((peek(1) == QLatin1Char('+') || peek(1) == QLatin1Char('-'))
                    && peek(2).isDigit()))) {
            isFloat = true;
            advance();
            if (peek() == QLatin1Char('+') || peek() == QLatin1Char('-'))
                advance();
            while (peek().isDigit() && peek().unicode() < 128)
                advance();
        }
        const QString text = m_source.mid(start, m_pos - start);
        bool ok = false;
        if (isFloat) {
            t.kind = Tok::Float;
            t.text = text; // kept for Currency, which reads it exactly
            t.floatValue = text.toDouble(&ok);
            if (!ok || !std::isfinite(t.floatValue)) {
                t.kind = Tok::Invalid;
                t.text = QStringLiteral("Invalid number");
            }
        } else {
            t.kind = Tok::Int;
            // Signs are separate tokens, so the largest decimal literal is 9223372036854775807,
            // and one more is an overflow even after a minus.
            t.intValue = text.toLongLong(&ok);
            if (!ok) {
                t.kind = Tok::Invalid;
                t.text = QStringLiteral("Integer overflow");
            }
        }
        return t;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('#')) {
        // 'it''s'#13#10'next' is one string.
        QString value;
        // Each turn takes one quoted part or one character code. No blanks are skipped between
        // them, so 'a'#13 is one token but 'a' 'b' with a space is two.
        for (;;) {
            if (peek() == QLatin1Char('\'')) {
                advance();
                for (;;) {
                    const QChar ch = peek();
                    if (ch.isNull() || ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
                        t.kind = Tok::Invalid;
                        t.text = QStringLiteral("Unterminated string");
                        return t;
                    }
                    advance();
                    if (ch == QLatin1Char('\'')) {
                        // The quote just passed ends the part unless another follows directly; the
                        // pair stands for one quote. So '''' is a string of one quote character.
                        if (peek() == QLatin1Char('\'')) {
                            value += QLatin1Char('\'');
                            advance();
                            continue;
                        }
                        break;
                    }
                    value += ch;
                }
            } else if (peek() == QLatin1Char('#')) {
                advance();
                uint code = 0;
                int digits = 0;
                if (peek() == QLatin1Char('$')) {
                    advance();
                    // Six digits at most keep the code within its 32 bits, so the range test below
                    // sees the true value.
                    while (isxdigit(peek().toLatin1()) && peek().unicode() < 128 && digits < 6) {
                        code = code * 16 + uint(QString(peek()).toInt(nullptr, 16));
                        advance();
                        ++digits;
                    }
                } else {
                    while (peek().isDigit() && peek().unicode() < 128 && digits < 6) {
                        code = code * 10 + uint(peek().digitValue());
                        advance();
                        ++digits;
                    }
                }
                // A code fills one UTF-16 unit, hence the limit of $FFFF; a character beyond it
                // has to be written as two codes, its surrogate pair.
                if (digits == 0 || code > 0xFFFF) {
                    t.kind = Tok::Invalid;
                    t.text = QStringLiteral("Invalid character code");
                    return t;
                }
                value += QChar(char16_t(code));
            } else {
                break;
            }
        }
        t.kind = Tok::Str;
        t.text = value;
        return t;
    }
    // From here c is the character already passed and n the one after it. The two-character
    // symbols test n and advance once more, so the longer symbol wins: "<=" is not "<" and "=".
    advance();
    const QChar n = peek();
    switch (c.unicode()) {
    case '+': t.kind = Tok::Plus; break;
    case '-': t.kind = Tok::Minus; break;
    case '*': t.kind = Tok::Star; break;
    case '/': t.kind = Tok::Slash; break;
    case '=': t.kind = Tok::Eq; break;
    case '(': t.kind = Tok::LParen; break;
    case ')': t.kind = Tok::RParen; break;
    case '[': t.kind = Tok::LBracket; break;
    case ']': t.kind = Tok::RBracket; break;
    case ',': t.kind = Tok::Comma; break;
    case ';': t.kind = Tok::Semicolon; break;
    case '^': t.kind = Tok::Caret; break;
    case '@': t.kind = Tok::At; break;
    case '<':
        if (n == QLatin1Char('>')) {
            advance();
            t.kind = Tok::Ne;
        } else if (n == QLatin1Char('=')) {
            advance();
            t.kind = Tok::Le;
        } else {
            t.kind = Tok::Lt;
        }
        break;
    case '>':
        if (n == QLatin1Char('=')) {
            advance();
            t.kind = Tok::Ge;
        } else {
            t.kind = Tok::Gt;
        }
        break;
    case ':':
        if (n == QLatin1Char('=')) {
            advance();
            t.kind = Tok::Assign;
        } else {
            t.kind = Tok::Colon;
        }
        break;
    case '.':
        if (n == QLatin1Char('.')) {
            advance();
            t.kind = Tok::DotDot;
        } else {
            t.kind = Tok::Dot;
        }
        break;
    default:
        t.kind = Tok::Invalid;
        t.text = QStringLiteral("Invalid character '%1'").arg(c);
        break;
    }
    return t;
}

} // namespace tolvaren::script
