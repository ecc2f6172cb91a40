#include "files/filesql.h"

#include "sql/sqltokenizer.h"

#include <QList>

namespace tolvaren {

bool isSqliteFileEngine(const QString &engineName)
{
    return engineName == QLatin1String("CSV") || engineName == QLatin1String("Excel") ||
           engineName == QLatin1String("Paradox") || engineName == QLatin1String("Access");
}

namespace {

class Statement
{
public:
    explicit Statement(const QString &sql) : m_sql(sql)
    {
        // SQLite's quotes, and the "{ }" comments the file sources' texts may still hold.
        SqlLexicalRules rules = sqlLexicalRules(QStringLiteral("SQLite"));
        rules.braceComments = true;
        m_tokens = tokenizeSql(sql, rules);
    }

    qsizetype size() const { return m_tokens.size(); }
    const SqlToken &at(qsizetype i) const { return m_tokens.at(i); }
    QStringView text(qsizetype i) const
    {
        return QStringView(m_sql).mid(m_tokens.at(i).start, m_tokens.at(i).length);
    }

    // The first code token at or after `i`; size() when there is none.
    qsizetype nextCode(qsizetype i) const
    {
        while (i < size() && !m_tokens.at(i).isCode())
            ++i;
        return i;
    }
    bool isWord(qsizetype i, QLatin1String word) const
    {
        return i < size() && m_tokens.at(i).kind == SqlTokenKind::Word &&
               text(i).compare(word, Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(qsizetype i, QChar c) const
    {
        return i < size() && m_tokens.at(i).kind == SqlTokenKind::Symbol && text(i).front() == c;
    }
    bool isNumber(qsizetype i) const
    {
        if (i >= size() || m_tokens.at(i).kind != SqlTokenKind::Word)
            return false;
        for (QChar c : text(i))
            if (!c.isDigit() || c.unicode() > 0x7f)
                return false;
        return true;
    }

private:
    const QString &m_sql;
    QList<SqlToken> m_tokens;
};

} // namespace

QString fileSourceSql(const QString &sql)
{
    const Statement s(sql);
    qsizetype i = s.nextCode(0);
    if (!s.isWord(i, QLatin1String("SELECT")))
        return sql;
    i = s.nextCode(i + 1);
    if (s.isWord(i, QLatin1String("DISTINCT")) || s.isWord(i, QLatin1String("ALL")))
        i = s.nextCode(i + 1);
    if (!s.isWord(i, QLatin1String("TOP")))
        return sql;

    // The TOP clause: its code tokens go, comments between them stay.
    QList<qsizetype> clause{i};
    i = s.nextCode(i + 1);
    const bool parenthesised = s.isSymbol(i, u'(');
    if (parenthesised) {
        clause.append(i);
        i = s.nextCode(i + 1);
    }
    if (!s.isNumber(i))
        return sql;
    const QString count = s.text(i).toString();
    clause.append(i);
    if (parenthesised) {
        i = s.nextCode(i + 1);
        if (!s.isSymbol(i, u')'))
            return sql;
        clause.append(i);
    }
    i = s.nextCode(i + 1);
    if (s.isWord(i, QLatin1String("PERCENT")) ||
        (s.isWord(i, QLatin1String("WITH")) && s.isWord(s.nextCode(i + 1), QLatin1String("TIES"))))
        return sql;

    // The outermost statement ends at its ";", at a #LoadOnDemand directive or with the text;
    // LIMIT follows its last code token, so that it never lands inside a trailing comment.
    qsizetype last = -1;
    int depth = 0;
    for (qsizetype j = i; j < s.size(); ++j) {
        if (!s.at(j).isCode())
            continue;
        if (s.isSymbol(j, u'(')) {
            ++depth;
        } else if (s.isSymbol(j, u')')) {
            --depth;
        } else if (depth == 0) {
            if (s.isSymbol(j, u';') || s.isWord(j, QLatin1String("#LOADONDEMAND")))
                break;
            // TOP belongs to the first SELECT of a compound, LIMIT would cut the whole.
            if (s.isWord(j, QLatin1String("UNION")) || s.isWord(j, QLatin1String("EXCEPT")) ||
                s.isWord(j, QLatin1String("INTERSECT")) || s.isWord(j, QLatin1String("LIMIT")))
                return sql;
        }
        last = j;
    }
    if (last < 0)
        return sql;

    QString result;
    result.reserve(sql.size() + count.size() + 7);
    bool dropBlank = false;
    for (qsizetype j = 0; j < s.size(); ++j) {
        if (clause.contains(j)) {
            dropBlank = true;
            continue;
        }
        if (dropBlank && s.at(j).kind == SqlTokenKind::Whitespace)
            continue;
        dropBlank = false;
        result += s.text(j);
        if (j == last)
            result += QStringLiteral(" LIMIT ") + count;
    }
    return result;
}

QString sourceQuerySql(const QString &engineName, const QString &sql)
{
    return isSqliteFileEngine(engineName) ? fileSourceSql(sql) : sql;
}

} // namespace tolvaren
