/*
 * Compiles the text of a filter expression into a predicate that tells whether a table row passes.
 * Lexer cuts the text into tokens one at a time, Parser builds a tree of Node objects from them by
 * recursive descent, and CompileLoadFilter wraps the root in a lambda. Syntax errors and unknown
 * fields or functions throw during compilation. Evaluation walks the tree and answers a division
 * by zero or an unreadable date with NULL, which truth() reads as false; compare() holds the rules
 * for mixed types.
 */
#include "load/loadfilter.h"

#include "common/error.h"
#include "format/parsing.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <memory>
#include <vector>

namespace tolvaren {
namespace {

// ---- tokens

struct Token
{
    // Name is a bare word (keyword, function or field), Quoted a field name in double quotes or
    // brackets, Text a literal in single quotes. The separate Quoted kind lets a column called
    // NULL be written as [NULL].
    enum Kind { End, Name, Quoted, Text, Number, Symbol } kind = End;
    QString text;
    int at = 0;
};

class Lexer
{
public:
    explicit Lexer(const QString &text) : m_text(text) { advance(); }
    const Token &peek() const { return m_token; }
    Token take()
    {
        Token t = m_token;
        advance();
        return t;
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        throw Error(QStringLiteral("Error: Filter: %1 at %2 in: %3").arg(what).arg(m_pos + 1).arg(m_text));
    }
    void advance()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
        m_token = Token();
        m_token.at = m_pos;
        if (m_pos >= m_text.size())
            return;
        const QChar c = m_text.at(m_pos);
        if (c == QLatin1Char('\'')) {
            m_token.kind = Token::Text;
            m_token.text = quoted(QLatin1Char('\''));
        } else if (c == QLatin1Char('"')) {
            m_token.kind = Token::Quoted;
            m_token.text = quoted(QLatin1Char('"'));
        } else if (c == QLatin1Char('[')) {
            const int close = m_text.indexOf(QLatin1Char(']'), m_pos + 1);
            if (close < 0)
                fail(QStringLiteral("\"]\" not found"));
            m_token.kind = Token::Quoted;
            m_token.text = m_text.mid(m_pos + 1, close - m_pos - 1);
            m_pos = close + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && m_pos + 1 < m_text.size() &&
                                   m_text.at(m_pos + 1).isDigit())) {
            // Collects digits and dots without judging them: 1.2.3 becomes one token that
            // primary() rejects. A sign is left to unary(), and 1e5 splits into the number 1 and
            // the name e5.
            const int start = m_pos;
            while (m_pos < m_text.size() &&
                   (m_text.at(m_pos).isDigit() || m_text.at(m_pos) == QLatin1Char('.')))
                ++m_pos;
            m_token.kind = Token::Number;
            m_token.text = m_text.mid(start, m_pos - start);
        } else if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@')) {
            const int start = m_pos;
            while (m_pos < m_text.size() &&
                   (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == QLatin1Char('_')))
                ++m_pos;
            // An @ passes the test above but not the loop's, so it is taken here as a
            // one-character name; without this step the lexer would return empty names and never
            // move on.
            if (m_pos == start)
                ++m_pos;
            m_token.kind = Token::Name;
            m_token.text = m_text.mid(start, m_pos - start);
        } else {
            static const QStringList twoChars = {QStringLiteral("<="), QStringLiteral(">="),
                                                 QStringLiteral("<>"), QStringLiteral("!=")};
            m_token.kind = Token::Symbol;
            // Two characters are tried before one, or <= would split into < and =. In A<-1 the
            // pair <- is not in the list, so only < is taken and the minus stays for unary().
            const QString two = m_text.mid(m_pos, 2);
            if (twoChars.contains(two)) {
                m_token.text = two;
                m_pos += 2;
            } else if (QStringLiteral("=<>()+-*/,").contains(c)) {
                m_token.text = c;
                ++m_pos;
            } else {
                fail(QStringLiteral("unexpected \"%1\"").arg(c));
            }
        }
    }
    // Reads from the opening quote to just past the closing one. A doubled quote stands for one
    // quote inside the text: 'it''s' gives it's, while '' alone gives an empty text.
    QString quoted(QChar quote)
    {
        QString out;
        ++m_pos;
        for (;;) {
            if (m_pos >= m_text.size())
                fail(QStringLiteral("unterminated text"));
            const QChar c = m_text.at(m_pos++);
            if (c == quote) {
                if (m_pos < m_text.size() && m_text.at(m_pos) == quote) {
                    out += quote;
                    ++m_pos;
                    continue;
                }
                return out;
            }
            out += c;
        }
    }

    QString m_text;
    int m_pos = 0;
    Token m_token;
};

