#pragma once

#include "run/runframe.h"

// The export run's working state, shared by the run and its three exporters (one file per
// target kind). Not for use outside engine/export.

#include "common/fieldtype.h"
#include "export/exportrun.h"
#include "format/formatsettings.h"
#include "run/recordvalues.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>

namespace tolvaren {

class TConnection;
class TCouchConnection;
class TRowReader;

// The value formats of one target kind (keys FORMAT*_CSV, FORMAT*_EXCEL).
struct TExportFormats
{
    QString date;
    QString time;
    QString dateTime;
    QString number;
    TFormatSettings numberSettings;
    QString caseMode;
};

// One table of the run: "NAME(id)", its name, id and order.
using TExportTableLine = TRunTableLine;

// A value that cannot be written as export text; its message names the reason.
struct TExportValueError
{
    QString message;
};

class TExportRun : public TRunFrame
{
public:
    explicit TExportRun(const TRunExportParams &p);
    ~TExportRun() override;

    void execute();

    // --- lines ------------------------------------------------------------------------------
    void tableLog(const QString &line) { m_tableLog.append(line); }
    // Memo (then an empty line), schedule log, table log (then an empty line).
    void progress(const QString &line, bool emptyAfter = true);
    bool stopRequested() const { return m_p.control && m_p.control->checkpoint(); }

    // --- helpers of the exporters -------------------------------------------------------------
    TExportFormats readFormats(const QString &suffix);
    // The export text of one value of a field kind; raises TExportValueError for what text
    // cannot carry.
    static QString valueText(TFieldType type, const QVariant &value, const TExportFormats &formats);
    // The source query of the table, ready to run; raises Error.
    QString sourceSql(const TExportTableLine &table);
    // Rows of the query: COUNT(*) where the engine takes it as a derived table, else read.
    qint64 countRows(const QString &sql);
    std::unique_ptr<TRowReader> openSource(const QString &sql);
    QString targetPath(const QString &tableName) const;
    // Logs a failure outside the row loop the way every exporter does.
    void sourceFailure(const QString &message, bool toTableLog);
    // "Extraindo o Arquivo ..." at a file export's start, and its closing total.
    void extractingLine(const QString &path);
    void totalLine(const QString &tableName);
    TTriggerContext triggerContext();

    // --- exporters ----------------------------------------------------------------------------
    void ExportTableToCsv(const TExportTableLine &table);
    void ExportTableToExcel(const TExportTableLine &table);
    void ExportCouchDB(const TExportTableLine &table);

    std::unique_ptr<TCouchConnection> m_couch;
    TEngineDateFormats m_sourceFormats;

    // The current table.
    QStringList m_tableLog;
    int m_logState = -1;
    int m_failures = 0;    // rows that failed
    qint64 m_exported = 0; // rows written
    qint64 m_counted = 0;  // rows the source has, when counted
    int m_execKind = 1;    // ZARN_CONVERSAO_TP_EXEC
    TRecordTriggers m_recordTriggers;
    QStringList m_recordParams;

private:
    void exportTable(const TExportTableLine &table);
    void openConnections();
};

} // namespace tolvaren
