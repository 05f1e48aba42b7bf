#include "Veltor.Mods.Common/Effects/SightPulse.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Effects/TimedRevealEffect.h"

namespace Veltor::Common {

void QueueSightPulse(SimEntity& entity, ParticipantObject& participant, const SightPulse& pulse) {
    std::weak_ptr<SimEntity> held = entity.weak_from_this();
    ParticipantObject* to = &participant;
    entity.World().AddFrameEndTask([held, to, pulse](SimulationWorld& world) {
        const std::shared_ptr<SimEntity> e = held.lock();
        // Destroyed, not merely marked for it: a death marks its entity at
        // once, and the reveal is for that very death.
        if (e == nullptr || e->Destroyed()) return;
        world.AddEffect(std::make_unique<TimedRevealEffect>(e->CenterPosition(), pulse.Radius, pulse.Kind, *to,
                                                            pulse.ValidRelations, 0, pulse.Duration));
    });
}

} // namespace Veltor::Common