// ---- values

bool isNumber(const QVariant &v)
{
    // Bool counts as a number, so TRUE equals 1 in comparisons and sums.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isTemporal(const QVariant &v)
{
    const int id = v.typeId();
    return id == QMetaType::QDate || id == QMetaType::QDateTime || id == QMetaType::QTime;
}

QString textOf(const QVariant &v)
{
    // A fixed form without the T or the milliseconds, so that LIKE '2024-03-05 %' and text
    // comparisons meet a predictable text.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v.toString();
}

// A text read as the kind of a date or time value it is compared with.
QVariant asTemporal(const QString &text, int kind)
{
    const QString t = text.trimmed();
    if (kind == QMetaType::QTime) {
        QTime time = QTime::fromString(t, Qt::ISODateWithMs);
        if (!time.isValid()) {
            TDateTime value = 0;
            if (TryStrToTime(t, value, workstationFormatSettings()))
                time = toQTime(value);
        }
        return time.isValid() ? QVariant(time) : QVariant();
    }
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0), Qt::UTC);
    }
    if (!dt.isValid()) {
        TDateTime value = 0;
        if (TryStrToDateTime(t, value, workstationFormatSettings())) {
            const DateTimeParts parts = decodeDateTime(value);
            dt = QDateTime(parts.date, parts.time(), Qt::UTC);
        }
    }
    if (!dt.isValid())
        return {};
    // Relabels the time without converting it: a text with an offset, such as
    // 2024-03-05T10:00:00+02:00, keeps its 10:00, in line with wallClock().
    dt.setTimeSpec(Qt::UTC);
    return dt;
}

// Marks the clock reading as UTC whatever its zone was. QDateTime compares instants, so without
// this a local 10:00 and a parsed 10:00 would differ by the zone's offset. A plain date becomes
// its midnight.
QDateTime wallClock(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    QDateTime dt = v.toDateTime();
    return QDateTime(dt.date(), dt.time(), Qt::UTC);
}

// -1, 0, 1; nullopt when the two cannot be compared (NULL on either side).
std::optional<int> compare(QVariant a, QVariant b)
{
    if (a.isNull() || b.isNull() || !a.isValid() || !b.isValid())
        return std::nullopt;
    // The text side is converted to suit the other one. A field holding 2024-03-05 10:00 against
    // '2024-03-05' is compared with midnight and gives 1, so = fails while > holds.
    if (isTemporal(a) && b.typeId() == QMetaType::QString)
        b = asTemporal(b.toString(), a.typeId());
    else if (isTemporal(b) && a.typeId() == QMetaType::QString)
        a = asTemporal(a.toString(), b.typeId());
    if (!a.isValid() || !b.isValid())
        return std::nullopt;
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (isNumber(a) && isNumber(b)) {
        // Whole numbers are compared as 64-bit integers, since a double cannot tell neighbours
        // apart above 2 to the power 53.
        if (a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double &&
            a.typeId() != QMetaType::Float && b.typeId() != QMetaType::Float)
            return sign(a.toLongLong(), b.toLongLong());
        return sign(a.toDouble(), b.toDouble());
    }
    if (isNumber(a) != isNumber(b)) {
        // A number against a text: the text read as a number, else both as texts.
        const QVariant &text = isNumber(a) ? b : a;
        // 10 against ' 9 ' compares 10 with 9 and gives 1; 10 against 'abc' falls through to the
        // last line, where "10" sorts before "abc" and gives -1.
        bool ok = false;
        const double n = text.toString().trimmed().toDouble(&ok);
        if (ok)
            return isNumber(a) ? sign(a.toDouble(), n) : sign(n, b.toDouble());
    }
    if (a.typeId() == QMetaType::QTime && b.typeId() == QMetaType::QTime)
        return sign(a.toTime(), b.toTime());
    if (isTemporal(a) && isTemporal(b))
        return sign(wallClock(a), wallClock(b));
    // Plain order by character code, so case matters: 'a' and 'A' differ.
    return sign(textOf(a), textOf(b));
}

