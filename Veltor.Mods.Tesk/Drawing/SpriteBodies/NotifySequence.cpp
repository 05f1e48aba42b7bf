/*
 * Answers the start of an activity on the entity with a one-shot sequence on a body looked up
 * once, at construction.
 */
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/NotifySequence.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/NamedBody.h"

namespace Veltor::Tesk {

NotifySequence::NotifySequence(EntityInitContext& init, const NotifySequenceConfig& config)
    : ConditionalComponentOf(&config), body_(&Common::RequireNamedBody(init.Entity(), config.Body)) {}

void NotifySequence::Began(SimEntity& entity, SimEntity*) {
    // A missing sequence is skipped here, so the body keeps what it was showing.
    if (IsDisabled() || !body_->Body().HasSequence(Config().Sequence)) return;
    // The callback holds this component and the entity by address; both must still exist when the
    // sequence ends.
    body_->PlayOnceThen(entity, Config().Sequence, [this, &entity] { body_->ReturnToDefault(entity); });
}

const TypeInfo& NotifySequence::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<NotifySequence>("NotifySequence")
                                      .Base<ConditionalComponent>()
                                      .Interface<Common::ActivityNotification>();
    return info;
}

} // namespace Veltor::Tesk
