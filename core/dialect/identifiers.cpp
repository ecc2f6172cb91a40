/*
 * Turns table, column and constraint names into SQL text for a given engine, and into the form
 * that engine's catalogue stores. The public functions take their rules from one lookup,
 * dialectNames, which gives the quote style, case folding, reserved words and schema support. A
 * name on its way to SQL is split at its dots where the engine has schemas, stripped of any
 * quotes, then tested for plainness and quoted again if needed. The catalogue functions apply the
 * same plainness test and folding, so the written name and the looked-up name agree. The only
 * lasting state is the word sets and one pattern, built on first use.
 */
#include "dialect/identifiers.h"

#include "keywords/reservedwords.h"
#include "sql/sqltokenizer.h"

#include <QRegularExpression>

namespace tolvaren {
namespace {

// The case an engine gives a name written without quotes. Names are not folded when SQL is
// written; folding serves to work out the catalogue's name and to detect that dropping the quotes
// would change a name.
enum class Fold { None, Upper, Lower };

// PostgreSQL's and Oracle's editor lists hold every keyword and function name (NAME, TYPE,
// ID ...). Quoting those would keep a column's case on engines that fold plain names, so
// that one table got columns of mixed case. These engines quote only what they reserve.
constexpr const char *postgresReserved[] = {
    "ALL",
    "ANALYSE",
    "ANALYZE",
    "AND",
    "ANY",
    "ARRAY",
    "AS",
    "ASC",
    "ASYMMETRIC",
    "AUTHORIZATION",
    "BINARY",
    "BOTH",
    "CASE",
    "CAST",
    "CHECK",
    "COLLATE",
    "COLLATION",
    "COLUMN",
    "CONCURRENTLY",
    "CONSTRAINT",
    "CREATE",
    "CROSS",
    "CURRENT_CATALOG",
    "CURRENT_DATE",
    "CURRENT_ROLE",
    "CURRENT_SCHEMA",
    "CURRENT_TIME",
    "CURRENT_TIMESTAMP",
    "CURRENT_USER",
    "DEFAULT",
    "DEFERRABLE",
    "DESC",
    "DISTINCT",
    "DO",
    "ELSE",
    "END",
    "EXCEPT",
    "FALSE",
    "FETCH",
    "FOR",
    "FOREIGN",
    "FREEZE",
    "FROM",
    "FULL",
    "GRANT",
    "GROUP",
    "HAVING",
    "ILIKE",
    "IN",
    "INITIALLY",
    "INNER",
    "INTERSECT",
    "INTO",
    "IS",
    "ISNULL",
    "JOIN",
    "LATERAL",
    "LEADING",
    "LEFT",
    "LIKE",
    "LIMIT",
    "LOCALTIME",
    "LOCALTIMESTAMP",
    "NATURAL",
    "NOT",
    "NOTNULL",
    "NULL",
    "OFFSET",
    "ON",
    "ONLY",
    "OR",
    "ORDER",
    "OUTER",
    "OVERLAPS",
    "PLACING",
    "PRIMARY",
    "REFERENCES",
    "RETURNING",
    "RIGHT",
    "SELECT",
    "SESSION_USER",
    "SIMILAR",
    "SOME",
    "SYMMETRIC",
    "TABLE",
    "TABLESAMPLE",
    "THEN",
    "TO",
    "TRAILING",
    "TRUE",
    "UNION",
    "UNIQUE",
    "USER",
    "USING",
    "VARIADIC",
    "VERBOSE",
    "WHEN",
    "WHERE",
    "WINDOW",
    "WITH",
};
// A word listed here is not plain, so sqlIdentifier quotes it and catalogIdentifier leaves its
// case alone. Adding or removing a word therefore changes both the SQL written and the name looked
// up for columns called that.
constexpr const char *oracleReserved[] = {
    "ACCESS",    "ADD",      "ALL",        "ALTER",      "AND",      "ANY",        "AS",
    "ASC",       "AUDIT",    "BETWEEN",    "BY",         "CHAR",     "CHECK",      "CLUSTER",
    "COLUMN",    "COMMENT",  "COMPRESS",   "CONNECT",    "CREATE",   "CURRENT",    "DATE",
    "DECIMAL",   "DEFAULT",  "DELETE",     "DESC",       "DISTINCT", "DROP",       "ELSE",
    "EXCLUSIVE", "EXISTS",   "FILE",       "FLOAT",      "FOR",      "FROM",       "GRANT",
    "GROUP",     "HAVING",   "IDENTIFIED", "IMMEDIATE",  "IN",       "INCREMENT",  "INDEX",
    "INITIAL",   "INSERT",   "INTEGER",    "INTERSECT",  "INTO",     "IS",         "LEVEL",
    "LIKE",      "LOCK",     "LONG",       "MAXEXTENTS", "MINUS",    "MLSLABEL",   "MODE",
    "MODIFY",    "NOAUDIT",  "NOCOMPRESS", "NOT",        "NOWAIT",   "NULL",       "NUMBER",
    "OF",        "OFFLINE",  "ON",         "ONLINE",     "OPTION",   "OR",         "ORDER",
    "PCTFREE",   "PRIOR",    "PRIVILEGES", "PUBLIC",     "RAW",      "RENAME",     "RESOURCE",
    "REVOKE",    "ROW",      "ROWID",      "ROWNUM",     "ROWS",     "SELECT",     "SESSION",
    "SET",       "SHARE",    "SIZE",       "SMALLINT",   "START",    "SUCCESSFUL", "SYNONYM",
    "SYSDATE",   "TABLE",    "THEN",       "TO",         "TRIGGER",  "UID",        "UNION",
    "UNIQUE",    "UPDATE",   "USER",       "VALIDATE",   "VALUES",   "VARCHAR",    "VARCHAR2",
    "VIEW",      "WHENEVER", "WHERE",      "WITH",
};

// Taking the array by reference lets the compiler supply N, so a table can grow without a separate
// count.
template <std::size_t N> QStringList wordList(const char *const (&words)[N])
{
    QStringList list;
    for (const char *w : words)
        list.append(QString::fromLatin1(w));
    return list;
}

// The rules of one engine, returned by value. The branches of dialectNames fill it by position, so
// the order of the fields matters, and fields left off the end keep their defaults. The word set
// is not owned: it points to a static set that outlives each copy, and null means that no word
// forces quotes.
struct DialectNames
{
    IdentifierQuote quote = IdentifierQuote::Double;
    Fold fold = Fold::None;
    const KeywordSet *reserved = nullptr;
    bool schemas = false;
    // SQLite reads brackets but cannot hold a "]" inside them: such a name takes its double
    // quotes instead.
    bool sqliteBrackets = false;
};

// The one switch over the engine name; names compare after trimming.
DialectNames dialectNames(const QString &engineName)
{
    // Built once: the builders ask for every column of every statement.
    static const KeywordSet firebird(GetReservedWordsFirebird());
    static const KeywordSet sqlServer(GetReservedWordsSQLServer());
    static const KeywordSet mySql(GetReservedWordsMySQL());
    static const KeywordSet postgres(wordList(postgresReserved));
    static const KeywordSet oracle(wordList(oracleReserved));
    static const KeywordSet sqlite(GetReservedWordsSQLite());
    static const KeywordSet generic(GetReservedWordsGeneric());
    // Holds the words of both lists, so a word in either one is enough to have the name quoted.
    static const KeywordSet fileSql(GetReservedWordsGeneric() + GetReservedWordsSQLite());

    // Only outer blanks are ignored; letter case counts, so "mysql" misses the MySQL branch and
    // falls through to the standard SQL rules at the end.
    const QString e = engineName.trimmed();
    if (e == QLatin1String("Firebird") || e == QLatin1String("Interbase"))
        return {IdentifierQuote::Double, Fold::Upper, &firebird, false};
    if (e == QLatin1String("SQLServer"))
        return {IdentifierQuote::Bracket, Fold::None, &sqlServer, true};
    if (e == QLatin1String("MySQL"))
        return {IdentifierQuote::Backtick, Fold::None, &mySql, true};
    if (e == QLatin1String("PostgreSQL"))
        return {IdentifierQuote::Double, Fold::Lower, &postgres, true};
    if (e == QLatin1String("Oracle"))
        return {IdentifierQuote::Double, Fold::Upper, &oracle, true};
    if (e == QLatin1String("SQLite"))
        return {IdentifierQuote::Double, Fold::None, &sqlite, false};
    // Informix reads quotes as identifiers only under DELIMIDENT: it quotes no keyword.
    if (e == QLatin1String("Informix"))
        return {IdentifierQuote::Double, Fold::Lower, nullptr, false};
    // The file sources are queried through SQLite, which reads brackets: a name is quoted
    // when either the sources' own list or SQLite reserves it.
    if (e == QLatin1String("Access") || e == QLatin1String("CSV") || e == QLatin1String("Excel") ||
        e == QLatin1String("Paradox"))
        return {IdentifierQuote::Bracket, Fold::None, &fileSql, false, true};
    if (e.startsWith(QLatin1String("SyBase")))
        return {IdentifierQuote::Bracket, Fold::None, &generic, true};
    if (e == QLatin1String("ODBC"))
        return {IdentifierQuote::Double, Fold::None, &generic, true};
    if (e == QLatin1String("XML") || e == QLatin1String("CouchDB"))
        return {IdentifierQuote::None, Fold::None, nullptr, false};
    // HFSQL and engines no branch names: standard SQL.
    return {IdentifierQuote::Double, Fold::None, &generic, false};
}

// Tests code units against explicit ranges, so accented letters and non-Latin digits fail where a
// general letter test would accept them. Blanks are not trimmed here: " A" is not plain. A digit
// is accepted from the second place on, so A1 passes and 1A does not.
bool isAsciiName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (int i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!letter && !(digit && i > 0))
            return false;
    }
    return true;
}