bool truth(const QVariant &v)
{
    // NULL is false here, which reduces SQL's three-valued logic to two values.
    if (v.isNull() || !v.isValid())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return v.toDouble() != 0;
    // A text with content is true, even '0' or 'false'.
    return !v.toString().isEmpty();
}

QRegularExpression likePattern(const QString &pattern)
{
    // The \A and \z anchors make the pattern cover the whole value: 'A_%' becomes \AA..*\z, which
    // matches AB and ABC but not A. There is no way to escape % or _, and letter case counts.
    QString rx = QStringLiteral("\\A");
    for (const QChar c : pattern) {
        if (c == QLatin1Char('%'))
            rx += QStringLiteral(".*");
        else if (c == QLatin1Char('_'))
            rx += QLatin1Char('.');
        else
            rx += QRegularExpression::escape(QString(c));
    }
    rx += QStringLiteral("\\z");
    return QRegularExpression(rx, QRegularExpression::DotMatchesEverythingOption);
}

// ---- tree

struct Node
{
    virtual ~Node() = default;
    virtual QVariant eval(const TMemTable &t) const = 0;
};
using NodePtr = std::unique_ptr<Node>;

struct Constant : Node
{
    explicit Constant(QVariant v) : value(std::move(v)) {}
    QVariant eval(const TMemTable &) const override { return value; }
    QVariant value;
};

// The position is fixed at compile time, so the table handed to eval() must have the same column
// order as the one the filter was compiled against.
struct FieldRef : Node
{
    explicit FieldRef(int i) : index(i) {}
    QVariant eval(const TMemTable &t) const override { return t.Value(index); }
    int index;
};

struct Logical : Node
{
    bool isAnd = true;
    NodePtr left, right;
    QVariant eval(const TMemTable &t) const override
    {
        const bool l = truth(left->eval(t));
        // A false left side settles AND and a true one settles OR, and l itself is then the
        // result. The right side is evaluated only when it decides.
        if (isAnd ? !l : l)
            return l;
        return truth(right->eval(t));
    }
};

struct Not : Node
{
    NodePtr operand;
    // A comparison with NULL yields false, which NOT turns into true: for a row where A is NULL,
    // NOT (A = 1) passes but A <> 1 does not.
    QVariant eval(const TMemTable &t) const override { return !truth(operand->eval(t)); }
};

struct Comparison : Node
{
    QString op;
    NodePtr left, right;
    QVariant eval(const TMemTable &t) const override
    {
        const auto c = compare(left->eval(t), right->eval(t));
        if (!c)
            return false;
        if (op == QLatin1String("="))
            return *c == 0;
        if (op == QLatin1String("<>") || op == QLatin1String("!="))
            return *c != 0;
        if (op == QLatin1String("<"))
            return *c < 0;
        if (op == QLatin1String("<="))
            return *c <= 0;
        if (op == QLatin1String(">"))
            return *c > 0;
        return *c >= 0;
    }
};

struct Arithmetic : Node
{
    QChar op;
    NodePtr left, right;
    QVariant eval(const TMemTable &t) const override
    {
        const QVariant a = left->eval(t), b = right->eval(t);
        if (a.isNull() || b.isNull() || !a.isValid() || !b.isValid())
            return {};
        // Two values are joined only when neither is a number: '1' + '2' gives the text 12, '1' +
        // 2 the number 3.
        if (op == QLatin1Char('+') && !isNumber(a) && !isNumber(b))
            return textOf(a) + textOf(b);
        bool okA = true, okB = true;
        // Arithmetic is done in double, so 7 / 2 is 3.5. A text that is not a number makes the
        // result NULL, and so does a date plus 1, as the date's text cannot be read as a number.
        const double x = isNumber(a) ? a.toDouble() : a.toString().toDouble(&okA);
        const double y = isNumber(b) ? b.toDouble() : b.toString().toDouble(&okB);
        if (!okA || !okB)
            return {};
        switch (op.unicode()) {
        case '+':
            return x + y;
        case '-':
            return x - y;
        case '*':
            return x * y;
        default:
            return y == 0 ? QVariant() : QVariant(x / y);
        }
    }
};

