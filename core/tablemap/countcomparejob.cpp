/*
 * Compares the row counts of paired source and target tables and reports the outcome as lines of
 * text. countComparePairs and currentCountCompareRequest prepare the input, and the caller puts
 * the pairs into the request before building the job. run() then opens a connection per side,
 * counts both tables of a pair and consults the shared control before the next pair. Failures to
 * open or count are kept as text and reported with the pair, so one bad table does not end the
 * run. The result it returns is what summaryLines turns into the closing lines.
 */
#include "tablemap/countcomparejob.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "datamodule/dmtolvaren.h"
#include "datamodule/sideconnections.h"
#include "db/connectionfactory.h"
#include "metadata/tablemetadata.h"
#include "tablemap/countthreadentry.h"
#include "tablemap/tablenamerules.h"
#include "tablemap/tablenames.h"

namespace tolvaren {
namespace {

// The families refused here get no connection and count as 0 rows. open(), count() and the request
// builder must agree on this test, or such a side would be reported as a failed connection.
bool countsRows(ConnectionClass family)
{
    return family != ConnectionClass::XmlConnection && family != ConnectionClass::CouchConnection &&
           family != ConnectionClass::None;
}

// One side of the comparison: its connection, opened once, or why it could not be.
struct CompareSide
{
    // run() fills these members by position in a braced list, so their order matters.
    QString engine;
    QString version;
    // Stays null when opening failed or was not needed.
    std::unique_ptr<TConnection> connection;
    // Kept from open() and repeated by count() for each pair, since the connection is not tried
    // again.
    QString openError;

    void open(const std::optional<ConnectionDescription> &description, const QString &name)
    {
        if (!countsRows(GetConnectionClass(engine, version)))
            return;
        try {
            // Thrown inside the try block so that a missing description ends up in openError just
            // like a failed opening.
            if (!description)
                throw Error(QStringLiteral("Conexão com a base de dados não está aberta."));
            connection = TConnection::open(*description, name, true);
        } catch (const Error &error) {
            openError = error.message();
        }
    }

