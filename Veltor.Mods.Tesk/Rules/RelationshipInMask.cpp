/*
 * Tests a participant's stance toward the viewing participant against a bit mask.
 */
#include "Veltor.Mods.Tesk/Rules/RelationshipInMask.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Tesk {

bool RelationshipInMask::operator()(const ParticipantObject* participant) const {
    if (participant == nullptr) throw NullReferenceError();
    const auto bits = static_cast<int32_t>(participant->StanceToward(entity_->World().ViewingParticipant()));
    // No bit may lie outside the mask: with mask 5, stance 4 passes and 2 fails; no bits at all
    // pass every mask.
    return (bits & ~mask_) == 0;
}

} // namespace Veltor::Tesk
