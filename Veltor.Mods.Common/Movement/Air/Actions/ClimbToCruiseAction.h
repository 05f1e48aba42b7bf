#pragma once

// Takes off, when standing on the ground, and climbs to cruise height:
// straight up for a vertical lander, else forward within the climb angle.
// Ends at once while the mover is being forced down.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"

namespace Veltor::Common {

class AirMover;

class ClimbToCruiseAction final : public EntityAction {
public:
    // InvalidCastError naming the entity when it has no flying mover.
    explicit ClimbToCruiseAction(SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    AirMover& mover_;
};

} // namespace Veltor::Common
