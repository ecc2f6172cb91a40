/*
 * Holds the execution step's decisions as functions without shared state: which tables run and in
 * what order, how they are cut into batches, which kind of run a command starts and what the
 * labels show. The list from batchTablesInProjectOrder has the form cutIntoBatches takes, and the
 * number from runKindFor picks the text in priorityCaptionFor.
 */
#include "wizard/executionplan.h"

#include <QCoreApplication>
#include <QSet>
#include <cmath>

namespace tolvaren {

QStringList batchTablesInProjectOrder(const QStringList &projectOrder, const QStringList &chosen)
{
    QStringList tables;
    for (const QString &line : projectOrder)
        if (!line.trimmed().isEmpty())
            tables << line.trimmed();
    // Equal sizes are taken to mean that every table was chosen, so the names are not compared.
    if (tables.size() == chosen.size())
        return tables;
    QSet<QString> wanted;
    for (const QString &line : chosen)
        wanted.insert(line.trimmed().toUpper());
    QStringList kept;
    for (const QString &line : tables)
        if (wanted.contains(line.toUpper()))
            kept << line;
    return kept;
}

QList<QStringList> cutIntoBatches(const QStringList &tables, int perBatch)
{
    const int count = int(tables.size());
    if (count == 0 || perBatch <= 0 || perBatch > count)
        return {};
    // Rounded up: 10 tables at 3 per batch give 4 batches of 10 / 4 = 2 tables, cut as 2, 2, 2 and
    // 4. The guard above keeps the batch count between 1 and the table count, so no batch is
    // empty.
    const int batches = count / perBatch + (count % perBatch > 0 ? 1 : 0);
    const int size = count / batches;
    QList<QStringList> out;
    for (int i = 0; i < batches; ++i) {
        const int end = i == batches - 1 ? count : (i + 1) * size;
        out << tables.mid(i * size, end - i * size);
    }
    return out;
}

int runKindFor(const QString &commandName, const QString &targetEngine)
{
    const QString target = targetEngine.trimmed();
    // Tested before the command, so a bulk insert command aimed at one of these targets still
    // gives 3.
    if (target == QLatin1String("CSV") || target == QLatin1String("Excel") ||
        target == QLatin1String("CouchDB"))
        return 3;
    if (commandName == QLatin1String("mmBulkInsert") || commandName == QLatin1String("BulkInsert1"))
        return 2;
    return 1;
}

QString priorityCaptionFor(int runKind)
{
    if (runKind == 2)
        return QCoreApplication::translate("tolvaren::TfrmFrameExecConversao",
                                           "Selecione a Prioridade Bulk Insert");
    if (runKind == 3)
        return QCoreApplication::translate("tolvaren::TfrmFrameExecConversao",
                                           "Selecione a Prioridade Exportação");
    return QCoreApplication::translate("tolvaren::TfrmFrameExecConversao",
                                       "Selecione a Prioridade Script");
}

bool bulkInsertAvailable(const QString &targetEngine)
{
    // An empty text is contained in every string, so a blank target has to be ruled out before the
    // search.
    const QString target = targetEngine.trimmed();
    return !target.isEmpty() &&
           QStringLiteral("Firebird;SQLServer;PostgreSQL;MySQL;Oracle").contains(target);
}

QString withTxtExtension(const QString &name)
{
    if (name.toUpper().contains(QLatin1String(".TXT")))
        return name;
    return name + QStringLiteral(".txt");
}

RunSpeedDisplay runSpeedDisplay(qint64 elapsedMs, qint64 rowsProcessed)
{
    RunSpeedDisplay d;
    // Whole seconds, cut and never negative: 3725999 ms give 3725 s, shown as 01:02:05.
    const qint64 seconds = std::max<qint64>(0, elapsedMs) / 1000;
    d.tempo = QCoreApplication::translate("tolvaren::TfrmFrameExecConversao", "Tempo: %1:%2:%3")
                  .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                  .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                  .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    // Under one full second there is nothing to divide by, so the speed stays 0; 1000 rows in 3 s
    // give 333.
    d.speed = rowsProcessed <= 0 || seconds == 0
                  ? 0
                  : qint64(std::llround(double(rowsProcessed) / double(seconds)));
    d.registros =
        QCoreApplication::translate("tolvaren::TfrmFrameExecConversao", "Registros por Segundo: ") +
        QString::number(d.speed);
    return d;
}

qint64 rowCountFromText(const QString &text, qint64 fallback)
{
    bool ok = false;
    // Empty text, a fraction or a number beyond 64 bits clears ok and leads to the fallback.
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace tolvaren
