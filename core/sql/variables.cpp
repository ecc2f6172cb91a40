/*
 * Replaces "@NAME" references in a text with the values of variables kept in the repository.
 * BuildVariablesQuery composes the SQL, OpenVariablesQuery loads its result into memory, and
 * replacePass applies those rows once to a text while replacementFor formats the values by type
 * letter. ReplaceAtVariables repeats the pass over the same rows until the text settles, and
 * GetUsedVariableNames repeats it to collect names, which can go back into the query as its
 * filter. Row order decides between variables of the same name, because the first replacement
 * leaves no reference for a later row.
 */
#include "sql/variables.h"

#include "common/error.h"
#include "format/formatdatetime.h"
#include "format/parsing.h"
#include "text/textutils.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {

namespace {

// Shared by the name list and the variables query, so the name offered is the name replaced.
const QString BuiltInSourcePath = QStringLiteral("@FULLPATHFILESOURCE");

// A literal of the repository's queries.
QString quoted(const QString &text)
{
    // The variables query is handed over as lines of text without bound values, so names and paths
    // enter it as literals in the syntax of the repository's engine.
    return SqlTextLiteral(QStringLiteral("Firebird"), text);
}

// The list is spliced in as it stands, so it must already hold quoted, upper-cased names without
// the "@": 'A', 'B' gives IN ('A', 'B'). A blank list would give an empty IN (), which is why
// BuildVariablesQuery omits the filter then.
QString nameFilter(const QString &nameList)
{
    return QStringLiteral(" AND UPPER(TRIM(FV.ZARN_VARIAVEIS_VAR)) IN (") + nameList + u')';
}

// The text that replaces a reference, or a null text for a type that is not replaced.
QString replacementFor(const VariableRow &row, const SqlTextTarget &target)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    // Digits are required on both sides of the point, so "5." and ".5" are refused.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    const QString &type = row.type;
    // A character value must stay one literal however the target reads backslashes.
    if (type == QLatin1String("C"))
        return SqlTextLiteral(target.engine, row.value, target.backslashes);
    if (type == QLatin1String("D")) {
        // The stored text is parsed with these settings, so a date has to be written in their
        // format to be accepted.
        const TFormatSettings settings = workstationFormatSettings();
        TDateTime date = 0;
        if (!TryStrToDate(row.value, date, settings)) {
            throw Error(
                QStringLiteral("A variável %1 do tipo Date não contém uma data válida: '%2'")
                    .arg(row.name, row.value));
        }
        // Where the text runs is known, the date is that engine's own literal: a text in the
        // form "mm/dd/yyyy" compares as a text there and selects the wrong rows in silence.
        if (!target.engine.trimmed().isEmpty())
            return SqlLiteral(target.engine, decodeDateTime(date).date);
        // Without an engine the date becomes a quoted text with the month first, whatever order
        // the stored value used.
        return SqlTextLiteral(target.engine,
                              FormatDateTime(QStringLiteral("mm/dd/yyyy"), date, settings),
                              target.backslashes);
    }
    // Numbers go into the statement unquoted: anything else could change the statement.
    if (type == QLatin1String("N")) {
        // Dots are dropped as thousands separators and the comma becomes the decimal point:
        // "1.234,56" turns into 1234.56, while "1.5" turns into 15. The check comes after the
        // conversion because the pattern knows no comma; "1,2,3" becomes 1.2.3 and is refused.
        QString number = row.value;
        number.remove(u'.');
        number.replace(u',', u'.');
        if (!decimal.match(number).hasMatch()) {
            throw Error(QStringLiteral("A variável %1 do tipo Número não contém um número: '%2'")
                            .arg(row.name, row.value));
        }
        return number;
    }
    // No separator is removed for this type: "1.000" is accepted as N but raises the error here.
    if (type == QLatin1String("I")) {
        if (!integer.match(row.value).hasMatch()) {
            throw Error(QStringLiteral("A variável %1 do tipo Integer não contém um número "
                                       "inteiro: '%2'")
                            .arg(row.name, row.value));
        }
        return row.value;
    }
    // These values enter the text exactly as stored, without quotes or a format check, so they can
    // be fragments of SQL and can bring in further "@" references for a later pass.
    if (type == QLatin1String("S") || type == QLatin1String("R"))
        return row.value;
    // Null differs from empty here: replacePass leaves the reference alone for a null text, but an
    // empty, non-null value does replace it.
    return {};
}

