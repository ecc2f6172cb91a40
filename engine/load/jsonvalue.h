#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tolvaren {

// A JSON value that keeps the order of an object's members (duplicates included) and each
// number as it was written: the LOAD rules depend on both.
class TJsonValue
{
public:
    enum class Kind { Null, False, True, Number, String, Array, Object };
    using Member = std::pair<QString, TJsonValue>;

    TJsonValue() = default;
    static TJsonValue null() { return TJsonValue(); }
    static TJsonValue boolean(bool value);
    static TJsonValue number(const QString &written); // the text as it stands in the document
    static TJsonValue string(const QString &value);
    static TJsonValue array();
    static TJsonValue object();

    Kind kind() const { return m_kind; }
    bool isObject() const { return m_kind == Kind::Object; }
    bool isArray() const { return m_kind == Kind::Array; }
    bool isString() const { return m_kind == Kind::String; }
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isScalarText() const { return m_kind == Kind::String || m_kind == Kind::Number; }

    // A string's value, a number as written, "true", "false", or empty for null and the
    // containers.
    const QString &text() const { return m_text; }
    QString scalarText() const;

    std::vector<TJsonValue> &items() { return m_items; }
    const std::vector<TJsonValue> &items() const { return m_items; }
    std::vector<Member> &members() { return m_members; }
    const std::vector<Member> &members() const { return m_members; }

    // The first member of that exact name; nullptr when none.
    const TJsonValue *member(const QString &name) const;
    TJsonValue *member(const QString &name);
    void append(TJsonValue value) { m_items.push_back(std::move(value)); }
    // Appends a member (an object keeps every member in the order given).
    void insert(const QString &name, TJsonValue value);
    // Replaces the first member of that name, or appends it.
    void set(const QString &name, TJsonValue value);

    // The JSON text, compact; numbers as written, members in order.
    QString toJson() const;
    // The JSON form of a text, in double quotes, escaped.
    static QString quote(const QString &text);

private:
    Kind m_kind = Kind::Null;
    QString m_text;
    std::vector<TJsonValue> m_items;
    std::vector<Member> m_members;
};

// Parses a whole JSON text. A malformed text raises tolvaren::Error naming `origin` (a file
// or document name), the line and the column; nesting is limited so that no text can
// exhaust the stack.
TJsonValue parseJson(const QString &text, const QString &origin = {});

// ---- the walk and search of documents

// Kind of a pair's value: 0 array (and anything else), 1 object, 2 string or number,
// 3 true, 4 false, 5 null.
int JsonValueKind(const TJsonValue &value);

// One name or value met by the walk.
struct TJsonWalkEvent
{
    const QString *name = nullptr;     // the pair's name (name events)
    const TJsonValue *value = nullptr; // the value (value events)
    bool inArray = false;
    int &counter;
    QString parentName; // JSON text of the pair that holds what is being walked
    int level = 0;
    int kind = 0;
    int index = 0;
    bool isValue = false;
};
using TJsonWalkCallback = std::function<void(const TJsonWalkEvent &)>;

// Depth-first visit of an object's pairs (or an array's elements) in order. With a name
// filter only pairs of that name (any case) are visited and no name events are reported.
// With a row limit above 0 an object's walk ends once the counter is above it.
void WalkJsonObject(const TJsonValue &object, const TJsonWalkCallback &callback,
                    const QString &nameFilter, int rowLimit, int &counter,
                    const QString &parentName, int level);
void WalkJsonArray(const TJsonValue &array, const TJsonWalkCallback &callback,
                   const QString &nameFilter, int rowLimit, int &counter,
                   const QString &parentName, int level);

// The first pair, depth-first, whose name equals `name` in any case (a nested pair wins over
// the enclosing one); nullptr when none. The answer points into `object`.
const TJsonValue::Member *FindJsonPair(const TJsonValue &object, const QString &name);
const TJsonValue::Member *FindJsonPairInArray(const TJsonValue &array, const QString &name);

} // namespace tolvaren
