#pragma once

#include "db/connectiondescription.h"
#include "run/runcontrol.h"
#include "run/runobserver.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

namespace tolvaren {

// Everything a run of a project is given, whichever its kind (conversion, bulk insert,
// export): the run thread passes its fields of the same names (TExecutarScript::runParams).
struct TRunParams
{
    bool Previa = false;        // preview; with a script file, the script-to-file mode
    bool ProgressBar = false;   // show and update the gauge and the labels
    bool MostrarScript = false; // every statement into the memo
    bool AbortScriptErros = false;
    bool IgnoreExceptions = false;
    bool ExecPorLote = false;
    bool IgnoraCache = false; // no counting pass over the source
    bool ExecGatilhoPreviaOrigem = false;
    bool ExportFieldsDest = false; // export: field names as the first line or row
    QString ListTabelasConverter;  // "TABLE(id)" per line
    int NumMaxErros = 0;
    int CommitarCadaRegt = 0;
    QString ExportaArqText; // script file of the script-to-file mode
    int AgendamentoId = 0;
    QString TpBaseDest;
    QString TpBaseOrg;
    QString DriverVersaoDest;
    QString DriverVersaoOrig;
    QString CaminhoArqDest; // export: target folder of file exports
    QString CaminhoArqOrig;
    QString DelimitadorDest; // export: CSV delimiter
    int ConversaoId = 0;
    int previewRowLimit = 0;
    qint64 threadId = 0;

    // The connections the run opens copies of, on its own thread. An absent one is the data
    // module's connection of that side. A CouchDB export target is opened from its
    // description.
    std::optional<ConnectionDescription> source;
    std::optional<ConnectionDescription> target;
    std::optional<ConnectionDescription> repository;

    TRunObserver *observer = nullptr; // the memo and display; none: lines are not shown
    TRunControl *control = nullptr;   // the run thread's state; none in a preview
    std::atomic<bool> *startConversion = nullptr;
    // Scheduled runs: receives the schedule log when the run ends.
    std::function<void(const QStringList &)> finishScheduleLog;
    // A preview on the main thread lets window messages through after each record.
    std::function<void()> processEvents;
};

} // namespace tolvaren