// The references to existing variables that a pass cannot replace because they are glued
// to other characters, most often quotes ('@NOME'): one line each saying so.
QStringList gluedReferences(const QString &text, const VariableRows &rows)
{
    QStringList lines;
    for (const VariableRow &row : rows) {
        // Walks through the occurrences of the name until one is not part of a longer name; that
        // one is reported and ends the search for this row.
        for (qsizetype at = text.indexOf(row.name, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(row.name, at + 1, Qt::CaseInsensitive)) {
            const qsizetype end = at + row.name.size();
            // A longer name (@DATA_INICIAL for @DATA) is another variable.
            if (end < text.size() && (text.at(end).isLetterOrNumber() || text.at(end) == u'_'))
                continue;
            // Takes one character before and one after the name, so x='@NOME' is shown as '@NOME'
            // with its quotes. At the start of the text there is nothing before it, and qMax keeps
            // the position from going below 0.
            const QString around = text.mid(qMax<qsizetype>(0, at - 1), row.name.size() + 2).trimmed();
            lines << QStringLiteral("A variável %1 existe, mas não foi substituída em %2: está "
                                    "entre aspas ou junto de outro caractere. Escreva %1 sem "
                                    "aspas, separada por espaço: o valor entra como literal do "
                                    "seu tipo.")
                         .arg(row.name, around);
            // One line per row is enough, however often the name occurs.
            break;
        }
    }
    return lines;
}

QString replacePass(const QString &text, const VariableRows &rows, const SqlTextTarget &target)
{
    QString result = text;
    // A reference that an earlier row brought in waits for the next pass.
    const QString upperIncoming = text.toUpper();
    // Each row works on the result of the rows before it, but its presence is tested against the
    // incoming text. With @A holding "@B" and @B holding 5, both of type S, the text "@A" becomes
    // "@B" in this pass and 5 in the next.
    for (const VariableRow &row : rows) {
        const QString upperName = row.name.toUpper();
        // Tested before the conversion, because replacementFor raises an error on a malformed
        // value: a bad date in a variable whose name does not occur in the text must not stop the
        // substitution.
        if (!upperIncoming.contains(upperName))
            continue;
        const QString replacement = replacementFor(row, target);
        if (replacement.isNull())
            continue;
        result = ReplaceWholeWord(result, row.name, replacement,
                                  WholeWordReplaceAll | WholeWordIgnoreCase);
        // A reference directly followed by ";" can survive the replacement above, so it is sought
        // again with the ";" as part of the word, and the ";" is put back after the value.
        if (result.toUpper().contains(upperName + u';')) {
            result = ReplaceWholeWord(result, row.name + u';', replacement + u';',
                                      WholeWordReplaceAll | WholeWordIgnoreCase);
        }
    }
    return result;
}

} // namespace

// Collects the names with one UNION ALL query, which keeps duplicates: a name that is both public
// and private to the project is returned twice.
QStringList GetVariableNameList(int projectId, QSqlDatabase repository,
                                const QString &sourceFileFolder)
{
    QStringList lines = {
        QStringLiteral("SELECT '@'||TRIM(FV.ZARN_VARIAVEIS_VAR) AS ZARN_VARIAVEIS_VAR"),
        QStringLiteral("FROM ZARN_VARIAVEIS FV"),
        QStringLiteral("WHERE FV.ZARN_CONVERSAO_ID IS NULL"),
        QStringLiteral("UNION ALL"),
        QStringLiteral("SELECT '@'||TRIM(FV.ZARN_VARIAVEIS_VAR) AS ZARN_VARIAVEIS_VAR"),
        QStringLiteral("FROM ZARN_VARIAVEIS FV"),
        QStringLiteral("WHERE FV.ZARN_CONVERSAO_ID = ") + QString::number(projectId),
    };
    if (!sourceFileFolder.trimmed().isEmpty()) {
        // RDB$DATABASE holds a single row, so this branch adds the built-in name once. The folder
        // decides whether the name appears, but its text is not used.
        lines << QStringLiteral("UNION ALL")
              << QStringLiteral("SELECT ") + quoted(BuiltInSourcePath) +
                     QStringLiteral(" AS ZARN_VARIAVEIS_VAR")
              << QStringLiteral("FROM RDB$DATABASE");
    }
    QSqlQuery query(repository);
    query.setForwardOnly(true);
    if (!query.exec(lines.join(u'\n')))
        throw Error(query.lastError().text());
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString().trimmed());
    return names;
}

