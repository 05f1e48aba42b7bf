/*
 * Asks an entity's cloaks in turn whether one hides it from a participant.
 */
#include "Veltor.Mods.Common/Interfaces/CloakSource.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

bool CloakSource::HidesFrom(const SimEntity& entity, const ParticipantObject* participant) {
    // One hiding cloak suffices; a disabled cloak's visibility test is skipped.
    for (const CloakSource& cloak : entity.All<CloakSource>())
        if (cloak.IsCloakEnabled() && !cloak.IsVisibleToParticipant(entity, participant)) return true;
    return false;
}

} // namespace Veltor::Common
