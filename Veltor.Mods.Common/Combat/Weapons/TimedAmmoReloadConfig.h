#pragma once

// The rules of a component that refills one ammunition pool of its entity
// by itself: while the pool is not full, every Interval ticks (scaled by
// the entity's reload modifiers) it adds RoundsPerStep rounds and plays
// StepSound. The second condition pauses it, holding its count. With
// RestartOnNotice, the count starts over whenever the entity is about to
// fire. The entity must have exactly one pool named TargetPool; the rules
// refuse the descriptor otherwise.
//
//     TimedAmmoReload:
//         TargetPool: missiles
//         Interval: 75
//         StepSound: reload

#include "Veltor.Mods.Common/Combat/Weapons/WeaponMountConfig.h"
#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Veltor::Common {

class TimedAmmoReloadConfig final : public TwoConditionComponentConfig {
public:
    std::string TargetPool{WeaponMountConfig::PrimaryGroup};
    std::string StepSound;
    int32_t Interval = 50;
    int32_t RoundsPerStep = 1;
    bool RestartOnNotice = false;

    // ContentError unless the descriptor has exactly one pool named
    // TargetPool.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