// Adds to `lines` without clearing them. The column order type, name, value is a contract with
// OpenVariablesQuery, which reads by position, and all branches of the union must keep it.
void BuildVariablesQuery(QStringList &lines, int projectId, const QString &nameList,
                         const QString &sourcePath)
{
    const QString select = QStringLiteral(
        "SELECT FV.ZARN_VARIAVEIS_TYPE, '@'||TRIM(FV.ZARN_VARIAVEIS_VAR) AS ZARN_VARIAVEIS_VAR, "
        "FV.ZARN_VARIAVEIS_VALOR");
    const bool limited = !nameList.trimmed().isEmpty();
    lines << select << QStringLiteral("FROM ZARN_VARIAVEIS FV")
          << QStringLiteral("WHERE FV.ZARN_CONVERSAO_ID IS NULL");
    // Each SELECT of a union has its own WHERE, so the filter is repeated for the private
    // variables below.
    if (limited)
        lines << nameFilter(nameList);
    lines << QStringLiteral("UNION ALL") << select << QStringLiteral("FROM ZARN_VARIAVEIS FV")
          << QStringLiteral("WHERE FV.ZARN_CONVERSAO_ID = ") + QString::number(projectId);
    if (limited)
        lines << nameFilter(nameList);
    // The built-in path is added whatever `nameList` says. Its type is C, so replacementFor turns
    // the path into a character literal.
    if (!sourcePath.trimmed().isEmpty()) {
        lines << QStringLiteral("UNION ALL")
              << QStringLiteral("SELECT ") + quoted(QStringLiteral("C")) +
                     QStringLiteral(" AS ZARN_VARIAVEIS_TYPE, ") + quoted(BuiltInSourcePath) +
                     QStringLiteral(" AS ZARN_VARIAVEIS_VAR, ") + quoted(sourcePath) +
                     QStringLiteral(" ZARN_VARIAVEIS_VALOR")
              << QStringLiteral("FROM RDB$DATABASE");
    }
}

VariableRows OpenVariablesQuery(QSqlDatabase repository, int projectId, const QString &nameList,
                                const QString &sourcePath)
{
    QStringList lines;
    BuildVariablesQuery(lines, projectId, nameList, sourcePath);
    QSqlQuery query(repository);
    query.setForwardOnly(true);
    // Run as text: a folder such as "C:\dados" must not be read for placeholders.
    if (!query.exec(lines.join(u'\n')))
        throw Error(query.lastError().text());
    VariableRows rows;
    while (query.next()) {
        // Fields follow the member order of VariableRow. Blanks around a value are lost here, and
        // a NULL column becomes an empty text.
        rows.append({query.value(0).toString().trimmed(), query.value(1).toString().trimmed(),
                     query.value(2).toString().trimmed()});
    }
    return rows;
}

QString ReplaceVariablesWithQuery(const QString &text, int projectId, QSqlDatabase repository,
                                  const QString &sourcePath, const VariableRows *rows,
                                  const SqlTextTarget &target)
{
    if (!text.contains(u'@'))
        return text;
    // Rows passed in are used as they are, and projectId, repository and sourcePath then have no
    // effect: the caller must have read them for the right project and path.
    if (rows)
        return replacePass(text, *rows, target);
    return replacePass(text, OpenVariablesQuery(repository, projectId, {}, sourcePath), target);
}

QString ReplaceVariables(const QString &text, int projectId, QSqlDatabase repository,
                         const QString &sourcePath, const SqlTextTarget &target)
{
    return ReplaceVariablesWithQuery(text, projectId, repository, sourcePath, nullptr, target);
}

QString ReplaceAtVariables(const QString &text, int projectId, QSqlDatabase repository,
                           const QString &sourcePath, QStringList *scheduleLog, int scheduleId,
                           qulonglong threadNumber, QStringList *log, const SqlTextTarget &target)
{
    if (!text.contains(u'@'))
        return text;
    // The rows do not change between passes: read them once.
    const VariableRows rows = OpenVariablesQuery(repository, projectId, {}, sourcePath);
    QString result = replacePass(text, rows, target);
    // Counts the pass just made. The limit below is checked after a pass that changed the text, so
    // the error comes when the fiftieth pass still changes something.
    int passes = 1;
    while (result.contains(u'@')) {
        const QString before = result;
        result = replacePass(result, rows, target);
        // The rows are fixed, so once a pass changes nothing, no later one can; the remaining "@"
        // is reported and the loop ends.
        if (result == before) {
            const QString thread = QString::number(threadNumber);
            // A variable that exists but sits in quotes is named with the reason; only an
            // "@" that names no variable is reported as not found.
            const QStringList glued = gluedReferences(result, rows);
            // Known names are cut out to see whether an "@" is left over. For "'@NOME' @X" with
            // only @NOME known, @X remains, so both the quoted variable and the missing one are
            // reported.
            QString unknown = result;
            for (const VariableRow &row : rows)
                unknown.remove(row.name, Qt::CaseInsensitive);
            const bool notFound = glued.isEmpty() || unknown.contains(u'@');
            if (log) {
                for (const QString &line : glued)
                    log->append(line + QStringLiteral(" Thread (") + thread + u')');
                if (notFound)
                    log->append(QStringLiteral("Variável não encontrada ") + result +
                                QStringLiteral(" no valor Default Thread (") + thread + u')');
                log->append(QString());
            }
            // A scheduleId of 0 means that no schedule is running. This log gets its blank line
            // before the messages, whereas `log` gets it after them.
            if (scheduleId != 0 && scheduleLog) {
                scheduleLog->append(QString());
                scheduleLog->append(glued);
                if (notFound) {
                    scheduleLog->append(QStringLiteral("Variável não encontrada ") + result);
                    scheduleLog->append(QStringLiteral("no valor Default Thread (") + thread + u')');
                }
            }
            break;
        }
        if (++passes >= MaxVariablePasses) {
            throw Error(QStringLiteral("Variáveis que se referem umas às outras em ciclo: a "
                                       "substituição parou após %1 passagens em: %2")
                            .arg(MaxVariablePasses)
                            .arg(text));
        }
    }
    return result;
}

