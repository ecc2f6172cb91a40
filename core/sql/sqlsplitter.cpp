#include "sql/sqlsplitter.h"

#include "sql/sqltokenizer.h"

#include <QRegularExpression>

namespace tolvaren {

namespace {

enum class Shape { Undecided, Plain, Block };

// Walks the tokens of one script and cuts it into statements.
class ScriptSplitter
{
public:
    ScriptSplitter(const QString &script, const QString &engineName)
        : m_script(script), m_oracle(engineName == QLatin1String("Oracle")),
          m_declareOpensBlock(!QStringList{QStringLiteral("PostgreSQL"), QStringLiteral("MySQL"),
                                           QStringLiteral("SQLite"), QStringLiteral("Firebird"),
                                           QStringLiteral("Interbase")}
                                   .contains(engineName)),
          m_transactSql(engineName == QLatin1String("SQLServer") ||
                        engineName == QLatin1String("SyBase90")),
          m_tokens(tokenizeSql(script, sqlLexicalRules(engineName)))
    {
    }

    QList<SqlStatement> run();

private:
    QString upperText(qsizetype index) const
    {
        const SqlToken &t = m_tokens.at(index);
        return m_script.mid(t.start, t.length).toUpper();
    }
    bool isSymbol(qsizetype index, QChar c) const
    {
        const SqlToken &t = m_tokens.at(index);
        return t.kind == SqlTokenKind::Symbol && m_script.at(t.start) == c;
    }
    qsizetype nextCode(qsizetype index) const
    {
        for (qsizetype i = index + 1; i < m_tokens.size(); ++i) {
            if (m_tokens.at(i).isCode())
                return i;
        }
        return -1;
    }
    bool isSlashLine(qsizetype index) const;
    qsizetype terminatorEnd(qsizetype index) const;
    void classify(qsizetype index);
    void trackBlock(qsizetype index);
    bool endsAtTerminator() const
    {
        if (m_shape != Shape::Block)
            return true;
        if (m_oracle)
            return false; // a PL/SQL block ends at its "/" line
        return m_depth == 0 && !m_bodyPending;
    }
    void begin(qsizetype index);
    void flush();

    const QString &m_script;
    const bool m_oracle;
    const bool m_declareOpensBlock; // an anonymous block may start with DECLARE
    const bool m_transactSql;       // no END IF: an END before IF closes its block
    const QList<SqlToken> m_tokens;
    QString m_terminator = QStringLiteral(";");
    QList<SqlStatement> m_statements;

