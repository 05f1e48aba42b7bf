/*
 * Runs a text request on a worker and passes its result to the game thread's queue; a failure is
 * logged on the worker and ends there.
 */
#include "Veltor.Mods.Common/Data/UiCallbackQueue.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"
#include "Veltor.Game/Support/Logging/Logging.h"
#include "Veltor.Game/Web/WebLog.h"
#include "Veltor.Game/Web/WebTaskRunner.h"

#include <exception>
#include <utility>

namespace Veltor::Common {

void QueueUiCallback(WebTaskRunner& runner, std::function<std::string()> work, UiTextCallback callback) {
    // Tested before the task starts, so the caller gets the error directly instead of it surfacing
    // on the worker.
    if (!work) throw ArgumentNullError("work");
    runner.Start([work = std::move(work), callback = std::move(callback)] {
        std::string text;
        try {
            text = work();
        } catch (const std::exception& error) {
            WriteLogLine(WebLogChannel, "A screen's background request failed:");
            WriteLogError(WebLogChannel, error);
            // Leaving here means nothing is queued, so the callback gets no sign of the failure.
            return;
        }
        QueueForNextTick([callback, text = std::move(text)] {
            if (callback) callback(text);
        });
    });
}

} // namespace Veltor::Common
