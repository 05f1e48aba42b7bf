#pragma once

// Idle flight: circles at cruise height (a quarter turn to one side every
// step) or, for a hovering mover without an idle speed, stays where it is.
// Ends after its ticks, at once with 0 ticks, or (negative ticks) as soon as
// another action is queued behind it. As idle flight proper it tells the
// entity's idle listeners every tick.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class IdleTickListener;
}

namespace Veltor::Common {

class AirMover;

class FlyIdleAction final : public EntityAction {
public:
    // InvalidCastError naming the entity when it has no flying mover.
    FlyIdleAction(SimEntity& entity, int32_t ticks, bool idle);

    int32_t RemainingTicks() const noexcept { return remainingTicks_; }
    bool MovesWhileIdle() const noexcept { return movesWhileIdle_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    AirMover& mover_;
    std::vector<IdleTickListener*> idleListeners_;
    bool idle_;
    int32_t remainingTicks_;
    bool movesWhileIdle_;
};

} // namespace Veltor::Common
