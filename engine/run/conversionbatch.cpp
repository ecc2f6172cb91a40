// The conversion run's batches: rows handed to the writer, flushed, committed or rolled
// back, and the failure lines of the rows the target refused.

#include "run/conversionrun.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "db/connectionfactory.h"
#include "db/rowreader.h"
#include "sql/sqlscript.h"
#include "sql/variables.h"

namespace tolvaren {

namespace conversion {

namespace {

// Targets reached through the client layer whose failure lines carry the field types.
bool typedFailureLines(const QString &engine, const QString &version)
{
    return GetConnectionClass(engine, version) == ConnectionClass::ZConnection;
}

} // namespace

bool TConversionRun::setIdentityInsert(const QString &kind, bool on)
{
    if (m_p.TpBaseDest != QLatin1String("SQLServer") || !m_target)
        return true;
    const QString sql = kind == QLatin1String("PK")
                            ? QStringLiteral("SET IDENTITY_INSERT ") + m_targetTableSql +
                                  (on ? QStringLiteral(" ON;") : QStringLiteral(" OFF;"))
                            : QStringLiteral("ALTER TABLE ") + m_targetTableSql + u' ' +
                                  (on ? QStringLiteral("NOCHECK") : QStringLiteral("CHECK")) +
                                  QStringLiteral(" CONSTRAINT ALL;");
    QStringList lines;
    SqlScriptOptions options;
    options.log = &lines;
    options.useTransaction = false;
    options.objectName = QStringLiteral("Tabela: ") + m_targetTableSql;
    const bool ok = ExecSQLScript(sql, m_target->database(), m_p.TpBaseDest, options);
    for (const QString &line : std::as_const(lines))
        memo(line);
    return ok;
}


void TConversionRun::rollbackBatch()
{
    m_pending.clear();
    m_uncommitted = 0;
    if (m_writer)
        m_writer->rollback();
}

void TConversionRun::abortRun(const QString &hint)
{
    if (!hint.isEmpty())
        progress(hint);
    rollbackBatch();
    progress(QStringLiteral("Operação Abortada") + tableSuffix());
    m_endRun = true;
}

void TConversionRun::statementFailure(const QString &statement, const QString &message)
{
    m_logState = 3;
    if (m_p.IgnoreExceptions) {
        const QString upper = message.toUpper();
        for (const QString &line : std::as_const(m_ignoreList)) {
            if (upper.contains(line)) {
                ++m_hidden;
                return;
            }
        }
    }
    progress(QStringLiteral("Erro Ao Executar Script: ") + u'\r' + statement + u'\r' +
             QStringLiteral(" Erro(") + message + QStringLiteral(") AIgnoreExcecption") +
             tableSuffix());
    if (m_p.observer && typedFailureLines(m_p.TpBaseDest, m_p.DriverVersaoDest)) {
        memo(QStringLiteral("FieldsType:"));
        memo(m_targetTypes.join(u'\n').trimmed());
        memo(QStringLiteral("AParamCheck:") + QStringLiteral("True"));
    }
    ++m_failures;
    if (m_p.AbortScriptErros && m_failures >= qMax(1, m_p.NumMaxErros)) {
        QString hint;
        if (m_p.TpBaseDest == QLatin1String("MySQL") &&
            message.toUpper().contains(QLatin1String("GONE AWAY")))
            hint = QStringLiteral("Possíveis causa:") + u'\r' +
                   QStringLiteral("1 - Verifique a variável max_allowed_packet em seu arquivo "
                                  "my.ini, talvez seja necessário aumentar o valor para maior "
                                  "que 1MB. Após aumentar, faz-se necessário reiniciar o MySQL.");
        abortRun(hint);
    }
}

void TConversionRun::flushRows()
{
    if (!m_writer || m_pending.empty())
        return;
    m_writer->startFlush();
    // The source's next rows are read while the target takes the flush, at most one flush's
    // worth: more only makes the rows cold by the time they are used.
    const int ahead = int(qMin<size_t>(m_pending.size(), 20000));
    if (m_fetchAhead)
        while (!m_writer->flushDone() && m_fetchAhead->fetchAhead(ahead)) {
        }
    else if (m_directAhead)
        while (!m_writer->flushDone() && encodeAhead(ahead)) {
        }
    const QVector<TRowFailure> failures = m_writer->flush();
    const qint64 count = qint64(m_pending.size());
    if (!failures.isEmpty() && m_writer->connectionLost()) {
        // Nothing of the open batch can land any more: its rows failed with it.
        m_failures += count + m_uncommitted;
        m_uncommitted = 0;
        m_pending.clear();
        throw Error(failures.first().message);
    }
    m_uncommitted += count - failures.size();
    for (const TRowFailure &f : failures) {
        const QVariantList values =
            f.index >= 0 && f.index < count ? pendingValues(size_t(f.index)) : QVariantList();
        const QString statement = m_statement.shownText(values) + m_targetFormats.terminator;
        m_lastStatement = statement;
        statementFailure(statement, f.message);
        if (m_endRun) {
            // The rows after the one that ended the run were never meant to be written.
            m_generated -= count - f.index - 1;
            break;
        }
    }
    m_writer->release(m_pending, m_spareRows);
    // A source that reads on a thread of its own lets go of the values it made there.
    if (m_rowsFrom)
        m_rowsFrom->recycle(m_spareRows);
}

void TConversionRun::commitBatch(const TableLine &table)
{
    flushRows();
    if (m_endRun || !m_writer)
        return;
    if (m_keysDisabled) {
        setIdentityInsert(QStringLiteral("PK"), false);
        setIdentityInsert(QStringLiteral("FK"), false);
        m_keysDisabled = false;
    }
    commitWriter(table);
    m_writer->begin();
}

void TConversionRun::commitWriter(const TableLine &table)
{
    try {
        m_writer->commit();
    } catch (const Error &) {
        if (!m_writer->connectionLost())
            throw;
        // The connection ended inside the commit: the batch may be stored or not. Its rows
        // are neither converted nor failed; the user is told to look.
        const QString line = QStringLiteral("Lote de ") + QString::number(m_uncommitted) +
                             QStringLiteral(" registros com confirmação sem resposta do "
                                            "servidor: verifique a tabela ") +
                             table.name + tableSuffix();
        m_uncommitted = 0;
        progress(line);
        throw;
    }
    m_converted += m_uncommitted;
    m_uncommitted = 0;
}

void TConversionRun::buildExpressions(const TFieldMap &map)
{
    // Expression defaults and update conditions become parts of the statement, their row
    // placeholders bound like every other value.
    QVector<TRowExpression> expressions(map.entries.size());
    QVector<TRowExpression> conditions(map.entries.size());
    bool any = false;
    for (int i = 0; i < map.entries.size(); ++i) {
        const TFieldEntry &e = map.entries.at(i);
        if (e.isExpression()) {
            expressions[i] = ParseRowExpression(e.defaultText, m_row);
            any = true;
        }
        if ((map.mode == 3 || map.mode == 4) && !e.updateCondition.isEmpty()) {
            const QString condition = ReplaceVariables(
                e.updateCondition, m_p.ConversaoId, m_repository->database(), m_p.CaminhoArqOrig);
            conditions[i] = ParseRowExpression(condition, m_row);
            any = true;
        }
    }
    if (!any)
        return;
    m_statement = TRunStatement::build(BuildRowStatement(m_plan), m_plan.mode, m_p.TpBaseDest,
                                       m_postgresLevel, expressions, conditions);
}

void TConversionRun::describeTargetColumns()
{
    // Read once the table's "before" scripts have run: they may create or alter it.
    try {
        QSqlDatabase target = m_target->database();
        DescribeTargetColumns(target, m_plan);
    } catch (const Error &) {
        // A table that cannot be described cannot be written either: every row then fails
        // with the target's own message.
        return;
    }
    m_statement = TRunStatement::build(BuildRowStatement(m_plan), m_plan.mode, m_p.TpBaseDest,
                                       m_postgresLevel,
                                       QVector<TRowExpression>(m_plan.fields.size()), {});
}

} // namespace conversion

} // namespace tolvaren
