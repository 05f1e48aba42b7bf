#include "Veltor.Mods.Common/Commands/CommandFollowUp.h"

#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

#include <memory>

namespace Veltor::Common {

void IssueCommandFollowUp(SimEntity& entity) {
    SimulationWorld& world = entity.World();
    if (entity.Owner() == nullptr || entity.Owner() != world.LocalParticipant()) return;
    if (entity.GetOrDefault<CommandFollowUp>() == nullptr) return;
    world.AddFrameEndTask([held = entity.shared_from_this()](SimulationWorld&) {
        if (held->Disposed() || held->Destroyed()) return;
        // Looked up again: the component lives as long as the entity held here.
        if (CommandFollowUp* followUp = held->GetOrDefault<CommandFollowUp>()) followUp->FollowUp(*held);
    });
}

} // namespace Veltor::Common