    // The count, or nullopt with `error` set.
    std::optional<qint64> count(const QString &table, QString &error)
    {
        // The other side's count then shows as the whole difference: 0 against 120 rows is
        // reported as a divergence of 120.
        if (!countsRows(GetConnectionClass(engine, version)))
            return 0;
        if (!connection) {
            error = openError;
            return std::nullopt;
        }
        try {
            QSqlDatabase db = connection->database();
            return GetRecordCount(table, engine, db, QString(), false, false, version);
        } catch (const Error &e) {
            // Caught per table, so the tables after this one are still counted over the same
            // connection.
            error = e.message();
            return std::nullopt;
        }
    }
};

} // namespace

// Pairs keep the order of `targetItems`, and so do the lines that run() writes for them.
QList<CountComparePair> countComparePairs(const TTableNameRules &rules,
                                          const QStringList &targetItems,
                                          const QString &targetEngine, QStringList &notFound)
{
    QList<CountComparePair> pairs;
    for (const QString &item : targetItems) {
        const RelatedTableName name = rules.relate(item);
        if (!name.found()) {
            notFound << QStringLiteral("Tabela ") + displayTableName(targetEngine, item.trimmed()) +
                            QStringLiteral(" não econtrada nas tabelas de origem");
            continue;
        }
        // A relation that was found but names no source table is dropped without a line in
        // `notFound`.
        if (name.source.trimmed().isEmpty())
            continue;
        // The table counted is the one the list shows: a name rebuilt with the schema
        // setting may name a table of another schema, or none.
        pairs.append({name.source.trimmed(), item.trimmed(),
                      displayTableName(targetEngine, item.trimmed())});
    }
    return pairs;
}

CountCompareRequest currentCountCompareRequest()
{
    // Descriptions, not open connections, go into the request: a Qt database connection may be
    // used only in the thread that created it, so the worker has to open its own.
    const CurrentConnections &current = currentConnections();
    CountCompareRequest request;
    request.sourceEngine = current.SourceEngineName;
    request.sourceVersion = current.SourceEngineVersion;
    request.targetEngine = current.TargetEngineName;
    request.targetVersion = current.TargetEngineVersion;
    request.repository = connectionDescription(TDMTolvaren::SQLConectionBaseTolvar);
    // Index 0 names the source side and 1 the target side. A family that is not counted leaves its
    // description empty, which open() does not mind because it returns before looking at it.
    if (countsRows(GetConnectionClass(request.sourceEngine, request.sourceVersion)))
        request.source = connectionDescription(
            sideConnectionName(0, request.sourceEngine, request.sourceVersion));
    if (countsRows(GetConnectionClass(request.targetEngine, request.targetVersion)))
        request.target = connectionDescription(
            sideConnectionName(1, request.targetEngine, request.targetVersion));
    return request;
}

TCountCompareJob::TCountCompareJob(CountCompareRequest request, LineWriter writeLine)
    : m_request(std::move(request)), m_writeLine(std::move(writeLine))
{
}

void TCountCompareJob::write(const QString &line) const
{
    // Calling an empty std::function throws, so a job without a writer just drops its lines.
    if (m_writeLine)
        m_writeLine(line);
}

CountCompareResult TCountCompareJob::run()
{
    // Declared before the two sides and therefore destroyed after them: the connections are closed
    // while the worker is still registered.
    const TCountThreadEntry entry(QStringLiteral("TContCompare"),
                                  QStringLiteral("Thread Comparar Total de Registros"),
                                  m_request.repository, m_control);
    CountCompareResult result;
    CompareSide source{m_request.sourceEngine, m_request.sourceVersion, {}, {}};
    CompareSide target{m_request.targetEngine, m_request.targetVersion, {}, {}};
    if (!m_request.pairs.isEmpty()) {
        // Qt identifies connections by name across the whole process; the thread id keeps jobs
        // running at the same time from taking over each other's connection.
        source.open(m_request.source, QStringLiteral("CompareSource%1").arg(entry.threadId()));
        target.open(m_request.target, QStringLiteral("CompareTarget%1").arg(entry.threadId()));
    }
    for (const CountComparePair &pair : std::as_const(m_request.pairs)) {
        // A stop takes effect here, before the next pair, so a pair already begun is finished and
        // the results so far are returned.
        if (m_control->checkpoint()) {
            result.stopped = true;
            break;
        }
        // Counted after the checkpoint: a stop before the third pair leaves `started` at 2.
        ++result.started;
        QString sourceError;
        QString targetError;
        const std::optional<qint64> sourceCount = source.count(pair.source, sourceError);
        // The target is counted even when the source failed, so that both errors can be reported
        // for the pair.
        const std::optional<qint64> targetCount = target.count(pair.target, targetError);
        if (!sourceCount || !targetCount) {
            ++result.failed;
            write(QStringLiteral("Erro ao contar Tabela (") + pair.shown.trimmed() +
                  QStringLiteral(")..."));
            if (!sourceCount)
                write(QStringLiteral("Origem: ") + sourceError);
            if (!targetCount)
                write(QStringLiteral("Destino: ") + targetError);
            continue;
        }
        if (*sourceCount == *targetCount) {
            write(QStringLiteral("Tabela ") + pair.shown + QStringLiteral(" Total Registros (") +
                  QString::number(*sourceCount) + QStringLiteral(") -> OK "));
            continue;
        }
        // Target minus source, so the sign tells the direction: 100 source rows and 97 target rows
        // give -3.
        const QString difference = QString::number(*targetCount - *sourceCount);
        write(QStringLiteral("Tabela ") + pair.shown + QStringLiteral(" Origem: (") +
              QString::number(*sourceCount) + QStringLiteral(")") + QStringLiteral(" Destino: (") +
              QString::number(*targetCount) + QStringLiteral(") Diferença -> ") + difference);
        ++result.divergent;
        result.divergences << pair.shown + QStringLiteral(" Diferença -> ") + difference;
    }
    return result;
}

QStringList TCountCompareJob::summaryLines(const CountCompareResult &result)
{
    QStringList lines;
    // The message that nothing diverges needs both counters at zero. With no divergence but 2
    // failures, just the failure block and the totals appear, because equality was not established
    // for those 2 tables.
    if (result.divergent != 0) {
        lines << QString()
              << QStringLiteral("Foram encontrada(s) (") + QString::number(result.divergent) +
                     QStringLiteral(") tabela(s) com divegência(s) de registro(s).");
        if (!result.divergences.isEmpty())
            lines << QStringLiteral("Segue a(s) tabela(s) com divergência(s)")
                  << result.divergences;
        lines << QStringLiteral("Verifique os log´s acima.");
    } else if (result.failed == 0) {
        lines << QString() << QStringLiteral("Não foram encontradas divegências.");
    }
    // A table that could not be counted is neither equal nor divergent: it is named apart.
    if (result.failed != 0)
        lines << QString()
              << QStringLiteral("Não foi possível contar (") + QString::number(result.failed) +
                     QStringLiteral(") tabela(s). Verifique os log´s acima.");
    // This is the number of pairs taken up, failed ones included, so after a stop it is smaller
    // than the number requested.
    const QString started = QString::number(result.started);
    lines << QString() << QStringLiteral("Total de Tabelas Analisadas: (") + started + u')'
          << QString() << QStringLiteral("Aguarde Finalizando Processo (") + started + u')';
    return lines;
}

} // namespace tolvaren
