/*
 * Turns activity notifications into a looping sequence on a named body. The two listener methods
 * only set latches; Tick compares them with the mask, changes the sequence when the answer differs
 * from playing_, and clears them for the next round.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/AnimationWhileNotified.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/NamedBody.h"

namespace Veltor::Common {

AnimationWhileNotified::AnimationWhileNotified(EntityInitContext& init, const AnimationWhileNotifiedConfig& config)
    : ConditionalComponentOf(&config), body_(&RequireNamedBody(init.Entity(), config.BodyName)) {}

// Assigns and does not accumulate, so the last notification before a tick decides: kind bits 2
// followed by 1 leave only the second kind latched.
void AnimationWhileNotified::Latch(int32_t kindBits) {
    firstKindSeen_ = (kindBits & 2) != 0;
    secondKindSeen_ = (kindBits & 1) != 0;
}

void AnimationWhileNotified::NotifyFirst(SimEntity&, SimEntity*, int32_t kindBits) { Latch(kindBits); }

void AnimationWhileNotified::NotifySecond(SimEntity&, SimEntity*, int32_t kindBits) { Latch(kindBits); }

void AnimationWhileNotified::Tick(SimEntity& entity) {
    if (IsDisabled()) return;
    const int32_t mask = Config().KindMask;
    // Each latch counts only if its own mask bit is set. With a mask of 1, kind bits 3 latch both
    // kinds but only the second admits the sequence, and kind bits 2 admit nothing.
    const bool admitted = (firstKindSeen_ && (mask & 2) != 0) || (secondKindSeen_ && (mask & 1) != 0);
    // The body is touched only on a change, so continued activity does not restart the loop.
    if (playing_ && !admitted) {
        body_->ReturnToDefault(entity);
        playing_ = false;
    } else if (!playing_ && admitted) {
        body_->PlayLooping(entity, Config().SequenceName);
        playing_ = true;
    }
    // Cleared after the decision, so that the next tick needs a fresh notification to keep the
    // sequence going.
    firstKindSeen_ = false;
    secondKindSeen_ = false;
}

void AnimationWhileNotified::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    // Tick does nothing while disabled, so the state is reset here; a playing_ left true would
    // keep the sequence from starting again after enabling.
    playing_ = false;
    firstKindSeen_ = false;
    secondKindSeen_ = false;
    body_->ReturnToDefault(entity);
}

const TypeInfo& AnimationWhileNotified::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AnimationWhileNotified>("AnimationWhileNotified")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>()
                                      .Interface<FirstActivityListener>()
                                      .Interface<SecondActivityListener>();
    return info;
}

} // namespace Veltor::Common
