#pragma once

#include "common/fieldtype.h"
#include "format/datetime.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tolvaren {

class TMemTable;

// The LOAD statement that document sources (folders of XML files, CouchDB documents) are
// read with in the place of a SELECT:
//
//   LOAD [path] TYPE t AS alias DEFAULT v, ... FROM source (type, TABLE IS ...)
//        [WHERE filter] [ORDER BY field [ASC|DESC], ...]
//
// Keywords are found as the first occurrence of their letters in the upper-cased text, not
// as whole words. Every failure raises tolvaren::Error with a fixed English text.

// Where a statement's variables come from: the project, the repository that holds its
// variables and the value of the source-path variable.
struct TLoadContext
{
    int projectId = 0;
    QSqlDatabase repository;
    QString sourcePath;
};
// The current project and the data module's repository, with `sourcePath`.
TLoadContext currentLoadContext(const QString &sourcePath);

// The statement with its variables replaced (none without an open repository).
QString ReplaceLoadVariables(const QString &statement, const TLoadContext &context);
// Variables replaced, then comments removed for the engine word ("XML" or "JSON"); trimmed.
QString PrepareLoadStatement(const QString &statement, const TLoadContext &context,
                             const QString &engine);

// Closes the table and clears its fields, filter and index.
void ResetLoadDataSet(TMemTable &dataset);

// Prepares the statement, checks its field list and replaces the table's fields by one per
// field clause ("[path] TYPE t AS alias DEFAULT v"; no rows are read). `fields` receives the
// trimmed clauses.
void CreateLoadFields(TMemTable &dataset, const QString &statement, QStringList &fields,
                      const TLoadContext &context, const QString &engine);
// The same on a statement already prepared.
void CreatePreparedLoadFields(TMemTable &dataset, const QString &prepared, QStringList &fields);

// Kind and string size of one field clause.
TFieldType ParseLoadFieldType(const QString &spec, int &size);
QString ExtractLoadFieldPath(const QString &spec);
QString ExtractLoadFieldAlias(const QString &spec);
// The text between the first "[" and the first "]" after it; empty without brackets.
QString LoadFieldBracketPath(const QString &spec);

// The DEFAULT of a field clause, checked once.
struct TLoadDefault
{
    bool present = false;
    QString value;
};
TLoadDefault ParseLoadDefault(const QString &spec);
// The found value, or the default when the found value is blank.
QString ExtractLoadDefault(const QString &spec, const QString &found);
inline QString applyLoadDefault(const TLoadDefault &d, const QString &found)
{
    return d.present && found.trimmed().isEmpty() ? d.value : found;
}

QString ExtractWhereClause(const QString &statement);
// "A;B:D" (a field followed by ":D" is descending); empty without ORDER.
QString ExtractOrderByClause(const QString &statement);
// Sets the WHERE text as the table's filter (switched on when not blank) and the ORDER BY
// list as its index.
void ApplyLoadWhere(const QString &statement, TMemTable &dataset);
void ApplyLoadOrderBy(const QString &statement, TMemTable &dataset);

// A number written with either decimal separator, thousands marks allowed.
double ParseLoadNumber(const QString &text);
// "2020-01-15", "15/01/2020", "2020.01.15" and the other orders of the three styles.
QDate ParseLoadDate(const QString &text);
// The same followed by " hh:mm:ss"; a wall-clock value (no time zone).
QDateTime ParseLoadDateTime(const QString &text);

// The typed value of a text for a field of the kind; an invalid QVariant when nothing is to
// be set. `row` (from 1) names the row in the error of a value that does not convert.
QVariant LoadFieldValue(TFieldType kind, const QString &fieldName, const QString &text, int row);

// Puts a text into a field of the table's current row by the field's kind. In append mode a
// string field that already holds a text gets a blank and the new text after it.
void SetLoadFieldValue(TMemTable &dataset, const QString &fieldName, const QString &text,
                       bool append, int row = 0);

// The case-insensitive position of `word` as a whole word in `text` from `from`; -1 if none.
int indexOfWholeWord(const QString &text, const QString &word, int from = 0);

} // namespace tolvaren
