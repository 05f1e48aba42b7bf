#pragma once

// The settings of a trigger that shows an aiming sequence on a mounted
// animation of the entity while any of the entity's attack components aims,
// and the mounted animation's own sequence otherwise.
//
//     MountedAimSequence:
//         MountName: primary
//         AimSequence: aim
//
// The rules fail to load when the kind has no mounted animation on that
// mount.

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/MountedAnimationConfig.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class MountedAimSequenceConfig : public ConditionalComponentConfig {
public:
    // Not read: kept so that rules naming it load.
    std::string WeaponName{MountedAnimationConfig::DefaultMountName};
    std::string MountName{MountedAnimationConfig::DefaultMountName};
    // Empty: the aim shows no sequence the image has, so nothing changes.
    std::string AimSequence;

    // ContentError naming the kind and the mount for the case above.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
