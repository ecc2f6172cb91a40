/*
 * Turns JSON text into a tree of TJsonValue nodes, prints such a tree back without added spaces,
 * and walks or searches it. The parser is recursive descent over one shared cursor, and objects
 * keep their members as a list in document order, which printing, walking and searching then
 * follow. WalkJsonObject and WalkJsonArray call each other to report names and values to a
 * callback; FindJsonPair and FindJsonPairInArray recurse the same way to return one pair.
 * Malformed text raises Error with a line and column, so a tree comes back only when the whole
 * text was read.
 */
#include "load/jsonvalue.h"

#include "common/error.h"

namespace tolvaren {

// The word is stored as text too, which lets printTo write booleans and numbers through one
// branch.
TJsonValue TJsonValue::boolean(bool value)
{
    TJsonValue v;
    v.m_kind = value ? Kind::True : Kind::False;
    v.m_text = value ? QStringLiteral("true") : QStringLiteral("false");
    return v;
}

// Keeps the spelling instead of a converted value, so 1.50 prints back as 1.50 and no precision is
// lost. Nothing is checked here and printTo writes the text unquoted, so the caller must pass a
// valid JSON number.
TJsonValue TJsonValue::number(const QString &written)
{
    TJsonValue v;
    v.m_kind = Kind::Number;
    v.m_text = written;
    return v;
}

TJsonValue TJsonValue::string(const QString &value)
{
    TJsonValue v;
    v.m_kind = Kind::String;
    v.m_text = value;
    return v;
}

TJsonValue TJsonValue::array()
{
    TJsonValue v;
    v.m_kind = Kind::Array;
    return v;
}

TJsonValue TJsonValue::object()
{
    TJsonValue v;
    v.m_kind = Kind::Object;
    return v;
}

QString TJsonValue::scalarText() const
{
    return m_text;
}

// Looks only at direct members and compares names exactly, case included, unlike FindJsonPair.
// When a name is repeated the first one wins; nullptr means there is none.
const TJsonValue *TJsonValue::member(const QString &name) const
{
    for (const Member &m : m_members)
        if (m.first == name)
            return &m.second;
    return nullptr;
}

// The result points into the member list, so it should not be held across an insert, which may
// move the members.
TJsonValue *TJsonValue::member(const QString &name)
{
    for (Member &m : m_members)
        if (m.first == name)
            return &m.second;
    return nullptr;
}

// Appends without looking for the name, so duplicates are possible; set() is the call that keeps a
// name unique.
void TJsonValue::insert(const QString &name, TJsonValue value)
{
    m_members.emplace_back(name, std::move(value));
}

// An existing member keeps its place in the printed order and only its value changes; a new name
// goes to the end.
void TJsonValue::set(const QString &name, TJsonValue value)
{
    if (TJsonValue *existing = member(name))
        *existing = std::move(value);
    else
        insert(name, std::move(value));
}

QString TJsonValue::quote(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\b':
            out += QLatin1String("\\b");
            break;
        case '\f':
            out += QLatin1String("\\f");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

namespace {

// Appends to one shared string so that nested values need no temporary copies. Only strings and
// member names are quoted.
void printTo(const TJsonValue &v, QString &out)
{
    switch (v.kind()) {
    case TJsonValue::Kind::Null:
        out += QLatin1String("null");
        break;
    case TJsonValue::Kind::False:
    case TJsonValue::Kind::True:
    case TJsonValue::Kind::Number:
        out += v.text();
        break;
    case TJsonValue::Kind::String:
        out += TJsonValue::quote(v.text());
        break;
    case TJsonValue::Kind::Array: {
        out += QLatin1Char('[');
        bool first = true;
        for (const TJsonValue &item : v.items()) {
            if (!first)
                out += QLatin1Char(',');
            first = false;
            printTo(item, out);
        }
        out += QLatin1Char(']');
        break;
    }
    case TJsonValue::Kind::Object: {
        out += QLatin1Char('{');
        bool first = true;
        for (const TJsonValue::Member &m : v.members()) {
            if (!first)
                out += QLatin1Char(',');
            first = false;
            out += TJsonValue::quote(m.first);
            out += QLatin1Char(':');
            printTo(m.second, out);
        }
        out += QLatin1Char('}');
        break;
    }
    }
}

// Bounds the parser's recursion, and so its stack use. The root has depth 0 and a value at depth
// 512 is still accepted, so 513 nested arrays parse and a 514th raises an error.
constexpr int MaxDepth = 512;

// Each parse method is entered with m_pos on the first character of its value and leaves it just
// past the last one. Surrounding white space is the caller's job.
class JsonParser
{
public:
    JsonParser(const QString &text, const QString &origin) : m_text(text), m_origin(origin) {}

    TJsonValue parseDocument()
    {
        skipSpace();
        TJsonValue value = parseValue(0);
        skipSpace();
        // A document holds exactly one value, so "1 2" is refused here instead of being read as 1.
        if (m_pos < m_text.size())
            fail(QStringLiteral("unexpected text after the document"));
        return value;
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        int line = 1, column = 1;
        for (int i = 0; i < m_pos && i < m_text.size(); ++i) {
            if (m_text.at(i) == QLatin1Char('\n')) {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        QString where = m_origin.isEmpty() ? QString() : QStringLiteral(" in \"%1\"").arg(m_origin);
        throw Error(QStringLiteral("Error: JSON malformed%1 line %2 column %3: %4")
                        .arg(where)
                        .arg(line)
                        .arg(column)
                        .arg(what));
    }
    void skipSpace()
    {
        while (m_pos < m_text.size()) {
            const ushort c = m_text.at(m_pos).unicode();
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                break;
            ++m_pos;
        }
    }
    // The cursor moves only on a full match, so a misspelt word is reported at its first letter.
    // What follows the word is not examined: in "truex" the x is left for the caller to reject.
    bool literal(const char *word)
    {
        const QLatin1String w(word);
        if (QStringView(m_text).mid(m_pos, w.size()) != w)
            return false;
        m_pos += w.size();
        return true;
    }
    TJsonValue parseValue(int depth)
    {
        if (depth > MaxDepth)
            fail(QStringLiteral("nested too deeply"));
        if (m_pos >= m_text.size())
            fail(QStringLiteral("value expected"));
        const QChar c = m_text.at(m_pos);
        switch (c.unicode()) {
        case '{':
            return parseObject(depth);
        case '[':
            return parseArray(depth);
        case '"':
            return TJsonValue::string(parseString());
        case 't':
            if (literal("true"))
                return TJsonValue::boolean(true);
            break;
        case 'f':
            if (literal("false"))
                return TJsonValue::boolean(false);
            break;
        case 'n':
            if (literal("null"))
                return TJsonValue::null();
            break;
        default:
            // isDigit() also accepts digits of other scripts, but parseNumber takes only 0 to 9
            // and refuses those as an invalid number.
            if (c == QLatin1Char('-') || c.isDigit())
                return parseNumber();
        }
        fail(QStringLiteral("unexpected character \"%1\"").arg(c));
    }
    TJsonValue parseObject(int depth)
    {
        TJsonValue object = TJsonValue::object();
        ++m_pos;
        skipSpace();
        // The empty object is handled apart because the loop below insists on a name. For the same
        // reason a trailing comma, as in {"a":1,}, fails with "member name expected".
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('}')) {
            ++m_pos;
            return object;
        }
        for (;;) {
            skipSpace();
            if (m_pos >= m_text.size() || m_text.at(m_pos) != QLatin1Char('"'))
                fail(QStringLiteral("member name expected"));
            QString name = parseString();
            skipSpace();
            if (m_pos >= m_text.size() || m_text.at(m_pos) != QLatin1Char(':'))
                fail(QStringLiteral("\":\" expected"));
            ++m_pos;
            skipSpace();
            // Repeated names are all kept: {"a":1,"a":2} prints back with both, while member("a")
            // finds the 1.
            object.insert(name, parseValue(depth + 1));
            skipSpace();
            if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(',')) {
                ++m_pos;
                continue;
            }
            if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('}')) {
                ++m_pos;
                return object;
            }
            fail(QStringLiteral("\",\" or \"}\" expected"));
        }
    }
    TJsonValue parseArray(int depth)
    {
        TJsonValue array = TJsonValue::array();
        ++m_pos;
        skipSpace();
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(']')) {
            ++m_pos;
            return array;
        }
        for (;;) {
            skipSpace();
            // After a comma a value is required, so [1,] fails in parseValue on the closing
            // bracket.
            array.append(parseValue(depth + 1));
            skipSpace();
            if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(',')) {
                ++m_pos;
                continue;
            }
            if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(']')) {
                ++m_pos;
                return array;
            }
            fail(QStringLiteral("\",\" or \"]\" expected"));
        }
    }
    // The cursor advances only after a successful conversion, so an error points at the start of
    // the digits.
    int hex4()
    {
        if (m_pos + 4 > m_text.size())
            fail(QStringLiteral("invalid \\u escape"));
        bool ok = false;
        const int value = QStringView(m_text).mid(m_pos, 4).toInt(&ok, 16);
        if (!ok)
            fail(QStringLiteral("invalid \\u escape"));
        m_pos += 4;
        return value;
    }
    QString parseString()
    {
        ++m_pos; // opening quote
        QString out;
        for (;;) {
            if (m_pos >= m_text.size())
                fail(QStringLiteral("unterminated string"));
            const QChar c = m_text.at(m_pos++);
            if (c == QLatin1Char('"'))
                return out;
            if (c.unicode() < 0x20) {
                // The character was already consumed, so step back to make the error column point
                // at it.
                --m_pos;
                fail(QStringLiteral("control character in a string"));
            }
            if (c != QLatin1Char('\\')) {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size())
                fail(QStringLiteral("unterminated string"));
            const QChar e = m_text.at(m_pos++);
            switch (e.unicode()) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += QLatin1Char('\b');
                break;
            case 'f':
                out += QLatin1Char('\f');
                break;
            case 'n':
                out += QLatin1Char('\n');
                break;
            case 'r':
                out += QLatin1Char('\r');
                break;
            case 't':
                out += QLatin1Char('\t');
                break;
            case 'u':
                // Each escape adds one UTF-16 unit. A character outside the basic plane is written
                // as two escapes, and its surrogate halves join up simply by standing next to each
                // other in the result.
                out += QChar(char16_t(hex4()));
                break;
            default:
                --m_pos;
                fail(QStringLiteral("invalid escape"));
            }
        }
    }
    // Checks the shape and returns the matched text itself. In "-1.5e+3" the sign, 1, .5 and e+3
    // are consumed in turn; "1." and "1e" fail because digits() must find at least one digit each
    // time.
    TJsonValue parseNumber()
    {
        const int start = m_pos;
        auto digits = [&] {
            const int from = m_pos;
            while (m_pos < m_text.size() && m_text.at(m_pos).unicode() >= '0' &&
                   m_text.at(m_pos).unicode() <= '9')
                ++m_pos;
            return m_pos > from;
        };
        if (m_text.at(m_pos) == QLatin1Char('-'))
            ++m_pos;
        if (!digits())
            fail(QStringLiteral("invalid number"));
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('.')) {
            ++m_pos;
            if (!digits())
                fail(QStringLiteral("invalid number"));
        }
        if (m_pos < m_text.size() &&
            (m_text.at(m_pos) == QLatin1Char('e') || m_text.at(m_pos) == QLatin1Char('E'))) {
            ++m_pos;
            if (m_pos < m_text.size() &&
                (m_text.at(m_pos) == QLatin1Char('+') || m_text.at(m_pos) == QLatin1Char('-')))
                ++m_pos;
            if (!digits())
                fail(QStringLiteral("invalid number"));
        }
        return TJsonValue::number(m_text.mid(start, m_pos - start));
    }

    // A reference, so the text must outlive the parser; parseJson satisfies this by using the
    // parser within a single expression.
    const QString &m_text;
    QString m_origin;
    int m_pos = 0;
};

} // namespace