struct IsNull : Node
{
    bool negated = false;
    NodePtr operand;
    QVariant eval(const TMemTable &t) const override
    {
        const QVariant v = operand->eval(t);
        const bool null = v.isNull() || !v.isValid();
        return negated ? !null : null;
    }
};

struct Like : Node
{
    bool negated = false;
    NodePtr operand;
    NodePtr pattern;
    // Spares a compilation per row while the pattern text stays the same. eval() writes these
    // members although it is const, so one compiled filter must not be run by two threads at once.
    mutable QString lastPattern;
    mutable QRegularExpression expression;
    QVariant eval(const TMemTable &t) const override
    {
        const QVariant v = operand->eval(t), p = pattern->eval(t);
        if (v.isNull() || p.isNull() || !v.isValid() || !p.isValid())
            return false;
        const QString text = p.toString();
        // The last test covers a first call with an empty pattern: text then equals the initial
        // lastPattern, but nothing is compiled yet. A compiled expression is never empty, as
        // likePattern() adds its anchors.
        if (text != lastPattern || !expression.isValid() || expression.pattern().isEmpty()) {
            lastPattern = text;
            expression = likePattern(text);
        }
        const bool match = expression.match(textOf(v)).hasMatch();
        return negated ? !match : match;
    }
};

struct In : Node
{
    bool negated = false;
    NodePtr operand;
    std::vector<NodePtr> items;
    QVariant eval(const TMemTable &t) const override
    {
        const QVariant v = operand->eval(t);
        if (v.isNull() || !v.isValid())
            return false;
        bool found = false;
        for (const NodePtr &item : items) {
            const auto c = compare(v, item->eval(t));
            // Items go through compare(), so '5' matches the number 5. A NULL item never matches
            // and is passed over: 2 NOT IN (1, NULL) is true.
            if (c && *c == 0) {
                found = true;
                break;
            }
        }
        return negated ? !found : found;
    }
};

