/*
 * Builds the SQL that writes and trims a project's log rows and passes each change to one local
 * helper, which runs it and turns exceptions into a false result plus message lines. A table's
 * start inserts its rows and its end updates them by key, so the kind 1 call has to come before
 * the kind 2 call. The per-table summary write also triggers the per-sequence write, while purging
 * first reads the sequences and then deletes the oldest. Numbers are formatted into the SQL text;
 * log text is bound as a parameter.
 */
#include "run/runlogs.h"

#include "common/error.h"
#include "settings/configtable.h"
#include "sql/sqlscript.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {

namespace {

// Runs one statement through the script runner in its own transaction; the failure lines
// of the runner go to `errors`, its progress lines nowhere.
bool run(const QString &sql, QSqlDatabase repository, const QVariantList &values,
         const QStringList &types, QStringList *errors)
{
    // Collects what the runner reports, so that it can be dropped on success and handed over only
    // on failure.
    QStringList lines;
    SqlScriptOptions options;
    options.log = &lines;
    options.paramValues = values;
    options.paramTypes = types;
    options.repository = repository;
    // Stays false when the runner throws, so both exceptions end as an ordinary failure. An Abort
    // adds no line of its own, so callers must test the result and not whether `errors` grew.
    bool ok = false;
    try {
        ok = ExecSQLScript(sql, repository, QStringLiteral("Firebird"), options);
    } catch (const Error &error) {
        lines.append(error.message());
    } catch (const Abort &) {
    }
    if (!ok && errors) {
        // The transaction start line is progress, not a cause, and is left out; the other
        // collected lines are passed on.
        for (const QString &line : std::as_const(lines)) {
            if (!line.startsWith(QLatin1String("-- Start Transaction")))
                errors->append(line);
        }
    }
    return ok;
}

// Schedule id 0 means the run has no schedule and is stored as SQL NULL; 7 gives "7". The result
// goes into the statement unquoted.
QString schedule(int scheduleId)
{
    return scheduleId == 0 ? QStringLiteral("NULL") : QString::number(scheduleId);
}

QString joined(const QStringList &lines)
{
    return lines.join(QLatin1String("\r\n"));
}

} // namespace

bool DeleteConversionLog(int projectId, const QList<int> &tableIds, QSqlDatabase repository,
                         QStringList *errors)
{
    // Firebird takes at most 1500 values in one IN list.
    constexpr qsizetype chunk = 1000;
    bool ok = true;
    // 2500 ids give three statements, with 1000, 1000 and 500 ids. An empty list runs none and
    // answers true, which also avoids an invalid empty IN ().
    for (qsizetype from = 0; from < tableIds.size(); from += chunk) {
        QStringList ids;
        for (const int id : tableIds.mid(from, chunk))
            ids << QString::number(id);
        // The call stands before `&& ok` so that a failed chunk doesn't keep the later ones from
        // running; one failure still makes the final result false.
        ok = run(QStringLiteral("DELETE FROM ZARN_LOG WHERE ZARN_CONVERSAO_ID = %1 AND "
                                "ZARN_CONVERSAO_TABELAS_ID IN (%2);")
                     .arg(projectId)
                     .arg(ids.join(u',')),
                 repository, {}, {}, errors) &&
             ok;
    }
    return ok;
}

bool WriteConversionLog(int kind, int projectId, int tableId, qint64 threadId,
                        QSqlDatabase repository, const QStringList &logLines, int failedRows,
                        int ignoredRows, int convertedRows, int rowsToConvert, int scheduleId,
                        QStringList *errors)
{
    bool ok = true;
    const QString text = joined(logLines);
    if (kind == 1) {
        // The end time and log text start as NULL and are filled by the kind 2 update.
        ok = run(QStringLiteral(
                     "INSERT INTO ZARN_LOG (ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELAS_ID, "
                     "ZARN_AGENDAMENTO_ID, ZARN_LOG_TOT_REG_A_CONV, ZARN_LOG_TOT_REG_CONV, "
                     "ZARN_LOG_TOT_REG_IGNORE, ZARN_LOG_TOT_REG_ERRO, ZARN_LOG_DATA_HORA_IN, "
                     "ZARN_LOG_DATA_HORA_FIN, ZARN_LOG_LOGS) VALUES (%1, %2, %3, %4, %5, %6, %7, "
                     "CURRENT_TIMESTAMP, NULL, NULL);")
                     .arg(projectId)
                     .arg(tableId)
                     .arg(schedule(scheduleId))
                     .arg(rowsToConvert)
                     .arg(convertedRows)
                     .arg(ignoredRows)
                     .arg(failedRows),
                 repository, {}, {}, errors);
    } else if (kind == 2 && !text.trimmed().isEmpty()) {
        // The row is found by project and table alone, without a sequence, so rows left from an
        // earlier run would be updated too; DeleteConversionLog clears them. The text is bound to
        // the `?` because log lines may hold quotes or other characters that would break the
        // statement.
        ok = run(QStringLiteral("UPDATE ZARN_LOG SET ZARN_LOG_TOT_REG_A_CONV = %1, "
                                "ZARN_LOG_TOT_REG_CONV = %2, ZARN_LOG_TOT_REG_IGNORE = %3, "
                                "ZARN_LOG_TOT_REG_ERRO = %4, ZARN_LOG_DATA_HORA_FIN = "
                                "CURRENT_TIMESTAMP, ZARN_LOG_LOGS = ? WHERE ZARN_CONVERSAO_ID = "
                                "%5 AND ZARN_CONVERSAO_TABELAS_ID = %6;")
                     .arg(rowsToConvert)
                     .arg(convertedRows)
                     .arg(ignoredRows)
                     .arg(failedRows)
                     .arg(projectId)
                     .arg(tableId),
                 repository, {text}, {QStringLiteral("ftMemo")}, errors);
    }
    // Runs even when the summary row failed, so one log can survive without the other. `threadId`
    // becomes the sequence that later identifies this run's rows.
    const bool logged = WriteRunLog(kind, projectId, tableId, repository, logLines,
                                    failedRows == 0 ? QStringLiteral("N") : QStringLiteral("S"),
                                    threadId, scheduleId, errors);
    return ok && logged;
}

