#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace tolvaren {

// What the mapping step offers for a pair of engines, apart from its widgets.

// The commands, tabs and controls of the mapping frame shown (true) or hidden (false) for the
// source and target engines, by object name, in the order they apply (a later entry for the
// same name wins).
QList<QPair<QString, bool>> mappingFrameAdjustments(const QString &sourceEngine,
                                                    const QString &targetEngine);

// Targets whose "tables" are files or documents named by the user: CSV, Excel, CouchDB.
bool isDocumentTarget(const QString &targetEngine);
// Whether the mapping grid's target table column is typed by the user.
bool mappingTargetColumnEditable(const QString &targetEngine);

// One execution mode a target offers: the text shown and the value stored in
// ZARN_CONVERSAO_TP_EXEC.
struct ExecutionModeChoice
{
    QString text;
    int value = 0;
    bool operator==(const ExecutionModeChoice &) const = default;
};
QList<ExecutionModeChoice> executionModeChoices(const QString &targetEngine);

// The name a target file or document gets from a source item dragged onto the grid, and the
// source text of its row: XML sources read the file through a LOAD query, CouchDB sources
// the document, others the table itself. The item comes as the list shows it and as SQL of the
// source; `targetVersion` is the workbook extension of an Excel target.
struct DocumentRowFromSource
{
    QString targetName;
    QString sourceText;
};
DocumentRowFromSource documentRowFromSource(const QString &sourceEngine, const QString &targetEngine,
                                            const QString &targetVersion, const QString &shownName,
                                            const QString &sqlName);

// The LOAD templates of XML files and CouchDB documents.
QString xmlLoadTemplate(const QString &fileName);
QString jsonLoadTemplate(const QString &documentName);

// "Data/Hora Inicio......: " ... of a table's last run: the two stamps and the time between
// them, with the days when the run went past midnight.
QString elapsedTimeText(const QDateTime &start, const QDateTime &end);

} // namespace tolvaren
