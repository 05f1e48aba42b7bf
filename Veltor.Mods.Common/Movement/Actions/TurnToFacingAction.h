#pragma once

// Turns the entity's mover to a facing, each tick by at most its turn speed
// the shorter way round; waits while the mover may not turn, and is done
// once the facing is reached (or when cancelled). An entity without a
// facing mover has nothing to turn: the action is done at its first tick.

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/EntityAction.h"

namespace Veltor::Common {

class TurnToFacingAction final : public EntityAction {
public:
    explicit TurnToFacingAction(TurnAngle desired) : desired_(desired) {}

    TurnAngle Desired() const noexcept { return desired_; }
    // The facing one tick of turning at speed gives, from current towards
    // desired; ties (half a turn away) go the positive way.
    static TurnAngle Step(TurnAngle current, TurnAngle desired, TurnAngle speed) noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    TurnAngle desired_;
};

} // namespace Veltor::Common
