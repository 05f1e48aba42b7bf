#pragma once

// A body animation that faces the way the entity's facing mover faces (the
// zero facing without one), read at every frame.

#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/FacingBodyAnimationConfig.h"

namespace Veltor::Common {

class FacingBodyAnimation : public BodyAnimation {
public:
    FacingBodyAnimation(EntityInitContext& init, const FacingBodyAnimationConfig& config);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
