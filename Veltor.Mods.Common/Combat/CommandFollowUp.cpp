/*
 * Passes a taken command on to a single follow-up component.
 */
#include "Veltor.Mods.Common/Combat/CommandFollowUp.h"

#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

namespace Veltor::Common {

void IssueCommandFollowUp(SimEntity& entity) {
    // Without the null test, an ownerless entity would match a missing local participant.
    if (entity.Owner() == nullptr || entity.Owner() != entity.World().LocalParticipant()) return;
    for (CommandFollowUp& followUp : entity.All<CommandFollowUp>()) {
        followUp.CommandTaken(entity);
        return;
    }
}

} // namespace Veltor::Common
