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

// Everything a conversion run is given (the run thread passes its fields of the same names).
struct TRunConversionParams
{
    bool Previa = false;        // preview; with a script file, the script-to-file mode
    bool ProgressBar = false;   // show and update the gauge and the labels
    bool MostrarScript = false; // every statement into the memo
    bool AbortScriptErros = false;
    bool IgnoreExceptions = false;
    bool ExecPorLote = false;
    bool IgnoraCache = false;
    bool ExecGatilhoPreviaOrigem = false;
    QString ListTabelasConverter; // "TABLE(id)" per line
    int NumMaxErros = 0;
    int CommitarCadaRegt = 0;
    QString ExportaArqText; // script file of the script-to-file mode
    int AgendamentoId = 0;
    QString TpBaseDest;
    QString TpBaseOrg;
    QString DriverVersaoDest;
    QString DriverVersaoOrig;
    QString CaminhoArqOrig;
    int ConversaoId = 0;
    int previewRowLimit = 0;
    qint64 threadId = 0;

    // The connections the run opens copies of, on its own thread. An absent one is the data
    // module's connection of that side.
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

// Copies the listed tables of a project from the source to the target (or, as a preview,
// shows the statements of the first rows; or writes them into a script file). Refusals and
// the failures a run handles end it normally after its end steps; other failures raise
// tolvaren::Error after those steps.
void RunConversion(const TRunConversionParams &params);

// Shown by the execution step's display timer: the latest table start and the records
// processed in the current table, written by every run. The start is on the monotonic clock
// (RunMonotonicMilliseconds), so that an elapsed time never turns negative across midnight
// or a clock change.
extern std::atomic<qint64> RunTableStartTick;
extern std::atomic<qint64> RunRowsProcessed;
qint64 RunMonotonicMilliseconds();

// Returns freed memory to the system after a run.
void TrimWorkingSet();

} // namespace tolvaren