QString TJsonValue::toJson() const
{
    QString out;
    printTo(*this, out);
    return out;
}

// The origin appears only in error messages and may be empty, in which case it is left out.
TJsonValue parseJson(const QString &text, const QString &origin)
{
    return JsonParser(text, origin).parseDocument();
}

// These codes travel in the walk events. Strings and numbers share 2, so a callback that must tell
// them apart has to look at the value.
int JsonValueKind(const TJsonValue &value)
{
    switch (value.kind()) {
    case TJsonValue::Kind::Object:
        return 1;
    case TJsonValue::Kind::String:
    case TJsonValue::Kind::Number:
        return 2;
    case TJsonValue::Kind::True:
        return 3;
    case TJsonValue::Kind::False:
        return 4;
    case TJsonValue::Kind::Null:
        return 5;
    case TJsonValue::Kind::Array:
        return 0;
    }
    return 0;
}

// Reports each accepted pair as a name event, then either descends or sends a value event. With
// {"items":[{"id":1}]} at level 0, "items" comes at level 0 and "id" at level 2, since the array
// and the object inside it each add one. Event pointers refer into the tree and hold only while it
// is unchanged.
void WalkJsonObject(const TJsonValue &object, const TJsonWalkCallback &callback,
                    const QString &nameFilter, int rowLimit, int &counter,
                    const QString &parentName, int level)
{
    int index = 0;
    for (const TJsonValue::Member &m : object.members()) {
        // Counted before the filter, so it is the place in the document: filtering {"a":1,"b":2}
        // on "b" reports position 1.
        const int position = index++;
        // The walk never changes counter itself; the limit takes effect only if the caller's side
        // raises it. The test is "greater than", so with a limit of 10 the walk continues at 10
        // and stops at 11.
        if (rowLimit > 0 && counter > rowLimit)
            return;
        // A pair that fails the filter is skipped with everything below it, and the same filter
        // applies again to the members of nested objects.
        if (!nameFilter.isEmpty() && m.first.compare(nameFilter, Qt::CaseInsensitive) != 0)
            continue;
        const int kind = JsonValueKind(m.second);
        if (nameFilter.isEmpty()) {
            TJsonWalkEvent e{&m.first, nullptr, false, counter, parentName, level, kind, position,
                             false};
            callback(e);
        }
        if (m.second.isArray()) {
            // The parent name is passed on in quoted form, so a callback comparing it must include
            // the quotes.
            WalkJsonArray(m.second, callback, nameFilter, rowLimit, counter,
                          TJsonValue::quote(m.first), level + 1);
        } else if (m.second.isObject()) {
            WalkJsonObject(m.second, callback, nameFilter, rowLimit, counter,
                           TJsonValue::quote(m.first), level + 1);
        } else {
            TJsonWalkEvent e{nullptr, &m.second, false, counter, parentName, level, kind, position,
                             true};
            callback(e);
        }
    }
}

