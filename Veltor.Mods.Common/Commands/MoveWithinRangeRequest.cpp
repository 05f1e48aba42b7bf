/*
 * Packs the arguments of a mover's MoveWithinRange into a callback, which makes a new request of
 * the mover on each call as long as the entity lives.
 */
#include "Veltor.Mods.Common/Commands/MoveWithinRangeRequest.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"

namespace Veltor::Common {

std::function<std::shared_ptr<EntityAction>()> MoveWithinRangeRequest(SimEntity& entity, EntityMover& mover,
                                                                      const CommandTarget& target, WorldLength range,
                                                                      ArgbColor lineColour) {
    std::weak_ptr<SimEntity> held = entity.weak_from_this();
    // The mover is captured as a bare pointer, so it may be used only after the lock below has
    // shown that the entity, whose component it is, still exists.
    return [held, mover = &mover, target, range, lineColour]() -> std::shared_ptr<EntityAction> {
        std::shared_ptr<SimEntity> self = held.lock();
        if (self == nullptr) return nullptr;
        return mover->MoveWithinRange(*self, target, WorldLength(0), range, std::nullopt, lineColour);
    };
}

} // namespace Veltor::Common
