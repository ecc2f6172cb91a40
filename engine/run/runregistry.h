#pragma once

#include <QtGlobal>
#include <functional>

namespace tolvaren {

class TExecutarScript;

// Every run object of the process, whoever created it (the execution step, batches,
// schedule timers), so that the program can stop them all before it ends. A run adds itself
// when it is made and leaves when it is destroyed.
void addLiveRun(TExecutarScript *run);
void removeLiveRun(TExecutarScript *run);

// Whether any run thread of the process is still working.
bool anyRunWorking();

// Calls `use` with the working run whose thread has that id, while no run can go away;
// false when there is none.
bool withWorkingRun(qint64 threadId, const std::function<void(TExecutarScript &)> &use);

// Asks every working run to stop and waits until each has ended: a run rolls back its open
// batch and ends its logs when it stops. `pump` runs while waiting (at least every 50 ms),
// so that what the runs hand to the main thread is still delivered.
void stopWorkingRuns(const std::function<void()> &pump);

} // namespace tolvaren
