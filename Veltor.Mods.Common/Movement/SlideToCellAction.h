#pragma once

// Slides a freely placed entity from where it stands to a target position
// at a speed of world units per tick, the trip taking distance / speed
// ticks (truncated). With a speed below 1, or already at the target, it
// does nothing.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <cstdint>

namespace Veltor::Common {

class SlideToCellAction final : public EntityAction {
public:
    SlideToCellAction(Int3Position target, int32_t speed) noexcept : target_(target), speed_(speed) {}

    Int3Position Target() const noexcept { return target_; }
    // The ticks a slide from the position takes; 0 when it does not slide.
    int32_t SlideTicks(Int3Position from) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnFirstRun(SimEntity& entity) override;
    bool Tick(SimEntity& entity) override;

private:
    Int3Position target_;
    int32_t speed_;
};

} // namespace Veltor::Common
