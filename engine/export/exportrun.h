#pragma once

#include "run/runparams.h"
#include "run/tabletriggers.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tolvaren {

class TConnection;

using TRunExportParams = TRunParams;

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
