/*
 * Passes delivery notices on to a single body, found by name at construction.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyNotifiedSequence.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/NamedBody.h"

namespace Veltor::Common {

BodyNotifiedSequence::BodyNotifiedSequence(EntityInitContext& init, const BodyNotifiedSequenceConfig& config)
    : ConditionalComponentOf(&config), body_(&RequireNamedBody(init.Entity(), config.BodyName)) {}

void BodyNotifiedSequence::OnStarted(SimEntity& entity) {
    // Only the start depends on being enabled.
    if (IsDisabled()) return;
    body_->PlayOnceThen(entity, Config().Sequence, {});
}

// Runs even while disabled, so that a component disabled between the two notices still brings the
// body back to its default. It does so too when the start was skipped.
void BodyNotifiedSequence::OnEnded(SimEntity& entity) { body_->ReturnToDefault(entity); }

const TypeInfo& BodyNotifiedSequence::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BodyNotifiedSequence>("BodyNotifiedSequence")
                                      .Base<ConditionalComponent>()
                                      .Interface<EdgeDeliveryListener>();
    return info;
}

} // namespace Veltor::Common
