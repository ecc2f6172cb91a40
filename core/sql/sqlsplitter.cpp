#include "sql/sqlsplitter.h"

#include "common/error.h"

#include <QRegularExpression>

namespace tolvaren {

namespace {

enum class Shape { Undecided, Plain, Block };

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

// Walks the tokens of one script and cuts it into statements. Tokens are read as they are
// needed and dropped after each statement, so that the data of a COPY or the rest of a
// client command line is never read as SQL and a large dump is never held as tokens.
class ScriptSplitter
{
public:
    ScriptSplitter(const QString &script, const QString &engineName, const SqlLexicalRules &rules)
        : m_script(script), m_oracle(engineName == QLatin1String("Oracle")),
          m_postgres(engineName == QLatin1String("PostgreSQL")),
          m_mysql(engineName == QLatin1String("MySQL")),
          m_declareOpensBlock(!QStringList{QStringLiteral("PostgreSQL"), QStringLiteral("MySQL"),
                                           QStringLiteral("SQLite"), QStringLiteral("Firebird"),
                                           QStringLiteral("Interbase")}
                                   .contains(engineName)),
          m_transactSql(engineName == QLatin1String("SQLServer") ||
                        engineName == QLatin1String("SyBase90")),
          m_rules(rules), m_tokenizer(script, rules)
    {
        m_goBatches = m_transactSql && hasGoLines();
    }

    QList<SqlStatement> run();

private:
    bool hasToken(qsizetype index)
    {
        while (m_tokens.size() <= index) {
            if (m_tokenizer.atEnd())
                return false;
            m_tokens.append(m_tokenizer.next());
        }
        return true;
    }
    // Forgets the tokens read so far and goes on reading at `position`.
    void restart(qsizetype position)
    {
        m_tokens.clear();
        m_tokenizer.setPosition(position);
    }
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
    bool isWord(qsizetype index, QLatin1String word) const
    {
        const SqlToken &t = m_tokens.at(index);
        return t.kind == SqlTokenKind::Word &&
               QStringView(m_script).mid(t.start, t.length).compare(word, Qt::CaseInsensitive) == 0;
    }
    qsizetype nextCode(qsizetype index)
    {
        for (qsizetype i = index + 1; hasToken(i); ++i) {
            if (m_tokens.at(i).isCode())
                return i;
        }
        return -1;
    }
    bool defaultTerminator() const { return m_terminator == QLatin1String(";"); }
    qsizetype lineEnd(qsizetype position) const;
    qsizetype nextLine(qsizetype position) const;
    bool startsLine(qsizetype position) const;
    int lineAt(qsizetype position);
    bool hasGoLines() const;
    int goCount(const SqlToken &token) const;
    bool isSlashLine(qsizetype index) const;
    qsizetype terminatorAt(qsizetype index) const;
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
    void begin(qsizetype start);
    QString statementText() const;
    qsizetype flush(qsizetype after, int repeat = 1);
    qsizetype clientCommand(qsizetype start);
    qsizetype delimiter(const SqlToken &token);
    qsizetype copyData(SqlStatement &statement, qsizetype after) const;

    const QString &m_script;
    const bool m_oracle;
    const bool m_postgres;
    const bool m_mysql;
    const bool m_declareOpensBlock; // an anonymous block may start with DECLARE
    const bool m_transactSql;       // no END IF: an END before IF closes its block
    bool m_goBatches = false;       // GO lines cut the script, ";" does not
    const SqlLexicalRules m_rules;
    SqlTokenizer m_tokenizer;
    QList<SqlToken> m_tokens;
    QString m_terminator = QStringLiteral(";");
    QList<SqlStatement> m_statements;
    qsizetype m_countedTo = 0; // lineAt() has counted the lines up to here
    int m_countedLine = 1;

