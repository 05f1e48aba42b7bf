/*
 * Answers a yes-or-no question from the entity's current owner and the world's viewing
 * participant, keeping no state, so a change of either counts at the next call.
 */
#include "Veltor.Mods.Common/Drawing/Decorations/StatusBarViewer.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

namespace Veltor::Common {

bool StatusBarViewer::AlliedWithOwner(const SimEntity& entity) {
    const ParticipantObject* owner = entity.Owner();
    return owner != nullptr && owner->IsAlliedWith(entity.World().ViewingParticipant());
}

} // namespace Veltor::Common
