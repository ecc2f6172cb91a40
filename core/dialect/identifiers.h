#pragma once

#include <QString>
#include <QStringList>

namespace tolvaren {

// How every dialect writes table, column, constraint, sequence and trigger names.
//
// Contract:
// - A plain name is ASCII letters, digits and "_", does not start with a digit and is not a
//   reserved word of the engine (the engine's list in core/keywords; PostgreSQL and Oracle
//   quote only the words they reserve, not every keyword of their editor lists, and Informix
//   none). A plain name is written
//   as it is, so the engine folds it as it always does: Firebird, Interbase and Oracle to upper
//   case, PostgreSQL and Informix to lower case, the others keep it.
// - Every other name (blanks, accents, "$", reserved words ...) is written in the dialect's
//   quotes with the quote character doubled: backticks for MySQL, brackets for SQL Server,
//   SyBase and the file sources queried through SQLite (Access, CSV, Excel, Paradox: their
//   names hold ".", "#" and "$"; one holding "]" takes SQLite's double quotes), double quotes
//   elsewhere. A quoted name keeps its exact case.
// - A name may arrive already quoted by any dialect ("x", `x`, [x]): the quotes are taken off
//   first and the name is quoted again by the rules of the engine asked for. A name that
//   arrived quoted stays quoted where writing it plain would fold it to another name.
// - Catalogue lookups: catalogIdentifier() gives the name the catalogue stores for a name
//   written by sqlIdentifier(): quoted and non-plain names exactly, plain names folded. So a
//   table is found whichever way it was given, as long as it was created through this module.
// - Prefixes and cuts are applied to the bare name before it is quoted: "T_" + "Line Items"
//   is written "T_Line Items" in quotes, never T_"Line Items".
// - Engines without SQL (XML, CouchDB) take names unchanged.

enum class IdentifierQuote { None, Double, Backtick, Bracket };

IdentifierQuote identifierQuote(const QString &engine);

// Whether `name` (unquoted) is a reserved word of the engine.
bool isReservedIdentifier(const QString &engine, const QString &name);
// Whether `name` (unquoted) can be written without quotes.
bool isPlainIdentifier(const QString &engine, const QString &name);
// The name as the engine stores an unquoted name.
QString foldedIdentifier(const QString &engine, const QString &name);

// The name without a dialect's quotes around it (doubled quote characters made single);
// unchanged when it has none. `wasQuoted` tells which.
QString unquoteIdentifier(const QString &name, bool *wasQuoted = nullptr);
// `name` (unquoted) always in the dialect's quotes.
QString quoteIdentifierAlways(const QString &engine, const QString &name);

// One name as SQL text of the engine: quoted when it needs it (see the contract).
QString sqlIdentifier(const QString &engine, const QString &name);
// A list "A, B" (", " between names, as key and foreign-key lists come), name by name.
QString sqlIdentifierList(const QString &engine, const QString &names);

// Whether names of this engine may carry a schema or owner before a ".".
bool hasSchemaPart(const QString &engine);
// The first "." outside quotes and brackets, the one that ends a schema part: -1 when there
// is none ("Sr. Silva" in quotes is one name).
int schemaSeparator(const QString &name);
// The parts of a qualified name, split at the dots outside quotes; one part for engines
// without schemas.
QStringList identifierParts(const QString &engine, const QString &name);
// A table name, possibly qualified, as SQL text of the engine: each part by sqlIdentifier.
QString sqlTableName(const QString &engine, const QString &name);
// A schema part (empty, or ending with ".") followed by a table name that is one part.
QString sqlTableName(const QString &engine, const QString &schema, const QString &table);

// The name the catalogue stores for one name given as sqlIdentifier takes it.
QString catalogIdentifier(const QString &engine, const QString &name);

// A table name taken apart into the names the catalogue stores, for lookups that bind them.
struct CatalogName
{
    QString schema; // empty when the name has none or the engine has no schemas
    QString table;
};
CatalogName catalogTableName(const QString &engine, const QString &name);

// A constraint name the engine made up for a constraint created without one (Firebird's
// INTEG_12): copied onto a target it collides with the names the target makes up itself.
bool isEngineMadeConstraintName(const QString &name);

// Whether `word` (SELECT, EXECUTE ...) stands in `text` as a word of SQL code, outside quoted
// names, texts and comments, in any letter case: how a source text that is a statement is
// told from a table name, so that tables named "select" or SELECTION are names.
bool holdsSqlWord(const QString &text, QLatin1String word);

// A name as the catalogue stores it, written so that the engine reads that same name back:
// quoted when it is not plain or would be folded into another name.
QString storedIdentifierSql(const QString &engine, const QString &stored);

// A column of an existing table as SQL text: `name` as it was given (a field map, a list of
// columns), `stored` the name the table's catalogue holds for that column (empty when it was
// not read). `name` is written by sqlIdentifier when the engine reads that back as `stored`,
// so names that reach their column today are written as they always were; otherwise the
// stored name is written by storedIdentifierSql, so that a column created in quotes
// ("createdAt" on PostgreSQL, "cidade" on Firebird) is not folded into another name.
// sqlIdentifier leaves the result as it is.
QString existingColumnSql(const QString &engine, const QString &name, const QString &stored);

} // namespace tolvaren
