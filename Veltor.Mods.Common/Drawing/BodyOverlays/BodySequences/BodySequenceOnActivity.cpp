/*
 * Looks the body up once on construction, then drives it from the activity's notifications: a step
 * starts the configured sequence and the end restores the default one.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/BodySequenceOnActivity.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/NamedBody.h"

namespace Veltor::Common {

BodySequenceOnActivity::BodySequenceOnActivity(EntityInitContext& init, const BodySequenceOnActivityConfig& config)
    : ConditionalComponentOf(&config), body_(&RequireNamedBody(init.Entity(), config.BodyName)) {}

void BodySequenceOnActivity::OnStep(SimEntity& entity) {
    if (IsDisabled()) return;
    // The callback holds this component and the entity by address, so both must still exist when
    // the sequence ends.
    body_->PlayOnceThen(entity, Config().Sequence, [this, &entity] { body_->ReturnToDefault(entity); });
}

// Has no IsDisabled check, so a sequence begun before the component was disabled is still cleared.
void BodySequenceOnActivity::OnEnded(SimEntity& entity) { body_->ReturnToDefault(entity); }

const TypeInfo& BodySequenceOnActivity::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<BodySequenceOnActivity>("BodySequenceOnActivity")
                                      .Base<ConditionalComponent>()
                                      .Interface<ActivityNotification>();
    return info;
}

} // namespace Veltor::Common
