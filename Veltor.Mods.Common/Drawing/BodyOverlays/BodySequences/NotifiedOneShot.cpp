/*
 * Answers the start of an activity by playing one sequence on a body found at construction.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/NotifiedOneShot.h"

#include "Veltor.Game/Presentation/SpriteAnimation.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/NamedBody.h"

#include <string>

namespace Veltor::Common {

NotifiedOneShot::NotifiedOneShot(EntityInitContext& init, const NotifiedOneShotConfig& config)
    : config_(&config), body_(&RequireNamedBody(init.Entity(), config.BodyName)) {}

void NotifiedOneShot::OnNotified(SimEntity& entity) {
    // The variant is chosen at each notice, so both checks below compare the name that would
    // really play.
    const std::string name = body_->VariantForDamage(entity, config_->SequenceName);
    if (!body_->Body().HasSequence(name)) return;
    // Only the same variant counts as in progress: if the damage state has changed the name since
    // the last play began, the new variant is played.
    if (body_->CurrentSequenceName() == name) return;
    body_->PlayOnceThen(entity, name, nullptr);
}

const TypeInfo& NotifiedOneShot::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<NotifiedOneShot>("NotifiedOneShot").Interface<ActivityNotification>();
    return info;
}

} // namespace Veltor::Common
