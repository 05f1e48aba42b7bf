/*
 * Lets one notification at a time start the sequence. The flag goes up when a play begins, and the
 * completion callback given to the body takes it down again, so notifications in between are
 * dropped, not queued.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyOneShotSequence.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/NamedBody.h"

namespace Veltor::Common {

BodyOneShotSequence::BodyOneShotSequence(EntityInitContext& init, const BodyOneShotSequenceConfig& config)
    : ConditionalComponentOf(&config), body_(&RequireNamedBody(init.Entity(), config.BodyName)) {}

void BodyOneShotSequence::OnNotified(SimEntity& entity) {
    if (IsDisabled() || playing_) return;
    // Set before the play starts, so a completion that runs inside PlayOnceThen still leaves the
    // flag false.
    playing_ = true;
    body_->PlayOnceThen(entity, Config().Sequence, [this] { playing_ = false; });
}

const TypeInfo& BodyOneShotSequence::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BodyOneShotSequence>("BodyOneShotSequence")
                                      .Base<ConditionalComponent>()
                                      .Interface<PlacementListener>();
    return info;
}

} // namespace Veltor::Common
