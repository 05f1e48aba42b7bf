/*
 * Settles how one participant regards another: self, null and non-playing cases first, then the
 * other's own bits against this one's masks.
 */
#include "Veltor.Game/Simulation/ParticipantObject.h"

#include <utility>

namespace Veltor {

ParticipantObject::ParticipantObject(SimulationWorld& world, ParticipantSetup setup)
    : world_(&world), setup_(std::move(setup)) {
    if (setup_.Spectating) setup_.OwnMask = 0; // spectators hold no bits
}

bool ParticipantObject::IsNonPlaying() const noexcept {
    // With this flag even a spectator counts as playing; its zero mask then makes others Neutral
    // toward it.
    if (setup_.MapOptionFlag) return false;
    return setup_.Spectating || outcome_ != 0;
}

ParticipantRelation ParticipantObject::StanceToward(const ParticipantObject* other) const noexcept {
    if (other == this) return ParticipantRelation::Ally;
    if (other == nullptr || other->IsNonPlaying())
        return setup_.IsNeutralParty ? ParticipantRelation::Neutral : ParticipantRelation::Ally;
    // Tested before the hostile mask, so a bit in both gives Ally.
    if ((other->OwnMask() & alliedMask_) != 0) return ParticipantRelation::Ally;
    if ((other->OwnMask() & hostileMask_) != 0) return ParticipantRelation::Enemy;
    return ParticipantRelation::Neutral;
}

} // namespace Veltor
