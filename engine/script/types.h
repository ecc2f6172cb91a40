#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tolvaren::script {

enum class TypeKind {
    Void,
    Integer,
    Float,
    Boolean,
    Char,
    String,
    Variant,
    Enum,
    Set,
    Array,
    Record,
};

// How an integer type keeps its value: stores wrap to this width.
enum class IntWidth { I8, U8, I16, U16, I32, U32, I64 };

// A type as the resolver and the evaluator see it. Types are owned by their program (or by
// the process for the built-in ones) and compared by identity where Pascal needs identity.
struct Type
{
    TypeKind kind = TypeKind::Void;
    QString name;                 // as declared ("Integer", "TfStringArray", "array of string")
    IntWidth width = IntWidth::I64;
    bool isDate = false;          // a Float that variants carry as a date (TDateTime)
    bool isCurrency = false;      // a Float kept to four decimals
    const Type *element = nullptr; // array element, set base
    QStringList enumNames;        // enumeration members, in order
    struct Field
    {
        QString name;
        const Type *type = nullptr;
    };
    std::vector<Field> fields;    // record fields, in order

    bool isOrdinal() const
    {
        return kind == TypeKind::Integer || kind == TypeKind::Boolean || kind == TypeKind::Char
            || kind == TypeKind::Enum;
    }
    bool isNumeric() const { return kind == TypeKind::Integer || kind == TypeKind::Float; }
    bool isText() const { return kind == TypeKind::String || kind == TypeKind::Char; }
    int fieldIndex(const QString &fieldName) const;
};

// The built-in types, shared by every program.
struct BuiltinTypes
{
    Type voidType, integer, cardinal, shortint, smallint, int64, byte, word, real, currency,
        dateTime, boolean, charType, string, variant, exceptionType;
    static const BuiltinTypes &get();
    // The built-in type named `name` (any case), or nullptr.
    const Type *find(const QString &name) const;
};

// Whether a value of type `from` may be stored in a place of type `to`.
bool assignable(const Type *to, const Type *from);
bool sameType(const Type *a, const Type *b);

} // namespace tolvaren::script
