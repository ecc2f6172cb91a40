/*
 * Cuts SQL text into tokens by a dialect's lexical rules, so that callers can tell code from
 * quoted text and comments. next() picks the token kind from the characters at m_pos, finds where
 * that token ends and moves m_pos there, so each token starts where the previous one ended. The
 * quote and tag helpers only measure and leave m_pos alone. The free functions at the end run a
 * tokenizer over the whole text and keep all tokens or leave some kinds out.
 */
#include "sql/sqltokenizer.h"

namespace tolvaren {

SqlLexicalRules sqlLexicalRules(const QString &engineName)
{
    SqlLexicalRules rules;
    if (engineName == QLatin1String("MySQL")) {
        rules.backslashEscapes = true;
        rules.backtickQuotes = true;
        rules.hashComments = true;
        rules.executableComments = true;
    } else if (engineName == QLatin1String("PostgreSQL")) {
        rules.dollarQuotes = true;
        rules.nestedBlockComments = true;
        rules.escapeStringPrefix = true;
    } else if (engineName == QLatin1String("SQLite")) {
        rules.backtickQuotes = true;
        rules.bracketQuotes = true;
    } else if (engineName == QLatin1String("SQLServer") ||
               engineName == QLatin1String("SyBase90") || engineName == QLatin1String("Access") ||
               engineName == QLatin1String("Excel") || engineName == QLatin1String("Paradox") ||
               engineName == QLatin1String("CSV")) {
        rules.bracketQuotes = true;
    }
    return rules;
}

namespace {

bool isWordChar(QChar c, const SqlLexicalRules &rules)
{
    if (c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'@')
        return true;
    // "a#b" is one word unless "#" opens comments; then the word must end at "a" so that next()
    // sees the "#" at the start of a token.
    return c == u'#' && !rules.hashComments;
}

} // namespace

SqlTokenizer::SqlTokenizer(const QString &text, const SqlLexicalRules &rules)
    : m_text(text), m_rules(rules)
{
}

// The position after the closing character of a quote opened at `from`.
qsizetype SqlTokenizer::quotedEnd(qsizetype from, QChar close, bool backslash, bool &closed) const
{
    const qsizetype n = m_text.size();
    qsizetype i = from + 1;
    while (i < n) {
        const QChar c = m_text.at(i);
        if (backslash && c == u'\\') {
            // Skips the escaped character too, so an escaped quote cannot close the text. A
            // backslash in last place pushes i past n, which is why the unclosed case returns n
            // and not i.
            i += 2;
            continue;
        }
        if (c == close) {
            // In 'it''s' the quotes at 3 and 4 are skipped as a pair, and the one at 6 closes,
            // giving 7. The same doubling works for "]" in [a]]b].
            if (i + 1 < n && m_text.at(i + 1) == close) { // doubled: part of the text
                i += 2;
                continue;
            }
            closed = true;
            return i + 1;
        }
        ++i;
    }
    closed = false;
    return n;
}

// Length of a "$tag$" opener at `from`, 0 when there is none.
qsizetype SqlTokenizer::dollarTagLength(qsizetype from) const
{
    const qsizetype n = m_text.size();
    qsizetype i = from + 1;
    // A tag cannot start with a digit, so a parameter such as $1 is not taken for an opener.
    if (i < n && (m_text.at(i).isDigit()))
        return 0;
    while (i < n && (m_text.at(i).isLetterOrNumber() || m_text.at(i) == u'_'))
        ++i;
    // "$$" gives 2 and "$fn$" gives 4; both dollar signs are counted.
    if (i < n && m_text.at(i) == u'$')
        return i + 1 - from;
    return 0;
}

SqlToken SqlTokenizer::next()
{
    SqlToken token;
    token.start = m_pos;
    const qsizetype n = m_text.size();
    // At the end the token is an empty Symbol and m_pos stays put, so loops must test atEnd() and
    // not wait for a special kind.
    if (m_pos >= n)
        return token;
    const QChar c = m_text.at(m_pos);
    const QChar c2 = m_pos + 1 < n ? m_text.at(m_pos + 1) : QChar();
    qsizetype end = m_pos + 1;

    if (c.isSpace()) {
        token.kind = SqlTokenKind::Whitespace;
        while (end < n && m_text.at(end).isSpace())
            ++end;
    } else if ((c == u'-' && c2 == u'-') || (c == u'#' && m_rules.hashComments)) {
        // Stops before the line break, which becomes part of the next whitespace token; dropping
        // the comment therefore does not join two lines.
        token.kind = SqlTokenKind::LineComment;
        while (end < n && m_text.at(end) != u'\n' && m_text.at(end) != u'\r')
            ++end;
    } else if (c == u'/' && c2 == u'*' &&
               !(m_rules.executableComments && m_pos + 2 < n && m_text.at(m_pos + 2) == u'!')) {
        token.kind = SqlTokenKind::BlockComment;
        int depth = 1;
        end = m_pos + 2;
        token.closed = false;
        while (end < n) {
            if (m_text.at(end) == u'*' && end + 1 < n && m_text.at(end + 1) == u'/') {
                end += 2;
                if (--depth == 0) {
                    token.closed = true;
                    break;
                }
                continue;
            }
            if (m_rules.nestedBlockComments && m_text.at(end) == u'/' && end + 1 < n &&
                m_text.at(end + 1) == u'*') {
                ++depth;
                end += 2;
                continue;
            }
            ++end;
        }
    } else if (c == u'{' && m_rules.braceComments) {
        token.kind = SqlTokenKind::BlockComment;
        end = m_text.indexOf(u'}', m_pos + 1);
        token.closed = end >= 0;
        end = end >= 0 ? end + 1 : n;
    } else if (c == u'\'') {
        token.kind = SqlTokenKind::String;
        bool backslash = m_rules.backslashEscapes;
        // The E must be a word of its own, at the start of the text or after a non-word character.
        // In "type'x'" the e follows a p, so backslashes stay plain.
        if (!backslash && m_rules.escapeStringPrefix && m_pos > 0 &&
            (m_text.at(m_pos - 1) == u'E' || m_text.at(m_pos - 1) == u'e') &&
            (m_pos < 2 || !isWordChar(m_text.at(m_pos - 2), m_rules)))
            backslash = true;
        end = quotedEnd(m_pos, u'\'', backslash, token.closed);
    } else if (c == u'"') {
        token.kind = SqlTokenKind::QuotedIdentifier;
        // MySQL writes texts in double quotes too, with the same escapes.
        end = quotedEnd(m_pos, u'"', m_rules.backslashEscapes, token.closed);
    } else if (c == u'`' && m_rules.backtickQuotes) {
        token.kind = SqlTokenKind::QuotedIdentifier;
        end = quotedEnd(m_pos, u'`', false, token.closed);
    } else if (c == u'[' && m_rules.bracketQuotes) {
        token.kind = SqlTokenKind::QuotedIdentifier;
        end = quotedEnd(m_pos, u']', false, token.closed);
    } else if (c == u'$' && m_rules.dollarQuotes && dollarTagLength(m_pos) > 0) {
        token.kind = SqlTokenKind::DollarBody;
        const qsizetype tagLength = dollarTagLength(m_pos);
        const QStringView tag = QStringView(m_text).mid(m_pos, tagLength);
        // The search starts behind the opener so that it does not find itself, and needs the
        // identical tag: a "$$" inside "$a$ ... $a$" is body text. The whole body is one token,
        // which hides its semicolons.
        const qsizetype close = m_text.indexOf(tag, m_pos + tagLength);
        token.closed = close >= 0;
        end = close >= 0 ? close + tagLength : n;
    } else if (isWordChar(c, m_rules)) {
        // Numbers are words as well; "1.5" becomes a word, a symbol and a word.
        token.kind = SqlTokenKind::Word;
        while (end < n && isWordChar(m_text.at(end), m_rules))
            ++end;
    } else {
        token.kind = SqlTokenKind::Symbol;
    }
    // Each branch leaves end beyond m_pos, so a call before the end always advances and the loops
    // below finish.
    token.length = end - m_pos;
    m_pos = end;
    return token;
}

QList<SqlToken> tokenizeSql(const QString &text, const SqlLexicalRules &rules)
{
    QList<SqlToken> tokens;
    SqlTokenizer tokenizer(text, rules);
    while (!tokenizer.atEnd())
        tokens.append(tokenizer.next());
    return tokens;
}

QString removeSqlComments(const QString &text, const SqlLexicalRules &rules)
{
    QString result;
    result.reserve(text.size());
    SqlTokenizer tokenizer(text, rules);
    while (!tokenizer.atEnd()) {
        const SqlToken token = tokenizer.next();
        if (token.kind != SqlTokenKind::LineComment && token.kind != SqlTokenKind::BlockComment)
            result += QStringView(text).mid(token.start, token.length);
    }
    return result;
}

QString removeSqlTerminators(const QString &text, const SqlLexicalRules &rules)
{
    QString result;
    result.reserve(text.size());
    SqlTokenizer tokenizer(text, rules);
    while (!tokenizer.atEnd()) {
        const SqlToken token = tokenizer.next();
        // Semicolons in quotes, dollar bodies or comments lie inside longer tokens, so a Symbol
        // token starting with ";" is always one outside them.
        if (token.kind == SqlTokenKind::Symbol && text.at(token.start) == u';')
            continue;
        result += QStringView(text).mid(token.start, token.length);
    }
    return result;
}

} // namespace tolvaren