bool WriteRunLog(int kind, int projectId, int tableId, QSqlDatabase repository,
                 const QStringList &logLines, const QString &errorFlag, qint64 sequence,
                 int scheduleId, QStringList *errors)
{
    const QString text = joined(logLines);
    if (kind == 1) {
        // The row starts with error flag 'N'; only the kind 2 update can change it to 'S'.
        return run(QStringLiteral(
                       "INSERT INTO ZARN_LOG_REC (ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELAS_ID, "
                       "ZARN_AGENDAMENTO_ID, ZARN_LOG_REC_SEQ, ZARN_LOG_REC_ERRO, "
                       "ZARN_LOG_REC_DATA, ZARN_LOG_REC_DATA_HORA_IN, "
                       "ZARN_LOG_REC_DATA_HORA_FIN, ZARN_LOG_REC_LOGS) VALUES (%1, %2, %3, %4, "
                       "'N', CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, NULL, NULL);")
                       .arg(projectId)
                       .arg(tableId)
                       .arg(schedule(scheduleId))
                       .arg(sequence),
                   repository, {}, {}, errors);
    }
    // With blank text nothing is updated and the answer is true, so the row keeps its NULL end
    // time and its 'N' flag. Other kinds also do nothing and succeed.
    if (kind == 2 && !text.trimmed().isEmpty()) {
        // Anything but "S" after trimming becomes "N", so only these two letters ever reach the
        // quoted literal in the SQL.
        const QString flag =
            errorFlag.trimmed() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
        return run(QStringLiteral("UPDATE ZARN_LOG_REC SET ZARN_LOG_REC_ERRO = '%1', "
                                  "ZARN_LOG_REC_DATA_HORA_FIN = CURRENT_TIMESTAMP, "
                                  "ZARN_LOG_REC_LOGS = ? WHERE ZARN_CONVERSAO_ID = %2 AND "
                                  "ZARN_CONVERSAO_TABELAS_ID = %3 AND ZARN_LOG_REC_SEQ = %4;")
                       .arg(flag)
                       .arg(projectId)
                       .arg(tableId)
                       .arg(sequence),
                   repository, {text}, {QStringLiteral("ftMemo")}, errors);
    }
    return true;
}

bool PurgeRunLogs(int projectId, QSqlDatabase repository, QStringList *errors)
{
    QList<qint64> sequences; // oldest first
    {
        // The query lives only in this block, so it is finished before the deletes start their own
        // transactions on the same connection.
        QSqlQuery q(repository);
        q.setForwardOnly(true);
        // One row per sequence, ordered by its newest date; sequences with the same date are
        // ordered by number, which keeps the choice of what to delete stable.
        const QString sql =
            QStringLiteral(
                "SELECT ZARN_LOG_REC_SEQ, MAX(ZARN_LOG_REC_DATA) AS ULTIMA FROM ZARN_LOG_REC "
                "WHERE ZARN_CONVERSAO_ID = %1 GROUP BY ZARN_CONVERSAO_ID, ZARN_LOG_REC_SEQ "
                "ORDER BY 2, 1")
                .arg(projectId);
        if (!q.exec(sql)) {
            if (errors)
                errors->append(q.lastError().text());
            return false;
        }
        while (q.next())
            sequences.append(q.value(0).toLongLong());
    }
    if (sequences.isEmpty())
        return true;

    int keep = 0;
    try {
        bool ok = false;
        keep = GetConfigValue(QStringLiteral("NUMERO_MAX_LOGS"), QStringLiteral("10"), repository,
                              true)
                   .trimmed()
                   .toInt(&ok);
        // A setting that is not a number would delete every run log: it is the default.
        if (!ok)
            keep = 10;
    } catch (const Error &error) {
        if (errors)
            errors->append(error.message());
        return false;
    }
    // A limit of zero or less keeps nothing, so one statement removes all of the project's rows.
    if (keep <= 0)
        return run(
            QStringLiteral("DELETE FROM ZARN_LOG_REC WHERE ZARN_CONVERSAO_ID = %1;").arg(projectId),
            repository, {}, {}, errors);
    bool ok = true;
    // With 13 sequences and a limit of 10, indexes 0 to 2 are deleted, the three oldest. With
    // fewer sequences than the limit the bound is negative and the loop doesn't run.
    for (qsizetype i = 0; i < sequences.size() - keep; ++i) {
        // As with the chunks above, the delete runs before `ok` is tested, so one failure doesn't
        // stop the rest.
        ok = run(QStringLiteral("DELETE FROM ZARN_LOG_REC WHERE ZARN_CONVERSAO_ID = %1  AND "
                                "ZARN_LOG_REC_SEQ = %2;")
                     .arg(projectId)
                     .arg(sequences.at(i)),
                 repository, {}, {}, errors) &&
             ok;
    }
    return ok;
}

} // namespace tolvaren
