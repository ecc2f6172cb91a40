#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tolvaren {

// The rules of the execution step and its batch window that do not depend on widgets.

// One run the execution step starts: the batch's name (empty for a single run) and its
// table lines ("name(id)"), one per line.
struct TPTablesSel
{
    QString LoteDesc;
    QString ListTables;
};

// The project's tables in their stored order, keeping only those chosen (compared trimmed,
// ignoring case) when the two lists differ in size.
QStringList batchTablesInProjectOrder(const QStringList &projectOrder, const QStringList &chosen);

// Cuts C tables into G = ceil(C / N) batches of S = C div G tables, the last one also taking
// the C mod G left over. Empty when C is 0 or N is not between 1 and C.
QList<QStringList> cutIntoBatches(const QStringList &tables, int perBatch);

// The run kind of a command of the step: 2 bulk insert, 3 export (CSV, Excel and CouchDB
// targets, whatever the command), else 1.
int runKindFor(const QString &commandName, const QString &targetEngine);
// The priority window's caption for a run kind.
QString priorityCaptionFor(int runKind);
// Whether the bulk insert is offered for the target.
bool bulkInsertAvailable(const QString &targetEngine);

// A text file name: ".txt" appended unless its upper-case form holds ".TXT".
QString withTxtExtension(const QString &name);

// The display timer's two labels from the elapsed milliseconds of the current table and
// the records processed in it.
struct RunSpeedDisplay
{
    QString tempo;     // "Tempo: hh:nn:ss"
    qint64 speed = 0;  // whole records per second
    QString registros; // "Registros por Segundo: " + speed
};
RunSpeedDisplay runSpeedDisplay(qint64 elapsedMs, qint64 rowsProcessed);

// A spin edit's text as a row count: `fallback` when it is not a whole number above zero.
qint64 rowCountFromText(const QString &text, qint64 fallback);

} // namespace tolvaren
