/*
 * Refuses empty work at the call itself, so the error reaches the poster rather than a later tick.
 */
#include "Veltor.Game/Content/Dispatchers/GameThreadDispatcher.h"

#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Threading/GameThreadQueue.h"

namespace Veltor {

void GameThreadDispatcher::Post(std::function<void()> work) {
    if (!work) throw ArgumentNullError("work");
    QueueForNextTick(std::move(work));
}

} // namespace Veltor