QString GetUsedVariableNames(const QStringList &fields, const QStringList &defaults,
                             const VariableRows &rows)
{
    QString result;
    // `fields` supplies just the number of entries; a field beyond the end of `defaults` counts as
    // having an empty default.
    for (qsizetype i = 0; i < fields.size(); ++i) {
        QString value = i < defaults.size() ? defaults.at(i).trimmed() : QString();
        // A loop of variables keeps changing the text; the names are all known after as many
        // passes as there are variables.
        for (int pass = 0; value.contains(u'@') && pass < MaxVariablePasses; ++pass) {
            const QString upper = value.toUpper();
            // With @A holding "@B" as type S, the default "@A" lists 'A' in the first pass and 'B'
            // in the second. Names are not made unique, since a repeated name does no harm in the
            // IN list they are meant for.
            for (const VariableRow &row : rows) {
                if (!upper.contains(row.name.toUpper()))
                    continue;
                if (!result.isEmpty())
                    result += QLatin1String(", ");
                // mid(1) drops the "@", because nameFilter compares with the stored name, which
                // has none.
                result += quoted(row.name.mid(1).toUpper());
            }
            const QString before = value;
            // The replaced text is discarded after the search, so the default target will do. A
            // malformed number or date still raises its error here.
            value = replacePass(value, rows, {});
            if (value == before)
                break;
        }
    }
    return result;
}

bool HasVariablesForm(int projectId, QSqlDatabase repository)
{
    QSqlQuery query(repository);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT COUNT(1) AS EXISTVAR\n"
        "FROM ZARN_VARIAVEIS_FORM VF\n"
        "JOIN ZARN_VARIAVEIS V ON V.ZARN_VARIAVEIS_ID = VF.ZARN_VARIAVEIS_ID\n"
        "WHERE ((V.ZARN_CONVERSAO_ID = :ZARN_CONVERSAO_ID) OR (V.ZARN_CONVERSAO_ID IS NULL))"));
    query.bindValue(QStringLiteral(":ZARN_CONVERSAO_ID"), projectId);
    // COUNT returns one row even when nothing matches, so a missing row is treated as a failure
    // like a failed execution.
    if (!query.exec() || !query.next())
        throw Error(query.lastError().text());
    return query.value(0).toLongLong() != 0;
}

void NextSequenceValue(QStringList &list, int index, int width, QVariant &value,
                       const QString &flag, QStringList *log)
{
    if (flag.trimmed() == QLatin1String("N"))
        return;
    // Errors raised inside are caught below and not passed on, so the caller carries on with
    // `list` and `value` unchanged; with a null `log` it gets no message.
    try {
        // Raised as an Error so that a bad index takes the same path as an entry that is no
        // number; QList does not throw for it.
        if (index < 0 || index >= list.size())
            throw Error(QStringLiteral("List index out of bounds (%1)").arg(index));
        // Parsed before anything is assigned, which is what keeps a failed step from changing the
        // list.
        const qint64 number = StrToInt64(list.at(index)) + 1;
        if (width < 2) {
            list[index] = QString::number(number);
            value = number;
        } else {
            // With width 3, "007" becomes "008" in the list and `value` holds that text; with
            // width 1, "7" becomes "8" and `value` holds the number 8.
            list[index] = PadLeftZeros(QString::number(number), width);
            value = list.at(index);
        }
    } catch (const Error &error) {
        if (log) {
            log->append(QStringLiteral("Ocorreu o Seguinte erro ao Retornar Seq. Tabela Conv: ") +
                        error.message());
        }
    }
}

} // namespace tolvaren
