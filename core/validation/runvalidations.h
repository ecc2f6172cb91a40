#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace tolvaren {

class TMemTable;

// What a validations run reads: the project, the rule (0 for all the project's rules) and the
// two sides.
struct ValidationRunRequest
{
    int projectId = 0;
    int validationId = 0;
    QString sourceEngine;
    QString sourceVersion;
    QString targetEngine;
    QString targetVersion;
    QString sourceFileFolder; // for the variables and the XML sources
};

// The report of a run: the plain error lines of the rules that failed (three per rule: "Erro ao
// Executar SQL:", the SQL as run, the error) and one RTF document with every finding.
struct ValidationReport
{
    QStringList errorLines;
    QString rtf;
};

// Reads the rows of a rule's SQL on a document side (XML, CouchDB); installed by the engine,
// which owns their readers. Raises Error when the statement fails.
using ValidationDocumentReader =
    std::function<std::unique_ptr<TMemTable>(const QString &sql, int side)>;

// Runs the project's validation rules (ZARN_VALIDACOES) on their side (1 source, 2 target;
// other kinds are skipped), each after its comments are stripped and the project's variables
// replaced. Every row a rule returns is written under the rule's heading, one line per column
// (DEFAULT_REGIST_VALID "0") or side by side (a line break once a line's coded text passes 100
// characters) ("1"; any other value lists no column), then an end marker naming the row's
// first value. Every text from rows and rules is escaped for RTF. A rule that fails leaves its
// three error lines and the others still run. Failing to read the settings or the rules raises
// Error.
ValidationReport RunValidations(const ValidationRunRequest &request, QSqlDatabase source,
                                QSqlDatabase target, QSqlDatabase repository,
                                const ValidationDocumentReader &documents = {});

} // namespace tolvaren
