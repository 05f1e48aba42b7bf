/*
 * Copies what the cell tests need out of an entity; without an owner both masks keep their
 * defaults.
 */
#include "Veltor.Mods.Common/Movement/Cells/MoverIdentityOf.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

MoverIdentity MoverIdentityOf(const SimEntity& entity) {
    MoverIdentity identity;
    identity.Entity = &entity;
    if (const ParticipantObject* owner = entity.Owner()) {
        identity.OwnerBits = owner->OwnMask();
        // Own bit 0b0100 with allies 0b0001 gives 0b0101.
        identity.OwnerAllyMask = owner->AlliedMask() | owner->OwnMask();
    }
    return identity;
}

} // namespace Veltor::Common