QString folded(Fold fold, const QString &name)
{
    switch (fold) {
    case Fold::Upper:
        return name.toUpper();
    case Fold::Lower:
        return name.toLower();
    case Fold::None:
        break;
    }
    return name;
}

// Expects a bare name. One that still has its quotes would get them doubled as if they were part
// of the name. With bracket quotes a]b becomes [a]]b], while the file sources switch to double
// quotes and give "a]b". An engine without quotes gets the name unchanged.
QString quoted(const DialectNames &d, const QString &name)
{
    QString inner = name;
    IdentifierQuote quote = d.quote;
    if (d.sqliteBrackets && name.contains(QLatin1Char(']')))
        quote = IdentifierQuote::Double;
    switch (quote) {
    case IdentifierQuote::None:
        return name;
    case IdentifierQuote::Backtick:
        return QLatin1Char('`') + inner.replace(QLatin1Char('`'), QLatin1String("``")) +
               QLatin1Char('`');
    case IdentifierQuote::Bracket:
        return QLatin1Char('[') + inner.replace(QLatin1Char(']'), QLatin1String("]]")) +
               QLatin1Char(']');
    case IdentifierQuote::Double:
        break;
    }
    return QLatin1Char('"') + inner.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// The first "." outside quotes and brackets at or after `from`; -1 when there is none.
int separatorAt(const QString &name, int from)
{
    // Holds the character that ends the current quoted stretch, null while outside one. A doubled
    // " or ` needs no special case: in "a""b.c" the second quote closes and the third opens again
    // at once, so the dot stays hidden. After an unclosed quote no dot is found. The scan assumes
    // that the start position lies outside quotes.
    QChar closing;
    for (int i = from; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            closing = c;
        } else if (c == QLatin1Char('[')) {
            closing = QLatin1Char(']');
        } else if (c == QLatin1Char('.')) {
            return i;
        }
    }
    return -1;
}

} // namespace

