#pragma once

// Turns the entity's mover to a facing, each tick by at most its turn speed
// the shorter way round (half a turn away it turns the negative way); waits
// while the mover may not turn, and is done in the tick after the facing is
// reached (or when cancelled). An entity without a facing mover has nothing
// to turn: the action is done at its first tick.

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"

namespace Veltor::Common {

class TurnAction final : public EntityAction {
public:
    explicit TurnAction(TurnAngle desired) : desired_(desired) {}
    // The entity is not needed to build the action: the mover is looked up
    // at every tick, so a mover installed later is still turned.
    TurnAction(const SimEntity&, TurnAngle desired) : desired_(desired) {}

    TurnAngle Desired() const noexcept { return desired_; }
    // The facing one tick of turning at speed gives, from current towards
    // desired: the desired facing when it is less than a step away either
    // way round, else one step the shorter way (the negative way at half a
    // turn).
    static TurnAngle Step(TurnAngle current, TurnAngle desired, TurnAngle speed) noexcept;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    TurnAngle desired_;
};

} // namespace Veltor::Common
