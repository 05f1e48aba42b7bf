/*
 * Looks the account up anew on each call, from the participant to its entity to the
 * ResourceAccount there, and drops the refund silently where a link is missing.
 */
#include "Veltor.Mods.Common/Economy/OwnerRefund.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Accounts/ResourceAccount.h"

namespace Veltor::Common {

void RefundToOwner(ParticipantObject* owner, int32_t amount) {
    if (owner == nullptr || amount == 0) return;
    SimEntity* ownerEntity = owner->ParticipantEntity();
    if (ResourceAccount* account = ownerEntity != nullptr ? ownerEntity->GetOrDefault<ResourceAccount>() : nullptr)
        account->GiveCash(amount);
}

} // namespace Veltor::Common
