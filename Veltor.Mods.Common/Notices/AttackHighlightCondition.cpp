/*
 * Builds a callable that compares an entity's current owner with the current viewer each time it
 * is asked.
 */
#include "Veltor.Mods.Common/Notices/AttackHighlightCondition.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <memory>

namespace Veltor::Common {

std::function<bool()> MakeAttackHighlightCondition(SimEntity& entity) {
    // The weak reference keeps a stored condition from prolonging the entity's life; the entity
    // must already be owned by a shared_ptr.
    return [weak = std::weak_ptr<SimEntity>(entity.shared_from_this())] {
        std::shared_ptr<SimEntity> attacked = weak.lock();
        if (attacked == nullptr) return false;
        const ParticipantObject* owner = attacked->Owner();
        return owner != nullptr && owner->IsAlliedWith(attacked->World().ViewingParticipant());
    };
}

} // namespace Veltor::Common
