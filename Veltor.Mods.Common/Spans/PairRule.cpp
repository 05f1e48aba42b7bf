/*
 * Decides whether a span can be ordered repaired by reading the damage state from its post or its
 * sequencer, and picks the pointer by whether that repair would begin at once.
 */
#include "Veltor.Mods.Common/Spans/PairRule.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Spans/LinkedRepairPost.h"
#include "Veltor.Mods.Common/Spans/SectionRepairSequencer.h"
#include "Veltor.Mods.Common/Spans/SpanSection.h"

namespace Veltor::Common {

namespace {

constexpr int32_t IntactPairState = 1;
constexpr int32_t Wrecked = 32;

} // namespace

bool PairRule::CanTargetEntity(const SimEntity&, const SimEntity& target, int32_t modifiers, std::string& pointer) {
    if ((modifiers & ForceAltModifier) != 0) return false;
    const bool forced = (modifiers & ForceModifier) != 0;
    bool startsAtOnce = false;
    if (LinkedRepairPost* post = target.GetOrDefault<LinkedRepairPost>()) {
        // A post that has not bound yet has no span to repair.
        if (post->Segment() == nullptr) return false;
        const int32_t state = post->DamageState();
        if (!forced && state != Wrecked) return false;
        // A whole span leaves startsAtOnce false, so a forced order on state 1 is accepted but
        // shows the second pointer; state 32 with no repair running and no chain end keeps the
        // rule's own.
        if (state != IntactPairState) startsAtOnce = !post->IsRepairing() && !post->Segment()->IsChainEnd();
    } else if (SectionRepairSequencer* sequencer = target.GetOrDefault<SectionRepairSequencer>()) {
        const int32_t state = sequencer->CombinedDamageState();
        const bool onlyWhenDown = sequencer->Config().RepairOnlyWhenDown && !forced;
        if (onlyWhenDown && state != Wrecked) return false;
        if (state != IntactPairState) startsAtOnce = !sequencer->RepairPending();
    } else {
        return false;
    }
    // The pointer is written only on this accepting path; a refusal leaves the caller's string as
    // it was.
    if (!startsAtOnce) pointer = secondPointer_;
    return true;
}

} // namespace Veltor::Common
