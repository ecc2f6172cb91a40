#pragma once

#include "dml/sqlliteral.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tolvaren {

// User variables: "@NAME" in SQL texts, source queries, field defaults and scripts,
// replaced by the variable's value formatted by its type before the text runs. Public
// variables (no project) come before the project's private ones, so a public variable
// wins over a private one of the same name.

// Where a substituted text will run: character and date values become literals of that
// engine as its session reads them. The default (no engine) doubles the quote only.
struct SqlTextTarget
{
    QString engine;
    BackslashInText backslashes = BackslashInText::EngineDefault;
};

// One row of the variables query.
struct VariableRow
{
    QString type;  // one letter: C, N, I, D, S or R
    QString name;  // with the "@"
    QString value; // as stored, trimmed
};
using VariableRows = QList<VariableRow>;

// Passes after which ReplaceAtVariables gives up on variables that refer to each other.
constexpr int MaxVariablePasses = 50;

// "@" + the name of every public variable and every private one of the project, then
// "@FULLPATHFILESOURCE" when `sourceFileFolder` is not blank.
QStringList GetVariableNameList(int projectId, QSqlDatabase repository,
                                const QString &sourceFileFolder);

// Appends the lines of the variables query. `nameList` (the output of GetUsedVariableNames)
// limits it to those names; a non-blank `sourcePath` adds @FULLPATHFILESOURCE.
void BuildVariablesQuery(QStringList &lines, int projectId, const QString &nameList,
                         const QString &sourcePath);

// Runs the variables query; raises tolvaren::Error when the repository fails.
VariableRows OpenVariablesQuery(QSqlDatabase repository, int projectId,
                                const QString &nameList = {}, const QString &sourcePath = {});

// One substitution pass. A text without "@" comes back untouched and the repository is not
// read. Only the variables that the text uses are converted; a used number variable whose
// value is no number, or a date variable whose value is no date, raises tolvaren::Error.
QString ReplaceVariables(const QString &text, int projectId, QSqlDatabase repository,
                         const QString &sourcePath, const SqlTextTarget &target = {});
// The same pass over rows already read (`rows` nullptr: they are read here).
QString ReplaceVariablesWithQuery(const QString &text, int projectId, QSqlDatabase repository,
                                  const QString &sourcePath, const VariableRows *rows,
                                  const SqlTextTarget &target = {});

// Passes until no "@" is left or a pass changes nothing; then a text still holding "@" is
// reported ("Variável não encontrada ...") in `log` and, for a schedule, in `scheduleLog`,
// and returned as it stands. Variables that refer to each other in a loop raise
// tolvaren::Error after MaxVariablePasses passes.
QString ReplaceAtVariables(const QString &text, int projectId, QSqlDatabase repository,
                           const QString &sourcePath, QStringList *scheduleLog, int scheduleId,
                           qulonglong threadNumber, QStringList *log,
                           const SqlTextTarget &target = {});

// The upper-cased names (without "@", each quoted, separated by ", ") of the variables that
// the field defaults use, directly or through other variables. `defaults` runs parallel to
// `fields`.
QString GetUsedVariableNames(const QStringList &fields, const QStringList &defaults,
                             const VariableRows &rows);

// True when the project (or a public variable) has entries in the variables input form.
bool HasVariablesForm(int projectId, QSqlDatabase repository);

// Advances the sequence counter of a field: entry `index` of `list` plus 1, padded with
// zeros to `width` when the width is 2 or more (then `value` is the text, else the number).
// A flag of "N" does nothing. An entry that is no number changes nothing and is reported
// in `log`.
void NextSequenceValue(QStringList &list, int index, int width, QVariant &value,
                       const QString &flag, QStringList *log);

} // namespace tolvaren
