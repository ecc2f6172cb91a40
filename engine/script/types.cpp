/*
 * Supplies the script language's built-in types and the rules for comparing them. One shared table
 * of type objects is built on first use, and name lookups hand out pointers into it, so pointer
 * equality is the quickest proof that two types match. Where pointers differ, one check decides
 * structural sameness and a looser one decides whether a value may be assigned; the looser one
 * falls back on the structural check for sets and arrays.
 */
#include "script/types.h"

namespace tolvaren::script {

// Scans in declaration order, ignoring case, so the first match wins; -1 means no such field,
// which callers must test before indexing.
int Type::fieldIndex(const QString &fieldName) const
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

namespace {

// Width matters for integers; other kinds simply keep the I64 default.
Type make(TypeKind kind, const char *name, IntWidth width = IntWidth::I64)
{
    Type t;
    t.kind = kind;
    t.name = QString::fromLatin1(name);
    t.width = width;
    return t;
}

BuiltinTypes buildTypes()
{
    BuiltinTypes b;
    b.voidType = make(TypeKind::Void, "");
    b.integer = make(TypeKind::Integer, "Integer", IntWidth::I32);
    b.cardinal = make(TypeKind::Integer, "Cardinal", IntWidth::U32);
    b.shortint = make(TypeKind::Integer, "Shortint", IntWidth::I8);
    b.smallint = make(TypeKind::Integer, "Smallint", IntWidth::I16);
    b.int64 = make(TypeKind::Integer, "Int64", IntWidth::I64);
    b.byte = make(TypeKind::Integer, "Byte", IntWidth::U8);
    b.word = make(TypeKind::Integer, "Word", IntWidth::U16);
    b.real = make(TypeKind::Float, "Double");
    b.currency = make(TypeKind::Float, "Currency");
    b.currency.isCurrency = true;
    b.dateTime = make(TypeKind::Float, "TDateTime");
    b.dateTime.isDate = true;
    b.boolean = make(TypeKind::Boolean, "Boolean");
    b.charType = make(TypeKind::Char, "Char");
    b.string = make(TypeKind::String, "String");
    b.variant = make(TypeKind::Variant, "Variant");
    b.exceptionType = make(TypeKind::Record, "Exception");
    // The field's type stays null here because this table is a local that is about to be copied,
    // and a pointer to its string member would dangle.
    b.exceptionType.fields.push_back({QStringLiteral("Message"), nullptr});
    return b;
}

} // namespace

const BuiltinTypes &BuiltinTypes::get()
{
    // Built once and kept for the life of the process: programs point into it.
    static const BuiltinTypes *types = [] {
        auto *b = new BuiltinTypes(buildTypes());
        // The table now has its final address, so the field can point at the string type inside
        // the same object.
        b->exceptionType.fields[0].type = &b->string;
        return b;
    }();
    return *types;
}

// Aliases share one object: "LongInt" and "integer" both give the Integer type, and "Single" gives
// Double. An unknown name gives null.
const Type *BuiltinTypes::find(const QString &name) const
{
    struct Entry
    {
        const char *name;
        const Type *type;
    };
    const Entry entries[] = {
        {"integer", &integer},   {"longint", &integer},    {"cardinal", &cardinal},
        {"longword", &cardinal}, {"shortint", &shortint},  {"smallint", &smallint},
        {"int64", &int64},       {"byte", &byte},          {"word", &word},
        {"real", &real},         {"double", &real},        {"extended", &real},
        {"single", &real},       {"currency", &currency},  {"tdatetime", &dateTime},
        {"boolean", &boolean},   {"char", &charType},      {"string", &string},
        {"ansistring", &string}, {"widestring", &string},  {"shortstring", &string},
        {"ansichar", &charType}, {"widechar", &charType},  {"variant", &variant},
        {"exception", &exceptionType},
    };
    for (const Entry &e : entries) {
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            return e.type;
    }
    return nullptr;
}

// Integer width is ignored, so Byte and Integer count as the same, and so do arrays of them.
// Distinct enum or record objects never match, even with equal contents.
bool sameType(const Type *a, const Type *b)
{
    if (a == b)
        return true;
    if (!a || !b || a->kind != b->kind)
        return false;
    switch (a->kind) {
    case TypeKind::Array:
    case TypeKind::Set:
        return sameType(a->element, b->element);
    case TypeKind::Integer:
    case TypeKind::Boolean:
    case TypeKind::Char:
    case TypeKind::String:
    case TypeKind::Variant:
        return true;
    case TypeKind::Float:
        // Double, Currency and TDateTime share a kind, so the flags must tell them apart.
        return a->isDate == b->isDate && a->isCurrency == b->isCurrency;
    default:
        return false;
    }
}

bool assignable(const Type *to, const Type *from)
{
    if (!to || !from)
        return false;
    if (to == from)
        return true;
    // Enums pass this test, which is why the Variant case excludes them separately.
    const bool scalarFrom = from->kind != TypeKind::Array && from->kind != TypeKind::Record
        && from->kind != TypeKind::Set && from->kind != TypeKind::Void;
    switch (to->kind) {
    case TypeKind::Void:
        return false;
    case TypeKind::Integer:
        return from->kind == TypeKind::Integer || from->kind == TypeKind::Variant;
    case TypeKind::Float:
        return from->isNumeric() || from->kind == TypeKind::Variant;
    case TypeKind::Boolean:
        return from->kind == TypeKind::Boolean || from->kind == TypeKind::Variant;
    case TypeKind::Char:
        return from->kind == TypeKind::Char || from->kind == TypeKind::Variant;
    case TypeKind::String:
        return from->isText() || from->kind == TypeKind::Variant;
    case TypeKind::Variant:
        return scalarFrom && from->kind != TypeKind::Enum;
    case TypeKind::Enum:
    case TypeKind::Record:
        return to == from;
    case TypeKind::Set:
    case TypeKind::Array:
        // Elements must be the same, not merely assignable: Double goes into Currency, but an
        // array of Double does not go into an array of Currency.
        return sameType(to, from);
    }
    return false;
}

} // namespace tolvaren::script
