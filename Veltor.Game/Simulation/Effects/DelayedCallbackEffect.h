#pragma once

// Runs a callback a number of ticks later inside the simulation (an
// explosion a few ticks after a shot, a delayed spawn). The effect counts
// down once per advanced frame; on the tick that brings the count to 0 it
// queues a frame-end task that takes the effect out of the world and then
// runs the callback. A delay of d >= 1 runs it at the end of the d-th frame
// after the effect was added; a delay of 0 or less behaves like 1.

#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

#include <cstdint>
#include <functional>

namespace Veltor {

class DelayedCallbackEffect : public WorldEffect {
public:
    DelayedCallbackEffect(int32_t delayTicks, std::function<void()> callback);

    void Tick(SimulationWorld& world) override;
    // Draws nothing.
    RenderableList Renderables(const WorldDrawView&) const override { return {}; }
    int32_t RemainingTicks() const noexcept { return remainingTicks_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::function<void()> callback_;
    int32_t remainingTicks_;
};

} // namespace Veltor