    // The statement being read.
    qsizetype m_start = -1;
    qsizetype m_end = -1;
    int m_line = 1;
    qsizetype m_linePos = 0; // where m_line was counted to
    QStringList m_head;      // the first words, upper-cased, while the shape is undecided
    Shape m_shape = Shape::Undecided;
    int m_depth = 0;
    int m_parens = 0;
    bool m_bodyPending = false;
    bool m_bodySeen = false;
    bool m_afterAs = false;
};

// A "/" alone on its line (blanks around it allowed).
bool ScriptSplitter::isSlashLine(qsizetype index) const
{
    if (!m_oracle || !isSymbol(index, u'/'))
        return false;
    const SqlToken &t = m_tokens.at(index);
    for (qsizetype i = t.start - 1; i >= 0; --i) {
        const QChar c = m_script.at(i);
        if (c == u'\n' || c == u'\r')
            break;
        if (!c.isSpace())
            return false;
    }
    for (qsizetype i = t.end(); i < m_script.size(); ++i) {
        const QChar c = m_script.at(i);
        if (c == u'\n' || c == u'\r')
            break;
        if (!c.isSpace())
            return false;
    }
    return true;
}

// The end of the terminator that starts at this token, or -1.
qsizetype ScriptSplitter::terminatorEnd(qsizetype index) const
{
    const SqlToken &t = m_tokens.at(index);
    if (t.kind != SqlTokenKind::Symbol && t.kind != SqlTokenKind::Word)
        return -1;
    if (!QStringView(m_script).mid(t.start).startsWith(m_terminator, Qt::CaseInsensitive))
        return -1;
    // A terminator made of letters must be a whole word.
    if (t.kind == SqlTokenKind::Word && t.length != m_terminator.size())
        return -1;
    return t.start + m_terminator.size();
}

void ScriptSplitter::begin(qsizetype index)
{
    m_start = m_tokens.at(index).start;
    m_line += int(QStringView(m_script).mid(m_linePos, m_start - m_linePos).count(u'\n'));
    m_linePos = m_start;
    m_head.clear();
    m_shape = Shape::Undecided;
    m_depth = 0;
    m_parens = 0;
    m_bodyPending = false;
    m_bodySeen = false;
    m_afterAs = false;
}

// Decides from the first words whether the statement carries a body with its own ";".
void ScriptSplitter::classify(qsizetype index)
{
    static const QStringList routineKinds = {QStringLiteral("PROCEDURE"),
                                             QStringLiteral("FUNCTION"), QStringLiteral("TRIGGER"),
                                             QStringLiteral("PACKAGE"), QStringLiteral("EVENT")};
    static const QStringList notObjectsWithBody = {
        QStringLiteral("TABLE"),    QStringLiteral("VIEW"),
        QStringLiteral("INDEX"),    QStringLiteral("UNIQUE"),
        QStringLiteral("SEQUENCE"), QStringLiteral("GENERATOR"),
        QStringLiteral("DOMAIN"),   QStringLiteral("SCHEMA"),
        QStringLiteral("DATABASE"), QStringLiteral("USER"),
        QStringLiteral("ROLE"),     QStringLiteral("EXCEPTION"),
        QStringLiteral("GLOBAL"),   QStringLiteral("MATERIALIZED"),
        QStringLiteral("AS"),       QStringLiteral("SELECT"),
        QStringLiteral("(")};
    static const QStringList transactionWords = {
        QStringLiteral(";"),          QStringLiteral("TRANSACTION"), QStringLiteral("TRAN"),
        QStringLiteral("WORK"),       QStringLiteral("ISOLATION"),   QStringLiteral("DEFERRED"),
        QStringLiteral("IMMEDIATE"),  QStringLiteral("EXCLUSIVE"),   QStringLiteral("READ"),
        QStringLiteral("DISTRIBUTED")};

    const QString word = upperText(index);
    m_head.append(word);
    const QString &first = m_head.first();
    if (m_head.size() == 1) {
        static const QStringList openers = {QStringLiteral("BEGIN"),   QStringLiteral("DECLARE"),
                                            QStringLiteral("EXECUTE"), QStringLiteral("CREATE"),
                                            QStringLiteral("ALTER"),   QStringLiteral("RECREATE")};
        if (!openers.contains(first))
            m_shape = Shape::Plain;
        return; // the next words tell
    }
    if (first == QLatin1String("BEGIN")) {
        // "BEGIN;" or "BEGIN TRANSACTION" starts a transaction, not a block.
        if (transactionWords.contains(word)) {
            m_shape = Shape::Plain;
        } else {
            m_shape = Shape::Block;
            m_depth = 1;
            m_bodyPending = true;
        }
    } else if (first == QLatin1String("DECLARE")) {
        // "DECLARE @x INT" declares a variable of a batch, "DECLARE EXTERNAL FUNCTION" a
        // function, and some engines know DECLARE only as a cursor or inside a body.
        const bool plain = !m_declareOpensBlock || word.startsWith(u'@') ||
                           word == QLatin1String("EXTERNAL") || word == QLatin1String("FILTER");
        m_shape = plain ? Shape::Plain : Shape::Block;
        m_bodyPending = !plain;
    } else if (first == QLatin1String("EXECUTE")) {
        m_shape = word == QLatin1String("BLOCK") ? Shape::Block : Shape::Plain;
        m_bodyPending = m_shape == Shape::Block;
    } else if (routineKinds.contains(word)) { // CREATE [OR ALTER ...] PROCEDURE ...
        m_shape = Shape::Block;
    } else if (word == QLatin1String("TYPE")) {
        const qsizetype next = nextCode(index);
        const bool body = next >= 0 && upperText(next) == QLatin1String("BODY");
        m_shape = body ? Shape::Block : Shape::Plain;
    } else if (notObjectsWithBody.contains(word) || m_head.size() > 12) {
        m_shape = Shape::Plain;
    }
}

// Follows BEGIN ... END nesting and the start of the body inside a block statement.
void ScriptSplitter::trackBlock(qsizetype index)
{
    const SqlToken &t = m_tokens.at(index);
    if (m_afterAs) {
        m_afterAs = false;
        static const QStringList plainBodies = {
            QStringLiteral("SELECT"), QStringLiteral("INSERT"),   QStringLiteral("UPDATE"),
            QStringLiteral("DELETE"), QStringLiteral("WITH"),     QStringLiteral("RETURN"),
            QStringLiteral("VALUES"), QStringLiteral("EXTERNAL"), QStringLiteral("LANGUAGE")};
        const bool quotedBody =
            t.kind == SqlTokenKind::String || t.kind == SqlTokenKind::DollarBody;
        if (!quotedBody &&
            !(t.kind == SqlTokenKind::Word && plainBodies.contains(upperText(index))))
            m_bodyPending = true;
    }
    if (t.kind == SqlTokenKind::Symbol) {
        if (isSymbol(index, u'('))
            ++m_parens;
        else if (isSymbol(index, u')') && m_parens > 0)
            --m_parens;
        return;
    }
    if (t.kind != SqlTokenKind::Word || m_parens > 0)
        return;
    const QString word = upperText(index);
    if (word == QLatin1String("BEGIN")) {
        ++m_depth;
        m_bodyPending = true;
    } else if (word == QLatin1String("CASE")) {
        if (m_depth > 0)
            ++m_depth;
    } else if (word == QLatin1String("END")) {
        const qsizetype next = nextCode(index);
        const QString after = next >= 0 ? upperText(next) : QString();
        static const QStringList ends = {QStringLiteral("IF"), QStringLiteral("LOOP"),
                                         QStringLiteral("WHILE"), QStringLiteral("REPEAT"),
                                         QStringLiteral("FOR")};
        if (!m_transactSql && ends.contains(after))
            return;
        if (m_depth > 0)
            --m_depth;
        if (m_depth == 0) {
            m_bodySeen = true;
            m_bodyPending = false;
        }
    } else if (word == QLatin1String("AS") && m_depth == 0 && !m_bodySeen && !m_bodyPending) {
        m_afterAs = true;
    }
}

void ScriptSplitter::flush()
{
    if (m_start < 0)
        return;
    const QString text = m_script.mid(m_start, m_end - m_start);
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = setTerm.match(text);
    if (match.hasMatch()) {
        m_terminator = match.captured(1);
    } else {
        SqlStatement statement;
        statement.text = text;
        statement.kind =
            m_shape == Shape::Block ? SqlStatement::Kind::Block : SqlStatement::Kind::Plain;
        statement.line = m_line;
        m_statements.append(statement);
    }
    m_start = -1;
    m_end = -1;
}

QList<SqlStatement> ScriptSplitter::run()
{
    for (qsizetype i = 0; i < m_tokens.size(); ++i) {
        const SqlToken &t = m_tokens.at(i);
        if (!t.isCode())
            continue;
        if (isSlashLine(i)) {
            flush();
            continue;
        }
        const bool defaultTerminator = m_terminator == QLatin1String(";");
        const qsizetype termEnd = terminatorEnd(i);
        if (termEnd >= 0 && (!defaultTerminator || endsAtTerminator())) {
            flush();
            while (i + 1 < m_tokens.size() && m_tokens.at(i + 1).start < termEnd)
                ++i;
            continue;
        }
        if (m_start < 0)
            begin(i);
        m_end = t.end();
        if (!defaultTerminator)
            continue; // after SET TERM the terminator alone ends a statement
        if (m_shape == Shape::Undecided)
            classify(i);
        if (m_shape == Shape::Block && !m_oracle)
            trackBlock(i);
    }
    flush();
    return m_statements;
}

} // namespace

QList<SqlStatement> SplitSqlScript(const QString &script, const QString &engineName)
{
    return ScriptSplitter(script, engineName).run();
}

QStringList SplitSqlStatements(const QString &script, const QString &engineName)
{
    QStringList texts;
    for (const SqlStatement &statement : SplitSqlScript(script, engineName))
        texts.append(statement.text);
    return texts;
}

} // namespace tolvaren
