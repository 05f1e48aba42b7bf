#pragma once

// The attack component of a flyer as the flying attack action drives it:
// the component itself (weapons, ranges, facing test), the target it holds
// to fire at, and the settings of its attack style. The action fires
// nothing; the component fires at the held target from its own tick.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class CommandTarget;
}

namespace Veltor::Common {

class AttackComponent;

class FlyingAttack {
public:
    // The attack styles: repeated runs over the target, hovering in place
    // facing it, strafing passes.
    static constexpr int32_t AttackRuns = 0, HoveringAttack = 1, StrafingPasses = 2;

    virtual ~FlyingAttack() = default;

    virtual AttackComponent& Attack() noexcept = 0;
    virtual const AttackComponent& Attack() const noexcept = 0;

    // None while nothing is held.
    virtual const CommandTarget& HeldTarget() const noexcept = 0;
    // Holds the target with the force flag; a target waiting to replace the
    // held one is dropped.
    virtual void HoldTarget(CommandTarget target, bool forced) = 0;
    virtual void ReleaseTarget() = 0;
    // Where the weapons aim at the target from the centre.
    virtual Int3Position AimPoint(Int3Position centre, const CommandTarget& target) const = 0;

    virtual int32_t AttackStyle() const noexcept = 0;
    // Whether going back for a refill ends the attack order.
    virtual bool ResupplyEndsOrder() const noexcept = 0;
    // The length of a strafing pass; 0: the attack range.
    virtual WorldLength StrafeLength() const noexcept = 0;
    // How closely a hovering flyer must face the target.
    virtual TurnAngle FacingTolerance() const noexcept = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<FlyingAttack>("FlyingAttack");
        return info;
    }
};

} // namespace Veltor::Common
