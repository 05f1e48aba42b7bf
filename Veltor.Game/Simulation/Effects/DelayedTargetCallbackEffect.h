/*
 * Declares a world effect that shares ownership of its handler and argument and stores its target
 * by value, holding them for the whole delay.
 */
#pragma once

// As DelayedCallbackEffect, calling a handler with a target and an argument
// once the delay has passed.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

#include <cstdint>
#include <memory>

namespace Veltor {

class TargetCallbackHandler;

class DelayedTargetCallbackEffect : public WorldEffect {
public:
    DelayedTargetCallbackEffect(int32_t delayTicks, std::shared_ptr<TargetCallbackHandler> handler,
                                CommandTarget target, std::shared_ptr<Object> argument);

    void Tick(SimulationWorld& world) override;
    // Draws nothing.
    RenderableList Renderables(const WorldDrawView&) const override { return {}; }
    int32_t RemainingTicks() const noexcept { return remainingTicks_; }
    const CommandTarget& Target() const noexcept { return target_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    CommandTarget target_;
    // May be null: the constructor accepts it, and the error is raised only by the frame-end task.
    std::shared_ptr<TargetCallbackHandler> handler_;
    std::shared_ptr<Object> argument_;
    // Goes down by one per Tick. A start of 3 reads 2, 1, 0, and the third tick queues the
    // callback.
    int32_t remainingTicks_;
};

} // namespace Veltor