    // The statement being read.
    qsizetype m_start = -1;
    qsizetype m_end = -1;
    int m_line = 1;
    QList<std::pair<qsizetype, qsizetype>> m_excluded; // client command lines inside it
    QStringList m_head; // the first words, upper-cased, while the shape is undecided
    Shape m_shape = Shape::Undecided;
    int m_depth = 0;
    int m_parens = 0;
    bool m_bodyPending = false;
    bool m_bodySeen = false;
    bool m_afterAs = false;
};

// Where the line that holds `position` ends (its line break, or the end of the script).
qsizetype ScriptSplitter::lineEnd(qsizetype position) const
{
    for (qsizetype i = position; i < m_script.size(); ++i) {
        if (isLineBreak(m_script.at(i)))
            return i;
    }
    return m_script.size();
}

// Where the line after the one that holds `position` starts.
qsizetype ScriptSplitter::nextLine(qsizetype position) const
{
    const qsizetype end = lineEnd(position);
    if (end >= m_script.size())
        return end;
    if (m_script.at(end) == u'\r' && end + 1 < m_script.size() && m_script.at(end + 1) == u'\n')
        return end + 2;
    return end + 1;
}

bool ScriptSplitter::startsLine(qsizetype position) const
{
    for (qsizetype i = position - 1; i >= 0; --i) {
        const QChar c = m_script.at(i);
        if (isLineBreak(c))
            return true;
        if (!c.isSpace())
            return false;
    }
    return true;
}

// Positions are asked for in script order, so the lines are counted once.
int ScriptSplitter::lineAt(qsizetype position)
{
    if (position > m_countedTo) {
        m_countedLine +=
            int(QStringView(m_script).mid(m_countedTo, position - m_countedTo).count(u'\n'));
        m_countedTo = position;
    }
    return m_countedLine;
}

// The repeat count of a GO line that starts with this word token, 0 when it is none.
int ScriptSplitter::goCount(const SqlToken &token) const
{
    if (token.kind != SqlTokenKind::Word ||
        QStringView(m_script)
                .mid(token.start, token.length)
                .compare(QLatin1String("GO"), Qt::CaseInsensitive) != 0 ||
        !startsLine(token.start))
        return 0;
    static const QRegularExpression rest(QStringLiteral("^\\s*(\\d*)\\s*(--.*)?$"));
    const QRegularExpressionMatch match =
        rest.match(m_script.mid(token.end(), lineEnd(token.end()) - token.end()));
    if (!match.hasMatch())
        return 0;
    return std::max(1, match.captured(1).toInt());
}

bool ScriptSplitter::hasGoLines() const
{
    SqlTokenizer tokenizer(m_script, m_rules);
    while (!tokenizer.atEnd()) {
        if (goCount(tokenizer.next()) > 0)
            return true;
    }
    return false;
}

// A "/" alone on its line (blanks around it allowed).
bool ScriptSplitter::isSlashLine(qsizetype index) const
{
    if (!m_oracle || !isSymbol(index, u'/'))
        return false;
    const SqlToken &t = m_tokens.at(index);
    if (!startsLine(t.start))
        return false;
    for (qsizetype i = t.end(); i < m_script.size(); ++i) {
        const QChar c = m_script.at(i);
        if (isLineBreak(c))
            break;
        if (!c.isSpace())
            return false;
    }
    return true;
}

// Where the terminator starts in this token, or -1. A terminator made of letters must be a
// whole word; one of other characters may stand glued to a word ("END$$").
qsizetype ScriptSplitter::terminatorAt(qsizetype index) const
{
    const SqlToken &t = m_tokens.at(index);
    const QStringView text = QStringView(m_script).mid(t.start);
    if (t.kind == SqlTokenKind::Symbol)
        return text.startsWith(m_terminator, Qt::CaseInsensitive) ? t.start : -1;
    if (t.kind != SqlTokenKind::Word)
        return -1;
    const QStringView word = text.left(t.length);
    if (word.compare(m_terminator, Qt::CaseInsensitive) == 0)
        return t.start;
    static const QRegularExpression wordLike(QStringLiteral("^\\w+$"));
    if (wordLike.match(m_terminator).hasMatch())
        return -1;
    const qsizetype at = word.indexOf(m_terminator, 0, Qt::CaseInsensitive);
    return at >= 0 ? t.start + at : -1;
}

void ScriptSplitter::begin(qsizetype start)
{
    m_start = start;
    m_line = lineAt(start);
    m_excluded.clear();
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
    const SqlToken t = m_tokens.at(index);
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

QString ScriptSplitter::statementText() const
{
    QString text;
    qsizetype from = m_start;
    for (const auto &[start, end] : m_excluded) {
        text += QStringView(m_script).mid(from, start - from);
        from = end;
    }
    text += QStringView(m_script).mid(from, m_end - from);
    return m_excluded.isEmpty() ? text : text.trimmed();
}

// Reads the data lines of a COPY ... FROM stdin that follow its terminator up to the "\."
// line; returns where the script goes on.
qsizetype ScriptSplitter::copyData(SqlStatement &statement, qsizetype after) const
{
    const qsizetype start = nextLine(after);
    qsizetype line = start;
    while (line < m_script.size()) {
        const qsizetype end = lineEnd(line);
        if (QStringView(m_script).mid(line, end - line) == QLatin1String("\\.")) {
            statement.data = m_script.mid(start, line - start);
            return nextLine(line);
        }
        line = nextLine(line);
    }
    statement.data = m_script.mid(start);
    return m_script.size();
}

// Ends the statement being read; returns where reading goes on (after the data of a COPY).
qsizetype ScriptSplitter::flush(qsizetype after, int repeat)
{
    if (m_start < 0)
        return after;
    const QString text = statementText();
    m_start = -1;
    m_end = -1;
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = setTerm.match(text);
    if (match.hasMatch() && !m_goBatches) {
        m_terminator = match.captured(1);
        return after;
    }
    SqlStatement statement;
    statement.text = text;
    statement.line = m_line;
    if (m_goBatches)
        statement.kind = SqlStatement::Kind::Batch;
    else if (m_shape == Shape::Block)
        statement.kind = SqlStatement::Kind::Block;
    static const QRegularExpression copyFromStdin(
        QStringLiteral("^COPY\\b.*\\bFROM\\s+STDIN\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (m_postgres && statement.kind == SqlStatement::Kind::Plain &&
        copyFromStdin.match(text).hasMatch()) {
        statement.kind = SqlStatement::Kind::CopyIn;
        after = copyData(statement, after);
    }
    for (int i = 0; i < repeat; ++i)
        m_statements.append(statement);
    return after;
}

// A psql command line ("\restrict ...", "\connect db"): it never reaches the server.
qsizetype ScriptSplitter::clientCommand(qsizetype start)
{
    const qsizetype end = lineEnd(start);
    SqlStatement command;
    command.kind = SqlStatement::Kind::ClientCommand;
    command.text = m_script.mid(start, end - start).trimmed();
    command.line = lineAt(start);
    m_statements.append(command);
    // The line goes with its line break, as psql leaves it out of the statement it interrupts.
    const qsizetype next = nextLine(start);
    if (m_start >= 0)
        m_excluded.append({start, next});
    return next;
}

// "DELIMITER <t>" of the MySQL client: the rest of the line names the new terminator.
qsizetype ScriptSplitter::delimiter(const SqlToken &token)
{
    const qsizetype end = lineEnd(token.end());
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString terminator =
        m_script.mid(token.end(), end - token.end()).trimmed().section(blanks, 0, 0);
    if (terminator.isEmpty()) {
        throw Error(QStringLiteral("DELIMITER sem o novo delimitador na linha %1 do script.")
                        .arg(lineAt(token.start)));
    }
    m_terminator = terminator;
    return end;
}

QList<SqlStatement> ScriptSplitter::run()
{
    qsizetype i = 0;
    while (hasToken(i)) {
        const SqlToken t = m_tokens.at(i);
        if (!t.isCode()) {
            ++i;
            continue;
        }
        if (isSlashLine(i)) {
            flush(t.end());
            ++i;
            continue;
        }
        if (m_postgres && isSymbol(i, u'\\')) {
            restart(clientCommand(t.start));
            i = 0;
            continue;
        }
        if (m_mysql && m_start < 0 && isWord(i, QLatin1String("DELIMITER")) &&
            startsLine(t.start)) {
            restart(delimiter(t));
            i = 0;
            continue;
        }
        if (m_goBatches) {
            if (const int count = goCount(t); count > 0) {
                flush(t.end(), count);
                restart(lineEnd(t.end()));
                i = 0;
                continue;
            }
        } else if (const qsizetype cut = terminatorAt(i);
                   cut >= 0 && (!defaultTerminator() || (m_parens == 0 && endsAtTerminator()))) {
            if (cut > t.start) { // the terminator stands glued to a word
                if (m_start < 0)
                    begin(t.start);
                m_end = cut;
            }
            restart(flush(cut + m_terminator.size()));
            i = 0;
            continue;
        }
        if (m_start < 0)
            begin(t.start);
        m_end = t.end();
        if (defaultTerminator() && !m_goBatches) {
            if (isSymbol(i, u'('))
                ++m_parens;
            else if (isSymbol(i, u')') && m_parens > 0)
                --m_parens;
            if (m_shape == Shape::Undecided)
                classify(i);
            if (m_shape == Shape::Block && !m_oracle)
                trackBlock(i);
        }
        ++i;
    }
    flush(m_script.size());
    return m_statements;
}

} // namespace

QList<SqlStatement> SplitSqlScript(const QString &script, const QString &engineName,
                                   const SqlLexicalRules &rules)
{
    return ScriptSplitter(script, engineName, rules).run();
}

QList<SqlStatement> SplitSqlScript(const QString &script, const QString &engineName)
{
    return SplitSqlScript(script, engineName, sqlLexicalRules(engineName));
}

QStringList SplitSqlStatements(const QString &script, const QString &engineName)
{
    QStringList texts;
    for (const SqlStatement &statement : SplitSqlScript(script, engineName))
        texts.append(statement.text);
    return texts;
}

} // namespace tolvaren