IdentifierQuote identifierQuote(const QString &engine)
{
    return dialectNames(engine).quote;
}

bool isReservedIdentifier(const QString &engine, const QString &name)
{
    const DialectNames d = dialectNames(engine);
    return d.reserved && d.reserved->contains(name.trimmed());
}

bool isPlainIdentifier(const QString &engine, const QString &name)
{
    return isAsciiName(name) && !isReservedIdentifier(engine, name);
}

QString foldedIdentifier(const QString &engine, const QString &name)
{
    return folded(dialectNames(engine).fold, name);
}

QString unquoteIdentifier(const QString &name, bool *wasQuoted)
{
    const QString n = name.trimmed();
    if (wasQuoted)
        *wasQuoted = false;
    // A lone quote character is both first and last, so it must not be taken for a quoted name.
    if (n.size() < 2)
        return n;
    const QChar open = n.front();
    const QChar close = n.back();
    if ((open == QLatin1Char('"') && close == QLatin1Char('"')) ||
        (open == QLatin1Char('`') && close == QLatin1Char('`')) ||
        (open == QLatin1Char('[') && close == QLatin1Char(']'))) {
        if (wasQuoted)
            *wasQuoted = true;
        // Undoes the doubling that quoted() applies: "a""b" gives a"b, and [a]]b] gives a]b. An
        // empty pair of quotes gives an empty name with wasQuoted set. The argument must be a
        // single name, since only the outermost characters are examined; qualified names are split
        // first.
        return n.mid(1, n.size() - 2).replace(QString(close) + close, QString(close));
    }
    return n;
}

