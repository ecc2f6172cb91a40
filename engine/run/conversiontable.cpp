// The conversion run's stages of one table: start, statement, scripts, source query, count,
// rows, end.

#include "run/conversionrun.h"

#include "code/codeimplement.h"
#include "common/error.h"
#include "db/connectionfactory.h"
#include "db/transactionguard.h"
#include "dialect/identifiers.h"
#include "dml/sourcestatement.h"
#include "files/filesql.h"
#include "fromto/fromto.h"
#include "repository/repositoryrows.h"
#include "run/runlogs.h"
#include "sql/sqltext.h"
#include "sql/variables.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {

namespace conversion {

// Takes one table of the run from its start line to its closed log, and returns false when the run
// must end with it. The stages run in a fixed order: reset, start, statement, field map, mappings,
// before scripts, source query, count, emptying of the target, rows, end. They pass results on
// through members such as m_total, m_plan and m_logState, so each relies on the earlier ones. A
// stage ends the table by throwing TableStop or StopRequested, or by setting m_endRun during the
// copy or the last commit. These ways out lead through tableEndSteps, which releases the table's
// objects and closes its log.
bool TConversionRun::processTable(const TableLine &table)
{
    // Entered before any work, so that emptyTarget of a later table leaves this one alone: its
    // rows may already be copied by then.
    m_startedTables.insert(table.id);
    resetTable(table);
    try {
        startTable(table);
        QString sourceSql;
        const bool statementOk = loadStatement(table, sourceSql);
        if (m_p.ProgressBar && m_p.observer)
            m_p.observer->timerEnabled(true);
        progress(QStringLiteral("Carregando Registros para Depara Tabela de Destino: ") +
                 table.name + tableSuffix());
        TFieldMap map;
        // With a failed statement the map stays empty, so the steps up to the before scripts still
        // run, but with no fields.
        if (statementOk)
            map = ReadFieldMap(m_repository->database(), table.id);
        prepareTableCode(table, map);

        // A real run and script mode take the scripts; a plain preview does so only with
        // ExecGatilhoPreviaOrigem. The same value goes to finishTable, so before and after scripts
        // are taken or left out together.
        const bool scripts = !m_p.Previa || m_scriptMode || m_p.ExecGatilhoPreviaOrigem;
        if (scripts)
            runBeforeScripts(table);
        // Checked only here, after the before scripts, so a table whose statement failed has still
        // had them run. Passing false ends this table alone and the run goes on.
        if (!statementOk)
            throw TableStop{false};
        if (!m_source)
            throw Error(QStringLiteral("Conexão de origem não disponível."));

        const SourcePages source = prepareSourceQuery(sourceSql);
        progress(QStringLiteral("Aguarde Consultando Registros Tabela (") + table.name +
                 QStringLiteral(")...") + tableSuffix() + u'\r');
        countSource(table, source);
        announceTable(table);
        startRows(table, map);
        copyRows(table, map, source);
        // copyRows reports an ended run through this flag instead of throwing. Returning here
        // leaves out finishTable, and with it the last commit, the totals and the after scripts.
        if (m_endRun) {
            m_tableFailed = true;
            tableEndSteps(table);
            return false;
        }
        return finishTable(table, map, scripts);
    } catch (const StopRequested &) {
        m_tableFailed = true;
        rollbackBatch();
        m_logState = 3;
        progress(QStringLiteral("Processo Abortado Conversão Tabela(") + table.name + u')' +
                 tableSuffix());
        tableEndSteps(table);
        return false;
    } catch (const TableStop &stop) {
        m_tableFailed = true;
        rollbackBatch();
        tableEndSteps(table);
        return !stop.endRun;
    } catch (...) {
        // An error no stage has handled, such as the missing source connection above, still gets
        // its rollback and closed log before it travels on to the caller.
        m_tableFailed = true;
        rollbackBatch();
        tableEndSteps(table);
        throw;
    }
}

// Puts the state of one table back to its start. m_startedTables and m_clearedTables are left
// alone on purpose: they hold facts about the whole run that later tables need.
void TConversionRun::resetTable(const TableLine &table)
{
    Q_UNUSED(table);
    m_tableLog.clear();
    // -1 stands for no failure noted; the stages set 3 when something goes wrong, and
    // tableEndSteps passes on only these two values.
    m_logState = -1;
    m_endRun = false;
    m_tableFailed = false;
    m_total = m_generated = m_ignored = m_hidden = m_failures = 0;
    m_converted = m_uncommitted = m_sinceCommit = 0;
    m_pending.clear();
    m_spareRows.clear();
    m_writer.reset();
    m_recordTriggers.clear();
    m_recordParams.clear();
    m_targetTypes.clear();
    m_keysDisabled = false;
    m_plan = RowStatementPlan();
    m_statement = TRunStatement();
    m_lastStatement.clear();
    RunRowsProcessed = 0;
    m_mark = nullptr;
}

void TConversionRun::startTable(const TableLine &table)
{
    // A preview leaves no trace in the conversion log. In a real run the entry begun here with 1
    // is completed with 2 in tableEndSteps, and trouble in writing it only reaches the memo.
    if (!m_p.Previa) {
        tableRunning(table);
        QStringList errors;
        WriteConversionLog(1, m_p.ConversaoId, table.id, m_p.threadId, m_repository->database(),
                           {}, 0, 0, 0, 0, m_p.AgendamentoId, &errors);
        for (const QString &e : std::as_const(errors))
            memo(e);
    }
    readRecordTriggers(table.id, m_recordTriggers, m_recordParams);
    progress(QStringLiteral("Carregando Registros para Tabela de Destino: ") + table.name +
             tableSuffix());
}

// The statement of the table and its source query; false (after its lines) when they cannot
// be made.
bool TConversionRun::loadStatement(const TableLine &table, QString &sourceSql)
{
    try {
        QSqlDatabase repository = m_repository->database();
        m_plan = LoadRowStatementPlan(repository, table.id, m_p.TpBaseDest, m_postgresLevel);
        // The plan's own table name comes first; the name from the run's table line fills in when
        // the plan has none.
        m_targetTableSql = sqlTableName(
            m_p.TpBaseDest, m_plan.tableName.isEmpty() ? table.name : m_plan.tableName);
        const RowStatement base = BuildRowStatement(m_plan);
        // One default expression per plan field keeps the list as long as m_plan.fields before any
        // real expressions are known.
        m_statement = TRunStatement::build(base, m_plan.mode, m_p.TpBaseDest, m_postgresLevel,
                                           QVector<TRowExpression>(m_plan.fields.size()), {});
        // A plan that gives no statement is turned into an Error, so that it takes the same way
        // out as a failed load: log state 3, a line, and false.
        if (base.isEmpty())
            throw Error(QStringLiteral("A tabela %1 não tem campos a converter.").arg(table.name));
        const SourceTextContext context = sourceTextContext();
        sourceSql = GetSQLOrigemZarn(table.id, context);
        return true;
    } catch (const Error &error) {
        m_logState = 3;
        memoAndTable(QStringLiteral("Erro Interno (GetInsertInto/GetSQLOrigemZarn): ") +
                     error.message());
        return false;
    }
}

// The table's value mappings, and the run's user-code host once a table has code: a table
// they cannot serve stops before anything of it is touched.
void TConversionRun::prepareTableCode(const TableLine &table, const TFieldMap &map)
{
    // Kept in the order of map.entries, so an index into m_targetTypes is also the index of the
    // field.
    for (const TFieldEntry &e : std::as_const(map.entries))
        m_targetTypes.append(e.targetType);
    try {
        m_fromTo = std::make_unique<TTableFromTo>(table.id, m_p.ConversaoId,
                                                  m_repository->database(), m_p.threadId,
                                                  [this](const QString &line) { memo(line); });
        // The host is asked for only when at least one field has code, and its result is not used
        // here: the call matters for the Error it may raise now rather than in the middle of the
        // rows.
        if (std::any_of(map.entries.begin(), map.entries.end(),
                        [](const TFieldEntry &e) { return e.hasCode(); }))
            codeHost();
    } catch (const Error &error) {
        m_logState = 3;
        memoAndTable(QString());
        memoAndTable(QStringLiteral("Erro Interno Tabela ") + table.name + tableSuffix());
        memoAndTable(error.message());
        throw TableStop{false};
    }
}

// Kinds 1 and 3 are the scripts before the rows, on the source and target side; kinds 2 and 4 are
// their counterparts in runAfterScripts.
void TConversionRun::runBeforeScripts(const TableLine &table)
{
    try {
        runTriggers(table, 1);
        // For a Firebird source the connection is renewed after its script and before the source
        // query is opened, except when running by batch or writing a script. The target gets the
        // same after kind 3.
        if (isFirebirdFamily(m_p.TpBaseOrg) && !m_p.ExecPorLote && !m_scriptMode)
            reconnect(true, false);
        // ExecGatilhoPreviaOrigem limits the scripts to the source side, unless script mode is on.
        if (!m_p.ExecGatilhoPreviaOrigem || m_scriptMode)
            runTriggers(table, 3);
        if (isFirebirdFamily(m_p.TpBaseDest) && !m_p.ExecPorLote && !m_scriptMode)
            reconnect(false, true);
    } catch (const Abort &) {
        // An abort here ends the whole run, as a default TableStop has endRun set. In
        // runAfterScripts the same abort becomes an Error, which fails the table but lets the run
        // continue.
        m_logState = 3;
        throw TableStop{};
    }
    memo(QString());
}

// Variables and pages of the source query.
SourcePages TConversionRun::prepareSourceQuery(QString sourceSql)
{
    QStringList variableLines;
    QStringList *scheduleLines = m_scheduled ? &m_scheduleLog : nullptr;
    // Variables are replaced before the text is searched for the load-on-demand marker, so a
    // marker that arrives in a variable's value is found too.
    sourceSql = ReplaceAtVariables(sourceSql, m_p.ConversaoId, m_repository->database(),
                                   m_p.CaminhoArqOrig, scheduleLines, m_p.AgendamentoId,
                                   qulonglong(m_p.threadId), &variableLines,
                                   SqlTextTarget{m_p.TpBaseOrg});
    for (const QString &line : std::as_const(variableLines))
        memo(line);
    sourceSql = sourceQuerySql(m_p.TpBaseOrg, sourceSql);
    SourcePages source;
    source.pageQuery = sourceSql;
    // Document sources are never paged here. For the others the expansion also fills source.plan,
    // from which countSource takes the total without a counting query.
    if (!m_source->isDocuments() &&
        sourceSql.contains(QLatin1String("#LOADONDEMAND"), Qt::CaseInsensitive))
        source.pageQuery = ExpandLoadOnDemand(sourceSql, m_p.TpBaseOrg, m_p.DriverVersaoOrig,
                                              m_source->database(), source.plan, true, false);
    source.pageQuery = RemoveJsonTemplate(source.pageQuery);
    return source;
}

// Settles m_total, which the later stages read in three ways: 0 means there is nothing to copy, -1
// means the number is unknown and the rows are read anyway, and a positive value is the expected
// number of rows.
void TConversionRun::countSource(const TableLine &table, const SourcePages &source)
{
    const LoadOnDemandPlan &plan = source.plan;
    const QString firstPage =
        plan.found && !plan.offsets.isEmpty()
            ? RemoveOffMarkers(
                  source.pageQuery, plan.offsets.first(),
                  QString::number(plan.offsets.size() == 1 ? plan.lastPageRows : plan.pageSize))
            : source.pageQuery;
    progress(QStringLiteral("Aguarde Contando Registros Tabela (") + table.name +
             QStringLiteral(")...") + tableSuffix());
    RunTableStartTick = RunMonotonicMilliseconds();
    // The order of the cases matters: a plain preview takes its fixed 10 even when the cache is
    // ignored, and ignoring the cache wins over a total already known from the paging plan. Only
    // the last case sends a count to the source.
    if (m_p.Previa && !m_scriptMode) {
        m_total = 10;
    } else if (m_p.IgnoraCache) {
        m_total = -1;
    } else if (plan.found) {
        m_total = plan.total;
    } else {
        try {
            m_total = countRows(firstPage);
        } catch (const SourceFailed &) {
            // countRows has already written the lines of this failure, so the table and the run
            // end without more of them.
            throw TableStop{};
        } catch (const Error &error) {
            m_logState = 3;
            memoAndTable(QStringLiteral("Erro ao Contar Registros: ") + error.message());
            if (m_p.TpBaseOrg == QLatin1String("CSV"))
                memoAndTable(QStringLiteral("Caso retorne erro de falta de memória. Escolha a "
                                            "opção de \"Ignorar Cache\"") +
                             tableSuffix());
            memoAndTable(QStringLiteral("Operação Abortada."));
            schedule(QStringLiteral("Operação Abortada."));
            throw TableStop{};
        }
    }
    if (m_p.ProgressBar && m_p.observer) {
        m_p.observer->gaugeMaximum(m_total);
        m_p.observer->gaugeProgress(1, QString());
    }
    if (m_p.observer) {
        // Taken again once the count is over, so that with an observer the time spent counting is
        // not part of the table's running time.
        RunTableStartTick = RunMonotonicMilliseconds();
        // Switched off first in each case, then on only with a progress bar; without one the timer
        // ends up off.
        m_p.observer->timerEnabled(false);
        m_p.observer->timerEnabled(m_p.ProgressBar);
    }
}

void TConversionRun::announceTable(const TableLine &table)
{
    const QString totalText = m_total == -1 ? QStringLiteral("\"Flag Ignorar Cache Marcado\"")
                                            : QString::number(m_total);
    if (m_p.Previa && !m_scriptMode) {
        memoAndTable(QStringLiteral("Data/Hora Início Prévia Tabela: ") + table.name + u' ' +
                     runStamp() + tableSuffix());
    } else {
        memoAndTable(QStringLiteral("Data/Hora Início Conversão Tabela: ") + table.name + u' ' +
                     runStamp() + tableSuffix() + QStringLiteral("\r\n") +
                     QStringLiteral("Total de Registros a Serem Inseridos (") + totalText +
                     QStringLiteral(") Tabela: ") + table.name + tableSuffix());
    }
    schedule(QStringLiteral("Data/Hora Inicio Conversão Tabela: ") + table.name + u' ' +
             runStamp() + tableSuffix() + u'\r' +
             QStringLiteral("Total de Registros a Serem Inseridos ") + totalText +
             QStringLiteral(" Tabela: ") + table.name + tableSuffix());
}

// The emptying of a mode 1 table and the line of the mode.
void TConversionRun::startRows(const TableLine &table, const TFieldMap &map)
{
    m_mark = "0100";
    // Not part of resetTable, so it is cleared here; otherwise a value left by the previous
    // table's record loop would put a false "T" in front of this table's failure mark.
    m_markInLoop = false;
    // Only mode 1 empties its target. A table already emptied along with an earlier one is
    // skipped, and emptyTarget is then not called at all, so its lines are not written either.
    if (map.mode == 1 && !m_clearedTables.contains(table.id) && !emptyTarget(table, map)) {
        // None of the table's rows was copied: the log says so.
        m_logState = 3;
        // The rows expected all count as failed: 500 for a total of 500. An unknown total of -1
        // becomes 0 here, and tableEndSteps then raises the reported number to 1.
        m_failures = qMax<qint64>(m_total, 0);
        throw TableStop{false};
    }
    static const char *const modeLines[] = {
        "Inserindo Registros Tabela ", "Inserindo Registros Tabela ",
        "Inserindo/Atualizando Registros Tabela ", "Atualizando Registros Tabela "};
    // The bound keeps the index inside the four lines whatever the mode holds: mode 0 is read as 1
    // and takes index 0, mode 7 is read as 4 and takes index 3.
    const QString modeLine = QLatin1String(modeLines[qBound(1, map.mode, 4) - 1]) + table.name +
                             QStringLiteral("(Base Destino)") + tableSuffix();
    memoAndTable(QString());
    memoAndTable(modeLine);
    schedule(QString());
    schedule(modeLine);
    schedule(QString());
    // The last mark before the record loop. A failure while it stands shows the run's suffix
    // followed by "[CODE:0300]" in the text written by copyRows.
    m_mark = "0300";
}

void TConversionRun::copyRows(const TableLine &table, TFieldMap &map, const SourcePages &source)
{
    // Only an exact 0 leaves out the record loop; -1 goes on to read the source. A stop request is
    // still looked for here, since no loop will do so for an empty table.
    if (m_total == 0) {
        if (m_p.control && m_p.control->checkpoint()) {
            m_logState = 3;
            progress(QStringLiteral("Processo Abortado Conversão Tabela(") + table.name + u')' +
                     tableSuffix());
            m_endRun = true;
        }
        return;
    }
    try {
        recordLoop(table, map, source);
    } catch (const SourceFailed &) {
        throw TableStop{};
    } catch (const StopRequested &) {
        // A stop request while counting the source.
        stopTable(table);
    } catch (const Error &error) {
        // The rows of the open batch are rolled back: none of them landed.
        m_failures += qint64(m_pending.size()) + m_uncommitted;
        rollbackBatch();
        m_logState = 3;
        memoAndTable(QStringLiteral("Ocorreu o seguinte erro ao ler dados tabela (") + table.name +
                     u')' + u'\r' + QStringLiteral("Erro(") + error.message() + u')' +
                     tableSuffix() + u'\r' + QStringLiteral("Inf. Debug App: ") + pipelineMark() +
                     QStringLiteral(" Para mais informações consulte nosso suporte técnico."));
        if (m_p.TpBaseOrg == QLatin1String("CSV"))
            memoAndTable(QStringLiteral("Caso retorne erro de falta de memória. Escolha a "
                                        "opção de \"Ignorar Cache\"") +
                         tableSuffix());
        // An error while reading ends the run and not just the table, unlike an error caught in
        // finishTable.
        m_endRun = true;
    }
}

// Table end: the last batch, the totals, the after scripts.
bool TConversionRun::finishTable(const TableLine &table, const TFieldMap &map, bool scripts)
{
    try {
        // There is no writer when the record loop was left out for an empty source. Such a table
        // still gets its totals, after scripts and closing lines.
        if (m_writer) {
            commitBatch(table);
            // commitBatch can itself decide that the run ends, so the flag is read again before
            // anything else is done for the table.
            if (m_endRun) {
                m_tableFailed = true;
                tableEndSteps(table);
                return false;
            }
            // What was switched for the keys is set back while the writer is still there, ahead of
            // its final commit.
            if (m_keysDisabled) {
                setIdentityInsert(QStringLiteral("PK"), false);
                setIdentityInsert(QStringLiteral("FK"), false);
            }
            commitWriter(table);
            m_writer.reset();
        }
        writeTotals(table, map);
        if (scripts)
            runAfterScripts(table);
        // A preview must not change the stored settings, so mappings are unlinked only in a real
        // run, and only when some are listed for it.
        if (!m_p.Previa && m_fromTo && !m_fromTo->settingsToUnlink().isEmpty()) {
            memoAndTable(QString());
            memoAndTable(QStringLiteral("Removendo vinculo Depara Tabela ") + table.name +
                         tableSuffix());
            m_fromTo->finish();
        }
        closingLines(table);
    } catch (const Error &error) {
        // Rows still pending and rows written since the last commit are both lost: 3 pending and
        // 20 uncommitted add 23 failures. The sum is taken before the rollback is called.
        m_failures += qint64(m_pending.size()) + m_uncommitted;
        rollbackBatch();
        m_logState = 3;
        m_tableFailed = true;
        memoAndTable(QString());
        memoAndTable(QStringLiteral("Erro Interno Tabela ") + table.name + tableSuffix());
        memoAndTable(error.message());
    }
    tableEndSteps(table);
    // Also reached after a caught error: the run goes on to its next table, and the failure is
    // carried by m_tableFailed and m_logState.
    return true;
}

void TConversionRun::writeTotals(const TableLine &table, const TFieldMap &map)
{
    qint64 trimmed = 0;
    for (const TFieldEntry &e : std::as_const(map.entries))
        trimmed += e.trimmedValues;
    const QString of = QStringLiteral(" Para Tabela ") + table.name + tableSuffix();
    QStringList totals{
        QStringLiteral("Total de Script´s Geradas ") + QString::number(m_generated) + of,
        QStringLiteral("Total de Textos com Brancos Removidos nas Pontas ") +
            QString::number(trimmed) + of,
        QStringLiteral("Total de Script´s Ignorados ") + QString::number(m_ignored) + of,
        QStringLiteral("Total de Exceções Geradas Ocultas ") + QString::number(m_hidden) + of,
        QStringLiteral("Data/Hora Término Conversão Tabela: ") + table.name + u' ' +
            colonStamp() + tableSuffix()};
    // What the value mapping replaced, per field: a mapping that changed nothing shows here.
    if (m_tableCode && m_fromTo && !m_fromTo->lists().empty()) {
        // Each line goes in just before the last one, so the end time stays at the bottom: with
        // five lines to begin with, the first field lands at index 4 and the second at index 5.
        for (const auto &[field, count] : m_tableCode->mappedCounts())
            totals.insert(totals.size() - 1,
                          QStringLiteral("Total de Valores Alterados pelo De/Para Campo ") +
                              field + QStringLiteral(": ") + QString::number(count) + of);
    }
    for (const QString &line : totals)
        memoAndTable(line);
    // The schedule log takes the totals as one entry joined by carriage returns, while memo and
    // table log get them line by line.
    schedule(totals.join(u'\r'));
}

void TConversionRun::runAfterScripts(const TableLine &table)
{
    try {
        runTriggers(table, 2);
    } catch (const Abort &) {
        // Turned into an Error so that the catch in finishTable handles it: the table is marked as
        // failed, with the name of the side whose script broke off.
        throw Error(QStringLiteral("Falha no gatilho da base de origem."));
    }
    if (isFirebirdFamily(m_p.TpBaseDest) && !m_p.ExecPorLote && !m_scriptMode)
        reconnect(false, true);
    if (!m_p.ExecGatilhoPreviaOrigem || m_scriptMode) {
        try {
            runTriggers(table, 4);
        } catch (const Abort &) {
            throw Error(QStringLiteral("Falha no gatilho da base de destino."));
        }
    }
}

void TConversionRun::closingLines(const TableLine &table)
{
    const QString closing = QStringLiteral("TÉRMINO CONVERSÃO/MIGRAÇÃO TABELA(") + table.name +
                            QStringLiteral(") THREAD(") + m_suffix + u')';
    memo(QString());
    memo(closing);
    memo(QString());
    schedule(QString());
    schedule(closing);
    schedule(QString());
    // The table log gets the closing block twice, whereas memo and schedule log each get it once.
    for (const QString &line : {QString(), closing, QString(), QString(), closing, QString()})
        tableLog(line);
    if (m_p.ProgressBar && m_p.observer)
        m_p.observer->timerEnabled(false);
}

void TConversionRun::tableEndSteps(const TableLine &table)
{
    // The writer goes without a commit: whatever should stay must have been committed earlier.
    // m_tableCode is released ahead of m_fromTo, whose mappings it applies to the records.
    m_writer.reset();
    m_tableCode.reset();
    m_fromTo.reset();
    m_row.detach();
    // The releases above must come before this return, as a preview needs them too; only the
    // reporting below is left out.
    if (m_p.Previa || !m_repository)
        return;
    tableTerminated(table, m_tableLog.join(QLatin1String("\r\n")), m_logState == 3 ? 3 : -1);
    // A table that failed is reported as failed: at least one error, even when the failure
    // was not a row of its own (a script, the statement, the source).
    const int failed = m_tableFailed ? qMax<int>(1, int(m_failures)) : int(m_failures);
    QStringList errors;
    // Completes the entry begun in startTable. When the cache was ignored the total goes into the
    // log as -1.
    WriteConversionLog(2, m_p.ConversaoId, table.id, m_p.threadId, m_repository->database(),
                       m_tableLog, failed, int(m_ignored), int(m_converted), int(m_total),
                       m_p.AgendamentoId, &errors);
    for (const QString &e : std::as_const(errors))
        memo(e);
}

// Serves a stop request raised inside the record loop. It sets m_endRun instead of throwing, so
// processTable carries on from copyRows to its own early return and closes the table there.
void TConversionRun::stopTable(const TableLine &table)
{
    rollbackBatch();
    m_logState = 3;
    progress(QStringLiteral("Processo Abortado Conversão Tabela(") + table.name + u')' +
             tableSuffix());
    m_endRun = true;
}

void TConversionRun::runTriggers(const TableLine &table, int kind)
{
    const TTriggerContext context = triggerContext(false);
    // In script mode with ExecGatilhoPreviaOrigem the source scripts, kinds 1 and 2, get a copy of
    // the context without the script file, so they do not go into it; kinds 3 and 4 keep the file.
    if (kind <= 2 && m_scriptMode && m_p.ExecGatilhoPreviaOrigem) {
        TTriggerContext executed = context;
        executed.scriptFile = nullptr;
        RunTriggers(table.id, kind, executed);
    } else {
        RunTriggers(table.id, kind, context);
    }
}

// A failed reconnect does not stop the caller: it leaves its line and log state 3, and the table
// goes on to its next step.
void TConversionRun::reconnect(bool source, bool target)
{
    try {
        if (source && m_source)
            m_source->reconnect();
        if (target && m_target) {
            m_target->close();
            m_target->connect();
            // The repository connection is renewed together with the target, never with the source
            // alone.
            m_repository->close();
            m_repository->connect();
        }
    } catch (const Error &error) {
        m_logState = 3;
        memoAndTable(QStringLiteral("Erro ao tentar reconectar Banco de dados: ") +
                     error.message());
    }
}

qint64 TConversionRun::countRows(const QString &sql)
{
    qint64 rows = 0;
    try {
        // The callback lets a stop request break off a long count; a negative result then stands
        // for the stop and becomes StopRequested, never a number of rows.
        rows = m_source->count(sql, [this] { return m_p.control && m_p.control->checkpoint(); });
    } catch (const Error &error) {
        sourceQueryFailed(error.message());
        // The lines are written just above, so this type carries no message, and whoever catches
        // it adds none about the query.
        throw SourceFailed{};
    }
    if (rows < 0)
        throw StopRequested{};
    return rows;
}

void TConversionRun::sourceQueryFailed(const QString &message)
{
    m_logState = 3;
    progress(QStringLiteral("Ocorreu o Seguinte Erro ao executar SQL Origem: ") + message);
    // Compared in upper case, so a message containing "Access violation" matches as well.
    if (m_p.TpBaseOrg == QLatin1String("MySQL") &&
        message.toUpper().contains(QLatin1String("VIOLATION"))) {
        progress(QStringLiteral("Possíveis causa:") + u'\r' +
                 QStringLiteral("1 - Verifique a variável max_allowed_packet em seu arquivo "
                                "my.ini, talvez seja necessário aumentar o valor para maior que "
                                "1MB. Após aumentar, faz-se necessário reiniciar o MySQL."));
    }
}

// Without a condition the whole table is emptied. With one, the table gets the alias T, which the
// condition may use: "T.ID > 5" on table X gives "DELETE T FROM X AS T WHERE T.ID > 5" for
// SQLServer and "DELETE FROM X T WHERE T.ID > 5" for targets without a form of their own.
QString TConversionRun::clearStatement(const QString &tableSql, const QString &condition) const
{
    if (condition.isEmpty())
        return QStringLiteral("DELETE FROM ") + tableSql;
    if (m_p.TpBaseDest == QLatin1String("SQLServer"))
        return QStringLiteral("DELETE T FROM ") + tableSql + QStringLiteral(" AS T WHERE ") +
               condition;
    if (m_p.TpBaseDest == QLatin1String("SQLite"))
        // SQLite names a table alias only with AS.
        return QStringLiteral("DELETE FROM ") + tableSql + QStringLiteral(" AS T WHERE ") +
               condition;
    return QStringLiteral("DELETE FROM ") + tableSql + QStringLiteral(" T WHERE ") + condition;
}

bool TConversionRun::emptyTarget(const TableLine &table, const TFieldMap &map)
{
    const QString condition = map.clearCondition.trimmed();
    const QString sql = clearStatement(m_targetTableSql, condition);
    // A preview never deletes: it writes the statement to the script file in script mode, does
    // nothing otherwise, and reports success in both cases.
    if (m_p.Previa) {
        if (m_scriptMode) {
            const QString text = condition.isEmpty()
                                     ? sql
                                     : ReplaceVariables(sql, m_p.ConversaoId,
                                                        m_repository->database(),
                                                        m_p.CaminhoArqOrig,
                                                        SqlTextTarget{m_p.TpBaseDest});
            m_scriptFile->writeLine(text + m_targetFormats.terminator);
        }
        return true;
    }
    // Tables of this run that reference this one and have not begun yet are emptied first,
    // in the same transaction: their rows would hold this table's.
    QList<QPair<TClearTable, QString>> statements;
    // Tables that have started may already hold rows of this run, and those in m_clearedTables are
    // empty already, so both are passed over.
    for (const TClearTable &first : m_clearPlan.first.value(table.id))
        if (!m_startedTables.contains(first.id) && !m_clearedTables.contains(first.id))
            statements.append({first, clearStatement(sqlTableName(m_p.TpBaseDest, first.name),
                                                     first.condition)});
    // This table comes last, once the rows that refer to it are gone.
    statements.append({TClearTable{table.id, table.name, condition}, sql});
    for (const auto &[clear, text] : std::as_const(statements)) {
        const QString removing = QStringLiteral("Removendo Registros Tabela ") + clear.name +
                                 QStringLiteral(" (Base Destino)") + tableSuffix();
        for (const QString &line : {QString(), removing, QString()})
            progress(line);
    }
    try {
        QSqlDatabase db = m_target->database();
        // All the deletes share one transaction where the target has them, and an Error leaves the
        // block before commit is reached.
        TransactionGuard transaction(db, !m_target->noTransactions());
        for (const auto &[clear, statement] : std::as_const(statements)) {
            QSqlQuery q(db);
            const auto self = m_clearPlan.selfReferencing.constFind(clear.id);
            // A table that refers to itself is emptied from its leaves upwards, pass by pass,
            // until a pass removes nothing: a chain of three rows takes three passes and a fourth
            // that finds none. This applies only without a condition, as the passes take no
            // account of one.
            if (clear.condition.isEmpty() && self != m_clearPlan.selfReferencing.cend()) {
                const QString leaves = LeavesFirstDelete(
                    m_p.TpBaseDest, sqlTableName(m_p.TpBaseDest, clear.name), *self);
                do {
                    if (!q.exec(leaves))
                        throw Error(q.lastError().text().trimmed());
                } while (q.numRowsAffected() > 0);
                q.finish();
            }
            // Variables are replaced only now, for each statement, because the conditions of the
            // referencing tables may contain them too.
            const QString text =
                ReplaceVariables(statement, m_p.ConversaoId, m_repository->database(),
                                 m_p.CaminhoArqOrig, SqlTextTarget{m_p.TpBaseDest});
            if (!q.exec(text))
                throw Error(q.lastError().text().trimmed());
            q.finish();
        }
        transaction.commit();
        // Noted only after the commit, so a failed attempt marks no table as emptied. This table
        // itself is left out, as m_startedTables already covers it.
        for (const auto &[clear, statement] : std::as_const(statements))
            if (clear.id != table.id)
                m_clearedTables.insert(clear.id);
    } catch (const Error &error) {
        m_logState = 3;
        const QString failed = QStringLiteral("Erro(") + error.message() +
                               QStringLiteral(")  Thread (") + m_suffix + u')';
        memoAndTable(QStringLiteral("Erro Ao Executar Script (delete): ") + table.name +
                     tableSuffix());
        memoAndTable(failed);
        schedule(QStringLiteral("Erro Ao Executar Script(delete): ") + table.name + tableSuffix() +
                 u'\r' + failed);
        // Copying on top of the rows that should have gone would double them: the table stops.
        return false;
    }
    progress(QStringLiteral("Removido Registros Tabela ") + table.name +
             QStringLiteral(" (Base Destino)") + tableSuffix());
    return true;
}

} // namespace conversion

} // namespace tolvaren
