/*
 * Calls the action and turns an Error into a message, while Abort, caught first, stays silent.
 */
#include "guardedaction.h"

#include "common/error.h"
#include "common/messagesink.h"

namespace tolvaren {

void runGuardedAction(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Abort &) {
    } catch (const Error &error) {
        showError(error.message());
    }
}

} // namespace tolvaren
