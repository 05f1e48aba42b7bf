/*
 * Packs a kill into a callable that can run after the blow's event is gone, checking then whether
 * the victim still exists.
 */
#include "Veltor.Mods.Common/Health/KillEntityTask.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"

namespace Veltor::Common {

std::function<void(SimulationWorld&)> KillEntityTask(SimEntity& entity, SimEntity* killer, const DamageEvent& event) {
    // Held weakly: either may be removed before the frame ends.
    std::weak_ptr<SimEntity> victim = entity.weak_from_this();
    std::weak_ptr<SimEntity> credited = killer != nullptr ? killer->weak_from_this() : std::weak_ptr<SimEntity>();
    // Copied out because the task must not hold on to the event reference.
    const DamageKindSet kinds = event.Damage.Kinds();
    return [victim, credited, kinds](SimulationWorld&) {
        std::shared_ptr<SimEntity> target = victim.lock();
        if (target == nullptr) return;
        // The locked pointers keep both entities allocated during the kill; an expired killer
        // becomes null.
        std::shared_ptr<SimEntity> attacker = credited.lock();
        KillEntity(*target, attacker.get(), kinds);
    };
}

} // namespace Veltor::Common