struct Function : Node
{
    QString name;
    std::vector<NodePtr> args;
    QVariant eval(const TMemTable &t) const override
    {
        // Must come before the first argument is read, as GETDATE has none. The local clock
        // reading is marked UTC to suit wallClock().
        if (name == QLatin1String("GETDATE")) {
            const QDateTime now = QDateTime::currentDateTime();
            return QDateTime(now.date(), now.time(), Qt::UTC);
        }
        const QVariant v = args.at(0)->eval(t);
        if (v.isNull() || !v.isValid())
            return {};
        if (name == QLatin1String("UPPER"))
            return textOf(v).toUpper();
        if (name == QLatin1String("LOWER"))
            return textOf(v).toLower();
        if (name == QLatin1String("TRIM"))
            return textOf(v).trimmed();
        if (name == QLatin1String("TRIMLEFT")) {
            const QString s = textOf(v);
            int i = 0;
            while (i < s.size() && s.at(i).isSpace())
                ++i;
            return s.mid(i);
        }
        if (name == QLatin1String("TRIMRIGHT")) {
            QString s = textOf(v);
            while (!s.isEmpty() && s.back().isSpace())
                s.chop(1);
            return s;
        }
        if (name == QLatin1String("SUBSTRING")) {
            const QString s = textOf(v);
            const QVariant from = args.at(1)->eval(t);
            // Positions count from 1: SUBSTRING('ABCDE', 2, 3) becomes mid(1, 3) and gives BCD. A
            // start below 1, or a NULL, which reads as 0, is taken as 1.
            const int start = qMax(1, from.toInt()) - 1;
            if (args.size() > 2)
                return s.mid(start, qMax(0, args.at(2)->eval(t).toInt()));
            return s.mid(start);
        }
        QVariant value = v;
        if (value.typeId() == QMetaType::QString) {
            value = asTemporal(value.toString(),
                               name == QLatin1String("TIME") || name == QLatin1String("HOUR") ||
                                       name == QLatin1String("MINUTE") ||
                                       name == QLatin1String("SECOND")
                                   ? QMetaType::QDateTime
                                   : QMetaType::QDateTime);
            if (!value.isValid())
                return {};
        }
        // A time alone has no date, so YEAR, MONTH, DAY and DATE give NULL for it; a date alone
        // counts as midnight, so HOUR gives 0.
        const QDate date = value.typeId() == QMetaType::QDate       ? value.toDate()
                           : value.typeId() == QMetaType::QDateTime ? value.toDateTime().date()
                                                                   : QDate();
        const QTime time = value.typeId() == QMetaType::QTime       ? value.toTime()
                           : value.typeId() == QMetaType::QDateTime ? value.toDateTime().time()
                                                                   : QTime(0, 0);
        if (name == QLatin1String("YEAR"))
            return date.isValid() ? QVariant(date.year()) : QVariant();
        if (name == QLatin1String("MONTH"))
            return date.isValid() ? QVariant(date.month()) : QVariant();
        if (name == QLatin1String("DAY"))
            return date.isValid() ? QVariant(date.day()) : QVariant();
        if (name == QLatin1String("HOUR"))
            return time.hour();
        if (name == QLatin1String("MINUTE"))
            return time.minute();
        if (name == QLatin1String("SECOND"))
            return time.second();
        if (name == QLatin1String("DATE"))
            return date.isValid() ? QVariant(date) : QVariant();
        // Relies on the parser letting through only the names handled here: a function added to
        // the parser but not to eval() would end up on this line.
        return time; // TIME
    }
};

// ---- parser

class Parser
{
public:
    // There is one method per precedence level, loosest first, and each asks the next for its
    // operands. So A = 1 OR B = 2 AND C = 3 groups as A = 1 OR (B = 2 AND C = 3).
    Parser(const QString &text, const TMemTable &table) : m_lexer(text), m_text(text), m_table(table)
    {
    }

    NodePtr parse()
    {
        NodePtr node = orExpr();
        // The grammar stops at the first token it cannot use, so leftovers are refused here: A = 1
        // B = 2 would otherwise compile as A = 1.
        if (m_lexer.peek().kind != Token::End)
            fail(QStringLiteral("unexpected \"%1\"").arg(m_lexer.peek().text));
        return node;
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        throw Error(QStringLiteral("Error: Filter: %1 at %2 in: %3")
                        .arg(what)
                        .arg(m_lexer.peek().at + 1)
                        .arg(m_text));
    }
    bool isWord(const char *word) const
    {
        return m_lexer.peek().kind == Token::Name &&
               m_lexer.peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *symbol) const
    {
        return m_lexer.peek().kind == Token::Symbol && m_lexer.peek().text == QLatin1String(symbol);
    }
    void expectSymbol(const char *symbol)
    {
        if (!isSymbol(symbol))
            fail(QStringLiteral("\"%1\" expected").arg(QLatin1String(symbol)));
        m_lexer.take();
    }
    // Guards the recursion against texts nested beyond reason.
    struct Depth
    {
        explicit Depth(Parser &p) : parser(p)
        {
            // One counter serves orExpr(), notExpr() and unary(), and each recursion passes
            // through at least one of them. A pair of parentheses goes through all three, so 65
            // nested pairs fit (3 + 65 * 3 = 198) and a 66th fails.
            if (++parser.m_depth > 200)
                parser.fail(QStringLiteral("expression nested too deeply"));
        }
        ~Depth() { --parser.m_depth; }
        Parser &parser;
    };

