#pragma once

// A facing body that takes on the look of the kind its entity is shown as
// (see AppearanceOverride): that kind's image for the apparent owner's
// faction and that kind's body settings.
//
//     AppearanceOverrideBody:
//         Sequence: idle

#include "Veltor.Mods.Common/Drawing/Bodies/Motion/FacingBodyAnimationConfig.h"

namespace Veltor::Tesk {

class AppearanceOverrideBodyConfig : public Common::FacingBodyAnimationConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
