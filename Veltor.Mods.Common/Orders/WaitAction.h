#pragma once

// Waits a number of ticks: a wait of n ends in its (n + 1)-th tick, so a
// wait of 0 ends at once. A cancel ends it unless it was made
// uninterruptible.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <cstdint>

namespace Veltor::Common {

class WaitAction final : public EntityAction {
public:
    explicit WaitAction(int32_t ticks, bool interruptible = true) : remaining_(ticks) {
        SetInterruptible(interruptible);
    }

    int32_t Remaining() const noexcept { return remaining_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    int32_t remaining_;
};

} // namespace Veltor::Common
