#pragma once

#include "run/runparams.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

namespace tolvaren {

using TRunConversionParams = TRunParams;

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
