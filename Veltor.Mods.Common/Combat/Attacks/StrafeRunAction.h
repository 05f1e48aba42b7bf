#pragma once

// One strafing pass: over the target, straight on for the pass's length
// while the attack component keeps firing at where the target is, then out
// far enough to turn back for the next pass.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <cstdint>

namespace Veltor::Common {

class AirMover;
class FlyingAttack;

class StrafeRunAction final : public EntityAction {
public:
    StrafeRunAction(FlyingAttack& attack, AirMover& mover, CommandTarget target, int32_t length);

    const CommandTarget& Target() const noexcept { return target_; }
    int32_t Length() const noexcept { return length_; }
    // The pass's length plus the room the flyer needs to turn at its speed;
    // DivideByZeroError for a mover whose turn speed is 0.
    static int32_t FlyOutRange(int32_t length, int32_t speed, int32_t turnSpeed);

    std::vector<CommandTarget> Targets() const override { return {target_}; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    FlyingAttack& attack_;
    AirMover& mover_;
    CommandTarget target_;
    int32_t length_;
};

} // namespace Veltor::Common
