#pragma once

#include <memory>
#include <vector>

namespace tolvaren {

// A schedule timer as the data module sees it; the schedule timers of the conversion
// engine implement it.
class ScheduleTimer
{
public:
    virtual ~ScheduleTimer() = default;
    virtual void disable() = 0;
    // Asks the run that this timer started, if it is still running, to stop at its next
    // record.
    virtual void stopRun() = 0;
};

using ScheduleTimerList = std::vector<std::unique_ptr<ScheduleTimer>>;

// Walks the list from last to first, disabling each timer and asking its run to stop.
void StopScheduleTimers(ScheduleTimerList &list);
// Walks the list from last to first, disabling, freeing and removing each timer.
void FreeScheduleTimers(ScheduleTimerList &list);

} // namespace tolvaren
