#pragma once

// Turns a ground entity to a facing by at most its turn rate per tick, the
// shorter way round; it waits while the mover is disabled or paused and ends
// when cancelled or facing the desired way.

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/EntityAction.h"

namespace Veltor::Common {

class TurnToFacingAction final : public EntityAction {
public:
    explicit TurnToFacingAction(TurnAngle desired) noexcept : desired_(desired) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    TurnAngle Desired() const noexcept { return desired_; }

protected:
    bool Tick(SimEntity& entity) override;

private:
    TurnAngle desired_;
};

} // namespace Veltor::Common
