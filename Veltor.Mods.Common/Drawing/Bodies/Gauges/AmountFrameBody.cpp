/*
 * Replaces the default loop of a body animation with a frame computed from the ammunition pool, by
 * overriding both StartBody and ReturnToDefault to end in ShowAmount.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/AmountFrameBody.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Gauges/AmountFrame.h"

namespace Veltor::Common {

AmountFrameBody::AmountFrameBody(EntityInitContext& init, const AmountFrameBodyConfig& config)
    : BodyAnimation(init, config), holder_(&RequireAmountHolder(init.Entity(), "amount frame body")) {
    // Gives the body a sequence from construction on, before it is first enabled.
    ShowAmount(init.Entity());
}

// The length is that of the sequence now playing, so variants with different frame counts each use
// their full range.
int32_t AmountFrameBody::FrameIndex() const { return AmountFrame(holder_, Body().SequenceLength()); }

void AmountFrameBody::ShowAmount(SimEntity& entity) {
    // The function captures this and is asked again later, so changes in the pool show without
    // another call here.
    ShowFetchedFrame(VariantForDamage(entity, AnimationConfig().Sequence), [this] { return FrameIndex(); });
}

void AmountFrameBody::StartBody(SimEntity& entity) {
    // The intro ends through ReturnToDefault, which shows the amount.
    if (!AnimationConfig().IntroSequence.empty())
        PlayOnceThen(entity, AnimationConfig().IntroSequence, {});
    else
        ShowAmount(entity);
}

const TypeInfo& AmountFrameBody::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<AmountFrameBody>("AmountFrameBody").Base<BodyAnimation>();
    return info;
}

} // namespace Veltor::Common