// Objects in the array inherit its parent name, since items have no name of their own. Arrays
// directly inside arrays are not entered, though they still use up a position.
void WalkJsonArray(const TJsonValue &array, const TJsonWalkCallback &callback,
                   const QString &nameFilter, int rowLimit, int &counter,
                   const QString &parentName, int level)
{
    int index = 0;
    for (const TJsonValue &item : array.items()) {
        const int position = index++;
        if (item.isObject()) {
            WalkJsonObject(item, callback, nameFilter, rowLimit, counter, parentName, level + 1);
        } else if (item.isScalarText()) {
            // The true after the item marks an array element; WalkJsonObject passes false there
            // for the value of a pair.
            TJsonWalkEvent e{nullptr, &item, true, counter, parentName, level, 2, position, true};
            callback(e);
        }
    }
}

// Searches depth first and ignores case, returning a pointer into the tree or nullptr.
const TJsonValue::Member *FindJsonPair(const TJsonValue &object, const QString &name)
{
    for (const TJsonValue::Member &m : object.members()) {
        // The value is searched before the member's own name is compared, so the deeper pair wins:
        // looking for "id" in {"id":{"ID":1}} returns the inner pair. Moving the name test up
        // would change which pair callers get.
        if (m.second.isObject()) {
            if (const TJsonValue::Member *hit = FindJsonPair(m.second, name))
                return hit;
        } else if (m.second.isArray()) {
            if (const TJsonValue::Member *hit = FindJsonPairInArray(m.second, name))
                return hit;
        }
        if (m.first.compare(name, Qt::CaseInsensitive) == 0)
            return &m;
    }
    return nullptr;
}

// Returns the hit from the earliest object that has one; scalars and arrays nested directly in the
// array are passed over.
const TJsonValue::Member *FindJsonPairInArray(const TJsonValue &array, const QString &name)
{
    for (const TJsonValue &item : array.items()) {
        if (!item.isObject())
            continue;
        if (const TJsonValue::Member *hit = FindJsonPair(item, name))
            return hit;
    }
    return nullptr;
}

} // namespace tolvaren
