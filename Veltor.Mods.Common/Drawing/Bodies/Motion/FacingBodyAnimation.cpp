/*
 * Makes the plain body animation follow the entity's facing purely by handing the base constructor
 * a facing source; starting, looping and returning to the default sequence are all inherited from
 * BodyAnimation unchanged.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/FacingBodyAnimation.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/Drawing/Bodies/SpriteBody.h"

namespace Veltor::Common {

FacingBodyAnimation::FacingBodyAnimation(EntityInitContext& init, const FacingBodyAnimationConfig& config)
    : BodyAnimation(init, config, SpriteBody::MakeFacingSource(init.Entity())) {}

const TypeInfo& FacingBodyAnimation::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FacingBodyAnimation>("FacingBodyAnimation").Base<BodyAnimation>();
    return info;
}

} // namespace Veltor::Common
