/*
 * Filters out entities that need no follow-up before anything is queued.
 */
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Orders/ActionChainWatcher.h"

namespace Veltor::Common {

void IssueCommandFollowUp(SimEntity& entity) {
    SimulationWorld& world = entity.World();
    // Without the null test, an entity with no owner would match a world that has no local
    // participant.
    if (entity.Owner() == nullptr || entity.Owner() != world.LocalParticipant()) return;
    CommandFollowUp* followUp = entity.GetOrDefault<CommandFollowUp>();
    if (followUp == nullptr) return;
    world.AddFrameEndTask(CheckActionChainTask(*followUp, entity));
}

} // namespace Veltor::Common
