#pragma once

// The settings of a flyer's attack component: how it attacks (0 repeated
// runs over the target, 1 hovering in place, 2 strafing passes), whether
// going back for a refill ends the order, how long a strafing pass is and
// how close to the target's direction it must face to fire while hovering.

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/FlyingAttack.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace Veltor {
class EntityDescriptor;
}

namespace Veltor::Common {

class AttackTurretConfig final : public AttackComponentConfig {
public:
    static constexpr int32_t AttackRuns = FlyingAttack::AttackRuns, HoveringAttack = FlyingAttack::HoveringAttack,
                             StrafingPasses = FlyingAttack::StrafingPasses;

    int32_t AttackStyle = AttackRuns;
    bool ResupplyEndsOrder = false;
    // 0: the attack range.
    WorldLength StrafeLength{0};
    TurnAngle FacingTolerance{0};

    // ContentError naming the kind when it strafes with a flying mover that
    // cannot turn: the pass's fly-out leg divides by the turn speed.
    void CheckTurnSpeed(const EntityDescriptor* descriptor, std::string_view kind) const {
        CheckStrafeTurnSpeed(AttackStyle, descriptor, kind);
    }
    static void CheckStrafeTurnSpeed(int32_t attackStyle, const EntityDescriptor* descriptor, std::string_view kind);
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