// Adds quotes without removing any, so pass the name through unquoteIdentifier first if it may
// arrive quoted.
QString quoteIdentifierAlways(const QString &engine, const QString &name)
{
    return quoted(dialectNames(engine), name);
}

QString sqlIdentifier(const QString &engine, const QString &name)
{
    bool wasQuoted = false;
    const QString inner = unquoteIdentifier(name, &wasQuoted);
    // An empty name stays empty instead of becoming a pair of quotes, which also lets sqlTableName
    // keep an empty middle part.
    if (inner.isEmpty())
        return inner;
    const DialectNames d = dialectNames(engine);
    if (d.quote == IdentifierQuote::None)
        return inner;
    const bool plain = isAsciiName(inner) && !(d.reserved && d.reserved->contains(inner));
    // Quotes given by the caller survive only where they matter. On PostgreSQL "items" comes out
    // as plain items, because folding leaves it alone, while "Items" keeps its quotes, because
    // plain it would be read as items. An unquoted Items is written plain and left to the engine
    // to fold.
    if (!plain || (wasQuoted && folded(d.fold, inner) != inner))
        return quoted(d, inner);
    return inner;
}

QString sqlIdentifierList(const QString &engine, const QString &names)
{
    if (names.trimmed().isEmpty())
        return names.trimmed();
    QStringList parts = names.split(QStringLiteral(", "));
    for (QString &part : parts)
        part = sqlIdentifier(engine, part);
    return parts.join(QStringLiteral(", "));
}

bool hasSchemaPart(const QString &engine)
{
    return dialectNames(engine).schemas;
}

int schemaSeparator(const QString &name)
{
    return separatorAt(name, 0);
}

// Always returns at least one part, so callers may read the first without checking. Empty parts
// are kept: a..b gives a, an empty part and b, which sqlTableName joins back with both dots.
// Without schemas a dot belongs to the name, so a.b on SQLite is one name and gets quoted.
QStringList identifierParts(const QString &engine, const QString &name)
{
    const QString n = name.trimmed();
    if (!hasSchemaPart(engine))
        return {n};
    QStringList parts;
    int start = 0;
    for (int dot = separatorAt(n, 0); dot >= 0; dot = separatorAt(n, start)) {
        parts.append(n.mid(start, dot - start).trimmed());
        start = dot + 1;
    }
    parts.append(n.mid(start).trimmed());
    return parts;
}

