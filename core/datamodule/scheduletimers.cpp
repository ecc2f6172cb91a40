/*
 * Shuts schedule timers down in reverse list order, disabling each one before its run is stopped
 * or it is destroyed.
 */
#include "datamodule/scheduletimers.h"

namespace tolvaren {

void StopScheduleTimers(ScheduleTimerList &list)
{
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        (*it)->disable();
        (*it)->stopRun();
    }
}

void FreeScheduleTimers(ScheduleTimerList &list)
{
    while (!list.empty()) {
        list.back()->disable();
        list.pop_back();
    }
}

} // namespace tolvaren
