#pragma once

// Does nothing for a number of ticks, then ends.

#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <cstdint>

namespace Veltor::Common {

class WaitTicksAction final : public EntityAction {
public:
    WaitTicksAction(int32_t ticks, bool interruptible);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    int32_t TicksLeft() const noexcept { return ticksLeft_; }

protected:
    bool Tick(SimEntity& entity) override;

private:
    int32_t ticksLeft_;
};

} // namespace Veltor::Common
