/*
 * Delays an action until a sequence has finished, using the implementing class's Start.
 */
#include "Veltor.Mods.Common/Commands/FlaggedSequenceRunner.h"

#include "Veltor.Game/Simulation/EntityAction.h"
#include "Veltor.Game/Simulation/SimEntity.h"

namespace Veltor::Common {

void FlaggedSequenceRunner::StartFor(SimEntity& entity, std::shared_ptr<EntityAction> action, bool queued) {
    // The completion holds the entity weakly, so a running sequence does not keep it alive.
    std::weak_ptr<SimEntity> held = entity.weak_from_this();
    Start(entity, [held, action = std::move(action), queued] {
        std::shared_ptr<SimEntity> self = held.lock();
        if (self == nullptr || self->Disposed() || self->Destroyed()) return;
        self->QueueAction(queued, action);
    });
}

} // namespace Veltor::Common
