#pragma once

#include "db/connectiondescription.h"
#include "run/runcontrol.h"
#include "run/runobserver.h"
#include "run/tabletriggers.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tolvaren {

class TConnection;

// Everything an export run is given (the run thread passes its fields of the same names).
struct TRunExportParams
{
    bool AbortScriptErros = false;
    bool ExportFieldsDest = false; // field names as the first line or row
    bool IgnoraCache = false;      // CSV: no counting pass over the source
    int NumMaxErros = 0;
    QString ListTabelasConverter; // "TABLE(id)" per line
    QString TpBaseDest;           // "CSV", "Excel" or "CouchDB"
    QString TpBaseOrg;
    QString DriverVersaoDest;
    QString DriverVersaoOrig;
    QString CaminhoArqDest; // target folder of file exports
    QString CaminhoArqOrig;
    QString DelimitadorDest;
    int ConversaoId = 0;
    int AgendamentoId = 0;
    qint64 threadId = 0;

    // The connections the run opens copies of on its own thread; an absent source or
    // repository is the data module's connection of that side. A CouchDB target is opened
    // from its description (server, port, database, user and password).
    std::optional<ConnectionDescription> source;
    std::optional<ConnectionDescription> target;
    std::optional<ConnectionDescription> repository;

    TRunObserver *observer = nullptr;
    TRunControl *control = nullptr;
    // Scheduled runs: receives the whole run's schedule log once, when the run ends.
    std::function<void(const QStringList &)> finishScheduleLog;
};

// Exports the listed tables of a project to CSV files, Excel workbooks or CouchDB
// documents, table by table in project order, with the tables' source scripts and run
// logs. A table that fails is logged as failed and the run goes on with the next one.
void RunExport(const TRunExportParams &params);

// Makes the run thread call RunExport for run kind 3. Both programs call it at start.
void RegisterExportRun();

// The table-level source scripts around a table's export or extraction: kind 1 before and
// kind 2 after, on the source connection of the context. A Firebird or Interbase source is
// reconnected after its "before" scripts, so that the export sees what they committed. A
// failing script is logged by RunTriggers and raises tolvaren::Abort.
void RunTableBeforeScripts(int tableId, const TTriggerContext &context, TConnection *source);
void RunTableAfterScripts(int tableId, const TTriggerContext &context);

} // namespace tolvaren