    NodePtr orExpr()
    {
        Depth depth(*this);
        NodePtr left = andExpr();
        while (isWord("OR")) {
            m_lexer.take();
            auto node = std::make_unique<Logical>();
            node->isAnd = false;
            node->left = std::move(left);
            node->right = andExpr();
            left = std::move(node);
        }
        return left;
    }
    NodePtr andExpr()
    {
        NodePtr left = notExpr();
        while (isWord("AND")) {
            m_lexer.take();
            auto node = std::make_unique<Logical>();
            node->left = std::move(left);
            node->right = notExpr();
            left = std::move(node);
        }
        return left;
    }
    NodePtr notExpr()
    {
        Depth depth(*this);
        // NOT binds looser than a comparison, so NOT A = 1 means NOT (A = 1); the self-call
        // accepts NOT NOT.
        if (isWord("NOT")) {
            m_lexer.take();
            auto node = std::make_unique<Not>();
            node->operand = notExpr();
            return node;
        }
        return predicate();
    }
    // Takes at most one test: in A < B < C the second < is left over and refused by the caller.
    // Without a test the value itself is returned, which lets plain values pass through
    // parentheses and function arguments.
    NodePtr predicate()
    {
        NodePtr left = additive();
        if (isWord("IS")) {
            m_lexer.take();
            auto node = std::make_unique<IsNull>();
            if (isWord("NOT")) {
                m_lexer.take();
                node->negated = true;
            }
            if (!isWord("NULL"))
                fail(QStringLiteral("NULL expected"));
            m_lexer.take();
            node->operand = std::move(left);
            return node;
        }
        bool negated = false;
        // This NOT follows the value, as in A NOT IN (1, 2); a leading one was taken by notExpr().
        // The check below ensures that negated is never lost in a comparison.
        if (isWord("NOT")) {
            m_lexer.take();
            negated = true;
            if (!isWord("LIKE") && !isWord("IN"))
                fail(QStringLiteral("LIKE or IN expected"));
        }
        if (isWord("LIKE")) {
            m_lexer.take();
            auto node = std::make_unique<Like>();
            node->negated = negated;
            node->operand = std::move(left);
            node->pattern = additive();
            return node;
        }
        if (isWord("IN")) {
            m_lexer.take();
            auto node = std::make_unique<In>();
            node->negated = negated;
            node->operand = std::move(left);
            expectSymbol("(");
            for (;;) {
                // At least one item is required: for IN () additive() meets the closing
                // parenthesis and fails.
                node->items.push_back(additive());
                if (isSymbol(",")) {
                    m_lexer.take();
                    continue;
                }
                break;
            }
            expectSymbol(")");
            return node;
        }
        static const QStringList ops = {QStringLiteral("="),  QStringLiteral("<>"),
                                        QStringLiteral("!="), QStringLiteral("<"),
                                        QStringLiteral("<="), QStringLiteral(">"),
                                        QStringLiteral(">=")};
        if (m_lexer.peek().kind == Token::Symbol && ops.contains(m_lexer.peek().text)) {
            auto node = std::make_unique<Comparison>();
            node->op = m_lexer.take().text;
            node->left = std::move(left);
            node->right = additive();
            return node;
        }
        return left;
    }
    NodePtr additive()
    {
        NodePtr left = term();
        // Each round wraps what was read so far as the left side, so 10 - 3 - 2 becomes (10 - 3) -
        // 2, which is 5 and not 9.
        while (isSymbol("+") || isSymbol("-")) {
            auto node = std::make_unique<Arithmetic>();
            node->op = m_lexer.take().text.at(0);
            node->left = std::move(left);
            node->right = term();
            left = std::move(node);
        }
        return left;
    }
    NodePtr term()
    {
        NodePtr left = unary();
        while (isSymbol("*") || isSymbol("/")) {
            auto node = std::make_unique<Arithmetic>();
            node->op = m_lexer.take().text.at(0);
            node->left = std::move(left);
            node->right = unary();
            left = std::move(node);
        }
        return left;
    }
    NodePtr unary()
    {
        Depth depth(*this);
        if (isSymbol("-")) {
            m_lexer.take();
            // A minus sign becomes 0 - x and so takes over Arithmetic's rules: NULL stays NULL and
            // -'5' is the number -5. There is no unary plus.
            auto node = std::make_unique<Arithmetic>();
            node->op = QLatin1Char('-');
            node->left = std::make_unique<Constant>(QVariant(0));
            node->right = unary();
            return node;
        }
        return primary();
    }
    NodePtr field(const QString &name)
    {
        const int index = m_table.FieldIndex(name);
        if (index < 0)
            fail(QStringLiteral("field \"%1\" not found").arg(name));
        return std::make_unique<FieldRef>(index);
    }
    NodePtr primary()
    {
        // A copy, because take() replaces the token that peek() refers to.
        const Token token = m_lexer.peek();
        switch (token.kind) {
        case Token::End:
            fail(QStringLiteral("value expected"));
        case Token::Text:
            m_lexer.take();
            return std::make_unique<Constant>(token.text);
        case Token::Number: {
            m_lexer.take();
            bool ok = false;
            // Whole numbers stay 64-bit integers, which compare() needs for its exact branch;
            // 9223372036854775808 is one too large for that and falls back to double.
            if (!token.text.contains(QLatin1Char('.'))) {
                const qlonglong n = token.text.toLongLong(&ok);
                if (ok)
                    return std::make_unique<Constant>(n);
            }
            const double d = token.text.toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("invalid number \"%1\"").arg(token.text));
            return std::make_unique<Constant>(d);
        }
        case Token::Quoted:
            m_lexer.take();
            return field(token.text);
        case Token::Symbol:
            if (token.text == QLatin1String("(")) {
                m_lexer.take();
                NodePtr inner = orExpr();
                expectSymbol(")");
                return inner;
            }
            fail(QStringLiteral("unexpected \"%1\"").arg(token.text));
        case Token::Name:
            break;
        }
        m_lexer.take();
        const QString upper = token.text.toUpper();
        // A function name counts only with a parenthesis after it, so a column called DATE can be
        // used bare.
        if (isSymbol("(")) {
            static const QStringList oneArg = {
                QStringLiteral("UPPER"),    QStringLiteral("LOWER"),     QStringLiteral("TRIM"),
                QStringLiteral("TRIMLEFT"), QStringLiteral("TRIMRIGHT"), QStringLiteral("YEAR"),
                QStringLiteral("MONTH"),    QStringLiteral("DAY"),       QStringLiteral("HOUR"),
                QStringLiteral("MINUTE"),   QStringLiteral("SECOND"),    QStringLiteral("DATE"),
                QStringLiteral("TIME")};
            int minArgs = 0, maxArgs = 0;
            if (oneArg.contains(upper))
                minArgs = maxArgs = 1;
            else if (upper == QLatin1String("SUBSTRING"))
                minArgs = 2, maxArgs = 3;
            else if (upper != QLatin1String("GETDATE"))
                fail(QStringLiteral("unknown function \"%1\"").arg(token.text));
            m_lexer.take();
            auto node = std::make_unique<Function>();
            node->name = upper;
            if (!isSymbol(")")) {
                for (;;) {
                    node->args.push_back(orExpr());
                    if (!isSymbol(","))
                        break;
                    m_lexer.take();
                }
            }
            expectSymbol(")");
            // Function::eval() reads its arguments by position, so their count must be settled
            // here; a NULL written as an argument still counts.
            if (int(node->args.size()) < minArgs || int(node->args.size()) > maxArgs)
                fail(QStringLiteral("wrong number of arguments for %1").arg(upper));
            return node;
        }
        if (upper == QLatin1String("NULL"))
            return std::make_unique<Constant>(QVariant());
        if (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE"))
            return std::make_unique<Constant>(upper == QLatin1String("TRUE"));
        return field(token.text);
    }

    Lexer m_lexer;
    QString m_text;
    // Used only while compiling; the nodes keep column positions and no reference to the table.
    const TMemTable &m_table;
    int m_depth = 0;
};

} // namespace

// Throws Error for a text it cannot compile, an empty one included, which fails with "value
// expected".
TMemTable::FilterPredicate CompileLoadFilter(const QString &text, const TMemTable &table)
{
    // Shared ownership lets the lambda be copied; the copies use one tree, including the cache in
    // its Like nodes. The Parser is a temporary and is gone after this line.
    std::shared_ptr<Node> root = Parser(text, table).parse();
    return [root](const TMemTable &t) { return truth(root->eval(t)); };
}

} // namespace tolvaren
