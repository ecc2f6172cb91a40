#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tolvaren {

// A statement that copies the rows of a repository table that match `condition` (a WHERE
// clause built by our own callers from ids, or empty), with a new key and replaced parent
// columns. The column list is read from the table itself, so columns added by later
// upgrade steps are copied too. Table, column and generator names are ours, never a
// user's.
// - takeValueNow: the generator's next value is taken now (reported in generatorValue)
//   and used as the key of the copied row; otherwise each copied row gets GEN_ID(gen, 1).
//   A failed read raises tolvaren::Error: no row is ever written with key 0.
// - kind 1 "INSERT INTO t (cols) SELECT exprs FROM t", 2 "SELECT exprs FROM t",
//   3 "INSERT INTO t (cols) ".
// - The column ZARN_CONVERSAO (a project's name) becomes "Copy " + name + "(" + new id
//   + ")", the name cut so that the whole fits the column; that expression is reported
//   in projectNameExpression.
QString BuildRowCopySql(const QString &table, const QString &keyColumn, const QString &generator,
                        const QString &condition, QSqlDatabase db, int &generatorValue,
                        const QString &parentColumn, int parentValue, bool takeValueNow, int kind,
                        QString &projectNameExpression, const QString &secondColumn = {},
                        int secondValue = 0);

// The statements that copy everything hanging on a project into the new project id, in the
// order they must run (tables with their fields, scripts and value mappings; ignored
// errors, functions, saved queries, creation settings; variables with their form rows).
QStringList conversionCopyStatements(int newProjectId, int sourceProjectId, QSqlDatabase db);
// The same statements as one script, each followed by "; ".
QString BuildConversionCopyScript(int newProjectId, int sourceProjectId, QSqlDatabase db);

// Copies a project with every child row in one transaction and returns the new project's
// id. Raises tolvaren::Error (after rolling back) when anything fails.
int CopyConversionProject(int sourceProjectId, QSqlDatabase db);

// The repository's user tables, parents before children (by their foreign keys), without
// the tables that hold no project data. Raises tolvaren::Error when the query fails.
QStringList GetFirebirdTableOrder(QSqlDatabase db);

// Kind 1 the major, kind 2 the minor on-disk structure version; 0 for other kinds and on
// any failure.
int GetOdsVersion(QSqlDatabase db, int kind);

} // namespace tolvaren
