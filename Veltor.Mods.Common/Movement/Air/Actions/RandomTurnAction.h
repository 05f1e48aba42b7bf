#pragma once

// A flyer that has lost its lift: it falls at the fall speed, spinning ever
// faster (up to an optional limit) and, when told, drifting forward, until
// it hits the ground. There the impact weapon, if any, strikes where it
// landed and the entity dies. It cannot be cancelled.

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor {
class WeaponDefinition;
}

namespace Veltor::Common {

class AirMover;

// What the component that brings a flyer down hands the fall.
struct FallSpinSettings {
    std::shared_ptr<const WeaponDefinition> ImpactWeapon;
    // Absent: the spin grows without a limit; 0: no spin at all.
    std::optional<TurnAngle> MaximumSpinRate;
    bool DriftForward = false;
    int32_t FallSpeed = 43;
};

class RandomTurnAction final : public EntityAction {
public:
    // Draws the spin direction from the world's shared generator unless the
    // limit forbids spinning. InvalidCastError naming the entity when it has
    // no flying mover.
    RandomTurnAction(SimEntity& entity, FallSpinSettings settings);

    int32_t SpinDirection() const noexcept { return spinDirection_; }
    int32_t SpinRate() const noexcept { return spinRate_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    AirMover& mover_;
    FallSpinSettings settings_;
    int32_t spinDirection_ = 0;
    int32_t spinRate_ = 0;
};

} // namespace Veltor::Common