QString sqlTableName(const QString &engine, const QString &name)
{
    QStringList parts = identifierParts(engine, name);
    for (QString &part : parts)
        part = sqlIdentifier(engine, part);
    return parts.join(QLatin1Char('.'));
}

// The table is written as one name, so a dot inside it leads to quotes and not to a split. The
// schema may itself be qualified and goes through the other overload. One trailing dot is removed
// first, because the separator is added here.
QString sqlTableName(const QString &engine, const QString &schema, const QString &table)
{
    QString s = schema.trimmed();
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    const QString t = sqlIdentifier(engine, table);
    return s.isEmpty() ? t : sqlTableName(engine, s) + QLatin1Char('.') + t;
}

QString catalogIdentifier(const QString &engine, const QString &name)
{
    bool wasQuoted = false;
    const QString inner = unquoteIdentifier(name, &wasQuoted);
    // Mirrors the choice in sqlIdentifier: whatever is written in quotes is stored exactly, the
    // rest folded. On Firebird items gives ITEMS, but "items" in quotes gives items.
    if (wasQuoted || !isPlainIdentifier(engine, inner))
        return inner;
    return foldedIdentifier(engine, inner);
}

// On PostgreSQL Sales.Items gives schema sales and table items, while Sales."Items" keeps the
// capital in the table name. The results are bare names for comparing with catalogue values, not
// SQL text.
CatalogName catalogTableName(const QString &engine, const QString &name)
{
    const QStringList parts = identifierParts(engine, name);
    if (parts.size() < 2)
        return {QString(), catalogIdentifier(engine, parts.value(0))};
    // Schema and table: the table is the last part, the schema whatever stands before it.
    const int dot = separatorAt(name.trimmed(), 0);
    return {catalogIdentifier(engine, parts.first()),
            catalogIdentifier(engine, name.trimmed().mid(dot + 1))};
}

bool isEngineMadeConstraintName(const QString &name)
{
    // Anchored at both ends and case-sensitive: INTEG_12 matches, INTEG_12A and integ_12 do not.
    // Anything that begins with RDB$ matches.
    static const QRegularExpression made(QStringLiteral("^(INTEG_\\d+|RDB\\$.*)$"));
    return made.match(name.trimmed()).hasMatch();
}

bool holdsSqlWord(const QString &text, QLatin1String word)
{
    // Names may come in any dialect's quotes.
    SqlLexicalRules rules;
    rules.backtickQuotes = true;
    rules.bracketQuotes = true;
    SqlTokenizer tokens(text, rules);
    while (!tokens.atEnd()) {
        // The token gives a position and length in the text, so the word is compared in place
        // without copying. Comparing whole tokens keeps SELECTION from matching SELECT.
        const SqlToken token = tokens.next();
        if (token.kind == SqlTokenKind::Word &&
            QStringView(text).mid(token.start, token.length).compare(word, Qt::CaseInsensitive) ==
                0)
            return true;
    }
    return false;
}

// Takes the stored name literally and strips no quotes, since a quote character in it is part of
// the name. On Oracle ITEMS is written plain, while items is quoted because plain it would be read
// as ITEMS.
QString storedIdentifierSql(const QString &engine, const QString &stored)
{
    const DialectNames d = dialectNames(engine);
    if (d.quote == IdentifierQuote::None || stored.isEmpty())
        return stored;
    if (!isPlainIdentifier(engine, stored) || folded(d.fold, stored) != stored)
        return quoted(d, stored);
    return stored;
}

QString existingColumnSql(const QString &engine, const QString &name, const QString &stored)
{
    // With createdAt given on PostgreSQL, a stored createdat matches the folded name and createdAt
    // is written plain. A stored createdAt does not match, so that name is written in quotes.
    if (stored.isEmpty() || catalogIdentifier(engine, name) == stored)
        return sqlIdentifier(engine, name);
    return storedIdentifierSql(engine, stored);
}

} // namespace tolvaren
