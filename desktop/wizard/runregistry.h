#pragma once

#include <QList>
#include <functional>
#include <memory>

namespace tolvaren {

class TExecutarScript;

// The runs the desktop program has started, so that closing it can stop them cleanly. The
// creators (execution step, batches, schedule timers) register each run they start.
void registerRun(const std::shared_ptr<TExecutarScript> &run);
// The registered runs (and the current one) whose threads still work.
QList<std::shared_ptr<TExecutarScript>> workingRuns();
bool anyRunWorking();

// Asks every working run to stop and waits until each has ended: a run rolls back its open
// batch and ends its logs when it stops. `pump` runs while waiting, so that what the runs
// hand to the main thread is still delivered.
void stopWorkingRuns(const std::function<void()> &pump);

} // namespace tolvaren
