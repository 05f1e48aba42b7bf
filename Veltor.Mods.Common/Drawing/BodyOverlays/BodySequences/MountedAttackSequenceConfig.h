#pragma once

// The settings of a trigger that plays a sequence once on a mounted
// animation of the entity when the named weapon (its group name) prepares
// an attack (TriggerOn 0) or fires (TriggerOn 1), Delay ticks later when
// Delay is 1 or more.
//
//     MountedAttackSequence:
//         WeaponName: primary
//         MountName: primary
//         Sequence: recoil
//         Delay: 2
//         TriggerOn: 1

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Motion/MountedAnimationConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class MountedAttackSequenceConfig : public ConditionalComponentConfig {
public:
    static constexpr int32_t OnPrepareAttack = 0;
    static constexpr int32_t OnAttack = 1;

    std::string WeaponName{MountedAnimationConfig::DefaultMountName};
    std::string MountName{MountedAnimationConfig::DefaultMountName};
    // Empty: nothing plays.
    std::string Sequence;
    int32_t Delay = 0;
    // Any other value never triggers.
    int32_t TriggerOn = OnPrepareAttack;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
