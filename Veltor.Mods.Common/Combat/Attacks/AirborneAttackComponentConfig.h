#pragma once

// The settings of a flyer's attack component that keeps its own targets:
// those of the tracking attack component, and the two the flying attack
// action reads, the attack style (0 repeated runs over the target, 1
// hovering in place, 2 strafing passes) and the length of a strafing pass
// (0: the attack range).

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponentConfig.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class AirborneAttackComponentConfig final : public TrackingAttackComponentConfig {
public:
    int32_t AttackStyle = 0;
    WorldLength StrafeLength{0};

    // ContentError naming the kind when it has no flying mover (it attacks
    // only through the flying attack action) or strafes with a flying mover
    // that cannot turn.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
